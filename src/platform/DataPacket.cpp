#include "platform/DataPacket.h"

#include "platform/AtomicFile.h"
#include "platform/Win1252.h"

#include <QCryptographicHash>
#include <QDate>
#include <QFile>
#include <QSet>
#include <QTime>
#include <QtEndian>

#include <charconv>
#include <cmath>
#include <cstring>
#include <future>
#include <memory>
#include <string>

namespace {

// ===========================================================================
// Writing
// ===========================================================================

// Output through a fixed buffer straight into the file. When a digest is
// asked for, each full buffer is digested on a second thread while the next
// one is filled (the digest sees the bytes in the order they were written).
class Out {
public:
    static constexpr size_t kCap = size_t(1) << 20;

    Out(AtomicFile &dev, QCryptographicHash *digest = nullptr)
        : m_dev(dev), m_digest(digest), m_buf(new char[kCap])
    {
        if (m_digest)
            m_spare.reset(new char[kCap]);
    }
    ~Out() { waitDigest(); }

    void flush()
    {
        if (!m_len)
            return;
        m_dev.Write(m_buf.get(), qint64(m_len));
        if (m_digest) {
            waitDigest(); // the spare buffer is free again
            std::swap(m_buf, m_spare);
            const char *data = m_spare.get();
            const qsizetype n = qsizetype(m_len);
            QCryptographicHash *digest = m_digest;
            m_pending = std::async(std::launch::async, [digest, data, n] { digest->addData(QByteArrayView(data, n)); });
        }
        m_len = 0;
    }
    // Every byte written so far is in the digest.
    void waitDigest()
    {
        if (m_pending.valid())
            m_pending.get();
    }
    // Room for `n` bytes (n <= kCap) at ptr().
    char *need(size_t n)
    {
        if (m_len + n > kCap)
            flush();
        return m_buf.get() + m_len;
    }
    void advanceTo(char *p) { m_len = size_t(p - m_buf.get()); }
    void put(const char *p, size_t n)
    {
        if (n > kCap / 2) {
            flush();
            m_dev.Write(p, qint64(n));
            if (m_digest) {
                waitDigest();
                m_digest->addData(QByteArrayView(p, qsizetype(n)));
            }
            return;
        }
        char *d = need(n);
        std::memcpy(d, p, n);
        m_len += n;
    }
    void put(QByteArrayView b) { put(b.data(), size_t(b.size())); }
    void put(char c) { *need(1) = c; ++m_len; }

private:
    AtomicFile &m_dev;
    QCryptographicHash *m_digest; // every byte written, when asked for
    std::unique_ptr<char[]> m_buf;
    std::unique_ptr<char[]> m_spare; // being digested
    std::future<void> m_pending;     // declared after the buffers: ends first
    size_t m_len = 0;
};

// --- escaping ---------------------------------------------------------------

struct EscapeTable {
    // For ASCII: 0 copy, else length of the entity in `text`.
    quint8 len[128] = {};
    char text[128][7] = {};
    // Control characters XML cannot carry (all below a blank but TAB, LF and
    // CR, NUL among them): written as a blank, and counted.
    bool blank[128] = {};
    EscapeTable()
    {
        for (int c = 0; c < 0x20; ++c) {
            len[c] = 1;
            text[c][0] = ' ';
            blank[c] = true;
        }
        auto set = [this](char c, const char *e) {
            len[uchar(c)] = quint8(std::strlen(e));
            std::memcpy(text[uchar(c)], e, std::strlen(e));
        };
        set('<', "&lt;");
        set('>', "&gt;");
        set('&', "&amp;");
        set('\'', "&apos;");
        set('"', "&quot;");
        set('\r', "&#013;");
        set('\n', "&#010;");
        set('\t', "&#009;");
        blank[uchar('\r')] = blank[uchar('\n')] = blank[uchar('\t')] = false;
        set('\\', "&#092;");
    }
};
const EscapeTable kEsc;

constexpr size_t kChunk = 64 * 1024; // characters per pass (6 bytes each at most)

// Characters written as blanks by this thread since it started.
thread_local quint64 tl_brancos = 0;

inline char *putAscii(char *d, uchar c)
{
    const quint8 l = kEsc.len[c];
    if (!l) {
        *d++ = char(c);
        return d;
    }
    if (kEsc.blank[c])
        ++tl_brancos;
    std::memcpy(d, kEsc.text[c], 6);
    return d + l;
}

// Does a text cell hold a character written as a blank?
bool temBranco(const CellRef &c)
{
    if (c.kind == CellRef::Latin1) {
        for (qsizetype i = 0; i < c.size; ++i)
            if (uchar(c.data[i]) < 0x80 && kEsc.blank[uchar(c.data[i])])
                return true;
    } else if (c.kind == CellRef::Utf16) {
        const char16_t *u = reinterpret_cast<const char16_t *>(c.data);
        for (qsizetype i = 0; i < c.size; ++i)
            if (u[i] < 0x80 && kEsc.blank[u[i]])
                return true;
    }
    return false;
}

// Kernels: write the escaped text at `d` and return the new end; the caller
// has made room for 6 bytes per code unit.
char *latin1Utf8(char *d, const uchar *p, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        const uchar c = p[i];
        if (c < 0x80) {
            d = putAscii(d, c);
        } else {
            d[0] = char(0xC0 | (c >> 6));
            d[1] = char(0x80 | (c & 0x3F));
            d += 2;
        }
    }
    return d;
}

// A high surrogate at the very end is left for the next call (*used tells
// how many units were taken) unless `last`.
char *utf16Utf8(char *d, const char16_t *s, size_t n, size_t *used, bool last)
{
    size_t i = 0;
    for (; i < n; ++i) {
        const char32_t c = s[i];
        if (c < 0x80) {
            d = putAscii(d, uchar(c));
        } else if (c < 0x800) {
            d[0] = char(0xC0 | (c >> 6));
            d[1] = char(0x80 | (c & 0x3F));
            d += 2;
        } else if (c >= 0xD800 && c < 0xE000) {
            if (c < 0xDC00 && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
                const char32_t u = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
                d[0] = char(0xF0 | (u >> 18));
                d[1] = char(0x80 | ((u >> 12) & 0x3F));
                d[2] = char(0x80 | ((u >> 6) & 0x3F));
                d[3] = char(0x80 | (u & 0x3F));
                d += 4;
                ++i;
            } else if (c < 0xDC00 && i + 1 == n && !last) {
                break;
            } else { // a lone surrogate: the replacement character
                d[0] = char(0xEF);
                d[1] = char(0xBF);
                d[2] = char(0xBD);
                d += 3;
            }
        } else {
            d[0] = char(0xE0 | (c >> 12));
            d[1] = char(0x80 | ((c >> 6) & 0x3F));
            d[2] = char(0x80 | (c & 0x3F));
            d += 3;
        }
    }
    *used = i;
    return d;
}

char *latin1Ansi(char *d, const uchar *p, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        const uchar c = p[i];
        if (c < 0x80)
            d = putAscii(d, c);
        else
            *d++ = Win1252::fromUnicode(c) < 0 ? '?' : char(c);
    }
    return d;
}

char *utf16Ansi(char *d, const char16_t *s, size_t n, size_t *used, bool last)
{
    size_t i = 0;
    for (; i < n; ++i) {
        const char16_t c = s[i];
        if (c < 0x80) {
            d = putAscii(d, uchar(c));
            continue;
        }
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 < n && QChar::isLowSurrogate(s[i + 1]))
                ++i;
            else if (i + 1 == n && !last)
                break;
        }
        const int b = Win1252::fromUnicode(c);
        *d++ = b < 0 ? '?' : char(b);
    }
    *used = i;
    return d;
}

