// The statutory annexes over a large municipality: each annex printed to the
// page model and to PDF, against the time its own query takes to be fetched
// through the database driver with nothing laid out.
//
//   bench_anexos [commitments ...] [--db FILE]
//
// Without arguments it runs 50,000 and 200,000 commitments, each in a
// process of its own, and compares the time per page of the two. For each
// size it builds the synthetic municipality (scripts/make-db --scale N, in a
// temporary folder; with --db it works on a copy of a database built so) and
// times, best of five, on the wall clock and (the row below, "cpu") in
// processor seconds of the process (the embedded database engine's threads
// included), for every case:
//   floor   the annex's query, with the values the print binds, run and every
//           row fetched, every column read;
//   data    the print up to its report: the client row and the period, the
//           rows into the annex's dataset (one query, no look-ups per row),
//           the header's entity row, the report's bands; "fixed" is the part
//           of it that does not depend on the rows (the client row read
//           twice and the entity row, as the print protocol reads them), and
//           data/f compares the rest with the floor;
//   layout  the report laid out into the page model;
//   pdf     the page model written as a PDF file;
// and the resident memory the case took above what the process held before
// it: after the data step (the rows), what the layout added (the page model),
// and the peak of the whole case, beside 0.15 MB a page. Then the floor
// against the data step less its fixed part, all cases together, as the
// minimum, median and maximum over the rounds.
#include "MedicaoBench.h"
#include "app/BaseDados.h"
#include "platform/AppDirs.h"
#include "platform/Report.h"
#include "platform/ui/ReportRender.h"
#include "reports/Anexo.h"
#include "reports/RegistroAnexos.h"
#include "reports/ui/JanelasAnexos.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

using Bench::MemoriaKb;
using Bench::Piso;
using Bench::ZeraPico;

struct Caso {
    const char *nome;
    int item;
    const char *mes;
};

const Caso kCasos[] = {
    {"IX advances, March", ItensAnexo::IX, "03"},
    {"X per diems, March", ItensAnexo::X, "03"},
    {"XVIII contracts, March", ItensAnexo::XVIII, "03"},
    {"XIX amendments, March", ItensAnexo::XIX, "03"},
    {"XXVI assets, March", ItensAnexo::XXVI, "03"},
    {"XXVIII banks, March", ItensAnexo::XXVIII, "03"},
    {"XXVIII banks, December", ItensAnexo::XXVIII, "12"},
    {"statement, March", ItensAnexo::Termo, "03"},
    {"statement, December", ItensAnexo::Termo, "12"},
};

struct Medida {
    int linhas = 0, paginas = 0;
    Bench::Serie piso, dados, fixo, resto, layout, pdf; // one time a round; `resto` the data less the fixed part
    long linhasKb = 0, modeloKb = 0, picoKb = 0; // resident memory the rows, the page model and the whole case took
};

const int kRodadas = 5;

Medida mede(const Caso &c, const QString &pasta)
{
    Medida m;
    const DescricaoAnexo *d = RegistroAnexos::Descricao(c.item);
    if (!d)
        return m;
    ContextoAnexo ctx;
    ctx.CodEMP = QStringLiteral("0");
    ctx.MesATU = QString::fromLatin1(c.mes);
    const long antes = MemoriaKb("VmRSS");
    ZeraPico();
    for (int rodada = 0; rodada < kRodadas; ++rodada) {
        Bench::Tempo fixo;
        {
            ImpressaoAnexo imp(*d, ctx);
            imp.LePeriodo();
            SqlParams p;
            const QString sql = d->consulta(imp, p);
            m.piso.Mais(Piso(sql, p, &m.linhas));
            // The protocol's one-row reads: the client row and the header.
            const Bench::Cronometro t;
            imp.LePeriodo();
            DM->Retorna_Entidade(0);
            fixo = t.Decorrido();
            m.fixo.Mais(fixo);
        }
        ImpressaoAnexo imp(*d, ctx);
        Bench::Cronometro t;
        Report &rel = imp.Prepara();
        const Bench::Tempo dados = t.Decorrido();
        m.dados.Mais(dados);
        m.resto.Mais(dados - fixo);
        const long comLinhas = MemoriaKb("VmRSS");
        t.Reinicia();
        const ReportDocument doc = rel.generate();
        m.layout.Mais(t.Decorrido());
        if (rodada == 0) {
            m.linhasKb = comLinhas - antes;
            m.modeloKb = MemoriaKb("VmRSS") - comLinhas;
        }
        m.paginas = doc.pageCount();
        t.Reinicia();
        QString erro;
        if (!ReportRender::writePdf(doc, pasta + QStringLiteral("/anexo.pdf"), &erro))
            std::printf("  (PDF not written: %s)\n", qPrintable(erro));
        m.pdf.Mais(t.Decorrido());
        if (imp.CdsRel.RecordCount() != m.linhas)
            std::printf("  (dataset rows %d)\n", imp.CdsRel.RecordCount());
    }
    m.picoKb = MemoriaKb("VmHWM") - antes;
    return m;
}

