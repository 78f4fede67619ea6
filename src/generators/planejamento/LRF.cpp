// Fiscal-responsibility supplementary files kept in the module's own
// tables: the impact estimates (LRF_ESTIMATIVA_IMPACTO, planning pieces and
// monthly load), the public hearings (LRF_AUDIENCIA_PUBLICA) and the
// publications of the fiscal reports (LRF_PUBLICACAO_ANEXOS). The monthly
// file list offers the last two vetoed, so a run does not make them; they
// are complete all the same. The estimates and hearings expect their PDF in
// the load-type folder; a missing one is a warning.
#include "generators/planejamento/GeradoresPlanejamento.h"

#include "generators/planejamento/PlanejamentoComum.h"

#include "app/Funcoes.h"
#include "engine/Geracao.h"
#include "engine/RegrasLayout.h"
#include "engine/RegrasPlanejamento.h"

#include <QDate>

// ---------------------------------------------------------------------------
// LRF_ESTIMATIVA_IMPACTO

static TConsulta ConsultaLRF_ESTIMATIVA_IMPACTO(const TGeracao &g)
{
    QString sql = QStringLiteral(R"(
SELECT A.CODIGO AS LRFEI_NUMSEQUENCIAL,
       A.DATA AS LRFEI_DATA,
       A.ENTIDADE AS EMPRESA,
       A.TIPO AS TIMPLRF_CODIGO,
       A.DECLARACAO AS LRFEI_EXISTEDECLARACAO,
       A.ATO AS LRFEI_ATO
  FROM QZVQX_LRF_ESTIMATIVA A
 WHERE )");
    SqlParams p = Layout::ParametrosMes(g);
    if (Layout::PecasPlanejamento(g)) {
        // The estimates of earlier years.
        sql += QStringLiteral("A.DATA < :INICIOEXERCICIO");
        p.push_back({QStringLiteral("INICIOEXERCICIO"), QDate(g.Ano().toInt(), 1, 1)});
    } else {
        sql += Layout::FiltroMes(QStringLiteral("A.DATA"));
    }
    sql += Layout::FiltroEntidade(g, QStringLiteral("A.ENTIDADE")) + QStringLiteral("\n ORDER BY A.CODIGO");
    return {sql, p};
}

namespace {

class TEstimativaImpacto : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaLRF_ESTIMATIVA_IMPACTO(g); }
    void Linha(TRegistro &r) override
    {
        TGeracao &g = r.g;
        g.VarArqPDF = QStringLiteral("LRFEI_") + g.Ano() + g.Mes() + QLatin1Char('_') +
                      StrZero(5, r("LRFEI_NUMSEQUENCIAL")) + QStringLiteral(".PDF");
        if (!Layout::DocumentoExiste(g, g.VarArqPDF))
            r.Advertencia(QStringLiteral("Indicativo: Crie ou altere Arquivo ") + g.VarArqPDF +
                              QStringLiteral(" confome solicitado pelo Zelbo"),
                          QString());
        r.Define("LRFEI_NomeArqPDF", g.VarArqPDF);
    }
};

} // namespace

// ---------------------------------------------------------------------------
// LRF_AUDIENCIA_PUBLICA

namespace {

// Rows of a table of the fiscal-responsibility records dated in the run's
// month, of the entities of types 1 and 2 (the others are not exported).
TConsulta ConsultaDoMes(const TGeracao &g, const QString &colunas, const QString &tabela, const QString &data)
{
    const QString sql = QStringLiteral("\nSELECT ") + colunas + QStringLiteral("\n  FROM ") + tabela +
                        QStringLiteral(" A\n INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA\n WHERE ") +
                        Layout::FiltroMes(data) + QStringLiteral("\n   AND B.TIPO IN (1, 2)") +
                        Layout::FiltroEntidade(g, QStringLiteral("A.EMPRESA")) + QStringLiteral("\n ORDER BY ") + data +
                        QStringLiteral(", A.EMPRESA");
    return {sql, Layout::ParametrosMes(g)};
}

} // namespace

static TConsulta ConsultaLRF_AUDIENCIA_PUBLICA(const TGeracao &g)
{
    return ConsultaDoMes(g,
                         QStringLiteral("A.EMPRESA, A.LRFAP_DATA, A.LRFAP_EXERCICIO, A.LRFAP_QUADRIMESTRE, "
                                        "'LRFAUD' || A.LRFAP_EXERCICIO || A.LRFAP_QUADRIMESTRE || '.PDF' AS "
                                        "LRFAP_NOMEARQTEXTO"),
                         QStringLiteral("QZVQX_LRF_AUDIENCIA"), QStringLiteral("A.LRFAP_DATA"));
}

namespace {

class TAudienciaPublica : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaLRF_AUDIENCIA_PUBLICA(g); }
    void Linha(TRegistro &r) override
    {
        TGeracao &g = r.g;
        // Named after the row's place in the query, not after the hearing.
        g.VarArqPDF = Layout::NomeDocumento(g, QStringLiteral("LRFAP_"), r.Linha());
        if (!Layout::DocumentoExiste(g, g.VarArqPDF))
            r.Advertencia(QStringLiteral("Indicativo: Arquivo ") + g.VarArqPDF + QStringLiteral(" não encontrado"),
                          QStringLiteral("Data: ") + r("LRFAP_DATA") + QStringLiteral(" Exercicio: ") +
                              r("LRFAP_EXERCICIO") + QStringLiteral(" Quadrimestre: ") + r("LRFAP_QUADRIMESTRE"));
        r.Define("LRFAP_NomeArqPDF", g.VarArqPDF);
    }
};

} // namespace

// ---------------------------------------------------------------------------
// LRF_PUBLICACAO_ANEXOS

static TConsulta ConsultaLRF_PUBLICACAO_ANEXOS(const TGeracao &g)
{
    // Type 1 the summary report of the budget execution, periodicity 1 the
    // four-monthly reports; 2 any other.
    return ConsultaDoMes(g,
                         QStringLiteral("A.EMPRESA, A.LRFPA_EXERCICIO, "
                                        "CASE WHEN A.LRFPA_TIPO = 'RREO' THEN '1' ELSE '2' END AS LRFPA_TIPO, "
                                        "A.LRFPA_PERIODO, "
                                        "CASE WHEN A.LRFPA_PERIODICIDADE = 'Quadrimestral' THEN '1' ELSE '2' END "
                                        "AS LRFPA_PERIODICIDADE, A.LRFPA_DATA, A.LRFPA_VEICCOMUNICACAO"),
                         QStringLiteral("QZVQX_LRF_ANEXOS"), QStringLiteral("A.LRFPA_DATA"));
}

namespace {

class TPublicacaoAnexos : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaLRF_PUBLICACAO_ANEXOS(g); }
};

} // namespace

void RegistraLRF()
{
    RegistraArquivo<TEstimativaImpacto>(QStringLiteral("LRF_ESTIMATIVA_IMPACTO"), QStringLiteral("Lrf_Estimativa_Impacto"));
    RegistraArquivo<TAudienciaPublica>(QStringLiteral("LRF_AUDIENCIA_PUBLICA"), QStringLiteral("LRF_AUDIENCIA_PUBLICA"));
    RegistraArquivo<TPublicacaoAnexos>(QStringLiteral("LRF_PUBLICACAO_ANEXOS"), QStringLiteral("LRF_PUBLICACAO_ANEXOS"));
}
