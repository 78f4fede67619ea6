// Contract follow-up files: CONTRATO_APOSTILAMENTO (apostilles of the month
// of contracts signed in the year), CONTRATO_DOTACAO (the allotments of the
// contracts signed in the month and of the amendments launched in it),
// CONTRATO_EMPENHO (ordinary commitments of the month on contracts with
// allotments), CONTRATO_FISCAL (the inspector of the contracts signed in the
// month), CONTRATO_ACOMPANHAMENTO (follow-up reports of the month, after the
// export of their documents), PARALISACAO_RESCISAO_CONTRATO (contracts
// annulled, rescinded or paralysed in the month) and EMPENHO_OBRA_PROJETO
// (commitments of the month tied to a public work).
#include "generators/contrato/GeradoresContrato.h"

#include "engine/RegrasLayout.h"
#include "generators/contrato/ContratoComum.h"

#include "app/Funcoes.h"
#include "engine/Geracao.h"

namespace {

// The fiscal year of the run bound as :ANO beside the month's values.
SqlParams parametrosComAno(const TGeracao &g)
{
    SqlParams p = Layout::ParametrosMes(g, true);
    // Bound as an integer because the queries compare it with EXTRACT(YEAR ...) and with
    // ANO_FICHA; toInt gives 0 for text that is no number, and a query would then find no row of
    // that year.
    p.push_back({QStringLiteral("ANO"), g.Ano().toInt()});
    return p;
}

// Menu path handed to Erro as its second argument by both checks of the annulment data below, so
// the user is sent to the same screen for a missing deadline and for a missing reason.
const QString kResolverAnulacao = QStringLiteral("Módulo Contas > Cadastros Auxiliares > 12 - Contratos > Botão Anula");

} // namespace

// ---------------------------------------------------------------------------
// CONTRATO_APOSTILAMENTO

static TConsulta ConsultaCONTRATO_APOSTILAMENTO(const TGeracao &g)
{
    // The apostille's month, of any year, as the court asks; the contract
    // signed in the fiscal year.
    const QString sql = QStringLiteral("\nSELECT ") + colunasContrato(g) + QStringLiteral(R"(,
       SUBSTRING(A.TERMO FROM 1 FOR 5) AS TERMO,
       '000000' || SUBSTRING(A.TERMO FROM 1 FOR 5) || '/' || EXTRACT(YEAR FROM A.DTLAN) AS CONTA_NUMERO,
       A.DTLAN,
       A.VALOR
  FROM CONTRATOSAPOSTILAMENTO A
 INNER JOIN CONTRATOS CT ON CT.CODIGO = A.CONTRATO
 WHERE EXTRACT(MONTH FROM A.DTLAN) = :MES
   AND EXTRACT(YEAR FROM CT.DTASSI) = :ANO)") +
                        Layout::FiltroEntidade(g, QStringLiteral("CT.EMPRESA"));
    // :ANO is needed because the launch month and the signature year are tested on different
    // dates. In a run for March 2024, an apostille launched on 10/03/2025 for a contract signed on
    // 05/06/2024 is selected. CONTA_NUMERO takes its year from the launch: TERMO '00003' of 2024
    // becomes '00000000003/2024'.
    return {sql, parametrosComAno(g)};
}

// The layout classes of this file lie outside the anonymous namespace, so their names have
// external linkage and must stay unique in the whole program.
class TContratoApostilamento : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaCONTRATO_APOSTILAMENTO(g); }
    void Linha(TRegistro &r) override
    {
        TGeracao &g = r.g;
        // No result is kept, so the call is made for its effect on the run object. The Linha
        // methods here that call defineNumeros themselves make this call first; keep that order
        // when adding one.
        g.VerificaCONT_NumAditivo(r("CONT_NATUREZA"), true);
        // The name carries the year and month of the run, not those of the apostille. With Ano
        // 2024, Mes 03 and TERMO 7 it is CONTA_202403_00007.PDF. It is kept in g, which outlives
        // the row, and so must be set again for each one.
        g.VarArqPDF = QStringLiteral("CONTA_") + g.Ano() + g.Mes() + QLatin1Char('_') + StrZero(5, r("TERMO")) +
                      QStringLiteral(".PDF");
        // A file that is not in the folder is only reported: the row goes on and CONTA_NomeArqPDF
        // still receives the expected name.
        if (!DocumentoNaPasta(g, g.VarArqPDF))
            avisaArquivoFaltando(r, g.VarArqPDF, r("CONT_NUMERO"));
        defineNumeros(r);
        r.Define("CONTA_NomeArqPDF", g.VarArqPDF);
    }
};

