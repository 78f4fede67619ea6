#pragma once
// "Importador XLS para XML": turns a court code table published as a
// spreadsheet into its XML data packet in the court code-table folder, and
// joins the two yearly files of a table into the year-less one (the work
// itself is ImportaXLS.h's). Layout in UImportaXLS.ui.
#include <QDialog>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QToolButton;
namespace Ui {
class TfrmImportaXLS;
}

class TfrmImportaXLS : public QDialog {
    Q_OBJECT
public:
    explicit TfrmImportaXLS(QWidget *parent = nullptr);
    ~TfrmImportaXLS() override;

    QLineEdit *EdCaminho;
    QToolButton *BtnProcurar;
    QComboBox *CbSelecao;
    QLineEdit *EdSalvar;
    QProgressBar *ProgressBar1;
    QLabel *LabStatus;
    QStatusBar *StatusBar1;
    QPushButton *BtnGerar;
    QPushButton *BtnUnificado;
    QPushButton *BtnSair;

    // Output folder from the court code-table setting, spreadsheet path of
    // the VOLNAR tree.
    void FormShow();
    // Leaving the table combo: the spreadsheet of that name in the folder of
    // the current path.
    void CbSelecaoExit();
    void BtnProcurarClick();
    void BtnGerarClick();
    void BtnUnificadoClick();

    // The file dialog of the browse button (tests replace it).
    static std::function<QString(QWidget *parent, const QString &inicial)> EscolheArquivo;

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    std::unique_ptr<Ui::TfrmImportaXLS> ui;
    bool m_mostrada = false;
};

extern TfrmImportaXLS *FrmImportaXLS;
