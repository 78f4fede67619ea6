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

#include <vector>

class TGeracao;

void RegistraGeradoresLicitacao();

// The method names.
const std::vector<QString> &MetodosLicitacao();

TConsulta ConsultaCOMISSAO_PROC_LICIT(const TGeracao &g);
TConsulta ConsultaMEMBRO_COMISSAO_PROC_LICIT(const TGeracao &g);
TConsulta ConsultaPROCESSO_LICITATORIO(const TGeracao &g);
TConsulta ConsultaPROCESSO_LICITATORIO_DOTACAO(const TGeracao &g);
TConsulta ConsultaPROCESSO_LICITATORIO_SITUACAO(const TGeracao &g);
TConsulta ConsultaPROC_LICIT_ABERTURA_RETIFIC(const TGeracao &g);
TConsulta ConsultaPROCESSO_LICITATORIO_LIMITES(const TGeracao &g);
