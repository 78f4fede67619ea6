/*
 * Exercises a data module against a demo Firebird database: text encoding, exact numbers,
 * generated keys, failed saves, taxpayer numbers, a revenue-code repair, index creation, the
 * report header and signatories. The first test class makes one module and opens one connection at
 * its start, and its slots reach both through the global DM. Qt runs slots in the order they are
 * declared, so rows, triggers and files left by one slot are there for the next. The second class
 * then checks connection failures with a module of its own, after the first fixture is destroyed,
 * and main merges both results into the exit status.
 */
#include "app/BaseDados.h"
#include "app/Caminho.h"
#include "app/Funcoes.h"
#include "app/ui/FuncoesForm.h"
#include "platform/MessageService.h"
#include "TestDb.h"

#include <QtTest>

class TstBaseDados : public QObject {
    Q_OBJECT

    TestProgramDir m_dir;
    // Declared after m_dir and therefore destroyed before it: the module goes while the directory
    // it was made from still exists.
    std::unique_ptr<TDM> m_dm;

    // Gives the first column of the first row as an integer. A query without rows gives -1, so a
    // COUNT of 0 cannot be mistaken for a missing result.
    int count(const QString &sql, const SqlParams &p = {})
    {
        QSqlQuery q = DM->Conexao.Exec(sql, p);
        return q.next() ? q.value(0).toInt() : -1;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Each message gets its own default result as the answer, so no box waits for a user.
        // signatories() swaps this answer for a Yes and puts it back as its last step.
        MessageService::setAnswerer([](const MessageRequest &r) { return r.defaultResult; });
        // The next line already goes through DM, so the global has to point to the module by the
        // time makeModule returns.
        m_dm = m_dir.makeModule();
        DM->Conexao.Open();
    }

