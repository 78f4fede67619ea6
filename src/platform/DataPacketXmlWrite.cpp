// Data packets: the XML writer. The field list, then each row straight into
// the output buffer, its texts escaped in UTF-8 or Windows-1252; or the rows
// of a packet read, within the bytes of its file.
#include "platform/DataPacketDetail.h"

#include "platform/Win1252.h"

#include <QDate>
#include <QtEndian>

#include <algorithm>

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
    int width = 0, decimals = 0; // written when above 0
    switch (f.type) {
    case FieldType::String:
        width = f.size;
        subtype = f.fixedChar ? "FixedChar" : nullptr;
        break;
    case FieldType::Integer: type = f.bytes == 2 ? "i2" : "i4"; break;
    case FieldType::Float: type = f.precision == 7 ? "r4" : "r8"; break;
    case FieldType::Bcd:
        // A whole number of 64 bits, of no width of its own: an i8.
        if (f.scale == 0 && f.precision <= 0) {
            type = "i8";
        } else {
            type = "fixed";
            width = f.precision;
            decimals = f.scale;
        }
        break;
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
    if (decimals > 0) {
        out.put(" DECIMALS=\"");
        out.put(QByteArray::number(decimals));
        out.put('"');
    }
    if (width > 0) {
        out.put(" WIDTH=\"");
        out.put(QByteArray::number(width));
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

// The text of a text cell.
QString cellText(const CellRef &c)
{
    return c.kind == CellRef::Latin1 ? QString::fromLatin1(c.data, c.size)
                                     : QString(reinterpret_cast<const QChar *>(c.data), c.size);
}

// A memo's text in base64, as its field is defined in a packet: of its
// Windows-1252 bytes or of its UTF-16 units.
QByteArray memoBase64(const CellRef &c, XmlLayout::Memo memo)
{
    const QString t = cellText(c);
    if (memo == XmlLayout::Memo::Ansi)
        return Win1252::encode(t).toBase64();
    QByteArray units(t.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < t.size(); ++i)
        qToLittleEndian<quint16>(t[i].unicode(), units.data() + 2 * i);
    return units.toBase64();
}

// ` NAME="` of one field, padded so that it can be copied in 8-byte steps,
// and how its cells are written.
struct Column {
    FieldType type;
    XmlLayout::Memo memo = XmlLayout::Memo::None;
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

void writeCell(Out &out, const Column &col, const CellRef &c, bool utf8)
{
    if (col.memo != XmlLayout::Memo::None && c.kind != CellRef::Null && c.kind != CellRef::Raw)
        return out.put(memoBase64(c, col.memo));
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
    if (col.type == FieldType::Blob)
        return out.put(QByteArray::fromRawData(c.data, c.size).toBase64());
    out.advanceTo(rawValue(out.need(64), col.type, c));
}

bool writable(FieldType t, const CellRef &c)
{
    if (c.kind == CellRef::Null)
        return false;
    if (t == FieldType::Float && c.kind == CellRef::Raw)
        return std::isfinite(rawAt<double>(c.data)); // no form for NaN and infinities: left out
    return true;
}

// Writes the ROW element of one row's cells: under the writer's own attribute
// names, or under those of a packet read (`form`), with its memos in base64.
class RowWriter {
public:
    RowWriter(const std::vector<FieldDef> &defs, DataPacket::Encoding enc, const FormData *form = nullptr)
        : m_utf8(enc == DataPacket::Encoding::Utf8), m_cols(defs.size())
    {
        for (size_t i = 0; i < defs.size(); ++i) {
            const QByteArray name = form ? form->attrs[i] : encodedName(replacedName(defs[i].name), enc);
            const QByteArray p = ' ' + name + "=\"";
            Column &c = m_cols[i];
            c.type = defs[i].type;
            if (form)
                c.memo = form->memos[i];
            c.len = size_t(p.size());
            c.bytes.assign(p.begin(), p.end());
            c.bytes.resize((c.len + 7) / 8 * 8 + 8);
        }
    }

    void write(Out &out, const CellRef *cells) const
    {
        const size_t n = m_cols.size();
        // Room for the whole row at the worst: one pass straight into the buffer.
        size_t bound = 16;
        bool direct = true;
        for (size_t i = 0; i < n; ++i) {
            const CellRef &c = cells[i];
            if (c.kind == CellRef::Null)
                continue;
            const Column &col = m_cols[i];
            bound += col.bytes.size() + 8 + (c.kind == CellRef::Raw ? 64 : size_t(c.size) * 6);
            direct = direct && !(c.kind == CellRef::Raw && col.type == FieldType::Blob) &&
                     col.memo == XmlLayout::Memo::None;
        }
        if (direct && bound <= Out::kCap / 4) {
            char *d = out.need(bound);
            std::memcpy(d, "<ROW", 4);
            d += 4;
            for (size_t i = 0; i < n; ++i) {
                const CellRef &c = cells[i];
                const Column &col = m_cols[i];
                if (!writable(col.type, c))
                    continue;
                d = putPrefix(d, col);
                d = c.kind == CellRef::Raw ? rawValue(d, col.type, c) : textCell(d, c, m_utf8);
                *d++ = '"';
            }
            d[0] = '/';
            d[1] = '>';
            out.advanceTo(d + 2);
            return;
        }
        out.put("<ROW");
        for (size_t i = 0; i < n; ++i) {
            const CellRef &c = cells[i];
            const Column &col = m_cols[i];
            if (!writable(col.type, c))
                continue;
            out.put(col.bytes.data(), col.len);
            writeCell(out, col, c, m_utf8);
            out.put('"');
        }
        out.put("/>");
    }

private:
    bool m_utf8;
    std::vector<Column> m_cols;
};

bool sameFields(const std::vector<FieldDef> &a, const std::vector<FieldDef> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const FieldDef &x, const FieldDef &y) {
        return x.name == y.name && x.type == y.type && x.size == y.size && x.fixedChar == y.fixedChar &&
               x.required == y.required && x.precision == y.precision && x.scale == y.scale && x.bytes == y.bytes;
    });
}

bool blanksOnly(QByteArrayView b)
{
    for (char c : b)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            return false;
    return true;
}

QByteArray bytes(const char *data, size_t from, size_t to) { return QByteArray(data + from, qsizetype(to - from)); }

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
    for (const FieldDef &f : defs)
        writeFieldDef(out, f, enc);
    out.put("</FIELDS><PARAMS/></METADATA><ROWDATA>");

    const RowWriter writer(defs, enc);
    const int rows = ds.StoredRowCount();
    std::vector<CellRef> cells(static_cast<size_t>(n) + 1);
    quint64 brancos = tl_brancos;
    for (int r = 0; r < rows; ++r) {
        ds.StoredCells(r, cells.data());
        writer.write(out, cells.data());
        // Rare: which fields of the row held what was written as blanks.
        if (tl_brancos == brancos)
            continue;
        brancos = tl_brancos;
        if (substituidos)
            for (int i = 0; i < n; ++i)
                if (temBranco(cells[size_t(i)]))
                    substituidos->push_back({r, i});
    }
    out.put("</ROWDATA></DATAPACKET>");
}

