// Transfers: between two bank accounts of the entity
// (TRANSFERENCIA_BANCARIA), realized between entities
// (TRANSFERENCIA_FINANCEIRA_RLZD, checked in December against the ledger
// movement file of the same run) and scheduled in the budget
// (TRANSFERENCIA_FINANCEIRA_PRVST).
#include "generators/tesouraria/GeradoresTesouraria.h"

#include "generators/tesouraria/TesourariaComum.h"

#include "app/Funcoes.h"
#include "engine/Geracao.h"
#include "engine/RegrasLayout.h"
#include "engine/uDadosZelbo2016.h"

#include <QFileInfo>

#include <cmath>

using namespace Tesouraria;

// ---------------------------------------------------------------------------
// TRANSFERENCIA_BANCARIA

static TConsulta ConsultaTRANSFERENCIA_BANCARIA(const TGeracao &g)
{
    // The account numbers: the bank account column of each account, or the
    // transfer's own account codes when the run names no such column.
    const bool contac = g.TipoContaCorrente() == QLatin1String("CONTAC");
    const QString origem = contac ? Layout::ColunaContaCorrente(g, QStringLiteral("ORIG")) : QStringLiteral("A.CONTAORIGEM");
    const QString destino =
        contac ? Layout::ColunaContaCorrente(g, QStringLiteral("DEST")) : QStringLiteral("A.CONTADESTINO");
    // Rows that agree in the first twelve columns are summed into one record: two rows of 100.00
    // and 50.00 under the same transfer number, accounts and date give 150.00. The numbers in
    // GROUP BY are positions in the select list, so a column added before the sum must be counted
    // there too. The inner joins drop a transfer when either account is not in DESCON, and the
    // entity filter looks at the origin account only.
    const QString sql = QStringLiteral(R"(
SELECT A.NTRANSF,
       ORIG.EMPRESA,
       ORIG.BANCO AS BCO_CODIGOORIGEM,
       ORIG.AGENCIA AS AGN_CODIGOORIGEM,
       )") + origem + QStringLiteral(R"( AS CCBCO_NUMEROORIGEM,
       )") + Layout::TextoTipoConta(QStringLiteral("ORIG")) + QStringLiteral(R"( AS CCBCO_TIPOORIGEM,
       DEST.BANCO AS BCO_CODIGODESTINO,
       DEST.AGENCIA AS AGN_CODIGODESTINO,
       )") + destino + QStringLiteral(R"( AS CCBCO_NUMERODESTINO,
       )") + Layout::TextoTipoConta(QStringLiteral("DEST")) + QStringLiteral(R"( AS CCBCO_TIPODESTINO,
       A.DTLAN AS TBANC_DATA,
       'TRANSFERENCIA ENTRE CONTAS ' AS TBANC_MOTIVO,
       SUM(A.VALOR) AS TBANC_VALOR
  FROM TRANSFERENCIA A
 INNER JOIN DESCON DEST ON DEST.CONTA = A.CONTADESTINO
 INNER JOIN DESCON ORIG ON ORIG.CONTA = A.CONTAORIGEM
 WHERE NOT ORIG.BALCO LIKE '3111%'
   AND NOT DEST.BALCO LIKE '3111%'
   AND )") + Layout::FiltroMes(QStringLiteral("A.DTLAN")) +
                        Layout::FiltroEntidade(g, QStringLiteral("ORIG.EMPRESA")) + QStringLiteral(R"(
 GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12
 ORDER BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12)");
    return {sql, Layout::ParametrosMes(g)};
}

