/*
 * Calls each unit's registration function in turn and supplies the names of this family's methods
 * in their running order.
 */
#include "generators/patrimonio/GeradoresPatrimonio.h"

void RegistraGeradoresPatrimonio()
{
    RegistraBens();
    RegistraMovimentoMaterial();
    RegistraVeiculos();
}

const std::vector<QString> &MetodosPatrimonio()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const std::vector<QString> nomes = {
        QStringLiteral("BAIXA_BENS_IMOVEIS"),   QStringLiteral("BAIXA_BENS_MOVEIS"),
        QStringLiteral("BENS_IMOVEIS"),         QStringLiteral("BENS_IMOVEIS_EMPENHO"),
        QStringLiteral("BENS_MOVEIS"),          QStringLiteral("BENS_MOVEIS_EMPENHO"),
        QStringLiteral("MOVIMENTO_MATERIAL"),   QStringLiteral("MOVIMENTO_MATERIAL_REQUISICAO"),
        QStringLiteral("VEICULO"),              QStringLiteral("USO_MENSAL_VEICULO"),
        QStringLiteral("SEGURO_OBRIGATORIO_VEICULO"),
    };
    return nomes;
}
