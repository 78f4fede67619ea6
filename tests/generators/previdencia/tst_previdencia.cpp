// The social-security and RPPS investment files over the demonstration
// municipality (db/previdencia/demo.sql: January, March, the initial load,
// the chamber's January and April with the errors) and over small July
// fixtures written here (keys from 7001). Expected rows are typed from the
// fixtures' and the demonstration's own values.
#include "app/BaseDados.h"
#include "generators/previdencia/GeradoresPrevidencia.h"
#include "AmbienteGerador.h"

#include <QFile>
#include <QtTest>

#include <functional>

using Montagem = std::function<void()>;
// Lets QTest::addColumn and QFETCH carry a function as a column; larguraDosValores_data() needs it
// for the fixture of each row. It has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Montagem)

namespace {

void sql(const QString &s) { DM->Conexao.Exec(s); }

QStringList logs() { return AmbienteGerador::logs(); }

// Applied to the written rows only. The expected lists in this file are compared as typed, so they
// must be typed already sorted.
QStringList ordenadas(QStringList l)
{
    l.sort();
    return l;
}

// Starts with the bar that parts the message from the place to correct it, since it is appended
// straight to the message. kMovimentacao and kTitulos below have no such bar; the messages that
// use them end in one.
const QString kLeiNaoCadastrada = QStringLiteral(
    "|Configurações > Lançamento Manual > Lei (Verifique tambem a natureza da lei. Exemplo: 05 = LOA, 06 = LDO, "
    "07 = PPA)");
const QString kMovimentacao = QStringLiteral("LANÇTO MANUAL > 18.00 - RPPS (Investimento) > 18.03 Movimentação");
const QString kTitulos = QStringLiteral("LANÇTO MANUAL > 19.00 - RPPS (Titulos Públicos) > 19.01 Titulos Públicos");

// An investment of July (period "07") of the municipality with one
// movement of `quotas` quotas; its fund is the supplier `fundo`.
void investimentoDeJulho(const char *quotas, int fundo = 3141)
{
    // The supplier of the second institution stays 3142, so that fundoSemFornecedor() can break
    // the fund alone and still find the other CNPJ filled.
    sql(QStringLiteral("INSERT INTO QZVQX_INVEST (CODIGO, ENTIDADE, MES, NUM_INVEST, TIPO, CODIF_FUNDO, CODIF_FINAN) "
                       "VALUES (7001, 1, '07', 'INV7001', 2, %1, 3142)")
            .arg(fundo));
    // CODIGOINVEST ties the movement to the investment above. The quantity goes into the statement
    // as typed text, so no floating-point conversion touches its digits before the database. The
    // total is 500.00 whatever the quantity, not quantity times 1.10; the tests that use this
    // fixture read the quantity or the investment's own row.
    sql(QStringLiteral("INSERT INTO QZVQX_INVEST_MOV (CODIGO, CODIGOINVEST, TIPOOPERACAO, DATAMOV, NUMAUTORIZACAO, "
                       "QTDEQUOTA, VALORQUOTA, VALORTOTAL, VALORPATRIM) VALUES (7001, 7001, 2, '2016-07-11', 'APR7001', "
                       "%1, 1.10, 500.00, 90000.00)")
            .arg(QLatin1String(quotas)));
}

// A title of July of the municipality with interest rates `taxa`.
void tituloDeJulho(const char *taxa)
{
    // arg() replaces every %1, so one rate fills both TAXAJURO and TAXAJUROOPE. That is why a rate
    // too wide gives two errors in larguraDosValores_data().
    sql(QStringLiteral("INSERT INTO QZVQX_RPPS_TITULO (CODIGO, ENTIDADE, ANO, MES, NUMTITULO, TIPOTITULO, CODIF, "
                       "QTDCOMPRA, PRECOCOMPRA, PRECOREFERENCIA, PRECOATUAL, TAXAJURO, TAXAJUROOPE, TIPOOPE) VALUES "
                       "(7001, 1, '2016', '07', 'APRT7001', 1, 3143, 1, 10, 10, 10, %1, %1, 1)")
            .arg(QLatin1String(taxa)));
}

} // namespace

