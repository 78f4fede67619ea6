#pragma once
// "Lei de Inclusão das Unidades Orçamentárias": the number and date of the
// law that created each budget unit with allocations in the year's budget
// (TABUNIDADE.LEI_NUMERO, DT_LEI), typed in the grid after "Alterar".
#include "platform/SqlClientDataSet.h"

#include <QDialog>

class QPushButton;
class QTableView;
class DataSource;

class TFrmUnidOrc : public QDialog {
    Q_OBJECT
public:
    explicit TFrmUnidOrc(QWidget *parent = nullptr);
    ~TFrmUnidOrc() override;

    QPushButton *BtnAltera = nullptr;
    QPushButton *BtnConfirma = nullptr;
    QPushButton *BtnFechar = nullptr;
    QTableView *DBGrid1 = nullptr;
    SqlClientDataSet CdsUnidOrc;
    DataSource *DsUnidOrc = nullptr;

    void BtnAlteraClick();
    void BtnConfirmaClick();
    void BtnFecharClick();
    bool EmEdicao() const;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void navega();
    bool m_mostrado = false;
};
