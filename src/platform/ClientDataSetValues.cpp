// ClientDataSet: value conversion. Stored values to QVariants and back, any
// value to a field's type, the text the program shows, and the typed access of
// Field and RecordView.
#include "platform/ClientDataSetDetail.h"

#include "platform/DbText.h"

#include <charconv>
#include <cmath>

using namespace CdsDetail;

namespace {

// Subtracted from a Julian day to get a date number: 1/1/2000 is Julian day 2451545, which gives
// 36526.
constexpr qint64 kDateZeroJd = 2415019; // 30/12/1899, day 0 of the workstation's date numbers

// The size counts characters for Latin-1 and UTF-16 units otherwise. Null and raw cells give a
// null string.
QString textOf(const CellRef &c)
{
    if (c.kind == CellRef::Latin1)
        return QString::fromLatin1(c.data, c.size);
    if (c.kind == CellRef::Utf16)
        return QString(reinterpret_cast<const QChar *>(c.data), c.size);
    return {};
}

} // namespace

namespace CdsDetail {

// Reverses encodeValue, and the two must agree on the layout of each type. A null cell becomes an
// invalid QVariant, the sign for null throughout these conversions.
QVariant decodeCell(FieldType t, const CellRef &c)
{
    if (c.kind == CellRef::Null)
        return {};
    switch (t) {
    case FieldType::String:
    case FieldType::Bcd:
        // Decimals are handed out as text, so no digit is lost in a double.
        return textOf(c);
    case FieldType::Integer:
        return QVariant(readRaw<qint32>(c.data));
    case FieldType::Float:
        return QVariant(readRaw<double>(c.data));
    case FieldType::Date:
        // Numbers are read through readRaw, which copies the bytes, because a value can start at
        // any offset in the payload and need not be aligned.
        return QVariant(QDate::fromJulianDay(readRaw<qint64>(c.data)));
    case FieldType::Time:
        return QVariant(QTime::fromMSecsSinceStartOfDay(readRaw<qint32>(c.data)));
    case FieldType::DateTime:
        // Twelve bytes: the Julian day in the first eight, the milliseconds of the day in the next
        // four.
        return QVariant(DbText::dateTime(QDate::fromJulianDay(readRaw<qint64>(c.data)),
                                         QTime::fromMSecsSinceStartOfDay(readRaw<qint32>(c.data + 8))));
    case FieldType::Blob:
        return QVariant(QByteArray(c.data, c.size));
    case FieldType::Boolean:
        return QVariant(*c.data != 0);
    }
    return {};
}

// `v` already has the field's type (see convertValue).
void encodeValue(Encoder &enc, int i, FieldType t, const QVariant &v)
{
    if (!v.isValid())
        return enc.setNull(i);
    switch (t) {
    case FieldType::String:
    case FieldType::Bcd: {
        // A QString is read in place inside the variant, which saves a copy. setUtf16 stores it
        // one byte per character when no unit exceeds 0xFF, and an empty text as null.
        if (v.typeId() == QMetaType::QString) {
            const QString &s = *static_cast<const QString *>(v.constData());
            return enc.setUtf16(i, reinterpret_cast<const char16_t *>(s.utf16()), s.size());
        }
        const QString s = v.toString();
        return enc.setUtf16(i, reinterpret_cast<const char16_t *>(s.utf16()), s.size());
    }
    case FieldType::Integer: {
        const qint32 x = v.toInt();
        return enc.setRaw(i, &x, sizeof x);
    }
    case FieldType::Float: {
        const double x = v.toDouble();
        return enc.setRaw(i, &x, sizeof x);
    }
    case FieldType::Date: {
        const QDate d = v.toDate();
        // An invalid date has no Julian day worth storing, so it becomes null; times and
        // date-times are treated alike.
        if (!d.isValid())
            return enc.setNull(i);
        const qint64 jd = d.toJulianDay();
        return enc.setRaw(i, &jd, sizeof jd);
    }
    case FieldType::Time: {
        const QTime tm = v.toTime();
        if (!tm.isValid())
            return enc.setNull(i);
        const qint32 ms = tm.msecsSinceStartOfDay();
        return enc.setRaw(i, &ms, sizeof ms);
    }
    case FieldType::DateTime: {
        // The day and clock time it carries (see DbText::dateTime).
        const QDateTime dt = v.toDateTime();
        const QDate d = dt.date();
        if (!d.isValid())
            return enc.setNull(i);
        // Packed by hand, since a struct of both numbers would usually be padded to 16 bytes,
        // while decodeCell and compareCells expect the time at byte 8.
        char raw[12];
        const qint64 jd = d.toJulianDay();
        const qint32 ms = dt.time().msecsSinceStartOfDay();
        std::memcpy(raw, &jd, 8);
        std::memcpy(raw + 8, &ms, 4);
        return enc.setRaw(i, raw, sizeof raw);
    }
    case FieldType::Blob: {
        const QByteArray b = v.toByteArray();
        // An empty array is stored as null, because setRaw takes a length of zero that way.
        return enc.setRaw(i, b.constData(), b.size());
    }
    case FieldType::Boolean: {
        // False takes a byte of its own and so stays distinct from null.
        const char x = v.toBool() ? 1 : 0;
        return enc.setRaw(i, &x, 1);
    }
    }
}

} // namespace CdsDetail

