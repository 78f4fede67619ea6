// The revenue files over a large municipality: the March generators
// (forecast of the month, bank and cash collections, reimbursements, bank
// and cash reversals) and the January targets and disbursement schedule,
// against their floor, the same source queries run and every row fetched
// through the driver with nothing written.
//
//   bench_receita [N] [--db FILE] [--entidade E] [--rodadas R] [--mostra-sql]
//
// Builds a database with scripts/make-db --scale N (default 200,000: as
// many commitments and as many receipts, db/receita/scale.sql) in a
// temporary program folder, or copies FILE when given. --mostra-sql prints
// the eight queries with their parameters and stops. Prints, per generator
// and for the whole run, the floor, the generators' time and their ratio
// (best of R rounds, default 3, on the wall clock and in processor seconds
// of the process, the embedded database engine's threads included), the
// minimum, median and maximum of the whole over the rounds, and the peak
// memory of the run against the largest file it writes. Peak memory is the process's high-water mark of
// resident memory (the embedded database engine and its page cache
// included).
#include "platform/AppDirs.h"
#include "app/BaseDados.h"
#include "platform/ClientDataSet.h"
#include "engine/Geracao.h"
#include "engine/Geradores.h"
#include "generators/receita/GeradoresReceita.h"
#include "engine/uDadosZelbo2016.h"
#include "MedicaoBench.h"
#include "TabelasZelbo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace {

// One generator of the benchmark and the month it runs for.
struct Caso {
    const char *mes;
    const char *metodo;
    const char *arquivo;
};
const std::vector<Caso> kCasos = {
    {"03", "PREVISAO_RECEITA_NOVO", "PREVISAO_RECEITA"},
    {"03", "RECEITA_ARRECADADA_BCO", "RECEITA_ARRECADADA_BCO"},
    {"03", "RECEITA_ARRECADADA_OUTROS", "RECEITA_ARRECADADA_OUTROS"},
    {"03", "RECEITA_RESSARCIMENTO", "RECEITA_RESSARCIMENTO"},
    {"03", "ANULACAO_ESTORNO_REC_ARREC_BCO", "ANULACAO_ESTORNO_REC_ARREC_BCO"},
    {"03", "ANULACAO_ESTORNO_REC_ARREC_OTR", "ANULACAO_ESTORNO_REC_ARREC_OTR"},
    {"01", "LRF_META_ARRECADACAO", "LRF_META_ARRECADACAO"},
    {"01", "LRF_CRONOGRAMA_DESEMBOLSO", "LRF_CRONOGRAMA_DESEMBOLSO"},
};
const char *const kMeses[] = {"01", "03"};

TValoresExecucao valores(const QString &saida, const QString &mes, const QString &entidade)
{
    TValoresExecucao v;
    v.Ano = QStringLiteral("2016");
    v.Mes = mes;
    v.Dia = mes == QLatin1String("01") || mes == QLatin1String("03") ? QStringLiteral("31") : QStringLiteral("30");
    v.Bimestre = QStringLiteral("0") + QString::number((mes.toInt() + 1) / 2);
    v.TipoPasta = QStringLiteral("CARGA MENSAL");
    v.MesItem = mes == QLatin1String("01") ? QStringLiteral("01 - JANEIRO") : QStringLiteral("03 - MARÇO");
    v.Caminho = saida + QLatin1Char('/');
    v.PathZelbo = QStringLiteral(QZVQX_SOURCE_DIR "/data/zelbo/");
    v.Entidade = entidade;
    return v;
}

TSelecaoArquivos selecao()
{
    QStringList nomes;
    for (const Caso &c : kCasos)
        nomes << QLatin1String(c.arquivo);
    return TSelecaoArquivos::Todos(nomes);
}

