// Data packets: writing a file whole and in one pass, reading one by its
// content. The forms themselves are in DataPacketXmlWrite.cpp,
// DataPacketXmlRead.cpp and DataPacketBinary.cpp.
#include "platform/DataPacketDetail.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

using namespace PacketDetail;

namespace {

// Runs write over an Out on the temporary side of an AtomicFile, then the optional hook, then
// Commit, which gives the file its name. An exception from write, finish or beforeName skips
// Commit, so the steps must keep this order. The identity returned is the one known after Commit.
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
    // The size is tested first so that memcmp does not run past the end of a short file.
    return data.size() >= qsizetype(sizeof kMagic) && std::memcmp(data.data(), kMagic, sizeof kMagic) == 0;
}

bool isUtf16(QByteArrayView data)
{
    // FF FE marks little-endian text, FE FF big-endian.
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
    // A failed read also gives a short or empty array; only the error state tells it from a file
    // that is really empty.
    if (f.error() != QFileDevice::NoError)
        throw EInOutError(QStringLiteral("Não foi possível abrir o arquivo \"%1\".").arg(path));
    return all;
}

// Reads a packet; with `form`, tells its form, the bytes being those of
// the file `file`.
ClientDataSet::Builder readPacket(QByteArrayView data, const QString &name, DataPacket::Form *form,
                                 const AtomicFile::Identity &file)
{
    try {
        if (data.isEmpty())
            bad(QStringLiteral("arquivo vazio"));
        if (isBinary(data)) {
            ClientDataSet::Builder b = readBinary(data.data(), size_t(data.size()));
            if (form) {
                auto d = std::make_shared<FormData>();
                d->kind = FormData::Kind::Binary;
                form->d = std::move(d);
            }
            return b;
        }
        // UTF-16 with a byte-order mark: read as UTF-8.
        if (isUtf16(data)) {
            const bool le = uchar(data[0]) == 0xFF;
            // The two bytes of the mark are left out and the division rounds down: 10 bytes give 4
            // units, and 7 bytes give 2 with the last byte not read.
            const qsizetype units = (data.size() - 2) / 2;
            QString s(units, Qt::Uninitialized);
            for (qsizetype i = 0; i < units; ++i)
                s[i] = QChar(le ? qFromLittleEndian<quint16>(data.data() + 2 + 2 * i)
                                : qFromBigEndian<quint16>(data.data() + 2 + 2 * i));
            // The text may still declare another encoding, so the UTF-8 mark is put in front to
            // tell readXml what the converted bytes are.
            const QByteArray u8 = "\xEF\xBB\xBF" + s.toUtf8();
            ClientDataSet::Builder b = readXml(u8.constData(), size_t(u8.size()));
            // No layout is taken here: positions found in u8 would not match those in the UTF-16
            // file.
            if (form)
                form->d = std::make_shared<FormData>();
            return b;
        }
        if (!form)
            return readXml(data.data(), size_t(data.size()));
        XmlLayout layout;
        ClientDataSet::Builder b = readXml(data.data(), size_t(data.size()), &layout);
        // Set only once readXml has succeeded, so a refused packet leaves the caller's form alone.
        // The identity goes in with the layout because the row positions hold for that file only.
        form->d = std::make_shared<FormData>(
            xmlForm(data.data(), size_t(data.size()), layout, b.Fields(), b.Origin(), file));
        return b;
    } catch (const PacketError &e) {
        throw EInOutError(QStringLiteral("O arquivo \"%1\" não é um pacote de dados válido: %2.").arg(name, e.why));
    } catch (const EDatabaseError &e) {
        throw EInOutError(QStringLiteral("O arquivo \"%1\" não é um pacote de dados válido: %2.").arg(name, e.message()));
    }
}

} // namespace

namespace PacketDetail {

// A text of 75 units becomes its first 60 plus the ellipsis. With cut set, a shorter text gets the
// ellipsis too, for a caller that has already shortened it. Control characters become question
// marks, so a line break in the file cannot split the message.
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

// The caller keeps one set for all the fields of a packet. Names are compared case-folded, so
// "Nome" after "NOME" is refused, while the message shows the name as given.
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
    // Reached only after the commit; when the save raises, the caller's value is untouched.
    if (gravado)
        *gravado = id;
    return QString::fromLatin1(md5.result().toHex().toUpper());
}

void writeBinary(const ClientDataSet &ds, const QString &path)
{
    saveAtomically(path, [&](Out &out) { writeBinaryTo(ds, out); });
}

Form writeLike(const ClientDataSet &ds, const QString &path, const Form &form)
{
    const FormData *f = form.d.get();
    if (!f || f->kind == FormData::Kind::Own) {
        writeXml(ds, path, !f || f->utf8 ? Encoding::Utf8 : Encoding::Ansi);
        return form;
    }
    if (f->kind == FormData::Kind::Binary) {
        writeBinary(ds, path);
        return form;
    }
    // The rows read are copied from the file under the name while it is the
    // file the form tells of (the one read, or the one it wrote last).
    QFile original(path);
    // Stays null when the file is no longer the one known or cannot be mapped; writeXmlLikeTo then
    // has no old bytes to copy rows from.
    const char *bytes = nullptr;
    // The identity is taken from the open handle, not from the path, so the file compared is the
    // very one mapped.
    if (f->file.Valid() && f->file.size > 0 && original.open(QIODevice::ReadOnly) &&
        AtomicFile::Identity::OfOpen(original.handle()) == f->file)
        bytes = reinterpret_cast<const char *>(original.map(0, f->file.size));
    // A copy, because the old form is read while the new row positions are filled in, and other
    // Form values may share it. If the save raises, the caller's form still describes the file it
    // had.
    auto escrito = std::make_shared<FormData>(*f);
    const QString name = QFileInfo(path).fileName();
    // bytes points into the mapping held by original, which must stay open until the save ends.
    // Storing the new identity lets the next writeLike recognise this file and copy from it.
    escrito->file = saveAtomically(path, [&](Out &out) { writeXmlLikeTo(ds, out, *f, bytes, name, &escrito->rows); });
    return Form{std::move(escrito)};
}

ClientDataSet::Builder readBytes(QByteArrayView data, const QString &name) { return readPacket(data, name, nullptr, {}); }

ClientDataSet::Builder read(const QString &path) { return read(path, nullptr); }

ClientDataSet::Builder read(const QString &path, Form *form)
{
    QFile f(path);
    open(f, path);
    // Taken before the content is read, so a later change to the file shows as a different
    // identity when writeLike compares.
    const AtomicFile::Identity id = AtomicFile::Identity::OfOpen(f.handle());
    const qint64 size = f.size();
    if (size > 0) {
        // The mapping ends with f on return, so neither the Builder nor the form may keep pointers
        // into it.
        if (uchar *m = f.map(0, size))
            return readPacket(QByteArrayView(reinterpret_cast<const char *>(m), size), path, form, id);
    }
    // Serves empty files, which readPacket refuses, and files that cannot be mapped.
    return readPacket(readAll(f, path), path, form, id);
}

} // namespace DataPacket