namespace {

// Checks the shape and normalises the text without going through a number, so the digits stay
// exact: " +12,50 " gives "12.50". "1.234,50" fails on its second mark, and on failure `out` is
// left alone.
bool parseDecimalText(const QString &in, QString *out)
{
    // Optional sign, digits, optional point or comma and digits.
    QString s = in.trimmed();
    if (s.isEmpty())
        return false;
    qsizetype i = 0;
    if (s[0] == u'-' || s[0] == u'+')
        ++i;
    bool digits = false, sep = false;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        // isDigit also accepts the digits of other scripts; the limit keeps to ASCII, which the
        // comparison of decimals by bytes relies on.
        if (c.isDigit() && c.unicode() < 0x80) {
            digits = true;
        } else if ((c == u'.' || c == u',') && !sep) {
            sep = true;
            s[i] = u'.';
        } else {
            return false;
        }
    }
    // Turns away a lone sign or mark, such as "-" or ",".
    if (!digits)
        return false;
    if (s.startsWith(u'+'))
        s.remove(0, 1);
    *out = s;
    return true;
}

QString decimalFromDouble(double d)
{
    char buf[400];
    // Without a precision, to_chars writes the shortest digits that read back as the same double,
    // and the fixed format keeps exponents out: 0.1 gives "0.1". The largest double has 309 digits
    // before the point, so the buffer has room.
    const auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed);
    return QString::fromLatin1(buf, r.ptr - buf);
}

// True/False, T/F, S/N (sim/não) and 1/0, any letter case, blanks around.
bool parseBoolText(const QString &s, bool *out)
{
    // The whole text has to equal one of the words, so "yes" and "10" are not recognised. `out` is
    // written just when the result is true.
    const QString t = s.trimmed();
    for (const char *yes : {"True", "T", "S", "1"}) {
        if (t.compare(QLatin1String(yes), Qt::CaseInsensitive) == 0) {
            *out = true;
            return true;
        }
    }
    for (const char *no : {"False", "F", "N", "0"}) {
        if (t.compare(QLatin1String(no), Qt::CaseInsensitive) == 0) {
            *out = false;
            return true;
        }
    }
    return false;
}

QTime parseTimeText(const QString &s)
{
    for (const char *fmt : {"h:mm:ss", "h:mm", "h:mm:ss.zzz"}) {
        // A format has to fit the whole text, so "14:30" fails the first and is taken by the
        // second as 14:30:00. When none fits, the caller gets an invalid time.
        const QTime t = QTime::fromString(s, QLatin1String(fmt));
        if (t.isValid())
            return t;
    }
    return {};
}

QDateTime parseDateTimeText(const QString &s)
{
    const QString t = s.trimmed();
    // Splits at the first blank, with the date before it and the time after it. The second trim
    // allows several blanks between them.
    const qsizetype sp = t.indexOf(u' ');
    QDate d;
    if (!DbText::parseDate(sp < 0 ? t : t.left(sp), &d))
        return {};
    if (sp < 0)
        return DbText::dateTime(d);
    // A time that cannot be read makes the whole value invalid instead of falling back to the date
    // alone.
    const QTime tm = parseTimeText(t.mid(sp + 1).trimmed());
    if (!tm.isValid())
        return {};
    return DbText::dateTime(d, tm);
}

