/*
 * Joins the two registration steps of the family into one call and holds its method names as a
 * separate ordered list; registering a generator does not add its name here.
 */
#include "generators/previdencia/GeradoresPrevidencia.h"

#include "generators/previdencia/PrevidenciaComum.h"

void RegistraGeradoresPrevidencia()
{
    RegistraPrevidencia();
    RegistraRpps();
}

const std::vector<QString> &MetodosPrevidencia()
{
    // Built once, on the first call, so the returned reference stays valid between calls. The
    // order is independent of registration: RPPS_REL_AVALIACAO_INVEST comes first although
    // RegistraPrevidencia runs before RegistraRpps. The PREVIDENCIA_ names repeat, letter for
    // letter, those RegistraPrevidencia registers.
    static const std::vector<QString> nomes = {
        QStringLiteral("RPPS_REL_AVALIACAO_INVEST"),      QStringLiteral("PREVIDENCIA_BENEFICIO"),
        QStringLiteral("PREVIDENCIA_CONTRIBUICAO"),       QStringLiteral("PREVIDENCIA_FOLHA_SEGURADO"),
        QStringLiteral("PREVIDENCIA_ORIGEM_RECURSO"),     QStringLiteral("RPPS_INVESTIMENTO"),
        QStringLiteral("RPPS_INVESTIMENTO_DOCUMENTO"),    QStringLiteral("RPPS_INVESTIMENTO_MOVIMENTACAO"),
        QStringLiteral("RPPS_TITULOS_PUBLICOS"),          QStringLiteral("RPPS_TITULOS_PUBL_CUSTODIANTE"),
        QStringLiteral("RPPS_TITULOS_PUBL_DOCUMENTO"),    QStringLiteral("RPPS_TITULOS_PUBL_MOVIMENTACAO"),
        QStringLiteral("RPPS_POLITICA_ANUAL_INVEST"),     QStringLiteral("RPPS_RESPONSAVEL_INVESTIMENTO"),
        QStringLiteral("RPPS_RESERVAS_CONSTITUIDAS"),
    };
    return nomes;
}
