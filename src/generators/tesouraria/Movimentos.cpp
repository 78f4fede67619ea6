// Cash and bank movements: MOVIMENTO_CAIXA (the cash accounts of each
// entity, court accounts beginning with "1111101") and MOVIMENTO_BANCO (each
// bank account with orders, open in the month).
#include "generators/tesouraria/GeradoresTesouraria.h"

#include "generators/tesouraria/TesourariaComum.h"

#include "app/Funcoes.h"
#include "engine/Geracao.h"
#include "engine/RegrasLayout.h"
#include "engine/uDadosZelbo2016.h"

using namespace Tesouraria;

// ---------------------------------------------------------------------------
// MOVIMENTO_CAIXA

static TConsulta ConsultaMOVIMENTO_CAIXA(const TGeracao &g)
{
    if (CargaInicial(g)) {
        // The opening balance of the cash accounts: their orders of January
        // 1, credits minus debits.
        SqlParams p{{QStringLiteral("ABERTURA"), Abertura(g)}};
        ParametroEntidade(g, p);
        const QString sql = QStringLiteral(R"(
SELECT B.EMPRESA,
       0 AS MOVBC_VALDEBITO,
       0 AS MOVBC_VALCREDITO,
       SUM(A.CREDI) - SUM(A.DEBIT) AS MOVBC_SALDO
  FROM ORDCAI A
 INNER JOIN DESCON B ON B.CONTA = A.CONTA
 WHERE A.DTLAN = :ABERTURA
   AND B.BALCO_QZV LIKE '1111101%')") + Layout::FiltroEntidade(g, QStringLiteral("B.EMPRESA")) +
                            QStringLiteral(R"(
 GROUP BY B.EMPRESA)");
        return {sql, p};
    }
    // One record per entity: the month's debits and credits of its cash
    // lines in the ledger, and its balance at the end of the month, every
    // cash line up to then (opening lines included) debits minus credits.
    const QString sql = QStringLiteral(R"(
SELECT A.UG AS EMPRESA,
       COALESCE(SUM(IIF(A.DATAE >= :INICIO, A.DEBIT, 0)), 0) AS MOVBC_VALDEBITO,
       COALESCE(SUM(IIF(A.DATAE >= :INICIO, A.CREDI, 0)), 0) AS MOVBC_VALCREDITO,
       COALESCE(SUM(A.DEBIT), 0) - COALESCE(SUM(A.CREDI), 0) AS MOVBC_SALDO
  FROM CONDIA_QZV A
 WHERE A.BALCO LIKE '1111101%'
   AND A.DATAE < :FIM)") + Layout::FiltroEntidade(g, QStringLiteral("A.UG")) +
                        QStringLiteral(R"(
 GROUP BY A.UG)");
    return {sql, Layout::ParametrosMes(g)};
}

class TMovimentoCaixa : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaMOVIMENTO_CAIXA(g); }
    void Prepara(TGeracao &g) override { m_mes = CargaInicial(g) ? QStringLiteral("99") : g.Mes(); }
    void Linha(TRegistro &r) override { r.Define("MOVCX_MesReferencia", m_mes); }
    void Conclui(TGeracao &) override
    {
        // The file always has a record: without cash movement, zeros.
        ClientDataSet &ds = DMZelbo2016->Dataset(QStringLiteral("Movimento_Caixa"));
        if (ds.RecordCount() > 0)
            return;
        ds.Append();
        ds.FieldByName(QStringLiteral("MOVCX_MesReferencia")).SetAsString(Ret(QStringLiteral("S"), m_mes, 2));
        for (const char *campo : {"MOVCX_ValDebito", "MOVCX_ValCredito", "MOVCX_Saldo"})
            ds.FieldByName(QLatin1String(campo)).SetAsString(Ret(QStringLiteral("V"), QStringLiteral("0"), 17));
        ds.Post();
    }

    QString m_mes;
};

// ---------------------------------------------------------------------------
// MOVIMENTO_BANCO

