#pragma once
// A bare X server (Xvfb) with one screen and no window manager: nothing but
// the program places and sizes its windows there, as on a terminal started
// without a desktop. Started before the application is made, which then
// connects to it through the xcb platform. The server ends with this object,
// by its process id, and with the test when the test dies first.
#include <QByteArray>
#include <QElapsedTimer>
#include <QSize>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

class ServidorX {
public:
    ServidorX() = default;
    ServidorX(const ServidorX &) = delete;
    ServidorX &operator=(const ServidorX &) = delete;

    ~ServidorX()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGTERM);
        // Xvfb ends at once on SIGTERM; one that does not within 10 s is
        // killed.
        QElapsedTimer relogio;
        relogio.start();
        while (::waitpid(m_pid, nullptr, WNOHANG) == 0) {
            if (relogio.elapsed() > 10000) {
                ::kill(m_pid, SIGKILL);
                ::waitpid(m_pid, nullptr, 0);
                break;
            }
            ::usleep(20000);
        }
    }

    // Starts the server with a screen of `tela` (24-bit colour). True once it
    // took its display, which it tells on a pipe, within `limiteMs`; false
    // when it could not start or did not answer in time.
    bool inicia(QSize tela, int limiteMs = 30000)
    {
        int canal[2];
        if (::pipe2(canal, O_CLOEXEC) != 0)
            return false;
        const QByteArray geometria =
            QByteArray::number(tela.width()) + 'x' + QByteArray::number(tela.height()) + QByteArrayLiteral("x24");
        const pid_t pai = ::getpid();
        m_pid = ::fork();
        if (m_pid < 0) {
            ::close(canal[0]);
            ::close(canal[1]);
            return false;
        }
        if (m_pid == 0) {
            // The server goes with the test.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (::getppid() != pai)
                ::_exit(1);
            ::close(canal[0]);
            ::fcntl(canal[1], F_SETFD, 0); // kept across exec: the server writes its display there
            const QByteArray fd = QByteArray::number(canal[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.constData(), "-screen", "0", geometria.constData(), "-nolisten",
                     "tcp", static_cast<char *>(nullptr));
            ::_exit(127);
        }
        ::close(canal[1]);
        QByteArray lido;
        QElapsedTimer relogio;
        relogio.start();
        while (!lido.contains('\n') && relogio.elapsed() < limiteMs) {
            pollfd p{canal[0], POLLIN, 0};
            if (::poll(&p, 1, int(qMax<qint64>(1, limiteMs - relogio.elapsed()))) <= 0)
                continue;
            char buf[32];
            const ssize_t n = ::read(canal[0], buf, sizeof buf);
            if (n <= 0)
                break; // the server ended without a display
            lido.append(buf, int(n));
        }
        ::close(canal[0]);
        if (!lido.contains('\n'))
            return false;
        m_display = ':' + lido.left(lido.indexOf('\n')).trimmed();
        return true;
    }

    // ":N", the display the server took.
    QByteArray display() const { return m_display; }

private:
    pid_t m_pid = -1;
    QByteArray m_display;
};
