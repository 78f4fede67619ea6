// The real program as a child process, acted on from outside.
//
// SIGTERM, SIGINT and SIGHUP sent with kill() at each moment of its life
// (starting, idle at the main window, inside a modal window or a message
// box, in the middle of a generation run or on its closing message) end it
// with 128 + the signal within its deadline of 1.5 s and a margin for a busy
// machine, on the clock (kLimiteAposOSinal), also on a machine loaded by busy
// processes of the test's own; once it took them they are the signals it
// catches, SIGQUIT keeping its default action (a core), and a hangup is
// ignored by a program started ignoring it (nohup). The database is left
// whole (gfix) and free: no process holds it and a second program attaches
// to it at once. A run going on is cancelled as "Cancelar" cancels it, and
// its folder is left as "Cancelar" leaves it (the digest list naming exactly
// the files written) even when the machine is loaded or its main thread is
// held by a call that does not return; when a file takes longer than the
// time to end, the program ends at the deadline with the log of the files
// written too, and nothing of the file left unfinished. A settings file
// over its size limit is told at start-up as the other bad settings files
// are, and the program ends by itself.
//
// Each program runs offscreen on its own copy of the demonstration
// installation with a Firebird lock folder of its own, and is watched
// through the probe library preloaded into it (support/sonda_programa.cpp),
// which tells on stderr when it reached each moment and acts as a user would.
#include "LimiteDeEspera.h"
#include "TestDb.h"

#include "peimage/PeImage.h"
#include "platform/ClientDataSet.h"
#include "platform/DigestList.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>
#include <sys/types.h>
#include <unistd.h>

namespace {

// The demonstration installation: program folder with "ZUNT.INI", the
// installer and the court tables' parameter file; the data folder of 2016
// with the database and the module's settings (monthly load of March into
// `saida`); the court tables under VOLNAR/QX.
struct Instalacao {
    TestProgramDir dir;
    QString banco, lock, saida;

    explicit Instalacao(const std::array<quint16, 4> &versaoVrimo = {8, 0, 0, 192})
    {
        const QString raiz = dir.root();
        dir.writeIni();
        dir.copyDatabase();
        banco = raiz + QStringLiteral("ARQ2016/ZUNT2016.FDB");
        lock = raiz + QStringLiteral("lock");
        saida = raiz + QStringLiteral("saida/");
        const QString zelbo = raiz + QStringLiteral("VOLNAR/QX/");
        QVERIFY(QDir().mkpath(zelbo) && QDir().mkpath(lock) && QDir().mkpath(saida));
        copia(QStringLiteral(QZVQX_SOURCE_DIR "/data/zelbo"), zelbo);
        copia(QStringLiteral(QZVQX_SOURCE_DIR "/data/volnar"), raiz + QStringLiteral("VOLNAR/"));
        copia(QStringLiteral(QZVQX_SOURCE_DIR "/data/demo"), raiz + QStringLiteral("ARQ2016/"));
        WritePeWithVersion(raiz + QStringLiteral("vrimo8.exe"), versaoVrimo);
        ClientDataSet param;
        param.AddField(QStringLiteral("LOCAL_ZELBO"), FieldType::String, 255);
        param.CreateDataSet();
        param.AppendRecord({zelbo});
        param.SaveToFile(raiz + QStringLiteral("PARAM_QZVQX_PCASP.XML"));
        QFile ini(raiz + QStringLiteral("ARQ2016/QZVQXPARAM.INI"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[QZVQX]\r\nCAMINHO=%1\r\nTIPOARQUIVO=2\r\nREFERENCIA=2\r\nCHECKDATA_31=1\r\n"
                                 "DATAMOVDIARIO=INICIAL\r\n")
                      .arg(saida)
                      .toUtf8());
    }

    static void copia(const QString &de, const QString &para)
    {
        const QDir origem(de);
        for (const QString &f : origem.entryList(QDir::Files))
            QVERIFY(QFile::copy(origem.filePath(f), para + f));
    }

    QProcessEnvironment ambiente() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("FIREBIRD_LOCK"), lock);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        return env;
    }
};