static TConsulta ConsultaMOVIMENTO_BANCO(const TGeracao &g)
{
    // The bank accounts with orders that are open in the reference month
    // (January in the initial load): not closed before its first day, not
    // opened after its last.
    const bool inicial = CargaInicial(g);
    const QDate inicio = inicial ? Abertura(g) : Layout::InicioMes(g);
    SqlParams p{{QStringLiteral("INICIO"), inicio},
                {QStringLiteral("FIM"), inicio.isValid() ? inicio.addMonths(1) : QDate()},
                {QStringLiteral("INICIOANO"), Abertura(g)},
                {QStringLiteral("ABERTURA"), Abertura(g)}};
    ParametroEntidade(g, p);

    auto soma = [](const QString &expressao, const QString &periodo) {
        return QStringLiteral("(SELECT CAST(") + expressao +
               QStringLiteral(" AS NUMERIC(14, 2))\n          FROM ORDCAI AA\n         WHERE AA.CONTA = B.CONTA AND ") +
               periodo + QLatin1Char(')');
    };
    const QString saldo = QStringLiteral("COALESCE(SUM(AA.CREDI), 0) - COALESCE(SUM(AA.DEBIT), 0)");
    QString valores, condicao;
    if (inicial) {
        // The opening balance, as debit and as balance.
        const QString abertura = soma(saldo, QStringLiteral("AA.DTLAN = :ABERTURA"));
        valores = abertura + QStringLiteral(" AS MOVBC_VALDEBITO,\n       (0) AS MOVBC_VALCREDITO,\n       ") +
                  abertura + QStringLiteral(" AS MOVBC_SALDO");
        condicao = QStringLiteral("\n   AND B.DTLAN <= :ABERTURA");
    } else {
        const QString doMes = Layout::FiltroMes(QStringLiteral("AA.DTLAN"));
        valores = soma(QStringLiteral("COALESCE(SUM(AA.DEBIT), 0)"), doMes) + QStringLiteral(" AS MOVBC_VALDEBITO,\n       ") +
                  soma(QStringLiteral("COALESCE(SUM(AA.CREDI), 0)"), doMes) + QStringLiteral(" AS MOVBC_VALCREDITO,\n       ") +
                  soma(saldo, Layout::FiltroAteMes(QStringLiteral("AA.DTLAN"))) + QStringLiteral(" AS MOVBC_SALDO");
    }
    const QString sql = QStringLiteral("\nSELECT ") + ColunasConta(g, QStringLiteral("B")) +
                        QStringLiteral("\n       ") + valores + QStringLiteral(R"(
  FROM DESCON B
 WHERE B.BALCO NOT LIKE '3111%'
   AND EXISTS (SELECT 1 FROM ORDCAI A WHERE A.CONTA = B.CONTA)
   AND (B.DATA_ENCERRA IS NULL OR B.DATA_ENCERRA >= :INICIO)
   AND (B.DTLAN IS NULL OR B.DTLAN < :FIM))") +
                        condicao + Layout::FiltroEntidade(g, QStringLiteral("B.EMPRESA")) + QStringLiteral(R"(
 ORDER BY B.EMPRESA, B.BANCO, B.AGENCIA, B.CONTA)");
    return {sql, p};
}

class TMovimentoBanco : public TArquivoLayout {
    void Prepara(TGeracao &g) override
    {
        m_bancos.Carrega(g);
        m_mes = CargaInicial(g) ? QStringLiteral("99") : g.Mes();
    }
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaMOVIMENTO_BANCO(g); }
    void Linha(TRegistro &r) override
    {
        TTextosBanco t;
        t.bancoVazio = QStringLiteral("Codigo do Banco não pode ser vazio");
        t.bancoAusente = QStringLiteral("Codigo do Banco não encontrado nas Tabela de Bancos do Zelbo");
        t.agenciaVazia = QStringLiteral("Codigo do Agência não pode ser vazio");
        t.resolverBancoVazio = t.resolverBancoAusente = t.resolverAgenciaVazia = ManutencaoContas();
        VerificaBanco(r, m_bancos, r("BCO_CODIGO"), r("AGN_CODIGO"), t);
        DefineConta(r, "AGN_Codigo", "CCBCO_Numero", "CCBCO_Tipo", "AGN_CODIGO", "CCBCO_NUMERO", "CCBCO_TIPO");
        r.Define("MOVBC_MesReferencia", m_mes);
    }

    TBancos m_bancos;
    QString m_mes;
};

void RegistraMovimentos()
{
    RegistraArquivo<TMovimentoCaixa>(QStringLiteral("MOVIMENTO_CAIXA"), QStringLiteral("Movimento_Caixa"));
    RegistraArquivo<TMovimentoBanco>(QStringLiteral("MOVIMENTO_BANCO"), QStringLiteral("Movimento_Banco"));
}
