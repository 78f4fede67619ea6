// Deduction files of the monthly load: DESCONTO_LIQUIDADO,
// DESCONTO_LIQUIDADO_PAGO, ANULACAO_ESTORNO_DESC_LIQUIDAD and
// ANULACAO_ESTORNO_DESC_LIQ_PAGO, read from the deductions a payment part
// keeps back (DESCSUB), the revenue cards that receive them (RECDIS) and the
// revenue entries and accounts through which they came in (RECEIT, DESCON).
// None of them checks or logs anything: a deduction without one of the rows
// its file joins is simply not reported.
#include "generators/despesa/GeradoresDespesa.h"

#include "engine/RegrasLayout.h"
#include "generators/despesa/DespesaComum.h"

#include "app/Funcoes.h"
#include "engine/Geracao.h"

namespace {

// The court's deduction type of a deduction booked to the revenue card
// aliased `card`, first match winning: its ledger account, then its revenue
// code, "98" for anything else (a deduction without card included). The
// reversal files leave account 2111301 out of the table, so the code rows
// type it there.
QString tipoDesconto(const QString &card, bool estorno)
{
    struct Linha {
        const char *teste;
        const char *tipo;
        bool nosEstornos;
    };
    static const Linha tabela[] = {
        {"%1.BALCO_QZV = '21111060000'", "08", true}, {"%1.BALCO_QZV LIKE '2111102%'", "05", true},
        {"%1.BALCO_QZV LIKE '2111301%'", "05", false}, {"%1.BALCO_QZV LIKE '2111201%'", "06", true},
        {"%1.BALCO_QZV LIKE '2111202%'", "06", true}, {"%1.BALCO_QZV LIKE '2111302%'", "06", true},
        {"%1.BALCO_QZV LIKE '2111101%'", "10", true}, {"%1.BALCO_QZV LIKE '2111103%'", "13", true},
        {"%1.BALCO_QZV LIKE '2111107%'", "17", true}, {"%1.CODRE LIKE '9113.05%'", "14", true},
        {"%1.CODRE LIKE '1112.04.31%'", "06", true},  {"%1.CODRE LIKE '1112.04.32%'", "06", true},
        {"%1.CODRE LIKE '1112.04.34%'", "06", true},
    };
    QString sql = QStringLiteral("CASE");
    for (const Linha &l : tabela)
        if (l.nosEstornos || !estorno)
            sql += QStringLiteral(" WHEN ") + QString::fromLatin1(l.teste).arg(card) + QStringLiteral(" THEN '") +
                   QLatin1String(l.tipo) + QLatin1Char('\'');
    return sql + QStringLiteral(" ELSE '98' END AS TDBG_CODIGO");
}

// Origin of the deduction: "1" for a commitment of element 11, "5" for any
// other.
QString origemDesconto(const QString &despes)
{
    return QStringLiteral("CASE WHEN %1.ELEMENTO = '11' THEN '1' ELSE '5' END AS DLIQ_ORIGEMDESCONTO").arg(despes);
}

// Current-year and carried-over commitments.
QString doAnoOuResto(const QString &desdis)
{
    return QStringLiteral("(%1.EXTRA = 'N' OR %1.BALCO LIKE '3211%')").arg(desdis);
}

// The commitment and settlement numbers and the unit code every deduction
// file writes.
void numeros(TRegistro &r)
{
    r.Define("UNOR_Codigo", Layout::CodigoUnidade(r.g, r("UNOR_CODIGO")));
    r.Define("EMP_Numero", Layout::NumeroSeis(r("EMP_NUMERO"), r("ANOEMPENHO")));
    r.Define("LIQ_Numero", Layout::NumeroSeis(r("LIQ_NUMERO"), r("ANOLIQUIDACAO")));
}

// The first columns of the two files of deductions paid: the entity,
// organ and unit (carried-over rule) and number of the commitment E, the
// part I reported as settlement, the origin, the type from the revenue card
// D, and the number of the revenue entry G.
QString colunasDoPago(bool estorno)
{
    return QStringLiteral(R"(
SELECT F.EMPRESA,
       )") + orgaoUnidadeDoEmpenho(QStringLiteral("E"), QStringLiteral("F")) +
           QStringLiteral(R"(,
       E.NEMPG AS EMP_NUMERO,
       EXTRACT(YEAR FROM E.DATAE) AS ANOEMPENHO,
       I.NUMSUB AS LIQ_NUMERO,
       EXTRACT(YEAR FROM I.DATAE) AS ANOLIQUIDACAO,
       )") + origemDesconto(QStringLiteral("E")) + QStringLiteral(",\n       ") +
           tipoDesconto(QStringLiteral("D"), estorno) + QStringLiteral(R"(,
       G.NLANC AS DLP_NUMSEQUENCIAL,)");
}

// The deduction A of a payment part, the part's order (B, C), the revenue
// card D, the commitment E and its allotment F.
const QString kDescontoDaOrdem = QStringLiteral(R"(
  FROM DESCSUB A
 INNER JOIN SUBORD B ON B.PKEMP = A.PKEMP AND B.NUMSUB = A.NUMSUB
 INNER JOIN ORDPAG C ON C.ORDPG = B.ORDPG
 INNER JOIN RECDIS D ON D.FICHA = A.FICHA
 INNER JOIN DESPES E ON E.PKEMP = B.PKEMP
 INNER JOIN DESDIS F ON F.FICHA = E.FICHA)");

// Completed orders paid in the month, of current-year and carried-over
// commitments of the run's entity.
QString ordensDoMes(const TGeracao &g)
{
    return QStringLiteral("C.COMP = 'S'\n   AND ") + Layout::FiltroMes(QStringLiteral("C.DTPAG")) +
           QStringLiteral("\n   AND ") + doAnoOuResto(QStringLiteral("F")) +
           Layout::FiltroEntidade(g, QStringLiteral("F.EMPRESA"));
}

} // namespace

