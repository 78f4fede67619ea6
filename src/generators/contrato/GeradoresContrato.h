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
