// Filter expressions of ClientDataSet::SetFilter: a table of expressions over
// six records with the records each one lets through, and the faults with the
// reason and position the user is told. The test runs in the clerks' time
// zone, where 16/10/2016 has no midnight: a day and a date-time are the same
// there as anywhere.
#include "FusoHorario.h"
#include "platform/ClientDataSet.h"
#include "platform/Exceptions.h"

#include <QtTest>

// All slots share one data set of six records, filled once by initTestCase. Each check sets its
// own filter and switches filtering off at the end.
class TstFilterExpression : public QObject {
    Q_OBJECT

    FusoHorario m_fuso; // before any value is made
    // Members are constructed in the order declared, so this must stay below the zone object.
    ClientDataSet m_ds;

    // Walks the data set from first to last and collects the codes of the records the filter lets
    // through. They come in the order the records were appended, which the expected lists must
    // follow. The walk moves the cursor of the shared data set.
    QStringList visiveis()
    {
        QStringList out;
        for (m_ds.First(); !m_ds.Eof(); m_ds.Next())
            out << m_ds.FieldByName(QStringLiteral("CODIGO")).AsString();
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // AppendRecord takes its values by position, in the order these fields are added.
        m_ds.AddField(QStringLiteral("CODIGO"), FieldType::String, 6);
        m_ds.AddField(QStringLiteral("Descricao"), FieldType::String, 60);
        m_ds.AddField(QStringLiteral("VALOR"), FieldType::String, 15); // amounts kept as text, as in court files
        m_ds.AddField(QStringLiteral("QTD"), FieldType::Integer);
        m_ds.AddField(QStringLiteral("DATA"), FieldType::Date);
        m_ds.AddField(QStringLiteral("ATIVO"), FieldType::Boolean);
        m_ds.AddField(QStringLiteral("Conta Pai"), FieldType::String, 10);
        m_ds.AddField(QStringLiteral("DIA"), FieldType::Date);
        m_ds.AddField(QStringLiteral("MOMENTO"), FieldType::DateTime);
        m_ds.CreateDataSet();
        const QVariant nulo;
        // MOMENTO as the database driver hands it (a local date-time, invalid
        // at 16/10/2016 00:00), typed, and held.
        const QDateTime meiaNoite(QDate(2016, 10, 16), QTime(0, 0));
        m_ds.AppendRecord({"100000", "RECURSOS ORDINÁRIOS", "10.50", 3, QDate(2016, 1, 31), true, "1000",
                           QDate(2016, 10, 16), meiaNoite});
        m_ds.AppendRecord({"101000", "D'ÁGUA E ESGOTO", "2.25", 12, QDate(2016, 3, 1), false, nulo,
                           QDate(2016, 10, 15), "16/10/2016 00:30"});
        m_ds.AppendRecord({"102000", "  saúde  ", "100", nulo, nulo, true, "1000", nulo,
                           QDateTime(QDate(2016, 10, 15), QTime(23, 0))});
        m_ds.AppendRecord({"200000", "OUTROS 50% DE IMPOSTOS", "abc", 0, QDate(2015, 12, 31), nulo, "2000",
                           QDate(2016, 10, 17), QDateTime(QDate(2016, 10, 17), QTime(0, 0), Qt::UTC)});
        // This record and the next give seven values for nine fields, leaving DIA and MOMENTO
        // null.
        m_ds.AppendRecord({"300000", nulo, nulo, -5, QDate(2016, 2, 29), false, nulo});
        m_ds.AppendRecord({"10", "ABC*", "9", 7, QDate(2016, 1, 1), true, "*"});
    }

