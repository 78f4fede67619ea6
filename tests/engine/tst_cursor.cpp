// The source-row cursor of the generators: values of every column kind in
// the program's text forms, the row filter, and names found again by the
// identity of their text (also in the in-memory table). The test runs in the
// clerks' time zone, where 16/10/2016 has no midnight.
#include "FusoHorario.h"
#include "app/BaseDados.h"
#include "platform/ClientDataSet.h"
#include "platform/SqlClientDataSet.h"
#include "engine/CursorSQL.h"
#include "TestDb.h"

#include <QtTest>

#include <cstring>

class TstCursor : public QObject {
    Q_OBJECT

    FusoHorario m_fuso; // before any value is made
    TestProgramDir m_prog;
    std::unique_ptr<TDM> m_dm;

private Q_SLOTS:
    void initTestCase()
    {
        m_dm = m_prog.makeModule();
        DM->Conexao.Open();
    }

    void valores_data()
    {
        QTest::addColumn<QString>("expressao");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QVariant>("valor");
        QTest::newRow("numeric") << "CAST(14285.71 AS NUMERIC(15,2))" << "14285,71" << QVariant(QStringLiteral("14285.71"));
        QTest::newRow("numeric negativo") << "CAST(-0.05 AS NUMERIC(15,2))" << "-0,05" << QVariant(QStringLiteral("-0.05"));
        QTest::newRow("numeric zero") << "CAST(0 AS NUMERIC(9,2))" << "0,00" << QVariant(QStringLiteral("0.00"));
        QTest::newRow("numeric inteiro") << "CAST(99.99 AS NUMERIC(9,2))" << "99,99" << QVariant(QStringLiteral("99.99"));
        QTest::newRow("numeric 4 casas") << "CAST(1.0005 AS NUMERIC(18,4))" << "1,0005" << QVariant(QStringLiteral("1.0005"));
        QTest::newRow("bigint") << "CAST(123456789012 AS BIGINT)" << "123456789012" << QVariant(qint64(123456789012));
        QTest::newRow("integer") << "CAST(-7 AS INTEGER)" << "-7" << QVariant(-7);
        QTest::newRow("double") << "CAST(1.5 AS DOUBLE PRECISION)" << "1,5" << QVariant(1.5);
        QTest::newRow("char") << "CAST('AB' AS CHAR(5))" << "AB   " << QVariant(QStringLiteral("AB   "));
        QTest::newRow("varchar") << "CAST('São José' AS VARCHAR(20))" << "São José" << QVariant(QStringLiteral("São José"));
        QTest::newRow("data") << "CAST('2016-12-31' AS DATE)" << "31/12/2016" << QVariant(QDate(2016, 12, 31));
        QTest::newRow("data sem meia-noite") << "CAST('2016-10-16' AS DATE)" << "16/10/2016"
                                             << QVariant(QDate(2016, 10, 16));
        // A TIMESTAMP is its day and clock time, a midnight the zone skips
        // included.
        QTest::newRow("timestamp à meia-noite que não há")
            << "CAST('2016-10-16 00:00:00' AS TIMESTAMP)" << "16/10/2016"
            << QVariant(QDateTime(QDate(2016, 10, 16), QTime(0, 0), Qt::UTC));
        QTest::newRow("timestamp na hora que não há")
            << "CAST('2016-10-16 00:30:15' AS TIMESTAMP)" << "16/10/2016 00:30:15"
            << QVariant(QDateTime(QDate(2016, 10, 16), QTime(0, 30, 15), Qt::UTC));
        QTest::newRow("timestamp na hora que vem duas vezes")
            << "CAST('2016-02-20 23:30:00' AS TIMESTAMP)" << "20/02/2016 23:30:00"
            << QVariant(QDateTime(QDate(2016, 2, 20), QTime(23, 30), Qt::UTC));
        QTest::newRow("nulo") << "CAST(NULL AS VARCHAR(5))" << "" << QVariant();
    }

    void valores()
    {
        QFETCH(QString, expressao);
        QFETCH(QString, texto);
        QFETCH(QVariant, valor);
        TCursorSQL c;
        c.Open(DM->Conexao, QStringLiteral("SELECT ") + expressao + QStringLiteral(" AS V FROM RDB$DATABASE"));
        QVERIFY(!c.Eof());
        QCOMPARE(c.FieldByName(QStringLiteral("v")).AsString(), texto);
        QCOMPARE(c.FieldByName(QStringLiteral("V")).Value(), valor);
        QCOMPARE(c.FieldByName(QStringLiteral("V")).IsNull(), !valor.isValid());
        if (valor.typeId() == QMetaType::QDate || valor.typeId() == QMetaType::QDateTime)
            QCOMPARE(c.FieldByName(QStringLiteral("V")).AsDate(), valor.toDate());

        // A form's dataset reads the same.
        SqlClientDataSet ds(QStringLiteral("CdsTeste"), &DM->Conexao);
        ds.SetCommandText(QStringLiteral("SELECT ") + expressao + QStringLiteral(" AS V FROM RDB$DATABASE"));
        ds.Open();
        QCOMPARE(ds.FieldByName(QStringLiteral("V")).AsString(), texto);
        if (valor.typeId() == QMetaType::QDateTime)
            QCOMPARE(ds.FieldByName(QStringLiteral("V")).Value(), valor);
    }