// The message boxes a signal comes on, as the probe tells them: the
// start-up's warning on an outdated VRIMO8 (the installation's folder as
// "{PROGRAMA}"), and a whole run's closing message (the demonstration's
// files have warnings).
const QByteArray kCaixaDoVrimo =
    "MODAL QMessageBox [Atenção] Arquivo \"VRIMO8\" esta desatualizado.\\n\\nVersão VriMO : 800100\\n"
    "Versão Aceita..: 800192 (ou superior)\\n\\nAtualize-o e volte a abrir este Módulo!\\n\\n"
    "Local Configurado: \"{PROGRAMA}VOLNAR/QX/\"";
const QByteArray kCaixaDoFim =
    "MODAL QMessageBox [Advertências] Concluido com Sucesso, porem, existem Arquivos Gerados com Advertências!";

// The signals that end the program cleanly.
constexpr int kSinais[] = {SIGTERM, SIGINT, SIGHUP};

// Entries that make the month's accounting diary take several seconds to
// write, far longer than the program's time to end after a signal.
constexpr int kEntradasDoDiarioLongo = 100000;

QByteArray nomeDoSinal(int sinal) { return QByteArray("SIG") + sigabbrev_np(sinal); }

// The program's deadline to end after a signal (programa/Sinais.cpp), and
// the bound the test holds it to on the clock alone, from the signal to the
// exit the test sees, whatever the program may tell of itself. On top of
// the deadline come the program's last steps (two waits of at most 250 ms
// each for its other threads, the digest list and the log written) and what
// a busy machine adds: threads waiting for a processor, writes waiting for
// the disk, the test's own view of the exit. Those rows that meet the
// deadline ended within 1.6 s on a quiet machine, and within 2.0 s beside
// eight busy loops, a disk kept busy and the whole suite, or three of these
// tests at once: the bound leaves a second more for a busier machine. A
// program late by its own doing (a sleep, a blocking call, a stuck thread)
// by 1.5 s past its deadline fails whatever the machine.
constexpr qint64 kPrazoDoPrograma = 1500;
constexpr qint64 kLimiteAposOSinal = kPrazoDoPrograma + 1500;

