// The layout field formatter: every value a generator writes goes through it,
// so its rounding, date and cut rules are checked case by case.
#include "platform/Exceptions.h"
#include "app/Funcoes.h"
#include "app/ui/FuncoesForm.h"

#include <QtTest>

// Qt Test pairs each `_data` slot with the test of the same name and runs that test once for each
// row the slot adds. The two tables cover results and refusals; a loop over generated amounts adds
// volume.
class TstRet : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void formats_data();
    void formats();
    void rejects_data();
    void rejects();
    void plainAmountsAsWritten();
};

void TstRet::formats_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("valor");
    // What the size means depends on the kind: the decimals for VNA, the length kept for S,
    // nothing for I. For V, 1 gives one decimal, while 2 and even 17 give two.
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<QString>("expected");

    // Dates: one- or two-digit day and month, always written with two.
    QTest::newRow("D empty") << "D" << "" << 10 << "00/00/0000";
    QTest::newRow("D full") << "D" << "01/01/2016" << 10 << "01/01/2016";
    QTest::newRow("D short") << "D" << "1/2/2016" << 10 << "01/02/2016";
    QTest::newRow("D leap day") << "D" << "29/2/2016" << 10 << "29/02/2016";
    QTest::newRow("D year before 1000") << "D" << "7/3/0999" << 10 << "07/03/0999";
    QTest::newRow("d lower case") << "d" << "5/3/2016" << 10 << "05/03/2016";

    // Amounts: four-decimal fixed point, then ties to the even last digit.
    QTest::newRow("V empty") << "V" << "" << 2 << "0.00";
    QTest::newRow("V zero") << "V" << "0" << 2 << "0.00";
    QTest::newRow("V one decimal in") << "V" << "1234,5" << 2 << "1234.50";
    QTest::newRow("V negative") << "V" << "-3,456" << 2 << "-3.46";
    // 0,125 is halfway between 0.12 and 0.13, and 2 is the even digit; 0,135 in the next row goes
    // up to 0.14 for the same reason.
    QTest::newRow("V tie down") << "V" << "0,125" << 2 << "0.12";
    QTest::newRow("V tie up") << "V" << "0,135" << 2 << "0.14";
    QTest::newRow("V 1,005") << "V" << "1,005" << 2 << "1.00";
    // The double nearest to 1.015 lies slightly below it and would round to 1.01. Held as 1.0150
    // the amount is a true tie and goes to the even 1.02.
    QTest::newRow("V 1,015") << "V" << "1,015" << 2 << "1.02";
    QTest::newRow("V negative tie") << "V" << "-0,125" << 2 << "-0.12";
    QTest::newRow("V no minus zero") << "V" << "-0,004" << 2 << "0.00";
    QTest::newRow("V fifth decimal") << "V" << "0,00005" << 2 << "0.00";
    QTest::newRow("V million") << "V" << "1000000" << 2 << "1000000.00";
    QTest::newRow("V plus sign") << "V" << "+7" << 2 << "7.00";
    QTest::newRow("V leading comma") << "V" << ",5" << 2 << "0.50";
    // Rounded straight to two decimals this would be 1.13, as it lies above the tie. Reduced to
    // four decimals it becomes a tie and goes down to 1.12.
    QTest::newRow("V many decimals") << "V" << "1,12500000000000000000001" << 2 << "1.12"; // 1.1250 first
    QTest::newRow("V long zeros") << "V" << "0000000000000000000000012,5" << 2 << "12.50";
    QTest::newRow("V exponent") << "V" << "1,5E3" << 2 << "1500.00";
    QTest::newRow("V negative exponent") << "V" << "125e-3" << 2 << "0.12";
    QTest::newRow("V size 17") << "V" << "12,3" << 17 << "12.30";
    QTest::newRow("V largest") << "V" << "922337203685477" << 2 << "922337203685477.00";
    // Scaled by 10000 this is -9223372036854775808, the lowest value of a signed 64-bit integer,
    // so the range is used to its very end.
    QTest::newRow("V most negative") << "V" << "-922337203685477,5808" << 2 << "-922337203685477.58";
    QTest::newRow("v lower case") << "v" << "2,5" << 2 << "2.50";
    // An empty amount ignores the size: it has two decimals even where 1 is asked for, and VNA
    // with 3 does the same.
    QTest::newRow("V1 empty") << "V" << "" << 1 << "0.00";
    QTest::newRow("V1 2,25") << "V" << "2,25" << 1 << "2.2";
    QTest::newRow("V1 2,35") << "V" << "2,35" << 1 << "2.4";
    QTest::newRow("V1 2,5") << "V" << "2,5" << 1 << "2.5";
    QTest::newRow("V1 -0,04") << "V" << "-0,04" << 1 << "0.0";

    // Amount cut to two decimals and written with the chosen decimals.
    QTest::newRow("VNA empty") << "VNA" << "" << 3 << "0.00";
    // Two steps: 1234,567 is cut to 1234.56, then written with three decimals, so the last one is
    // a filled-in zero.
    QTest::newRow("VNA 3 decimals") << "VNA" << "1234,567" << 3 << "1234.560";
    QTest::newRow("VNA thousands dropped") << "VNA" << "1234567,891" << 2 << "1234567.89";
    // The cut goes towards zero, so -2,999 gives -2.99 and not -3.00.
    QTest::newRow("VNA cut not rounded") << "vna" << "-2,999" << 2 << "-2.99";

    // Texts are cut, never changed.
    QTest::newRow("S cut") << "S" << "ABCDEF" << 3 << "ABC";
    QTest::newRow("S shorter") << "S" << "AB" << 10 << "AB";
    QTest::newRow("S blanks kept") << "S" << " ação, 'x' " << 20 << " ação, 'x' ";
    QTest::newRow("S empty") << "S" << "" << 5 << "";
    QTest::newRow("S size 0") << "S" << "ABC" << 0 << "";

    // Integers pass through.
    QTest::newRow("I empty") << "I" << "" << 0 << "0";
    QTest::newRow("I digits") << "I" << "12" << 10 << "12";
    // Neither the content nor the size is checked for I: three letters come back whole with size
    // 1.
    QTest::newRow("I letters") << "I" << "abc" << 1 << "abc";

    QTest::newRow("unknown kind") << "X" << "12" << 2 << "";
    // Only a to z change case: no other letter stands for a kind.
    QTest::newRow("dotless i") << "\u0131" << "12" << 2 << "";
    // Full Unicode upper-casing would turn this letter into S and the dotless i above into I, and
    // the text would then be formatted instead of giving an empty result.
    QTest::newRow("long s") << "\u017F" << "ABC" << 2 << "";
    QTest::newRow("vNa mixed case") << "vNa" << "1,5" << 2 << "1.50";
    QTest::newRow("VN too short") << "VN" << "1,5" << 2 << "";
}

