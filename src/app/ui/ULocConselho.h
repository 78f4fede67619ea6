#pragma once
// Council picker: the municipal councils of the program's own register
// (QZVQX_CONSMUNIC).
#include "platform/SqlClientDataSet.h"
#include "app/ui/ULocBase.h"

class TFrmLocConselho : public TFrmLocBase {
    Q_OBJECT
public:
    explicit TFrmLocConselho(QWidget *parent = nullptr);
    ~TFrmLocConselho() override;

    SqlClientDataSet CdsLocCons; // "SELECT * FROM QZVQX_CONSMUNIC"

protected:
    void FormShow() override;
};

extern TFrmLocConselho *FrmLocConselho;
