// Shared text, number, date and file routines.
#include "platform/Exceptions.h"
#include "app/CopiasParalelas.h"
#include "app/Funcoes.h"
#include "app/ui/FuncoesForm.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <map>

// Checks the shared text, number, date and file routines against fixed expected results. Qt Test
// calls the private slots in the order they are declared, and a slot whose name ends in _data
// first fills a table that its partner then runs through row by row, reading the columns with
// QFETCH by name and type. The conversion tests also pin the exact error texts. The file tests
// build their input inside a fresh QTemporaryDir, which is deleted when it goes out of scope, so
// no test depends on files left by another.
class TstFuncoes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void textRoutines_data();
    void textRoutines();
    void formatar_data();
    void formatar();
    void numbers();
    void decPeri_data();
    void decPeri();
    void monthDays_data();
    void monthDays();
    void conversionErrors_data();
    void conversionErrors();

    void md5_data();
    void md5();
    void md5MissingFile();
    void copiando();
    void copiasParalelas();
    void apagaArquivos();

private:
    // Kept out of the slots section so that Qt Test does not take it for a test. Its QVERIFY and
    // QCOMPARE return from this helper only: a failed write is recorded, but the calling test runs
    // on.
    static void writeFile(const QString &path, const QByteArray &bytes);
};

