#pragma once
// A real small disk for the tests of a full disk: a tmpfs of a few kilobytes
// mounted on a folder of the test. The mount is made in a mount namespace of
// the test's own thread (the one that runs the writers and the processes it
// starts), so the rest of the machine never sees it and it goes with the
// test process, even one that crashes.
//
// Mounting needs the right to (root with CAP_SYS_ADMIN, as the machines and
// CI run); where it is not given, Monta() says why and the test skips those
// cases. The writers' own short-write cases (tst_atomicfile, the engine's
// gravacaoCurta) run everywhere under a file-size limit instead.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>

class DiscoPequeno {
public:
    DiscoPequeno() = default;
    DiscoPequeno(const DiscoPequeno &) = delete;
    DiscoPequeno &operator=(const DiscoPequeno &) = delete;
    ~DiscoPequeno() { Desmonta(); }

    // Mounts a tmpfs of `bytes` (whole pages of 4 KiB) on the existing
    // folder `pasta`; "" when done, else the reason it could not be.
    QString Monta(const QString &pasta, qint64 bytes)
    {
        if (const QString motivo = namespaceProprio(); !motivo.isEmpty())
            return motivo;
        const QByteArray alvo = QFile::encodeName(pasta);
        const QByteArray opcoes = "size=" + QByteArray::number(bytes) + ",mode=0755";
        if (::mount("tmpfs", alvo.constData(), "tmpfs", MS_NOSUID | MS_NODEV, opcoes.constData()) != 0)
            return QStringLiteral("mount tmpfs: ") + QString::fromLocal8Bit(std::strerror(errno));
        m_pasta = alvo;
        return {};
    }

    // Mounts the small disk again read-only, as a read-only medium is;
    // "" when done, else why not.
    QString SomenteLeitura()
    {
        if (m_pasta.isEmpty())
            return QStringLiteral("disco não montado");
        if (::mount(nullptr, m_pasta.constData(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) != 0)
            return QStringLiteral("mount -o remount,ro: ") + QString::fromLocal8Bit(std::strerror(errno));
        return {};
    }

    // Fills the disk with a file of zeros under `arquivo`.
    static void Enche(const QString &arquivo)
    {
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray bloco(4096, '\0');
        while (f.write(bloco) == bloco.size()) {
        }
        // The last partial page too.
        while (f.write(bloco.constData(), 1) == 1) {
        }
    }

    void Desmonta()
    {
        if (!m_pasta.isEmpty())
            ::umount2(m_pasta.constData(), MNT_DETACH);
        m_pasta.clear();
    }

private:
    // Once per process: a mount namespace of this thread whose mounts do
    // not reach the machine's.
    static QString namespaceProprio()
    {
        static const QString motivo = [] {
            if (::unshare(CLONE_NEWNS) != 0)
                return QStringLiteral("unshare(CLONE_NEWNS): ") + QString::fromLocal8Bit(std::strerror(errno));
            if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
                return QStringLiteral("mount --make-rprivate /: ") + QString::fromLocal8Bit(std::strerror(errno));
            return QString();
        }();
        return motivo;
    }

    QByteArray m_pasta;
};

// Skips the current case when no small disk can be had.
#define MONTA_DISCO_PEQUENO(disco, pasta, bytes)                                                                     \
    do {                                                                                                             \
        if (const QString motivo_ = (disco).Monta((pasta), (bytes)); !motivo_.isEmpty())                             \
            QSKIP(qPrintable(QStringLiteral("sem disco pequeno (") + motivo_ + QLatin1Char(')')));                   \
    } while (false)
