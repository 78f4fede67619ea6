/*
 * Tests the dataset classes from field values up to stored database rows. Most tests fill an
 * in-memory ClientDataSet with the same six people, drive it through its public calls and compare
 * values, row order, cursor place or error text with what is expected. The memo tests go further:
 * they post to a SqlClientDataSet, apply the updates to a database opened in a temporary directory
 * and read the row back by a separate query. That connection is shared by the whole test object,
 * so initTestCase must open it and create the MEMOS table first. Functions ending in _data supply
 * the rows for the test of the same name.
 */
#include "BancoModelo.h"
#include "FusoHorario.h"
#include "platform/ClientDataSet.h"
#include "platform/Exceptions.h"
#include "platform/SqlClientDataSet.h"
#include "platform/SqlConnection.h"
#include "platform/Win1252.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using DsOp = std::function<void(ClientDataSet &)>;
// QTest keeps table columns as meta-type values, so addColumn and QFETCH need the function type
// declared here. The macro specialises a Qt template and therefore stands at global scope, before
// the unnamed namespace.
Q_DECLARE_METATYPE(DsOp)

namespace {

// ID, NOME (text 10), VALOR (float), DATA (date), ATIVO (boolean); rows in
// this storage order.
void fillPeople(ClientDataSet &ds)
{
    // The name matters to errorTexts: a field that is not found is reported as "CdsPessoa: Field
    // 'CPF' not found".
    ds.SetName(QStringLiteral("CdsPessoa"));
    ds.AddField(QStringLiteral("ID"), FieldType::Integer);
    ds.AddField(QStringLiteral("NOME"), FieldType::String, 10);
    ds.AddField(QStringLiteral("VALOR"), FieldType::Float);
    ds.AddField(QStringLiteral("DATA"), FieldType::Date);
    ds.AddField(QStringLiteral("ATIVO"), FieldType::Boolean);
    // The fields come first because AddField raises on an open dataset, and CreateDataSet leaves
    // it open.
    ds.CreateDataSet();
    // The expected lists in the tests depend on these values. MARIA differs from maria only in
    // case, 10.5 and 2016-03-01 each occur twice to make ties, and NOME, VALOR, DATA and ATIVO are
    // each null in one row. ATIVO is also given as the text "S" and the integer 0, which must
    // become true and false.
    const QList<QVariantList> rows = {
        {1, QStringLiteral("maria"), 10.5, QDate(2016, 3, 1), true},
        {2, QStringLiteral("José"), 3.0, QDate(2016, 1, 9), false},
        {3, QStringLiteral("MARIA"), QVariant(), QDate(2015, 12, 31), QVariant()},
        {4, QStringLiteral("Ana"), 10.5, QVariant(), QStringLiteral("S")},
        {5, QVariant(), -1.0, QDate(2016, 3, 1), 0},
        {6, QStringLiteral("Mariana"), 7.25, QDate(2016, 2, 2), true},
    };
    // The appends are logged as six inserts and are not merged here, so a test that wants a clean
    // change log calls MergeChangeLog itself.
    for (const QVariantList &r : rows)
        ds.AppendRecord(r);
}

// IDs of the visible records, in view order.
QList<int> visibleIds(ClientDataSet &ds)
{
    // The walk moves the cursor: it starts with First, which also posts a modified record, and
    // ends on the last visible record with Eof set. A caller that needs a certain record
    // afterwards must locate it again.
    QList<int> ids;
    ds.First();
    while (!ds.Eof()) {
        ids << ds.FieldByName(QStringLiteral("ID")).AsInteger();
        ds.Next();
    }
    return ids;
}

// Runs the operation and turns the error into a text that can be compared. Only Exception and its
// descendants are caught; anything else goes on to QTest and fails the test.
QString raised(const DsOp &op, ClientDataSet &ds)
{
    try {
        op(ds);
    } catch (const Exception &e) {
        return e.message();
    }
    // The marker differs from every expected message, so an operation that wrongly succeeds fails
    // the comparison instead of passing as an empty text.
    return QStringLiteral("<nothing raised>");
}

// Memos and binary values in a database made as the suite's (WIN1252).
const char *const kMemos = "CREATE TABLE MEMOS (ID INTEGER NOT NULL PRIMARY KEY, TEXTO BLOB SUB_TYPE TEXT, "
                           "BYTES BLOB SUB_TYPE 0)";

// Every character of the code page from the blank on, but the control
// characters and the five bytes it leaves undefined.
QString win1252Characters()
{
    // The counter is an int because a char could not pass 0xFF to end the loop. From 0x20 to 0xFF
    // there are 224 values; without the six skipped ones 218 bytes remain, hence 218 characters.
    QByteArray b;
    for (int c = 0x20; c <= 0xFF; ++c)
        if (c != 0x7F && c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D)
            b.append(char(c));
    return Win1252::decode(b);
}

} // namespace

// One object serves the whole run, so the members below keep their state from test to test. QTest
// runs initTestCase first and cleanupTestCase last, and calls the other slots in the order they
// are declared.
class TestClientDataSet : public QObject {
    Q_OBJECT

    FusoHorario m_fuso; // the clerks' zone, before any value is made
    // Declared before m_conn so that it is destroyed after it: the directory is removed only once
    // nothing holds the database file in it.
    QTemporaryDir m_dir;
    SqlConnection m_conn{QStringLiteral("tst_clientdataset")};

    // The MEMOS table, as a form's dataset reads and writes it.
    std::unique_ptr<SqlClientDataSet> memos()
    {
        // Each call runs the query anew. A test that calls it again after ApplyUpdates therefore
        // compares what the database returns, not the values the earlier dataset still has in
        // memory. The dataset uses m_conn by pointer, and so must not outlive the test object.
        auto ds = std::make_unique<SqlClientDataSet>(QStringLiteral("CdsMemos"), &m_conn);
        ds->SetCommandText(QStringLiteral("SELECT ID, TEXTO, BYTES FROM MEMOS ORDER BY ID"));
        ds->SetKeyFields(QStringLiteral("ID"));
        ds->Open();
        return ds;
    }

    // The memo of a row as the database holds it, read as plain text of the
    // database (pieces cast to VARCHAR), and its length in characters and
    // in bytes.
    struct Guardado {
        QString texto;
        // Both stay at -1 when there is no row with the ID asked for. That tells a refused row
        // from an empty memo, whose length is 0; memoRefusedLoudly relies on it.
        qint64 caracteres = -1, bytes = -1;
    };
    // Reads past the dataset classes on purpose, so that a mistake made alike in writing and in
    // reading a memo cannot cancel itself out.
    Guardado guardado(int id)
    {
        Guardado g;
        QSqlQuery q = m_conn.Exec(
            QStringLiteral("SELECT CHAR_LENGTH(TEXTO), OCTET_LENGTH(TEXTO) FROM MEMOS WHERE ID = :ID"), {{"ID", id}});
        // Without a row the lengths keep their -1 and the text stays empty.
        if (!q.next())
            return g;
        g.caracteres = q.value(0).toLongLong();
        g.bytes = q.value(1).toLongLong();
        // SUBSTRING counts from 1. A memo of 70,000 characters is read in nine pieces starting at
        // 1, 8001 and so on to 64001, the last with 6,000 characters. A length of 0 runs no query.
        for (qint64 de = 1; de <= g.caracteres; de += 8000) {
            // The start is put into the statement as a number, while the ID is bound as a
            // parameter. The cast makes each piece arrive as an ordinary text and not as a blob.
            QSqlQuery p = m_conn.Exec(QStringLiteral("SELECT CAST(SUBSTRING(TEXTO FROM %1 FOR 8000) AS VARCHAR(8000)) "
                                                     "FROM MEMOS WHERE ID = :ID")
                                          .arg(de),
                                      {{"ID", id}});
            if (p.next())
                g.texto += p.value(0).toString();
        }
        return g;
    }

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void memoTexts_data();
    void memoTexts();
    void memoRefusedLoudly();
    void binaryBlobKeepsBytes();
    void editing();
    void errorTexts_data();
    void errorTexts();
    void booleanValues_data();
    void booleanValues();
    void dateTimeValues_data();
    void dateTimeValues();
    void locate_data();
    void locate();
    void sortAndFilter_data();
    void sortAndFilter();
    void sortedAppendsMatchRebuild();
    void gridSortToggle();
    void deleteWhileWalking();
    void cloneSharesRows();
    void changeLog();
    void rowsAsBuilt();
};

