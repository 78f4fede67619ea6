#include "programa/Sinais.h"

#include "engine/Execucao.h"
#include "platform/MessageService.h"
#include "platform/SqlConnection.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_par[2] = {-1, -1}; // the handler writes the signal, the event loop reads it
int g_status = 0;

void aoSinal(int sinal)
{
    const int antes = errno;
    const char c = char(sinal);
    [[maybe_unused]] const ssize_t n = ::write(g_par[0], &c, 1);
    errno = antes;
}

void tomaSinais()
{
    struct sigaction sa = {};
    sa.sa_handler = &aoSinal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

// Ends the program once no run is going on any more. Every event loop ends,
// a modal window's or a message box's too (and one opened after this returns
// at once): the program goes down as when the user leaves it, and the
// connection is closed there, never from here.
void terminaQuandoLivre()
{
    if (TExecucao::EmAndamento()) {
        QTimer::singleShot(50, QCoreApplication::instance(), &terminaQuandoLivre);
        return;
    }
    QCoreApplication::exit(g_status);
}

void trataSinal(int sinal)
{
    g_status = 128 + sinal;
    MessageService::setSilenced(true);
    if (TExecucao *e = TExecucao::EmAndamento())
        e->Geracao().Cancela();
    terminaQuandoLivre();
}

} // namespace

void InstalaTratamentoDeSinais()
{
    if (g_par[0] < 0) {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_par) != 0)
            return;
        auto *leitor = new QSocketNotifier(g_par[1], QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(leitor, &QSocketNotifier::activated, [] {
            char c = 0;
            if (::read(g_par[1], &c, 1) == 1)
                trataSinal(int(c));
        });
        SqlConnection::SetAfterAnyConnect(&tomaSinais);
    }
    tomaSinais();
}

int StatusDoSinal() { return g_status; }
