// The active-debt and public-debt files over the demonstration
// municipality (db/divida/demo.sql: its initial load, March and April) and
// small July fixtures written here (keys from 7001, commitment numbers from
// 701, so that they meet none of the demonstration's rows). Expected rows
// are typed from the data's own values.
#include "app/BaseDados.h"
#include "engine/Cadeias.h"
#include "engine/Execucao.h"
#include "generators/divida/GeradoresDivida.h"
#include "platform/ClientDataSet.h"
#include "AmbienteGerador.h"
#include "TabelasZelbo.h"

#include <QFile>
#include <QtTest>

namespace {

// Binding names are given without the colon that marks them in the statement text. The rows go
// through the application's own connection, which is how the generators come to see them.
void sql(const QString &s, const SqlParams &p = {}) { DM->Conexao.Exec(s, p); }

QStringList logs() { return AmbienteGerador::logs(); }

// Filters on the "ERRO|" prefix and keeps the logged order, so an expected list fixes both content
// and sequence. Lines of other kinds are dropped: a test comparing this with an empty list
// tolerates them, while the movement tests compare logs() itself and tolerate nothing.
QStringList erros()
{
    QStringList e;
    for (const QString &l : logs())
        if (l.startsWith(QStringLiteral("ERRO|")))
            e << l;
    return e;
}

// Passed whole to every executa call made by mensal and inicial, whatever subset of methods the
// test runs.
const QStringList kArquivos = {
    "INSCRICAO_DIV_ATIVA_NAO_TRIBUT", "INSCRICAO_DIV_ATIVA_TRIBUT", "BAIXA_DIV_ATIVA_NAO_TRIBUT",
    "BAIXA_DIV_ATIVA_TRIBUT",         "EXECUCAO_DIV_ATIVA_NAO_TRIBUT", "EXECUCAO_DIV_ATIVA_TRIBUTARIA",
    "DIVIDA_PUBLICA",                 "DIVIDA_PUBLICA_SALDO",      "MOVIMENTO_DIVIDA_PUBLICA",
};

// Closes the messages that grupos_data builds with its lambda; the message about law and year
// names another path and is typed in full there.
const QString kInscricao = QStringLiteral("Menu Zelbo > Lançamento Manual > 12-Divida Pública > Inscrição");

// The court codes of the levels of 1932.99.51.01, coarsest first.
const QStringList kNiveis5101 = {"1.0.0.0.00.00.00", "1.9.0.0.00.00.00", "1.9.3.0.00.00.00", "1.9.3.2.00.00.00",
                                 "1.9.3.2.99.00.00", "1.9.3.2.99.51.00", "1.9.3.2.99.51.01"};

// Called after each test, so it must cover each table the helpers below write to. A helper for a
// new table needs its own DELETE here, or its rows would still be there when the next test inserts
// key 7001 again.
void limpaFixtures()
{
    // A table name cannot be a bound parameter, so it is spliced into the text; the names are
    // literals from this list.
    for (const char *t : {"QZVQX_INSCDIVNTRIB", "QZVQX_BXDIVNTRIB", "QZVQX_DIVIDAPUBLICA"})
        sql(QStringLiteral("DELETE FROM %1 WHERE CODIGO >= 7001").arg(QLatin1String(t)));
    // Children go first: split rows, then settlement and payment parts, then commitments. The
    // split rows are found by their own ID, so a test's id counter has to start at 7001 or above
    // for them to be removed.
    sql(QStringLiteral("DELETE FROM RATEIO_PAGAMENTO WHERE ID >= 7001"));
    sql(QStringLiteral("DELETE FROM DESSUB WHERE PKEMP >= 7001"));
    sql(QStringLiteral("DELETE FROM DESPES WHERE PKEMP >= 7001"));
}

// `data` is ISO text turned into a QDate before binding, and `codre` is the registered five-group
// form, such as 1932.99.51.01.00, not the court's dotted one. The row belongs to entity 1, the
// default of mensal.
void inscricao(int codigo, const QString &data, const QString &codre, double valor, const QVariant &codif = 1)
{
    sql(QStringLiteral("INSERT INTO QZVQX_INSCDIVNTRIB (CODIGO, DATAINSCRICAO, ANOREF, CODRE, VALOR, EMPRESA, "
                       "PROCESSOQZV, DESCRICAO, CODIF) VALUES (:C, :D, '2015', :R, :V, 1, 'PROC-7001', NULL, :F)"),
        {{QStringLiteral("C"), codigo},
         {QStringLiteral("D"), QDate::fromString(data, Qt::ISODate)},
         {QStringLiteral("R"), codre},
         {QStringLiteral("V"), valor},
         {QStringLiteral("F"), codif}});
}

// A debt-service commitment (element 71) of ficha 2 (entity 1, organ 02,
// unit 01) serving `divida` (none when 0).
void empenho(int pkemp, int nempg, int divida)
{
    // CATEC and the split columns spell the same classification, so they have to change together.
    // The commitment date is fixed at July 1, 2016, which is where the year in the expected
    // "000701/2016" comes from. A `divida` of 0 is bound as NULL and not stored as a code.
    sql(QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, PRODU, FICHA, CODIF, CATEC, CATEGORIA, "
                       "GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, QZVQX_DIVIDA) VALUES (:P, :N, '2016-07-01', 'OR', 10000, "
                       "'AMORTIZAÇÃO DA DÍVIDA', 2, 2, '4.6.90.71.00', '4', '6', '90', '71', '00', :D)"),
        {{QStringLiteral("P"), pkemp},
         {QStringLiteral("N"), nempg},
         {QStringLiteral("D"), divida ? QVariant(divida) : QVariant()}});
}

