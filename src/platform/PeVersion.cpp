#include "PeVersion.h"

#include "Exceptions.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cstring>
#include <vector>

// Layout of the pieces read and written here (all little-endian):
//
//  DOS header (64 bytes): "MZ" at 0, e_lfanew (file offset of the PE
//    signature) at 0x3C.
//  "PE\0\0", then the COFF file header (20 bytes): Machine, NumberOfSections
//    (+2), TimeDateStamp, PointerToSymbolTable, NumberOfSymbols,
//    SizeOfOptionalHeader (+16), Characteristics (+18).
//  Optional header: Magic 0x10B (PE32) or 0x20B (PE32+);
//    NumberOfRvaAndSizes at +92 (PE32) / +108 (PE32+), followed by the data
//    directories (8 bytes each: RVA, Size); directory 2 is the resources.
//  Section headers (40 bytes each) after the optional header: Name (8),
//    VirtualSize (+8), VirtualAddress (+12), SizeOfRawData (+16),
//    PointerToRawData (+20), ..., Characteristics (+36).
//  Resource directory (16 bytes): ..., NumberOfNamedEntries (+12),
//    NumberOfIdEntries (+14), then 8-byte entries: Name or ID, and the offset
//    (from the start of the resource data) of a subdirectory (high bit set)
//    or of a data entry (RVA of the data, Size, CodePage, Reserved).
//  Version resource: nested blocks of wLength, wValueLength, wType, a
//    zero-terminated UTF-16 key, padding to 32 bits, the value, padding, and
//    the children. The root is "VS_VERSION_INFO" whose value is the fixed
//    file-information block (52 bytes, signature 0xFEEF04BD; the file version
//    in its third and fourth doublewords).

namespace {

constexpr quint32 kFixedInfoSignature = 0xFEEF04BD;
constexpr quint32 kRtVersion = 16;
constexpr quint32 kHighBit = 0x80000000u;
constexpr int kFixedInfoSize = 52;

// Bounds-checked little-endian reads over the bytes of a file.
class Reader {
public:
    Reader(const uchar *data, qint64 size) : m_data(data), m_size(size) {}

    qint64 size() const { return m_size; }

