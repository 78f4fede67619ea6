#pragma once
// The year's budget alterations (DESALD) of one entity and month with the
// two classifications the court's budget-change file needs: the kind of
// alteration (TIPO_QJ) and the kind of resource that covers it
// (TIPO_RECURSO), set here from their value lists and saved with "Gravar".
#include "platform/SqlClientDataSet.h"

#include <QDialog>

class QComboBox;
class QPushButton;
class QTableView;
class DataSource;

class TFrmDotacao : public QDialog {
    Q_OBJECT
public:
    explicit TFrmDotacao(QWidget *parent = nullptr);
    ~TFrmDotacao() override;

    QComboBox *ComboTipoENT = nullptr;
    QComboBox *ComboMes = nullptr;
    QTableView *Dbxml = nullptr;
    QPushButton *BtnConfirma = nullptr;
    QPushButton *BtnFechar = nullptr;
    SqlClientDataSet CdsDes;
    DataSource *DsDes = nullptr;

    static const QStringList TiposAlteracao;
    static const QStringList TiposRecurso;

    void FormShow();
    void Carrega();
    void BtnConfirmaClick();

protected:
    void showEvent(QShowEvent *e) override;

private:
    bool m_mostrado = false;
};
