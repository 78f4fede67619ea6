// Carried-over commitment files (restos a pagar): INSCRICAO_RESTO_PAGAR
// (initial load: the commitments of earlier years carried into this one;
// December: the commitments of the year registered to be carried over),
// MOVIMENTO_RESTO_PAGAR (the month's cancellations, settlements, payments
// and their reversals of carried-over commitments) and
// ITEM_RESTO_PAGAR_NAO_PROCESSAD (the items of their settlements).
// Carried-over commitments live on allotments with EXTRA 'S' whose ledger
// account begins with 3211 and keep last year's budget code, function code
// and classification in CODLO_ANT, CFPRO_ANT and CATEC_ANT.
#include "generators/despesa/GeradoresDespesa.h"

#include "engine/RegrasLayout.h"
#include "generators/despesa/DespesaComum.h"

#include "app/Funcoes.h"
#include "engine/Geracao.h"

#include <QDate>

namespace {

const QString kResolverEmpenho = QStringLiteral("Módulo Contas > Despesa > Empenho");

// Organ and unit of last year: characters 3-4 and 5-6 of the commitment's
// former budget code.
QString orgaoUnidadeAnterior(const QString &codlo)
{
    return QStringLiteral("SUBSTRING(%1 FROM 3 FOR 2) AS ORG_CODIGO,\n       "
                          "SUBSTRING(%1 FROM 5 FOR 2) AS UNOR_CODIGO")
        .arg(codlo);
}

// Processed ("2") or not processed ("1"), from the allotment's RPROC.
QString tipoResto(const QString &desdis)
{
    return QStringLiteral("CASE WHEN %1.RPROC = 'S' THEN '2' ELSE '1' END AS IRP_TIPO").arg(desdis);
}

QString alocacaoResto(const QString &desdis)
{
    return QStringLiteral("%1.EXTRA = 'S' AND %1.BALCO LIKE '3211%'").arg(desdis);
}

// The organ and unit of last year must be known: a row without one logs
// error U (a repeat of the same text is counted by the log, not written
// again); then the unit code and the commitment number.
void orgaoUnidadeEmpenho(TRegistro &r)
{
    const QString erro = QStringLiteral("Unidade Orçamentária Inválido (Empenho n.º ") +
                         (StrZero(5, r("EMP_NUMERO")) + QLatin1Char('/') + r("ANOEMPENHO")).left(11) +
                         QLatin1Char(')');
    if (r("ORG_CODIGO").trimmed().isEmpty())
        r.Erro(erro, kResolverEmpenho);
    if (r("UNOR_CODIGO").trimmed().isEmpty())
        r.Erro(erro, kResolverEmpenho);
    r.Define("UNOR_Codigo", Layout::CodigoUnidade(r.g, r("UNOR_CODIGO")));
    r.Define("EMP_Numero", Layout::NumeroSeis(r("EMP_NUMERO"), r("ANOEMPENHO")));
}

// The classification of last year: category, group, modality and element
// of CATEC_ANT of the row aliased `catec`.
QString classificacaoAnterior(const QString &catec)
{
    return QStringLiteral("SUBSTRING(%1 FROM 1 FOR 1) AS CTEC_CODIGO,\n"
                          "       SUBSTRING(%1 FROM 3 FOR 1) AS NDESP_CODIGO,\n"
                          "       SUBSTRING(%1 FROM 5 FOR 2) AS MDAP_CODIGO,\n"
                          "       SUBSTRING(%1 FROM 8 FOR 2) AS ELDE_CODIGO")
        .arg(catec);
}

// One part of the INSCRICAO_RESTO_PAGAR query.
struct ParteInscricao {
    QString empresa, pkemp, nempg, data, codlo, cfpro, catec;
    QString fri, frg, frc, fonro;
    QString origem; // FROM and joins
    QString filtro; // WHERE
};

QString parteInscricao(const TGeracao &g, const ParteInscricao &p, bool processado, const QString &valor)
{
    // The due date of a processed commitment is the date of its latest
    // settlement.
    const QString exigibilidade =
        processado ? QStringLiteral("(SELECT MAX(V.DATAE) FROM VIEWLIQ V WHERE V.PKEMP = %1)").arg(p.pkemp)
                   : QStringLiteral("CAST(NULL AS DATE)");
    return QStringLiteral(R"(
SELECT DISTINCT
       %1 AS EMPRESA,
       )").arg(p.empresa) +
           orgaoUnidadeAnterior(p.codlo) + QStringLiteral(R"(,
       %1 AS EMP_NUMERO,
       %2 AS PKEMP,
       EXTRACT(YEAR FROM %3) AS ANOEMPENHO,
       '%4' AS IRP_TIPO,
       %3 AS IRP_DATA,
       %5 AS IRP_VALOR,
       B.INSMF AS CG_IDENTIFICACAO,
       SUBSTRING(%6 FROM 1 FOR 2) AS FN_CODIGO,
       SUBSTRING(%6 FROM 4 FOR 3) AS SFN_CODIGO,
       CV.NUMCONV AS CONV_NUMERO,
       CV.ANO AS ANOCONVENIO,
       )")
               .arg(p.nempg, p.pkemp, p.data, processado ? QStringLiteral("2") : QStringLiteral("1"), valor, p.cfpro) +
           g.PreparaSQL_CONV_NUMADITIVO() + QStringLiteral(R"(
       %1 AS DRIDS_CODIGO,
       %2 AS DRGRP_CODIGO,
       %3 AS DRESP_CODIGO,
       CAST(LPAD(%4, 6, '0') AS VARCHAR(6)) AS DESTREC_CODIGO,
       CASE WHEN %5 = '999999' THEN COALESCE(FO.DESCRICAO, 'OUTROS') END AS DESTREC_OUTRO,
       %6 AS DATA_EXIGIBILIDADE,
       )")
               .arg(p.fri, p.frg, p.frc, QStringLiteral("COALESCE(%1, '0')").arg(p.fonro), p.fonro, exigibilidade) +
           classificacaoAnterior(p.catec) + p.origem + QStringLiteral("\n WHERE ") + p.filtro +
           QStringLiteral(" AND ") + valor + QStringLiteral(" > 0");
}

} // namespace

