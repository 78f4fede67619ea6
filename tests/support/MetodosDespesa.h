#pragma once
// The commitment, settlement, invoice and payment methods of the expenditure
// family, in the order the monthly chain calls them: the tests and the
// benchmark of the family run them together.
#include <QString>

#include <vector>

inline const std::vector<QString> &MetodosDespesa()
{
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
