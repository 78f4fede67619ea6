#pragma once
// Public debt: the debts of an entity (QZVQX_DIVIDAPUBLICA) and their
// balances at reference dates (QZVQX_DIVIDASALDO, one balance per debt and
// date).
//
// The debt type (court table TIPO_DIVIDA_PUBLICA; "1" reads as "01")
// decides which fields a debt carries: leaving the type enables the fields
// of its groups and empties the others. A court-ordered payment ("11")
// carries the sequence of its inscription instead of a law; another type
// ("99") its description; the document, creditor and bank groups their
// column.
#include "entry/ui/UEntrada.h"

namespace Ui {
class FrmDividaPublica;
class FrmDividaSaldo;
} // namespace Ui

class TFrmDividaPublica : public TFrmEntrada {
    Q_OBJECT
public:
    explicit TFrmDividaPublica(QWidget *parent = nullptr);
    ~TFrmDividaPublica() override;

    // The fields of the type's groups enabled, the others disabled; with
    // `limpa` the disabled ones are emptied too.
    void AjustaTipo(bool limpa);
    // The contract and the initial number by the contract/title choice.
    void AjustaContratoTitulo(bool limpa);

protected:
    bool AoMostrar() override;
    void AoEditar(bool incluindo) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    // A field that only some debt types carry: enabled (with its picker
    // button) for them, disabled and, when `apaga`, emptied for the others,
    // and required for them.
    struct CampoDoTipo {
        QWidget *campo;
        QAbstractButton *botao;
        bool apaga;
        std::function<bool()> vale; // whether the row's type carries it
    };
    void montaCamposDoTipo();
    // Whether the row's type carries the field (always, for a field of
    // every type).
    std::function<bool()> doTipo(const QWidget *campo) const;
    // The table, its bound controls and grid, the checks of Confirmar.
    DescricaoEntrada descricao();
    QList<VerificacaoEntrada> verificacoes();
    // The code look-ups and their pickers.
    void ligaConsultas();

    QString tipo() const;       // the type with every blank removed
    QString tipo2() const;      // the type in two digits
    QString contratoTitulo() const;
    std::unique_ptr<Ui::FrmDividaPublica> m_campos;
    QList<CampoDoTipo> m_doTipo;
};

class TFrmDividaSaldo : public TFrmEntrada {
    Q_OBJECT
public:
    explicit TFrmDividaSaldo(QWidget *parent = nullptr);
    ~TFrmDividaSaldo() override;

protected:
    void AoEditar(bool incluindo) override;

private:
    QString m_operacao;   // "I" or "A"
    QVariant m_divida;    // debt and date of the row when Alterar began
    QDate m_data;
    std::unique_ptr<Ui::FrmDividaSaldo> m_campos;
};
