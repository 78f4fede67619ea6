// The active-debt and public-debt files of an initial and a March run over a
// large municipality: the nine generators against their floor, the same
// source queries run and every row fetched through the driver with nothing
// written.
//
//   bench_divida [N] [--db FILE] [--rodadas R] [--mostra-sql]
//
// Builds a database with scripts/make-db --scale N (default 200,000: as many
// inscriptions, half of either kind, and the commitments of the expenditure
// side, one in twenty serving a public debt) in a temporary program folder,
// or copies FILE when given. Prints, per generator and for both runs, the
// floor, the generators' time and their ratio (the best of R rounds,
// default 3, on the wall clock and in processor seconds of the process, the
// embedded database engine's threads included), the minimum, median and
// maximum of both runs' totals over the rounds, and the peak memory of a
// run against the largest file it writes.
#include "engine/Geradores.h"
#include "generators/divida/GeradoresDivida.h"
#include "MedicaoBench.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace {

// One generator of the benchmark and the load it runs in.
struct Caso {
    bool inicial;
    const char *metodo;
    const char *arquivo;
};
const std::vector<Caso> kCasos = {
    {true, "DIVIDA_PUBLICA", "DIVIDA_PUBLICA"},
    {true, "DIVIDA_PUBLICA_SALDO", "DIVIDA_PUBLICA_SALDO"},
    {true, "EXECUCAO_DIV_ATIVA_NAO_TRIBUT", "EXECUCAO_DIV_ATIVA_NAO_TRIBUT"},
    {true, "EXECUCAO_DIV_ATIVA_TRIBUTARIA", "EXECUCAO_DIV_ATIVA_TRIBUTARIA"},
    {true, "INSCRICAO_DIV_ATIVA_NAO_TRIBUT", "INSCRICAO_DIV_ATIVA_NAO_TRIBUT"},
    {true, "INSCRICAO_DIV_ATIVA_TRIBUT", "INSCRICAO_DIV_ATIVA_TRIBUT"},
    {false, "BAIXA_DIV_ATIVA_NAO_TRIBUT", "BAIXA_DIV_ATIVA_NAO_TRIBUT"},
    {false, "BAIXA_DIV_ATIVA_TRIBUT", "BAIXA_DIV_ATIVA_TRIBUT"},
    {false, "DIVIDA_PUBLICA", "DIVIDA_PUBLICA"},
    {false, "EXECUCAO_DIV_ATIVA_NAO_TRIBUT", "EXECUCAO_DIV_ATIVA_NAO_TRIBUT"},
    {false, "EXECUCAO_DIV_ATIVA_TRIBUTARIA", "EXECUCAO_DIV_ATIVA_TRIBUTARIA"},
    {false, "INSCRICAO_DIV_ATIVA_NAO_TRIBUT", "INSCRICAO_DIV_ATIVA_NAO_TRIBUT"},
    {false, "INSCRICAO_DIV_ATIVA_TRIBUT", "INSCRICAO_DIV_ATIVA_TRIBUT"},
    {false, "MOVIMENTO_DIVIDA_PUBLICA", "MOVIMENTO_DIVIDA_PUBLICA"},
};

TValoresExecucao valores(const QString &saida, bool inicial)
{
    TValoresExecucao v;
    v.Ano = QStringLiteral("2016");
    v.Mes = inicial ? QStringLiteral("99") : QStringLiteral("03");
    v.Dia = inicial ? QStringLiteral("99") : QStringLiteral("31");
    v.Bimestre = inicial ? QStringLiteral("99") : QStringLiteral("02");
    v.TipoPasta = inicial ? QStringLiteral("CARGA INICIAL") : QStringLiteral("CARGA MENSAL");
    v.MesItem = inicial ? QString() : QStringLiteral("03 - MARÇO");
    v.Caminho = saida + QLatin1Char('/');
    v.PathZelbo = QStringLiteral(QZVQX_SOURCE_DIR "/data/zelbo/");
    v.Entidade = QStringLiteral("1");
    return v;
}

TSelecaoArquivos selecao()
{
    QStringList nomes;
    for (const Caso &c : kCasos)
        nomes << QLatin1String(c.arquivo);
    return TSelecaoArquivos::Todos(nomes);
}

QStringList metodos(bool inicial)
{
    QStringList m;
    for (const Caso &c : kCasos)
        if (c.inicial == inicial)
            m << QLatin1String(c.metodo);
    return m;
}

