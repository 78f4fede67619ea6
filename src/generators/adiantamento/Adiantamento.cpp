// Advance files of the monthly load: ADIANTAMENTO (the advances granted in
// the month, commitment rows 'AD'), DEVOLUCAO_ADIANTAMENTO (the returns,
// rows 'DA' that name the advance in PKEMPA), PRESTACAO_CONTAS_ADIANTAMENTO
// and PRESTACAO_CONTAS_ADIANT_DOC (the accountability records delivered in
// the month, DESPESAD, and their receipts, DESPESADDOC), and SOLICITACAO
// (the requests behind the advances settled and the per diems committed in
// the month).
#include "generators/adiantamento/GeradoresAdiantamento.h"

#include "engine/RegrasLayout.h"
#include "generators/adiantamento/AdiantamentoComum.h"

#include "app/Funcoes.h"
#include "engine/Geracao.h"

namespace {

// An advance B with its allotment C and beneficiary F.
const QString kAdiantamento = QStringLiteral(R"(
  FROM DESPES B
 INNER JOIN DESDIS C ON C.FICHA = B.FICHA
  LEFT JOIN DESFOR F ON F.CODIF = B.CODIF)");

// The first columns of an advance's row: entity, number, year,
// registration and type.
QString colunasAdiantamento()
{
    return QStringLiteral(R"(
SELECT C.EMPRESA,
       B.NEMPG AS EMP_NUMERO,
       EXTRACT(YEAR FROM B.DATAE) AS ANOPROCESSO,
       SUBSTRING(F.MATRICULA FROM 1 FOR 10) AS PESS_MATRICULA,
       )") + tipoAdiantamento(QStringLiteral("B"));
}

// The accountability records A of an advance B, delivered in the month.
const QString kPrestacoes = QStringLiteral(R"(
  FROM DESPESAD A
 INNER JOIN DESPES B ON B.PKEMP = A.PKEMP
 INNER JOIN DESDIS C ON C.FICHA = B.FICHA
  LEFT JOIN DESFOR F ON F.CODIF = B.CODIF)");

QString filtroPrestacoes(const TGeracao &g)
{
    return QStringLiteral("\n WHERE B.TPEM = 'AD'\n   AND ") + Layout::FiltroMes(QStringLiteral("A.DTPRESTACAO")) +
           Layout::FiltroEntidade(g, QStringLiteral("C.EMPRESA"));
}

} // namespace

// ---------------------------------------------------------------------------
// ADIANTAMENTO

static TConsulta ConsultaADIANTAMENTO(const TGeracao &g)
{
    // The advance law is the earliest law of nature "09-Adiantamento"
    // published by the advance's date.
    const QString lei = QStringLiteral(R"(
       (SELECT FIRST 1 T.%1 FROM QZVQX_LEI T
         WHERE T.NATUREZA = '09-Adiantamento' AND T.LEI_DATAPUBLICACAO <= B.DATAE
         ORDER BY T.LEI_DATAPUBLICACAO) AS %1)");
    const QString sql = colunasAdiantamento() + QStringLiteral(R"(,
       B.DATAE AS ADTO_DATA,
       B.VADEM AS ADTO_VALOR,
       CAST(SUBSTRING(B.PRODU FROM 1 FOR 120) AS VARCHAR(120)) AS ADTO_OBJETIVO,
       C.ORGAO AS ORG_CODIGO,
       C.UNIDADE AS UNOR_CODIGO,)") + lei.arg(QStringLiteral("LEI_NUMERO")) +
                        QLatin1Char(',') + lei.arg(QStringLiteral("LEI_ANO")) + kAdiantamento + QStringLiteral(R"(
 WHERE B.TPEM = 'AD'
   AND )") + Layout::FiltroMes(QStringLiteral("B.DATAE")) +
                        Layout::FiltroEntidade(g, QStringLiteral("C.EMPRESA"));
    return {sql, Layout::ParametrosMes(g)};
}

class TAdiantamento : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaADIANTAMENTO(g); }
    void Linha(TRegistro &r) override;
};

void TAdiantamento::Linha(TRegistro &r)
{
    TGeracao &g = r.g;
    if (Empty(r("ADTO_OBJETIVO")))
        r.Erro(QStringLiteral("Histórico do Empenho não pode ser vazia (Empenho n.º ") + r("EMP_NUMERO") + QLatin1Char(')'),
               QStringLiteral("Módulo Contas > Despesa > 1 - Empenho"));
    defineMatricula(r);
    g.VarLeiNumero = g.VerificaLEI(QStringLiteral("LEI"), r("LEI_NUMERO"), r("LEI_ANO"), r("EMPRESA"),
                                   QStringLiteral("09"), true);

    r.Define("SOLIC_NumProcesso", numeroProcesso(r));
    r.Define("ADTO_DataLimite", PegaDia(g.Mes(), g.Ano()) + QLatin1Char('/') + g.Mes() + QLatin1Char('/') + g.Ano());
    r.Define("LEI_Numero", g.VarLeiNumero);
    r.Define("UNOR_Codigo", Layout::CodigoUnidade(g, r("UNOR_CODIGO")));
    r.Define("EMP_Numero", Layout::NumeroSeis(r("EMP_NUMERO"), r("ANOPROCESSO")));
}

