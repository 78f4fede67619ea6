// Loaded into the real program (LD_PRELOAD) by the tests that drive it from
// outside as a child process; the program itself has no hook for them. It
// tells on stderr, one line each, the moments a test waits for:
//
//   SONDA INICIO          the event loop runs its first round: the main
//                         window's start-up checks (the connection) follow
//   SONDA PRONTO          the main window is up with its start-up checks done
//                         and nothing modal open
//   SONDA MODAL <classe>  a modal window or a message box came up
//   SONDA GERANDO         the generation run it started is under way
//   SONDA LOG <arquivo>   that run logged the first row of a file (its
//                         window's log filter offers the file; seen when the
//                         run serves the window's events, four times a
//                         second)
//   SONDA GERADO          that run returned
//   SONDA PRESO           it holds the main thread, as a long call would
//   SONDA PRAZO <ms>      after a signal that ends the program, a thread
//                         began to sleep that long: the deadline to end
//   SONDA ALEM DO LIMITE <conta>  the program's own time to end (below)
//                         passed QZVQX_SONDA_LIMITE ms while it still runs
//   SONDA FIM <conta>     the program ends (by _exit or by returning from
//                         main) after such a signal
//
// and, as QZVQX_SONDA asks, acts as a user would once the main window is up:
//
//   botao:<nome>  clicks that button of the main window
//   geracao       opens the generation window and starts the monthly run of
//                 March with every file, into the folder its settings name
//   responde      answers every message box with its default button
//
// and, once the file QZVQX_SONDA_PRENDE names exists, holds the main thread
// for ten seconds (once), as a call that does not return would.
//
// The program's own time to end after a signal, apart from what a busy
// machine or a slow disk adds to it: the probe wraps the handlers the
// program installs for SIGTERM, SIGINT and SIGHUP to note when the first of
// them came, and interposes the C library's sleeps, waits and _exit. From
// the signal on, the thread that sleeps the deadline (the first sleep of
// 100 ms or more begun after the signal) is accounted as
//
//   prazo    what its sleeps after the signal asked for (not how long the
//            machine let them last)
//   cpu      the processor time it used (user and system, CLOCK_THREAD_
//            CPUTIME_ID, since it began: the work of its steps)
//   esperas  the time it spent in waits begun after the signal (locks,
//            condition variables, semaphores, futexes, poll, join): waits
//            on the program's own threads
//
// and "proprio" is their sum: what the program's own steps cost. What is
// left of the time on the clock (a thread ready but not running, a write
// waiting on the disk) is the machine's. "<conta>" is
// "prazo=<ms> cpu=<ms> esperas=<ms> proprio=<ms> desde-o-sinal=<ms>", or
// "sem prazo" when no thread slept a deadline.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <dlfcn.h>
#include <linux/futex.h>
#include <poll.h>
#include <pthread.h>
#include <semaphore.h>
#include <sys/epoll.h>
#include <sys/select.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// ---------------------------------------------------------------------------
// The time to end after a signal

// The C library's own functions behind the ones interposed below.
template <typename F>
F proxima(F &guardada, const char *nome)
{
    if (!guardada)
        guardada = reinterpret_cast<F>(dlsym(RTLD_NEXT, nome));
    return guardada;
}
#define REAL(nome) proxima(real_##nome, #nome)

using Sigaction = int (*)(int, const struct sigaction *, struct sigaction *);
using Nanosleep = int (*)(const timespec *, timespec *);
using ClockNanosleep = int (*)(clockid_t, int, const timespec *, timespec *);
using Exit = void (*)(int);
using MutexLock = int (*)(pthread_mutex_t *);
using MutexTimedlock = int (*)(pthread_mutex_t *, const timespec *);
using MutexClocklock = int (*)(pthread_mutex_t *, clockid_t, const timespec *);
using CondWait = int (*)(pthread_cond_t *, pthread_mutex_t *);
using CondTimedwait = int (*)(pthread_cond_t *, pthread_mutex_t *, const timespec *);
using CondClockwait = int (*)(pthread_cond_t *, pthread_mutex_t *, clockid_t, const timespec *);
using SemWait = int (*)(sem_t *);
using SemTimedwait = int (*)(sem_t *, const timespec *);
using SemClockwait = int (*)(sem_t *, clockid_t, const timespec *);
using Join = int (*)(pthread_t, void **);
using Poll = int (*)(pollfd *, nfds_t, int);
using Ppoll = int (*)(pollfd *, nfds_t, const timespec *, const sigset_t *);
using Select = int (*)(int, fd_set *, fd_set *, fd_set *, timeval *);
using EpollWait = int (*)(int, epoll_event *, int, int);
using Syscall = long (*)(long, long, long, long, long, long, long);

