// Programme and action sets of the plan and the guidelines, over the demo
// plan 2014-2017 (law 1500/2013, amended from 01/03/2016 by law 1665/2016)
// and the guidelines of 2016. Each case adds its rows inside a transaction
// that is rolled back afterwards.
#include "app/BaseDados.h"
#include "app/Funcoes.h"
#include "app/ui/FuncoesForm.h"
#include "platform/MessageService.h"
#include "TestDb.h"

#include <QtTest>

namespace {

// Law 3 (1665/2016) includes programme 11 with action 23, amends programme
// 10 (action 20, whose values it also changes) and excludes programme 2.
const QString kIncluido = QStringLiteral(
    "INSERT INTO PPA_PROGRAMA (CODPROG, CODLEI, PROGRAMA, PPA, LDO, JUSTIF, TIPO_LANC) "
    "VALUES (11, 3, '0011', 'S', 'S', 'SANEAMENTO BÁSICO', 'IN')");
// Belongs to programme 11, so the cases run kIncluido before it. Its third year, 700 with goal 1,
// is what the sets must show once law 3 is in force.
const QString kAcaoIncluida = QStringLiteral(
    "INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, EMPRESA, ORGAO, FUNCAO, SUBFUNCAO, PROJATIV, TIPO_LANC, "
    "ANO1, ANO2, ANO3, ANO4, META1, META2, META3, META4) "
    "VALUES (23, 11, 3, 1, '02', '17', '512', '3002', 'IN', 0, 0, 700, 800, 0, 0, 1, 1)");
// A row of type "AL" belongs to the "ALTERA" sets, and its JUSTIF differs on purpose so that the
// test can tell which row was read.
const QString kAlterado = QStringLiteral(
    "INSERT INTO PPA_PROGRAMA (CODPROG, CODLEI, PROGRAMA, PPA, LDO, JUSTIF, TIPO_LANC) "
    "VALUES (10, 3, '0002', 'S', 'S', 'GESTÃO ADMINISTRATIVA (ALTERADO)', 'AL')");
const QString kAcaoAlterada = QStringLiteral(
    "INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, EMPRESA, ORGAO, FUNCAO, SUBFUNCAO, PROJATIV, TIPO_LANC, "
    "ANO1, ANO2, ANO3, ANO4, META1, META2, META3, META4) "
    "VALUES (20, 10, 3, 1, '02', '04', '122', '3001', 'AL', 0, 0, 1000, 0, 0, 0, 5, 0)");
// These amounts are added to those of the action and do not replace them: in the third year 1000 +
// 500 gives 1500, and the goal 5 + 1 gives 6.
const QString kValorAlterado = QStringLiteral(
    "INSERT INTO PPA_ACAOALT (CODACAO, CODPROG, CODLEI, SITUACAO, ANO1, ANO2, ANO3, ANO4, META1, META2, META3, META4) "
    "VALUES (20, 10, 3, 'AL', 0, 0, 500, 0, 0, 0, 1, 0)");
// Excluding a programme adds a row here and leaves its PPA_PROGRAMA row as it was, so the date
// asked for decides whether it is still listed.
const QString kExcluido = QStringLiteral(
    "INSERT INTO PPA_PROGALT (CODPROG, CODLEI, SITUACAO) VALUES (2, 3, 'EX')");
// An action whose guidelines year (ANO3) has neither value nor goal.
const QString kSemValorNoAno = QStringLiteral(
    "INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, EMPRESA, ORGAO, FUNCAO, SUBFUNCAO, PROJATIV, TIPO_LANC, "
    "ANO1, ANO2, ANO3, ANO4, META1, META2, META3, META4) "
    "VALUES (21, 3, 1, 1, '03', '12', '361', '2099', 'NV', 100, 0, 0, 0, 1, 0, 0, 0)");
// Same key as action 5 (2010 of programme 3, law 1): merged with it.
const QString kMesmaChave = QStringLiteral(
    "INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, EMPRESA, ORGAO, FUNCAO, SUBFUNCAO, PROJATIV, TIPO_LANC, "
    "ANO1, ANO2, ANO3, ANO4, META1, META2, META3, META4) "
    "VALUES (22, 3, 1, 1, '03', '12', '361', '2010', 'NV', 0, 0, 1000, 0, 0, 0, 10, 0)");
// With this parameter on, actions are listed even without a value in the guidelines year, and all
// their amounts read zero.
const QString kLdoZero = QStringLiteral("UPDATE PPA_PARAMETRO SET LDO_ZERO = 'S'");

} // namespace