// One table for every routine that maps a text (and maybe a width) to a
// text; the routine is named in the first column.
void TstFuncoes::textRoutines_data()
{
    // The column names and types must match the QFETCH calls in textRoutines. Routines that take
    // no width get 0 in n, which their adapter ignores.
    QTest::addColumn<QString>("routine");
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");

    // Empty returns a bool, written here as "1" or "0" so that it fits the text column. Spaces
    // alone count as empty, a tab does not.
    QTest::newRow("Empty nothing") << "Empty" << "" << 0 << "1";
    QTest::newRow("Empty blanks") << "Empty" << "     " << 0 << "1";
    QTest::newRow("Empty letter after blanks") << "Empty" << "      x" << 0 << "0";
    QTest::newRow("Empty tab is not blank") << "Empty" << "\t" << 0 << "0";
    // Inner blanks go too, not just those at the ends: " A B " gives "AB".
    QTest::newRow("AllTrim inner") << "AllTrim" << " A B " << 0 << "AB";
    // A text made of blanks alone shrinks to one blank, while an empty text stays empty, so
    // callers can still tell the two apart.
    QTest::newRow("RTrim blanks") << "RTrim" << "   " << 0 << " ";
    QTest::newRow("RTrim trailing") << "RTrim" << "ab  " << 0 << "ab";
    QTest::newRow("RTrim leading kept") << "RTrim" << " a b " << 0 << " a b";
    QTest::newRow("RTrim empty") << "RTrim" << "" << 0 << "";
    // The last input character is an Arabic-Indic three, a digit to Unicode but not to this
    // routine: 0 to 9 are what it keeps.
    QTest::newRow("OnlyDigit") << "OnlyDigit" << "a1-2.3b٣" << 0 << "123";
    QTest::newRow("Peganumero") << "Peganumero" << "(11) 98" << 0 << "1198";
    QTest::newRow("Upper ascii only") << "Upper" << "abç é-z" << 0 << "ABç é-Z";
    // Seven characters go in and six come out, so this is not a one-for-one replacement. The two
    // blanks at the end belong to the expected value.
    QTest::newRow("OnlyCarac") << "OnlyCarac" << "Ab1-c2é" << 0 << "Ab c  ";
    // The input is 300 characters long and its last 5 are wanted. A text shorter than the width
    // comes back whole and unpadded, as the next row shows.
    QTest::newRow("Right long") << "Right" << QString(295, 'x') + "abcde" << 5 << "abcde";
    QTest::newRow("Right short") << "Right" << "abc" << 5 << "abc";
    QTest::newRow("Right zero") << "Right" << "abc" << 0 << "";

    // Non-digits are dropped before the width is applied: "12-3" becomes "123", then "00123". When
    // there are too many digits the rightmost ones stay, so "12345" at width 3 gives "345".
    QTest::newRow("StrZero pads") << "StrZero" << "12-3" << 5 << "00123";
    QTest::newRow("StrZero cuts left") << "StrZero" << "12345" << 3 << "345";
    QTest::newRow("StrZero empty") << "StrZero" << "" << 4 << "0000";
    QTest::newRow("StrZero1") << "StrZero1" << "0001.2" << 16 << "0000000000000012";
    // The dot and the dash go, but the blank and the letter stay. That leaves the 7 characters
    // "12345 x", so 9 zeros are put in front to reach 16.
    QTest::newRow("StrZeroA keeps letters") << "StrZeroA" << "12.34-5 x" << 16 << "00000000012345 x";
    QTest::newRow("StrZeroA cuts left") << "StrZeroA" << "ABCDE" << 3 << "CDE";
    QTest::newRow("IntZero pads") << "IntZero" << "42" << 5 << "00042";
    // The zeros go in front of the finished text, sign included, so -5 at width 3 is "0-5" and not
    // "-05".
    QTest::newRow("IntZero negative") << "IntZero" << "-5" << 3 << "0-5";
    QTest::newRow("IntZero cuts") << "IntZero" << "12345" << 2 << "45";
    QTest::newRow("IntZero1") << "IntZero1" << "7" << 2 << "07";

    // The number of digits picks the mask: 14, 12 or 11. Existing punctuation is removed first, so
    // a masked CPF comes back the same, and 13 digits, which fit no mask, come back bare.
    QTest::newRow("doc CNPJ") << "MascaraCnpjCpfCei" << "12345678000195" << 0 << "12.345.678/0001-95";
    QTest::newRow("doc CEI") << "MascaraCnpjCpfCei" << "123456789012" << 0 << "12.345.67890-12";
    QTest::newRow("doc CPF") << "MascaraCnpjCpfCei" << "12345678901" << 0 << "123.456.789-01";
    QTest::newRow("doc CPF masked") << "MascaraCnpjCpfCei" << "123.456.789-01" << 0 << "123.456.789-01";
    QTest::newRow("doc 13 digits") << "MascaraCnpjCpfCei" << "12.345.678/9012-3" << 0 << "1234567890123";
    QTest::newRow("doc empty") << "MascaraCnpjCpfCei" << "" << 0 << "";

    // Ten digits split 2-4-4 and eleven split 3-4-4. Fewer are filled with zeros on the left to
    // ten, so 1234567 becomes 0001234567 and then (00)0123-4567. Twelve are cut to the last ten,
    // which drops the leading 55.
    QTest::newRow("FONE 10") << "FONE" << "1234567890" << 0 << "(12)3456-7890";
    QTest::newRow("FONE 11") << "FONE" << "12345678901" << 0 << "(123)4567-8901";
    QTest::newRow("FONE 7") << "FONE" << "123-4567" << 0 << "(00)0123-4567";
    QTest::newRow("FONE 12") << "FONE" << "551234567890" << 0 << "(12)3456-7890";
    QTest::newRow("FONE no digits") << "FONE" << "n/d" << 0 << "";
    // Unlike MascaraCnpjCpfCei, this mask counts characters and does not strip them. Eleven
    // characters are masked even with an X among them, and the 14 of an already masked CPF are
    // left alone.
    QTest::newRow("CPF as it stands") << "CPF" << "1234567890X" << 0 << "123.456.789-0X";
    QTest::newRow("CPF other length") << "CPF" << "123.456.789-01" << 0 << "123.456.789-01";
    QTest::newRow("CNPJ") << "CNPJ" << "12345678000195" << 0 << "12.345.678/0001-95";
    QTest::newRow("IE") << "IE" << "123456789012" << 0 << "123.456.789.012";
    QTest::newRow("IE other length") << "IE" << "12345" << 0 << "12345";
    // Nine characters get the dash before the last one, eight get the dots alone, and seven come
    // back unchanged.
    QTest::newRow("RG 9") << "RG" << "12345678X" << 0 << "12.345.678-X";
    QTest::newRow("RG 8") << "RG" << "12345678" << 0 << "12.345.678";
    QTest::newRow("RG 7") << "RG" << "1234567" << 0 << "1234567";
    // Eight digits are needed once punctuation is gone. "1310-100" has seven, so it is returned as
    // it came, dash included.
    QTest::newRow("CEP digits") << "FormatarCEP" << "01310100" << 0 << "01310-100";
    QTest::newRow("CEP masked") << "FormatarCEP" << "01.310-100" << 0 << "01310-100";
    QTest::newRow("CEP short unchanged") << "FormatarCEP" << "1310-100" << 0 << "1310-100";

    // The code is brought to ten digits before the dots go in: 11120200 is filled on the right to
    // 1112020000, and the twelve digits of the next row lose their last two.
    QTest::newRow("AchaCODRE") << "AchaCODRE" << "1.1.1.2.02.00" << 0 << "1.1.1.2.02.00.00";
    QTest::newRow("AchaCODRE full") << "AchaCODRE" << "4.1.2.1.01.11.22.33" << 0 << "4.1.2.1.01.11.22";
    // Same ten digits as AchaCODRE, but the first four stay together as one group.
    QTest::newRow("FormataCODRE") << "FormataCODRE" << "1.1.1.2.02.00" << 0 << "1112.02.00.00";
    QTest::newRow("FormataCODRE full") << "FormataCODRE" << "4121011122" << 0 << "4121.01.11.22";
    // Fills with zeros on the right up to ten characters. Longer codes are not cut, which is where
    // it differs from the two formatters above.
    QTest::newRow("TAM pads") << "TAM" << "1112" << 0 << "1112000000";
    QTest::newRow("TAM longer") << "TAM" << "411201012345" << 0 << "411201012345";

    // The month name is expected without its cedilla. One-digit and two-digit month numbers are
    // both accepted.
    QTest::newRow("MesExtenso 3") << "MesExtenso" << "3" << 0 << "Marco";
    QTest::newRow("MesExtenso 09") << "MesExtenso" << "09" << 0 << "Setembro";
    QTest::newRow("MesExtenso 12") << "MesExtenso" << "12" << 0 << "Dezembro";
}

