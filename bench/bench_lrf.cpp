// The LRF bimester files over a large municipality: the ten files of
// bimesters 2 and 6, for all entities and for one, against their floor, the
// same queries with the same values run and every row fetched through the
// driver with nothing written.
//
//   bench_lrf [N] [--db FILE] [--entidade E] [--rodadas R] [--mostra-sql]
//
// Builds a database with scripts/make-db --scale N (default 200,000) in a
// temporary program folder, or copies FILE when given, and indexes the
// commitments' allotment there when nothing does. --mostra-sql prints
// the queries of bimester 2 for the entity with their values and stops.
// Prints, per case and for the whole, the floor, the run's time (best of R)
// and their ratio, on the wall clock and in processor seconds of the process
// (the embedded database engine's threads included), the minimum, median
// and maximum of the whole over the rounds, and the peak memory of the runs
// against the largest file.
#include "app/BaseDados.h"
#include "platform/AppDirs.h"
#include "reports/lrf/ArquivosLRF.h"
#include "reports/lrf/GeracaoLRF.h"
#include "MedicaoBench.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Caso {
    int bimestre;
    QList<int> entidades;
    QString nome() const
    {
        return QStringLiteral("bimestre %1, %2")
            .arg(bimestre)
            .arg(entidades.isEmpty() ? QStringLiteral("todas") : QStringLiteral("entidade %1").arg(entidades.first()));
    }
};

LRF::Pedido pedido(const Caso &c, const QString &pasta)
{
    LRF::Pedido p;
    p.bimestre = c.bimestre;
    p.ano = 2016;
    p.pasta = pasta;
    p.entidades = c.entidades;
    p.arquivos = LRF::TodosArquivos();
    p.local = QLocale::c();
    return p;
}

// The floor of one case: every file's query run and every value of every
// row read through the driver.
Bench::Tempo piso(const Caso &c, int *linhas)
{
    const Bench::Cronometro t;
    const LRF::Periodos p = LRF::PeriodosDoBimestre(c.bimestre, 2016);
    int n = 0;
    qsizetype sink = 0;
    for (LRF::Arquivo a : LRF::TodosArquivos()) {
        if (!LRF::GeraArquivo(a))
            continue;
        const LRF::Consulta cons = LRF::ConsultaDoArquivo(a, p, c.entidades);
        QSqlQuery q = DM->Conexao.Exec(cons.sql, cons.params);
        const int colunas = q.record().count();
        while (q.next()) {
            for (int i = 0; i < colunas; ++i)
                sink += q.value(i).toString().size();
            ++n;
        }
    }
    *linhas = n;
    if (sink < 0)
        std::printf("?");
    return t.Decorrido();
}

struct Nada : LRF::Observador {};