// Follows one dataset through append, edit, cancel, implicit post, insert and reopening. Each step
// starts from the rows and the cursor the step before left, so the order of the blocks matters.
void TestClientDataSet::editing()
{
    ClientDataSet ds;
    fillPeople(ds);
    QCOMPARE(ds.RecordCount(), 6);
    // The reference is kept for the whole test: a Field shows the current record, so the same
    // object gives other values after each move.
    Field &nome = ds.FieldByName(QStringLiteral("nome")); // any letter case

    // Texts are cut to the field's size; an empty text is null.
    ds.Append();
    ds.FieldByName(QStringLiteral("ID")).SetAsInteger(7);
    // The field holds 10 characters, so "Bartolomeu de Gusmão" is stored as "Bartolomeu".
    nome.SetAsString(QStringLiteral("Bartolomeu de Gusmão"));
    // Texts use the decimal comma both ways: "1,5" is read as 1.5 and shown as "1,5" again.
    ds.FieldByName(QStringLiteral("VALOR")).SetAsString(QStringLiteral("1,5"));
    ds.Post();
    QCOMPARE(ds.RecNo(), 7);
    QCOMPARE(nome.AsString(), QStringLiteral("Bartolomeu"));
    QCOMPARE(ds.FieldByName(QStringLiteral("VALOR")).AsFloat(), 1.5);
    QCOMPARE(ds.FieldByName(QStringLiteral("VALOR")).AsString(), QStringLiteral("1,5"));

    // The null set here is seen at once through the field, but Cancel drops it and the posted name
    // comes back.
    ds.Edit();
    nome.SetAsString(QString());
    QVERIFY(nome.IsNull());
    ds.Cancel();
    QCOMPARE(nome.AsString(), QStringLiteral("Bartolomeu"));

    // The same change, now posted: the null stays, and Value gives an invalid QVariant rather than
    // an empty string.
    ds.Edit();
    nome.SetAsString(QString());
    ds.Post();
    QVERIFY(nome.IsNull());
    QVERIFY(!nome.Value().isValid());

    // Moving posts a modified record and drops an untouched new one.
    ds.Edit();
    nome.SetAsString(QStringLiteral("Bia"));
    // No Post is called: First does it, as the state and the name found again by Last show.
    ds.First();
    QCOMPARE(ds.State(), DataSetState::Browse);
    ds.Last();
    QCOMPARE(nome.AsString(), QStringLiteral("Bia"));
    // Nothing is set in the new record, so First discards it and the count stays at 7.
    ds.Append();
    ds.First();
    QCOMPARE(ds.RecordCount(), 7);

    // Insert puts the record before the current one.
    ds.SetRecNo(2);
    ds.Insert();
    ds.FieldByName(QStringLiteral("ID")).SetAsInteger(99);
    ds.Post();
    QCOMPARE(ds.RecNo(), 2);
    QCOMPARE(visibleIds(ds), (QList<int>{1, 99, 2, 3, 4, 5, 6, 7}));

    // Close keeps the rows; Open shows them again.
    ds.Close();
    QVERIFY(!ds.Active());
    // Reopening also returns to the first record: the date checked next is that of ID 1.
    ds.Open();
    QCOMPARE(ds.RecordCount(), 8);
    QCOMPARE(ds.FieldByName(QStringLiteral("DATA")).AsString(), QStringLiteral("01/03/2016"));
}

// Each row pairs an operation with the exact message it must raise. The operations get a freshly
// filled dataset, so they may close, empty or redefine it without touching the other rows.
void TestClientDataSet::errorTexts_data()
{
    QTest::addColumn<DsOp>("op");
    QTest::addColumn<QString>("message");

    // The dataset is in browse state after the fill, and a field takes a value only after Edit,
    // Append or Insert.
    QTest::newRow("set in browse") << DsOp([](ClientDataSet &ds) {
        ds.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("x"));
    }) << QStringLiteral("Dataset not in edit or insert mode");
    QTest::newRow("closed") << DsOp([](ClientDataSet &ds) {
        ds.Close();
        ds.First();
    }) << QStringLiteral("Cannot perform this operation on a closed dataset");
    QTest::newRow("field not found") << DsOp([](ClientDataSet &ds) { ds.FieldByName(QStringLiteral("CPF")); })
                                     << QStringLiteral("CdsPessoa: Field 'CPF' not found");
    // ID exists and CPF does not, so one unknown name in the key list is enough to refuse the
    // whole call.
    QTest::newRow("locate on a missing field") << DsOp([](ClientDataSet &ds) {
        ds.Locate(QStringLiteral("ID;CPF"), QVariantList{1, 2});
    }) << QStringLiteral("CdsPessoa: Field 'CPF' not found");
    // The dataset is closed and its fields cleared before a new NOME is defined, since fields
    // cannot be added while it is open. The last argument of AddField makes the value required,
    // and Post finds it null.
    QTest::newRow("required") << DsOp([](ClientDataSet &ds) {
        ds.Close();
        ds.ClearFields();
        ds.AddField(QStringLiteral("NOME"), FieldType::String, 10, false, true);
        ds.CreateDataSet();
        ds.Append();
        ds.Post();
    }) << QStringLiteral("Field 'NOME' must have a value");
    QTest::newRow("delete on empty") << DsOp([](ClientDataSet &ds) {
        ds.EmptyDataSet();
        ds.Delete();
    }) << QStringLiteral("Cannot perform this operation on an empty dataset");
    QTest::newRow("integer from text") << DsOp([](ClientDataSet &ds) {
        ds.Edit();
        ds.FieldByName(QStringLiteral("ID")).SetAsString(QStringLiteral("12a"));
    }) << QStringLiteral("'12a' não é um valor inteiro válido");
    // 3000000000 is above 2147483647, the largest 32-bit value. It is passed as 64 bits so that
    // the field sees the whole number and refuses it instead of storing a wrapped one.
    QTest::newRow("integer out of range") << DsOp([](ClientDataSet &ds) {
        ds.Edit();
        ds.FieldByName(QStringLiteral("ID")).SetValue(qint64(3000000000));
    }) << QStringLiteral("3000000000 is not a valid value for field 'ID'. The allowed range is -2147483648 to 2147483647");
    // The decimal comma is accepted, but a point between the thousands is not.
    QTest::newRow("float from text") << DsOp([](ClientDataSet &ds) {
        ds.Edit();
        ds.FieldByName(QStringLiteral("VALOR")).SetAsString(QStringLiteral("1.234,5"));
    }) << QStringLiteral("'1.234,5' não é um número válido");
    QTest::newRow("date from text") << DsOp([](ClientDataSet &ds) {
        ds.Edit();
        ds.FieldByName(QStringLiteral("DATA")).SetAsString(QStringLiteral("31/02/2016"));
    }) << QStringLiteral("'31/02/2016' não é uma data válida");
    // First puts the cursor on ID 1, whose name is the "maria" quoted in the message. Reading
    // needs no Edit.
    QTest::newRow("text read as time") << DsOp([](ClientDataSet &ds) {
        ds.First();
        ds.FieldByName(QStringLiteral("NOME")).AsTime();
    }) << QStringLiteral("'maria' não é uma hora válida");
    QTest::newRow("text read as date and time") << DsOp([](ClientDataSet &ds) {
        ds.First();
        ds.FieldByName(QStringLiteral("NOME")).AsDateTime();
    }) << QStringLiteral("'maria' não é uma data e hora válida");
    // A value of another type is refused as well, and the message shows the date as the user would
    // see it, day first.
    QTest::newRow("boolean from a date") << DsOp([](ClientDataSet &ds) {
        ds.Edit();
        ds.FieldByName(QStringLiteral("ATIVO")).SetValue(QDate(2016, 3, 1));
    }) << QStringLiteral("'01/03/2016' não é um valor lógico válido");
    QTest::newRow("text read as boolean") << DsOp([](ClientDataSet &ds) {
        ds.First();
        ds.FieldByName(QStringLiteral("NOME")).AsBoolean();
    }) << QStringLiteral("'maria' não é um valor lógico válido");
    // The key is converted to the field's type before the search, so a text that is no boolean
    // raises instead of just not being found.
    QTest::newRow("boolean key in locate") << DsOp([](ClientDataSet &ds) {
        ds.Locate(QStringLiteral("ATIVO"), QStringLiteral("talvez"));
    }) << QStringLiteral("'talvez' não é um valor lógico válido");
    QTest::newRow("unknown index") << DsOp([](ClientDataSet &ds) { ds.SetIndexName(QStringLiteral("idxX")); })
                                   << QStringLiteral("Index 'idxX' not found");
    QTest::newRow("add field while open") << DsOp([](ClientDataSet &ds) {
        ds.AddField(QStringLiteral("X"), FieldType::Integer);
    }) << QStringLiteral("Cannot perform this operation on an open dataset");
}

