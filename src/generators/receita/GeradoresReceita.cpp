/*
 * Gathers the registration of the revenue generators behind one call and lists their method names
 * in a fixed order.
 */
#include "generators/receita/GeradoresReceita.h"

#include "generators/receita/ReceitaComum.h"

void RegistraGeradoresReceita()
{
    RegistraPrevisao();
    RegistraArrecadacao();
    RegistraMetas();
    RegistraAnulacoes();
}

const std::vector<QString> &MetodosReceita()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. A name added here registers nothing by itself.
    static const std::vector<QString> nomes = {
        QStringLiteral("PREVISAO_RECEITA_NOVO"),
        QStringLiteral("PREVISAO_RECEITA"),
        QStringLiteral("ANULACAO_ESTORNO_REC_ARREC_BCO"),
        QStringLiteral("ANULACAO_ESTORNO_REC_ARREC_OTR"),
        QStringLiteral("LRF_CRONOGRAMA_DESEMBOLSO"),
        QStringLiteral("LRF_META_ARRECADACAO"),
        QStringLiteral("RECEITA_ARRECADADA_BCO"),
        QStringLiteral("RECEITA_ARRECADADA_OUTROS"),
        QStringLiteral("RECEITA_RESSARCIMENTO"),
    };
    return nomes;
}
