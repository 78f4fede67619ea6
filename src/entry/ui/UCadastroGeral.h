#pragma once
// "Cadastro Geral": the suppliers (DESFOR) in a grid that can be filtered
// by a column and edited in place, chiefly to mark with "S" in "Já
// Enviado" (ENVIADO_QZV) those the court has already received, which the
// registry files then leave out.
#include "platform/SqlClientDataSet.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class DataSource;

class TFrmCadastroGeral : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCadastroGeral(QWidget *parent = nullptr);
    ~TFrmCadastroGeral() override;

    QComboBox *CbFiltro = nullptr;
    QLineEdit *EdFiltro = nullptr;
    QPushButton *BtFiltrar = nullptr;
    QTableView *Dbxml = nullptr;
    QPushButton *BtnConfirma = nullptr;
    QPushButton *BtnFechar = nullptr;
    SqlClientDataSet CdsFor;
    DataSource *DtsFor = nullptr;

    void Carrega();
    void BtnConfirmaClick();

protected:
    void showEvent(QShowEvent *e) override;

private:
    bool m_mostrado = false;
};
