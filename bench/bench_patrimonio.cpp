// The asset register, stock-movement, vehicle, commission, depreciation,
// revaluation, loan and inventory files over a large municipality: the
// opening stock of an initial load and the twenty-seven files of a March
// load against their floor, the same source queries run and every row
// fetched through the driver with nothing written.
//
//   bench_patrimonio [N] [--db FILE] [--entidade E] [--rodadas R] [--mostra-sql]
//
// Builds a database with scripts/make-db --scale N (default 200,000: N/2
// assets with their monthly depreciation, N requisition items, N/500
// vehicles with a gate exit a day, db/patrimonio/scale.sql; one commission
// a month named by the month's depreciations, db/comissoes/scale.sql) in a
// temporary program folder, or copies FILE when given. --mostra-sql prints
// the queries with their parameters and stops. Prints, per file and for the
// whole run, the floor, the generators' time and their ratio (best of R
// rounds, default 3, on the wall clock and in processor seconds of the
// process, the embedded engine's threads included), the minimum, median and
// maximum of the whole over the rounds, and the peak memory of the runs against the largest
// file they write (the embedded database engine and its page cache count
// too).
#include "platform/AppDirs.h"
#include "app/BaseDados.h"
#include "engine/Geracao.h"
#include "engine/Geradores.h"
#include "generators/patrimonio/GeradoresPatrimonio.h"
#include "engine/uDadosZelbo2016.h"
#include "MedicaoBench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

// The two loads: the initial one writes the opening stock, March the
// twenty-seven files.
struct Carga {
    const char *nome;
    bool inicial;
    QStringList metodos;
};

std::vector<Carga> cargas()
{
    QStringList mensal;
    for (const QString &m : MetodosPatrimonio())
        mensal << m;
    for (const QString &m : MetodosComissoesPatrimonio())
        mensal << m;
    return {{"initial", true, {QStringLiteral("MOVIMENTO_MATERIAL")}}, {"March", false, mensal}};
}

TValoresExecucao valores(const QString &saida, bool inicial, const QString &entidade)
{
    TValoresExecucao v;
    v.Ano = QStringLiteral("2016");
    v.Mes = inicial ? QStringLiteral("99") : QStringLiteral("03");
    v.Dia = inicial ? QStringLiteral("99") : QStringLiteral("31");
    v.TipoPasta = inicial ? QStringLiteral("CARGA INICIAL") : QStringLiteral("CARGA MENSAL");
    v.MesItem = inicial ? QString() : QStringLiteral("03 - MARÇO");
    v.Caminho = saida + QLatin1Char('/');
    v.Entidade = entidade;
    return v;
}

TSelecaoArquivos selecao(const Carga &c) { return TSelecaoArquivos::Todos(c.metodos); }

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const Bench::Argumentos args = Bench::Argumentos::Le(app.arguments(), 3);
    const int escala = args.escala, rodadas = args.rodadas;
    const QString banco = args.banco, entidade = args.entidade;
    const bool mostraSql = args.mostraSql;

    if (mostraSql) {
        QTemporaryDir vazio;
        AppDirs::setProgramDir(vazio.path() + QLatin1Char('/'));
        TDM dm;
        DM = &dm;
        RegistraGeradoresPatrimonio();
        for (const Carga &c : cargas()) {
            TGeracao g;
            g.Inicia(valores(QStringLiteral("/tmp"), c.inicial, entidade), TSelecaoArquivos());
            for (const QString &m : c.metodos)
                Bench::MostraConsulta(m, g, QLatin1String(c.nome));
            g.Termina();
        }
        DM = nullptr;
        return 0;
    }

    QTemporaryDir prog;
    const QString root = prog.path() + QLatin1Char('/');
    QElapsedTimer preparo;
    preparo.start();
    if (!Bench::PreparaPrograma(root, banco, escala))
        return 1;
    Bench::Programa programa(root);
    RegistraGeradoresPatrimonio();
    std::printf("prepared         in %.1f s\n", preparo.nsecsElapsed() / 1e9);

    // Warm the database cache once through each side.
    for (const Carga &c : cargas()) {
        QTemporaryDir saida;
        TGeracao g;
        g.Inicia(valores(saida.path(), c.inicial, entidade), selecao(c));
        int n = 0;
        for (const QString &m : c.metodos)
            Bench::PisoDoGerador(m, g, &n);
        ExecutaCadeia(c.metodos, g);
        g.Termina();
    }

    std::map<QString, Bench::Serie> pisos, geradores; // per load and method, one time a round
    std::map<QString, int> linhas;
    std::map<QString, qint64> bytes;
    Bench::Serie pisoTotal, geradorTotal;
    long picoRun = 0, base = 0;
    for (int r = 0; r < rodadas; ++r) {
        Bench::Tempo piso, gerador;
        for (const Carga &c : cargas()) {
            QTemporaryDir saida;
            const TValoresExecucao v = valores(saida.path(), c.inicial, entidade);
            {
                TGeracao g;
                g.Inicia(v, selecao(c));
                for (const QString &m : c.metodos) {
                    int n = 0;
                    const Bench::Tempo s = Bench::PisoDoGerador(m, g, &n);
                    const QString chave = QLatin1String(c.nome) + QLatin1Char(' ') + m;
                    piso += s;
                    linhas[chave] = n;
                    pisos[chave].Mais(s);
                }
                g.Termina();
            }
            TGeracao ger;
            Bench::Relogio relogio;
            ger.SetObservador(&relogio);
            ger.Inicia(v, selecao(c));
            base = Bench::MemoriaKb("VmRSS");
            Bench::ZeraPico();
            const Bench::Cronometro t;
            ExecutaCadeia(c.metodos, ger);
            gerador += t.Decorrido();
            picoRun = std::max(picoRun, Bench::MemoriaKb("VmHWM") - base);
            for (const QString &m : c.metodos) {
                const QString chave = QLatin1String(c.nome) + QLatin1Char(' ') + m;
                geradores[chave].Mais(relogio.tempos[m + QStringLiteral(".XML")]);
                bytes[chave] = QFileInfo(ger.CaminhoArquivo(m + QStringLiteral(".XML"))).size();
            }
            ger.SetObservador(nullptr);
            ger.Termina();
        }
        pisoTotal.Mais(piso);
        geradorTotal.Mais(gerador);
    }

    std::printf("\nentity %s, best of %d\n", qPrintable(entidade), rodadas);
    std::printf("%-40s %8s %s %9s\n", "file", "rows", Bench::CabecalhoTempos("gen").c_str(), "file KiB");
    qint64 maior = 0;
    for (const auto &[chave, p] : pisos) {
        maior = std::max(maior, bytes[chave]);
        std::printf("%-40s %8d %s %9.0f\n", qPrintable(chave), linhas[chave],
                    Bench::ColunasTempos(p.Menor(), geradores[chave].Menor()).c_str(), bytes[chave] / 1024.0);
    }
    std::printf("\nthe floor (queries fetched) against the generators (files written), both loads\n");
    Bench::ImprimeRodadas("floor", "generators", pisoTotal, geradorTotal);
    std::printf("largest file               %.0f KiB\n", maior / 1024.0);
    std::printf("peak memory of a run       %ld KiB over %ld KiB resident before it\n", picoRun, base);
    std::printf("total time of this benchmark %.1f s\n", preparo.nsecsElapsed() / 1e9);
    return 0;
}
