#pragma once
// Generators of the planning laws: the multi-year plan (PPA, PROGRAMA,
// PROJETO_ATIVIDADE, PRODUTO_UNIDADE_MEDIDA, PPA_EXECUCAO), the budget
// guidelines, budget law and allotments (LDO, LOA, DOTACAO) and their
// monthly changes (ALTERACAO_PPA, ALTERACAO_LDO, ALTERACAO_LOA), and the
// plan's strategic plan (PLANO_ESTRATEGICO_*, PLANO_ESTRAT_*,
// INICIATIVA_PROJETO_ATIVIDADE, PROGRAMA_CATEGORIA_ECONOMICA).
//
// In the planning pieces the files describe the plan and budget as
// approved; in the monthly load what changed in the reference month. Each
// generator that walks a query has one named source query
// (Consulta<METHOD>) with every value bound; the planning conventions they
// share are engine/RegrasPlanejamento.h.
#include "engine/Arquivo.h"

#include <QString>

#include <vector>

class TGeracao;

// Registers the generators of the family.
void RegistraGeradoresPlanejamento();

// The method names of the family.
const std::vector<QString> &MetodosPlanejamento();

// The source queries, for the run's values in `g`.
TConsulta ConsultaPPA(const TGeracao &g);
TConsulta ConsultaPROGRAMA(const TGeracao &g);
TConsulta ConsultaPROJETO_ATIVIDADE(const TGeracao &g);
TConsulta ConsultaPRODUTO_UNIDADE_MEDIDA(const TGeracao &g);
TConsulta ConsultaLOA(const TGeracao &g);
TConsulta ConsultaDOTACAO(const TGeracao &g);
TConsulta ConsultaALTERACAO_PPA(const TGeracao &g);
TConsulta ConsultaALTERACAO_LDO(const TGeracao &g);
TConsulta ConsultaALTERACAO_LOA(const TGeracao &g);
// The source of a member of the strategic plan, by its method name.
TConsulta ConsultaPlanoEstrategico(const QString &metodo, const TGeracao &g);
