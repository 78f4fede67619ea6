/*
 * Hands registration to the two contract units and fixes the calling order of the methods. The
 * names are plain texts, not checked here against what the units register, so a renamed generator
 * must be changed in both places.
 */
#include "generators/contrato/GeradoresContrato.h"

#include "generators/contrato/ContratoComum.h"

void RegistraGeradoresContrato()
{
    RegistraContratos();
    RegistraAcompanhamentos();
}

const std::vector<QString> &MetodosContrato()
{
    // In the order the monthly chain calls them.
    static const std::vector<QString> nomes = {
        QStringLiteral("CONTRATADO"),
        QStringLiteral("CONTRATADO_CERTIDAO"),
        QStringLiteral("CONTRATO"),
        QStringLiteral("CONTRATO_APOSTILAMENTO"),
        QStringLiteral("CONTRATO_DOTACAO"),
        QStringLiteral("CONTRATO_EMPENHO"),
        QStringLiteral("CONTRATO_FISCAL"),
        QStringLiteral("EMPENHO_OBRA_PROJETO"),
        QStringLiteral("PARALISACAO_RESCISAO_CONTRATO"),
        QStringLiteral("PUBLICACAO_CONTRATO"),
        QStringLiteral("CONTRATO_ACOMPANHAMENTO"),
    };
    // Built on the first call; later calls share the same list.
    return nomes;
}