// ---------------------------------------------------------------------------
// INSCRICAO_RESTO_PAGAR

static TConsulta ConsultaINSCRICAO_RESTO_PAGAR(const TGeracao &g)
{
    const bool inicial = g.TipoPasta() == QLatin1String("CARGA INICIAL");
    const QString sql =
        inicial
            ? [&] {
                  // The commitments of earlier years on carried-over
                  // allotments: processed (RPROC 'S') and not processed.
                  const ParteInscricao p{
                      QStringLiteral("C.EMPRESA"), QStringLiteral("A.PKEMP"), QStringLiteral("A.NEMPG"),
                      QStringLiteral("A.DATAE"), QStringLiteral("A.CODLO_ANT"),
                      QStringLiteral("A.CFPRO_ANT"), QStringLiteral("A.CATEC_ANT"), QStringLiteral("A.FRI"),
                      QStringLiteral("A.FRG"), QStringLiteral("A.FRC"), QStringLiteral("A.FONRO"),
                      QStringLiteral(R"(
  FROM DESPES A
 INNER JOIN DESFOR B ON B.CODIF = A.CODIF
  LEFT JOIN DESDIS C ON C.FICHA = A.FICHA
  LEFT JOIN CADCONV CV ON CV.CONVENIO = A.CONVENIO
  LEFT JOIN FONRO FO ON FO.FONRO = C.FONRO)"),
                      QStringLiteral("EXTRACT(YEAR FROM A.DATAE) < (SELECT CADCLI.MEXER FROM CADCLI) AND ") +
                          alocacaoResto(QStringLiteral("C")) + Layout::FiltroEntidade(g, QStringLiteral("C.EMPRESA"))};
                  return parteInscricao(g, p, true, QStringLiteral("A.VADEM")) +
                         QStringLiteral(" AND C.RPROC = 'S'\nUNION ALL") +
                         parteInscricao(g, p, false, QStringLiteral("A.VADEM")) +
                         QStringLiteral(" AND (C.RPROC = 'N' OR C.RPROC IS NULL)");
              }()
            : [&] {
                  // The registrations of the fiscal year for carrying over:
                  // the processed and the not-processed amount, each a row.
                  // Only December has them; any other month selects nothing.
                  const bool dezembro =
                      g.TipoPasta() == QLatin1String("CARGA MENSAL") && g.Mes() == QLatin1String("12");
                  const ParteInscricao p{
                      QStringLiteral("A.EMPRESA"), QStringLiteral("A.PKEMP"), QStringLiteral("A.NEMPG"),
                      QStringLiteral("A.DATAE"), QStringLiteral("A.CODLO_ANT"),
                      QStringLiteral("COALESCE(A.CFPRO_ANT, A.CFPRO)"), QStringLiteral("A.CATEC_ANT"),
                      QStringLiteral("COALESCE(C.FRI, DD.FONINDUSO)"), QStringLiteral("COALESCE(C.FRG, DD.FONGRUPO)"),
                      QStringLiteral("COALESCE(C.FRC, DD.FONCODIGO)"), QStringLiteral("COALESCE(C.FONRO, DD.FONRO)"),
                      QStringLiteral(R"(
  FROM FRESPA A
 INNER JOIN DESFOR B ON B.CODIF = A.CODIF
 INNER JOIN DESPES C ON C.PKEMP = A.PKEMP
  LEFT JOIN DESDIS DD ON DD.FICHA = C.FICHA
  LEFT JOIN CADCONV CV ON CV.CONVENIO = C.CONVENIO
  LEFT JOIN FONRO FO ON FO.FONRO = DD.FONRO)"),
                      QStringLiteral("EXTRACT(YEAR FROM A.DATAE) = (SELECT CADCLI.MEXER FROM CADCLI)") +
                          (dezembro ? QString() : QStringLiteral(" AND 1 = 0")) +
                          Layout::FiltroEntidade(g, QStringLiteral("A.EMPRESA"))};
                  return parteInscricao(g, p, true, QStringLiteral("A.PROCESSADO")) + QStringLiteral("\nUNION ALL") +
                         parteInscricao(g, p, false, QStringLiteral("A.NPROCESSADO"));
              }();
    return {sql, Layout::ParametrosMes(g, true)};
}