PacketDetail::FormData PacketDetail::xmlForm(const char *data, size_t size, const XmlLayout &layout,
                                              std::vector<FieldDef> defs, quint64 origin,
                                              const AtomicFile::Identity &file)
{
    FormData f;
    f.kind = FormData::Kind::Xml;
    f.utf8 = layout.utf8;
    f.defs = std::move(defs);
    f.attrs = layout.attrs;
    f.memos = layout.memos;
    f.head = bytes(data, 0, layout.rowsAt);
    f.tail = bytes(data, layout.closeEnd, size);
    f.open = layout.rowTags ? bytes(data, layout.rowsAt, layout.openEnd) : QByteArray("<ROWDATA>");
    f.close = layout.rowTags ? bytes(data, layout.rowsEnd, layout.closeEnd) : QByteArray("</ROWDATA>");
    f.hadRows = !layout.rowEnds.empty();
    if (!f.hadRows)
        f.empty = bytes(data, layout.rowsAt, layout.closeEnd);
    // A row in the writer's form goes after the blanks that came before the
    // first row, so that it lines up with the rows around it.
    const QByteArray antes = bytes(data, layout.openEnd, layout.firstRow);
    if (layout.rowTags && blanksOnly(antes))
        f.before = antes;
    f.file = file;
    f.origin = origin;
    f.rows.resize(layout.rowEnds.size());
    size_t from = layout.openEnd;
    for (size_t k = 0; k < layout.rowEnds.size(); ++k) {
        f.rows[k] = {qint64(from), qint64(layout.rowEnds[k])};
        from = layout.rowEnds[k];
    }
    return f;
}