    // Checks text in both directions: the client row comes from the database with its accents
    // intact, and a row written here has to come back equal, character for character.
    void clientRowAndAccents()
    {
        DM->CdsCliente.Open();
        QCOMPARE(DM->CdsCliente.FieldByName(QStringLiteral("MEXER")).AsString(), QStringLiteral("2016"));
        QCOMPARE(DM->CdsCliente.FieldByName(QStringLiteral("clnt1")).AsString(),
                 QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOSÉ DO VORLANDA"));

        // Portuguese text written and read back through the WIN1252 database.
        SqlClientDataSet ds(QStringLiteral("CdsXLI"), &DM->Conexao);
        ds.SetCommandText(QStringLiteral("SELECT * FROM QZVQX_ANX_XLI ORDER BY CODIGO"));
        // CODIGO is not filled in below; naming it as the generated key leaves its value to the
        // database.
        ds.SetGeneratedKey(QStringLiteral("CODIGO"));
        ds.Open();
        ds.Append();
        ds.FieldByName(QStringLiteral("ENTIDADE")).SetAsInteger(1);
        ds.FieldByName(QStringLiteral("DESCRICAO")).SetAsString(QStringLiteral("Ação judicial: indenização ç ã é"));
        ds.FieldByName(QStringLiteral("VALOR")).SetAsString(QStringLiteral("99,99"));
        QVERIFY(DM->Grava(ds));
        // Opened again so that Locate and the comparisons work on the row the database returns,
        // not on the one just typed in memory.
        ds.Open();
        QVERIFY(ds.Locate(QStringLiteral("DESCRICAO"), QStringLiteral("Ação judicial: indenização ç ã é")));
        // NUMERIC comes back exact, shown with a decimal comma.
        QCOMPARE(ds.FieldByName(QStringLiteral("VALOR")).AsString(), QStringLiteral("99,99"));
        // The raw value keeps the decimal point; the comma belongs to the AsString text. The same
        // amount is thus "99.99" here and "99,99" one line earlier.
        QCOMPARE(ds.FieldByName(QStringLiteral("VALOR")).Value().toString(), QStringLiteral("99.99"));
    }

    // A new row saved with key 0 takes the key the database assigned, so it
    // can be changed and deleted again without reopening.
    void keyZeroInsertEditDelete()
    {
        SqlClientDataSet ds(QStringLiteral("CdsRisco"), &DM->Conexao);
        ds.SetCommandText(QStringLiteral("SELECT * FROM QZVQX_LDORISCO ORDER BY CODIGO DESC"));
        ds.SetGeneratedKey(QStringLiteral("CODIGO"));
        ds.SetKeyFields(QStringLiteral("CODIGO"));
        ds.Open();
        ds.Append();
        // 0 marks a row the database has not numbered yet. After the save the same field has to
        // hold a positive key.
        QCOMPARE(ds.FieldByName(QStringLiteral("CODIGO")).AsInteger(), 0);
        ds.FieldByName(QStringLiteral("PASSIVO")).SetAsString(QStringLiteral("Demandas judiciais"));
        ds.FieldByName(QStringLiteral("VALOR")).SetAsString(QStringLiteral("1500,5"));
        QVERIFY(DM->Grava(ds));
        // Read from the dataset without reopening it, so a positive number here proves that the
        // save wrote the assigned key back into the row in memory.
        const int key = ds.FieldByName(QStringLiteral("CODIGO")).AsInteger();
        QVERIFY(key > 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM QZVQX_LDORISCO WHERE CODIGO = :K"), {{"K", key}}), 1);

        // Changes the row that was just inserted. Had it kept key 0, the update would not reach
        // the stored row and the SELECT below would still find the first text.
        ds.Edit();
        ds.FieldByName(QStringLiteral("PASSIVO")).SetAsString(QStringLiteral("Precatórios"));
        QVERIFY(DM->Grava(ds));
        QSqlQuery q = DM->Conexao.Exec(QStringLiteral("SELECT PASSIVO, VALOR FROM QZVQX_LDORISCO WHERE CODIGO = :K"),
                                       {{"K", key}});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("Precatórios"));

        ds.Delete();
        QVERIFY(DM->Grava(ds));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM QZVQX_LDORISCO WHERE CODIGO = :K"), {{"K", key}}), 0);
        // Insert, update and delete have each been applied, so nothing may be left waiting for a
        // later save.
        QCOMPARE(ds.ChangeCount(), 0);
    }

    // One failing row rolls the whole save back; every change stays pending.
    void failingApplyRollsBack()
    {
        SqlClientDataSet ds(QStringLiteral("CdsCadResp"), &DM->Conexao);
        ds.SetCommandText(QStringLiteral("SELECT * FROM QZVQX_RESP ORDER BY NOME ASCENDING"));
        ds.Open();
        // Counted before the rows are added, to be compared once the pending rows have been
        // dropped.
        const int before = ds.RecordCount();
        // Both rows carry the same PESS_MATRICULA, X-77. Post takes them into memory without
        // complaint; the refusal comes from the save.
        for (const char *nome : {"MARIA DA SILVA", "JOÃO DE SOUZA"}) {
            ds.Append();
            ds.FieldByName(QStringLiteral("PESS_MATRICULA")).SetAsString(QStringLiteral("X-77"));
            ds.FieldByName(QStringLiteral("NOME")).SetAsString(QString::fromUtf8(nome));
            ds.Post();
        }
        QVERIFY(!DM->Grava(ds));
        // One error for two rows. The COUNT of 0 below shows that neither of them stayed in the
        // table, and the ChangeCount of 2 that both are still pending.
        QCOMPARE(Erros, 1);
        QVERIFY(!DM->Conexao.InTransaction());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM QZVQX_RESP WHERE PESS_MATRICULA = 'X-77'")), 0);
        QCOMPARE(ds.ChangeCount(), 2);
        // Opening again reads the table afresh and drops the two pending rows, which brings the
        // record count back to where it began.
        ds.Open();
        QCOMPARE(ds.RecordCount(), before);
    }

    // A commit that fails leaves every edit pending: nothing is lost.
    void failedCommitKeepsEdits()
    {
        // Makes a commit that fails although the INSERT before it succeeds: Firebird fires an ON
        // TRANSACTION COMMIT trigger while committing, and an exception raised there refuses the
        // commit. The condition on 'RECUSAR' lets commits pass as long as no such row exists,
        // which is why the DROP TRIGGER further down goes through.
        DM->Conexao.Exec(QStringLiteral("CREATE EXCEPTION E_COMMIT 'commit recusado'"));
        DM->Conexao.Exec(QStringLiteral(
            "CREATE TRIGGER T_COMMIT ON TRANSACTION COMMIT AS BEGIN "
            "IF (EXISTS(SELECT 1 FROM QZVQX_LDORISCO WHERE PASSIVO = 'RECUSAR')) THEN EXCEPTION E_COMMIT; END"));
        SqlClientDataSet ds(QStringLiteral("CdsRisco"), &DM->Conexao);
        ds.SetCommandText(QStringLiteral("SELECT * FROM QZVQX_LDORISCO ORDER BY CODIGO DESC"));
        ds.SetGeneratedKey(QStringLiteral("CODIGO"));
        ds.SetKeyFields(QStringLiteral("CODIGO"));
        ds.Open();
        ds.Append();
        ds.FieldByName(QStringLiteral("PASSIVO")).SetAsString(QStringLiteral("RECUSAR"));
        // A refused row makes Grava return false, as in failingApplyRollsBack; a refused commit
        // leaves it as an exception instead. Callers have to handle both.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, DM->Grava(ds));
        QVERIFY(!DM->Conexao.InTransaction());
        QCOMPARE(ds.ChangeCount(), 1);
        // The INSERT ran but was undone, so the row must not show a key that exists nowhere in the
        // table. With 0 it is still a new row, and the second save inserts it again.
        QCOMPARE(ds.FieldByName(QStringLiteral("CODIGO")).AsInteger(), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM QZVQX_LDORISCO WHERE PASSIVO = 'RECUSAR'")), 0);

        // With the trigger gone, the same dataset is saved again without retyping anything, which
        // proves that the edit itself survived the failed commit.
        DM->Conexao.Exec(QStringLiteral("DROP TRIGGER T_COMMIT"));
        QVERIFY(DM->Grava(ds));
        QCOMPARE(ds.ChangeCount(), 0);
        QVERIFY(ds.FieldByName(QStringLiteral("CODIGO")).AsInteger() > 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM QZVQX_LDORISCO WHERE PASSIVO = 'RECUSAR'")), 1);
    }

    // A row the server cannot deliver halfway through the result raises
    // instead of opening the table half read.
    void failedFetchRaises()
    {
        // '1' converts to INTEGER and 'A' does not, so the statement itself is valid and the error
        // arises while its rows are being fetched.
        SqlClientDataSet ds(QStringLiteral("CdsAux"), &DM->Conexao);
        ds.SetCommandText(QStringLiteral(
            "SELECT CAST(X AS INTEGER) FROM (SELECT '1' AS X FROM RDB$DATABASE UNION ALL SELECT 'A' FROM RDB$DATABASE)"));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds.Open());
        QVERIFY(!ds.Active());
    }

    // Grava is not called here: the exception comes from Post, so a required field left empty is
    // refused in memory. CPF is the field left out, and the message has to name it.
    void requiredFieldRefusedBeforeDatabase()
    {
        SqlClientDataSet ds(QStringLiteral("CdsMembro"), &DM->Conexao);
        ds.SetCommandText(QStringLiteral("SELECT * FROM QZVQX_CONSMEMBRO"));
        ds.Open();
        ds.Append();
        ds.FieldByName(QStringLiteral("EMPRESA")).SetAsInteger(1);
        ds.FieldByName(QStringLiteral("COD_CONSELHO")).SetAsInteger(1);
        ds.FieldByName(QStringLiteral("NUMDOCUMENTO")).SetAsString(QStringLiteral("12"));
        try {
            ds.Post();
            QFAIL("posted without CPF");
        } catch (const EDatabaseError &e) {
            QCOMPARE(e.message(), QStringLiteral("Field 'CPF' must have a value"));
        }
    }

    void taxpayerNumbers_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("cpf masked") << "CPF" << "529.982.247-25" << true;
        QTest::newRow("cpf digits") << "CPF" << "52998224725" << true;
        // The nine digits 529982247 call for the check digits 25. Weighted 10 down to 2 they sum
        // to 295, which leaves 9 when divided by 11, and 11 - 9 = 2. With that 2 appended and
        // weights 11 down to 2 the sum is 347, remainder 6, and 11 - 6 = 5. An ending of 24 is
        // therefore wrong.
        QTest::newRow("cpf wrong digit") << "CPF" << "529.982.247-24" << false;
        // The arithmetic alone would accept this number: the nine ones sum to 54, remainder 10,
        // giving 1, and the second sum of 65 gives 1 again. Repeated digits need a rule of their
        // own.
        QTest::newRow("cpf same digits") << "CPF" << "111.111.111-11" << false;
        QTest::newRow("cpf short") << "CPF" << "5299822472" << false;
        // A number not filled in counts as valid, whether the text is empty or holds just the
        // blanks and separators of the mask. Whether it is required is a separate question.
        QTest::newRow("cpf empty") << "CPF" << "" << true;
        QTest::newRow("cpf blank mask") << "CPF" << "   .   .   -  " << true;
        QTest::newRow("cnpj masked") << "CNPJ" << "11.222.333/0001-81" << true;
        QTest::newRow("cnpj wrong digit") << "CNPJ" << "11.222.333/0001-82" << false;
        // Zeros sum to 0 and call for check digits 00, so this one too would pass on arithmetic
        // alone.
        QTest::newRow("cnpj zeros") << "CNPJ" << "00000000000000" << false;
        // A valid CPF of 11 digits, refused because a CNPJ has 14.
        QTest::newRow("cnpj cpf length") << "CNPJ" << "52998224725" << false;
    }
    void taxpayerNumbers()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(bool, valid);
        // A kind other than "CPF" goes to the CNPJ check, so a new kind in the table needs a
        // branch here.
        QCOMPARE(kind == QLatin1String("CPF") ? DM->CheckCPF.IsValid(text) : DM->CheckCNPJ.IsValid(text), valid);
    }

