#pragma once
// General settings ("Configurações"): the folder of the court code tables
// (parameter file beside the program), the options kept in the suite's client
// row (CADCLI), the ledger-movement date of the initial load (QZVQXPARAM.INI)
// and the starting number of the sequence that names the exported tender
// documents (QK_SEQGERENCIA).
#include "platform/ClientDataSet.h"

#include <QDialog>
#include <QGroupBox>
#include <QStringList>

#include <memory>

class DateEdit;
class QButtonGroup;
class QComboBox;
class QFileDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace Ui {
class TFrmGeral;
}

// A framed column of exclusive choices with an item index (-1: none chosen):
// the radio buttons it holds, in their order.
class TRadioGroupGeral : public QGroupBox {
public:
    explicit TRadioGroupGeral(QWidget *parent = nullptr);
    // Takes the radio buttons laid out in the box as its items.
    void RegistraItens();
    int ItemIndex() const;
    void SetItemIndex(int index); // -1 clears the choice
    int Count() const;

private:
    QButtonGroup *m_group;
};

class TFrmGeral : public QDialog {
    Q_OBJECT
public:
    explicit TFrmGeral(QWidget *parent = nullptr);
    ~TFrmGeral() override;

    // Code-table folder (read-only for the user; set by the folder button).
    QLineEdit *EdtZelbo;
    QToolButton *sb;
    QFileDialog *OP = nullptr; // the folder chooser, built on first use
    TRadioGroupGeral *RadioGroup1; // detail level: "M", "E"
    TRadioGroupGeral *RadioGroup2; // bank account: always the full account
    TRadioGroupGeral *RadioGroup3; // tender number: "S", "M"
    QComboBox *ComboDataMov;       // "FINAL", "INICIAL"
    QFrame *pnSeq;
    DateEdit *EdDtTemp; // reference date "dd/mm/yyyy"
    QLineEdit *edSeq;
    QPushButton *BtnAtualizar;
    QPushButton *BtnConfirma;
    QPushButton *BtnFechar;

    // One-row dataset written to the parameter file.
    ClientDataSet Cds;

    // The reference date as typed; empty when no digit was typed.
    QString DataReferencia() const;

    // Paths of the files this window keeps.
    static QString ArquivoParametro(); // beside the program
    static QString ArquivoIniParam();  // data folder of the year

public Q_SLOTS:
    void FormShow();
    void sbClick();
    void BtnConfirmaClick();
    void BtnFecharClick();
    void BtnAtualizarClick();
    void EdDtTempExit();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *obj, QEvent *e) override;

private:
    void montaTela();
    void mostraSequencia();
    void mostraNumero(const QString &numero);
    void gravaParametro();
    bool gravaCliente();
    QDate dataReferenciaValida() const;
    bool dataRecusada();
    void saiDaData(bool avisa);

    std::unique_ptr<Ui::TFrmGeral> m_ui;
    bool m_mostrado = false;
};

// The dialog while it is open.
extern TFrmGeral *FrmGeral;