// A text; its shown form for any other value; empty is null.
QVariant asString(const FieldDef &f, const QVariant &v, bool cut)
{
    QString s = v.typeId() == QMetaType::QString ? v.toString() : DbText::display(v);
    // Blanks are not trimmed, so a text of spaces is a value and not null.
    if (s.isEmpty())
        return {};
    // A size of zero or less means no limit; otherwise the size counts UTF-16 units. With size 3,
    // "Maria" becomes "Mar".
    if (cut && f.size > 0 && s.size() > f.size)
        s.truncate(f.size);
    return s;
}

// A 32-bit integer from a text, a number (rounded) or a boolean; out of
// range raises naming the field.
QVariant asInteger(const FieldDef &f, const QVariant &v)
{
    const int id = v.typeId();
    qint64 x = 0;
    switch (id) {
    case QMetaType::QString: {
        const QString s = v.toString().trimmed();
        if (s.isEmpty())
            return {};
        bool ok = false;
        // A text must be a whole number: "12.5" raises, whereas the double 12.6 is rounded to 13
        // below.
        x = s.toLongLong(&ok);
        if (!ok)
            throw EConvertError::notInteger(v.toString());
        break;
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        // Checked before rounding, since a double beyond the 64-bit range (about 9.22e18), an
        // infinity or a NaN has no valid qint64 result.
        if (!std::isfinite(d) || std::fabs(d) > 9e18)
            throw EDatabaseError(DbText::floatText(d) + QStringLiteral(" is not a valid value for field '") +
                                 f.name + QStringLiteral("'. The allowed range is -2147483648 to 2147483647"));
        x = qRound64(d);
        break;
    }
    case QMetaType::Bool:
        x = v.toBool() ? 1 : 0;
        break;
    default: {
        bool ok = false;
        x = v.toLongLong(&ok);
        if (!ok)
            throw EConvertError::notInteger(DbText::display(v));
    }
    }
    // Each branch leaves a 64-bit number, so 3000000000 gets this far and is refused here instead
    // of wrapping round.
    if (x < std::numeric_limits<qint32>::min() || x > std::numeric_limits<qint32>::max())
        throw EDatabaseError(QString::number(x) + QStringLiteral(" is not a valid value for field '") + f.name +
                             QStringLiteral("'. The allowed range is -2147483648 to 2147483647"));
    return QVariant(qint32(x));
}

// A double from a text in either decimal mark or from a number.
QVariant asFloat(const QVariant &v)
{
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString();
        // An empty text is null; one made of blanks goes to the parser.
        if (s.isEmpty())
            return {};
        double d = 0;
        if (!DbText::parseFloat(s, &d))
            throw EConvertError::notNumber(s);
        return d;
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        throw EConvertError::notNumber(DbText::display(v));
    return d;
}

// An exact decimal, kept as its text with a point.
QVariant asDecimal(const QVariant &v)
{
    const int id = v.typeId();
    if (id == QMetaType::QString) {
        const QString s = v.toString();
        if (s.trimmed().isEmpty())
            return {};
        QString norm;
        // Tried first, because it keeps the digits as typed: "0.10" stays "0.10". Just the texts
        // it refuses go through a double, which may round them.
        if (parseDecimalText(s, &norm))
            return norm;
        double d = 0;
        if (DbText::parseFloat(s, &d))
            return decimalFromDouble(d);
        throw EConvertError::notNumber(s);
    }
    if (id == QMetaType::Double || id == QMetaType::Float)
        return decimalFromDouble(v.toDouble());
    bool ok = false;
    // Values that are neither text nor floating point are taken as whole 64-bit numbers.
    const qint64 x = v.toLongLong(&ok);
    if (!ok)
        throw EConvertError::notNumber(DbText::display(v));
    return QString::number(x);
}

// A date from a date, the date of a date and time, or a text.
QVariant asDate(const QVariant &v)
{
    const int id = v.typeId();
    if (id == QMetaType::QDate) {
        const QDate d = v.toDate();
        return d.isValid() ? QVariant(d) : QVariant();
    }
    if (id == QMetaType::QDateTime) {
        // The time of day is dropped, and an invalid date becomes null instead of raising.
        const QDate d = v.toDateTime().date();
        return d.isValid() ? QVariant(d) : QVariant();
    }
    // Any other type is read through its text form; a blank one is null and an unreadable one
    // raises, quoting the text untrimmed.
    const QString s = v.toString().trimmed();
    if (s.isEmpty())
        return {};
    QDate d;
    if (!DbText::parseDate(s, &d))
        throw EConvertError::notDate(v.toString());
    return d;
}

