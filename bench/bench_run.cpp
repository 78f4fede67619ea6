// A whole March run of the monthly load over the large synthetic
// municipality, through the run service as the window starts it, with the
// choices a user who opens the window finds there (JanelaBench.h) (the
// database and choice checks, the repairs, the pre-run checks, every file
// of the chain with its digest, the digest list and the log), against its
// floor: every statement the run sent to the database, in the run's order
// and with its parameters, executed again and every row fetched, with
// nothing written (the statements that change rows run inside a
// transaction that is rolled back).
//
//   bench_run [commitments] [--db FILE] [--rodadas N] [--entidade E] [--guarda DIR] [--lentas K]
//
// Without --db it builds the synthetic municipality (scripts/make-db
// --scale N, default 200,000 commitments) in a temporary folder; with --db
// it works on a copy of a database built so. Prints, for each round, the
// run and the floor side by side and their ratio, on the wall clock and in
// processor seconds of the process (the embedded database's threads
// included, which a machine busy with other work disturbs less), then the
// minimum, median and maximum of each column over the counted rounds, the
// time per commitment and the peak memory above the connected program with
// its generation window once built.
// --guarda keeps in DIR/<round> what each round wrote, with its log; --lentas
// lists the K slowest statements of the first floor (whole, with their
// values, in bench_run_lentas.txt of the current folder), each run once more
// alone to tell the pages it read from the database file and fetched from
// the engine's cache, and the plan the database chose; then every distinct
// statement text of the run with the times it was executed, most executed
// first, the number of columns it returns and the floor's time of all its
// executions.
#include "JanelaBench.h"
#include "MedicaoBench.h"
#include "PlanoConsulta.h"
#include "TabelasZelbo.h"

#include "engine/Cadeias.h"
#include "engine/Execucao.h"
#include "generators/RegistroGeradores.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <map>
#include <vector>

namespace {

// The slowest statements of a floor, `cada` the floor of each, each run once
// more alone (inside a transaction rolled back) for the pages it reads and
// the plan the database chose; whole, with their values, in
// bench_run_lentas.txt of the current folder.
void ImprimeLentas(const std::vector<Bench::Instrucao> &instrucoes, const std::vector<Bench::PisoDaInstrucao> &cada,
                   int lentas)
{
    std::vector<size_t> ordem(cada.size());
    for (size_t i = 0; i < ordem.size(); ++i)
        ordem[i] = i;
    std::sort(ordem.begin(), ordem.end(), [&](size_t a, size_t b) { return cada[a].tempo.parede > cada[b].tempo.parede; });
    QFile inteiras(QStringLiteral("bench_run_lentas.txt"));
    inteiras.open(QIODevice::WriteOnly | QIODevice::Text);
    QTextStream ts(&inteiras);
    Bench::PaginasDaConexao paginas;
    DM->Conexao.StartTransaction(); // the statements that change rows leave nothing
    std::printf("the %d slowest statements of the floor\n", lentas);
    for (size_t k = 0; k < ordem.size() && k < static_cast<size_t>(lentas); ++k) {
        const Bench::Instrucao &i = instrucoes[ordem[k]];
        const Bench::Tempo t = cada[ordem[k]].tempo;
        const auto antes = paginas.Agora();
        int n = 0;
        Bench::Piso(i.sql, i.params, &n);
        const auto depois = paginas.Agora();
        const QString plano = Bench::Plano(Bench::Prepara(i.sql, i.params));
        std::printf("  %8.3f s (cpu %.3f s)  #%zu  pages read %lld, fetched %lld  %s\n", t.parede, t.cpu, ordem[k],
                    static_cast<long long>(depois.lidas - antes.lidas),
                    static_cast<long long>(depois.buscadas - antes.buscadas),
                    qPrintable(i.sql.simplified().left(160)));
        ts << "-- " << t.parede << " s (cpu " << t.cpu << " s), #" << ordem[k] << ", alone again: pages read "
           << depois.lidas - antes.lidas << ", fetched " << depois.buscadas - antes.buscadas << "\n";
        ts << "-- " << plano.simplified() << "\n";
        for (const auto &[nome, valor] : i.params)
            ts << "--   :" << nome << " = " << valor.toString() << "\n";
        ts << i.sql << "\n\n";
    }
    DM->Conexao.Rollback();
}

// Every distinct statement text the run sent, with the times it was
// executed (most executed first), the number of columns it returns and the
// floor's time of all its executions (`cada` the floor of each).
void ImprimeExecucoes(const std::vector<Bench::Instrucao> &instrucoes, const std::vector<Bench::PisoDaInstrucao> &cada)
{
    struct Texto {
        QString sql;
        int vezes = 0, colunas = 0;
        Bench::Tempo piso;
    };
    std::map<QString, size_t> indice;
    std::vector<Texto> textos;
    for (size_t i = 0; i < instrucoes.size(); ++i) {
        const auto [it, novo] = indice.try_emplace(instrucoes[i].sql, textos.size());
        if (novo)
            textos.push_back(Texto{instrucoes[i].sql, 0, 0, {}});
        Texto &t = textos[it->second];
        ++t.vezes;
        t.colunas = cada[i].colunas;
        t.piso += cada[i].tempo;
    }
    std::stable_sort(textos.begin(), textos.end(), [](const Texto &a, const Texto &b) { return a.vezes > b.vezes; });
    std::printf("executions per statement text: %zu texts for %zu statements\n", textos.size(), instrucoes.size());
    std::printf("  %8s %7s %9s %9s  %s\n", "times", "columns", "floor s", "floor cpu", "statement");
    for (const Texto &t : textos)
        std::printf("  %8d %7d %9.3f %9.3f  %s\n", t.vezes, t.colunas, t.piso.parede, t.piso.cpu,
                    qPrintable(t.sql.simplified().left(160)));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv); // the window that gives the run its choices
    const Bench::Argumentos args = Bench::Argumentos::Le(QCoreApplication::arguments(), 5, {QStringLiteral("--guarda"), QStringLiteral("--lentas")});
    const int escala = args.escala, rodadas = args.rodadas;
    const QString banco = args.banco, entidade = args.entidade;
    const QString guarda = args.opcoes.count(QStringLiteral("--guarda")) ? args.opcoes.at(QStringLiteral("--guarda")) : QString();
    const int lentas = args.opcoes.count(QStringLiteral("--lentas")) ? args.opcoes.at(QStringLiteral("--lentas")).toInt() : 0;