void TestClientDataSet::errorTexts()
{
    QFETCH(DsOp, op);
    QFETCH(QString, message);
    ClientDataSet ds;
    fillPeople(ds);
    QCOMPARE(raised(op, ds), message);
}

// Covers the texts a boolean field takes, those it refuses, and numbers. Letter case does not
// matter, and true/false, t/f, s/n and 1/0 are accepted.
void TestClientDataSet::booleanValues_data()
{
    QTest::addColumn<QVariant>("input");  // a text goes through SetAsString, anything else SetValue
    QTest::addColumn<QString>("expected"); // AsString afterwards, or the error raised

    // Holds the end of the message only. Each row adds the opening quote and its value, as in
    // "'yes" + bad, to form the full error text.
    const QString bad = QStringLiteral("' não é um valor lógico válido");
    QTest::newRow("True") << QVariant(QStringLiteral("True")) << QStringLiteral("True");
    QTest::newRow("false") << QVariant(QStringLiteral("false")) << QStringLiteral("False");
    QTest::newRow("t") << QVariant(QStringLiteral("t")) << QStringLiteral("True");
    QTest::newRow("F") << QVariant(QStringLiteral("F")) << QStringLiteral("False");
    QTest::newRow("s") << QVariant(QStringLiteral("s")) << QStringLiteral("True");
    QTest::newRow("N") << QVariant(QStringLiteral("N")) << QStringLiteral("False");
    QTest::newRow("1") << QVariant(QStringLiteral("1")) << QStringLiteral("True");
    QTest::newRow("0") << QVariant(QStringLiteral("0")) << QStringLiteral("False");
    QTest::newRow("blanks around") << QVariant(QStringLiteral(" tRUE ")) << QStringLiteral("True");
    // An empty expected text stands for null, which booleanValues checks with IsNull.
    QTest::newRow("empty: null") << QVariant(QString()) << QString();
    QTest::newRow("yes") << QVariant(QStringLiteral("yes")) << QStringLiteral("'yes") + bad;
    // As a text only 1 and 0 count, so "2" is refused, while the integer 5 further down is
    // accepted as true.
    QTest::newRow("2") << QVariant(QStringLiteral("2")) << QStringLiteral("'2") + bad;
    // The whole text must match: a right beginning such as "True" in "Truex", or the N of "Não",
    // is not enough.
    QTest::newRow("Truex") << QVariant(QStringLiteral("Truex")) << QStringLiteral("'Truex") + bad;
    QTest::newRow("Não") << QVariant(QStringLiteral("Não")) << QStringLiteral("'Não") + bad;
    QTest::newRow("bool false") << QVariant(false) << QStringLiteral("False");
    QTest::newRow("integer 5") << QVariant(5) << QStringLiteral("True");
    QTest::newRow("integer 0") << QVariant(0) << QStringLiteral("False");
    // Every number but zero is true. Cutting -0.5 to an integer first would give 0, and so False.
    QTest::newRow("float -0.5") << QVariant(-0.5) << QStringLiteral("True");
}

void TestClientDataSet::booleanValues()
{
    QFETCH(QVariant, input);
    QFETCH(QString, expected);
    ClientDataSet ds;
    fillPeople(ds);
    // The first record starts as true, which gives the refused cases a known old value to check.
    ds.First(); // ATIVO true
    ds.Edit();
    Field &f = ds.FieldByName(QStringLiteral("ativo"));
    QString message;
    // Only conversion errors are caught. If a bad text raised nothing, the message would stay
    // empty and the comparison of AsString with the expected error below would fail.
    try {
        if (input.typeId() == QMetaType::QString)
            f.SetAsString(input.toString());
        else
            f.SetValue(input);
    } catch (const EConvertError &e) {
        message = e.message();
    }
    if (!message.isEmpty()) {
        QCOMPARE(message, expected);
        QCOMPARE(f.AsString(), QStringLiteral("True")); // a refused value leaves the old one
        return;
    }
    ds.Post();
    QCOMPARE(f.AsString(), expected);
    QCOMPARE(f.IsNull(), expected.isEmpty());
    // A null has an empty expected text, so it counts as off here: AsBoolean must give false and
    // AsInteger 0.
    const bool on = expected == QStringLiteral("True");
    QCOMPARE(f.AsBoolean(), on);
    QCOMPARE(f.AsInteger(), on ? 1 : 0);
    if (!expected.isEmpty()) {
        // Whatever form came in, be it "s", "1" or 5, the value held is a real bool.
        QCOMPARE(f.Value().typeId(), int(QMetaType::Bool));
        QCOMPARE(f.Value().toBool(), on);
    }
    // The stored row shows the same to a filter, and a text field given the
    // boolean shows it as a text.
    QString seen = QStringLiteral("<not called>");
    // Field 0 is ID, so only the row edited above is recorded. The filter lets every row through
    // and serves only to look at the stored values.
    ds.SetFilter([&seen](const RecordView &r) {
        if (r.value(0).toInt() == 1)
            seen = r.text(QStringLiteral("ATIVO"));
        return true;
    });
    ds.SetFiltered(true);
    QCOMPARE(seen, expected);
    ds.Edit();
    ds.FieldByName(QStringLiteral("NOME")).SetAsBoolean(on);
    QCOMPARE(ds.FieldByName(QStringLiteral("NOME")).AsString(), on ? QStringLiteral("True") : QStringLiteral("False"));
    QCOMPARE(ds.FieldByName(QStringLiteral("NOME")).AsBoolean(), on);
}

