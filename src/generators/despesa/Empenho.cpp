// Commitment files of the monthly load: EMPENHO, EMPENHO_SUBFUNCAO and
// ANULACAO_EMPENHO, read from the commitment rows (DESPES) of the month and
// their current-year allotments (DESDIS).
#include "generators/despesa/GeradoresDespesa.h"

#include "engine/RegrasLayout.h"
#include "generators/despesa/DespesaComum.h"

#include "app/Funcoes.h"
#include "engine/Geracao.h"
#include "engine/uDadosZelbo2016.h"


namespace {

// Menu path handed to Erro and Advertencia beside the message, telling the user where the
// commitment is entered.
const QString kResolverEmpenho = QStringLiteral("Módulo Contas > Despesa > 1 - Empenho");

// Codes of element and sub-element that make an engineering service.
bool codigoEngenharia(const QString &codigo)
{
    // Element and sub-element joined, two digits each: "3606" is element 36, sub-element 06. The
    // match is exact, so the caller must pad both parts first; "366" would not be found.
    static const QStringList codigos = {QStringLiteral("3606"), QStringLiteral("3622"), QStringLiteral("3905"),
                                        QStringLiteral("3916"), QStringLiteral("3921")};
    return codigos.contains(codigo);
}

} // namespace

// ---------------------------------------------------------------------------
// EMPENHO