// ---------------------------------------------------------------------------
// CONTRATO_DOTACAO

static TConsulta ConsultaCONTRATO_DOTACAO(const TGeracao &g)
{
    // The allotment A of contract CT, classified as recorded, with the
    // resource source of its allotment C.
    const QString colunas = QStringLiteral(R"(
       CT.TIPOCO AS CONT_TIPO,
       SUBSTRING(A.CODLO FROM 3 FOR 2) AS ORG_CODIGO,
       SUBSTRING(A.CODLO FROM 5 FOR 2) AS UNOR_CODIGO,
       SUBSTRING(A.CFPRO FROM 1 FOR 2) AS FN_CODIGO,
       SUBSTRING(A.CFPRO FROM 4 FOR 3) AS SFN_CODIGO,
       SUBSTRING(A.CFPRO FROM 8 FOR 4) AS PRG_CODIGO,
       SUBSTRING(A.CFPRO FROM 13 FOR 4) AS PRAT_NUMERO,
       SUBSTRING(A.CATEC FROM 1 FOR 1) AS CTEC_CODIGO,
       SUBSTRING(A.CATEC FROM 3 FOR 1) AS NDESP_CODIGO,
       SUBSTRING(A.CATEC FROM 5 FOR 2) AS MDAP_CODIGO,
       SUBSTRING(A.CATEC FROM 8 FOR 2) AS ELDE_CODIGO,
       SUBSTRING(A.CATEC FROM 11 FOR 2) AS SELDE_CODIGO,
       '1' AS CONTD_NATUREZAVALOR,
       COALESCE(A.VALOR, 0) AS CONTD_VALOR,
       C.FONINDUSO AS DRIDS_CODIGO,
       C.FONGRUPO AS DRGRP_CODIGO,
       C.FONCODIGO AS DRESP_CODIGO,
       CASE WHEN COALESCE(C.FONRO, '') = '' THEN '0' ELSE LPAD(C.FONRO, 6, '0') END AS DESTREC_CODIGO
  FROM CONTRATOS_DOTACAO A
 INNER JOIN CONTRATOS CT ON CT.CODIGO = A.CONTRATO
 INNER JOIN DESDIS C ON C.FICHA = A.FICHA)");
    // One filter serves both halves of the union, since both call the contract CT. The offsets in
    // the columns above step over one separator: CFPRO '12.361.0005.2010' gives 12, 361, 0005 and
    // 2010, and CATEC '3.3.90.39.05' gives 3, 3, 90, 39 and 05. They hold only while the codes
    // keep these widths. A source FONRO of '12' is padded to '000012', and a missing one becomes
    // '0'.
    const QString entidade = Layout::FiltroEntidade(g, QStringLiteral("CT.EMPRESA"));
    // The shared columns already end with the FROM and its joins, so the first half can add its
    // WHERE at once, while the second first adds the join to the amendments. The casts give the
    // two halves matching types. A contract signed and amended in the same month comes out of
    // both, once with nature 1 and no amendment number, once with the nature and term of the
    // amendment. UNION, unlike UNION ALL, merges rows equal in every column.
    const QString sql = QStringLiteral(R"(
WITH TABCONTRATO AS (
SELECT CT.EMPRESA,
       CT.CODIGO AS CONT_NUMERO,
       CT.ANO AS CONT_ANO,
       CAST('' AS VARCHAR(20)) AS CONT_NUMADITIVO,
       CAST('1' AS VARCHAR(2)) AS CONT_NATUREZA,)") +
                        colunas + QStringLiteral("\n WHERE ") + Layout::FiltroMes(QStringLiteral("CT.DTASSI")) +
                        entidade + QStringLiteral(R"(
UNION
SELECT CT.EMPRESA,
       CT.CODIGO AS CONT_NUMERO,
       CT.ANO AS CONT_ANO,
       CAST(COALESCE(CAD.TERMO, '') AS VARCHAR(20)) AS CONT_NUMADITIVO,
       CAST(SUBSTRING(CAD.TIPOHIST FROM 1 FOR 1) AS VARCHAR(2)) AS CONT_NATUREZA,)") +
                        colunas + QStringLiteral(R"(
 INNER JOIN CONTRATOSADITAMENTO CAD ON CAD.CONTRATO = CT.CODIGO
 WHERE )") + Layout::FiltroMes(QStringLiteral("CAD.DTLAN")) +
                        QStringLiteral("\n   AND A.ANO_FICHA = :ANO") + entidade + QStringLiteral(R"()
SELECT * FROM TABCONTRATO)");
    // :ANO serves only the amendment half. A contract signed in 2022 and amended in March 2024
    // lists just its allotments with ANO_FICHA 2024, not those of the earlier years; the signature
    // half has no such limit.
    return {sql, parametrosComAno(g)};
}

class TContratoDotacao : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaCONTRATO_DOTACAO(g); }
    void Linha(TRegistro &r) override
    {
        TGeracao &g = r.g;
        g.VerificaCONT_NumAditivo(r("CONT_NATUREZA"), true);
        defineNumeros(r);
        // The unit and the project or activity are cut from longer codes by position in the query,
        // so both pass through the layout rules before they are written.
        r.Define("UNOR_Codigo", Layout::CodigoUnidade(g, r("UNOR_CODIGO")));
        r.Define("PRAT_Numero", Layout::ProjetoAtividade(g, r("PRAT_NUMERO")));
    }
};

