/*
 * Turns stored values into report text: numbers by picking a section of the format and filling its
 * placeholders with digits, dates and times by walking the format letter by letter. A number goes
 * through formatFloat(), which splits the format, tokenizes the chosen section, measures it,
 * rounds to the decimals it has and only then lays the digits out. Dates and times all end in
 * formatDateTime(), which calls itself for the letters that stand for a whole format. Both
 * display() functions choose between these paths by field type. Nothing is kept between calls; the
 * name tables are constant.
 */
#include "platform/ReportFormat.h"

#include "platform/DbText.h"

#include <QStringList>
#include <cmath>
#include <vector>

namespace ReportFormat {

namespace {

// Indexed by month - 1, and read with QString::fromUtf8 because of the accented letters.
const char *const kLongMonths[12] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                     "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
const char *const kShortMonths[12] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                      "jul", "ago", "set", "out", "nov", "dez"};
// Sunday comes first here, while QDate counts from Monday = 1, so formatDateTime() converts the
// number before asking for a name.
const char *const kLongDays[7] = {"domingo",       "segunda-feira", "terça-feira", "quarta-feira",
                                  "quinta-feira",  "sexta-feira",   "sábado"};
const char *const kShortDays[7] = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};

// Splits at ';' outside quotes.
QStringList splitSections(const QString &format)
{
    // The quotes stay in the pieces, because tokenize() must still see them to tell literal text
    // from placeholders. There is always at least one piece, even for an empty format, so
    // formatFloat() can take section 0 without a check.
    QStringList out;
    QString cur;
    QChar quote;
    for (QChar c : format) {
        // Inside quotes only the same quote character closes the text, so a ';' or the other kind
        // of quote passes through as text.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            out << cur;
            cur.clear();
            continue;
        }
        cur += c;
    }
    out << cur;
    return out;
}

// One element of a section. Only a Literal uses the text; the other kinds carry their meaning in
// the kind alone.
struct Token {
    enum Kind { Zero, Hash, Point, Comma, Literal } kind;
    QString text;
};

std::vector<Token> tokenize(const QString &section)
{
    std::vector<Token> out;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const int end = section.indexOf(c, i + 1);
            // A quote that is never closed takes the rest of the section as literal text. Setting
            // i to the closing quote lets the loop's ++i step over it.
            const int stop = end < 0 ? section.size() : end;
            out.push_back({Token::Literal, section.mid(i + 1, stop - i - 1)});
            i = stop;
        } else if (c == QLatin1Char('0')) {
            out.push_back({Token::Zero, {}});
        } else if (c == QLatin1Char('#')) {
            out.push_back({Token::Hash, {}});
        } else if (c == QLatin1Char('.')) {
            // Only the first point is the decimal point; later ones are text.
            bool seen = false;
            for (const Token &t : out)
                seen = seen || t.kind == Token::Point;
            out.push_back(seen ? Token{Token::Literal, QStringLiteral(".")} : Token{Token::Point, {}});
        } else if (c == QLatin1Char(',')) {
            out.push_back({Token::Comma, {}});
        } else {
            out.push_back({Token::Literal, QString(c)});
        }
    }
    return out;
}

// What a section asks of a number. minInt is the least count of integer digits; maxDec is where
// the value is rounded; minDec is how many decimals stay even when they are zeros. For "#,0.0#"
// that is two integer placeholders, minInt 1, maxDec 2, minDec 1 and thousands on.
struct Shape {
    int intPlaceholders = 0;
    int minInt = 0;
    int maxDec = 0;
    int minDec = 0;
    bool thousands = false;
    bool anyPlaceholder = false;
};

