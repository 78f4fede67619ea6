// The March run of the monthly load through the generation window, as a
// user starts it (the window shown, offscreen, with the options it opens
// with; the load type, month, entity and output folder chosen; the start
// button), against the same run without a window (the run service alone,
// with the window's own choices). The two take turns, the one that goes
// first changing every round (an even number of rounds gives each side as
// many first places), each into a new output folder; a first run of each
// side warms the database's cache and is not counted. Each
// run is timed on the clock and in processor seconds of the process (the
// embedded database's threads included), which a machine busy with other
// work disturbs less.
//
//   bench_janela [commitments] [--db FILE] [--rodadas N] [--entidade E]
//
// Without --db it builds the synthetic municipality (scripts/make-db
// --scale N, default 200,000 commitments) in a temporary folder; with --db
// it works on a copy of a database built so. Prints each round's times and
// their ratios, then the minimum, median and maximum of each column, and
// whether both sides wrote the same files.
#include "JanelaBench.h"
#include "MedicaoBench.h"
#include "TabelasZelbo.h"

#include "generators/RegistroGeradores.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {

struct Rodada {
    double janela = 0, semJanela = 0;       // seconds on the clock
    double cpuJanela = 0, cpuSemJanela = 0; // processor seconds of the process (the embedded database's threads too)
};

// Processor seconds the process has used so far, user and system.
double cpu()
{
    rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// A run's clock and processor seconds.
struct Tempo {
    double s = 0, cpu = 0;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const Bench::Argumentos args = Bench::Argumentos::Le(QCoreApplication::arguments(), 4);

    QTemporaryDir prog;
    const QString root = prog.path() + QLatin1Char('/');
    if (!Bench::PreparaPrograma(root, args.banco, args.escala))
        return 1;
    Bench::Programa programa(root);
    RegistraTodosGeradores();
    InstalaTabelasZelbo();
    Bench::MostraCaixas();

    // Without the window: the run service alone, with the choices the
    // window gives (the window closed before the run starts).
    const auto semJanela = [&](const QString &pasta) {
        const TEscolhasExecucao e = Bench::EscolhasDoUsuario(args.entidade, pasta);
        TExecucao execucao;
        QElapsedTimer t;
        t.start();
        const double c = cpu();
        const TResumoExecucao r = execucao.Executa(e);
        const Tempo s{t.nsecsElapsed() / 1e9, cpu() - c};
        if (r.fim != TResumoExecucao::Fim::Concluida) {
            std::fprintf(stderr, "a carga sem a janela não chegou ao fim da cadeia\n");
            std::exit(1);
        }
        return s;
    };
    // Through a window opened for the run: from the click on the start
    // button until it has drawn the end of the run.
    const auto comJanela = [&](const QString &pasta) {
        TFrmZelbo2016 janela;
        Bench::EscolheMarco(janela, args.entidade, pasta);
        QElapsedTimer t;
        t.start();
        const double c = cpu();
        janela.BtnConfirma->click();
        QCoreApplication::processEvents();
        const Tempo s{t.nsecsElapsed() / 1e9, cpu() - c};
        if (janela.Geracao().Linhas().empty()) {
            std::fprintf(stderr, "a carga pela janela não escreveu arquivos\n");
            std::exit(1);
        }
        return s;
    };
    QString digesto;
    {
        QTemporaryDir saida, outra;
        const Tempo t = semJanela(saida.path());
        digesto = Bench::DigestoDaPasta(saida.path());
        const Tempo j = comJanela(outra.path());
        std::printf("warm-up          %.3f s (%.3f s of processor) without the window, %.3f s (%.3f s) through it\n",
                    t.s, t.cpu, j.s, j.cpu);
        std::fflush(stdout);
    }
    std::printf("\n%-6s %10s %10s %7s   %10s %10s %7s\n", "round", "window s", "headless", "ratio", "window cpu",
                "headless", "ratio");
    std::vector<Rodada> rodadas;
    bool iguais = true;
    for (int r = 1; r <= args.rodadas; ++r) {
        QTemporaryDir a, b;
        Tempo tj, ts;
        if (r % 2) {
            tj = comJanela(a.path());
            ts = semJanela(b.path());
        } else {
            ts = semJanela(b.path());
            tj = comJanela(a.path());
        }
        const Rodada m{tj.s, ts.s, tj.cpu, ts.cpu};
        const bool igual = Bench::DigestoDaPasta(a.path()) == digesto && Bench::DigestoDaPasta(b.path()) == digesto;
        iguais = iguais && igual;
        std::printf("%-6d %10.3f %10.3f %7.3f   %10.3f %10.3f %7.3f%s\n", r, m.janela, m.semJanela,
                    m.janela / m.semJanela, m.cpuJanela, m.cpuSemJanela, m.cpuJanela / m.cpuSemJanela,
                    igual ? "" : "  (files differ)");
        std::fflush(stdout);
        rodadas.push_back(m);
    }

    std::vector<double> j, s, q, cj, cs, cq;
    for (const Rodada &m : rodadas) {
        j.push_back(m.janela);
        s.push_back(m.semJanela);
        q.push_back(m.janela / m.semJanela);
        cj.push_back(m.cpuJanela);
        cs.push_back(m.cpuSemJanela);
        cq.push_back(m.cpuJanela / m.cpuSemJanela);
    }
    std::printf("\n%-16s %9s %9s %9s\n", "", "min", "median", "max");
    Bench::ImprimeFaixa("window s", j);
    Bench::ImprimeFaixa("headless s", s);
    Bench::ImprimeFaixa("ratio", q);
    Bench::ImprimeFaixa("window cpu s", cj);
    Bench::ImprimeFaixa("headless cpu s", cs);
    Bench::ImprimeFaixa("cpu ratio", cq);
    std::printf("files            %s\n", iguais ? "the same on both sides in every round" : "DIFFER");
    return iguais ? 0 : 1;
}
