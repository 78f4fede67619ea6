/*
 * Checks the conversions between database values and the text that users read or type: comma
 * decimals, day/month/year dates, floats at 15 significant digits and exact decimals carried as
 * strings. Each check is a pair of slots: Qt Test calls the _data slot to fill a table, then runs
 * the slot of the same name once per row. Expected results are written as literals, so the tables
 * state the formats themselves. No row relies on an earlier one; the zone set up by the member
 * object is what the slots share.
 */
#include "FusoHorario.h"
#include "platform/DbText.h"

#include <QDateTime>
#include <QTest>

#include <cmath>

class TestDbText : public QObject {
    Q_OBJECT

    FusoHorario m_fuso; // the clerks' zone, before any value is made

private Q_SLOTS:
    void display_data();
    void display();
    void numericText_data();
    void numericText();
    void parseFloat_data();
    void parseFloat();
    void parseDate_data();
    void parseDate();
    void parseTypedNumber_data();
    void parseTypedNumber();
    void decimalAtScale_data();
    void decimalAtScale();
};

void TestDbText::display_data()
{
    // The names and types given here must match the QFETCH lines of the paired slot; a mismatch
    // shows up only at run time.
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");

    // An invalid variant and a typed null both give empty text, so a null integer column is not
    // shown as 0.
    QTest::newRow("invalid") << QVariant() << "";
    QTest::newRow("null text column") << QVariant(QMetaType::fromType<QString>()) << "";
    QTest::newRow("null integer column") << QVariant(QMetaType::fromType<int>()) << "";
    QTest::newRow("null date column") << QVariant(QMetaType::fromType<QDate>()) << "";
    // Text passes through untouched: the string "1.5" keeps its point, while a double 1.5 would be
    // shown with a comma.
    QTest::newRow("text kept, points and all") << QVariant(QStringLiteral("1.5")) << "1.5";
    QTest::newRow("int") << QVariant(-42) << "-42";
    // 9007199254740993 is 2^53 + 1, which a double cannot hold; a detour through double would give
    // a text ending in 992.
    QTest::newRow("int64 beyond double") << QVariant(qint64(9007199254740993LL)) << "9007199254740993";
    QTest::newRow("bool") << QVariant(true) << "True";

    QTest::newRow("1234.5") << QVariant(1234.5) << "1234,5";
    QTest::newRow("0.1") << QVariant(0.1) << "0,1";
    // The binary sum is about 0.30000000000000004. At 15 significant digits that becomes
    // 0.300000000000000, and the trailing zeros are dropped.
    QTest::newRow("0.1+0.2 rounds at 15 digits") << QVariant(0.1 + 0.2) << "0,3";
    QTest::newRow("2/3") << QVariant(2.0 / 3.0) << "0,666666666666667";
    QTest::newRow("whole") << QVariant(-3.0) << "-3";
    QTest::newRow("minus zero") << QVariant(-0.0) << "0";
    QTest::newRow("15 integer digits") << QVariant(123456789012345.0) << "123456789012345";
    // 1e15 needs 16 integer digits, one more than the precision, so it turns to exponent form,
    // written without a plus sign or padding zeros. The row before, with 15 digits, stays fixed.
    QTest::newRow("16 integer digits") << QVariant(1e15) << "1E15";
    QTest::newRow("1.5e15") << QVariant(1.5e15) << "1,5E15";
    QTest::newRow("1e20") << QVariant(1e20) << "1E20";
    QTest::newRow("0.0001 fixed") << QVariant(0.0001) << "0,0001";
    QTest::newRow("0.00012 fixed") << QVariant(0.00012) << "0,00012";
    // On the small side the form changes between 0.0001, still fixed, and 0.00001, which takes an
    // exponent.
    QTest::newRow("1e-5 exponent") << QVariant(1e-5) << "1E-5";
    QTest::newRow("1e-7") << QVariant(1e-7) << "1E-7";
    QTest::newRow("-2.5e-7") << QVariant(-2.5e-7) << "-2,5E-7";
    QTest::newRow("amount") << QVariant(1234567.89) << "1234567,89";
    // 0.5 is exact in binary, so widening the float to double brings in no stray digits.
    QTest::newRow("float") << QVariant(0.5f) << "0,5";

    QTest::newRow("date") << QVariant(QDate(2016, 3, 1)) << "01/03/2016";
    QTest::newRow("date before year 1000") << QVariant(QDate(999, 12, 5)) << "05/12/0999";
    QTest::newRow("time") << QVariant(QTime(13, 5, 9)) << "13:05:09";
    // A time of exactly midnight is left out and the date stands alone; another time is shown down
    // to the seconds.
    QTest::newRow("datetime at midnight") << QVariant(QDateTime(QDate(2016, 12, 31), QTime(0, 0))) << "31/12/2016";
    QTest::newRow("datetime") << QVariant(QDateTime(QDate(2016, 12, 31), QTime(8, 30, 5))) << "31/12/2016 08:30:05";
    // As the database driver hands a TIMESTAMP: a local value, which does not
    // exist where the clocks skip midnight, its day and time right.
    QTest::newRow("datetime at a midnight the zone skips") << QVariant(QDateTime(QDate(2016, 10, 16), QTime(0, 0)))
                                                           << "16/10/2016";
    QTest::newRow("datetime in the skipped hour") << QVariant(QDateTime(QDate(2016, 10, 16), QTime(0, 45, 10)))
                                                  << "16/10/2016 00:45:10";
    // A UTC value is shown by its own clock reading. Converting it to the local zone first would
    // change the text.
    QTest::newRow("datetime held") << QVariant(QDateTime(QDate(2016, 10, 16), QTime(0, 45, 10), Qt::UTC))
                                   << "16/10/2016 00:45:10";
    // The lone byte E7 followed by "a" is not valid UTF-8, so the bytes are read as Latin-1; the
    // next row is valid UTF-8 and is read as such. The literal is split because "a" would
    // otherwise be taken as another digit of the hex escape.
    QTest::newRow("bytes as Latin-1") << QVariant(QByteArray("Pe\xE7" "as")) << "Peças";
    // A long text column read through the connection: its UTF-8 bytes.
    QTest::newRow("long text as UTF-8") << QVariant(QStringLiteral("Ausência de extratos").toUtf8())
                                        << "Ausência de extratos";
}

