// The revenue files over the demonstration municipality (its January to
// May and its planning, see db/receita/demo.sql) and over small July
// fixtures written here (keys from 7001, codes 1911.70, 1918.70, 1918.80 that
// meet none of the demonstration's rows). Expected rows are typed from the
// fixtures' and the demonstration's own values.
#include "app/BaseDados.h"
#include "engine/Cadeias.h"
#include "engine/Execucao.h"
#include "generators/receita/GeradoresReceita.h"
#include "generators/receita/NiveisReceita.h"
#include "platform/AppDirs.h"
#include "platform/ClientDataSet.h"
#include "AmbienteGerador.h"
#include "TabelasZelbo.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QtTest>

#include <functional>

using Montagem = std::function<void()>;
Q_DECLARE_METATYPE(Montagem)

namespace {

const QString kPlanejamento = QStringLiteral("PEÇAS DE PLANEJAMENTO");

void sql(const QString &s) { DM->Conexao.Exec(s); }

// A revenue code of the fixtures: its court code and, when given, its
// hierarchy (N1 to N7 as the start-up repair would write them).
void codigo(const QString &codre, const QString &origem, const QStringList &niveis = {})
{
    QString colunas = QStringLiteral("CODRE, NOMRE, CODRE_ORIGEM, VALIDO");
    QString valores = QStringLiteral("'%1', 'RECEITA DE TESTE', '%2', 'S'").arg(codre, origem);
    for (int i = 0; i < niveis.size(); ++i) {
        colunas += QStringLiteral(", N%1").arg(i + 1);
        valores += QStringLiteral(", '%1'").arg(niveis.at(i));
    }
    sql(QStringLiteral("INSERT INTO RECTAB (%1) VALUES (%2)").arg(colunas, valores));
}

// A budget revenue row of both sides (forecast and execution), sources
// 0.1.00.<destino>.
void ficha(int ficha, int empresa, const QString &codre, double orcado = 0,
           const QString &destino = QStringLiteral("100000"))
{
    for (const char *tabela : {"RECORC", "RECDIS"})
        sql(QStringLiteral("INSERT INTO %1 (FICHA, EMPRESA, CODRE, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, TOTOR%2) "
                           "VALUES (%3, %4, '%5', '0', '1', '00', '%8', %6%7)")
                .arg(QLatin1String(tabela), QLatin1String(qstrcmp(tabela, "RECDIS") == 0 ? ", EXTRA" : ""))
                .arg(ficha)
                .arg(empresa)
                .arg(codre)
                .arg(orcado)
                .arg(QLatin1String(qstrcmp(tabela, "RECDIS") == 0 ? ", 'N'" : ""))
                .arg(destino));
}

// A receipt; account 1 is the municipality's bank, 2 its cash.
void receita(int nlanc, int ficha, int conta, const char *data, double valor, int anula = 0)
{
    sql(QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, CONTA, DTLAN, VAREC, HISTO, NLANC_ANULA) "
                       "VALUES (%1, %2, %3, '%4', %5, 'RECEITA DE TESTE', %6)")
            .arg(nlanc)
            .arg(ficha)
            .arg(conta)
            .arg(QLatin1String(data))
            .arg(valor)
            .arg(anula ? QString::number(anula) : QStringLiteral("NULL")));
}

QStringList logs() { return AmbienteGerador::logs(); }

QStringList ordenadas(QStringList l)
{
    l.sort();
    return l;
}

// The bank file's row of the municipality's bank account.
QString banco(const QString &codigo, const QString &data, const QString &valor,
              const QString &destino = QStringLiteral("100000"))
{
    return codigo + QLatin1Char('|') + data + QStringLiteral("|001|1234-5|12345-6|1|") + valor +
           QStringLiteral("|0|1|00|") + destino + QLatin1Char('|');
}

QString caixa(const QString &codigo, const QString &data, const QString &valor,
              const QString &destino = QStringLiteral("100000"))
{
    return codigo + QLatin1Char('|') + data + QStringLiteral("|1|") + valor + QStringLiteral("|0|1|00|") + destino +
           QLatin1Char('|');
}

// The eight files of the family.
const QStringList kArquivos = {"ANULACAO_ESTORNO_REC_ARREC_BCO", "ANULACAO_ESTORNO_REC_ARREC_OTR",
                               "LRF_CRONOGRAMA_DESEMBOLSO",      "LRF_META_ARRECADACAO",
                               "PREVISAO_RECEITA",               "RECEITA_ARRECADADA_BCO",
                               "RECEITA_ARRECADADA_OUTROS",      "RECEITA_RESSARCIMENTO"};

const QStringList kNiveisMultas = {QStringLiteral("1.0.0.0.00.00.00"), QStringLiteral("1.9.0.0.00.00.00"),
                                   QStringLiteral("1.9.1.0.00.00.00"), QStringLiteral("1.9.1.8.00.00.00"),
                                   QStringLiteral("1.9.1.8.21.00.00"), QStringLiteral("1.9.1.8.21.00.00"),
                                   QStringLiteral("1.9.1.8.21.00.00")};

// Entity 9's only revenue code: fines of other origins (a suite code of
// their own, with its hierarchy), 1000,00 forecast and `orcado` budgeted.
void previsaoDeTeste(double orcado)
{
        codigo(QStringLiteral("1918.70.00.00.00"), QStringLiteral("1918.21.00.00.00"), kNiveisMultas);
        sql(QStringLiteral("INSERT INTO PREREC (CODRE, TOTAL) VALUES ('1918.70.00.00.00', 1000)"));
        sql(QStringLiteral("INSERT INTO RECORC (FICHA, EMPRESA, CODRE, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, TOTOR) "
                           "VALUES (7001, 9, '1918.70.00.00.00', '0', '1', '00', '100000', %1)").arg(orcado));
}

} // namespace