Sigaction real_sigaction;
Nanosleep real_nanosleep;
ClockNanosleep real_clock_nanosleep;
Exit real__exit;
Exit real__Exit;
MutexLock real_pthread_mutex_lock;
MutexTimedlock real_pthread_mutex_timedlock;
MutexClocklock real_pthread_mutex_clocklock;
CondWait real_pthread_cond_wait;
CondTimedwait real_pthread_cond_timedwait;
CondClockwait real_pthread_cond_clockwait;
SemWait real_sem_wait;
SemTimedwait real_sem_timedwait;
SemClockwait real_sem_clockwait;
Join real_pthread_join;
Poll real_poll;
Ppoll real_ppoll;
Select real_select;
EpollWait real_epoll_wait;
Syscall real_syscall;

long long ns(const timespec &t) { return (long long)t.tv_sec * 1000000000LL + t.tv_nsec; }

long long agora()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return ns(t);
}

// When the first signal that ends the program came (CLOCK_MONOTONIC), 0
// before.
std::atomic<long long> g_sinal{0};

bool terminaOPrograma(int sinal) { return sinal == SIGTERM || sinal == SIGINT || sinal == SIGHUP; }

// One thread's account since the signal.
struct Conta {
    clockid_t relogio;               // its processor clock
    std::atomic<long long> prazo;    // ns its sleeps asked for
    std::atomic<long long> esperas;  // ns in finished waits
    std::atomic<long long> emEspera; // start of the wait going on, 0 none
};

// The accounts of the threads that ran after the signal; never freed (a
// thread that ends leaves its account, read by the watcher).
constexpr int kContas = 512;
Conta g_contas[kContas];
std::atomic<int> g_usadas{0};
std::atomic<Conta *> g_doPrazo{nullptr}; // the thread that sleeps the deadline
thread_local Conta *t_conta = nullptr;
thread_local bool t_daSonda = false; // the probe's own thread or sleep
// The thread's last sleep was cut by a signal, leaving this much: a sleep
// of that much next is the same sleep going on.
thread_local bool t_interrompido = false;
thread_local timespec t_resta{};

Conta *minhaConta()
{
    if (!t_conta) {
        const int i = g_usadas.fetch_add(1);
        if (i >= kContas)
            return nullptr;
        t_conta = &g_contas[i];
        pthread_getcpuclockid(pthread_self(), &t_conta->relogio);
    }
    return t_conta;
}

long long cpuDe(const Conta &c)
{
    timespec t{};
    clock_gettime(c.relogio, &t);
    return ns(t);
}

// The account of `c` as the lines tell it.
void descreve(const Conta *c, char *texto, size_t tamanho)
{
    if (!c) {
        std::snprintf(texto, tamanho, "sem prazo");
        return;
    }
    const long long espera = c->emEspera.load();
    const long long esperas = c->esperas.load() + (espera ? agora() - espera : 0);
    const long long prazo = c->prazo.load(), cpu = cpuDe(*c);
    std::snprintf(texto, tamanho, "prazo=%lld cpu=%lld esperas=%lld proprio=%lld desde-o-sinal=%lld",
                  prazo / 1000000, cpu / 1000000, esperas / 1000000, (prazo + cpu + esperas) / 1000000,
                  (agora() - g_sinal.load()) / 1000000);
}

long long contaPropria(const Conta &c)
{
    const long long espera = c.emEspera.load();
    return c.prazo.load() + cpuDe(c) + c.esperas.load() + (espera ? agora() - espera : 0);
}

// A wait the thread began: counted when it began after the signal.
template <typename F>
auto esperando(F &&f)
{
    Conta *c = g_sinal.load(std::memory_order_relaxed) && !t_daSonda ? minhaConta() : nullptr;
    if (!c)
        return f();
    const long long inicio = agora();
    c->emEspera.store(inicio);
    const auto r = f();
    c->esperas.fetch_add(agora() - inicio);
    c->emEspera.store(0);
    return r;
}

