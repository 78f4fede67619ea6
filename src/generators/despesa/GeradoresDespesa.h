#pragma once
// Generators of the expenditure cycle of the monthly load: commitments
// (EMPENHO, EMPENHO_SUBFUNCAO, ANULACAO_EMPENHO), settlements and invoices
// (LIQUIDACAO_EMPENHO, ITEM_LIQUIDACAO_EMPENHO, ANULACAO_LIQUIDACAO_EMPENHO,
// NOTA_FISCAL, with the invoice PDFs copied beside the layout files) and
// payments (PAGAMENTO_EMPENHO, PAGAMENTO_EMPENHO_DOCUMENTO,
// PAGAMENTO_EMPENHO_LIQUIDACAO, ANULACAO_PAGAMENTO_EMPENHO).
//
// Each generator has one named source query (Consulta<METHOD>), built for
// the run's period, entity and switches with every value bound as a
// parameter; the per-settlement look-ups of LIQUIDACAO_EMPENHO are part of
// its query, so no generator queries the database row by row.
#include "engine/Arquivo.h"

#include <QString>

#include <vector>

class TGeracao;

// Registers the eleven generators by method name.
void RegistraGeradoresDespesa();

// The eleven method names in the order of the monthly chain.
const std::vector<QString> &MetodosDespesa();

// The source queries, for the run's values in `g`.
TConsulta ConsultaEMPENHO(const TGeracao &g);
TConsulta ConsultaEMPENHO_SUBFUNCAO(const TGeracao &g);
TConsulta ConsultaANULACAO_EMPENHO(const TGeracao &g);
TConsulta ConsultaLIQUIDACAO_EMPENHO(const TGeracao &g);
TConsulta ConsultaITEM_LIQUIDACAO_EMPENHO(const TGeracao &g);
TConsulta ConsultaANULACAO_LIQUIDACAO_EMPENHO(const TGeracao &g);
TConsulta ConsultaNOTA_FISCAL(const TGeracao &g);
TConsulta ConsultaPAGAMENTO_EMPENHO(const TGeracao &g);
TConsulta ConsultaPAGAMENTO_EMPENHO_DOCUMENTO(const TGeracao &g);
TConsulta ConsultaPAGAMENTO_EMPENHO_LIQUIDACAO(const TGeracao &g);
TConsulta ConsultaANULACAO_PAGAMENTO_EMPENHO(const TGeracao &g);
