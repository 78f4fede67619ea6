#include "platform/ClientDataSet.h"

#include "platform/DataPacket.h"
#include "platform/DbText.h"
#include "platform/FilterExpression.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <unordered_map>

// ---------------------------------------------------------------------------
// Row blocks
//
// Every stored row is one malloc'd block: `n` 32-bit entries (n = field
// count) followed by the payload. Entry i holds the end offset of value i in
// the payload (low 30 bits) and its kind (high 2 bits); value i starts where
// value i-1 ends, rounded up to an even offset for UTF-16 text. A null value
// takes no bytes.
// ---------------------------------------------------------------------------

namespace {

constexpr quint32 kKindShift = 30;
constexpr quint32 kOffsetMask = (1u << kKindShift) - 1;
enum : quint32 { KNull = 0, KLatin1 = 1, KUtf16 = 2, KRaw = 3 };

constexpr quint64 kOrderGap = 1ull << 24;
constexpr qint64 kDateZeroJd = 2415019; // 30/12/1899, day 0 of the workstation's date numbers

inline CellRef cellAt(const char *blob, int n, int i)
{
    const quint32 *e = reinterpret_cast<const quint32 *>(blob);
    const quint32 ent = e[i];
    const quint32 kind = ent >> kKindShift;
    if (kind == KNull)
        return {};
    quint32 start = i ? (e[i - 1] & kOffsetMask) : 0;
    const quint32 end = ent & kOffsetMask;
    const char *payload = blob + 4 * size_t(n);
    if (kind == KUtf16) {
        start = (start + 1) & ~1u;
        return {CellRef::Utf16, payload + start, qsizetype(end - start) / 2};
    }
    return {kind == KLatin1 ? CellRef::Latin1 : CellRef::Raw, payload + start, qsizetype(end - start)};
}

inline size_t blockSize(const char *blob, int n)
{
    if (n == 0)
        return 0;
    const quint32 *e = reinterpret_cast<const quint32 *>(blob);
    return 4 * size_t(n) + (e[n - 1] & kOffsetMask);
}

template <typename T> inline T readRaw(const char *p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Collects the values of one row in any order and lays them out as a block.
struct Encoder {
    int n = 0;
    std::vector<quint8> kind;
    std::vector<quint32> start, len;
    std::vector<char> buf;
    size_t used = 0;

    void begin(int fields)
    {
        n = fields;
        kind.assign(size_t(n), KNull);
        start.resize(size_t(n));
        len.resize(size_t(n));
        used = 0;
    }
    char *reserve(int i, quint8 k, size_t bytes)
    {
        if (bytes > kOffsetMask)
            throw EDatabaseError(QStringLiteral("Record too large"));
        if (used + bytes > buf.size())
            buf.resize(std::max(buf.size() * 2, used + bytes + 256));
        kind[size_t(i)] = k;
        start[size_t(i)] = quint32(used);
        len[size_t(i)] = quint32(bytes);
        char *p = buf.data() + used;
        used += bytes;
        return p;
    }
    void setNull(int i) { kind[size_t(i)] = KNull; }
    void setLatin1(int i, const char *p, qsizetype l)
    {
        if (l <= 0)
            return setNull(i);
        std::memcpy(reserve(i, KLatin1, size_t(l)), p, size_t(l));
    }
    void setUtf16(int i, const char16_t *p, qsizetype l)
    {
        if (l <= 0)
            return setNull(i);
        bool narrow = true;
        for (qsizetype k = 0; k < l; ++k)
            if (p[k] > 0xFF) {
                narrow = false;
                break;
            }
        if (narrow) {
            char *d = reserve(i, KLatin1, size_t(l));
            for (qsizetype k = 0; k < l; ++k)
                d[k] = char(p[k]);
        } else {
            std::memcpy(reserve(i, KUtf16, size_t(l) * 2), p, size_t(l) * 2);
        }
    }
    void setRaw(int i, const void *p, qsizetype l)
    {
        if (l <= 0)
            return setNull(i);
        std::memcpy(reserve(i, KRaw, size_t(l)), p, size_t(l));
    }
    // Copies a stored value as it is.
    void setCell(int i, const CellRef &c)
    {
        switch (c.kind) {
        case CellRef::Null: setNull(i); break;
        case CellRef::Latin1: setLatin1(i, c.data, c.size); break;
        case CellRef::Utf16: std::memcpy(reserve(i, KUtf16, size_t(c.size) * 2), c.data, size_t(c.size) * 2); break;
        case CellRef::Raw: setRaw(i, c.data, c.size); break;
        }
    }
    char *finish() const
    {
        size_t total = 0;
        for (int i = 0; i < n; ++i) {
            if (kind[size_t(i)] == KNull)
                continue;
            if (kind[size_t(i)] == KUtf16)
                total = (total + 1) & ~size_t(1);
            total += len[size_t(i)];
        }
        if (total > kOffsetMask)
            throw EDatabaseError(QStringLiteral("Record too large"));
        char *block = static_cast<char *>(std::malloc(4 * size_t(n) + total + 1));
        if (!block)
            throw std::bad_alloc();
        quint32 *e = reinterpret_cast<quint32 *>(block);
        char *payload = block + 4 * size_t(n);
        size_t off = 0;
        for (int i = 0; i < n; ++i) {
            const quint8 k = kind[size_t(i)];
            if (k != KNull) {
                if (k == KUtf16 && (off & 1))
                    payload[off++] = 0;
                std::memcpy(payload + off, buf.data() + start[size_t(i)], len[size_t(i)]);
                off += len[size_t(i)];
            }
            e[i] = quint32(off) | (quint32(k) << kKindShift);
        }
        return block;
    }
};

Encoder &scratchEncoder()
{
    static thread_local Encoder enc;
    return enc;
}

// --- values ------------------------------------------------------------------

QString textOf(const CellRef &c)
{
    if (c.kind == CellRef::Latin1)
        return QString::fromLatin1(c.data, c.size);
    if (c.kind == CellRef::Utf16)
        return QString(reinterpret_cast<const QChar *>(c.data), c.size);
    return {};
}

QVariant decodeCell(FieldType t, const CellRef &c)
{
    if (c.kind == CellRef::Null)
        return {};
    switch (t) {
    case FieldType::String:
    case FieldType::Bcd:
        return textOf(c);
    case FieldType::Integer:
        return QVariant(readRaw<qint32>(c.data));
    case FieldType::Float:
        return QVariant(readRaw<double>(c.data));
    case FieldType::Date:
        return QVariant(QDate::fromJulianDay(readRaw<qint64>(c.data)));
    case FieldType::Time:
        return QVariant(QTime::fromMSecsSinceStartOfDay(readRaw<qint32>(c.data)));
    case FieldType::DateTime:
        return QVariant(QDateTime(QDate::fromJulianDay(readRaw<qint64>(c.data)),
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
        const QDateTime dt = v.toDateTime();
        if (!dt.isValid())
            return enc.setNull(i);
        char raw[12];
        const qint64 jd = dt.date().toJulianDay();
        const qint32 ms = dt.time().msecsSinceStartOfDay();
        std::memcpy(raw, &jd, 8);
        std::memcpy(raw + 8, &ms, 4);
        return enc.setRaw(i, raw, sizeof raw);
    }
    case FieldType::Blob: {
        const QByteArray b = v.toByteArray();
        return enc.setRaw(i, b.constData(), b.size());
    }
    case FieldType::Boolean: {
        const char x = v.toBool() ? 1 : 0;
        return enc.setRaw(i, &x, 1);
    }
    }
}

int sign(int c) { return (c > 0) - (c < 0); }
template <typename T> int cmp3(T a, T b) { return (a > b) - (a < b); }

int compareText(const CellRef &a, const CellRef &b, Qt::CaseSensitivity cs)
{
    if (a.kind == CellRef::Latin1 && b.kind == CellRef::Latin1) {
        if (cs == Qt::CaseSensitive) {
            const int c = std::memcmp(a.data, b.data, size_t(std::min(a.size, b.size)));
            return c ? sign(c) : cmp3(a.size, b.size);
        }
        return sign(QLatin1String(a.data, a.size).compare(QLatin1String(b.data, b.size), cs));
    }
    if (a.kind == CellRef::Latin1)
        return sign(QLatin1String(a.data, a.size)
                        .compare(QStringView(reinterpret_cast<const char16_t *>(b.data), b.size), cs));
    const QStringView av(reinterpret_cast<const char16_t *>(a.data), a.size);
    if (b.kind == CellRef::Latin1)
        return sign(av.compare(QLatin1String(b.data, b.size), cs));
    return sign(av.compare(QStringView(reinterpret_cast<const char16_t *>(b.data), b.size), cs));
}

bool startsWithText(const CellRef &a, const CellRef &prefix, Qt::CaseSensitivity cs)
{
    if (a.kind == CellRef::Latin1) {
        const QLatin1String al(a.data, a.size);
        if (prefix.kind == CellRef::Latin1)
            return al.startsWith(QLatin1String(prefix.data, prefix.size), cs);
        return al.startsWith(QStringView(reinterpret_cast<const char16_t *>(prefix.data), prefix.size), cs);
    }
    const QStringView av(reinterpret_cast<const char16_t *>(a.data), a.size);
    if (prefix.kind == CellRef::Latin1)
        return av.startsWith(QLatin1String(prefix.data, prefix.size), cs);
    return av.startsWith(QStringView(reinterpret_cast<const char16_t *>(prefix.data), prefix.size), cs);
}

// Exact decimals as held by Bcd fields ("-12.50"): compared by value.
int compareDecimal(QByteArrayView a, QByteArrayView b)
{
    auto split = [](QByteArrayView s, bool *neg, QByteArrayView *ip, QByteArrayView *fp) {
        *neg = s.startsWith('-');
        if (*neg || s.startsWith('+'))
            s = s.sliced(1);
        const qsizetype dot = s.indexOf('.');
        *ip = dot < 0 ? s : s.first(dot);
        *fp = dot < 0 ? QByteArrayView() : s.sliced(dot + 1);
        while (!ip->isEmpty() && ip->front() == '0')
            *ip = ip->sliced(1);
        while (!fp->isEmpty() && fp->back() == '0')
            fp->chop(1);
    };
    bool na, nb;
    QByteArrayView ia, fa, ib, fb;
    split(a, &na, &ia, &fa);
    split(b, &nb, &ib, &fb);
    const bool za = ia.isEmpty() && fa.isEmpty(), zb = ib.isEmpty() && fb.isEmpty();
    if (za)
        na = false;
    if (zb)
        nb = false;
    if (na != nb)
        return na ? -1 : 1;
    int mag;
    if (ia.size() != ib.size()) {
        mag = cmp3(ia.size(), ib.size());
    } else {
        mag = sign(std::memcmp(ia.data(), ib.data(), size_t(ia.size())));
        if (!mag) {
            const qsizetype m = std::min(fa.size(), fb.size());
            mag = sign(std::memcmp(fa.data(), fb.data(), size_t(m)));
            if (!mag)
                mag = cmp3(fa.size(), fb.size());
        }
    }
    return na ? -mag : mag;
}

// Nulls first.
int compareCells(FieldType t, const CellRef &a, const CellRef &b, bool ci)
{
    if (a.kind == CellRef::Null || b.kind == CellRef::Null)
        return (a.kind != CellRef::Null) - (b.kind != CellRef::Null);
    switch (t) {
    case FieldType::String:
        return compareText(a, b, ci ? Qt::CaseInsensitive : Qt::CaseSensitive);
    case FieldType::Bcd:
        return compareDecimal(QByteArrayView(a.data, a.size), QByteArrayView(b.data, b.size));
    case FieldType::Integer:
    case FieldType::Time:
        return cmp3(readRaw<qint32>(a.data), readRaw<qint32>(b.data));
    case FieldType::Float:
        return cmp3(readRaw<double>(a.data), readRaw<double>(b.data));
    case FieldType::Date:
        return cmp3(readRaw<qint64>(a.data), readRaw<qint64>(b.data));
    case FieldType::DateTime: {
        const int c = cmp3(readRaw<qint64>(a.data), readRaw<qint64>(b.data));
        return c ? c : cmp3(readRaw<qint32>(a.data + 8), readRaw<qint32>(b.data + 8));
    }
    case FieldType::Blob: {
        const int c = std::memcmp(a.data, b.data, size_t(std::min(a.size, b.size)));
        return c ? sign(c) : cmp3(a.size, b.size);
    }
    case FieldType::Boolean: // false before true
        return cmp3(*a.data != 0, *b.data != 0);
    }
    return 0;
}

QString quotedValue(const QString &s)
{
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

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
        if (c.isDigit() && c.unicode() < 0x80) {
            digits = true;
        } else if ((c == u'.' || c == u',') && !sep) {
            sep = true;
            s[i] = u'.';
        } else {
            return false;
        }
    }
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
    const auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed);
    return QString::fromLatin1(buf, r.ptr - buf);
}

// True/False, T/F, S/N (sim/não) and 1/0, any letter case, blanks around.
bool parseBoolText(const QString &s, bool *out)
{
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

QString notBoolean(const QString &s) { return quotedValue(s) + QStringLiteral(" is not a valid boolean value"); }

QTime parseTimeText(const QString &s)
{
    for (const char *fmt : {"h:mm:ss", "h:mm", "h:mm:ss.zzz"}) {
        const QTime t = QTime::fromString(s, QLatin1String(fmt));
        if (t.isValid())
            return t;
    }
    return {};
}

QDateTime parseDateTimeText(const QString &s)
{
    const QString t = s.trimmed();
    const qsizetype sp = t.indexOf(u' ');
    QDate d;
    if (!DbText::parseDate(sp < 0 ? t : t.left(sp), &d))
        return {};
    if (sp < 0)
        return QDateTime(d, QTime(0, 0));
    const QTime tm = parseTimeText(t.mid(sp + 1).trimmed());
    if (!tm.isValid())
        return {};
    return QDateTime(d, tm);
}

// A value of any type as the field stores it; invalid for null. Texts are cut
// to the field's size when `cut` (assignment; a search key is not cut).
QVariant convertValue(const FieldDef &f, const QVariant &v, bool cut)
{
    if (!v.isValid() || v.isNull())
        return {};
    const int id = v.typeId();
    const bool isText = id == QMetaType::QString;
    switch (f.type) {
    case FieldType::String: {
        QString s = isText ? v.toString() : DbText::display(v);
        if (s.isEmpty())
            return {};
        if (cut && f.size > 0 && s.size() > f.size)
            s.truncate(f.size);
        return s;
    }
    case FieldType::Integer: {
        qint64 x = 0;
        switch (id) {
        case QMetaType::QString: {
            const QString s = v.toString().trimmed();
            if (s.isEmpty())
                return {};
            bool ok = false;
            x = s.toLongLong(&ok);
            if (!ok)
                throw EConvertError(quotedValue(v.toString()) + QStringLiteral(" is not a valid integer value"));
            break;
        }
        case QMetaType::Double:
        case QMetaType::Float: {
            const double d = v.toDouble();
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
                throw EConvertError(quotedValue(DbText::display(v)) + QStringLiteral(" is not a valid integer value"));
        }
        }
        if (x < std::numeric_limits<qint32>::min() || x > std::numeric_limits<qint32>::max())
            throw EDatabaseError(QString::number(x) + QStringLiteral(" is not a valid value for field '") + f.name +
                                 QStringLiteral("'. The allowed range is -2147483648 to 2147483647"));
        return QVariant(qint32(x));
    }
    case FieldType::Float: {
        if (isText) {
            const QString s = v.toString();
            if (s.isEmpty())
                return {};
            double d = 0;
            if (!DbText::parseFloat(s, &d))
                throw EConvertError(quotedValue(s) + QStringLiteral(" is not a valid floating point value"));
            return d;
        }
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok)
            throw EConvertError(quotedValue(DbText::display(v)) + QStringLiteral(" is not a valid floating point value"));
        return d;
    }
    case FieldType::Bcd: {
        if (isText) {
            const QString s = v.toString();
            if (s.trimmed().isEmpty())
                return {};
            QString norm;
            if (parseDecimalText(s, &norm))
                return norm;
            double d = 0;
            if (DbText::parseFloat(s, &d))
                return decimalFromDouble(d);
            throw EConvertError(quotedValue(s) + QStringLiteral(" is not a valid floating point value"));
        }
        if (id == QMetaType::Double || id == QMetaType::Float)
            return decimalFromDouble(v.toDouble());
        bool ok = false;
        const qint64 x = v.toLongLong(&ok);
        if (!ok)
            throw EConvertError(quotedValue(DbText::display(v)) + QStringLiteral(" is not a valid floating point value"));
        return QString::number(x);
    }
    case FieldType::Date: {
        if (id == QMetaType::QDate) {
            const QDate d = v.toDate();
            return d.isValid() ? QVariant(d) : QVariant();
        }
        if (id == QMetaType::QDateTime) {
            const QDate d = v.toDateTime().date();
            return d.isValid() ? QVariant(d) : QVariant();
        }
        const QString s = v.toString().trimmed();
        if (s.isEmpty())
            return {};
        QDate d;
        if (!DbText::parseDate(s, &d))
            throw EConvertError(quotedValue(v.toString()) + QStringLiteral(" is not a valid date"));
        return d;
    }
    case FieldType::Time: {
        if (id == QMetaType::QTime) {
            const QTime t = v.toTime();
            return t.isValid() ? QVariant(t) : QVariant();
        }
        if (id == QMetaType::QDateTime) {
            const QTime t = v.toDateTime().time();
            return t.isValid() ? QVariant(t) : QVariant();
        }
        const QString s = v.toString().trimmed();
        if (s.isEmpty())
            return {};
        const QTime t = parseTimeText(s);
        if (!t.isValid())
            throw EConvertError(quotedValue(v.toString()) + QStringLiteral(" is not a valid time"));
        return t;
    }
    case FieldType::DateTime: {
        if (id == QMetaType::QDateTime) {
            const QDateTime dt = v.toDateTime();
            return dt.isValid() ? QVariant(dt) : QVariant();
        }
        if (id == QMetaType::QDate) {
            const QDate d = v.toDate();
            return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant();
        }
        const QString s = v.toString().trimmed();
        if (s.isEmpty())
            return {};
        const QDateTime dt = parseDateTimeText(s);
        if (!dt.isValid())
            throw EConvertError(quotedValue(v.toString()) + QStringLiteral(" is not a valid date and time"));
        return dt;
    }
    case FieldType::Blob: {
        const QByteArray b = id == QMetaType::QByteArray ? v.toByteArray() : v.toString().toLatin1();
        if (b.isEmpty())
            return {};
        return b;
    }
    case FieldType::Boolean: {
        switch (id) {
        case QMetaType::Bool:
            return v.toBool();
        case QMetaType::QString: {
            const QString s = v.toString();
            if (s.trimmed().isEmpty())
                return {};
            bool b = false;
            if (!parseBoolText(s, &b))
                throw EConvertError(notBoolean(s));
            return b;
        }
        default: { // numbers: anything but zero is true
            bool ok = false;
            const double d = v.toDouble(&ok);
            if (!ok || std::isnan(d))
                throw EConvertError(notBoolean(DbText::display(v)));
            return d != 0;
        }
        }
    }
    }
    return {};
}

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

// The first `max` characters of a stored text, and its whole length.
QString textPrefix(const CellRef &c, qsizetype max, qsizetype *length)
{
    *length = c.size;
    if (c.kind == CellRef::Latin1)
        return QString::fromLatin1(c.data, std::min(c.size, max));
    const char16_t *u = reinterpret_cast<const char16_t *>(c.data);
    qsizetype n = std::min(c.size, max);
    if (n < c.size && n > 0 && QChar::isHighSurrogate(u[n - 1]))
        --n; // not half a character
    return QString(reinterpret_cast<const QChar *>(u), n);
}

QString closedMessage() { return QStringLiteral("Cannot perform this operation on a closed dataset"); }

QStringList splitNames(const QString &names)
{
    QStringList out;
    for (const QString &p : names.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString t = p.trimmed();
        if (!t.isEmpty())
            out << t;
    }
    return out;
}

} // namespace