Bench::Tempo gera(const Caso &c, const QString &pasta)
{
    Nada obs;
    const Bench::Cronometro t;
    const LRF::Resultado r = LRF::Gera(DM->Conexao, pedido(c, pasta), obs);
    if (r.erros) {
        std::fprintf(stderr, "%s: %d arquivo(s) com erro\n", qPrintable(c.nome()), r.erros);
        std::exit(1);
    }
    return t.Decorrido();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const Bench::Argumentos args = Bench::Argumentos::Le(app.arguments(), 3);
    const int escala = args.escala, rodadas = args.rodadas, entidade = args.entidade.toInt();
    const QString banco = args.banco;
    const bool mostraSql = args.mostraSql;

    if (mostraSql) {
        const LRF::Periodos p = LRF::PeriodosDoBimestre(2, 2016);
        for (LRF::Arquivo a : LRF::TodosArquivos())
            if (LRF::GeraArquivo(a))
                std::printf("%s;\n\n", qPrintable(LRF::TextoDaConsulta(a, LRF::ConsultaDoArquivo(a, p, {entidade}))));
        return 0;
    }

    QTemporaryDir prog;
    const QString root = prog.path() + QLatin1Char('/');
    QElapsedTimer preparo;
    preparo.start();
    if (!Bench::PreparaPrograma(root, banco, escala))
        return 1;

    AppDirs::setProgramDir(root);
    TDM dm;
    DM = &dm;
    DM->Conexao.Open();
    {
        // The commitments' allotment, indexed as a suite database indexes its
        // foreign keys (the scale script leaves it out for the expenditure
        // benchmark's sake).
        QSqlQuery q = DM->Conexao.Exec(QStringLiteral("SELECT COUNT(*) FROM RDB$INDEX_SEGMENTS S INNER JOIN "
                                                      "RDB$INDICES I ON I.RDB$INDEX_NAME = S.RDB$INDEX_NAME WHERE "
                                                      "I.RDB$RELATION_NAME = 'DESPES' AND S.RDB$FIELD_NAME = 'FICHA' "
                                                      "AND S.RDB$FIELD_POSITION = 0"));
        if (q.next() && q.value(0).toInt() == 0) {
            DM->Conexao.Exec(QStringLiteral("CREATE INDEX IDX_LRF_DESPES_FICHA_DATAE ON DESPES (FICHA, DATAE)"));
            std::printf("index            DESPES (FICHA, DATAE) made\n");
        }
    }

    const std::vector<Caso> casos = {{2, {}}, {2, {entidade}}, {6, {}}, {6, {entidade}}};
    // Warm the database cache once through each side.
    {
        QTemporaryDir saida;
        int n = 0;
        for (const Caso &c : casos) {
            piso(c, &n);
            gera(c, saida.path());
        }
    }
    std::printf("warmed up        after %.1f s\n", preparo.nsecsElapsed() / 1e9);
    std::fflush(stdout);

    std::vector<Bench::Serie> pisos(casos.size()), geras(casos.size()); // one time a round
    std::vector<int> linhas(casos.size());
    std::vector<qint64> maiorDoCaso(casos.size());
    long pico = 0, base = 0;
    for (int r = 0; r < rodadas; ++r) {
        for (size_t i = 0; i < casos.size(); ++i) {
            pisos[i].Mais(piso(casos[i], &linhas[i]));
            QTemporaryDir saida;
            base = Bench::MemoriaKb("VmRSS");
            Bench::ZeraPico();
            geras[i].Mais(gera(casos[i], saida.path()));
            pico = std::max(pico, Bench::MemoriaKb("VmHWM") - base);
            for (const QFileInfo &fi : QDir(saida.path()).entryInfoList(QDir::Files))
                maiorDoCaso[i] = std::max(maiorDoCaso[i], fi.size());
        }
    }

    std::printf("\nten files per case, best of %d\n", rodadas);
    std::printf("%-26s %8s %s %12s\n", "case", "rows", Bench::CabecalhoTempos("files").c_str(), "largest KiB");
    Bench::Serie somaPiso, somaGera; // the four cases together, round by round
    qint64 maior = 0;
    for (size_t i = 0; i < casos.size(); ++i) {
        somaPiso += pisos[i];
        somaGera += geras[i];
        maior = std::max(maior, maiorDoCaso[i]);
        std::printf("%-26s %8d %s %12.1f\n", qPrintable(casos[i].nome()), linhas[i],
                    Bench::ColunasTempos(pisos[i].Menor(), geras[i].Menor()).c_str(), maiorDoCaso[i] / 1024.0);
    }
    std::printf("\nthe floor (queries fetched) against the files written, the four cases together\n");
    Bench::ImprimeRodadas("floor", "files", somaPiso, somaGera);
    std::printf("largest file              %.1f KiB\n", maior / 1024.0);
    std::printf("peak memory of a run      %ld KiB over %ld KiB resident before it\n", pico, base);
    std::printf("total time of this benchmark %.1f s\n", preparo.nsecsElapsed() / 1e9);
    DM->Conexao.Close();
    DM = nullptr;
    return 0;
}
