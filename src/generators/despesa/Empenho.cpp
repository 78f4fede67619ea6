// Commitment files of the monthly load: EMPENHO, EMPENHO_SUBFUNCAO and
// ANULACAO_EMPENHO, read from the commitment rows (DESPES) of the month and
// their current-year allotments (DESDIS).
#include "generators/despesa/GeradoresDespesa.h"

#include "app/Funcoes.h"
#include "engine/Geracao.h"
#include "engine/uDadosZelbo2016.h"

using namespace Despesa;

namespace {

const QString S = QStringLiteral("S");
const QString D = QStringLiteral("D");
const QString V = QStringLiteral("V");
const QString I = QStringLiteral("I");

const QString kResolverEmpenho = QStringLiteral("Módulo Contas > Despesa > 1 - Empenho");

// Codes of element and sub-element that make an engineering service.
bool codigoEngenharia(const QString &codigo)
{
    static const QStringList codigos = {QStringLiteral("3606"), QStringLiteral("3622"), QStringLiteral("3905"),
                                        QStringLiteral("3916"), QStringLiteral("3921")};
    return codigos.contains(codigo);
}

} // namespace

// ---------------------------------------------------------------------------
// EMPENHO

Despesa::Consulta ConsultaEMPENHO(const TGeracao &g)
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
   AND )") + filtroMes(QStringLiteral("A.DATAE")) +
                        QStringLiteral(R"(
   AND A.VADEM > 0)") + filtroEntidade(g, QStringLiteral("B.EMPRESA")) +
                        QStringLiteral(R"(
 ORDER BY A.NEMPG, A.DATAE ASCENDING)");
    return {sql, parametros(g, true)};
}