static TConsulta ConsultaEMPENHO(const TGeracao &g)
{
    // With the global-commitment switch the value is the month's total of
    // the commitment, and nothing else that differs between its rows is
    // selected: DISTINCT then makes one row of a global commitment entered
    // in several rows.
    const QString valor =
        g.CkTratarEmpenhoGlobal() == QLatin1String("S")
            ? QStringLiteral(R"(
       (SELECT SUM(X.VADEM) FROM DESPES X
          INNER JOIN DESDIS Y ON Y.FICHA = X.FICHA
         WHERE X.NEMPG = A.NEMPG AND X.TPEM = A.TPEM
           AND Y.EMPRESA = B.EMPRESA AND Y.EXTRA = 'N'
           AND EXTRACT(MONTH FROM X.DATAE) = :MES
           AND EXTRACT(YEAR FROM A.DATAE) = (SELECT CADCLI.MEXER FROM CADCLI)) AS EMP_VALOR,)")
            : QStringLiteral(R"(
       A.VADEM AS EMP_VALOR,)");

    // DESPES and DESDIS must match, and the creditor in DESFOR too, or the commitment is dropped;
    // contract, covenant, works and bidding are left joins, so their absence only gives nulls.
    // PLIC_NUMERO1 and 2 are cut from fixed positions: PROCLIC '000123/16' gives '000123' and
    // '2016'; when QZVQX_NUMLIC is 'M', NUMLICMOD '0012/16' gives '0012' and '2016', unless the
    // bidding has its own ESPECIEQZV_NRO. The PreparaSQL fragments must end in their own comma,
    // since the next column follows them directly.
    const QString sql = QStringLiteral(R"(
SELECT DISTINCT
       B.EMPRESA,
       B.ORGAO AS ORG_CODIGO,
       B.UNIDADE AS UNOR_CODIGO,
       A.NEMPG AS EMP_NUMERO,
       EXTRACT(YEAR FROM A.DATAE) AS ANOEMPENHO,
       B.FUNCAO AS FN_CODIGO,
       B.SUBFUNCAO AS SFN_CODIGO,
       B.PROGRAMA AS PRG_CODIGO,
       B.PROJATIV AS PRAT_NUMERO,
       A.CATEGORIA AS CTEC_CODIGO,
       A.GRUPO AS NDESP_CODIGO,
       A.MODALIDADE AS MDAP_CODIGO,
       A.ELEMENTO AS ELDE_CODIGO,
       A.DESDOBRO AS SELDE_CODIGO,
       A.DATAE AS EMP_DATA,
       CASE WHEN A.TPEM = 'ES' THEN '1'
            WHEN A.TPEM = 'GL' THEN '2'
            WHEN A.TPEM = 'OR' THEN '3'
            ELSE '3' END AS EMP_TIPO,)") +
                        valor + QStringLiteral(R"(
       CAST(SUBSTRING(A.PRODU FROM 1 FOR 255) AS VARCHAR(255)) AS EMP_DESCRICAO,
       CASE WHEN SUBSTRING(A.CATEC FROM 1 FOR 3) = '3.1' THEN 'S'
            WHEN SUBSTRING(A.LICIT FROM 1 FOR 1) = '' THEN 'S'
            WHEN (A.LICIT IS NULL OR A.LICIT LIKE 'DISPENSA%') THEN 'S'
            WHEN A.LICIT LIKE 'INEX%' THEN 'S'
            WHEN A.ELEMENTO = '11' THEN 'S'
            ELSE 'N' END AS EMP_COMPRADIRETAPROCESSO,
       C.INSMF AS CG_IDENTIFICACAO,
       CASE WHEN A.PROCLIC IS NULL THEN NULL
            WHEN (SELECT CADCLI.QZVQX_NUMLIC FROM CADCLI) = 'M'
                 THEN COALESCE(G.ESPECIEQZV_NRO, SUBSTRING(A.NUMLICMOD FROM 1 FOR 4))
            ELSE SUBSTRING(A.PROCLIC FROM 1 FOR 6) END AS PLIC_NUMERO1,
       CASE WHEN A.PROCLIC IS NULL THEN NULL
            WHEN (SELECT CADCLI.QZVQX_NUMLIC FROM CADCLI) = 'M'
                 THEN '20' || SUBSTRING(A.NUMLICMOD FROM 6 FOR 2)
            ELSE '20' || SUBSTRING(A.PROCLIC FROM 8 FOR 2) END AS PLIC_NUMERO2,
       CASE WHEN G.ESPECIEQZV IS NOT NULL THEN G.ESPECIEQZV
            WHEN A.LICIT = 'MAT / SERV - CONVITE' THEN '01'
            WHEN A.LICIT = 'OBRA CONVITE' THEN '02'
            WHEN A.LICIT = 'MAT / SERV - TOMADA' THEN '03'
            WHEN A.LICIT = 'OBRA TOMADA' THEN '04'
            WHEN A.LICIT = 'MAT / SERV - CONCORRENCIA' THEN '05'
            WHEN A.LICIT = 'OBRA CONCORRENCIA' THEN '06'
            WHEN A.LICIT LIKE 'LEIL%' THEN '07'
            WHEN A.LICIT LIKE 'DISPENSA%' THEN '08'
            WHEN A.LICIT LIKE 'INEX%' THEN '09'
            WHEN A.LICIT IN ('PREGÃO PRESENCIAL', 'PREGAO PRESENCIAL') THEN '12'
            WHEN A.LICIT IN ('PREGÃO ELETRÔNICO', 'PREGAO ELETRONICO') THEN '13'
            ELSE '08' END AS MLIC_CODIGO,
       CASE WHEN ((A.CONTRATO IS NOT NULL) OR (SUBSTRING(A.CONTRATO FROM 1 FOR 1) <> '')) THEN '1'
            ELSE '3' END AS EMP_INSTRUMENTOCONTRATO,
       A.CONTRATO AS CONT_NUMERO,
       CT.ANO AS CONT_ANO,
       )") + g.PreparaSQL_CONT_NUMADITIVO() +
                        QStringLiteral(R"(
       CAST(CT.TIPOCO AS INTEGER) AS CONT_TIPO,
       CV.NUMCONV AS CONV_NUMERO,
       CV.ANO AS ANOCONVENIO,
       )") + g.PreparaSQL_CONV_NUMADITIVO() +
                        QStringLiteral(R"(
       CASE WHEN F.QZVQX_TIPOENG = '03' THEN '2'
            WHEN F.QZVQX_TIPOENG IN ('01', '02', '04', '05') THEN '1'
            ELSE NULL END AS EMP_TIPOSERVICOENGENHARIA,
       COALESCE(A.TIPO_FUNDMT,
                CASE WHEN SUBSTRING(A.CATEC FROM 1 FOR 3) = '3.1' THEN '2'
                     WHEN SUBSTRING(A.LICIT FROM 1 FOR 1) = '' THEN '2'
                     WHEN (A.LICIT IS NULL OR A.LICIT LIKE '%24%') THEN '3'
                     WHEN (A.LICIT IS NULL OR A.LICIT LIKE 'DISPENSA%') THEN '2'
                     WHEN A.LICIT LIKE 'INEX%' THEN '2'
                     WHEN A.ELEMENTO = '11' THEN '2'
                     WHEN A.LICIT LIKE 'OUTRO NÃO APLICAVEL%' THEN '2'
                     ELSE '1' END) AS EMP_FUNDAMENTOCOMPRADIRETA,
       B.FONINDUSO AS DRIDS_CODIGO,
       B.FONGRUPO AS DRGRP_CODIGO,
       B.FONCODIGO AS DRESP_CODIGO,
       CAST(LPAD(COALESCE(B.FONRO, '0'), 6, '0') AS VARCHAR(6)) AS DESTREC_CODIGO
  FROM DESPES A
 INNER JOIN DESDIS B ON B.FICHA = A.FICHA
 INNER JOIN DESFOR C ON C.CODIF = A.CODIF
  LEFT JOIN CONTRATOS CT ON CT.CODIGO = A.CONTRATO
  LEFT JOIN CADCONV CV ON CV.CONVENIO = A.CONVENIO
  LEFT JOIN CADOBRA F ON F.NUMERO = A.CODOBRA
  LEFT JOIN CADLICITACAO I ON I.NLICITACAO = A.NUMLIC
  LEFT JOIN CADLIC G ON G.NUMLIC = I.NUMLIC
 WHERE B.EXTRA = 'N'
   AND A.TPEM NOT IN ('RD', 'AN')
   AND )") + Layout::FiltroMes(QStringLiteral("A.DATAE")) +
                        QStringLiteral(R"(
   AND A.VADEM > 0)") + Layout::FiltroEntidade(g, QStringLiteral("B.EMPRESA")) +
                        QStringLiteral(R"(
 ORDER BY A.NEMPG, A.DATAE ASCENDING)");
    // The month's total of a global commitment names :MES itself, so the parameters returned here
    // must keep supplying it under that name.
    return {sql, Layout::ParametrosMes(g, true)};
}

