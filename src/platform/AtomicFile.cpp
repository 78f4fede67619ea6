#include "platform/AtomicFile.h"

#include "platform/Exceptions.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString motivoDoSistema(int erro) { return QString::fromLocal8Bit(std::strerror(erro)); }

} // namespace

AtomicFile::AtomicFile(const QString &path, Link link) : m_path(path), m_target(path)
{
    if (link == Link::Follow) {
        // As QSaveFile does: the chain of links is followed, a dangling
        // one too, to the name the file takes.
        QFileInfo fi(path);
        int profundidade = 128;
        while (--profundidade && fi.isSymLink())
            fi.setFile(fi.symLinkTarget());
        if (profundidade > 0)
            m_target = fi.filePath();
    }
    const QByteArray alvo = QFile::encodeName(m_target);
    struct stat atual {};
    const bool existe = ::lstat(alvo.constData(), &atual) == 0;
    if (existe && S_ISDIR(atual.st_mode))
        fail(QStringLiteral("o destino é uma pasta"));
    if (existe && S_ISREG(atual.st_mode) && ::access(alvo.constData(), W_OK) != 0)
        fail(QStringLiteral("o arquivo existente não permite gravação"));

    // A new file beside the target: O_EXCL makes it never an existing file
    // nor a link planted under the temporary name.
    static std::atomic<quint64> serie{0};
    int fd = -1;
    for (int tentativa = 0; tentativa < 100 && fd < 0; ++tentativa) {
        m_partial = m_target + QStringLiteral(".%1-%2.tmp").arg(QCoreApplication::applicationPid()).arg(serie++);
        fd = ::open(QFile::encodeName(m_partial).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        const int erro = errno;
        m_partial.clear();
        fail(motivoDoSistema(erro));
    }
    // A file that was there keeps its permissions.
    if (existe && S_ISREG(atual.st_mode))
        ::fchmod(fd, atual.st_mode & 07777);
    m_file = std::make_unique<QFile>();
    if (!m_file->open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        fail(m_file->errorString());
    }
}

AtomicFile::~AtomicFile() { discard(); }

QString AtomicFile::ErrorMessage(const QString &path, const QString &reason)
{
    return QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(path, reason);
}

void AtomicFile::discard()
{
    if (m_file) {
        m_file->close();
        m_file.reset();
    }
    if (!m_partial.isEmpty()) {
        ::unlink(QFile::encodeName(m_partial).constData());
        m_partial.clear();
    }
}

void AtomicFile::fail(const QString &reason)
{
    discard(); // an uncommitted file removes its temporary file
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

bool AtomicFile::CopyFrom(QFile &source)
{
    if (!m_file)
        throw EInOutError(ErrorMessage(m_path, QStringLiteral("arquivo já fechado")));
    const int de = source.handle(), para = m_file->handle();
    struct stat origem {};
    if (de < 0 || ::fstat(de, &origem) != 0 || !S_ISREG(origem.st_mode))
        return false;
    // A whole file into an empty one: its blocks shared until either side
    // changes them.
    if (m_written == 0 && source.pos() == 0 && ::ioctl(para, FICLONE, de) == 0) {
        m_written = origem.st_size;
        source.seek(origem.st_size);
        return true;
    }
    // Copied by the kernel, at explicit positions: the two files' own
    // positions are only moved at the end, to where the copy stopped.
    loff_t posDe = source.pos(), posPara = m_written;
    ssize_t n = 0;
    while ((n = ::copy_file_range(de, &posDe, para, &posPara, std::size_t(1) << 30, 0)) > 0)
        m_written += n;
    const bool inteira = n == 0 && posDe >= origem.st_size;
    source.seek(posDe);
    m_file->seek(m_written);
    return inteira;
}

void AtomicFile::Commit(bool forceToDisk)
{
    if (!m_file)
        throw EInOutError(ErrorMessage(m_path, QStringLiteral("arquivo já fechado")));
    if (m_file->error() != QFileDevice::NoError)
        fail(m_file->errorString());
    const qint64 onDisk = m_file->size();
    if (onDisk != m_written)
        fail(QStringLiteral("o disco guardou %1 de %2 bytes").arg(onDisk).arg(m_written));
    if (forceToDisk && ::fsync(m_file->handle()) != 0)
        fail(motivoDoSistema(errno));
    m_file->close();
    if (m_file->error() != QFileDevice::NoError)
        fail(m_file->errorString());
    // rename() puts the file in the place of whatever has the name, a link
    // included, without following it.
    if (::rename(QFile::encodeName(m_partial).constData(), QFile::encodeName(m_target).constData()) != 0)
        fail(motivoDoSistema(errno));
    m_file.reset();
    m_partial.clear();
}

void WriteFileAtomically(const QString &path, QByteArrayView bytes, AtomicFile::Link link)
{
    AtomicFile f(path, link);
    f.Write(bytes);
    f.Commit();
}

void CopyFileAtomically(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(source, in.errorString()));

    AtomicFile out(target);
    if (out.CopyFrom(in)) {
        out.Commit(false);
        return;
    }
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(buffer.data(), buffer.size());
        if (n < 0)
            throw EInOutError(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(source, in.errorString()));
        if (n == 0)
            break;
        out.Write(buffer.constData(), n);
    }
    // Not forced to the disk as a written file is: its source stays, and a
    // run that copies thousands of invoices would otherwise wait for the
    // disk once per invoice.
    out.Commit(false);
}