// Most tests follow one path: carga() builds the run values, roda() runs the chosen methods, then
// logs() and linhas() are compared with typed text. The July tests first insert their own rows,
// which cleanup() deletes.
class TstPrevidencia : public QObject {
    Q_OBJECT

    AmbienteGerador m_a;
    // Refers into m_a, which must therefore remain the member declared first.
    TGeracao &m_g = m_a.g;

    // "qual" is "inicial" or a month number of two digits. The entity is "1" for the municipality,
    // "2" for the chamber and "0" for all of them.
    TValoresExecucao carga(const QString &qual, const QString &entidade = QStringLiteral("1")) const
    {
        if (qual == QLatin1String("inicial"))
            return m_a.inicial(entidade);
        static const QStringList meses = {"01 - JANEIRO", "02 - FEVEREIRO", "03 - MARÇO", "04 - ABRIL",
                                          "05 - MAIO", "06 - JUNHO", "07 - JULHO"};
        // The month number is one more than its index: "07" gives 6, "07 - JULHO". Only 01 to 07
        // are listed, so a test of a later month has to extend the list first; at() does not
        // accept an index outside it.
        return m_a.mensal(meses.at(qual.toInt() - 1), entidade);
    }
    // The environment gets the full list of social-security methods besides the ones asked for,
    // whichever subset a test runs.
    void roda(const QStringList &metodos, const TValoresExecucao &v)
    {
        QStringList todos;
        for (const QString &m : MetodosPrevidencia())
            todos << m;
        m_a.executa(metodos, v, todos);
    }
    QStringList linhas(const QString &metodo, const QStringList &campos = {}) const
    {
        return m_a.linhas(metodo + QStringLiteral(".XML"), campos);
    }
    // Tells a file that was not written from one written without rows, which the rows alone would
    // not show.
    bool existe(const QString &metodo) const { return QFile::exists(m_a.arquivo(metodo + QStringLiteral(".XML"))); }

private Q_SLOTS:
    void initTestCase()
    {
        m_a.abre();
        RegistraGeradoresPrevidencia();
    }

    void init() { m_a.novaSaida(); }

    // Runs after every data row, failed ones included. The July fixtures always use the key 7001,
    // so without these deletions the next row would find the previous one's investment or title.
    // Movements go before the investments they point to, and the limit of 7000 spares the
    // demonstration's own rows.
    void cleanup()
    {
        m_g.Termina();
        for (const char *s : {"DELETE FROM QZVQX_INVEST_MOV WHERE CODIGO > 7000",
                              "DELETE FROM QZVQX_INVEST WHERE CODIGO > 7000",
                              "DELETE FROM QZVQX_RPPS_TITULO WHERE CODIGO > 7000"})
            sql(QLatin1String(s));
    }

    // January against March for benefits and contributions: the law found
    // (no log), missing (a warning, the file written), the rate of 100.00
    // cut to its five characters.
    void beneficiosEContribuicoes_data()
    {
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QStringList>("beneficios");
        QTest::addColumn<QStringList>("contribuicoes");
        QTest::addColumn<QStringList>("esperados");
        // Law 1234 is found and logs nothing; law 1700 is not, yet its benefit is still written,
        // as 01700/2014. The message quotes the number without padding. Of the rates, 11.00 has
        // exactly five characters and stays whole, while 100.00 has six and becomes 100.0, the
        // same amount.
        QTest::newRow("janeiro") << "01" << QStringList{"01|01234/2009", "05|01700/2014"}
                                 << QStringList{"1|01234/2009|11.00", "3|01234/2009|100.0"}
                                 << QStringList{"ADVERTENCIA|Lei não esta cadastrada na tabela de Leis (Lei: '1700')" +
                                                kLeiNaoCadastrada};
        // March has neither benefits nor contributions, which demonstracao() relies on when it
        // leaves these two files out of its March check.
        QTest::newRow("março") << "03" << QStringList() << QStringList() << QStringList();
    }
    void beneficiosEContribuicoes()
    {
        QFETCH(QString, mes);
        QFETCH(QStringList, beneficios);
        QFETCH(QStringList, contribuicoes);
        QFETCH(QStringList, esperados);
        TValoresExecucao v = carga(mes);
        // Without this March would have no files to read, and its empty lists could not be
        // checked.
        v.GerarSemRegistros = true;
        roda({QStringLiteral("PREVIDENCIA_BENEFICIO"), QStringLiteral("PREVIDENCIA_CONTRIBUICAO")}, v);
        QCOMPARE(logs(), esperados);
        QCOMPARE(ordenadas(linhas(QStringLiteral("PREVIDENCIA_BENEFICIO"))), beneficios);
        QCOMPARE(ordenadas(linhas(QStringLiteral("PREVIDENCIA_CONTRIBUICAO"))), contribuicoes);
    }