// ---------------------------------------------------------------------------
// Store
// ---------------------------------------------------------------------------

struct ClientDataSet::Row {
    quint64 id = 0;
    quint64 order = 0;     // storage order: rows are kept ascending on it
    quint64 changeSeq = 0; // when the row was first changed since the last merge
    char *data = nullptr;
    char *original = nullptr; // Modified rows: the values at the last merge
    RowState state = RowState::Unmodified;

    Row() = default;
    Row(const Row &) = delete;
    Row &operator=(const Row &) = delete;
    ~Row()
    {
        std::free(data);
        std::free(original);
    }
};

struct ClientDataSet::Store {
    std::vector<FieldDef> defs;
    std::vector<Row *> rows;    // storage order
    std::vector<Row *> deleted; // logged deletions, with their values at the last merge
    quint64 nextId = 1;
    quint64 nextSeq = 1;
    quint64 maxOrder = 0;
    quint64 version = 1;        // bumped by every change a cursor can see
    quint64 structVersion = 1;  // bumped when rows come or go
    qsizetype changed = 0;      // rows of `rows` that are Inserted or Modified

    mutable std::unordered_map<quint64, Row *> idMap;
    mutable quint64 idMapVersion = 0;

    Store() = default;
    Store(const Store &) = delete;
    Store &operator=(const Store &) = delete;
    ~Store()
    {
        for (Row *r : rows)
            delete r;
        for (Row *r : deleted)
            delete r;
    }
    int fieldCount() const { return int(defs.size()); }