// A date-time field holds a day and a clock time with no zone, the same
// from every form it comes in, a midnight the clerks' zone skips included.
void TestClientDataSet::dateTimeValues_data()
{
    QTest::addColumn<QVariant>("input");    // a text goes through SetAsString, a date SetAsDate, else SetValue
    QTest::addColumn<QString>("expected");  // AsString afterwards, or the error raised
    QTest::addColumn<QDateTime>("held");    // AsDateTime afterwards

    // Summer time began on this day, so the clock went from 23:59:59 straight to 01:00 and local
    // midnight did not exist. A value that passed through local time on its way could come out an
    // hour off or on the day before.
    const QDate dia(2016, 10, 16); // 00:00 to 01:00 in America/Sao_Paulo
    // UTC only carries the day and clock time in the expected values. It has no skipped or
    // repeated hours, so 00:00 can be written as it is. A time of midnight is left out of the
    // text.
    QTest::newRow("typed day") << QVariant(QStringLiteral("16/10/2016")) << QStringLiteral("16/10/2016")
                               << QDateTime(dia, QTime(0, 0), Qt::UTC);
    QTest::newRow("typed day and time") << QVariant(QStringLiteral("16/10/2016 00:30"))
                                        << QStringLiteral("16/10/2016 00:30:00")
                                        << QDateTime(dia, QTime(0, 30), Qt::UTC);
    // Summer time ended that night: at midnight the clock went back to 23:00, so 23:30:15 happened
    // twice. The field must keep the clock time without choosing between the two.
    QTest::newRow("typed hour that comes twice") << QVariant(QStringLiteral("20/02/2016 23:30:15"))
                                                 << QStringLiteral("20/02/2016 23:30:15")
                                                 << QDateTime(QDate(2016, 2, 20), QTime(23, 30, 15), Qt::UTC);
    QTest::newRow("local value, as the database driver hands it") << QVariant(QDateTime(dia, QTime(0, 0)))
                                                                   << QStringLiteral("16/10/2016")
                                                                   << QDateTime(dia, QTime(0, 0), Qt::UTC);
    QTest::newRow("day of a date box") << QVariant(dia) << QStringLiteral("16/10/2016")
                                       << QDateTime(dia, QTime(0, 0), Qt::UTC);
    QTest::newRow("held value") << QVariant(QDateTime(dia, QTime(8, 5), Qt::UTC))
                                << QStringLiteral("16/10/2016 08:05:00") << QDateTime(dia, QTime(8, 5), Qt::UTC);
    // The invalid QDateTime marks a row that must raise, which dateTimeValues checks in its catch
    // block.
    QTest::newRow("no such day") << QVariant(QStringLiteral("31/02/2016"))
                                 << QStringLiteral("'31/02/2016' não é uma data e hora válida") << QDateTime();
}

// Sets the value in record 1 and then looks for it, and sorts by it, against record 2, which holds
// the last second before the skipped midnight.
void TestClientDataSet::dateTimeValues()
{
    QFETCH(QVariant, input);
    QFETCH(QString, expected);
    QFETCH(QDateTime, held);
    ClientDataSet ds;
    ds.AddField(QStringLiteral("ID"), FieldType::Integer);
    ds.AddField(QStringLiteral("DT"), FieldType::DateTime);
    ds.CreateDataSet();
    ds.AppendRecord({1, QVariant()});
    ds.AppendRecord({2, QStringLiteral("15/10/2016 23:59:59")});
    ds.First();
    ds.Edit();
    Field &f = ds.FieldByName(QStringLiteral("DT"));
    try {
        // Each type goes in through the call a form would use for it. The QDateTime cases, local
        // and UTC, reach SetValue unchanged.
        if (input.typeId() == QMetaType::QString)
            f.SetAsString(input.toString());
        else if (input.typeId() == QMetaType::QDate)
            f.SetAsDate(input.toDate());
        else
            f.SetValue(input);
    } catch (const EConvertError &e) {
        QCOMPARE(e.message(), expected);
        QVERIFY(!held.isValid());
        return;
    }
    ds.Post();
    QCOMPARE(f.AsString(), expected);
    QCOMPARE(f.AsDateTime(), held);
    QCOMPARE(f.AsDateTime().timeSpec(), Qt::UTC);
    QCOMPARE(f.AsDate(), held.date());
    // Found again by the same value in another form, and ordered by its day
    // and time: after 15/10/2016 23:59:59 in every zone.
    ds.Last();
    // This key has the same day and clock time but in local time, unlike the UTC value held. The
    // search must compare clock times, not instants.
    QVERIFY(ds.Locate(QStringLiteral("DT"), QDateTime(held.date(), held.time())));
    QCOMPARE(ds.FieldByName(QStringLiteral("ID")).AsInteger(), 1);
    QVERIFY(ds.Locate(QStringLiteral("DT"), expected));
    QCOMPARE(ds.FieldByName(QStringLiteral("ID")).AsInteger(), 1);
    ds.SetIndexFieldNames(QStringLiteral("DT"));
    // Only the February value is earlier than record 2 and gives 1, 2. The October values come
    // after it and give 2, 1, even 00:00 on the 16th, one second later.
    QCOMPARE(visibleIds(ds), held > QDateTime(QDate(2016, 10, 15), QTime(23, 59, 59), Qt::UTC)
                                 ? QList<int>({2, 1})
                                 : QList<int>({1, 2}));
}

void TestClientDataSet::locate_data()
{
    QTest::addColumn<QString>("index");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<int>("options");
    QTest::addColumn<int>("foundId"); // 0: not found

    // Every case runs over storage order and over an index leading with the
    // key fields (binary search), and must give the same record.
    for (const QString &index : {QString(), QStringLiteral("NOME;ID")}) {
        const QByteArray tag = index.isEmpty() ? "scan: " : "index: ";
        QTest::newRow(tag + "exact") << index << QStringLiteral("NOME") << QVariantList{QStringLiteral("MARIA")} << 0 << 3;
        QTest::newRow(tag + "case differs") << index << QStringLiteral("NOME") << QVariantList{QStringLiteral("Maria")} << 0 << 0;
        QTest::newRow(tag + "case-insensitive") << index << QStringLiteral("NOME") << QVariantList{QStringLiteral("maRIA")}
                                                << int(LocateCaseInsensitive) << 1;
        // Case counts here, so "Mari" is a beginning of Mariana only, and neither maria nor MARIA
        // matches.
        QTest::newRow(tag + "partial") << index << QStringLiteral("NOME") << QVariantList{QStringLiteral("Mari")}
                                       << int(LocatePartialKey) << 6;
        QTest::newRow(tag + "partial, no case") << index << QStringLiteral("nome") << QVariantList{QStringLiteral("MARIAN")}
                                                << int(LocatePartialKey | LocateCaseInsensitive) << 6;
        QTest::newRow(tag + "accent") << index << QStringLiteral("NOME") << QVariantList{QStringLiteral("josé")}
                                      << int(LocateCaseInsensitive) << 2;
        QTest::newRow(tag + "two fields") << index << QStringLiteral("NOME;ID") << QVariantList{QStringLiteral("maria"), 1}
                                          << 0 << 1;
        // The blank after the semicolon is allowed. Record 3 is MARIA and maria is record 1, so no
        // record matches both keys.
        QTest::newRow(tag + "two fields, text key") << index << QStringLiteral("NOME; ID")
                                                    << QVariantList{QStringLiteral("maria"), QStringLiteral("3")} << 0 << 0;
        // A null key looks for a null field, and ID 5 is the one without a name.
        QTest::newRow(tag + "null") << index << QStringLiteral("NOME") << QVariantList{QVariant()} << 0 << 5;
        QTest::newRow(tag + "longer than the field") << index << QStringLiteral("NOME")
                                                     << QVariantList{QStringLiteral("Marianaxxxxxxx")} << 0 << 0;
    }
    // Records 1 and 4 both hold 10.5; the first in storage order is found.
    QTest::newRow("float") << QString() << QStringLiteral("VALOR") << QVariantList{10.5} << 0 << 1;
    for (const QString &index : {QString(), QStringLiteral("ATIVO;ID")}) {
        const QByteArray tag = index.isEmpty() ? "scan: " : "index: ";
        QTest::newRow(tag + "boolean") << index << QStringLiteral("ATIVO") << QVariantList{false} << 0 << 2;
        QTest::newRow(tag + "boolean from text") << index << QStringLiteral("ATIVO") << QVariantList{QStringLiteral("t")}
                                                 << 0 << 1;
        QTest::newRow(tag + "boolean null") << index << QStringLiteral("ATIVO") << QVariantList{QVariant()} << 0 << 3;
        // The integer 1 is taken as true for ATIVO. Records 1, 4 and 6 are true, and the second
        // key picks 4.
        QTest::newRow(tag + "boolean and id") << index << QStringLiteral("ATIVO;ID") << QVariantList{1, 4} << 0 << 4;
        QTest::newRow(tag + "boolean, no match") << index << QStringLiteral("ATIVO;ID") << QVariantList{true, 5} << 0
                                                 << 0;
    }
    // The day alone fits records 1 and 5. The text "-1" is converted for the float field and
    // leaves only 5.
    QTest::newRow("date and float") << QString() << QStringLiteral("DATA;VALOR")
                                    << QVariantList{QDate(2016, 3, 1), QStringLiteral("-1")} << 0 << 5;
}