// The program started over an installation; killed at the end if it is still
// there (a failed check must leave nothing behind). Once the file `prende`
// exists its probe holds the main thread. It starts with the default action
// for a hangup, as from a terminal, or ignoring it (`semHangup`, as nohup
// starts it), whatever started the test.
class Programa {
public:
    Programa(const Instalacao &inst, const QString &acao, const QString &prende = {}, bool semHangup = false)
    {
        m_p.setChildProcessModifier([semHangup] { ::signal(SIGHUP, semHangup ? SIG_IGN : SIG_DFL); });
        QProcessEnvironment env = inst.ambiente();
        env.insert(QStringLiteral("QZVQX_DIR"), inst.dir.root());
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(QZVQX_SONDA));
        env.insert(QStringLiteral("QZVQX_SONDA"), acao);
        env.insert(QStringLiteral("QZVQX_SONDA_PRENDE"), prende);
        env.insert(QStringLiteral("QZVQX_ECO_MENSAGENS"), QStringLiteral("1"));
        m_p.setProcessEnvironment(env);
        m_p.setWorkingDirectory(inst.dir.root());
        m_p.setProgram(QStringLiteral(QZVQX_PROGRAMA));
        m_p.start();
    }
    ~Programa()
    {
        if (m_p.state() != QProcess::NotRunning) {
            ::kill(pid_t(m_p.processId()), SIGKILL);
            m_p.waitForFinished(10000);
        }
    }
    Programa(const Programa &) = delete;
    Programa &operator=(const Programa &) = delete;

    QProcess &processo() { return m_p; }

    // Waits, at most the limit of a wait, for the probe's line `linha` or,
    // with `chegou`, until `chegou` holds (`linha` then names what it waits
    // for). "" once it came; else, at once, what came instead: an outcome
    // of the probe's that rules it out (another window or box, the run's
    // end, a run that could not start) or the program's exit; or that the
    // limit passed. With all the program said.
    QByteArray espera(const QByteArray &linha, const std::function<bool()> &chegou = {})
    {
        QElapsedTimer relogio;
        relogio.start();
        for (;;) {
            if (chegou && chegou())
                return {};
            const bool terminou = m_p.state() == QProcess::NotRunning;
            m_erro += m_p.readAllStandardError();
            for (qsizetype fim; (fim = m_erro.indexOf('\n', m_visto)) >= 0;) {
                const QByteArray l = m_erro.mid(m_visto, fim - m_visto);
                m_visto = fim + 1;
                if (!l.startsWith("SONDA "))
                    continue;
                if (!chegou && l.mid(6) == linha)
                    return {};
                if (desfecho(l.mid(6)) && !(chegou && chegou()))
                    return "veio \"" + l + "\" em vez de " + linha + "\n" + erro();
            }
            if (terminou)
                return "o programa terminou (" + saida() + ") em vez de " + linha + "\n" + erro();
            if (relogio.hasExpired(kLimiteDeEspera))
                return naoVeio(linha) + "\n" + fios() + erro();
            m_p.waitForReadyRead(100);
        }
    }

    // Sends `sinal` and waits for the program's end, at most
    // kLimiteAposOSinal ms on the clock from the signal. "" when it ended
    // so; else, as soon as the clock passed the bound, that it still runs,
    // with what each of its threads was doing then and all it said. `ms`:
    // the time on the clock.
    QByteArray terminaComSinal(int sinal, qint64 &ms)
    {
        const qint64 limite = kLimiteAposOSinal;
        QElapsedTimer relogio;
        relogio.start();
        ms = 0;
        if (::kill(pid_t(m_p.processId()), sinal) != 0)
            return "kill: " + QByteArray(std::strerror(errno));
        bool terminou = false;
        while (!terminou && ms <= limite) {
            terminou = m_p.state() == QProcess::NotRunning || m_p.waitForFinished(10);
            ms = relogio.elapsed();
        }
        if (!terminou)
            return "ainda rodando " + QByteArray::number(ms) + " ms após o sinal (limite " +
                   QByteArray::number(limite) + " ms)\n" + fios() + erro();
        qInfo("terminou %lld ms após o sinal", ms);
        if (ms > limite)
            return "terminou " + QByteArray::number(ms) + " ms após o sinal (limite " + QByteArray::number(limite) +
                   " ms)\n" + erro();
        return {};
    }

    // Everything the program wrote on stderr.
    const QByteArray &erro()
    {
        m_erro += m_p.readAllStandardError();
        return m_erro;
    }

    // How it ended: "saída 130 (normal)", "saída 15 (por sinal)".
    QByteArray saida() const
    {
        return "saída " + QByteArray::number(m_p.exitCode()) +
               (m_p.exitStatus() == QProcess::NormalExit ? " (normal)" : " (por sinal)");
    }

private:
    // The probe's outcomes: what comes instead of a moment a test waits for.
    // The main window's backdrop is a step on the way to the window it opens.
    static bool desfecho(const QByteArray &l)
    {
        return (l.startsWith("MODAL ") && l != "MODAL TFrmFundo") || l == "GERADO" || l.startsWith("SEM GERACAO");
    }

    // What each thread of the program is doing, as the kernel tells it: its
    // name, state (R running, S sleeping, D in a disk wait), the kernel
    // function it waits in, and its processor time.
    QByteArray fios() const
    {
        const QString tarefas = QStringLiteral("/proc/%1/task/").arg(m_p.processId());
        QByteArray texto;
        for (const QString &tid : QDir(tarefas).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const auto le = [&](const char *nome) {
                QFile f(tarefas + tid + QLatin1Char('/') + QLatin1String(nome));
                return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray();
            };
            const QByteArray stat = le("stat");
            // After the name, in parentheses: state, then utime and stime
            // (fields 14 and 15) in clock ticks.
            const QList<QByteArray> campos = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
            const qint64 ticks = campos.value(11).toLongLong() + campos.value(12).toLongLong();
            texto += "  fio " + tid.toLatin1() + " " + le("comm") + ": " + campos.value(0) + " em " + le("wchan") +
                     ", " + QByteArray::number(ticks * 1000 / sysconf(_SC_CLK_TCK)) + " ms de processador\n";
        }
        return texto;
    }

    QProcess m_p;
    QByteArray m_erro;
    qsizetype m_visto = 0; // the lines before it were seen by a wait
};

