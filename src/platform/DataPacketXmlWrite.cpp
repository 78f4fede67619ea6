// Data packets: the XML writer. The field list, then each row straight into
// the output buffer, its texts escaped in UTF-8 or Windows-1252.
#include "platform/DataPacketDetail.h"

#include "platform/Win1252.h"

#include <QDate>

#include <charconv>
#include <cmath>

using namespace PacketDetail;

namespace {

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

} // namespace

// The name of a field in attrname and ROW: characters the format replaces,
// and those that would break the markup, become "_".
QString PacketDetail::replacedName(const QString &name)
{
    QString out = name;
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        if (u <= 0x20 || QStringView(u"!#$%()*?\"'<>&=/\\").contains(c))
            c = u'_';
    }
    return out;
}

namespace {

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

} // namespace

void PacketDetail::writeXmlTo(const ClientDataSet &ds, Out &out, DataPacket::Encoding enc,
                              DataPacket::Substituicoes *substituidos)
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