void TestDbText::display()
{
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    QCOMPARE(DbText::display(value), text);
}

void TestDbText::numericText_data()
{
    QTest::addColumn<QString>("exact");
    QTest::addColumn<QString>("text");

    QTest::newRow("two decimals") << "1234.50" << "1234,50";
    QTest::newRow("negative below one") << "-0.10" << "-0,10";
    QTest::newRow("integer") << "12" << "12";
    QTest::newRow("zero with scale") << "0.00" << "0,00";
    // Twenty digits are more than a double carries, so this row holds only if the text is
    // converted without going through a floating-point number.
    QTest::newRow("beyond double precision") << "123456789012345678.99" << "123456789012345678,99";
    // The missing zero before the separator is put in, after the sign.
    QTest::newRow("no integer part") << "-.05" << "-0,05";
    QTest::newRow("empty") << "" << "";
    // Text that is not a decimal comes back unchanged, its points not turned into commas.
    QTest::newRow("not a decimal") << "1.2.3" << "1.2.3";
}

void TestDbText::numericText()
{
    QFETCH(QString, exact);
    QFETCH(QString, text);
    QCOMPARE(DbText::numericText(exact), text);
}

void TestDbText::parseFloat_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");

    QTest::newRow("comma") << "-12,5" << true << -12.5;
    QTest::newRow("integer") << "3" << true << 3.0;
    QTest::newRow("plus sign") << "+2" << true << 2.0;
    QTest::newRow("exponent") << "1,5E3" << true << 1500.0;
    QTest::newRow("negative exponent") << "25e-1" << true << 2.5;
    QTest::newRow("fraction only") << ",5" << true << 0.5;
    QTest::newRow("amount") << "1234567,89" << true << 1234567.89;
    // Points are refused here both as thousands marks and as decimal marks; parseTypedNumber
    // accepts both.
    QTest::newRow("thousands point") << "1.234,56" << false << 0.0;
    QTest::newRow("decimal point") << "1.5" << false << 0.0;
    QTest::newRow("leading blank") << " 3" << false << 0.0;
    QTest::newRow("trailing blank") << "3 " << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("sign only") << "-" << false << 0.0;
    QTest::newRow("comma only") << "," << false << 0.0;
    QTest::newRow("two commas") << "1,2,3" << false << 0.0;
    QTest::newRow("bare exponent") << "1E" << false << 0.0;
    // 1E400 is beyond the largest double, about 1.8E308, and must be refused rather than become
    // infinity.
    QTest::newRow("out of range") << "1E400" << false << 0.0;
    // C-style number parsers accept "inf" and "0x10", so these rows fail if the text is handed to
    // one unchecked.
    QTest::newRow("inf") << "inf" << false << 0.0;
    QTest::newRow("hex") << "0x10" << false << 0.0;
}

