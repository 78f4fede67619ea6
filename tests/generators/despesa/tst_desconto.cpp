// The deduction files: the court's deduction type of every kind of revenue
// card (a July fixture written here, keys from 7001), and the
// demonstration's March, whose deductions, carried-over deduction, reversed
// payment order and reversed settlement the files must report as typed
// below from the demo's own rows.
#include "AmbienteGerador.h"
#include "LinhaTeste.h"

#include "generators/despesa/GeradoresDespesa.h"

#include <QtTest>

namespace {

const QString kDesconto = QStringLiteral("DESCONTO_LIQUIDADO");
const QString kDescontoPago = QStringLiteral("DESCONTO_LIQUIDADO_PAGO");
const QString kEstorno = QStringLiteral("ANULACAO_ESTORNO_DESC_LIQUIDAD");
const QString kEstornoPago = QStringLiteral("ANULACAO_ESTORNO_DESC_LIQ_PAGO");

} // namespace

class TstDesconto : public QObject {
    Q_OBJECT

    AmbienteGerador m_a;

    QStringList linhas(const QString &metodo, const QStringList &campos = {}) const
    {
        return m_a.linhas(metodo + QStringLiteral(".XML"), campos);
    }

private Q_SLOTS:
    void initTestCase() { RegistraGeradoresDespesa(); }
    void init() { m_a.abre(); }
    void cleanup() { m_a.fecha(); }

    // One deduction of 10.00 on a July payment and one of -4.00 on a
    // settlement reversal, booked to a revenue card of the given account
    // and code: the type in the deduction file and in the reversal file
    // (which leaves the 2111301 account row out), the origin of the
    // commitment's element.
    void tipoDoDesconto_data()
    {
        QTest::addColumn<QString>("conta");  // BALCO_QZV of the card; "-": no card at all
        QTest::addColumn<QString>("codigo"); // CODRE of the card
        QTest::addColumn<QString>("elemento");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("tipoEstorno"); // "-": not in the reversal file
        QTest::addColumn<QString>("origem");

        const QString nenhum = QStringLiteral("2188.99.00.00.00");
        QTest::newRow("21111060000") << "21111060000" << nenhum << "39" << "08" << "08" << "5";
        QTest::newRow("2111102") << "21111020100" << nenhum << "39" << "05" << "05" << "5";
        QTest::newRow("2111301, código sem tipo") << "21113010100" << nenhum << "39" << "05" << "98" << "5";
        QTest::newRow("2111301, código 9113.05") << "21113010100" << "9113.05.01.00.00" << "39" << "05" << "14" << "5";
        QTest::newRow("2111201") << "21112010100" << nenhum << "39" << "06" << "06" << "5";
        QTest::newRow("2111202") << "21112020100" << nenhum << "39" << "06" << "06" << "5";
        QTest::newRow("2111302") << "21113020100" << nenhum << "39" << "06" << "06" << "5";
        QTest::newRow("2111101") << "21111010100" << nenhum << "39" << "10" << "10" << "5";
        QTest::newRow("2111103") << "21111030100" << nenhum << "39" << "13" << "13" << "5";
        QTest::newRow("2111107") << "21111070100" << nenhum << "39" << "17" << "17" << "5";
        QTest::newRow("9113.05") << "21889010100" << "9113.05.00.00.00" << "39" << "14" << "14" << "5";
        QTest::newRow("1112.04.31") << "21889020100" << "1112.04.31.00.00" << "39" << "06" << "06" << "5";
        QTest::newRow("1112.04.32") << "21889020100" << "1112.04.32.00.00" << "39" << "06" << "06" << "5";
        QTest::newRow("1112.04.34") << "21889020100" << "1112.04.34.00.00" << "39" << "06" << "06" << "5";
        QTest::newRow("a conta vence o código") << "21111010100" << "9113.05.00.00.00" << "39" << "10" << "10" << "5";
        QTest::newRow("nada confere") << "21889030100" << "1113.05.00.00.00" << "39" << "98" << "98" << "5";
        QTest::newRow("elemento 11") << "21111060000" << nenhum << "11" << "08" << "08" << "1";
        QTest::newRow("sem ficha de receita") << "-" << nenhum << "39" << "98" << "-" << "5";
    }

