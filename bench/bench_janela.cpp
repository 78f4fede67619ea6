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
//   bench_janela [commitments] [--db FILE] [--rodadas N] [--entidade E] [--pinturas]
//
// Without --db it builds the synthetic municipality (scripts/make-db
// --scale N, default 200,000 commitments) in a temporary folder; with --db
// it works on a copy of a database built so. Prints each round's times and
// their ratios, then the minimum, median and maximum of each column, and
// whether both sides wrote the same files. Each round also counts the paint
// events the window's widgets took during its run; --pinturas lists, after
// the last round, the widgets that took them and how many each.
#include "JanelaBench.h"
#include "MedicaoBench.h"
#include "TabelasZelbo.h"

#include "generators/RegistroGeradores.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <map>

using Bench::Tempo;

namespace {

// Counts the paint events delivered to widgets while it is installed, by
// the widget's class and name and the names of its parents.
class ContaPinturas : public QObject {
public:
    ContaPinturas() { qApp->installEventFilter(this); }
    ~ContaPinturas() override { qApp->removeEventFilter(this); }
    long total = 0;
    std::map<QString, long> porWidget;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && o->isWidgetType()) {
            ++total;
            QString nome;
            for (QObject *w = o; w && nome.size() < 120; w = w->parent())
                nome = QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(':') + w->objectName() +
                       (nome.isEmpty() ? QString() : QStringLiteral(" < ") + nome);
            ++porWidget[nome];
        }
        return false;
    }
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
        const Bench::Cronometro t;
        const TResumoExecucao r = execucao.Executa(e);
        const Tempo s = t.Decorrido();
        if (r.fim != TResumoExecucao::Fim::Concluida) {
            std::fprintf(stderr, "a carga sem a janela não chegou ao fim da cadeia\n");
            std::exit(1);
        }
        return s;
    };
    // Through a window opened for the run: from the click on the start
    // button until it has drawn the end of the run.
    long pinturas = 0;
    std::map<QString, long> pinturasPorWidget;
    const auto comJanela = [&](const QString &pasta) {
        TFrmZelbo2016 janela;
        Bench::EscolheMarco(janela, args.entidade, pasta);
        QCoreApplication::processEvents();
        const Bench::Cronometro t;
        ContaPinturas conta;
        janela.BtnConfirma->click();
        QCoreApplication::processEvents();
        const Tempo s = t.Decorrido();
        pinturas = conta.total;
        for (const auto &[w, n] : conta.porWidget)
            pinturasPorWidget[w] += n;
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
                    t.parede, t.cpu, j.parede, j.cpu);
        std::fflush(stdout);
    }
    pinturasPorWidget.clear();
    std::printf("\n%-6s %10s %10s %7s   %10s %10s %7s %8s\n", "round", "window s", "headless", "ratio", "window cpu",
                "headless", "ratio", "paints");
    Bench::Serie janelas, semJanelas;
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
        const bool igual = Bench::DigestoDaPasta(a.path()) == digesto && Bench::DigestoDaPasta(b.path()) == digesto;
        iguais = iguais && igual;
        std::printf("%-6d %10.3f %10.3f %7.3f   %10.3f %10.3f %7.3f %8ld%s\n", r, tj.parede, ts.parede,
                    tj.parede / ts.parede, tj.cpu, ts.cpu, tj.cpu / ts.cpu, pinturas,
                    igual ? "" : "  (files differ)");
        std::fflush(stdout);
        janelas.Mais(tj);
        semJanelas.Mais(ts);
    }

    std::printf("\n");
    Bench::ImprimeCabecalhoFaixa();
    Bench::ImprimeFaixa("window s", janelas.Parede());
    Bench::ImprimeFaixa("headless s", semJanelas.Parede());
    Bench::ImprimeFaixa("ratio", Bench::Serie::RazaoParede(janelas, semJanelas));
    Bench::ImprimeFaixa("window cpu s", janelas.Cpu());
    Bench::ImprimeFaixa("headless cpu s", semJanelas.Cpu());
    Bench::ImprimeFaixa("cpu ratio", Bench::Serie::RazaoCpu(janelas, semJanelas));
    std::printf("files            %s\n", iguais ? "the same on both sides in every round" : "DIFFER");
    if (args.chaves.contains(QStringLiteral("--pinturas"))) {
        std::vector<std::pair<long, QString>> lista;
        for (const auto &[w, n] : pinturasPorWidget)
            lista.emplace_back(n, w);
        std::sort(lista.rbegin(), lista.rend());
        std::printf("\npaints over the counted rounds, by widget\n");
        for (const auto &[n, w] : lista)
            std::printf("%8ld  %s\n", n, qPrintable(w));
    }
    return iguais ? 0 : 1;
}
