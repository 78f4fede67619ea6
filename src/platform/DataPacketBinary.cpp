// Data packets: the binary form, our own, for the files kept in binary form:
// its writer and its reader.
#include "platform/DataPacketDetail.h"

#include <QtEndian>

using namespace PacketDetail;

namespace {

// Turns a dataset into the binary packet and back. The packet holds the signature, the version,
// the field definitions, the row count and then the cells row by row, each a kind byte followed,
// unless null, by a length and its bytes. Numbers are little-endian on whatever machine, so both
// sides convert them. The writer goes through Out, which buffers and digests; the reader moves one
// pointer over bytes already in memory and fills a Builder. Nothing in the stream labels its
// parts, so writer and reader must change together, with a new kBinaryVersion, the one version the
// reader takes.
template <typename T> void putLE(Out &out, T v)
{
    char b[sizeof(T)];
    qToLittleEndian(v, b);
    out.put(b, sizeof b);
}

} // namespace

// Does not call out.finish(), so the last bytes may still sit in the buffer of `out` until the
// caller does.
void PacketDetail::writeBinaryTo(const ClientDataSet &ds, Out &out)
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
        // The number of the enumerator goes into the file, so giving FieldType another order would
        // change what packets already written mean.
        out.put(char(f.type));
        putLE<qint32>(out, f.size);
        // Bit 0 is fixedChar and bit 1 is required: a field with both writes 3.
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
                // The length counts bytes, not units: a text of 3 units writes 6, and the reader
                // refuses an odd length.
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
                    // The two parts are converted as two numbers, 8 bytes and then 4; turning the
                    // 12 bytes round as one would mix them.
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

namespace {

class BinReader {
public:
    BinReader(const char *data, size_t size) : p(data), end(data + size) {}
    ClientDataSet::Builder parse();

private:
    const char *p;
    const char *end;
    const char *take(size_t n)
    {
        // Compares with what is left instead of adding n to p, which could run past the end of the
        // address range for a length such as 4294967295.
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
    // The signature is stepped over, not compared: the caller must already know the packet for a
    // binary one.
    take(sizeof kMagic);
    const quint32 version = le<quint32>();
    if (version != kBinaryVersion)
        bad(QStringLiteral("versão %1 do formato binário não reconhecida").arg(version));
    // Every count is checked against the bytes that remain before anything
    // is made for it: a field takes at least 10 bytes (name length, type,
    // size, flags), a row at least one byte per field.
    const quint32 n = le<quint32>();
    // With 95 bytes left, 95 / 10 gives 9 fields at most. Dividing keeps the test clear of the
    // overflow that n * 10 could have.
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
        // Holds while Boolean has the highest number in FieldType; a type added after it would be
        // refused here.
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
    // Zero fields are handled first, as the division would fail. With 3 fields and 100 bytes left,
    // at most 33 rows pass.
    if (n == 0 ? rows != 0 : rows > remaining() / n)
        bad(QStringLiteral("número de registros inválido"));
    ClientDataSet::Builder b(defs);
    std::vector<char16_t> units;
    for (quint64 r = 0; r < rows; ++r) {
        b.BeginRow();
        for (quint32 i = 0; i < n; ++i) {
            const quint8 kind = quint8(*take(1));
            // A null is the kind byte alone, with no length after it, and the Builder is told
            // nothing about the field.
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
                // `want` is 0 for the text types, so a raw cell in a text field is refused
                // whatever its length.
                if (!want || len != want)
                    bad(QStringLiteral("valor inválido no campo %1").arg(defs[i].name));
                if (want == 1) {
                    // Any byte but 0 counts as true, so 7 is stored as 1.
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

ClientDataSet::Builder PacketDetail::readBinary(const char *data, size_t size)
{
    return BinReader(data, size).parse();
}
