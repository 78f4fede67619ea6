// Bank reconciliation file: the items of every bank account of the entity
// still pending at the reconciliation date and the account's statement and
// book balances, as the suite's procedure CONCILIA gives them.
#include "generators/tesouraria/GeradoresTesouraria.h"

#include "generators/tesouraria/TesourariaComum.h"

#include "app/Funcoes.h"
#include "engine/Geracao.h"
#include "engine/RegrasLayout.h"

using namespace Tesouraria;

namespace {

// The kind of occurrence of each GRUPO of CONCILIA.
const char *const kTiposOcorrencia[] = {"1", "2", "4", "5", "3", "6"};

// The kind of occurrence as a CASE on A.GRUPO.
QString casoTipoOcorrencia()
{
    QString caso = QStringLiteral("CASE A.GRUPO");
    for (int grupo = 0; grupo < 6; ++grupo)
        caso += QStringLiteral(" WHEN %1 THEN '%2'").arg(grupo).arg(QLatin1String(kTiposOcorrencia[grupo]));
    return caso + QStringLiteral(" END");
}

bool saldo(const QString &tipo) { return tipo == QLatin1String("1") || tipo == QLatin1String("6"); }

} // namespace

QString Tesouraria::TipoOcorrencia(int grupo)
{
    return grupo >= 0 && grupo < 6 ? QLatin1String(kTiposOcorrencia[grupo]) : QString();
}

QString Tesouraria::DataConciliacao(const QString &tipoOcorrencia, const QString &data, bool cargaInicial,
                                    const QString &mes, const QString &ano)
{
    const QString tipo = tipoOcorrencia.trimmed();
    if (saldo(tipo))
        return cargaInicial ? QStringLiteral("01/01/") + ano
                            : PegaDia(mes, ano) + QLatin1Char('/') + mes + QLatin1Char('/') + ano;
    if (cargaInicial)
        return Ret(QStringLiteral("D"), data, 10);
    // An item of the month keeps its date; older ones are dated on the
    // first day of the month.
    const QString item = Ret(QStringLiteral("D"), data, 10);
    if (item.mid(6, 4) == ano && item.mid(3, 2) == mes)
        return item;
    return QStringLiteral("01/") + mes + QLatin1Char('/') + ano;
}

QStringList Tesouraria::ErrosDocumentoConciliacao(const QString &tipoOcorrencia, const QString &tipoDocumento,
                                                  const QString &numeroDocumento, const QString &data,
                                                  const QString &conta)
{
    QStringList erros;
    const QString tipo = tipoOcorrencia.trimmed();
    if (tipo.isEmpty() || !QStringLiteral("2,3,4,5").split(QLatin1Char(',')).contains(tipo))
        return erros;
    const QString onde = QStringLiteral(" referente a Conciliação Bancária de data \"") + data +
                         QStringLiteral("\" e Conta \"") + conta + QStringLiteral("\" não foi Informado");
    if (Empty(tipoDocumento))
        erros << QStringLiteral("O Tipo do Documento") + onde + QLatin1Char('.');
    if (Empty(numeroDocumento))
        erros << QStringLiteral("O Numero do Documento") + onde +
                     QStringLiteral(" e é Necessário para Tipos de Ocorrências 2,3,4,5.");
    return erros;
}