// ---------------------------------------------------------------------------
// CONTRATO_EMPENHO

static TConsulta ConsultaCONTRATO_EMPENHO(const TGeracao &g)
{
    // The join to CONTRATOS_DOTACAO serves only to demand that the contract has an allotment; no
    // column is read from it. Without DISTINCT, a commitment on a contract with three allotments
    // would come out three times. The text of PreparaSQL_CONV_NUMADITIVO must end in its own
    // comma, because DD.ORGAO follows it directly. The left join to CADCONV keeps contracts that
    // have no row there.
    const QString sql = QStringLiteral("\nSELECT DISTINCT ") + colunasContrato(g) + QStringLiteral(",\n       ") +
                        g.PreparaSQL_CONV_NUMADITIVO() + QStringLiteral(R"(
       DD.ORGAO AS ORG_CODIGO,
       DD.UNIDADE AS UNOR_CODIGO,
       DP.NEMPG AS EMP_NUMERO,
       EXTRACT(YEAR FROM DP.DATAE) AS ANOEMPENHO
  FROM CONTRATOS CT
 INNER JOIN CONTRATOS_DOTACAO CD ON CD.CONTRATO = CT.CODIGO
 INNER JOIN DESPES DP ON DP.CONTRATO = CT.CODIGO
 INNER JOIN DESDIS DD ON DD.FICHA = DP.FICHA
  LEFT JOIN CADCONV CV ON CV.NUMERO = CT.CODIGO
 WHERE )") + Layout::FiltroMes(QStringLiteral("DP.DATAE")) +
                        QStringLiteral("\n   AND DP.TPEM = 'OR'") +
                        Layout::FiltroEntidade(g, QStringLiteral("CT.EMPRESA"));
    // The month is tested on the commitment date, not on the signature, so a contract signed in an
    // earlier year is listed as long as it has an 'OR' commitment in the month.
    return {sql, Layout::ParametrosMes(g, true)};
}

