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
#include "generators/despesa/DespesaComum.h"

#include <QString>

#include <vector>

class TGeracao;

// Registers the eleven generators by method name.
void RegistraGeradoresDespesa();

void EMPENHO(TGeracao &g);
void EMPENHO_SUBFUNCAO(TGeracao &g);
void ANULACAO_EMPENHO(TGeracao &g);

void LIQUIDACAO_EMPENHO(TGeracao &g);
void ITEM_LIQUIDACAO_EMPENHO(TGeracao &g);
void ANULACAO_LIQUIDACAO_EMPENHO(TGeracao &g);
void NOTA_FISCAL(TGeracao &g);

void PAGAMENTO_EMPENHO(TGeracao &g);
void PAGAMENTO_EMPENHO_DOCUMENTO(TGeracao &g);
void PAGAMENTO_EMPENHO_LIQUIDACAO(TGeracao &g);
void ANULACAO_PAGAMENTO_EMPENHO(TGeracao &g);

// The source queries, for the run's values in `g`.
Despesa::Consulta ConsultaEMPENHO(const TGeracao &g);
Despesa::Consulta ConsultaEMPENHO_SUBFUNCAO(const TGeracao &g);
Despesa::Consulta ConsultaANULACAO_EMPENHO(const TGeracao &g);
Despesa::Consulta ConsultaLIQUIDACAO_EMPENHO(const TGeracao &g);
Despesa::Consulta ConsultaITEM_LIQUIDACAO_EMPENHO(const TGeracao &g);
Despesa::Consulta ConsultaANULACAO_LIQUIDACAO_EMPENHO(const TGeracao &g);
Despesa::Consulta ConsultaNOTA_FISCAL(const TGeracao &g);
Despesa::Consulta ConsultaPAGAMENTO_EMPENHO(const TGeracao &g);
Despesa::Consulta ConsultaPAGAMENTO_EMPENHO_DOCUMENTO(const TGeracao &g);
Despesa::Consulta ConsultaPAGAMENTO_EMPENHO_LIQUIDACAO(const TGeracao &g);
Despesa::Consulta ConsultaANULACAO_PAGAMENTO_EMPENHO(const TGeracao &g);

// The eleven method names in the order of the monthly chain, and the query
// of each.
const std::vector<QString> &MetodosDespesa();
Despesa::Consulta ConsultaDespesa(const QString &metodo, const TGeracao &g);
