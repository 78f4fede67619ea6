#pragma once
// What the generator benchmarks share: the time of a stretch of work on the
// wall clock and in processor seconds, the resident memory of the process,
// the floor of a generator (its source query run and every row fetched
// through the driver with nothing written), the time of each file of a
// chain, and the program folder over a large synthetic municipality.
#include "engine/Arquivo.h"
#include "engine/Geracao.h"
#include "engine/uDadosZelbo2016.h"
#include "app/BaseDados.h"
#include "platform/AppDirs.h"
#include "platform/MessageService.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <vector>
#include <memory>

namespace Bench {

// The number of counted rounds given with --rodadas: a whole number from 1
// on; anything else ends the benchmark saying so (a benchmark of no round
// measures nothing).
inline int LeRodadas(const QString &valor)
{
    bool ok = false;
    const int n = valor.toInt(&ok);
    if (!ok || n < 1) {
        std::fprintf(stderr, "--rodadas espera um número inteiro de 1 em diante: %s\n", qPrintable(valor));
        std::exit(2);
    }
    return n;
}

// The command line the benchmarks share:
//   [N] [--db FILE] [--entidade E] [--mes MM] [--rodadas R] [--mostra-sql]
// plus a benchmark's own switches (any other "--name", in `chaves`) and
// its own options with a value (named in `comValor`, in `opcoes`).
struct Argumentos {
    int escala = 200000;
    int rodadas = 3;
    QString banco;
    QString entidade = QStringLiteral("1");
    QString mes = QStringLiteral("03");
    bool mostraSql = false;
    QStringList chaves;
    std::map<QString, QString> opcoes;

