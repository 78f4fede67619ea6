// The fiscal-responsibility schedules of the year, which the court receives
// with the January load: LRF_META_ARRECADACAO (the collection targets of
// each bimester, from the monthly forecast of every revenue code at seven
// levels and per source, then the targets of the deduction revenues) and
// LRF_CRONOGRAMA_DESEMBOLSO (twelve monthly shares of every allotment,
// December taking what the eleven others leave). Outside January the
// revenue targets and the schedule select nothing; the deduction targets
// are written every month.
#include "generators/receita/GeradoresReceita.h"

#include "generators/receita/NiveisReceita.h"
#include "generators/receita/ReceitaComum.h"

#include "app/Funcoes.h"
#include "engine/Geracao.h"
#include "engine/RegrasLayout.h"
#include "engine/uDadosZelbo2016.h"

#include <QStringList>

#include <cmath>

using namespace Receita;

namespace {

bool janeiro(const TGeracao &g) { return g.Mes() == QLatin1String("01"); }

// The two months of each bimester's target.
const char *const kBimestres[6][2] = {{"VJANEIRO", "VFEVEREIRO"}, {"VMARCO", "VABRIL"},     {"VMAIO", "VJUNHO"},
                                      {"VJULHO", "VAGOSTO"},      {"VSETEMBRO", "VOUTUBRO"}, {"VNOVEMBRO", "VDEZEMBRO"}};

// One half of the targets: for each level of the code expression `x`, from
// the shortest to the longest, the six bimesters' sums of the forecast
// (V1 to V6) of each level code and source. METADE tells the halves apart
// (1 revenue, 2 deductions).
QStringList metade(const QString &x, const QString &origem, int numero)
{
    QString somas;
    for (int b = 0; b < 6; ++b)
        somas += QStringLiteral(", SUM(A.%1) + SUM(A.%2) AS V%3")
                     .arg(QLatin1String(kBimestres[b][0]), QLatin1String(kBimestres[b][1]))
                     .arg(b + 1);
    QStringList selects;
    for (const TNivel &n : NiveisPorPrefixo(x))
        selects << QStringLiteral("SELECT ") + ColunasFonte(QStringLiteral("RO")) + QStringLiteral(", ") + n.codigo +
                       QStringLiteral(" AS ESPRC_CODIGO") + somas + QStringLiteral(", %1 AS METADE").arg(numero) +
                       origem + CondicaoDoNivel(n) + QStringLiteral(" GROUP BY 1,2,3,4,5");
    return selects;
}

// The rows of the halves, one per bimester: BIMESTRE '01' to '06' and its
// VALOR, in the order of code, bimester and source.
QString porBimestre(const QStringList &selects)
{
    QString bimestres, valor = QStringLiteral("CASE B.N");
    for (int b = 1; b <= 6; ++b) {
        if (b > 1)
            bimestres += QStringLiteral(" UNION ALL ");
        bimestres += QStringLiteral("SELECT %1 AS N, '%2' AS BIMESTRE FROM RDB$DATABASE").arg(b).arg(IntZero(2, b));
        valor += QStringLiteral(" WHEN %1 THEN X.V%1").arg(b);
    }
    return QStringLiteral("SELECT X.DRIDS_CODIGO, X.DRGRP_CODIGO, X.DRESP_CODIGO, X.DESTREC_CODIGO, X.ESPRC_CODIGO, "
                          "B.BIMESTRE, ") +
           valor + QStringLiteral(" END AS VALOR, X.METADE FROM (") + selects.join(QStringLiteral("\nUNION ALL\n")) +
           QStringLiteral(") X CROSS JOIN (") + bimestres + QStringLiteral(") B ORDER BY 8,5,6,1,2,3,4");
}

} // namespace

// ---------------------------------------------------------------------------
// LRF_META_ARRECADACAO

static TConsulta ConsultaLRF_META_ARRECADACAO(const TGeracao &g)
{
    const QString entidade = Layout::FiltroEntidade(g, QStringLiteral("RO.EMPRESA"));
    QStringList selects;
    if (janeiro(g))
        // The revenue codes of the entity's budget, their court code when
        // they have one; never the deduction revenues.
        selects << metade(QStringLiteral("COALESCE(RT.CODRE_ORIGEM, A.CODRE)"),
                          QStringLiteral(" FROM PREREC A INNER JOIN RECTAB RT ON RT.CODRE = A.CODRE "
                                         "LEFT JOIN RECORC RO ON RO.CODRE = RT.CODRE "
                                         "WHERE ((A.CODRE NOT LIKE '9999%') AND (A.CODRE NOT LIKE '91%') "
                                         "AND (A.CODRE NOT LIKE '95%'))") +
                              entidade,
                          1);
    // The deduction revenues of the entity's budget rows, their forecast
    // stored under "9" followed by the deduction's code.
    selects << metade(QStringLiteral("RD.COD_QZV"),
                      QStringLiteral(" FROM RECORC_DEDUCOES RD INNER JOIN RECORC RO ON RO.FICHA = RD.FICHA "
                                     "LEFT JOIN PREREC A ON A.CODRE = '9' || RD.CODRE WHERE ") +
                          EhDeducao(g, QStringLiteral("RD.CODRE_REF")) + entidade,
                      2);
    TConsulta c{porBimestre(selects), Layout::ParametrosMes(g), false};
    for (const SqlParam &d : ParametrosDeducao(g))
        c.params.push_back(d);
    return c;
}