    // The revenue-code hierarchy repair over a small court table.
    void revenueHierarchyRepair()
    {
        // Court table: 1.1.1.2.02.00.00 (level 5) under 1.1.1.2.00.00.00
        // (level 4) ... and 1.3.2.5.01.00.00 (level 5) whose parent is of level 3.
        const QString folder = m_dir.root() + QStringLiteral("QX/");
        // The court table is written to this folder and the parameter file in the program
        // directory points to it through LOCAL_ZELBO. Both files have to be there before
        // VerificaNivelCODRE is called.
        QVERIFY(QDir().mkpath(folder));
        ClientDataSet court;
        court.AddField(QStringLiteral("ESPRC_CODIGO"), FieldType::String, 20);
        court.AddField(QStringLiteral("ESPRC_CONTA_PAI"), FieldType::String, 20);
        court.CreateDataSet();
        // The two columns write codes differently. The parent 1112.00.00.00.00 of 1.1.1.2.02.00.00
        // means the row 1.1.1.2.00.00.00: the first four digits stand together and one more pair
        // of zeros follows.
        const QList<QPair<QString, QString>> rows = {
            {"1.0.0.0.00.00.00", ""},
            {"1.1.0.0.00.00.00", "1000.00.00.00.00"},
            {"1.1.1.0.00.00.00", "1100.00.00.00.00"},
            {"1.1.1.2.00.00.00", "1110.00.00.00.00"},
            {"1.1.1.2.02.00.00", "1112.00.00.00.00"},
            {"1.3.0.0.00.00.00", "1000.00.00.00.00"},
            {"1.3.2.0.00.00.00", "1300.00.00.00.00"},
            {"1.3.2.5.01.00.00", "1320.00.00.00.00"},
        };
        // An empty parent is stored as null, so the top code 1.0.0.0.00.00.00 has no parent at all
        // instead of a blank one.
        for (const auto &r : rows)
            court.AppendRecord({r.first, r.second.isEmpty() ? QVariant() : QVariant(r.second)});
        court.SaveToFile(folder + QStringLiteral("ESPECIFICACAO_RECEITA.XML"));
        ClientDataSet param;
        param.AddField(QStringLiteral("LOCAL_ZELBO"), FieldType::String, 255);
        param.CreateDataSet();
        param.AppendRecord({folder});
        param.SaveToFile(m_dir.root() + QStringLiteral("PARAM_QZVQX_PCASP.XML"), ClientDataSet::FileFormat::Binary);

        // The origin 1325.01.00.00.00 is the court code 1.3.2.5.01.00.00, whose parent
        // 1.3.2.0.00.00.00 skips level 4. The CODRE 9999.01 just serves to find the row again.
        ExecutaSQL(QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE, CODRE_ORIGEM, VALIDO) "
                                  "VALUES ('9999.01', 'TESTE NIVEL 3', '1325.01.00.00.00', 'S')"));
        // Correction 1 leaves a row alone whose N4 differs.
        ExecutaSQL(QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE, CODRE_ORIGEM, VALIDO, N1, N4) "
                                  "VALUES ('9999.02', 'MULTAS', '1918.21.00.00.00', 'S', 'X', 'Y')"));

        DM->VerificaNivelCODRE();

        // Gives N1 to N8 in order, so value(0) is N1 and value(5) is N6. A null level becomes an
        // empty text, and a code without a row gives an empty list, from which value() also
        // returns an empty text.
        auto levels = [&](const QString &codre) {
            QSqlQuery q = DM->Conexao.Exec(
                QStringLiteral("SELECT N1, N2, N3, N4, N5, N6, N7, N8 FROM RECTAB WHERE CODRE = :C"), {{"C", codre}});
            QStringList out;
            if (q.next())
                for (int i = 0; i < 8; ++i)
                    out << q.value(i).toString().trimmed();
            return out;
        };
        // N1 to N4 hold the ancestors from the top down and N5 the code itself. N6 and N7 repeat
        // the code because nothing lies deeper, and N8 stays empty.
        QCOMPARE(levels(QStringLiteral("1112.02.00.00.00")),
                 QStringList({"1.0.0.0.00.00.00", "1.1.0.0.00.00.00", "1.1.1.0.00.00.00", "1.1.1.2.00.00.00",
                              "1.1.1.2.02.00.00", "1.1.1.2.02.00.00", "1.1.1.2.02.00.00", ""}));
        // There is no ancestor of level 4 here, so N4 repeats the one of level 3,
        // 1.3.2.0.00.00.00, and the code itself still starts at N5.
        QCOMPARE(levels(QStringLiteral("9999.01")),
                 QStringList({"1.0.0.0.00.00.00", "1.3.0.0.00.00.00", "1.3.2.0.00.00.00", "1.3.2.0.00.00.00",
                              "1.3.2.5.01.00.00", "1.3.2.5.01.00.00", "1.3.2.5.01.00.00", ""}));
        // Not in the court table: untouched.
        QCOMPARE(levels(QStringLiteral("1113.05.00.00.00")).value(0), QString());
        QCOMPARE(levels(QStringLiteral("9999.02")).value(0), QStringLiteral("X"));
        // Correction 4 always runs.
        QCOMPARE(levels(QStringLiteral("7210.99.01.00.00")).value(5), QStringLiteral("7.2.1.0.99.01.00"));
    }

    // A database made before the program's own indexes existed gets them at
    // start-up, on the dates of the active debt's inscriptions, write-offs
    // and enforcements; the next start finds them there and adds none.
    void ownIndexesAtStartUp()
    {
        const QStringList nomes = {"IDX_QZVQX_INSCDIVNTRIB_DATA", "IDX_QZVQX_INSCDIVTRIB_DATA",
                                   "IDX_QZVQX_BXDIVNTRIB_DATA",   "IDX_QZVQX_BXDIVTRIB_DATA",
                                   "IDX_QZVQX_EXECDIVNTRIB_DATA", "IDX_QZVQX_EXECDIVTRIB_DATA"};
        // Lists the indexes as table.column from Firebird's system tables, one line for each
        // indexed column. A missing index or one on another column therefore changes the list. The
        // names are trimmed because system tables may pad them with blanks.
        const auto indices = [&] {
            QSqlQuery q = DM->Conexao.Exec(QStringLiteral(
                "SELECT TRIM(I.RDB$RELATION_NAME) || '.' || TRIM(S.RDB$FIELD_NAME) FROM RDB$INDICES I "
                "INNER JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
                "WHERE TRIM(I.RDB$INDEX_NAME) IN ('") + nomes.join(QStringLiteral("', '")) + QStringLiteral("') ORDER BY 1"));
            QStringList out;
            while (q.next())
                out << q.value(0).toString();
            return out;
        };
        // Kept in alphabetical order, as the query sorts its lines and the lists are compared
        // position by position. The order of nomes does not matter.
        const QStringList esperados = {QStringLiteral("QZVQX_BXDIVNTRIB.DTBAIXA"),
                                       QStringLiteral("QZVQX_BXDIVTRIB.DTBAIXA"),
                                       QStringLiteral("QZVQX_EXECDIVNTRIB.DATAEXEC"),
                                       QStringLiteral("QZVQX_EXECDIVTRIB.DATAEXEC"),
                                       QStringLiteral("QZVQX_INSCDIVNTRIB.DATAINSCRICAO"),
                                       QStringLiteral("QZVQX_INSCDIVTRIB.DATAINSCRICAO")};
        QCOMPARE(indices(), esperados); // as db/ builds it
        for (const QString &nome : nomes)
            DM->Conexao.Exec(QStringLiteral("DROP INDEX ") + nome);
        // Confirms that the indexes are really gone; without this the next check could pass on the
        // old ones.
        QCOMPARE(indices(), QStringList());
        DM->CriaIndicesProprios();
        QCOMPARE(indices(), esperados);
        // An index name can exist once in a Firebird database, so creating blindly a second time
        // would be an error. The call has to look before it creates.
        DM->CriaIndicesProprios();
        QCOMPARE(indices(), esperados);
    }

    // Entity 2 is asked for first and entity 1 after it. The single record at the end shows that
    // each call replaces the header instead of adding to it.
    void entityHeader()
    {
        DM->Retorna_Entidade(2); // MNOME 'T': the entity's own name
        QVERIFY(DM->Cabecalho.FieldByName(QStringLiteral("NOME_ENTIDADE")).AsString().contains(QStringLiteral("(Cód. QZV - 1102)")));
        QVERIFY(!DM->Cabecalho.FieldByName(QStringLiteral("NOME_ENTIDADE")).AsString().startsWith(QStringLiteral("PREFEITURA")));
        DM->Retorna_Entidade(1); // otherwise the client's name
        QCOMPARE(DM->Cabecalho.FieldByName(QStringLiteral("NOME_ENTIDADE")).AsString(),
                 QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOSÉ DO VORLANDA  (Cód. QZV - 1101)"));
        QCOMPARE(DM->Cabecalho.RecordCount(), 1);
    }

    void signatories()
    {
        const QString file = m_dir.root() + QStringLiteral("ARQ2016/ASSINATURA_RELATORIO.XML");
        // Without the file the check starts from no signatories, whatever was there before; the
        // call below has to create it anew.
        QFile::remove(file);
        MessageService::clearHistory();
        MessageService::setAnswerer([](const MessageRequest &) { return int(mrYes); });
        // The code is passed as "0007" and the question shows "7", so leading zeros are dropped.
        // Answering Yes makes the result false: the caller should not go on until signatories are
        // defined.
        QVERIFY(!DM->VerificaAssinatura(QStringLiteral("0007"))); // none: the user wants to define them
        QVERIFY(QFileInfo::exists(file));
        QCOMPARE(MessageService::history().back().caption, QStringLiteral("Definir Assinaturas?"));
        QVERIFY(MessageService::history().back().text.contains(QStringLiteral("Entidade: \"7\"")));

        // Filtering is switched off before the row is added, so that no filter on the table acts
        // on the new record.
        DM->CdsAssinatura.SetFiltered(false);
        DM->CdsAssinatura.Append();
        DM->CdsAssinatura.FieldByName(QStringLiteral("COD_EMPRESA")).SetAsString(QStringLiteral("7"));
        DM->CdsAssinatura.Post();
        // Saved to the file as well, so that the row is there for a check that reads it from disk.
        // With a signatory for entity 7 the result turns true.
        DM->CdsAssinatura.SaveToFile(file, ClientDataSet::FileFormat::Binary);
        QVERIFY(DM->VerificaAssinatura(QStringLiteral("7")));
        MessageService::setAnswerer([](const MessageRequest &r) { return r.defaultResult; });
    }
};