void PacketDetail::writeXmlLikeTo(const ClientDataSet &ds, Out &out, const FormData &form, const char *file,
                                  const QString &name, std::vector<FormData::Span> *written)
{
    const DataPacket::Encoding enc = form.utf8 ? DataPacket::Encoding::Utf8 : DataPacket::Encoding::Ansi;
    const std::vector<FieldDef> &defs = ds.FieldDefs();
    written->assign(form.rows.size(), {});
    if (!sameFields(defs, form.defs))
        return writeXmlTo(ds, out, enc);
    // Where a text goes in Windows-1252 (every text of a Windows-1252 packet
    // but a memo of UTF-16; a memo of Windows-1252 in a UTF-8 one), a
    // character the code page has not is refused, not written as "?".
    const auto cabe = [&](const CellRef *cells, int r) {
        for (size_t i = 0; i < defs.size(); ++i) {
            if (form.utf8 ? form.memos[i] != XmlLayout::Memo::Ansi : form.memos[i] == XmlLayout::Memo::Wide)
                continue;
            const CellRef &t = cells[i];
            const QString c = t.kind == CellRef::Latin1 || t.kind == CellRef::Utf16 ? Win1252::firstOutside(cellText(t))
                                                                                   : QString();
            if (!c.isEmpty())
                throw EConvertError(QStringLiteral("O caractere \"%1\" do campo %2 do registro %3 não existe na página "
                                                   "de código Windows-1252 do arquivo \"%4\". Nada foi gravado.")
                                        .arg(c, defs[i].name)
                                        .arg(r + 1)
                                        .arg(name));
        }
    };

    const RowWriter writer(defs, enc, &form);
    std::vector<CellRef> cells(defs.size() + 1);
    // The rows read come from the file only into the dataset they were read
    // into, and only in the file's order.
    const bool lidas = file && form.origin && ds.Origin() == form.origin;
    qint64 seguinte = 0;

    out.put(form.head);
    const int rows = ds.StoredRowCount();
    if (rows == 0 && !form.hadRows) {
        out.put(form.empty); // the empty ROWDATA as it was, or none
    } else {
        out.put(form.open);
        for (int r = 0; r < rows; ++r) {
            const int k = lidas ? ds.StoredRowAsBuilt(r) : -1;
            if (k >= 0 && size_t(k) < form.rows.size() && form.rows[size_t(k)].from >= seguinte) {
                const FormData::Span &s = form.rows[size_t(k)];
                const qint64 em = out.position();
                out.put(file + s.from, size_t(s.to - s.from));
                (*written)[size_t(k)] = {em, out.position()};
                seguinte = s.to;
                continue;
            }
            ds.StoredCells(r, cells.data());
            cabe(cells.data(), r);
            out.put(form.before);
            writer.write(out, cells.data());
        }
        out.put(form.close);
    }
    out.put(form.tail);
}
