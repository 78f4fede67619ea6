#pragma once
// Contingent liabilities and fiscal risks of the budget-guidelines law
// (QZVQX_LDORISCO); the liability types come from the court table
// TIPO_PASSIVO_CONTINGENTE. Every row is saved as typed.
#include "entry/ui/UEntrada.h"

namespace Ui {
class FrmLdoRisco;
}

class TFrmLdoRisco : public TFrmEntrada {
    Q_OBJECT
public:
    explicit TFrmLdoRisco(QWidget *parent = nullptr);
    ~TFrmLdoRisco() override;

protected:
    bool AoMostrar() override;

private:
    std::unique_ptr<Ui::FrmLdoRisco> m_campos;
};