class TContratoEmpenho : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaCONTRATO_EMPENHO(g); }
    void Linha(TRegistro &r) override
    {
        TGeracao &g = r.g;
        g.VerificaCONT_NumAditivo(r("CONT_NATUREZA"), true);
        defineNumeros(r);
        r.Define("UNOR_Codigo", Layout::CodigoUnidade(g, r("UNOR_CODIGO")));
        // The commitment number goes together with the year of its own date, which the query
        // returns as ANOEMPENHO for this purpose alone.
        r.Define("EMP_Numero", Layout::NumeroSeis(r("EMP_NUMERO"), r("ANOEMPENHO")));
    }
};

// ---------------------------------------------------------------------------
// CONTRATO_FISCAL

static TConsulta ConsultaCONTRATO_FISCAL(const TGeracao &g)
{
    // The inspector is the contract's legal responsible person (CPFLEG).
    const QString sql = QStringLiteral("\nSELECT ") + colunasContrato(g) + QStringLiteral(",\n       ") +
                        g.PreparaSQL_CONV_NUMADITIVO() + QStringLiteral(R"(
       CT.CPFLEG AS CG_IDENTIFICACAO,
       '1' AS CONTF_TIPOPERIODO,
       CT.DTASSI AS CONTF_DATA
  FROM CONTRATOS CT
  LEFT JOIN CADCONV CV ON CV.NUMERO = CT.CODIGO
 WHERE )") + Layout::FiltroMes(QStringLiteral("CT.DTASSI")) +
                        Layout::FiltroEntidade(g, QStringLiteral("CT.EMPRESA"));
    // The table read here offers no period for the inspector, so the kind of period is the
    // constant '1' and its date is the signature date, the same date that selects the contract.
    return {sql, Layout::ParametrosMes(g, true)};
}

class TContratoFiscal : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaCONTRATO_FISCAL(g); }
    void Linha(TRegistro &r) override
    {
        TGeracao &g = r.g;
        g.VerificaCONT_NumAditivo(r("CONT_NATUREZA"), true);
        const QString cpf = r("CG_IDENTIFICACAO");
        // Erro does not leave the method, so a contract without the CPF is reported and its row is
        // still completed with what the mask gives for an empty text.
        if (Empty(cpf))
            r.Erro(QStringLiteral("CPF do Fiscal do Contrato não informado."),
                   QStringLiteral("Complete para o contrato: ") + r("CONT_NUMERO"));
        defineNumeros(r);
        // Punctuation is removed before the mask is applied, so a number typed with or without
        // dots and dash reaches it in the same form.
        r.Define("CG_Identificacao", MascaraCnpjCpfCei(OnlyDigit(cpf)));
    }
};

// ---------------------------------------------------------------------------
// CONTRATO_ACOMPANHAMENTO

static TConsulta ConsultaCONTRATO_ACOMPANHAMENTO(const TGeracao &g)
{
    // Follow-up documents of the contract types the court follows; those
    // of other types are exported but not listed.
    const QString sql = QStringLiteral(R"(
SELECT A.EMPRESA,
       A.CODIGO AS CONT_NUMERO,
       A.ANO AS CONT_ANO,
       A.TIPOCO AS CONT_TIPO,
       D.TERMO AS CONT_NUMADITIVO,
       B.DATADOC AS CONTAC_DATARELATORIO,
       B.NOME_ARQDIGITAL_QZV AS CONTAC_NOMEARQPDF)") +
                        kDocumentosContrato + QStringLiteral(R"(
 WHERE C.CODIGO_QZV = 3
   AND CAST(A.TIPOCO AS INTEGER) IN (2, 5, 6, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 21)
   AND )") + condicaoDocumentoDoMes() +
                        Layout::FiltroEntidade(g, QStringLiteral("A.EMPRESA"));
    // Kind 3 and the month condition are the same that Prepara gives to the export; change them
    // together, or rows and exported files stop matching. The type is compared as an integer, so
    // '05' and '5' are the same type, but TIPOCO must hold numeric text for the cast to work.
    return {sql, Layout::ParametrosMes(g)};
}