// Consulta gives the text and parameters of the query and Linha turns one fetched row into the
// fields of the record. Intermediate results live in the run's TGeracao, which outlasts the row,
// so Linha has to set or clear them anew.
class TEmpenho : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaEMPENHO(g); }
    void Linha(TRegistro &r) override;
};

// Works out and checks the values first, then defines the fields from them. The convenant and
// contract look-ups leave their numbers in the run's state, which the definitions at the end read
// back; moving those definitions above the look-ups would report the values of an earlier row.
void TEmpenho::Linha(TRegistro &r)
{
    TGeracao &g = r.g;
    // Values of the previous row do not carry over.
    g.VarContNumero.clear();
    g.VarContNumAdit.clear();

    // Kept as the query gives it for the messages; the record gets the form that NumeroSeis makes
    // of it with the commitment's year.
    const QString nempg = r("EMP_NUMERO");
    g.VarCPFCNPJ = MascaraCnpjCpfCei(r("CG_IDENTIFICACAO"));
    // Also fills VarConvNumero, which CONV_Numero is defined from below, so this call is needed
    // even for a row whose amendment ends up empty.
    g.VarConvNumAditivo = aditivoConvenio(r);
    if (r("EMP_INSTRUMENTOCONTRATO") == QLatin1String("1"))
        g.VerificaCONT_NumAditivo(r("CONT_NATUREZA"), true);

    if (Empty(r("EMP_DESCRICAO")))
        r.Erro(QStringLiteral("Histórico do Empenho não Informado (Empenho: ") + nempg + QLatin1Char(')'),
               kResolverEmpenho);

    // The untrimmed text is kept for the message, so the user sees what is stored, while the
    // comparisons below use the trimmed one.
    const QString fundamento = r("EMP_FUNDAMENTOCOMPRADIRETA");
    // A blank basis must be told apart before the "0,1,2" test, because QString::contains finds an
    // empty string in any text; without the isEmpty check a blank basis would lose its
    // direct-purchase flag.
    const QString fundamentoLimpo = fundamento.trimmed();
    if (Empty(fundamento) || fundamentoLimpo == QLatin1String("0"))
        r.Erro(QStringLiteral("Tipo do Fundamento de Compra Direta \"") + fundamento +
                   QStringLiteral("\" do Empenho não Informado ou esta inválida. (Empenho: ") + nempg + QLatin1Char(')'),
               kResolverEmpenho);

    // The flag is reported only for bases outside "0,1,2".
    const QString compraDireta = !fundamentoLimpo.isEmpty() && QStringLiteral("0,1,2").contains(fundamentoLimpo)
                                     ? QString()
                                     : r("EMP_COMPRADIRETAPROCESSO").left(1);

    QString plicNumero, mlicCodigo;
    // May be empty: the query gives null when the commitment has no PROCLIC.
    const QString licitacao1 = r("PLIC_NUMERO1");
    if ((fundamentoLimpo == QLatin1String("1") || compraDireta == QLatin1String("S")) && Empty(licitacao1))
        r.Advertencia(QStringLiteral("Número da Licitação do Empenho é Obrigatório informar quando "
                                     "EMP_FundamentoCompraDireta = \"1\" ou EMP_CompraDiretaProcesso = \"S\" (Empenho: ") +
                          nempg + QStringLiteral(") "),
                      kResolverEmpenho + QLatin1Char(' '));
    // Basis 2 or flag "N" leaves bidding number and modality empty. Basis 1 has an empty flag and
    // so gets them: "000123" and "2016" become "00000000123/2016". For basis 3 the flag decides:
    // with no TIPO_FUNDMT and a CATEC outside 3.1, a LICIT starting with DISPENSA and containing
    // 24 gives basis 3 and flag "S", and the number is reported; basis 3 with flag "N" reports
    // none.
    if (fundamentoLimpo != QLatin1String("2") && compraDireta != QLatin1String("N")) {
        plicNumero = StrZero(11, licitacao1) + QLatin1Char('/') + StrZero(4, r("PLIC_NUMERO2"));
        mlicCodigo = StrZero(2, r("MLIC_CODIGO"));
    }

    // The element and sub-element decide whether the type of engineering service is reported at
    // all; the type itself comes from the works record linked to the commitment.
    const QString elemento = r("ELDE_CODIGO");
    QString engenharia;
    // Element 51 counts with whatever sub-element; others need one of the listed codes. Padding
    // makes element 36 with sub-element "6" into "3606", which matches. A commitment without a
    // works record has a null type, so the field stays empty even then.
    if (elemento.trimmed() == QLatin1String("51") || codigoEngenharia(StrZero(2, elemento) + StrZero(2, r("SELDE_CODIGO"))))
        engenharia = r("EMP_TIPOSERVICOENGENHARIA").left(2);

    r.Define("UNOR_Codigo", Layout::CodigoUnidade(g, r("UNOR_CODIGO")));
    r.Define("EMP_Numero", Layout::NumeroSeis(nempg, r("ANOEMPENHO")));
    r.Define("PRAT_Numero", Layout::ProjetoAtividade(g, r("PRAT_NUMERO")));
    // Defined just for function 08; for other functions this method leaves the field alone.
    if (r("FN_CODIGO").trimmed() == QLatin1String("08"))
        r.Define("EMP_BenefAssistenciaSocial", QStringLiteral("2"));
    // Empty for bases 0, 1 and 2, "S" or "N" as selected for the rest.
    r.Define("EMP_CompraDiretaProcesso", compraDireta);
    r.Define("CG_Identificacao", g.VarCPFCNPJ);
    // Both are assigned on every row, the empty case included, so the run's state does not keep
    // the bidding of an earlier commitment.
    g.PLIC_Numero = plicNumero;
    g.MLIC_Codigo = mlicCodigo;
    r.Define("PLIC_Numero", plicNumero);
    r.Define("MLIC_Codigo", mlicCodigo);
    // Decided by the contract number now in the run's state and not by the flag selected: a row
    // that came as "1" still goes out as "3" when VarContNumero is empty. This is why the number
    // is cleared at the start of the row.
    r.Define("EMP_InstrumentoContrato", g.VarContNumero.isEmpty() ? QStringLiteral("3") : QStringLiteral("1"));
    r.Define("CONV_Numero", g.VarConvNumero);
    r.Define("CONV_NumAditivo", g.VarConvNumAditivo);
    r.Define("EMP_TipoServicoEngenharia", engenharia);
}

