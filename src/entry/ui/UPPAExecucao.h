#pragma once
// Executed percentages of the financial and physical goals of each action of
// the multi-year plan, every four months (April, August, December), per
// entity. The rows of an entity and period are built once from the suite's
// plan tables, then only their percentages are typed. They are kept not in
// the database but in "PPAExecucao.XML" of the data folder, one data packet
// for every entity and period, which the PPA_EXECUCAO file of the monthly
// load reads. The window has the entry forms' look and states with buttons
// of its own: no Incluir, rows come only from the build.
#include "platform/ClientDataSet.h"

#include <QDialog>
#include <QString>
#include <memory>

class DataSource;
class SaidaDeCampos;
class DataSetModel;

namespace Ui {
class TFrmPPAExecucao;
}

class TFrmPPAExecucao : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPPAExecucao(QWidget *parent = nullptr);
    ~TFrmPPAExecucao() override;

    ClientDataSet CdsPPAExec;
    DataSource *Ds = nullptr;
    DataSetModel *Modelo = nullptr;
    QString MesATU; // period chosen: "04", "08" or "12"
    QString AnoATU; // fiscal year

    // The file of the data folder (its name in any case; "PPAExecucao.XML"
    // when there is none).
    static QString Arquivo();
    // Creates the file empty when it does not exist.
    static void CriaArquivo();

    void ComboPERIChange();
    void BtnAlteraClick();
    void BtnExcluirClick();
    void BtnConfirmaClick();
    void BtnFecharClick();
    // The entity picker opens when the code typed is not an entity (true
    // then).
    bool VerificaEntidade();
    void LocalizaEntidade();
    bool EmEdicao() const;

protected:
    void showEvent(QShowEvent *e) override;
    void reject() override;

private:
    void navegar();
    void abreDoArquivo();
    void constroiPeriodo(const QDate &referencia);
    void grava();

    std::unique_ptr<Ui::TFrmPPAExecucao> m_ui;
    bool m_mostrado = false;
    SaidaDeCampos *m_saidas = nullptr;
};