    void tipoDoDesconto()
    {
        QFETCH(QString, conta);
        QFETCH(QString, codigo);
        QFETCH(QString, elemento);
        QFETCH(QString, tipo);
        QFETCH(QString, tipoEstorno);
        QFETCH(QString, origem);

        if (conta != QLatin1String("-"))
            insere("RECDIS", {{"FICHA", 7001}, {"EMPRESA", 1}, {"CODRE", codigo}, {"EXTRA", "S"}, {"BALCO_QZV", conta}});
        insere("DESPES", {{"PKEMP", 7001}, {"NEMPG", 701}, {"DATAE", "2016-07-01"}, {"TPEM", "OR"}, {"VADEM", 1000},
                          {"PRODU", "SERVIÇOS DE TESTE"}, {"FICHA", 2}, {"CODIF", 2},
                          {"CATEC", "3.3.90." + elemento + ".00"}, {"ELEMENTO", elemento}});
        insere("DESSUB", {{"PKEMP", 7001}, {"NUMSUB", 1}, {"TIPOSUB", "LQ"}, {"DATAE", "2016-07-05"}, {"VADEM", 1000},
                          {"DOC", "NOTA FISCAL"}});
        // Paid with the deduction...
        insere("DESSUB", {{"PKEMP", 7001}, {"NUMSUB", 2}, {"TIPOSUB", "PG"}, {"NUMLIQ", 1}, {"DATAE", "2016-07-10"},
                          {"DTPAG", "2016-07-10"}, {"VAPAG", 1000}});
        insere("ORDPAG", {{"ORDPG", 7001}, {"DATAE", "2016-07-10"}, {"DTPAG", "2016-07-10"}, {"VALOR", 1000},
                          {"COMP", "S"}});
        insere("SUBORD", {{"PKEMP", 7001}, {"NUMSUB", 2}, {"ORDPG", 7001}});
        insere("DESCSUB", {{"PKEMP", 7001}, {"NUMSUB", 2}, {"FICHA", 7001}, {"VALOR", 10}});
        // ... and partly reversed with its own deduction undone; part 4
        // names the reversal.
        insere("DESSUB", {{"PKEMP", 7001}, {"NUMSUB", 3}, {"TIPOSUB", "LQ"}, {"NUMSUBA", 1}, {"DATAE", "2016-07-12"},
                          {"VADEM", -200}, {"DOC", "NOTA FISCAL"}});
        insere("DESCSUB", {{"PKEMP", 7001}, {"NUMSUB", 3}, {"FICHA", 7001}, {"VALOR", -4}});
        insere("DESSUB", {{"PKEMP", 7001}, {"NUMSUB", 4}, {"TIPOSUB", "LQ"}, {"NUMSUBA", 3}, {"DATAE", "2016-07-13"},
                          {"VADEM", 200}, {"DOC", "NOTA FISCAL"}});

        m_a.executa({kDesconto, kEstorno}, m_a.mensal(QStringLiteral("07 - JULHO")), lista(MetodosExecucao()));
        QCOMPARE(AmbienteGerador::logs(), QStringList());
        const QString outro = tipo == QLatin1String("98") ? QStringLiteral("DESCONTO DE EMPENHO") : QString();
        QCOMPARE(linhas(kDesconto), QStringList{"02|001|000701/2016|000001/2016|" + origem + '|' + tipo + '|' + outro +
                                                "|10.00"});
        if (tipoEstorno == QLatin1String("-"))
            QVERIFY(!QFile::exists(m_a.arquivo(kEstorno + QStringLiteral(".XML"))));
        else
            QCOMPARE(linhas(kEstorno), QStringList{"02|001|000701/2016|000004/2016|" + origem + '|' + tipoEstorno +
                                                   "|ESTORNO DE DESCONTO LIQUIDADO|4.00"});
    }