    QTemporaryDir prog;
    const QString root = prog.path() + QLatin1Char('/');
    if (!Bench::PreparaPrograma(root, banco, escala))
        return 1;
    Bench::Programa programa(root);
    RegistraTodosGeradores();
    InstalaTabelasZelbo();
    Bench::MostraCaixas();

    std::vector<Bench::Instrucao> instrucoes;
    Bench::Serie tempoRun, tempoPiso;
    QString digesto;
    qint64 linhasPiso = 0;
    // The window the user chooses in is open before the run: built once
    // here, what it holds is part of the program the run starts from.
    Bench::EscolhasDoUsuario(entidade, root);
    const long base = Bench::MemoriaKb("VmRSS");
    long pico = 0;

    std::printf("\n%-6s %s  %s\n", "round", Bench::CabecalhoTempos("run").c_str(), "files");
    // Round 0 warms the database's cache and records the statements; it is
    // not counted.
    for (int r = 0; r <= rodadas; ++r) {
        QTemporaryDir saida;
        const TEscolhasExecucao e = Bench::EscolhasDoUsuario(entidade, saida.path());

        Bench::ZeraPico();
        const Bench::Cronometro t;
        TResumoExecucao resumo;
        QStringList comErros;
        int escritos = 0;
        const auto roda = [&] {
            TExecucao execucao;
            resumo = execucao.Executa(e);
            for (const TLinhaArquivo &l : execucao.Geracao().Linhas()) {
                if (l.Imagem == 0)
                    comErros << l.Arquivo + QStringLiteral(" (") + l.Status.trimmed() + QLatin1Char(')');
                else if (l.Imagem == 1 || l.Imagem == 4)
                    ++escritos;
            }
        };
        if (r == 0)
            instrucoes = Bench::Rastreia(roda);
        else
            roda();
        const Bench::Tempo tRun = t.Decorrido();
        pico = std::max(pico, Bench::MemoriaKb("VmHWM") - base);
        if (resumo.fim != TResumoExecucao::Fim::Concluida) {
            std::fprintf(stderr, "a rodada %d não chegou ao fim da cadeia\n", r);
            return 1;
        }
        const QString d = Bench::DigestoDaPasta(e.Caminho);
        if (r == 0)
            digesto = d;
        if (!guarda.isEmpty()) {
            const QString pasta = guarda + QLatin1Char('/') + QString::number(r);
            QDir().mkpath(pasta);
            QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), e.Caminho + QLatin1Char('.'),
                                                     root + QStringLiteral("LOG_ERROS.XML"), pasta});
        }

        std::vector<Bench::PisoDaInstrucao> cada;
        const Bench::Tempo tPiso = Bench::PisoDasInstrucoes(instrucoes, &linhasPiso, lentas > 0 && r == 0 ? &cada : nullptr);
        std::printf("%-6s %s  %s%s\n", r ? qPrintable(QString::number(r)) : "warm",
                    Bench::ColunasTempos(tPiso, tRun).c_str(), qPrintable(d), d == digesto ? "" : "  (DIFFERS)");
        if (r == 0) {
            std::printf("       %d files written", escritos);
            if (!comErros.isEmpty())
                std::printf("; not written, with errors: %s", qPrintable(comErros.join(QStringLiteral(", "))));
            std::printf("\n");
        }
        if (!cada.empty()) {
            ImprimeLentas(instrucoes, cada, lentas);
            ImprimeExecucoes(instrucoes, cada);
        }
        if (r > 0) {
            tempoRun.Mais(tRun);
            tempoPiso.Mais(tPiso);
        }
        std::fflush(stdout);
    }

    std::printf("\nstatements       %zu sent by a run, %lld rows fetched by the floor\n\n", instrucoes.size(),
                static_cast<long long>(linhasPiso));
    Bench::ImprimeRodadas("floor", "run", tempoPiso, tempoRun);
    if (banco.isEmpty()) {
        const Bench::Tempo run = tempoRun.Menor();
        std::printf("per commitment   %.2f us, %.2f us of processor (the best run)\n", run.parede / escala * 1e6,
                    run.cpu / escala * 1e6);
    }
    std::printf("peak memory      %ld kB above the connected program\n", pico);
    return 0;
}