class TInscricaoRestoPagar : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaINSCRICAO_RESTO_PAGAR(g); }
    void Linha(TRegistro &r) override;
};

void TInscricaoRestoPagar::Linha(TRegistro &r)
{
    TGeracao &g = r.g;
    g.VarCPFCNPJ = MascaraCnpjCpfCei(r("CG_IDENTIFICACAO"));
    g.VarConvNumAditivo = aditivoConvenio(r);

    // A processed commitment falls due on its latest settlement.
    QString exigibilidade;
    if (r("IRP_TIPO") == QLatin1String("2")) {
        exigibilidade = r("DATA_EXIGIBILIDADE");
        if (OnlyDigit(exigibilidade).isEmpty())
            r.Erro(QStringLiteral("Informe da Data da Exigibilidade quando o Tipo for = 2 (Processado).  Empenho: ") +
                       StrZero(6, r("EMP_NUMERO")) + QLatin1Char('/') + r("ANOEMPENHO"),
                   QStringLiteral(" Sistema Contas > Empenho "));
    }

    r.Define("EMP_Numero", Layout::NumeroSeis(r("EMP_NUMERO"), r("ANOEMPENHO")));
    r.Define("UNOR_Codigo", Layout::CodigoUnidade(g, r("UNOR_CODIGO")));
    r.Define("CG_Identificacao", g.VarCPFCNPJ);
    r.Define("CONV_NumAditivo", g.VarConvNumAditivo);
    r.Define("CONV_Numero", g.VarConvNumero);
    r.Define("IRP_DataExigibilidade", exigibilidade);
}

// ---------------------------------------------------------------------------
// MOVIMENTO_RESTO_PAGAR