    static Argumentos Le(const QStringList &args, int rodadas, const QStringList &comValor = {})
    {
        Argumentos r;
        r.rodadas = rodadas;
        for (int i = 1; i < args.size(); ++i) {
            const QString a = args.at(i);
            const bool temValor = i + 1 < args.size();
            if (a == QLatin1String("--db") && temValor)
                r.banco = args.at(++i);
            else if (a == QLatin1String("--entidade") && temValor)
                r.entidade = args.at(++i);
            else if (a == QLatin1String("--mes") && temValor)
                r.mes = args.at(++i).rightJustified(2, QLatin1Char('0'));
            else if (a == QLatin1String("--rodadas") && temValor)
                r.rodadas = LeRodadas(args.at(++i));
            else if (a == QLatin1String("--mostra-sql"))
                r.mostraSql = true;
            else if (comValor.contains(a) && temValor)
                r.opcoes[a] = args.at(++i);
            else if (a.startsWith(QLatin1String("--")))
                r.chaves << a;
            else
                r.escala = a.toInt();
        }
        return r;
    }
};

// One digest over every file a run wrote under `pasta` (names and bytes),
// to tell that two runs wrote the same thing; the log, which carries the
// date and time of the run, aside.
inline QString DigestoDaPasta(const QString &pasta)
{
    QStringList nomes;
    QDirIterator it(pasta, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        nomes << it.next();
    nomes.sort();
    QCryptographicHash h(QCryptographicHash::Md5);
    for (const QString &n : nomes) {
        if (n.endsWith(QLatin1String("LOG_ERROS.XML"), Qt::CaseInsensitive))
            continue;
        h.addData(n.mid(pasta.size()).toUtf8());
        QFile f(n);
        if (f.open(QIODevice::ReadOnly))
            h.addData(&f);
    }
    return QString::fromLatin1(h.result().toHex().left(12));
}

// Seconds of a stretch of work on the wall clock and in processor time of
// the whole process, user and system, every thread counted: the embedded
// database engine works in threads of this process. On a machine shared
// with other work the wall clock swings between runs; the processor time
// much less, so the two are read side by side.
struct Tempo {
    double parede = 0, cpu = 0;
    Tempo &operator+=(const Tempo &o)
    {
        parede += o.parede;
        cpu += o.cpu;
        return *this;
    }
    friend Tempo operator+(Tempo a, const Tempo &b) { return a += b; }
    friend Tempo operator-(const Tempo &a, const Tempo &b) { return {a.parede - b.parede, a.cpu - b.cpu}; }
};

// Processor seconds the process has used so far.
inline double CpuDoProcesso()
{
    timespec ts {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

// A stopwatch of both clocks, running from its construction or its last
// restart.
class Cronometro {
public:
    Cronometro() { Reinicia(); }
    void Reinicia()
    {
        m_parede.start();
        m_cpu = CpuDoProcesso();
    }
    Tempo Decorrido() const { return {m_parede.nsecsElapsed() / 1e9, CpuDoProcesso() - m_cpu}; }

private:
    QElapsedTimer m_parede;
    double m_cpu = 0;
};

// `a` over `b`, 0 when `b` measured nothing.
inline double Razao(double a, double b) { return b > 0 ? a / b : 0.0; }

// The minimum, median and maximum of `v`; zeros when it is empty.
struct Faixa {
    double minimo = 0, mediana = 0, maximo = 0;
    explicit Faixa(std::vector<double> v)
    {
        if (v.empty())
            return;
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        minimo = v.front();
        mediana = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
        maximo = v.back();
    }
};

// The head of the rows of ImprimeFaixa.
inline void ImprimeCabecalhoFaixa(const char *nota = "")
{
    std::printf("%-20s %9s %9s %9s%s\n", "", "min", "median", "max", nota);
}

// A row of minimum, median and maximum of `v`.
inline void ImprimeFaixa(const char *rotulo, const std::vector<double> &v)
{
    const Faixa f(v);
    std::printf("%-20s %9.3f %9.3f %9.3f\n", rotulo, f.minimo, f.mediana, f.maximo);
}

// The times of one measure, one a round.
class Serie {
public:
    void Mais(const Tempo &t) { m_t.push_back(t); }
    size_t Tamanho() const { return m_t.size(); }
    // The least of each clock over the rounds, each clock on its own; zeros
    // when no round was measured.
    Tempo Menor() const
    {
        if (m_t.empty())
            return {};
        Tempo m = m_t.front();
        for (const Tempo &t : m_t)
            m = {std::min(m.parede, t.parede), std::min(m.cpu, t.cpu)};
        return m;
    }
    std::vector<double> Parede() const { return Cada([](const Tempo &t) { return t.parede; }); }
    std::vector<double> Cpu() const { return Cada([](const Tempo &t) { return t.cpu; }); }
    // Round by round, the ratio of `a` to `b` on the wall clock and in
    // processor time (the two series of the same rounds).
    static std::vector<double> RazaoParede(const Serie &a, const Serie &b)
    {
        return Razoes(a, b, [](const Tempo &t) { return t.parede; });
    }
    static std::vector<double> RazaoCpu(const Serie &a, const Serie &b)
    {
        return Razoes(a, b, [](const Tempo &t) { return t.cpu; });
    }
    // Round by round, the sum of two series of the same rounds; an empty
    // series adds nothing.
    friend Serie operator+(const Serie &a, const Serie &b)
    {
        if (a.m_t.empty())
            return b;
        if (b.m_t.empty())
            return a;
        Serie s;
        for (size_t i = 0; i < std::min(a.m_t.size(), b.m_t.size()); ++i)
            s.Mais(a.m_t[i] + b.m_t[i]);
        return s;
    }
    Serie &operator+=(const Serie &b) { return *this = *this + b; }

private:
    template <typename F> std::vector<double> Cada(F f) const
    {
        std::vector<double> v;
        for (const Tempo &t : m_t)
            v.push_back(f(t));
        return v;
    }
    template <typename F> static std::vector<double> Razoes(const Serie &a, const Serie &b, F f)
    {
        std::vector<double> v;
        for (size_t i = 0; i < std::min(a.m_t.size(), b.m_t.size()); ++i)
            v.push_back(Razao(f(a.m_t[i]), f(b.m_t[i])));
        return v;
    }
    std::vector<Tempo> m_t;
};

// The head of the columns of ColunasTempos, the work named `trabalho`
// ("gen", "run"...).
inline std::string CabecalhoTempos(const char *trabalho)
{
    char linha[128];
    std::snprintf(linha, sizeof linha, "%9s %9s %6s %9s %9s %9s", "floor s", (std::string(trabalho) + " s").c_str(),
                  "ratio", "floor cpu", (std::string(trabalho) + " cpu").c_str(), "cpu ratio");
    return linha;
}

// A work against its floor on both clocks: the floor, the work and their
// ratio on the wall clock, then the same in processor seconds.
inline std::string ColunasTempos(const Tempo &piso, const Tempo &trabalho)
{
    char linha[128];
    std::snprintf(linha, sizeof linha, "%9.3f %9.3f %6.2f %9.3f %9.3f %9.2f", piso.parede, trabalho.parede,
                  Razao(trabalho.parede, piso.parede), piso.cpu, trabalho.cpu, Razao(trabalho.cpu, piso.cpu));
    return linha;
}

// The rounds of a work against its floor: the minimum, median and maximum
// of the floor, of the work and of their ratio round by round, on the wall
// clock and in processor seconds; then the best work against the best
// floor on each clock.
inline void ImprimeRodadas(const char *piso, const char *trabalho, const Serie &p, const Serie &t)
{
    const std::string nome(trabalho);
    ImprimeCabecalhoFaixa(("   over " + std::to_string(t.Tamanho()) + (t.Tamanho() == 1 ? " round" : " rounds")).c_str());
    ImprimeFaixa((std::string(piso) + " s").c_str(), p.Parede());
    ImprimeFaixa((nome + " s").c_str(), t.Parede());
    ImprimeFaixa("ratio", Serie::RazaoParede(t, p));
    ImprimeFaixa((std::string(piso) + " cpu s").c_str(), p.Cpu());
    ImprimeFaixa((nome + " cpu s").c_str(), t.Cpu());
    ImprimeFaixa("cpu ratio", Serie::RazaoCpu(t, p));
    const Tempo mp = p.Menor(), mt = t.Menor();
    std::printf("%-20s %.2f, in processor time %.2f (the best against the best)\n", "ratio of the bests",
                Razao(mt.parede, mp.parede), Razao(mt.cpu, mp.cpu));
}

// Resident memory of the process in KiB ("VmRSS" now, "VmHWM" the peak
// since the last ZeraPico).
inline long MemoriaKb(const char *campo)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray chave = QByteArray(campo) + ':';
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith(chave))
            return l.mid(chave.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Resets the peak so that it measures what follows.
inline void ZeraPico()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// The statement prepared as the engine's cursor reads it: forward only,
// scaled numbers as doubles, its values bound. Raises the database's error.
inline QSqlQuery Prepara(const QString &sql, const SqlParams &params)
{
    QSqlQuery q(DM->Conexao.db());
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (!q.prepare(sql))
        throw SqlConnection::errorFrom(q.lastError());
    for (const SqlParam &p : params)
        q.bindValue(QLatin1Char(':') + p.name, p.value);
    return q;
}

// The query run and fetched as the engine's cursor reads it, every column
// of every row read as text; `cada`, when given, sees the values of each
// row (null as "<null>"). The rows fetched; the columns of each in
// `colunas`, when given. Raises the database's error.
inline int LeTudo(const QString &sql, const SqlParams &params,
                  const std::function<void(const QStringList &)> &cada = {}, int *colunas = nullptr)
{
    QSqlQuery q = Prepara(sql, params);
    if (!q.exec())
        throw SqlConnection::errorFrom(q.lastError());
    const int n = q.record().count();
    if (colunas)
        *colunas = n;
    int count = 0;
    qsizetype soma = 0;
    QStringList linha;
    while (q.next()) {
        linha.clear();
        for (int i = 0; i < n; ++i) {
            const QVariant v = q.value(i);
            const QString texto = v.toString();
            soma += texto.size();
            if (cada)
                linha << (v.isNull() ? QStringLiteral("<null>") : texto);
        }
        if (cada)
            cada(linha);
        ++count;
    }
    if (soma < 0)
        std::printf("?");
    return count;
}

// The query fetched as the engine's cursor reads it (LeTudo). Its time;
// the rows in `linhas`, the columns of each in `colunas` when given. Raises
// the database's error.
inline Tempo Piso(const QString &sql, const SqlParams &params, int *linhas, int *colunas = nullptr)
{
    const Cronometro c;
    *linhas = LeTudo(sql, params, {}, colunas);
    return c.Decorrido();
}

// The floor of a generator registered with the kit, for the run's values.
inline Tempo PisoDoGerador(const QString &metodo, const TGeracao &g, int *linhas)
{
    const TConsulta c = ConsultaDoGerador(metodo, g);
    return Piso(c.sql, c.params, linhas);
}

// The program's message boxes written to the error output, each taking
// its default answer, so that a refused check says why.
inline void MostraCaixas()
{
    MessageService::setAnswerer([](const MessageRequest &m) {
        std::fprintf(stderr, "[%s] %s\n", qPrintable(m.caption), qPrintable(QString(m.text).replace(QLatin1Char('\r'), QLatin1Char(' '))));
        return m.defaultResult;
    });
}

// A statement the program sent to the database, with its parameters.
struct Instrucao {
    QString sql;
    SqlParams params;
};

// Runs `f`, answering every statement it sent to the database, in order.
template <typename F> std::vector<Instrucao> Rastreia(F f)
{
    std::vector<Instrucao> out;
    SqlConnection::SetRastro([&out](const QString &sql, const SqlParams &p) { out.push_back({sql, p}); });
    try {
        f();
    } catch (...) {
        SqlConnection::SetRastro({});
        throw;
    }
    SqlConnection::SetRastro({});
    return out;
}

// What the floor of one statement measured: its time and the number of
// columns it returns.
struct PisoDaInstrucao {
    Tempo tempo;
    int colunas = 0;
};

// The floor of what the program asked of the database: each statement run
// again with its parameters and every row fetched, nothing written (those
// that change rows run inside a transaction that is rolled back). Its
// time; the rows fetched in `linhas`; the floor of each statement in
// `cada`, when given (only then is each one timed, so that the clocks'
// own cost stays out of the whole).
inline Tempo PisoDasInstrucoes(const std::vector<Instrucao> &instrucoes, qint64 *linhas,
                               std::vector<PisoDaInstrucao> *cada = nullptr)
{
    const Cronometro c;
    qint64 total = 0;
    DM->Conexao.StartTransaction();
    if (cada)
        cada->clear();
    for (const Instrucao &i : instrucoes) {
        int n = 0;
        if (cada) {
            PisoDaInstrucao p;
            p.tempo = Piso(i.sql, i.params, &n, &p.colunas);
            cada->push_back(p);
        } else
            n = LeTudo(i.sql, i.params);
        total += n;
    }
    DM->Conexao.Rollback();
    *linhas = total;
    return c.Decorrido();
}

// Times each file of a chain through an observer that sees it open and
// close.
class Relogio : public TObservadorGeracao {
public:
    std::map<QString, Tempo> tempos; // file name -> its time
    void LinhaAdicionada(int, const TLinhaArquivo &l) override
    {
        m_atual = l.Arquivo;
        m_t.Reinicia();
    }
    void LinhaAlterada(int, const TLinhaArquivo &l) override
    {
        if (l.Imagem != 3 && l.Arquivo == m_atual)
            tempos[m_atual] = m_t.Decorrido();
    }

private:
    QString m_atual;
    Cronometro m_t;
};

// A program folder `raiz` (with "/") with its "ZUNT.INI" and the database
// of 2016: a copy of `banco`, or, when it is empty, one built by
// scripts/make-db --scale `escala`. False after telling why not.
inline bool PreparaPrograma(const QString &raiz, const QString &banco, int escala)
{
    QDir(raiz).mkpath(QStringLiteral("ARQ2016"));
    {
        QFile ini(raiz + QStringLiteral("ZUNT.INI"));
        ini.open(QIODevice::WriteOnly);
        ini.write(QStringLiteral("[ZUNT]\r\nAno=2016\r\nCaminho_Base_Dados=%1\r\n").arg(raiz).toUtf8());
    }
    const QString destino = raiz + QStringLiteral("ARQ2016/ZUNT2016.FDB");
    QElapsedTimer t;
    t.start();
    if (!banco.isEmpty()) {
        if (!QFile::copy(banco, destino)) {
            std::fprintf(stderr, "não foi possível copiar %s\n", qPrintable(banco));
            return false;
        }
        QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
        std::printf("database         copied from %s\n", qPrintable(banco));
        return true;
    }
    std::printf("building         scripts/make-db --scale %d ...\n", escala);
    std::fflush(stdout);
    if (QProcess::execute(QStringLiteral(QZVQX_SOURCE_DIR "/scripts/make-db"),
                          {destino, QStringLiteral("--scale"), QString::number(escala)}) != 0) {
        std::fprintf(stderr, "make-db falhou\n");
        return false;
    }
    std::printf("database         built in %.1f s\n", t.nsecsElapsed() / 1e9);
    return true;
}

// Prints the query of a generator with its parameters (--mostra-sql).
inline void MostraConsulta(const QString &metodo, const TGeracao &g, const QString &nota = {})
{
    const TConsulta c = ConsultaDoGerador(metodo, g);
    std::printf("-- %s%s\n", qPrintable(metodo), qPrintable(nota));
    for (const SqlParam &p : c.params)
        std::printf("--   :%s = %s\n", qPrintable(p.name), qPrintable(p.value.toString()));
    std::printf("%s;\n\n", qPrintable(c.sql));
}

// The program over the folder of PreparaPrograma: the data module connected
// to its database and the layout data module, for the life of the object.
class Programa {
public:
    explicit Programa(const QString &raiz) : m_pasta(raiz)
    {
        DM = &m_dm;
        m_dm.Conexao.Open();
        m_dmz = std::make_unique<TDMZelbo2016>();
    }
    ~Programa()
    {
        m_dmz.reset();
        DM = nullptr;
    }
    Programa(const Programa &) = delete;
    Programa &operator=(const Programa &) = delete;

private:
    struct Pasta {
        explicit Pasta(const QString &raiz) { AppDirs::setProgramDir(raiz); }
    } m_pasta;
    TDM m_dm;
    std::unique_ptr<TDMZelbo2016> m_dmz;
};

} // namespace Bench