// ---------------------------------------------------------------------------
// EMPENHO_SUBFUNCAO

static TConsulta ConsultaEMPENHO_SUBFUNCAO(const TGeracao &g)
{
    // No current-budget filter and only 'AN' left out: rows of the other
    // kinds charged to these subfunctions are reported as they are.
    const QString sql = QStringLiteral(R"(
SELECT B.EMPRESA,
       B.ORGAO AS ORG_CODIGO,
       B.UNIDADE AS UNOR_CODIGO,
       A.NEMPG AS EMP_NUMERO,
       EXTRACT(YEAR FROM A.DATAE) AS ANOEMPENHO,
       CASE WHEN B.TIPO = 'EF' THEN '1'
            WHEN B.SUBFUNCAO = 367 AND B.TIPO = 'EI' THEN '3'
            ELSE '2' END AS EMPS_TIPO,
       A.VADEM AS EMPS_VALOR
  FROM DESPES A
 INNER JOIN DESDIS B ON B.FICHA = A.FICHA
 WHERE B.SUBFUNCAO IN (366, 367)
   AND (A.TPEM <> 'AN')
   AND )") + Layout::FiltroMes(QStringLiteral("A.DATAE")) +
                        Layout::FiltroEntidade(g, QStringLiteral("B.EMPRESA"));
    // The month's parameters must travel with the text, whose only period condition is the one
    // FiltroMes wrote into it.
    return {sql, Layout::ParametrosMes(g)};
}