// A settlement (or its reversal, negative) with its due date.
void liquidacao(int pkemp, int numsub, const QString &data, double valor,
                const QString &vencimento = QStringLiteral("2016-07-10"))
{
    // Settlement and reversal share the type 'LQ' and differ only in the sign of VADEM. VENCI
    // matters to payments too: a payment row is expected to show the due date of the settlement it
    // names.
    sql(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, TIPOSUB, DATAE, VADEM, VENCI) "
                       "VALUES (:P, :S, 'LQ', :D, :V, :VENC)"),
        {{QStringLiteral("P"), pkemp},
         {QStringLiteral("S"), numsub},
         {QStringLiteral("D"), QDate::fromString(data, Qt::ISODate)},
         {QStringLiteral("V"), valor},
         {QStringLiteral("VENC"), QDate::fromString(vencimento, Qt::ISODate)}});
}

// A payment part of settlement `numliq` paying instalment `parcela`, with
// its split rows (one per value).
void pagamento(int pkemp, int numsub, int numliq, const QString &data, const QList<double> &valores, int &id,
               const QVariant &parcela = 7)
{
    // The part stores the sum while the split rows store the single values: {1000, 1500} gives one
    // part of 2500 and two split rows. A reversal passes negative values.
    double total = 0;
    for (double v : valores)
        total += v;
    // `numliq` is the NUMSUB of a settlement under the same `pkemp`. One binding of :D fills both
    // DATAE and DTPAG, so the part is dated and paid on the same day. An empty QVariant as
    // `parcela` stores NULL, which movimentosComErro relies on.
    sql(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, TIPOSUB, NUMLIQ, DATAE, DTPAG, VAPAG, PARCELA_DIVIDA) "
                       "VALUES (:P, :S, 'PG', :L, :D, :D, :V, :PARC)"),
        {{QStringLiteral("PARC"), parcela},
         {QStringLiteral("P"), pkemp},
         {QStringLiteral("S"), numsub},
         {QStringLiteral("L"), numliq},
         {QStringLiteral("D"), QDate::fromString(data, Qt::ISODate)},
         {QStringLiteral("V"), total}});
    // `id` is the caller's counter, taken by reference so that later calls go on from it: starting
    // at 7001, {1000, 1500} uses 7001 and 7002, and a following {-400} uses 7003. The value is
    // read once per row and serves as both ID and ORDPG.
    for (double v : valores)
        sql(QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NUMSUB, EMPRESA, DTLAN, VALOR, CONTA) "
                           "VALUES (:I, :I, :P, :S, 1, :D, :V, 1)"),
            {{QStringLiteral("I"), id++},
             {QStringLiteral("P"), pkemp},
             {QStringLiteral("S"), numsub},
             {QStringLiteral("D"), QDate::fromString(data, Qt::ISODate)},
             {QStringLiteral("V"), v}});
}

} // namespace

// Each test prepares rows or relies on the demonstration's, runs some generators for a period,
// then compares the log and the XML rows. Database and registration are shared by the whole class;
// the output and the fixtures are renewed around each data row, so tests do not depend on one
// another's order.
class TstDivida : public QObject {
    Q_OBJECT

    AmbienteGerador m_a;
    TGeracao &m_g = m_a.g;

    // `m` counts months from 1 while the list counts from 0, so 3 reads index 2; a value of 0
    // would ask for index -1. Only baixaSemInscricao passes another entity, "0".
    void mensal(const QStringList &metodos, int m, const QString &entidade = QStringLiteral("1"))
    {
        m_a.executa(metodos, m_a.mensal(Cadeias::ItensMeses().at(m - 1), entidade), kArquivos);
    }
    void inicial(const QStringList &metodos) { m_a.executa(metodos, m_a.inicial(), kArquivos); }
    // Each XML row comes back as one string with its fields joined by '|'. With no `campos` the
    // row is whole; otherwise it holds the named fields in the order given, which periodos uses to
    // put the code first.
    QStringList linhas(const QString &arquivo, const QStringList &campos = {}) const
    {
        return m_a.linhas(arquivo, campos);
    }
    // Used to show that an error left no file behind, which means something only because init
    // starts a new output before each run.
    bool existe(const QString &arquivo) const { return QFile::exists(m_a.arquivo(arquivo)); }

private Q_SLOTS:
    // Runs once, before any test. The generators have to be registered before a test can ask for
    // them by name, and the database opened here stays open until cleanupTestCase, so rows a test
    // writes last until they are deleted.
    void initTestCase()
    {
        m_a.abre();
        RegistraGeradoresDivida();
        InstalaTabelasZelbo();
    }
    // Qt calls this before every data row and not just once per test function, so two rows of a
    // table never share an output.
    void init() { m_a.novaSaida(); }
    // Runs even when a comparison failed and the test returned early, so the next row can insert
    // key 7001 again.
    void cleanup() { limpaFixtures(); }
    void cleanupTestCase() { m_a.fecha(); }