// The cases compare the sets before and after their own rows go in, so they hold whatever else the
// demo plan contains. The order is fixed: read the set, call prepara, read it again, and let
// cleanup undo the rows.
class TstPlanoSets : public QObject {
    Q_OBJECT

    TestProgramDir m_dir;
    std::unique_ptr<TDM> m_dm;

    // Opens the transaction even for an empty list, and runs the statements in the order given,
    // which matters where an action needs its programme. The functions under test use the same
    // data module and so see the rows before any commit.
    void prepara(const QStringList &sql)
    {
        DM->Conexao.StartTransaction();
        for (const QString &s : sql)
            DM->Conexao.Exec(s);
    }

    // Keeps the order of the set and any repeated code, so a programme listed twice makes the
    // comparison fail. It leaves the dataset at its end: a caller that wants a field afterwards
    // has to locate a record first.
    static QList<int> codigos(ClientDataSet &cds, const QString &campo)
    {
        QList<int> out;
        for (cds.First(); !cds.Eof(); cds.Next())
            out << cds.FieldByName(campo).AsInteger();
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        MessageService::setAnswerer([](const MessageRequest &r) { return r.defaultResult; });
        m_dm = m_dir.makeModule();
        DM->Conexao.Open();
    }

    void cleanup()
    {
        // Runs after every data row, failed ones included. The test is needed because some cases
        // open no transaction, such as programasBase, and others may fail before they reach
        // prepara.
        if (DM->Conexao.InTransaction())
            DM->Conexao.Rollback();
    }

    void campoLdo_data()
    {
        QTest::addColumn<QStringList>("sql");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("meta");
        QTest::addColumn<QString>("exerc");
        QTest::addColumn<QString>("lei");

        // The number in the field name is the place of the guidelines year within the plan: 2016 -
        // 2014 + 1 = 3, hence ANO3 and META3. The cases below move the year to both ends, 2014
        // giving 1 and 2017 giving 4.
        QTest::newRow("2016 de um plano de 2014") << QStringList() << "ANO3" << "META3" << "2016" << "2";
        QTest::newRow("primeiro ano do plano")
            << QStringList{QStringLiteral("UPDATE PPA_CADASTRO SET ANOINI = 2014 WHERE MODULO = 'LDO'")} << "ANO1"
            << "META1" << "2014" << "2";
        QTest::newRow("ultimo ano do plano")
            << QStringList{QStringLiteral("UPDATE PPA_CADASTRO SET ANOINI = 2017 WHERE MODULO = 'LDO'")} << "ANO4"
            << "META4" << "2017" << "2";
        // 2018 would be a fifth year, which the plan does not have. The field names come back
        // empty and the year as "0", but the guidelines law is still found.
        QTest::newRow("fora do plano")
            << QStringList{QStringLiteral("UPDATE PPA_CADASTRO SET ANOINI = 2018 WHERE MODULO = 'LDO'")} << ""
            << "" << "0" << "2";
        // Without a plan the names are "0000" and not empty, so a caller that checks for an
        // unusable field must expect both forms.
        QTest::newRow("sem plano") << QStringList{QStringLiteral("DELETE FROM PPA_CADASTRO WHERE MODULO = 'PPA'")}
                                   << "0000" << "0000" << "0" << "0";
        QTest::newRow("sem diretrizes")
            << QStringList{QStringLiteral("DELETE FROM PPA_CADASTRO WHERE MODULO = 'LDO'")} << "" << "" << "0" << "0";
    }

    void campoLdo()
    {
        QFETCH(QStringList, sql);
        prepara(sql);
        // QTEST compares with the named column of the current row, so these four need no QFETCH.
        // The function answers one item per call, as text, the year and the law included.
        QTEST(LDO_CAMPO(QStringLiteral("CAMPO")), "campo");
        QTEST(LDO_CAMPO(QStringLiteral("META")), "meta");
        QTEST(LDO_CAMPO(QStringLiteral("EXERC")), "exerc");
        QTEST(LDO_CAMPO(QStringLiteral("LEI")), "lei");
    }

