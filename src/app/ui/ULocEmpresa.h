#pragma once
// Entity picker: the suite's entities (TABEMPRESA) by code and name.
#include "platform/SqlClientDataSet.h"
#include "app/ui/ULocBase.h"

class TFrmLocEmpresa : public TFrmLocBase {
    Q_OBJECT
public:
    explicit TFrmLocEmpresa(QWidget *parent = nullptr);
    ~TFrmLocEmpresa() override;

    // "SELECT * FROM TABEMPRESA" unless the caller sets another text; opened
    // on show when the caller has not opened it.
    SqlClientDataSet CdsLocEmpresa;

protected:
    void FormShow() override;
};

extern TFrmLocEmpresa *FrmLocEmpresa;
