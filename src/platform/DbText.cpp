/*
 * Converts values to comma-decimal display text and reads displayed or typed text back. display()
 * chooses by the variant's type id and hands doubles to floatText, dates to dateText and bytes to
 * utf8Text. The parsers that return bool check the text to its end and write `out` only on
 * success, so a caller's old value survives bad input. Every date-time built here ends in the
 * dateTime overloads, which settle validity and zone. Nothing is kept between calls.
 */
#include "platform/DbText.h"

#include <QDate>
#include <QStringDecoder>
#include <QDateTime>
#include <QTime>

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace {

// Used both for rounding and for the switch to exponent form. Fifteen digits hide binary noise:
// 0.1 + 0.2, held as 0.30000000000000004, shows as "0,3".
constexpr int kSignificantDigits = 15;

// ASCII digits only. QChar::isDigit also accepts the digits of other scripts, which
// std::from_chars cannot read.
bool isDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// Counts the digits starting at `i`.
qsizetype digitsAt(const QString &s, qsizetype i)
{
    // A start at or past the end gives 0, so callers may pass i + 1 without a bounds check.
    qsizetype n = 0;
    while (i + n < s.size() && isDigit(s[i + n]))
        ++n;
    return n;
}

// A leading "-" or "+" of s, stepped over: "-" for a minus, empty otherwise.
QString signAt(const QString &s, qsizetype &i)
{
    if (i >= s.size() || (s[i] != QLatin1Char('-') && s[i] != QLatin1Char('+')))
        return {};
    return s[i++] == QLatin1Char('-') ? QStringLiteral("-") : QString();
}

// Plain digits without a needless leading zero, and `scale` decimals after a
// point (no point for scale 0): a decimal as a field of that scale keeps it.
bool atScale(const QString &t, int scale)
{
    const qsizetype ip = digitsAt(t, 0);
    if (ip == 0 || (ip > 1 && t[0] == QLatin1Char('0')))
        return false;
    if (scale == 0)
        return ip == t.size();
    // The length test comes first and guarantees that t[ip] exists. For "1234.50" at scale 2, ip
    // is 4 and 4 + 1 + 2 is the size, 7.
    return ip + 1 + scale == t.size() && t[ip] == QLatin1Char('.') && digitsAt(t, ip + 1) == scale;
}

// Skips whatever is not a digit, so "0.00" counts as zero, and so does an empty text.
// decimalAtScale uses it to keep a minus off a zero.
bool allZeros(const QString &t)
{
    for (QChar c : t)
        if (c.isDigit() && c != QLatin1Char('0'))
            return false;
    return true;
}

} // namespace

namespace DbText {

QString dateText(const QDate &d)
{
    if (!d.isValid())
        return {};
    int ano = d.year();
    // The buffer below holds exactly four year digits, so other years go through Qt's formatter.
    if (ano < 1000 || ano > 9999)
        return d.toString(QStringLiteral("dd/MM/yyyy"));
    // Written digit by digit: a run formats every date column of every row.
    QChar out[10];
    const auto dois = [&out](int pos, int v) {
        out[pos] = QChar(u'0' + v / 10);
        out[pos + 1] = QChar(u'0' + v % 10);
    };
    dois(0, d.day());
    out[2] = QLatin1Char('/');
    dois(3, d.month());
    out[5] = QLatin1Char('/');
    // Fills the year from its last digit backwards: 2016 puts 6 in out[9], then 1, 0 and 2 down to
    // out[6].
    for (int i = 9; i >= 6; --i, ano /= 10)
        out[i] = QChar(u'0' + ano % 10);
    return QString(out, 10);
}

QString utf8Text(const QByteArray &bytes, bool *ok)
{
    // Stateless makes a character cut off at the end of the bytes an error, instead of something
    // held back for a next call. Decoding happens when the result becomes a QString, so hasError()
    // has to be asked after that.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString t = utf8(bytes);
    *ok = !utf8.hasError();
    return *ok ? t : QString();
}

QByteArray longTextBytes(const QString &text) { return text.toUtf8(); }

QString display(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString();
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::SChar:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return QString::number(v.toLongLong());
    // Unsigned types are kept apart because the top half of the 64-bit range would turn negative
    // through toLongLong().
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return QString::number(v.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return floatText(v.toDouble());
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
        return dateText(v.toDate());
    case QMetaType::QTime: {
        const QTime t = v.toTime();
        return t.isValid() ? t.toString(QStringLiteral("hh:mm:ss")) : QString();
    }
    case QMetaType::QDateTime: {
        // The parts it carries: a local value in a daylight-saving gap is
        // invalid, though its day and time are right.
        const QDateTime &dt = *static_cast<const QDateTime *>(v.constData());
        const QDate d = dt.date();
        if (!d.isValid())
            return {};
        const QString date = dateText(d);
        const QTime t = dt.time();
        // Milliseconds are tested though not shown: half a second past midnight still prints
        // "00:00:00" rather than passing for a bare date.
        if (t.hour() == 0 && t.minute() == 0 && t.second() == 0 && t.msec() == 0)
            return date;
        return date + QLatin1Char(' ') + t.toString(QStringLiteral("hh:mm:ss"));
    }
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        bool ok = false;
        const QString t = utf8Text(b, &ok);
        // Latin-1 gives a character for every byte value, so this fallback cannot fail.
        return ok ? t : QString::fromLatin1(b);
    }
    default:
        return v.toString();
    }
}