Shape shapeOf(const std::vector<Token> &tokens)
{
    Shape s;
    bool afterPoint = false;
    int firstZero = -1;
    int dec = 0;
    for (const Token &t : tokens) {
        switch (t.kind) {
        case Token::Zero:
        case Token::Hash:
            s.anyPlaceholder = true;
            // A '0' forces the decimals up to its own place, so the last one sets minDec: "0.0#0"
            // keeps three decimals.
            if (afterPoint) {
                ++dec;
                if (t.kind == Token::Zero)
                    s.minDec = dec;
            } else {
                // On the integer side the first '0' counts, since it and the placeholders after it
                // up to the point must print a digit: "#000000" gives 7 - 1 = 6 digits, and "0##"
                // gives 3.
                if (t.kind == Token::Zero && firstZero < 0)
                    firstZero = s.intPlaceholders;
                ++s.intPlaceholders;
            }
            break;
        case Token::Point:
            afterPoint = true;
            break;
        case Token::Comma:
            s.thousands = true;
            break;
        case Token::Literal:
            break;
        }
    }
    s.maxDec = dec;
    s.minInt = firstZero < 0 ? 0 : s.intPlaceholders - firstZero;
    return s;
}

// |value| rounded half away from zero at `decimals`, from its 15 significant
// digits, as integer digits (no leading zeros, "" for zero) and exactly
// `decimals` fraction digits.
void roundDigits(double value, int decimals, QString *intPart, QString *fracPart)
{
    const double a = std::fabs(value);
    QString sInt, sFrac;
    // Zero, infinity and NaN leave both strings empty, so they come out below as an empty integer
    // part and a fraction of zeros.
    if (std::isfinite(a) && a != 0.0) {
        // Working on the 15 digits in decimal hides the binary error. 1.005 is stored slightly
        // below that value, but its digits read 1.00500000000000, so two decimals give 1.01.
        const QString e = QString::number(a, 'e', 14); // d.dddddddddddddde+XX
        const int ePos = e.indexOf(QLatin1Char('e'));
        QString digits = e.left(ePos);
        digits.remove(QLatin1Char('.'));
        // The exponent plus one: 1234.5 is 1.2345e+03, so four digits stand before the point. 0.05
        // is 5e-02, which gives -1, and one zero is then put in front of the fraction digits.
        // Numbers longer than 15 integer digits are filled up with zeros.
        const int intLen = e.mid(ePos + 1).toInt() + 1; // digits before the point
        if (intLen > 0) {
            sInt = digits.left(intLen);
            if (sInt.size() < intLen)
                sInt += QString(intLen - sInt.size(), QLatin1Char('0'));
            sFrac = digits.mid(intLen);
        } else {
            sFrac = QString(-intLen, QLatin1Char('0')) + digits;
        }
    }
    // Only the first dropped digit decides. The sign was removed above, so a five rounds away from
    // zero for negative values too.
    bool up = false;
    if (sFrac.size() > decimals) {
        up = sFrac.at(decimals) >= QLatin1Char('5');
        sFrac.truncate(decimals);
    }
    while (sFrac.size() < decimals)
        sFrac += QLatin1Char('0');
    // Integer and fraction digits are joined so that a carry can run across the point. 999.995 at
    // two decimals becomes 99999 plus one: every 9 turns to 0, a 1 goes in front, and 100000
    // splits again into 1000 and 00.
    QString all = sInt + sFrac;
    if (up) {
        int i = all.size() - 1;
        while (i >= 0 && all.at(i) == QLatin1Char('9')) {
            all[i] = QLatin1Char('0');
            --i;
        }
        if (i >= 0)
            all[i] = QChar(all.at(i).unicode() + 1);
        else
            all.prepend(QLatin1Char('1'));
    }
    // The fraction is always the last `decimals` characters, so the split holds even when the
    // carry made the string longer.
    QString ip = all.left(all.size() - decimals);
    int z = 0;
    while (z < ip.size() && ip.at(z) == QLatin1Char('0'))
        ++z;
    *intPart = ip.mid(z);
    *fracPart = all.right(decimals);
}