    void filtros_data()
    {
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<QStringList>("codigos");
        auto caso = [](const char *nome, const QString &f, const QStringList &c) { QTest::newRow(nome) << f << c; };
        caso("igual", "CODIGO = '101000'", {"101000"});
        caso("nome em minúsculas", "codigo = '101000'", {"101000"});
        caso("diferente", "CODIGO <> '100000' AND QTD > 0", {"101000", "10"});
        caso("apóstrofo dobrado", "Descricao = 'D''ÁGUA E ESGOTO'", {"101000"});
        // "abc" is no number: it compares as a text with the number as written.
        caso("texto com número", "VALOR > 5", {"100000", "102000", "200000", "10"});
        // Texts that are numbers compare as numbers: "9" stays out because 9 is below 10, though
        // as text it would sort after "10". "abc" passes as text, since "a" sorts after "1".
        caso("número com texto", "10 < VALOR", {"100000", "102000", "200000"});
        // With the 5 in quotes both sides are texts, so "10.50" and "100" fall below it and only
        // "abc" and "9" pass.
        caso("texto e texto", "VALOR > '5'", {"200000", "10"});
        caso("inteiro", "QTD >= 3 AND QTD <= 12", {"100000", "101000", "10"});
        caso("negativo", "QTD < -1", {"300000"});
        caso("decimal", "VALOR = 10.5", {"100000"});
        // Day-first and year-first dates may be mixed. The range runs from 1 February up to but
        // not including 1 March, so 29/02/2016 is in and 01/03/2016 is out.
        caso("data", "DATA >= '01/02/2016' AND DATA < '2016-03-01'", {"300000"});
        caso("booleano", "ATIVO", {"100000", "102000", "10"});
        // ATIVO is null in record 200000. A null does not count as true, so NOT lets it through;
        // the comparison with 'False' in the next row does not.
        caso("booleano negado", "NOT ATIVO", {"101000", "200000", "300000"});
        caso("booleano e texto", "ATIVO = 'False'", {"101000", "300000"});
        // AND binds tighter than OR. Record 300000 has QTD -5 and fails its half, leaving only 10;
        // read from left to right, the filter would still need the next row to tell where grouping
        // matters.
        caso("precedência", "CODIGO = '10' OR CODIGO = '300000' AND QTD = 7", {"10"});
        // NOT covers the whole comparison QTD = 7, so record 10, whose QTD is 7, drops out.
        caso("parênteses", "(CODIGO = '10' OR CODIGO = '300000') AND NOT QTD = 7", {"300000"});
        caso("is null", "[Conta Pai] IS NULL", {"101000", "300000"});
        caso("is not null", "Descricao IS NOT NULL AND QTD IS NOT NULL", {"100000", "101000", "200000", "10"});
        // Unlike in SQL, comparing with NULL by = is true for a null field.
        caso("= null", "QTD = NULL", {"102000"});
        caso("texto vazio é nulo", "[conta pai] = ''", {"101000", "300000"});
        // A null compared with a number gives plain false, not an unknown as in SQL, so NOT turns
        // it true and 102000 passes.
        caso("nulo em comparação numérica", "NOT (QTD > -100)", {"102000"});
        caso("like", "Descricao LIKE '%IMPOSTO%'", {"200000"});
        caso("like com _", "CODIGO LIKE '1_1%'", {"101000"});
        caso("not like", "CODIGO NOT LIKE '1%'", {"200000", "300000"});
        caso("in", "CODIGO IN ('10', '200000', '999')", {"200000", "10"});
        // A null is in no list, so 102000 passes NOT IN as well.
        caso("not in com números", "QTD NOT IN (3, 12, 0)", {"102000", "300000", "10"});
        // A star at the end of a text compared by = matches any continuation, including none: "10"
        // itself passes.
        caso("prefixo", "CODIGO = '10*'", {"100000", "101000", "102000", "10"});
        caso("prefixo negado", "CODIGO <> '10*'", {"200000", "300000"});
        caso("prefixo com brancos no nome", "[Conta Pai] = '1*'", {"100000", "102000"});
        caso("upper", "Upper(Descricao) LIKE '%SAÚDE%'", {"102000"});
        caso("lower e trim", "Trim(Lower(Descricao)) = 'saúde'", {"102000"});
        caso("palavras em minúsculas", "codigo = '10' or not ativo and qtd is not null", {"101000", "200000", "300000", "10"});
        // Line breaks count as blanks between words.
        caso("várias linhas", "CODIGO\n>= '2'\r\nAND QTD IS NOT NULL", {"200000", "300000"});
        caso("dia sem meia-noite", "DIA = '16/10/2016'", {"100000"});
        caso("antes do dia sem meia-noite", "DIA < '16/10/2016' AND DIA IS NOT NULL", {"101000"});
        // A bare day compared with a date-time means its midnight, so 101000, at 00:30 that day,
        // is not equal to it. Taking the whole day needs a range, as two rows below.
        caso("data e hora na meia-noite que não há", "MOMENTO = '16/10/2016'", {"100000"});
        caso("data e hora antes do dia", "MOMENTO < '16/10/2016' AND MOMENTO IS NOT NULL", {"102000"});
        caso("data e hora no dia", "MOMENTO >= '16/10/2016' AND MOMENTO < '17/10/2016'", {"100000", "101000"});
        caso("data e hora com hora", "MOMENTO = '16/10/2016 00:30' OR MOMENTO = '2016-10-16T00:00:00'",
             {"100000", "101000"});
        // A day equals a date-time at that day's midnight, whether it was given as a local or a
        // UTC value. The second condition keeps out records where DIA is null.
        caso("data e hora contra dia", "MOMENTO = DIA AND DIA IS NOT NULL", {"100000", "200000"});
    }
    void filtros()
    {
        QFETCH(QString, filtro);
        QFETCH(QStringList, codigos);
        m_ds.SetFilter(filtro);
        m_ds.SetFiltered(true);
        // The filter text must come back exactly as given, line breaks included.
        QCOMPARE(m_ds.Filter(), filtro);
        QCOMPARE(visiveis(), codigos);
        m_ds.SetFiltered(false);
    }