inline char *textCell(char *d, const CellRef &c, bool utf8)
{
    size_t used;
    if (c.kind == CellRef::Latin1)
        return utf8 ? latin1Utf8(d, reinterpret_cast<const uchar *>(c.data), size_t(c.size))
                    : latin1Ansi(d, reinterpret_cast<const uchar *>(c.data), size_t(c.size));
    const char16_t *u = reinterpret_cast<const char16_t *>(c.data);
    return utf8 ? utf16Utf8(d, u, size_t(c.size), &used, true) : utf16Ansi(d, u, size_t(c.size), &used, true);
}

// Any length, in pieces through the buffer.
void textLatin1(Out &out, const char *s, size_t n, bool utf8)
{
    const uchar *p = reinterpret_cast<const uchar *>(s);
    while (n) {
        const size_t k = std::min(n, kChunk);
        char *d = out.need(k * 6);
        out.advanceTo(utf8 ? latin1Utf8(d, p, k) : latin1Ansi(d, p, k));
        p += k;
        n -= k;
    }
}

void textUtf16(Out &out, const char16_t *s, size_t n, bool utf8)
{
    while (n) {
        const size_t k = std::min(n, kChunk);
        size_t used;
        char *d = out.need(k * 6);
        out.advanceTo(utf8 ? utf16Utf8(d, s, k, &used, k == n) : utf16Ansi(d, s, k, &used, k == n));
        s += used;
        n -= used;
    }
}

void text(Out &out, QStringView s, DataPacket::Encoding enc)
{
    textUtf16(out, reinterpret_cast<const char16_t *>(s.utf16()), size_t(s.size()), enc == DataPacket::Encoding::Utf8);
}

// --- values -----------------------------------------------------------------

template <typename T> inline T rawAt(const char *p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline char *put2(char *d, int v)
{
    d[0] = char('0' + v / 10);
    d[1] = char('0' + v % 10);
    return d + 2;
}

char *putDate(char *d, qint64 jd)
{
    int y, m, day;
    QDate::fromJulianDay(jd).getDate(&y, &m, &day);
    if (y < 0 || y > 9999) {
        const auto r = std::to_chars(d, d + 12, y);
        d = r.ptr;
    } else {
        d = put2(d, y / 100);
        d = put2(d, y % 100);
    }
    d = put2(d, m);
    return put2(d, day);
}

char *putTime(char *d, qint32 ms)
{
    const int h = ms / 3600000, mi = (ms / 60000) % 60, sm = ms % 60000;
    d = put2(d, h);
    *d++ = ':';
    d = put2(d, mi);
    *d++ = ':';
    for (int div = 10000; div; div /= 10)
        *d++ = char('0' + (sm / div) % 10);
    return d;
}

// The name of a field in attrname and ROW: characters the format replaces,
// and those that would break the markup, become "_".
QString replacedName(const QString &name)
{
    QString out = name;
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        if (u <= 0x20 || QStringView(u"!#$%()*?\"'<>&=/\\").contains(c))
            c = u'_';
    }
    return out;
}

QByteArray encodedName(const QString &s, DataPacket::Encoding enc)
{
    return enc == DataPacket::Encoding::Utf8 ? s.toUtf8() : Win1252::encode(s);
}

void writeFieldDef(Out &out, const FieldDef &f, DataPacket::Encoding enc)
{
    const QString attr = replacedName(f.name);
    out.put("<FIELD attrname=\"");
    text(out, attr, enc);
    out.put('"');
    if (attr != f.name) {
        out.put(" fieldname=\"");
        text(out, f.name, enc);
        out.put('"');
    }
    const char *type = "string";
    const char *subtype = nullptr;
    bool width = false;
    switch (f.type) {
    case FieldType::String:
        width = f.size > 0;
        subtype = f.fixedChar ? "FixedChar" : nullptr;
        break;
    case FieldType::Integer: type = "i4"; break;
    case FieldType::Float: type = "r8"; break;
    case FieldType::Bcd: type = "fixed"; break;
    case FieldType::Date: type = "date"; break;
    case FieldType::Time: type = "time"; break;
    case FieldType::DateTime: type = "dateTime"; break;
    case FieldType::Blob:
        type = "bin.hex";
        subtype = "Binary";
        break;
    case FieldType::Boolean: type = "boolean"; break;
    }
    out.put(" fieldtype=\"");
    out.put(QByteArrayView(type));
    out.put('"');
    if (subtype) {
        out.put(" SUBTYPE=\"");
        out.put(QByteArrayView(subtype));
        out.put('"');
    }
    if (width) {
        out.put(" WIDTH=\"");
        out.put(QByteArray::number(f.size));
        out.put('"');
    }
    if (f.required)
        out.put(" required=\"true\"");
    out.put("/>");
}

// A non-text value (not a blob) at `d`; room for 64 bytes.
char *rawValue(char *d, FieldType t, const CellRef &c)
{
    switch (t) {
    case FieldType::Integer:
        return std::to_chars(d, d + 16, rawAt<qint32>(c.data)).ptr;
    case FieldType::Float:
        return std::to_chars(d, d + 40, rawAt<double>(c.data)).ptr;
    case FieldType::Date:
        return putDate(d, rawAt<qint64>(c.data));
    case FieldType::Time:
        return putTime(d, rawAt<qint32>(c.data));
    case FieldType::DateTime:
        d = putDate(d, rawAt<qint64>(c.data));
        *d++ = 'T';
        return putTime(d, rawAt<qint32>(c.data + 8));
    case FieldType::Boolean:
        if (*c.data) {
            std::memcpy(d, "TRUE", 4);
            return d + 4;
        }
        std::memcpy(d, "FALSE", 5);
        return d + 5;
    default:
        return d;
    }
}

void writeCell(Out &out, FieldType t, const CellRef &c, bool utf8)
{
    switch (c.kind) {
    case CellRef::Null:
        return;
    case CellRef::Latin1:
        return textLatin1(out, c.data, size_t(c.size), utf8);
    case CellRef::Utf16:
        return textUtf16(out, reinterpret_cast<const char16_t *>(c.data), size_t(c.size), utf8);
    case CellRef::Raw:
        break;
    }
    if (t == FieldType::Blob)
        return out.put(QByteArray::fromRawData(c.data, c.size).toBase64());
    out.advanceTo(rawValue(out.need(64), t, c));
}

bool writable(FieldType t, const CellRef &c)
{
    if (c.kind == CellRef::Null)
        return false;
    if (t == FieldType::Float && c.kind == CellRef::Raw)
        return std::isfinite(rawAt<double>(c.data)); // no form for NaN and infinities: left out
    return true;
}

// ` NAME="` of one field, padded so that it can be copied in 8-byte steps.
struct Column {
    FieldType type;
    size_t len;
    std::vector<char> bytes;
};

inline char *putPrefix(char *d, const Column &col)
{
    const char *s = col.bytes.data();
    for (size_t o = 0; o < col.len; o += 8)
        std::memcpy(d + o, s + o, 8);
    return d + col.len;
}

