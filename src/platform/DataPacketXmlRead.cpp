// Data packets: the XML reader. The structure the writer makes and nothing
// else, with the forms the suite's and the court's tools write.
#include "platform/DataPacketDetail.h"

#include "platform/Win1252.h"

#include <QDate>

#include <charconv>
#include <string>

using namespace PacketDetail;

namespace {

// How one packet field's values are read.
enum class ReadKind { Text, Boolean, Int, Float, Bcd, Date, Time, DateTime, Blob, MemoAnsi, MemoWide };

// Kept in a vector parallel to the FieldDefs: entry i here and defs[i] are the same field, and
// that index is what the Builder is given.
struct InField {
    QByteArray attr; // the ROW attribute name, as bytes of the file
    ReadKind kind = ReadKind::Text;
};

// Folds the ASCII letters alone, by adding 32 ('A' 65 becomes 'a' 97), so the result does not
// depend on the locale and bytes above ASCII must match exactly.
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
// A packet of 1 MiB may thus take 64 MiB + 64 MiB = 128 MiB in rows; readRows counts against this.
constexpr size_t kRowMemoryPerByte = 64;

// Reads the packet in one forward pass, with `p` as the cursor the methods share. nextTag() stops
// after a tag's name, attributes() takes the rest of that tag, and child() repeats this until the
// end tag of the parent. parse() goes through readMetadata(), readFields() and readField() to
// learn the fields, then through readRows() and readValue() for the data. A fault in the packet
// leaves by the exception bad() throws, so the steps return no error codes. Names and values are
// views into `data`, which must stay in place until parse() returns.
class XmlReader {
public:
    XmlReader(const char *data, size_t size, XmlLayout *layout)
        : begin(data), p(data), end(data + size), layout(layout)
    {
    }

    ClientDataSet::Builder parse();

private:
    const char *begin;
    const char *p;
    const char *end;
    // Null when the caller has no use for the offsets; each use below tests it.
    XmlLayout *layout;
    bool utf8 = false;
    // The result of the last decode(). The next call overwrites it, so a text needed for longer
    // has to be copied out first.
    std::vector<char16_t> tmp;
    // What ascii() returns a reference to, under the same rule: good until the next call.
    std::string scratch;

