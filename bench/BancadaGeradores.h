#pragma once
// What the benchmarks of whole chains add to the shared measuring code: the
// values of a monthly run, the common options, the rounds of a chain against
// the floor of its generators and the table of what they measured.
#include "MedicaoBench.h"

#include "engine/Geradores.h"

#include <QDate>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>

namespace Bancada {

// A monthly run of 2016 for month `mes` ("03") into `saida`, with the
// options as the generation window offers them (a file without rows is not
// written).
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
    return v;
}

inline TSelecaoArquivos selecao(const QStringList &metodos) { return TSelecaoArquivos::Todos(metodos); }

// The options of a benchmark: [N] [--db FILE] [--entidade E] [--mes MM]
// [--rodadas R] [--mostra-sql], three rounds unless said.
using Opcoes = Bench::Argumentos;

inline Opcoes leOpcoes(const QStringList &args) { return Bench::Argumentos::Le(args, 3); }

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
    for (const QString &m : metodos)
        Bench::MostraConsulta(m, g);
    g.Termina();
    DM = nullptr;
}

// The program over the municipality (a copy of `o.banco`, or built with
// `o.escala` commitments) for the life of the object.
class Municipio {
public:
    bool abre(const Opcoes &o)
    {
        const QString root = m_prog.path() + QLatin1Char('/');
        if (!Bench::PreparaPrograma(root, o.banco, o.escala))
            return false;
        m_programa = std::make_unique<Bench::Programa>(root);
        return true;
    }

private:
    QTemporaryDir m_prog;
    std::unique_ptr<Bench::Programa> m_programa;
};

// The floor of one generator; a query the database refuses ends the
// benchmark with its reason.
inline Bench::Tempo piso(const QString &metodo, const TGeracao &g, int *linhas)
{
    try {
        return Bench::PisoDoGerador(metodo, g, linhas);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(metodo), e.what());
        std::exit(1);
    }
}

// What one chain of generators measured.
struct Medida {
    std::map<QString, Bench::Serie> piso, gerador; // per method, one time a round
    std::map<QString, int> linhas;                 // rows of each query
    std::map<QString, long> picoPiso, picoArquivo; // KiB each alone
    Bench::Serie pisoTotal, geradorTotal;          // the whole chain, one time a round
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
        Bench::Tempo soma;
        for (const QString &metodo : metodos) {
            int n = 0;
            const Bench::Tempo s = piso(metodo, g, &n);
            soma += s;
            m.linhas[metodo] = n;
            m.piso[metodo].Mais(s);
        }
        m.pisoTotal.Mais(soma);
        g.Termina();

        // Into an output folder of its own, as a first run of the month.
        QTemporaryDir saidaRodada;
        TGeracao ger;
        Bench::Relogio relogio;
        ger.SetObservador(&relogio);
        ger.Inicia(valoresEm(saidaRodada.path()), selecao(metodos));
        m.base = Bench::MemoriaKb("VmRSS");
        Bench::ZeraPico();
        const Bench::Cronometro t;
        ExecutaCadeia(metodos, ger);
        m.geradorTotal.Mais(t.Decorrido());
        m.picoCadeia = std::max(m.picoCadeia, Bench::MemoriaKb("VmHWM") - m.base);
        m.retido = Bench::MemoriaKb("VmRSS") - m.base;
        for (const QString &metodo : metodos)
            m.gerador[metodo].Mais(relogio.tempos[metodo + QStringLiteral(".XML")]);
        ger.SetObservador(nullptr);
        ger.Termina();
    }
    for (const QString &metodo : metodos) {
        TGeracao g;
        g.Inicia(v, selecao(metodos));
        long antes = Bench::MemoriaKb("VmRSS");
        Bench::ZeraPico();
        int n = 0;
        piso(metodo, g, &n);
        m.picoPiso[metodo] = Bench::MemoriaKb("VmHWM") - antes;
        antes = Bench::MemoriaKb("VmRSS");
        Bench::ZeraPico();
        ExecutaGerador(metodo, g);
        m.picoArquivo[metodo] = Bench::MemoriaKb("VmHWM") - antes;
        g.Termina();
    }
    return m;
}

// The table of a measure: per file the query's rows, the floor, the
// generator and their ratio (the best of the rounds, on the wall clock and
// in processor seconds), the file's size (as written in `saida` by the last
// files alone) and the peaks; then the totals over the rounds.
inline void imprime(const Medida &m, const QStringList &metodos, const TValoresExecucao &v)
{
    TGeracao g;
    g.Inicia(v, selecao(metodos));
    std::printf("%-30s %8s %s %9s %10s %9s\n", "file", "rows", Bench::CabecalhoTempos("gen").c_str(), "file KiB",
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
        std::printf("%-30s %8d %s %9.0f %10ld %9ld\n", qPrintable(metodo), m.linhas.at(metodo),
                    Bench::ColunasTempos(m.piso.at(metodo).Menor(), m.gerador.at(metodo).Menor()).c_str(),
                    bytes / 1024.0, m.picoPiso.at(metodo), pico);
    }
    g.Termina();
    std::printf("\nthe floor (queries fetched) against the generators (files written)\n");
    Bench::ImprimeRodadas("floor", "generators", m.pisoTotal, m.geradorTotal);
    std::printf("files written            %.0f KiB in all, the largest %.0f KiB\n", bytesTotal / 1024.0,
                maiorArquivo / 1024.0);
    std::printf("peak memory of the run   %ld KiB over %ld KiB resident before it; %ld KiB still held after it\n",
                m.picoCadeia, m.base, m.retido);
    std::printf("peak of the largest file alone %ld KiB; the files' peaks added up %ld KiB\n", maiorPico, somaPicos);
}

} // namespace Bancada
