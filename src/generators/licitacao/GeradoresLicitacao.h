#pragma once
// Generators of the bidding processes of the immediate-send load and of the
// procurement limits of the monthly load: the procurement commissions and
// their members (COMISSAO_PROC_LICIT, MEMBRO_COMISSAO_PROC_LICIT), the
// tender (PROCESSO_LICITATORIO), its allotments, situations and opening or
// rectification notice (PROCESSO_LICITATORIO_DOTACAO,
// PROCESSO_LICITATORIO_SITUACAO, PROC_LICIT_ABERTURA_RETIFIC), and the
// limits per modality in force (PROCESSO_LICITATORIO_LIMITES).
//
// Each generator has one named source query (Consulta<METHOD>) with every
// value bound: the immediate-send date as a date, the entity, the lookups'
// criteria.
#include "engine/Arquivo.h"

#include <QString>
#include <QStringList>

#include <vector>

class TGeracao;

void RegistraGeradoresLicitacao();

// The method names.
const std::vector<QString> &MetodosLicitacao();
// The methods of the tender items, proposals and supplier sanctions.
const std::vector<QString> &MetodosPropostas();
// The procurement files of the immediate-send chain (of both lists), in
// the chain's order.
QStringList MetodosEnvioImediato();
