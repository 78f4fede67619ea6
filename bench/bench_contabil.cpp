// The ledger files over a large municipality: the daily accounting entries
// and the ledger movement of one month, against the time their own source
// queries take to be fetched through the database driver with nothing
// written.
//
//   bench_contabil [commitments] [--db FILE] [--mes MM]
//
// Without --db it builds the synthetic municipality (scripts/make-db --scale
// N, default 200,000 commitments, whose ledger db/contabil/scale.sql fills
// with the settlements and payments: about five and a half diary lines per
// commitment in all), in a temporary folder; with --db it works on a copy of a database built so.
// For each case it times, best of three:
//   generator  the run's database checks of a monthly load, then the
//              generator through the engine: the diary put in order (daily
//              entries), the query, the layout rows, the XML data packet and
//              its MD5;
//   floor      every statement the generator side sent (checks,
//              renumbering, the source query) run again with every row
//              fetched and every column read, nothing written;
// and prints their ratio. Peak memory is the process's high-water mark of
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
#include <QElapsedTimer>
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

    std::printf("month            %s\n\n", qPrintable(mes));
    std::printf("%-46s %9s %9s %10s %8s %12s\n", "case", "rows", "floor s", "generator s", "ratio", "file bytes");
    double piorRazao = 0;
    for (const Caso &c : casos) {
        const TValoresExecucao v = valores(c);
        double tBusca = 1e9, tGerador = 1e9;
        int linhas = 0, registros = 0;
        qint64 bytes = 0;
        std::vector<Bench::Instrucao> instrucoes;
        for (int rodada = 0; rodada < 3; ++rodada) {
            // The generator as a monthly run makes it: the run's database
            // checks, then the file (the diary put in order first).
            TGeracao g;
            g.Inicia(v, TSelecaoArquivos::Todos({c.arquivo}));
            QElapsedTimer t;
            t.start();
            const auto roda = [&] {
                TExecucao verificacoes;
                verificacoes.VerificacoesDaCargaMensal(mes.toInt(), c.entidade);
                ExecutaGerador(c.metodo, g);
            };
            if (rodada == 0)
                instrucoes = Bench::Rastreia(roda);
            else
                roda();
            tGerador = std::min(tGerador, t.nsecsElapsed() / 1e9);
            registros = g.Linhas().empty() ? 0 : g.Linhas().front().Registros.toInt();
            if (g.ErrosGeral > 0)
                std::printf("  (%d error rows logged: the file was not written)\n", g.ErrosGeral);
            bytes = QFileInfo(g.CaminhoArquivo(c.arquivo + QStringLiteral(".XML"))).size();
            g.Termina();
            // The floor: every statement of the checks and the file
            // (renumbering included) again, every row fetched.
            qint64 n = 0;
            tBusca = std::min(tBusca, Bench::PisoDasInstrucoes(instrucoes, &n));
            linhas = int(n);
        }
        const double razao = tGerador / tBusca;
        piorRazao = std::max(piorRazao, razao);
        std::printf("%-46s %9d %9.3f %10.3f %8.2f %12lld\n", c.nome, linhas, tBusca, tGerador, razao,
                    static_cast<long long>(bytes));
        if (registros != linhas && c.metodo == diario)
            std::printf("  (file rows %d)\n", registros);
    }
    std::printf("\nworst ratio      %.2f\n", piorRazao);
    std::printf("resident memory  %ld kB after opening, peak %ld kB\n", rssInicio, Bench::MemoriaKb("VmHWM"));
    return 0;
}