QString chave(const Caso &c) { return QLatin1String(c.inicial ? "I " : "M ") + QLatin1String(c.metodo); }

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const Bench::Argumentos args = Bench::Argumentos::Le(app.arguments(), 3);
    const int escala = args.escala, rodadas = args.rodadas;
    const QString banco = args.banco;
    const bool mostraSql = args.mostraSql;
    RegistraGeradoresDivida();

    if (mostraSql) {
        QTemporaryDir vazio;
        AppDirs::setProgramDir(vazio.path() + QLatin1Char('/'));
        TDM dm;
        DM = &dm;
        for (bool inicial : {true, false}) {
            TGeracao g;
            g.Inicia(valores(QStringLiteral("/tmp"), inicial), TSelecaoArquivos());
            for (const QString &m : metodos(inicial))
                Bench::MostraConsulta(m, g, inicial ? QStringLiteral(" (initial)") : QStringLiteral(" (March)"));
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

    std::map<QString, Bench::Serie> piso, gerador; // one time a counted round
    std::map<QString, int> linhas;
    Bench::Serie pisoTotal, geradorTotal;
    long picoCadeia = 0, base = 0;
    QTemporaryDir saidaFinal;
    // Round 0 warms the database cache through each side and is not counted.
    for (int r = 0; r <= rodadas; ++r) {
        Bench::Tempo somaPiso, somaGerador;
        long pico = 0;
        for (bool inicial : {true, false}) {
            {
                TGeracao g;
                g.Inicia(valores(saidaFinal.path(), inicial), selecao());
                for (const Caso &c : kCasos) {
                    if (c.inicial != inicial)
                        continue;
                    int n = 0;
                    const Bench::Tempo s = Bench::PisoDoGerador(QLatin1String(c.metodo), g, &n);
                    somaPiso += s;
                    linhas[chave(c)] = n;
                    if (r > 0)
                        piso[chave(c)].Mais(s);
                }
                g.Termina();
            }
            TGeracao ger;
            Bench::Relogio relogio;
            ger.SetObservador(&relogio);
            ger.Inicia(valores(saidaFinal.path(), inicial), selecao());
            base = Bench::MemoriaKb("VmRSS");
            Bench::ZeraPico();
            const Bench::Cronometro t;
            ExecutaCadeia(metodos(inicial), ger);
            somaGerador += t.Decorrido();
            pico = std::max(pico, Bench::MemoriaKb("VmHWM") - base);
            for (const Caso &c : kCasos)
                if (c.inicial == inicial && r > 0)
                    gerador[chave(c)].Mais(relogio.tempos[QLatin1String(c.arquivo) + QStringLiteral(".XML")]);
            ger.SetObservador(nullptr);
            ger.Termina();
        }
        if (r == 0)
            continue;
        pisoTotal.Mais(somaPiso);
        geradorTotal.Mais(somaGerador);
        picoCadeia = std::max(picoCadeia, pico);
    }

    std::printf("\nentity 1, initial load and March, best of %d\n", rodadas);
    std::printf("%-34s %6s %8s %s %9s\n", "generator", "load", "rows", Bench::CabecalhoTempos("gen").c_str(),
                "file KiB");
    qint64 maiorArquivo = 0;
    for (const Caso &c : kCasos) {
        TGeracao g;
        g.Inicia(valores(saidaFinal.path(), c.inicial), TSelecaoArquivos());
        const qint64 bytes = QFileInfo(g.CaminhoArquivo(QLatin1String(c.arquivo) + QStringLiteral(".XML"))).size();
        g.Termina();
        maiorArquivo = std::max(maiorArquivo, bytes);
        std::printf("%-34s %6s %8d %s %9.0f\n", c.metodo, c.inicial ? "init" : "March", linhas[chave(c)],
                    Bench::ColunasTempos(piso[chave(c)].Menor(), gerador[chave(c)].Menor()).c_str(), bytes / 1024.0);
    }
    std::printf("\nthe floor (queries fetched) against the generators (files written), both runs\n");
    Bench::ImprimeRodadas("floor", "generators", pisoTotal, geradorTotal);
    std::printf("largest file               %.0f KiB\n", maiorArquivo / 1024.0);
    std::printf("peak memory of a run       %ld KiB over %ld KiB resident before it\n", picoCadeia, base);
    std::printf("total time of this benchmark %.1f s\n", preparo.nsecsElapsed() / 1e9);
    return 0;
}
