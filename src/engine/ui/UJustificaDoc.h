#pragma once
// "Justificativa de Documentos Não Enviados": editor of the layout file
// JUSTIFICATIVA_NAO_ENVIO_DOC, in which the municipality justifies a document
// (a PDF of any layout table) that it does not send. One file per submission
// type lives in a sub-folder of the output folder; every change that reaches
// the records is saved to it at once.
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class ClientDataSet;
class DataSource;
class DataSetModel;
class TGeracao;

// The folder of the submission type being edited: PathXML + its sub-folder.
extern QString PathTIPO;

class TFrmJustificaDoc : public QDialog {
    Q_OBJECT
public:
    explicit TFrmJustificaDoc(QWidget *parent = nullptr);
    ~TFrmJustificaDoc() override;

    // Set by the caller before showing: the output folder and the submission
    // type shown first (0 "Carga Inicial", 1 "Orçamento", 2 "Mensal",
    // 3 "Tempestivos").
    QString PathXML;
    int Tipo = 0;

    QComboBox *ComboEnvio;
    QComboBox *ComboTipoJust;
    QLineEdit *DBEdtNomeArqPDF;
    QLineEdit *DBEdtDescJustificativa;
    QLineEdit *DBEdtCPF;
    QLineEdit *DBEdtPaginaInternet;
    QTableView *DBGrid1;
    QPushButton *BtnIncluir, *BtnAlterar, *BtnExcluir, *BtnLimpar, *BtnConfirma, *BtnFechar;
    QLabel *StatusBar1;
    DataSource *DsJustifica;

    // The layout dataset being edited.
    static ClientDataSet &Dados();
    // The file of the current type.
    static QString ArquivoAtual();

    // Saves the records to PathTIPO + "JUSTIFICATIVA_NAO_ENVIO_DOC.XML".
    void GravaDados();

    void FormShow();
    void ComboEnvioChange();
    void BtnIncluirClick();
    void BtnAlterarClick();
    void BtnExcluirClick();
    void BtnLimparClick();
    void BtnConfirmaClick();
    void BtnFecharClick();

protected:
    void showEvent(QShowEvent *e) override;
    void reject() override;

private:
    void modoConsulta();
    void modoEdicao();
    void mostraTipoDoRegistro();
    bool editando() const;

    DataSetModel *m_modelo = nullptr;
    int m_tipoAtual = -1;
    bool m_mostrado = false;
};

extern TFrmJustificaDoc *FrmJustificaDoc;