    Row *byId(quint64 id) const
    {
        if (idMapVersion != structVersion) {
            idMap.clear();
            idMap.reserve(rows.size());
            for (Row *r : rows)
                idMap.emplace(r->id, r);
            idMapVersion = structVersion;
        }
        const auto it = idMap.find(id);
        return it == idMap.end() ? nullptr : it->second;
    }
    size_t storageIndex(const Row *r) const
    {
        const auto it = std::lower_bound(rows.begin(), rows.end(), r->order,
                                         [](const Row *x, quint64 o) { return x->order < o; });
        return size_t(it - rows.begin());
    }
    // Renumbers the storage order (live and deleted rows together) with even gaps.
    void renumber()
    {
        std::vector<Row *> del = deleted;
        std::sort(del.begin(), del.end(), [](const Row *a, const Row *b) { return a->order < b->order; });
        quint64 next = kOrderGap;
        size_t i = 0, j = 0;
        while (i < rows.size() || j < del.size()) {
            Row *r = (j >= del.size() || (i < rows.size() && rows[i]->order <= del[j]->order)) ? rows[i++] : del[j++];
            r->order = next;
            next += kOrderGap;
        }
        maxOrder = next - kOrderGap;
    }
    // Order key for a row placed before rows[pos] (at the end when pos == size).
    quint64 orderBefore(size_t pos)
    {
        if (pos >= rows.size()) {
            if (maxOrder > std::numeric_limits<quint64>::max() - 2 * kOrderGap)
                renumber();
            maxOrder += kOrderGap;
            return maxOrder;
        }
        const quint64 lo = pos ? rows[pos - 1]->order : 0;
        const quint64 hi = rows[pos]->order;
        if (hi - lo < 2) {
            renumber();
            return orderBefore(pos);
        }
        return lo + (hi - lo) / 2;
    }
};

// ---------------------------------------------------------------------------
// Field
// ---------------------------------------------------------------------------

const QString &Field::FieldName() const { return m_ds->m_defs[size_t(m_index)].name; }
FieldType Field::DataType() const { return m_ds->m_defs[size_t(m_index)].type; }
int Field::Size() const { return m_ds->m_defs[size_t(m_index)].size; }
bool Field::FixedChar() const { return m_ds->m_defs[size_t(m_index)].fixedChar; }

bool Field::IsNull() const { return !m_ds->fieldValue(m_index).isValid(); }
QVariant Field::Value() const { return m_ds->fieldValue(m_index); }

void Field::SetValue(const QVariant &v)
{
    std::vector<QVariant> *b = m_ds->bufferForWrite(m_index);
    (*b)[size_t(m_index)] = m_ds->convertIn(m_index, v);
}

void Field::Clear() { SetValue(QVariant()); }

QString Field::AsString() const { return displayText(DataType(), Value()); }

QString Field::AsString(qsizetype maxChars, qsizetype *length) const
{
    maxChars = std::max<qsizetype>(maxChars, 0);
    CellRef c;
    if (DataType() == FieldType::String && m_ds->currentCell(m_index, &c))
        return textPrefix(c, maxChars, length);
    const QString s = AsString();
    *length = s.size();
    return s.size() > maxChars ? s.left(maxChars) : s;
}

void Field::SetAsString(const QString &s)
{
    const FieldDef &d = m_ds->m_defs[size_t(m_index)];
    if (d.type != FieldType::String) {
        SetValue(s.isEmpty() ? QVariant() : QVariant(s));
        return;
    }
    // A text into a text field: only the cut to its size (as SetValue).
    std::vector<QVariant> *b = m_ds->bufferForWrite(m_index);
    if (s.isEmpty())
        (*b)[size_t(m_index)] = QVariant();
    else
        (*b)[size_t(m_index)] = QVariant(d.size > 0 && s.size() > d.size ? s.left(d.size) : s);
}

qint32 Field::AsInteger() const
{
    const QVariant v = Value();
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
            throw EConvertError(quotedValue(AsString()) + QStringLiteral(" is not a valid integer value"));
        return qint32(qRound64(d));
    }
    default: {
        bool ok = false;
        const qint64 x = AsString().trimmed().toLongLong(&ok);
        if (!ok || x < std::numeric_limits<qint32>::min() || x > std::numeric_limits<qint32>::max())
            throw EConvertError(quotedValue(AsString()) + QStringLiteral(" is not a valid integer value"));
        return qint32(x);
    }
    }
}