    // Expected: the set of the same arguments without the case's rows, plus
    // and minus some programmes (or nothing at all).
    void programas_data()
    {
        // The rows to add for the case. The first reading of the set is made without them.
        QTest::addColumn<QStringList>("sql");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("modulo");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QList<int>>("mais");
        QTest::addColumn<QList<int>>("menos");
        QTest::addColumn<bool>("vazio");

        const QList<int> nada;
        // With no date given, what law 3 included is left out, just as for a date before the law.
        QTest::newRow("incluido sem data") << QStringList{kIncluido} << "" << "LDO" << "NOVO" << nada << nada << false;
        QTest::newRow("incluido antes da lei")
            << QStringList{kIncluido} << "29/02/2016" << "LDO" << "NOVO" << nada << nada << false;
        // 1 March 2016 is the day the law takes effect and already counts, while 29 February, the
        // day before, does not. The two cases also write the date differently, with points and
        // with slashes, and both forms are understood.
        QTest::newRow("incluido em vigor")
            << QStringList{kIncluido} << "01.03.2016" << "LDO" << "NOVO" << QList<int>{11} << nada << false;
        QTest::newRow("excluido em vigor")
            << QStringList{kExcluido} << "15.03.2016" << "LDO" << "NOVO" << nada << QList<int>{2} << false;
        QTest::newRow("excluido antes da lei")
            << QStringList{kExcluido} << "15.02.2016" << "LDO" << "NOVO" << nada << nada << false;
        // The included programme 11 is inserted as well but not expected: an "ALTERA" set lists
        // amended programmes only.
        QTest::newRow("alterado listado uma vez")
            << QStringList{kAlterado, kIncluido} << "15.03.2016" << "LDO" << "ALTERA" << QList<int>{10} << nada
            << false;
        QTest::newRow("somente no PPA")
            << QStringList{QStringLiteral("UPDATE PPA_PROGRAMA SET LDO = 'N' WHERE CODPROG = 1")} << "" << "LDO"
            << "NOVO" << nada << QList<int>{1} << false;
        // The same change as in the case above, which took programme 1 out of the guidelines,
        // makes no difference to the plan: the LDO mark counts only for the module "LDO".
        QTest::newRow("modulo PPA")
            << QStringList{QStringLiteral("UPDATE PPA_PROGRAMA SET LDO = 'N' WHERE CODPROG = 1")} << "" << "PPA"
            << "NOVO" << nada << nada << false;
        // A module without its law gives an empty set, even though the programmes are still in
        // their table.
        QTest::newRow("sem lei do modulo")
            << QStringList{QStringLiteral("DELETE FROM PPA_CADASTRO WHERE MODULO = 'LDO'")} << "" << "LDO" << "NOVO"
            << nada << nada << true;
    }

    void programas()
    {
        QFETCH(QStringList, sql);
        QFETCH(QString, data);
        QFETCH(QString, modulo);
        QFETCH(QString, tipo);
        QFETCH(QList<int>, mais);
        QFETCH(QList<int>, menos);
        QFETCH(bool, vazio);
        ClientDataSet cds(QStringLiteral("CdsProgramas"));
        // Read before the case's rows exist and with the same arguments, so the expected list
        // starts from what the demo plan really has.
        QList<int> esperados = codigos(Programa_ppa(data, modulo, tipo, cds), QStringLiteral("CODPROG"));
        // Checks as well that the programme was in the first set; otherwise its later absence
        // would prove nothing.
        for (int c : menos)
            QVERIFY(esperados.removeOne(c));
        esperados += mais;
        // The set comes ordered by programme code, so the added codes are sorted into place: 1, 2,
        // 3 and 11, not 11 wherever it was appended.
        std::sort(esperados.begin(), esperados.end());
        if (vazio)
            esperados.clear();

        prepara(sql);
        // The same dataset is filled a second time, so this also shows that its earlier contents
        // are replaced and not added to.
        ClientDataSet &r = Programa_ppa(data, modulo, tipo, cds);
        // The function returns the dataset it was given, which lets callers use the call itself as
        // an argument, as is done above with codigos.
        QCOMPARE(&r, &cds);
        QCOMPARE(codigos(cds, QStringLiteral("CODPROG")), esperados);
        // Only the amended case gets here. Reading the codes left the dataset at its end, hence
        // the Locate, and the text must be the one of the row added under law 3.
        if (mais.contains(10)) {
            QVERIFY(cds.Locate(QStringLiteral("CODPROG"), 10));
            QCOMPARE(cds.FieldByName(QStringLiteral("TIPO_LANC")).AsString(), QStringLiteral("AL"));
            QCOMPARE(cds.FieldByName(QStringLiteral("JUSTIF")).AsString(),
                     QStringLiteral("GESTÃO ADMINISTRATIVA (ALTERADO)"));
        }
    }

