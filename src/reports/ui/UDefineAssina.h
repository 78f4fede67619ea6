#pragma once
// Report signatories of one entity (or of the consolidated view, code "0"):
// three blocks, left, centre and right, each with its show switch, a signer
// type that copies the name, role and CPF of one of the entity's officials
// (TABEMPRESA), and the name, role and CPF as they will print. Kept in the
// signatory file of the data folder through DM->CdsAssinatura, one row per
// entity; "Confirmar" edits or appends the entity's row and writes the file,
// once every name, role and CPF holds only characters of the file's
// Windows-1252 (a refused one is named, with the focus on it).
#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace Ui {
class TFDefineAssina;
}

class TFDefineAssina : public QDialog {
    Q_OBJECT
public:
    explicit TFDefineAssina(QWidget *parent = nullptr);
    ~TFDefineAssina() override;

    // Set by the opener before showing: the entity code as typed (empty for
    // the consolidated view) and the hub's month (not used here).
    QString VarCodEMP;
    QString VarPERI;

    // The code the window works on: VarCodEMP without leading zeros, "0"
    // when empty (set when the window is shown).
    const QString &CodEMP() const { return m_cod; }

    QLabel *LabEMP;
    QCheckBox *CheckESQ, *CheckCEN, *CheckDIR;
    QComboBox *ComboTipoESQ, *ComboTipoCEN, *ComboTipoDIR;
    QLineEdit *EdtNomeESQ, *EdtCargoESQ, *EdtCpfESQ;
    QLineEdit *EdtNomeCEN, *EdtCargoCEN, *EdtCpfCEN;
    QLineEdit *EdtNomeDIR, *EdtCargoDIR, *EdtCpfDIR;
    QPushButton *BtnConfirma, *BtnFechar;

    // Fills the blocks from the entity's row of the file: one side ("ESQ",
    // "CEN", "DIR") or, with an empty side, all three and their types.
    void AchaAssinaturaManual(const QString &lado);
    // A signer type chosen for a side: its columns of the entity's TABEMPRESA
    // row, or the file's block for the empty type or an entity without row.
    void Retorna_Assinatura(const QString &lado, const QString &tipo);
    void ComboTipoESQChange();
    void ComboTipoCENChange();
    void ComboTipoDIRChange();
    void BtnConfirmaClick();

protected:
    void showEvent(QShowEvent *e) override;

private:
    struct Bloco {
        QString lado;  // "ESQ"
        QString campo; // "ESQUERDA"
        QCheckBox *mostra;
        QComboBox *tipo;
        QLineEdit *nome, *cargo, *cpf;
    };
    Bloco *bloco(const QString &lado);
    void abre();
    bool localizaLinha();

    Ui::TFDefineAssina *ui;
    std::array<Bloco, 3> m_blocos;
    QString m_cod;
    bool m_aberta = false;
};
