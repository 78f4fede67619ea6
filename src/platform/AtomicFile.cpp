#include "platform/AtomicFile.h"

#include "platform/Exceptions.h"
#include "platform/SystemError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <atomic>
#include <charconv>
#include <chrono>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <mutex>
#include <string_view>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Held while a temporary file is made, takes the target's name or is
// removed; Freeze() takes it for good. Recursive: the thread that froze the
// others still writes through it.
std::recursive_timed_mutex &trava()
{
    static std::recursive_timed_mutex m;
    return m;
}

// The temporary files being written, by name on disk.
QSet<QByteArray> &parciais()
{
    static QSet<QByteArray> s;
    return s;
}

// A new temporary file `nome` (never an existing file nor a link planted
// under its name, which O_EXCL refuses), known until it is renamed or
// removed; -1 with errno set when it cannot be made. It is locked while it
// is open, so that a run elsewhere that cannot see this process (another
// machine on a shared folder) does not take it for a leftover. A file
// system without locks only loses that.
int criaParcial(const QByteArray &nome)
{
    const std::lock_guard<std::recursive_timed_mutex> l(trava());
    const int fd = ::open(nome.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
        parciais().insert(nome);
        ::flock(fd, LOCK_EX | LOCK_NB);
    }
    return fd;
}

void removeParcial(const QByteArray &nome)
{
    const std::lock_guard<std::recursive_timed_mutex> l(trava());
    ::unlink(nome.constData());
    parciais().remove(nome);
}

// Gives the temporary file the target's name; 0 or the error number.
int renomeiaParcial(const QByteArray &nome, const QByteArray &alvo)
{
    const std::lock_guard<std::recursive_timed_mutex> l(trava());
    // rename() puts the file in the place of whatever has the name, a link
    // included, without following it.
    if (::rename(nome.constData(), alvo.constData()) != 0)
        return errno;
    parciais().remove(nome);
    return 0;
}

AtomicFile::Identity identidade(const struct stat &st)
{
    return {quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size), qint64(st.st_mtim.tv_sec),
            qint64(st.st_mtim.tv_nsec)};
}

// The pid in the name of a temporary file of the program's writers
// ("<name>.<pid>-<n>.tmp", ".gravacao-<pid>-<n>.tmp"); 0 for any other name.
pid_t donoDoTemporario(std::string_view nome)
{
    constexpr std::string_view fim = ".tmp", prova = ".gravacao-";
    if (nome.size() <= fim.size() || !nome.ends_with(fim))
        return 0;
    nome.remove_suffix(fim.size());
    std::string_view marca; // "<pid>-<n>"
    if (nome.starts_with(prova)) {
        marca = nome.substr(prova.size());
    } else {
        const size_t ponto = nome.rfind('.');
        if (ponto == std::string_view::npos || ponto == 0)
            return 0;
        marca = nome.substr(ponto + 1);
    }
    const size_t traco = marca.find('-');
    if (traco == std::string_view::npos || traco == 0 || traco + 1 == marca.size())
        return 0;
    for (char c : marca.substr(traco + 1))
        if (c < '0' || c > '9')
            return 0;
    long long pid = 0;
    const char *ini = marca.data(), *fimPid = marca.data() + traco;
    const auto [resto, erro] = std::from_chars(ini, fimPid, pid);
    if (erro != std::errc() || resto != fimPid || pid <= 0 || pid > INT_MAX)
        return 0;
    return pid_t(pid);
}

// Is there a process `pid` (one of another user's included)?
bool processoVivo(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

} // namespace

AtomicFile::Identity AtomicFile::Identity::Of(const QString &path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    return identidade(st);
}

