#pragma once
// Legislative decrees: the chamber's judgement of the executive's accounts
// of a year (QZVQX_DECRETO_LEGISLATIVO, no key column).
#include "entry/ui/UEntrada.h"

namespace Ui {
class FrmDecretoLegislativo;
}

class TFrmDecretoLegislativo : public TFrmEntrada {
    Q_OBJECT
public:
    explicit TFrmDecretoLegislativo(QWidget *parent = nullptr);
    ~TFrmDecretoLegislativo() override;

private:
    std::unique_ptr<Ui::FrmDecretoLegislativo> m_campos;
};
