#include "platform/PeVersion.h"

#include "platform/Exceptions.h"

#include <QByteArray>
#include <QFile>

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

} // namespace

std::optional<std::array<quint16, 4>> ReadPeFileVersionBytes(QByteArrayView bytes)
{
    if (bytes.size() < 64)
        return std::nullopt;
    return readVersion(Reader(reinterpret_cast<const uchar *>(bytes.data()), bytes.size()));
}

std::optional<std::array<quint16, 4>> ReadPeFileVersion(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 size = f.size();
    if (size < 64)
        return std::nullopt;
    if (const uchar *mapped = f.map(0, size))
        return ReadPeFileVersionBytes(QByteArrayView(reinterpret_cast<const char *>(mapped), size));
    return ReadPeFileVersionBytes(f.read(size));
}