    // --- the revenue roll-up ---------------------------------------------------

    // An inscription goes to the levels whose digits are not zeros (form A);
    // its write-off to every code once (form B).
    void niveis_data()
    {
        // The code is given as registered, the levels as the court writes them. The first four
        // digits are a level each and every later pair is one more: 1932.99.51.01.00 gives 1, 9,
        // 3, 2, 99, 51 and 01, seven levels, and the closing 00 adds none. For all three codes
        // here the two forms yield the same list.
        QTest::addColumn<QString>("codre");
        QTest::addColumn<QStringList>("formaA");
        QTest::addColumn<QStringList>("formaB");
        QTest::newRow("1932.99.51.01") << "1932.99.51.01.00" << kNiveis5101 << kNiveis5101;
        // With 00 in the last pair the finest level falls away, leaving the first six.
        const QStringList sem01 = kNiveis5101.mid(0, 6);
        QTest::newRow("1932.99.51.00") << "1932.99.51.00.00" << sem01 << sem01;
        // Only the pair 11 follows the four digits, so the list stops at five levels.
        const QStringList iptu = {"1.0.0.0.00.00.00", "1.9.0.0.00.00.00", "1.9.3.0.00.00.00", "1.9.3.1.00.00.00",
                                  "1.9.3.1.11.00.00"};
        QTest::newRow("1931.11") << "1931.11.00.00.00" << iptu << iptu;
    }
    void niveis()
    {
        QFETCH(QString, codre);
        QFETCH(QStringList, formaA);
        QFETCH(QStringList, formaB);
        inscricao(7001, QStringLiteral("2016-07-05"), codre, 40);
        // The write-off holds no revenue code of its own: CODINSC leads to the inscription
        // inserted just above, whose code decides the levels. Modality 7 asks for a motive but no
        // law, so this row is complete without one.
        sql(QStringLiteral("INSERT INTO QZVQX_BXDIVNTRIB (CODIGO, MODALIDADE, DTBAIXA, VLRPRINCIPAL, VLRENCARGOS, "
                           "MOTIVO, CODINSC) VALUES (7001, '7', '2016-07-20', 15, 1, 'PRESCRIÇÃO', 7001)"));
        mensal({"INSCRICAO_DIV_ATIVA_NAO_TRIBUT", "BAIXA_DIV_ATIVA_NAO_TRIBUT"}, 7);
        // Errors are compared before rows: an error stops the file, and checked in this order the
        // failure shows its cause instead of an empty list.
        QCOMPARE(erros(), QStringList());
        QCOMPARE(linhas("INSCRICAO_DIV_ATIVA_NAO_TRIBUT.XML", {"ESPRC_Codigo"}), formaA);
        QCOMPARE(linhas("BAIXA_DIV_ATIVA_NAO_TRIBUT.XML", {"ESPRC_Codigo"}), formaB);
    }

    // A court code missing from the table stops the file, logged once per
    // code however many rows carry it.
    void codigoSemTabela()
    {
        // The code climbs through 1000, 1900, 1990, 1999 and 1999.99. The first two are in the
        // table, as other tests show, so three errors are expected for the rest. April also brings
        // the demonstration's inscription 2904, whose empty debtor gives the first error.
        inscricao(7001, QStringLiteral("2016-04-20"), QStringLiteral("1999.99.00.00.00"), 10);
        mensal({"INSCRICAO_DIV_ATIVA_NAO_TRIBUT"}, 4);
        // Shared tail of the three code messages, starting with the quote that closes the code.
        // The two spaces after it are part of the comparison.
        const QString fim = QStringLiteral("\"  não foi parametrizado ou não é valido de acordo com os padrões do ZELBO.|"
                                           "Tente parametriza-la em Configurações > Receitas > Aba Deduções. Verifique "
                                           "as contas de dedução desta tela, ou verifique o código de receita no contas.");
        QCOMPARE(erros(),
                 (QStringList{
                     QStringLiteral("ERRO|Código do Devedor não pode ser vazio (Código Cadastro:2904)|Módulo QZV - QX > "
                                    "Lançamento Manual > Dívida Ativa > NÃO Tributária"),
                     QStringLiteral("ERRO|Cód. Receita \"1990.00.00.00") + fim,
                     QStringLiteral("ERRO|Cód. Receita \"1999.00.00.00") + fim,
                     QStringLiteral("ERRO|Cód. Receita \"1999.99.00.00") + fim,
                 }));
        QVERIFY(!existe(QStringLiteral("INSCRICAO_DIV_ATIVA_NAO_TRIBUT.XML")));
    }