void Field::SetAsInteger(qint32 v) { SetValue(QVariant(v)); }

bool Field::AsBoolean() const
{
    const QVariant v = Value();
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
        return compareDecimal(v.toString().toLatin1(), "0") != 0;
    default: {
        bool b = false;
        if (!parseBoolText(AsString(), &b))
            throw EConvertError(notBoolean(AsString()));
        return b;
    }
    }
}

void Field::SetAsBoolean(bool v) { SetValue(QVariant(v)); }

double Field::AsFloat() const
{
    const QVariant v = Value();
    if (!v.isValid())
        return 0;
    switch (DataType()) {
    case FieldType::Integer:
    case FieldType::Float:
        return v.toDouble();
    case FieldType::Bcd:
        return v.toString().toDouble();
    case FieldType::Date:
        return double(v.toDate().toJulianDay() - kDateZeroJd);
    case FieldType::Time:
        return v.toTime().msecsSinceStartOfDay() / 86400000.0;
    case FieldType::DateTime: {
        const QDateTime dt = v.toDateTime();
        return double(dt.date().toJulianDay() - kDateZeroJd) + dt.time().msecsSinceStartOfDay() / 86400000.0;
    }
    default: {
        double d = 0;
        const QString s = AsString();
        if (!DbText::parseFloat(s, &d))
            throw EConvertError(quotedValue(s) + QStringLiteral(" is not a valid floating point value"));
        return d;
    }
    }
}

void Field::SetAsFloat(double v) { SetValue(QVariant(v)); }

QDate Field::AsDate() const
{
    const QVariant v = Value();
    if (!v.isValid())
        return {};
    switch (DataType()) {
    case FieldType::Date:
        return v.toDate();
    case FieldType::DateTime:
        return v.toDateTime().date();
    default: {
        QDate d;
        if (!DbText::parseDate(AsString().trimmed(), &d))
            throw EConvertError(quotedValue(AsString()) + QStringLiteral(" is not a valid date"));
        return d;
    }
    }
}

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
        return v.toDateTime().time();
    default: {
        const QTime t = parseTimeText(AsString().trimmed());
        if (!t.isValid())
            throw EConvertError(quotedValue(AsString()) + QStringLiteral(" is not a valid time"));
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
        return v.toDateTime();
    case FieldType::Date:
        return QDateTime(v.toDate(), QTime(0, 0));
    default: {
        const QDateTime dt = parseDateTimeText(AsString());
        if (!dt.isValid())
            throw EConvertError(quotedValue(AsString()) + QStringLiteral(" is not a valid date and time"));
        return dt;
    }
    }
}

void Field::SetAsDateTime(const QDateTime &dt) { SetValue(dt.isValid() ? QVariant(dt) : QVariant()); }

QByteArray Field::AsBytes() const
{
    const QVariant v = Value();
    if (!v.isValid())
        return {};
    if (DataType() == FieldType::Blob)
        return v.toByteArray();
    return AsString().toLatin1();
}

void Field::SetAsBytes(const QByteArray &b) { SetValue(b.isEmpty() ? QVariant() : QVariant(b)); }

// ---------------------------------------------------------------------------
// RecordView
// ---------------------------------------------------------------------------

QVariant RecordView::value(int fieldIndex) const
{
    if (m_values)
        return (*m_values)[size_t(fieldIndex)];
    const int n = int(m_ds->m_defs.size());
    return decodeCell(m_ds->m_defs[size_t(fieldIndex)].type, cellAt(m_stored, n, fieldIndex));
}

QVariant RecordView::value(const QString &fieldName) const
{
    const int i = m_ds->FieldIndex(fieldName);
    if (i < 0)
        m_ds->fieldNotFound(fieldName);
    return value(i);
}

QString RecordView::text(int fieldIndex) const
{
    return displayText(m_ds->m_defs[size_t(fieldIndex)].type, value(fieldIndex));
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
    return cellAt(m_stored, int(m_ds->m_defs.size()), fieldIndex).kind == CellRef::Null;
}

bool RecordView::isNull(const QString &fieldName) const
{
    const int i = m_ds->FieldIndex(fieldName);
    if (i < 0)
        m_ds->fieldNotFound(fieldName);
    return isNull(i);
}

// ---------------------------------------------------------------------------
// Builder
// ---------------------------------------------------------------------------

struct ClientDataSet::Builder::Impl {
    std::shared_ptr<Store> store;
    Encoder enc;
    bool inRow = false;
};

ClientDataSet::Builder::Builder(std::vector<FieldDef> fields) : d(std::make_unique<Impl>())
{
    d->store = std::make_shared<Store>();
    d->store->defs = std::move(fields);
    d->enc.begin(d->store->fieldCount());
}

ClientDataSet::Builder::~Builder() = default;
ClientDataSet::Builder::Builder(Builder &&) noexcept = default;

const std::vector<FieldDef> &ClientDataSet::Builder::Fields() const { return d->store->defs; }

void ClientDataSet::Builder::BeginRow()
{
    d->enc.begin(d->store->fieldCount());
    d->inRow = true;
}

// A value for a field the row does not have is refused, not written past
// the row.
static void checkFieldIndex(int field, int count)
{
    if (field < 0 || field >= count)
        throw EDatabaseError(QStringLiteral("List index out of bounds (%1)").arg(field));
}

void ClientDataSet::Builder::SetLatin1(int field, const char *data, qsizetype len)
{
    checkFieldIndex(field, d->enc.n);
    d->enc.setLatin1(field, data, len);
}

void ClientDataSet::Builder::SetUtf16(int field, const char16_t *data, qsizetype len)
{
    checkFieldIndex(field, d->enc.n);
    d->enc.setUtf16(field, data, len);
}

void ClientDataSet::Builder::SetRaw(int field, const void *data, qsizetype len)
{
    checkFieldIndex(field, d->enc.n);
    d->enc.setRaw(field, data, len);
}

void ClientDataSet::Builder::SetValue(int field, const QVariant &v)
{
    checkFieldIndex(field, d->enc.n);
    const FieldDef &f = d->store->defs[size_t(field)];
    encodeValue(d->enc, field, f.type, convertValue(f, v, false));
}

void ClientDataSet::Builder::EndRow()
{
    Store &s = *d->store;
    auto *r = new Row;
    r->data = d->enc.finish();
    r->id = s.nextId++;
    s.maxOrder += kOrderGap;
    r->order = s.maxOrder;
    s.rows.push_back(r);
    d->inRow = false;
}

qsizetype ClientDataSet::Builder::RowCount() const { return qsizetype(d->store->rows.size()); }

// ---------------------------------------------------------------------------
// ClientDataSet: structure
// ---------------------------------------------------------------------------

ClientDataSet::ClientDataSet() = default;
ClientDataSet::ClientDataSet(const QString &name) : m_name(name) {}
ClientDataSet::~ClientDataSet() = default;

void ClientDataSet::fieldNotFound(const QString &name) const
{
    const QString msg = QStringLiteral("Field '") + name + QStringLiteral("' not found");
    throw EDatabaseError(m_name.isEmpty() ? msg : m_name + QStringLiteral(": ") + msg);
}

void ClientDataSet::checkActive() const
{
    if (m_state == DataSetState::Inactive)
        throw EDatabaseError(closedMessage());
}

void ClientDataSet::ClearFields()
{
    if (Active())
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on an open dataset"));
    m_defs.clear();
    m_nameHits.clear();
    m_store.reset();
    m_fieldObjs.clear();
    m_sortKeys.clear();
}

void ClientDataSet::AddField(const QString &name, FieldType type, int size, bool fixedChar, bool required)
{
    AddField(FieldDef{name, type, size, fixedChar, required});
}

void ClientDataSet::AddField(const FieldDef &def)
{
    if (Active())
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on an open dataset"));
    if (FieldIndex(def.name) >= 0)
        throw EDatabaseError(QStringLiteral("Duplicate field name '") + def.name + QLatin1Char('\''));
    m_defs.push_back(def);
    m_store.reset(); // the old rows no longer fit
    rebuildFieldObjects();
}

const std::vector<FieldDef> &ClientDataSet::FieldDefs() const { return m_defs; }
int ClientDataSet::FieldCount() const { return int(m_defs.size()); }