class TContratoAcompanhamento : public TArquivoLayout {
    void Prepara(TGeracao &g) override
    {
        // This exports kind 3 of every contract type, while the query lists only some of them. The
        // prefix CONTAC_ has the same stem as the CONTAC given to linhaDocumentoContrato below,
        // and the two must agree.
        exportaDocumentosContrato(g, QStringLiteral("3"), condicaoDocumentoDoMes(), QStringLiteral("CONTAC_"));
    }
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaCONTRATO_ACOMPANHAMENTO(g); }
    void Linha(TRegistro &r) override
    {
        // The row is left to the helper shared with the publication documents, which is told the
        // query column to read, the field to define, the name prefix and the error text. That text
        // ends at an open parenthesis, to be followed by the contract number.
        linhaDocumentoContrato(r, "CONTAC_NOMEARQPDF", "CONTAC_NomeArqPDF", QStringLiteral("CONTAC"),
                               QStringLiteral("Nome do Arquivo PDF do Contrato de Acompanhamento não esta de acordo "
                                              "com o Layout do QZV-QX (Contrato Nº : "));
    }
};

// ---------------------------------------------------------------------------
// PARALISACAO_RESCISAO_CONTRATO

static TConsulta ConsultaPARALISACAO_RESCISAO_CONTRATO(const TGeracao &g)
{
    // Suite kinds 1 and 2 are rescissions (court kind 2); any other kind a
    // paralysation (court kind 1), which has a deadline.
    const QString sql = QStringLiteral("\nSELECT DISTINCT ") + colunasContrato(g) + QStringLiteral(R"(,
       CT.DTANULA AS PRCONT_DATA,
       SUBSTRING(CT.MOTIANU FROM 1 FOR 120) AS PRCONT_MOTIVO,
       CASE WHEN CT.TIPOANU = '1' THEN '2'
            WHEN CT.TIPOANU = '2' THEN '2'
            ELSE '1' END AS PRCONT_TIPO,
       CT.DTPUBANU AS PRCONT_PRAZO
  FROM CONTRATOS CT
 WHERE )") + Layout::FiltroMes(QStringLiteral("CT.DTANULA")) +
                        Layout::FiltroEntidade(g, QStringLiteral("CT.EMPRESA"));
    // TIPOANU '1' and '2' both give PRCONT_TIPO '2'; anything else, null included, falls to the
    // ELSE and gives '1', which makes Linha demand a deadline. The deadline is read from DTPUBANU,
    // and the reason is cut to 120 characters.
    return {sql, Layout::ParametrosMes(g, true)};
}

class TParalisacaoRescisaoContrato : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaPARALISACAO_RESCISAO_CONTRATO(g); }
    void Linha(TRegistro &r) override
    {
        TGeracao &g = r.g;
        g.VerificaCONT_NumAditivo(r("CONT_NATUREZA"), true);
        // Built after VerificaCONT_NumAditivo because it reads the contract number from the run
        // object. Both error messages below end with it.
        const QString contrato = QStringLiteral(" (Contrato: ") + g.VarContNumero + QLatin1Char(')');
        QString prazo;
        // StrZero pads '1' to '01', so this is the paralysation case. A rescission skips the
        // block, and its deadline is neither demanded nor read.
        if (StrZero(2, r("PRCONT_TIPO")) == QLatin1String("01")) {
            if (Empty(r("PRCONT_PRAZO")))
                r.Erro(QStringLiteral("Data de Prazo do Contrato não pode ser vazia") + contrato, kResolverAnulacao);
            prazo = Ret(QStringLiteral("D"), r("PRCONT_PRAZO"), 10);
        }
        if (Empty(r("PRCONT_MOTIVO")))
            r.Erro(QStringLiteral("Motivo de Rescisão/Paralisação do Contrato não pode ser vazio") + contrato,
                   kResolverAnulacao);
        defineNumeros(r);
        // Defined in both cases: a rescission gets an empty deadline even when DTPUBANU is filled
        // in the contract.
        r.Define("PRCONT_Prazo", prazo);
    }
};