// A time from a time, the time of a date and time, or a text.
QVariant asTime(const QVariant &v)
{
    const int id = v.typeId();
    if (id == QMetaType::QTime) {
        const QTime t = v.toTime();
        return t.isValid() ? QVariant(t) : QVariant();
    }
    if (id == QMetaType::QDateTime) {
        // Keeps the clock time and drops the day. As with dates, an invalid time is null while a
        // text that cannot be read raises.
        const QTime t = v.toDateTime().time();
        return t.isValid() ? QVariant(t) : QVariant();
    }
    const QString s = v.toString().trimmed();
    if (s.isEmpty())
        return {};
    const QTime t = parseTimeText(s);
    if (!t.isValid())
        throw EConvertError::notTime(v.toString());
    return t;
}

// A date and time from one (its day and clock time, whatever its zone), from
// a date (at midnight) or from a text; see DbText::dateTime.
QVariant asDateTime(const QVariant &v)
{
    const int id = v.typeId();
    if (id == QMetaType::QDateTime) {
        // Dates and date-times both pass through DbText::dateTime, so the results share one form
        // whatever the source.
        const QDateTime dt = DbText::dateTime(v.toDateTime());
        return dt.isValid() ? QVariant(dt) : QVariant();
    }
    if (id == QMetaType::QDate) {
        const QDateTime dt = DbText::dateTime(v.toDate());
        return dt.isValid() ? QVariant(dt) : QVariant();
    }
    const QString s = v.toString().trimmed();
    if (s.isEmpty())
        return {};
    const QDateTime dt = parseDateTimeText(s);
    if (!dt.isValid())
        throw EConvertError::notDateTime(v.toString());
    return dt;
}

// Bytes as they stand; a text (a memo's) gives the bytes a long text column
// takes from the connection, which the field's text reads back (DbText).
QVariant asBlob(const QVariant &v)
{
    const QByteArray b =
        v.typeId() == QMetaType::QByteArray ? v.toByteArray() : DbText::longTextBytes(v.toString());
    // Empty bytes and an empty text both become null, in keeping with setRaw, which cannot store
    // an empty value.
    if (b.isEmpty())
        return {};
    return b;
}

// A boolean from a boolean, a text (see parseBoolText) or a number.
QVariant asBoolean(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::QString: {
        const QString s = v.toString();
        // A blank text is null and not false; a text outside the known words raises.
        if (s.trimmed().isEmpty())
            return {};
        bool b = false;
        if (!parseBoolText(s, &b))
            throw EConvertError::notBoolean(s);
        return b;
    }
    default: { // numbers: anything but zero is true
        bool ok = false;
        const double d = v.toDouble(&ok);
        // NaN has to be refused by name, as it differs from zero and would otherwise count as
        // true.
        if (!ok || std::isnan(d))
            throw EConvertError::notBoolean(DbText::display(v));
        return d != 0;
    }
    }
}

} // namespace

// A value of any type as the field stores it; invalid for null. Texts are cut
// to the field's size when `cut` (assignment; a search key is not cut).
QVariant CdsDetail::convertValue(const FieldDef &f, const QVariant &v, bool cut)
{
    // Handles null for all types at once, so the functions below deal with real values; they may
    // still return null, for an empty text for example.
    if (!v.isValid() || v.isNull())
        return {};
    switch (f.type) {
    case FieldType::String:
        return asString(f, v, cut);
    case FieldType::Integer:
        return asInteger(f, v);
    case FieldType::Float:
        return asFloat(v);
    case FieldType::Bcd: {
        // A field of a known scale holds every value at it: what the program
        // computes shows as the column keeps it ("120,00").
        const QVariant d = asDecimal(v);
        // A negative scale means none is known, and the decimal keeps the digits it came with.
        return f.scale >= 0 && d.isValid() ? QVariant(DbText::decimalAtScale(d.toString(), f.scale)) : d;
    }
    case FieldType::Date:
        return asDate(v);
    case FieldType::Time:
        return asTime(v);
    case FieldType::DateTime:
        return asDateTime(v);
    case FieldType::Blob:
        return asBlob(v);
    case FieldType::Boolean:
        return asBoolean(v);
    }
    return {};
}