QString formatSection(const std::vector<Token> &tokens, const Shape &s, const QString &intIn, QString frac)
{
    // Zeros added here count as digits from now on and are grouped too: "0,000" with 42 prints
    // "0.042".
    QString digits = intIn;
    if (digits.size() < s.minInt)
        digits = QString(s.minInt - digits.size(), QLatin1Char('0')) + digits;
    // Trailing zeros go only down to minDec. With "0.##", 1.50 prints as "1,5" and 2.00 as "2",
    // without a comma because the fraction is then empty.
    while (frac.size() > s.minDec && frac.endsWith(QLatin1Char('0')))
        frac.chop(1);

    QString out;
    const int n = digits.size();
    // Positive when the number has more digits than placeholders, negative when it has fewer.
    // Placeholder p shows digit p + extra, which lines the number up at the right.
    const int extra = n - s.intPlaceholders;
    // Writes one digit, and a thousands point after it when the digits still to come are a
    // multiple of three. The last digit never gets one.
    auto putDigit = [&](int idx) {
        out += digits.at(idx);
        const int fromRight = n - 1 - idx;
        if (s.thousands && fromRight > 0 && fromRight % 3 == 0)
            out += QLatin1Char('.');
    };
    int p = 0; // integer placeholder index
    int q = 0; // fraction placeholder index
    bool afterPoint = false;
    bool intDone = false;
    auto flushIntegerIfNone = [&]() {
        // A format without integer placeholders still shows the integer
        // digits, in front of the decimal point.
        if (!intDone && s.intPlaceholders == 0) {
            for (int i = 0; i < n; ++i)
                putDigit(i);
            intDone = true;
        }
    };
    for (const Token &t : tokens) {
        switch (t.kind) {
        case Token::Zero:
        case Token::Hash:
            if (afterPoint) {
                if (q < frac.size())
                    out += frac.at(q);
                ++q;
            } else {
                // The first placeholder also takes the digits that have no placeholder, so a
                // number is never cut. "#,0" with 1234 has extra 2: the '#' prints "1.23" and the
                // '0' prints "4". With too few digits the leading placeholders print nothing.
                if (p == 0 && extra > 0) {
                    for (int i = 0; i <= extra && i < n; ++i)
                        putDigit(i);
                } else if (p + extra >= 0 && p + extra < n) {
                    putDigit(p + extra);
                }
                ++p;
                if (p == s.intPlaceholders)
                    intDone = true;
            }
            break;
        // The integer digits must be out before the comma: ".00" with 12.5 has no integer
        // placeholder and prints "12,50".
        case Token::Point:
            flushIntegerIfNone();
            afterPoint = true;
            if (!frac.isEmpty())
                out += QLatin1Char(',');
            break;
        case Token::Comma:
            break;
        // Literals print where they stand, also between digits: "000-00" with 12345 gives
        // "123-45".
        case Token::Literal:
            out += t.text;
            break;
        }
    }
    if (!afterPoint)
        flushIntegerIfNone();
    return out;
}

// Pads with zeros but never cuts: width 1 gives "5" and "12", width 2 gives "05" and "12".
QString pad(int v, int width) { return QString::number(v).rightJustified(width, QLatin1Char('0')); }

} // namespace

// A month outside 1..12 gives an empty string instead of an index outside the table; the other
// name functions do the same.
QString longMonthName(int month)
{
    return month >= 1 && month <= 12 ? QString::fromUtf8(kLongMonths[month - 1]) : QString();
}
QString shortMonthName(int month)
{
    return month >= 1 && month <= 12 ? QString::fromUtf8(kShortMonths[month - 1]) : QString();
}
QString longDayName(int d) { return d >= 1 && d <= 7 ? QString::fromUtf8(kLongDays[d - 1]) : QString(); }
QString shortDayName(int d) { return d >= 1 && d <= 7 ? QString::fromUtf8(kShortDays[d - 1]) : QString(); }