    void invalidos_data()
    {
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<QString>("mensagem");
        auto caso = [](const char *nome, const QString &f, const QString &m) { QTest::newRow(nome) << f << m; };
        // Positions count from 1 and point at the start of the offending word: VALORX begins at
        // the 18th character.
        caso("campo inexistente", "CODIGO = '1' AND VALORX > 1", "campo \"VALORX\" não encontrado (posição 18)");
        caso("texto aberto", "CODIGO = '10", "texto sem o apóstrofo final (posição 10)");
        caso("colchete aberto", "[Conta Pai = '1'", "nome de campo sem o \"]\" final (posição 1)");
        // A fault found at the end of the text is placed one past its last character: 13
        // characters here, so position 14.
        caso("parêntese aberto", "(CODIGO = '1'", "\")\" esperado (posição 14)");
        caso("incompleta", "CODIGO =", "expressão incompleta (posição 9)");
        // Only a Boolean field such as ATIVO can stand alone as a condition; a text or number
        // field needs a comparison.
        caso("sem condição", "CODIGO", "condição esperada (posição 1)");
        caso("and sem condição", "CODIGO = '1' AND QTD", "condição esperada (posição 18)");
        caso("sobra", "CODIGO = '1' QTD", "\"QTD\" não esperado (posição 14)");
        caso("caractere", "CODIGO = #1", "caractere \"#\" não esperado (posição 10)");
        caso("função", "Soma(QTD) > 1", "função \"Soma\" desconhecida (posição 1)");
        caso("is sem null", "QTD IS 1", "NULL esperado (posição 8)");
        caso("like sem texto", "CODIGO LIKE 1", "texto entre apóstrofos esperado depois de LIKE (posição 13)");
        caso("palavra no lugar de valor", "CODIGO = AND", "valor esperado antes de \"AND\" (posição 10)");
    }
    void invalidos()
    {
        QFETCH(QString, filtro);
        QFETCH(QString, mensagem);
        // The filter in use stays when the new one is refused.
        m_ds.SetFilter(QStringLiteral("QTD = 7"));
        m_ds.SetFiltered(true);
        try {
            m_ds.SetFilter(filtro);
            QFAIL("accepted");
        } catch (const EDatabaseError &e) {
            // The data set wraps the reason in a fixed opening and a final period, so the table
            // holds only the part between.
            QCOMPARE(e.message(), QStringLiteral("Filtro inválido: ") + mensagem + u'.');
        }
        QCOMPARE(m_ds.Filter(), QStringLiteral("QTD = 7"));
        // Checks that the earlier filter still selects records, not just that its text is still
        // reported.
        QCOMPARE(visiveis(), QStringList({"10"}));
        m_ds.SetFiltered(false);
    }

    // An empty expression, or a function, leaves no expression behind.
    void semExpressao()
    {
        m_ds.SetFilter(QStringLiteral("QTD = 7"));
        // Blanks alone count as no filter: the text reads back empty, and all six records show
        // even with filtering on.
        m_ds.SetFilter(QStringLiteral("  "));
        m_ds.SetFiltered(true);
        QCOMPARE(m_ds.Filter(), QString());
        QCOMPARE(m_ds.RecordCount(), 6);
        m_ds.SetFilter(QStringLiteral("QTD = 7"));
        // The function rejects every record, so a count of 0 shows that it is in use; the earlier
        // expression would have left one record.
        m_ds.SetFilter([](const RecordView &) { return false; });
        QCOMPARE(m_ds.Filter(), QString());
        QCOMPARE(m_ds.RecordCount(), 0);
        m_ds.SetFiltered(false);
    }
};

QTEST_GUILESS_MAIN(TstFilterExpression)
#include "tst_filterexpression.moc"