namespace {

// Gives the text that the Field and RecordView readers share, so both show a value alike. Null
// shows as an empty text.
QString displayText(FieldType t, const QVariant &v)
{
    if (!v.isValid())
        return {};
    if (t == FieldType::String)
        return v.toString();
    if (t == FieldType::Bcd)
        return DbText::numericText(v.toString());
    if (t == FieldType::Boolean)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return DbText::display(v);
}

// A value as a number of the given field type (dates as days since
// 30/12/1899, as the program counts them).
double floatOf(FieldType t, const QVariant &v)
{
    // Null counts as 0, so a caller that must tell the two apart has to ask for null first.
    if (!v.isValid())
        return 0;
    switch (t) {
    case FieldType::Integer:
    case FieldType::Float:
        return v.toDouble();
    case FieldType::Bcd:
        return v.toString().toDouble();
    case FieldType::Date:
        return double(v.toDate().toJulianDay() - kDateZeroJd);
    case FieldType::Time:
        // The time is a fraction of the 86400000 milliseconds of a day: 06:00 is 21600000 of them,
        // or 0.25.
        return v.toTime().msecsSinceStartOfDay() / 86400000.0;
    case FieldType::DateTime: {
        const QDateTime dt = v.toDateTime();
        // Day number plus day fraction: 1/1/2000 06:00 gives 36526.25.
        return double(dt.date().toJulianDay() - kDateZeroJd) + dt.time().msecsSinceStartOfDay() / 86400000.0;
    }
    // Texts, booleans and blobs are parsed from their shown form and raise when that is not a
    // number.
    default: {
        double d = 0;
        const QString s = displayText(t, v);
        if (!DbText::parseFloat(s, &d))
            throw EConvertError::notNumber(s);
        return d;
    }
    }
}

// The first `maxChars` characters of `text`, *length its whole length.
QString cut(const QString &text, qsizetype maxChars, qsizetype *length)
{
    *length = text.size();
    return text.size() > maxChars ? text.left(maxChars) : text;
}

// The first `max` characters of a stored text, and its whole length.
QString textPrefix(const CellRef &c, qsizetype max, qsizetype *length)
{
    *length = c.size;
    // Decodes just the part asked for, so a long stored text is not built whole to show its
    // beginning.
    if (c.kind == CellRef::Latin1)
        return QString::fromLatin1(c.data, std::min(c.size, max));
    const char16_t *u = reinterpret_cast<const char16_t *>(c.data);
    qsizetype n = std::min(c.size, max);
    // The cut may fall inside a surrogate pair: with a limit of 3 and a pair in units 3 and 4, two
    // units are returned. `length` still reports the full size.
    if (n < c.size && n > 0 && QChar::isHighSurrogate(u[n - 1]))
        --n; // not half a character
    return QString(reinterpret_cast<const QChar *>(u), n);
}

} // namespace

// ---------------------------------------------------------------------------
// Field
// ---------------------------------------------------------------------------

const QString &Field::FieldName() const { return m_ds->m_defs[size_t(m_index)].name; }
FieldType Field::DataType() const { return m_ds->m_defs[size_t(m_index)].type; }
int Field::Size() const { return m_ds->m_defs[size_t(m_index)].size; }
bool Field::FixedChar() const { return m_ds->m_defs[size_t(m_index)].fixedChar; }
const FieldDef &Field::Def() const { return m_ds->m_defs[size_t(m_index)]; }

// Null is an invalid variant, so false, 0 and an empty-looking text of blanks are not null.
bool Field::IsNull() const { return !m_ds->fieldValue(m_index).isValid(); }
QVariant Field::Value() const { return m_ds->fieldValue(m_index); }

void Field::SetValue(const QVariant &v)
{
    // The buffer is asked for before the conversion. If the conversion throws, the assignment does
    // not take place and the field keeps its value.
    std::vector<QVariant> *b = m_ds->bufferForWrite(m_index);
    (*b)[size_t(m_index)] = m_ds->convertIn(m_index, v);
}

void Field::Clear() { SetValue(QVariant()); }

QString Field::AsString() const { return displayText(DataType(), Value()); }