void TstFuncoes::textRoutines()
{
    QFETCH(QString, routine);
    QFETCH(QString, input);
    QFETCH(int, n);
    QFETCH(QString, expected);

    using F = std::function<QString(const QString &, int)>;
    // The Empty adapter holds this by reference, so it has to be declared before the map and
    // outlive it.
    const auto boolText = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    // The adapters give all routines one signature. They also hide the differing argument order:
    // StrZero, StrZeroA and IntZero take the width first, StrZero1, IntZero1 and Right take it
    // last. A new routine needs an entry here as well as its rows.
    const std::map<QString, F> routines = {
        {"Empty", [&](const QString &s, int) { return boolText(Empty(s)); }},
        {"AllTrim", [](const QString &s, int) { return AllTrim(s); }},
        {"RTrim", [](const QString &s, int) { return RTrim(s); }},
        {"OnlyDigit", [](const QString &s, int) { return OnlyDigit(s); }},
        {"Peganumero", [](const QString &s, int) { return Peganumero(s); }},
        {"Upper", [](const QString &s, int) { return Upper(s); }},
        {"OnlyCarac", [](const QString &s, int) { return OnlyCarac(s); }},
        {"Right", [](const QString &s, int w) { return Right(s, w); }},
        {"StrZero", [](const QString &s, int w) { return StrZero(w, s); }},
        {"StrZero1", [](const QString &s, int w) { return StrZero1(s, w); }},
        {"StrZeroA", [](const QString &s, int w) { return StrZeroA(w, s); }},
        {"IntZero", [](const QString &s, int w) { return IntZero(w, s.toLongLong()); }},
        {"IntZero1", [](const QString &s, int w) { return IntZero1(s.toLongLong(), w); }},
        {"MascaraCnpjCpfCei", [](const QString &s, int) { return MascaraCnpjCpfCei(s); }},
        {"FONE", [](const QString &s, int) { return MascaraCampos(s, QStringLiteral("FONE")); }},
        {"CPF", [](const QString &s, int) { return MascaraCampos(s, QStringLiteral("CPF")); }},
        {"CNPJ", [](const QString &s, int) { return MascaraCampos(s, QStringLiteral("CNPJ")); }},
        {"IE", [](const QString &s, int) { return MascaraCampos(s, QStringLiteral("IE")); }},
        {"RG", [](const QString &s, int) { return MascaraCampos(s, QStringLiteral("RG")); }},
        {"FormatarCEP", [](const QString &s, int) { return FormatarCEP(s); }},
        {"AchaCODRE", [](const QString &s, int) { return AchaCODRE(s); }},
        {"FormataCODRE", [](const QString &s, int) { return FormataCODRE(s); }},
        {"TAM", [](const QString &s, int) { return TAM(s); }},
        {"MesExtenso", [](const QString &s, int) { return MesExtenso(s); }},
    };
    const auto it = routines.find(routine);
    // A misspelled name in the table fails here and is printed, before the iterator is
    // dereferenced.
    QVERIFY2(it != routines.end(), qPrintable(routine));
    QCOMPARE(it->second(input, n), expected);
}

