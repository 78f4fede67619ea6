#pragma once
// Revenue-code picker. The list is the one of the filter mode: 0 (the
// default) the suite revenue codes that match an analytic revenue account
// (class 4) of the court chart, 1 the codes of exactly 13 characters. Typing
// in Edit1 reloads the mode's list keeping the codes whose code or name
// contains the text; the text is a bound parameter, matched literally.
#include "platform/SqlClientDataSet.h"
#include "app/ui/ULocBase.h"

class QLineEdit;

class TFrmLocReceita : public TFrmLocBase {
    Q_OBJECT
public:
    explicit TFrmLocReceita(QWidget *parent = nullptr);
    ~TFrmLocReceita() override;

    int TipoFiltro = 0;
    QString VarFiltro;
    QLineEdit *Edit1 = nullptr;
    SqlClientDataSet CdsLoc;

    // The list of a mode with a search text (empty: the whole list), ordered
    // by code when `ordena`; the search goes in the parameter BUSCA.
    static QString SqlDoModo(int modo, bool busca, bool ordena);

    void done(int r) override;

protected:
    void FormShow() override;

private:
    void pesquisa();
};

extern TFrmLocReceita *FrmLocReceita;
