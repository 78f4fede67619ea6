#pragma once
// Generators of the planning laws: the multi-year plan (PPA, PROGRAMA,
// PROJETO_ATIVIDADE, PRODUTO_UNIDADE_MEDIDA, PPA_EXECUCAO), the budget
// guidelines, budget law and allotments (LDO, LOA, DOTACAO) and their
// monthly changes (ALTERACAO_PPA, ALTERACAO_LDO, ALTERACAO_LOA), and the
// plan's strategic plan (PLANO_ESTRATEGICO_*, PLANO_ESTRAT_*,
// INICIATIVA_PROJETO_ATIVIDADE, PROGRAMA_CATEGORIA_ECONOMICA), the fiscal
// annexes of the guidelines (LDO_AMF_*, LDO_ARF_PASSIVO_RISCOS) and the
// fiscal-responsibility supplementary files (LRF_ESTIMATIVA_IMPACTO,
// LRF_AUDIENCIA_PUBLICA, LRF_PUBLICACAO_ANEXOS).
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

// The amount of a revenue waiver's compensation as the suite's planning
// module writes it: a whole number ("1500", "1.500") or an amount with a
// decimal comma ("1.500,50"), as the program's amount text ("1500",
// "1500,50"); empty when it holds no digit.
QString ValorDaCompensacao(const QString &compensacao);