    // --- inscriptions and executions ------------------------------------------------

    // March: the non-tax inscription of 1.000,00 at its seven levels (the
    // process number at 1932.99.51.01 only), the tax inscriptions summed.
    void inscricoesDeMarco()
    {
        mensal({"INSCRICAO_DIV_ATIVA_NAO_TRIBUT", "INSCRICAO_DIV_ATIVA_TRIBUT"}, 3);
        QCOMPARE(erros(), QStringList());
        QStringList nt;
        // The amount is repeated in full at each level and not divided among them, so adding up
        // the rows of the file would count the same 1000.00 seven times.
        for (const QString &c : kNiveis5101)
            nt << QStringLiteral("2016|03|2015|%1|264.575.131-82|2901|1000.00|%2|RESSARCIMENTO DE DESPESA COM PESSOAL CEDIDO")
                      .arg(c, c == QLatin1String("1.9.3.2.99.51.01") ? QStringLiteral("PROC2016/00123") : QString());
        QStringList obtidas;
        // The separators on both sides make 2901 match as a whole field and not as part of another
        // value.
        for (const QString &l : linhas("INSCRICAO_DIV_ATIVA_NAO_TRIBUT.XML"))
            if (l.contains(QLatin1String("|2901|")))
                obtidas << l;
        QCOMPARE(obtidas, nt);
        QCOMPARE(linhas("INSCRICAO_DIV_ATIVA_NAO_TRIBUT.XML").size(), 13); // and 2902 at six levels
        QCOMPARE(linhas("INSCRICAO_DIV_ATIVA_TRIBUT.XML"),
                 (QStringList{"2016|03|2015|1.0.0.0.00.00.00|1|1000.00", "2016|03|2015|1.9.0.0.00.00.00|1|1000.00",
                              "2016|03|2015|1.9.3.0.00.00.00|1|1000.00", "2016|03|2015|1.9.3.1.00.00.00|1|1000.00",
                              "2016|03|2015|1.9.3.1.11.00.00|1|1000.00"}));
    }

    // The initial load takes the inscriptions of earlier years and every
    // execution; March the month's.
    void periodos_data()
    {
        QTest::addColumn<bool>("inicial");
        QTest::addColumn<QStringList>("inscricoes");  // IDVATN_NumSequencial|IDVATN_AnoInscricao of the finest level
        QTest::addColumn<QStringList>("tributarias"); // IDVAT_AnoInscricao|IDVAT_Valor of the finest level
        QTest::addColumn<QStringList>("execucoes");   // EDANT_NumProtocolo|EDANT_Valor of the finest level
        QTest::addColumn<QStringList>("execucoesT");  // EDAT_NumProtocolo|EDAT_Valor
        // PROT-2016-0001 and PROT-2016-0002 appear in this row and in March's as well: an
        // execution of March 2016 is reported by both loads, whereas an inscription belongs to one
        // of them.
        QTest::newRow("initial") << true << QStringList{"2903|2015"} << QStringList{"2014|250.00"}
                                 << QStringList{"PROT-2015-0009|150.00", "PROT-2016-0001|300.00"}
                                 << QStringList{"PROT-2015-0010|100.00", "PROT-2016-0002|250.00"};
        // March also has inscription 2902, but its code stops at six levels, so it has no row at
        // the level this test reads.
        QTest::newRow("March") << false << QStringList{"2901|2016"} << QStringList{"2016|1000.00"}
                               << QStringList{"PROT-2016-0001|300.00"} << QStringList{"PROT-2016-0002|250.00"};
    }
    void periodos()
    {
        QFETCH(bool, inicial);
        QFETCH(QStringList, inscricoes);
        QFETCH(QStringList, tributarias);
        QFETCH(QStringList, execucoes);
        QFETCH(QStringList, execucoesT);
        const QStringList metodos = {"EXECUCAO_DIV_ATIVA_NAO_TRIBUT", "EXECUCAO_DIV_ATIVA_TRIBUTARIA",
                                     "INSCRICAO_DIV_ATIVA_NAO_TRIBUT", "INSCRICAO_DIV_ATIVA_TRIBUT"};
        // The fetched bool hides the member function of the same name, hence the explicit this.
        if (inicial)
            this->inicial(metodos);
        else
            mensal(metodos, 3);
        QCOMPARE(erros(), QStringList());
        // The finest level of each row's code.
        const auto finos = [this](const QString &arquivo, const QString &codigo, const QStringList &campos) {
            QStringList out;
            // The code is requested as first field so that a row can be chosen by its prefix and
            // then stripped of it: "1.9.3.2.99.51.01|2903|2015" becomes "2903|2015". Including the
            // separator keeps the cut exact.
            for (const QString &l : linhas(arquivo, QStringList{"ESPRC_Codigo"} + campos))
                if (l.startsWith(codigo + QLatin1Char('|')))
                    out << l.mid(codigo.size() + 1);
            // This test does not fix the order of the file, so the expected lists have to be typed
            // in sorted order.
            out.sort();
            return out;
        };
        QCOMPARE(finos("INSCRICAO_DIV_ATIVA_NAO_TRIBUT.XML", QStringLiteral("1.9.3.2.99.51.01"),
                       {"IDVATN_NumSequencial", "IDVATN_AnoInscricao"}),
                 inscricoes);
        QCOMPARE(finos("INSCRICAO_DIV_ATIVA_TRIBUT.XML", QStringLiteral("1.9.3.1.11.00.00"),
                       {"IDVAT_AnoInscricao", "IDVAT_Valor"}),
                 tributarias);
        QCOMPARE(finos("EXECUCAO_DIV_ATIVA_NAO_TRIBUT.XML", QStringLiteral("1.9.3.2.99.51.01"),
                       {"EDANT_NumProtocolo", "EDANT_Valor"}),
                 execucoes);
        QCOMPARE(finos("EXECUCAO_DIV_ATIVA_TRIBUTARIA.XML", QStringLiteral("1.9.3.1.11.00.00"),
                       {"EDAT_NumProtocolo", "EDAT_Valor"}),
                 execucoesT);
        // The executions name the debtor masked, whole.
        QVERIFY(linhas("EXECUCAO_DIV_ATIVA_NAO_TRIBUT.XML", {"CG_Identificacao"}).contains("56.382.910/0001-30"));
        // On a string list, contains compares whole entries, so an identifier cut short or without
        // its mask would not match.
        QVERIFY(linhas("EXECUCAO_DIV_ATIVA_TRIBUTARIA.XML", {"CG_Identificacao"}).contains("264.575.131-82"));
    }

