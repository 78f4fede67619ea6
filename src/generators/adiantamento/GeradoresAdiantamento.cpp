/*
 * Joins the registration of both generator groups in one call and lists their method names
 * separately, so a new generator belongs in both places.
 */
#include "generators/adiantamento/GeradoresAdiantamento.h"

#include "generators/adiantamento/AdiantamentoComum.h"

void RegistraGeradoresAdiantamento()
{
    RegistraAdiantamentos();
    RegistraDiarias();
}

// Built on the first call and kept, so the reference stays valid.
const std::vector<QString> &MetodosAdiantamento()
{
    // In the order the monthly chain calls them.
    static const std::vector<QString> nomes = {
        QStringLiteral("ADIANTAMENTO"),          QStringLiteral("ANULACAO_ESTORNO_DIARIA"),
        QStringLiteral("DEVOLUCAO_ADIANTAMENTO"), QStringLiteral("DIARIA"),
        QStringLiteral("PRESTACAO_CONTAS_ADIANT_DOC"), QStringLiteral("PRESTACAO_CONTAS_ADIANTAMENTO"),
        QStringLiteral("PRESTACAO_CONTAS_DIARIA"), QStringLiteral("SOLICITACAO"),
    };
    return nomes;
}
