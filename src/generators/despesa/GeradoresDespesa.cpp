#include "generators/despesa/GeradoresDespesa.h"

#include "platform/Exceptions.h"
#include "engine/Geradores.h"

namespace {

struct Entrada {
    QString metodo;
    Gerador gerador;
    Despesa::Consulta (*consulta)(const TGeracao &);
};

// In the order the monthly chain calls them.
const std::vector<Entrada> &entradas()
{
    static const std::vector<Entrada> e = {
        {QStringLiteral("ANULACAO_EMPENHO"), &ANULACAO_EMPENHO, &ConsultaANULACAO_EMPENHO},
        {QStringLiteral("ANULACAO_LIQUIDACAO_EMPENHO"), &ANULACAO_LIQUIDACAO_EMPENHO,
         &ConsultaANULACAO_LIQUIDACAO_EMPENHO},
        {QStringLiteral("ANULACAO_PAGAMENTO_EMPENHO"), &ANULACAO_PAGAMENTO_EMPENHO, &ConsultaANULACAO_PAGAMENTO_EMPENHO},
        {QStringLiteral("EMPENHO"), &EMPENHO, &ConsultaEMPENHO},
        {QStringLiteral("EMPENHO_SUBFUNCAO"), &EMPENHO_SUBFUNCAO, &ConsultaEMPENHO_SUBFUNCAO},
        {QStringLiteral("ITEM_LIQUIDACAO_EMPENHO"), &ITEM_LIQUIDACAO_EMPENHO, &ConsultaITEM_LIQUIDACAO_EMPENHO},
        {QStringLiteral("LIQUIDACAO_EMPENHO"), &LIQUIDACAO_EMPENHO, &ConsultaLIQUIDACAO_EMPENHO},
        {QStringLiteral("NOTA_FISCAL"), &NOTA_FISCAL, &ConsultaNOTA_FISCAL},
        {QStringLiteral("PAGAMENTO_EMPENHO"), &PAGAMENTO_EMPENHO, &ConsultaPAGAMENTO_EMPENHO},
        {QStringLiteral("PAGAMENTO_EMPENHO_DOCUMENTO"), &PAGAMENTO_EMPENHO_DOCUMENTO, &ConsultaPAGAMENTO_EMPENHO_DOCUMENTO},
        {QStringLiteral("PAGAMENTO_EMPENHO_LIQUIDACAO"), &PAGAMENTO_EMPENHO_LIQUIDACAO,
         &ConsultaPAGAMENTO_EMPENHO_LIQUIDACAO},
    };
    return e;
}

} // namespace

void RegistraGeradoresDespesa()
{
    for (const Entrada &e : entradas())
        RegistraGerador(e.metodo, e.gerador);
}

const std::vector<QString> &MetodosDespesa()
{
    static const std::vector<QString> nomes = [] {
        std::vector<QString> n;
        for (const Entrada &e : entradas())
            n.push_back(e.metodo);
        return n;
    }();
    return nomes;
}

Despesa::Consulta ConsultaDespesa(const QString &metodo, const TGeracao &g)
{
    for (const Entrada &e : entradas())
        if (e.metodo.compare(metodo, Qt::CaseInsensitive) == 0)
            return e.consulta(g);
    throw Exception(QStringLiteral("Gerador não registrado: ") + metodo);
}