int ClientDataSet::FieldIndex(const QString &name) const
{
    const qsizetype len = name.size();
    const QChar *text = name.constData();
    for (const NameHit &h : m_nameHits)
        if (h.text == text && h.copy.size() == len &&
            std::memcmp(h.copy.constData(), text, size_t(len) * sizeof(QChar)) == 0)
            return h.index;
    for (size_t i = 0; i < m_defs.size(); ++i) {
        const QString &n = m_defs[i].name;
        if (n.size() == len && n.compare(name, Qt::CaseInsensitive) == 0) {
            if (m_nameHits.size() < 128)
                m_nameHits.push_back({text, QString(text, len), int(i)});
            return int(i);
        }
    }
    return -1;
}

Field &ClientDataSet::FieldByName(const QString &name)
{
    const int i = FieldIndex(name);
    if (i < 0)
        fieldNotFound(name);
    return *m_fieldObjs[size_t(i)];
}

const Field &ClientDataSet::FieldByName(const QString &name) const
{
    const int i = FieldIndex(name);
    if (i < 0)
        fieldNotFound(name);
    return *m_fieldObjs[size_t(i)];
}

Field *ClientDataSet::FindField(const QString &name)
{
    const int i = FieldIndex(name);
    return i < 0 ? nullptr : m_fieldObjs[size_t(i)].get();
}

Field &ClientDataSet::Fields(int index)
{
    if (index < 0 || index >= int(m_fieldObjs.size()))
        throw EDatabaseError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return *m_fieldObjs[size_t(index)];
}

void ClientDataSet::rebuildFieldObjects()
{
    m_nameHits.clear();
    // Field objects already handed out stay where they are.
    const size_t n = m_defs.size();
    if (m_fieldObjs.size() > n)
        m_fieldObjs.resize(n);
    while (m_fieldObjs.size() < n)
        m_fieldObjs.emplace_back(new Field(this, int(m_fieldObjs.size())));
}

std::vector<int> ClientDataSet::fieldList(const QString &names) const
{
    std::vector<int> out;
    for (const QString &n : splitNames(names)) {
        const int i = FieldIndex(n);
        if (i < 0)
            fieldNotFound(n);
        out.push_back(i);
    }
    return out;
}

// ---------------------------------------------------------------------------
// open / close
// ---------------------------------------------------------------------------

void ClientDataSet::attachStore(std::shared_ptr<Store> s)
{
    m_store = std::move(s);
    m_defs = m_store->defs;
    rebuildFieldObjects();
    m_state = DataSetState::Browse;
    m_buffer.clear();
    m_modified = false;
    m_view.clear();
    m_viewVersion = ~0ull;
    m_cursor = -1;
    m_currentId = 0;
    try {
        resolveSortKeys();
    } catch (...) {
        // Index on fields the new structure lacks: storage order.
        m_indexName.clear();
        m_indexFieldNames.clear();
        m_sortKeys.clear();
        First();
        throw;
    }
    First();
}

void ClientDataSet::CreateDataSet()
{
    if (Active())
        Close();
    auto s = std::make_shared<Store>();
    s->defs = m_defs;
    attachStore(std::move(s));
}

void ClientDataSet::Open()
{
    if (Active())
        return;
    if (!m_store) {
        const QString msg = QStringLiteral("Missing data provider or data packet");
        throw EDatabaseError(m_name.isEmpty() ? msg : m_name + QStringLiteral(": ") + msg);
    }
    attachStore(m_store);
}

void ClientDataSet::Close()
{
    if (!Active())
        return;
    Cancel();
    m_state = DataSetState::Inactive;
    m_view.clear();
    m_view.shrink_to_fit();
    m_viewVersion = ~0ull;
    m_cursor = -1;
    m_currentId = 0;
    m_eof = m_bof = true;
}

bool ClientDataSet::Active() const { return m_state != DataSetState::Inactive; }

void ClientDataSet::EmptyDataSet()
{
    checkActive();
    Cancel();
    Store &s = *m_store;
    for (Row *r : s.rows) {
        if (r->state == RowState::Inserted) {
            delete r;
            continue;
        }
        if (r->state == RowState::Modified) {
            std::free(r->data);
            r->data = r->original;
            r->original = nullptr;
        }
        r->changeSeq = s.nextSeq++;
        s.deleted.push_back(r);
    }
    s.rows.clear();
    s.changed = 0;
    ++s.structVersion;
    ++s.version;
    m_view.clear();
    m_viewVersion = s.version;
    setCursor(-1);
    m_eof = m_bof = true;
}

// ---------------------------------------------------------------------------
// view and cursor
// ---------------------------------------------------------------------------

bool ClientDataSet::passesFilter(const Row *r) const
{
    if (!m_filtered || !m_filter)
        return true;
    return m_filter(RecordView(this, r->data));
}

int ClientDataSet::compareRows(const char *a, const char *b) const
{
    const int n = int(m_defs.size());
    for (const SortKey &k : m_sortKeys) {
        const int c = compareCells(m_defs[size_t(k.field)].type, cellAt(a, n, k.field), cellAt(b, n, k.field), k.ci);
        if (c)
            return k.desc ? -c : c;
    }
    return 0;
}

bool ClientDataSet::viewLess(const Row *a, const Row *b) const
{
    if (!m_sortKeys.empty()) {
        const int c = compareRows(a->data, b->data);
        if (c)
            return c < 0;
    }
    return a->order < b->order;
}

void ClientDataSet::rebuildView() const
{
    const Store &s = *m_store;
    m_view.clear();
    m_view.reserve(m_filtered ? 0 : s.rows.size());
    for (Row *r : s.rows)
        if (passesFilter(r))
            m_view.push_back(r);
    if (!m_sortKeys.empty())
        std::sort(m_view.begin(), m_view.end(), [this](const Row *a, const Row *b) { return viewLess(a, b); });
}

void ClientDataSet::syncView() const
{
    if (!m_store || m_state == DataSetState::Inactive)
        return;
    const Store &s = *m_store;
    if (m_viewVersion == s.version)
        return;
    const int oldCursor = m_cursor;
    int pos = -1;
    if (usesView()) {
        rebuildView();
        if (m_currentId)
            for (size_t i = 0; i < m_view.size(); ++i)
                if (m_view[i]->id == m_currentId) {
                    pos = int(i);
                    break;
                }
    } else {
        m_view.clear();
        const int n = int(s.rows.size());
        if (m_currentId) {
            for (int c : {oldCursor, oldCursor - 1, oldCursor + 1})
                if (c >= 0 && c < n && s.rows[size_t(c)]->id == m_currentId) {
                    pos = c;
                    break;
                }
            if (pos < 0)
                for (int i = 0; i < n; ++i)
                    if (s.rows[size_t(i)]->id == m_currentId) {
                        pos = i;
                        break;
                    }
        }
    }
    m_viewVersion = s.version;
    const int size = usesView() ? int(m_view.size()) : int(s.rows.size());
    if (pos < 0)
        pos = size == 0 ? -1 : std::clamp(oldCursor, 0, size - 1);
    setCursor(pos);
    if (size == 0)
        m_eof = m_bof = true;
}

int ClientDataSet::viewSize() const
{
    if (!m_store || m_state == DataSetState::Inactive)
        return 0;
    syncView();
    return usesView() ? int(m_view.size()) : int(m_store->rows.size());
}

ClientDataSet::Row *ClientDataSet::viewRow(int i) const
{
    return usesView() ? m_view[size_t(i)] : m_store->rows[size_t(i)];
}

void ClientDataSet::setCursor(int i) const
{
    m_cursor = i;
    m_currentId = i >= 0 ? viewRow(i)->id : 0;
}

int ClientDataSet::viewPositionOf(const Row *r) const
{
    if (!usesView()) {
        const size_t i = m_store->storageIndex(r);
        return i < m_store->rows.size() && m_store->rows[i] == r ? int(i) : -1;
    }
    const auto it = std::lower_bound(m_view.begin(), m_view.end(), r,
                                     [this](const Row *a, const Row *b) { return viewLess(a, b); });
    return it != m_view.end() && *it == r ? int(it - m_view.begin()) : -1;
}

// ---------------------------------------------------------------------------
// navigation
// ---------------------------------------------------------------------------

void ClientDataSet::checkBrowse()
{
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert) {
        if (m_modified)
            Post();
        else
            Cancel();
    }
}

int ClientDataSet::RecordCount() const { return viewSize(); }

int ClientDataSet::RecNo() const
{
    if (viewSize() == 0)
        return 0;
    return m_cursor + 1;
}

void ClientDataSet::SetRecNo(int recNo)
{
    checkActive();
    checkBrowse();
    const int n = viewSize();
    if (n == 0)
        return;
    setCursor(std::clamp(recNo, 1, n) - 1);
    m_eof = m_bof = false;
}

