// Annexes VII and VIII: the automatic fill of a month from the settlements
// and payments, the carry of the balances through a year, and the two
// prints. The settlements are a small fixture of this test (allotments,
// commitments and sub-entries of entities 1 and 2 kept apart from the
// demonstration's expenditure); the annex rows are the demonstration's.
#include "app/BaseDados.h"
#include "platform/MessageService.h"
#include "reports/AnexosContribuicao.h"
#include "ImpressaoAnexo.h"
#include "TestDb.h"
#include "TextoRelatorio.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

namespace {

void exec(const QString &sql, const SqlParams &p = {}) { DM->Conexao.Exec(sql, p); }

QVariant valor(const QString &sql, const SqlParams &p = {})
{
    QSqlQuery q = DM->Conexao.Exec(sql, p);
    return q.next() ? q.value(0) : QVariant();
}

// The 32 values of a row as "area: v1 v2 ... v8" lines (null as "-").
QStringList valores(const QString &tabela, int entidade, const QString &mes)
{
    QSqlQuery q = DM->Conexao.Exec(QStringLiteral("SELECT * FROM ") + tabela +
                                       QStringLiteral(" WHERE ENTIDADE = :E AND MES = :M AND ANO = '2016'"),
                                   {{QStringLiteral("E"), entidade}, {QStringLiteral("M"), mes}});
    QStringList out;
    if (!q.next())
        return out;
    const QSqlRecord r = q.record(); // (each look-up by name would read it again)
    for (const QString &area : AreasContribuicao()) {
        QStringList l;
        for (int v = 1; v <= 8; ++v) {
            const QVariant x = q.value(r.indexOf(area + QStringLiteral("_VALOR") + QString::number(v)));
            l << (x.isNull() ? QStringLiteral("-") : QString::number(x.toDouble(), 'f', 2));
        }
        out << area + QStringLiteral(": ") + l.join(QLatin1Char(' '));
    }
    return out;
}

// An allotment with one commitment and its settlements: (date, settled,
// paid or 0 for none).
struct Liq {
    const char *data;
    double liquidado, pago;
};
void dotacao(int ficha, int empresa, const QVariant &funcao, const QVariant &tipo, const QString &extra,
             const QVariant &balco, const QString &catec, const QList<Liq> &liqs)
{
    exec(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, TIPO, EXTRA, BALCO) VALUES (:F, :E, :FU, :T, :X, :B)"),
         {{QStringLiteral("F"), ficha},
          {QStringLiteral("E"), empresa},
          {QStringLiteral("FU"), funcao},
          {QStringLiteral("T"), tipo},
          {QStringLiteral("X"), extra},
          {QStringLiteral("B"), balco}});
    exec(QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CATEC) "
                        "VALUES (:P, :P, '2016-01-04', 'ES', 10000, :F, :C)"),
         {{QStringLiteral("P"), ficha}, {QStringLiteral("F"), ficha}, {QStringLiteral("C"), catec}});
    int sub = 0;
    for (const Liq &l : liqs) {
        const int liq = ++sub;
        exec(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, TIPOSUB, DATAE, VADEM) VALUES (:P, :N, 'LQ', :D, :V)"),
             {{QStringLiteral("P"), ficha},
              {QStringLiteral("N"), liq},
              {QStringLiteral("D"), QString::fromLatin1(l.data)},
              {QStringLiteral("V"), l.liquidado}});
        if (l.pago != 0)
            exec(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, TIPOSUB, NUMLIQ, DATAE, DTPAG, VAPAG) "
                                "VALUES (:P, :N, 'PG', :L, :D, :D, :V)"),
                 {{QStringLiteral("P"), ficha},
                  {QStringLiteral("N"), ++sub},
                  {QStringLiteral("L"), liq},
                  {QStringLiteral("D"), QString::fromLatin1(l.data)},
                  {QStringLiteral("V"), l.pago}});
    }
}

