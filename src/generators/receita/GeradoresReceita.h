#pragma once
// Generators of the revenue files: the forecast (PREVISAO_RECEITA, by
// PREVISAO_RECEITA_NOVO for the current classification or PREVISAO_RECEITA
// for the former one), the month's collections in bank and cash
// (RECEITA_ARRECADADA_BCO, RECEITA_ARRECADADA_OUTROS), the reimbursements
// of the ledger (RECEITA_RESSARCIMENTO), the year's targets and
// disbursement schedule of the January load (LRF_META_ARRECADACAO,
// LRF_CRONOGRAMA_DESEMBOLSO) and the reversed collections
// (ANULACAO_ESTORNO_REC_ARREC_BCO, ANULACAO_ESTORNO_REC_ARREC_OTR).
//
// Each generator has one named source query (Consulta<METHOD>) built for
// the run's load type, period, entity and deduction prefixes, every value
// bound; the seven levels of the revenue codes come from the level tables of
// NiveisReceita.h.
#include "engine/Arquivo.h"

#include <QString>

#include <vector>

class TGeracao;

// Registers the nine generators by method name.
void RegistraGeradoresReceita();

// The nine method names, the forecast's two first, then in the order of the
// monthly chain.
const std::vector<QString> &MetodosReceita();
