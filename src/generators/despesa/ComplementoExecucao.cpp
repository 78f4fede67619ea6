// Supplements of the budget execution in the monthly load: UG_DESPESA and
// UG_RECEITA (the settled expenditure and the collected revenue of the
// managing units, entities of type 7 or 9, whatever entity the run is for),
// RECIBO_PAGTO_EVENTUAL (payments of occasional services settled against a
// receipt) and CONSIGNACAO (the year's movement of the consignment
// accounts, from their December balances).
#include "generators/despesa/GeradoresDespesa.h"

#include "engine/RegrasLayout.h"
#include "generators/despesa/DespesaComum.h"

#include "app/Funcoes.h"
#include "engine/Geracao.h"
#include "engine/uDadosZelbo2016.h"

// ---------------------------------------------------------------------------
// UG_DESPESA

static TConsulta ConsultaUG_DESPESA(const TGeracao &g)
{
    // Every managing unit of the database: no entity filter.
    const QString sql = QStringLiteral(R"(
SELECT C.EMPRESA,
       C.COD_QZV AS UG_CODIGO,
       B.FUNCAO AS FN_CODIGO,
       B.SUBFUNCAO AS SFN_CODIGO,
       A.CATEGORIA AS CTEC_CODIGO,
       A.GRUPO AS NDESP_CODIGO,
       A.MODALIDADE AS MDAP_CODIGO,
       A.ELEMENTO AS ELDE_CODIGO,
       EXTRACT(MONTH FROM V.DATAE) AS UGDESP_MESREFERENCIA,
       SUM(V.VADEM) AS UGDESP_VALOR
  FROM VIEWLIQ V
 INNER JOIN DESPES A ON A.PKEMP = V.PKEMP
 INNER JOIN DESDIS B ON B.FICHA = A.FICHA
 INNER JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA
 WHERE )") + Layout::FiltroMes(QStringLiteral("V.DATAE")) +
                        QStringLiteral(R"(
   AND B.EXTRA = 'N'
   AND C.TIPO IN (7, 9)
 GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9)");
    return {sql, Layout::ParametrosMes(g), false};
}

class TUGDespesa : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaUG_DESPESA(g); }
    void Linha(TRegistro &r) override
    {
        // The seven codes as written, joined.
        QStringList partes;
        for (const char *campo : {"UG_Codigo", "FN_Codigo", "SFN_Codigo", "CTEC_Codigo", "NDESP_Codigo", "MDAP_Codigo",
                                  "ELDE_Codigo"})
            partes << r.Campo(campo).AsString();
        r.Define("UGDESP_CodigoResumido", partes.join(QLatin1Char('.')));
    }
};

// ---------------------------------------------------------------------------
// UG_RECEITA

static TConsulta ConsultaUG_RECEITA(const TGeracao &g)
{
    // Every managing unit of the database: no entity filter. The revenue
    // code of origin when the suite records one.
    const QString sql = QStringLiteral(R"(
SELECT C.EMPRESA,
       C.COD_QZV AS UG_CODIGO,
       COALESCE(RT.CODRE_ORIGEM, B.CODRE) AS ESPRC_CODIGO,
       EXTRACT(MONTH FROM A.DTLAN) AS UGREC_MESREFERENCIA,
       SUM(A.VAREC) AS UGREC_VALOR
  FROM RECEIT A
 INNER JOIN RECDIS B ON B.FICHA = A.FICHA
  LEFT JOIN RECTAB RT ON RT.CODRE = B.CODRE
 INNER JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA
 WHERE )") + Layout::FiltroMes(QStringLiteral("A.DTLAN")) +
                        QStringLiteral(R"(
   AND B.EXTRA = 'N'
   AND C.TIPO IN (7, 9)
 GROUP BY 1, 2, 3, 4)");
    return {sql, Layout::ParametrosMes(g), false};
}

class TUGReceita : public TArquivoLayout {
    // The court's ESPECIFICACAO_RECEITA rows the codes resolve against.
    void Prepara(TGeracao &g) override { g.ArqZelbo(QStringLiteral("ESPECIFICACAO_RECEITA"), DMZelbo2016->CdsVer); }
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaUG_RECEITA(g); }
    void Linha(TRegistro &r) override { r.Define("ESPRC_Codigo", r.g.ProcuraReceitaManual(r("ESPRC_CODIGO"))); }
};

// ---------------------------------------------------------------------------
// RECIBO_PAGTO_EVENTUAL