QString Field::AsString(qsizetype maxChars, qsizetype *length) const
{
    // A negative limit counts as zero: the text comes back empty, but `length` is still filled in.
    maxChars = std::max<qsizetype>(maxChars, 0);
    CellRef c;
    // Takes the short way when the current value can be read as a stored cell. Otherwise the whole
    // shown text is built and then cut.
    if (DataType() == FieldType::String && m_ds->currentCell(m_index, &c))
        return textPrefix(c, maxChars, length);
    return cut(AsString(), maxChars, length);
}

void Field::SetAsString(const QString &s)
{
    const FieldDef &d = m_ds->m_defs[size_t(m_index)];
    if (d.type != FieldType::String) {
        // For other types an empty text means null, decided here before any parsing; the rest is
        // converted by SetValue and may raise.
        SetValue(s.isEmpty() ? QVariant() : QVariant(s));
        return;
    }
    // A text into a text field: only the cut to its size (as SetValue).
    std::vector<QVariant> *b = m_ds->bufferForWrite(m_index);
    // Follows asString: an empty text is null, a longer one is cut to the size.
    if (s.isEmpty())
        (*b)[size_t(m_index)] = QVariant();
    else
        (*b)[size_t(m_index)] = QVariant(d.size > 0 && s.size() > d.size ? s.left(d.size) : s);
}

qint32 Field::AsInteger() const
{
    const QVariant v = Value();
    // Null reads as 0, as it does in AsFloat.
    if (!v.isValid())
        return 0;
    switch (DataType()) {
    case FieldType::Integer:
        return v.toInt();
    case FieldType::Boolean:
        return v.toBool() ? 1 : 0;
    case FieldType::Float:
    case FieldType::Bcd: {
        const double d = DataType() == FieldType::Float ? v.toDouble() : v.toString().toDouble();
        if (!(std::fabs(d) < 2147483648.0))
            throw EConvertError::notInteger(AsString());
        return qint32(qRound64(d));
    }
    default: {
        bool ok = false;
        // Text, blob, date and time fields are read through their shown text, so " 42 " gives 42,
        // while a text that is no whole 32-bit number raises.
        const qint64 x = AsString().trimmed().toLongLong(&ok);
        if (!ok || x < std::numeric_limits<qint32>::min() || x > std::numeric_limits<qint32>::max())
            throw EConvertError::notInteger(AsString());
        return qint32(x);
    }
    }
}

void Field::SetAsInteger(qint32 v) { SetValue(QVariant(v)); }

bool Field::AsBoolean() const
{
    const QVariant v = Value();
    // Null reads as false.
    if (!v.isValid())
        return false;
    switch (DataType()) {
    case FieldType::Boolean:
        return v.toBool();
    case FieldType::Integer:
        return v.toInt() != 0;
    case FieldType::Float:
        return v.toDouble() != 0;
    case FieldType::Bcd:
        // Compared as a decimal and not as text, so "0.00" and "-0" are both false and "0.01" is
        // true.
        return compareDecimal(v.toString().toLatin1(), "0") != 0;
    default: {
        bool b = false;
        // Other types must show one of the words parseBoolText knows, or the call raises.
        if (!parseBoolText(AsString(), &b))
            throw EConvertError::notBoolean(AsString());
        return b;
    }
    }
}

void Field::SetAsBoolean(bool v) { SetValue(QVariant(v)); }

double Field::AsFloat() const { return floatOf(DataType(), Value()); }

void Field::SetAsFloat(double v) { SetValue(QVariant(v)); }

QDate Field::AsDate() const
{
    const QVariant v = Value();
    // Null gives an invalid QDate and no error; an error is kept for a value that cannot be read
    // as a date.
    if (!v.isValid())
        return {};
    switch (DataType()) {
    case FieldType::Date:
        return v.toDate();
    case FieldType::DateTime:
        return v.toDateTime().date();
    default: {
        // A text field is parsed on each call, and its stored value stays a text.
        QDate d;
        if (!DbText::parseDate(AsString().trimmed(), &d))
            throw EConvertError::notDate(AsString());
        return d;
    }
    }
}

// An invalid date clears the field instead of raising; the time and date-time setters do the same.
void Field::SetAsDate(const QDate &d) { SetValue(d.isValid() ? QVariant(d) : QVariant()); }