// ---------------------------------------------------------------------------
// DESCONTO_LIQUIDADO

static TConsulta ConsultaDESCONTO_LIQUIDADO(const TGeracao &g)
{
    // The deductions of the parts paid by the completed orders of the
    // month, summed per settlement paid and deduction type.
    const QString sql = QStringLiteral(R"(
SELECT D.EMPRESA,
       D.ORGAO AS ORG_CODIGO,
       D.UNIDADE AS UNOR_CODIGO,
       B.NEMPG AS EMP_NUMERO,
       EXTRACT(YEAR FROM B.DATAE) AS ANOEMPENHO,
       A.NUMSUB AS LIQ_NUMERO,
       EXTRACT(YEAR FROM A.DATAE) AS ANOLIQUIDACAO,
       )") + origemDesconto(QStringLiteral("B")) + QStringLiteral(",\n       ") +
                        tipoDesconto(QStringLiteral("E"), false) + QStringLiteral(R"(,
       SUBSTRING('DESCONTO DE EMPENHO' FROM 1 FOR 255) AS TDBG_OUTRO,
       COALESCE(SUM(C.VALOR), 0) AS DLIQ_VALOR
  FROM DESCSUB C
 INNER JOIN SUBORD W ON W.PKEMP = C.PKEMP AND W.NUMSUB = C.NUMSUB
 INNER JOIN ORDPAG Y ON Y.ORDPG = W.ORDPG
 INNER JOIN DESSUB H ON H.PKEMP = C.PKEMP AND H.NUMSUB = C.NUMSUB
 INNER JOIN VIEWLIQ A ON A.PKEMP = C.PKEMP AND A.NUMSUB = H.NUMLIQ
 INNER JOIN DESPES B ON B.PKEMP = C.PKEMP
  LEFT JOIN DESDIS D ON D.FICHA = B.FICHA
  LEFT JOIN RECDIS E ON E.FICHA = C.FICHA
 WHERE Y.VALOR >= 0
   AND D.EXTRA = 'N'
   AND )") + Layout::FiltroMes(QStringLiteral("Y.DTPAG")) +
                        QStringLiteral(R"(
   AND Y.COMP = 'S')") + Layout::FiltroEntidade(g, QStringLiteral("D.EMPRESA")) +
                        QStringLiteral(R"(
 GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9
 ORDER BY 1, 2, 3, 4, 5, 6, 7, 8, 9)");
    return {sql, Layout::ParametrosMes(g)};
}

