// Reversed collections of the monthly load: ANULACAO_ESTORNO_REC_ARREC_BCO
// (reversals of receipts made into bank accounts) and
// ANULACAO_ESTORNO_REC_ARREC_OTR (of receipts made in cash). A reversal is a
// receipt of the month that names in NLANC_ANULA the receipt it cancels; the
// file carries the cancelled receipt's date and account, and the reversal's
// date, number and text, at every level of the revenue code. Whether the
// account is a bank's or the cash is the cancelled receipt's account.
#include "generators/receita/GeradoresReceita.h"

#include "generators/receita/NiveisReceita.h"
#include "generators/receita/ReceitaComum.h"

#include "app/Funcoes.h"
#include "engine/Geracao.h"
#include "engine/RegrasLayout.h"
#include "engine/uDadosZelbo2016.h"

using namespace Receita;

namespace {

// A the reversal, D the receipt it cancels, C the cancelled receipt's
// account.
QString origem(const TGeracao &g, const QString &rectab)
{
    return QStringLiteral(" FROM RECEIT A INNER JOIN RECDIS B ON B.FICHA = A.FICHA ") + rectab +
           QStringLiteral(" JOIN RECTAB RT ON RT.CODRE = B.CODRE "
                          "LEFT JOIN RECEIT D ON D.NLANC = A.NLANC_ANULA "
                          "INNER JOIN DESCON C ON C.CONTA = D.CONTA "
                          "WHERE B.EXTRA = 'N' AND A.NLANC_ANULA IS NOT NULL AND ") +
           Layout::FiltroMes(QStringLiteral("A.DTLAN")) + Layout::FiltroEntidade(g, QStringLiteral("B.EMPRESA"));
}

const QString kCodigo = QStringLiteral("COALESCE(RT.CODRE_ORIGEM, B.CODRE)");

} // namespace

// ---------------------------------------------------------------------------
// ANULACAO_ESTORNO_REC_ARREC_BCO

static TConsulta ConsultaANULACAO_ESTORNO_REC_ARREC_BCO(const TGeracao &g)
{
    const QString conta = Layout::ColunaContaCorrente(g, QStringLiteral("C"));
    const QString tipoConta = QStringLiteral("COALESCE(C.CLASSPI, 0) || '-' || SUBSTRING(C.BALCO FROM 1 FOR 4)");
    const QString doBanco = origem(g, QStringLiteral("INNER")) +
                            QStringLiteral(" AND NOT C.BALCO LIKE '3111%' AND A.VAREC < 0 "
                                           "AND NOT ((B.CODRE LIKE '1328%') AND (CAST(A.VAREC AS NUMERIC(14,2)) < 0))");
    const QString sql =
        UneNiveis(NiveisPorPosicao(kCodigo), [&](const TNivel &n) {
            return QStringLiteral("SELECT DISTINCT B.EMPRESA, D.DTLAN AS RCARB_DATA, C.BANCO AS BCO_CODIGO, "
                                  "C.AGENCIA AS AGN_CODIGO, ") +
                   tipoConta +
                   QStringLiteral(" AS CCBCO_TIPO, '1' AS AERAB_TIPO, C.BANCO AS BCO_CODIGOCREDORA, "
                                  "C.AGENCIA AS AGN_CODIGOCREDORA, ") +
                   conta + QStringLiteral(" AS CCBCO_NUMERO, ") + conta + QStringLiteral(" AS CCBCO_NUMEROCREDORA, ") +
                   tipoConta +
                   QStringLiteral(" AS CCBCO_TIPOCREDORA, A.DTLAN AS AERAB_DATA, A.NLANC AS AERAB_NUMSEQUENCIAL, "
                                  "A.HISTO AS AERAB_MOTIVO, CAST(") +
                   n.codigo + QStringLiteral(" AS VARCHAR(16)) AS ESPRC_CODIGO, ") + ColunasFonte(QStringLiteral("B")) +
                   QStringLiteral(", SUM(A.VAREC) * -1 AS RCARB_VALBANCO") + doBanco + CondicaoDoNivel(n) +
                   QStringLiteral(" GROUP BY 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19");
        }) +
        QStringLiteral(" ORDER BY 1,15,3,4,9,2");
    return {sql, Layout::ParametrosMes(g)};
}