void EMPENHO(TGeracao &g)
{
    ClientDataSet *arquivo = abreArquivo(g, QStringLiteral("EMPENHO.XML"), QStringLiteral("Empenho"), ConsultaEMPENHO);
    if (!arquivo)
        return;
    ClientDataSet &ds = *arquivo;
    TCursorSQL &src = DMZelbo2016->CdsGeral;
    const Colunas col(src);
    const int cOrgao = col("ORG_CODIGO"), cUnidade = col("UNOR_CODIGO"), cNumero = col("EMP_NUMERO"),
              cAno = col("ANOEMPENHO"), cFuncao = col("FN_CODIGO"), cSubfuncao = col("SFN_CODIGO"),
              cPrograma = col("PRG_CODIGO"), cProjAtiv = col("PRAT_NUMERO"), cCategoria = col("CTEC_CODIGO"),
              cGrupo = col("NDESP_CODIGO"), cModalidade = col("MDAP_CODIGO"), cElemento = col("ELDE_CODIGO"),
              cDesdobro = col("SELDE_CODIGO"), cData = col("EMP_DATA"), cTipo = col("EMP_TIPO"),
              cValor = col("EMP_VALOR"), cDescricao = col("EMP_DESCRICAO"),
              cCompraDireta = col("EMP_COMPRADIRETAPROCESSO"), cCredor = col("CG_IDENTIFICACAO"),
              cLicitacao1 = col("PLIC_NUMERO1"), cLicitacao2 = col("PLIC_NUMERO2"), cModLicitacao = col("MLIC_CODIGO"),
              cInstrumento = col("EMP_INSTRUMENTOCONTRATO"), cContNatureza = col("CONT_NATUREZA"),
              cConvNatureza = col("CONV_NATUREZA"), cAnoConvenio = col("ANOCONVENIO"),
              cEngenharia = col("EMP_TIPOSERVICOENGENHARIA"),
              cFundamento = col("EMP_FUNDAMENTOCOMPRADIRETA"), cFonUso = col("DRIDS_CODIGO"),
              cFonGrupo = col("DRGRP_CODIGO"), cFonCodigo = col("DRESP_CODIGO"), cDestRec = col("DESTREC_CODIGO");

    Field &fOrgao = ds.FieldByName(QStringLiteral("ORG_Codigo"));
    Field &fUnidade = ds.FieldByName(QStringLiteral("UNOR_Codigo"));
    Field &fNumero = ds.FieldByName(QStringLiteral("EMP_Numero"));
    Field &fFuncao = ds.FieldByName(QStringLiteral("FN_Codigo"));
    Field &fSubfuncao = ds.FieldByName(QStringLiteral("SFN_Codigo"));
    Field &fPrograma = ds.FieldByName(QStringLiteral("PRG_Codigo"));
    Field &fProjAtiv = ds.FieldByName(QStringLiteral("PRAT_Numero"));
    Field &fCategoria = ds.FieldByName(QStringLiteral("CTEC_Codigo"));
    Field &fGrupo = ds.FieldByName(QStringLiteral("NDESP_Codigo"));
    Field &fModalidade = ds.FieldByName(QStringLiteral("MDAP_Codigo"));
    Field &fElemento = ds.FieldByName(QStringLiteral("ELDE_Codigo"));
    Field &fDesdobro = ds.FieldByName(QStringLiteral("SELDE_Codigo"));
    Field &fAssistencia = ds.FieldByName(QStringLiteral("EMP_BenefAssistenciaSocial"));
    Field &fData = ds.FieldByName(QStringLiteral("EMP_Data"));
    Field &fTipo = ds.FieldByName(QStringLiteral("EMP_Tipo"));
    Field &fValor = ds.FieldByName(QStringLiteral("EMP_Valor"));
    Field &fDescricao = ds.FieldByName(QStringLiteral("EMP_Descricao"));
    Field &fCompraDireta = ds.FieldByName(QStringLiteral("EMP_CompraDiretaProcesso"));
    Field &fCredor = ds.FieldByName(QStringLiteral("CG_Identificacao"));
    Field &fLicitacao = ds.FieldByName(QStringLiteral("PLIC_Numero"));
    Field &fModLicitacao = ds.FieldByName(QStringLiteral("MLIC_Codigo"));
    Field &fInstrumento = ds.FieldByName(QStringLiteral("EMP_InstrumentoContrato"));
    Field &fConcNumero = ds.FieldByName(QStringLiteral("CONC_Numero"));
    Field &fConcTipo = ds.FieldByName(QStringLiteral("CONC_Tipo"));
    Field &fConvNumero = ds.FieldByName(QStringLiteral("CONV_Numero"));
    Field &fConvAditivo = ds.FieldByName(QStringLiteral("CONV_NumAditivo"));
    Field &fRpps = ds.FieldByName(QStringLiteral("EMP_TipoDespesaRPPS"));
    Field &fEngenharia = ds.FieldByName(QStringLiteral("EMP_TipoServicoEngenharia"));
    Field &fFundamento = ds.FieldByName(QStringLiteral("EMP_FundamentoCompraDireta"));
    Field &fFonUso = ds.FieldByName(QStringLiteral("DRIDS_Codigo"));
    Field &fFonGrupo = ds.FieldByName(QStringLiteral("DRGRP_Codigo"));
    Field &fFonCodigo = ds.FieldByName(QStringLiteral("DRESP_Codigo"));
    Field &fDestRec = ds.FieldByName(QStringLiteral("DESTREC_CODIGO"));

    while (!src.Eof()) {
        const int linha = src.RecNo();
        // 1. Values of the previous row do not carry over.
        QString assistencia, engenharia;
        g.VarContNumero.clear();
        g.VarContNumAdit.clear();

        const QString nempg = col.texto(cNumero);
        g.VarCPFCNPJ = MascaraCnpjCpfCei(col.texto(cCredor));
        g.VarConvNumAditivo = aditivoConvenio(g, col, cConvNatureza, cAnoConvenio);
        if (col.texto(cInstrumento) == QLatin1String("1"))
            g.VerificaCONT_NumAditivo(col.texto(cContNatureza), true);

        const QString descricao = col.texto(cDescricao);
        if (Empty(descricao))
            g.Log(QStringLiteral("Histórico do Empenho não Informado (Empenho: ") + nempg + QLatin1Char(')'),
                  kResolverEmpenho, linha);

        if (col.texto(cFuncao).trimmed() == QLatin1String("08"))
            assistencia = QStringLiteral("2");

        const QString fundamento = col.texto(cFundamento);
        const QString fundamentoLimpo = fundamento.trimmed();
        if (Empty(fundamento) || fundamentoLimpo == QLatin1String("0"))
            g.Log(QStringLiteral("Tipo do Fundamento de Compra Direta \"") + fundamento +
                      QStringLiteral("\" do Empenho não Informado ou esta inválida. (Empenho: ") + nempg +
                      QLatin1Char(')'),
                  kResolverEmpenho, linha);

        // The flag is reported only for bases outside "0,1,2".
        const QString compraDireta = !fundamentoLimpo.isEmpty() && QStringLiteral("0,1,2").contains(fundamentoLimpo)
                                         ? QString()
                                         : col.texto(cCompraDireta).left(1);

        QString plicNumero, mlicCodigo;
        const QString licitacao1 = col.texto(cLicitacao1);
        if ((fundamentoLimpo == QLatin1String("1") || compraDireta == QLatin1String("S")) && Empty(licitacao1)) {
            g.Advertencia = true;
            g.Log(QStringLiteral("Número da Licitação do Empenho é Obrigatório informar quando "
                                 "EMP_FundamentoCompraDireta = \"1\" ou EMP_CompraDiretaProcesso = \"S\" (Empenho: ") +
                      nempg + QStringLiteral(") "),
                  kResolverEmpenho + QLatin1Char(' '), linha);
        }
        if (fundamentoLimpo != QLatin1String("2") && compraDireta != QLatin1String("N")) {
            plicNumero = StrZero(11, licitacao1) + QLatin1Char('/') + StrZero(4, col.texto(cLicitacao2));
            mlicCodigo = StrZero(2, col.texto(cModLicitacao));
        }

        const QString elemento = col.texto(cElemento);
        const QString desdobro = col.texto(cDesdobro);
        if (elemento.trimmed() == QLatin1String("51") || codigoEngenharia(StrZero(2, elemento) + StrZero(2, desdobro)))
            engenharia = col.texto(cEngenharia).left(2);

        ds.Append();
        orgaoUnidade(g, fOrgao, fUnidade, col.texto(cOrgao), col.texto(cUnidade));
        fNumero.SetAsString(Ret(S, numeroSeis(nempg, col.texto(cAno)), 11));
        fFuncao.SetAsString(Ret(S, col.texto(cFuncao), 2));
        fSubfuncao.SetAsString(Ret(S, col.texto(cSubfuncao), 3));
        fPrograma.SetAsString(Ret(S, col.texto(cPrograma), 4));
        fProjAtiv.SetAsString(projetoAtividade(g, col.texto(cProjAtiv)));
        fCategoria.SetAsString(Ret(S, col.texto(cCategoria), 1));
        fGrupo.SetAsString(Ret(S, col.texto(cGrupo), 1));
        fModalidade.SetAsString(Ret(S, col.texto(cModalidade), 2));
        fElemento.SetAsString(Ret(S, elemento, 2));
        fDesdobro.SetAsString(Ret(S, desdobro, 2));
        fAssistencia.SetAsString(assistencia);
        fData.SetAsString(Ret(D, col.texto(cData), 10));
        fTipo.SetAsString(Ret(S, col.texto(cTipo), 1));
        fValor.SetAsString(Ret(V, col.texto(cValor), 17));
        fDescricao.SetAsString(Ret(S, descricao, 255));
        fCompraDireta.SetAsString(Ret(S, compraDireta, 1));
        fCredor.SetAsString(Ret(S, g.VarCPFCNPJ, 20));
        g.PLIC_Numero = plicNumero;
        g.MLIC_Codigo = mlicCodigo;
        fLicitacao.SetAsString(Ret(S, plicNumero, 16));
        fModLicitacao.SetAsString(Ret(S, mlicCodigo, 2));
        fInstrumento.SetAsString(IifStr(g.VarContNumero.isEmpty(), QStringLiteral("3"), QStringLiteral("1")));
        fConcNumero.SetAsString(Ret(S, QString(), 16));
        fConcTipo.SetAsString(Ret(S, QString(), 1));
        fConvNumero.SetAsString(Ret(S, g.VarConvNumero, 16));
        fConvAditivo.SetAsString(Ret(S, g.VarConvNumAditivo, 16));
        fRpps.SetAsString(Ret(S, QString(), 1));
        fEngenharia.SetAsString(Ret(S, engenharia, 2));
        fFundamento.SetAsString(Ret(I, fundamento, 0));
        fFonUso.SetAsString(Ret(S, StrZero(1, col.texto(cFonUso)), 1));
        fFonGrupo.SetAsString(Ret(S, StrZero(1, col.texto(cFonGrupo)), 1));
        fFonCodigo.SetAsString(Ret(S, StrZero(2, col.texto(cFonCodigo)), 2));
        fDestRec.SetAsString(Ret(S, StrZero(6, col.texto(cDestRec)), 6));
        ds.Post();
        g.Incrementar();
    }
    fechaArquivo(g, ds);
}