    // The demo's base programmes of the guidelines.
    void programasBase()
    {
        ClientDataSet cds(QStringLiteral("CdsProgramas"));
        const QList<int> todos = codigos(Programa_ppa({}, QStringLiteral("LDO"), QStringLiteral("NOVO"), cds),
                                         QStringLiteral("CODPROG"));
        // Only the first three are fixed, so the demo plan may have further programmes after them.
        QCOMPARE(todos.mid(0, 3), (QList<int>{1, 2, 3}));
        QVERIFY(cds.Locate(QStringLiteral("CODPROG"), 3));
        QCOMPARE(cds.FieldByName(QStringLiteral("PROGRAMA")).AsString(), QStringLiteral("0003"));
        // The law of the guidelines, the same 2 that LDO_CAMPO answers for "LEI".
        QCOMPARE(cds.FieldByName(QStringLiteral("CODLEI_LDO")).AsInteger(), 2);
        QCOMPARE(cds.FieldByName(QStringLiteral("TIPO_LANC")).AsString(), QStringLiteral("NV"));
    }

    void acoes_data()
    {
        QTest::addColumn<QStringList>("sql");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("modulo");
        QTest::addColumn<QString>("tipo");
        // A difference in the number of records, not a total. It is 0 where the added action is
        // left out or is merged into an existing record.
        QTest::addColumn<int>("mais"); // records beyond those without the case's rows
        QTest::addColumn<QString>("projativ");
        QTest::addColumn<int>("registros"); // records of that project
        QTest::addColumn<double>("ano3Ini");
        QTest::addColumn<double>("ano3Alt");
        QTest::addColumn<double>("ano3Fim");
        QTest::addColumn<double>("meta3Fim");

        QTest::newRow("sem data") << QStringList() << "" << "LDO" << "NOVO" << 0 << "1005" << 1 << 300000.0 << 0.0
                                  << 300000.0 << 1.0;
        // The three amounts are the initial value, the change and the sum of both: 300000 + 50000
        // = 350000. The goal goes from 1 to 2 in the same way. Without a date, or with one before
        // the law, the change reads 0 and the final value equals the initial one.
        QTest::newRow("alteracao em vigor") << QStringList() << "15.03.2016" << "LDO" << "NOVO" << 0 << "1005" << 1
                                            << 300000.0 << 50000.0 << 350000.0 << 2.0;
        QTest::newRow("alteracao futura") << QStringList() << "15/02/2016" << "LDO" << "NOVO" << 0 << "1005" << 1
                                          << 300000.0 << 0.0 << 300000.0 << 1.0;
        QTest::newRow("ano das diretrizes zerado fica fora")
            << QStringList{kSemValorNoAno} << "" << "LDO" << "NOVO" << 0 << "2099" << 0 << 0.0 << 0.0 << 0.0 << 0.0;
        // The same action enters the plan's set, where a single year without value does not keep
        // it out: it has 100 in the first year, while the third, checked here, is 0.
        QTest::newRow("no PPA entra") << QStringList{kSemValorNoAno} << "" << "PPA" << "NOVO" << 1 << "2099" << 1
                                      << 0.0 << 0.0 << 0.0 << 0.0;
        // Action 2099, left out of the guidelines above, now counts as one record more, and
        // project 1005 shows 0 although it has 300000 in the table and a change in force.
        QTest::newRow("LDO_ZERO lista tudo zerado")
            << QStringList{kSemValorNoAno, kLdoZero} << "15.03.2016" << "LDO" << "NOVO" << 1 << "1005" << 1 << 0.0
            << 0.0 << 0.0 << 0.0;
        // The added 1000 and goal 10 are summed into the record that project 2010 already had,
        // giving 181000 and 2010, and the number of records stays the same.
        QTest::newRow("mesma chave somada") << QStringList{kMesmaChave} << "" << "LDO" << "NOVO" << 0 << "2010" << 1
                                            << 181000.0 << 0.0 << 181000.0 << 2010.0;
        // The action, its programme and its change of value together must give one record, with
        // 1000 + 500 = 1500 and not the change added twice.
        QTest::newRow("alteracao contada uma vez")
            << QStringList{kAlterado, kAcaoAlterada, kValorAlterado} << "15.03.2016" << "LDO" << "ALTERA" << 1
            << "3001" << 1 << 1000.0 << 500.0 << 1500.0 << 6.0;
        QTest::newRow("incluida em vigor") << QStringList{kIncluido, kAcaoIncluida} << "15.03.2016" << "LDO"
                                           << "NOVO" << 1 << "3002" << 1 << 700.0 << 0.0 << 700.0 << 1.0;
        QTest::newRow("incluida antes da lei") << QStringList{kIncluido, kAcaoIncluida} << "15.02.2016" << "LDO"
                                               << "NOVO" << 0 << "3002" << 0 << 0.0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("incluida sem data") << QStringList{kIncluido, kAcaoIncluida} << "" << "LDO" << "NOVO" << 0
                                           << "3002" << 0 << 0.0 << 0.0 << 0.0 << 0.0;
    }