// ---------------------------------------------------------------------------
// DEVOLUCAO_ADIANTAMENTO

static TConsulta ConsultaDEVOLUCAO_ADIANTAMENTO(const TGeracao &g)
{
    // The returns of the month of advances accounted for at least once, one
    // row each, under the returned advance C's process; allotment and
    // beneficiary are the return row B's.
    const QString sql = QStringLiteral(R"(
SELECT D.EMPRESA,
       C.NEMPG AS EMP_NUMERO,
       EXTRACT(YEAR FROM C.DATAE) AS ANOPROCESSO,
       SUBSTRING(F.MATRICULA FROM 1 FOR 10) AS PESS_MATRICULA,
       )") + tipoAdiantamento(QStringLiteral("B")) + QStringLiteral(R"(,
       B.NEMPG AS DVADTO_NUMDOCUMENTO,
       '2' AS DVADTO_TIPODOCUMENTO,
       B.DATAE AS DVADTO_DATA,
       CASE WHEN B.VADEM < 0 THEN B.VADEM * -1 ELSE B.VADEM END AS DVADTO_VALOR
  FROM DESPES B
 INNER JOIN DESPES C ON C.PKEMP = B.PKEMPA
 INNER JOIN DESDIS D ON D.FICHA = B.FICHA
  LEFT JOIN DESFOR F ON F.CODIF = B.CODIF
 WHERE B.TPEM = 'DA'
   AND )") + Layout::FiltroMes(QStringLiteral("B.DATAE")) +
                        QStringLiteral(R"(
   AND EXISTS (SELECT 1 FROM DESPESAD A WHERE A.PKEMP = B.PKEMPA))") +
                        Layout::FiltroEntidade(g, QStringLiteral("D.EMPRESA"));
    return {sql, Layout::ParametrosMes(g)};
}

class TDevolucaoAdiantamento : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaDEVOLUCAO_ADIANTAMENTO(g); }
    void Linha(TRegistro &r) override
    {
        TGeracao &g = r.g;
        defineMatricula(r);
        r.Define("SOLIC_NumProcesso", numeroProcesso(r));
        // The option of the run: every return on the month's last day.
        r.Define("DVADTO_Data", g.CheckData31() ? g.Dia() + QLatin1Char('/') + g.Mes() + QLatin1Char('/') + g.Ano()
                                                : r("DVADTO_DATA"));
    }
};

// ---------------------------------------------------------------------------
// PRESTACAO_CONTAS_ADIANTAMENTO

static TConsulta ConsultaPRESTACAO_CONTAS_ADIANTAMENTO(const TGeracao &g)
{
    const QString sql = colunasAdiantamento() + QStringLiteral(R"(,
       A.DTPRESTACAO AS PCAD_DATA,
       'S' AS PCAD_APROVADA)") + kPrestacoes + filtroPrestacoes(g);
    return {sql, Layout::ParametrosMes(g)};
}

class TPrestacaoContasAdiantamento : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaPRESTACAO_CONTAS_ADIANTAMENTO(g); }
    void Linha(TRegistro &r) override
    {
        defineMatricula(r);
        r.Define("SOLIC_NumProcesso", numeroProcesso(r));
    }
};

// ---------------------------------------------------------------------------
// PRESTACAO_CONTAS_ADIANT_DOC

static TConsulta ConsultaPRESTACAO_CONTAS_ADIANT_DOC(const TGeracao &g)
{
    // One row per receipt of the month's accountability records, or one
    // with empty receipt columns for a record without receipts.
    const QString sql = colunasAdiantamento() + QStringLiteral(R"(,
       A.DTPRESTACAO AS PCAD_DATA,
       D.DOCUM AS PCADDOC_NUMDOCUMENTO,
       SUBSTRING(D.TIPODOC FROM 1 FOR 1) AS TIPODOC,
       D.CPF_CNPJ_NF,
       D.NOME AS PCADDOC_CREDOR,
       D.PRODU AS PCADDOC_OBJETODESPESA,
       D.TOTAL AS PCADDOC_VALOR)") + kPrestacoes + QStringLiteral(R"(
  LEFT JOIN DESPESADDOC D ON D.PKEMP = A.PKEMP AND D.NUMSUB = A.NUMSUB)") +
                        filtroPrestacoes(g);
    return {sql, Layout::ParametrosMes(g)};
}

