#pragma once
// Entry-form frame: the one window every data-entry form of the program's
// own tables is made of. A form gives a description (its table, the
// controls bound to its columns, the grid's columns, the checks of
// "Confirmar" in order, the defaults of a new row, where the focus goes)
// and its panel of controls (a .ui file); the frame does the rest, the same
// for every form:
//
//   browse state   data controls disabled, grid and Incluir / Alterar /
//                  Excluir usable, "Fechar" closes the form;
//   edit state     after Incluir or Alterar: data controls usable, grid and
//                  those buttons not, "Confirmar" checks and saves,
//                  "Cancela&r" drops what was typed.
//
// Saves and deletes go through TDM::Grava (one transaction each). A save
// the database refuses leaves the row in edit state with what was typed, so
// that Confirmar can try again; cancelling drops every unsaved change and
// reads the table again; a delete the database refuses puts the row back at
// once. Nothing abandoned is written by a later save.
//
// An edit of a number column takes whatever is typed, key by key, and shows
// it as typed; "Confirmar" refuses a text that is not a number in one of the
// forms the edit reads, or one its column would not hold as typed, and a
// date edit's text that is neither a real date nor blank (ValoresLegiveis).
//
// The entity edit, when the form has one, looks the typed code up on exit
// and opens the entity picker when it is not registered; a law number and
// year may have the law picker. Enter and the Up/Down arrows move between
// the controls; Enter never presses a button.
//
// Every exit of the field being left (SaidaDeCampos: actions, look-ups,
// checks) runs before anything else when "Confirmar" is pressed: a value a
// check refuses is never saved (its box once, the focus where it puts it;
// every later press runs the check again until it passes), a value it
// completes is saved completed, a look-up that opens its picker ends the
// press, a warning's box comes before the save's. "Cancela&r" and "Fecha&r"
// drop whatever is pending: nothing runs after them.
//
// The newer variant of the frame (VarianteEntrada::Rpps) differs in its
// texts and boxes, in "Fechar" being usable while editing, in saving
// without a message and reopening the table, and in its entity picker.
#include "entry/ConsultasEntrada.h"
#include "app/ui/SaidaDeCampos.h"
#include "entry/TabelaEntrada.h"
#include "platform/DataSource.h"
#include "platform/MessageService.h"
#include "platform/SqlClientDataSet.h"
#include "platform/ui/DataSetModel.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QComboBox;
class QLabel;
class TFrmLocBase;
class QPushButton;
class QTableView;

namespace Ui {
class TFrmEntrada;
}

// One check of "Confirmar": when `falha` answers true the save stops with
// the message and the focus on `controle`.
struct VerificacaoEntrada {
    QWidget *controle = nullptr;
    std::function<bool()> falha;
    // A required field: the frame's text "Campo <rotulo> Obrigatório!!!"
    // ("... Obrigatório!" in the newer variant).
    QString rotulo;
    // Otherwise the form's own text ...
    QString mensagem;
    // ... or one that depends on the row.
    std::function<QString()> texto;
    MsgIcon icone = MsgIcon::Warning;
};

// Whether a control holds no value: a text, memo or combo box whose text is
// blank, a date edit left at its blank mask. A bound control answers for its column's value.
bool CampoVazio(const QWidget *controle);

// A required control.
VerificacaoEntrada Obrigatorio(QWidget *controle, const QString &rotulo);
// A required control whose label the message quotes:
// `Campo "<rotulo>" Obrigatório!!!`.
VerificacaoEntrada ObrigatorioEntreAspas(QWidget *controle, const QString &rotulo);
// The check `v` only while `vale` holds (a field required when ...).
VerificacaoEntrada Quando(VerificacaoEntrada v, std::function<bool()> vale);
// A rule with its own message.
VerificacaoEntrada Regra(QWidget *controle, const QString &mensagem, std::function<bool()> falha,
                         MsgIcon icone = MsgIcon::Warning);
// The law of the number and year typed must be in the law register.
VerificacaoEntrada LeiCadastrada(QWidget *numero, QWidget *ano);

