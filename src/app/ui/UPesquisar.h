#pragma once
// Generic search picker over any query of the caller. Typing in EdtFiltro
// shows the rows whose chosen column contains the text (any letter case) or,
// for an integer column, equals the number; the column is the one of the
// grid's current cell (the first one until the user clicks another). The
// typed text is compared in code, never put into SQL or a filter expression.
// The picker opens on its grid, where Enter chooses the row; Enter in the
// search edit goes to the grid. The columns are as wide as their titles.
#include "platform/SqlClientDataSet.h"
#include "app/ui/ULocBase.h"

class QLineEdit;

class TFrmPesquisar : public TFrmLocBase {
    Q_OBJECT
public:
    explicit TFrmPesquisar(QWidget *parent = nullptr);
    ~TFrmPesquisar() override;

    QString VarPesqSQL;     // the caller's SELECT (values bound through CdsPesquisa.Params())
    QString VarCampoFiltro; // column filtered while typing
    QLineEdit *EdtFiltro = nullptr;
    QLabel *LabCampo = nullptr;
    SqlClientDataSet CdsPesquisa;

protected:
    void FormShow() override;

private:
    void escolheColuna(int coluna);
    void filtra();
};

extern TFrmPesquisar *FrmPesquisar;
// "I" when the filtered column is an integer field, else "S".
extern QString VarTipoCampo;
