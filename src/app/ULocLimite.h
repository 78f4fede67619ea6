#pragma once
// Procurement-limit picker: the value limits of each modality (LIMLIC).
#include "SqlClientDataSet.h"
#include "ULocBase.h"

class TFrmLocLimite : public TFrmLocBase {
    Q_OBJECT
public:
    explicit TFrmLocLimite(QWidget *parent = nullptr);
    ~TFrmLocLimite() override;

    SqlClientDataSet CdsLocLimite; // "SELECT * FROM LIMLIC"

protected:
    void showEvent(QShowEvent *e) override;
};

extern TFrmLocLimite *FrmLocLimite;