AtomicFile::Identity AtomicFile::Identity::OfOpen(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    return identidade(st);
}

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

    // A new file beside the target.
    static std::atomic<quint64> serie{0};
    for (int tentativa = 0; tentativa < 100 && m_fd < 0; ++tentativa) {
        m_partial = m_target + QStringLiteral(".%1-%2.tmp").arg(QCoreApplication::applicationPid()).arg(serie++);
        m_fd = criaParcial(QFile::encodeName(m_partial));
        if (m_fd < 0 && errno != EEXIST)
            break;
    }
    if (m_fd < 0) {
        const int erro = errno;
        m_partial.clear();
        fail(erro);
    }
    // A file that was there keeps its permissions.
    if (existe && S_ISREG(atual.st_mode))
        ::fchmod(m_fd, atual.st_mode & 07777);
}

AtomicFile::~AtomicFile() { discard(); }

QString AtomicFile::ErrorMessage(const QString &path, const QString &reason)
{
    return QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(path, reason);
}

void AtomicFile::discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_partial.isEmpty()) {
        removeParcial(QFile::encodeName(m_partial));
        m_partial.clear();
    }
}

void AtomicFile::fail(int errnum) { fail(SystemErrorText(errnum)); }

void AtomicFile::fail(const QString &reason)
{
    discard(); // an uncommitted file removes its temporary file
    throw EInOutError(ErrorMessage(m_path, reason));
}

void AtomicFile::Write(const char *data, qint64 size)
{
    if (m_fd < 0)
        throw EInOutError(ErrorMessage(m_path, QStringLiteral("arquivo já fechado")));
    // A short write is tried again for the rest: the second attempt gives
    // the system's reason (no space left, file too large).
    while (size > 0) {
        const ssize_t n = ::write(m_fd, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            fail(n < 0 ? errno : ENOSPC);
        data += n;
        size -= n;
        m_written += n;
    }
    // The disk starts taking what was written while the rest is made, so
    // that the sync of Commit() finds little left to wait for. Only a
    // request: what it cannot do, the sync does.
    if (m_written - m_writeback >= kWritebackBatch) {
        ::sync_file_range(m_fd, m_writeback, m_written - m_writeback, SYNC_FILE_RANGE_WRITE);
        m_writeback = m_written;
    }
}

bool AtomicFile::CopyFrom(QFile &source)
{
    if (m_fd < 0)
        throw EInOutError(ErrorMessage(m_path, QStringLiteral("arquivo já fechado")));
    const int de = source.handle(), para = m_fd;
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
    ::lseek(m_fd, m_written, SEEK_SET);
    return inteira;
}

void AtomicFile::Commit(bool forceToDisk)
{
    if (m_fd < 0)
        throw EInOutError(ErrorMessage(m_path, QStringLiteral("arquivo já fechado")));
    struct stat st {};
    if (::fstat(m_fd, &st) != 0)
        fail(errno);
    if (st.st_size != m_written)
        fail(QStringLiteral("o disco guardou %1 de %2 bytes").arg(qint64(st.st_size)).arg(m_written));
    // The bytes and the size that reads them back reach the disk before the
    // file takes its name.
    if (forceToDisk && ::fdatasync(m_fd) != 0)
        fail(errno);
    const Identity gravado = identidade(st);
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0 && errno != EINTR)
        fail(errno);
    if (const int erro = renomeiaParcial(QFile::encodeName(m_partial), QFile::encodeName(m_target)))
        fail(erro);
    m_partial.clear();
    m_committed = gravado;
}

bool AtomicFile::Freeze()
{
    // A thread kept inside a system call on its file (a network folder that
    // stopped answering) is not waited on for long.
    if (!trava().try_lock_for(std::chrono::milliseconds(250)))
        return false;
    // Never released: the process ends.
    for (const QByteArray &nome : std::as_const(parciais()))
        ::unlink(nome.constData());
    parciais().clear();
    return true;
}

void WriteFileAtomically(const QString &path, QByteArrayView bytes, AtomicFile::Link link, bool forceToDisk)
{
    AtomicFile f(path, link);
    f.Write(bytes);
    f.Commit(forceToDisk);
}

