// Data packets: writing a file whole and in one pass, reading one by its
// content. The forms themselves are in DataPacketXmlWrite.cpp,
// DataPacketXmlRead.cpp and DataPacketBinary.cpp.
#include "platform/DataPacketDetail.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

using namespace PacketDetail;

namespace {

template <typename Fn>
AtomicFile::Identity saveAtomically(const QString &path, Fn write, QCryptographicHash *digest = nullptr,
                                    bool forceToDisk = true, const std::function<void()> &beforeName = {})
{
    AtomicFile f(path);
    {
        Out out(f, digest);
        write(out);
        out.finish();
    }
    if (beforeName)
        beforeName();
    f.Commit(forceToDisk);
    return f.Committed();
}

bool isBinary(QByteArrayView data)
{
    return data.size() >= qsizetype(sizeof kMagic) && std::memcmp(data.data(), kMagic, sizeof kMagic) == 0;
}

bool isUtf16(QByteArrayView data)
{
    return data.size() >= 2 && ((uchar(data[0]) == 0xFF && uchar(data[1]) == 0xFE) ||
                                (uchar(data[0]) == 0xFE && uchar(data[1]) == 0xFF));
}

void open(QFile &f, const QString &path)
{
    if (!f.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Não foi possível abrir o arquivo \"%1\".").arg(path));
}

// Up to the size the file has: a device that never ends is not read without
// end.
QByteArray readAll(QFile &f, const QString &path)
{
    const QByteArray all = f.read(f.size());
    if (f.error() != QFileDevice::NoError)
        throw EInOutError(QStringLiteral("Não foi possível abrir o arquivo \"%1\".").arg(path));
    return all;
}

} // namespace

namespace PacketDetail {

QString forMessage(QString s, bool cut)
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

void newFieldName(QSet<QString> &seen, const QString &name)
{
    const QString folded = name.toCaseFolded();
    if (seen.contains(folded))
        bad(QStringLiteral("campo %1 definido mais de uma vez").arg(forMessage(name)));
    seen.insert(folded);
}

} // namespace PacketDetail

namespace DataPacket {

QString attrName(const QString &fieldName) { return replacedName(fieldName); }

void writeXml(const ClientDataSet &ds, const QString &path, Encoding enc, bool forceToDisk)
{
    saveAtomically(path, [&](Out &out) { writeXmlTo(ds, out, enc); }, nullptr, forceToDisk);
}

QString writeXmlMd5(const ClientDataSet &ds, const QString &path, Encoding enc, Substituicoes *substituidos,
                    AtomicFile::Identity *gravado, const std::function<void()> &antesDoNome)
{
    QCryptographicHash md5(QCryptographicHash::Md5);
    const AtomicFile::Identity id = saveAtomically(
        path, [&](Out &out) { writeXmlTo(ds, out, enc, substituidos); }, &md5, true, antesDoNome);
    if (gravado)
        *gravado = id;
    return QString::fromLatin1(md5.result().toHex().toUpper());
}

void writeBinary(const ClientDataSet &ds, const QString &path)
{
    saveAtomically(path, [&](Out &out) { writeBinaryTo(ds, out); });
}

void writeLike(const ClientDataSet &ds, const QString &path, QByteArrayView original)
{
    if (isBinary(original))
        return writeBinary(ds, path);
    if (isUtf16(original))
        return writeXml(ds, path, Encoding::Utf8);
    const QString name = QFileInfo(path).fileName();
    saveAtomically(path, [&](Out &out) { writeXmlLikeTo(ds, out, original.data(), size_t(original.size()), name); });
}

ClientDataSet::Builder readBytes(QByteArrayView data, const QString &name)
{
    try {
        if (data.isEmpty())
            bad(QStringLiteral("arquivo vazio"));
        if (isBinary(data))
            return readBinary(data.data(), size_t(data.size()));
        // UTF-16 with a byte-order mark: read as UTF-8.
        if (isUtf16(data)) {
            const bool le = uchar(data[0]) == 0xFF;
            const qsizetype units = (data.size() - 2) / 2;
            QString s(units, Qt::Uninitialized);
            for (qsizetype i = 0; i < units; ++i)
                s[i] = QChar(le ? qFromLittleEndian<quint16>(data.data() + 2 + 2 * i)
                                : qFromBigEndian<quint16>(data.data() + 2 + 2 * i));
            const QByteArray u8 = "\xEF\xBB\xBF" + s.toUtf8();
            return readXml(u8.constData(), size_t(u8.size()));
        }
        return readXml(data.data(), size_t(data.size()));
    } catch (const PacketError &e) {
        throw EInOutError(QStringLiteral("O arquivo \"%1\" não é um pacote de dados válido: %2.").arg(name, e.why));
    } catch (const EDatabaseError &e) {
        throw EInOutError(QStringLiteral("O arquivo \"%1\" não é um pacote de dados válido: %2.").arg(name, e.message()));
    }
}

ClientDataSet::Builder read(const QString &path)
{
    QFile f(path);
    open(f, path);
    const qint64 size = f.size();
    if (size > 0) {
        if (uchar *m = f.map(0, size))
            return readBytes(QByteArrayView(reinterpret_cast<const char *>(m), size), path);
    }
    return readBytes(readAll(f, path), path);
}

ClientDataSet::Builder read(const QString &path, QByteArray *bytes)
{
    QFile f(path);
    open(f, path);
    *bytes = readAll(f, path);
    return readBytes(*bytes, path);
}

} // namespace DataPacket
