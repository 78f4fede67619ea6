#pragma once
// Generators of the expenditure cycle of the monthly load: commitments
// (EMPENHO, EMPENHO_SUBFUNCAO, ANULACAO_EMPENHO), settlements and invoices
// (LIQUIDACAO_EMPENHO, ITEM_LIQUIDACAO_EMPENHO, ANULACAO_LIQUIDACAO_EMPENHO,
// NOTA_FISCAL, with the invoice PDFs copied beside the layout files) and
// payments (PAGAMENTO_EMPENHO, PAGAMENTO_EMPENHO_DOCUMENTO,
// PAGAMENTO_EMPENHO_LIQUIDACAO, ANULACAO_PAGAMENTO_EMPENHO); and the
// execution files beside them: the deductions withheld from payments
// (DESCONTO_LIQUIDADO, DESCONTO_LIQUIDADO_PAGO and their reversals
// ANULACAO_ESTORNO_DESC_LIQUIDAD, ANULACAO_ESTORNO_DESC_LIQ_PAGO), the
// carried-over commitments (INSCRICAO_RESTO_PAGAR, also in the initial load,
// MOVIMENTO_RESTO_PAGAR, ITEM_RESTO_PAGAR_NAO_PROCESSAD) and the execution
// supplements (UG_DESPESA, UG_RECEITA, RECIBO_PAGTO_EVENTUAL, CONSIGNACAO).
//
// Each generator has one named source query (Consulta<METHOD>), built for
// the run's period, entity and switches with every value bound as a
// parameter; the per-settlement look-ups of LIQUIDACAO_EMPENHO are part of
// its query, so no generator queries the database row by row.
#include "engine/Arquivo.h"

#include <QString>

#include <vector>

class TGeracao;

// Registers the generators by method name.
void RegistraGeradoresDespesa();

// The eleven deduction, carried-over commitment and execution supplement
// methods in the order of the monthly chain.
const std::vector<QString> &MetodosExecucao();