// Each row carries two accounts, so the bank check and the account fields are done twice, once for
// the origin and once for the destination. The bank codes are loaded in Prepara, before the first
// row needs them.
class TTransferenciaBancaria : public TArquivoLayout {
    void Prepara(TGeracao &g) override { m_bancos.Carrega(g); }
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaTRANSFERENCIA_BANCARIA(g); }
    void Linha(TRegistro &r) override
    {
        const QString origem = r("CCBCO_NUMEROORIGEM");
        const QString destino = r("CCBCO_NUMERODESTINO");
        // Fills the bank texts for one account, with its number in the message so that the log
        // tells the two sides of a transfer apart. The agency texts are left to the caller,
        // because they differ between origin and destination. With agenciaSemDigito set, an agency
        // written as "-" counts as missing.
        auto textos = [](const QString &conta) {
            const QString comConta = QStringLiteral(" (Conta: ") + conta + QLatin1Char(')');
            TTextosBanco t;
            t.bancoVazio = QStringLiteral("Codigo do Banco não pode ser vazio") + comConta;
            t.bancoAusente = QStringLiteral("Codigo do Banco não encontrado nas Tabela de Bancos do Zelbo") + comConta;
            t.resolverBancoVazio = t.resolverBancoAusente = ManutencaoContas();
            t.agenciaSemDigito = true;
            return t;
        };
        // The origin's agency error names the account in the hint on where to fix it; the
        // destination's names it in the message itself.
        TTextosBanco t = textos(origem);
        t.agenciaVazia = QStringLiteral("Codigo do Agência não pode ser vazio");
        t.resolverAgenciaVazia = ManutencaoContas() + QStringLiteral(" (Conta: ") + origem + QLatin1Char(')');
        VerificaBanco(r, m_bancos, r("BCO_CODIGOORIGEM"), r("AGN_CODIGOORIGEM"), t);
        t = textos(destino);
        t.agenciaVazia = QStringLiteral("Codigo do Agência não pode ser vazio  (Conta: ") + destino + QLatin1Char(')');
        t.resolverAgenciaVazia = ManutencaoContas();
        VerificaBanco(r, m_bancos, r("BCO_CODIGODESTINO"), r("AGN_CODIGODESTINO"), t);

        // Both calls go through the same fields of g, and each writes its record fields before
        // returning. The destination comes second, so its agency, number and type are what remains
        // in g after the row.
        DefineConta(r, "AGN_CodigoOrigem", "CCBCO_NumeroOrigem", "CCBCO_TipoOrigem", "AGN_CODIGOORIGEM",
                    "CCBCO_NUMEROORIGEM", "CCBCO_TIPOORIGEM");
        DefineConta(r, "AGN_CodigoDestino", "CCBCO_NumeroDestino", "CCBCO_TipoDestino", "AGN_CODIGODESTINO",
                    "CCBCO_NUMERODESTINO", "CCBCO_TIPODESTINO");
    }

    TBancos m_bancos;
};

// ---------------------------------------------------------------------------
// TRANSFERENCIA_FINANCEIRA_RLZD

static TConsulta ConsultaTRANSFERENCIA_FINANCEIRA_RLZD(const TGeracao &g)
{
    // The transfers of the month granted by the run's entity (type 1, the
    // receiver's court code) and received by it (type 2, the grantor's).
    // ENTIDADE_CODIGO is the entity whose court code the row carries. For
    // every entity ("0") no transfer is the run's.
    auto parte = [](const char *tipo, const char *entidade, const char *codigo, const char *doCodigo) {
        // The placeholders are the type (%1), the column that must hold the run's entity (%2), the
        // joined entity that supplies the court code (%3) and the column of the other entity (%4).
        // For a transfer from entity 5 to entity 8, a run for 5 gets type 1 with the code of 8,
        // and a run for 8 gets type 2 with the code of 5. A date in March 2016 gives the period
        // "2016/03".
        return QStringLiteral(R"(
SELECT A.ENTIDADEORIGEM,
       A.ENTIDADEDESTINO,
       %1 AS TTRF_TIPO,
       A.DTLAN AS TRFREAL_DATA,
       %3.COD_QZV AS TRFREAL_COD_ENTIDADE,
       A.%4 AS ENTIDADE_CODIGO,
       A.TRANSFENTIDADE AS TRFREAL_NUMSEQUENCIAL,
       A.VALOR AS TRFREAL_VALOR,
       A.HISTO AS TRFREAL_FINALIDADE,
       CAST(EXTRACT(YEAR FROM A.DTLAN) || '/' || LPAD(EXTRACT(MONTH FROM A.DTLAN), 2, '0') AS VARCHAR(7))
           AS TRFREAL_COMPETENCIA
  FROM TRANSFENTIDADE A
 INNER JOIN TABEMPRESA B ON B.EMPRESA = A.ENTIDADEORIGEM
 INNER JOIN TABEMPRESA C ON C.EMPRESA = A.ENTIDADEDESTINO
 WHERE A.%2 = :ENTIDADE
   AND )")
                   .arg(QLatin1String(tipo), QLatin1String(entidade), QLatin1String(codigo),
                        QLatin1String(doCodigo)) +
               Layout::FiltroMes(QStringLiteral("A.DTLAN"));
    };
    // A transfer whose origin and destination are the same entity comes out of both parts, once as
    // type 1 and once as type 2.
    const QString sql = parte("1", "ENTIDADEORIGEM", "C", "ENTIDADEDESTINO") + QStringLiteral("\nUNION ALL") +
                        parte("2", "ENTIDADEDESTINO", "B", "ENTIDADEORIGEM");
    SqlParams p = Layout::ParametrosMes(g);
    p.push_back({QStringLiteral("ENTIDADE"), g.Entidade().trimmed().toInt()});
    return {sql, p, false};
}