void TstRet::formats()
{
    QFETCH(QString, tipo);
    QFETCH(QString, valor);
    QFETCH(int, tamanho);
    QFETCH(QString, expected);
    QCOMPARE(Ret(tipo, valor, tamanho), expected);
}

void TstRet::rejects_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<bool>("invalidOp"); // false: conversion error
    QTest::addColumn<QString>("message");

    QTest::newRow("D impossible") << "D" << "31/02/2016" << 10 << false << "'31/02/2016' não é uma data válida";
    QTest::newRow("D two-digit year") << "D" << "01/02/16" << 10 << false << "'01/02/16' não é uma data válida";
    QTest::newRow("D dashes") << "D" << "2016-02-01" << 10 << false << "'2016-02-01' não é uma data válida";
    // A blank is not an empty date: "" gives 00/00/0000, while " " is refused. The same split
    // holds for amounts, where "" gives 0.00.
    QTest::newRow("D blank") << "D" << " " << 10 << false << "' ' não é uma data válida";
    QTest::newRow("D empty month") << "D" << "1//2016" << 10 << false << "'1//2016' não é uma data válida";
    QTest::newRow("D trailing slash") << "D" << "1/2/2016/" << 10 << false << "'1/2/2016/' não é uma data válida";
    QTest::newRow("D three-digit day") << "D" << "001/2/2016" << 10 << false << "'001/2/2016' não é uma data válida";
    QTest::newRow("D year zero") << "D" << "1/2/0000" << 10 << false << "'1/2/0000' não é uma data válida";
    QTest::newRow("V blanks") << "V" << "   " << 2 << false << "'   ' não é um número válido";
    QTest::newRow("V point decimal") << "V" << "1.5" << 2 << false << "'1.5' não é um número válido";
    QTest::newRow("V thousands") << "V" << "1.234,56" << 2 << false
                                 << "'1.234,56' não é um número válido";
    QTest::newRow("V trailing blank") << "V" << "12 " << 2 << false << "'12 ' não é um número válido";
    QTest::newRow("V bare exponent") << "V" << "1E" << 2 << false << "'1E' não é um número válido";
    QTest::newRow("V sign only") << "V" << "-" << 2 << false << "'-' não é um número válido";
    QTest::newRow("VNA letters") << "VNA" << "abc" << 2 << false << "'abc' não é um número válido";
    const QString foraDaFaixa = QStringLiteral("Operação de ponto flutuante inválida");
    // 922337203685478 times 10000 is above 9223372036854775807, the highest signed 64-bit value.
    // The amount one lower still fits, as the "V largest" row shows.
    QTest::newRow("V beyond fixed point") << "V" << "922337203685478" << 2 << true << foraDaFaixa;
    QTest::newRow("V huge") << "V" << "1E300" << 2 << true << foraDaFaixa;
    QTest::newRow("V long digits") << "V" << "1234567890123456789012345" << 2 << true << foraDaFaixa;
    QTest::newRow("V negative huge") << "v" << "-1E19" << 1 << true << foraDaFaixa;
}

