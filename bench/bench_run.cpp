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
// run and the floor side by side and their ratio, then the best of the
// rounds and their spread, the time per commitment and the peak memory
// above the connected program with its generation window once built.
// --guarda keeps in DIR/<round> what each round wrote, with its log; --lentas
// lists the K slowest statements of the first floor (whole, with their
// values, in bench_run_lentas.txt of the current folder), each run once more
// alone to tell the pages it read from the database file and fetched from
// the engine's cache, and the plan the database chose.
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
#include <vector>

namespace {

double melhor(const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); }
double espalho(const std::vector<double> &v)
{
    return *std::max_element(v.begin(), v.end()) - *std::min_element(v.begin(), v.end());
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
    std::vector<double> tempoRun, tempoPiso;
    QString digesto;
    qint64 linhasPiso = 0;
    // The window the user chooses in is open before the run: built once
    // here, what it holds is part of the program the run starts from.
    Bench::EscolhasDoUsuario(entidade, root);
    const long base = Bench::MemoriaKb("VmRSS");
    long pico = 0;

    std::printf("\n%-6s %10s %10s %7s  %s\n", "round", "run s", "floor s", "ratio", "files");
    // Round 0 warms the database's cache and records the statements; it is
    // not counted.
    for (int r = 0; r <= rodadas; ++r) {
        QTemporaryDir saida;
        const TEscolhasExecucao e = Bench::EscolhasDoUsuario(entidade, saida.path());

        Bench::ZeraPico();
        QElapsedTimer t;
        t.start();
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
        const double tRun = t.nsecsElapsed() / 1e9;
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

        std::vector<double> cada;
        const double tPiso = Bench::PisoDasInstrucoes(instrucoes, &linhasPiso, lentas > 0 && r == 0 ? &cada : nullptr);
        if (!cada.empty()) {
            // The slowest statements of the floor, to tell where the time goes.
            std::vector<size_t> ordem(cada.size());
            for (size_t i = 0; i < ordem.size(); ++i)
                ordem[i] = i;
            std::sort(ordem.begin(), ordem.end(), [&](size_t a, size_t b) { return cada[a] > cada[b]; });
            QFile inteiras(QStringLiteral("bench_run_lentas.txt")); // the whole statements, with their values
            inteiras.open(QIODevice::WriteOnly | QIODevice::Text);
            QTextStream ts(&inteiras);
            Bench::PaginasDaConexao paginas;
            DM->Conexao.StartTransaction(); // the statements that change rows leave nothing
            for (size_t k = 0; k < ordem.size() && k < static_cast<size_t>(lentas); ++k) {
                const Bench::Instrucao &i = instrucoes[ordem[k]];
                const auto antes = paginas.Agora();
                int n = 0;
                Bench::Piso(i.sql, i.params, &n);
                const auto depois = paginas.Agora();
                const QString plano = Bench::Plano(Bench::Prepara(i.sql, i.params));
                std::printf("  %8.3f s  #%zu  pages read %lld, fetched %lld  %s\n", cada[ordem[k]], ordem[k],
                            static_cast<long long>(depois.lidas - antes.lidas),
                            static_cast<long long>(depois.buscadas - antes.buscadas),
                            qPrintable(i.sql.simplified().left(160)));
                ts << "-- " << cada[ordem[k]] << " s, #" << ordem[k] << ", alone again: pages read "
                   << depois.lidas - antes.lidas << ", fetched " << depois.buscadas - antes.buscadas << "\n";
                ts << "-- " << plano.simplified() << "\n";
                for (const auto &[nome, valor] : i.params)
                    ts << "--   :" << nome << " = " << valor.toString() << "\n";
                ts << i.sql << "\n\n";
            }
            DM->Conexao.Rollback();
        }
        std::printf("%-6s %10.3f %10.3f %7.2f  %s%s\n", r ? qPrintable(QString::number(r)) : "warm", tRun, tPiso,
                    tRun / tPiso, qPrintable(d), d == digesto ? "" : "  (DIFFERS)");
        if (r == 0) {
            std::printf("       %d files written", escritos);
            if (!comErros.isEmpty())
                std::printf("; not written, with errors: %s", qPrintable(comErros.join(QStringLiteral(", "))));
            std::printf("\n");
        }
        if (r > 0) {
            tempoRun.push_back(tRun);
            tempoPiso.push_back(tPiso);
        }
        std::fflush(stdout);
    }

    const double run = melhor(tempoRun), piso = melhor(tempoPiso);
    std::printf("\nstatements       %zu sent by a run, %lld rows fetched by the floor\n", instrucoes.size(),
                static_cast<long long>(linhasPiso));
    std::printf("run              best %.3f s, spread %.3f s\n", run, espalho(tempoRun));
    std::printf("floor            best %.3f s, spread %.3f s\n", piso, espalho(tempoPiso));
    std::printf("ratio            %.2f (best against best)\n", run / piso);
    if (banco.isEmpty())
        std::printf("per commitment   %.2f us\n", run / escala * 1e6);
    std::printf("peak memory      %ld kB above the connected program\n", pico);
    return 0;
}