    bool has(qint64 offset, qint64 length) const
    {
        return offset >= 0 && length >= 0 && offset <= m_size && length <= m_size - offset;
    }
    bool u16(qint64 offset, quint32 *v) const
    {
        if (!has(offset, 2))
            return false;
        *v = quint32(m_data[offset]) | quint32(m_data[offset + 1]) << 8;
        return true;
    }
    bool u32(qint64 offset, quint32 *v) const
    {
        if (!has(offset, 4))
            return false;
        *v = quint32(m_data[offset]) | quint32(m_data[offset + 1]) << 8 | quint32(m_data[offset + 2]) << 16 |
             quint32(m_data[offset + 3]) << 24;
        return true;
    }
    bool equals(qint64 offset, const char *bytes, qint64 length) const
    {
        return has(offset, length) && std::memcmp(m_data + offset, bytes, size_t(length)) == 0;
    }

private:
    const uchar *m_data;
    qint64 m_size;
};

struct Section {
    quint32 virtualAddress;
    quint32 virtualSize;
    quint32 rawSize;
    quint32 rawOffset;
};

// File offset of `length` bytes at the relative virtual address `rva`, all
// inside one section's data present in the file; -1 otherwise.
qint64 fileOffset(const Reader &r, const std::vector<Section> &sections, quint32 rva, quint32 length)
{
    for (const Section &s : sections) {
        const qint64 span = std::max(s.virtualSize, s.rawSize);
        const qint64 delta = qint64(rva) - qint64(s.virtualAddress);
        if (delta < 0 || delta >= span)
            continue;
        if (delta + qint64(length) > qint64(s.rawSize))
            return -1;
        const qint64 offset = qint64(s.rawOffset) + delta;
        return r.has(offset, length) ? offset : -1;
    }
    return -1;
}

// One entry of the resource directory at `dirOffset` (from the start of the
// resources): with `wantedId` < 0 the first entry, otherwise the first whose
// numeric ID is `wantedId`. Gives the entry's target field (subdirectory flag
// in the high bit).
bool resourceEntry(const Reader &r, const std::vector<Section> &sections, quint32 rsrcRva, quint32 dirOffset,
                   qint64 wantedId, quint32 *target)
{
    const qint64 dirRva = qint64(rsrcRva) + dirOffset;
    if (dirRva > 0xFFFFFFFFll)
        return false;
    qint64 dir = fileOffset(r, sections, quint32(dirRva), 16);
    quint32 named, ids;
    if (dir < 0 || !r.u16(dir + 12, &named) || !r.u16(dir + 14, &ids))
        return false;
    // The entries follow the header in the same section.
    const quint32 count = named + ids;
    dir = fileOffset(r, sections, quint32(dirRva), 16 + count * 8);
    if (dir < 0)
        return false;
    for (quint32 i = 0; i < count; ++i) {
        const qint64 entry = dir + 16 + qint64(i) * 8;
        quint32 name, data;
        if (!r.u32(entry, &name) || !r.u32(entry + 4, &data))
            return false;
        if (wantedId < 0 || (!(name & kHighBit) && name == quint64(wantedId))) {
            *target = data;
            return true;
        }
    }
    return false;
}

std::optional<std::array<quint16, 4>> readVersion(const Reader &r)
{
    // DOS and PE headers.
    quint32 peOffset;
    if (!r.equals(0, "MZ", 2) || !r.u32(0x3C, &peOffset) || !r.equals(peOffset, "PE\0\0", 4))
        return std::nullopt;
    const qint64 coff = qint64(peOffset) + 4;
    quint32 sectionCount, optionalSize;
    if (!r.u16(coff + 2, &sectionCount) || !r.u16(coff + 16, &optionalSize))
        return std::nullopt;
    const qint64 optional = coff + 20;
    quint32 magic;
    if (!r.u16(optional, &magic))
        return std::nullopt;
    qint64 dirCountAt;
    if (magic == 0x10B)
        dirCountAt = 92;
    else if (magic == 0x20B)
        dirCountAt = 108;
    else
        return std::nullopt;
    quint32 dirCount;
    if (!r.u32(optional + dirCountAt, &dirCount) || dirCount <= 2)
        return std::nullopt;
    const qint64 resourceDir = dirCountAt + 4 + 2 * 8;
    if (resourceDir + 8 > qint64(optionalSize))
        return std::nullopt;
    quint32 rsrcRva, rsrcSize;
    if (!r.u32(optional + resourceDir, &rsrcRva) || !r.u32(optional + resourceDir + 4, &rsrcSize) || rsrcRva == 0 ||
        rsrcSize == 0)
        return std::nullopt;

    // Section table.
    std::vector<Section> sections;
    const qint64 table = optional + optionalSize;
    if (!r.has(table, qint64(sectionCount) * 40))
        return std::nullopt;
    sections.reserve(sectionCount);
    for (quint32 i = 0; i < sectionCount; ++i) {
        const qint64 h = table + qint64(i) * 40;
        Section s;
        if (!r.u32(h + 8, &s.virtualSize) || !r.u32(h + 12, &s.virtualAddress) || !r.u32(h + 16, &s.rawSize) ||
            !r.u32(h + 20, &s.rawOffset))
            return std::nullopt;
        sections.push_back(s);
    }

    // Resource tree: type RT_VERSION, then the first name, then the first
    // language, which must be a data entry.
    quint32 target;
    if (!resourceEntry(r, sections, rsrcRva, 0, kRtVersion, &target) || !(target & kHighBit))
        return std::nullopt;
    if (!resourceEntry(r, sections, rsrcRva, target & ~kHighBit, -1, &target) || !(target & kHighBit))
        return std::nullopt;
    if (!resourceEntry(r, sections, rsrcRva, target & ~kHighBit, -1, &target) || (target & kHighBit))
        return std::nullopt;
    const qint64 dataEntryRva = qint64(rsrcRva) + target;
    if (dataEntryRva > 0xFFFFFFFFll)
        return std::nullopt;
    const qint64 dataEntry = fileOffset(r, sections, quint32(dataEntryRva), 16);
    quint32 dataRva, dataSize;
    if (dataEntry < 0 || !r.u32(dataEntry, &dataRva) || !r.u32(dataEntry + 4, &dataSize))
        return std::nullopt;
    const qint64 block = fileOffset(r, sections, dataRva, dataSize);
    if (block < 0)
        return std::nullopt;

    // VS_VERSIONINFO: its key, then the fixed block aligned to 32 bits.
    static const char key[] = "V\0S\0_\0V\0E\0R\0S\0I\0O\0N\0_\0I\0N\0F\0O\0\0"; // 16 UTF-16 units
    constexpr qint64 keyBytes = 32;
    constexpr qint64 fixedAt = (6 + keyBytes + 3) & ~qint64(3);
    quint32 length, valueLength;
    if (!r.u16(block, &length) || !r.u16(block + 2, &valueLength))
        return std::nullopt;
    const qint64 limit = std::min<qint64>(length, dataSize);
    if (limit < fixedAt + kFixedInfoSize || valueLength < kFixedInfoSize ||
        !r.equals(block + 6, key, keyBytes))
        return std::nullopt;
    quint32 signature, ms, ls;
    if (!r.u32(block + fixedAt, &signature) || signature != kFixedInfoSignature || !r.u32(block + fixedAt + 8, &ms) ||
        !r.u32(block + fixedAt + 12, &ls))
        return std::nullopt;
    return std::array<quint16, 4>{quint16(ms >> 16), quint16(ms & 0xFFFF), quint16(ls >> 16), quint16(ls & 0xFFFF)};
}

// ---- writing ----

class Writer {
public:
    QByteArray bytes;

