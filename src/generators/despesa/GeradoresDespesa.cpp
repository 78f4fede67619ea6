/*
 * Gathers the registrations of the six expenditure units behind one call and holds the fixed list
 * of execution methods for the monthly chain, so a new unit needs its own call here and a new
 * execution method its place in the list.
 */
#include "generators/despesa/GeradoresDespesa.h"

#include "generators/despesa/DespesaComum.h"

void RegistraGeradoresDespesa()
{
    RegistraEmpenhos();
    RegistraLiquidacoes();
    RegistraPagamentos();
    RegistraDescontos();
    RegistraRestosAPagar();
    RegistraComplementosExecucao();
}

const std::vector<QString> &MetodosExecucao()
{
    // In the order the monthly chain calls them (CONSIGNACAO comes last).
    static const std::vector<QString> nomes = {
        QStringLiteral("ANULACAO_ESTORNO_DESC_LIQ_PAGO"), QStringLiteral("ANULACAO_ESTORNO_DESC_LIQUIDAD"),
        QStringLiteral("DESCONTO_LIQUIDADO"),             QStringLiteral("DESCONTO_LIQUIDADO_PAGO"),
        QStringLiteral("INSCRICAO_RESTO_PAGAR"),          QStringLiteral("ITEM_RESTO_PAGAR_NAO_PROCESSAD"),
        QStringLiteral("MOVIMENTO_RESTO_PAGAR"),          QStringLiteral("RECIBO_PAGTO_EVENTUAL"),
        QStringLiteral("UG_DESPESA"),                     QStringLiteral("UG_RECEITA"),
        QStringLiteral("CONSIGNACAO"),
    };
    // The list is a local static, built at the first call, so the reference stays valid for
    // callers that keep it.
    return nomes;
}
