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

TConsulta ConsultaCOMISSAO_PROC_LICIT(const TGeracao &g);
TConsulta ConsultaMEMBRO_COMISSAO_PROC_LICIT(const TGeracao &g);
TConsulta ConsultaPROCESSO_LICITATORIO(const TGeracao &g);
TConsulta ConsultaPROCESSO_LICITATORIO_DOTACAO(const TGeracao &g);
TConsulta ConsultaPROCESSO_LICITATORIO_SITUACAO(const TGeracao &g);
TConsulta ConsultaPROC_LICIT_ABERTURA_RETIFIC(const TGeracao &g);
TConsulta ConsultaPROCESSO_LICITATORIO_LIMITES(const TGeracao &g);
TConsulta ConsultaPROCESSO_LICITATORIO_DOCUMENTO(const TGeracao &g);
TConsulta ConsultaITEM_PROC_LICIT(const TGeracao &g);
TConsulta ConsultaPROC_LICIT_LOTE(const TGeracao &g);
TConsulta ConsultaCANCELAMENTO_ITEM_PROC_LICIT(const TGeracao &g);
TConsulta ConsultaCANCELAMENTO_PROC_LICIT_LOTE(const TGeracao &g);
TConsulta ConsultaCONVIDADO_PROC_LICIT(const TGeracao &g);
TConsulta ConsultaPARTICIPANTE_PROC_LICIT(const TGeracao &g);
TConsulta ConsultaPARTICIPANTE_PROC_LICIT_CERTID(const TGeracao &g);
TConsulta ConsultaPARTICIPACAO_PROC_LICIT_ITEM(const TGeracao &g);
TConsulta ConsultaPARTICIPACAO_PROC_LICIT_LOTE(const TGeracao &g);
TConsulta ConsultaSUBCONTRATACAO_PROC_LICIT(const TGeracao &g);
TConsulta ConsultaFORNECEDOR_SANCAO(const TGeracao &g);
