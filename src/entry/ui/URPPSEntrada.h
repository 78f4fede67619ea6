#pragma once
// What the forms of the social-security fund (investments and public
// titles) share on top of the newer variant of the entry-form frame:
//
//   period combo   "00" budget, "99" initial load, "01".."12" the month,
//                  bound to MES (the item text is stored);
//   code combos    plain combos over a coded column: choosing an item writes
//                  its code into the row, and the current row's code selects
//                  its item again (by code, so lists with gaps work);
//   attachment     the "..." button copies a chosen PDF into the folder
//                  NOTAS of the data folder under a name made of the form's
//                  prefix, year, period and document number, and writes the
//                  name into the row;
//   look-ups       a code typed in an edit is looked up on leaving it (the
//                  name shown beside it) and, when not found, its picker
//                  opens; the names follow the current row;
//   key filter     year and number edits take digits only.
//
// Saves and deletes tolerate one refused change (the variant's apply
// limit); a save shows nothing and reopens the table.
#include "entry/ui/UEntrada.h"

#include <optional>

class DateEdit;
class QLineEdit;
class QToolButton;

class TFrmRpps : public TFrmEntrada {
    Q_OBJECT
public:
    ~TFrmRpps() override;

    // The file dialog of the attachment ("" when cancelled); tests set their
    // own.
    static std::function<QString(QWidget *dono)> EscolhePdf;

    // The NOTAS folder of the data folder, set on each show.
    QString PathNotas;

    void BtnArqClick();

    // Whether the control holds a digit (a date edit: a date).
    static bool TemDigito(const QWidget *controle);
    static QString TextoData(const DateEdit *data);

    struct Anexo {
        QAbstractButton *botao = nullptr;
        QLineEdit *numero = nullptr; // NUMDOC
        QLineEdit *nome = nullptr;   // NOMEARQ
        QString prefixo;
        bool sublinhado = true;      // "_" between period and number
        // A field that must hold a digit first, and the text when it does
        // not.
        QWidget *exige = nullptr;
        QString exigeTexto;
        std::function<QString()> ano;
        std::function<QString()> mes;
    };

    // A code edit looked up on leaving it.
    struct Consulta {
        QLineEdit *campo = nullptr;
        QAbstractButton *botao = nullptr; // its picker
        QLabel *rotulo = nullptr;         // the name found
        bool vazioConsulta = false;       // an empty code is looked up too
        // The name of a code; nullopt when the code is not registered.
        std::function<std::optional<QString>(const QString &codigo)> acha;
        // The picker: a TFrmPesquisar with this title and query...
        QString titulo;
        QString sql;
        // ...whose chosen row is written into the row being edited.
        std::function<void(ClientDataSet &escolhido)> escolhe;
        // Or a picker of its own (which then places the focus).
        std::function<void()> pesquisa;
    };

protected:
    explicit TFrmRpps(QWidget *parent);

    // The description every form of the family starts from: the variant,
    // "Select * from <tabela>" in the database's order, CODIGO given by the
    // database.
    static DescricaoEntrada Descricao(const QString &titulo, const QString &nomeCds, const QString &tabela);

    static void ComboPeriodo(QComboBox *combo);
    // Digits (and Backspace) only: the other printable keys are dropped
    // by the edit's child "FiltroDigitos".
    static void SoDigitos(QLineEdit *edit);

    // A plain combo over the coded column `campo`; its items carry their
    // codes as item data (an item without a code is ignored when chosen).
    // `aoEscolher` runs after the user chose an item.
    void ComboCodigo(QComboBox *combo, const QString &campo, std::function<void()> aoEscolher = {});
    // Selects the item of a code (none for 0, null or an unknown code).
    static void SelecionaCodigo(QComboBox *combo, const QVariant &codigo);
    // Items whose code is the text before their first blank ("1 - Saldo",
    // "2 – Venda"); an empty item has none.
    static void ItensComCodigo(QComboBox *combo, const QStringList &itens);

    // A number-and-year edit checked by ValidaNumeroAno on leaving it when
    // it holds a digit; `mensagem` when it fails, the focus kept there, and
    // "Confirmar" pressed while leaving it writes nothing.
    void LigaValidaNumero(QLineEdit *edit, const QString &mensagem);
    // ValidaNumeroAno on the edit's text, written back when it passes.
    static bool ValidaNumero(QLineEdit *edit);

    void LigaAnexo(Anexo anexo);

    void LigaConsulta(Consulta consulta);

    // Padding of a number-and-year edit on leaving it (also when
    // "Confirmar" is what leaves it: saved padded).
    void LigaNumeroAno(QLineEdit *edit, int digitos);

    // The court code-table folder and the NOTAS folder.
    bool AoMostrar() override;
    // Code combos and look-up names from the current row.
    void AtualizarTela() override;

    // A plain information box, and an "Atenção" box, then the focus.
    void Informa(const QString &texto, QWidget *foco);
    void Atencao(const QString &texto, QWidget *foco);

private:
    void abreConsulta(const Consulta &c);
    // True when the picker opened.
    bool consultaAoSair(const Consulta &c);

    struct ComboLigado {
        QComboBox *combo;
        QString campo;
    };
    QList<ComboLigado> m_combos;
    QList<Consulta> m_consultas;
    Anexo m_anexo;
};