static TConsulta ConsultaRECIBO_PAGTO_EVENTUAL(const TGeracao &g)
{
    // The payments of the settlements of the month made against a receipt
    // for the services and goods of the receipt elements. The description
    // is the name of the commitment's classification, or of last year's
    // when the current one has no name: one row per payment.
    const QString sql = QStringLiteral(R"(
SELECT DISTINCT
       DESDIS.EMPRESA,
       ORDPAG.ORDPGSEQ AS RPGPS_NUMERO,
       DESFOR.INSMF AS CG_IDENTIFICACAO,
       DESDIS.ORGAO AS ORG_CODIGO,
       DESDIS.UNIDADE AS UNOR_CODIGO,
       DESPES.NEMPG AS EMP_NUMERO,
       EXTRACT(YEAR FROM DESPES.DATAE) AS ANOEMPENHO,
       VIEWLIQ.NUMSUB AS LIQ_NUMERO,
       EXTRACT(YEAR FROM VIEWLIQ.DATAE) AS ANOLIQUIDACAO,
       VIEWVAPAG.DTPAG AS RCPGTOEV_DATAEMISSAO,
       COALESCE(CATEC.NOME, CATEC_ANT.NOME) AS RCPGTOEV_DESCRICAO,
       VIEWVAPAG.VAPAG AS RCPGTOEV_VALOR
  FROM VIEWVAPAG
 INNER JOIN DESPES ON DESPES.PKEMP = VIEWVAPAG.PKEMP
 INNER JOIN DESSUB ON DESSUB.PKEMP = VIEWVAPAG.PKEMP AND DESSUB.NUMSUB = VIEWVAPAG.NUMSUB
 INNER JOIN VIEWLIQ ON VIEWLIQ.PKEMP = DESSUB.PKEMP AND VIEWLIQ.NUMSUB = DESSUB.NUMLIQ
 INNER JOIN DESFOR ON DESFOR.CODIF = DESPES.CODIF
  LEFT JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA
  LEFT JOIN SUBORD ON SUBORD.PKEMP = DESSUB.PKEMP AND SUBORD.NUMSUB = DESSUB.NUMSUB
  LEFT JOIN ORDPAG ON ORDPAG.ORDPG = SUBORD.ORDPG
  LEFT JOIN TABCATEC CATEC ON CATEC.CATEC = DESPES.CATEC
  LEFT JOIN TABCATEC CATEC_ANT ON CATEC_ANT.CATEC = DESPES.CATEC_ANT
 WHERE )") + Layout::FiltroMes(QStringLiteral("VIEWLIQ.DATAE")) +
                        QStringLiteral(R"(
   AND DESDIS.EXTRA = 'N'
   AND VIEWLIQ.DOC LIKE '%RECIBO%'
   AND )") + categorias(QStringLiteral("DESPES"), elementosDocumentoHabil()) +
                        Layout::FiltroEntidade(g, QStringLiteral("DESDIS.EMPRESA")) + QStringLiteral(R"(
 ORDER BY 1, 2, 3, 4, 5, 6, 7, 8, 9)");
    return {sql, Layout::ParametrosMes(g)};
}

class TReciboPagtoEventual : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaRECIBO_PAGTO_EVENTUAL(g); }
    void Linha(TRegistro &r) override
    {
        TGeracao &g = r.g;
        g.VarCPFCNPJ = MascaraCnpjCpfCei(r("CG_IDENTIFICACAO"));
        r.Define("CG_Identificacao", g.VarCPFCNPJ);
        r.Define("UNOR_Codigo", Layout::CodigoUnidade(g, r("UNOR_CODIGO")));
        r.Define("EMP_Numero", Layout::NumeroSeis(r("EMP_NUMERO"), r("ANOEMPENHO")));
        r.Define("LIQ_Numero", Layout::NumeroSeis(r("LIQ_NUMERO"), r("ANOLIQUIDACAO")));
    }
};

// ---------------------------------------------------------------------------
// CONSIGNACAO

static TConsulta ConsultaCONSIGNACAO(const TGeracao &g)
{
    // The December balances of the consignment accounts (2188...) of the
    // extra-budgetary register, whatever the month of the load; the final
    // balance is reported as the cancellations of the year.
    const QString sql = QStringLiteral(R"(
SELECT A.UG AS EMPRESA,
       B.TITCO AS CONS_DESCRICAO,
       A.SALDO_INICIAL AS CONS_SALDOEXERCANTERIOR,
       A.CREDI AS CONS_INSCRICAOEXERCICIO,
       A.DEBIT AS CONS_PAGAMENTOEXERCICIO,
       A.SALDO_FINAL AS CONS_CANCELAMENTOEXERCICIO
  FROM CONPLA_QZV_MES A
 INNER JOIN CONPLA_QZV B ON B.BALCO = A.BALCO
 WHERE A.MES = 12
   AND B.BALCO LIKE '2188%'
   AND A.BALCO IN (SELECT X.BALCO_QZV FROM EXTRA X))") +
                        Layout::FiltroEntidade(g, QStringLiteral("A.UG")) + QStringLiteral(R"(
 ORDER BY A.UG, A.BALCO)");
    return {sql, Layout::ParametrosMes(g)};
}

class TConsignacao : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaCONSIGNACAO(g); }
    void Linha(TRegistro &r) override { r.DefineInteiro("CONS_NumSequencial", ++m_sequencia); }
    int m_sequencia = 0;
};

void RegistraComplementosExecucao()
{
    RegistraArquivo<TUGDespesa>(QStringLiteral("UG_DESPESA"), QStringLiteral("UG_Despesa"));
    RegistraArquivo<TUGReceita>(QStringLiteral("UG_RECEITA"), QStringLiteral("UG_Receita"));
    RegistraArquivo<TReciboPagtoEventual>(QStringLiteral("RECIBO_PAGTO_EVENTUAL"), QStringLiteral("Recibo_Pagto_Eventual"));
    RegistraArquivo<TConsignacao>(QStringLiteral("CONSIGNACAO"), QStringLiteral("CONSIGNACAO"));
}