// Busy processes of the test's own, one spinning loop each, ended by their
// PID when the object goes.
class Carga {
public:
    explicit Carga(int quantos)
    {
        for (int i = 0; i < quantos; ++i) {
            auto p = std::make_unique<QProcess>();
            p->start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
            if (p->waitForStarted())
                m_processos.push_back(std::move(p));
        }
    }
    ~Carga()
    {
        for (const auto &p : m_processos)
            ::kill(pid_t(p->processId()), SIGKILL);
        for (const auto &p : m_processos)
            p->waitForFinished(10000);
    }
    Carga(const Carga &) = delete;
    Carga &operator=(const Carga &) = delete;
    int quantos() const { return int(m_processos.size()); }

private:
    std::vector<std::unique_ptr<QProcess>> m_processos;
};

// The signals the process catches ("SigCgt") or ignores ("SigIgn"), as its
// status in /proc tells them: bit n - 1 for signal n.
quint64 mascaraDeSinais(qint64 pid, const QByteArray &campo)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &linha : f.readAll().split('\n'))
        if (linha.startsWith(campo + ':'))
            return linha.mid(campo.size() + 1).trimmed().toULongLong(nullptr, 16);
    return 0;
}

bool temSinal(quint64 mascara, int sinal) { return (mascara >> (sinal - 1)) & 1; }

QString md5(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5).toHex().toUpper());
}

// The processes that hold `arquivo` open.
QStringList quemAbre(const QString &arquivo)
{
    const QString alvo = QFileInfo(arquivo).canonicalFilePath();
    QStringList pids;
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList({QStringLiteral("[0-9]*")}, QDir::Dirs)) {
        const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
        for (const QString &fd : fds.entryList(QDir::System | QDir::Files))
            if (QFileInfo(fds.filePath(fd)).symLinkTarget() == alvo) {
                pids << pid;
                break;
            }
    }
    return pids;
}

// isql on the installation's database (with its lock folder), `sql` as its
// input, stopping at the first statement that fails: what it said, and in
// `ok` whether it ran every statement; or why it did not.
QByteArray isql(const Instalacao &inst, const QByteArray &sql, int ms, bool *ok = nullptr)
{
    if (ok)
        *ok = false;
    QProcess isql;
    isql.setProcessEnvironment(inst.ambiente());
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-bail"), QStringLiteral("-user"),
                                           QStringLiteral("PQHHISH5"), QStringLiteral("-password"),
                                           QStringLiteral("vaxo"), inst.banco});
    if (!isql.waitForStarted())
        return "isql-fb não iniciou";
    isql.write(sql);
    isql.closeWriteChannel();
    if (!isql.waitForFinished(ms)) {
        ::kill(pid_t(isql.processId()), SIGKILL);
        isql.waitForFinished(10000);
        return "isql-fb não terminou em " + QByteArray::number(ms) + " ms";
    }
    if (ok)
        *ok = isql.exitStatus() == QProcess::NormalExit && isql.exitCode() == 0;
    return isql.readAll();
}

// A second Firebird program attaches to the database (with the same lock
// folder): the answer of isql, or what it said when it could not.
QByteArray segundoPrograma(const Instalacao &inst, int ms)
{
    return isql(inst, "SELECT 'ABERTA' FROM RDB$DATABASE;\n", ms);
}

