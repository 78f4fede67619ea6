#pragma once
// Procurement-limit picker: the value limits of each modality (LIMLIC).
#include "platform/SqlClientDataSet.h"
#include "app/ui/ULocBase.h"

class TFrmLocLimite : public TFrmLocBase {
    Q_OBJECT
public:
    explicit TFrmLocLimite(QWidget *parent = nullptr);
    ~TFrmLocLimite() override;

    SqlClientDataSet CdsLocLimite; // "SELECT * FROM LIMLIC"

protected:
    void FormShow() override;
};

extern TFrmLocLimite *FrmLocLimite;