namespace {

// One part of the movements of carried-over commitments on the allotment B
// of the month (`coluna` the movement's date): the commitment row
// `empenho` gives last year's organ and unit and the number, `ano` the
// commitment's year.
struct ParteMovimento {
    QString empenho, ano, coluna, modalidade, motivo, justificativa, valor, origem, filtro;
};

QString parteMovimento(const TGeracao &g, const ParteMovimento &p)
{
    // With the end-of-period option every movement of a commitment in the
    // month falls on the month's last day (and is grouped on it).
    const QString data =
        g.CheckData31() ? QStringLiteral("CAST(:DATALANC AS DATE)") : QStringLiteral("CAST(%1 AS DATE)").arg(p.coluna);
    return QStringLiteral(R"(
SELECT B.EMPRESA,
       )") + orgaoUnidadeAnterior(p.empenho + QStringLiteral(".CODLO_ANT")) +
           QStringLiteral(R"(,
       %1.NEMPG AS EMP_NUMERO,
       EXTRACT(YEAR FROM %2.DATAE) AS ANOEMPENHO,
       )").arg(p.empenho, p.ano) +
           tipoResto(QStringLiteral("B")) + QStringLiteral(R"(,
       %1 AS MOVRP_DATA,
       %2 AS TMOVRP_MODALIDADEMOVIMENTO,
       CAST(%3 AS VARCHAR(255)) AS MOVRP_MOTIVOCANCELAMENTO,
       CAST(%4 AS VARCHAR(255)) AS MOVRP_JUSTIFICATIVAFORAORDEM,
       %5 AS MOVRP_VALOR)")
               .arg(data, p.modalidade, p.motivo, p.justificativa, p.valor) +
           p.origem + QStringLiteral("\n WHERE ") + p.filtro + QStringLiteral("\n   AND ") +
           alocacaoResto(QStringLiteral("B")) + QStringLiteral("\n   AND ") + Layout::FiltroMes(p.coluna) +
           Layout::FiltroEntidade(g, QStringLiteral("B.EMPRESA")) +
           QStringLiteral("\n GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10");
}

} // namespace

static TConsulta ConsultaMOVIMENTO_RESTO_PAGAR(const TGeracao &g)
{
    SqlParams params = Layout::ParametrosMes(g);
    if (g.CheckData31())
        params.push_back({QStringLiteral("DATALANC"), QDate(g.Ano().toInt(), g.Mes().toInt(), g.Dia().toInt())});
    const QString nada = QStringLiteral("NULL");

    // 1: cancellations, negative commitment rows reached through the row
    // that points to them (whose year is the commitment's).
    const QString cancelamentos = parteMovimento(
        g, {QStringLiteral("A"), QStringLiteral("D"), QStringLiteral("A.DATAE"), QStringLiteral("1"),
            QStringLiteral("SUBSTRING(A.PRODU FROM 1 FOR 255)"), nada, QStringLiteral("SUM(A.VADEM * -1)"),
            QStringLiteral(R"(
  FROM DESPES A
 INNER JOIN DESPES D ON D.PKEMPA = A.PKEMP
 INNER JOIN DESDIS B ON B.FICHA = A.FICHA)"),
            QStringLiteral("A.VADEM < 0")});

    // 4 and 9: settlements and settlement reversals.
    const QString liquidacoes = parteMovimento(
        g, {QStringLiteral("C"), QStringLiteral("C"), QStringLiteral("V.DATAE"),
            QStringLiteral("CASE WHEN V.VADEM > 0 THEN 4 ELSE 9 END"), nada, nada, QStringLiteral("SUM(ABS(V.VADEM))"),
            QStringLiteral(R"(
  FROM VIEWLIQ V
 INNER JOIN DESPES C ON C.PKEMP = V.PKEMP
 INNER JOIN DESDIS B ON B.FICHA = C.FICHA)"),
            QStringLiteral("V.VADEM <> 0")});

    // 3, 2, 7 and 5: payments and payment reversals from a cash account
    // (ledger account 3111...) or any other, with the commitment's
    // description.
    const QString pagamentos = parteMovimento(
        g, {QStringLiteral("C"), QStringLiteral("C"), QStringLiteral("A.DTLAN"),
            QStringLiteral("CASE WHEN A.VALOR > 0 THEN CASE WHEN E.BALCO LIKE '3111%' THEN 3 ELSE 2 END\n"
                           "            ELSE CASE WHEN E.BALCO LIKE '3111%' THEN 7 ELSE 5 END END"),
            nada, QStringLiteral("SUBSTRING(C.PRODU FROM 1 FOR 255)"), QStringLiteral("SUM(ABS(A.VALOR))"),
            QStringLiteral(R"(
  FROM RATEIO_PAGAMENTO A
 INNER JOIN DESSUB S ON S.PKEMP = A.PKEMP AND S.NUMSUB = A.NUMSUB
 INNER JOIN DESPES C ON C.PKEMP = A.PKEMP
 INNER JOIN DESDIS B ON B.FICHA = C.FICHA
 INNER JOIN DESCON E ON E.CONTA = A.CONTA)"),
            QStringLiteral("A.VALOR <> 0\n   AND E.BALCO IS NOT NULL")});

    return {cancelamentos + QStringLiteral("\nUNION ALL") + liquidacoes + QStringLiteral("\nUNION ALL") + pagamentos,
            params};
}

