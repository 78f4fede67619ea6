/*
 * General routines for text, regional numbers, dates, files, SQL commands and message boxes.
 * Numbers written with a decimal comma enter through parseRegional and leave through floatText,
 * which rounds on decimal digits instead of on the binary value; Ret uses a separate four-decimal
 * integer path for amounts written with a point. Text that cannot be converted raises
 * EConvertError, while CopiandoArquivo and ExecutaSQL report failure by returning false. The
 * routines keep no changing state of their own, but the two SQL helpers need the global DM and its
 * connection to be ready.
 */
#include "app/BaseDados.h"
#include "platform/MessageService.h"
#include "platform/SystemError.h"

#include <QCoreApplication>
#include "app/Funcoes.h"

#include "platform/AtomicFile.h"
#include "platform/DbText.h"
#include "platform/Exceptions.h"
#include "platform/PeVersion.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

// Narrower than QChar::isDigit, which accepts digits of other scripts; those would break the code
// here that subtracts '0' to get a value.
bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// Fills the '9' positions of a pattern such as "999.999.999-99" with the
// characters of the text, in order; the other pattern characters are copied.
QString applyMask(const QString &chars, const char *pattern)
{
    // Literals are copied even after the text runs out, so "12" in "999-99" gives "12-", and
    // surplus characters are dropped. Callers therefore choose the pattern by length first.
    QString out;
    qsizetype k = 0;
    for (const char *p = pattern; *p; ++p) {
        if (*p == '9') {
            if (k < chars.size())
                out += chars.at(k++);
        } else {
            out += QLatin1Char(*p);
        }
    }
    return out;
}

// Trim of both ends the way the Delphi-era code did it: every character up to
// and including the blank counts as white space.
QString trimControls(const QString &s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && s.at(b).unicode() <= 0x20)
        ++b;
    while (e > b && s.at(e - 1).unicode() <= 0x20)
        --e;
    return s.mid(b, e - b);
}