QString floatText(double d)
{
    // NaN and infinities must leave first: to_chars writes them without the 'e' that the code
    // below searches for.
    if (std::isnan(d))
        return QStringLiteral("NAN");
    if (std::isinf(d))
        return d < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (d == 0)
        return QStringLiteral("0");

    // Rounded to 15 significant digits: "-d.dddddddddddddde+XX".
    char buf[64];
    // The precision counts digits after the point, hence one less than the total. The longest
    // result has 22 characters ("-d.", 14 digits, "e-308"), so the buffer cannot run out.
    const auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific, kSignificantDigits - 1);
    const std::string sci(buf, r.ptr);
    const std::size_t e = sci.find('e');
    const bool negative = sci[0] == '-';

    // 1234.5 arrives as "1.23450000000000e+03": the digits become "12345", the exponent 3 and the
    // point 4, which gives "1234,5".
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i)
        if (sci[i] != '.')
            digits += sci[i];
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    int exponent = 0;
    // from_chars refuses a leading '+', so that sign is stepped over, while '-' is left for it to
    // read.
    std::from_chars(sci.data() + e + (sci[e + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exponent);

    // Digits before the decimal point: exponent + 1. Fixed notation while that
    // is at most 15 and the number is not below 0.0001.
    const int point = exponent + 1;
    std::string out = negative ? "-" : "";
    // The test sees the rounded number: 999999999999999.9 has become 1.00000000000000e+15, so
    // point is 16 and the text "1E15".
    if (point > kSignificantDigits || point < -3) {
        out += digits[0];
        if (digits.size() > 1)
            out += ',' + digits.substr(1);
        out += 'E' + std::to_string(exponent);
    } else if (point <= 0) {
        // point is from -3 to 0 here. 0.0001 has point -3, so three zeros go between the comma and
        // the digit: "0,0001".
        out += "0," + std::string(static_cast<std::size_t>(-point), '0') + digits;
    } else if (static_cast<std::size_t>(point) >= digits.size()) {
        // Puts back the integer zeros stripped above: 1200 has digits "12" and point 4, so two
        // zeros follow.
        out += digits + std::string(point - digits.size(), '0');
    } else {
        out += digits.substr(0, point) + ',' + digits.substr(point);
    }
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

QString numericText(const QString &exactDecimal)
{
    const QString s = exactDecimal.trimmed();
    qsizetype i = 0;
    const QString sign = signAt(s, i);
    const qsizetype intDigits = digitsAt(s, i);
    const QString intPart = s.mid(i, intDigits);
    i += intDigits;
    QString fraction;
    bool hasPoint = false;
    if (i < s.size() && s[i] == QLatin1Char('.')) {
        hasPoint = true;
        const qsizetype n = digitsAt(s, i + 1);
        fraction = s.mid(i + 1, n);
        i += 1 + n;
    }
    // Not a plain decimal: shown as it came.
    if (i != s.size() || (intPart.isEmpty() && fraction.isEmpty()))
        return exactDecimal;
    QString out = sign + (intPart.isEmpty() ? QStringLiteral("0") : intPart);
    // A point with no digits after it is dropped, so "12." becomes "12".
    if (hasPoint && !fraction.isEmpty())
        out += QLatin1Char(',') + fraction;
    return out;
}

bool parseFloat(const QString &text, double *out)
{
    // Rebuilt in the C form for from_chars: [-]digits[.digits][e[-]digits].
    std::string c;
    qsizetype i = 0;
    const qsizetype n = text.size();
    // A leading '+' is passed over, not copied, because from_chars does not accept one.
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        if (text[i] == QLatin1Char('-'))
            c += '-';
        ++i;
    }
    const qsizetype intDigits = digitsAt(text, i);
    c += text.mid(i, intDigits).toStdString();
    i += intDigits;
    qsizetype fracDigits = 0;
    if (i < n && text[i] == QLatin1Char(',')) {
        fracDigits = digitsAt(text, i + 1);
        c += '.';
        c += text.mid(i + 1, fracDigits).toStdString();
        i += 1 + fracDigits;
    }
    // Refuses a lone sign or comma, and an exponent with no number before it, such as "E5".
    if (intDigits + fracDigits == 0)
        return false;
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        c += 'e';
        ++i;
        if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
            if (text[i] == QLatin1Char('-'))
                c += '-';
            ++i;
        }
        const qsizetype expDigits = digitsAt(text, i);
        if (expDigits == 0)
            return false;
        c += text.mid(i, expDigits).toStdString();
        i += expDigits;
    }
    // Anything left over refuses the text: "1.5" stops at the point with i at 1, and a leading
    // blank stops the scan at once.
    if (i != n)
        return false;

    double value = 0;
    const auto r = std::from_chars(c.data(), c.data() + c.size(), value, std::chars_format::general);
    // A value outside the double range, such as "1E400", also ends here through r.ec.
    if (r.ec != std::errc() || r.ptr != c.data() + c.size())
        return false;
    if (out)
        *out = value;
    return true;
}