void TstFuncoes::formatar_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("expected");

    // This picture is 14 characters long, and shorter results are filled with blanks on the left
    // to that length. The leading blanks in the expected texts are therefore part of the check.
    const QString pic = QStringLiteral("###.###.##0,00");
    QTest::newRow("millions") << 1234567.891 << pic << "  1.234.567,89";
    QTest::newRow("negative short") << -123.45 << pic << "       -123,45";
    // The minus sits directly before the first digit, with no separator between them, although the
    // digits fill a whole group of three.
    QTest::newRow("negative at separator") << -123456.78 << pic << "   -123.456,78";
    QTest::newRow("negative mid group") << -12345.6 << pic << "    -12.345,60";
    QTest::newRow("zero") << 0.0 << pic << "          0,00";
    // 0.125 has an exact binary form, so this is a true half and goes up to 0,13. The next row
    // shows that its negative goes down to -0,13.
    QTest::newRow("half away from zero") << 0.125 << pic << "          0,13";
    QTest::newRow("negative half") << -0.125 << pic << "         -0,13";
    // The double nearest 2.675 lies slightly below it, at about 2.67499999999999982, so this is no
    // half and 2,67 is right.
    QTest::newRow("binary below half") << 2.675 << pic << "          2,67";
    // A number too long for its picture is written in full rather than cut. It gets no thousands
    // dots because this picture has none.
    QTest::newRow("wider than picture") << 123456789.0 << "##0,00" << "123456789,00";
    QTest::newRow("report picture") << 98765432.1 << "###.###.###.##0,00" << "     98.765.432,10";
    QTest::newRow("three decimals") << 1234.5 << "#.##0,000" << "1.234,500";
}

void TstFuncoes::formatar()
{
    QFETCH(double, value);
    QFETCH(QString, picture);
    QFETCH(QString, expected);
    QCOMPARE(Formatar(value, picture), expected);
}

void TstFuncoes::numbers()
{
    // Arredonda_decimal: halves away from zero on the 18-digit decimal form.
    QCOMPARE(Arredonda_decimal(0.125, 2), 0.13);
    // Away from zero, so the negative half mirrors the positive one instead of moving up to -0.12.
    QCOMPARE(Arredonda_decimal(-0.125, 2), -0.13);
    QCOMPARE(Arredonda_decimal(2.5, 0), 3.0);
    // With 18 digits the stored value reads 2.67499999999999982, below the half. Rounding a
    // shorter form such as 2.675 would give 2.68.
    QCOMPARE(Arredonda_decimal(2.675, 2), 2.67);
    QCOMPARE(Arredonda_decimal(1234.5678, 3), 1234.568);
    // Guards against rounding in stages: going through three decimals would give 0.995 and then
    // 1.00.
    QCOMPARE(Arredonda_decimal(0.994999, 2), 0.99);

    // Formatando: cut toward zero to two decimals, then written.
    QCOMPARE(Formatando(1234.567, 14, 3), QStringLiteral("1.234,560"));
    // The cut drops the last 9, where rounding would give ,90. The result has no leading blanks
    // although it is shorter than the 14 passed.
    QCOMPARE(Formatando(-1234567.899, 14, 2), QStringLiteral("-1.234.567,89"));
    // The cut leaves 0.50 untouched; writing it with no decimals then rounds the half up to 1.
    QCOMPARE(Formatando(0.5, 14, 0), QStringLiteral("1"));
}