// A sleep of `pedido` ns the thread began (`resta`: where the call leaves
// what is left when cut).
template <typename F>
int dormindo(long long pedido, const timespec *pedidoTs, timespec *resta, F &&f)
{
    const bool continua = pedidoTs && t_interrompido && t_resta.tv_sec == pedidoTs->tv_sec &&
                          t_resta.tv_nsec == pedidoTs->tv_nsec;
    Conta *c = g_sinal.load(std::memory_order_relaxed) && !t_daSonda ? minhaConta() : nullptr;
    if (c && !continua) {
        c->prazo.fetch_add(pedido);
        Conta *nenhuma = nullptr;
        if (pedido >= 100000000LL && g_doPrazo.compare_exchange_strong(nenhuma, c))
            std::fprintf(stderr, "SONDA PRAZO %lld\n", pedido / 1000000), std::fflush(stderr);
    }
    const int r = f();
    const int erro = errno;
    t_interrompido = r != 0 && (r == EINTR || erro == EINTR) && resta;
    if (t_interrompido)
        t_resta = *resta;
    errno = erro;
    return r;
}

void contaOFim(Conta *c)
{
    char texto[200];
    descreve(c, texto, sizeof texto);
    std::fprintf(stderr, "SONDA FIM %s\n", texto);
    std::fflush(stderr);
}

// Tells once when the program's own time passes QZVQX_SONDA_LIMITE ms while
// it still runs, so that a test fails at once instead of waiting for a
// program that is late by its own doing.
void *vigiaOLimite(void *)
{
    t_daSonda = true;
    const long long limite = qEnvironmentVariableIntValue("QZVQX_SONDA_LIMITE") * 1000000LL;
    for (;;) {
        timespec passo{0, 20000000};
        REAL(nanosleep)(&passo, nullptr);
        const Conta *c = g_doPrazo.load();
        if (c && contaPropria(*c) > limite) {
            char texto[200];
            descreve(c, texto, sizeof texto);
            std::fprintf(stderr, "SONDA ALEM DO LIMITE %s\n", texto);
            std::fflush(stderr);
            return nullptr;
        }
    }
}

// The program's handlers, wrapped.
struct sigaction g_doPrograma[NSIG];

void aoSinal(int sinal, siginfo_t *info, void *contexto)
{
    long long antes = 0;
    g_sinal.compare_exchange_strong(antes, agora());
    const struct sigaction &h = g_doPrograma[sinal];
    if (h.sa_flags & SA_SIGINFO)
        h.sa_sigaction(sinal, info, contexto);
    else if (h.sa_handler != SIG_DFL && h.sa_handler != SIG_IGN)
        h.sa_handler(sinal);
}

} // namespace