void writeXmlTo(const ClientDataSet &ds, Out &out, DataPacket::Encoding enc,
                DataPacket::Substituicoes *substituidos = nullptr)
{
    const bool utf8 = enc == DataPacket::Encoding::Utf8;
    if (utf8)
        out.put("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>  ");
    else
        out.put("<?xml version=\"1.0\" standalone=\"yes\"?>  ");
    out.put("<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>");
    const std::vector<FieldDef> &defs = ds.FieldDefs();
    const int n = int(defs.size());
    std::vector<Column> cols(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        writeFieldDef(out, defs[size_t(i)], enc);
        const QByteArray p = ' ' + encodedName(replacedName(defs[size_t(i)].name), enc) + "=\"";
        Column &c = cols[size_t(i)];
        c.type = defs[size_t(i)].type;
        c.len = size_t(p.size());
        c.bytes.assign(p.begin(), p.end());
        c.bytes.resize((c.len + 7) / 8 * 8 + 8);
    }
    out.put("</FIELDS><PARAMS/></METADATA><ROWDATA>");

    const int rows = ds.StoredRowCount();
    std::vector<CellRef> cells(static_cast<size_t>(n) + 1);
    quint64 brancos = tl_brancos;
    const auto anota = [&](int r) {
        // Rare: which fields of the row held what was written as blanks.
        if (tl_brancos == brancos)
            return;
        brancos = tl_brancos;
        if (substituidos)
            for (int i = 0; i < n; ++i)
                if (temBranco(cells[size_t(i)]))
                    substituidos->push_back({r, i});
    };
    for (int r = 0; r < rows; ++r) {
        ds.StoredCells(r, cells.data());
        // Room for the whole row at the worst: one pass straight into the buffer.
        size_t bound = 16;
        bool direct = true;
        for (int i = 0; i < n; ++i) {
            const CellRef &c = cells[size_t(i)];
            if (c.kind == CellRef::Null)
                continue;
            const Column &col = cols[size_t(i)];
            bound += col.bytes.size() + 8 + (c.kind == CellRef::Raw ? 64 : size_t(c.size) * 6);
            direct = direct && !(c.kind == CellRef::Raw && col.type == FieldType::Blob);
        }
        if (direct && bound <= Out::kCap / 4) {
            char *d = out.need(bound);
            std::memcpy(d, "<ROW", 4);
            d += 4;
            for (int i = 0; i < n; ++i) {
                const CellRef &c = cells[size_t(i)];
                const Column &col = cols[size_t(i)];
                if (!writable(col.type, c))
                    continue;
                d = putPrefix(d, col);
                d = c.kind == CellRef::Raw ? rawValue(d, col.type, c) : textCell(d, c, utf8);
                *d++ = '"';
            }
            d[0] = '/';
            d[1] = '>';
            out.advanceTo(d + 2);
            anota(r);
            continue;
        }
        out.put("<ROW");
        for (int i = 0; i < n; ++i) {
            const CellRef &c = cells[size_t(i)];
            const Column &col = cols[size_t(i)];
            if (!writable(col.type, c))
                continue;
            out.put(col.bytes.data(), col.len);
            writeCell(out, col.type, c, utf8);
            out.put('"');
        }
        out.put("/>");
        anota(r);
    }
    out.put("</ROWDATA></DATAPACKET>");
}

// --- binary -------------------------------------------------------------------

constexpr char kMagic[8] = {'Q', 'Z', 'V', 'Q', 'X', 'C', 'D', 'S'};
constexpr quint32 kBinaryVersion = 1;

template <typename T> void putLE(Out &out, T v)
{
    char b[sizeof(T)];
    qToLittleEndian(v, b);
    out.put(b, sizeof b);
}

void writeBinaryTo(const ClientDataSet &ds, Out &out)
{
    out.put(kMagic, sizeof kMagic);
    putLE<quint32>(out, kBinaryVersion);
    const std::vector<FieldDef> &defs = ds.FieldDefs();
    const int n = int(defs.size());
    putLE<quint32>(out, quint32(n));
    for (const FieldDef &f : defs) {
        const QByteArray name = f.name.toUtf8();
        putLE<quint32>(out, quint32(name.size()));
        out.put(name);
        out.put(char(f.type));
        putLE<qint32>(out, f.size);
        out.put(char((f.fixedChar ? 1 : 0) | (f.required ? 2 : 0)));
    }
    // Rows without fields carry nothing (and a reader could not tell their
    // number from the bytes): none is written.
    const int rows = n ? ds.StoredRowCount() : 0;
    putLE<quint64>(out, quint64(rows));
    for (int r = 0; r < rows; ++r) {
        for (int i = 0; i < n; ++i) {
            const CellRef c = ds.StoredCell(r, i);
            out.put(char(c.kind));
            switch (c.kind) {
            case CellRef::Null:
                break;
            case CellRef::Latin1:
                putLE<quint32>(out, quint32(c.size));
                out.put(c.data, size_t(c.size));
                break;
            case CellRef::Utf16:
                putLE<quint32>(out, quint32(c.size * 2));
                if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
                    out.put(c.data, size_t(c.size) * 2);
                } else {
                    for (qsizetype k = 0; k < c.size; ++k)
                        putLE<quint16>(out, rawAt<quint16>(c.data + 2 * k));
                }
                break;
            case CellRef::Raw:
                putLE<quint32>(out, quint32(c.size));
                switch (defs[size_t(i)].type) {
                case FieldType::Integer:
                case FieldType::Time:
                    putLE<qint32>(out, rawAt<qint32>(c.data));
                    break;
                case FieldType::Float:
                case FieldType::Date:
                    putLE<quint64>(out, rawAt<quint64>(c.data));
                    break;
                case FieldType::DateTime:
                    putLE<quint64>(out, rawAt<quint64>(c.data));
                    putLE<qint32>(out, rawAt<qint32>(c.data + 8));
                    break;
                default:
                    out.put(c.data, size_t(c.size));
                }
                break;
            }
        }
    }
}

template <typename Fn> void saveAtomically(const QString &path, Fn write, QCryptographicHash *digest = nullptr)
{
    AtomicFile f(path);
    {
        Out out(f, digest);
        write(out);
        out.flush();
        out.waitDigest();
    }
    f.Commit();
}

// ===========================================================================
// Reading
// ===========================================================================

class PacketError {
public:
    explicit PacketError(QString why) : why(std::move(why)) {}
    QString why;
};

[[noreturn]] void bad(const QString &why) { throw PacketError(why); }

// A text of the file as a message shows it: cut to a few dozen characters
// (also when `cut`), control characters as "?".
QString forMessage(QString s, bool cut = false)
{
    constexpr qsizetype kMax = 60;
    if (cut || s.size() > kMax) {
        s.truncate(kMax);
        s += u'…';
    }
    for (QChar &c : s)
        if (c.unicode() < 0x20)
            c = u'?';
    return s;
}

// Takes a field's name into `seen`; a name given twice would leave one of
// the two fields out of reach (the dataset finds fields by name ignoring
// case).
void newFieldName(QSet<QString> &seen, const QString &name)
{
    const QString folded = name.toCaseFolded();
    if (seen.contains(folded))
        bad(QStringLiteral("campo %1 definido mais de uma vez").arg(forMessage(name)));
    seen.insert(folded);
}

// How one packet field's values are read.
enum class ReadKind { Text, Boolean, Int, Float, Bcd, Date, Time, DateTime, Blob, MemoAnsi, MemoWide };

struct InField {
    QByteArray attr; // the ROW attribute name, as bytes of the file
    ReadKind kind = ReadKind::Text;
};

bool eqNoCase(QByteArrayView a, const char *b)
{
    const size_t n = std::strlen(b);
    if (size_t(a.size()) != n)
        return false;
    for (size_t i = 0; i < n; ++i) {
        char x = a[qsizetype(i)], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = char(x + 32);
        if (y >= 'A' && y <= 'Z')
            y = char(y + 32);
        if (x != y)
            return false;
    }
    return true;
}