void TstFuncoes::decPeri_data()
{
    QTest::addColumn<QString>("periodo");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected");

    // The slash and the length tell the four layouts apart, and the result keeps the layout of the
    // input.
    QTest::newRow("AAAAMM") << "201601" << 1 << "201512";
    QTest::newRow("AAAAMM same year") << "201605" << 2 << "201603";
    QTest::newRow("MM/AAAA") << "01/2016" << 1 << "12/2015";
    // Two-digit years run in a circle, so one month before 01 of year 00 is 12 of year 99.
    QTest::newRow("AAMM wraps to 99") << "0001" << 1 << "9912";
    // More than twelve months back: 12 lead from 03/16 to 03/15, and the other 2 to 01/15.
    QTest::newRow("MM/AA over a year") << "03/16" << 14 << "01/15";
    QTest::newRow("MM/AA wraps") << "02/00" << 3 << "11/99";
    QTest::newRow("zero count") << "12/2015" << 0 << "12/2015";
    // 24 of the 27 months lead to 201403, the remaining 3 cross into the year before and end at
    // 201312.
    QTest::newRow("two years") << "201603" << 27 << "201312";
}

void TstFuncoes::decPeri()
{
    QFETCH(QString, periodo);
    QFETCH(int, count);
    QFETCH(QString, expected);
    QCOMPARE(DecPeri(periodo, count), expected);
}

// PegaDia (text) and Retorna_ultimo_dia_mes (number) must agree.
void TstFuncoes::monthDays_data()
{
    QTest::addColumn<QString>("mes");
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("expected");

    // The February years cover the whole leap rule: 1900 divides by 100 but not by 400 and has 28
    // days, 2000 divides by 400 and has 29, 2016 divides by 4, and 2015 does not.
    QTest::newRow("feb 1900") << "2" << 1900 << "28";
    QTest::newRow("feb 2000") << "02" << 2000 << "29";
    QTest::newRow("feb 2016") << "2" << 2016 << "29";
    QTest::newRow("feb 2015") << "02" << 2015 << "28";
    QTest::newRow("jan") << "1" << 2016 << "31";
    QTest::newRow("apr") << "04" << 2016 << "30";
    QTest::newRow("aug") << "8" << 2016 << "31";
    QTest::newRow("nov") << "11" << 2016 << "30";
    QTest::newRow("dec") << "12" << 2016 << "31";
}

void TstFuncoes::monthDays()
{
    QFETCH(QString, mes);
    QFETCH(int, ano);
    QFETCH(QString, expected);
    QCOMPARE(PegaDia(mes, QString::number(ano)), expected);
    // This routine takes numbers, so the text month is converted and "02" and "2" ask for the same
    // thing.
    QCOMPARE(Retorna_ultimo_dia_mes(quint16(mes.toInt()), quint16(ano)), expected.toInt());
    // The expected day tells whether the year is a leap year in the February rows alone.
    if (mes.toInt() == 2)
        QCOMPARE(AnoBiSexto(ano), expected == QLatin1String("29"));
}

void TstFuncoes::conversionErrors_data()
{
    QTest::addColumn<QString>("routine");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("message");

    // The message quotes the piece that would not convert, so these rows also pin how each input
    // is split.
    QTest::newRow("PegaDia month") << "PegaDia" << "x" << "'x' não é um valor inteiro válido";
    // Month 2 converts, so the error has to come from the year.
    QTest::newRow("PegaDia feb year") << "PegaDia" << "2/ano" << "'ano' não é um valor inteiro válido";
    QTest::newRow("MesExtenso") << "MesExtenso" << "1a" << "'1a' não é um valor inteiro válido";
    // The blank shows up inside the quotes: the text is neither trimmed before the conversion nor
    // in the message.
    QTest::newRow("MesExtenso trailing blank") << "MesExtenso" << "1 " << "'1 ' não é um valor inteiro válido";
    QTest::newRow("MesExtenso empty") << "MesExtenso" << "" << "'' não é um valor inteiro válido";
    QTest::newRow("DecPeri month") << "DecPeri" << "ab/2016" << "'ab' não é um valor inteiro válido";
    // Six characters without a slash are split 4 and 2, so the year quoted is 20x6 and the month
    // is 01.
    QTest::newRow("DecPeri year") << "DecPeri" << "20x601" << "'20x6' não é um valor inteiro válido";
    // Thirteen is a proper integer, so the failure comes later, when the date is put together, and
    // has another text. It must still be caught as an EConvertError.
    QTest::newRow("last day of month 13") << "Retorna_ultimo_dia_mes" << "13/2016"
                                          << "Argumento inválido para compor uma data";
}

