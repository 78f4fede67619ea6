#pragma once
// The entity's own social-security data: benefits and contribution rates
// with their laws, expenses, insured payroll and origin of the resources
// (QZVQX_PREVBENEFICIO, _PREVCONTRIBUICAO, _PREVDESPESA, _PREVFOLHA,
// _PREVRECURSO). The tables have no key: a row is found by all its values,
// and of two identical rows a change or a delete touches one. Combo boxes
// store their whole item ("01-Salário Família", "03-Março"); a month
// carries no year.
#include "entry/ui/UEntrada.h"

namespace Ui {
class FrmPrevBeneficio;
class FrmPrevContribuicao;
class FrmPrevDespesa;
class FrmPrevFolha;
class FrmPrevRecurso;
} // namespace Ui

class TFrmPrevBeneficio : public TFrmEntrada {
    Q_OBJECT
public:
    explicit TFrmPrevBeneficio(QWidget *parent = nullptr);
    ~TFrmPrevBeneficio() override;

private:
    std::unique_ptr<Ui::FrmPrevBeneficio> m_campos;
};

class TFrmPrevContribuicao : public TFrmEntrada {
    Q_OBJECT
public:
    explicit TFrmPrevContribuicao(QWidget *parent = nullptr);
    ~TFrmPrevContribuicao() override;

private:
    std::unique_ptr<Ui::FrmPrevContribuicao> m_campos;
};

class TFrmPrevDespesa : public TFrmEntrada {
    Q_OBJECT
public:
    explicit TFrmPrevDespesa(QWidget *parent = nullptr);
    ~TFrmPrevDespesa() override;

private:
    std::unique_ptr<Ui::FrmPrevDespesa> m_campos;
};

class TFrmPrevFolha : public TFrmEntrada {
    Q_OBJECT
public:
    explicit TFrmPrevFolha(QWidget *parent = nullptr);
    ~TFrmPrevFolha() override;

private:
    std::unique_ptr<Ui::FrmPrevFolha> m_campos;
};

class TFrmPrevRecurso : public TFrmEntrada {
    Q_OBJECT
public:
    explicit TFrmPrevRecurso(QWidget *parent = nullptr);
    ~TFrmPrevRecurso() override;

private:
    std::unique_ptr<Ui::FrmPrevRecurso> m_campos;
};