QString FolderWriteProblem(const QString &folder)
{
    // The missing folders of the path, made from the outermost in: the
    // first that cannot be made tells why.
    const QString pasta = QDir::cleanPath(folder);
    QStringList faltam;
    for (QString p = pasta; !p.isEmpty() && !QFileInfo::exists(p); p = QFileInfo(p).path()) {
        faltam.prepend(p);
        if (p == QFileInfo(p).path())
            break;
    }
    // The folders made here go again, innermost first, once the answer is
    // known: the folder is left as it was found.
    QStringList feitas;
    const auto resposta = [&feitas](int erro) {
        for (auto it = feitas.crbegin(); it != feitas.crend(); ++it)
            ::rmdir(QFile::encodeName(*it).constData());
        return erro ? SystemErrorText(erro) : QString();
    };
    for (const QString &p : std::as_const(faltam)) {
        if (::mkdir(QFile::encodeName(p).constData(), 0777) == 0)
            feitas << p;
        else if (errno != EEXIST)
            return resposta(errno);
    }
    struct stat st {};
    if (::stat(QFile::encodeName(pasta).constData(), &st) != 0)
        return resposta(errno);
    if (!S_ISDIR(st.st_mode))
        return resposta(ENOTDIR);

    // A byte that reaches the disk: a full disk, a quota or a read-only
    // mount refuse it even where an empty file could be made.
    static std::atomic<quint64> serie{0};
    const QByteArray prova = QFile::encodeName(
        pasta + QStringLiteral("/.gravacao-%1-%2.tmp").arg(QCoreApplication::applicationPid()).arg(serie++));
    const int fd = criaParcial(prova);
    if (fd < 0)
        return resposta(errno);
    int erro = 0;
    ssize_t n;
    while ((n = ::write(fd, "0", 1)) < 0 && errno == EINTR) {
    }
    if (n != 1)
        erro = n < 0 ? errno : ENOSPC;
    else if (::fsync(fd) != 0)
        erro = errno;
    ::close(fd);
    removeParcial(prova);
    return resposta(erro);
}

int RemoveLeftoverTemporaryFiles(const QString &folder)
{
    const int pasta = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (pasta < 0)
        return 0;
    DIR *dir = ::fdopendir(pasta);
    if (!dir) {
        ::close(pasta);
        return 0;
    }
    int removidos = 0;
    while (const dirent *e = ::readdir(dir)) {
        const pid_t dono = donoDoTemporario(e->d_name);
        if (dono <= 0 || processoVivo(dono))
            continue;
        // A regular file only, opened without following a link (a device
        // is never opened), and left when its writer's lock is held.
        struct stat st {};
        if (::fstatat(pasta, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
            continue;
        int fd = ::openat(pasta, e->d_name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0 && errno == EACCES) // not writable by this user: its lock is tried read-only
            fd = ::openat(pasta, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat aberto {};
        const bool mesmo = ::fstat(fd, &aberto) == 0 && aberto.st_dev == st.st_dev && aberto.st_ino == st.st_ino;
        const bool travado = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        if (mesmo && !travado && ::unlinkat(pasta, e->d_name, 0) == 0)
            ++removidos;
        ::close(fd);
    }
    ::closedir(dir);
    return removidos;
}

void CopyFileAtomically(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2")
                              .arg(source, TranslatedErrorText(in.errorString())));

    AtomicFile out(target);
    if (out.CopyFrom(in)) {
        out.Commit(false);
        return;
    }
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(buffer.data(), buffer.size());
        if (n < 0)
            throw EInOutError(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2")
                                  .arg(source, TranslatedErrorText(in.errorString())));
        if (n == 0)
            break;
        out.Write(buffer.constData(), n);
    }
    // Not forced to the disk as a written file is: its source stays, and a
    // run that copies thousands of invoices would otherwise wait for the
    // disk once per invoice.
    out.Commit(false);
}