struct CampoEntrada {
    QWidget *controle = nullptr;
    QString campo;
};

enum class VarianteEntrada { Classica, Rpps };

// CamposLegiveis over `form` as the frame refuses: "!!!" ends the first
// sentence ("!" in the newer variant), and a field is named by the label of
// its required check in `verificacoes`, else by its label on the form
// (NomeDoCampo). False after a refusal (box and focus).
bool ValoresLegiveis(QWidget *form, const QList<VerificacaoEntrada> &verificacoes = {}, bool nova = false);

// Runs the checks in order, after ValoresLegiveis over `dono` (unless
// `numeros` is false); the first failing one shows its box (owned by `dono`;
// `nova`: the newer variant's texts) and gets the focus. True when all pass.
bool Verifica(const QList<VerificacaoEntrada> &verificacoes, QWidget *dono, bool nova = false, bool numeros = true);

// Pickers that answer the chosen row's `campo` (invalid when cancelled):
// the court code-table picker titled `titulo` over the file `arquivo`, and
// the search picker titled `titulo` over `sql`.
QVariant EscolheNaTabelaZelbo(QWidget *dono, const QString &titulo, const QString &arquivo, const QString &campo);
QVariant EscolheNaPesquisa(QWidget *dono, const QString &titulo, const QString &sql, const QString &campo);
// The entity picker (TFrmLocEmpresa): the chosen entity's code.
QVariant EscolheEntidade(QWidget *dono);

// Texts of the outcome of a save and of a delete, where a form has its own.
struct TextosResultado {
    QString gravado;
    QString erroGravar;
    QString excluido;
    QString erroExcluir;
    bool simples = false; // plain boxes (no icon, the program's name as caption)
};

// A code edit with its description label: the code typed is looked up when
// the edit is left (a code that is not found opens the picker); the label
// follows the current row by the look-up alone, never by a picker.
struct ConsultaCodigo {
    QWidget *edit = nullptr;             // bound to the code's column
    QLabel *rotulo = nullptr;            // optional
    QAbstractButton *botao = nullptr;    // the picker button, optional
    // The description of a code; nullopt when the code is not registered.
    std::function<std::optional<QString>(const QString &codigo)> procura;
    std::function<void()> localiza;      // the picker
    QWidget *requer = nullptr;           // a control that must be filled too for the look-up on exit
    std::function<void()> aposSair;      // runs after the look-up on exit, also for a blank code
};

struct DescricaoEntrada {
    QString titulo;                    // the title band
    TabelaEntrada tabela;
    QList<CampoEntrada> campos;        // bound controls
    QList<DataSetColumn> grade;        // grid columns (empty: every column)
    bool ordenaGrade = false;          // a title click sorts by that column
    bool duploCliqueAltera = false;    // a double click on the grid = Alterar
    bool navegacao = true;             // Enter and arrows move the focus
    bool zebra = true;                 // the grid drawn in the frame's row colours

    // Entity edit (bound to the entity column) and its picker button; the
    // label that shows the name of the entity found or picked; the picker of
    // the first variant in the newer one.
    QWidget *entidade = nullptr;
    QAbstractButton *localizaEntidade = nullptr;
    QLabel *nomeEntidade = nullptr;
    bool entidadePeloLocEmpresa = false;
    // Law number and year edits (bound) and the law picker button.
    QWidget *leiNumero = nullptr;
    QWidget *leiAno = nullptr;
    QAbstractButton *localizaLei = nullptr;

    QList<VerificacaoEntrada> verificacoes; // in order; the first failure stops
    std::function<void(ClientDataSet &)> padroes; // values of a new row
    // Asked before the delete question: false stops the delete (the form
    // has told why).
    std::function<bool()> podeExcluir;
    QWidget *primeiroFoco = nullptr;   // after Incluir (and Alterar)
    QWidget *focoAlterar = nullptr;    // after Alterar, when it differs
    bool releAposGravar = false;       // read the table again after a save
    bool releAposExcluir = false;      // ... and after a delete (newer variant)
    bool mantemAposGravar = false;     // newer variant: a save leaves the table as it is
    std::optional<TextosResultado> textos; // the form's own outcome texts
    // Runs inside the save's transaction once the row is written: false
    // undoes the save, which then fails as any refused save.
    std::function<bool()> aoGravar;
    VarianteEntrada variante = VarianteEntrada::Classica;
};