const QString kVII = QStringLiteral("QZVQX_ANX_VII");
const QString kVIII = QStringLiteral("QZVQX_ANX_VIII");

} // namespace

class TstAnexosContribuicao : public QObject {
    Q_OBJECT

    AmbienteAnexos m_amb;
    QStringList m_caixas;

private Q_SLOTS:
    void initTestCase()
    {
        m_amb.abre();
        MessageService::setAnswerer([this](const MessageRequest &r) {
            m_caixas << r.caption + QStringLiteral(": ") + r.text;
            return r.defaultResult;
        });
        // Employer side (VIII's category 3.1.90.13, VII's 3.1.91.13).
        const QString c90 = QStringLiteral("3.1.90.13.00"), c91 = QStringLiteral("3.1.91.13.00");
        dotacao(9701, 1, "12", "EI", "N", {}, c90,
                {{"2016-03-10", 1000, 600}, {"2016-02-29", 999, 999}, {"2016-04-01", 888, 0}});
        dotacao(9702, 1, "12", "QE", "N", {}, c90, {{"2016-03-31", 200, 0}});
        dotacao(9703, 1, "10", "SD", "N", {}, c90, {{"2016-03-05", 500, 500}});
        dotacao(9704, 1, "12", "FM", "N", {}, c91, {{"2016-03-07", 300, 100}});
        dotacao(9705, 1, "04", "OR", "N", {}, c90, {{"2016-03-20", 700, 700}});
        dotacao(9706, 2, "04", "OR", "N", {}, c90, {{"2016-03-20", 50, 50}});
        dotacao(9707, 1, "10", "EF", "N", {}, c90, {{"2016-03-20", 77, 77}}); // health without its type
        // Employees' side: withheld into the extra-budgetary accounts.
        const QString extra = QStringLiteral("2.1.88.01.00");
        dotacao(9711, 1, {}, {}, "S", "323206", extra, {{"2016-03-11", 150, 150}});
        dotacao(9712, 1, {}, {}, "S", "323205", extra, {{"2016-03-12", 80, 30}});
        dotacao(9714, 1, {}, {}, "S", "323208", extra, {{"2016-03-13", 40, 40}});
        dotacao(9715, 1, {}, {}, "S", "323209", extra, {{"2016-03-14", 60, 0}});
        dotacao(9716, 1, {}, {}, "N", "323205", extra, {{"2016-03-15", 1000, 1000}}); // not extra-budgetary
        // Entity 2's row of November is refused.
        exec(QStringLiteral("CREATE EXCEPTION E_TESTE_ANX 'linha recusada'"));
        for (const QString &t : {kVII, kVIII})
            exec(QStringLiteral("CREATE TRIGGER T_TESTE_%1 FOR %1 BEFORE INSERT OR UPDATE AS BEGIN "
                                "IF (NEW.ENTIDADE = 2 AND NEW.MES = '11') THEN EXCEPTION E_TESTE_ANX; END")
                     .arg(t));
    }
    void cleanupTestCase() { m_amb.fecha(); }
    void init() { m_caixas.clear(); }

    // The carry over the demonstration's rows 01, 02 and 04 of entity 1:
    // January's typed opening balances start the year, February opens with
    // January's closing, April with February's.
    void carrega()
    {
        AtualizarSaldoAnterior_Atual(QStringLiteral("VII"), QStringLiteral("1"), QStringLiteral("2016"));
        QCOMPARE(valores(kVII, 1, QStringLiteral("01")).at(1),
                 QStringLiteral("SA: 100.00 40.00 30.00 110.00 20.00 10.00 5.00 25.00"));
        QCOMPARE(valores(kVII, 1, QStringLiteral("02")).at(1),
                 QStringLiteral("SA: 110.00 60.00 70.00 100.00 25.00 10.00 10.00 25.00"));
        QCOMPARE(valores(kVII, 1, QStringLiteral("04")).at(1),
                 QStringLiteral("SA: 100.00 15.50 0.00 115.50 25.00 0.00 25.00 0.00"));
        // Entity 3 has no January: its year opens at 0.
        AtualizarSaldoAnterior_Atual(QStringLiteral("VII"), QStringLiteral("3"), QStringLiteral("2016"));
        QCOMPARE(valores(kVII, 3, QStringLiteral("02")).at(0),
                 QStringLiteral("ED: 0.00 300.00 100.00 200.00 0.00 50.00 20.00 30.00"));
        QCOMPARE(valores(kVII, 3, QStringLiteral("05")).at(0),
                 QStringLiteral("ED: 200.00 0.00 200.00 0.00 30.00 0.00 0.00 30.00"));
    }