// ---------------------------------------------------------------------------
// EMPENHO_OBRA_PROJETO

static TConsulta ConsultaEMPENHO_OBRA_PROJETO(const TGeracao &g)
{
    // Every commitment row of the month on a work with an engineering type,
    // reversals included.
    const QString sql = QStringLiteral(R"(
SELECT B.EMPRESA,
       CASE WHEN C.QZVQX_TIPOENG = '03' THEN 2 ELSE 1 END AS EMPOP_TIPO,
       B.ORGAO AS ORG_CODIGO,
       B.UNIDADE AS UNOR_CODIGO,
       A.NEMPG AS EMP_NUMERO,
       EXTRACT(YEAR FROM A.DATAE) AS ANOEMPENHO,
       C.COD_ZOBRA AS EMPOP_CODIGO
  FROM DESPES A
 INNER JOIN DESDIS B ON B.FICHA = A.FICHA
 INNER JOIN CADOBRA C ON C.NUMERO = A.CODOBRA
 WHERE )") + Layout::FiltroMes(QStringLiteral("A.DATAE")) +
                        QStringLiteral("\n   AND C.QZVQX_TIPOENG IS NOT NULL") +
                        Layout::FiltroEntidade(g, QStringLiteral("B.EMPRESA"));
    // The inner join to CADOBRA leaves out commitments without a work. Unlike CONTRATO_EMPENHO
    // there is no test of TPEM and no DISTINCT, so rows of other commitment kinds and repeated
    // ones stay. Engineering type '03' gives EMPOP_TIPO 2 and the other types give 1. The entity
    // is tested on the allotment, as no contract is joined.
    return {sql, Layout::ParametrosMes(g)};
}

// The query returns no contract columns, so Linha calls neither VerificaCONT_NumAditivo nor
// defineNumeros, as the contract files do.
class TEmpenhoObraProjeto : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaEMPENHO_OBRA_PROJETO(g); }
    void Linha(TRegistro &r) override
    {
        r.Define("UNOR_Codigo", Layout::CodigoUnidade(r.g, r("UNOR_CODIGO")));
        r.Define("EMP_Numero", Layout::NumeroSeis(r("EMP_NUMERO"), r("ANOEMPENHO")));
    }
};

// Ties each layout name to the class that produces it; a new class needs its line here. The second
// name does not follow one rule of case, as CONTRATO_FISCAL and Empenho_Obra_projeto show, so copy
// it as it stands instead of deriving it from the first.
void RegistraAcompanhamentos()
{
    RegistraArquivo<TContratoApostilamento>(QStringLiteral("CONTRATO_APOSTILAMENTO"),
                                            QStringLiteral("Contrato_Apostilamento"));
    RegistraArquivo<TContratoDotacao>(QStringLiteral("CONTRATO_DOTACAO"), QStringLiteral("Contrato_Dotacao"));
    RegistraArquivo<TContratoEmpenho>(QStringLiteral("CONTRATO_EMPENHO"), QStringLiteral("CONTRATO_EMPENHO"));
    RegistraArquivo<TContratoFiscal>(QStringLiteral("CONTRATO_FISCAL"), QStringLiteral("CONTRATO_FISCAL"));
    RegistraArquivo<TContratoAcompanhamento>(QStringLiteral("CONTRATO_ACOMPANHAMENTO"),
                                             QStringLiteral("CONTRATO_ACOMPANHAMENTO"));
    RegistraArquivo<TParalisacaoRescisaoContrato>(QStringLiteral("PARALISACAO_RESCISAO_CONTRATO"),
                                                  QStringLiteral("PARALISACAO_RESCISAO_CONTRATO"));
    RegistraArquivo<TEmpenhoObraProjeto>(QStringLiteral("EMPENHO_OBRA_PROJETO"), QStringLiteral("Empenho_Obra_projeto"));
}