    qsizetype pos() const { return bytes.size(); }
    void u8(quint32 v) { bytes.append(char(v & 0xFF)); }
    void u16(quint32 v)
    {
        u8(v);
        u8(v >> 8);
    }
    void u32(quint32 v)
    {
        u16(v & 0xFFFF);
        u16(v >> 16);
    }
    void raw(const QByteArray &b) { bytes.append(b); }
    void zeros(qsizetype n) { bytes.append(QByteArray(n, '\0')); }
    void padTo(qsizetype alignment)
    {
        while (bytes.size() % alignment)
            u8(0);
    }
    void put16(qsizetype at, quint32 v)
    {
        bytes[at] = char(v & 0xFF);
        bytes[at + 1] = char((v >> 8) & 0xFF);
    }
    void put32(qsizetype at, quint32 v)
    {
        put16(at, v & 0xFFFF);
        put16(at + 2, v >> 16);
    }
};

QByteArray utf16z(const QString &s)
{
    Writer w;
    for (const QChar c : s)
        w.u16(c.unicode());
    w.u16(0);
    return w.bytes;
}

// One block of the version resource: header, key, value and children, each
// piece aligned to 32 bits from the start of the block. wLength leaves out the
// padding after the last piece.
QByteArray versionBlock(const QString &key, quint32 type, const QByteArray &value, quint32 valueLength,
                        const std::vector<QByteArray> &children)
{
    Writer w;
    w.u16(0); // wLength, set below
    w.u16(valueLength);
    w.u16(type);
    w.raw(utf16z(key));
    if (!value.isEmpty()) {
        w.padTo(4);
        w.raw(value);
    }
    for (const QByteArray &child : children) {
        w.padTo(4);
        w.raw(child);
    }
    w.put16(0, quint32(w.pos()));
    return w.bytes;
}

QByteArray stringEntry(const QString &name, const QString &text)
{
    // Text value: wValueLength counts UTF-16 units with the terminating zero.
    return versionBlock(name, 1, utf16z(text), quint32(text.size() + 1), {});
}

QByteArray versionResource(const std::array<quint16, 4> &v)
{
    const quint32 ms = quint32(v[0]) << 16 | v[1];
    const quint32 ls = quint32(v[2]) << 16 | v[3];
    Writer fixed;
    fixed.u32(kFixedInfoSignature);
    fixed.u32(0x00010000); // structure version 1.0
    fixed.u32(ms);         // file version
    fixed.u32(ls);
    fixed.u32(ms); // product version
    fixed.u32(ls);
    fixed.u32(0x3F);       // flags mask
    fixed.u32(0);          // flags
    fixed.u32(0x00040004); // Windows NT, 32-bit
    fixed.u32(1);          // application
    fixed.u32(0);          // subtype
    fixed.u32(0);          // date
    fixed.u32(0);

    const QString text = QStringLiteral("%1.%2.%3.%4").arg(v[0]).arg(v[1]).arg(v[2]).arg(v[3]);
    constexpr quint32 language = 0x0416; // Portuguese (Brazil)
    constexpr quint32 codePage = 1252;
    const QString tableKey = QStringLiteral("%1%2").arg(language, 4, 16, QLatin1Char('0')).arg(codePage, 4, 16,
                                                                                               QLatin1Char('0'));
    const QByteArray table = versionBlock(tableKey.toUpper(), 1, {}, 0,
                                          {stringEntry(QStringLiteral("FileVersion"), text),
                                           stringEntry(QStringLiteral("ProductVersion"), text)});
    const QByteArray stringInfo = versionBlock(QStringLiteral("StringFileInfo"), 1, {}, 0, {table});
    Writer translation;
    translation.u16(language);
    translation.u16(codePage);
    const QByteArray var = versionBlock(QStringLiteral("Translation"), 0, translation.bytes, 4, {});
    const QByteArray varInfo = versionBlock(QStringLiteral("VarFileInfo"), 1, {}, 0, {var});
    return versionBlock(QStringLiteral("VS_VERSION_INFO"), 0, fixed.bytes, kFixedInfoSize, {stringInfo, varInfo});
}

// The standard checksum of an image: 16-bit one's-complement-style sum of the
// file with the checksum field taken as zero, plus the file length.
quint32 imageChecksum(const QByteArray &image, qsizetype checksumAt)
{
    quint64 sum = 0;
    for (qsizetype i = 0; i + 1 < image.size(); i += 2) {
        quint32 word = quint8(image[i]) | quint32(quint8(image[i + 1])) << 8;
        if (i == checksumAt || i == checksumAt + 2)
            word = 0;
        sum += word;
        sum = (sum & 0xFFFF) + (sum >> 16);
    }
    if (image.size() % 2)
        sum += quint8(image.back());
    sum = (sum & 0xFFFF) + (sum >> 16);
    sum = (sum & 0xFFFF) + (sum >> 16);
    return quint32(sum) + quint32(image.size());
}

QByteArray peImage(const std::array<quint16, 4> &version)
{
    constexpr quint32 fileAlignment = 0x200;
    constexpr quint32 sectionAlignment = 0x1000;
    constexpr quint32 rsrcRva = 0x1000;
    constexpr quint32 peOffset = 0x80;

    // Resource section: three directory levels, one data entry, the data.
    const QByteArray info = versionResource(version);
    Writer rsrc;
    auto directory = [&rsrc](quint32 id, quint32 target) {
        rsrc.u32(0); // characteristics
        rsrc.u32(0); // time stamp
        rsrc.u16(0); // major version
        rsrc.u16(0); // minor version
        rsrc.u16(0); // named entries
        rsrc.u16(1); // ID entries
        rsrc.u32(id);
        rsrc.u32(target);
    };
    directory(kRtVersion, kHighBit | 24); // type
    directory(1, kHighBit | 48);          // name: resource 1
    directory(0x0416, 72);                // language, pointing to the data entry
    const quint32 dataOffset = 72 + 16;
    rsrc.u32(rsrcRva + dataOffset);
    rsrc.u32(quint32(info.size()));
    rsrc.u32(0); // code page
    rsrc.u32(0);
    rsrc.raw(info);
    const quint32 rsrcSize = quint32(rsrc.pos());
    const quint32 rsrcRawSize = (rsrcSize + fileAlignment - 1) & ~(fileAlignment - 1);
    const quint32 imageSize = rsrcRva + ((rsrcSize + sectionAlignment - 1) & ~(sectionAlignment - 1));

    Writer w;
    // DOS header.
    w.raw("MZ");
    w.u16(0x90); // bytes on the last page
    w.u16(3);    // pages
    w.u16(0);    // relocations
    w.u16(4);    // header paragraphs
    w.u16(0);    // minimum extra paragraphs
    w.u16(0xFFFF);
    w.u16(0); // ss
    w.u16(0xB8); // sp
    w.u16(0);    // checksum
    w.u16(0);    // ip
    w.u16(0);    // cs
    w.u16(0x40); // relocation table
    w.u16(0);    // overlay
    w.zeros(0x3C - w.pos());
    w.u32(peOffset);
    // DOS stub: print the message through int 21h/09h and exit with code 1.
    const char stubCode[] = "\x0E\x1F\xBA\x0E\x00\xB4\x09\xCD\x21\xB8\x01\x4C\xCD\x21";
    w.raw(QByteArray(stubCode, sizeof stubCode - 1));
    w.raw("This program cannot be run in DOS mode.\r\r\n$");
    w.zeros(peOffset - w.pos());

    // PE signature and COFF header.
    w.raw(QByteArray("PE\0\0", 4));
    w.u16(0x14C); // i386
    w.u16(1);     // one section
    w.u32(0);     // time stamp
    w.u32(0);     // symbol table
    w.u32(0);     // symbols
    w.u16(0xE0);  // optional header size (PE32, 16 directories)
    w.u16(0x0103); // relocations stripped, executable, 32-bit

    // Optional header.
    const qsizetype optional = w.pos();
    w.u16(0x10B);
    w.u8(14); // linker version
    w.u8(0);
    w.u32(0);           // size of code
    w.u32(rsrcRawSize); // initialised data
    w.u32(0);           // uninitialised data
    w.u32(0);           // entry point: none, the image carries no code
    w.u32(rsrcRva);     // base of code
    w.u32(rsrcRva);     // base of data
    w.u32(0x00400000);  // image base
    w.u32(sectionAlignment);
    w.u32(fileAlignment);
    w.u16(6); // operating system version
    w.u16(0);
    w.u16(version[0]); // image version
    w.u16(version[1]);
    w.u16(6); // subsystem version
    w.u16(0);
    w.u32(0); // Win32 version value
    w.u32(imageSize);
    w.u32(fileAlignment); // size of headers
    const qsizetype checksumAt = w.pos();
    w.u32(0);      // checksum, set below
    w.u16(2);      // Windows GUI
    w.u16(0x8500); // NX compatible, no SEH, terminal-server aware
    w.u32(0x100000); // stack reserve
    w.u32(0x1000);   // stack commit
    w.u32(0x100000); // heap reserve
    w.u32(0x1000);   // heap commit
    w.u32(0);        // loader flags
    w.u32(16);       // data directories
    for (int i = 0; i < 16; ++i) {
        w.u32(i == 2 ? rsrcRva : 0);
        w.u32(i == 2 ? rsrcSize : 0);
    }
    Q_ASSERT(w.pos() - optional == 0xE0);

    // Section header.
    w.raw(QByteArray(".rsrc\0\0\0", 8));
    w.u32(rsrcSize);
    w.u32(rsrcRva);
    w.u32(rsrcRawSize);
    w.u32(fileAlignment); // raw data right after the headers
    w.u32(0);             // relocations
    w.u32(0);             // line numbers
    w.u16(0);
    w.u16(0);
    w.u32(0x40000040); // initialised data, readable

    w.zeros(fileAlignment - w.pos());
    w.raw(rsrc.bytes);
    w.padTo(fileAlignment);

    w.put32(checksumAt, imageChecksum(w.bytes, checksumAt));
    return w.bytes;
}

} // namespace

std::optional<std::array<quint16, 4>> ReadPeFileVersion(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 size = f.size();
    if (size < 64)
        return std::nullopt;
    if (const uchar *mapped = f.map(0, size))
        return readVersion(Reader(mapped, size));
    const QByteArray bytes = f.readAll();
    return readVersion(Reader(reinterpret_cast<const uchar *>(bytes.constData()), bytes.size()));
}

void WritePeWithVersion(const QString &path, const std::array<quint16, 4> &version)
{
    const QByteArray image = peImage(version);
    QSaveFile f(path);
    bool ok = f.open(QIODevice::WriteOnly);
    ok = ok && f.write(image) == image.size();
    ok = ok && f.commit();
    if (!ok)
        throw EInOutError(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(path, f.errorString()));
}