class TFrmEntrada : public QDialog {
    Q_OBJECT
public:
    ~TFrmEntrada() override;

    // Controls of every entry form. The three top buttons are named
    // RzBitBtn1 / RzBitBtn4 / RzBitBtn3, in the newer variant BtnIncluir /
    // BtnAlterar / BtnExcluir.
    QLabel *LabTitulo = nullptr;
    QPushButton *BtnIncluir = nullptr;
    QPushButton *BtnAlterar = nullptr;
    QPushButton *BtnExcluir = nullptr;
    QPushButton *BtnConfirma = nullptr;
    QPushButton *BtnFechar = nullptr;
    QTableView *DBGrid1 = nullptr;
    QWidget *PainelEdicao = nullptr; // the form's own controls

    SqlClientDataSet Cds; // the table's rows
    DataSource *Ds = nullptr;
    DataSetModel *Modelo = nullptr;

    void BtnIncluirClick();
    void BtnAlterarClick();
    void BtnExcluirClick();
    void BtnConfirmaClick();
    void BtnFecharClick();
    // Exit of the entity edit: the picker opens when the code typed is not
    // a registered entity (true then).
    bool VerificaEntidade();
    void LocalizaEntidade();
    void LocalizaLei();

    bool EmEdicao() const;
    const DescricaoEntrada &Descricao() const { return m_desc; }

    // Wires a code edit, its label, look-up and picker (see ConsultaCodigo).
    void LigaConsulta(ConsultaCodigo consulta);
    // Fills the labels of the code edits from the current row.
    void AtualizaRotulos();
    // Look-up of a code in a court code table of PathZelbo: the description
    // of the row whose `campoCodigo` is the code.
    std::function<std::optional<QString>(const QString &)> ProcuraZelbo(const QString &arquivo,
                                                                          const QString &campoCodigo,
                                                                          const QString &campoDescricao) const;
    // Court code-table picker titled `titulo` over PathZelbo + `arquivo`;
    // on OK the column of `edit` takes the chosen row's `campoCodigo`.
    void EscolheZelbo(const QString &titulo, const QString &arquivo, const QString &campoCodigo, QWidget *edit);
    // A picker over rows of the database (its table prepared by the caller):
    // on OK the column of `edit` takes the chosen row's `campo`.
    void EscolheDaLista(TFrmLocBase &picker, ClientDataSet &linhas, const QString &campo, QWidget *edit);
    // The search picker (TFrmPesquisar) titled `titulo` over `sql`: on OK
    // the column of `edit` takes the chosen row's `campo`.
    void EscolhePesquisa(const QString &titulo, const QString &sql, const QString &campo, QWidget *edit);

    // Court code-table folder of the forms that read court tables, as
    // VerSeTemProgZelbo gave it on the show (LePastaZelbo).
    QString PathZelbo;

protected:
    explicit TFrmEntrada(QWidget *parent);

