#pragma once
// Revenue-code configuration: the court code of each deduction heading of
// the budget (recorc_deducoes.COD_QZV), a view of every revenue code's
// court code, validity and levels (RECTAB), and, for each negative receipt,
// the receipt it cancels (RECEIT.NLANC_ANULA). One Confirmar saves the three
// in one transaction.
#include "app/ui/ULocBase.h"
#include "platform/ClientDataSet.h"
#include "platform/SqlClientDataSet.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class DataSource;
class DataSetModel;

// Court revenue codes (ESPECIFICACAO_RECEITA.XML). The search box
// lists the rows whose code contains the text, and those whose description
// contains it within the deduction filter; only analytic rows (with an
// account type) can be chosen.
class TFrmPesqReceitasQZV : public TFrmLocBase {
    Q_OBJECT
public:
    explicit TFrmPesqReceitasQZV(QWidget *parent = nullptr);
    ~TFrmPesqReceitasQZV() override;

    ClientDataSet CdsReceitaQZV;
    QLineEdit *EdtPesquisa = nullptr;
    // Codes the description matches are limited to ("9.7": deduction
    // headings); empty: no limit.
    QString FiltroRecDeduz;
    QString CodigoPesquisa; // the search text on show
    QString PathZelbo;

    void Pesquisa();
    void accept() override;

protected:
    void FormShow() override;
};

// The year's positive budgetary receipts, for the receipt a negative one
// cancels.
class TFrmPesqArrecadacao : public TFrmLocBase {
    Q_OBJECT
public:
    explicit TFrmPesqArrecadacao(QWidget *parent = nullptr);
    ~TFrmPesqArrecadacao() override;

    SqlClientDataSet CdsArrecadacao;

protected:
    void FormShow() override;
};

class TFrmConfigReceita : public QDialog {
    Q_OBJECT
public:
    explicit TFrmConfigReceita(QWidget *parent = nullptr);
    ~TFrmConfigReceita() override;

    QTabWidget *PageGeral = nullptr;
    QLabel *LabReceitas = nullptr;
    QLabel *LabAjuda = nullptr;
    QTableView *DbgFichas = nullptr;
    QTableView *GridTodas = nullptr;
    QTableView *GridAnula = nullptr;
    QPushButton *BtnConfirma = nullptr;
    QPushButton *BtnFechar = nullptr;

    SqlClientDataSet CdsConfigRec;
    SqlClientDataSet CdsRecTodas;
    SqlClientDataSet CdsRecAnu;
    DataSource *DsConfigRec = nullptr;
    DataSource *DsRecTodas = nullptr;
    DataSource *DsRecAnu = nullptr;

    QString PathZelbo;
    QString RECEITAS; // two-digit prefix of the deduction headings

    // What the show does; false when the dialog must close (no deduction
    // heading in the budget).
    bool FormShow();
    void PesquisaReceita();    // F3 in the deduction grid
    void ApagaReceita();       // DELETE in the deduction grid
    void PesquisaArrecadacao(); // F4 in the annulment grid
    void BtnConfirmaClick();
    void BtnFecharClick();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void mostraAjuda(int aba);
    void abre(SqlClientDataSet &ds, DataSource *src);
    bool m_mostrado = false;
};