extern "C" {

int sigaction(int sinal, const struct sigaction *acao, struct sigaction *antiga)
{
    if (sinal <= 0 || sinal >= NSIG || !terminaOPrograma(sinal))
        return REAL(sigaction)(sinal, acao, antiga);
    const struct sigaction anterior = g_doPrograma[sinal];
    struct sigaction embrulho;
    const bool embrulha = acao && !(acao->sa_flags & SA_SIGINFO ? false
                                                                 : acao->sa_handler == SIG_DFL || acao->sa_handler == SIG_IGN);
    if (acao)
        g_doPrograma[sinal] = *acao;
    if (embrulha) {
        embrulho = *acao;
        embrulho.sa_sigaction = &aoSinal;
        embrulho.sa_flags |= SA_SIGINFO;
    }
    const int r = REAL(sigaction)(sinal, embrulha ? &embrulho : acao, antiga);
    if (r != 0) {
        g_doPrograma[sinal] = anterior;
        return r;
    }
    // The program sees its own handler, never the wrapper.
    if (antiga && (antiga->sa_flags & SA_SIGINFO) && antiga->sa_sigaction == &aoSinal)
        *antiga = anterior;
    return r;
}

int nanosleep(const timespec *pedido, timespec *resta)
{
    return dormindo(pedido ? ns(*pedido) : 0, pedido, resta, [&] { return REAL(nanosleep)(pedido, resta); });
}

int clock_nanosleep(clockid_t relogio, int opcoes, const timespec *pedido, timespec *resta)
{
    long long quanto = pedido ? ns(*pedido) : 0;
    if (pedido && (opcoes & TIMER_ABSTIME)) {
        timespec t{};
        clock_gettime(relogio, &t);
        quanto = std::max(0LL, quanto - ns(t));
    }
    return dormindo(quanto, (opcoes & TIMER_ABSTIME) ? nullptr : pedido, resta,
                    [&] { return REAL(clock_nanosleep)(relogio, opcoes, pedido, resta); });
}

[[noreturn]] void _exit(int status)
{
    if (g_sinal.load())
        contaOFim(t_conta && t_conta->prazo.load() ? t_conta : g_doPrazo.load());
    REAL(_exit)(status);
    __builtin_unreachable();
}

[[noreturn]] void _Exit(int status)
{
    if (g_sinal.load())
        contaOFim(t_conta && t_conta->prazo.load() ? t_conta : g_doPrazo.load());
    REAL(_Exit)(status);
    __builtin_unreachable();
}

int pthread_mutex_lock(pthread_mutex_t *m)
{
    return esperando([&] { return REAL(pthread_mutex_lock)(m); });
}
int pthread_mutex_timedlock(pthread_mutex_t *m, const timespec *t)
{
    return esperando([&] { return REAL(pthread_mutex_timedlock)(m, t); });
}
int pthread_mutex_clocklock(pthread_mutex_t *m, clockid_t c, const timespec *t)
{
    return esperando([&] { return REAL(pthread_mutex_clocklock)(m, c, t); });
}
int pthread_cond_wait(pthread_cond_t *v, pthread_mutex_t *m)
{
    return esperando([&] { return REAL(pthread_cond_wait)(v, m); });
}
int pthread_cond_timedwait(pthread_cond_t *v, pthread_mutex_t *m, const timespec *t)
{
    return esperando([&] { return REAL(pthread_cond_timedwait)(v, m, t); });
}
int pthread_cond_clockwait(pthread_cond_t *v, pthread_mutex_t *m, clockid_t c, const timespec *t)
{
    return esperando([&] { return REAL(pthread_cond_clockwait)(v, m, c, t); });
}
int sem_wait(sem_t *s)
{
    return esperando([&] { return REAL(sem_wait)(s); });
}
int sem_timedwait(sem_t *s, const timespec *t)
{
    return esperando([&] { return REAL(sem_timedwait)(s, t); });
}
int sem_clockwait(sem_t *s, clockid_t c, const timespec *t)
{
    return esperando([&] { return REAL(sem_clockwait)(s, c, t); });
}
int pthread_join(pthread_t th, void **r)
{
    return esperando([&] { return REAL(pthread_join)(th, r); });
}
int poll(pollfd *f, nfds_t n, int ms)
{
    return esperando([&] { return REAL(poll)(f, n, ms); });
}
int ppoll(pollfd *f, nfds_t n, const timespec *t, const sigset_t *m)
{
    return esperando([&] { return REAL(ppoll)(f, n, t, m); });
}
int select(int n, fd_set *r, fd_set *w, fd_set *e, timeval *t)
{
    return esperando([&] { return REAL(select)(n, r, w, e, t); });
}
int epoll_wait(int ep, epoll_event *ev, int n, int ms)
{
    return esperando([&] { return REAL(epoll_wait)(ep, ev, n, ms); });
}

// Qt's mutexes wait on a futex through syscall().
long syscall(long numero, ...)
{
    va_list va;
    va_start(va, numero);
    long a[6];
    for (long &x : a)
        x = va_arg(va, long);
    va_end(va);
    const auto chama = [&] { return REAL(syscall)(numero, a[0], a[1], a[2], a[3], a[4], a[5]); };
    const int op = int(a[1]) & FUTEX_CMD_MASK;
    if (numero == SYS_futex && (op == FUTEX_WAIT || op == FUTEX_WAIT_BITSET || op == FUTEX_LOCK_PI))
        return esperando(chama);
    return chama();
}

} // extern "C"

namespace {

// ---------------------------------------------------------------------------
// The moments and the user's acts

void diz(const QByteArray &linha)
{
    std::fprintf(stderr, "SONDA %s\n", linha.constData());
    std::fflush(stderr);
}

template <typename T>
T *procura(const QString &nome)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == nome)
            if (auto *t = qobject_cast<T *>(w))
                return t;
        if (auto *t = w->findChild<T *>(nome))
            return t;
    }
    return nullptr;
}