    // Binds the controls and wires the frame; call once, after the panel's
    // controls exist.
    void Configura(DescricaoEntrada descricao);
    // A further button of the browse state beside the top buttons.
    QPushButton *AdicionaBotao(const QString &nome, const QString &texto);
    // Runs `acao` when `controle` loses the focus while the form edits
    // (SaidaDeCampos::Liga).
    void AoSair(QWidget *controle, std::function<void()> acao);
    // A look-up on leaving `controle` that answers whether it opened its
    // picker (SaidaDeCampos::LigaConsulta), of the code of `consultado`
    // when it is another field's.
    void ConsultaAoSair(QWidget *controle, std::function<bool()> consulta, QWidget *consultado = nullptr);
    // The entity looked up (VerificaEntidade) on leaving `controle` too.
    void EntidadeAoSair(QWidget *controle);
    // The exit check of `controle` (SaidaDeCampos::LigaVerificacao): run
    // when it is left while the form edits, and by "Confirmar" before
    // anything else when the click leaves it; `verifica` answers false when
    // it refused the value (its box shown, the focus on the control), and
    // "Confirmar" then writes nothing. A check that completes the value
    // (padding, a mask) answers true: the value is saved completed.
    void VerificaAoSair(QWidget *controle, std::function<bool()> verifica);
    // An exit that only completes the value (pads it, masks it, fills what
    // follows from it) and never refuses: the check above answering true.
    void CompletaAoSair(QWidget *controle, std::function<void()> completa);

    // Called on the first show, before the table is opened: court tables
    // and lists. False stops the show there (the table stays closed).
    virtual bool AoMostrar() { return true; }
    // Called after entering edit state, before the focus is set.
    virtual void AoEditar(bool incluindo) { Q_UNUSED(incluindo); }
    // Newer variant: the controls not bound to the table, from the current
    // row (after the show and after a save).
    virtual void AtualizarTela() {}

    // PathZelbo from PastaZelboDoFormulario; false when it is "" (the user
    // has been told what is missing).
    bool LePastaZelbo();
    // Reads the table again and moves to the row that was current (by its
    // key), or to the first row.
    void Reabre(bool mantemPosicao = true);
    // Writes a value into a column of the row being edited.
    void Escreve(const QString &campo, const QVariant &valor);
    // Steps of "Confirmar": the fiscal year of the client row into `campo`
    // (never refuses); the month typed in `mes` into `campo` with two digits,
    // refusing, with a message naming the field, a month that is not a whole
    // number from 1 to 12 (no print of an annex could ever select it).
    VerificacaoEntrada AnoDoCliente(const QString &campo);
    VerificacaoEntrada MesComDoisDigitos(QWidget *mes, const QString &campo);
    // As "Cancelar": the edit and every unsaved change dropped, the table
    // read again, the browse state.
    void CancelaEdicao() { cancela(); }

    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void inicia();
    void entraEmEdicao(bool incluindo);
    void voltaANavegar();
    void voltaAEditar();
    void cancela();
    void caixaSemRegistros(bool alterar);
    // Error box: its text in the frame and in the newer variant.
    void erro(const QString &classica, const QString &nova);
    void resultado(const QString &texto, MsgIcon icone);
    // True when the picker opened.
    bool consultaAoSair(const ConsultaCodigo &c);
    int maximoErros() const;
    bool variante() const { return m_desc.variante == VarianteEntrada::Rpps; }

    std::unique_ptr<Ui::TFrmEntrada> m_ui;
    DescricaoEntrada m_desc;
    SaidaDeCampos *m_saidas = nullptr;
    QList<ConsultaCodigo> m_consultas;
    bool m_mostrado = false;
};

// The court tables' folder for a form being opened: the one the catalogue of
// manual entries has just found for it (taken once), else the answer of
// VerSeTemProgZelbo (which has told the user what is missing when it is "").
QString PastaZelboDoFormulario();
// While it lives, the folder the catalogue found is handed to the form it
// opens, which then does not look for it again.
class PastaZelboEntregue {
public:
    explicit PastaZelboEntregue(const QString &pasta);
    ~PastaZelboEntregue();
    PastaZelboEntregue(const PastaZelboEntregue &) = delete;
    PastaZelboEntregue &operator=(const PastaZelboEntregue &) = delete;
};

// Plain message box: the program's name as caption, no icon.
void MensagemSimples(const QString &texto);

// Items of a combo box that stand for other values ("1 - Contas
// Reprovadas" stores 1): the values in the order of the items.
void ValoresDoCombo(QComboBox *combo, const QStringList &valores);
// A combo box listing a court code table: each row's description, storing
// its code.
void PreencheCombo(QComboBox *combo, const QList<ItemTabelaZelbo> &itens);