// One record per commitment row, without DISTINCT or sums, so two rows of the same commitment give
// two records. EMPS_TIPO depends first on the allotment's TIPO: 'EF' gives 1 for both
// subfunctions, 'EI' gives 3 under 367 but 2 under 366, and what remains gives 2.
class TEmpenhoSubfuncao : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaEMPENHO_SUBFUNCAO(g); }
    void Linha(TRegistro &r) override
    {
        r.Define("UNOR_Codigo", Layout::CodigoUnidade(r.g, r("UNOR_CODIGO")));
        // The year is the commitment's own, taken from its date and not from the run.
        r.Define("EMP_Numero", Layout::NumeroSeis(r("EMP_NUMERO"), r("ANOEMPENHO")));
    }
};

// ---------------------------------------------------------------------------
// ANULACAO_EMPENHO

static TConsulta ConsultaANULACAO_EMPENHO(const TGeracao &g)
{
    // A is the reversal and C the commitment it reverses, found by A.PKEMPA; a reversal pointing
    // at no commitment is dropped by the inner join. Number and year come from C, date, value and
    // reason from A, and organ and unit from the allotment of A. The value changes sign: a row of
    // -150.00 is reported as 150.00.
    const QString sql = QStringLiteral(R"(
SELECT B.EMPRESA,
       B.ORGAO AS ORG_CODIGO,
       B.UNIDADE AS UNOR_CODIGO,
       C.NEMPG AS EMP_NUMERO,
       A.PKEMP AS ANUL_NUMNOTAANULACAO,
       EXTRACT(YEAR FROM C.DATAE) AS ANOEMP,
       A.DATAE AS ANUL_DATA,
       (A.VADEM * -1) AS ANUL_VALOR,
       CAST(SUBSTRING(A.PRODU FROM 1 FOR 120) AS VARCHAR(120)) AS ANUL_MOTIVO,
       CAST(5 AS INTEGER) AS ANUL_CODIGOMOTIVO
  FROM DESPES A
 INNER JOIN DESDIS B ON B.FICHA = A.FICHA
 INNER JOIN DESPES C ON C.PKEMP = A.PKEMPA
 WHERE A.TPEM IN ('AN', 'DA')
   AND )") + Layout::FiltroMes(QStringLiteral("A.DATAE")) +
                        QStringLiteral(R"(
   AND B.EXTRA = 'N'
   AND C.TPEM <> 'RD')") + Layout::FiltroEntidade(g, QStringLiteral("B.EMPRESA")) +
                        QStringLiteral(R"(
 ORDER BY A.DATAE, A.NEMPG)");
    return {sql, Layout::ParametrosMes(g)};
}

// Two numbers share one year, that of the reversed commitment. For commitment 45 of 2016 reversed
// by the row with key 1234, EMP_Numero is "000045/2016" and ANUL_NumNotaAnulacao "001234/2016".
class TAnulacaoEmpenho : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaANULACAO_EMPENHO(g); }
    void Linha(TRegistro &r) override
    {
        const QString ano = r("ANOEMP");
        // Padded once here because both the error message and the field use it in this form.
        const QString empenho = StrZero(6, r("EMP_NUMERO"));
        if (Empty(r("ANUL_MOTIVO")))
            r.Erro(QStringLiteral("Histórico do Empenho de Anulação não pode ser vazio (Empenho: ") + empenho +
                       QLatin1Char('/') + ano + QLatin1Char(')'),
                   kResolverEmpenho);
        r.Define("UNOR_Codigo", Layout::CodigoUnidade(r.g, r("UNOR_CODIGO")));
        // The note number is the reversal row's key with the reversed
        // commitment's year.
        r.Define("EMP_Numero", empenho + QLatin1Char('/') + ano);
        r.Define("ANUL_NumNotaAnulacao", StrZero(6, r("ANUL_NUMNOTAANULACAO")) + QLatin1Char('/') + ano);
    }
};

// Ties each class to the method name it is looked up by. A new commitment file needs its class
// here as well as its query, or it stays unknown to the engine.
void RegistraEmpenhos()
{
    RegistraArquivo<TEmpenho>(QStringLiteral("EMPENHO"), QStringLiteral("Empenho"));
    RegistraArquivo<TEmpenhoSubfuncao>(QStringLiteral("EMPENHO_SUBFUNCAO"), QStringLiteral("Empenho_SubFuncao"));
    RegistraArquivo<TAnulacaoEmpenho>(QStringLiteral("ANULACAO_EMPENHO"), QStringLiteral("Anulacao_Empenho"));
}