// Reads a decimal text into whole units of 1/10000 without going through a floating point number,
// so that sums stay exact. "-1234.5" splits into "1234" and "5", the fraction is padded to "5000",
// and the result is -(12340000 + 5000) = -12345000. Only a point separates the fraction, and a
// blank text gives 0.
qint64 Tesouraria::DezMilesimos(const QString &valor)
{
    const QString t = valor.trimmed();
    const bool negativo = t.startsWith(QLatin1Char('-'));
    // The sign is cut off here and applied at the end; otherwise "-0.50" would lose it, as its
    // whole part is 0.
    const QString numero = negativo || t.startsWith(QLatin1Char('+')) ? t.mid(1) : t;
    const qsizetype ponto = numero.indexOf(QLatin1Char('.'));
    const QString inteira = OnlyDigit(ponto < 0 ? numero : numero.left(ponto));
    // The four zeros guarantee enough digits for the cut to four below. Digits after the fourth
    // are dropped, not rounded.
    const QString fracao = (ponto < 0 ? QString() : OnlyDigit(numero.mid(ponto + 1))) + QStringLiteral("0000");
    const qint64 unidades = inteira.toLongLong() * 10000 + fracao.left(4).toLongLong();
    return negativo ? -unidades : unidades;
}

namespace {

const QString kMovimentoContabil = QStringLiteral("MOVIMENTO_CONTA_CONTABIL_QZVQX");

// The same unit as DezMilesimos, for amounts that are already double: 12.34 gives 123400. Rounding
// matters because the product can fall just below the whole number, and cutting it would leave the
// total one unit short.
qint64 dezMilesimos(double valor) { return std::llround(valor * 10000.0); }

} // namespace

// In December the file is checked against the ledger: Prepara sums the ledger's movement, Linha
// sums the transfers as they are written, and Conclui compares the two. The totals start at zero
// with the object and are not reset by these methods, so the comparison holds for an object that
// serves one run.
class TTransferenciaRealizada : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaTRANSFERENCIA_FINANCEIRA_RLZD(g); }
    void Prepara(TGeracao &g) override;
    void Linha(TRegistro &r) override;
    void Conclui(TGeracao &g) override;

    // Set by Prepara and read by the other two steps; outside December nothing is summed or
    // compared.
    bool m_dezembro = false;
    // Totals in units of 1/10000: the ledger's movement of the month and the
    // transfers of this file.
    qint64 m_contabilConcedido = 0, m_contabilRecebido = 0;
    qint64 m_concedido = 0, m_recebido = 0;
};