void TestClientDataSet::locate()
{
    QFETCH(QString, index);
    QFETCH(QString, keys);
    QFETCH(QVariantList, values);
    QFETCH(int, options);
    QFETCH(int, foundId);
    ClientDataSet ds;
    fillPeople(ds);
    if (!index.isEmpty())
        ds.AddIndex(QStringLiteral("idx"), index, {}, options & LocateCaseInsensitive);
    if (!index.isEmpty())
        ds.SetIndexName(QStringLiteral("idx"));
    // Starts from the last record, so that a Lookup or a failed Locate that moved the cursor would
    // show in RecNo.
    ds.Last();
    const int before = ds.RecNo();

    const QVariant looked = ds.Lookup(keys, values, QStringLiteral("ID"));
    QCOMPARE(ds.RecNo(), before); // Lookup does not move
    const bool found = ds.Locate(keys, values, options);
    QCOMPARE(found, foundId != 0);
    if (found)
        QCOMPARE(ds.FieldByName(QStringLiteral("ID")).AsInteger(), foundId);
    else
        QCOMPARE(ds.RecNo(), before);
    // Lookup takes no options and always compares exactly, so its result is the expected one only
    // when Locate has none either. An invalid result means not found and is counted as 0.
    if (options == 0)
        QCOMPARE(looked.isValid() ? looked.toInt() : 0, foundId);
}

void TestClientDataSet::sortAndFilter_data()
{
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QString>("descFields");
    QTest::addColumn<bool>("caseInsensitive");
    QTest::addColumn<bool>("filtered");
    QTest::addColumn<QList<int>>("ids");

    QTest::newRow("storage order") << QString() << QString() << false << false << QList<int>{1, 2, 3, 4, 5, 6};
    // Nulls first; upper case before lower case by code unit; ties keep storage order.
    QTest::newRow("text") << QStringLiteral("NOME") << QString() << false << false << QList<int>{5, 4, 2, 3, 6, 1};
    // Without case maria and MARIA are equal, so storage order puts 1 before 3, and both come
    // before the longer Mariana.
    QTest::newRow("text, no case") << QStringLiteral("NOME") << QString() << true << false << QList<int>{5, 4, 2, 1, 3, 6};
    // Descending turns the place of nulls as well, so ID 3 without a value comes last. Records 1
    // and 4 tie at 10.5 and still keep storage order.
    QTest::newRow("float desc, ties in storage order")
        << QStringLiteral("VALOR") << QStringLiteral("VALOR") << false << false << QList<int>{1, 4, 6, 2, 5, 3};
    // Only ID is descending: the null date of 4 comes first, and the two records of 2016-03-01
    // come as 5, 1.
    QTest::newRow("date asc, then id desc") << QStringLiteral("DATA;ID") << QStringLiteral("ID") << false << false
                                            << QList<int>{4, 3, 2, 6, 5, 1};
    QTest::newRow("boolean: nulls, false, true") << QStringLiteral("ATIVO") << QString() << false << false
                                                 << QList<int>{3, 2, 5, 1, 4, 6};
    QTest::newRow("boolean desc, then id desc") << QStringLiteral("ATIVO;ID") << QStringLiteral("ATIVO;ID") << false
                                                << false << QList<int>{6, 4, 1, 5, 2, 3};
    // The filter keeps values above 5, that is 10.5, 10.5 and 7.25.
    QTest::newRow("filtered") << QString() << QString() << false << true << QList<int>{1, 4, 6};
    QTest::newRow("filtered and sorted") << QStringLiteral("NOME") << QString() << false << true << QList<int>{4, 6, 1};
}

void TestClientDataSet::sortAndFilter()
{
    QFETCH(QString, fields);
    QFETCH(QString, descFields);
    QFETCH(bool, caseInsensitive);
    QFETCH(bool, filtered);
    QFETCH(QList<int>, ids);
    ClientDataSet ds;
    fillPeople(ds);
    if (!fields.isEmpty()) {
        ds.AddIndex(QStringLiteral("idx"), fields, descFields, caseInsensitive);
        ds.SetIndexName(QStringLiteral("idx"));
    }
    // Setting a filter does not apply it: the cases with filtered false must show all six rows
    // although it is set. A null VALOR reads as 0 and so is left out when the filter is on.
    ds.SetFilter([](const RecordView &r) { return r.value(QStringLiteral("VALOR")).toDouble() > 5; });
    ds.SetFiltered(filtered);
    QCOMPARE(visibleIds(ds), ids);
    QCOMPARE(ds.RecordCount(), ids.size());

    // Index field names give the same order when nothing is descending.
    if (!fields.isEmpty() && descFields.isEmpty() && !caseInsensitive) {
        ds.SetIndexFieldNames(fields);
        // The two ways of ordering exclude each other: naming the fields drops the named index.
        QVERIFY(ds.IndexName().isEmpty());
        QCOMPARE(visibleIds(ds), ids);
    }
    // Back to storage order: every record, appended order.
    ds.SetFiltered(false);
    ds.SetIndexName(QString());
    ds.SetIndexFieldNames(QString());
    QCOMPARE(visibleIds(ds), (QList<int>{1, 2, 3, 4, 5, 6}));
}