void ClientDataSet::First()
{
    checkActive();
    checkBrowse();
    const int n = viewSize();
    setCursor(n ? 0 : -1);
    m_bof = true;
    m_eof = n == 0;
}

void ClientDataSet::Last()
{
    checkActive();
    checkBrowse();
    const int n = viewSize();
    setCursor(n - 1);
    m_eof = true;
    m_bof = n == 0;
}

void ClientDataSet::Next()
{
    checkActive();
    checkBrowse();
    const int n = viewSize();
    if (m_eof || n == 0) {
        m_eof = true;
        return;
    }
    if (m_cursor + 1 < n) {
        setCursor(m_cursor + 1);
        m_bof = false;
    } else {
        m_eof = true;
    }
}

void ClientDataSet::Prior()
{
    checkActive();
    checkBrowse();
    const int n = viewSize();
    if (m_bof || n == 0) {
        m_bof = true;
        return;
    }
    if (m_cursor > 0) {
        setCursor(m_cursor - 1);
        m_eof = false;
    } else {
        m_bof = true;
    }
}

bool ClientDataSet::Eof() const
{
    if (viewSize() == 0)
        return true;
    return m_eof;
}

bool ClientDataSet::Bof() const
{
    if (viewSize() == 0)
        return true;
    return m_bof;
}

// ---------------------------------------------------------------------------
// editing
// ---------------------------------------------------------------------------

std::vector<QVariant> *ClientDataSet::bufferForWrite(int /*fieldIndex*/)
{
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        throw EDatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    m_modified = true;
    return &m_buffer;
}

QVariant ClientDataSet::convertIn(int fieldIndex, const QVariant &v) const
{
    return convertValue(m_defs[size_t(fieldIndex)], v, true);
}

QVariant ClientDataSet::fieldValue(int fieldIndex) const
{
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        return m_buffer[size_t(fieldIndex)];
    if (m_state == DataSetState::Inactive || viewSize() == 0 || m_cursor < 0)
        return {};
    const Row *r = viewRow(m_cursor);
    return decodeCell(m_defs[size_t(fieldIndex)].type, cellAt(r->data, int(m_defs.size()), fieldIndex));
}

bool ClientDataSet::currentCell(int fieldIndex, CellRef *out) const
{
    if (m_state != DataSetState::Browse || viewSize() == 0 || m_cursor < 0)
        return false;
    *out = cellAt(viewRow(m_cursor)->data, int(m_defs.size()), fieldIndex);
    return true;
}

const std::vector<QVariant> &ClientDataSet::CurrentValues() const
{
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        return m_buffer;
    m_buffer.assign(m_defs.size(), QVariant());
    if (m_state != DataSetState::Inactive && viewSize() > 0 && m_cursor >= 0) {
        const Row *r = viewRow(m_cursor);
        for (size_t i = 0; i < m_defs.size(); ++i)
            m_buffer[i] = decodeCell(m_defs[i].type, cellAt(r->data, int(m_defs.size()), int(i)));
    }
    return m_buffer;
}

void ClientDataSet::Append()
{
    checkActive();
    checkBrowse();
    m_dropOnPost = BeforeInsert && !BeforeInsert(*this);
    m_buffer.assign(m_defs.size(), QVariant());
    m_insertAtEnd = true;
    m_editRow = nullptr;
    m_editRowId = 0;
    m_state = DataSetState::Insert;
    if (OnNewRecord)
        OnNewRecord(*this);
    m_modified = false;
}

void ClientDataSet::Insert()
{
    checkActive();
    checkBrowse();
    m_dropOnPost = BeforeInsert && !BeforeInsert(*this);
    m_buffer.assign(m_defs.size(), QVariant());
    m_insertAtEnd = !m_sortKeys.empty() || viewSize() == 0;
    m_editRow = m_insertAtEnd ? nullptr : viewRow(m_cursor);
    m_editRowId = m_editRow ? m_editRow->id : 0;
    m_editVersion = m_store->version;
    m_state = DataSetState::Insert;
    if (OnNewRecord)
        OnNewRecord(*this);
    m_modified = false;
}

void ClientDataSet::Edit()
{
    checkActive();
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        return;
    if (viewSize() == 0) {
        Append();
        return;
    }
    Row *r = viewRow(m_cursor);
    m_buffer.resize(m_defs.size());
    const int n = int(m_defs.size());
    for (int i = 0; i < n; ++i)
        m_buffer[size_t(i)] = decodeCell(m_defs[size_t(i)].type, cellAt(r->data, n, i));
    m_editRow = r;
    m_editRowId = r->id;
    m_editVersion = m_store->version;
    m_state = DataSetState::Edit;
    m_modified = false;
}

void ClientDataSet::Cancel()
{
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return;
    m_state = DataSetState::Browse;
    m_buffer.clear();
    m_modified = false;
    m_editRow = nullptr;
    m_dropOnPost = false;
}

void ClientDataSet::Post()
{
    checkActive();
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return;
    for (size_t i = 0; i < m_defs.size(); ++i)
        if (m_defs[i].required && !m_buffer[i].isValid())
            throw EDatabaseError(QStringLiteral("Field '") + m_defs[i].name + QStringLiteral("' must have a value"));
    if (m_state == DataSetState::Insert && m_dropOnPost) {
        Cancel();
        return;
    }

    Store &s = *m_store;
    const int n = int(m_defs.size());
    Encoder &enc = scratchEncoder();
    enc.begin(n);
    for (int i = 0; i < n; ++i)
        encodeValue(enc, i, m_defs[size_t(i)].type, m_buffer[size_t(i)]);
    char *block = enc.finish();

    // A row another cursor changed meanwhile is found again by its id.
    Row *target = m_editRow;
    if (target && s.version != m_editVersion)
        target = s.byId(m_editRowId);

    syncView();
    const bool inView = usesView();
    Row *r = nullptr;
    int oldPos = -1;
    if (m_state == DataSetState::Insert) {
        r = new Row;
        r->data = block;
        r->id = s.nextId++;
        r->state = RowState::Inserted;
        r->changeSeq = s.nextSeq++;
        size_t at = s.rows.size();
        if (!m_insertAtEnd && target)
            at = s.storageIndex(target);
        r->order = s.orderBefore(at);
        s.rows.insert(s.rows.begin() + qptrdiff(at), r);
        ++s.changed;
        ++s.structVersion;
    } else {
        if (!target) {
            std::free(block);
            Cancel();
            throw EDatabaseError(QStringLiteral("Record/Key deleted"));
        }
        r = target;
        const size_t oldSize = blockSize(r->data, n);
        if (oldSize == blockSize(block, n) && std::memcmp(r->data, block, oldSize) == 0) {
            std::free(block); // nothing changed
            Cancel();
            return;
        }
        oldPos = inView ? viewPositionOf(r) : -1;
        if (r->state == RowState::Unmodified) {
            r->original = r->data;
            r->state = RowState::Modified;
            r->changeSeq = s.nextSeq++;
            ++s.changed;
        } else {
            std::free(r->data);
        }
        r->data = block;
    }
    ++s.version;

    // Bring this cursor's view along without a rebuild.
    int pos;
    if (inView) {
        if (oldPos >= 0)
            m_view.erase(m_view.begin() + oldPos);
        if (passesFilter(r)) {
            const auto it = std::upper_bound(m_view.begin(), m_view.end(), r,
                                             [this](const Row *a, const Row *b) { return viewLess(a, b); });
            pos = int(it - m_view.begin());
            m_view.insert(it, r);
        } else {
            pos = m_view.empty() ? -1 : std::clamp(oldPos >= 0 ? oldPos : m_cursor, 0, int(m_view.size()) - 1);
        }
    } else {
        pos = m_state == DataSetState::Insert ? int(s.storageIndex(r)) : m_cursor;
    }
    m_viewVersion = s.version;
    m_state = DataSetState::Browse;
    m_buffer.clear();
    m_modified = false;
    m_editRow = nullptr;
    setCursor(pos);
    m_eof = m_bof = pos < 0;
}

void ClientDataSet::Delete()
{
    checkActive();
    if (m_state == DataSetState::Insert) {
        Cancel();
        return;
    }
    Cancel();
    const int n = viewSize();
    if (n == 0)
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    Store &s = *m_store;
    Row *r = viewRow(m_cursor);
    const int pos = m_cursor;
    s.rows.erase(s.rows.begin() + qptrdiff(usesView() ? s.storageIndex(r) : size_t(pos)));
    if (usesView())
        m_view.erase(m_view.begin() + pos);
    if (r->state == RowState::Inserted) {
        --s.changed;
        delete r;
    } else {
        if (r->state == RowState::Modified) {
            std::free(r->data);
            r->data = r->original;
            r->original = nullptr;
            --s.changed;
        }
        r->changeSeq = s.nextSeq++;
        s.deleted.push_back(r);
    }
    ++s.structVersion;
    ++s.version;
    m_viewVersion = s.version;
    const int left = n - 1;
    if (left == 0) {
        setCursor(-1);
        m_eof = m_bof = true;
    } else if (pos >= left) {
        setCursor(left - 1);
        m_eof = true;
    } else {
        setCursor(pos);
        m_eof = false;
    }
}

