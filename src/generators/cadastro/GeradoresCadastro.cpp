/*
 * Registers the generators of both registry families and lists the method names they go by. The
 * list is kept apart from the registrations, so a new method has to be added in both places. The
 * helpers below are what the source queries use to choose a variant by folder type or to narrow
 * their rows.
 */
#include "generators/cadastro/GeradoresCadastro.h"

#include "generators/cadastro/CadastroComum.h"

#include "engine/Geracao.h"


void RegistraGeradoresCadastro()
{
    RegistraCadastroGeral();
    RegistraOrgaos();
}

const std::vector<QString> &MetodosCadastro()
{
    static const std::vector<QString> nomes = {
        QStringLiteral("CADASTRO_GERAL"), QStringLiteral("CADASTRO_GERAL_SOCIO"), QStringLiteral("ORGAO"),
        QStringLiteral("ORGAO_TIPO"),     QStringLiteral("UNIDADE_ORCAMENTARIA"),
    };
    return nomes;
}

namespace Cadastro {

bool CargaMensal(const TGeracao &g) { return g.TipoPasta() == QLatin1String("CARGA MENSAL"); }
bool EnvioImediato(const TGeracao &g) { return g.TipoPasta() == QLatin1String("CARGA DE ENVIO IMEDIATO"); }

// `coluna` is pasted as SQL text at both %1 marks, so pass a column expression, not a value; the
// query using it must bind :DTENVIO.
QString ParticipaDeLicitacaoEnviada(const QString &coluna)
{
    return QStringLiteral(R"(( EXISTS (SELECT 1
                  FROM PROLIC P
                 INNER JOIN CADLIC L ON L.NUMLIC = P.NUMLIC
                 WHERE P.CODIF = %1
                   AND L.DTENVIO_QZV = :DTENVIO)
          OR EXISTS (SELECT 1
                  FROM DOCUMENTOS_RTF W
                 INNER JOIN PROLIC Z ON W.NUMERO = Z.CODIF
                 INNER JOIN CADLIC L ON L.NUMLIC = Z.NUMLIC
                 WHERE Z.CODIF = %1
                   AND L.DTENVIO_QZV = :DTENVIO) ))")
        .arg(coluna);
}

} // namespace Cadastro