    // The chamber's contribution has no law year: an error, no file.
    void contribuicaoSemAnoDaLei()
    {
        // Entity "2" is the chamber; the municipality's contributions of the same month pass in
        // the test above.
        roda({QStringLiteral("PREVIDENCIA_CONTRIBUICAO")}, carga(QStringLiteral("01"), QStringLiteral("2")));
        QCOMPARE(logs(), QStringList{"ERRO|Lei/Ano não pode ser vazio|LANÇTO MANUAL > 06.00 - Previdencia > 06.02 "
                                     "Contribuição > Campo Lei e Ano"});
        QVERIFY(!existe(QStringLiteral("PREVIDENCIA_CONTRIBUICAO")));
    }

    // Payroll and resource rows go by the month written in them, whatever
    // their date.
    void folhaERecursosDeMarco()
    {
        roda({QStringLiteral("PREVIDENCIA_FOLHA_SEGURADO"), QStringLiteral("PREVIDENCIA_ORIGEM_RECURSO")},
             carga(QStringLiteral("03")));
        QCOMPARE(logs(), QStringList());
        QCOMPARE(linhas(QStringLiteral("PREVIDENCIA_FOLHA_SEGURADO")), QStringList{"1101|1|1|03|185000.00"});
        // The second row is dated 29/02/2016 but carries month 03, and it belongs to the March
        // load: a selection by date would lose it.
        QCOMPARE(ordenadas(linhas(QStringLiteral("PREVIDENCIA_ORIGEM_RECURSO"))),
                 (QStringList{"1101|1|1|10/03/2016|03|20350.00", "1101|1|2|29/02/2016|03|38000.00"}));
    }

