#include "generators/despesa/GeradoresDespesa.h"

#include "generators/despesa/DespesaComum.h"

void RegistraGeradoresDespesa()
{
    RegistraEmpenhos();
    RegistraLiquidacoes();
    RegistraPagamentos();
}

const std::vector<QString> &MetodosDespesa()
{
    // In the order the monthly chain calls them.
    static const std::vector<QString> nomes = {
        QStringLiteral("ANULACAO_EMPENHO"),        QStringLiteral("ANULACAO_LIQUIDACAO_EMPENHO"),
        QStringLiteral("ANULACAO_PAGAMENTO_EMPENHO"), QStringLiteral("EMPENHO"),
        QStringLiteral("EMPENHO_SUBFUNCAO"),       QStringLiteral("ITEM_LIQUIDACAO_EMPENHO"),
        QStringLiteral("LIQUIDACAO_EMPENHO"),      QStringLiteral("NOTA_FISCAL"),
        QStringLiteral("PAGAMENTO_EMPENHO"),       QStringLiteral("PAGAMENTO_EMPENHO_DOCUMENTO"),
        QStringLiteral("PAGAMENTO_EMPENHO_LIQUIDACAO"),
    };
    return nomes;
}
