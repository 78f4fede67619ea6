#include "generators/patrimonio/GeradoresPatrimonio.h"

void RegistraGeradoresPatrimonio()
{
    RegistraBens();
    RegistraMovimentoMaterial();
    RegistraVeiculos();
    RegistraComissoesBens();
    RegistraReavaliacoes();
    RegistraComodatos();
}

const std::vector<QString> &MetodosPatrimonio()
{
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

const std::vector<QString> &MetodosComissoesPatrimonio()
{
    static const std::vector<QString> nomes = {
        QStringLiteral("COMISSAO_INV_BENS_MOVEIS"),      QStringLiteral("COMISSAO_REAVALIACAO_BENS"),
        QStringLiteral("COMODATO_BENS"),                 QStringLiteral("DEPRECIACAO_BENS_IMOVEIS"),
        QStringLiteral("DEPRECIACAO_BENS_MOVEIS"),       QStringLiteral("INVENTARIO_BENS_MOVEIS"),
        QStringLiteral("ITEM_COMODATO_BENS_IMOVEIS"),    QStringLiteral("ITEM_COMODATO_BENS_MOVEIS"),
        QStringLiteral("ITEM_DEPRECIACAO_BENS_IMOVEIS"), QStringLiteral("ITEM_DEPRECIACAO_BENS_MOVEIS"),
        QStringLiteral("ITEM_REAVALIACAO_BENS_IMOVEIS"), QStringLiteral("ITEM_REAVALIACAO_BENS_MOVEIS"),
        QStringLiteral("MEMBRO_COM_INV_BENS_MOVEIS"),    QStringLiteral("MEMBRO_COMISSAO_REAVALIAC_BENS"),
        QStringLiteral("MEMBRO_INVENTARIO_BENS_MOVEIS"), QStringLiteral("REAVALIACAO_BENS"),
    };
    return nomes;
}
