// The treasury files of monthly runs over a large municipality: the ten
// bank-account, movement, transfer and reconciliation generators of March
// and of December against their floor, the same source queries (CONCILIA
// included) run and every row fetched through the driver with nothing
// written.
//
//   bench_tesouraria [N] [--db FILE] [--entidade E] [--rodadas R] [--mostra-sql]
//
// Builds a database with scripts/make-db --scale N (default 200,000
// commitments) in a temporary program folder, or copies FILE when given.
// December's realized transfers read the ledger movement file of the run:
// it is written first, outside the times. --mostra-sql prints the queries
// of March with their parameters and stops. Prints, per month and
// generator, the floor, the generators' time and their ratio (the best of
// R rounds, default 3, on the wall clock and in processor seconds of the
// process, the embedded database engine's threads included), the minimum,
// median and maximum of the month's totals over the rounds, and the peak
// memory of each month's run against the largest file it writes.
#include "platform/AppDirs.h"
#include "app/BaseDados.h"
#include "engine/Geracao.h"
#include "engine/Geradores.h"
#include "generators/RegistroGeradores.h"
#include "generators/tesouraria/GeradoresTesouraria.h"
#include "engine/uDadosZelbo2016.h"
#include "MedicaoBench.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <map>

using namespace Bench;

namespace {

const QString kMovimentoContabil = QStringLiteral("MOVIMENTO_CONTA_CONTABIL_QZVQX_NOVO");

QStringList metodos()
{
    QStringList nomes;
    for (const QString &m : MetodosTesouraria())
        if (m != QLatin1String("TRANSFERENCIA_FINANCEIRA_PRVST"))
            nomes << m;
    // The forecast belongs to the planning pieces; it reads the schedule
    // whatever the month, so it is timed with the others.
    nomes << QStringLiteral("TRANSFERENCIA_FINANCEIRA_PRVST");
    return nomes;
}

TValoresExecucao valores(const QString &saida, const QString &mes, const QString &entidade)
{
    TValoresExecucao v;
    v.Ano = QStringLiteral("2016");
    v.Mes = mes;
    v.Dia = QStringLiteral("31"); // March and December
    v.TipoPasta = QStringLiteral("CARGA MENSAL");
    v.MesItem = mes + (mes == QLatin1String("12") ? QStringLiteral(" - DEZEMBRO") : QStringLiteral(" - MARÇO"));
    v.Caminho = saida + QLatin1Char('/');
    v.PathZelbo = QStringLiteral(QZVQX_SOURCE_DIR "/data/zelbo/");
    v.Entidade = entidade;
    v.Codqzv = entidade == QLatin1String("2") ? QStringLiteral("1102") : QStringLiteral("1101");
    return v;
}

TSelecaoArquivos selecao()
{
    QStringList nomes = metodos();
    nomes << QStringLiteral("MOVIMENTO_CONTA_CONTABIL_QZVQX");
    return TSelecaoArquivos::Todos(nomes);
}

struct Resultado {
    std::map<QString, Serie> piso, gerador; // one time a round
    std::map<QString, int> linhas;
    std::map<QString, qint64> bytes;
    Serie pisoTotal, geradorTotal; // one time a round
    long pico = 0, base = 0;
};

// The month's runs: the floor and the generators, `rodadas` rounds.
Resultado mede(const QString &mes, const QString &entidade, int rodadas)
{
    Resultado res;
    const QStringList nomes = metodos();
    for (int r = 0; r < rodadas; ++r) {
        QTemporaryDir pasta;
        TGeracao g;
        g.Inicia(valores(pasta.path(), mes, entidade), selecao());
        if (mes == QLatin1String("12"))
            ExecutaGerador(kMovimentoContabil, g);
        Tempo soma;
        for (const QString &m : nomes) {
            int n = 0;
            const Tempo s = PisoDoGerador(m, g, &n);
            soma += s;
            res.linhas[m] = n;
            res.piso[m].Mais(s);
        }
        res.pisoTotal.Mais(soma);

        Relogio relogio;
        g.SetObservador(&relogio);
        res.base = MemoriaKb("VmRSS");
        ZeraPico();
        const Cronometro t;
        ExecutaCadeia(nomes, g);
        res.geradorTotal.Mais(t.Decorrido());
        res.pico = std::max(res.pico, MemoriaKb("VmHWM") - res.base);
        g.SetObservador(nullptr);
        for (const QString &m : nomes) {
            res.gerador[m].Mais(relogio.tempos[m + QStringLiteral(".XML")]);
            res.bytes[m] = QFileInfo(g.CaminhoArquivo(m + QStringLiteral(".XML"))).size();
        }
        g.Termina();
    }
    return res;
}

void mostra(const QString &mes, const Resultado &res)
{
    std::printf("\nmonth %s\n", qPrintable(mes));
    std::printf("%-32s %8s %s %9s\n", "file", "rows", CabecalhoTempos("gen").c_str(), "file KiB");
    qint64 maior = 0;
    for (const QString &m : metodos()) {
        maior = std::max(maior, res.bytes.at(m));
        std::printf("%-32s %8d %s %9.0f\n", qPrintable(m), res.linhas.at(m),
                    ColunasTempos(res.piso.at(m).Menor(), res.gerador.at(m).Menor()).c_str(), res.bytes.at(m) / 1024.0);
    }
    std::printf("\nthe floor (queries fetched) against the generators (files written)\n");
    ImprimeRodadas("floor", "generators", res.pisoTotal, res.geradorTotal);
    std::printf("peak memory of the run     %ld KiB over %ld KiB resident; the largest file %.0f KiB\n", res.pico,
                res.base, maior / 1024.0);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const Bench::Argumentos args = Bench::Argumentos::Le(app.arguments(), 3);
    const int escala = args.escala, rodadas = args.rodadas;
    const QString banco = args.banco, entidade = args.entidade;
    const bool mostraSql = args.mostraSql;

    RegistraTodosGeradores();
    if (mostraSql) {
        QTemporaryDir vazio;
        AppDirs::setProgramDir(vazio.path() + QLatin1Char('/'));
        TDM dm;
        DM = &dm;
        TGeracao g;
        g.Inicia(valores(QStringLiteral("/tmp"), QStringLiteral("03"), entidade), TSelecaoArquivos());
        for (const QString &m : metodos())
            MostraConsulta(m, g);
        g.Termina();
        DM = nullptr;
        return 0;
    }

    QElapsedTimer preparo;
    preparo.start();
    QTemporaryDir prog;
    const QString root = prog.path() + QLatin1Char('/');
    if (!PreparaPrograma(root, banco, escala))
        return 1;
    Programa programa(root);
    {
        QSqlQuery q = DM->Conexao.Exec(QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM DESCON), (SELECT COUNT(*) FROM ORDCAI), (SELECT COUNT(*) FROM TRANSFERENCIA), "
            "(SELECT COUNT(*) FROM TRANSFENTIDADE), (SELECT COUNT(*) FROM CONCILIACAO) FROM RDB$DATABASE"));
        q.next();
        std::printf("treasury rows    %s accounts, %s orders, %s transfers, %s between entities, %s items\n",
                    qPrintable(q.value(0).toString()), qPrintable(q.value(1).toString()),
                    qPrintable(q.value(2).toString()), qPrintable(q.value(3).toString()),
                    qPrintable(q.value(4).toString()));
    }
    // Warm the database cache once through each side.
    mede(QStringLiteral("03"), entidade, 1);
    std::printf("warmed up        after %.1f s\n", preparo.nsecsElapsed() / 1e9);
    std::fflush(stdout);

    std::printf("\nentity %s, best of %d\n", qPrintable(entidade), rodadas);
    Serie pisoTotal, geradorTotal; // both months, round by round
    for (const QString &mes : {QStringLiteral("03"), QStringLiteral("12")}) {
        const Resultado r = mede(mes, entidade, rodadas);
        mostra(mes, r);
        pisoTotal += r.pisoTotal;
        geradorTotal += r.geradorTotal;
    }
    std::printf("\nboth months\n");
    ImprimeRodadas("floor", "generators", pisoTotal, geradorTotal);
    std::printf("total time of this benchmark %.1f s\n", preparo.nsecsElapsed() / 1e9);
    return 0;
}
