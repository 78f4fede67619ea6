// The internal-control, responsible-person, council and consortium files
// over the demonstration municipality (db/controle/demo.sql: its January,
// March, April and May) and small fixtures written here (keys from 7001,
// registration numbers from 7001, so that they meet none of the
// demonstration's rows). Expected rows are typed from the data's own values.
#include "app/BaseDados.h"
#include "engine/Cadeias.h"
#include "engine/Execucao.h"
#include "generators/controle/GeradoresControle.h"
#include "platform/ClientDataSet.h"
#include "AmbienteGerador.h"
#include "TabelasZelbo.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

// Runs one statement on the connection held by DM. Values in `p` are bound by name to the `:X`
// marks, while whatever is already inside `s` goes to the database as it stands.
void sql(const QString &s, const SqlParams &p = {}) { DM->Conexao.Exec(s, p); }

// The tests expect lines of the form "KIND|message|correction", with KIND being ERRO or
// ADVERTENCIA. The last bar stays even when there is no correction, so a warning without one ends
// in "|".
QStringList logs() { return AmbienteGerador::logs(); }

// Correction text that goes with an error on a responsible person. Tests compare it in full,
// accents and punctuation included, so a change of wording in the generator has to be repeated
// here.
const QString kCadastro =
    QStringLiteral("Entre no Menu Zelbo > Lançamento Manual > Menu 11 - Responsável > Cadastro de Responsáveis.");
// Correction text expected instead of kCadastro when the identification is checked with the origin
// PATRIMONIO; the error message itself is the same for both origins.
const QString kComissao =
    QStringLiteral("Entre no Módulo Patrimonio > Menu 02-Tabela > Menu 02.05 - Cadastro de Comissão. Veja qual "
                   "matricula esta cadastrada. Vá agora no Gerador QZV > Configurações > Lanç. Manual > 11.00 "
                   "Responsaveis > 11.01 Cadastro e veja se o mesmo código se encontra cadastrado.");

// The default selection of roda() and the set of the whole-load test. RESP_PERIODO_ATIVIDADE_FIM
// is left out on purpose: it is not chosen by itself but comes with RESPONSAVEL_PERIODO_ATIVIDADE,
// so tests that need it name it separately.
const QStringList kArquivos = {
    "CONTROLE_INTERNO_NORMAS", "CONTROLE_INTERNO_PLANO",        "CONTROLE_INTERNO_SCI",
    "REMUNERACAO_RESPONSAVEL", "RESPONSAVEL",                   "RESPONSAVEL_PERIODO_ATIVIDADE",
    "RESPONSAVEL_SALDO_DIVIDA", "CONSELHO_MUNICIPAL",           "CONSORCIO_MUNICIPIOS_INICIO",
    "CONSORCIO_MUNICIPIOS_FIM", "MEMBRO_CONSELHO_MUNICIPAL",    "REUNIAO_CONSELHO_MUNICIPAL",
};

// A responsible person of the fixtures: a servant with everything the file
// needs, one column (SQL value) changed by the test.
void pessoa(const QString &matricula, const QString &coluna = {}, const QString &valor = {})
{
    // Each value is SQL text, not a plain string, so that a test can pass NULL as well as a
    // literal. Text therefore carries its own single quotes: "'12345/SSP-RO'" is a string, "NULL"
    // is a null.
    QList<QPair<QString, QString>> colunas = {
        {"NOME", "'PESSOA DE TESTE'"},        {"RG", "'123456789/SSP-RO'"},     {"FONE", "'(69)3421-0000'"},
        {"CELULAR", "'(69)99900-0000'"},      {"EMAIL", "'teste@vorlanda.gov'"}, {"CPF", "'264.575.131-82'"},
        {"TIPO", "'1 - SERVIDOR'"},           {"CRC", "NULL"},
    };
    // The two lists grow in step, so the nth name belongs to the nth value. Only the registration
    // number is bound as a parameter.
    QStringList nomes{"PESS_MATRICULA"}, valores{":M"};
    for (const auto &c : colunas) {
        // A column name that is not in the list above changes nothing and raises no error: the
        // person is then written with the default values. pessoa("7001", "TIPO", "NULL") gives a
        // person complete but for the type.
        nomes << c.first;
        valores << (c.first == coluna ? valor : c.second);
    }
    sql(QStringLiteral("INSERT INTO QZVQX_RESP (%1) VALUES (%2)").arg(nomes.join(", "), valores.join(", ")),
        {{QStringLiteral("M"), matricula}});
}

// Adds one activity row for a person. `tipoAtiv` is "1" for a start and "2" for an end, `data` is
// an ISO date such as "2016-07-04", and `codigo` must be 7001 or more, or limpaFixtures() will
// leave the row behind.
void atividade(int codigo, const QString &matricula, const QString &tipoResp, const QString &tipoAtiv,
               const QString &data, const QString &ordenador = QStringLiteral("NÃO"))
{
    // The organ is fixed at '02'. The date is bound as a QDate and not as text, so its form does
    // not depend on the database's date format.
    sql(QStringLiteral("INSERT INTO QZVQX_RESPATIV (CODIGO, PESS_MATRICULA, TIPO_RESP, TIPO_ATIV, DATA_REF, "
                       "ORG_CODIGO, ORDENADOR) VALUES (:C, :M, :T, :A, :D, '02', :O)"),
        {{QStringLiteral("C"), codigo},
         {QStringLiteral("M"), matricula},
         {QStringLiteral("T"), tipoResp},
         {QStringLiteral("A"), tipoAtiv},
         {QStringLiteral("D"), QDate::fromString(data, Qt::ISODate)},
         {QStringLiteral("O"), ordenador}});
}

