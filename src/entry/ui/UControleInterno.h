#pragma once
// Internal control: the register of the internal-control system per entity
// and month (QZVQX_SCI), its norms (QZVQX_CINORMAS) and the completion of
// its plan (QZVQX_CIPLANO) per administrative system of the court table
// SISTEMA_ADMINISTRATIVO.
//
// A system declared absent ("NÃO") is saved without law and without central
// organ; one declared instituted ("SIM") needs a law of the register found
// by its number and approval date (of any entity).
#include "entry/ui/UEntrada.h"

namespace Ui {
class FrmSci;
class FrmCiNormas;
class FrmCiPlano;
} // namespace Ui

class TFrmSci : public TFrmEntrada {
    Q_OBJECT
public:
    explicit TFrmSci(QWidget *parent = nullptr);
    ~TFrmSci() override;

    // Leaving Implantado: "NÃO" empties the central organ and locks its
    // group; anything else opens the group.
    void ImplantadoExit();
    // Law picker: the law's number and approval date.
    void LocLeiClick();

protected:
    void AoEditar(bool incluindo) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    bool implantado() const;
    std::unique_ptr<Ui::FrmSci> m_campos;
};

class TFrmCiNormas : public TFrmEntrada {
    Q_OBJECT
public:
    explicit TFrmCiNormas(QWidget *parent = nullptr);
    ~TFrmCiNormas() override;

protected:
    bool AoMostrar() override;

private:
    std::unique_ptr<Ui::FrmCiNormas> m_campos;
};

class TFrmCiPlano : public TFrmEntrada {
    Q_OBJECT
public:
    explicit TFrmCiPlano(QWidget *parent = nullptr);
    ~TFrmCiPlano() override;

protected:
    bool AoMostrar() override;

private:
    std::unique_ptr<Ui::FrmCiPlano> m_campos;
};