// ---------------------------------------------------------------------------
// EMPENHO_SUBFUNCAO

Despesa::Consulta ConsultaEMPENHO_SUBFUNCAO(const TGeracao &g)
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
   AND )") + filtroMes(QStringLiteral("A.DATAE")) +
                        filtroEntidade(g, QStringLiteral("B.EMPRESA"));
    return {sql, parametros(g)};
}

void EMPENHO_SUBFUNCAO(TGeracao &g)
{
    ClientDataSet *arquivo = abreArquivo(g, QStringLiteral("EMPENHO_SUBFUNCAO.XML"),
                                         QStringLiteral("Empenho_SubFuncao"), ConsultaEMPENHO_SUBFUNCAO);
    if (!arquivo)
        return;
    ClientDataSet &ds = *arquivo;
    TCursorSQL &src = DMZelbo2016->CdsGeral;
    const Colunas col(src);
    const int cOrgao = col("ORG_CODIGO"), cUnidade = col("UNOR_CODIGO"), cNumero = col("EMP_NUMERO"),
              cAno = col("ANOEMPENHO"), cTipo = col("EMPS_TIPO"), cValor = col("EMPS_VALOR");
    Field &fOrgao = ds.FieldByName(QStringLiteral("ORG_Codigo"));
    Field &fUnidade = ds.FieldByName(QStringLiteral("UNOR_Codigo"));
    Field &fNumero = ds.FieldByName(QStringLiteral("EMP_Numero"));
    Field &fTipo = ds.FieldByName(QStringLiteral("EMPS_Tipo"));
    Field &fValor = ds.FieldByName(QStringLiteral("EMPS_Valor"));
    while (!src.Eof()) {
        ds.Append();
        orgaoUnidade(g, fOrgao, fUnidade, col.texto(cOrgao), col.texto(cUnidade));
        fNumero.SetAsString(Ret(S, numeroSeis(col.texto(cNumero), col.texto(cAno)), 11));
        fTipo.SetAsString(Ret(S, col.texto(cTipo), 1));
        fValor.SetAsString(Ret(V, col.texto(cValor), 17));
        ds.Post();
        g.Incrementar();
    }
    fechaArquivo(g, ds);
}

