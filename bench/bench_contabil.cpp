// The ledger files over a large municipality: the daily accounting entries
// and the ledger movement of one month, against the time their own source
// queries take to be fetched through the database driver with nothing
// written.
//
//   bench_contabil [commitments] [--db FILE] [--mes MM] [--rodadas R]
//
// Without --db it builds the synthetic municipality (scripts/make-db --scale
// N, default 200,000 commitments, whose ledger db/contabil/scale.sql fills
// with the settlements and payments: about five and a half diary lines per
// commitment in all), in a temporary folder; with --db it works on a copy of a database built so.
// For each case it times, in R rounds (three unless said):
//   generator  the run's database checks of a monthly load, then the
//              generator through the engine: the diary put in order (daily
//              entries), the query, the layout rows, the XML data packet and
//              its MD5;
//   floor      every statement the generator side sent (checks,
//              renumbering, the source query) run again with every row
//              fetched and every column read, nothing written;
// and prints the best of the rounds and their ratio, on the wall clock and in
// processor seconds of the process (the embedded database engine's threads
// included), then the minimum, median and maximum over the rounds of the
// four cases together. Peak memory is the process's high-water mark of
// resident memory (the embedded database engine and its page cache
// included).
#include "platform/AppDirs.h"
#include "app/BaseDados.h"
#include "engine/Arquivo.h"
#include "engine/Execucao.h"
#include "engine/Geracao.h"
#include "engine/Geradores.h"
#include "generators/contabil/GeradoresContabil.h"
#include "engine/uDadosZelbo2016.h"
#include "MedicaoBench.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

struct Caso {
    const char *nome;
    QString metodo;
    QString arquivo;
    QString entidade;
    bool fimDoPeriodo;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const Bench::Argumentos args = Bench::Argumentos::Le(app.arguments(), 3);
    const int compromissos = args.escala;
    const QString origem = args.banco, mes = args.mes;

    QTemporaryDir prog;
    const QString root = prog.path() + QLatin1Char('/');
    if (!Bench::PreparaPrograma(root, origem, compromissos))
        return 1;

    AppDirs::setProgramDir(root);
    TDM dm;
    DM = &dm;
    DM->Conexao.Open();
    TDMZelbo2016 dmz;
    RegistraGeradoresContabil();
    Bench::MostraCaixas();
    {
        QSqlQuery q = DM->Conexao.Exec(QStringLiteral("SELECT COUNT(*) FROM CONDIA_QZV"));
        q.next();
        std::printf("diary lines      %lld\n", q.value(0).toLongLong());
    }
    const long rssInicio = Bench::MemoriaKb("VmRSS");

    static const char *meses[] = {"JANEIRO", "FEVEREIRO", "MARÇO", "ABRIL", "MAIO", "JUNHO",
                                  "JULHO", "AGOSTO", "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
    QTemporaryDir saida;
    const auto valores = [&](const Caso &c) {
        TValoresExecucao v;
        v.Ano = QStringLiteral("2016");
        v.Mes = mes;
        v.Dia = QString::number(QDate(2016, mes.toInt(), 1).daysInMonth());
        v.Bimestre = QStringLiteral("0") + QString::number((mes.toInt() + 1) / 2);
        v.TipoPasta = QStringLiteral("CARGA MENSAL");
        v.MesItem = mes + QStringLiteral(" - ") + QString::fromUtf8(meses[mes.toInt() - 1]);
        v.Caminho = saida.path() + QLatin1Char('/');
        v.PathZelbo = QStringLiteral(QZVQX_SOURCE_DIR "/data/zelbo/");
        v.Entidade = c.entidade;
        v.DataFinalPeriodo = c.fimDoPeriodo;
        return v;
    };
    const QString diario = QStringLiteral("LANCAMENTO_CONTABIL_DIARIO_QZV");
    const QString movimento = QStringLiteral("MOVIMENTO_CONTA_CONTABIL_QZVQX");
    const Caso casos[] = {
        {"daily entries, entity 1", diario, diario, QStringLiteral("1"), true},
        {"daily entries, every entity", diario, diario, QStringLiteral("0"), true},
        {"ledger movement, entity 1, posting dates", QStringLiteral("MOVIMENTO_CONTA_CONTABIL_QZVQX_NOVO"), movimento,
         QStringLiteral("1"), false},
        {"ledger movement, every entity, end of month", QStringLiteral("MOVIMENTO_CONTA_CONTABIL_QZVQX_NOVO"), movimento,
         QStringLiteral("0"), true},
    };

    std::printf("month            %s, best of %d\n\n", qPrintable(mes), args.rodadas);
    std::printf("%-46s %9s %s %12s\n", "case", "rows", Bench::CabecalhoTempos("gen").c_str(), "file bytes");
    double piorRazao = 0, piorRazaoCpu = 0;
    Bench::Serie totalBusca, totalGerador; // the four cases together, round by round
    for (const Caso &c : casos) {
        const TValoresExecucao v = valores(c);
        Bench::Serie tBusca, tGerador;
        int linhas = 0, registros = 0;
        qint64 bytes = 0;
        std::vector<Bench::Instrucao> instrucoes;
        for (int rodada = 0; rodada < args.rodadas; ++rodada) {
            // The generator as a monthly run makes it: the run's database
            // checks, then the file (the diary put in order first).
            TGeracao g;
            g.Inicia(v, TSelecaoArquivos::Todos({c.arquivo}));
            const Bench::Cronometro t;
            const auto roda = [&] {
                TExecucao verificacoes;
                verificacoes.VerificacoesDaCargaMensal(mes.toInt(), c.entidade);
                ExecutaGerador(c.metodo, g);
            };
            if (rodada == 0)
                instrucoes = Bench::Rastreia(roda);
            else
                roda();
            tGerador.Mais(t.Decorrido());
            registros = g.Linhas().empty() ? 0 : g.Linhas().front().Registros.toInt();
            if (g.ErrosGeral > 0)
                std::printf("  (%d error rows logged: the file was not written)\n", g.ErrosGeral);
            bytes = QFileInfo(g.CaminhoArquivo(c.arquivo + QStringLiteral(".XML"))).size();
            g.Termina();
            // The floor: every statement of the checks and the file
            // (renumbering included) again, every row fetched.
            qint64 n = 0;
            tBusca.Mais(Bench::PisoDasInstrucoes(instrucoes, &n));
            linhas = int(n);
        }
        totalBusca += tBusca;
        totalGerador += tGerador;
        const Bench::Tempo busca = tBusca.Menor(), gerador = tGerador.Menor();
        piorRazao = std::max(piorRazao, Bench::Razao(gerador.parede, busca.parede));
        piorRazaoCpu = std::max(piorRazaoCpu, Bench::Razao(gerador.cpu, busca.cpu));
        std::printf("%-46s %9d %s %12lld\n", c.nome, linhas, Bench::ColunasTempos(busca, gerador).c_str(),
                    static_cast<long long>(bytes));
        if (registros != linhas && c.metodo == diario)
            std::printf("  (file rows %d)\n", registros);
        std::fflush(stdout);
    }
    std::printf("\nworst ratio      %.2f, in processor time %.2f\n", piorRazao, piorRazaoCpu);
    std::printf("\nthe four cases together\n");
    Bench::ImprimeRodadas("floor", "generators", totalBusca, totalGerador);
    std::printf("resident memory  %ld kB after opening, peak %ld kB\n", rssInicio, Bench::MemoriaKb("VmHWM"));
    return 0;
}
