#pragma once
// "Cadastro de Materiais": the materials (CADEST) used in some tender whose
// exit ledger account begins 3311108 or 3311101 (fuel and the like), in a
// grid that can be filtered by a column and edited in place, chiefly to type
// the court's material code (CADPROQZV) that the tender items carry.
#include "entry/ui/GradeFiltrada.h"

class TFrmCadastroMaterial : public TFrmGradeFiltrada {
    Q_OBJECT
public:
    explicit TFrmCadastroMaterial(QWidget *parent = nullptr);

    SqlClientDataSet &CdsMat = m_cds;
    DataSource *&DtsMat = m_dts;
};
