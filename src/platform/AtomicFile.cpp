#include "platform/AtomicFile.h"

#include "platform/Exceptions.h"

#include <QFile>
#include <QSaveFile>

AtomicFile::AtomicFile(const QString &path) : m_path(path), m_file(std::make_unique<QSaveFile>(path))
{
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail(m_file->errorString());
}

AtomicFile::~AtomicFile() = default;

QString AtomicFile::ErrorMessage(const QString &path, const QString &reason)
{
    return QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(path, reason);
}

void AtomicFile::fail(const QString &reason)
{
    m_file.reset(); // an uncommitted file removes its temporary file
    throw EInOutError(ErrorMessage(m_path, reason));
}

void AtomicFile::Write(const char *data, qint64 size)
{
    if (!m_file)
        throw EInOutError(ErrorMessage(m_path, QStringLiteral("arquivo já fechado")));
    // A short write is tried again for the rest: the second attempt gives
    // the system's reason (no space left, file too large).
    while (size > 0) {
        const qint64 n = m_file->write(data, size);
        if (n <= 0)
            fail(m_file->errorString());
        data += n;
        size -= n;
        m_written += n;
    }
}

void AtomicFile::Commit()
{
    if (!m_file)
        throw EInOutError(ErrorMessage(m_path, QStringLiteral("arquivo já fechado")));
    if (!m_file->flush() || m_file->error() != QFileDevice::NoError)
        fail(m_file->errorString());
    const qint64 onDisk = m_file->size();
    if (onDisk != m_written)
        fail(QStringLiteral("o disco guardou %1 de %2 bytes").arg(onDisk).arg(m_written));
    if (!m_file->commit())
        fail(m_file->errorString());
    m_file.reset();
}

void WriteFileAtomically(const QString &path, QByteArrayView bytes)
{
    AtomicFile f(path);
    f.Write(bytes);
    f.Commit();
}

void CopyFileAtomically(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(source, in.errorString()));
    AtomicFile out(target);
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(buffer.data(), buffer.size());
        if (n < 0)
            throw EInOutError(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(source, in.errorString()));
        if (n == 0)
            break;
        out.Write(buffer.constData(), n);
    }
    out.Commit();
}