void ClientDataSet::AppendRecord(const QVariantList &values)
{
    Append();
    const int n = std::min(int(values.size()), FieldCount());
    try {
        for (int i = 0; i < n; ++i)
            m_fieldObjs[size_t(i)]->SetValue(values[i]);
        Post();
    } catch (...) {
        Cancel();
        throw;
    }
}

// ---------------------------------------------------------------------------
// search
// ---------------------------------------------------------------------------

int ClientDataSet::findMatch(const QString &keyFields, const QVariantList &values, int options)
{
    checkActive();
    checkBrowse();
    const std::vector<int> keys = fieldList(keyFields);
    if (keys.empty())
        return -1;
    const int n = int(m_defs.size());
    const bool ci = options & LocateCaseInsensitive;
    const bool partial = options & LocatePartialKey;

    // The search values, laid out as a stored row (texts not cut).
    Encoder &enc = scratchEncoder();
    enc.begin(n);
    for (size_t k = 0; k < keys.size(); ++k) {
        const FieldDef &f = m_defs[size_t(keys[k])];
        const QVariant v = k < size_t(values.size()) ? values[qsizetype(k)] : QVariant();
        encodeValue(enc, keys[k], f.type, convertValue(f, v, false));
    }
    std::unique_ptr<char, decltype(&std::free)> probe(enc.finish(), &std::free);

    auto matches = [&](const Row *r) {
        for (int f : keys) {
            const CellRef a = cellAt(r->data, n, f), b = cellAt(probe.get(), n, f);
            const FieldType t = m_defs[size_t(f)].type;
            if (partial && t == FieldType::String) {
                if (b.kind == CellRef::Null)
                    continue;
                if (a.kind == CellRef::Null || !startsWithText(a, b, ci ? Qt::CaseInsensitive : Qt::CaseSensitive))
                    return false;
            } else if (compareCells(t, a, b, ci) != 0) {
                return false;
            }
        }
        return true;
    };

    const int size = viewSize();
    // Key fields leading the current index: binary search.
    bool indexed = !m_sortKeys.empty() && keys.size() <= m_sortKeys.size();
    for (size_t k = 0; indexed && k < keys.size(); ++k) {
        const SortKey &sk = m_sortKeys[k];
        if (sk.field != keys[k] || (m_defs[size_t(sk.field)].type == FieldType::String && sk.ci != ci))
            indexed = false;
    }
    if (indexed && partial && (keys.size() > 1 || m_sortKeys[0].desc))
        indexed = false;
    if (indexed) {
        const auto it = std::lower_bound(m_view.begin(), m_view.end(), probe.get(), [&](const Row *r, const char *p) {
            for (size_t k = 0; k < keys.size(); ++k) {
                const SortKey &sk = m_sortKeys[k];
                const int c = compareCells(m_defs[size_t(sk.field)].type, cellAt(r->data, n, sk.field),
                                           cellAt(p, n, sk.field), sk.ci);
                if (c)
                    return (sk.desc ? -c : c) < 0;
            }
            return false;
        });
        if (it != m_view.end() && matches(*it))
            return int(it - m_view.begin());
        return -1;
    }
    for (int i = 0; i < size; ++i)
        if (matches(viewRow(i)))
            return i;
    return -1;
}

bool ClientDataSet::Locate(const QString &keyFields, const QVariantList &values, int options)
{
    const int i = findMatch(keyFields, values, options);
    if (i < 0)
        return false;
    setCursor(i);
    m_eof = m_bof = false;
    return true;
}

QVariant ClientDataSet::Lookup(const QString &keyFields, const QVariantList &values, const QString &resultField)
{
    const int i = findMatch(keyFields, values, 0);
    const int f = FieldIndex(resultField);
    if (f < 0)
        fieldNotFound(resultField);
    if (i < 0)
        return {};
    return decodeCell(m_defs[size_t(f)].type, cellAt(viewRow(i)->data, int(m_defs.size()), f));
}

// ---------------------------------------------------------------------------
// filter and sort
// ---------------------------------------------------------------------------

void ClientDataSet::SetFilter(FilterFn fn)
{
    if (Active())
        checkBrowse();
    m_filter = std::move(fn);
    m_filterText.clear();
    m_viewVersion = ~0ull;
    if (Active() && m_filtered)
        First();
}

void ClientDataSet::SetFilter(const QString &expression)
{
    if (expression.trimmed().isEmpty()) {
        SetFilter(FilterFn());
        return;
    }
    std::shared_ptr<const FilterExpression> e = FilterExpression::compile(expression, *this);
    SetFilter([e](const RecordView &r) { return e->matches(r); });
    m_filterText = expression;
}

void ClientDataSet::SetFiltered(bool on)
{
    if (on == m_filtered)
        return;
    if (Active())
        checkBrowse();
    m_filtered = on;
    m_viewVersion = ~0ull;
    if (Active())
        First();
}

void ClientDataSet::resolveSortKeys(const QString &fields, const QString &descFields, bool ci)
{
    std::vector<SortKey> keys;
    const QStringList desc = splitNames(descFields);
    for (const QString &name : splitNames(fields)) {
        const int i = FieldIndex(name);
        if (i < 0)
            fieldNotFound(name);
        keys.push_back({i, desc.contains(name, Qt::CaseInsensitive), ci});
    }
    m_sortKeys = std::move(keys);
}

void ClientDataSet::resolveSortKeys()
{
    m_viewVersion = ~0ull;
    m_sortKeys.clear();
    if (!m_indexName.isEmpty()) {
        for (const IndexDef &d : m_indexDefs)
            if (d.name.compare(m_indexName, Qt::CaseInsensitive) == 0)
                return resolveSortKeys(d.fields, d.descFields, d.caseInsensitive);
        throw EDatabaseError(QStringLiteral("Index '") + m_indexName + QStringLiteral("' not found"));
    }
    if (!m_indexFieldNames.isEmpty())
        resolveSortKeys(m_indexFieldNames, {}, false);
}

void ClientDataSet::SetIndexFieldNames(const QString &fields)
{
    if (Active())
        checkBrowse();
    const QString oldFields = m_indexFieldNames, oldName = m_indexName;
    m_indexFieldNames = fields;
    m_indexName.clear();
    if (!Active())
        return;
    try {
        resolveSortKeys();
    } catch (...) {
        m_indexFieldNames = oldFields;
        m_indexName = oldName;
        resolveSortKeys();
        throw;
    }
}

void ClientDataSet::AddIndex(const QString &name, const QString &fields, const QString &descFields, bool caseInsensitive)
{
    for (IndexDef &d : m_indexDefs)
        if (d.name.compare(name, Qt::CaseInsensitive) == 0) {
            d = IndexDef{name, fields, descFields, caseInsensitive};
            if (Active() && m_indexName.compare(name, Qt::CaseInsensitive) == 0)
                resolveSortKeys();
            return;
        }
    m_indexDefs.push_back(IndexDef{name, fields, descFields, caseInsensitive});
}

void ClientDataSet::SetIndexName(const QString &name)
{
    if (Active())
        checkBrowse();
    if (!name.isEmpty()) {
        bool found = false;
        for (const IndexDef &d : m_indexDefs)
            found = found || d.name.compare(name, Qt::CaseInsensitive) == 0;
        if (!found)
            throw EDatabaseError(QStringLiteral("Index '") + name + QStringLiteral("' not found"));
    }
    const QString oldFields = m_indexFieldNames, oldName = m_indexName;
    m_indexName = name;
    m_indexFieldNames.clear();
    if (!Active())
        return;
    try {
        resolveSortKeys();
    } catch (...) {
        m_indexFieldNames = oldFields;
        m_indexName = oldName;
        resolveSortKeys();
        throw;
    }
}

// ---------------------------------------------------------------------------
// clones
// ---------------------------------------------------------------------------

void ClientDataSet::CloneCursor(ClientDataSet &source)
{
    source.checkActive();
    if (Active())
        Close();
    m_filtered = false;
    m_indexName.clear();
    m_indexFieldNames.clear();
    m_sortKeys.clear();
    attachStore(source.m_store);
}

// ---------------------------------------------------------------------------
// change log
// ---------------------------------------------------------------------------