    // Which rows each fund file selects, by load type and row period.
    void selecaoRpps_data()
    {
        QTest::addColumn<QString>("metodo");
        QTest::addColumn<QString>("carga");
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<QStringList>("campos");
        QTest::addColumn<QStringList>("esperadas");

        // Each list names the fields that tell the selected rows apart. Documents and movements
        // add their date, because one investment or title can have several of them in different
        // months.
        const QStringList inv = {"INVS_NumInvestimento"};
        const QStringList invDoc = {"INVS_NumInvestimento", "INVDOC_Data"};
        const QStringList invMov = {"INVS_NumInvestimento", "INVAR_Data"};
        const QStringList tit = {"TPUBS_NumAPRCompraTitulo"};
        const QStringList titDoc = {"TPUBS_NumAPRCompraTitulo", "TPUBSDOC_Data"};
        // The title movements are identified by TPUBS_NumeroTitulo, where the other title files
        // use TPUBS_NumAPRCompraTitulo.
        const QStringList titMov = {"TPUBS_NumeroTitulo", "TPARES_DataOperacao"};
        const QStringList pol = {"PAINV_ExercicioReferencia", "PAINV_TipoDocumento"};
        const QStringList cust = {"TPUBS_NumAPRCompraTitulo", "TPUBSCUST_CNPJ"};

        // The initial load picks the same investment as January: both take period 01.
        QTest::newRow("investimento, inicial: período 01") << "RPPS_INVESTIMENTO" << "inicial" << "1" << inv
                                                           << QStringList{"00001/2016"};
        QTest::newRow("investimento, janeiro") << "RPPS_INVESTIMENTO" << "01" << "1" << inv << QStringList{"00001/2016"};
        QTest::newRow("investimento, março") << "RPPS_INVESTIMENTO" << "03" << "1" << inv << QStringList{"00002/2016"};
        // Entity "0" takes in all entities and must neither lose nor repeat the municipality's
        // row.
        QTest::newRow("investimento, março, todas as entidades")
            << "RPPS_INVESTIMENTO" << "03" << "0" << inv << QStringList{"00002/2016"};
        QTest::newRow("documento, inicial: datados em janeiro")
            << "RPPS_INVESTIMENTO_DOCUMENTO" << "inicial" << "1" << invDoc << QStringList{"00001/2016|15/01/2016"};
        // Documents go by the month of their own date, not by the period of their investment. So
        // March also brings a document of 00001/2016, an investment of January, and one dated
        // 2015, as the year is not compared.
        QTest::newRow("documento, março de qualquer ano")
            << "RPPS_INVESTIMENTO_DOCUMENTO" << "03" << "1" << invDoc
            << QStringList{"00001/2016|20/03/2015", "00002/2016|10/03/2016"};
        QTest::newRow("movimentação, pelo período do investimento")
            << "RPPS_INVESTIMENTO_MOVIMENTACAO" << "01" << "1" << invMov << QStringList{"00001/2016|12/01/2016"};
        QTest::newRow("movimentação, março") << "RPPS_INVESTIMENTO_MOVIMENTACAO" << "03" << "1" << invMov
                                             << QStringList{"00002/2016|10/03/2016"};
        QTest::newRow("títulos, inicial: período 01") << "RPPS_TITULOS_PUBLICOS" << "inicial" << "1" << tit
                                                      << QStringList{"00001/2016"};
        QTest::newRow("títulos, março") << "RPPS_TITULOS_PUBLICOS" << "03" << "1" << tit << QStringList{"00002/2016"};
        QTest::newRow("custódia sem custodiante cadastrado")
            << "RPPS_TITULOS_PUBL_CUSTODIANTE" << "03" << "1" << cust << QStringList{"00002/2016|00.360.305/0001-04"};
        QTest::newRow("documento de título, inicial") << "RPPS_TITULOS_PUBL_DOCUMENTO" << "inicial" << "1" << titDoc
                                                      << QStringList{"00001/2016|20/01/2016"};
        QTest::newRow("documento de título, março")
            << "RPPS_TITULOS_PUBL_DOCUMENTO" << "03" << "1" << titDoc << QStringList{"00002/2016|18/03/2016"};
        // Unlike the other files, whose initial load takes period 01, this one takes period 99,
        // with a movement of December 2015. The January row below shows that the monthly load
        // leaves it out.
        QTest::newRow("movimentação de título, inicial: período 99")
            << "RPPS_TITULOS_PUBL_MOVIMENTACAO" << "inicial" << "1" << titMov << QStringList{"00099/2015|10/12/2015"};
        QTest::newRow("movimentação de título, janeiro")
            << "RPPS_TITULOS_PUBL_MOVIMENTACAO" << "01" << "1" << titMov << QStringList{"00001/2016|20/01/2016"};
        QTest::newRow("política, inicial: período 01") << "RPPS_POLITICA_ANUAL_INVEST" << "inicial" << "1" << pol
                                                       << QStringList{"2016|1"};
        QTest::newRow("política, março") << "RPPS_POLITICA_ANUAL_INVEST" << "03" << "1" << pol
                                         << QStringList{"2016|2"};
        // The minute's number is padded with zeros in front of its year.
        QTest::newRow("reservas, todas as entidades")
            << "RPPS_RESERVAS_CONSTITUIDAS" << "03" << "0" << QStringList{"RESC_NumAta"} << QStringList{"00000000003/2016"};
        // The same file and month as above with the chamber alone: no reserve, so the row of the
        // test above is not the chamber's.
        QTest::newRow("reservas, câmara") << "RPPS_RESERVAS_CONSTITUIDAS" << "03" << "2" << QStringList{"RESC_NumAta"}
                                          << QStringList();
    }
    void selecaoRpps()
    {
        QFETCH(QString, metodo);
        QFETCH(QString, carga);
        QFETCH(QString, entidade);
        QFETCH(QStringList, campos);
        QFETCH(QStringList, esperadas);
        // The fetched column "carga" hides the method of the same name, hence the this->.
        TValoresExecucao v = this->carga(carga, entidade);
        v.GerarSemRegistros = true;
        roda({metodo}, v);
        // No selection may log anything, not even the one that finds no rows.
        QCOMPARE(logs(), QStringList());
        QCOMPARE(ordenadas(linhas(metodo, campos)), esperadas);
    }