void TestDbText::parseFloat()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    // No row parses to -999, so finding it afterwards shows that a refused text left the caller's
    // variable alone.
    double parsed = -999;
    QCOMPARE(DbText::parseFloat(text, &parsed), ok);
    // QCOMPARE on doubles allows a tiny relative difference, so the last binary digit of a parsed
    // amount is not tested.
    if (ok)
        QCOMPARE(parsed, value);
    else
        QCOMPARE(parsed, -999.0);
}

// What a user types into the edit of a number column: the forms the grids
// and edits show, the decimal point taken so far, and nothing else. The
// digits come back exactly as typed; what a field holds is TypedNumber's.
void TestDbText::parseTypedNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("plain"); // "" when refused

    QTest::newRow("grid form") << "1.234,56" << "1234.56";
    QTest::newRow("edit form") << "1234,56" << "1234.56";
    QTest::newRow("decimal point") << "1234.56" << "1234.56";
    QTest::newRow("millions") << "1.234.567,8" << "1234567.8";
    QTest::newRow("thousands, no decimals") << "1.500,00" << "1500.00";
    // A single point is ambiguous. With one to three digits before it, not a lone zero, and
    // exactly three after, it marks thousands: "1.234" gives 1234, while "1.23" and "1.2345" stay
    // decimals.
    QTest::newRow("one point before three digits: thousands") << "1.234" << "1234";
    QTest::newRow("the same, three digits before") << "-123.456" << "-123456";
    QTest::newRow("one point before two digits: decimal") << "1.23" << "1.23";
    QTest::newRow("one point before four digits: decimal") << "1.2345" << "1.2345";
    // A thousands group cannot follow a lone zero, so 0.005 stays a decimal despite its three
    // digits after the point.
    QTest::newRow("one point after a zero: decimal") << "0.005" << "0.005";
    QTest::newRow("one point after four digits: decimal") << "1234.567" << "1234.567";
    QTest::newRow("one point, one digit: decimal") << "1.5" << "1.5";
    QTest::newRow("two points, no comma") << "1.234.567" << "1234567";
    QTest::newRow("many decimals kept") << "1,23456789012345678" << "1.23456789012345678";
    QTest::newRow("negative") << "-12,5" << "-12.5";
    QTest::newRow("plus sign") << "+7" << "7";
    QTest::newRow("fraction only") << ",5" << "0.5";
    QTest::newRow("comma at the end") << "12," << "12";
    QTest::newRow("leading zeros") << "007,50" << "7.50";
    QTest::newRow("zero") << "000" << "0";
    QTest::newRow("blanks around") << "  1.234,56 " << "1234.56";
    QTest::newRow("letters") << "12abc" << "";
    QTest::newRow("bad groups") << "1.23,4" << "";
    // Once a comma is present the points can only mark thousands, so "1234" is too long for a
    // first group; in "1.23,4" the second group is too short.
    QTest::newRow("group too long") << "1234.567,8" << "";
    QTest::newRow("two commas") << "1,2,3" << "";
    QTest::newRow("point after comma") << "1,234.5" << "";
    QTest::newRow("blank inside") << "1 234,56" << "";
    QTest::newRow("sign only") << "-" << "";
    QTest::newRow("comma only") << "," << "";
    QTest::newRow("blank") << "   " << "";
    // Exponents are refused here, although parseFloat takes them.
    QTest::newRow("exponent") << "1E3" << "";
    QTest::newRow("letter after digits") << "3a" << "";
}