    void acoes()
    {
        QFETCH(QStringList, sql);
        QFETCH(QString, data);
        QFETCH(QString, modulo);
        QFETCH(QString, tipo);
        QFETCH(int, mais);
        QFETCH(QString, projativ);
        QFETCH(int, registros);
        ClientDataSet cds(QStringLiteral("CdsAcoes"));
        // Counted before prepara, as the rows of the case would otherwise be in both counts.
        const int antes = Acoes_ppa(data, modulo, tipo, cds).RecordCount();
        prepara(sql);
        Acoes_ppa(data, modulo, tipo, cds);
        QCOMPARE(cds.RecordCount(), antes + mais);

        int achados = 0;
        bool zerado = sql.contains(kLdoZero);
        for (cds.First(); !cds.Eof(); cds.Next()) {
            // With the parameter on, every floating-point field of every record must be zero, not
            // just those of the project named in the case, so the fields are found by type.
            if (zerado)
                for (const FieldDef &d : cds.FieldDefs())
                    if (d.type == FieldType::Float)
                        QCOMPARE(cds.FieldByName(d.name).AsFloat(), 0.0);
            if (cds.FieldByName(QStringLiteral("PROJATIV")).AsString() != projativ)
                continue;
            ++achados;
            QTEST(cds.FieldByName(QStringLiteral("ANO3_INI")).AsFloat(), "ano3Ini");
            QTEST(cds.FieldByName(QStringLiteral("ANO3_ALT")).AsFloat(), "ano3Alt");
            QTEST(cds.FieldByName(QStringLiteral("ANO3_FIM")).AsFloat(), "ano3Fim");
            QTEST(cds.FieldByName(QStringLiteral("META3_FIM")).AsFloat(), "meta3Fim");
        }
        // Also covers the cases that expect no record: there the comparisons in the loop never
        // run, and the zeros written in their amounts columns are not checked against anything.
        QCOMPARE(achados, registros);
    }

    // The set is ordered by project and carries the key fields of its rows.
    void camposDaAcao()
    {
        ClientDataSet cds(QStringLiteral("CdsAcoes"));
        Acoes_ppa(QStringLiteral("15.03.2016"), QStringLiteral("LDO"), QStringLiteral("NOVO"), cds);
        QStringList projetos;
        for (cds.First(); !cds.Eof(); cds.Next())
            projetos << cds.FieldByName(QStringLiteral("PROJATIV")).AsString();
        QStringList ordenados = projetos;
        ordenados.sort();
        QCOMPARE(projetos, ordenados);
        // Only the presence of these projects is required, so others may be in the set.
        for (const char *p : {"1005", "2001", "2002", "2003", "2004", "2010"})
            QVERIFY(projetos.contains(QString::fromLatin1(p)));
        QVERIFY(cds.Locate(QStringLiteral("PROJATIV"), QStringLiteral("2001")));
        QCOMPARE(cds.FieldByName(QStringLiteral("CODPROG")).AsInteger(), 1);
        QCOMPARE(cds.FieldByName(QStringLiteral("EMPRESA")).AsInteger(), 2);
        QCOMPARE(cds.FieldByName(QStringLiteral("FUNCAO")).AsString(), QStringLiteral("01"));
        QCOMPARE(cds.FieldByName(QStringLiteral("SUBFUNCAO")).AsString(), QStringLiteral("031"));
        QCOMPARE(cds.FieldByName(QStringLiteral("CODLEI")).AsString(), QStringLiteral("1"));
        QCOMPARE(cds.FieldByName(QStringLiteral("ANO1_FIM")).AsFloat(), 35000.0);
        QCOMPARE(cds.FieldByName(QStringLiteral("ANO4_INI")).AsFloat(), 42000.0);
        // A record can stand for several actions merged by key, as "mesma chave somada" shows, and
        // the field for the action's code is left null.
        QVERIFY(cds.FieldByName(QStringLiteral("CODACAO")).IsNull());
    }
};

// Starts without a graphical application, so a test added here cannot create widgets.
QTEST_GUILESS_MAIN(TstPlanoSets)
#include "tst_planosets.moc"