    // One March row of each fund file, field by field.
    void camposRpps_data()
    {
        QTest::addColumn<QString>("metodo");
        QTest::addColumn<QStringList>("esperadas");
        // The fund's CNPJ comes third and the financial institution's fourth, the order
        // fundoSemFornecedor() relies on.
        QTest::newRow("investimento") << "RPPS_INVESTIMENTO"
                                      << QStringList{"00002/2016|3|07.111.384/0001-69|00.000.000/0001-91"};
        QTest::newRow("documento") << "RPPS_INVESTIMENTO_DOCUMENTO"
                                   << QStringList{"00001/2016|2|2|20/03/2015|EXT_201503_0002.PDF",
                                                  "00002/2016|3|1|10/03/2016|APR_201603_0001.PDF"};
        // The amounts agree with each other: 1234.56 quotas at 2.50 make 3086.40. The quantity has
        // seven characters, the full width of its field.
        QTest::newRow("movimentação")
            << "RPPS_INVESTIMENTO_MOVIMENTACAO"
            << QStringList{"00002/2016|3|1|10/03/2016|00012/2016|1234.56|2.50|3086.40|150000000.00"};
        QTest::newRow("títulos") << "RPPS_TITULOS_PUBLICOS"
                                 << QStringList{"00002/2016|2|01/07/2012|15/08/2024|18/03/2016|02.332.886/0001-04|"
                                                "3015.00|50|3012.40|3020.00|1234.56|5.10|2"};
        QTest::newRow("custódia") << "RPPS_TITULOS_PUBL_CUSTODIANTE"
                                  << QStringList{"00002/2016|2|00.360.305/0001-04|01/03/2016|CUST_201603_0001.PDF"};
        QTest::newRow("documento de título") << "RPPS_TITULOS_PUBL_DOCUMENTO"
                                             << QStringList{"00002/2016|2|1|18/03/2016|TIT_201603_0002.PDF"};
        // Here too the total follows from the row: 50 titles at 3012.40 make 150620.00.
        QTest::newRow("movimentação de título")
            << "RPPS_TITULOS_PUBL_MOVIMENTACAO"
            << QStringList{"00002/2016|2|1|18/03/2016|00022/2016|NN-2016-000321|1|50|3012.40|150620.00|3015.00|5.10"};
        QTest::newRow("política") << "RPPS_POLITICA_ANUAL_INVEST" << QStringList{"2016|2|05/03/2016|PAI_2016_0002.PDF"};
        QTest::newRow("avaliação") << "RPPS_REL_AVALIACAO_INVEST" << QStringList{"2016|1|2|RAI_201603_0001.PDF"};
        // Someone without a certificate keeps all the fields: "N", an empty CNPJ, the date
        // 00/00/0000 and an empty file name, which is why the row ends in a bar.
        QTest::newRow("responsáveis") << "RPPS_RESPONSAVEL_INVESTIMENTO"
                                      << QStringList{"000123|S|34.271.171/0001-77|30/06/2018|CERT_000123.PDF",
                                                     "000456|N||00/00/0000|"};
        QTest::newRow("reservas") << "RPPS_RESERVAS_CONSTITUIDAS"
                                  << QStringList{"2015|00000000003/2016|250000.00|ATA_0003_2016.PDF"};
    }
    void camposRpps()
    {
        QFETCH(QString, metodo);
        QFETCH(QStringList, esperadas);
        // GerarSemRegistros is not set here, as every method of the table has March rows to write.
        roda({metodo}, carga(QStringLiteral("03")));
        QCOMPARE(logs(), QStringList());
        QCOMPARE(ordenadas(linhas(metodo)), esperadas);
    }