// Posting to a sorted, filtered cursor keeps its view in place without a
// rebuild; the result must be what a rebuild gives.
void TestClientDataSet::sortedAppendsMatchRebuild()
{
    ClientDataSet ds;
    ds.AddField(QStringLiteral("ID"), FieldType::Integer);
    ds.AddField(QStringLiteral("K"), FieldType::String, 4);
    ds.AddField(QStringLiteral("N"), FieldType::Integer);
    ds.CreateDataSet();
    ds.SetIndexFieldNames(QStringLiteral("K;N"));
    ds.SetFilter([](const RecordView &r) { return r.value(2).toInt() % 7 != 0; });
    ds.SetFiltered(true);
    // A small generator with a fixed start gives the same steps in every run, so a failure can be
    // repeated. The unsigned arithmetic wraps by definition, and the high bits are used because
    // the low ones repeat soon. The result lies from 0 to m - 1.
    quint32 seed = 7;
    auto rnd = [&seed](int m) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % quint32(m));
    };
    for (int i = 1; i <= 600; ++i) {
        // Values 0 to 5 add a record, 6 to 8 change one and 9 deletes one.
        const int op = rnd(10);
        // An empty view always gets a new record. Otherwise rnd would be called with a RecordCount
        // of 0 and divide by zero.
        if (op < 6 || ds.IsEmpty()) {
            rnd(2) ? ds.Append() : ds.Insert();
            ds.FieldByName(QStringLiteral("ID")).SetAsInteger(i);
            // One time in five K stays null, so that null keys are sorted in as well. With so few
            // different keys ties are likely, and their order is tested too.
            if (rnd(5))
                ds.FieldByName(QStringLiteral("K")).SetAsString(QString(QChar(u'A' + rnd(5))));
            const int n = rnd(20);
            ds.FieldByName(QStringLiteral("N")).SetAsInteger(n);
            ds.Post();
            // N runs from 0 to 19, and 0, 7 and 14 are hidden by the filter. The record just
            // posted is then not in the view, and another one is current.
            if (n % 7 != 0) // a visible new record is the current one
                QCOMPARE(ds.FieldByName(QStringLiteral("ID")).AsInteger(), i);
        } else if (op < 9) {
            ds.SetRecNo(1 + rnd(ds.RecordCount()));
            ds.Edit();
            // A new N can move the record within its K, hide it, or leave it in place; Post has to
            // handle each of these.
            ds.FieldByName(QStringLiteral("N")).SetAsInteger(rnd(20));
            ds.Post();
        } else {
            ds.SetRecNo(1 + rnd(ds.RecordCount()));
            ds.Delete();
        }
    }
    const QList<int> incremental = visibleIds(ds);
    // Makes sure enough records are left for the comparison to mean something.
    QVERIFY(incremental.size() > 100);

    ClientDataSet fresh;
    // The clone shares the rows but gets its order and filter only now, so its view is built from
    // the complete data. Ties included, it must equal the one kept up step by step.
    fresh.CloneCursor(ds);
    fresh.SetIndexFieldNames(QStringLiteral("K;N"));
    fresh.SetFilter([](const RecordView &r) { return r.value(2).toInt() % 7 != 0; });
    fresh.SetFiltered(true);
    QCOMPARE(visibleIds(fresh), incremental);
}

// The grid's title-click sort: two indexes per column, the current one flips.
void TestClientDataSet::gridSortToggle()
{
    ClientDataSet ds;
    fillPeople(ds);
    // Does what a click on a column title does. A new column gets fresh indexes and starts
    // ascending; a click on the current column switches between its two indexes.
    auto click = [&ds](const QString &field) {
        const QString asc = QStringLiteral("idx") + field + QStringLiteral("Asc");
        const QString dec = QStringLiteral("idx") + field + QStringLiteral("Dec");
        auto define = [&]() {
            // The indexes of the former column are thrown away, so the definitions do not pile up,
            // however many columns are clicked.
            ds.IndexDefs().clear();
            ds.SetIndexName(QString());
            ds.AddIndex(asc, field);
            ds.AddIndex(dec, field, field);
            ds.SetIndexName(asc);
        };
        if (ds.IndexDefs().isEmpty()) {
            // The name of the current index tells which column is sorted: "idxIDAsc" begins with
            // "idxID", but not with "idxDATA".
            define();
        } else if (!ds.IndexName().startsWith(QStringLiteral("idx") + field, Qt::CaseInsensitive)) {
            define();
        } else {
            ds.SetIndexName(ds.IndexName() == asc ? dec : asc);
        }
        ds.First();
    };
    click(QStringLiteral("ID"));
    QCOMPARE(ds.IndexName(), QStringLiteral("idxIDAsc"));
    QCOMPARE(visibleIds(ds), (QList<int>{1, 2, 3, 4, 5, 6}));
    click(QStringLiteral("ID"));
    QCOMPARE(ds.IndexName(), QStringLiteral("idxIDDec"));
    QCOMPARE(visibleIds(ds), (QList<int>{6, 5, 4, 3, 2, 1}));
    click(QStringLiteral("DATA"));
    // Only the two DATA indexes are left. In the order below the null date comes first, and 1 and
    // 5 share a day and stay in storage order.
    QCOMPARE(ds.IndexDefs().size(), 2);
    QCOMPARE(visibleIds(ds), (QList<int>{4, 3, 2, 6, 1, 5}));
}

void TestClientDataSet::deleteWhileWalking()
{
    ClientDataSet ds;
    fillPeople(ds);
    // The usual loop: delete or move on; it must stop at the end.
    ds.First();
    // Delete makes the following record current, so calling Next after it would skip one. Deleting
    // the last record, 6 here, must set Eof, or the loop would never end.
    while (!ds.Eof()) {
        if (ds.FieldByName(QStringLiteral("ID")).AsInteger() % 2 == 0)
            ds.Delete();
        else
            ds.Next();
    }
    QCOMPARE(visibleIds(ds), (QList<int>{1, 3, 5}));
    ds.Last();
    ds.Delete(); // the last one: the cursor stays at the end
    QVERIFY(ds.Eof());
    // After 5 is deleted nothing follows, so the cursor steps back to 3 while Eof stays true.
    QCOMPARE(ds.FieldByName(QStringLiteral("ID")).AsInteger(), 3);
    ds.First();
    // Deletes 1, then 3. With no record left both ends are reached at once and the record number
    // is 0.
    while (!ds.Eof())
        ds.Delete();
    QVERIFY(ds.IsEmpty());
    QVERIFY(ds.Bof() && ds.Eof());
    QCOMPARE(ds.RecNo(), 0);
}

void TestClientDataSet::cloneSharesRows()
{
    ClientDataSet ds;
    fillPeople(ds);
    ClientDataSet clone(QStringLiteral("Clone"));
    clone.CloneCursor(ds);
    // The order by field names is replaced by the named index set two lines below, which is
    // descending, as the list checked next shows.
    clone.SetIndexFieldNames(QStringLiteral("ID"));
    clone.AddIndex(QStringLiteral("byId"), QStringLiteral("ID"), QStringLiteral("ID"));
    clone.SetIndexName(QStringLiteral("byId"));
    QCOMPARE(visibleIds(clone), (QList<int>{6, 5, 4, 3, 2, 1}));
    QVERIFY(ds.IndexName().isEmpty()); // the source keeps its own order

    // An edit through the source is seen by the clone, which keeps its place.
    ds.Locate(QStringLiteral("ID"), 4);
    clone.Locate(QStringLiteral("ID"), 2);
    ds.Edit();
    ds.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("Ana Lúcia"));
    ds.Post();
    QCOMPARE(clone.FieldByName(QStringLiteral("ID")).AsInteger(), 2);
    QVERIFY(clone.Locate(QStringLiteral("ID"), 4));
    QCOMPARE(clone.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("Ana Lúcia"));

    // Deletes and appends through the clone are seen by the source.
    clone.Delete();
    clone.AppendRecord({8, QStringLiteral("Zé")});
    QCOMPARE(visibleIds(ds), (QList<int>{1, 2, 3, 5, 6, 8}));
    QCOMPARE(visibleIds(clone), (QList<int>{8, 6, 5, 3, 2, 1}));

    // Each cursor filters on its own.
    clone.SetFilter([](const RecordView &r) { return r.text(QStringLiteral("NOME")).startsWith(u'M'); });
    clone.SetFiltered(true);
    QCOMPARE(visibleIds(clone), (QList<int>{6, 3}));
    QCOMPARE(ds.RecordCount(), 6);

    // A record being edited here and deleted there cannot be posted.
    ds.Locate(QStringLiteral("ID"), 6);
    ds.Edit();
    ds.FieldByName(QStringLiteral("VALOR")).SetAsFloat(1);
    clone.Locate(QStringLiteral("ID"), 6);
    clone.Delete();
    QCOMPARE(raised([](ClientDataSet &d) { d.Post(); }, ds), QStringLiteral("Record/Key deleted"));
    QCOMPARE(ds.State(), DataSetState::Browse);
    QCOMPARE(visibleIds(ds), (QList<int>{1, 2, 3, 5, 8}));
}

