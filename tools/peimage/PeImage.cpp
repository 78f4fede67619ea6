#include "peimage/PeImage.h"

#include "platform/Exceptions.h"

#include <QByteArray>
#include <QSaveFile>

#include <algorithm>
#include <cstring>
#include <vector>

// The layout written here is the one platform/PeVersion.cpp reads.

namespace {

constexpr quint32 kFixedInfoSignature = 0xFEEF04BD;
constexpr quint32 kRtVersion = 16;
constexpr quint32 kHighBit = 0x80000000u;
constexpr int kFixedInfoSize = 52;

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