    // A fund whose supplier is not registered leaves its CNPJ empty.
    void fundoSemFornecedor()
    {
        // 9999 is the supplier that does not exist. The quantity is small enough to play no part.
        investimentoDeJulho("10.00", 9999);
        roda({QStringLiteral("RPPS_INVESTIMENTO")}, carga(QStringLiteral("07")));
        QCOMPARE(logs(), QStringList());
        // The empty CNPJ keeps its place between the bars, and the institution's still follows it.
        // A missing supplier is not logged, unlike a missing law.
        QCOMPARE(linhas(QStringLiteral("RPPS_INVESTIMENTO")), QStringList{"INV7001|2||00.000.000/0001-91"});
    }

    // Amounts wider than their field: a cut that changes the amount is an
    // error and the file is not written; a cut of decimal zeros is kept.
    void larguraDosValores_data()
    {
        // The column holds the function that inserts the rows, not its result. The data function
        // runs once for the whole table, while cleanup() runs after each row, so fixtures inserted
        // here would be gone after the first.
        QTest::addColumn<Montagem>("montagem");
        QTest::addColumn<QString>("metodo");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor"); // empty: not written
        QTest::addColumn<QStringList>("esperados");
        const QString mov = QStringLiteral("RPPS_INVESTIMENTO_MOVIMENTACAO");
        const QString tit = QStringLiteral("RPPS_TITULOS_PUBLICOS");
        // Seven characters of 123456.78 are "123456.", which loses the 0.78 and so changes the
        // amount.
        QTest::newRow("cota 123456.78") << Montagem([] { investimentoDeJulho("123456.78"); }) << mov
                                        << "INVAR_QtdeQuota" << ""
                                        << QStringList{"ERRO|Valor do campo INVAR_QtdeQuota não cabe no tamanho do "
                                                       "leiaute (7 caracteres): 123456.78|" + kMovimentacao};
        // The cut falls inside the whole part: 1234567 would be left of 12345678.90, a wrong
        // amount that looks like a good one.
        QTest::newRow("cota 12345678.90") << Montagem([] { investimentoDeJulho("12345678.90"); }) << mov
                                          << "INVAR_QtdeQuota" << ""
                                          << QStringList{"ERRO|Valor do campo INVAR_QtdeQuota não cabe no tamanho do "
                                                         "leiaute (7 caracteres): 12345678.90|" + kMovimentacao};
        // Exactly seven characters, the point included: the widest amount with two decimals that
        // needs no cut.
        QTest::newRow("cota 1234.56") << Montagem([] { investimentoDeJulho("1234.56"); }) << mov << "INVAR_QtdeQuota"
                                      << "1234.56" << QStringList();
        // Ten characters cut to "1234567" drop only ".00", so the amount is unchanged and the file
        // is written.
        QTest::newRow("cota 1234567.00") << Montagem([] { investimentoDeJulho("1234567.00"); }) << mov
                                         << "INVAR_QtdeQuota" << "1234567" << QStringList();
        QTest::newRow("taxa 1234.56") << Montagem([] { tituloDeJulho("1234.56"); }) << tit << "TPUBS_TaxaJuros"
                                      << "1234.56" << QStringList();
        // Eight characters, of which the cut would leave 12345.6. Both rate fields are reported in
        // the same run, so the first error does not stop the check of the row's other fields.
        QTest::newRow("taxa 12345.67")
            << Montagem([] { tituloDeJulho("12345.67"); }) << tit << "TPUBS_TaxaJuros" << ""
            << QStringList{"ERRO|Valor do campo TPUBS_TaxaJuros não cabe no tamanho do leiaute (7 caracteres): "
                           "12345.67|" + kTitulos,
                           "ERRO|Valor do campo TPUBS_TaxaJurosOperacao não cabe no tamanho do leiaute (7 caracteres): "
                           "12345.67|" + kTitulos};
    }
    void larguraDosValores()
    {
        QFETCH(Montagem, montagem);
        QFETCH(QString, metodo);
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(QStringList, esperados);
        // Inserts the row's fixture before the run; cleanup() removes it before the next data row
        // uses the key 7001 again.
        montagem();
        roda({metodo}, carga(QStringLiteral("07")));
        QCOMPARE(logs(), esperados);
        // An empty "valor" means that the file must be absent, so this one check covers both
        // outcomes. The rows are read only when there is a file.
        QCOMPARE(existe(metodo), !valor.isEmpty());
        if (!valor.isEmpty())
            QCOMPARE(linhas(metodo, {campo}), QStringList{valor});
    }