bool parseTypedNumber(const QString &text, QString *out)
{
    const QString s = text.trimmed();
    qsizetype i = 0;
    const QString sign = signAt(s, i);
    const QString body = s.mid(i);
    const qsizetype comma = body.indexOf(QLatin1Char(','));
    QString intPart = comma < 0 ? body : body.left(comma);
    QString fraction;
    if (comma >= 0) {
        fraction = body.mid(comma + 1);
        // The split is at the first comma, so a second comma lands in the fraction and fails this
        // test: "1,2,3" leaves "2,3".
        if (digitsAt(fraction, 0) != fraction.size())
            return false;
    }
    // The integer part: plain digits, or groups of three after points.
    const QStringList groups = intPart.split(QLatin1Char('.'));
    // Stays true only when the first group has one to three digits and every later one exactly
    // three. "1234.567" fails on its first group and is read as a decimal below.
    bool grouped = groups.size() > 1;
    for (qsizetype g = 0; g < groups.size(); ++g) {
        const qsizetype len = groups[g].size();
        if (digitsAt(groups[g], 0) != len || (grouped && (g == 0 ? len < 1 || len > 3 : len != 3)))
            grouped = false;
    }
    // One point before three digits is a thousands point ("1.234" is 1234),
    // unless what comes before it starts with a zero ("0.125").
    const bool thousands = grouped && (comma >= 0 || groups.size() > 2 || !groups[0].startsWith(QLatin1Char('0')));
    // "1.234.567" loses its points, "1.5" and "0.125" take the decimal branch, and "12.34.567"
    // fits neither and is refused.
    if (groups.size() == 1) {
        if (digitsAt(intPart, 0) != intPart.size())
            return false;
    } else if (thousands) {
        intPart.remove(QLatin1Char('.'));
    } else if (groups.size() == 2 && comma < 0 && digitsAt(groups[0], 0) == groups[0].size() &&
               digitsAt(groups[1], 0) == groups[1].size()) {
        // One decimal point, no comma.
        intPart = groups[0];
        fraction = groups[1];
    } else {
        return false;
    }
    if (intPart.isEmpty() && fraction.isEmpty())
        return false;
    // Stops before the last digit, so "007" becomes "7" and "000" keeps one zero.
    qsizetype zeros = 0;
    while (zeros + 1 < intPart.size() && intPart[zeros] == QLatin1Char('0'))
        ++zeros;
    intPart = intPart.isEmpty() ? QStringLiteral("0") : intPart.mid(zeros);
    if (out)
        *out = sign + intPart + (fraction.isEmpty() ? QString() : QLatin1Char('.') + fraction);
    return true;
}