    // The demonstration's March of the municipality: the deductions of
    // commitment 27 (two of type 06 on one settlement, received by two
    // revenue entries), of 23 (received in cash), of the carried-over
    // 160/2015 (only in the paid file, with last year's organ and unit
    // 03.01), of 31 (paid, the payment reversed with its two deductions,
    // paid again) and of 32 (the settlement reversed with two deductions;
    // its order of 30/03 was never completed).
    void marco()
    {
        m_a.executa({kEstornoPago, kEstorno, kDesconto, kDescontoPago}, m_a.mensal(QStringLiteral("03 - MARÇO")),
                    lista(MetodosExecucao()));
        QCOMPARE(AmbienteGerador::logs(), QStringList());

        const QStringList liquidados = linhas(kDesconto);
        QCOMPARE(ordenadas(comTrecho(liquidados, QStringLiteral("|000027/2016|"))),
                 (QStringList{"02|001|000027/2016|000001/2016|5|06||65.00",
                              "02|001|000027/2016|000001/2016|5|08||495.00",
                              "02|001|000027/2016|000001/2016|5|98|DESCONTO DE EMPENHO|225.00"}));
        QCOMPARE(comTrecho(liquidados, QStringLiteral("|000023/2016|")),
                 QStringList{"02|001|000023/2016|000001/2016|5|08||93.50"});
        // The payment, the reversal and the new payment of 31 add up.
        QCOMPARE(ordenadas(comTrecho(liquidados, QStringLiteral("|000031/2016|"))),
                 (QStringList{"02|001|000031/2016|000001/2016|5|06||150.00",
                              "02|001|000031/2016|000001/2016|5|08||1100.00"}));
        QCOMPARE(comTrecho(liquidados, QStringLiteral("|000032/2016|")), QStringList());
        QCOMPARE(comTrecho(liquidados, QStringLiteral("/2015|")), QStringList());

        const QStringList pagos = linhas(kDescontoPago);
        const QString banco = QStringLiteral("|5|001|1234-5|12345-6|1");
        QCOMPARE(ordenadas(comTrecho(pagos, QStringLiteral("|000027/2016|"))),
                 (QStringList{"02|001|000027/2016|000001/2016|5|06|1103|2016|03|23/03/2016|45.00" + banco,
                              "02|001|000027/2016|000001/2016|5|06|1104|2016|03|23/03/2016|20.00" + banco,
                              "02|001|000027/2016|000001/2016|5|08|1101|2016|03|23/03/2016|495.00" + banco,
                              "02|001|000027/2016|000001/2016|5|98|1102|2016|03|23/03/2016|225.00" + banco}));
        QCOMPARE(comTrecho(pagos, QStringLiteral("|000023/2016|")),
                 QStringList{"02|001|000023/2016|000001/2016|5|08|1115|2016|03|21/03/2016|93.50|3||||"});
        QCOMPARE(comTrecho(pagos, QStringLiteral("/2015|")),
                 QStringList{"03|001|000160/2015|000001/2016|5|08|1121|2016|03|15/03/2016|55.00" + banco});
        QCOMPARE(comTrecho(pagos, QStringLiteral("|000032/2016|")), QStringList());

        // The reversal order of 31 (part 3) reaches the revenue entries of
        // part 4, which names it: one row per deduction, sign turned.
        QCOMPARE(ordenadas(linhas(kEstornoPago)),
                 (QStringList{"02|001|000031/2016|000004/2016|5|06|1120|ANULAÇÃO DE PAGAMENTO|75.00",
                              "02|001|000031/2016|000004/2016|5|08|1119|ANULAÇÃO DE PAGAMENTO|550.00"}));
        // The settlement reversal of 32 under part 3, which names it; the
        // 2111301 deduction typed by its revenue code (none: 98).
        QCOMPARE(ordenadas(linhas(kEstorno)),
                 (QStringList{"02|001|000032/2016|000003/2016|5|10|ESTORNO DE DESCONTO LIQUIDADO|20.00",
                              "02|001|000032/2016|000003/2016|5|98|ESTORNO DE DESCONTO LIQUIDADO|40.00"}));
    }
};

QTEST_MAIN(TstDesconto)
#include "tst_desconto.moc"
