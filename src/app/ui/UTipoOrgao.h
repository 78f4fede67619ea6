#pragma once
// Organ-type configuration: lists the organs of the suite (TABORGAO, power
// 99 left out) and lets the user set the court's organ type (column
// CODVOSKER), typed in the grid or picked with F3 from the court table
// "TIPO_ORGAO.XML"; "Confirmar" saves the changes in a transaction of its own.
// A modal dialog, created, shown and freed by the main window.
#include "platform/ui/DataSetModel.h"
#include "platform/DataSource.h"
#include "platform/SqlClientDataSet.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableView;
class TipoOrgaoDelegate;

class TFrmTipoOrgao : public QDialog {
    Q_OBJECT
public:
    // `pathZelbo`: the court code-table folder, with its trailing separator
    // (as VerSeTemProgZelbo answers it).
    explicit TFrmTipoOrgao(const QString &pathZelbo, QWidget *parent = nullptr);
    ~TFrmTipoOrgao() override;

    QString PathZelbo;
    // PODER, ORGAO, CODVOSKER and the organ's name NOME_ORGAO (not written
    // back); changes go to TABORGAO.
    SqlClientDataSet CdsTipoOrgao;
    DataSource *DsTipoOrgao = nullptr;
    DataSetModel *Modelo = nullptr;

    QTableView *DBGrid1 = nullptr;
    QLabel *LabTecla = nullptr;
    QPushButton *BtnAltera = nullptr;
    QPushButton *BtnConfirma = nullptr;
    QPushButton *BtnFechar = nullptr;

    void BtnAlteraClick();
    void BtnConfirmaClick();
    void BtnFecharClick();
    // F3: the court-table picker; only in edit state.
    void PesquisaTipo();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    friend class TipoOrgaoDelegate;
    void abre();
    void estadoNavegacao();
    bool emEdicao() const;

    TipoOrgaoDelegate *m_delegate = nullptr;
    bool m_aberto = false;
};