class TstReceita : public QObject {
    Q_OBJECT

    AmbienteGerador m_a;
    TGeracao &m_g = m_a.g;

    TValoresExecucao mes(int m, const QString &entidade = QStringLiteral("1")) const
    {
        TValoresExecucao v = m_a.mensal(Cadeias::ItensMeses().at(m - 1), entidade);
        v.GerarSemRegistros = true;
        return v;
    }
    TValoresExecucao planejamento(const QString &entidade) const
    {
        TValoresExecucao v = mes(1, entidade);
        v.TipoPasta = kPlanejamento;
        v.Mes = v.Dia = QStringLiteral("00");
        v.Bimestre = QStringLiteral("01");
        v.MesItem.clear();
        return v;
    }

    void roda(const QStringList &metodos, const TValoresExecucao &v, TObservadorGeracao *observador = nullptr)
    {
        m_a.executa(metodos, v, kArquivos, observador);
    }
    bool existe(const QString &arquivo) const { return QFile::exists(m_a.arquivo(arquivo + QStringLiteral(".XML"))); }
    QStringList linhas(const QString &arquivo, const QStringList &campos = {}) const
    {
        return m_a.linhas(arquivo + QStringLiteral(".XML"), campos);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_a.abre();
        RegistraGeradoresReceita();
        InstalaTabelasZelbo();
    }

    void init() { m_a.novaSaida(); }

    void cleanup()
    {
        m_g.Termina();
        for (const char *s : {"DELETE FROM RECALP WHERE NLANC > 7000", "DELETE FROM RECEIT WHERE NLANC > 7000",
                              "DELETE FROM RECDIS WHERE FICHA > 7000", "DELETE FROM RECORC WHERE FICHA > 7000",
                              "DELETE FROM PREREC WHERE CODRE IN ('1911.70.00.00.00', '1918.70.00.00.00', "
                              "'1918.80.00.00.00')",
                              "DELETE FROM RECTAB WHERE CODRE IN ('1911.70.00.00.00', '1918.70.00.00.00', "
                              "'1918.80.00.00.00')"})
            sql(QLatin1String(s));
    }