    // --- write-offs -----------------------------------------------------------------

    // Law for modalities 1 to 3, motive also for 7, no charges for 4; the
    // law registered for both entities does not double the amounts.
    void baixasDeMarco()
    {
        mensal({"BAIXA_DIV_ATIVA_NAO_TRIBUT", "BAIXA_DIV_ATIVA_TRIBUT"}, 3);
        QCOMPARE(erros(), QStringList());
        QStringList finos;
        // One row per write-off is left after this filter; the total further down covers the other
        // levels.
        for (const QString &l : linhas("BAIXA_DIV_ATIVA_NAO_TRIBUT.XML"))
            if (l.contains(QLatin1String("|1.9.3.2.99.51.01|")))
                finos << l;
        // The rows open with the inscription's year, month and reference year, 2015, 06 and 2014,
        // although the write-offs are of March 2016. Modality 4 leaves charges, law and motive
        // empty; modality 7 leaves only the law empty.
        QCOMPARE(finos, (QStringList{
                            "2015|06|2014|1.9.3.2.99.51.01|25/03/2016|56.382.910/0001-30|2903|2|100.00|10.00|01655/2015|"
                            "REMISSÃO AUTORIZADA EM LEI",
                            "2015|06|2014|1.9.3.2.99.51.01|26/03/2016|56.382.910/0001-30|2903|4|50.00|||",
                            "2015|06|2014|1.9.3.2.99.51.01|28/03/2016|56.382.910/0001-30|2903|7|20.00|2.00||PRESCRIÇÃO",
                        }));
        // Three write-offs of inscription 2903 at seven levels each.
        QCOMPARE(linhas("BAIXA_DIV_ATIVA_NAO_TRIBUT.XML").size(), 21);
        // Law 01655/2015 is the one registered twice: were each registration to count, the amount
        // would read 160.00 instead of 80.00.
        QCOMPARE(linhas("BAIXA_DIV_ATIVA_TRIBUT.XML"),
                 (QStringList{"2014|12|2013|1.0.0.0.00.00.00|1|2|03|25/03/2016|2901|80.00|8.00|01655/2015|ANISTIA AUTORIZADA EM LEI",
                              "2014|12|2013|1.9.0.0.00.00.00|1|2|03|25/03/2016|2901|80.00|8.00|01655/2015|ANISTIA AUTORIZADA EM LEI",
                              "2014|12|2013|1.9.3.0.00.00.00|1|2|03|25/03/2016|2901|80.00|8.00|01655/2015|ANISTIA AUTORIZADA EM LEI",
                              "2014|12|2013|1.9.3.1.00.00.00|1|2|03|25/03/2016|2901|80.00|8.00|01655/2015|ANISTIA AUTORIZADA EM LEI",
                              "2014|12|2013|1.9.3.1.11.00.00|1|2|03|25/03/2016|2901|80.00|8.00|01655/2015|ANISTIA AUTORIZADA EM LEI"}));
    }