// ---------------------------------------------------------------------------
// ANULACAO_EMPENHO

Despesa::Consulta ConsultaANULACAO_EMPENHO(const TGeracao &g)
{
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
   AND )") + filtroMes(QStringLiteral("A.DATAE")) +
                        QStringLiteral(R"(
   AND B.EXTRA = 'N'
   AND C.TPEM <> 'RD')") + filtroEntidade(g, QStringLiteral("B.EMPRESA")) +
                        QStringLiteral(R"(
 ORDER BY A.DATAE, A.NEMPG)");
    return {sql, parametros(g)};
}

void ANULACAO_EMPENHO(TGeracao &g)
{
    ClientDataSet *arquivo = abreArquivo(g, QStringLiteral("ANULACAO_EMPENHO.XML"), QStringLiteral("Anulacao_Empenho"),
                                         ConsultaANULACAO_EMPENHO);
    if (!arquivo)
        return;
    ClientDataSet &ds = *arquivo;
    TCursorSQL &src = DMZelbo2016->CdsGeral;
    const Colunas col(src);
    const int cOrgao = col("ORG_CODIGO"), cUnidade = col("UNOR_CODIGO"), cNumero = col("EMP_NUMERO"),
              cNota = col("ANUL_NUMNOTAANULACAO"), cAno = col("ANOEMP"), cData = col("ANUL_DATA"),
              cValor = col("ANUL_VALOR"), cMotivo = col("ANUL_MOTIVO"), cCodMotivo = col("ANUL_CODIGOMOTIVO");
    Field &fOrgao = ds.FieldByName(QStringLiteral("ORG_Codigo"));
    Field &fUnidade = ds.FieldByName(QStringLiteral("UNOR_Codigo"));
    Field &fNumero = ds.FieldByName(QStringLiteral("EMP_Numero"));
    Field &fNota = ds.FieldByName(QStringLiteral("ANUL_NumNotaAnulacao"));
    Field &fData = ds.FieldByName(QStringLiteral("ANUL_Data"));
    Field &fValor = ds.FieldByName(QStringLiteral("ANUL_Valor"));
    Field &fMotivo = ds.FieldByName(QStringLiteral("ANUL_Motivo"));
    Field &fCodMotivo = ds.FieldByName(QStringLiteral("ANUL_CodigoMotivo"));
    Field &fProcesso = ds.FieldByName(QStringLiteral("ANUL_NumProcessoQZV"));
    while (!src.Eof()) {
        const QString ano = col.texto(cAno);
        const QString empenho = StrZero(6, col.texto(cNumero));
        const QString motivo = col.texto(cMotivo);
        if (Empty(motivo))
            g.Log(QStringLiteral("Histórico do Empenho de Anulação não pode ser vazio (Empenho: ") + empenho +
                      QLatin1Char('/') + ano + QLatin1Char(')'),
                  kResolverEmpenho, src.RecNo());
        ds.Append();
        orgaoUnidade(g, fOrgao, fUnidade, col.texto(cOrgao), col.texto(cUnidade));
        // The note number is the reversal row's key with the reversed
        // commitment's year.
        fNumero.SetAsString(Ret(S, empenho, 6) + QLatin1Char('/') + ano);
        fNota.SetAsString(Ret(S, StrZero(6, col.texto(cNota)), 6) + QLatin1Char('/') + ano);
        fData.SetAsString(Ret(D, col.texto(cData), 10));
        fValor.SetAsString(Ret(V, col.texto(cValor), 17));
        fMotivo.SetAsString(Ret(S, motivo, 120));
        fCodMotivo.SetAsString(Ret(I, col.texto(cCodMotivo), 0));
        fProcesso.SetAsString(QString());
        ds.Post();
        g.Incrementar();
    }
    fechaArquivo(g, ds);
}
