#pragma once
// "Cadastro Geral": the suppliers (DESFOR) in a grid that can be filtered
// by a column and edited in place, chiefly to mark with "S" in "Já
// Enviado" (ENVIADO_QZV) those the court has already received, which the
// registry files then leave out.
#include "entry/ui/GradeFiltrada.h"

class TFrmCadastroGeral : public TFrmGradeFiltrada {
    Q_OBJECT
public:
    explicit TFrmCadastroGeral(QWidget *parent = nullptr);

    SqlClientDataSet &CdsFor = m_cds;
    DataSource *&DtsFor = m_dts;
};