void TstRet::rejects()
{
    QFETCH(QString, tipo);
    QFETCH(QString, valor);
    QFETCH(int, tamanho);
    QFETCH(bool, invalidOp);
    QFETCH(QString, message);
    // QFAIL records the failure and returns, so a value wrongly accepted cannot pass unseen. The
    // two catches tell bad text from amounts out of range.
    try {
        Ret(tipo, valor, tamanho);
        QFAIL("no error raised");
    } catch (const EConvertError &e) {
        QVERIFY(!invalidOp);
        QCOMPARE(e.message(), message);
    } catch (const EInvalidOp &e) {
        QVERIFY(invalidOp);
        QCOMPARE(e.message(), message);
    }
}

// The plain amounts the database gives (sign, digits, comma, up to four
// decimals) come out as the same amount written with an exponent, which
// takes the general conversion.
void TstRet::plainAmountsAsWritten()
{
    // A fixed seed gives the same amounts in each run, so a failure can be repeated.
    QRandomGenerator gerador(20161231);
    for (int i = 0; i < 20000; ++i) {
        // At most 14 whole digits keep the amount inside the fixed-point range:
        // 99999999999999,9999 is well below 922337203685477,5807.
        const int inteiros = 1 + int(gerador.bounded(14));
        QString valor = gerador.bounded(3) == 0 ? QStringLiteral("-") : QString();
        // The first digit is drawn from 1 to 9 if others follow it, so these amounts have no
        // leading zeros; a single digit may be 0.
        for (int d = 0; d < inteiros; ++d)
            valor += QChar(u'0' + (d == 0 && inteiros > 1 ? 1 + gerador.bounded(9) : gerador.bounded(10)));
        const int decimais = int(gerador.bounded(5));
        if (decimais > 0) {
            valor += QLatin1Char(',');
            for (int d = 0; d < decimais; ++d)
                valor += QChar(u'0' + gerador.bounded(10));
        }
        // E0 multiplies by one, so both spellings stand for the same amount and any difference
        // comes from the way they are converted.
        for (int tamanho : {1, 2})
            QCOMPARE(Ret(QStringLiteral("V"), valor, tamanho), Ret(QStringLiteral("V"), valor + QStringLiteral("E0"), tamanho));
    }
    // Around the halves, where the rounding to even decides.
    for (const char *v : {"0,005", "0,015", "0,025", "-0,005", "-0,015", "99999999999999,9950", "99999999999999,9999",
                          "-99999999999999,9999", "00000000000001,0050", "0,0500", "2,2500"})
        for (int tamanho : {1, 2})
            QCOMPARE(Ret(QStringLiteral("V"), QLatin1String(v), tamanho),
                     Ret(QStringLiteral("V"), QLatin1String(v) + QStringLiteral("E0"), tamanho));
}

QTEST_GUILESS_MAIN(TstRet)
#include "tst_ret.moc"