QString formatFloat(const QString &format, double value)
{
    const QStringList sections = splitSections(format);
    int chosen = 0;
    bool minus = false;
    // An empty second section, as in "0.00;;-", counts as absent: the first one is used and a
    // minus is put in front.
    if (value < 0) {
        if (sections.size() >= 2 && !sections.at(1).isEmpty())
            chosen = 1;
        else
            minus = true;
    }
    std::vector<Token> tokens = tokenize(sections.at(chosen));
    Shape shape = shapeOf(tokens);
    QString ip, fp;
    roundDigits(value, shape.maxDec, &ip, &fp);
    // Zero is judged after rounding, with the decimals of the section chosen so far: -0.004 in
    // "0.00" is zero and loses its minus.
    bool isZero = ip.isEmpty();
    for (QChar c : fp)
        isZero = isZero && c == QLatin1Char('0');
    if (isZero) {
        minus = false;
        // Another section may have other decimals, so the tokens, the shape and the digits must be
        // replaced together; formatSection() relies on their matching.
        if (sections.size() >= 3 && !sections.at(2).isEmpty()) {
            tokens = tokenize(sections.at(2));
            shape = shapeOf(tokens);
            roundDigits(0.0, shape.maxDec, &ip, &fp);
        } else if (chosen == 1) {
            // A negative that rounds to zero prints as zero would.
            tokens = tokenize(sections.at(0));
            shape = shapeOf(tokens);
            roundDigits(0.0, shape.maxDec, &ip, &fp);
        }
    }
    // A section of pure text prints just that text, with neither digits nor a minus.
    if (!shape.anyPlaceholder) {
        QString lit;
        for (const Token &t : tokens)
            if (t.kind == Token::Literal)
                lit += t.text;
        return lit;
    }
    // The minus goes before the literals as well: "R$0.00" with -5 prints "-R$5,00".
    const QString body = formatSection(tokens, shape, ip, fp);
    return minus ? QLatin1Char('-') + body : body;
}

QString formatDateTime(const QString &format, const QDateTime &value)
{
    const QDate date = value.date();
    const QTime time = value.time();
    if (format.isEmpty())
        return formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), value);
    QString out;
    // Tells whether an 'm' means minutes. Literals and quoted text leave it alone, so in "hh:mm"
    // the ':' does not hide the hour; the other date and time letters clear it.
    bool lastWasHour = false;
    const int n = format.size();
    for (int i = 0; i < n;) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const int end = format.indexOf(c, i + 1);
            const int stop = end < 0 ? n : end;
            out += format.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        // Tested before the letters are counted, since the 'm' in it would otherwise print as a
        // month or as minutes.
        if (format.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            out += time.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
            i += 5;
            continue;
        }
        // Letters count in either case, and a run of the same letter is one token whose length
        // picks the form.
        const QChar lc = c.toLower();
        int count = 1;
        while (i + count < n && format.at(i + count).toLower() == lc)
            ++count;
        bool isToken = true;
        switch (lc.unicode()) {
        // QDate numbers Monday 1 to Sunday 7; % 7 + 1 turns that into Sunday 1 to Saturday 7 for
        // the name tables. Five or more letters expand to a whole format, which holds no run that
        // long, so the recursion ends.
        case 'd':
            if (count <= 2)
                out += pad(date.day(), count);
            else if (count == 3)
                out += shortDayName(date.dayOfWeek() % 7 + 1);
            else if (count == 4)
                out += longDayName(date.dayOfWeek() % 7 + 1);
            else if (count == 5)
                out += formatDate(QStringLiteral("dd/mm/yyyy"), date);
            else
                out += formatDate(QStringLiteral("dddd, d 'de' mmmm 'de' yyyy"), date);
            lastWasHour = false;
            break;
        // Only one or two letters can mean minutes; "mmm" and longer give the month name even
        // right after an hour.
        case 'm':
            if (lastWasHour && count <= 2)
                out += pad(time.minute(), count);
            else if (count <= 2)
                out += pad(date.month(), count);
            else if (count == 3)
                out += shortMonthName(date.month());
            else
                out += longMonthName(date.month());
            lastWasHour = false;
            break;
        // One or two letters give the last two digits, so 2005 prints "05"; three or more give the
        // full year.
        case 'y':
            out += count <= 2 ? pad(date.year() % 100, 2) : pad(date.year(), 4);
            lastWasHour = false;
            break;
        case 'h':
            out += pad(time.hour(), qMin(count, 2));
            lastWasHour = true;
            break;
        case 'n':
            out += pad(time.minute(), qMin(count, 2));
            lastWasHour = false;
            break;
        case 's':
            out += pad(time.second(), qMin(count, 2));
            lastWasHour = false;
            break;
        // Seven milliseconds print as "7" with z or zz and as "007" from zzz on.
        case 'z':
            out += count >= 3 ? pad(time.msec(), 3) : QString::number(time.msec());
            lastWasHour = false;
            break;
        case 't':
            out += count == 1 ? formatTime(QStringLiteral("hh:nn"), time) : formatTime(QStringLiteral("hh:nn:ss"), time);
            lastWasHour = false;
            break;
        case 'c':
            out += formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), value);
            lastWasHour = false;
            break;
        default:
            isToken = false;
            break;
        }
        // A character that is no token goes out as written and singly, so its original case is
        // kept.
        if (!isToken) {
            out += c;
            i += 1;
        } else {
            i += count;
        }
    }
    return out;
}