    // A day bound to a statement is its midnight where it meets a
    // TIMESTAMP (as the month filters of the loads against DESALD.DTLAN), a
    // midnight the zone skips included, and its day where it meets a DATE; a
    // local date-time at that midnight (it does not exist there) is its day
    // and time, not NULL. For the source rows of a file and for a dataset's
    // rows.
    void diaComoParametro_data()
    {
        QTest::addColumn<QString>("condicao");
        QTest::addColumn<QVariant>("parametro");
        QTest::addColumn<bool>("vale");
        const QVariant dia = QDate(2016, 10, 16);
        const QVariant local = QDateTime(QDate(2016, 10, 16), QTime(0, 0));
        QTest::newRow("timestamp a partir do dia") << "CAST('2016-10-16 00:00:00' AS TIMESTAMP) >= :P" << dia << true;
        QTest::newRow("timestamp igual ao dia") << "CAST('2016-10-16 00:00:00' AS TIMESTAMP) = :P" << dia << true;
        QTest::newRow("timestamp antes do dia") << "CAST('2016-10-15 23:59:59' AS TIMESTAMP) < :P" << dia << true;
        QTest::newRow("timestamp na hora que não há") << "CAST('2016-10-16 00:30:00' AS TIMESTAMP) < :P" << dia
                                                      << false;
        QTest::newRow("data igual ao dia") << "CAST('2016-10-16' AS DATE) = :P" << dia << true;
        QTest::newRow("data antes do dia") << "CAST('2016-10-15' AS DATE) < :P" << dia << true;
        QTest::newRow("timestamp igual à data e hora local") << "CAST('2016-10-16 00:00:00' AS TIMESTAMP) = :P"
                                                             << local << true;
        QTest::newRow("data igual à data e hora local") << "CAST('2016-10-16' AS DATE) = :P" << local << true;
    }
    void diaComoParametro()
    {
        QFETCH(QString, condicao);
        QFETCH(QVariant, parametro);
        QFETCH(bool, vale);
        const QString sql = QStringLiteral("SELECT 1 AS V FROM RDB$DATABASE WHERE ") + condicao;
        const SqlParams p{{QStringLiteral("P"), parametro}};
        TCursorSQL c;
        c.Open(DM->Conexao, sql, p);
        QCOMPARE(!c.Eof(), vale);
        SqlClientDataSet ds(QStringLiteral("CdsTeste"), &DM->Conexao);
        ds.SetCommandText(sql);
        ds.Params() = p;
        ds.Open();
        QCOMPARE(ds.RecordCount(), vale ? 1 : 0);
    }