class TDescontoLiquidado : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaDESCONTO_LIQUIDADO(g); }
    void Linha(TRegistro &r) override
    {
        numeros(r);
        if (r("TDBG_CODIGO") == QLatin1String("98"))
            r.Define("TDBG_Outro", r("TDBG_OUTRO"));
    }
};

// ---------------------------------------------------------------------------
// DESCONTO_LIQUIDADO_PAGO

static TConsulta ConsultaDESCONTO_LIQUIDADO_PAGO(const TGeracao &g)
{
    // The same deductions with the revenue entry that received each and the
    // account it came in through, carried-over commitments included; the
    // same text in every month.
    const QString sql = colunasDoPago(false) + QStringLiteral(R"(
       C.DTPAG AS DLP_DATA,
       EXTRACT(YEAR FROM C.DTPAG) AS DLP_EXERCICIOREFERENCIA,
       EXTRACT(MONTH FROM C.DTPAG) AS DLP_MESREFERENCIA,
       CASE WHEN J.BALCO LIKE '3111%' THEN '3' ELSE '5' END AS DLP_TIPODOCUMENTO,
       J.BANCO AS BCO_CODIGO,
       J.AGENCIA AS AGN_CODIGO,
       )") + Layout::ColunaContaCorrente(g, QStringLiteral("J")) +
                        QStringLiteral(R"( AS CCBCO_NUMERO,
       COALESCE(J.CLASSPI, 0) || '-' || SUBSTRING(J.BALCO FROM 1 FOR 4) AS CCBCO_TIPO,
       SUM(A.VALOR) AS DLP_VALOR)") + kDescontoDaOrdem + QStringLiteral(R"(
  LEFT JOIN RECEIT G ON G.PKEMP = A.PKEMP AND G.NUMSUB = A.NUMSUB AND G.FICHA + 0 = A.FICHA
 INNER JOIN DESSUB H ON H.PKEMP = A.PKEMP AND H.NUMSUB = A.NUMSUB
 INNER JOIN VIEWLIQ I ON I.PKEMP = H.PKEMP AND I.NUMSUB = H.NUMLIQ
 INNER JOIN DESCON J ON J.CONTA = G.CONTA
 WHERE A.VALOR >= 0
   AND )") + ordensDoMes(g) + QStringLiteral(R"(
 GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18)");
    return {sql, Layout::ParametrosMes(g)};
}

class TDescontoLiquidadoPago : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaDESCONTO_LIQUIDADO_PAGO(g); }
    void Linha(TRegistro &r) override
    {
        r.g.CCBCO_TIPO = TGeracao::AchaTipoContaContabil(r("CCBCO_TIPO"));
        numeros(r);
        // Bank, agency and account for every document but cash (3).
        const QString tipo = r("DLP_TIPODOCUMENTO").trimmed();
        if (!tipo.isEmpty() && QStringLiteral("1,2,4,5").contains(tipo))
            defineContaBancaria(r);
    }
};

// ---------------------------------------------------------------------------
// ANULACAO_ESTORNO_DESC_LIQUIDAD