    // The three roll-ups as the database computes them: code -> level
    // number and code of every level the code reaches.
    void niveis_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QStringList>("esperados");
        QTest::newRow("posições, 1932.99.51.01")
            << "posicao" << "1932.99.51.01"
            << QStringList{"1:1932.99.51.01", "2:1932.99.51.00", "3:1932.99.00.00", "4:1932.00.00.00",
                           "5:1930.00.00.00", "6:1900.00.00.00", "7:1000.00.00.00"};
        QTest::newRow("posições, 1932.99.00.00 without levels 1 and 2")
            << "posicao" << "1932.99.00.00"
            << QStringList{"3:1932.99.00.00", "4:1932.00.00.00", "5:1930.00.00.00", "6:1900.00.00.00",
                           "7:1000.00.00.00"};
        QTest::newRow("posições, sixteen characters rolled to thirteen")
            << "posicao" << "1918.21.00.00.00"
            << QStringList{"3:1918.21.00.00", "4:1918.00.00.00", "5:1910.00.00.00", "6:1900.00.00.00",
                           "7:1000.00.00.00"};
        QTest::newRow("posições, sixteen characters kept at level 1")
            << "posicao" << "1918.21.00.01.00"
            << QStringList{"1:1918.21.00.01.00", "3:1918.21.00.00", "4:1918.00.00.00", "5:1910.00.00.00",
                           "6:1900.00.00.00", "7:1000.00.00.00"};
        QTest::newRow("posições, deduction 9325.01")
            << "posicao" << "9325.01.00.00.00"
            << QStringList{"3:9325.01.00.00", "4:9325.00.00.00", "5:9320.00.00.00", "6:9300.00.00.00",
                           "7:9000.00.00.00"};
        QTest::newRow("posições, 1100.00.00.00") << "posicao" << "1100.00.00.00"
                                                 << QStringList{"6:1100.00.00.00", "7:1000.00.00.00"};
        QTest::newRow("prefixos, 1932.99.51.01")
            << "prefixo" << "1932.99.51.01"
            << QStringList{"1:1", "2:19", "3:193", "4:1932", "5:1932.99", "6:1932.99.51", "7:1932.99.51.01"};
        QTest::newRow("prefixos, zeros left out") << "prefixo" << "1102.00.00.00"
                                                  << QStringList{"1:1", "2:11", "4:1102"};
        QTest::newRow("prefixos, 1911.99 as it is")
            << "prefixo" << "1911.99.01.00"
            << QStringList{"1:1", "2:19", "3:191", "4:1911", "5:1911.99", "6:1911.99.01"};
        QTest::newRow("prefixos of the former classification, 1911.99 as 1911.00")
            << "antiga" << "1911.99.01.00"
            << QStringList{"1:1", "2:19", "3:191", "4:1911", "5:1911.00", "6:1911.99.01"};
    }
    void niveis()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, codigo);
        QFETCH(QStringList, esperados);
        const QString x = QStringLiteral("CAST(:X AS VARCHAR(16))");
        const Receita::TNiveis n = tipo == QLatin1String("posicao") ? Receita::NiveisPorPosicao(x)
                                                                    : Receita::NiveisPorPrefixo(x, tipo == "antiga");
        const QString s = Receita::UneNiveis(n, [](const Receita::TNivel &nivel) {
            return QStringLiteral("SELECT %1 AS NIVEL, CAST(%2 AS VARCHAR(16)) AS CODIGO FROM RDB$DATABASE WHERE 1 = 1")
                       .arg(nivel.numero)
                       .arg(nivel.codigo) +
                   Receita::CondicaoDoNivel(nivel);
        }) + QStringLiteral(" ORDER BY 1");
        QSqlQuery q = DM->Conexao.Exec(s, {{QStringLiteral("X"), codigo}});
        QStringList obtidos;
        while (q.next())
            obtidos << q.value(0).toString() + QLatin1Char(':') + q.value(1).toString();
        QCOMPARE(obtidos, esperados);
    }

    // March of the municipality: bank receipts to the bank file, cash
    // receipts to the cash file, at every level of their court code. The
    // loss of the social-security fund's investments (-20,00) is reported at
    // 9000, 9300 and 9320, where the deduction of the bank yield of the same
    // day and account (-30,00) reaches too: one row each with both amounts.
    void arrecadacaoDeMarco()
    {
        roda({QStringLiteral("RECEITA_ARRECADADA_BCO"), QStringLiteral("RECEITA_ARRECADADA_OUTROS")}, mes(3));
        QCOMPARE(logs(), QStringList());
        const QString d8 = QStringLiteral("08/03/2016"), d10 = QStringLiteral("10/03/2016"),
                      d15 = QStringLiteral("15/03/2016");
        const QString multa = QStringLiteral("300.00"), fpm = QStringLiteral("410000.00"),
                      iptu = QStringLiteral("15400.00");
        QCOMPARE(linhas(QStringLiteral("RECEITA_ARRECADADA_BCO")),
                 QStringList({banco("1.0.0.0.00.00.00", d8, multa),   banco("1.0.0.0.00.00.00", d10, fpm),
                              banco("1.0.0.0.00.00.00", d15, iptu),   banco("1.1.0.0.00.00.00", d15, iptu),
                              banco("1.1.1.0.00.00.00", d15, iptu),   banco("1.1.1.2.00.00.00", d15, iptu),
                              banco("1.1.1.2.02.00.00", d15, iptu),   banco("1.7.0.0.00.00.00", d10, fpm),
                              banco("1.7.2.0.00.00.00", d10, fpm),    banco("1.7.2.1.00.00.00", d10, fpm),
                              banco("1.7.2.1.01.00.00", d10, fpm),    banco("1.7.2.1.01.02.00", d10, fpm),
                              banco("1.9.0.0.00.00.00", d8, multa),   banco("1.9.1.0.00.00.00", d8, multa),
                              banco("1.9.1.8.00.00.00", d8, multa),   banco("1.9.1.8.21.00.00", d8, multa),
                              banco("9.0.0.0.00.00.00", d15, "50.00"), banco("9.3.0.0.00.00.00", d15, "50.00"),
                              banco("9.3.2.0.00.00.00", d15, "50.00"), banco("9.3.2.5.00.00.00", d15, "30.00"),
                              banco("9.3.2.5.01.00.00", d15, "30.00")}));
        QCOMPARE(linhas(QStringLiteral("RECEITA_ARRECADADA_OUTROS")),
                 QStringList({caixa("1.0.0.0.00.00.00", d8, "150.00"), caixa("1.9.0.0.00.00.00", d8, "150.00"),
                              caixa("1.9.1.0.00.00.00", d8, "50.00"), caixa("1.9.1.8.00.00.00", d8, "50.00"),
                              caixa("1.9.1.8.21.00.00", d8, "50.00"), caixa("1.9.3.0.00.00.00", d8, "100.00"),
                              caixa("1.9.3.2.00.00.00", d8, "100.00"), caixa("1.9.3.2.99.00.00", d8, "100.00"),
                              caixa("1.9.3.2.99.51.00", d8, "100.00"), caixa("1.9.3.2.99.51.01", d8, "100.00")}));
    }

    // A receipt whose level code is 1911.99.00.00 has no row at that level
    // in either collection file, and the code is not even looked up; its
    // other levels are written. A negative yield of 1328 on a cash account
    // is in neither file.
    void codigoIgnoradoERendimentoNoCaixa()
    {
        codigo(QStringLiteral("1911.70.00.00.00"), QStringLiteral("1911.99.00.00"));
        ficha(7001, 1, QStringLiteral("1911.70.00.00.00"));
        ficha(7002, 1, QStringLiteral("1328.00.00.00.00"));
        receita(7001, 7001, 1, "2016-07-05", 10);
        receita(7002, 7001, 2, "2016-07-05", 10);
        receita(7003, 7002, 2, "2016-07-06", -20);
        TValoresExecucao v = mes(7);
        v.FazComErros = true; // the court's table lacks 1911: the files are looked at all the same
        roda({QStringLiteral("RECEITA_ARRECADADA_BCO"), QStringLiteral("RECEITA_ARRECADADA_OUTROS")}, v);

        QVERIFY(logs().join(QLatin1Char('\n')).contains(QStringLiteral("\"1911.00.00.00\"")));
        QVERIFY(!logs().join(QLatin1Char('\n')).contains(QStringLiteral("1911.99")));
        const QStringList campos = {QStringLiteral("ESPRC_Codigo")};
        QCOMPARE(linhas(QStringLiteral("RECEITA_ARRECADADA_BCO"), campos),
                 QStringList({"1.0.0.0.00.00.00", "1.9.0.0.00.00.00", "1.9.1.0.00.00.00"}));
        QCOMPARE(linhas(QStringLiteral("RECEITA_ARRECADADA_OUTROS"), campos),
                 QStringList({"1.0.0.0.00.00.00", "1.9.0.0.00.00.00", "1.9.1.0.00.00.00", "1.9.1.1.00.00.00"}));
    }

    // Two entities in a run for every entity, one day, code, account and
    // source: one row of each file per level, with both amounts.
    void chaveRepetidaSomaOValor()
    {
        ficha(7001, 2, QStringLiteral("1918.21.00.00.00"));
        receita(7001, 82, 1, "2016-07-08", 70);
        receita(7002, 7001, 1, "2016-07-08", 30);
        receita(7003, 82, 2, "2016-07-08", 5);
        receita(7004, 7001, 2, "2016-07-08", 6);
        TValoresExecucao v = mes(7, QStringLiteral("0"));
        v.FazComErros = true; // the chamber's deduction without court code
        roda({QStringLiteral("RECEITA_ARRECADADA_BCO"), QStringLiteral("RECEITA_ARRECADADA_OUTROS")}, v);
        const QString d = QStringLiteral("08/07/2016");
        QStringList bancos, caixas;
        for (const char *c : {"1.0.0.0.00.00.00", "1.9.0.0.00.00.00", "1.9.1.0.00.00.00", "1.9.1.8.00.00.00",
                              "1.9.1.8.21.00.00"}) {
            bancos << banco(QLatin1String(c), d, QStringLiteral("100.00"));
            caixas << caixa(QLatin1String(c), d, QStringLiteral("11.00"));
        }
        QCOMPARE(linhas(QStringLiteral("RECEITA_ARRECADADA_BCO")), bancos);
        QCOMPARE(linhas(QStringLiteral("RECEITA_ARRECADADA_OUTROS")), caixas);
    }

    // Two suite codes of fines with one court code, on one day: the first
    // in two sources, the second (whose hierarchy has no level 4 of its
    // own: N3 = N4) in one. At each level the amounts of a source are
    // summed; at level 4 (1918.00.00.00) the bank file takes only the first
    // code's amounts, the cash file both. (The rows of one code, day and
    // account come in the order the database sorts them.)
    void niveisEFontesDaArrecadacao()
    {
        QStringList semNivel4 = kNiveisMultas;
        semNivel4[3] = semNivel4[2];
        codigo(QStringLiteral("1918.70.00.00.00"), QStringLiteral("1918.21.00.00.00"), kNiveisMultas);
        codigo(QStringLiteral("1918.80.00.00.00"), QStringLiteral("1918.21.00.00.00"), semNivel4);
        ficha(7001, 1, QStringLiteral("1918.70.00.00.00"), 0, QStringLiteral("101000"));
        ficha(7002, 1, QStringLiteral("1918.70.00.00.00"));
        ficha(7003, 1, QStringLiteral("1918.80.00.00.00"));
        receita(7001, 7001, 1, "2016-07-05", 20);
        receita(7002, 7002, 1, "2016-07-05", 10);
        receita(7003, 7003, 1, "2016-07-05", 40);
        receita(7004, 7001, 2, "2016-07-05", 6);
        receita(7005, 7002, 2, "2016-07-05", 5);
        receita(7006, 7003, 2, "2016-07-05", 7);
        roda({QStringLiteral("RECEITA_ARRECADADA_BCO"), QStringLiteral("RECEITA_ARRECADADA_OUTROS")}, mes(7));
        QCOMPARE(logs(), QStringList());
        const QString d = QStringLiteral("05/07/2016"), outra = QStringLiteral("101000");
        QStringList bancos, caixas;
        for (const char *c : {"1.0.0.0.00.00.00", "1.9.0.0.00.00.00", "1.9.1.0.00.00.00", "1.9.1.8.00.00.00",
                              "1.9.1.8.21.00.00"}) {
            const bool nivel4 = qstrcmp(c, "1.9.1.8.00.00.00") == 0;
            bancos << banco(QLatin1String(c), d, nivel4 ? QStringLiteral("10.00") : QStringLiteral("50.00"))
                   << banco(QLatin1String(c), d, QStringLiteral("20.00"), outra);
            caixas << caixa(QLatin1String(c), d, QStringLiteral("12.00"))
                   << caixa(QLatin1String(c), d, QStringLiteral("6.00"), outra);
        }
        QCOMPARE(ordenadas(linhas(QStringLiteral("RECEITA_ARRECADADA_BCO"))), ordenadas(bancos));
        QCOMPARE(ordenadas(linhas(QStringLiteral("RECEITA_ARRECADADA_OUTROS"))), ordenadas(caixas));
    }

    // The forecast of the planning pieces against the budget: 1000,00
    // forecast, 900,00 budgeted. The current classification warns and
    // writes the file, the former one refuses it.
    void previsaoContraOrcamento_data()
    {
        QTest::addColumn<QString>("metodo");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("esperadas");
        QStringList esperadas;
        for (int i = 0; i < 5; ++i)
            esperadas << kNiveisMultas.at(i) + QStringLiteral("|00|1000.00|1|0|1|00|100000|");
        QTest::newRow("current") << "PREVISAO_RECEITA_NOVO" << "ADVERTENCIA" << esperadas;
        QTest::newRow("former") << "PREVISAO_RECEITA" << "ERRO" << QStringList();
    }
    void previsaoContraOrcamento()
    {
        QFETCH(QString, metodo);
        QFETCH(QString, status);
        QFETCH(QStringList, esperadas);
        previsaoDeTeste(900);
        roda({metodo}, planejamento(QStringLiteral("9")));
        QCOMPARE(logs(), QStringList({status + QStringLiteral("|Receitas orçamentárias lançadas no periodo esta "
                                                             "divergentes com a receita.|Receita = 1.0.0.0.00.00.00 - "
                                                             "PREV. RECEITA = 1.000,00 - RECEITA ORÇAM. = 900,00")}));
        QCOMPARE(existe(QStringLiteral("PREVISAO_RECEITA")), !esperadas.isEmpty());
        if (!esperadas.isEmpty())
            QCOMPARE(linhas(QStringLiteral("PREVISAO_RECEITA")), esperadas);
    }

    // The monthly forecast of the current classification: a zero row of
    // kind 2 for every level and source of the budget; a change of the
    // month takes the place of the zero row of its key (counted as a repeat
    // on the window), a negative change is a row of kind 3 of its own; an
    // entity without budget has no row and a warning.
    void previsaoDoMes_data()
    {
        QTest::addColumn<double>("alteracao");
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<QStringList>("esperadas");
        QTest::addColumn<QString>("repetidas");
        QTest::addColumn<QStringList>("log");
        const auto linhas = [](const QString &valor, const QString &tipo, int niveis = 5) {
            QStringList l;
            for (int i = 0; i < niveis; ++i)
                l << kNiveisMultas.at(i) + QStringLiteral("|07|") + valor + QLatin1Char('|') + tipo +
                         QStringLiteral("|0|1|00|100000|");
            return l;
        };
        QTest::newRow("no change") << 0.0 << "9" << linhas("0.00", "2") << "" << QStringList();
        QTest::newRow("a rise") << 250.0 << "9" << linhas("250.00", "2")
                                << "5 Conta Ignorada duplicada - Conta: 1.9.1.8.21.00.00" << QStringList();
        QTest::newRow("a fall") << -100.0 << "9" << ordenadas(linhas("0.00", "2") + linhas("100.00", "3")) << ""
                                << QStringList();
        QTest::newRow("no budget") << 0.0 << "8" << QStringList() << ""
                                   << QStringList({"ADVERTENCIA|Previsão de Receita esta sem lançamento.|Contas > "
                                                   "Receita > Alteração Previsão de Arrecadação"});
    }
    void previsaoDoMes()
    {
        QFETCH(double, alteracao);
        QFETCH(QString, entidade);
        QFETCH(QStringList, esperadas);
        QFETCH(QString, repetidas);
        QFETCH(QStringList, log);
        previsaoDeTeste(1000);
        if (alteracao != 0)
            sql(QStringLiteral("INSERT INTO RECALP (NLANC, FICHA, DTLAN, VALOR) VALUES (7001, 7001, '2016-07-10', %1)")
                    .arg(alteracao));
        struct Janela : TObservadorGeracao {
            QString texto;
            void TextoContaDuplicada(const QString &t) override { texto = t; }
        } janela;
        roda({QStringLiteral("PREVISAO_RECEITA_NOVO")}, mes(7, entidade), &janela);
        QCOMPARE(logs(), log);
        QCOMPARE(janela.texto, repetidas);
        QCOMPARE(ordenadas(linhas(QStringLiteral("PREVISAO_RECEITA"))), ordenadas(esperadas));
    }

    // The negative forecast of the fund's yield (1328) is written as a
    // positive value: of kind 1 in the planning pieces, of kind 3 in the
    // monthly load of the former classification (March's column).
    void previsaoNegativa_data()
    {
        QTest::addColumn<QString>("metodo");
        QTest::addColumn<bool>("planejamento");
        QTest::addColumn<QString>("linha");
        QTest::newRow("current, planning") << "PREVISAO_RECEITA_NOVO" << true
                                           << "1.3.2.8.00.00.00|00|1200.00|1|0|1|00|100000|";
        QTest::newRow("former, March") << "PREVISAO_RECEITA" << false << "1.3.2.8.00.00.00|03|100.00|3|0|1|00|100000|";
    }
    void previsaoNegativa()
    {
        QFETCH(QString, metodo);
        QFETCH(bool, planejamento);
        QFETCH(QString, linha);
        roda({metodo}, planejamento ? this->planejamento(QStringLiteral("1")) : mes(3));
        QVERIFY2(!AmbienteGerador::log("STATUS").contains(QStringLiteral("ERRO")), qPrintable(logs().join('\n')));
        QVERIFY(linhas(QStringLiteral("PREVISAO_RECEITA")).contains(linha));
    }

    // January: the revenue targets of every level and bimester (the fines
    // forecast 100,00 a month: 200,00 a bimester), the fund's negative
    // yield written positive with a warning, and the deduction targets;
    // February: the deduction targets alone.
    void metasDeArrecadacao()
    {
        roda({QStringLiteral("LRF_META_ARRECADACAO")}, mes(1));
        QCOMPARE(logs(), QStringList({"ADVERTENCIA|ADVERTÊNCIA: Cód. Prev. Receita \"1.3.2.8.00.00.00\" - Valor: "
                                      "\"-200,00\" com valor Negativo.|Este valor sera incluido como positivo no xml. "
                                      "Caso não seja, revise os lançamentos no Modulo Orçamento > COronograma > "
                                      "Previsão Arrecadação "}));
        const QStringList janeiro = linhas(QStringLiteral("LRF_META_ARRECADACAO"));
        QStringList multas, rendimento;
        for (int b = 1; b <= 6; ++b) {
            multas << QStringLiteral("1.9.1.8.21.00.00|00|%1|200.00|0|1|00|100000").arg(b);
            rendimento << QStringLiteral("1.3.2.8.00.00.00|00|%1|200.00|0|1|00|100000").arg(b);
        }
        QCOMPARE(janeiro.filter(QStringLiteral("1.9.1.8.21.00.00")), multas);
        QCOMPARE(janeiro.filter(QStringLiteral("1.3.2.8.00.00.00")), rendimento);

        // The deductions: 9325.01 forecasts -30,00 a month, the FUNDEB
        // deduction has no forecast of its own (0.00); both reach 9.
        QStringList deducoes;
        const QStringList codigos = {"9.0.0.0.00.00.00", "9.3.0.0.00.00.00", "9.3.2.0.00.00.00",
                                     "9.3.2.5.00.00.00", "9.3.2.5.01.00.00", "9.5.0.0.00.00.00",
                                     "9.5.1.0.00.00.00", "9.5.1.7.00.00.00", "9.5.1.7.21.00.00",
                                     "9.5.1.7.21.01.00"};
        for (const QString &c : codigos)
            for (int b = 1; b <= 6; ++b)
                deducoes << QStringLiteral("%1|00|%2|%3|0|1|00|100000")
                                .arg(c)
                                .arg(b)
                                .arg(c.startsWith(QLatin1String("9.5")) ? QStringLiteral("0.00") : QStringLiteral("60.00"));
        QCOMPARE(janeiro.mid(janeiro.size() - deducoes.size()), deducoes);

        roda({QStringLiteral("LRF_META_ARRECADACAO")}, mes(2));
        QCOMPARE(logs(), QStringList());
        QCOMPARE(linhas(QStringLiteral("LRF_META_ARRECADACAO")), deducoes);
    }

    // January's schedule: eleven twelfths of each allotment cut to the cent
    // and December with the rest; outside January nothing.
    void cronogramaDeDesembolso_data()
    {
        QTest::addColumn<int>("mes");
        QTest::addColumn<QString>("elemento");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("mensal");
        QTest::addColumn<QString>("dezembro");
        QTest::newRow("1000,00") << 1 << "14" << "N" << "83.33" << "83.37";
        QTest::newRow("1200,00") << 1 << "33" << "N" << "100.00" << "100.00";
        QTest::newRow("0,05") << 1 << "35" << "N" << "0.00" << "0.05";
        QTest::newRow("1000,00, unit and action switch") << 1 << "14" << "S" << "83.33" << "83.37";
        QTest::newRow("February") << 2 << "14" << "N" << "" << "";
    }
    void cronogramaDeDesembolso()
    {
        QFETCH(int, mes);
        QFETCH(QString, elemento);
        QFETCH(QString, chave);
        QFETCH(QString, mensal);
        QFETCH(QString, dezembro);
        TValoresExecucao v = this->mes(mes);
        v.CkZeroADireitaNaUnidade = v.CkZeroADireitaNoProjetoAtividade = chave;
        roda({QStringLiteral("LRF_CRONOGRAMA_DESEMBOLSO")}, v);
        QStringList esperadas;
        const QString inicio = chave == QLatin1String("S") ? QStringLiteral("02|010|04|122|0002|20004|3|3|90|")
                                                           : QStringLiteral("02|001|04|122|0002|02004|3|3|90|");
        for (int m = 1; m <= 12 && !mensal.isEmpty(); ++m)
            esperadas << inicio + elemento + QStringLiteral("|00|%1|%2|0|1|00|100000").arg(m, 2, 10, QLatin1Char('0')).arg(m < 12 ? mensal : dezembro);
        const QStringList todas = linhas(QStringLiteral("LRF_CRONOGRAMA_DESEMBOLSO"));
        QStringList obtidas;
        for (const QString &l : todas)
            if (l.startsWith(inicio + elemento + QLatin1Char('|')))
                obtidas << l;
        QCOMPARE(obtidas, esperadas);
        if (mes != 1)
            QVERIFY(todas.isEmpty());
    }

    // March's reversals: 200,00 of the bank receipt of February 10 on March
    // 5 at every level of its code, and 40,00 of a cash receipt of February
    // 22 on March 12, in the cash file.
    void anulacoesDeMarco()
    {
        roda({QStringLiteral("ANULACAO_ESTORNO_REC_ARREC_BCO"), QStringLiteral("ANULACAO_ESTORNO_REC_ARREC_OTR")},
             mes(3));
        QCOMPARE(logs(), QStringList());
        QStringList bancos;
        for (const char *c : {"1.0.0.0.00.00.00", "1.9.0.0.00.00.00", "1.9.1.0.00.00.00", "1.9.1.8.00.00.00",
                              "1.9.1.8.21.00.00"})
            bancos << QLatin1String(c) +
                          QStringLiteral("|10/02/2016|001|1234-5|12345-6|1|1|05/03/2016|1809|200.00|ESTORNO PARCIAL "
                                         "DAS MULTAS DE OBRAS|||||0|1|00|100000");
        QCOMPARE(linhas(QStringLiteral("ANULACAO_ESTORNO_REC_ARREC_BCO")), bancos);
        QStringList caixas;
        for (const char *c : {"1.0.0.0.00.00.00", "1.9.0.0.00.00.00", "1.9.3.0.00.00.00", "1.9.3.2.00.00.00",
                              "1.9.3.2.99.00.00", "1.9.3.2.99.51.00", "1.9.3.2.99.51.01"})
            caixas << QLatin1String(c) +
                          QStringLiteral("|22/02/2016|1|1|12/03/2016|40.00|ANULAÇÃO DE RECEITA NO CAIXA |0|1|00|100000");
        QCOMPARE(ordenadas(linhas(QStringLiteral("ANULACAO_ESTORNO_REC_ARREC_OTR"))), caixas);
    }

    // A cash reversal of a code whose court code has sixteen characters
    // keeps them at its first level, and the run goes on.
    void anulacaoDeCodigoLongo()
    {
        codigo(QStringLiteral("1918.80.00.00.00"), QStringLiteral("1918.21.00.01.00"));
        ficha(7001, 1, QStringLiteral("1918.80.00.00.00"));
        receita(7001, 7001, 2, "2016-07-04", 40);
        receita(7002, 7001, 2, "2016-07-09", -15, 7001);
        roda({QStringLiteral("ANULACAO_ESTORNO_REC_ARREC_OTR")}, mes(7));
        QCOMPARE(logs(), QStringList());
        QCOMPARE(ordenadas(linhas(QStringLiteral("ANULACAO_ESTORNO_REC_ARREC_OTR"), {QStringLiteral("ESPRC_Codigo")})),
                 QStringList({"1.0.0.0.00.00.00", "1.9.0.0.00.00.00", "1.9.1.0.00.00.00", "1.9.1.8.00.00.00",
                              "1.9.1.8.21.00.00", "1.9.1.8.21.00.01"}));
    }

    // The reimbursements of March: the collections of 1932.99.51.01, the
    // events 33 and 34 and their reversals (event 34 is kind 3 even as a
    // reversal), dated the month's last day or each its own; the PDF is
    // looked for ignoring case.
    void ressarcimento_data()
    {
        QTest::addColumn<bool>("fimDoPeriodo");
        QTest::addColumn<QString>("pdf");
        QTest::addColumn<QStringList>("esperadas");
        const QString arquivo = QStringLiteral("|0|3|||%1|RR_201603_00000.PDF");
        QTest::newRow("last day, no PDF")
            << true << ""
            << QStringList({"41921060100|31/03/2016|2" + arquivo.arg("60.00"), "41921060100|31/03/2016|3" + arquivo.arg("35.00"),
                            "41921060100|31/03/2016|6" + arquivo.arg("15.00"), "41932995101|31/03/2016|2" + arquivo.arg("100.00"),
                            "41932995101|31/03/2016|6" + arquivo.arg("0.00")});
        QTest::newRow("posting dates, PDF in small letters")
            << false << "rr_201603_00000.pdf"
            << QStringList({"41921060100|21/03/2016|3" + arquivo.arg("25.00"), "41921060100|24/03/2016|2" + arquivo.arg("60.00"),
                            "41921060100|28/03/2016|6" + arquivo.arg("15.00"), "41921060100|29/03/2016|3" + arquivo.arg("10.00"),
                            "41932995101|08/03/2016|2" + arquivo.arg("100.00"),
                            "41932995101|12/03/2016|6" + arquivo.arg("0.00")});
    }
    void ressarcimento()
    {
        QFETCH(bool, fimDoPeriodo);
        QFETCH(QString, pdf);
        QFETCH(QStringList, esperadas);
        TValoresExecucao v = mes(3);
        v.DataFinalPeriodo = fimDoPeriodo;
        if (!pdf.isEmpty()) {
            const QString pasta = m_a.saida->path() + QStringLiteral("/CARGA MENSAL (03 - MARÇO)/");
            QDir().mkpath(pasta);
            QFile f(pasta + pdf);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        roda({QStringLiteral("RECEITA_RESSARCIMENTO")}, v);
        QCOMPARE(logs(), pdf.isEmpty() ? QStringList({"ADVERTENCIA|Indicativo: Crie ou altere Arquivo "
                                                      "RR_201603_00000.PDF confome solicitado pelo Zelbo|Lançto n.º 0"})
                                       : QStringList());
        QCOMPARE(ordenadas(linhas(QStringLiteral("RECEITA_RESSARCIMENTO"))), esperadas);
    }

    // What the demonstration's loose ends log, and whether the file is
    // written all the same.
    void problemasDaDemonstracao_data()
    {
        QTest::addColumn<QString>("metodo");
        QTest::addColumn<int>("mes");
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<QString>("log");
        QTest::addColumn<bool>("escrito");
        const QString semReferencia =
            "ERRO|Existem Lançamentos sem referencia de Anulação. Necessário referencia-los para que o gerador "
            "entenda para qual lançamento esta anulação pertence. |Configurações > Receitas > Aba Receitas de "
            "Anulação e Desconto.";
        const QString deducao = "ERRO|A Receita de Deduções \"517.99.00.00.00\" esta sem parametrização e é "
                                "necessário.|Configurações > Receitas > Aba Receitas de Dedução";
        QTest::newRow("negative receipt mapped to IPTU")
            << "RECEITA_ARRECADADA_BCO" << 2 << "1"
            << "ADVERTENCIA|ADVERTÊNCIA: Cód. Receita \"1.1.1.2.02.00.00\" - Valor: \"-50,00\" com valor "
               "Negativo.|Este valor sera incluido como positivo e feito uma devolução em outro xml."
            << true;
        QTest::newRow("code missing from the court's table")
            << "RECEITA_ARRECADADA_BCO" << 5 << "1"
            << "ERRO|Cód. Receita \"1112.04.31.00\"  não foi parametrizado ou não é valido de acordo com os padrões "
               "do ZELBO.|Tente parametriza-la em Configurações > Receitas > Aba Deduções. Verifique as contas de "
               "dedução desta tela, ou verifique o código de receita no contas."
            << false;
        QTest::newRow("unlinked negative receipt, bank") << "ANULACAO_ESTORNO_REC_ARREC_BCO" << 5 << "1"
                                                         << semReferencia << false;
        QTest::newRow("unlinked negative receipt of the other entity")
            << "ANULACAO_ESTORNO_REC_ARREC_BCO" << 5 << "2" << semReferencia << false;
        QTest::newRow("unlinked negative receipt, cash") << "ANULACAO_ESTORNO_REC_ARREC_OTR" << 5 << "1" << ""
                                                         << true;
        QTest::newRow("deduction without court code, collection")
            << "RECEITA_ARRECADADA_BCO" << 3 << "2" << deducao << false;
        QTest::newRow("deduction without court code, forecast")
            << "PREVISAO_RECEITA_NOVO" << 3 << "2" << deducao << false;
    }
    void problemasDaDemonstracao()
    {
        QFETCH(QString, metodo);
        QFETCH(int, mes);
        QFETCH(QString, entidade);
        QFETCH(QString, log);
        QFETCH(bool, escrito);
        roda({metodo}, this->mes(mes, entidade));
        if (log.isEmpty())
            QCOMPARE(logs(), QStringList());
        else
            QVERIFY2(logs().contains(log), qPrintable(logs().join(QLatin1Char('\n'))));
        const QString arquivo = metodo == QLatin1String("PREVISAO_RECEITA_NOVO") ? QStringLiteral("PREVISAO_RECEITA")
                                                                                 : metodo;
        QCOMPARE(existe(arquivo), escrito);
        if (mes == 2)
            QVERIFY(linhas(arquivo).contains(banco("1.1.1.2.02.00.00", "18/02/2016", "50.00")));
    }

    // A run for every entity ("0"): the deduction parts, which compared the
    // entity with '0', cover every entity too; the deduction without court
    // code of the chamber is found.
    void todasAsEntidades_data()
    {
        QTest::addColumn<QString>("metodo");
        QTest::addColumn<bool>("planejamento");
        QTest::addColumn<int>("mes");
        QTest::addColumn<QString>("linha");
        QTest::newRow("collection") << "RECEITA_ARRECADADA_BCO" << false << 3
                                    << banco("9.3.2.5.01.00.00", "15/03/2016", "30.00");
        QTest::newRow("forecast") << "PREVISAO_RECEITA_NOVO" << true << 0
                                  << "9.3.2.5.01.00.00|00|360.00|1|0|1|00|100000|";
        QTest::newRow("targets") << "LRF_META_ARRECADACAO" << false << 2
                                 << "9.3.2.5.01.00.00|00|1|60.00|0|1|00|100000";
    }
    void todasAsEntidades()
    {
        QFETCH(QString, metodo);
        QFETCH(bool, planejamento);
        QFETCH(int, mes);
        QFETCH(QString, linha);
        TValoresExecucao v = planejamento ? this->planejamento(QStringLiteral("0")) : this->mes(mes, QStringLiteral("0"));
        v.FazComErros = true;
        roda({metodo}, v);
        const QString arquivo = metodo == QLatin1String("PREVISAO_RECEITA_NOVO") ? QStringLiteral("PREVISAO_RECEITA")
                                                                                 : metodo;
        QVERIFY(linhas(arquivo).contains(linha));
        if (metodo != QLatin1String("LRF_META_ARRECADACAO"))
            QVERIFY(logs().contains(QStringLiteral("ERRO|A Receita de Deduções \"517.99.00.00.00\" esta sem "
                                                   "parametrização e é necessário.|Configurações > Receitas > Aba "
                                                   "Receitas de Dedução")));
    }

    // The run of the load types over the municipality's planning, January
    // and March, the revenue files chosen: none of them has an error and
    // each is written (the schedule of March has no row).
    void cargasDaDemonstracao_data()
    {
        QTest::addColumn<int>("carga");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QStringList>("arquivos");
        QTest::newRow("planning") << int(Cadeias::PecasPlanejamento) << "" << QStringList({"PREVISAO_RECEITA"});
        QTest::newRow("January") << int(Cadeias::CargaMensal) << "01 - JANEIRO" << kArquivos;
        QTest::newRow("March") << int(Cadeias::CargaMensal) << "03 - MARÇO" << kArquivos;
    }
    void cargasDaDemonstracao()
    {
        QFETCH(int, carga);
        QFETCH(QString, mes);
        QFETCH(QStringList, arquivos);
        TEscolhasExecucao e;
        e.Carga = carga;
        e.MesItem = mes;
        e.Caminho = m_a.saida->path() + QLatin1Char('/');
        e.Entidade = QStringLiteral("1");
        e.GerarSemRegistros = true;
        e.Selecao = TSelecaoArquivos::Todos(arquivos);
        TExecucao execucao;
        const TResumoExecucao r = execucao.Executa(e);
        QCOMPARE(int(r.fim), int(TResumoExecucao::Fim::Concluida));
        QVERIFY2(r.erros == 0, qPrintable(logs().join(QLatin1Char('\n'))));
        for (const QString &a : arquivos)
            QVERIFY2(QFile::exists(execucao.Geracao().CaminhoArquivo(a + QStringLiteral(".XML"))), qPrintable(a));
        execucao.Geracao().Termina();
    }
};

QTEST_GUILESS_MAIN(TstReceita)
#include "tst_receita.moc"
