#pragma once
// The court's write-off modality of each write-off type of the asset module
// that some asset movement uses (PT_CADBAI.CODIGO_QZV_BAI), chosen with F2
// among the court's modalities of movable or immovable assets; "&Salvar"
// writes the mapping.
#include "app/ui/ULocBase.h"
#include "platform/ClientDataSet.h"
#include "platform/SqlClientDataSet.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class DataSource;

// The court's write-off modalities: "Móveis" or "Imóveis".
class TFrmListaContas : public TFrmLocBase {
    Q_OBJECT
public:
    explicit TFrmListaContas(QWidget *parent = nullptr);
    ~TFrmListaContas() override;

    QLabel *lblTitulo = nullptr;
    QLabel *lblStatus = nullptr;
    QComboBox *ComboBens = nullptr;
    ClientDataSet CdsContas;
    QString PathZelbo;

    void CarregaTabela();
    // The chosen modality's code.
    QString Codigo() const;

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent *e) override;
};

class TFrmRelacionarBaixa : public QDialog {
    Q_OBJECT
public:
    explicit TFrmRelacionarBaixa(QWidget *parent = nullptr);
    ~TFrmRelacionarBaixa() override;

    QTableView *DBGrid1 = nullptr;
    QLabel *lblTitulo2 = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btncancelar = nullptr;
    SqlClientDataSet CdsBAI;
    DataSource *DsBAI = nullptr;
    ClientDataSet CdsDescricao; // QZVQK_TIPO_BAIXA_BENS.XML of the VOLNAR folder

    void MostraDescricao();
    void Localiza(); // F2
    void btnOKClick();
    void btncancelarClick();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void reject() override;

private:
    void FormShow();
    bool m_mostrado = false;
};