static TConsulta ConsultaCONCILIACAO_BANCARIA(const TGeracao &g)
{
    // The reconciliation at the end of the month (January 1 in the initial
    // load), of the bank accounts opened by then and open in the month:
    // not closed before its first day. In the initial load only the
    // accounts never closed.
    const bool inicial = CargaInicial(g);
    const QDate data = inicial ? Abertura(g) : Layout::FimMes(g).addDays(-1);
    SqlParams p{{QStringLiteral("DATA"), data},
                // An older balance line is dated thus (the date rule of the
                // file dates balances anew).
                {QStringLiteral("DATA_ANTERIOR"),
                 inicial ? Abertura(g) : QDate(g.Ano().toInt() - 1, 1, 31)}};
    QString abertas;
    if (inicial) {
        abertas = QStringLiteral("(B.DATA_ENCERRA IS NULL OR EXTRACT(MONTH FROM B.DATA_ENCERRA) >= :MES)");
        p.push_back({QStringLiteral("MES"), 99});
    } else {
        abertas = QStringLiteral("(B.DATA_ENCERRA IS NULL OR B.DATA_ENCERRA >= :INICIO)");
        p.push_back({QStringLiteral("INICIO"), Layout::InicioMes(g)});
    }
    ParametroEntidade(g, p);

    // The procedure is called once; each of its rows is taken by the parts
    // of the file it belongs to (P.N, in their order):
    // 1. cheques not cleared and deposits not credited;
    // 2. credits and debits of the statement not in the books;
    // 3. the balances, by their amounts...
    // 4. ... and by the balance itself.
    // Parts 1 to 3 leave out the rows without amount. The rows of one
    // account, kind and date in the order the database sorts them.
    const QString comValor = QStringLiteral(" AND (A.DEBIT <> 0 OR A.CREDI <> 0)");
    const QString partes = QStringLiteral("(P.N = 1 AND A.GRUPO IN (1, 4)") + comValor +
                           QStringLiteral(") OR (P.N = 2 AND A.GRUPO IN (2, 3)") + comValor +
                           QStringLiteral(") OR (P.N = 3 AND A.GRUPO IN (0, 5)") + comValor +
                           QStringLiteral(") OR (P.N = 4 AND A.GRUPO IN (0, 5))");
    const QString sql = QStringLiteral(R"(
SELECT * FROM (
SELECT B.EMPRESA,
       CASE P.N WHEN 4 THEN CASE WHEN EXTRACT(YEAR FROM A.DTLAN) = (SELECT CADCLI.MEXER FROM CADCLI) THEN A.DTLAN
                                 ELSE CAST(:DATA_ANTERIOR AS DATE) END
                ELSE A.DTLAN END AS CNBCO_DATA,
       )") + casoTipoOcorrencia() + QStringLiteral(R"( AS CNBCO_TIPOOCORRENCIA,
       CASE WHEN P.N <= 2 THEN CAST('1' AS VARCHAR(1)) ELSE CAST('' AS VARCHAR(1)) END AS CNBCO_TIPODOCUMENTO,
       CASE WHEN P.N <= 2 THEN COALESCE(A.CHEQN, '0') ELSE CAST('' AS VARCHAR(1)) END AS CNBCO_NUMERODOCUMENTO,
       CASE P.N WHEN 1 THEN CAST(A.CREDI AS NUMERIC(18, 2)) - CAST(A.DEBIT AS NUMERIC(18, 2))
                WHEN 4 THEN A.SALDO
                ELSE CAST(A.DEBIT AS NUMERIC(18, 2)) - CAST(A.CREDI AS NUMERIC(18, 2)) END AS CNBCO_VALOR,
       B.BANCO AS BCO_CODIGO,
       B.AGENCIA AS AGN_CODIGO,
       )") + Layout::ColunaContaCorrente(g, QStringLiteral("B")) +
                            QStringLiteral(R"( AS CCBCO_NUMERO,
       )") + Layout::TextoTipoConta(QStringLiteral("B")) + QStringLiteral(R"( AS CCBCO_TIPO,
       A.NOME AS CNBCO_DESCRICAO
  FROM CONCILIA(:DATA) A
 INNER JOIN DESCON B ON B.CONTA = A.CONTA
  LEFT JOIN ()") + Layout::TabelaDeNumeros(4) + QStringLiteral(R"() P ON )") + partes + QStringLiteral(R"(
 WHERE P.N IS NOT NULL
   AND B.BALCO NOT LIKE '3111%'
   AND )") + abertas + QStringLiteral(R"(
   AND B.DTLAN <= :DATA)") + Layout::FiltroEntidade(g, QStringLiteral("B.EMPRESA")) +
                            QStringLiteral(R"()
 ORDER BY 9, 3, 2)");
    return {sql, p};
}

class TConciliacaoBancaria : public TArquivoLayout {
    void Prepara(TGeracao &g) override
    {
        m_inicial = CargaInicial(g);
        m_mes = m_inicial ? QStringLiteral("99") : g.Mes();
    }
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaCONCILIACAO_BANCARIA(g); }
    void Linha(TRegistro &r) override
    {
        const QString tipo = r("CNBCO_TIPOOCORRENCIA");
        const QString data = r("CNBCO_DATA");
        for (const QString &erro : ErrosDocumentoConciliacao(tipo, r("CNBCO_TIPODOCUMENTO"),
                                                             r("CNBCO_NUMERODOCUMENTO"), data, r("CCBCO_NUMERO")))
            r.Erro(erro, QStringLiteral("Contas > Conta Corrente > 4 - Conciliação Bancária"));
        r.Define("CNBCO_Data", DataConciliacao(tipo, data, m_inicial, r.g.Mes(), r.g.Ano()));
        r.DefineInteiro("CNBCO_Sequencial", (QString::number(r.Linha()) + StrZero(4, m_mes)).toInt());
        DefineConta(r, "AGN_Codigo", "CCBCO_Numero", "CCBCO_Tipo", "AGN_CODIGO", "CCBCO_NUMERO", "CCBCO_TIPO");
    }

    bool m_inicial = false;
    QString m_mes;
};

void RegistraConciliacao()
{
    RegistraArquivo<TConciliacaoBancaria>(QStringLiteral("CONCILIACAO_BANCARIA"),
                                          QStringLiteral("Conciliacao_Bancaria"));
}