    void filtroENumeracao()
    {
        TCursorSQL c;
        c.SetFiltro(QStringLiteral("EMPRESA"), QStringLiteral("2"));
        c.Open(DM->Conexao, QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA"));
        QCOMPARE(c.RecNo(), 1);
        QCOMPARE(c.FieldByName(QStringLiteral("EMPRESA")).AsInteger(), 2);
        c.Next();
        QVERIFY(c.Eof());
        c.SetFiltro(QStringLiteral("NAO_HA"), QStringLiteral("1"));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, c.Open(DM->Conexao, QStringLiteral("SELECT EMPRESA FROM TABEMPRESA")));
        c.LimpaFiltro();
        c.Open(DM->Conexao, QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE EMPRESA = :E"),
               {{QStringLiteral("E"), QStringLiteral("1' OR '1'='1")}});
        QVERIFY(c.Eof());
        QCOMPARE(c.RecNo(), 0);
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, c.FieldByName(QStringLiteral("NOME")));
    }

    // A name at the same address but with other text is another name.
    void nomesPelaIdentidade()
    {
        QChar buffer[8];
        auto nome = [&buffer](const char *t) {
            const int n = int(std::strlen(t));
            for (int i = 0; i < n; ++i)
                buffer[i] = QLatin1Char(t[i]);
            return QString::fromRawData(buffer, n);
        };
        TCursorSQL c;
        c.Open(DM->Conexao, QStringLiteral("SELECT 1 AS AAA, 2 AS BBB FROM RDB$DATABASE"));
        QCOMPARE(c.FieldByName(nome("AAA")).AsInteger(), 1);
        QCOMPARE(c.FieldByName(nome("BBB")).AsInteger(), 2);
        QCOMPARE(c.FieldByName(nome("AAA")).AsInteger(), 1);

        ClientDataSet ds;
        ds.AddField(QStringLiteral("AAA"), FieldType::Integer);
        ds.AddField(QStringLiteral("bbb"), FieldType::Integer);
        ds.CreateDataSet();
        QCOMPARE(ds.FieldIndex(nome("AAA")), 0);
        QCOMPARE(ds.FieldIndex(nome("BBB")), 1);
        QCOMPARE(ds.FieldIndex(nome("AAA")), 0);
        QCOMPARE(ds.FieldIndex(nome("CCC")), -1);
        // The field list changes: names are looked up again.
        ds.Close();
        ds.ClearFields();
        ds.AddField(QStringLiteral("BBB"), FieldType::Integer);
        QCOMPARE(ds.FieldIndex(nome("BBB")), 0);
        QCOMPARE(ds.FieldIndex(nome("AAA")), -1);
    }

    // The database failing at the third row (a division by zero met only
    // when that row is made) is an error of the rows, not their end: for
    // the source rows of a file and for a dataset's rows.
    void falhaNoMeioDasLinhas()
    {
        const QString sql = QStringLiteral(
            "SELECT 10 / (N - 3) AS V FROM (SELECT 1 AS N FROM RDB$DATABASE UNION ALL "
            "SELECT 2 FROM RDB$DATABASE UNION ALL SELECT 3 FROM RDB$DATABASE UNION ALL SELECT 4 FROM RDB$DATABASE)");
        TCursorSQL c;
        c.Open(DM->Conexao, sql);
        QCOMPARE(c.FieldByName(QStringLiteral("V")).AsInteger(), -5);
        c.Next();
        QCOMPARE(c.FieldByName(QStringLiteral("V")).AsInteger(), -10);
        try {
            c.Next();
            QFAIL("the rows ended without the error");
        } catch (const EDatabaseError &e) {
            QVERIFY2(e.message().contains(QLatin1String("divide by zero"), Qt::CaseInsensitive), qPrintable(e.message()));
        }
        SqlClientDataSet ds(QStringLiteral("CdsTeste"), &DM->Conexao);
        ds.SetCommandText(sql);
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds.Open());
        QVERIFY(!ds.Active());
        QVERIFY(DM->Conexao.Connected());
    }

    // The attachment ended by the database in the middle of the rows (as a
    // server restarted, or an administrator's command, does): the loss is
    // told as such, and the next statement connects again.
    void conexaoPerdidaNoMeioDasLinhas()
    {
        QSqlQuery id = DM->Conexao.Exec(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"));
        QVERIFY(id.next());
        const QVariant anexo = id.value(0);
        TCursorSQL c;
        c.Open(DM->Conexao, QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS"));
        QVERIFY(!c.Eof());
        {
            SqlConnection outra(QStringLiteral("tst_cursor_outra"));
            outra.database = DM->Conexao.database;
            outra.userName = DM->Conexao.userName;
            outra.password = DM->Conexao.password;
            outra.Exec(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :ID"),
                       {{QStringLiteral("ID"), anexo}});
        }
        try {
            for (int i = 0; i < 1000 && !c.Eof(); ++i)
                c.Next();
            QFAIL("the rows ended without the loss");
        } catch (const EConnectionLost &) {
        }
        QVERIFY(!DM->Conexao.Connected());
        QSqlQuery depois = DM->Conexao.Exec(QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE"));
        QVERIFY(depois.next());
        QCOMPARE(depois.value(0).toInt(), 1);
    }

    // A text set into a text field is cut to the field's size; an empty
    // text stores nothing.
    void textoNoCampo()
    {
        ClientDataSet ds;
        ds.AddField(QStringLiteral("T"), FieldType::String, 3);
        ds.AddField(QStringLiteral("N"), FieldType::Integer);
        ds.CreateDataSet();
        ds.Append();
        ds.FieldByName(QStringLiteral("T")).SetAsString(QStringLiteral("ABCDE"));
        ds.FieldByName(QStringLiteral("N")).SetAsString(QStringLiteral("12"));
        ds.Post();
        QCOMPARE(ds.FieldByName(QStringLiteral("T")).AsString(), QStringLiteral("ABC"));
        QCOMPARE(ds.FieldByName(QStringLiteral("N")).AsInteger(), 12);
        ds.Edit();
        ds.FieldByName(QStringLiteral("T")).SetAsString(QString());
        ds.Post();
        QVERIFY(ds.FieldByName(QStringLiteral("T")).IsNull());
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds.FieldByName(QStringLiteral("T")).SetAsString(QStringLiteral("X")));
    }
};

QTEST_GUILESS_MAIN(TstCursor)
#include "tst_cursor.moc"
