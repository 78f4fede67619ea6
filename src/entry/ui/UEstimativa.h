#pragma once
// Budget-impact estimates of the fiscal-responsibility law for acts that
// create or increase expenditure (QZVQX_LRF_ESTIMATIVA); the impact types
// come from the court table TIPO_IMPACTO_LRF.
#include "entry/ui/UEntrada.h"

namespace Ui {
class FrmEstimativa;
}

class TFrmEstimativa : public TFrmEntrada {
    Q_OBJECT
public:
    explicit TFrmEstimativa(QWidget *parent = nullptr);
    ~TFrmEstimativa() override;

protected:
    bool AoMostrar() override;

private:
    std::unique_ptr<Ui::FrmEstimativa> m_campos;
};