// The accounting diary of March (entity 1) made long: `entradas` more
// balanced entries like the month's consumption of stock, after one whose
// two lines have no history, which the diary logs as errors as soon as it
// reads them (its first lines). Answers what went wrong ("" when nothing).
QByteArray alongaODiario(const Instalacao &inst, int entradas)
{
    const QByteArray sql = QByteArrayLiteral(R"(SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE I INTEGER = 0;
BEGIN
  INSERT INTO CONDIA_QZV (SEQUENCIA, UG, SEQ_KORVEL, DATAE, IE, EVENTO, ESTORNO, DEBIT, CREDI, DISCRI, BALCO)
  VALUES (900001, 1, 1, '2016-03-21', 7, '05.P.02.01', 'N', 10.00, 0.00, '', '33111010100');
  INSERT INTO CONDIA_QZV (SEQUENCIA, UG, SEQ_KORVEL, DATAE, IE, EVENTO, ESTORNO, DEBIT, CREDI, DISCRI, BALCO,
                          FONINDUSO, FONGRUPO, FONCODIGO, FONRO)
  VALUES (900002, 1, 1, '2016-03-21', 7, '05.P.02.01', 'N', 0.00, 10.00, '', '11561010101', '0', '1', '00', '100000');
  WHILE (I < )") + QByteArray::number(entradas) + QByteArrayLiteral(R"() DO
  BEGIN
    INSERT INTO CONDIA_QZV (SEQUENCIA, UG, SEQ_KORVEL, DATAE, IE, EVENTO, ESTORNO, DEBIT, CREDI, DISCRI, BALCO)
    VALUES (1000000 + 2 * :I, 1, 100000 + :I, '2016-03-22', 7, '05.P.02.01', 'N', 25.00, 0.00,
            'SAIDA DE MATERIAL DE EXPEDIENTE PARA AS SECRETARIAS', '33111010100');
    INSERT INTO CONDIA_QZV (SEQUENCIA, UG, SEQ_KORVEL, DATAE, IE, EVENTO, ESTORNO, DEBIT, CREDI, DISCRI, BALCO,
                            FONINDUSO, FONGRUPO, FONCODIGO, FONRO)
    VALUES (1000001 + 2 * :I, 1, 100000 + :I, '2016-03-22', 7, '05.P.02.01', 'N', 0.00, 25.00,
            'SAIDA DE MATERIAL DE EXPEDIENTE PARA AS SECRETARIAS', '11561010101', '0', '1', '00', '100000');
    I = I + 1;
  END
END^
SET TERM ; ^
COMMIT;
)");
    bool ok = false;
    const QByteArray saida = isql(inst, sql, kLimiteDeEspera, &ok);
    return ok ? QByteArray() : saida.isEmpty() ? QByteArray("isql-fb falhou") : saida;
}

// The rows of a log file, each as one text (the moment it was written left
// out), with the folders of the installation as the committed logs of the
// demonstration name them.
QStringList linhasDoLog(const QString &arquivo, const Instalacao &inst)
{
    ClientDataSet log;
    log.LoadFromFile(arquivo);
    const auto semBarra = [](QString p) { return p.endsWith(QLatin1Char('/')) ? p.chopped(1) : p; };
    QStringList linhas;
    for (log.First(); !log.Eof(); log.Next()) {
        QStringList campos;
        for (const char *c : {"STATUS", "ARQUIVO", "REGISTRO", "DESCRICAO", "RESOLVER"})
            campos << log.FieldByName(QString::fromLatin1(c)).AsString().trimmed();
        linhas << campos.join(QLatin1Char('|'))
                      .replace(semBarra(inst.saida), QStringLiteral("{SAIDA}"))
                      .replace(semBarra(inst.dir.root()), QStringLiteral("{PROGRAMA}"));
    }
    return linhas;
}

// The output folder of a run as "Cancelar" leaves it: its digest list names
// exactly the packets in it, each with the digest of its bytes, and nothing
// else is there (nothing half-written); a document keeps the letter case of
// its source ("….pdf"). `pacotes`: the packets, in the order of their names.
void confereAPasta(const QString &pasta, QStringList &pacotes)
{
    pacotes = QDir(pasta).entryList({QStringLiteral("*.XML")}, QDir::Files, QDir::Name);
    QVERIFY(!pacotes.isEmpty());
    QStringList linhas;
    for (const QString &f : std::as_const(pacotes))
        linhas << DigestLine(f, md5(pasta + f)) + QStringLiteral("\r\n");
    std::sort(linhas.begin(), linhas.end());
    QFile lista(pasta + QStringLiteral("HASH_ARQUIVOS_XMLS.TXT"));
    QVERIFY(lista.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromLatin1(lista.readAll()), linhas.join(QString()));
    for (const QString &f : QDir(pasta).entryList(QDir::Files | QDir::Hidden))
        QVERIFY2(f.endsWith(QLatin1String(".XML")) || f.endsWith(QLatin1String(".PDF"), Qt::CaseInsensitive) ||
                     f == QLatin1String("HASH_ARQUIVOS_XMLS.TXT"),
                 qPrintable(f));
}