    // Fill of VIII for entity 1, March: the month's row gets the sums of every
    // area and side (the fund's employer side is VII's category: 0 here),
    // its balances 0 for the carry; February and April are left as they are.
    void preencheMarco()
    {
        const QStringList fevereiro = valores(kVIII, 1, QStringLiteral("02"));
        const QStringList abril = valores(kVIII, 1, QStringLiteral("04"));
        QVERIFY(MontaDadosAnexos(QStringLiteral("VIII"), QStringLiteral("1"), QStringLiteral("03")));
        QCOMPARE(m_caixas, QStringList{QCoreApplication::applicationName() +
                                       QStringLiteral(": Preenchimento Automático da Entidade/Periodo: 1/03 Efetuado "
                                                      "com Sucesso!")});
        QCOMPARE(valores(kVIII, 1, QStringLiteral("03")),
                 (QStringList{"ED: 0.00 1200.00 600.00 0.00 0.00 150.00 150.00 0.00",
                              "SA: 0.00 500.00 500.00 0.00 0.00 80.00 30.00 0.00",
                              "FU: 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00",
                              "DE: 0.00 700.00 700.00 0.00 0.00 100.00 40.00 0.00"}));
        QCOMPARE(valores(kVIII, 1, QStringLiteral("02")), fevereiro);
        QCOMPARE(valores(kVIII, 1, QStringLiteral("04")), abril);
        // VII takes the fund's employer contributions of its category.
        QVERIFY(MontaDadosAnexos(QStringLiteral("VII"), QStringLiteral("1"), QStringLiteral("3")));
        QCOMPARE(valores(kVII, 1, QStringLiteral("03")).at(2),
                 QStringLiteral("FU: 0.00 300.00 100.00 0.00 0.00 0.00 0.00 0.00"));
    }

    // A month without a row gets one (entity, month, year); a January fill
    // keeps the opening balances the user typed.
    void preencheCriaLinhaEJaneiro()
    {
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM QZVQX_ANX_VIII WHERE ENTIDADE = 2 AND MES = '03'")).toInt(), 0);
        QVERIFY(MontaDadosAnexos(QStringLiteral("VIII"), QStringLiteral("2"), QStringLiteral("03")));
        QCOMPARE(valores(kVIII, 2, QStringLiteral("03")).at(3),
                 QStringLiteral("DE: 0.00 50.00 50.00 0.00 0.00 0.00 0.00 0.00"));

        const QStringList antes = valores(kVII, 1, QStringLiteral("01"));
        QVERIFY(!antes.isEmpty());
        QVERIFY(MontaDadosAnexos(QStringLiteral("VII"), QStringLiteral("1"), QStringLiteral("01")));
        const QStringList depois = valores(kVII, 1, QStringLiteral("01"));
        for (int a = 0; a < 4; ++a) {
            const QStringList v0 = antes[a].split(QLatin1Char(' ')), v1 = depois[a].split(QLatin1Char(' '));
            QCOMPARE(v1[1], v0[1]); // value 1
            QCOMPARE(v1[5], v0[5]); // value 5
        }
    }