void TstFuncoes::conversionErrors()
{
    QFETCH(QString, routine);
    QFETCH(QString, input);
    QFETCH(QString, message);
    try {
        if (routine == QLatin1String("PegaDia")) {
            const QStringList parts = input.split(QLatin1Char('/'));
            // Without a slash in the input the year defaults to 2016, so the row "x" tests the
            // month alone.
            PegaDia(parts.value(0), parts.value(1, QStringLiteral("2016")));
        } else if (routine == QLatin1String("MesExtenso")) {
            MesExtenso(input);
        } else if (routine == QLatin1String("Retorna_ultimo_dia_mes")) {
            const QStringList parts = input.split(QLatin1Char('/'));
            Retorna_ultimo_dia_mes(quint16(parts.value(0).toUInt()), quint16(parts.value(1).toUInt()));
        } else {
            // Takes all names not matched above, so a further routine needs a branch of its own
            // before this one.
            DecPeri(input, 1);
        }
        // Reached when the routine returned normally. An exception of another type is not caught
        // below and also fails the test.
        QFAIL("no conversion error");
    } catch (const EConvertError &e) {
        QCOMPARE(e.message(), message);
    }
}

void TstFuncoes::writeFile(const QString &path, const QByteArray &bytes)
{
    // The local QFile closes at the end of the function, so the bytes are on their way to the file
    // before the caller reads it. Truncate lets the same path be written again.
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

void TstFuncoes::md5_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected");

    // The digest is expected in upper-case hexadecimal, and the comparison is case-sensitive. An
    // empty file has a digest too and is not an error.
    QTest::newRow("empty") << QByteArray() << "D41D8CD98F00B204E9800998ECF8427E";
    QTest::newRow("abc") << QByteArray("abc") << "900150983CD24FB0D6963F7D28E17F72";
    // Larger than one read chunk.
    QTest::newRow("million a") << QByteArray(1000000, 'a') << "7707D6AE4E027C70EEA2A935C2296F21";
}

void TstFuncoes::md5()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("ARQUIVO.XML"));
    writeFile(path, content);
    QCOMPARE(MtdMD5File(path), expected);
}

void TstFuncoes::md5MissingFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("FALTA.XML"));
    try {
        MtdMD5File(path);
        QFAIL("no error for a missing file");
    } catch (const EInOutError &e) {
        // The message must name the full path, so that a user can see which file was missing.
        QVERIFY2(e.message().contains(path), qPrintable(e.message()));
    }
}

void TstFuncoes::copiando()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString src = dir.filePath(QStringLiteral("origem.pdf"));
    const QString dst = dir.filePath(QStringLiteral("destino.pdf"));
    const QByteArray content(200000, 'z');
    writeFile(src, content);
    writeFile(dst, QByteArray("old and longer content than nothing"));
    // With the write permission gone, a plain open for writing would be refused; the copy has to
    // deal with that itself.
    QVERIFY(QFile::setPermissions(dst, QFileDevice::ReadOwner | QFileDevice::ReadUser));

    // Onto a read-only target: replaced and left writable; source kept.
    QVERIFY(CopiandoArquivo(src, dst, false));
    {
        // The block closes the file before the later copies replace it, since Windows does not let
        // an open file be replaced.
        QFile f(dst);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), content);
    }
    QVERIFY(QFileInfo(dst).isWritable());
    QVERIFY(QFile::exists(src));

    // A read-only source copied to a new file: the copy is writable.
    const QString dst2 = dir.filePath(QStringLiteral("novo.pdf"));
    // Copying permissions along with the content would make the new file read-only; the check
    // below rules that out.
    QVERIFY(QFile::setPermissions(src, QFileDevice::ReadOwner | QFileDevice::ReadUser));
    QVERIFY(CopiandoArquivo(src, dst2, false));
    QVERIFY(QFileInfo(dst2).isWritable());
    // Write permission comes back before the move, because Windows refuses to delete a read-only
    // file.
    QVERIFY(QFile::setPermissions(src, QFileDevice::ReadOwner | QFileDevice::WriteOwner));

    // Moving: the source goes away.
    QVERIFY(CopiandoArquivo(src, dst, true));
    // From here on src no longer exists, and the first failure case below relies on that.
    QVERIFY(!QFile::exists(src));
    QCOMPARE(QFileInfo(dst).size(), qint64(content.size()));

    // Failures.
    QVERIFY(!CopiandoArquivo(src, dir.filePath(QStringLiteral("x.pdf")), false)); // missing source
    // A failed copy must not leave an empty target behind.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("x.pdf"))));
    QVERIFY(!CopiandoArquivo(dst, dir.filePath(QStringLiteral("nada/x.pdf")), false)); // no such folder
    QVERIFY(!CopiandoArquivo(dst, dst, false));                                         // onto itself
    // Copying a file onto itself must fail before the target is emptied, so the size is checked
    // once more after the failures.
    QCOMPARE(QFileInfo(dst).size(), qint64(content.size()));
}