// Strict integer conversion: leading blanks, an optional sign, then decimal
// digits (or hexadecimal after "$" or "0x"), nothing after them, and a value
// that fits 32 bits.
int strToInt(const QString &s)
{
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n && s.at(i) == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-'))) {
        negative = s.at(i) == QLatin1Char('-');
        ++i;
    }
    int base = 10;
    // The sign comes before the base mark, so "-$10" is read as -16.
    if (i < n && s.at(i) == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && s.at(i) == QLatin1Char('0')
               && (s.at(i + 1) == QLatin1Char('x') || s.at(i + 1) == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    qint64 acc = 0;
    int digits = 0;
    for (; i < n; ++i) {
        const char16_t u = s.at(i).unicode();
        int d = -1;
        if (u >= u'0' && u <= u'9')
            d = u - u'0';
        else if (base == 16 && u >= u'a' && u <= u'f')
            d = u - u'a' + 10;
        else if (base == 16 && u >= u'A' && u <= u'F')
            d = u - u'A' + 10;
        if (d < 0)
            break;
        acc = acc * base + d;
        // Checked after each digit so the 64-bit sum cannot overflow however long the text is.
        // 0x80000000 itself is let through because it is valid with a minus sign; the check after
        // the loop refuses it without one.
        if (acc > 0x80000000LL)
            throw EConvertError::notInteger(s);
        ++digits;
    }
    // Anything left over is an error, even a closing blank: "12 " throws although " 12" is
    // accepted.
    if (digits == 0 || i != n)
        throw EConvertError::notInteger(s);
    const qint64 value = negative ? -acc : acc;
    if (value > 0x7FFFFFFFLL || value < -0x80000000LL)
        throw EConvertError::notInteger(s);
    return int(value);
}

// Parses a number in the regional form: optional sign, digits, optional
// decimal comma and digits (at least one digit in all), optional exponent
// "E"/"e" with optional sign and digits. No blanks, no thousands separators.
bool parseRegional(const QString &s, long double *out)
{
    const qsizetype n = s.size();
    qsizetype i = 0;
    // The number is rebuilt in ASCII with a point for the comma, the form std::from_chars reads in
    // every locale. The leading sign is kept apart because from_chars refuses a leading "+".
    std::string c;
    c.reserve(size_t(n) + 1);
    bool negative = false;
    if (i < n && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-'))) {
        negative = s.at(i) == QLatin1Char('-');
        ++i;
    }
    int mantissaDigits = 0;
    // Where the first significant digit stands, for telling an overflow
    // from an underflow when the value is out of range.
    bool seenSignificant = false;
    // Counted from the first digit that is not zero: "00123" has three integer digits, and
    // "0,00012" has three leading fraction zeros.
    long long integerDigits = 0;
    long long leadingFractionZeros = 0;
    while (i < n && isAsciiDigit(s.at(i))) {
        if (s.at(i) != QLatin1Char('0'))
            seenSignificant = true;
        if (seenSignificant)
            ++integerDigits;
        c += char(s.at(i).unicode());
        ++i;
        ++mantissaDigits;
    }
    if (i < n && s.at(i) == QLatin1Char(',')) {
        c += '.';
        ++i;
        while (i < n && isAsciiDigit(s.at(i))) {
            if (!seenSignificant) {
                if (s.at(i) == QLatin1Char('0'))
                    ++leadingFractionZeros;
                else
                    seenSignificant = true;
            }
            c += char(s.at(i).unicode());
            ++i;
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0)
        return false;
    long long exponent = 0;
    if (i < n && (s.at(i) == QLatin1Char('e') || s.at(i) == QLatin1Char('E'))) {
        c += 'e';
        ++i;
        bool expNegative = false;
        if (i < n && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-'))) {
            expNegative = s.at(i) == QLatin1Char('-');
            c += char(s.at(i).unicode());
            ++i;
        }
        int expDigits = 0;
        while (i < n && isAsciiDigit(s.at(i))) {
            // The count stops growing at about ten digits, so an absurdly long exponent cannot
            // overflow it. The text handed to from_chars still gets every digit.
            if (exponent < 1000000000LL)
                exponent = exponent * 10 + (s.at(i).unicode() - '0');
            c += char(s.at(i).unicode());
            ++i;
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
        if (expNegative)
            exponent = -exponent;
    }
    if (i != n)
        return false;

    long double v = 0;
    const auto r = std::from_chars(c.data(), c.data() + c.size(), v);
    if (r.ec == std::errc::result_out_of_range) {
        // from_chars reports too large and too small with the same error, so the decimal magnitude
        // decides. "1E5000" gives 1 + 5000 and is refused; "0,001E-5000" gives -2 - 5000 and reads
        // as zero.
        const long long magnitude = (integerDigits > 0 ? integerDigits : -leadingFractionZeros) + exponent;
        if (magnitude > 0)
            return false; // beyond the range of the floating-point type
        v = 0;            // too small: reads as zero
    } else if (r.ec != std::errc() || r.ptr != c.data() + c.size()) {
        return false;
    }
    *out = negative ? -v : v;
    return true;
}

long double toFloat(const QString &s)
{
    long double v = 0;
    if (!parseRegional(s, &v))
        throw EConvertError::notNumber(s);
    return v;
}

// A finite number as a decimal digit string: value = 0.digits x 10^exponent,
// digits without trailing zeros (empty for zero).
struct Decimal {
    // 1234.5 is held as "12345" with exponent 4, and half of a tenth as "5" with exponent -1. The
    // exponent is thus the number of digits before the comma when it is positive.
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// The number rounded to 18 significant digits, as the extended-precision
// conversion of the Windows-era runtime produced it.
Decimal toDecimal18(long double v)
{
    Decimal d;
    // Zero leaves at once with no digits and no sign, so a negative zero is not shown as one.
    if (v == 0)
        return d;
    d.negative = std::signbit(v);
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 17);
    const std::string text(buf, r.ptr); // "d.ddddddddddddddddde+XX"
    const size_t e = text.find('e');
    d.digits = text.substr(0, 1) + text.substr(2, e - 2);
    // The point moves from after the first digit to before it, which raises the exponent by one:
    // 1234.5 is written as 1.2345...e+03 and gets exponent 4.
    d.exponent = std::stoi(text.substr(e + 1)) + 1;
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

// Keeps `keep` significant digits, rounding halves away from zero.
void roundDecimal(Decimal &d, int keep)
{
    if (keep >= int(d.digits.size()))
        return;
    // The first digit lies more than one place beyond the last one kept, so the value is below
    // half a unit and becomes zero. With keep equal to 0 the first digit still decides: 0.006 at
    // two decimals becomes 0.01.
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const bool up = d.digits[size_t(keep)] >= '5';
    d.digits.resize(size_t(keep));
    if (up) {
        // The carry runs left over the nines. 9.96 kept to two digits turns "99" into "00", gains
        // a "1" in front and has its exponent raised to 2, which is 10.
        int k = keep - 1;
        while (k >= 0 && d.digits[size_t(k)] == '9') {
            d.digits[size_t(k)] = '0';
            --k;
        }
        if (k >= 0) {
            ++d.digits[size_t(k)];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        }
    }
    // Restores the rule that digits have no closing zeros; floatText recognises zero by an empty
    // string.
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
}

// The number in the regional fixed-point form ("-1.234,50" with thousands
// points, "-1234,50" without), rounded to at most `precision` significant
// digits and `decimals` decimals, halves away from zero. A number with more
// integer digits than the precision is written in exponent form
// ("1,23400000000000E+20"). A value that rounds to zero carries no sign.
QString floatText(long double value, int precision, int decimals, bool thousands)
{
    // These words contain no digits, so parseRegional refuses them; Arredonda_decimal relies on
    // that to return such values untouched.
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    precision = qBound(1, precision, 18);
    decimals = qBound(0, decimals, 18);

    Decimal d = toDecimal18(value);
    // exponent + decimals is the number of digits down to the last decimal. 1234.567 with two
    // decimals keeps 4 + 2 digits, "123457", unless the precision allows fewer.
    roundDecimal(d, std::min(precision, d.exponent + decimals));
    const bool zero = d.digits.empty();
    QString out;
    if (!zero && d.negative)
        out += QLatin1Char('-');

    // Tested after rounding, because a carry may have added an integer digit.
    if (!zero && d.exponent > precision) {
        std::string mant = d.digits;
        mant.resize(size_t(precision), '0');
        out += QLatin1Char(mant[0]);
        if (precision > 1) {
            out += QLatin1Char(',');
            out += QString::fromLatin1(mant.data() + 1, qsizetype(mant.size() - 1));
        }
        const int exp10 = d.exponent - 1;
        out += QLatin1Char('E');
        out += exp10 < 0 ? QLatin1Char('-') : QLatin1Char('+');
        out += QString::number(std::abs(exp10)).rightJustified(qBound(0, decimals, 4), QLatin1Char('0'));
        return out;
    }

    QString integer;
    if (zero || d.exponent <= 0) {
        integer = QStringLiteral("0");
    } else {
        std::string intDigits = d.digits.substr(0, size_t(std::min<int>(d.exponent, int(d.digits.size()))));
        // Puts back the zeros that the digit string does not store: "12" with exponent 4 becomes
        // "1200".
        intDigits.resize(size_t(d.exponent), '0');
        integer = QString::fromLatin1(intDigits.data(), qsizetype(intDigits.size()));
    }
    if (thousands) {
        // Works from the right, so a point already inserted does not shift the places still to
        // come.
        for (qsizetype pos = integer.size() - 3; pos > 0; pos -= 3)
            integer.insert(pos, QLatin1Char('.'));
    }
    out += integer;
    if (decimals > 0) {
        QString frac;
        if (!zero) {
            // A negative exponent stands for zeros right after the comma: "5" with exponent -1
            // becomes "05", and so "0,05".
            for (int k = d.exponent; k < 0 && frac.size() < decimals; ++k)
                frac += QLatin1Char('0');
            for (int k = std::max(d.exponent, 0); k < int(d.digits.size()) && frac.size() < decimals; ++k)
                frac += QLatin1Char(d.digits[size_t(k)]);
        }
        out += QLatin1Char(',');
        out += frac.leftJustified(decimals, QLatin1Char('0'));
    }
    return out;
}

// Reads "d/M/yyyy": one or two digits for day and month, four for the year,
// and a date that exists.
QDate parseDate(const QString &s)
{
    // The three parts between the slashes, read in place.
    int valores[3] = {0, 0, 0};
    qsizetype inicio = 0;
    bool valida = true;
    for (int parte = 0; parte < 3 && valida; ++parte) {
        const qsizetype fim = parte < 2 ? s.indexOf(QLatin1Char('/'), inicio) : s.size();
        const qsizetype tamanho = fim - inicio;
        const bool ano = parte == 2;
        // A missing slash makes fim -1 and fails here, before any character is read. The last part
        // runs to the end of the text, so a further slash fails as too long or as not a digit.
        valida = fim >= 0 && tamanho >= (ano ? 4 : 1) && tamanho <= (ano ? 4 : 2);
        for (qsizetype i = inicio; valida && i < fim; ++i) {
            valida = isAsciiDigit(s.at(i));
            valores[parte] = valores[parte] * 10 + (s.at(i).unicode() - u'0');
        }
        inicio = fim + 1;
    }
    if (!valida)
        throw EConvertError::notDate(s);
    // The parts were read as day, month and year, and QDate takes them in reverse. A text such as
    // "31/2/2024" passes the digit checks and is refused by isValid.
    const QDate date(valores[2], valores[1], valores[0]);
    if (!date.isValid())
        throw EConvertError::notDate(s);
    return date;
}

// An amount as a fixed-point value with four decimals (x 10000, rounded to
// the nearest with ties to even).
qint64 toFixed4(long double v)
{
    const long double r = std::nearbyint(v * 10000.0L);
    // Written as a negation so that NaN, for which both comparisons are false, is refused as well.
    if (!(r >= -9223372036854775808.0L && r <= 9223372036854775807.0L))
        throw EInvalidOp(QStringLiteral("Operação de ponto flutuante inválida"));
    return qint64(r);
}

// A plain regional amount (optional sign, 1 to 14 digits, optional comma
// with 1 to 4 digits) as toFixed4(toFloat()) makes it: the digits are the
// value x 10000 exactly, well inside what the conversion keeps exact. False
// for any other text, which goes the long way.
bool fixed4Simples(QStringView s, qint64 *out)
{
    // For "-12,5" the digits give 125 with one decimal, and three more factors of ten make 125000,
    // returned as -125000. At most 14 + 4 digits are gathered, which fits a qint64.
    qsizetype i = 0;
    const qsizetype n = s.size();
    const bool negative = n > 0 && s[0] == u'-';
    if (n > 0 && (s[0] == u'-' || s[0] == u'+'))
        ++i;
    qint64 v = 0;
    int inteiros = 0;
    for (; i < n && isAsciiDigit(s[i]); ++i) {
        if (++inteiros > 14)
            return false;
        v = v * 10 + (s[i].unicode() - u'0');
    }
    if (inteiros == 0)
        return false;
    int decimais = 0;
    if (i < n && s[i] == u',') {
        for (++i; i < n && isAsciiDigit(s[i]); ++i) {
            if (++decimais > 4)
                return false;
            v = v * 10 + (s[i].unicode() - u'0');
        }
        // "12," and ",5" are turned down here but still accepted by the longer conversion, so
        // false does not mean that the text is wrong.
        if (decimais == 0)
            return false;
    }
    if (i != n)
        return false;
    for (; decimais < 4; ++decimais)
        v *= 10;
    *out = negative ? -v : v;
    return true;
}

// A four-decimal fixed-point amount written with `decimals` (1 or 2)
// decimals and a point, ties rounded to even, no "-0".
QString fixedText(qint64 fixed4, int decimals)
{
    const bool negative = fixed4 < 0;
    // Negated as unsigned, because the lowest qint64 has no positive counterpart.
    const quint64 mag = negative ? quint64(0) - quint64(fixed4) : quint64(fixed4);
    const quint64 unit = decimals == 1 ? 1000 : 100;
    quint64 q = mag / unit;
    const quint64 rem = mag % unit;
    // With two decimals, 12350 leaves 123 and a remainder of 50: a tie, and 123 is odd, so it
    // becomes 1.24. 12250 leaves the even 122 and stays 1.22.
    if (rem * 2 > unit || (rem * 2 == unit && (q & 1)))
        ++q;
    // Decided after rounding: -40, which is -0.0040, is written "0.00".
    const bool comSinal = negative && q != 0;
    // Written from the last digit back: the decimals, the point, the units.
    char16_t buf[32];
    int pos = 32;
    for (int d = 0; d < decimals; ++d, q /= 10)
        buf[--pos] = char16_t(u'0' + q % 10);
    buf[--pos] = u'.';
    // Runs at least once, so an amount below one still gets its zero before the point.
    do {
        buf[--pos] = char16_t(u'0' + q % 10);
        q /= 10;
    } while (q > 0);
    if (comSinal)
        buf[--pos] = u'-';
    return QString(reinterpret_cast<const QChar *>(buf + pos), 32 - pos);
}

// '*' and '?' matching without regard to case.
bool wildcardMatch(const QString &pattern, const QString &name)
{
    qsizetype p = 0;
    qsizetype s = 0;
    // Remembers the latest star and where its match began. On a mismatch the star takes one more
    // character and matching resumes after it; going back to the latest star is enough, so no
    // recursion is needed.
    qsizetype starP = -1;
    qsizetype starS = 0;
    while (s < name.size()) {
        if (p < pattern.size() && pattern.at(p) == QLatin1Char('*')) {
            starP = p++;
            starS = s;
        } else if (p < pattern.size()
                   && (pattern.at(p) == QLatin1Char('?')
                       || pattern.at(p).toCaseFolded() == name.at(s).toCaseFolded())) {
            ++p;
            ++s;
        } else if (starP >= 0) {
            p = starP + 1;
            s = ++starS;
        } else {
            return false;
        }
    }
    // Stars left at the end of the pattern may match nothing.
    while (p < pattern.size() && pattern.at(p) == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

} // namespace

// ---------------------------------------------------------------------------
// Text routines

bool Empty(const QString &texto)
{
    // Only the blank itself counts as empty: a tab or line break makes this false, and a text of
    // length zero gives true.
    for (QChar c : texto)
        if (c != QLatin1Char(' '))
            return false;
    return true;
}

QString AllTrim(const QString &texto)
{
    // Removes the blanks inside the text too: " a b " becomes "ab".
    QString out = texto;
    out.remove(QLatin1Char(' '));
    return out;
}

QString RTrim(const QString &texto)
{
    qsizetype n = texto.size();
    // Stops at one character, so a text made only of blanks comes back as a single blank.
    while (n > 1 && texto.at(n - 1) == QLatin1Char(' '))
        --n;
    return texto.left(n);
}

QString OnlyDigit(const QString &texto)
{
    QString out;
    for (QChar c : texto)
        if (isAsciiDigit(c))
            out += c;
    return out;
}

QString Peganumero(const QString &texto)
{
    return OnlyDigit(texto);
}

bool IsDigit(const QString &caracter)
{
    return caracter.size() == 1 && isAsciiDigit(caracter.at(0));
}

bool IsCarac(const QString &caracter)
{
    return caracter.size() == 1 && (caracter.at(0) == QLatin1Char(' ') || isAsciiLetter(caracter.at(0)));
}

QString OnlyCarac(const QString &texto)
{
    // Digits disappear, while other characters that are not ASCII letters, accented letters
    // included, turn into blanks. "Rua 7-B" gives "Rua", two blanks, "B" and the closing blank.
    QString out;
    for (QChar c : texto) {
        if (isAsciiDigit(c))
            continue;
        out += (c == QLatin1Char(' ') || isAsciiLetter(c)) ? c : QChar(QLatin1Char(' '));
    }
    out += QLatin1Char(' ');
    return out;
}

QString Upper(const QString &texto)
{
    // A text with nothing to change is shared, not copied.
    const auto minuscula = [](QChar c) { return c >= QLatin1Char('a') && c <= QLatin1Char('z'); };
    const qsizetype primeira = std::find_if(texto.cbegin(), texto.cend(), minuscula) - texto.cbegin();
    if (primeira == texto.size())
        return texto;
    QString out = texto;
    // Starts at the first letter to change, as what lies before it is already right. Only a to z
    // are raised; accented letters stay as they are.
    for (auto it = out.begin() + primeira; it != out.end(); ++it)
        if (minuscula(*it))
            *it = QChar(it->unicode() - 32);
    return out;
}

QString Right(const QString &texto, int n)
{
    if (n <= 0)
        return QString();
    return n >= texto.size() ? texto : texto.right(n);
}

QString Replic(int count, QChar caracter)
{
    return count > 0 ? QString(count, caracter) : QString();
}

QString SubstituiChar(const QString &texto, QChar c1, QChar c2)
{
    QString out = texto;
    out.replace(c1, c2);
    return out;
}

QString IifStr(bool condicao, const QString &texto1, const QString &texto2)
{
    return condicao ? texto1 : texto2;
}

// ---------------------------------------------------------------------------
// Zero padding

QString StrZero(int tamanho, const QString &texto)
{
    // Pads with the full width and then cuts from the right, so no length has to be calculated.
    // "12-3" at width 5 gives "00123", but "123" at width 2 loses its first digit and gives "23".
    return Right(Replic(tamanho, QLatin1Char('0')) + OnlyDigit(texto), tamanho);
}

QString StrZero1(const QString &texto, int tamanho)
{
    return StrZero(tamanho, texto);
}

QString StrZeroA(int tamanho, const QString &texto)
{
    // Unlike StrZero, letters and blanks survive; punctuation and accented letters are dropped.
    QString kept;
    for (QChar c : texto)
        if (isAsciiDigit(c) || isAsciiLetter(c) || c == QLatin1Char(' '))
            kept += c;
    return Right(Replic(tamanho, QLatin1Char('0')) + kept, tamanho);
}

QString IntZero(int tamanho, qint64 valor)
{
    return Right(Replic(tamanho, QLatin1Char('0')) + QString::number(valor), tamanho);
}

QString IntZero1(qint64 valor, int tamanho)
{
    return IntZero(tamanho, valor);
}

int StrToInt(const QString &texto) { return strToInt(texto); }

// ---------------------------------------------------------------------------
// Masks

QString MascaraCnpjCpfCei(const QString &codigo)
{
    const QString d = OnlyDigit(codigo);
    // The number of digits alone selects the mask. With any other count the bare digits are
    // returned, without the punctuation the caller passed.
    switch (d.size()) {
    case 14:
        return applyMask(d, "99.999.999/9999-99");
    case 12:
        return applyMask(d, "99.999.99999-99");
    case 11:
        return applyMask(d, "999.999.999-99");
    default:
        return d;
    }
}

// Only "FONE" cleans its text first. The other types measure the text as received, so a value that
// already has its punctuation has another length and comes back unchanged.
QString MascaraCampos(const QString &texto, const QString &tipo)
{
    if (tipo == QLatin1String("FONE")) {
        const QString d = OnlyDigit(texto);
        if (d.isEmpty())
            return QString();
        if (d.size() == 11)
            return applyMask(d, "(999)9999-9999");
        // Short numbers are filled with zeros on the left: "912345678" becomes "(09)1234-5678".
        // Those above eleven digits keep only their last ten.
        return applyMask(d.size() == 10 ? d : StrZero(10, d), "(99)9999-9999");
    }
    if (tipo == QLatin1String("CPF"))
        return texto.size() == 11 ? applyMask(texto, "999.999.999-99") : texto;
    if (tipo == QLatin1String("CNPJ"))
        return texto.size() == 14 ? applyMask(texto, "99.999.999/9999-99") : texto;
    if (tipo == QLatin1String("IE"))
        return texto.size() == 12 ? applyMask(texto, "999.999.999.999") : texto;
    if (tipo == QLatin1String("RG")) {
        if (texto.size() == 9)
            return applyMask(texto, "99.999.999-9");
        if (texto.size() == 8)
            return applyMask(texto, "99.999.999");
        return texto;
    }
    return texto;
}

QString FormatarCEP(const QString &texto)
{
    // The digits serve only to test and build the mask; if there are not eight, the original text
    // is returned, punctuation included.
    const QString d = OnlyDigit(texto);
    return d.size() == 8 ? applyMask(d, "99999-999") : texto;
}

// ---------------------------------------------------------------------------
// Numbers

QString Formatar(double valor, const QString &mascara)
{
    const qsizetype comma = mascara.indexOf(QLatin1Char(','));
    // The characters after the comma in the mask set the decimals: "###.##0,00" asks for two.
    const int decimais = comma < 0 ? 0 : int(mascara.size() - comma - 1);

    // The number with its decimals, keeping only digits, sign and comma.
    const QString raw = floatText(valor, 18, decimais, true);
    QString t;
    for (QChar c : raw)
        if (isAsciiDigit(c) || c == QLatin1Char('-') || c == QLatin1Char(','))
            t += c;
    if (comma >= 0) {
        // A mask that ends with its comma asks for no decimals, so floatText wrote no comma and it
        // is added here.
        if (!t.contains(QLatin1Char(',')))
            t += QLatin1Char(',');
        t += QString(11, QLatin1Char('0'));
        t.truncate(t.indexOf(QLatin1Char(',')) + 1 + decimais);
    } else if (t.contains(QLatin1Char(','))) {
        // A picture without decimals gets no decimal comma.
        t.truncate(t.indexOf(QLatin1Char(',')));
    }

    // Thousands points: walk picture and text from their ends.
    qsizetype j = t.size();
    // With "###.##0,00", 1234.5 arrives as "1234,50". Six mask characters from the end pass over
    // "234,50", then the mask's point goes in at position 1 and gives "1.234,50". Stopping at j =
    // 0 keeps points from piling up in front of the number.
    for (qsizetype i = mascara.size() - 1; i >= 0 && j > 0; --i) {
        if (mascara.at(i) == QLatin1Char('.'))
            t.insert(j, QLatin1Char('.'));
        else
            --j;
    }

    // The result is filled to the mask's width, so numbers line up on the right; a longer number
    // is not cut.
    if (t.size() < mascara.size())
        t.prepend(QString(mascara.size() - t.size(), QLatin1Char(' ')));

    // "-.123" becomes " -123": the sign goes next to the digits.
    qsizetype k = 0;
    while (k < t.size() && t.at(k) == QLatin1Char(' '))
        ++k;
    if (k + 1 < t.size() && t.at(k) == QLatin1Char('-') && t.at(k + 1) == QLatin1Char('.')) {
        t[k] = QLatin1Char(' ');
        t[k + 1] = QLatin1Char('-');
    }
    return t;
}

QString Formatando(double valor, int precisao, int decimais)
{
    // Cuts towards zero at the hundredths before formatting, so a third decimal never rounds up:
    // 1.239 gives "1,23" and -1.239 gives "-1,23".
    const double cut = std::trunc(valor * 100.0) / 100.0;
    return floatText(cut, precisao, decimais, true);
}

double Arredonda_decimal(double valor, int decimais)
{
    long double back = 0;
    // The rounding happens in the text, written without thousands points because parseRegional
    // refuses them. It works on the value the double really holds: 2.675 is stored slightly lower
    // and becomes 2.67 at two decimals.
    if (!parseRegional(floatText(valor, 18, decimais, false), &back))
        return valor; // infinite or not a number: nothing to round
    return double(back);
}

// ---------------------------------------------------------------------------
// Revenue codes

QString AchaCODRE(const QString &codigo)
{
    QString s = codigo;
    s.remove(QLatin1Char('.'));
    s = s.leftJustified(12, QLatin1Char('0'));
    return applyMask(s.left(10), "9.9.9.9.99.99.99");
}

QString FormataCODRE(const QString &codigo)
{
    // The same filling as AchaCODRE, but every character that is not a digit is dropped and the
    // first four digits stay together: "1112" gives "1112.00.00.00".
    const QString s = OnlyDigit(codigo).leftJustified(12, QLatin1Char('0'));
    return applyMask(s.left(10), "9999.99.99.99");
}

QString TAM(const QString &codigo)
{
    // Fills on the right only; a code longer than ten characters is returned whole.
    return codigo.leftJustified(10, QLatin1Char('0'));
}

// ---------------------------------------------------------------------------
// Dates and periods

const QString Meses[13] = {
    QString(),
    QStringLiteral("Janeiro"),
    QStringLiteral("Fevereiro"),
    QStringLiteral("Marco"),
    QStringLiteral("Abril"),
    QStringLiteral("Maio"),
    QStringLiteral("Junho"),
    QStringLiteral("Julho"),
    QStringLiteral("Agosto"),
    QStringLiteral("Setembro"),
    QStringLiteral("Outubro"),
    QStringLiteral("Novembro"),
    QStringLiteral("Dezembro"),
};

bool AnoBiSexto(int ano)
{
    // 2000 is a leap year and 1900 is not.
    return (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
}

QString PegaDia(const QString &mes, const QString &ano)
{
    switch (strToInt(mes)) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return QStringLiteral("31");
    case 4:
    case 6:
    case 9:
    case 11:
        return QStringLiteral("30");
    case 2:
        // The year is converted only for February, so a bad year text goes unnoticed in the other
        // months. A month outside 1 to 12 gives an empty text, and one that is not a number
        // throws.
        return AnoBiSexto(strToInt(ano)) ? QStringLiteral("29") : QStringLiteral("28");
    default:
        return QString();
    }
}

int Retorna_ultimo_dia_mes(quint16 mes, quint16 ano)
{
    // The first of the month is invalid when the month is not 1 to 12 or the year is 0, and the
    // function then throws.
    const QDate first(ano, mes, 1);
    if (!first.isValid())
        throw EConvertError::badDateParts();
    return first.daysInMonth();
}

QString MesExtenso(const QString &mes)
{
    const int m = strToInt(mes);
    // Month numbers index Meses directly, its entry 0 being an empty filler.
    return m >= 1 && m <= 12 ? Meses[m] : QString();
}

QString DecPeri(const QString &periodo, int quantidade)
{
    const bool slash = periodo.contains(QLatin1Char('/'));
    // Four layouts are told apart by the slash and the length: "MM/yyyy", "MM/yy", "yyyyMM" and
    // "yyMM". The longest short form, "MM/yy", has five characters.
    const bool longForm = trimControls(periodo).size() > 5;
    int mes = 0;
    int ano = 0;
    if (slash) {
        mes = strToInt(periodo.mid(0, 2));
        ano = strToInt(longForm ? periodo.mid(3, 4) : periodo.mid(3, 2));
    } else if (longForm) {
        ano = strToInt(periodo.mid(0, 4));
        mes = strToInt(periodo.mid(4, 2));
    } else {
        ano = strToInt(periodo.mid(0, 2));
        mes = strToInt(periodo.mid(2, 2));
    }

    mes -= quantidade;
    // Each turn borrows a year: "01/2024" less 2 gives month -1, which becomes 11 of 2023. "0001"
    // less 1 goes below year 0 and returns "9912". The result keeps the layout of the input.
    while (mes <= 0) {
        mes += 12;
        --ano;
        if (ano < 0)
            ano = 99; // two-digit years wrap from 00 to 99
    }

    const QString anoText = QString::number(ano).rightJustified(ano >= 100 ? 4 : 2, QLatin1Char('0'));
    const QString mesText = QString::number(mes).rightJustified(2, QLatin1Char('0'));
    return slash ? mesText + QLatin1Char('/') + anoText : anoText + mesText;
}

// ---------------------------------------------------------------------------
// Layout field formatter

namespace {

// Valor and ValorNA differ in rounding: the first rounds ties to even, the second is cut at the
// hundredths by Formatando.
enum class TipoRet { Data, Valor, ValorNA, Texto, Inteiro, Outro };

// The type of a Ret call, its letters upper-cased as Upper does.
TipoRet tipoRet(QStringView t)
{
    // Letters are raised one at a time, so no upper-cased copy of the text has to be made for each
    // field.
    const auto maiuscula = [](QChar c) {
        const char16_t u = c.unicode();
        return u >= u'a' && u <= u'z' ? char16_t(u - 32) : u;
    };
    if (t.size() == 1) {
        switch (maiuscula(t[0])) {
        case u'D':
            return TipoRet::Data;
        case u'V':
            return TipoRet::Valor;
        case u'S':
            return TipoRet::Texto;
        case u'I':
            return TipoRet::Inteiro;
        default:
            return TipoRet::Outro;
        }
    }
    if (t.size() == 3 && maiuscula(t[0]) == u'V' && maiuscula(t[1]) == u'N' && maiuscula(t[2]) == u'A')
        return TipoRet::ValorNA;
    return TipoRet::Outro;
}

} // namespace

// Tamanho depends on the type: the number of decimals for "V" and "VNA", the maximum length for
// "S", and nothing for "D" and "I". An empty value gets the type's own zero text, and an unknown
// type gives an empty text.
QString Ret(const QString &Tipo, const QString &Valor, int Tamanho)
{
    switch (tipoRet(Tipo)) {
    case TipoRet::Data:
        if (Valor.isEmpty())
            return QStringLiteral("00/00/0000");
        return DbText::dateText(parseDate(Valor));
    case TipoRet::Valor: {
        if (Valor.isEmpty())
            return QStringLiteral("0.00");
        qint64 fixed4 = 0;
        // The quick path covers ordinary amounts; exponents, more decimals or longer numbers take
        // the long one, which throws if the text is not a number. "1234,5" becomes 12345000 and is
        // written "1234.50".
        if (!fixed4Simples(Valor, &fixed4))
            fixed4 = toFixed4(toFloat(Valor));
        return fixedText(fixed4, Tamanho == 1 ? 1 : 2);
    }
    case TipoRet::ValorNA: {
        if (Valor.isEmpty())
            return QStringLiteral("0.00");
        QString t = Formatando(double(toFloat(Valor)), 14, Tamanho);
        // The thousands points must go before the comma becomes a point; the other way round, the
        // decimal point would be removed with them.
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        return t;
    }
    case TipoRet::Texto:
        // left() returns the whole text for a negative length, so lengths below one are handled
        // apart.
        return Tamanho > 0 ? Valor.left(Tamanho) : QString();
    case TipoRet::Inteiro:
        return Valor.isEmpty() ? QStringLiteral("0") : Valor;
    case TipoRet::Outro:
        break;
    }
    return QString();
}

// ---------------------------------------------------------------------------
// Files

void ApagaArquivos(const QString &mascara)
{
    QString m = mascara;
    m.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const qsizetype slash = m.lastIndexOf(QLatin1Char('/'));
    // A mask without a slash refers to the current folder, and one whose only slash comes first
    // refers to the root.
    const QString folder = slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : m.left(slash);
    QString name = m.mid(slash + 1);
    if (name.isEmpty())
        return;
    const QDir dir(folder);

    if (!name.contains(QLatin1Char('*')) && !name.contains(QLatin1Char('?'))) {
        // Names that begin with a point are spared here as they are in the wildcard branch.
        if (name.startsWith(QLatin1Char('.')))
            return;
        const QFileInfo fi(dir.filePath(name));
        if (fi.isFile())
            QFile::remove(fi.filePath());
        return;
    }

    // Taken literally, "*.*" would skip names without a point.
    if (name == QLatin1String("*.*"))
        name = QStringLiteral("*"); // every file, with or without an extension
    // The list is complete before the first removal, so deleting does not disturb the walk.
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo &fi : entries) {
        if (fi.fileName().startsWith(QLatin1Char('.')) || !wildcardMatch(name, fi.fileName()))
            continue;
        QFile::remove(fi.filePath());
    }
}

bool CopiandoArquivo(const QString &origem, const QString &destino, bool apagarOrigem, QString *motivo)
{
    // motivo may be null when the caller does not want the reason; it is written only on failure.
    auto falha = [motivo](const QString &texto) {
        if (motivo)
            *motivo = texto;
        return false;
    };
    const QFileInfo target(destino);
    // A read-only destination is made writable for its owner before the copy replaces it.
    if (target.isFile() && !target.isSymLink()) // a link is replaced, not changed through
        QFile::setPermissions(destino,
                              QFile::permissions(destino) | QFileDevice::WriteOwner | QFileDevice::WriteUser);

    const QFileInfo source(origem);
    if (!source.isFile())
        return falha(QStringLiteral("O arquivo \"%1\" não existe.").arg(origem));
    // Canonical paths resolve links and "..", so two spellings of the same file are recognised. A
    // destination that is itself a link is exempt, because the link is what gets replaced.
    if (!target.isSymLink() && target.exists() && source.canonicalFilePath() == target.canonicalFilePath())
        return falha(QStringLiteral("O arquivo \"%1\" é o próprio destino.").arg(origem)); // it would destroy it

    // A copy that fails half-way leaves nothing under the target's name.
    try {
        CopyFileAtomically(origem, destino);
    } catch (const EInOutError &e) {
        return falha(e.message());
    }

    // The source is deleted only once the copy is complete.
    if (apagarOrigem && QFileInfo::exists(origem))
        ApagaArquivos(origem);
    return true;
}

QString MtdMD5File(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2")
                              .arg(caminho, TranslatedErrorText(f.errorString())));
    QCryptographicHash hash(QCryptographicHash::Md5);
    // Reading in blocks of 65536 bytes keeps memory use the same for any file size. A negative
    // count is a read error and zero is the end of the file.
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 n = f.read(buffer.data(), buffer.size());
        if (n < 0)
            throw EInOutError(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2")
                                  .arg(caminho, TranslatedErrorText(f.errorString())));
        if (n == 0)
            break;
        hash.addData(QByteArrayView(buffer.constData(), n));
    }
    return QString::fromLatin1(hash.result().toHex().toUpper());
}

QString GetFileVersion(const QString &caminho)
{
    const auto version = ReadPeFileVersion(caminho);
    if (!version)
        return QStringLiteral("0");
    QString out;
    // The parts are joined without separators: 8, 0, 1 and 12 give "80112".
    for (quint16 part : *version)
        out += QString::number(part);
    return out;
}

QString GetBuildInfo()
{
#ifdef QZVQX_VERSION
    const QString declared = QStringLiteral(QZVQX_VERSION);
#else
    const QString declared;
#endif
    QStringList parts = declared.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    QStringList numbers;
    for (int i = 0; i < 4; ++i)
        numbers << QString::number(i < parts.size() ? parts[i].toUInt() : 0u);
    return numbers.join(QLatin1Char('.'));
}

// ---------------------------------------------------------------------------
// Database


void ExecSQL(const QString &sql, const SqlParams &params)
{
    // A failure ends in a message to the user and the caller is not told. Code that must react to
    // a failed command needs ExecutaSQL, which shows nothing and returns false.
    try {
        DM->Conexao.Exec(sql, params);
    } catch (const std::exception &) {
        MessageService::show({QStringLiteral("Erro no processo de gravação do registro.\rTente Novamente!"),
                              QStringLiteral("Atenção"), MsgIcon::Error, mbOK, mrOk, {}, nullptr});
    }
}

bool ExecutaSQL(const QString &sql, const SqlParams &params)
{
    try {
        DM->Conexao.Exec(sql, params);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

// ---------------------------------------------------------------------------
// Message boxes

int ShowMessageEspecial(const QString &text, MsgDlgType type, int buttons, int defaultResult, int helpContext,
                        const QStringList &captions, const QString &caption)
{
    Q_UNUSED(helpContext);
    MessageRequest req;
    req.text = text;
    req.buttons = buttons;
    req.defaultResult = defaultResult;
    // Button captions are cut to 20 characters.
    for (const QString &c : captions)
        req.buttonCaptions << c.left(20);
    switch (type) {
    case MsgDlgType::Warning:
        req.caption = QStringLiteral("Atenção");
        req.icon = MsgIcon::Warning;
        break;
    case MsgDlgType::Error:
        req.caption = QStringLiteral("Erro");
        req.icon = MsgIcon::Error;
        break;
    case MsgDlgType::Information:
        req.caption = QStringLiteral("Informação");
        req.icon = MsgIcon::Information;
        break;
    case MsgDlgType::Confirmation:
        req.caption = QStringLiteral("Confirmação");
        req.icon = MsgIcon::Question;
        break;
    case MsgDlgType::Custom:
        req.caption = QCoreApplication::applicationName();
        req.icon = MsgIcon::None;
        break;
    }
    // Applied after the switch so that a caption given by the caller replaces the one chosen by
    // type; the icon still follows the type.
    if (!caption.isEmpty())
        req.caption = caption;
    return MessageService::show(req);
}