    struct Tag {
        const char *start = nullptr; // its "<"
        QByteArrayView name;
        bool closing = false;
        // Stays false until attributes() has reached the end of the tag, so testing it before that
        // tells nothing.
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
            // memchr jumps to the next byte that could start `what`; the full comparison runs
            // there, and a candidate too near the end to hold all of it ends the search.
            q = static_cast<const char *>(std::memchr(q, what[0], size_t(end - q)));
            if (!q || q + wl > end)
                return nullptr;
            if (std::memcmp(q, what, wl) == 0)
                return q;
        }
        return nullptr;
    }
    [[noreturn]] void truncated() { bad(QStringLiteral("o arquivo termina antes do fim do pacote")); }
    // Counted from the first byte of the data, a byte order mark included, so the offsets in the
    // layout are positions in the file itself.
    size_t offset(const char *at) const { return size_t(at - begin); }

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
                // A comment may contain ">", so it needs its own end mark. The search starts after
                // the opening "--", or the dashes of "<!-->" would serve as both start and end.
                const char *e = (end - p >= 3 && p[1] == '-' && p[2] == '-') ? find(p + 3, "-->") : find(p, ">");
                if (!e)
                    truncated();
                // `e` points at "-->" or at ">": its first byte tells whether 3 bytes or 1 have to
                // be skipped.
                p = e + (*e == '-' ? 3 : 1);
                continue;
            }
            t.start = lt;
            t.closing = *p == '/';
            if (t.closing)
                ++p;
            const char *ns = p;
            // Stopping at "/" as well gives the name ROW for "<ROW/>" and leaves the slash for
            // attributes() to find.
            while (p < end && !isWs(*p) && *p != '>' && *p != '/')
                ++p;
            if (p >= end)
                truncated();
            t.name = QByteArrayView(ns, p - ns);
            if (t.name.isEmpty())
                bad(QStringLiteral("marcação inválida"));
            // The cursor is left inside the tag. attributes() has to run before the next
            // nextTag(), or a "<" within a quoted value could be taken for a tag.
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
            // A slash is accepted just before ">", where it closes the element; elsewhere between
            // attributes it is an error.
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
            // The value runs to the same quote that opened it, so ">", "/" and the other kind of
            // quote may stand inside. It is passed on undecoded.
            const char *ve = static_cast<const char *>(std::memchr(p, q, size_t(end - p)));
            if (!ve)
                truncated();
            fn(name, QByteArrayView(p, ve - p));
            p = ve + 1;
        }
    }
    // Needed even where no attribute matters: it moves the cursor past the tag and finds out
    // whether the tag closes itself.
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
        // The end of the data is an error here, as the parent is still open. For that reason this
        // must not be called for a parent that closed itself: it has no end tag to stop at.
        if (!nextTag(t))
            truncated();
        if (!t.closing)
            return true;
        // `t` keeps the end tag after false is returned; parse() takes its position for the
        // layout.
        closing(t, parent);
        return false;
    }
    // The element `name`, whose start tag `t` was just read with its
    // attributes, holds no other element.
    void empty(const Tag &t, const char *name)
    {
        // A tag of its own, so the caller's `t` still describes the element. "<ROW/>" reads
        // nothing more, while "<ROW></ROW>" has its end tag consumed here.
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
        // Decodes 240 bytes at most, however long the value is. A UTF-8 character takes up to 4
        // bytes, so that still gives 60 of them when no references are used. It overwrites `tmp`.
        decode(raw.first(std::min(raw.size(), 4 * kMax)));
        return forMessage(QString(reinterpret_cast<const QChar *>(tmp.data()), qsizetype(tmp.size())),
                          raw.size() > 4 * kMax);
    }

    static void appendCode(std::vector<char16_t> &out, char32_t u)
    {
        if (u >= 0x10000 && u <= 0x10FFFF) {
            // Splits the character into a surrogate pair: for U+1F600 the rest is 0xF600, whose
            // high bits 0x3D give 0xD83D and whose low ten bits 0x200 give 0xDE00.
            u -= 0x10000;
            out.push_back(char16_t(0xD800 + (u >> 10)));
            out.push_back(char16_t(0xDC00 + (u & 0x3FF)));
        } else if (u > 0x10FFFF) {
            // A reference beyond the last Unicode character becomes the replacement character
            // instead of failing the packet.
            out.push_back(0xFFFD);
        } else {
            out.push_back(char16_t(u));
        }
    }
    // An entity at s[0] == '&': the character and the bytes it takes; 0 when
    // it is not one.
    static size_t entity(const char *s, const char *e, char32_t *out)
    {
        // Looks at 12 bytes at most, so a text full of loose "&" does not search to its end each
        // time. The longest usual form, "&#x10FFFF;", takes 10.
        const char *semi = static_cast<const char *>(std::memchr(s, ';', size_t(std::min<qptrdiff>(e - s, 12))));
        if (!semi)
            return 0;
        const QByteArrayView body(s + 1, semi - s - 1);
        if (body.startsWith('#')) {
            // For "&#x41;" the body is "#x41": two characters are skipped, "41" is read in base 16
            // as 65, and the return value is 6.
            const bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
            const char *b = body.data() + (hex ? 2 : 1);
            const char *be = body.data() + body.size();
            if (b == be)
                return 0;
            quint32 v = 0;
            const auto r = std::from_chars(b, be, v, hex ? 16 : 10);
            // The digits must reach the semicolon, so "&#12a;" is no entity, nor is a number that
            // does not fit 32 bits.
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
                // An "&" that starts no entity is kept as itself: "A & B" reads as written.
                tmp.push_back(u'&');
                ++s;
            } else if (c < 0x80) {
                tmp.push_back(c);
                ++s;
            } else if (!utf8) {
                tmp.push_back(Win1252::toUnicode(c));
                ++s;
            } else {
                // A continuation byte where a first byte belongs gives length 0, which fails the
                // test below.
                int len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
                char32_t u = len == 4 ? (c & 0x07) : len == 3 ? (c & 0x0F) : (c & 0x1F);
                bool ok = len && e - s >= len;
                for (int k = 1; ok && k < len; ++k) {
                    const uchar cc = uchar(s[k]);
                    ok = (cc & 0xC0) == 0x80;
                    u = (u << 6) | (cc & 0x3F);
                }
                // Refuses characters written in more bytes than they need, and surrogates: C0 AF
                // would otherwise give 0x2F, a slash. Values above 0x10FFFF are left to
                // appendCode().
                if (ok && ((len == 2 && u < 0x80) || (len == 3 && u < 0x800) || (len == 4 && u < 0x10000) ||
                           (u >= 0xD800 && u < 0xE000)))
                    ok = false;
                if (!ok) {
                    // One byte is replaced and decoding goes on at the next, so F0 followed by "A"
                    // gives the replacement character and then "A", which is not lost.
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
        // Decoding is done just for values with a reference. The characters beyond ASCII then
        // become "?", which no number or date accepts.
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

// Settles `utf8` before any name or value is decoded. A byte order mark decides it whatever the
// declaration says; without one, the file is UTF-8 if declared so and Windows-1252 in all other
// cases, with another encoding named or none.
void XmlReader::readDeclaration(bool bom)
{
    utf8 = bom;
    skipWs();
    // The byte after "<?xml" is tested too, so that another instruction whose name merely begins
    // that way is not read as the declaration. If there is none, the cursor stays and nextTag()
    // goes on from it.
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
            // A malformed part ends the scan without an error, and the encoding found so far
            // stands.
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

// Returns the FieldDef and appends the matching InField to `in`. The caller must append the result
// to `defs` before the next field, or the two vectors fall out of step.
FieldDef XmlReader::readField(Tag &t, std::vector<InField> &in)
{
    QByteArrayView attrname, fieldname, fieldtype, subtype, width, decimals, required;
    bool hasDecimals = false;
    bool hasAttr = false;
    // The values are kept as views of the file and decoded later one by one, since they would
    // overwrite each other in `tmp`.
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
        } else if (eqNoCase(n, "DECIMALS")) {
            decimals = v;
            hasDecimals = true;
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
    // Put back into the file's own encoding, so that readRows() can compare the names in each ROW
    // as bytes, without decoding them.
    f.attr = utf8 ? attr.toUtf8() : Win1252::encode(attr);
    FieldDef d;
    // The dataset's name comes from fieldname when there is one; the rows still go by attrname.
    d.name = fieldname.isEmpty() ? attr : text(fieldname);
    // Inside a FIELD only its PARAM elements (provider flags, origin), which
    // are not kept; a nested table (FIELDS) or anything else is refused.
    if (!t.selfClosing) {
        // A FIELD that closed itself has no end tag, so child() would run on into the next field.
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
    const auto number = [this](QByteArrayView raw, int *out) {
        const std::string &t = ascii(raw);
        // The whole text must be a number for true. `*out` may be set even on false: "12x" leaves
        // 12 in it.
        const auto r = std::from_chars(t.data(), t.data() + t.size(), *out);
        return r.ec == std::errc() && r.ptr == t.data() + t.size();
    };
    int w = 0;
    // The result is not needed: a missing WIDTH leaves `w` at 0, and the next line raises a
    // negative one to 0.
    number(width, &w);
    w = std::max(w, 0);
    // Decimals the field keeps, 0 to 64; any other DECIMALS is not one.
    int decs = -1;
    // Reset by hand, since a failed read may have stored something: "2x" leaves 2 behind.
    if (hasDecimals && (!number(decimals, &decs) || decs < 0 || decs > 64))
        decs = -1;
    const std::string type = ascii(fieldtype);
    const QByteArrayView tv(type.data(), qsizetype(type.size()));
    // Here, and for memos and unknown types, `type` and `kind` keep their defaults; `kind` is then
    // Text except for memos.
    if (eqNoCase(tv, "string")) {
        d.size = w;
        d.fixedChar = eqNoCase(subtype, "FixedChar");
    } else if (eqNoCase(tv, "string.uni")) {
        // WIDTH counts bytes here, two for each UTF-16 unit: 40 gives a size of 20.
        d.size = w / 2;
        d.fixedChar = eqNoCase(subtype, "FixedChar");
    } else if (eqNoCase(tv, "i1") || eqNoCase(tv, "i2") || eqNoCase(tv, "i4") || eqNoCase(tv, "ui1") ||
               eqNoCase(tv, "ui2") || eqNoCase(tv, "ui4")) {
        d.type = FieldType::Integer;
        d.bytes = eqNoCase(tv, "i2") ? 2 : 0; // a SMALLINT's range
        f.kind = ReadKind::Int;
    } else if (eqNoCase(tv, "i8") || eqNoCase(tv, "ui8")) {
        // A whole number of 64 bits, exact, as a BIGINT column is held.
        d.type = FieldType::Bcd;
        d.scale = 0;
        f.kind = ReadKind::Bcd;
    } else if (eqNoCase(tv, "r8") || eqNoCase(tv, "r4")) {
        d.type = FieldType::Float;
        d.precision = eqNoCase(tv, "r4") ? 7 : 0; // the digits of a single-precision float
        f.kind = ReadKind::Float;
    } else if (eqNoCase(tv, "fixed") || eqNoCase(tv, "fixedFMT")) {
        // WIDTH: digits in all; DECIMALS: those after the point, none when
        // only the width is given (neither: any number, as a dataset of the
        // program's own).
        d.type = FieldType::Bcd;
        d.precision = w;
        // WIDTH 15 with DECIMALS 2 gives scale 2, WIDTH 15 alone gives 0, and neither gives -1.
        d.scale = decs >= 0 ? decs : (w > 0 ? 0 : -1);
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
        // The two memo subtypes differ in how the decoded bytes become text. Any other subtype, or
        // none, stays bytes as a Blob.
        if (eqNoCase(subtype, "Text")) {
            f.kind = ReadKind::MemoAnsi;
        } else if (eqNoCase(subtype, "WideText")) {
            f.kind = ReadKind::MemoWide;
        } else {
            d.type = FieldType::Blob;
            f.kind = ReadKind::Blob;
        }
    } else {
        // An unknown type does not stop the reading: its values are taken as text of the given
        // width.
        d.size = w;
    }
    in.push_back(f);
    return d;
}

// std::from_chars takes no leading "+", so it is stepped over. The text must be used up to its
// end, and a number too big for 64 bits fails.
bool parseInt(const std::string &s, qint64 *out)
{
    const char *b = s.data(), *e = b + s.size();
    if (b < e && *b == '+')
        ++b;
    const auto r = std::from_chars(b, e, *out);
    return r.ec == std::errc() && r.ptr == e && b != e;
}

// std::from_chars reads a point as the decimal mark whatever the locale, so a comma leaves
// characters over and the value is refused.
bool parseDouble(const std::string &s, double *out)
{
    const char *b = s.data(), *e = b + s.size();
    if (b < e && *b == '+')
        ++b;
    const auto r = std::from_chars(b, e, *out);
    return r.ec == std::errc() && r.ptr == e && b != e;
}

// Hyphens are passed over wherever they are and exactly 8 digits must remain: "20240229" and
// "2024-02-29" give the same day. QDate then refuses days that do not exist, such as 20230229.
bool parseDateDigits(const char *s, size_t n, qint64 *jd)
{
    char digits[8];
    size_t k = 0;
    for (size_t i = 0; i < n; ++i) {
        if (s[i] >= '0' && s[i] <= '9') {
            // Stops the ninth digit before it is written past the end of `digits`.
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
    // `k` is the part being read: hours, minutes, seconds. The digit counts are kept because the
    // length of the last part tells seconds from seconds with milliseconds.
    int parts[3] = {0, 0, 0}, lens[3] = {0, 0, 0}, frac = 0, fracLen = 0, k = 0;
    bool inFrac = false;
    for (size_t i = 0; i < n; ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            if (inFrac) {
                // Digits after the third are dropped, not rounded: ".1239" counts as 123 ms.
                if (fracLen < 3) {
                    frac = frac * 10 + (c - '0');
                    ++fracLen;
                }
            } else {
                // Six digits are enough for SSmmm, which has 5, and keep the int far from
                // overflow.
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
    // Hours and minutes are required, seconds are not: "12:30" is taken as 12:30:00.
    if (k < 1 || !lens[0] || !lens[1])
        return false;
    // Fills the fraction up to milliseconds, so ".5" becomes 500 and not 5.
    while (fracLen && fracLen < 3) {
        frac *= 10;
        ++fracLen;
    }
    // More than two digits already hold the milliseconds. "10:20:30456" gives 30456 and
    // "10:20:30.456" gives 30 * 1000 + 456, the same; with the hours and minutes the total is
    // 37230456.
    qint64 secMs = lens[2] > 2 ? parts[2] : qint64(parts[2]) * 1000 + frac;
    const qint64 total = qint64(parts[0]) * 3600000 + qint64(parts[1]) * 60000 + secMs;
    // Checked after the parts are joined, since SSmmm has its range in milliseconds. The largest
    // time taken is 23:59:59999, or 86399999; 24:00 is refused.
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

// Reads 64 bits first and then tests the range, so 2147483648 is refused instead of wrapping to a
// negative number.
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

// A decimal as written: an optional minus, digits, and a point with digits.
bool plainDecimal(const std::string &s)
{
    // "-12.50" passes; "12.", ".5", "+1" and "1e3" do not and take the longer way through
    // setBcd().
    size_t i = !s.empty() && s[0] == '-' ? 1 : 0;
    const size_t first = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9')
        ++i;
    if (i == first)
        return false;
    if (i == s.size())
        return true;
    // The increment inside the test steps over the point, so the loop below starts at the first
    // decimal.
    if (s[i] != '.' || ++i == s.size())
        return false;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9')
        ++i;
    return i == s.size();
}

// An exact decimal: a plain one kept as the file writes it (the field's
// scale does not round it, and it is written back the same), any other form
// as the dataset takes its text, else as a number.
bool setBcd(ClientDataSet::Builder &b, int field, const std::string &s)
{
    if (plainDecimal(s)) {
        b.SetLatin1(field, s.data(), qsizetype(s.size()));
        return true;
    }
    const QVariant v = QString::fromLatin1(s.data(), qsizetype(s.size()));
    try {
        // A refusal by the dataset is not final: the text gets a second chance as a double, and
        // false is returned when that fails too. An exception from the second SetValue is not
        // caught here.
        b.SetValue(field, v);
    } catch (const Exception &) {
        double d;
        if (!parseDouble(s, &d))
            return false;
        b.SetValue(field, d);
    }
    return true;
}

// The cell is the Julian day number in 8 bytes, the width the binary form demands for a Date.
bool setDate(ClientDataSet::Builder &b, int field, const std::string &s)
{
    qint64 jd;
    if (!parseDateDigits(s.data(), s.size(), &jd))
        return false;
    b.SetRaw(field, &jd, sizeof jd);
    return true;
}

// The cell is the milliseconds since midnight in 4 bytes, again the width of the binary form.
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
    // The date ends at the separator: "20240131T10:20:30456" passes 8 characters here and the 11
    // after the "T" below. A separator with nothing after it fails as a time.
    if (!parseDateDigits(s.data(), tpos == std::string::npos ? s.size() : tpos, &jd))
        return false;
    if (tpos != std::string::npos && !parseTimeDigits(s.data() + tpos + 1, s.size() - tpos - 1, &ms))
        return false;
    // Packed by hand, 8 bytes of day and 4 of milliseconds, because a struct of the two would
    // usually be padded to 16. The binary reader fills the same 12 bytes.
    char buf[12];
    std::memcpy(buf, &jd, 8);
    std::memcpy(buf + 8, &ms, 4);
    b.SetRaw(field, buf, sizeof buf);
    return true;
}

// Bytes in base64.
bool setBlob(ClientDataSet::Builder &b, int field, const std::string &s)
{
    // Decoding stops at a character that is not base64, so a damaged value is refused instead of
    // giving other bytes.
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
        // Bytes 0x80 to 0x9F are where Windows-1252 and Latin-1 part: 0x80 is the euro sign in the
        // first and a control character in the second. In UTF-8 any byte from 0x80 up belongs to a
        // longer sequence.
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
    // The strict decoding is also the test between the two ways a memo may be written: a text with
    // a blank in it, for one, fails and is taken as it stands.
    const auto r = QByteArray::fromBase64Encoding(QByteArray(s.data(), qsizetype(s.size())),
                                                  QByteArray::AbortOnBase64DecodingErrors);
    if (!r) { // a memo written as plain text
        // Starts again from `raw`, since `s` may have had its letters beyond ASCII replaced by
        // "?".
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
    // Handled before the test for empty: an empty text is passed on with length 0, while an empty
    // value of another kind leaves the field unset.
    if (kind == ReadKind::Text)
        return readText(b, field, raw);
    // Any other kind: its ASCII text, where empty is null.
    const std::string &s = ascii(raw);
    if (s.empty())
        return;
    bool ok = true;
    switch (kind) {
    // Already returned above; the case is here so that the switch names each kind.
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
        // Leaves `ok` alone: a memo that is not base64 is still a text, so there is no refusal.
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
    // The mark has to go first, as its three bytes are not blanks and would hide the declaration
    // from readDeclaration().
    if (end - p >= 3 && uchar(p[0]) == 0xEF && uchar(p[1]) == 0xBB && uchar(p[2]) == 0xBF) {
        bom = true;
        p += 3;
    }
    readDeclaration(bom);

    Tag t;
    if (!nextTag(t) || t.closing || !eqNoCase(t.name, "DATAPACKET"))
        bad(QStringLiteral("não começa pelo elemento DATAPACKET"));
    // Must come before the test below, since `selfClosing` is known once the attributes are read.
    skipAttributes(t);
    if (t.selfClosing)
        bad(QStringLiteral("pacote sem conteúdo"));

    // One METADATA, then at most one ROWDATA: the rows are read with the
    // fields of the one field list there is.
    std::vector<FieldDef> defs;
    std::vector<InField> in;
    // Held by pointer because a Builder needs the complete field list, which exists after METADATA
    // and not yet here.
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
    // `t` still holds the end tag of DATAPACKET that ended the loop. This has to be done before
    // the nextTag() below overwrites it.
    if (layout && !haveRows) // the rows would go before the end tag of DATAPACKET
        layout->rowsAt = layout->openEnd = layout->rowsEnd = layout->closeEnd = layout->firstRow = offset(t.start);
    // After the packet, nothing but blanks, comments and declarations.
    if (nextTag(t))
        bad(QStringLiteral("conteúdo depois do fim do pacote"));
    if (!haveMeta)
        bad(QStringLiteral("pacote sem METADATA"));
    if (layout) {
        layout->utf8 = utf8;
        for (const InField &f : in) {
            layout->attrs.push_back(f.attr);
            layout->memos.push_back(f.kind == ReadKind::MemoAnsi   ? XmlLayout::Memo::Ansi
                                    : f.kind == ReadKind::MemoWide ? XmlLayout::Memo::Wide
                                                                   : XmlLayout::Memo::None);
        }
    }
    // Without a ROWDATA the result is a dataset with its fields and no rows, not an error.
    if (!builder)
        builder = std::make_unique<ClientDataSet::Builder>(defs);
    return std::move(*builder);
}

void XmlReader::readMetadata(Tag &t, std::vector<FieldDef> &defs, std::vector<InField> &in)
{
    skipAttributes(t);
    // "<METADATA/>" counts as given, with no fields: any attribute of a row other than RowState is
    // then refused.
    if (t.selfClosing)
        return;
    bool haveFields = false, haveParams = false;
    while (child(t, "METADATA")) {
        if (eqNoCase(t.name, "FIELDS")) {
            once(haveFields, "FIELDS");
            readFields(t, defs, in);
        } else if (eqNoCase(t.name, "PARAMS")) {
            once(haveParams, "PARAMS");
            // A packet that carries a log of changes is refused, because its rows would include
            // images that are not the current table. Other parameters are passed over and not
            // kept.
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
    // A second set beside `names`, since fieldname and attrname may differ: the dataset finds a
    // field by the first and the rows by the second.
    QSet<QByteArray> attrs;
    while (child(t, "FIELDS")) {
        if (!eqNoCase(t.name, "FIELD"))
            unexpected(t, QStringLiteral("FIELDS"));
        FieldDef d = readField(t, in);
        newFieldName(names, d.name);
        // readField() has just appended this field, so back() is its entry.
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
    if (layout) {
        layout->rowsAt = offset(t.start);
        layout->rowTags = !t.selfClosing;
        // The cursor is now just after the start tag. For "<ROWDATA/>" these values are final;
        // otherwise the ends are set again after the last row.
        layout->openEnd = layout->rowsEnd = layout->closeEnd = layout->firstRow = offset(p);
    }
    if (t.selfClosing)
        return;
    // May be 0: the search loop below then does not run, so its remainder by `n` is not reached.
    const int n = int(in.size());
    // Each row is kept in 4 bytes per field at least, whatever the few bytes
    // of an empty ROW: the rows of a packet may take no more memory than a
    // fixed multiple of its size.
    const size_t rowCost = 4 * size_t(n) + 64;
    const size_t budget = kRowMemoryFloor + kRowMemoryPerByte * size_t(end - begin);
    size_t used = 0;
    // Holding row numbers instead of flags saves clearing the vector for each row; 0 stands for
    // none, as rows count from 1.
    std::vector<qsizetype> seenIn(static_cast<size_t>(n), 0); // the last row that gave each field
    while (child(t, "ROWDATA")) {
        if (!eqNoCase(t.name, "ROW"))
            unexpected(t, QStringLiteral("ROWDATA"));
        // With 10 fields a row costs 4 * 10 + 64 = 104 bytes, so a packet of 1 MiB, with its 128
        // MiB, may hold 1290555 rows. Counted before the row is begun.
        used += rowCost;
        if (used > budget)
            bad(QStringLiteral("registros demais para o tamanho do arquivo"));
        if (layout && layout->rowEnds.empty())
            layout->firstRow = offset(t.start);
        builder.BeginRow();
        const qsizetype rowNo = builder.RowCount() + 1;
        int hint = 0;
        attributes(t, [&](QByteArrayView name, QByteArrayView value) {
            int f = -1;
            // Attributes normally come in field order.
            for (int k = 0; k < n && f < 0; ++k) {
                // Starts at the field after the last one found: after field 2 of 5 it tries 3, 4,
                // 0, 1, 2. Attributes in order with none left out are found at the first try.
                const int i = (hint + k) % n;
                // Compared byte for byte, case included, unlike the names of elements.
                if (QByteArrayView(in[size_t(i)].attr) == name)
                    f = i;
            }
            // RowState is looked at after the fields, so a field whose attribute has that very
            // name is read as a field.
            if (f < 0)
                return rowState(name, value, rowNo);
            if (seenIn[size_t(f)] == rowNo)
                bad(QStringLiteral("campo %1 repetido no registro %2").arg(forMessage(defs[size_t(f)].name)).arg(rowNo));
            seenIn[size_t(f)] = rowNo;
            hint = f + 1 == n ? 0 : f + 1;
            readValue(builder, f, in[size_t(f)].kind, value, defs[size_t(f)].name, rowNo);
        });
        // Also consumes a separate end tag, so that `p` is past the whole row when its end is
        // recorded below.
        empty(t, "ROW");
        builder.EndRow();
        if (layout)
            layout->rowEnds.push_back(offset(p));
    }
    if (layout) {
        // With no rows the span from openEnd to rowsEnd is empty.
        layout->rowsEnd = layout->rowEnds.empty() ? layout->openEnd : layout->rowEnds.back();
        // child() has consumed the end tag of ROWDATA, so this is the byte after its ">".
        layout->closeEnd = offset(p);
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
    // Compared as text, so an empty value or "04" is refused as well.
    if (s != "4" && s != "0")
        bad(QStringLiteral("o registro %1 traz alterações não consolidadas (RowState %2)").arg(rowNo).arg(shown(value)));
}

} // namespace

ClientDataSet::Builder PacketDetail::readXml(const char *data, size_t size, XmlLayout *layout)
{
    // The vectors of `layout` are appended to and not cleared, so it has to come in empty. If the
    // packet is refused, it may be left partly filled.
    return XmlReader(data, size, layout).parse();
}