static TConsulta ConsultaANULACAO_ESTORNO_DESC_LIQUIDAD(const TGeracao &g)
{
    // The deductions of the settlement reversals of the month, reported
    // under the part that names the reversal (G.NUMSUBA); organ and unit
    // are the allotment's even for a carried-over commitment.
    const QString sql = QStringLiteral(R"(
SELECT D.EMPRESA,
       D.ORGAO AS ORG_CODIGO,
       D.UNIDADE AS UNOR_CODIGO,
       B.NEMPG AS EMP_NUMERO,
       EXTRACT(YEAR FROM B.DATAE) AS ANOEMPENHO,
       G.NUMSUB AS LIQ_NUMERO,
       EXTRACT(YEAR FROM G.DATAE) AS ANOLIQUIDACAO,
       )") + origemDesconto(QStringLiteral("B")) + QStringLiteral(",\n       ") +
                        tipoDesconto(QStringLiteral("E"), true) + QStringLiteral(R"(,
       SUBSTRING('ESTORNO DE DESCONTO LIQUIDADO' FROM 1 FOR 255) AS AEDLIQ_MOTIVO,
       (COALESCE(SUM(C.VALOR), 0) * -1) AS AEDLIQ_VALOR
  FROM VIEWLIQ A
 INNER JOIN DESPES B ON B.PKEMP = A.PKEMP
 INNER JOIN DESCSUB C ON C.PKEMP = A.PKEMP AND C.NUMSUB = A.NUMSUB
 INNER JOIN DESDIS D ON D.FICHA = B.FICHA
 INNER JOIN RECDIS E ON E.FICHA = C.FICHA
 INNER JOIN DESSUB G ON G.PKEMP = A.PKEMP AND G.NUMSUBA = A.NUMSUB
 WHERE A.VADEM < 0
   AND )") + Layout::FiltroMes(QStringLiteral("A.DATAE")) + QStringLiteral("\n   AND ") +
                        doAnoOuResto(QStringLiteral("D")) + Layout::FiltroEntidade(g, QStringLiteral("D.EMPRESA")) +
                        QStringLiteral(R"(
 GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10)");
    return {sql, Layout::ParametrosMes(g)};
}

class TAnulacaoEstornoDescLiquidad : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaANULACAO_ESTORNO_DESC_LIQUIDAD(g); }
    void Linha(TRegistro &r) override { numeros(r); }
};

// ---------------------------------------------------------------------------
// ANULACAO_ESTORNO_DESC_LIQ_PAGO

static TConsulta ConsultaANULACAO_ESTORNO_DESC_LIQ_PAGO(const TGeracao &g)
{
    // The deductions of the parts paid by the completed reversal orders of
    // the month, one row each, with the revenue entry of the part that
    // names the deduction's part (I.NUMSUBA).
    const QString sql = colunasDoPago(true) + QStringLiteral(R"(
       'ANULAÇÃO DE PAGAMENTO' AS AEDLP_MOTIVO,
       (A.VALOR * -1) AS AEDLP_VALOR)") + kDescontoDaOrdem + QStringLiteral(R"(
 INNER JOIN DESSUB I ON I.PKEMP = A.PKEMP AND I.NUMSUBA = A.NUMSUB
 INNER JOIN RECEIT G ON G.PKEMP = I.PKEMP AND G.NUMSUB = I.NUMSUB AND G.FICHA = A.FICHA
 INNER JOIN DESCON J ON J.CONTA = G.CONTA
 WHERE C.VALOR < 0
   AND )") + ordensDoMes(g);
    return {sql, Layout::ParametrosMes(g)};
}

class TAnulacaoEstornoDescLiqPago : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaANULACAO_ESTORNO_DESC_LIQ_PAGO(g); }
    void Linha(TRegistro &r) override { numeros(r); }
};

void RegistraDescontos()
{
    RegistraArquivo<TDescontoLiquidado>(QStringLiteral("DESCONTO_LIQUIDADO"), QStringLiteral("Desconto_Liquidado"));
    RegistraArquivo<TDescontoLiquidadoPago>(QStringLiteral("DESCONTO_LIQUIDADO_PAGO"),
                                            QStringLiteral("Desconto_Liquidado_Pago"));
    RegistraArquivo<TAnulacaoEstornoDescLiquidad>(QStringLiteral("ANULACAO_ESTORNO_DESC_LIQUIDAD"),
                                                  QStringLiteral("Anulacao_Estorno_Desc_Liquidad"));
    RegistraArquivo<TAnulacaoEstornoDescLiqPago>(QStringLiteral("ANULACAO_ESTORNO_DESC_LIQ_PAGO"),
                                                 QStringLiteral("Anulacao_Estorno_Desc_Liq_Pago"));
}