void TTransferenciaRealizada::Prepara(TGeracao &g)
{
    m_dezembro = g.Mes() == QLatin1String("12");
    if (!m_dezembro)
        return;
    if (!QFileInfo::exists(g.CaminhoArquivo(kMovimentoContabil + QStringLiteral(".XML")))) {
        g.Advertencia = false;
        g.Log(QStringLiteral("Para Dezembro é necessário ter o xml \"MOVIMENTO_CONTA_CONTABIL_QZVQX\" gerado para "
                             "comparar o movimento devedor das Transferencias Financerias Concedidas e credor das "
                             "Transferencias Financeiras Recebidas."),
              QStringLiteral("Gere o Movimento_conta_contabil_QZVQX"), 0);
        // m_dezembro stays true here, so Conclui still compares, with ledger totals of zero. A
        // transfer total above zero is then logged as a difference as well.
        return;
    }
    // Movement of the month (type 2) of the granted and received transfer
    // accounts, as the ledger movement file of this run wrote it.
    g.AbreXML(kMovimentoContabil);
    // The fields are looked up once before the loop and read from whichever record the cursor is
    // on.
    ClientDataSet &mov = DMZelbo2016->CdsVer2;
    Field &conta = mov.FieldByName(QStringLiteral("ECQZV_Codigo"));
    Field &tipo = mov.FieldByName(QStringLiteral("TMC_Codigo"));
    Field &debito = mov.FieldByName(QStringLiteral("MCC_ValorDebito"));
    Field &credito = mov.FieldByName(QStringLiteral("MCC_ValorCredito"));
    for (mov.First(); !mov.Eof(); mov.Next()) {
        if (tipo.AsString() != QLatin1String("2"))
            continue;
        // The granted account counts by its debits and the received account by its credits. An
        // amount in the opposite column does not lower the total.
        if (conta.AsString() == QLatin1String("35112000000"))
            m_contabilConcedido += DezMilesimos(debito.AsString());
        else if (conta.AsString() == QLatin1String("45112000000"))
            m_contabilRecebido += DezMilesimos(credito.AsString());
    }
}

void TTransferenciaRealizada::Linha(TRegistro &r)
{
    if (Empty(r("TRFREAL_COD_ENTIDADE")))
        r.Erro(QStringLiteral("Codigo da Entidade(QZV QX) não foi encontrado (Entidade ZUNT: ") + r("ENTIDADE_CODIGO") +
                   QLatin1Char(')'),
               QStringLiteral("Módulo QZV-QX > Configurações > Entidade"));
    // A negative amount is a transfer the other way.
    const double valor = r.Valor("TRFREAL_VALOR");
    const bool concedida = r("TTRF_TIPO") == QLatin1String("1");
    const bool negativa = valor < 0;
    // A negative amount swaps the type, a positive one or zero keeps it. Type 1 with -50.00 gives
    // true != true, so it becomes type 2 with 50.00; type 2 with -50.00 gives false != true and
    // becomes type 1.
    const bool tipoConcedida = concedida != negativa;
    // The total is chosen by the final type and takes the amount without its sign, the same pair
    // the record receives below, so that Conclui compares what the file shows.
    if (m_dezembro)
        (tipoConcedida ? m_concedido : m_recebido) += dezMilesimos(std::fabs(valor));
    r.Define("TTRF_Tipo", tipoConcedida ? QStringLiteral("1") : QStringLiteral("2"));
    r.Define("TRFREAL_Valor", Layout::TextoValor(std::fabs(valor)));
}

void TTransferenciaRealizada::Conclui(TGeracao &g)
{
    if (!m_dezembro)
        return;
    g.Advertencia = false;
    // The comparison is exact to 1/10000: 1000.00 in the ledger against 999.99 here is 10000000
    // against 9999900 and is logged. The two checks are independent, so both messages can appear,
    // and neither changes the records.
    if (m_contabilConcedido != m_concedido)
        g.Log(QStringLiteral("O movimento contábil devedor de transferências financeiras concedidas (tabela "
                             "MOVIMENTO_CONTA_CONTABIL, contas 35112000000) deverá ser igual à soma das transferências "
                             "financeiras realizadas deste XML."),
              QStringLiteral("Verifique no Modulo Contas se foi concedidas transferencias de valores para outra "
                             "entidade."),
              0);
    if (m_contabilRecebido != m_recebido)
        g.Log(QStringLiteral("O movimento contábil devedor de transferências financeiras recebida (tabela "
                             "MOVIMENTO_CONTA_CONTABIL, contas 45112000000) deverá ser igual à soma das transferências "
                             "financeiras recebidas deste XML."),
              QStringLiteral("Verifique no Modulo Contas se foi recebida transferencias de valores de outras "
                             "entidades."),
              0);
}

