#include "programa/Sinais.h"

#include "engine/Execucao.h"
#include "platform/AtomicFile.h"
#include "platform/MessageService.h"
#include "platform/SqlConnection.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <pthread.h>
#include <semaphore.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// The signals that end the program cleanly (Sinais.h); every other keeps its
// default action.
constexpr int kSinais[] = {SIGHUP, SIGINT, SIGTERM};

sigset_t sinais()
{
    sigset_t s;
    sigemptyset(&s);
    for (const int sinal : kSinais)
        sigaddset(&s, sinal);
    return s;
}

// Started under nohup: a hangup stays ignored, as asked.
bool g_hangupIgnorado = false;

int g_par[2] = {-1, -1}; // the handler writes the signal, the event loop reads it
volatile sig_atomic_t g_status = 0;
sem_t g_prazo; // posted by the handler: the time to end runs from then

// The longest the program takes to end after a signal. The event loop ends it
// well before on an idle machine (a run going on finishes the file being
// written); a main thread kept longer (a heavy query, the database client's
// first attach, a machine loaded far beyond its processors) meets this, and
// then the program ends as a killed process does, the system releasing the
// database and its lock files, but first leaves the output folder of a run
// going on as "Cancelar" leaves it: no file takes its name any more, the
// digest list names the files written, and the log holds their rows.
constexpr long kPrazoMs = 1500;

void aoSinal(int sinal)
{
    const int antes = errno;
    g_status = 128 + sinal;
    const char c = char(sinal);
    [[maybe_unused]] const ssize_t n = ::write(g_par[0], &c, 1);
    sem_post(&g_prazo);
    errno = antes;
}

void tomaSinais()
{
    struct sigaction sa = {};
    sa.sa_handler = &aoSinal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (const int sinal : kSinais)
        if (sinal != SIGHUP || !g_hangupIgnorado)
            sigaction(sinal, &sa, nullptr);
}

void vigiaOPrazo()
{
    // The one thread that takes the signals while the main thread holds them.
    RetemSinais(false);
    while (sem_wait(&g_prazo) != 0) {
    }
    timespec resta{kPrazoMs / 1000, (kPrazoMs % 1000) * 1000000};
    while (nanosleep(&resta, &resta) != 0) {
    }
    if (AtomicFile::Freeze())
        TGeracao::GravaPendentes();
    _exit(g_status);
}

// Every event loop ends, a modal window's or a message box's too (and one
// opened after this returns at once). A run going on finishes the file being
// written and its digest list and log, then returns to the main loop, which
// ends: the program goes down as when the user leaves it, and the connection
// is closed there, never from here.
void trataSinal(int sinal)
{
    g_status = 128 + sinal;
    MessageService::setSilenced(true);
    if (TExecucao *e = TExecucao::EmAndamento())
        e->Geracao().Cancela();
    QCoreApplication::exit(g_status);
}

// The signal waiting in the pair, if any, taken and acted on; never waits.
void servePendente()
{
    char c = 0;
    if (::recv(g_par[1], &c, 1, MSG_DONTWAIT) == 1)
        trataSinal(int(c));
}

// From the run itself, between the window's drawings: nothing to read
// unless the handler ran.
void serveDuranteACarga()
{
    if (g_status != 0)
        servePendente();
}

} // namespace

void InstalaTratamentoDeSinais()
{
    if (g_par[0] < 0) {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_par) != 0 || sem_init(&g_prazo, 0, 0) != 0)
            return;
        auto *leitor = new QSocketNotifier(g_par[1], QSocketNotifier::Read, QCoreApplication::instance());
        // The run may have taken the signal already (serveDuranteACarga).
        QObject::connect(leitor, &QSocketNotifier::activated, [] { servePendente(); });
        TGeracao::DefinePedidosUrgentes(&serveDuranteACarga);
        SqlConnection::SetAfterAnyConnect(&tomaSinais, sinais());
        struct sigaction hangup = {};
        sigaction(SIGHUP, nullptr, &hangup);
        g_hangupIgnorado = hangup.sa_handler == SIG_IGN;
        tomaSinais();
        // The database client installs its own handler for SIGINT and
        // SIGTERM the first time it is called (and starts a thread that
        // shuts the engine down when it runs); it leaves SIGHUP alone.
        // Called here, before any real attach, and the signals taken back
        // at once.
        SqlConnection::PreparaCliente();
    }
    tomaSinais();
}

void ImpoePrazoDeSaida()
{
    static bool iniciado = false;
    if (iniciado || g_par[0] < 0)
        return;
    iniciado = true;
    std::thread(&vigiaOPrazo).detach();
}

void RetemSinais(bool reter)
{
    const sigset_t s = sinais();
    pthread_sigmask(reter ? SIG_BLOCK : SIG_UNBLOCK, &s, nullptr);
}

int StatusDoSinal() { return g_status; }