int ClientDataSet::ChangeCount() const
{
    if (!m_store)
        return 0;
    return int(m_store->changed + qsizetype(m_store->deleted.size()));
}

std::vector<ChangeRecord> ClientDataSet::Changes() const
{
    std::vector<ChangeRecord> out;
    if (!m_store)
        return out;
    const Store &s = *m_store;
    const int n = s.fieldCount();
    auto decodeAll = [&](const char *blob) {
        std::vector<QVariant> v(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            v[size_t(i)] = decodeCell(s.defs[size_t(i)].type, cellAt(blob, n, i));
        return v;
    };
    struct Entry { quint64 seq; const Row *row; bool deleted; };
    std::vector<Entry> order;
    if (s.changed)
        for (const Row *r : s.rows)
            if (r->state != RowState::Unmodified)
                order.push_back({r->changeSeq, r, false});
    for (const Row *r : s.deleted)
        order.push_back({r->changeSeq, r, true});
    std::sort(order.begin(), order.end(), [](const Entry &a, const Entry &b) { return a.seq < b.seq; });
    out.reserve(order.size());
    for (const Entry &e : order) {
        const Row *r = e.row;
        ChangeRecord c{ChangeRecord::Insert, {}, {}, r->id};
        if (e.deleted) {
            c.kind = ChangeRecord::Delete;
            c.original = decodeAll(r->data);
        } else if (r->state == RowState::Inserted) {
            c.current = decodeAll(r->data);
        } else {
            c.kind = ChangeRecord::Modify;
            c.original = decodeAll(r->original);
            c.current = decodeAll(r->data);
        }
        out.push_back(std::move(c));
    }
    return out;
}

void ClientDataSet::MergeChangeLog()
{
    if (!m_store)
        return;
    Store &s = *m_store;
    if (s.changed)
        for (Row *r : s.rows)
            if (r->state != RowState::Unmodified) {
                r->state = RowState::Unmodified;
                std::free(r->original);
                r->original = nullptr;
                r->changeSeq = 0;
            }
    s.changed = 0;
    for (Row *r : s.deleted)
        delete r;
    s.deleted.clear();
    s.deleted.shrink_to_fit();
}

void ClientDataSet::CancelUpdates()
{
    if (!m_store)
        return;
    Cancel();
    Store &s = *m_store;
    std::vector<Row *> kept;
    kept.reserve(s.rows.size() + s.deleted.size());
    for (Row *r : s.rows) {
        if (r->state == RowState::Inserted) {
            delete r;
            continue;
        }
        if (r->state == RowState::Modified) {
            std::free(r->data);
            r->data = r->original;
            r->original = nullptr;
        }
        r->state = RowState::Unmodified;
        r->changeSeq = 0;
        kept.push_back(r);
    }
    std::vector<Row *> back = s.deleted;
    for (Row *r : back) {
        r->state = RowState::Unmodified;
        r->changeSeq = 0;
    }
    std::sort(back.begin(), back.end(), [](const Row *a, const Row *b) { return a->order < b->order; });
    s.rows.clear();
    s.rows.reserve(kept.size() + back.size());
    std::merge(kept.begin(), kept.end(), back.begin(), back.end(), std::back_inserter(s.rows),
               [](const Row *a, const Row *b) { return a->order < b->order; });
    s.deleted.clear();
    s.changed = 0;
    if (!s.rows.empty())
        s.maxOrder = std::max(s.maxOrder, s.rows.back()->order);
    ++s.structVersion;
    ++s.version;
    if (Active())
        First();
}

ClientDataSet::Row *ClientDataSet::findRowById(quint64 id) const
{
    return m_store ? m_store->byId(id) : nullptr;
}

void ClientDataSet::ForgetChange(const ChangeRecord &c)
{
    if (!m_store)
        return;
    Store &s = *m_store;
    if (c.kind == ChangeRecord::Delete) {
        for (auto it = s.deleted.begin(); it != s.deleted.end(); ++it)
            if ((*it)->id == c.rowId) {
                delete *it;
                s.deleted.erase(it);
                return;
            }
        return;
    }
    Row *r = findRowById(c.rowId);
    if (!r || r->state == RowState::Unmodified)
        return;
    r->state = RowState::Unmodified;
    std::free(r->original);
    r->original = nullptr;
    r->changeSeq = 0;
    --s.changed;
}

void ClientDataSet::SetStoredValue(quint64 rowId, int fieldIndex, const QVariant &value)
{
    Row *r = findRowById(rowId);
    if (!r)
        throw EDatabaseError(QStringLiteral("Record/Key deleted"));
    if (fieldIndex < 0 || fieldIndex >= FieldCount())
        throw EDatabaseError(QStringLiteral("List index out of bounds (%1)").arg(fieldIndex));
    const int n = FieldCount();
    Encoder &enc = scratchEncoder();
    enc.begin(n);
    for (int i = 0; i < n; ++i)
        if (i != fieldIndex)
            enc.setCell(i, cellAt(r->data, n, i));
    encodeValue(enc, fieldIndex, m_defs[size_t(fieldIndex)].type, convertIn(fieldIndex, value));
    char *block = enc.finish();
    std::free(r->data);
    r->data = block;
    ++m_store->version;
}

RowState ClientDataSet::CurrentRowState() const
{
    if (m_state == DataSetState::Insert)
        return RowState::Inserted;
    if (m_state == DataSetState::Inactive || viewSize() == 0 || m_cursor < 0)
        return RowState::Unmodified;
    return viewRow(m_cursor)->state;
}

// ---------------------------------------------------------------------------
// files and bulk access
// ---------------------------------------------------------------------------

void ClientDataSet::SaveToFile(const QString &path, FileFormat fmt) const
{
    if (!m_store)
        throw EDatabaseError(closedMessage());
    switch (fmt) {
    case FileFormat::Xml:
        DataPacket::writeXml(*this, path, DataPacket::Encoding::Utf8);
        break;
    case FileFormat::XmlAnsi:
        DataPacket::writeXml(*this, path, DataPacket::Encoding::Ansi);
        break;
    case FileFormat::Binary:
        DataPacket::writeBinary(*this, path);
        break;
    }
}

void ClientDataSet::LoadFromFile(const QString &path)
{
    Builder b = DataPacket::read(path);
    Adopt(std::move(b));
}

int ClientDataSet::StoredRowCount() const { return m_store ? int(m_store->rows.size()) : 0; }

std::vector<QVariant> ClientDataSet::StoredRow(int i) const
{
    const Store &s = *m_store;
    const int n = s.fieldCount();
    std::vector<QVariant> v(static_cast<size_t>(n));
    const char *blob = s.rows[size_t(i)]->data;
    for (int f = 0; f < n; ++f)
        v[size_t(f)] = decodeCell(s.defs[size_t(f)].type, cellAt(blob, n, f));
    return v;
}

CellRef ClientDataSet::StoredCell(int row, int field) const
{
    const Store &s = *m_store;
    return cellAt(s.rows[size_t(row)]->data, s.fieldCount(), field);
}

void ClientDataSet::StoredCells(int row, CellRef *out) const
{
    const Store &s = *m_store;
    const char *blob = s.rows[size_t(row)]->data;
    const int n = s.fieldCount();
    const quint32 *e = reinterpret_cast<const quint32 *>(blob);
    const char *payload = blob + 4 * size_t(n);
    quint32 start = 0;
    for (int i = 0; i < n; ++i) {
        const quint32 ent = e[i];
        const quint32 end = ent & kOffsetMask;
        switch (ent >> kKindShift) {
        case KNull:
            out[i] = CellRef();
            break;
        case KLatin1:
            out[i] = {CellRef::Latin1, payload + start, qsizetype(end - start)};
            break;
        case KUtf16: {
            const quint32 st = (start + 1) & ~1u;
            out[i] = {CellRef::Utf16, payload + st, qsizetype(end - st) / 2};
            break;
        }
        default:
            out[i] = {CellRef::Raw, payload + start, qsizetype(end - start)};
        }
        start = end;
    }
}

void ClientDataSet::Assign(std::vector<FieldDef> fields, std::vector<std::vector<QVariant>> rows)
{
    Builder b(std::move(fields));
    const int n = int(b.Fields().size());
    for (auto &row : rows) {
        b.BeginRow();
        for (int i = 0; i < n && i < int(row.size()); ++i)
            b.SetValue(i, row[size_t(i)]);
        b.EndRow();
        row.clear();
        row.shrink_to_fit();
    }
    Adopt(std::move(b));
}

void ClientDataSet::Adopt(Builder &&b)
{
    if (Active())
        Cancel();
    std::shared_ptr<Store> s = std::move(b.d->store);
    b.d->store = std::make_shared<Store>();
    attachStore(std::move(s));
}