class Sonda : public QObject {
public:
    explicit Sonda(QObject *pai) : QObject(pai), m_acao(qEnvironmentVariable("QZVQX_SONDA"))
    {
        auto *t = new QTimer(this);
        connect(t, &QTimer::timeout, this, [this] { olha(); });
        t->start(20);
    }

private:
    void olha()
    {
        if (!m_preso && !m_prende.isEmpty() && QFile::exists(m_prende)) {
            m_preso = true;
            diz("PRESO");
            timespec resta{10, 0};
            t_daSonda = true; // not the program's
            while (nanosleep(&resta, &resta) != 0) {
            }
            t_daSonda = false;
        }
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal != m_modal) {
            diz("MODAL " + QByteArray(modal->metaObject()->className()));
            if (m_acao == QLatin1String("responde"))
                if (auto *caixa = qobject_cast<QMessageBox *>(modal))
                    QTimer::singleShot(0, caixa, [caixa] {
                        if (QAbstractButton *b = caixa->defaultButton())
                            b->click();
                        else
                            caixa->close();
                    });
        }
        m_modal = modal;
        if (m_gerando && !m_disseGerando) {
            m_disseGerando = true;
            diz("GERANDO");
        }
        if (m_gerando)
            olhaLog();
        if (m_pronto || modal)
            return;
        auto *principal = procura<QMainWindow>(QStringLiteral("FrmPrincipalQX8"));
        if (!principal || !principal->isVisible() || !principal->windowTitle().startsWith(QLatin1String("ZUNT 8.0")))
            return;
        m_pronto = true;
        diz("PRONTO");
        if (m_acao.startsWith(QLatin1String("botao:")))
            QTimer::singleShot(0, this, [nome = m_acao.mid(6)] {
                if (auto *b = procura<QAbstractButton>(nome))
                    b->click();
            });
        else if (m_acao == QLatin1String("geracao"))
            QTimer::singleShot(0, this, [this] { gera(); });
    }

    void olhaLog()
    {
        auto *filtro = procura<QComboBox>(QStringLiteral("ComboXML"));
        for (int i = filtro ? m_arquivosComLog : 0; filtro && i < filtro->count(); ++i)
            diz("LOG " + filtro->itemText(i).toUtf8());
        if (filtro)
            m_arquivosComLog = filtro->count();
    }

    void gera()
    {
        if (auto *b = procura<QAbstractButton>(QStringLiteral("btnGerar")))
            b->click();
        auto *tipo = procura<QComboBox>(QStringLiteral("ComboTIPO"));
        auto *mes = procura<QComboBox>(QStringLiteral("CbMes"));
        auto *todos = procura<QCheckBox>(QStringLiteral("CheckIgnorados"));
        auto *xml = procura<QCheckBox>(QStringLiteral("CheckBoxXML"));
        auto *inicia = procura<QAbstractButton>(QStringLiteral("BtnConfirma"));
        if (!tipo || !mes || !todos || !xml || !inicia) {
            diz("SEM JANELA DE GERACAO");
            return;
        }
        tipo->setCurrentIndex(2); // the monthly load
        mes->setCurrentIndex(2);  // March
        todos->setChecked(false);
        todos->setChecked(true);
        xml->setChecked(true);
        m_gerando = true;
        inicia->click(); // returns when the run ends
        m_gerando = false;
        diz("GERADO");
    }

    QString m_acao;
    const QString m_prende = qEnvironmentVariable("QZVQX_SONDA_PRENDE");
    bool m_preso = false;
    QPointer<QWidget> m_modal;
    bool m_pronto = false;
    bool m_gerando = false;
    bool m_disseGerando = false;
    int m_arquivosComLog = 0; // the log filter's items told
};

// Runs inside the application object's constructor, the ending signals held
// (the watcher never takes them).
void inicia()
{
    QTimer::singleShot(0, [] { diz("INICIO"); });
    new Sonda(QCoreApplication::instance());
    pthread_t vigia;
    if (qEnvironmentVariableIntValue("QZVQX_SONDA_LIMITE") > 0 && pthread_create(&vigia, nullptr, &vigiaOLimite, nullptr) == 0)
        pthread_detach(vigia);
}

struct Instala {
    Instala()
    {
        // Found before any thread needs them.
        REAL(sigaction), REAL(nanosleep), REAL(clock_nanosleep), REAL(_exit), REAL(_Exit);
        REAL(pthread_mutex_lock), REAL(pthread_mutex_timedlock), REAL(pthread_mutex_clocklock);
        REAL(pthread_cond_wait), REAL(pthread_cond_timedwait), REAL(pthread_cond_clockwait);
        REAL(sem_wait), REAL(sem_timedwait), REAL(sem_clockwait), REAL(pthread_join);
        REAL(poll), REAL(ppoll), REAL(select), REAL(epoll_wait), REAL(syscall);
        qAddPreRoutine(&inicia);
    }
    // The program returned from main after the signal.
    ~Instala()
    {
        if (g_sinal.load())
            contaOFim(g_doPrazo.load());
    }
} g_instala;

} // namespace
