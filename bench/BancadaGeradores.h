#pragma once
// What the benchmarks of the expenditure generators share: a program folder
// over the synthetic large municipality (scripts/make-db --scale N, or a
// copy of a database built so), the values of a monthly run, the floor of a
// generator (its own source query run and every row fetched through the
// driver, nothing written), the generators of a chain timed through the
// engine, and the memory of the process (the embedded database engine, its
// sorts and page cache included).
#include "platform/AppDirs.h"
#include "app/BaseDados.h"
#include "engine/Arquivo.h"
#include "engine/Geracao.h"
#include "engine/Geradores.h"
#include "engine/uDadosZelbo2016.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>

namespace Bancada {

// Resident memory of the process in KiB: "VmRSS" now, "VmHWM" the peak
// since the last reset.
inline long statusKb(const char *campo)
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
inline void zeraPico()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// A monthly run of 2016 for month `mes` ("03") into `saida`, every file
// written even without rows.
inline TValoresExecucao valores(const QString &saida, const QString &mes, const QString &entidade)
{
    static const char *meses[] = {"JANEIRO", "FEVEREIRO", "MARÇO", "ABRIL", "MAIO", "JUNHO",
                                  "JULHO", "AGOSTO", "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
    TValoresExecucao v;
    v.Ano = QStringLiteral("2016");
    v.Mes = mes;
    v.Dia = QString::number(QDate(2016, mes.toInt(), 1).daysInMonth());
    v.TipoPasta = QStringLiteral("CARGA MENSAL");
    v.MesItem = mes + QStringLiteral(" - ") + QString::fromUtf8(meses[mes.toInt() - 1]);
    v.Caminho = saida + QLatin1Char('/');
    v.PathZelbo = QStringLiteral(QZVQX_SOURCE_DIR "/data/zelbo/");
    v.Entidade = entidade;
    v.GerarSemRegistros = true;
    return v;
}

inline TSelecaoArquivos selecao(const QStringList &metodos) { return TSelecaoArquivos::Todos(metodos); }

// The options of a benchmark: [N] [--db FILE] [--entidade E] [--mes MM]
// [--rodadas R] [--mostra-sql], and those of its own that `outra` takes
// (true when it took the argument).
struct Opcoes {
    int escala = 200000;
    int rodadas = 3;
    QString banco;
    QString entidade = QStringLiteral("1");
    QString mes = QStringLiteral("03");
    bool mostraSql = false;
};

inline Opcoes leOpcoes(const QStringList &args, const std::function<bool(const QString &)> &outra = {})
{
    Opcoes o;
    for (int i = 1; i < args.size(); ++i) {
        const QString a = args.at(i);
        if (a == QLatin1String("--db") && i + 1 < args.size())
            o.banco = args.at(++i);
        else if (a == QLatin1String("--entidade") && i + 1 < args.size())
            o.entidade = args.at(++i);
        else if (a == QLatin1String("--mes") && i + 1 < args.size())
            o.mes = args.at(++i).rightJustified(2, QLatin1Char('0'));
        else if (a == QLatin1String("--rodadas") && i + 1 < args.size())
            o.rodadas = std::max(1, args.at(++i).toInt());
        else if (a == QLatin1String("--mostra-sql"))
            o.mostraSql = true;
        else if (!outra || !outra(a))
            o.escala = a.toInt();
    }
    return o;
}

// Prints the source queries of `metodos` with their parameters for month
// `mes` (no database needed).
inline void mostraConsultas(const QStringList &metodos, const QString &mes, const QString &entidade)
{
    QTemporaryDir vazio;
    AppDirs::setProgramDir(vazio.path() + QLatin1Char('/'));
    TDM dm;
    DM = &dm;
    TGeracao g;
    g.Inicia(valores(QStringLiteral("/tmp"), mes, entidade), TSelecaoArquivos());
    for (const QString &m : metodos) {
        const TConsulta c = ConsultaDoGerador(m, g);
        std::printf("-- %s\n", qPrintable(m));
        for (const SqlParam &p : c.params)
            std::printf("--   :%s = %s\n", qPrintable(p.name), qPrintable(p.value.toString()));
        std::printf("%s;\n\n", qPrintable(c.sql));
    }
    g.Termina();
    DM = nullptr;
}

// The program folder `root` with its settings file and the database of the
// municipality: a copy of `banco`, or built with `escala` commitments.
inline bool preparaPrograma(const QString &root, int escala, const QString &banco)
{
    QDir(root).mkpath(QStringLiteral("ARQ2016"));
    QFile ini(root + QStringLiteral("ZUNT.INI"));
    if (!ini.open(QIODevice::WriteOnly))
        return false;
    ini.write(QStringLiteral("[ZUNT]\r\nAno=2016\r\nCaminho_Base_Dados=%1\r\n").arg(root).toUtf8());
    ini.close();
    const QString destino = root + QStringLiteral("ARQ2016/ZUNT2016.FDB");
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

// The program over the municipality: its folder, the data module connected
// to the database and the layout data module, for the life of the object.
class Municipio {
public:
    bool abre(const Opcoes &o)
    {
        const QString root = m_prog.path() + QLatin1Char('/');
        if (!preparaPrograma(root, o.escala, o.banco))
            return false;
        AppDirs::setProgramDir(root);
        m_dm = std::make_unique<TDM>();
        DM = m_dm.get();
        DM->Conexao.Open();
        m_dmz = std::make_unique<TDMZelbo2016>();
        return true;
    }
    ~Municipio()
    {
        m_dmz.reset();
        m_dm.reset();
        DM = nullptr;
    }

private:
    QTemporaryDir m_prog;
    std::unique_ptr<TDM> m_dm;
    std::unique_ptr<TDMZelbo2016> m_dmz;
};

// The floor of one generator: its query run and every value of every row
// read, as the engine's cursor reads them.
inline double piso(const QString &metodo, const TGeracao &g, int *linhas)
{
    const TConsulta c = ConsultaDoGerador(metodo, g);
    QElapsedTimer t;
    t.start();
    QSqlQuery q(DM->Conexao.db());
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (!q.prepare(c.sql)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(metodo), qPrintable(SqlConnection::errorText(q.lastError())));
        std::exit(1);
    }
    for (const SqlParam &p : c.params)
        q.bindValue(QLatin1Char(':') + p.name, p.value);
    if (!q.exec()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(metodo), qPrintable(SqlConnection::errorText(q.lastError())));
        std::exit(1);
    }
    const int n = q.record().count();
    int count = 0;
    qsizetype sink = 0;
    while (q.next()) {
        for (int i = 0; i < n; ++i)
            sink += q.value(i).toString().size();
        ++count;
    }
    *linhas = count;
    if (sink < 0)
        std::printf("?");
    return t.nsecsElapsed() / 1e9;
}

// Times each generator of a chain through an observer that sees the files
// open and close.
class Relogio : public TObservadorGeracao {
public:
    std::map<QString, double> tempos;
    void LinhaAdicionada(int, const TLinhaArquivo &l) override
    {
        m_atual = l.Arquivo;
        m_t.start();
    }
    void LinhaAlterada(int, const TLinhaArquivo &l) override
    {
        if (l.Imagem != 3 && l.Arquivo == m_atual)
            tempos[m_atual] = m_t.nsecsElapsed() / 1e9;
    }

private:
    QString m_atual;
    QElapsedTimer m_t;
};

// What one chain of generators measured.
struct Medida {
    std::map<QString, double> piso, gerador; // best of the rounds, per method
    std::map<QString, int> linhas;           // rows of each query
    std::map<QString, long> picoPiso, picoArquivo; // KiB each alone
    double pisoTotal = 1e9, geradorTotal = 1e9;
    long picoCadeia = 0, base = 0, retido = 0;
};

// `rodadas` rounds of the floor of every method and of the chain into an
// output folder of its own (`valoresEm(folder)` gives the run's values),
// then each file alone for the memory it needs by itself and its query
// alone needs. The first round of each side warms the database cache.
inline Medida mede(const QStringList &metodos, const std::function<TValoresExecucao(const QString &)> &valoresEm,
                   const QString &saida, int rodadas)
{
    Medida m;
    const TValoresExecucao v = valoresEm(saida);
    {
        TGeracao g;
        g.Inicia(v, selecao(metodos));
        int n = 0;
        for (const QString &metodo : metodos)
            piso(metodo, g, &n);
        ExecutaCadeia(metodos, g);
        g.Termina();
    }
    for (int r = 0; r < rodadas; ++r) {
        TGeracao g;
        g.Inicia(v, selecao(metodos));
        double soma = 0;
        for (const QString &metodo : metodos) {
            int n = 0;
            const double s = piso(metodo, g, &n);
            soma += s;
            m.linhas[metodo] = n;
            m.piso[metodo] = r == 0 ? s : std::min(m.piso[metodo], s);
        }
        m.pisoTotal = std::min(m.pisoTotal, soma);
        g.Termina();

        // Into an output folder of its own, as a first run of the month.
        QTemporaryDir saidaRodada;
        TGeracao ger;
        Relogio relogio;
        ger.SetObservador(&relogio);
        ger.Inicia(valoresEm(saidaRodada.path()), selecao(metodos));
        m.base = statusKb("VmRSS");
        zeraPico();
        QElapsedTimer t;
        t.start();
        ExecutaCadeia(metodos, ger);
        m.geradorTotal = std::min(m.geradorTotal, t.nsecsElapsed() / 1e9);
        m.picoCadeia = std::max(m.picoCadeia, statusKb("VmHWM") - m.base);
        m.retido = statusKb("VmRSS") - m.base;
        for (const QString &metodo : metodos) {
            const double s = relogio.tempos[metodo + QStringLiteral(".XML")];
            m.gerador[metodo] = r == 0 ? s : std::min(m.gerador[metodo], s);
        }
        ger.SetObservador(nullptr);
        ger.Termina();
    }
    for (const QString &metodo : metodos) {
        TGeracao g;
        g.Inicia(v, selecao(metodos));
        long antes = statusKb("VmRSS");
        zeraPico();
        int n = 0;
        piso(metodo, g, &n);
        m.picoPiso[metodo] = statusKb("VmHWM") - antes;
        antes = statusKb("VmRSS");
        zeraPico();
        ExecutaGerador(metodo, g);
        m.picoArquivo[metodo] = statusKb("VmHWM") - antes;
        g.Termina();
    }
    return m;
}

// The table of a measure: per file the query's rows, the floor, the
// generator, their ratio, the file's size (as written in `saida` by the
// last files alone) and the peaks; then the totals.
inline void imprime(const Medida &m, const QStringList &metodos, const TValoresExecucao &v)
{
    TGeracao g;
    g.Inicia(v, selecao(metodos));
    std::printf("%-30s %8s %8s %8s %6s %9s %10s %9s\n", "file", "rows", "floor s", "gen s", "ratio", "file KiB",
                "floor peak", "gen peak");
    qint64 bytesTotal = 0, maiorArquivo = 0;
    long maiorPico = 0, somaPicos = 0;
    for (const QString &metodo : metodos) {
        const qint64 bytes = QFileInfo(g.CaminhoArquivo(metodo + QStringLiteral(".XML"))).size();
        bytesTotal += bytes;
        maiorArquivo = std::max(maiorArquivo, bytes);
        const long pico = m.picoArquivo.at(metodo);
        maiorPico = std::max(maiorPico, pico);
        somaPicos += std::max(0L, pico);
        const double p = m.piso.at(metodo), s = m.gerador.at(metodo);
        std::printf("%-30s %8d %8.3f %8.3f %6.2f %9.0f %10ld %9ld\n", qPrintable(metodo), m.linhas.at(metodo), p, s,
                    p > 0 ? s / p : 0.0, bytes / 1024.0, m.picoPiso.at(metodo), pico);
    }
    g.Termina();
    std::printf("\nfloor (queries fetched)  %.3f s\n", m.pisoTotal);
    std::printf("generators (files written) %.3f s\n", m.geradorTotal);
    std::printf("ratio                    %.2f\n", m.geradorTotal / m.pisoTotal);
    std::printf("files written            %.0f KiB in all, the largest %.0f KiB\n", bytesTotal / 1024.0,
                maiorArquivo / 1024.0);
    std::printf("peak memory of the run   %ld KiB over %ld KiB resident before it; %ld KiB still held after it\n",
                m.picoCadeia, m.base, m.retido);
    std::printf("peak of the largest file alone %ld KiB; the files' peaks added up %ld KiB\n", maiorPico, somaPicos);
}

} // namespace Bancada