QStringList metodosDoMes(const char *mes)
{
    QStringList m;
    for (const Caso &c : kCasos)
        if (qstrcmp(c.mes, mes) == 0)
            m << QLatin1String(c.metodo);
    return m;
}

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
        for (const char *mes : kMeses) {
            TGeracao g;
            TSelecaoArquivos nenhum;
            g.Inicia(valores(QStringLiteral("/tmp"), QLatin1String(mes), entidade), nenhum);
            for (const QString &m : metodosDoMes(mes))
                Bench::MostraConsulta(m, g, QStringLiteral(" (") + QLatin1String(mes) + QLatin1Char(')'));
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
    RegistraGeradoresReceita();
    // The hierarchy of the demonstration's revenue codes, as the program
    // fills it at start-up (the synthetic codes have theirs).
    InstalaTabelasZelbo();
    QSqlQuery contagem = DM->Conexao.Exec(QStringLiteral("SELECT COUNT(*) FROM RECEIT"));
    contagem.next();
    std::printf("receipts         %d\n", contagem.value(0).toInt());

    // Warm the database cache once through each side.
    for (const char *mes : kMeses) {
        QTemporaryDir saida;
        TGeracao g;
        g.Inicia(valores(saida.path(), QLatin1String(mes), entidade), selecao());
        int n = 0;
        for (const QString &m : metodosDoMes(mes))
            Bench::PisoDoGerador(m, g, &n);
        ExecutaCadeia(metodosDoMes(mes), g);
        g.Termina();
    }
    std::printf("warmed up        after %.1f s\n", preparo.nsecsElapsed() / 1e9);
    std::fflush(stdout);

    std::map<QString, Bench::Serie> piso, gerador; // per method, one time a round
    std::map<QString, int> linhas;
    Bench::Serie pisoTotal, geradorTotal;
    long picoCadeia = 0, base = 0;
    QTemporaryDir saidaFinal;
    for (int r = 0; r < rodadas; ++r) {
        Bench::Tempo somaPiso, somaGerador;
        long pico = 0;
        for (const char *mes : kMeses) {
            {
                TGeracao g;
                g.Inicia(valores(saidaFinal.path(), QLatin1String(mes), entidade), selecao());
                for (const QString &m : metodosDoMes(mes)) {
                    int n = 0;
                    const Bench::Tempo s = Bench::PisoDoGerador(m, g, &n);
                    somaPiso += s;
                    linhas[m] = n;
                    piso[m].Mais(s);
                }
                g.Termina();
            }
            // Into the output folder, as a run of the month writes it.
            TGeracao ger;
            Bench::Relogio relogio;
            ger.SetObservador(&relogio);
            ger.Inicia(valores(saidaFinal.path(), QLatin1String(mes), entidade), selecao());
            base = Bench::MemoriaKb("VmRSS");
            Bench::ZeraPico();
            const Bench::Cronometro t;
            ExecutaCadeia(metodosDoMes(mes), ger);
            somaGerador += t.Decorrido();
            pico = std::max(pico, Bench::MemoriaKb("VmHWM") - base);
            for (const Caso &c : kCasos)
                if (qstrcmp(c.mes, mes) == 0)
                    gerador[QLatin1String(c.metodo)].Mais(relogio.tempos[QLatin1String(c.arquivo) + QStringLiteral(".XML")]);
            ger.SetObservador(nullptr);
            ger.Termina();
        }
        pisoTotal.Mais(somaPiso);
        geradorTotal.Mais(somaGerador);
        picoCadeia = std::max(picoCadeia, pico);
    }

    // Each file alone: the memory it needs by itself, and the memory its
    // query alone needs.
    std::map<QString, long> picoArquivo, picoPiso;
    for (const Caso &c : kCasos) {
        QTemporaryDir saida;
        TGeracao g;
        g.Inicia(valores(saida.path(), QLatin1String(c.mes), entidade), selecao());
        long antes = Bench::MemoriaKb("VmRSS");
        Bench::ZeraPico();
        int n = 0;
        Bench::PisoDoGerador(QLatin1String(c.metodo), g, &n);
        picoPiso[QLatin1String(c.metodo)] = Bench::MemoriaKb("VmHWM") - antes;
        antes = Bench::MemoriaKb("VmRSS");
        Bench::ZeraPico();
        ExecutaGerador(QLatin1String(c.metodo), g);
        picoArquivo[QLatin1String(c.metodo)] = Bench::MemoriaKb("VmHWM") - antes;
        g.Termina();
    }

    std::printf("\nentity %s, March and January, best of %d\n", qPrintable(entidade), rodadas);
    std::printf("%-32s %3s %8s %s %9s %10s %9s\n", "generator", "mes", "rows", Bench::CabecalhoTempos("gen").c_str(),
                "file KiB", "floor peak", "gen peak");
    qint64 bytesTotal = 0, maiorArquivo = 0;
    long maiorPico = 0;
    for (const Caso &c : kCasos) {
        const QString m = QLatin1String(c.metodo);
        const QString arq = QLatin1String(c.arquivo) + QStringLiteral(".XML");
        TGeracao g;
        TSelecaoArquivos nenhum;
        g.Inicia(valores(saidaFinal.path(), QLatin1String(c.mes), entidade), nenhum);
        const qint64 bytes = QFileInfo(g.CaminhoArquivo(arq)).size();
        g.Termina();
        bytesTotal += bytes;
        maiorArquivo = std::max(maiorArquivo, bytes);
        maiorPico = std::max(maiorPico, picoArquivo[m]);
        std::printf("%-32s %3s %8d %s %9.0f %10ld %9ld\n", c.metodo, c.mes, linhas[m],
                    Bench::ColunasTempos(piso[m].Menor(), gerador[m].Menor()).c_str(), bytes / 1024.0, picoPiso[m],
                    picoArquivo[m]);
    }
    std::printf("\nthe floor (queries fetched) against the generators (files written), both months\n");
    Bench::ImprimeRodadas("floor", "generators", pisoTotal, geradorTotal);
    std::printf("files written              %.0f KiB in all, the largest %.0f KiB\n", bytesTotal / 1024.0,
                maiorArquivo / 1024.0);
    std::printf("peak memory of a run       %ld KiB over %ld KiB resident before it\n", picoCadeia, base);
    std::printf("peak of the largest file alone %ld KiB\n", maiorPico);
    std::printf("total time of this benchmark %.1f s\n", preparo.nsecsElapsed() / 1e9);
    return 0;
}
