#include "platform/AtomicFile.h"

#include "platform/Exceptions.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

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

    // The copy goes to a new file beside the target and takes its name only
    // when whole. It is not forced to the disk as a written file is: its
    // source stays, and a run that copies thousands of invoices would
    // otherwise wait for the disk once per invoice.
    if (QFileInfo(target).isDir())
        throw EInOutError(AtomicFile::ErrorMessage(target, QStringLiteral("o destino é uma pasta")));
    static std::atomic<quint64> serie{0};
    QString parcial;
    QFile out;
    for (int tentativa = 0; tentativa < 100 && !out.isOpen(); ++tentativa) {
        parcial = target + QStringLiteral(".%1-%2.tmp").arg(QCoreApplication::applicationPid()).arg(serie++);
        out.setFileName(parcial);
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered) && !QFileInfo::exists(parcial))
            break;
    }
    if (!out.isOpen())
        throw EInOutError(AtomicFile::ErrorMessage(target, out.errorString()));
    const auto falha = [&](const QString &motivo) {
        out.close();
        QFile::remove(parcial);
        throw EInOutError(AtomicFile::ErrorMessage(target, motivo));
    };
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    qint64 escritos = 0;
    for (;;) {
        const qint64 n = in.read(buffer.data(), buffer.size());
        if (n < 0) {
            out.close();
            QFile::remove(parcial);
            throw EInOutError(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(source, in.errorString()));
        }
        if (n == 0)
            break;
        // A short write is tried again for the rest: the second attempt
        // gives the system's reason (no space left, file too large).
        for (qint64 feito = 0; feito < n;) {
            const qint64 k = out.write(buffer.constData() + feito, n - feito);
            if (k <= 0)
                falha(out.errorString());
            feito += k;
        }
        escritos += n;
    }
    if (!out.flush() || out.error() != QFileDevice::NoError)
        falha(out.errorString());
    if (out.size() != escritos)
        falha(QStringLiteral("o disco guardou %1 de %2 bytes").arg(out.size()).arg(escritos));
    out.close();
    if (::rename(QFile::encodeName(parcial).constData(), QFile::encodeName(target).constData()) != 0) {
        const QString motivo = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(parcial);
        throw EInOutError(AtomicFile::ErrorMessage(target, motivo));
    }
}