class TPrestacaoContasAdiantDoc : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaPRESTACAO_CONTAS_ADIANT_DOC(g); }
    void Linha(TRegistro &r) override
    {
        defineMatricula(r);
        r.Define("SOLIC_NumProcesso", numeroProcesso(r));
        // Type 9 without a receipt; the issuer's number only for type 1.
        QString tipo = r("TIPODOC");
        if (Empty(tipo))
            tipo = QStringLiteral("9");
        r.Define("PCADDOC_TipoDocumento", tipo);
        if (tipo == QLatin1String("1"))
            r.Define("PCADDOC_CPF_CNPJ", MascaraCnpjCpfCei(r("CPF_CNPJ_NF")));
    }
};

// ---------------------------------------------------------------------------
// SOLICITACAO

static TConsulta ConsultaSOLICITACAO(const TGeracao &g)
{
    // The settlements of the month of advances (an advance settled twice
    // makes two requests) and the per diems committed in the month.
    const QString sql = QStringLiteral(R"(
SELECT C.EMPRESA,
       B.NEMPG AS EMP_NUMERO,
       EXTRACT(YEAR FROM B.DATAE) AS ANOPROCESSO,
       '2' AS SOLIC_TIPO,
       CAST(COALESCE(V.DATAE, V.DTPAG) AS DATE) AS SOLIC_DATAPROCESSO,
       SUBSTRING(F.MATRICULA FROM 1 FOR 10) AS PESS_MATRICULA,
       CAST(SUBSTRING(B.PRODU FROM 1 FOR 255) AS VARCHAR(255)) AS SOLIC_DESCRICAO,
       ' ' AS VEIC_IDENTIFICACAO)") + kAdiantamento +
                        QStringLiteral(R"(
  LEFT JOIN VIEWLIQ V ON V.PKEMP = B.PKEMP
 WHERE B.TPEM = 'AD'
   AND )") + Layout::FiltroMes(QStringLiteral("V.DATAE")) +
                        Layout::FiltroEntidade(g, QStringLiteral("C.EMPRESA")) + QStringLiteral(R"(
UNION ALL
SELECT B.EMPRESA,
       D.NEMPG,
       EXTRACT(YEAR FROM D.DATAE),
       '1',
       CAST(COALESCE(D.DATAE, D.DTPAG) AS DATE),
       SUBSTRING(A.MATRICULA FROM 1 FOR 10),
       CAST(SUBSTRING(A.MOTIVO FROM 1 FOR 255) AS VARCHAR(255)),
       ' '
  FROM VKRBN_DIARIA A
 INNER JOIN DESPES D ON D.PKEMP = A.PKEMP
 INNER JOIN DESDIS B ON B.FICHA = D.FICHA
 WHERE )") + Layout::FiltroMes(QStringLiteral("D.DATAE")) +
                        QStringLiteral(R"(
   AND (D.ELEMENTO = '14'))") + Layout::FiltroEntidade(g, QStringLiteral("B.EMPRESA"));
    return {sql, Layout::ParametrosMes(g)};
}

class TSolicitacao : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaSOLICITACAO(g); }
    void Linha(TRegistro &r) override;
};

void TSolicitacao::Linha(TRegistro &r)
{
    const QString resolver = QStringLiteral("Módulo Contas > Prestação de Contas > 1 - Adiantamentos");
    const QString numero = r("EMP_NUMERO");
    if (Empty(numero))
        r.Erro(QStringLiteral("Número do Processo não pode ser vazia (Empenho n.º ") + numero + QLatin1Char(')'), resolver);
    else
        r.Define("SOLIC_NumProcesso", numeroProcesso(r));
    defineMatricula(r);
    if (Empty(r("SOLIC_DESCRICAO")))
        r.Erro(QStringLiteral("Descrição da Solicitação não pode ser vazia (Empenho n.º ") + numero + QLatin1Char(')'),
               resolver);
    // A request without a date has none (rather than 00/00/0000).
    const QString data = r("SOLIC_DATAPROCESSO");
    if (!data.isEmpty())
        r.Define("SOLIC_DataProcesso", data);
}

void RegistraAdiantamentos()
{
    RegistraArquivo<TAdiantamento>(QStringLiteral("ADIANTAMENTO"), QStringLiteral("Adiantamento"));
    RegistraArquivo<TDevolucaoAdiantamento>(QStringLiteral("DEVOLUCAO_ADIANTAMENTO"),
                                            QStringLiteral("Devolucao_Adiantamento"));
    RegistraArquivo<TPrestacaoContasAdiantamento>(QStringLiteral("PRESTACAO_CONTAS_ADIANTAMENTO"),
                                                  QStringLiteral("Prestacao_Contas_Adiantamento"));
    RegistraArquivo<TPrestacaoContasAdiantDoc>(QStringLiteral("PRESTACAO_CONTAS_ADIANT_DOC"),
                                               QStringLiteral("PRESTACAO_CONTAS_ADIANT_DOC"));
    RegistraArquivo<TSolicitacao>(QStringLiteral("SOLICITACAO"), QStringLiteral("Solicitacao"));
}