// gfix's full validation: what it reported (nothing for a sound database).
QByteArray validacao(const Instalacao &inst)
{
    QProcess gfix;
    gfix.setProcessEnvironment(inst.ambiente());
    gfix.setProcessChannelMode(QProcess::MergedChannels);
    gfix.start(QStringLiteral("gfix"), {QStringLiteral("-v"), QStringLiteral("-full"), QStringLiteral("-user"),
                                        QStringLiteral("PQHHISH5"), QStringLiteral("-password"),
                                        QStringLiteral("vaxo"), inst.banco});
    if (!gfix.waitForFinished(kLimiteDeEspera)) {
        ::kill(pid_t(gfix.processId()), SIGKILL);
        gfix.waitForFinished(10000);
        return "gfix não terminou";
    }
    const QByteArray saida = gfix.readAll().trimmed();
    return gfix.exitCode() == 0 ? saida : saida + " (saída " + QByteArray::number(gfix.exitCode()) + ")";
}

} // namespace

class TstProcesso : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sinal_data()
    {
        QTest::addColumn<QString>("acao");      // what the probe does once the main window is up
        QTest::addColumn<QByteArray>("momento"); // the probe's line the signal waits for ("" none;
                                                 // "{PROGRAMA}" the installation's folder)
        QTest::addColumn<bool>("vrimoAntigo");  // the start-up stops on its warning box
        QTest::addColumn<int>("sinal");
        QTest::addColumn<QString>("aperto"); // "carga": busy processes; "preso": the main thread held
        for (const int sinal : kSinais) {
            const QByteArray nome = nomeDoSinal(sinal);
            // Before the program took the signals their default action ends
            // it: nothing is open yet.
            QTest::newRow(nome + " logo após iniciar") << QString() << QByteArray() << false << sinal << QString();
            QTest::newRow(nome + " iniciando") << QString() << QByteArray("INICIO") << false << sinal << QString();
            QTest::newRow(nome + " ocioso") << QString() << QByteArray("PRONTO") << false << sinal << QString();
            QTest::newRow(nome + " janela modal") << QStringLiteral("botao:btnDotacao")
                                                  << QByteArray("MODAL TFrmDotacao") << false << sinal << QString();
            QTest::newRow(nome + " caixa de mensagem") << QString() << kCaixaDoVrimo << true << sinal << QString();
            QTest::newRow(nome + " gerando")
                << QStringLiteral("geracao") << QByteArray("GERANDO") << false << sinal << QString();
            // The run's closing message, shown before the run returns.
            QTest::newRow(nome + " caixa ao fim da geração")
                << QStringLiteral("geracao") << kCaixaDoFim << false << sinal << QString();
        }
        // The run cannot finish its file in time: the machine loaded far
        // beyond its processors, or the main thread kept by a call.
        QTest::newRow("SIGTERM gerando sob carga")
            << QStringLiteral("geracao") << QByteArray("GERANDO") << false << int(SIGTERM) << QStringLiteral("carga");
        QTest::newRow("SIGINT gerando com o programa preso")
            << QStringLiteral("geracao") << QByteArray("GERANDO") << false << int(SIGINT) << QStringLiteral("preso");
    }
    void sinal()
    {
        QFETCH(QString, acao);
        QFETCH(QByteArray, momento);
        QFETCH(bool, vrimoAntigo);
        QFETCH(int, sinal);
        QFETCH(QString, aperto);
        Instalacao inst(vrimoAntigo ? std::array<quint16, 4>{8, 0, 0, 100} : std::array<quint16, 4>{8, 0, 0, 192});
        const QString prende = inst.dir.root() + QStringLiteral("PRENDE");
        Programa prog(inst, acao, aperto == QLatin1String("preso") ? prende : QString());
        QProcess &p = prog.processo();
        QVERIFY(p.waitForStarted());
        momento.replace("{PROGRAMA}", QFile::encodeName(inst.dir.root()));
        if (!momento.isEmpty()) {
            const QByteArray veio = prog.espera(momento);
            QVERIFY2(veio.isEmpty(), veio.constData());
            // Taken from the start-up on, and still after the database
            // client's first attach; SIGQUIT left to its default action.
            const quint64 tomados = mascaraDeSinais(p.processId(), "SigCgt");
            for (const int s : kSinais)
                QVERIFY2(temSinal(tomados, s),
                         nomeDoSinal(s) + " não é tomado: SigCgt " + QByteArray::number(tomados, 16));
            QVERIFY(!temSinal(tomados, SIGQUIT));
            QVERIFY(!temSinal(mascaraDeSinais(p.processId(), "SigIgn"), SIGQUIT));
        }
        // In the middle of the run: once its first file is written.
        const QString pasta = inst.saida + QStringLiteral("CARGA MENSAL (03 - MARÇO)/");
        if (momento == "GERANDO") {
            const QByteArray veio = prog.espera("o primeiro arquivo da pasta", [&pasta] {
                return !QDir(pasta).entryList({QStringLiteral("*.XML")}, QDir::Files).isEmpty();
            });
            QVERIFY2(veio.isEmpty(), veio.constData());
        }

        // Four busy processes per processor, given a second to take the
        // machine; or the probe holding the main thread.
        std::unique_ptr<Carga> carga;
        if (aperto == QLatin1String("carga")) {
            carga = std::make_unique<Carga>(4 * QThread::idealThreadCount());
            QVERIFY(carga->quantos() > 0);
            QThread::msleep(1000);
        } else if (aperto == QLatin1String("preso")) {
            QFile(prende).open(QIODevice::WriteOnly);
            const QByteArray veio = prog.espera("PRESO");
            QVERIFY2(veio.isEmpty(), veio.constData());
        }

        qint64 ms = 0;
        const QByteArray fim = prog.terminaComSinal(sinal, ms);
        carga.reset();
        QVERIFY2(fim.isEmpty(), fim.constData());
        if (momento.isEmpty() && p.exitStatus() == QProcess::CrashExit)
            QCOMPARE(p.exitCode(), sinal);
        else
            QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 128 + sinal,
                     (prog.saida() + "\n" + prog.erro()).constData());

        QCOMPARE(quemAbre(inst.banco), QStringList());
        const QByteArray segundo = segundoPrograma(inst, 30000);
        QVERIFY2(segundo.contains("ABERTA"), segundo.constData());
        QCOMPARE(validacao(inst), QByteArray());

        if (momento == "GERANDO") {
            // The run (a whole one takes many seconds) stopped as "Cancelar"
            // stops it: the digest list names exactly the files written, and
            // nothing else (no half-written file) is in the folder; a
            // document keeps the letter case of its source ("….pdf"). On an
            // idle machine the run returned, the file being written
            // finished.
            if (aperto.isEmpty())
                QVERIFY2(prog.erro().contains("SONDA GERADO"), prog.erro().constData());
            QStringList pacotes;
            confereAPasta(pasta, pacotes);
            if (QTest::currentTestFailed())
                return;
            // The log is this run's when the run returned, and whole always.
            const QString log = inst.dir.root() + QStringLiteral("LOG_ERROS.XML");
            QVERIFY(!aperto.isEmpty() || QFile::exists(log));
            if (QFile::exists(log)) {
                ClientDataSet ds;
                ds.LoadFromFile(log);
                QVERIFY(ds.Active());
            }
        }
    }

    // A file that takes far longer than the time to end: the month's
    // accounting diary, made long, whose first lines the diary logs as
    // errors. A signal once the diary logged them ends the program at the
    // deadline with the diary unfinished, and the run's output is left as
    // "Cancelar" leaves it: the digest list names exactly the packets in the
    // folder, and the log holds the rows of exactly those files, every row
    // a whole run logs for them (the committed log of the demonstration),
    // and none of the diary's.
    void sinalComArquivoAlemDoPrazo_data()
    {
        QTest::addColumn<int>("sinal");
        for (const int sinal : kSinais)
            QTest::newRow(nomeDoSinal(sinal)) << sinal;
    }
    void sinalComArquivoAlemDoPrazo()
    {
        QFETCH(int, sinal);
        Instalacao inst;
        const QByteArray erroDoBanco = alongaODiario(inst, kEntradasDoDiarioLongo);
        QVERIFY2(erroDoBanco.isEmpty(), erroDoBanco.constData());
        const QString diario = QStringLiteral("LANCAMENTO_CONTABIL_DIARIO_QZV.XML");
        Programa prog(inst, QStringLiteral("geracao"));
        QProcess &p = prog.processo();
        QVERIFY(p.waitForStarted());
        const QByteArray veio = prog.espera("LOG " + diario.toLatin1());
        QVERIFY2(veio.isEmpty(), veio.constData());
        QThread::msleep(100);

        qint64 ms = 0;
        const QByteArray fim = prog.terminaComSinal(sinal, ms);
        QVERIFY2(fim.isEmpty(), fim.constData());
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 128 + sinal,
                 (prog.saida() + "\n" + prog.erro()).constData());
        // Ended at the deadline: the run never returned.
        QVERIFY2(!prog.erro().contains("SONDA GERADO"), prog.erro().constData());

        // The packets written before the diary, the file before it last; the
        // diary is not there.
        const QString pasta = inst.saida + QStringLiteral("CARGA MENSAL (03 - MARÇO)/");
        QStringList pacotes;
        confereAPasta(pasta, pacotes);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(pacotes.contains(QStringLiteral("ITEM_RESTO_PAGAR_NAO_PROCESSAD.XML")));
        QVERIFY(!pacotes.contains(diario));

        // The log of those files, as a whole run logs them, in its order.
        const QString log = inst.dir.root() + QStringLiteral("LOG_ERROS.XML");
        QVERIFY(QFile::exists(log));
        QStringList esperadas;
        for (const QString &l : linhasDoLog(QStringLiteral(QZVQX_SOURCE_DIR "/tests/engine/demonstracao/"
                                                           "LOG_ERROS CARGA MENSAL (03 - MARÇO).XML.log"),
                                            inst))
            if (pacotes.contains(l.section(QLatin1Char('|'), 1, 1)))
                esperadas << l;
        QVERIFY(!esperadas.isEmpty());
        QCOMPARE(linhasDoLog(log, inst), esperadas);
    }

    // Started under nohup, a hangup leaves the program going on, and it
    // still ends cleanly on SIGTERM.
    void hangupSobNohup()
    {
        Instalacao inst;
        Programa prog(inst, QString(), QString(), true);
        QProcess &p = prog.processo();
        QVERIFY(p.waitForStarted());
        const QByteArray veio = prog.espera("PRONTO");
        QVERIFY2(veio.isEmpty(), veio.constData());
        QVERIFY(temSinal(mascaraDeSinais(p.processId(), "SigIgn"), SIGHUP));
        QCOMPARE(::kill(pid_t(p.processId()), SIGHUP), 0);
        // Longer than a signal it took would leave it running.
        QVERIFY2(!p.waitForFinished(2500), prog.erro().constData());
        qint64 ms = 0;
        const QByteArray fim = prog.terminaComSinal(SIGTERM, ms);
        QVERIFY2(fim.isEmpty(), fim.constData());
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 128 + SIGTERM);
    }

    // A "ZUNT.INI" over the size settings files may have: the start-up says
    // so as it says of any settings it cannot connect with, and the program
    // ends by itself once the message is answered.
    void zuntIniGrandeDemais()
    {
        Instalacao inst;
        {
            QFile ini(inst.dir.root() + QStringLiteral("ZUNT.INI"));
            QVERIFY(ini.open(QIODevice::Append));
            ini.write("; " + QByteArray(1 << 20, 'x') + "\r\n");
        }
        Programa prog(inst, QStringLiteral("responde"));
        QProcess &p = prog.processo();
        QVERIFY2(p.waitForFinished(kLimiteDeEspera),
                 (naoVeio("o fim do programa após a caixa respondida") + "\n" + prog.erro()).constData());
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0,
                 (prog.saida() + "\n" + prog.erro()).constData());
        const QString erro = QString::fromUtf8(prog.erro());
        QVERIFY2(erro.contains(QStringLiteral("[Erro] Erro ao Conectar com a Base de Dados!")) &&
                     erro.contains(QStringLiteral("não é um arquivo de configurações válido: tem mais de 1048576 bytes.")),
                 qPrintable(erro));
    }
};

QTEST_MAIN(TstProcesso)
#include "tst_processo.moc"