// Many copies at once: each whole under its name, a replaced copy gone, the
// failures handed back in the order asked whatever thread made them, and
// copies to one name made in turn (the last one asked is what stays).
void TstFuncoes::copiasParalelas()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString de = dir.filePath(QStringLiteral("de/")), para = dir.filePath(QStringLiteral("para/"));
    QVERIFY(QDir().mkpath(de) && QDir().mkpath(para));
    // Copies 0 to n-1 use their index as mark; n, n+1 and n+2 go to the extra copies further down.
    constexpr int n = 300;
    // Each source has its own length, 1000 + i, and a letter that changes with i, so content that
    // lands under the wrong name is noticed.
    for (int i = 0; i < n; ++i)
        writeFile(de + QStringLiteral("N%1.PDF").arg(i), QByteArray(1000 + i, char('a' + i % 26)));
    writeFile(para + QStringLiteral("N7.PDF"), QByteArray("copia de outra geracao"));
    // Two folders block their targets, at indexes far apart, so that the order of the reported
    // failures means something.
    QVERIFY(QDir().mkpath(para + QStringLiteral("N11.PDF"))); // a folder where a copy goes
    QVERIFY(QDir().mkpath(para + QStringLiteral("N250.PDF")));

    CopiasParalelas copias;
    // The third argument is true where a file is already expected at the target: here for N7, and
    // below for the second copy to DUAS.PDF. The last one is the mark that comes back with a
    // failure.
    for (int i = 0; i < n; ++i)
        copias.Copia(de + QStringLiteral("N%1.PDF").arg(i), para + QStringLiteral("N%1.PDF").arg(i), i == 7, i);
    copias.Copia(de + QStringLiteral("falta.PDF"), para + QStringLiteral("falta.PDF"), false, n);
    // The same name twice: the second copy comes after the first.
    copias.Copia(de + QStringLiteral("N1.PDF"), para + QStringLiteral("DUAS.PDF"), false, n + 1);
    copias.Copia(de + QStringLiteral("N2.PDF"), para + QStringLiteral("DUAS.PDF"), true, n + 2);
    // Has to come before the checks below, which read files that are still being written until it
    // returns.
    const std::vector<CopiasParalelas::Falha> falhas = copias.Espera();

    // Marks 11 and 250 are the blocked targets and n is the missing source. The folder failure has
    // its text pinned, the missing source just needs some reason.
    QCOMPARE(falhas.size(), size_t(3));
    QCOMPARE(falhas[0].marca, 11);
    QVERIFY2(falhas[0].motivo.contains(QStringLiteral("o destino é uma pasta")), qPrintable(falhas[0].motivo));
    QCOMPARE(falhas[1].marca, 250);
    QCOMPARE(falhas[2].marca, n);
    QVERIFY(!falhas[2].motivo.isEmpty());
    for (int i = 0; i < n; ++i) {
        if (i == 11 || i == 250)
            continue;
        QFile f(para + QStringLiteral("N%1.PDF").arg(i));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray(1000 + i, char('a' + i % 26)));
    }
    // N2.PDF has 1002 bytes and N1.PDF 1001, so the size tells which copy came last.
    QCOMPARE(QFileInfo(para + QStringLiteral("DUAS.PDF")).size(), qint64(1002));
    // Nothing half-made is left beside the copies.
    QCOMPARE(QDir(para).entryList(QDir::Files).size(), n - 2 + 1);
    QVERIFY(copias.Espera().empty()); // asked again: nothing more

    // Dropped when the copier goes before they begin: none is left half-made.
    {
        // Destroyed at the closing brace without a call to Espera, with copies possibly still
        // waiting. The folder is listed after that, so nothing may still be writing by then.
        CopiasParalelas outras;
        for (int i = 0; i < n; ++i)
            outras.Copia(de + QStringLiteral("N%1.PDF").arg(i), dir.filePath(QStringLiteral("N%1.PDF")).arg(i), false, i);
    }
    // How many copies got done depends on timing, so the number is not checked. Those present must
    // carry their final name and at least the 1000 bytes of the smallest source.
    for (const QString &nome : QDir(dir.path()).entryList(QDir::Files))
        QVERIFY2(nome.endsWith(QStringLiteral(".PDF")) && QFileInfo(dir.filePath(nome)).size() >= 1000,
                 qPrintable(nome));
}