// Makes one change of each kind, reads the log, takes two entries out as a successful update
// would, and cancels the rest. The counts build on one another, so the steps cannot be reordered.
void TestClientDataSet::changeLog()
{
    ClientDataSet ds;
    fillPeople(ds);
    QCOMPARE(ds.ChangeCount(), 6); // appended rows are inserts until merged
    ds.MergeChangeLog();
    QCOMPARE(ds.ChangeCount(), 0);
    QCOMPARE(ds.CurrentRowState(), RowState::Unmodified);

    ds.Locate(QStringLiteral("ID"), 2);
    ds.Edit();
    ds.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("Joana"));
    ds.Post();
    QCOMPARE(ds.CurrentRowState(), RowState::Modified);
    ds.Edit(); // a second edit of the same row is still one change
    ds.FieldByName(QStringLiteral("VALOR")).SetAsFloat(4);
    ds.Post();
    ds.Edit(); // posting without a change logs nothing
    ds.Post();
    ds.Locate(QStringLiteral("ID"), 4);
    ds.Delete();
    ds.AppendRecord({7, QStringLiteral("Novo")});
    ds.Locate(QStringLiteral("ID"), 3);
    ds.Delete();
    ds.AppendRecord({8, QStringLiteral("Some")});
    ds.Delete(); // inserted then deleted: nothing left in the log
    // Left in the log are the change of 2, the deletes of 4 and 3, and the insert of 7. Record 8
    // came and went without a trace.
    QCOMPARE(ds.ChangeCount(), 4);

    const std::vector<ChangeRecord> changes = ds.Changes();
    QCOMPARE(changes.size(), size_t(4));
    // The entries come in the order the changes were made. The values are indexed by field
    // position: 0 is ID, 1 is NOME and 2 is VALOR.
    QCOMPARE(changes[0].kind, ChangeRecord::Modify);
    // The original is the row before the first edit and the current one includes both edits, so
    // José with 3.0 becomes Joana with 4.0 in a single entry.
    QCOMPARE(changes[0].original[1].toString(), QStringLiteral("José"));
    QCOMPARE(changes[0].current[1].toString(), QStringLiteral("Joana"));
    QCOMPARE(changes[0].current[2].toDouble(), 4.0);
    QCOMPARE(changes[1].kind, ChangeRecord::Delete);
    QCOMPARE(changes[1].original[0].toInt(), 4);
    QVERIFY(changes[1].current.empty());
    QCOMPARE(changes[2].kind, ChangeRecord::Insert);
    QCOMPARE(changes[2].current[1].toString(), QStringLiteral("Novo"));
    QCOMPARE(changes[3].kind, ChangeRecord::Delete);
    QCOMPARE(changes[3].original[0].toInt(), 3);

    // The database gave the new row its key; the row leaves the log.
    ds.SetStoredValue(changes[2].rowId, 0, 70);
    ds.ForgetChange(changes[2]);
    // The delete of record 3 is now final: CancelUpdates can no longer bring it back, which is why
    // 3 is missing from the list further down.
    ds.ForgetChange(changes[3]);
    QCOMPARE(ds.ChangeCount(), 2);
    QVERIFY(ds.Locate(QStringLiteral("ID"), 70));
    QCOMPARE(ds.CurrentRowState(), RowState::Unmodified);

    // Cancelling puts the deleted row back in its place and the old values back.
    ds.CancelUpdates();
    QCOMPARE(ds.ChangeCount(), 0);
    QCOMPARE(visibleIds(ds), (QList<int>{1, 2, 4, 5, 6, 70}));
    ds.Locate(QStringLiteral("ID"), 2);
    QCOMPARE(ds.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("José"));
    QCOMPARE(ds.FieldByName(QStringLiteral("VALOR")).AsFloat(), 3.0);

    // Emptying the dataset logs a delete for each of the six unmodified rows, so it could still be
    // sent to a database or cancelled.
    ds.EmptyDataSet();
    QCOMPARE(ds.ChangeCount(), 6);
    QVERIFY(ds.IsEmpty());
    ds.MergeChangeLog();
    QCOMPARE(ds.ChangeCount(), 0);
}

// When a check fails here QTest skips all the tests, so none of them runs without a database. The
// table is created last, since it needs the open connection.
void TestClientDataSet::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(abreCopiaDoModelo(m_conn, m_dir.path(), QStringLiteral("MEMOS.FDB")));
    m_conn.Exec(QString::fromLatin1(kMemos));
}

// Closes the database while its directory still exists; the directory goes only when the test
// object is destroyed.
void TestClientDataSet::cleanupTestCase() { m_conn.Close(); }

// The rows a Builder made are told from those added or changed since (a
// writer copies the former from the file read), and a new record tells
// where it stands until it is posted.
void TestClientDataSet::rowsAsBuilt()
{
    ClientDataSet ds;
    fillPeople(ds);
    QCOMPARE(ds.Origin(), quint64(0)); // rows appended, none built
    // Moves the cursor, and nome below changes whichever record is current, so id has to be called
    // first.
    const auto id = [&](int v) { ds.Locate(QStringLiteral("ID"), v); };
    const auto nome = [&](const char *v) {
        ds.Edit();
        ds.FieldByName(QStringLiteral("NOME")).SetAsString(QLatin1String(v));
        ds.Post();
    };
    // For each stored row gives its position among the rows built, or -1 when it was added or no
    // longer has the values built.
    const auto comoLidas = [&] {
        QList<int> out;
        for (int i = 0; i < ds.StoredRowCount(); ++i)
            out << ds.StoredRowAsBuilt(i);
        return out;
    };
    // Replaces the six people with four built rows that fill only the first two fields. This gives
    // the data an origin number; 0 is kept for data that was not built.
    ds.Assign(ds.FieldDefs(), {{1, QStringLiteral("a")}, {2, QStringLiteral("b")}, {3, QStringLiteral("c")},
                               {4, QStringLiteral("d")}});
    const quint64 origem = ds.Origin();
    QVERIFY(origem != 0);
    QCOMPARE(comoLidas(), (QList<int>{0, 1, 2, 3}));

    ds.SetRecNo(2);
    ds.Insert();
    // Positions count from 0 in storage order, so a record put before the second row stands at 1.
    // Once it is posted there is no new record and the answer is -1.
    QCOMPARE(ds.NewRecordPosition(), 1);
    ds.FieldByName(QStringLiteral("ID")).SetAsInteger(9);
    ds.Post();
    QCOMPARE(ds.NewRecordPosition(), -1);
    id(3);
    nome("x");
    id(4);
    ds.Delete();
    // Stored now are 1, 9, 2 and 3. The new 9 and the changed 3 have no built row, and 2 still
    // points to its old position 1 although it moved.
    QCOMPARE(comoLidas(), (QList<int>{0, -1, 1, -1}));
    id(3);
    nome("c"); // back to the value built
    // The values decide, not the history: with "c" again, record 3 counts as built once more
    // although it was edited twice.
    QCOMPARE(comoLidas(), (QList<int>{0, -1, 1, 2}));
    ds.CancelUpdates();
    QCOMPARE(comoLidas(), (QList<int>{0, 1, 2, 3}));
    QCOMPARE(ds.Origin(), origem);

    ds.Append();
    // A record being appended comes after the four stored rows, hence position 4.
    QCOMPARE(ds.NewRecordPosition(), 4);
    ds.Cancel();
    ds.SetIndexFieldNames(QStringLiteral("NOME"));
    ds.First();
    ds.Insert(); // in a sorted view, last
    QCOMPARE(ds.NewRecordPosition(), 4);
    ds.Cancel();

    // Merged changes leave the values built unknown.
    nome("y");
    ds.MergeChangeLog();
    QCOMPARE(ds.Origin(), quint64(0));
    QCOMPARE(comoLidas(), (QList<int>{-1, -1, -1, -1}));
    ds.Assign(ds.FieldDefs(), {{1, QStringLiteral("a")}});
    // Each Assign gives a new number, so a position taken from earlier data cannot be mistaken for
    // one in this data.
    QVERIFY(ds.Origin() != 0 && ds.Origin() != origem);
}