QTime Field::AsTime() const
{
    const QVariant v = Value();
    if (!v.isValid())
        return {};
    switch (DataType()) {
    case FieldType::Time:
        return v.toTime();
    case FieldType::DateTime:
        // Gives the clock time of the value and leaves its day out.
        return v.toDateTime().time();
    default: {
        const QTime t = parseTimeText(AsString().trimmed());
        if (!t.isValid())
            throw EConvertError::notTime(AsString());
        return t;
    }
    }
}

void Field::SetAsTime(const QTime &t) { SetValue(t.isValid() ? QVariant(t) : QVariant()); }

QDateTime Field::AsDateTime() const
{
    const QVariant v = Value();
    if (!v.isValid())
        return {};
    switch (DataType()) {
    case FieldType::DateTime:
        return DbText::dateTime(v.toDateTime());
    case FieldType::Date:
        // A date field reads as midnight of its day.
        return DbText::dateTime(v.toDate());
    default: {
        const QDateTime dt = parseDateTimeText(AsString());
        if (!dt.isValid())
            throw EConvertError::notDateTime(AsString());
        return dt;
    }
    }
}

void Field::SetAsDateTime(const QDateTime &dt)
{
    // Brought to the common form first, so validity is judged on the value that will be written.
    const QDateTime c = DbText::dateTime(dt);
    SetValue(c.isValid() ? QVariant(c) : QVariant());
}

QByteArray Field::AsBytes() const
{
    const QVariant v = Value();
    if (!v.isValid())
        return {};
    if (DataType() == FieldType::Blob)
        return v.toByteArray();
    // Fields of other types give their shown text in Latin-1, so a decimal yields its display form
    // and not its stored one. Characters outside Latin-1 cannot be kept.
    return AsString().toLatin1();
}

void Field::SetAsBytes(const QByteArray &b) { SetValue(b.isEmpty() ? QVariant() : QVariant(b)); }

// ---------------------------------------------------------------------------
// RecordView
// ---------------------------------------------------------------------------

QVariant RecordView::value(int fieldIndex) const
{
    // A view reads from one of two sources: a list of decoded values when it has one, else a
    // stored row block, which is decoded anew on each call. The field index is not checked.
    if (m_values)
        return (*m_values)[size_t(fieldIndex)];
    const int n = int(m_ds->m_defs.size());
    return decodeCell(m_ds->m_defs[size_t(fieldIndex)].type, cellAt(m_stored, n, fieldIndex));
}

QVariant RecordView::value(const QString &fieldName) const
{
    // The name is looked up on each call; code that reads many rows can get the index once and use
    // the other overload.
    const int i = m_ds->FieldIndex(fieldName);
    if (i < 0)
        m_ds->fieldNotFound(fieldName);
    return value(i);
}

QString RecordView::text(int fieldIndex) const
{
    return displayText(m_ds->m_defs[size_t(fieldIndex)].type, value(fieldIndex));
}

QString RecordView::text(int fieldIndex, qsizetype maxChars, qsizetype *length) const
{
    maxChars = std::max<qsizetype>(maxChars, 0);
    const FieldType t = m_ds->m_defs[size_t(fieldIndex)].type;
    // Just a stored block has a cell to take a prefix from; a view over decoded values takes the
    // general way below.
    if (m_stored && t == FieldType::String)
        return textPrefix(cellAt(m_stored, int(m_ds->m_defs.size()), fieldIndex), maxChars, length);
    return cut(text(fieldIndex), maxChars, length);
}

double RecordView::asFloat(int fieldIndex) const
{
    // Null gives 0, by the rule of floatOf that Field::AsFloat also follows.
    return floatOf(m_ds->m_defs[size_t(fieldIndex)].type, value(fieldIndex));
}

QString RecordView::text(const QString &fieldName) const
{
    const int i = m_ds->FieldIndex(fieldName);
    if (i < 0)
        m_ds->fieldNotFound(fieldName);
    return text(i);
}

bool RecordView::isNull(int fieldIndex) const
{
    if (m_values)
        return !(*m_values)[size_t(fieldIndex)].isValid();
    // Looks at the kind bits of the cell alone, so testing for null decodes nothing.
    return cellAt(m_stored, int(m_ds->m_defs.size()), fieldIndex).kind == CellRef::Null;
}

bool RecordView::isNull(const QString &fieldName) const
{
    const int i = m_ds->FieldIndex(fieldName);
    if (i < 0)
        m_ds->fieldNotFound(fieldName);
    return isNull(i);
}