QString formatDate(const QString &format, const QDate &value)
{
    return formatDateTime(format, DbText::dateTime(value));
}

QString formatTime(const QString &format, const QTime &value)
{
    // formatDateTime() takes date and time together, so the time is joined to a fixed day. That
    // day shows only if the format contains date letters.
    return formatDateTime(format, DbText::dateTime(QDate(1899, 12, 30), value));
}

QString display(const QVariant &value, FieldType type, const QString &format)
{
    // Must come before the conversions, which would turn a null number into 0 instead of a blank.
    if (!value.isValid() || value.isNull())
        return {};
    switch (type) {
    case FieldType::Integer:
        // With a format the integer passes through a double, which is exact up to 2^53.
        return format.isEmpty() ? QString::number(value.toLongLong()) : formatFloat(format, value.toDouble());
    case FieldType::Float:
    case FieldType::Bcd: {
        const double d = type == FieldType::Bcd ? value.toString().toDouble() : value.toDouble();
        if (!format.isEmpty())
            return formatFloat(format, d);
        // Fifteen significant digits hide the binary noise: 0.1 + 0.2 prints "0,3".
        QString s = QString::number(d, 'g', 15);
        s.replace(QLatin1Char('.'), QLatin1Char(','));
        return s;
    }
    case FieldType::Date:
        return formatDate(format.isEmpty() ? QStringLiteral("dd/mm/yyyy") : format, value.toDate());
    case FieldType::Time:
        return formatTime(format.isEmpty() ? QStringLiteral("hh:nn:ss") : format, value.toTime());
    case FieldType::DateTime:
        return formatDateTime(format.isEmpty() ? QStringLiteral("dd/mm/yyyy hh:nn:ss") : format,
                              value.toDateTime());
    case FieldType::Boolean:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Blob:
        return {};
    case FieldType::String:
        break;
    }
    return value.toString();
}

QString display(const Field &field, const QString &format)
{
    if (field.IsNull())
        return {};
    // These types use the field's own text and ignore the format; the rest go through the QVariant
    // version above, except blobs.
    if (field.DataType() == FieldType::String || field.DataType() == FieldType::Boolean)
        return field.AsString();
    if (field.DataType() == FieldType::Blob) { // a long text prints; a binary value does not
        bool ok = false;
        return DbText::utf8Text(field.AsBytes(), &ok);
    }
    return display(field.Value(), field.DataType(), format);
}

} // namespace ReportFormat