    // The demonstration: January, March and the initial load write every
    // file of their chains with rows, and no error; April's quota quantity
    // keeps its movements file from being written.
    void demonstracao()
    {
        // The four runs below share one test, so init() and cleanup() do not come between them.
        QStringList metodos;
        for (const QString &m : MetodosPrevidencia())
            metodos << m;
        roda(metodos, carga(QStringLiteral("01")));
        // January logs the warning of law 1700, so only errors are ruled out here; March below
        // must log nothing at all.
        QVERIFY2(!AmbienteGerador::log("STATUS").contains(QStringLiteral("ERRO")), qPrintable(logs().join('\n')));
        // January is checked for these two files alone because March has no rows for them; the
        // loop below covers the others.
        for (const char *m : {"PREVIDENCIA_BENEFICIO", "PREVIDENCIA_CONTRIBUICAO"})
            QVERIFY2(!linhas(QLatin1String(m)).isEmpty(), m);

        roda(metodos, carga(QStringLiteral("03")));
        QCOMPARE(logs(), QStringList());
        // Going through the registered methods makes a newly added one fail here until the
        // demonstration has March rows for it.
        for (const QString &m : metodos)
            if (!m.startsWith(QLatin1String("PREVIDENCIA_BENEFICIO")) && !m.startsWith(QLatin1String("PREVIDENCIA_CONTRIB")))
                QVERIFY2(!linhas(m).isEmpty(), qPrintable(m));

        // Only the files that have an initial load. The investment movements are not among them,
        // though the title movements are.
        const QStringList iniciais = {"RPPS_INVESTIMENTO", "RPPS_INVESTIMENTO_DOCUMENTO", "RPPS_POLITICA_ANUAL_INVEST",
                                      "RPPS_TITULOS_PUBLICOS", "RPPS_TITULOS_PUBL_DOCUMENTO",
                                      "RPPS_TITULOS_PUBL_MOVIMENTACAO"};
        roda(iniciais, carga(QStringLiteral("inicial")));
        QCOMPARE(logs(), QStringList());
        for (const QString &m : iniciais)
            QVERIFY2(!linhas(m).isEmpty(), qPrintable(m));

        roda(metodos, carga(QStringLiteral("04")));
        // The whole chain runs and this is the only message, so the other files of April pass. The
        // quantity comes from the demonstration's data and not from the July fixture, although it
        // is the same amount.
        QCOMPARE(logs(), QStringList{"ERRO|Valor do campo INVAR_QtdeQuota não cabe no tamanho do leiaute (7 "
                                     "caracteres): 123456.78|" + kMovimentacao});
        QVERIFY(!existe(QStringLiteral("RPPS_INVESTIMENTO_MOVIMENTACAO")));
    }

    // The policy packet names its file-name field with the trailing blank.
    void campoDaPoliticaComBrancoFinal()
    {
        roda({QStringLiteral("RPPS_POLITICA_ANUAL_INVEST")}, carga(QStringLiteral("03")));
        // The blank belongs to the field's name, so it has to be asked for with it.
        QCOMPARE(linhas(QStringLiteral("RPPS_POLITICA_ANUAL_INVEST"), {QStringLiteral("PAINV_NomeArqPDF ")}),
                 QStringList{"PAI_2016_0002.PDF"});
        // The raw text is read as well, to see the name exactly as it was written.
        QFile f(m_a.arquivo(QStringLiteral("RPPS_POLITICA_ANUAL_INVEST.XML")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray xml = f.readAll();
        QVERIFY(xml.contains("\"PAINV_NomeArqPDF \""));
        // The closing quote in the searched text makes the difference: the name without its blank
        // must not appear anywhere, not even beside the right one.
        QVERIFY(!xml.contains("\"PAINV_NomeArqPDF\""));
    }
};

// Runs under a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TstPrevidencia)
#include "tst_previdencia.moc"