class TMovimentoRestoPagar : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaMOVIMENTO_RESTO_PAGAR(g); }
    void Linha(TRegistro &r) override
    {
        TGeracao &g = r.g;
        g.DataLANC = g.CheckData31() ? g.Dia() + QLatin1Char('/') + g.Mes() + QLatin1Char('/') + g.Ano()
                                     : r("MOVRP_DATA");
        orgaoUnidadeEmpenho(r);
        r.Define("MOVRP_Data", g.DataLANC);
        // Payments (from a bank or in cash) carry the commitment's
        // description as the justification of paying out of order.
        const QString modalidade = r("TMOVRP_MODALIDADEMOVIMENTO").trimmed();
        if (modalidade == QLatin1String("2") || modalidade == QLatin1String("3"))
            r.Define("MOVRP_JustificativaForaOrdem", r("MOVRP_JUSTIFICATIVAFORAORDEM"));
    }
};

// ---------------------------------------------------------------------------
// ITEM_RESTO_PAGAR_NAO_PROCESSAD

static TConsulta ConsultaITEM_RESTO_PAGAR_NAO_PROCESSAD(const TGeracao &g)
{
    // The settlements and settlement reversals of one commitment on one day
    // make one item of their net amount.
    const QString sql = QStringLiteral(R"(
SELECT C.EMPRESA,
       )") + orgaoUnidadeAnterior(QStringLiteral("B.CODLO_ANT")) +
                        QStringLiteral(R"(,
       B.NEMPG AS EMP_NUMERO,
       SUBSTRING(B.CATEC_ANT FROM 8 FOR 2) AS ELDE_CODIGO,
       SUBSTRING(B.CATEC_ANT FROM 11 FOR 2) AS SELDE_CODIGO,
       A.DATAE AS MOVRP_DATA,
       EXTRACT(YEAR FROM B.DATAE) AS ANOEMPENHO,
       )") + tipoResto(QStringLiteral("C")) + QStringLiteral(R"(,
       '4' AS TMOVRP_MODALIDADEMOVIMENTO,
       '00' AS DELDE_CODIGO,
       '1' AS IRP_QUANTIDADE,
       '09' AS IRP_UNIDADEMEDIDA,
       CASE WHEN SUM(A.VADEM) < 0 THEN SUM(A.VADEM) * -1 ELSE SUM(A.VADEM) END AS IRP_VALOR
  FROM VIEWLIQ A
 INNER JOIN DESPES B ON B.PKEMP = A.PKEMP
 INNER JOIN DESDIS C ON C.FICHA = B.FICHA
 WHERE )") + Layout::FiltroMes(QStringLiteral("A.DATAE")) +
                        QStringLiteral(R"(
   AND C.BALCO LIKE '3211%')") + Layout::FiltroEntidade(g, QStringLiteral("C.EMPRESA")) +
                        QStringLiteral(R"(
 GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9)");
    return {sql, Layout::ParametrosMes(g)};
}

class TItemRestoPagarNaoProcessad : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaITEM_RESTO_PAGAR_NAO_PROCESSAD(g); }
    void Linha(TRegistro &r) override
    {
        orgaoUnidadeEmpenho(r);
        // As the settlement items: a quantity of one and the unit "09" only
        // for a measured sub-sub-element, "99" otherwise.
        const bool medido = r("DELDE_CODIGO") != QLatin1String("00");
        if (medido)
            r.Define("IRP_Quantidade", QStringLiteral("1"));
        r.Define("IRP_UnidadeMedida", medido ? QStringLiteral("09") : QStringLiteral("99"));
    }
};

void RegistraRestosAPagar()
{
    RegistraArquivo<TInscricaoRestoPagar>(QStringLiteral("INSCRICAO_RESTO_PAGAR"), QStringLiteral("Inscricao_Resto_Pagar"));
    RegistraArquivo<TMovimentoRestoPagar>(QStringLiteral("MOVIMENTO_RESTO_PAGAR"), QStringLiteral("Movimento_Resto_Pagar"));
    RegistraArquivo<TItemRestoPagarNaoProcessad>(QStringLiteral("ITEM_RESTO_PAGAR_NAO_PROCESSAD"),
                                                 QStringLiteral("Item_Resto_Pagar_Nao_Processad"));
}