inline bool isWs(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Memory the rows of an XML packet may take: this much, plus this many bytes
// per byte of the packet.
constexpr size_t kRowMemoryFloor = size_t(64) << 20;
constexpr size_t kRowMemoryPerByte = 64;

class XmlReader {
public:
    XmlReader(const char *data, size_t size) : begin(data), p(data), end(data + size) {}

    ClientDataSet::Builder parse();

private:
    const char *begin;
    const char *p;
    const char *end;
    bool utf8 = false;
    std::vector<char16_t> tmp;
    std::string scratch;

    struct Tag {
        QByteArrayView name;
        bool closing = false;
        bool selfClosing = false;
        const char *attrs = nullptr; // start of the attribute list
    };

    void skipWs()
    {
        while (p < end && isWs(*p))
            ++p;
    }
    const char *find(const char *from, const char *what) const
    {
        const size_t wl = std::strlen(what);
        for (const char *q = from; q + wl <= end; ++q) {
            q = static_cast<const char *>(std::memchr(q, what[0], size_t(end - q)));
            if (!q || q + wl > end)
                return nullptr;
            if (std::memcmp(q, what, wl) == 0)
                return q;
        }
        return nullptr;
    }
    [[noreturn]] void truncated() { bad(QStringLiteral("o arquivo termina antes do fim do pacote")); }

    // Next element tag; comments, declarations and text are skipped. False at
    // the end of the data.
    bool nextTag(Tag &t)
    {
        for (;;) {
            const char *lt = static_cast<const char *>(std::memchr(p, '<', size_t(end - p)));
            if (!lt) {
                p = end;
                return false;
            }
            p = lt + 1;
            if (p >= end)
                truncated();
            if (*p == '?') {
                const char *e = find(p, "?>");
                if (!e)
                    truncated();
                p = e + 2;
                continue;
            }
            if (*p == '!') {
                const char *e = (end - p >= 3 && p[1] == '-' && p[2] == '-') ? find(p + 3, "-->") : find(p, ">");
                if (!e)
                    truncated();
                p = e + (*e == '-' ? 3 : 1);
                continue;
            }
            t.closing = *p == '/';
            if (t.closing)
                ++p;
            const char *ns = p;
            while (p < end && !isWs(*p) && *p != '>' && *p != '/')
                ++p;
            if (p >= end)
                truncated();
            t.name = QByteArrayView(ns, p - ns);
            if (t.name.isEmpty())
                bad(QStringLiteral("marcação inválida"));
            t.attrs = p;
            t.selfClosing = false;
            return true;
        }
    }

    // Walks the attributes of the tag at `p`, calling fn(name, rawValue), and
    // consumes the end of the tag.
    template <typename Fn> void attributes(Tag &t, Fn fn)
    {
        p = t.attrs;
        for (;;) {
            skipWs();
            if (p >= end)
                truncated();
            if (*p == '>') {
                ++p;
                return;
            }
            if (*p == '/') {
                if (p + 1 >= end)
                    truncated();
                if (p[1] != '>')
                    bad(QStringLiteral("marcação inválida"));
                p += 2;
                t.selfClosing = true;
                return;
            }
            const char *ns = p;
            while (p < end && !isWs(*p) && *p != '=' && *p != '>' && *p != '/')
                ++p;
            const QByteArrayView name(ns, p - ns);
            skipWs();
            if (p >= end)
                truncated();
            if (*p != '=' || name.isEmpty())
                bad(QStringLiteral("atributo inválido"));
            ++p;
            skipWs();
            if (p >= end)
                truncated();
            const char q = *p;
            if (q != '"' && q != '\'')
                bad(QStringLiteral("atributo sem aspas"));
            ++p;
            const char *ve = static_cast<const char *>(std::memchr(p, q, size_t(end - p)));
            if (!ve)
                truncated();
            fn(name, QByteArrayView(p, ve - p));
            p = ve + 1;
        }
    }
    void skipAttributes(Tag &t)
    {
        attributes(t, [](QByteArrayView, QByteArrayView) {});
    }
    // The end tag `t` (just read) closes the element `name`.
    void closing(Tag &t, const char *name)
    {
        skipAttributes(t);
        if (!eqNoCase(t.name, name))
            bad(QStringLiteral("marcação fora de ordem"));
    }
    // The next element inside `parent` (its start tag, attributes not read);
    // false at the end tag of `parent`.
    bool child(Tag &t, const char *parent)
    {
        if (!nextTag(t))
            truncated();
        if (!t.closing)
            return true;
        closing(t, parent);
        return false;
    }
    // The element `name`, whose start tag `t` was just read with its
    // attributes, holds no other element.
    void empty(const Tag &t, const char *name)
    {
        Tag e;
        if (!t.selfClosing && child(e, name))
            unexpected(e, QString::fromLatin1(name));
    }
    // An element that may come once in its parent, seen again or not.
    static void once(bool &seen, const char *name)
    {
        if (seen)
            bad(QStringLiteral("mais de um elemento %1").arg(QLatin1String(name)));
        seen = true;
    }
    [[noreturn]] void unexpected(const Tag &t, const QString &where)
    {
        bad(QStringLiteral("elemento %1 inesperado em %2").arg(shown(t.name), where));
    }
    // Text of the file for a message (see forMessage), decoded.
    QString shown(QByteArrayView raw)
    {
        constexpr qsizetype kMax = 60;
        decode(raw.first(std::min(raw.size(), 4 * kMax)));
        return forMessage(QString(reinterpret_cast<const QChar *>(tmp.data()), qsizetype(tmp.size())),
                          raw.size() > 4 * kMax);
    }

    static void appendCode(std::vector<char16_t> &out, char32_t u)
    {
        if (u >= 0x10000 && u <= 0x10FFFF) {
            u -= 0x10000;
            out.push_back(char16_t(0xD800 + (u >> 10)));
            out.push_back(char16_t(0xDC00 + (u & 0x3FF)));
        } else if (u > 0x10FFFF) {
            out.push_back(0xFFFD);
        } else {
            out.push_back(char16_t(u));
        }
    }
    // An entity at s[0] == '&': the character and the bytes it takes; 0 when
    // it is not one.
    static size_t entity(const char *s, const char *e, char32_t *out)
    {
        const char *semi = static_cast<const char *>(std::memchr(s, ';', size_t(std::min<qptrdiff>(e - s, 12))));
        if (!semi)
            return 0;
        const QByteArrayView body(s + 1, semi - s - 1);
        if (body.startsWith('#')) {
            const bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
            const char *b = body.data() + (hex ? 2 : 1);
            const char *be = body.data() + body.size();
            if (b == be)
                return 0;
            quint32 v = 0;
            const auto r = std::from_chars(b, be, v, hex ? 16 : 10);
            if (r.ec != std::errc() || r.ptr != be)
                return 0;
            *out = v;
        } else if (body == "lt") {
            *out = '<';
        } else if (body == "gt") {
            *out = '>';
        } else if (body == "amp") {
            *out = '&';
        } else if (body == "apos") {
            *out = '\'';
        } else if (body == "quot") {
            *out = '"';
        } else {
            return 0;
        }
        return size_t(semi - s + 1);
    }

    // Decodes an attribute value into `tmp` (UTF-16).
    void decode(QByteArrayView raw)
    {
        tmp.clear();
        tmp.reserve(size_t(raw.size())); // a byte makes one unit at most: no growth by doubling
        const char *s = raw.data(), *e = s + raw.size();
        while (s < e) {
            const uchar c = uchar(*s);
            if (c == '&') {
                char32_t u;
                if (const size_t l = entity(s, e, &u)) {
                    appendCode(tmp, u);
                    s += l;
                    continue;
                }
                tmp.push_back(u'&');
                ++s;
            } else if (c < 0x80) {
                tmp.push_back(c);
                ++s;
            } else if (!utf8) {
                tmp.push_back(Win1252::toUnicode(c));
                ++s;
            } else {
                int len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
                char32_t u = len == 4 ? (c & 0x07) : len == 3 ? (c & 0x0F) : (c & 0x1F);
                bool ok = len && e - s >= len;
                for (int k = 1; ok && k < len; ++k) {
                    const uchar cc = uchar(s[k]);
                    ok = (cc & 0xC0) == 0x80;
                    u = (u << 6) | (cc & 0x3F);
                }
                if (ok && ((len == 2 && u < 0x80) || (len == 3 && u < 0x800) || (len == 4 && u < 0x10000) ||
                           (u >= 0xD800 && u < 0xE000)))
                    ok = false;
                if (!ok) {
                    tmp.push_back(0xFFFD);
                    ++s;
                    continue;
                }
                appendCode(tmp, u);
                s += len;
            }
        }
    }
    // An ASCII value (number, date) with its entities resolved.
    const std::string &ascii(QByteArrayView raw)
    {
        scratch.assign(raw.data(), size_t(raw.size()));
        if (raw.contains('&')) {
            decode(raw);
            scratch.clear();
            for (char16_t c : tmp)
                scratch.push_back(c < 0x80 ? char(c) : '?');
        }
        return scratch;
    }

    void readDeclaration(bool bom);
    void readMetadata(Tag &t, std::vector<FieldDef> &defs, std::vector<InField> &in);
    void readFields(Tag &t, std::vector<FieldDef> &defs, std::vector<InField> &in);
    FieldDef readField(Tag &t, std::vector<InField> &in);
    void readRows(Tag &t, ClientDataSet::Builder &builder, const std::vector<FieldDef> &defs,
                  const std::vector<InField> &in);
    void rowState(QByteArrayView name, QByteArrayView value, qsizetype rowNo);
    void readValue(ClientDataSet::Builder &b, int field, ReadKind kind, QByteArrayView raw, const QString &fieldName,
                   qsizetype row);
    void readText(ClientDataSet::Builder &b, int field, QByteArrayView raw);
    void readMemo(ClientDataSet::Builder &b, int field, ReadKind kind, QByteArrayView raw, const std::string &s);
};

void XmlReader::readDeclaration(bool bom)
{
    utf8 = bom;
    skipWs();
    if (end - p >= 5 && std::memcmp(p, "<?xml", 5) == 0 && (end - p == 5 || isWs(p[5]) || p[5] == '?')) {
        const char *e = find(p, "?>");
        if (!e)
            truncated();
        // pseudo-attributes of the declaration
        const char *q = p + 5;
        while (q < e) {
            while (q < e && isWs(*q))
                ++q;
            const char *ns = q;
            while (q < e && *q != '=' && !isWs(*q))
                ++q;
            const QByteArrayView name(ns, q - ns);
            while (q < e && (isWs(*q) || *q == '='))
                ++q;
            if (q >= e || (*q != '"' && *q != '\''))
                break;
            const char quote = *q++;
            const char *vs = q;
            while (q < e && *q != quote)
                ++q;
            const QByteArrayView value(vs, q - vs);
            ++q;
            if (eqNoCase(name, "encoding") && !bom)
                utf8 = eqNoCase(value, "utf-8") || eqNoCase(value, "utf8");
        }
        p = e + 2;
    }
}

FieldDef XmlReader::readField(Tag &t, std::vector<InField> &in)
{
    QByteArrayView attrname, fieldname, fieldtype, subtype, width, required;
    bool hasAttr = false;
    attributes(t, [&](QByteArrayView n, QByteArrayView v) {
        if (eqNoCase(n, "attrname")) {
            attrname = v;
            hasAttr = true;
        } else if (eqNoCase(n, "fieldname")) {
            fieldname = v;
        } else if (eqNoCase(n, "fieldtype")) {
            fieldtype = v;
        } else if (eqNoCase(n, "SUBTYPE")) {
            subtype = v;
        } else if (eqNoCase(n, "WIDTH")) {
            width = v;
        } else if (eqNoCase(n, "required")) {
            required = v;
        }
    });
    if (!hasAttr || attrname.isEmpty())
        bad(QStringLiteral("campo sem nome"));

    auto text = [this](QByteArrayView raw) {
        decode(raw);
        return QString(reinterpret_cast<const QChar *>(tmp.data()), qsizetype(tmp.size()));
    };
    InField f;
    const QString attr = text(attrname);
    f.attr = utf8 ? attr.toUtf8() : Win1252::encode(attr);
    FieldDef d;
    d.name = fieldname.isEmpty() ? attr : text(fieldname);
    // Inside a FIELD only its PARAM elements (provider flags, origin), which
    // are not kept; a nested table (FIELDS) or anything else is refused.
    if (!t.selfClosing) {
        const QString where = QStringLiteral("FIELD ") + forMessage(d.name);
        Tag c;
        while (child(c, "FIELD")) {
            if (!eqNoCase(c.name, "PARAM"))
                unexpected(c, where);
            skipAttributes(c);
            empty(c, "PARAM");
        }
    }
    d.required = eqNoCase(required, "true");
    int w = 0;
    {
        const std::string &ws = ascii(width);
        std::from_chars(ws.data(), ws.data() + ws.size(), w);
        w = std::max(w, 0);
    }
    const std::string type = ascii(fieldtype);
    const QByteArrayView tv(type.data(), qsizetype(type.size()));
    if (eqNoCase(tv, "string")) {
        d.size = w;
        d.fixedChar = eqNoCase(subtype, "FixedChar");
    } else if (eqNoCase(tv, "string.uni")) {
        d.size = w / 2;
        d.fixedChar = eqNoCase(subtype, "FixedChar");
    } else if (eqNoCase(tv, "i1") || eqNoCase(tv, "i2") || eqNoCase(tv, "i4") || eqNoCase(tv, "ui1") ||
               eqNoCase(tv, "ui2") || eqNoCase(tv, "ui4")) {
        d.type = FieldType::Integer;
        f.kind = ReadKind::Int;
    } else if (eqNoCase(tv, "i8") || eqNoCase(tv, "ui8") || eqNoCase(tv, "r8") || eqNoCase(tv, "r4")) {
        d.type = FieldType::Float;
        f.kind = ReadKind::Float;
    } else if (eqNoCase(tv, "fixed") || eqNoCase(tv, "fixedFMT")) {
        d.type = FieldType::Bcd;
        d.size = w;
        f.kind = ReadKind::Bcd;
    } else if (eqNoCase(tv, "date")) {
        d.type = FieldType::Date;
        f.kind = ReadKind::Date;
    } else if (eqNoCase(tv, "time")) {
        d.type = FieldType::Time;
        f.kind = ReadKind::Time;
    } else if (eqNoCase(tv, "dateTime") || eqNoCase(tv, "SQLdateTime")) {
        d.type = FieldType::DateTime;
        f.kind = ReadKind::DateTime;
    } else if (eqNoCase(tv, "boolean")) {
        d.type = FieldType::Boolean;
        f.kind = ReadKind::Boolean;
    } else if (eqNoCase(tv, "bin.hex")) {
        if (eqNoCase(subtype, "Text")) {
            f.kind = ReadKind::MemoAnsi;
        } else if (eqNoCase(subtype, "WideText")) {
            f.kind = ReadKind::MemoWide;
        } else {
            d.type = FieldType::Blob;
            f.kind = ReadKind::Blob;
        }
    } else {
        d.size = w;
    }
    in.push_back(f);
    return d;
}

bool parseInt(const std::string &s, qint64 *out)
{
    const char *b = s.data(), *e = b + s.size();
    if (b < e && *b == '+')
        ++b;
    const auto r = std::from_chars(b, e, *out);
    return r.ec == std::errc() && r.ptr == e && b != e;
}

bool parseDouble(const std::string &s, double *out)
{
    const char *b = s.data(), *e = b + s.size();
    if (b < e && *b == '+')
        ++b;
    const auto r = std::from_chars(b, e, *out);
    return r.ec == std::errc() && r.ptr == e && b != e;
}

bool parseDateDigits(const char *s, size_t n, qint64 *jd)
{
    char digits[8];
    size_t k = 0;
    for (size_t i = 0; i < n; ++i) {
        if (s[i] >= '0' && s[i] <= '9') {
            if (k == 8)
                return false;
            digits[k++] = s[i];
        } else if (s[i] != '-') {
            return false;
        }
    }
    if (k != 8)
        return false;
    auto num = [&](int from, int len) {
        int v = 0;
        for (int i = from; i < from + len; ++i)
            v = v * 10 + (digits[i] - '0');
        return v;
    };
    const QDate d(num(0, 4), num(4, 2), num(6, 2));
    if (!d.isValid())
        return false;
    *jd = d.toJulianDay();
    return true;
}

// "hh:mm:SSmmm" (seconds*1000+ms); "hh:mm:ss" and "hh:mm:ss.zzz" are taken too.
bool parseTimeDigits(const char *s, size_t n, qint32 *ms)
{
    int parts[3] = {0, 0, 0}, lens[3] = {0, 0, 0}, frac = 0, fracLen = 0, k = 0;
    bool inFrac = false;
    for (size_t i = 0; i < n; ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            if (inFrac) {
                if (fracLen < 3) {
                    frac = frac * 10 + (c - '0');
                    ++fracLen;
                }
            } else {
                if (lens[k] >= 6)
                    return false;
                parts[k] = parts[k] * 10 + (c - '0');
                ++lens[k];
            }
        } else if (c == ':' && !inFrac && k < 2) {
            ++k;
        } else if (c == '.' && k == 2 && !inFrac) {
            inFrac = true;
        } else {
            return false;
        }
    }
    if (k < 1 || !lens[0] || !lens[1])
        return false;
    while (fracLen && fracLen < 3) {
        frac *= 10;
        ++fracLen;
    }
    qint64 secMs = lens[2] > 2 ? parts[2] : qint64(parts[2]) * 1000 + frac;
    const qint64 total = qint64(parts[0]) * 3600000 + qint64(parts[1]) * 60000 + secMs;
    if (parts[0] > 23 || parts[1] > 59 || secMs >= 60000 || total >= 86400000)
        return false;
    *ms = qint32(total);
    return true;
}