    // A write-off whose inscription is gone: no debtor, no inscription (in
    // a run of every entity: it has none).
    void baixaSemInscricao()
    {
        sql(QStringLiteral("INSERT INTO QZVQX_BXDIVNTRIB (CODIGO, MODALIDADE, DTBAIXA, VLRPRINCIPAL, VLRENCARGOS, "
                           "MOTIVO, CODINSC) VALUES (7001, '1', '2016-07-20', 15, 1, 'CANCELAMENTO', NULL)"));
        mensal({"BAIXA_DIV_ATIVA_NAO_TRIBUT"}, 7, QStringLiteral("0"));
        const QStringList e = erros();
        // The messages only have to be present, not to be the whole log: the row also names no
        // law, which modality 1 asks for. Each text is compared in full, including the space that
        // ends the first one.
        QVERIFY(e.contains(QStringLiteral("ERRO|Código do Devedpr não pode ser vazio|Módulo QZV - QX > Lançamento Manual "
                                          "> Dívida Ativa > NÃO Tributária > Aba Lançamento de Baixa ")));
        QVERIFY(e.contains(QStringLiteral("ERRO|Código do Inscrição não pode ser vazio|Módulo QZV - QX > Lançamento "
                                          "Manual > Dívida Ativa > Não Tributária > Aba Lançamento de Baixa")));
    }

    // --- public debt ----------------------------------------------------------------

