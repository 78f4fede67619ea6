#pragma once
// Generators of contracts and their follow-up: the contractors and their
// certificates (CONTRATADO, CONTRATADO_CERTIDAO), the contracts and the
// amendment in force (CONTRATO), their publications (PUBLICACAO_CONTRATO),
// apostilles (CONTRATO_APOSTILAMENTO), allotments (CONTRATO_DOTACAO),
// ordinary commitments (CONTRATO_EMPENHO), inspectors (CONTRATO_FISCAL),
// follow-up reports (CONTRATO_ACOMPANHAMENTO), paralysations and rescissions
// (PARALISACAO_RESCISAO_CONTRATO) and the commitments of public works
// (EMPENHO_OBRA_PROJETO).
//
// Each generator has one named source query (Consulta<METHOD>) with the
// month, year, entity and amendment period bound. CONTRATO,
// PUBLICACAO_CONTRATO and CONTRATO_ACOMPANHAMENTO first export the month's
// contract documents into the load-type folder (ExportaDocumentos).
#include "engine/Arquivo.h"

#include <QString>

#include <vector>

class TGeracao;

// Registers the eleven generators by method name.
void RegistraGeradoresContrato();

// The eleven method names in the order of the monthly chain.
const std::vector<QString> &MetodosContrato();

TConsulta ConsultaCONTRATADO(const TGeracao &g);
TConsulta ConsultaCONTRATADO_CERTIDAO(const TGeracao &g);
TConsulta ConsultaCONTRATO(const TGeracao &g);
TConsulta ConsultaPUBLICACAO_CONTRATO(const TGeracao &g);
TConsulta ConsultaCONTRATO_APOSTILAMENTO(const TGeracao &g);
TConsulta ConsultaCONTRATO_DOTACAO(const TGeracao &g);
TConsulta ConsultaCONTRATO_EMPENHO(const TGeracao &g);
TConsulta ConsultaCONTRATO_FISCAL(const TGeracao &g);
TConsulta ConsultaCONTRATO_ACOMPANHAMENTO(const TGeracao &g);
TConsulta ConsultaPARALISACAO_RESCISAO_CONTRATO(const TGeracao &g);
TConsulta ConsultaEMPENHO_OBRA_PROJETO(const TGeracao &g);