// The setters below take a value's ASCII text, not empty, into `field`; false
// when it is not a value of their kind (nothing is set then).

bool setBoolean(ClientDataSet::Builder &b, int field, const std::string &s)
{
    const QByteArrayView v(s.data(), qsizetype(s.size()));
    char x = 0;
    if (eqNoCase(v, "true") || v == "1")
        x = 1;
    else if (eqNoCase(v, "false") || v == "0")
        x = 0;
    else
        return false;
    b.SetRaw(field, &x, 1);
    return true;
}

bool setInt(ClientDataSet::Builder &b, int field, const std::string &s)
{
    qint64 v;
    if (!parseInt(s, &v) || v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
        return false;
    const qint32 x = qint32(v);
    b.SetRaw(field, &x, sizeof x);
    return true;
}

bool setFloat(ClientDataSet::Builder &b, int field, const std::string &s)
{
    double v;
    if (!parseDouble(s, &v))
        return false;
    b.SetRaw(field, &v, sizeof v);
    return true;
}

// An exact decimal as the dataset takes its text, else as a number.
bool setBcd(ClientDataSet::Builder &b, int field, const std::string &s)
{
    const QVariant v = QString::fromLatin1(s.data(), qsizetype(s.size()));
    try {
        b.SetValue(field, v);
    } catch (const Exception &) {
        double d;
        if (!parseDouble(s, &d))
            return false;
        b.SetValue(field, d);
    }
    return true;
}

bool setDate(ClientDataSet::Builder &b, int field, const std::string &s)
{
    qint64 jd;
    if (!parseDateDigits(s.data(), s.size(), &jd))
        return false;
    b.SetRaw(field, &jd, sizeof jd);
    return true;
}

bool setTime(ClientDataSet::Builder &b, int field, const std::string &s)
{
    qint32 ms;
    if (!parseTimeDigits(s.data(), s.size(), &ms))
        return false;
    b.SetRaw(field, &ms, sizeof ms);
    return true;
}

// The date, then "T" or a blank and the time; without a time, midnight.
bool setDateTime(ClientDataSet::Builder &b, int field, const std::string &s)
{
    const size_t tpos = s.find_first_of("T ");
    qint64 jd;
    qint32 ms = 0;
    if (!parseDateDigits(s.data(), tpos == std::string::npos ? s.size() : tpos, &jd))
        return false;
    if (tpos != std::string::npos && !parseTimeDigits(s.data() + tpos + 1, s.size() - tpos - 1, &ms))
        return false;
    char buf[12];
    std::memcpy(buf, &jd, 8);
    std::memcpy(buf + 8, &ms, 4);
    b.SetRaw(field, buf, sizeof buf);
    return true;
}

// Bytes in base64.
bool setBlob(ClientDataSet::Builder &b, int field, const std::string &s)
{
    const auto r = QByteArray::fromBase64Encoding(QByteArray(s.data(), qsizetype(s.size())),
                                                  QByteArray::AbortOnBase64DecodingErrors);
    if (!r)
        return false;
    b.SetRaw(field, r.decoded.constData(), r.decoded.size());
    return true;
}

// A text: kept as its bytes where they are Latin-1 as they stand (no
// reference, and no byte above ASCII but the Latin-1 letters of a Windows-1252
// file), else decoded.
void XmlReader::readText(ClientDataSet::Builder &b, int field, QByteArrayView raw)
{
    bool plain = true;
    for (char c : raw) {
        const uchar u = uchar(c);
        if (u == '&' || (u >= 0x80 && (utf8 || u < 0xA0))) {
            plain = false;
            break;
        }
    }
    if (plain) {
        b.SetLatin1(field, raw.data(), raw.size());
        return;
    }
    decode(raw);
    b.SetUtf16(field, tmp.data(), qsizetype(tmp.size()));
}

// A memo: base64 of Windows-1252 or UTF-16 text, or the text itself.
void XmlReader::readMemo(ClientDataSet::Builder &b, int field, ReadKind kind, QByteArrayView raw,
                         const std::string &s)
{
    const auto r = QByteArray::fromBase64Encoding(QByteArray(s.data(), qsizetype(s.size())),
                                                  QByteArray::AbortOnBase64DecodingErrors);
    if (!r) { // a memo written as plain text
        decode(raw);
        b.SetUtf16(field, tmp.data(), qsizetype(tmp.size()));
        return;
    }
    const QString t = kind == ReadKind::MemoAnsi
                          ? Win1252::decode(r.decoded)
                          : QString::fromUtf16(reinterpret_cast<const char16_t *>(r.decoded.constData()),
                                               r.decoded.size() / 2);
    b.SetUtf16(field, reinterpret_cast<const char16_t *>(t.utf16()), t.size());
}

void XmlReader::readValue(ClientDataSet::Builder &b, int field, ReadKind kind, QByteArrayView raw,
                          const QString &fieldName, qsizetype row)
{
    if (kind == ReadKind::Text)
        return readText(b, field, raw);
    // Any other kind: its ASCII text, where empty is null.
    const std::string &s = ascii(raw);
    if (s.empty())
        return;
    bool ok = true;
    switch (kind) {
    case ReadKind::Text:
        break;
    case ReadKind::Boolean:
        ok = setBoolean(b, field, s);
        break;
    case ReadKind::Int:
        ok = setInt(b, field, s);
        break;
    case ReadKind::Float:
        ok = setFloat(b, field, s);
        break;
    case ReadKind::Bcd:
        ok = setBcd(b, field, s);
        break;
    case ReadKind::Date:
        ok = setDate(b, field, s);
        break;
    case ReadKind::Time:
        ok = setTime(b, field, s);
        break;
    case ReadKind::DateTime:
        ok = setDateTime(b, field, s);
        break;
    case ReadKind::Blob:
        ok = setBlob(b, field, s);
        break;
    case ReadKind::MemoAnsi:
    case ReadKind::MemoWide:
        readMemo(b, field, kind, raw, s);
        break;
    }
    if (!ok)
        bad(QStringLiteral("valor inválido \"%1\" no campo %2 do registro %3")
                .arg(shown(raw), forMessage(fieldName))
                .arg(row));
}

ClientDataSet::Builder XmlReader::parse()
{
    bool bom = false;
    if (end - p >= 3 && uchar(p[0]) == 0xEF && uchar(p[1]) == 0xBB && uchar(p[2]) == 0xBF) {
        bom = true;
        p += 3;
    }
    readDeclaration(bom);

    Tag t;
    if (!nextTag(t) || t.closing || !eqNoCase(t.name, "DATAPACKET"))
        bad(QStringLiteral("não começa pelo elemento DATAPACKET"));
    skipAttributes(t);
    if (t.selfClosing)
        bad(QStringLiteral("pacote sem conteúdo"));

    // One METADATA, then at most one ROWDATA: the rows are read with the
    // fields of the one field list there is.
    std::vector<FieldDef> defs;
    std::vector<InField> in;
    std::unique_ptr<ClientDataSet::Builder> builder;
    bool haveMeta = false, haveRows = false;
    while (child(t, "DATAPACKET")) {
        if (eqNoCase(t.name, "METADATA")) {
            once(haveMeta, "METADATA");
            readMetadata(t, defs, in);
        } else if (eqNoCase(t.name, "ROWDATA")) {
            if (!haveMeta)
                bad(QStringLiteral("ROWDATA antes de METADATA"));
            once(haveRows, "ROWDATA");
            builder = std::make_unique<ClientDataSet::Builder>(defs);
            readRows(t, *builder, defs, in);
        } else {
            unexpected(t, QStringLiteral("DATAPACKET"));
        }
    }
    // After the packet, nothing but blanks, comments and declarations.
    if (nextTag(t))
        bad(QStringLiteral("conteúdo depois do fim do pacote"));
    if (!haveMeta)
        bad(QStringLiteral("pacote sem METADATA"));
    if (!builder)
        builder = std::make_unique<ClientDataSet::Builder>(defs);
    return std::move(*builder);
}

void XmlReader::readMetadata(Tag &t, std::vector<FieldDef> &defs, std::vector<InField> &in)
{
    skipAttributes(t);
    if (t.selfClosing)
        return;
    bool haveFields = false, haveParams = false;
    while (child(t, "METADATA")) {
        if (eqNoCase(t.name, "FIELDS")) {
            once(haveFields, "FIELDS");
            readFields(t, defs, in);
        } else if (eqNoCase(t.name, "PARAMS")) {
            once(haveParams, "PARAMS");
            attributes(t, [](QByteArrayView n, QByteArrayView) {
                if (eqNoCase(n, "CHANGE_LOG") || eqNoCase(n, "DATASET_DELTA"))
                    bad(QStringLiteral("o pacote traz alterações não consolidadas (%1)")
                            .arg(QString::fromLatin1(n.data(), n.size()).toUpper()));
            });
            empty(t, "PARAMS");
        } else {
            unexpected(t, QStringLiteral("METADATA"));
        }
    }
}

void XmlReader::readFields(Tag &t, std::vector<FieldDef> &defs, std::vector<InField> &in)
{
    skipAttributes(t);
    if (t.selfClosing)
        return;
    // Each name and each ROW attribute once.
    QSet<QString> names;
    QSet<QByteArray> attrs;
    while (child(t, "FIELDS")) {
        if (!eqNoCase(t.name, "FIELD"))
            unexpected(t, QStringLiteral("FIELDS"));
        FieldDef d = readField(t, in);
        newFieldName(names, d.name);
        if (attrs.contains(in.back().attr))
            bad(QStringLiteral("campo %1 definido mais de uma vez").arg(forMessage(d.name)));
        attrs.insert(in.back().attr);
        defs.push_back(std::move(d));
    }
}

void XmlReader::readRows(Tag &t, ClientDataSet::Builder &builder, const std::vector<FieldDef> &defs,
                         const std::vector<InField> &in)
{
    skipAttributes(t);
    if (t.selfClosing)
        return;
    const int n = int(in.size());
    // Each row is kept in 4 bytes per field at least, whatever the few bytes
    // of an empty ROW: the rows of a packet may take no more memory than a
    // fixed multiple of its size.
    const size_t rowCost = 4 * size_t(n) + 64;
    const size_t budget = kRowMemoryFloor + kRowMemoryPerByte * size_t(end - begin);
    size_t used = 0;
    std::vector<qsizetype> seenIn(static_cast<size_t>(n), 0); // the last row that gave each field
    while (child(t, "ROWDATA")) {
        if (!eqNoCase(t.name, "ROW"))
            unexpected(t, QStringLiteral("ROWDATA"));
        used += rowCost;
        if (used > budget)
            bad(QStringLiteral("registros demais para o tamanho do arquivo"));
        builder.BeginRow();
        const qsizetype rowNo = builder.RowCount() + 1;
        int hint = 0;
        attributes(t, [&](QByteArrayView name, QByteArrayView value) {
            int f = -1;
            // Attributes normally come in field order.
            for (int k = 0; k < n && f < 0; ++k) {
                const int i = (hint + k) % n;
                if (QByteArrayView(in[size_t(i)].attr) == name)
                    f = i;
            }
            if (f < 0)
                return rowState(name, value, rowNo);
            if (seenIn[size_t(f)] == rowNo)
                bad(QStringLiteral("campo %1 repetido no registro %2").arg(forMessage(defs[size_t(f)].name)).arg(rowNo));
            seenIn[size_t(f)] = rowNo;
            hint = f + 1 == n ? 0 : f + 1;
            readValue(builder, f, in[size_t(f)].kind, value, defs[size_t(f)].name, rowNo);
        });
        empty(t, "ROW");
        builder.EndRow();
    }
}

void XmlReader::rowState(QByteArrayView name, QByteArrayView value, qsizetype rowNo)
{
    if (!eqNoCase(name, "RowState"))
        bad(QStringLiteral("atributo %1 do registro %2 não é um campo do pacote").arg(shown(name)).arg(rowNo));
    // A row inserted since the last merge is a row like the others; an
    // original, deleted or modified image is part of a change log, whose
    // rows are not the table.
    const std::string &s = ascii(value);
    if (s != "4" && s != "0")
        bad(QStringLiteral("o registro %1 traz alterações não consolidadas (RowState %2)").arg(rowNo).arg(shown(value)));
}

// --- binary -------------------------------------------------------------------

class BinReader {
public:
    BinReader(const char *data, size_t size) : p(data), end(data + size) {}
    ClientDataSet::Builder parse();

private:
    const char *p;
    const char *end;
    const char *take(size_t n)
    {
        if (size_t(end - p) < n)
            bad(QStringLiteral("o arquivo termina antes do fim dos dados"));
        const char *r = p;
        p += n;
        return r;
    }
    template <typename T> T le() { return qFromLittleEndian<T>(take(sizeof(T))); }
    size_t remaining() const { return size_t(end - p); }
};

ClientDataSet::Builder BinReader::parse()
{
    take(sizeof kMagic);
    const quint32 version = le<quint32>();
    if (version != kBinaryVersion)
        bad(QStringLiteral("versão %1 do formato binário não reconhecida").arg(version));
    // Every count is checked against the bytes that remain before anything
    // is made for it: a field takes at least 10 bytes (name length, type,
    // size, flags), a row at least one byte per field.
    const quint32 n = le<quint32>();
    if (n > 100000 || n > remaining() / 10)
        bad(QStringLiteral("número de campos inválido"));
    std::vector<FieldDef> defs;
    QSet<QString> names;
    for (quint32 i = 0; i < n; ++i) {
        FieldDef d;
        const quint32 len = le<quint32>();
        const char *name = take(len);
        d.name = QString::fromUtf8(name, qsizetype(len));
        newFieldName(names, d.name);
        const quint8 type = quint8(*take(1));
        if (type > quint8(FieldType::Boolean))
            bad(QStringLiteral("tipo de campo inválido"));
        d.type = FieldType(type);
        d.size = le<qint32>();
        const quint8 flags = quint8(*take(1));
        d.fixedChar = flags & 1;
        d.required = flags & 2;
        defs.push_back(d);
    }
    const quint64 rows = le<quint64>();
    if (n == 0 ? rows != 0 : rows > remaining() / n)
        bad(QStringLiteral("número de registros inválido"));
    ClientDataSet::Builder b(defs);
    std::vector<char16_t> units;
    for (quint64 r = 0; r < rows; ++r) {
        b.BeginRow();
        for (quint32 i = 0; i < n; ++i) {
            const quint8 kind = quint8(*take(1));
            if (kind == CellRef::Null)
                continue;
            const quint32 len = le<quint32>();
            const char *data = take(len);
            const FieldType t = defs[i].type;
            switch (kind) {
            case CellRef::Latin1:
                b.SetLatin1(int(i), data, qsizetype(len));
                break;
            case CellRef::Utf16:
                if (len % 2)
                    bad(QStringLiteral("valor inválido no campo %1").arg(defs[i].name));
                units.resize(len / 2);
                for (quint32 k = 0; k < len / 2; ++k)
                    units[k] = qFromLittleEndian<quint16>(data + 2 * k);
                b.SetUtf16(int(i), units.data(), qsizetype(units.size()));
                break;
            case CellRef::Raw: {
                char buf[12];
                const size_t want = t == FieldType::Boolean                         ? 1
                                    : t == FieldType::Integer || t == FieldType::Time ? 4
                                    : t == FieldType::Float || t == FieldType::Date   ? 8
                                    : t == FieldType::DateTime                        ? 12
                                                                                      : 0;
                if (t == FieldType::Blob) {
                    b.SetRaw(int(i), data, qsizetype(len));
                    break;
                }
                if (!want || len != want)
                    bad(QStringLiteral("valor inválido no campo %1").arg(defs[i].name));
                if (want == 1) {
                    buf[0] = *data ? 1 : 0;
                } else if (want == 4) {
                    const qint32 v = qFromLittleEndian<qint32>(data);
                    std::memcpy(buf, &v, 4);
                } else {
                    const quint64 v = qFromLittleEndian<quint64>(data);
                    std::memcpy(buf, &v, 8);
                    if (want == 12) {
                        const qint32 ms = qFromLittleEndian<qint32>(data + 8);
                        std::memcpy(buf + 8, &ms, 4);
                    }
                }
                b.SetRaw(int(i), buf, qsizetype(want));
                break;
            }
            default:
                bad(QStringLiteral("valor inválido no campo %1").arg(defs[i].name));
            }
        }
        b.EndRow();
    }
    return b;
}

} // namespace