    // A fill the database refuses halfway (the fixture's trigger refuses
    // entity 2's row of November) writes nothing and says so.
    void preencheRecusado()
    {
        QVERIFY(!MontaDadosAnexos(QStringLiteral("VIII"), QString(), QStringLiteral("11")));
        QCOMPARE(m_caixas, QStringList{QStringLiteral("Erro: Erro ao Gravar o Registro!")});
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM QZVQX_ANX_VIII WHERE MES = '11'")).toInt(), 0);
    }

    // The prints: one table of the month's sums (zeros without rows; every
    // entity in the consolidated view).
    void imprime_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("cod");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QStringList>("saude"); // the health line's eight values
        QTest::addColumn<QString>("fundo");
        QTest::addColumn<QString>("regime");
        const QString rpps = QStringLiteral("ao Regime Próprio de Previdência Social (RPPS)");
        QTest::newRow("VII, entity 1, February")
            << int(ItensAnexo::VII) << "1" << "02"
            << QStringList{"110,00", "60,00", "70,00", "100,00", "25,00", "10,00", "10,00", "25,00"} << "Fundeb 60%"
            << rpps;
        QTest::newRow("VII, consolidated, February: entities 1 and 3")
            << int(ItensAnexo::VII) << "0" << "02"
            << QStringList{"110,00", "65,00", "70,00", "105,00", "25,00", "10,00", "10,00", "25,00"} << "Fundeb 60%"
            << rpps;
        QTest::newRow("VII, June, no rows")
            << int(ItensAnexo::VII) << "0" << "06"
            << QStringList{"0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00"} << "Fundeb 60%" << rpps;
        QTest::newRow("VIII, entity 1, February")
            << int(ItensAnexo::VIII) << "1" << "02"
            << QStringList{"0,00", "33,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00"} << "Fundef 60%"
            << "ao Regime Geral de Previdência Social (RGPS - INSS)";
    }

    void imprime()
    {
        QFETCH(int, item);
        QFETCH(QString, cod);
        QFETCH(QString, mes);
        QFETCH(QStringList, saude);
        QFETCH(QString, fundo);
        QFETCH(QString, regime);
        const ReportDocument doc = imprimeAnexo(item, contextoAnexo(cod, mes));
        QCOMPARE(doc.pageCount(), 1);
        const ReportPage &p = doc.pages[0];
        QStringList linha;
        for (int v = 1; v <= 8; ++v)
            linha << textsNamed(p, QStringLiteral("SA_VALOR") + QString::number(v)).join(QLatin1Char('|'));
        QCOMPARE(linha, saude);
        QCOMPARE(textsNamed(p, QStringLiteral("SEGURADOS")),
                 (QStringList{"Educação", "Saúde", fundo, "Demais Segurados"}));
        QCOMPARE(textsNamed(p, QStringLiteral("LabSubtitulo1")), QStringList{regime});
        for (const char *t : {"SEGURADOS", "PATRONAL", "SERVIDORES", "Retido no Mês R$"})
            QVERIFY2(p.findText(QString::fromUtf8(t)), t);
    }

    // One of them read back from its PDF.
    void pdf()
    {
        const QString pdf = m_amb.dir.root() + QStringLiteral("anexo7.pdf");
        QVERIFY(imprimeAnexoEmPdf(ItensAnexo::VII, contextoAnexo(QStringLiteral("1"), QStringLiteral("02")), pdf));
        if (!hasPdfToText())
            QSKIP("pdftotext (Debian package poppler-utils) is not installed: the PDF text cannot be checked");
        const QString text = pdfToText(pdf).simplified();
        for (const QString &s : {QStringLiteral("ANEXO VII"), QStringLiteral("PATRONAL"), QStringLiteral("SERVIDORES"),
                                 QStringLiteral("Demais Segurados"),
                                 QStringLiteral("Saúde 110,00 60,00 70,00 100,00 25,00 10,00 10,00 25,00")})
            QVERIFY2(text.contains(s), qPrintable(s + QStringLiteral("\n---\n") + text));
    }
};

QTEST_MAIN(TstAnexosContribuicao)
#include "tst_anexoscontribuicao.moc"