void TstFuncoes::apagaArquivos()
{
    // Each mask starts with its own separator and is appended to the folder path. The remaining
    // names include the folder pasta.txt.
    struct Case {
        const char *mask; // relative to the folder; "\\" written as the separator where it says so
        QStringList remaining;
    };
    // Chosen to differ in letter case, extension, name length, a leading dot and a missing
    // extension.
    const QStringList files = {QStringLiteral("a.txt"),  QStringLiteral("b.TXT"),       QStringLiteral("c.xml"),
                               QStringLiteral("ab.txt"), QStringLiteral(".oculto.txt"), QStringLiteral("semext")};
    // With a wildcard, letter case is ignored: *.txt also removes b.TXT. Without one the name must
    // match exactly, so A.TXT leaves a.txt alone. *.* takes names without a dot as well, such as
    // semext. The hidden file stays even when named outright, and a mask that matches nothing is
    // no error.
    const QList<Case> cases = {
        {"/*.txt", {".oculto.txt", "c.xml", "pasta.txt", "semext"}},
        {"\\?.txt", {".oculto.txt", "ab.txt", "c.xml", "pasta.txt", "semext"}},
        {"/a.txt", {".oculto.txt", "ab.txt", "b.TXT", "c.xml", "pasta.txt", "semext"}},
        {"/A.TXT", {".oculto.txt", "a.txt", "ab.txt", "b.TXT", "c.xml", "pasta.txt", "semext"}},
        {"/*.*", {".oculto.txt", "pasta.txt"}},
        {"/.oculto.txt", {".oculto.txt", "a.txt", "ab.txt", "b.TXT", "c.xml", "pasta.txt", "semext"}},
        {"/nada*", {".oculto.txt", "a.txt", "ab.txt", "b.TXT", "c.xml", "pasta.txt", "semext"}},
    };
    for (const Case &c : cases) {
        // A new folder for each mask, because the call before has already deleted files.
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        for (const QString &f : files)
            writeFile(tmp.filePath(f), "x");
        // A folder whose name fits *.txt: neither it nor the matching file inside may be removed.
        QVERIFY(QDir(tmp.path()).mkdir(QStringLiteral("pasta.txt")));
        writeFile(tmp.filePath(QStringLiteral("pasta.txt/dentro.txt")), "x");

        ApagaArquivos(tmp.path() + QString::fromLatin1(c.mask));

        // Hidden has to be asked for, or .oculto.txt would be missing from the list although it is
        // still there.
        QStringList left = QDir(tmp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                                      QDir::Name);
        // Both lists go through the same sort, so the order in which the cases are written does
        // not matter.
        left.sort();
        QStringList expected = c.remaining;
        expected.sort();
        QVERIFY2(left == expected, qPrintable(QString::fromLatin1(c.mask) + QStringLiteral(": ") + left.join(',')));
        QVERIFY(QFile::exists(tmp.filePath(QStringLiteral("pasta.txt/dentro.txt"))));
    }
}

// Supplies main with a QCoreApplication and no GUI. The moc include after it is needed because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TstFuncoes)
#include "tst_funcoes.moc"