namespace DataPacket {

QString attrName(const QString &fieldName) { return replacedName(fieldName); }

void writeXml(const ClientDataSet &ds, const QString &path, Encoding enc)
{
    saveAtomically(path, [&](Out &out) { writeXmlTo(ds, out, enc); });
}

QString writeXmlMd5(const ClientDataSet &ds, const QString &path, Encoding enc, Substituicoes *substituidos)
{
    QCryptographicHash md5(QCryptographicHash::Md5);
    saveAtomically(path, [&](Out &out) { writeXmlTo(ds, out, enc, substituidos); }, &md5);
    return QString::fromLatin1(md5.result().toHex().toUpper());
}

void writeBinary(const ClientDataSet &ds, const QString &path)
{
    saveAtomically(path, [&](Out &out) { writeBinaryTo(ds, out); });
}

ClientDataSet::Builder readBytes(QByteArrayView data, const QString &name)
{
    try {
        if (data.isEmpty())
            bad(QStringLiteral("arquivo vazio"));
        if (data.size() >= qsizetype(sizeof kMagic) && std::memcmp(data.data(), kMagic, sizeof kMagic) == 0)
            return BinReader(data.data(), size_t(data.size())).parse();
        // UTF-16 with a byte-order mark: read as UTF-8.
        if (data.size() >= 2 && ((uchar(data[0]) == 0xFF && uchar(data[1]) == 0xFE) ||
                                 (uchar(data[0]) == 0xFE && uchar(data[1]) == 0xFF))) {
            const bool le = uchar(data[0]) == 0xFF;
            const qsizetype units = (data.size() - 2) / 2;
            QString s(units, Qt::Uninitialized);
            for (qsizetype i = 0; i < units; ++i)
                s[i] = QChar(le ? qFromLittleEndian<quint16>(data.data() + 2 + 2 * i)
                                : qFromBigEndian<quint16>(data.data() + 2 + 2 * i));
            const QByteArray u8 = "\xEF\xBB\xBF" + s.toUtf8();
            return XmlReader(u8.constData(), size_t(u8.size())).parse();
        }
        return XmlReader(data.data(), size_t(data.size())).parse();
    } catch (const PacketError &e) {
        throw EInOutError(QStringLiteral("O arquivo \"%1\" não é um pacote de dados válido: %2.").arg(name, e.why));
    } catch (const EDatabaseError &e) {
        throw EInOutError(QStringLiteral("O arquivo \"%1\" não é um pacote de dados válido: %2.").arg(name, e.message()));
    }
}

ClientDataSet::Builder read(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Não foi possível abrir o arquivo \"%1\".").arg(path));
    // Read up to the size the file has: a device that never ends is not
    // read without end.
    const qint64 size = f.size();
    if (size > 0) {
        if (uchar *m = f.map(0, size))
            return readBytes(QByteArrayView(reinterpret_cast<const char *>(m), size), path);
    }
    const QByteArray all = f.read(size);
    if (f.error() != QFileDevice::NoError)
        throw EInOutError(QStringLiteral("Não foi possível abrir o arquivo \"%1\".").arg(path));
    return readBytes(all, path);
}

} // namespace DataPacket