void TestDbText::parseTypedNumber()
{
    QFETCH(QString, text);
    QFETCH(QString, plain);
    // An empty "plain" can stand for refusal because no accepted text gives an empty result. The
    // marker text shows that a refusal writes nothing to the output.
    QString out = QStringLiteral("untouched");
    QCOMPARE(DbText::parseTypedNumber(text, &out), !plain.isEmpty());
    QCOMPARE(out, plain.isEmpty() ? QStringLiteral("untouched") : plain);
}

// An exact decimal, or the text of a double the database driver made of a
// scaled value, at a field's scale.
void TestDbText::decimalAtScale_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QString>("atScale");

    QTest::newRow("whole number padded") << "120" << 2 << "120.00";
    QTest::newRow("already at scale") << "1234.50" << 2 << "1234.50";
    QTest::newRow("double's text") << "99.99000000000001" << 2 << "99.99";
    QTest::newRow("double's text below") << "0.29999999999999999" << 2 << "0.30";
    // -0.125 lies exactly halfway and goes to -0.13; rounding half to even would give -0.12.
    QTest::newRow("half away from zero") << "-0.125" << 2 << "-0.13";
    // The dropped 5 rounds the last 9 up, and the carry runs through all the nines and adds a
    // digit: 999.995 becomes 1000.00.
    QTest::newRow("carry through nines") << "999.995" << 2 << "1000.00";
    // The sign is settled after rounding: -0.001 becomes zero at two decimals, and zero carries no
    // minus.
    QTest::newRow("no minus zero") << "-0.001" << 2 << "0.00";
    QTest::newRow("negative at scale") << "-5.10" << 2 << "-5.10";
    QTest::newRow("minus zero at scale") << "-0.00" << 2 << "0.00";
    QTest::newRow("leading zeros") << "007.5" << 1 << "7.5";
    // The exponent is applied before rounding: 1.5e-3 is 0.0015, a half at three decimals, hence
    // 0.002.
    QTest::newRow("exponent") << "1.5e-3" << 3 << "0.002";
    QTest::newRow("scale 0") << "41.5" << 0 << "42";
    QTest::newRow("fraction only") << ".5" << 2 << "0.50";
    // These 16 significant digits would not survive formatting at 15.
    QTest::newRow("14 digits and 2 decimals") << "99999999999999.98" << 2 << "99999999999999.98";
}

void TestDbText::decimalAtScale()
{
    QFETCH(QString, text);
    QFETCH(int, scale);
    QFETCH(QString, atScale);
    QCOMPARE(DbText::decimalAtScale(text, scale), atScale);
}

void TestDbText::parseDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");

    QTest::newRow("one digit day and month") << "1/3/2016" << QDate(2016, 3, 1);
    QTest::newRow("two digits") << "01/03/2016" << QDate(2016, 3, 1);
    QTest::newRow("leap day") << "29/02/2016" << QDate(2016, 2, 29);
    // A day the month does not have is refused, not rolled over to 1 March.
    QTest::newRow("no leap day") << "29/02/2015" << QDate();
    QTest::newRow("31 April") << "31/04/2016" << QDate();
    QTest::newRow("month 13") << "12/13/2016" << QDate();
    QTest::newRow("day 0") << "00/01/2016" << QDate();
    // The year needs four digits; no century is guessed.
    QTest::newRow("two-digit year") << "1/3/16" << QDate();
    QTest::newRow("three-digit day") << "001/3/2016" << QDate();
    QTest::newRow("dashes") << "1-3-2016" << QDate();
    QTest::newRow("trailing blank") << "1/3/2016 " << QDate();
    QTest::newRow("with time") << "01/03/2016 10:00" << QDate();
    QTest::newRow("empty") << "" << QDate();
}

void TestDbText::parseDate()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QDate parsed;
    // The invalid QDate in the table also stands for refusal, so no separate flag column is
    // needed.
    QCOMPARE(DbText::parseDate(text, &parsed), date.isValid());
    QCOMPARE(parsed, date);
}

// The guiless main creates a QCoreApplication, so no display is needed. The moc include below it
// is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestDbText)
#include "tst_dbtext.moc"