namespace {

class TAnulacaoBanco : public TArquivoLayout {
    void Prepara(TGeracao &g) override
    {
        g.ArqZelbo(QStringLiteral("ESPECIFICACAO_RECEITA"), DMZelbo2016->CdsVer);
        VerificaReceitaAnulacaoDesconto(g, QStringLiteral("BANCO"));
    }
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaANULACAO_ESTORNO_REC_ARREC_BCO(g); }
    void Linha(TRegistro &r) override
    {
        TGeracao &g = r.g;
        const QString nivel = r("ESPRC_CODIGO");
        if (nivel == QLatin1String("1911.99.00.00")) {
            r.Ignora();
            return;
        }
        const QString codigo = g.ProcuraReceitaManual(nivel);
        g.CCBCO_TIPO = TGeracao::AchaTipoContaContabil(r("CCBCO_TIPO"));
        r.Define("ESPRC_Codigo", codigo);
        r.Define("AGN_Codigo", Layout::AgenciaBancaria(g, Ret(QStringLiteral("S"), r("AGN_CODIGO"), 10)));
        r.Define("CCBCO_Numero", Layout::ContaBancaria(g, Ret(QStringLiteral("S"), r("CCBCO_NUMERO"), 16)));
        r.Define("CCBCO_Tipo", g.CCBCO_TIPO);
        // The creditor account stays empty; the bank switch fills even an
        // empty agency and account with zeros.
        r.Define("AGN_CodigoCredora", Layout::AgenciaBancaria(g, QString()));
        r.Define("CCBCO_NumeroCredora", Layout::ContaBancaria(g, QString()));

        // A reversal is one row per key (its key holds the reversal's own
        // number): a repeat is left out.
        const auto campo = [&r](const char *nome) { return r.Campo(nome).AsString(); };
        const QString chave =
            Chave({codigo, campo("RCARB_Data"), campo("BCO_Codigo"), campo("AGN_Codigo"), campo("CCBCO_Numero"),
                   campo("CCBCO_Tipo"), campo("AERAB_Tipo"), campo("AERAB_Data"), campo("AERAB_NumSequencial")});
        if (m_chaves.Linha(chave)) {
            r.Ignora();
            return;
        }
        m_chaves.Guarda(chave, r.Grava());
    }

    TChaves m_chaves;
};

} // namespace

// ---------------------------------------------------------------------------
// ANULACAO_ESTORNO_REC_ARREC_OTR

static TConsulta ConsultaANULACAO_ESTORNO_REC_ARREC_OTR(const TGeracao &g)
{
    // Any sign, the yields of 1328 too, and codes without a row of their own
    // in RECTAB. The level code keeps the court code's sixteen characters
    // (1918.21.00.01.00).
    const QString doCaixa = origem(g, QStringLiteral("LEFT")) + QStringLiteral(" AND C.BALCO LIKE '3111%'");
    const QString sql = UneNiveis(NiveisPorPosicao(kCodigo), [&](const TNivel &n) {
                            return QStringLiteral("SELECT DISTINCT B.EMPRESA, D.DTLAN AS RCARB_DATA, "
                                                  "A.DTLAN AS AERAO_DATA, CAST(") +
                                   n.codigo + QStringLiteral(" AS VARCHAR(16)) AS CODRE, ") +
                                   ColunasFonte(QStringLiteral("B")) +
                                   QStringLiteral(", SUM(A.VAREC) * -1 AS RCARB_VALBANCO") + doCaixa +
                                   CondicaoDoNivel(n) + QStringLiteral(" GROUP BY 1,2,3,4,5,6,7,8");
                        }) +
                        QStringLiteral(" ORDER BY 1,2,3");
    return {sql, Layout::ParametrosMes(g)};
}

namespace {

class TAnulacaoCaixa : public TArquivoLayout {
    void Prepara(TGeracao &g) override
    {
        g.ArqZelbo(QStringLiteral("ESPECIFICACAO_RECEITA"), DMZelbo2016->CdsVer);
        VerificaReceitaAnulacaoDesconto(g, QStringLiteral("CAIXA"));
    }
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaANULACAO_ESTORNO_REC_ARREC_OTR(g); }
    void Linha(TRegistro &r) override
    {
        r.Define("ESPRC_Codigo", r.g.ProcuraReceitaManual(r("CODRE")));
        r.DefineInteiro("RCARO_Tipo", 1);
        r.Define("AERAO_Tipo", QStringLiteral("1"));
        r.Define("AERAO_Motivo", QStringLiteral("ANULAÇÃO DE RECEITA NO CAIXA "));
    }
};

} // namespace

void RegistraAnulacoes()
{
    RegistraArquivo<TAnulacaoBanco>(QStringLiteral("ANULACAO_ESTORNO_REC_ARREC_BCO"),
                                    QStringLiteral("ANULACAO_ESTORNO_REC_ARREC_BCO"));
    RegistraArquivo<TAnulacaoCaixa>(QStringLiteral("ANULACAO_ESTORNO_REC_ARREC_OTR"),
                                    QStringLiteral("ANULACAO_ESTORNO_REC_ARREC_OTR"));
}