int umTamanho(const QString &origem, int compromissos)
{
    QTemporaryDir pasta;
    const QString raiz = pasta.path() + QLatin1Char('/');
    if (!Bench::PreparaPrograma(raiz, origem, compromissos))
        return 1;
    Bench::Programa prog(raiz);
    RegistraAnexosDoPrograma();
    {
        QSqlQuery q = DM->Conexao.Exec(QStringLiteral("SELECT COUNT(*) FROM DESPES"));
        q.next();
        std::printf("commitments      %lld\n", q.value(0).toLongLong());
    }
    std::printf("resident memory  %ld kB after opening\n\n", MemoriaKb("VmRSS"));
    std::printf("%-24s %7s %6s %8s %8s %8s %8s %8s %6s %8s %8s %8s %8s %8s %8s\n", "case", "rows", "pages",
                "floor s", "data s", "fixed s", "layout s", "pdf s", "data/f", "lay ms/p", "pdf ms/p", "rows MB",
                "model MB", "peak MB", "0.15/p MB");
    Bench::Serie somaPiso, somaResto; // every case together, round by round
    for (const Caso &c : kCasos) {
        const Medida m = mede(c, pasta.path());
        somaPiso += m.piso;
        somaResto += m.resto;
        const double paginas = std::max(1, m.paginas);
        const Bench::Tempo piso = m.piso.Menor(), dados = m.dados.Menor(), fixo = m.fixo.Menor(),
                           layout = m.layout.Menor(), pdf = m.pdf.Menor();
        std::printf("%-24s %7d %6d %8.3f %8.3f %8.3f %8.3f %8.3f %6.2f %8.2f %8.2f %8.1f %8.1f %8.1f %8.1f\n", c.nome,
                    m.linhas, m.paginas, piso.parede, dados.parede, fixo.parede, layout.parede, pdf.parede,
                    Bench::Razao(dados.parede - fixo.parede, piso.parede), 1000 * layout.parede / paginas,
                    1000 * pdf.parede / paginas, m.linhasKb / 1024.0, m.modeloKb / 1024.0, m.picoKb / 1024.0,
                    0.15 * m.paginas);
        std::printf("%-24s %7s %6s %8.3f %8.3f %8.3f %8.3f %8.3f %6.2f %8.2f %8.2f\n", "  cpu", "", "", piso.cpu,
                    dados.cpu, fixo.cpu, layout.cpu, pdf.cpu, Bench::Razao(dados.cpu - fixo.cpu, piso.cpu),
                    1000 * layout.cpu / paginas, 1000 * pdf.cpu / paginas);
        // For the comparison between sizes.
        std::printf("RESULT %d %.4f %.4f %.4f %.4f\n", c.item, 1000 * layout.parede / paginas,
                    1000 * pdf.parede / paginas, 1000 * layout.cpu / paginas, 1000 * pdf.cpu / paginas);
        std::fflush(stdout);
    }
    std::printf("\nthe floor against the data step less its fixed part, every case together\n");
    Bench::ImprimeRodadas("floor", "data-fixed", somaPiso, somaResto);
    std::printf("\npeak resident memory of the process %ld kB\n", MemoriaKb("VmHWM"));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString origem;
    QList<int> tamanhos;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--db") && i + 1 < argc)
            origem = QString::fromLocal8Bit(argv[++i]);
        else
            tamanhos << a.toInt();
    }
    if (!origem.isEmpty() || tamanhos.size() == 1)
        return umTamanho(origem, tamanhos.value(0));

    // Several sizes: one process each, then the time per page compared.
    if (tamanhos.isEmpty())
        tamanhos = {50000, 200000};
    struct PorPagina {
        double layout, pdf, layoutCpu, pdfCpu; // ms a page
    };
    std::map<int, std::vector<PorPagina>> porPagina; // item -> per size
    for (int n : tamanhos) {
        std::printf("=== %d commitments\n", n);
        std::fflush(stdout);
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QCoreApplication::applicationFilePath(), {QString::number(n)});
        p.waitForFinished(-1);
        const QString saida = QString::fromLocal8Bit(p.readAllStandardOutput());
        for (const QString &l : saida.split(QLatin1Char('\n'))) {
            if (l.startsWith(QLatin1String("RESULT "))) {
                const QStringList c = l.split(QLatin1Char(' '));
                porPagina[c.value(1).toInt()].push_back(
                    {c.value(2).toDouble(), c.value(3).toDouble(), c.value(4).toDouble(), c.value(5).toDouble()});
            } else {
                std::printf("%s\n", qPrintable(l));
            }
        }
        if (p.exitCode() != 0)
            return p.exitCode();
    }
    std::printf("=== time per page, largest against smallest size\n");
    for (const Caso &c : kCasos) {
        const auto &v = porPagina[c.item];
        if (v.size() < 2)
            continue;
        std::printf("%-24s layout %+6.1f %% (cpu %+6.1f %%)   pdf %+6.1f %% (cpu %+6.1f %%)\n", c.nome,
                    100 * (v.back().layout / v.front().layout - 1), 100 * (v.back().layoutCpu / v.front().layoutCpu - 1),
                    100 * (v.back().pdf / v.front().pdf - 1), 100 * (v.back().pdfCpu / v.front().pdfCpu - 1));
    }
    return 0;
}
