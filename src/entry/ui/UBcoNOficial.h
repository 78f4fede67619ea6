#pragma once
// Non-official banks of an entity, each with the law that authorises it,
// per reference period (QZVQX_BCONOF: "00/" + year the budget, "99/" + year
// the initial load, month/year a monthly load). Rows are told apart by
// their values; there is no Alterar. The period is not checked against the
// load types, nor the bank against the court table.
#include "entry/ui/UEntrada.h"

namespace Ui {
class FrmBcoNOficial;
}

class TFrmBcoNOficial : public TFrmEntrada {
    Q_OBJECT
public:
    explicit TFrmBcoNOficial(QWidget *parent = nullptr);
    ~TFrmBcoNOficial() override;

private:
    std::unique_ptr<Ui::FrmBcoNOficial> m_campos;
};