// A memo's text (a BLOB SUB_TYPE TEXT column) reaches the database as the
// same characters, one WIN1252 byte each, whether new or changed, however
// long; and a memo another program wrote reads as its text.
void TestClientDataSet::memoTexts_data()
{
    QTest::addColumn<QString>("texto");
    QTest::newRow("cedilla and tilde") << QStringLiteral("ação");
    QTest::newRow("euro") << QStringLiteral("€uro");
    QTest::newRow("quotes and dash") << QStringLiteral("“aspas” – travessão");
    QTest::newRow("lines") << QStringLiteral("Linha um\nLinha dois — fim…");
    QTest::newRow("every WIN1252 character") << win1252Characters();
    // The running length written into each piece makes the pieces differ, so a lost, doubled or
    // swapped part of the memo shows in the comparison. The last piece is cut to make exactly
    // 70,000 characters.
    QString longo;
    while (longo.size() < 70000)
        longo += QStringLiteral("Ausência de ação – “€%1” ").arg(longo.size());
    longo.truncate(70000);
    QTest::newRow("70,000 characters") << longo;
}

void TestClientDataSet::memoTexts()
{
    QFETCH(QString, texto);
    // The counter lasts across the data rows, which share one table, and gives the IDs 10, 20 and
    // so on. That leaves id + 1 free for the row written by a plain statement below.
    static int proximo = 0;
    const int id = ++proximo * 10;

    auto ds = memos();
    ds->Append();
    ds->FieldByName(QStringLiteral("ID")).SetAsInteger(id);
    ds->FieldByName(QStringLiteral("TEXTO")).SetAsString(texto);
    ds->Post();
    // ApplyUpdates returns the number of rows that failed. The database's own message is shown
    // when it is not 0.
    QVERIFY2(ds->ApplyUpdates(0) == 0, qPrintable(ds->LastApplyError()));
    Guardado g = guardado(id);
    QCOMPARE(g.texto, texto);
    QCOMPARE(g.caracteres, qint64(texto.size()));
    // Equal counts of characters and bytes show one byte for each character; text stored as UTF-8
    // would need more bytes than that for "ação". QString's size fits because each of these
    // characters is a single UTF-16 unit.
    QCOMPARE(g.bytes, qint64(texto.size()));

    // Changed: an UPDATE of the memo alone.
    const QString alterado = QStringLiteral("«") + texto + QStringLiteral("»");
    ds = memos();
    QVERIFY(ds->Locate(QStringLiteral("ID"), id));
    QCOMPARE(ds->FieldByName(QStringLiteral("TEXTO")).AsString(), texto);
    ds->Edit();
    ds->FieldByName(QStringLiteral("TEXTO")).SetAsString(alterado);
    ds->Post();
    QVERIFY2(ds->ApplyUpdates(0) == 0, qPrintable(ds->LastApplyError()));
    g = guardado(id);
    QCOMPARE(g.texto, alterado);
    QCOMPARE(g.bytes, qint64(alterado.size()));
    ds = memos();
    QVERIFY(ds->Locate(QStringLiteral("ID"), id));
    QCOMPARE(ds->FieldByName(QStringLiteral("TEXTO")).AsString(), alterado);

    // Written by a plain statement, as the suite does: read as its text.
    m_conn.Exec(QStringLiteral("INSERT INTO MEMOS (ID, TEXTO) VALUES (:ID, :T)"), {{"ID", id + 1}, {"T", texto}});
    QCOMPARE(guardado(id + 1).texto, texto);
    // Here the dataset reads a memo it did not write, so the reading is tested apart from its own
    // writing.
    ds = memos();
    QVERIFY(ds->Locate(QStringLiteral("ID"), id + 1));
    QCOMPARE(ds->FieldByName(QStringLiteral("TEXTO")).AsString(), texto);
}

// A character WIN1252 does not have is not stored as "?": the database
// refuses the row and says why.
void TestClientDataSet::memoRefusedLoudly()
{
    auto ds = memos();
    ds->Append();
    ds->FieldByName(QStringLiteral("ID")).SetAsInteger(9000);
    // The euro sign exists in WIN1252 and the omega does not, so a single character is enough to
    // have the whole memo refused.
    ds->FieldByName(QStringLiteral("TEXTO")).SetAsString(QStringLiteral("€ e Ω"));
    ds->Post();
    // Post succeeds, as it only changes the dataset. The failure comes with ApplyUpdates, which
    // counts one refused row.
    QCOMPARE(ds->ApplyUpdates(0), 1);
    QVERIFY2(ds->LastApplyError().contains(QLatin1String("transliterate")), qPrintable(ds->LastApplyError()));
    QCOMPARE(guardado(9000).caracteres, qint64(-1));
}

// A binary value (BLOB SUB_TYPE 0) is kept byte for byte, the bytes that
// are not UTF-8 or not text included.
void TestClientDataSet::binaryBlobKeepsBytes()
{
    // 768 bytes, every value from 0 to 255 three times over: zero bytes would end a C string
    // early, and the upper half is not valid UTF-8.
    QByteArray bytes;
    for (int i = 0; i < 3 * 256; ++i)
        bytes.append(char(i % 256));
    auto ds = memos();
    ds->Append();
    ds->FieldByName(QStringLiteral("ID")).SetAsInteger(9100);
    ds->FieldByName(QStringLiteral("BYTES")).SetAsBytes(bytes);
    ds->Post();
    QCOMPARE(ds->ApplyUpdates(0), 0);
    // Read first by a plain query, so that the stored bytes are checked apart from the dataset's
    // own reading further down.
    QSqlQuery q = m_conn.Exec(QStringLiteral("SELECT OCTET_LENGTH(BYTES), BYTES FROM MEMOS WHERE ID = 9100"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toLongLong(), qint64(bytes.size()));
    QCOMPARE(q.value(1).toByteArray(), bytes);
    ds = memos();
    QVERIFY(ds->Locate(QStringLiteral("ID"), 9100));
    QCOMPARE(ds->FieldByName(QStringLiteral("BYTES")).AsBytes(), bytes);
}

// Makes a main function with a QCoreApplication, so the tests need no display. The moc output is
// included after it because the Q_OBJECT class is defined in a .cpp and not in a header.
QTEST_GUILESS_MAIN(TestClientDataSet)
#include "tst_clientdataset.moc"