// Takes away what pessoa() and atividade() wrote, so the next data row can use key 7001 again
// without meeting an old record.
void limpaFixtures()
{
    sql(QStringLiteral("DELETE FROM QZVQX_RESPATIV WHERE CODIGO >= 7001"));
    // The upper bound keeps registration numbers above the fixture range out of the delete. The
    // person "0" lies outside it too, which is why responsavelVerificacoes() deletes that one
    // itself.
    sql(QStringLiteral("DELETE FROM QZVQX_RESP WHERE PESS_MATRICULA >= '7001' AND PESS_MATRICULA <= '7999'"));
}

} // namespace

// The tests share one open environment, but each gets its own output. A typical test lays fixtures
// or documents, calls roda() for a month, and then looks at three results: the records of the
// files, the log lines and the rows of the file list.
class TstControle : public QObject {
    Q_OBJECT

    AmbienteGerador m_a;
    // Binds to a part of m_a, so it must stay declared after it: members are initialised in the
    // order of their declaration.
    TGeracao &m_g = m_a.g;

    // `m` counts from 1 while the list counts from 0, so 3 takes item 2, "03 - MARÇO". Values
    // outside 1 to 12 are not allowed.
    TValoresExecucao mes(int m, const QString &entidade = QStringLiteral("1")) const
    {
        return m_a.mensal(Cadeias::ItensMeses().at(m - 1), entidade);
    }
    // `metodos` are the generators to call and `arquivos` the files the user has chosen. They are
    // separate so that a generator can be called while its file is not chosen, as
    // periodoNaoEscolhido() does.
    void roda(const QStringList &metodos, int m, const QString &entidade = QStringLiteral("1"),
              const QStringList &arquivos = kArquivos)
    {
        m_a.executa(metodos, mes(m, entidade), arquivos);
    }
    // Gives one string for each record, its values joined by "|". With `campos` the string holds
    // just those fields in that order, which keeps a test independent of the other columns.
    QStringList linhas(const QString &arquivo, const QStringList &campos = {}) const
    {
        return m_a.linhas(arquivo, campos);
    }
    // Used mostly for the negative case: a file without records, or one stopped by an error, must
    // not be on disk at all.
    bool existe(const QString &arquivo) const { return QFile::exists(m_a.arquivo(arquivo)); }
    // An empty document in the load-type folder of month `m`.
    void documento(int m, const QString &nome) const
    {
        // Builds the folder the generator searches for documents; for March it is ".../CARGA
        // MENSAL (03 - MARÇO)", the same path that the missing-document warnings quote.
        const QString pasta = m_a.saida->path() + QStringLiteral("/CARGA MENSAL (") + Cadeias::ItensMeses().at(m - 1) +
                              QLatin1Char(')');
        // Documents are laid before the run, when this folder may not exist yet, so it is created
        // here with its parents.
        QDir().mkpath(pasta);
        QFile f(pasta + QLatin1Char('/') + nome);
        // A failing QVERIFY leaves only this helper, not the test that called it; the test is
        // marked as failed but runs on.
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // The list row of a file in the run.
    const TLinhaArquivo *linhaDaLista(const QString &arquivo) const
    {
        // The result points into the list and is not a record of its own, so read it before
        // another run changes the list.
        for (const TLinhaArquivo &l : m_g.Linhas())
            if (l.Arquivo == arquivo)
                return &l;
        // Null means that the run has no row for the file; callers check this with QVERIFY before
        // they read a field.
        return nullptr;
    }

private Q_SLOTS:
    // Runs once before the first test. The generators and the tables are set up here and not in
    // init(), since they serve the whole class.
    void initTestCase()
    {
        m_a.abre();
        RegistraGeradoresControle();
        InstalaTabelasZelbo();
    }
    // Qt calls this before each data row too, not just before each test function. A fresh output
    // keeps a file of an earlier row from making existe() true in a later one.
    void init() { m_a.novaSaida(); }
    // Qt also calls this after a test that failed, so a broken row does not leave its keys in the
    // way of the next.
    void cleanup() { limpaFixtures(); }
    void cleanupTestCase() { m_a.fecha(); }

    // --- the identification of a responsible person -------------------------

    void identificacao_data()
    {
        // `ident` is a prefix, MAT or CPF, followed by the number. `resultado` is the value handed
        // back even when an error is logged, so several rows expect both a value and an error.
        QTest::addColumn<QString>("ident");
        QTest::addColumn<QString>("origem");
        QTest::addColumn<QString>("resultado");
        QTest::addColumn<QString>("erro"); // "" none
        QTest::addColumn<QString>("correcao");
        // A registration number is padded with zeros to ten digits: 123 becomes 0000000123.
        QTest::newRow("MAT 123") << "MAT123" << "RESPONSAVEL" << "0000000123" << "" << "";
        // Blanks are dropped before the padding, inside the number as well: "12 3" counts as 123.
        QTest::newRow("MAT with blanks") << "MAT 12 3" << "RESPONSAVEL" << "0000000123" << "" << "";
        // Zero counts as no number: the result is empty, not ten zeros, and the error is logged.
        QTest::newRow("MAT 0") << "MAT0" << "RESPONSAVEL" << ""
                               << "Matricula do Responsável não pode ser vazio." << kCadastro;
        QTest::newRow("MAT 0, asset commission") << "MAT0" << "PATRIMONIO" << ""
                                                 << "Matricula do Responsável não pode ser vazio." << kComissao;
        // The check digits hold: the first sum is 210, remainder 1 by 11, which gives 0; the
        // second is 255, remainder 2, which gives 9. Hence 09 is valid and the 00 used further
        // down is not.
        QTest::newRow("CPF masked, valid") << "CPF123.456.789-09" << "RESPONSAVEL" << "123.456.789-09" << "" << "";
        // The result comes back masked, but the number is still refused because it was stored
        // without the mask. The message quotes it as stored.
        QTest::newRow("CPF unmasked") << "CPF12345678909" << "RESPONSAVEL" << "123.456.789-09"
                                      << "CPF do Responsavel N.º: \"12345678909\" é Inválido" << kCadastro;
        QTest::newRow("CPF invalid") << "CPF123.456.789-00" << "PATRIMONIO" << "123.456.789-00"
                                     << "CPF do Responsavel N.º: \"123.456.789-00\" é Inválido" << kComissao;
        // A CNPJ also comes under the prefix CPF. It is told apart by the number itself, and its
        // error then says CNPJ instead of CPF.
        QTest::newRow("CNPJ valid") << "CPF33.412.765/0001-98" << "RESPONSAVEL" << "33.412.765/0001-98" << "" << "";
        QTest::newRow("CNPJ invalid") << "CPF33.412.765/0001-99" << "RESPONSAVEL" << "33.412.765/0001-99"
                                      << "CNPJ do Responsavel N.º: \"33.412.765/0001-99\" é Inválido" << kCadastro;
        // "CPF0" and a bare "CPF" end alike: empty result and the message for an empty CPF.
        QTest::newRow("CPF 0 (a period without its person)")
            << "CPF0" << "RESPONSAVEL" << "" << "CPF do Responsável não pode ser vazio." << kCadastro;
        QTest::newRow("CPF empty") << "CPF" << "PATRIMONIO" << "" << "CPF do Responsável não pode ser vazio."
                                   << kComissao;
    }
    void identificacao()
    {
        QFETCH(QString, ident);
        QFETCH(QString, origem);
        QFETCH(QString, resultado);
        QFETCH(QString, erro);
        QFETCH(QString, correcao);
        // The method is called directly here and not through roda(), so the generation has to be
        // started by hand before it and ended after it.
        QVERIFY(m_g.Inicia(mes(3), TSelecaoArquivos::Todos(kArquivos)));
        // Set by hand because no file generator has run in this test to name the current file.
        m_g.ArqXML = QStringLiteral("RESPONSAVEL.XML");
        QCOMPARE(m_g.ValidarRESP_IdentificResponsavel(ident, origem), resultado);
        // The whole log is compared: no line at all for a good identification, exactly one for a
        // bad one.
        QCOMPARE(logs(), erro.isEmpty() ? QStringList() : QStringList{QStringLiteral("ERRO|") + erro + QLatin1Char('|') + correcao});
        m_g.Termina();
    }

    // --- the period rule --------------------------------------------------------

    // January takes every start from January 2016 on and every end up to
    // January (earlier years too); other months the starts and ends of the
    // month.
    void regraPeriodo_data()
    {
        // `tipo` is "1" for a start and "2" for an end. The dates sit on both sides of each limit,
        // so that an off-by-one day shows up.
        QTest::addColumn<int>("mes");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("tomada");
        QTest::newRow("Jan, start Jan 1") << 1 << "1" << "2016-01-01" << true;
        QTest::newRow("Jan, start in March") << 1 << "1" << "2016-03-10" << true;
        // One day before the lower limit for starts. Ends have no such limit in January, as the
        // row with 2014 shows.
        QTest::newRow("Jan, start Dec 2015") << 1 << "1" << "2015-12-31" << false;
        QTest::newRow("Jan, end of 2014") << 1 << "2" << "2014-06-30" << true;
        QTest::newRow("Jan, end Jan 31") << 1 << "2" << "2016-01-31" << true;
        QTest::newRow("Jan, end Feb 1") << 1 << "2" << "2016-02-01" << false;
        QTest::newRow("Mar, start Mar 1") << 3 << "1" << "2016-03-01" << true;
        QTest::newRow("Mar, start Mar 31") << 3 << "1" << "2016-03-31" << true;
        QTest::newRow("Mar, start Apr 1") << 3 << "1" << "2016-04-01" << false;
        // 2016 is a leap year, so February 29 is the day right before March.
        QTest::newRow("Mar, start Feb 29") << 3 << "1" << "2016-02-29" << false;
        QTest::newRow("Mar, end Mar 31") << 3 << "2" << "2016-03-31" << true;
        QTest::newRow("Mar, end Feb 29") << 3 << "2" << "2016-02-29" << false;
        // Same month, earlier year: outside January the year has to match too, not just the month.
        QTest::newRow("Mar, end March 2015") << 3 << "2" << "2015-03-15" << false;
    }
    void regraPeriodo()
    {
        QFETCH(int, mes);
        QFETCH(QString, tipo);
        QFETCH(QString, data);
        QFETCH(bool, tomada);
        pessoa(QStringLiteral("7001"));
        atividade(7001, QStringLiteral("7001"), QStringLiteral("03"), tipo, data);
        roda({"RESPONSAVEL", "RESPONSAVEL_PERIODO_ATIVIDADE"}, mes);
        // Only errors are looked at, since a missing document may add warnings that have nothing
        // to do with the period rule.
        QCOMPARE(logs().filter(QStringLiteral("ERRO|")), QStringList());
        const QString quem = QStringLiteral("0000007001");
        // Turns the ISO date of the data row into the form used in the files: 2016-03-10 becomes
        // 10/03/2016.
        const QString dia = QDate::fromString(data, Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy"));
        // Uses contains() and not equality because the demonstration's own people are in the same
        // files. The person file must follow the same period rule as the period file checked next.
        QCOMPARE(linhas("RESPONSAVEL.XML", {"RESP_IdentificResponsavel"}).contains(quem), tomada);
        QCOMPARE(linhas("RESPONSAVEL_PERIODO_ATIVIDADE.XML", {"RESP_IdentificResponsavel", "RESPPA_Data"})
                     .contains(quem + QLatin1Char('|') + dia),
                 tomada);
        // The end file takes the row only if it is inside the period and is also an end; a start
        // that is taken must not appear here.
        QCOMPARE(linhas("RESP_PERIODO_ATIVIDADE_FIM.XML", {"RESP_IdentificResponsavel", "RESPPAFIM_DataSaida"})
                     .contains(quem + QLatin1Char('|') + dia),
                 tomada && tipo == QLatin1String("2"));
    }

    // --- RESPONSAVEL ---------------------------------------------------------

    void responsavelVerificacoes_data()
    {
        // Each row spoils one column of an otherwise complete person, so just one error can be
        // expected. `valores` is SQL text, as pessoa() wants it.
        QTest::addColumn<QString>("colunas");
        QTest::addColumn<QString>("valores");
        QTest::addColumn<QString>("tipoResp");
        QTest::addColumn<QString>("erro");
        QTest::addColumn<QString>("correcao");
        // The RG error adds the expected mask to the usual correction, so its rows need a longer
        // text than the others.
        const QString rg = kCadastro + QStringLiteral(" A formatação do campo \"RESP_RG\" deve ser formado como "
                                                      "\"999999999/AAA-AA\", ou seja, nº do RG + barra + órgão "
                                                      "emissor + traço + UF");
        // Without a type the person is named by CPF in the message, not by MAT7001 as in the rows
        // below.
        QTest::newRow("no type") << "TIPO" << "NULL" << "03"
                                 << "O Tipo do Responsavel N.º: CPF264.575.131-82 não pode ser vazio" << kCadastro;
        // The full form has 16 characters: nine digits, a bar, three letters, a dash and two
        // letters. This one has 12.
        QTest::newRow("short RG") << "RG" << "'12345/SSP-RO'" << "03"
                                  << "O RG do Responsavel N.º: MAT7001 não pode ser vazio ou inválido" << rg;
        // Has the right length of 16 but only blanks between the bar and the dash, so a check of
        // the length alone would let it pass.
        QTest::newRow("bare RG mask") << "RG" << "'         /   -  '" << "03"
                                      << "O RG do Responsavel N.º: MAT7001 não pode ser vazio ou inválido" << rg;
        // Ten digits make 17 characters; too long is refused just like too short.
        QTest::newRow("RG of 17") << "RG" << "'1234567890/SSP-RO'" << "03"
                                  << "O RG do Responsavel N.º: MAT7001 não pode ser vazio ou inválido" << rg;
        // The mask without digits counts as empty although the text itself is not.
        QTest::newRow("no telephone digit") << "FONE" << "'(  )    -    '" << "03"
                                            << "O Campo Telefone Fixo do Responsável N.º: MAT7001 não pode ser vazio"
                                            << kCadastro;
        QTest::newRow("no mobile") << "CELULAR" << "NULL" << "03"
                                   << "O Campo Telefone Celular do Responsável N.º: MAT7001 não pode ser vazio"
                                   << kCadastro;
        QTest::newRow("no e-mail") << "EMAIL" << "'  '" << "03"
                                   << "O Campo E-Mail do Responsável N.º: MAT7001 não pode ser vazio" << kCadastro;
        // The word CRC with no number after it counts as missing. The type is given as "6" here
        // and as "06" in responsavelCrc(); both are taken as the accountant.
        QTest::newRow("accountant without CRC")
            << "CRC" << "'CRC'" << "6"
            << "O Campo Numero do CRC do Responsável N.º: MAT7001 não pode ser vazio para o Tipo de Responsavelo = 6 "
               "(Contador)"
            << kCadastro;
        // PESS_MATRICULA is a signal to the test and not a column to spoil: it makes the test use
        // the person "0", whose identification is then empty.
        QTest::newRow("identification") << "PESS_MATRICULA" << "NULL" << "03"
                                        << "Matricula do Responsável não pode ser vazio." << kCadastro;
    }
    void responsavelVerificacoes()
    {
        QFETCH(QString, colunas);
        QFETCH(QString, valores);
        QFETCH(QString, tipoResp);
        QFETCH(QString, erro);
        QFETCH(QString, correcao);
        // The registration number itself cannot be missing: the person "0".
        const QString matricula = colunas == QLatin1String("PESS_MATRICULA") ? QStringLiteral("0") : QStringLiteral("7001");
        if (colunas == QLatin1String("PESS_MATRICULA"))
            pessoa(matricula);
        else
            pessoa(matricula, colunas, valores);
        // July has none of the demonstration's rows, so the fixture is alone in the file and the
        // log can be compared as a whole.
        atividade(7001, matricula, tipoResp, QStringLiteral("1"), QStringLiteral("2016-07-04"));
        roda({"RESPONSAVEL"}, 7);
        QCOMPARE(logs(), QStringList{QStringLiteral("ERRO|") + erro + QLatin1Char('|') + correcao});
        // A single record with an error is enough to keep the whole file from being written.
        QVERIFY(!existe(QStringLiteral("RESPONSAVEL.XML")));
        // Needed only for the row with the person "0"; for the others it deletes nothing.
        sql(QStringLiteral("DELETE FROM QZVQX_RESP WHERE PESS_MATRICULA = '0'"));
    }

    // One record per activity row of the month: a person who starts as the
    // accountant and ends as another type is written twice, with the CRC
    // on the accountant's row only; a CRC is written for an accountant only.
    void responsavelCrc()
    {
        // Both people have a CRC in the table, so an empty CRC in the file can only come from the
        // type of the activity row.
        pessoa(QStringLiteral("7001"), QStringLiteral("CRC"), QStringLiteral("'RO-000001/O-1'"));
        pessoa(QStringLiteral("7002"), QStringLiteral("CRC"), QStringLiteral("'RO-000002/O-2'"));
        atividade(7001, QStringLiteral("7001"), QStringLiteral("06"), QStringLiteral("1"), QStringLiteral("2016-07-04"));
        atividade(7002, QStringLiteral("7002"), QStringLiteral("03"), QStringLiteral("1"), QStringLiteral("2016-07-04"));
        // The highest key, yet it is expected as the second record: the file keeps the rows of one
        // person together and does not follow the activity keys.
        atividade(7003, QStringLiteral("7001"), QStringLiteral("03"), QStringLiteral("2"), QStringLiteral("2016-07-29"));
        roda({"RESPONSAVEL"}, 7);
        QCOMPARE(logs(), QStringList());
        QCOMPARE(linhas("RESPONSAVEL.XML"),
                 (QStringList{"0000007001|1|RO-000001/O-1", "0000007001|1|", "0000007002|1|"}));
    }

    // The treasurer starts and ends in March: two records of the person, two
    // periods, one end; his documents are missing, so both period files warn
    // of the same one, and the work plan's name is cut.
    void marcoDaDemonstracao()
    {
        roda({"RESPONSAVEL", "RESPONSAVEL_PERIODO_ATIVIDADE", "RESPONSAVEL_SALDO_DIVIDA", "REMUNERACAO_RESPONSAVEL"},
             3);
        // The order is by registration number, 103, 104, 105, although 103 is written by CPF and
        // the CPF would sort after the zeros of the other two.
        QCOMPARE(linhas("RESPONSAVEL.XML"), (QStringList{"456.123.789-55|2|", "456.123.789-55|2|", "0000000104|1|",
                                                         "0000000105|1|RO-012345/O-6"}));
        // In date order: 103 start (Mar 1), 105 start (Mar 2), 104 start
        // (Mar 10), 103 end (Mar 31).
        QCOMPARE(linhas("RESPONSAVEL_PERIODO_ATIVIDADE.XML"),
                 (QStringList{"456.123.789-55|18|01/03/2016|02|S|RESPPA_201603_00001.PDF|",
                              "0000000105|6|02/03/2016|02|N||",
                              "0000000104|14|10/03/2016|03|N||RESPPA_PT_201603_00003.",
                              "456.123.789-55|18|31/03/2016|02|S|RESPPA_201603_00004.PDF|"}));
        QCOMPARE(linhas("RESP_PERIODO_ATIVIDADE_FIM.XML"), (QStringList{"02|456.123.789-55|31/03/2016|18|31/03/2016"}));
        QCOMPARE(linhas("RESPONSAVEL_SALDO_DIVIDA.XML"),
                 (QStringList{"456.123.789-55|18|1|01/03/2016|02|2801|31/03/2016|FINANCIAMENTO IMOBILIÁRIO|85000.00"}));
        QCOMPARE(linhas("REMUNERACAO_RESPONSAVEL.XML"), (QStringList{"01655/2015|01|01/01/2016|15000.00"}));

        const QString pasta = m_a.saida->path() + QStringLiteral("/CARGA MENSAL (03 - MARÇO)/");
        // Builds the full text of a missing-document warning. The person appears with the prefix,
        // CPF or MAT, and without zero padding, unlike in the files, and the three blanks before
        // it are part of the text.
        const auto falta = [&](const QString &nome, const QString &quem) {
            return QStringLiteral("ADVERTENCIA|Arquivo ") + pasta + nome + QStringLiteral(" referente a Matricula n.º   ") +
                   quem + QStringLiteral(" não encontrado|");
        };
        const QStringList l = logs();
        // Twice, because the end of March 31 is in both the period file and the end file, and each
        // looks for its document.
        QCOMPARE(l.count(falta(QStringLiteral("RESPPA_201603_00004.PDF"), QStringLiteral("CPF456.123.789-55"))), 2);
        QCOMPARE(l.count(falta(QStringLiteral("RESPPA_201603_00001.PDF"), QStringLiteral("CPF456.123.789-55"))), 1);
        // The log has the full name while the file has "RESPPA_PT_201603_00003.": the field holds
        // 23 characters, just enough for RESPPA_201603_00001.PDF but three short for a name with
        // "PT_".
        QCOMPARE(l.count(falta(QStringLiteral("RESPPA_PT_201603_00003.PDF"), QStringLiteral("MAT104"))), 1);
        // 2 + 1 + 1 from the lines above, so no other message may be in the log.
        QCOMPARE(l.size(), 4);
        // The end file must be logged as a file of its own, and only once, although it is made
        // along with the period file.
        QCOMPARE(log("ARQUIVO").count(QStringLiteral("RESP_PERIODO_ATIVIDADE_FIM.XML")), 1);

        // The end file has a row of its own in the list.
        const TLinhaArquivo *fim = linhaDaLista(QStringLiteral("RESP_PERIODO_ATIVIDADE_FIM.XML"));
        const TLinhaArquivo *periodo = linhaDaLista(QStringLiteral("RESPONSAVEL_PERIODO_ATIVIDADE.XML"));
        // Both pointers may be null, and the comparisons below read through them.
        QVERIFY(fim && periodo);
        // Each row counts its own records: of the four periods written, one is an end.
        QCOMPARE(fim->Registros, QStringLiteral("1"));
        QCOMPARE(periodo->Registros, QStringLiteral("4"));
        QCOMPARE(fim->Status, QStringLiteral("COM ADVERTÊNCIA!"));
    }
    // Picks one field out of each log entry, where logs() gives the joined lines.
    static QStringList log(const char *campo) { return AmbienteGerador::log(campo); }

    // An error of the period file keeps the end file from being written;
    // the end file's row says so.
    void periodoComErro()
    {
        // The run has only the period method, so the error must come from its own check of the
        // identification and not from RESPONSAVEL.
        roda({"RESPONSAVEL_PERIODO_ATIVIDADE"}, 4); // April: three ends, one of a person with an unmasked CPF
        QVERIFY(logs().contains(QStringLiteral("ERRO|CPF do Responsavel N.º: \"98765432100\" é Inválido|") + kCadastro));
        QVERIFY(!existe(QStringLiteral("RESPONSAVEL_PERIODO_ATIVIDADE.XML")));
        QVERIFY(!existe(QStringLiteral("RESP_PERIODO_ATIVIDADE_FIM.XML")));
        const TLinhaArquivo *fim = linhaDaLista(QStringLiteral("RESP_PERIODO_ATIVIDADE_FIM.XML"));
        QVERIFY(fim);
        // The three ends are still counted although the file is not written.
        QCOMPARE(fim->Registros, QStringLiteral("3"));
        QCOMPARE(fim->Imagem, 0);
        // Only the closing words are compared, so the text in front of them is left open.
        QVERIFY(fim->Status.endsWith(QStringLiteral("REGISTROS COM ERROS!")));
    }

    // Not choosing the period file writes neither file and lists neither.
    void periodoNaoEscolhido()
    {
        // The generator is called, but the selection holds only RESPONSAVEL, which is not run.
        // This shows that the generator itself respects the selection.
        roda({"RESPONSAVEL_PERIODO_ATIVIDADE"}, 3, QStringLiteral("1"), {"RESPONSAVEL"});
        QVERIFY(!existe(QStringLiteral("RESPONSAVEL_PERIODO_ATIVIDADE.XML")));
        QVERIFY(!existe(QStringLiteral("RESP_PERIODO_ATIVIDADE_FIM.XML")));
        QVERIFY(m_g.Linhas().empty());
    }

    // --- internal control -------------------------------------------------------

    // One norm's document is there (in another letter case), the other is
    // not; both plan rows of system 1 expect one document; the system was
    // instituted by law 1234/2009.
    void controleInterno()
    {
        // Lower case on purpose: the file asks for CIN_201603_02801.PDF, and the search must find
        // it whatever the case.
        documento(3, QStringLiteral("cin_201603_02801.pdf"));
        documento(3, QStringLiteral("CIP_201603_00001.PDF"));
        roda({"CONTROLE_INTERNO_NORMAS", "CONTROLE_INTERNO_PLANO", "CONTROLE_INTERNO_SCI"}, 3);
        // The same number gets two widths: 2801 is SCI-002801 with six digits in the
        // identification and 02801 with five in the document name.
        QCOMPARE(linhas("CONTROLE_INTERNO_NORMAS.XML"),
                 (QStringList{"SCI-002801|1|INSTRUÇÃO NORMATIVA DO SISTEMA DE ALMOXARIFADO|CIN_201603_02801.PDF",
                              "SCI-002802|2|INSTRUÇÃO NORMATIVA DO SISTEMA DE PATRIMÔNIO|CIN_201603_02802.PDF"}));
        // The document name comes from the system number, so the rows with 75.50 and 80.00 share
        // CIP_201603_00001.PDF and one file on disk serves both.
        QCOMPARE(linhas("CONTROLE_INTERNO_PLANO.XML"),
                 (QStringList{"1|03|75.50|CIP_201603_00001.PDF", "1|03|80.00|CIP_201603_00001.PDF",
                              "2|03|100.00|CIP_201603_00002.PDF"}));
        // The law number is padded to five digits: 1234/2009 becomes 01234/2009.
        QCOMPARE(linhas("CONTROLE_INTERNO_SCI.XML"), (QStringList{"03|S|1|01234/2009"}));
        const QString pasta = m_a.saida->path() + QStringLiteral("/CARGA MENSAL (03 - MARÇO)/");
        // The complete log: just the norm 2802 and system 2 are reported. A line for 02801 would
        // mean that the search had become sensitive to case.
        QCOMPARE(logs(), (QStringList{
                             QStringLiteral("ADVERTENCIA|Arquivo ") + pasta +
                                 QStringLiteral("CIN_201603_02802.PDF referente ao texto de Controle Interno Normas não "
                                                "encontrado (Controle Interno Normas n.º 2802)|"),
                             QStringLiteral("ADVERTENCIA|Arquivo ") + pasta +
                                 QStringLiteral("CIP_201603_00002.PDF referente ao texto de Controle Interno Normas não "
                                                "encontrado (Controle Interno Plano n.º 2)|"),
                         }));
    }

    // "NÃO": no organ, no law, no check; "SIM" without law date: the error
    // and no file; January takes the norm of January 1.
    void sistemaDeControle_data()
    {
        // An empty list in `sci` or `normas` means that the file must not exist, not that it
        // exists without records.
        QTest::addColumn<int>("mes");
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<QStringList>("sci");
        QTest::addColumn<QStringList>("normas");
        QTest::addColumn<QStringList>("erros");
        QTest::newRow("January, NÃO") << 1 << "1" << QStringList{"01|N||"}
                                      << QStringList{"SCI-002803|3|MANUAL DE ROTINAS DE CONTROLE INTERNO|CIN_201601_02803.PDF"}
                                      << QStringList();
        QTest::newRow("chamber, March, NÃO") << 3 << "2" << QStringList{"03|N||"} << QStringList() << QStringList();
        // The error stops only the SCI file; the norms of the same run are still written, since
        // each file stands or falls by its own records.
        QTest::newRow("April, SIM without law date")
            << 4 << "1" << QStringList() << QStringList{"SCI-002804|4|INSTRUÇÃO NORMATIVA DO SISTEMA DE TRANSPORTES|CIN_201604_02804.PDF"}
            << QStringList{"ERRO|Lei/Ano não pode ser vazio|LANÇTO MANUAL > 10.00 - Controle Interno > 10.01 SCI > "
                           "Campo Lei e Ano"};
    }
    void sistemaDeControle()
    {
        QFETCH(int, mes);
        QFETCH(QString, entidade);
        QFETCH(QStringList, sci);
        QFETCH(QStringList, normas);
        QFETCH(QStringList, erros);
        roda({"CONTROLE_INTERNO_NORMAS", "CONTROLE_INTERNO_SCI"}, mes, entidade);
        QStringList e;
        // This test lays no documents, so warnings about missing ones are expected and are left
        // out of the comparison.
        for (const QString &l : logs())
            if (l.startsWith(QStringLiteral("ERRO|")))
                e << l;
        QCOMPARE(e, erros);
        if (sci.isEmpty())
            QVERIFY(!existe(QStringLiteral("CONTROLE_INTERNO_SCI.XML")));
        else
            QCOMPARE(linhas("CONTROLE_INTERNO_SCI.XML"), sci);
        if (normas.isEmpty())
            QVERIFY(!existe(QStringLiteral("CONTROLE_INTERNO_NORMAS.XML")));
        else
            QCOMPARE(linhas("CONTROLE_INTERNO_NORMAS.XML"), normas);
    }

    // --- councils and consortia -------------------------------------------------

    // The council of March with its law; the members appointed with it (the
    // non-servant by his registration number); the meetings in date order;
    // the consortium joined and left in March in both files.
    void conselhosDeMarco()
    {
        // Only the first meeting gets its document, so that exactly one warning, for meeting 2, is
        // left in the log.
        documento(3, QStringLiteral("RCMUNIC_201603_00001.PDF"));
        roda({"CONSELHO_MUNICIPAL", "CONSORCIO_MUNICIPIOS_FIM", "CONSORCIO_MUNICIPIOS_INICIO",
              "MEMBRO_CONSELHO_MUNICIPAL", "REUNIAO_CONSELHO_MUNICIPAL"},
             3);
        QCOMPARE(linhas("CONSELHO_MUNICIPAL.XML"), (QStringList{"03|04|07/03/2016|01665/2016"}));
        // The document number is padded to eleven digits before the year, 15/2016 becoming
        // 00000000015/2016. The second member has no value where the first has 06/03/2018, and the
        // field stays in place, empty.
        QCOMPARE(linhas("MEMBRO_CONSELHO_MUNICIPAL.XML"),
                 (QStringList{"03|04|07/03/2016|00000000015/2016|264.575.131-82|JOÃO BATISTA FERREIRA|3|06/03/2018|1|"
                              "PODER EXECUTIVO|1|07/03/2016|",
                              "03|04|07/03/2016|00000000016/2016|0000000123|ASSOCIAÇÃO DE MORADORES DO CENTRO|2||2|"
                              "SOCIEDADE CIVIL|2|07/03/2016|"}));
        // The last field is the meeting's number, and it also makes the document name: 2 gives
        // RCMUNIC_201603_00002.PDF.
        QCOMPARE(linhas("REUNIAO_CONSELHO_MUNICIPAL.XML"),
                 (QStringList{"03|04|07/03/2016|10/03/2016|2|RCMUNIC_201603_00001.PDF|1",
                              "03|04|07/03/2016|24/03/2016|1|RCMUNIC_201603_00002.PDF|2"}));
        // 110030 joins on March 3 and leaves on March 28, so it is in both files; 110020 has no
        // end in the month and is only here.
        QCOMPARE(linhas("CONSORCIO_MUNICIPIOS_INICIO.XML"), (QStringList{"110020|01/03/2016", "110030|03/03/2016"}));
        QCOMPARE(linhas("CONSORCIO_MUNICIPIOS_FIM.XML"), (QStringList{"110030|03/03/2016|28/03/2016"}));
        QCOMPARE(logs(), (QStringList{"ADVERTENCIA|Indicativo: Arquivo RCMUNIC_201603_00002.PDF não encontrado|Tipo "
                                      "Conselho n.º: 03Natureza Conselho n.º: 04Data Inicio Conselho n.º: 07/03/2016"}));
    }

    // The member appointed in May goes in May; April's meeting without its
    // number stops the meeting file.
    void conselhosDeAbrilEMaio()
    {
        // The council started in March, so May has no council file, yet the member is written: he
        // is chosen by his own date, 10/05/2016, and not by the council's.
        roda({"CONSELHO_MUNICIPAL", "MEMBRO_CONSELHO_MUNICIPAL"}, 5);
        QVERIFY(!existe(QStringLiteral("CONSELHO_MUNICIPAL.XML")));
        QCOMPARE(linhas("MEMBRO_CONSELHO_MUNICIPAL.XML", {"MCMUNIC_NumDocumento", "MCMUNIC_CPF", "MCMUNIC_DataDocumento"}),
                 (QStringList{"00000000021/2016|111.444.777-35|10/05/2016"}));
        // A second run within one test. init() does not come in between, so this run uses the same
        // output as May's, for another month.
        roda({"MEMBRO_CONSELHO_MUNICIPAL", "REUNIAO_CONSELHO_MUNICIPAL"}, 4);
        QVERIFY(!existe(QStringLiteral("MEMBRO_CONSELHO_MUNICIPAL.XML")));
        QVERIFY(!existe(QStringLiteral("REUNIAO_CONSELHO_MUNICIPAL.XML")));
        // Without its number a meeting has no document name either, so this is an error and not a
        // warning.
        QVERIFY(logs().contains(QStringLiteral(
            "ERRO|Numero Sequencial não informado|Lançto Manual > 05.00 Conselho Municipal > 05.03 Reunião. Tipo "
            "Conselho n.º: 03 - Natureza Conselho n.º: 04 - Data Inicio Conselho n.º: 07/03/2016")));
    }

    // --- the load from the generation window --------------------------------------

    // January and March of the municipality with the files of this family:
    // no error, every file with rows written (January has no council).
    void cargasDaDemonstracao_data()
    {
        // `vazios` lists the files without rows in that month; these must be absent and the rest
        // of the family present.
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QStringList>("vazios");
        QTest::newRow("January") << "01 - JANEIRO"
                                 << QStringList{"CONTROLE_INTERNO_PLANO", "REMUNERACAO_RESPONSAVEL", "RESPONSAVEL_SALDO_DIVIDA",
                                                "CONSELHO_MUNICIPAL", "CONSORCIO_MUNICIPIOS_INICIO",
                                                "CONSORCIO_MUNICIPIOS_FIM", "MEMBRO_CONSELHO_MUNICIPAL",
                                                "REUNIAO_CONSELHO_MUNICIPAL"};
        QTest::newRow("March") << "03 - MARÇO" << QStringList();
    }
    void cargasDaDemonstracao()
    {
        QFETCH(QString, mes);
        QFETCH(QStringList, vazios);
        // Uses TExecucao with the choices as the window would give them, instead of m_a.executa(),
        // so that the choice of generators and their order are tested too.
        TEscolhasExecucao e;
        e.Carga = Cadeias::CargaMensal;
        e.MesItem = mes;
        e.Caminho = m_a.saida->path() + QLatin1Char('/');
        e.Entidade = QStringLiteral("1");
        QStringList itens = kArquivos;
        // These two items carry "(Vetado)" in their names. Choosing them must neither raise an
        // error nor write a file.
        itens << QStringLiteral("RESPONSAVEL_DECLARACAO_BEM (Vetado)") << QStringLiteral("DECLARACAO_BENS (Vetado)");
        e.Selecao = TSelecaoArquivos::Todos(itens);
        TExecucao execucao;
        const TResumoExecucao r = execucao.Executa(e);
        QCOMPARE(int(r.fim), int(TResumoExecucao::Fim::Concluida));
        // Warnings are allowed, only errors count. On a failure the whole log is printed, as the
        // number alone would not tell what went wrong.
        QVERIFY2(r.erros == 0, qPrintable(logs().join(QLatin1Char('\n'))));
        // The end file is added by hand because it is not an item of the selection. The test asks
        // for "exists" to differ from "listed as empty", so it fails both for a missing file and
        // for one too many.
        for (const QString &a : kArquivos + QStringList{QStringLiteral("RESP_PERIODO_ATIVIDADE_FIM")})
            QVERIFY2(QFile::exists(execucao.Geracao().CaminhoArquivo(a + QStringLiteral(".XML"))) != vazios.contains(a),
                     qPrintable(a));
        QVERIFY(!QFile::exists(execucao.Geracao().CaminhoArquivo(QStringLiteral("DECLARACAO_BENS.XML"))));
        // Comes last, after the paths have been asked of the generation that this ends.
        execucao.Geracao().Termina();
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The .moc file included after it
// is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TstControle)
#include "tst_controle.moc"