// A connection that cannot be made says why and leaves the program standing.
class TstConexaoFalha : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void missingSettingsOrDatabase()
    {
        TestProgramDir d;
        // Set before the module is constructed, so that it looks for its settings in this empty
        // directory from the start.
        AppDirs::setProgramDir(d.root());
        TDM dm;
        DM = &dm;
        // No ZUNT.INI at all, then one pointing at a folder without the file.
        for (int round = 0; round < 2; ++round) {
            if (round == 1)
                d.writeIni();
            try {
                dm.Conexao.Open();
                QFAIL("connected to nothing");
            } catch (const EDatabaseError &e) {
                QVERIFY(!e.message().isEmpty());
            }
            // The failed attempt has to leave the connection closed, since the second round calls
            // Open again on the same object.
            QVERIFY(!dm.Conexao.Connected());
        }
        // dm is a local object, so the global must not keep pointing to it once the slot returns.
        DM = nullptr;
    }
};

// Written by hand because the QTEST_MAIN macros run a single class. Each object lives in a block
// of its own, so the first module and its directory are gone before the second class starts.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int status = 0;
    {
        TstBaseDados t;
        // OR-ing the results keeps a failure of the first class in the exit status even when the
        // second one passes.
        status |= QTest::qExec(&t, argc, argv);
    }
    {
        TstConexaoFalha t;
        status |= QTest::qExec(&t, argc, argv);
    }
    return status;
}
#include "tst_basedados.moc"