    // Required fields by type group, as errors of the debt's code.
    void grupos_data()
    {
        // grupos compares the complete list, so each row states which fields its type requires,
        // which it does not, and the order in which they are reported.
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("contratoTitulo");
        QTest::addColumn<QStringList>("erros");
        // Adds the prefix, the quoted key of the row grupos inserts, and the path. The texts hold
        // accented letters, hence fromUtf8.
        const auto e = [](const char *t) {
            return QStringLiteral("ERRO|") + QString::fromUtf8(t) + QStringLiteral(" Código: \"7001\"|") + kInscricao;
        };
        // Carries no debt code and has its own path, so the lambda cannot build it.
        const QString lei = QStringLiteral("ERRO|Lei/Ano não pode ser vazio|LANÇTO MANUAL > 12.00 - Divida Publica > "
                                           "12.01 Inscrição > Campo Lei e Ano");
        const QString documento = e("O Numero do Termo de Confissão da Divida Fiscal ou Documento do "
                                    "Precatório/ARO/Oper. Credito da Divida Pública não pode ser vazio.");
        const QString credor = e("A Identificação da Empresa (CNPJ/CPF) não foi Informado.");
        // A precatório is asked for neither law nor authorised amount.
        QTest::newRow("precatório 11") << "11" << "0" << QStringList{documento, credor};
        // The bank is required here and the creditor is not.
        QTest::newRow("type 1") << "1" << "0"
                                << QStringList{lei, e("A Lei da Divida Pública não pode ser vazio."), documento,
                                               e("O Valor Autorizado por Lei não foi Informado."),
                                               e("O Código do Banco não foi Informado.")};
        // Type 99 has to be described in words, but needs no document, creditor or bank.
        QTest::newRow("other 99") << "99" << "0"
                                  << QStringList{lei, e("A Lei da Divida Pública não pode ser vazio."),
                                                 e("A Identificação do Tipo de Divida Pública não pode ser vazio."),
                                                 e("O Valor Autorizado por Lei não foi Informado.")};
        // The contract flag 1 brings in two further checks, the contract number and a contract
        // type from 1 to 21; the other rows pass 0 and meet neither.
        QTest::newRow("creditor 16, contract") << "16" << "1"
                                    << QStringList{e("O Numero do Contrato da Divida Pública não pode ser vazio "
                                                     "quando DVPB_ContratoTitulo for igual a 1."),
                                                   lei, e("A Lei da Divida Pública não pode ser vazio."),
                                                   e("O Valor Autorizado por Lei não foi Informado."), credor,
                                                   e("O conteúdo do campo \"CONT_Tipo\" (\"\") não pertence ao "
                                                     "intervalo de valores válidos (\"1...21\").")};
    }
    void grupos()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, contratoTitulo);
        QFETCH(QStringList, erros);
        // Law, document, creditor, bank and contract fields are left out on purpose.
        // VALORAUTORIZADO is 0 and not NULL, so the expected errors also fix that zero counts as
        // not informed.
        sql(QStringLiteral("INSERT INTO QZVQX_DIVIDAPUBLICA (CODIGO, TIPO, TIPOMOEDA, VALORAUTORIZADO, VALORCONTRATADO, "
                           "QTDPARCELA, VALORPARCELA, CONTRATOTITULO, EMPRESA, DATAINSC) "
                           "VALUES (7001, :T, '1', 0, 1000, 1, 1000, :C, 1, '2016-07-04')"),
            {{QStringLiteral("T"), tipo}, {QStringLiteral("C"), contratoTitulo}});
        mensal({"DIVIDA_PUBLICA"}, 7);
        // The fetched list hides the helper of the same name, so the function is reached through
        // the global scope.
        QCOMPARE(::erros(), erros);
        QVERIFY(!existe(QStringLiteral("DIVIDA_PUBLICA.XML")));
    }

    // The initial load takes the debts up to January 1 (the precatório of
    // that day too) and the balances before it; March the contract debt.
    void dividaDaDemonstracao()
    {
        inicial({"DIVIDA_PUBLICA", "DIVIDA_PUBLICA_SALDO"});
        QCOMPARE(erros(), QStringList());
        // Fields: code, bank, creditor, amendment, contract, contract type,
        // contract/title, date, first instalment, document, instalments,
        // precatório sequence, authorised, contracted, instalment value, law,
        // type, other type, first title number, currency.
        const auto divida = [](const QStringList &campos) { return campos.join(QLatin1Char('|')); };
        // Empty fields stay in the list, since each value is identified by its position among the
        // twenty.
        QCOMPARE(linhas("DIVIDA_PUBLICA.XML"),
                 (QStringList{divida({"2901", "001", "", "", "", "", "", "20/12/2015", "10/02/2016", "ARO-001/2015", "12",
                                      "", "500000.00", "450000.00", "37500.00", "01655/2015", "1", "", "", "1"}),
                              divida({"2902", "", "264.575.131-82", "", "", "", "", "01/01/2016", "01/03/2016",
                                      "PREC-0045/2015", "10", "45", "", "80000.00", "8000.00", "", "11", "", "", "1"}),
                              divida({"2903", "", "", "", "", "", "2", "05/11/2015", "15/01/2016", "", "60", "",
                                      "120000.00", "120000.00", "2000.00", "01655/2015", "99",
                                      "PARCELAMENTO DE DÉBITO PREVIDENCIÁRIO", "1001", "1"})}));
        // Debt 2902, dated January 1 itself, is listed above but has no balance. Debt 2903 stands
        // one instalment below its contract: 120000.00 less 2000.00, with 59 of 60 left. Debt 2901
        // is still whole, 12 times 37500.00.
        QCOMPARE(linhas("DIVIDA_PUBLICA_SALDO.XML"), (QStringList{"2901|450000.00|12", "2903|118000.00|59"}));
        mensal({"DIVIDA_PUBLICA"}, 3);
        QCOMPARE(erros(), QStringList());
        // The second run uses the same output, and the file now holds March's debt alone. Contract
        // and amendment numbers are padded to eleven digits before the year.
        QCOMPARE(linhas("DIVIDA_PUBLICA.XML"),
                 (QStringList{divida({"2904", "", "56.382.910/0001-30", "00000000001/2016", "00000000001/2016", "1",
                                      "1", "15/03/2016", "10/04/2016", "", "5", "", "60000.00", "59750.00", "11950.00",
                                      "01665/2016", "2", "", "", "1"})}));
    }

    // --- movements ------------------------------------------------------------------

    // A settlement, its partial reversal, a payment in two parts of one day
    // and its reversal, numbered in date order; amounts positive; the
    // payment carries instalment, due date, organ, unit and commitment.
    void movimentos()
    {
        int id = 7001;
        empenho(7001, 701, 2901);
        liquidacao(7001, 1, QStringLiteral("2016-07-05"), 3000);
        liquidacao(7001, 2, QStringLiteral("2016-07-06"), -500);
        // Two values make one payment part of 2500, which must come out as a single movement.
        pagamento(7001, 3, 1, QStringLiteral("2016-07-10"), {1000, 1500}, id);
        pagamento(7001, 4, 1, QStringLiteral("2016-07-12"), {-400}, id);
        mensal({"MOVIMENTO_DIVIDA_PUBLICA"}, 7);
        // Compares the complete log, so a warning would fail the test as well as an error.
        QCOMPARE(logs(), QStringList());
        // Kind and sign choose the movement type: settlement 6, its reversal 8, payment 4, its
        // reversal 10. The sign is then dropped, so -500 becomes 500.00 under type 8. The
        // payment's reversal leaves the last five fields empty, as settlements do.
        QCOMPARE(linhas("MOVIMENTO_DIVIDA_PUBLICA.XML"),
                 (QStringList{"2901|05/07/2016|6|1|3000.00|||||", "2901|06/07/2016|8|2|500.00|||||",
                              "2901|10/07/2016|4|3|2500.00|7|10/07/2016|02|001|000701/2016",
                              "2901|12/07/2016|10|4|400.00|||||"}));
    }

    // The month has no year: a settlement or payment of July of another
    // year the database holds is July's too; the days around July are not.
    void movimentosDoMesDeQualquerAno()
    {
        int id = 7001;
        empenho(7001, 701, 2901);
        int numsub = 1;
        // The list holds both edges of July and the days just outside, and is not in date order.
        // The settlement of July 20, 2015 is inserted fifth yet expected as movement 1, so
        // numbering follows dates and not NUMSUB.
        for (const char *data : {"2016-06-30", "2016-07-01", "2016-07-31", "2016-08-01", "2015-07-20", "2015-06-30",
                                 "2017-07-03", "2017-08-01"})
            liquidacao(7001, numsub++, QLatin1String(data), 100);
        // Settlement 1 is of June 30 and gives no movement itself, yet the payment still takes its
        // due date, 10/07/2016. Payment and due date fall in different years here, which shows the
        // two are not confused.
        pagamento(7001, numsub++, 1, QStringLiteral("2017-07-15"), {250}, id);
        pagamento(7001, numsub++, 1, QStringLiteral("2016-08-01"), {300}, id);
        mensal({"MOVIMENTO_DIVIDA_PUBLICA"}, 7);
        QCOMPARE(logs(), QStringList());
        QCOMPARE(linhas("MOVIMENTO_DIVIDA_PUBLICA.XML"),
                 (QStringList{"2901|20/07/2015|6|1|100.00|||||", "2901|01/07/2016|6|2|100.00|||||",
                              "2901|31/07/2016|6|3|100.00|||||", "2901|03/07/2017|6|4|100.00|||||",
                              "2901|15/07/2017|4|5|250.00|7|10/07/2016|02|001|000701/2016"}));
    }

    // A payment that names no instalment, a commitment that names no debt.
    void movimentosComErro()
    {
        int id = 7001;
        empenho(7001, 701, 2901);
        liquidacao(7001, 1, QStringLiteral("2016-07-05"), 3000);
        // The empty QVariant replaces the default instalment 7.
        pagamento(7001, 2, 1, QStringLiteral("2016-07-10"), {3000}, id, QVariant());
        empenho(7002, 702, 0);
        liquidacao(7002, 1, QStringLiteral("2016-07-07"), 800);
        mensal({"MOVIMENTO_DIVIDA_PUBLICA"}, 7);
        // Commitment 702 is inserted second but reported first, so the order of insertion does not
        // decide the order of the log. The valid settlement of 701 does not save the file: one
        // error is enough to leave it unwritten.
        QCOMPARE(erros(), (QStringList{"ERRO|Número da Divida não pode ser vazio. Empenho: 702|Entre no Módulo Contas > "
                                       "Empenho > e altere o Empenho: 702",
                                       "ERRO|Número da Parcela da Divida não pode ser vazio|Entre no Módulo Contas > "
                                       "Parcela > e altere a Parcela do Empenho: 701"}));
        QVERIFY(!existe(QStringLiteral("MOVIMENTO_DIVIDA_PUBLICA.XML")));
    }

    // --- the loads from the generation window -----------------------------------------

    // The initial load and March of the municipality with the debt files:
    // no error, each written. (The demonstration has no debt-service
    // commitment: the movements are the July fixtures' above.)
    void cargasDaDemonstracao_data()
    {
        // The load is stored as int, the type of the data column, and converted from the
        // enumeration in each row.
        QTest::addColumn<int>("carga");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QStringList>("arquivos");
        // The initial load has no month, so its label is empty, and the write-off files are not
        // among those expected.
        QTest::newRow("initial") << int(Cadeias::CargaInicial) << ""
                                 << QStringList{"DIVIDA_PUBLICA", "DIVIDA_PUBLICA_SALDO", "EXECUCAO_DIV_ATIVA_NAO_TRIBUT",
                                                "EXECUCAO_DIV_ATIVA_TRIBUTARIA", "INSCRICAO_DIV_ATIVA_NAO_TRIBUT",
                                                "INSCRICAO_DIV_ATIVA_TRIBUT"};
        // Balances belong to the initial load only, so DIVIDA_PUBLICA_SALDO is absent here, while
        // the two write-off files join.
        QTest::newRow("March") << int(Cadeias::CargaMensal) << "03 - MARÇO"
                               << QStringList{"BAIXA_DIV_ATIVA_NAO_TRIBUT", "BAIXA_DIV_ATIVA_TRIBUT", "DIVIDA_PUBLICA",
                                              "EXECUCAO_DIV_ATIVA_NAO_TRIBUT", "EXECUCAO_DIV_ATIVA_TRIBUTARIA",
                                              "INSCRICAO_DIV_ATIVA_NAO_TRIBUT", "INSCRICAO_DIV_ATIVA_TRIBUT"};
    }
    void cargasDaDemonstracao()
    {
        QFETCH(int, carga);
        QFETCH(QString, mes);
        QFETCH(QStringList, arquivos);
        // This test goes through TExecucao with a set of choices instead of m_a.executa, so
        // selection and summary are exercised together with the generators.
        TEscolhasExecucao e;
        e.Carga = carga;
        e.MesItem = mes;
        e.Caminho = m_a.saida->path() + QLatin1Char('/');
        e.Entidade = QStringLiteral("1");
        e.Selecao = TSelecaoArquivos::Todos(arquivos);
        TExecucao execucao;
        const TResumoExecucao r = execucao.Executa(e);
        // Both sides are cast to int so that a failed comparison can print the values of the
        // scoped enumeration.
        QCOMPARE(int(r.fim), int(TResumoExecucao::Fim::Concluida));
        // The joined log is the failure message, since the error count alone would not tell which
        // file failed.
        QVERIFY2(r.erros == 0, qPrintable(logs().join(QLatin1Char('\n'))));
        // The path is asked of the execution's own generation, which is why Termina comes only
        // after this loop.
        for (const QString &a : arquivos)
            QVERIFY2(QFile::exists(execucao.Geracao().CaminhoArquivo(a + QStringLiteral(".XML"))), qPrintable(a));
        execucao.Geracao().Termina();
    }
};

// Runs on a core application without a graphical one, so no display is needed. The moc output is
// included below because the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TstDivida)
#include "tst_divida.moc"