namespace {

class TMetaArrecadacao : public TArquivoLayout {
    void Prepara(TGeracao &g) override { g.ArqZelbo(QStringLiteral("ESPECIFICACAO_RECEITA"), DMZelbo2016->CdsVer); }
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaLRF_META_ARRECADACAO(g); }
    void Linha(TRegistro &r) override
    {
        TGeracao &g = r.g;
        const bool receita = r("METADE") == QLatin1String("1");
        const QString nivel = r("ESPRC_CODIGO");
        // The seven-character level 1911.99 of a revenue code.
        if (receita && nivel.left(7) == QLatin1String("1911.99") && nivel.mid(8, 2).isEmpty()) {
            r.Ignora();
            return;
        }
        const QString codigo = g.ProcuraReceitaManual(nivel);
        const double valor = r.Valor("VALOR");
        if (valor < 0 && !CodigoDeducao(codigo))
            r.Advertencia(QStringLiteral("ADVERTÊNCIA: Cód. Prev. Receita \"") + codigo +
                              QStringLiteral("\" - Valor: \"") + TextoRegional(valor, 2) +
                              QStringLiteral("\" com valor Negativo."),
                          QStringLiteral("Este valor sera incluido como positivo no xml. Caso não seja, revise os "
                                         "lançamentos no Modulo Orçamento > COronograma > Previsão Arrecadação "));
        r.Define("ESPRC_Codigo", codigo);
        r.Define("PVRC_MesReferencia", receita && !janeiro(g) ? g.Mes() : QStringLiteral("00"));
        r.Define("LRFMA_Valor", Layout::TextoValor(std::fabs(valor)));
    }
};

} // namespace

// ---------------------------------------------------------------------------
// LRF_CRONOGRAMA_DESEMBOLSO

static TConsulta ConsultaLRF_CRONOGRAMA_DESEMBOLSO(const TGeracao &g)
{
    // The database divides the two-decimal total by twelve and keeps two
    // decimals; December takes the difference, so the twelve shares add up
    // to the total.
    const QString total = QStringLiteral("SUM(CAST(A.DOTAC AS NUMERIC(14,2)))");
    const QString mensal = QStringLiteral("CAST(%1 / 12 AS NUMERIC(14,2))").arg(total);
    const QString filtro = janeiro(g) ? (Layout::UmaEntidade(g) ? QStringLiteral(" WHERE A.EMPRESA = :EMPRESA") : QString())
                                      : QStringLiteral(" WHERE A.FICHA = -1");
    const QString sql =
        QStringLiteral("SELECT A.EMPRESA, A.ORGAO AS ORG_CODIGO, A.UNIDADE AS UNOR_CODIGO, A.FUNCAO AS FN_CODIGO, "
                       "A.SUBFUNCAO AS SFN_CODIGO, A.PROGRAMA AS PRG_CODIGO, A.PROJATIV AS PRAT_NUMERO, "
                       "A.CATEGORIA AS CTEC_CODIGO, A.GRUPO AS NDESP_CODIGO, A.MODALIDADE AS MDAP_CODIGO, "
                       "A.ELEMENTO AS ELDE_CODIGO, A.DESDOBRO AS SELDE_CODIGO, ") +
        ColunasFonte(QStringLiteral("C")) + QStringLiteral(", ") + total + QStringLiteral(" AS DOT_VALORORCADO, ") +
        mensal + QStringLiteral(" AS VALOR_MENSAL, (") + total + QStringLiteral(" - ") + mensal +
        QStringLiteral(" * 12) + ") + mensal +
        QStringLiteral(" AS VALOR_DEZEMBRO FROM DESORC A LEFT JOIN DESDIS C ON C.FICHA = A.FICHA") + filtro +
        QStringLiteral(" GROUP BY 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16");
    return {sql, Layout::ParametrosMes(g)};
}

namespace {

class TCronogramaDesembolso : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaLRF_CRONOGRAMA_DESEMBOLSO(g); }
    // Twelve records of one allotment: the engine began the first and posts
    // the last; the ones between are written here.
    void Linha(TRegistro &r) override
    {
        const QString unidade = Layout::CodigoUnidade(r.g, r("UNOR_CODIGO"));
        const QString projeto = Layout::ProjetoAtividade(r.g, r("PRAT_NUMERO"));
        for (int mes = 1; mes <= 12; ++mes) {
            if (mes > 1) {
                r.Grava();
                r.Inicia();
            }
            r.Define("UNOR_Codigo", unidade);
            r.Define("PRAT_Numero", projeto);
            r.Define("LRFCD_MesReferencia", IntZero(2, mes));
            r.Define("LRFCD_Valor", mes < 12 ? r("VALOR_MENSAL") : r("VALOR_DEZEMBRO"));
        }
    }
};

} // namespace

void RegistraMetas()
{
    RegistraArquivo<TMetaArrecadacao>(QStringLiteral("LRF_META_ARRECADACAO"), QStringLiteral("LRF_Meta_Arrecadacao"));
    RegistraArquivo<TCronogramaDesembolso>(QStringLiteral("LRF_CRONOGRAMA_DESEMBOLSO"),
                                           QStringLiteral("LRF_Cronograma_Desembolso"));
}