// ---------------------------------------------------------------------------
// TRANSFERENCIA_FINANCEIRA_PRVST

static TConsulta ConsultaTRANSFERENCIA_FINANCEIRA_PRVST(const TGeracao &)
{
    // Every scheduled transfer of every entity: what it hands over (type 1)
    // and what it receives (type 2).
    const QString sql = QStringLiteral(R"(
SELECT CASE WHEN A.STATUS = 'À REPASSAR' THEN 1 ELSE 2 END AS TTRF_TIPO,
       B.COD_QZV AS TRFPREV_COD_ENTIDADE,
       B.TIPO,
       COALESCE(A.TOTAL, 0) AS TRFPREV_VALOR
  FROM CROTRAN A
 INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA
 WHERE A.TOTAL > 0
 ORDER BY A.EMPRESA, A.CODIGO)");
    // The query takes no parameters: neither the entity nor the month of the run limits it. Linha
    // leaves out the rows that do not belong in the file.
    return {sql, {}, false};
}

class TTransferenciaPrevista : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaTRANSFERENCIA_FINANCEIRA_PRVST(g); }
    void Linha(TRegistro &r) override
    {
        // Counted before the row can be ignored, so a schedule made up only of the entity's own
        // type 1 rows does not count as empty in Conclui.
        ++m_linhas;
        const QString codigo = r("TRFPREV_COD_ENTIDADE");
        // A blank code is tested first, so that it is reported and not compared with the run's own
        // code. The message is logged again for each such row.
        if (Empty(codigo)) {
            r.g.Advertencia = false;
            r.g.Log(QStringLiteral("Necessário parametrizar o Código de Entidade de Acordo com o ZELBO."),
                    QStringLiteral("Menu Configurações > Entidade > Aba Dados Entidade > Campo Código QZV/QX (Verifique "
                                   "se todas as entidades tem o código informado neste campo)."),
                    0);
        } else if (codigo == r.g.Codqzv() && r("TTRF_TIPO") == QLatin1String("1")) {
            // What the run's entity hands over is not a forecast of its own.
            r.Ignora();
        }
    }
    void Conclui(TGeracao &g) override
    {
        // The query keeps totals above zero only, so a schedule holding nothing but zero amounts
        // is reported as empty too.
        if (m_linhas > 0)
            return;
        g.Advertencia = false;
        g.Log(QStringLiteral("Transferencia Financeira Prevista esta sem lançamento e é necessário."),
              QStringLiteral("Orçamento > Cronograma > Cronograma de Transferencia Financeiras"),
              DMZelbo2016->CdsGeral.RecNo());
    }

    int m_linhas = 0;
};

// The classes above are named nowhere else in this unit; this is where each is tied to the file it
// makes.
void RegistraTransferencias()
{
    RegistraArquivo<TTransferenciaBancaria>(QStringLiteral("TRANSFERENCIA_BANCARIA"),
                                            QStringLiteral("Transferencia_Bancaria"));
    RegistraArquivo<TTransferenciaRealizada>(QStringLiteral("TRANSFERENCIA_FINANCEIRA_RLZD"),
                                             QStringLiteral("Transferencia_Financeira_Rlzd"));
    RegistraArquivo<TTransferenciaPrevista>(QStringLiteral("TRANSFERENCIA_FINANCEIRA_PRVST"),
                                            QStringLiteral("Transferencia_Financeira_Prvst"));
}