QString decimalAtScale(const QString &text, int scale)
{
    QString t = text.trimmed();
    const bool neg = t.startsWith(QLatin1Char('-'));
    if (neg || t.startsWith(QLatin1Char('+')))
        t.remove(0, 1);
    // Only the exponent form passes through a double. It is written with three decimals more than
    // asked for, so the rounding below still has a digit to look at: "1E-3" at scale 2 becomes
    // "0.00100", then "0.00".
    const qsizetype e = t.indexOf(QLatin1Char('e'), 0, Qt::CaseInsensitive);
    if (e >= 0) // exponent form
        t = QString::number(t.toDouble(), 'f', scale + 3);
    if (e < 0 && atScale(t, scale))
        return neg && !allZeros(t) ? QLatin1Char('-') + t : t;
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    QString intPart = point < 0 ? t : t.left(point);
    QString frac = point < 0 ? QString() : t.mid(point + 1);
    if (intPart.isEmpty())
        intPart = QStringLiteral("0");
    // Padding to one digit beyond the scale ensures that frac.at(scale) exists. That digit alone
    // decides the rounding, and with the sign set aside a half goes away from zero.
    frac = frac.leftJustified(scale + 1, QLatin1Char('0'));
    const bool roundUp = frac.at(scale) >= QLatin1Char('5');
    QString digits = intPart + frac.left(scale);
    if (roundUp) {
        // Carries through integer and decimal digits as one run. "9.995" at scale 2 gives "999",
        // which turns to "000" and gains a leading 1; the point, counted from the right, then
        // makes "10.00".
        qsizetype i = digits.size() - 1;
        while (i >= 0 && digits.at(i) == QLatin1Char('9'))
            digits[i--] = QLatin1Char('0');
        if (i < 0)
            digits.prepend(QLatin1Char('1'));
        else
            digits[i] = QChar(digits.at(i).unicode() + 1);
    }
    QString ip = digits.left(digits.size() - scale);
    while (ip.size() > 1 && ip.startsWith(QLatin1Char('0')))
        ip.remove(0, 1);
    if (ip.isEmpty())
        ip = QStringLiteral("0");
    QString out = scale > 0 ? ip + QLatin1Char('.') + digits.right(scale) : ip;
    // Decided after rounding, so "-0.004" at scale 2 gives "0.00" without a minus.
    if (neg && !allZeros(out))
        out.prepend(QLatin1Char('-'));
    return out;
}

bool parseDate(const QString &text, QDate *out)
{
    // d/M/yyyy: one or two digits, "/", one or two digits, "/", four digits.
    const qsizetype n = text.size();
    qsizetype i = 0;
    int parts[3] = {0, 0, 0};
    for (int p = 0; p < 3; ++p) {
        const qsizetype len = digitsAt(text, i);
        // digitsAt counts the whole run of digits, so "012/1/2016" is refused rather than cut. The
        // limit of four digits also keeps toInt() from overflowing.
        if (p < 2 ? (len < 1 || len > 2) : len != 4)
            return false;
        parts[p] = text.mid(i, len).toInt();
        i += len;
        if (p < 2) {
            if (i >= n || text[i] != QLatin1Char('/'))
                return false;
            ++i;
        }
    }
    if (i != n)
        return false;
    // The parts were read day first and QDate takes the year first. It also refuses days that do
    // not exist, such as 31/2.
    const QDate date(parts[2], parts[1], parts[0]);
    if (!date.isValid())
        return false;
    if (out)
        *out = date;
    return true;
}

QDateTime dateTime(const QDate &day, const QTime &time)
{
    // QDateTime would take an invalid time as midnight. This check keeps it invalid, and
    // parseDateTime relies on that for a clock text that does not match.
    if (!day.isValid() || !time.isValid())
        return {};
    return QDateTime(day, time, Qt::UTC);
}

QDateTime dateTime(const QDateTime &dt)
{
    if (dt.timeSpec() == Qt::UTC)
        return dt;
    // Relabels the parts instead of converting them: 10:00 local stays 10:00, where toUTC() would
    // shift it by the zone's offset.
    return dateTime(dt.date(), dt.time());
}

QDateTime parseDateTime(const QString &text, QStringView format)
{
    const qsizetype h = format.indexOf(u'h');
    if (h < 0)
        return dateTime(QDate::fromString(text, format));
    // An 'h' in first place leaves no separator before it to read.
    if (h == 0)
        return {};
    const QChar sep = format[h - 1];
    // For "dd/MM/yyyy hh:mm:ss", h is 11 and the separator is the blank at 10. The text is cut at
    // its own first blank, so the day part must not contain the separator.
    const qsizetype at = text.indexOf(sep);
    if (at < 0)
        return {};
    return dateTime(QDate::fromString(text.left(at), format.left(h - 1)),
                    QTime::fromString(text.mid(at + 1), format.mid(h)));
}

} // namespace DbText
