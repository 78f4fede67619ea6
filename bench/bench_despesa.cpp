// The expenditure files of a monthly run over a large municipality: the
// run's database checks and the eleven commitment, settlement, invoice and
// payment generators of March against their floor, the same statements
// run and every row fetched through the driver with nothing written.
//
//   bench_despesa [N] [--db FILE] [--entidade E] [--mes MM] [--sem-pdf] [--rodadas R] [--mostra-sql]
//
// Builds a database with scripts/make-db --scale N (default 200,000
// commitments) in a temporary program folder, or copies FILE when given.
// Unless --sem-pdf, the invoice PDFs of the month are placed in the data
// folder's NOTAS, as a municipality that keeps them would have them, so
// the run copies them beside the layout files. --mostra-sql prints the
// eleven queries with their parameters and stops. Prints, per generator and
// for the whole run, the floor, the generators' time and their ratio (the
// best of R rounds, default 3, on the wall clock and in processor seconds of
// the process, the embedded database engine's threads included), the
// minimum, median and maximum of the whole run over the rounds, and the peak
// memory of the run against the largest file it writes.
#include "platform/AppDirs.h"
#include "app/BaseDados.h"
#include "app/Caminho.h"
#include "engine/Execucao.h"
#include "engine/Geracao.h"
#include "engine/Geradores.h"
#include "generators/despesa/GeradoresDespesa.h"
#include "MetodosDespesa.h"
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
#include <map>

namespace {

TValoresExecucao valores(const QString &saida, const QString &mes, const QString &entidade)
{
    static const char *meses[] = {"JANEIRO", "FEVEREIRO", "MARÇO", "ABRIL", "MAIO", "JUNHO",
                                  "JULHO", "AGOSTO", "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
    TValoresExecucao v;
    v.Ano = QStringLiteral("2016");
    v.Mes = mes;
    v.Dia = QStringLiteral("31");
    v.TipoPasta = QStringLiteral("CARGA MENSAL");
    v.MesItem = mes + QStringLiteral(" - ") + QString::fromUtf8(meses[mes.toInt() - 1]);
    v.Caminho = saida + QLatin1Char('/');
    v.Entidade = entidade;
    return v;
}

TSelecaoArquivos selecao()
{
    QStringList nomes;
    for (const QString &m : MetodosDespesa())
        nomes << m;
    return TSelecaoArquivos::Todos(nomes);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const Bench::Argumentos args = Bench::Argumentos::Le(app.arguments(), 3);
    const int escala = args.escala, rodadas = args.rodadas;
    const QString banco = args.banco, entidade = args.entidade, mes = args.mes;
    const bool comPdf = !args.chaves.contains(QStringLiteral("--sem-pdf")), mostraSql = args.mostraSql;

    if (mostraSql) {
        QTemporaryDir vazio;
        AppDirs::setProgramDir(vazio.path() + QLatin1Char('/'));
        TDM dm;
        DM = &dm;
        TGeracao g;
        TSelecaoArquivos nenhum;
        g.Inicia(valores(QStringLiteral("/tmp"), mes, entidade), nenhum);
        for (const QString &m : MetodosDespesa())
            Bench::MostraConsulta(m, g);
        g.Termina();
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
    RegistraGeradoresDespesa();
    QTemporaryDir saida;
    const TValoresExecucao v = valores(saida.path(), mes, entidade);

    if (comPdf) {
        // The month's invoice PDFs in the data folder, one small file each.
        const QString notas = NativePath(CaminhoDB(QStringLiteral("D"))) + QStringLiteral("NOTAS/");
        QDir().mkpath(notas);
        QSqlQuery q = DM->Conexao.Exec(
            QStringLiteral("SELECT DISTINCT A.NOTAFISCAL_PDF FROM NOTA A INNER JOIN VIEWLIQ B ON B.PKEMP = A.PKEMP "
                           "AND B.NUMSUB = A.NUMSUB WHERE A.NOTAFISCAL_PDF STARTING WITH 'NTFS' "
                           "AND B.DATAE >= :INICIO AND B.DATAE < :FIM"),
            {{QStringLiteral("INICIO"), QDate(2016, mes.toInt(), 1)},
             {QStringLiteral("FIM"), QDate(2016, mes.toInt(), 1).addMonths(1)}});
        const QByteArray pdf(12 * 1024, 'x');
        int n = 0;
        while (q.next()) {
            QFile f(notas + q.value(0).toString().trimmed());
            if (f.open(QIODevice::WriteOnly))
                f.write(pdf);
            ++n;
        }
        std::printf("invoice PDFs     %d of 12 KiB in NOTAS\n", n);
    } else {
        std::printf("invoice PDFs     none (each invoice logs its missing PDF)\n");
    }

    std::printf("prepared         in %.1f s\n", preparo.nsecsElapsed() / 1e9);
    std::fflush(stdout);
    // The database checks a monthly run makes before its chain, timed on
    // both sides with the files; their statements recorded for the floor.
    Bench::MostraCaixas();
    const auto verifica = [&] {
        TExecucao x;
        x.VerificacoesDaCargaMensal(mes.toInt(), entidade);
    };
    const std::vector<Bench::Instrucao> verificacoes = Bench::Rastreia(verifica);
    Bench::Serie tempoVerificacao, pisoVerificacao;
    // Warm the database cache once through each side.
    {
        TGeracao g;
        g.Inicia(v, selecao());
        int n = 0;
        for (const QString &m : MetodosDespesa())
            Bench::PisoDoGerador(m, g, &n);
        ExecutaCadeia(QStringList(MetodosDespesa().begin(), MetodosDespesa().end()), g);
        g.Termina();
    }

    std::printf("warmed up        after %.1f s\n", preparo.nsecsElapsed() / 1e9);
    std::fflush(stdout);
    std::map<QString, Bench::Serie> piso, gerador; // one time a round
    std::map<QString, int> linhas;
    Bench::Serie pisoTotal, geradorTotal;
    long picoCadeia = 0, base = 0, retido = 0;
    for (int r = 0; r < rodadas; ++r) {
        TGeracao g;
        g.Inicia(v, selecao());
        qint64 nv = 0;
        Bench::Tempo soma = Bench::PisoDasInstrucoes(verificacoes, &nv);
        pisoVerificacao.Mais(soma);
        for (const QString &m : MetodosDespesa()) {
            int n = 0;
            const Bench::Tempo s = Bench::PisoDoGerador(m, g, &n);
            soma += s;
            linhas[m] = n;
            piso[m].Mais(s);
        }
        pisoTotal.Mais(soma);
        g.Termina();

        // Into an output folder of its own, as a first run of the month.
        QTemporaryDir saidaRodada;
        TGeracao ger;
        Bench::Relogio relogio;
        ger.SetObservador(&relogio);
        ger.Inicia(valores(saidaRodada.path(), mes, entidade), selecao());
        base = Bench::MemoriaKb("VmRSS");
        Bench::ZeraPico();
        const Bench::Cronometro t;
        verifica();
        tempoVerificacao.Mais(t.Decorrido());
        ExecutaCadeia(QStringList(MetodosDespesa().begin(), MetodosDespesa().end()), ger);
        geradorTotal.Mais(t.Decorrido());
        picoCadeia = std::max(picoCadeia, Bench::MemoriaKb("VmHWM") - base);
        retido = Bench::MemoriaKb("VmRSS") - base;
        for (const QString &m : MetodosDespesa())
            gerador[m].Mais(relogio.tempos[m + QStringLiteral(".XML")]);
        ger.SetObservador(nullptr);
        ger.Termina();
    }

    // Each file alone: the memory it needs by itself, and the memory its
    // query alone needs (the database engine runs inside this process: its
    // sorts and page cache count too).
    std::map<QString, long> picoArquivo, picoPiso;
    for (const QString &m : MetodosDespesa()) {
        TGeracao g;
        g.Inicia(v, selecao());
        long antes = Bench::MemoriaKb("VmRSS");
        Bench::ZeraPico();
        int n = 0;
        Bench::PisoDoGerador(m, g, &n);
        picoPiso[m] = Bench::MemoriaKb("VmHWM") - antes;
        antes = Bench::MemoriaKb("VmRSS");
        Bench::ZeraPico();
        ExecutaGerador(m, g);
        picoArquivo[m] = Bench::MemoriaKb("VmHWM") - antes;
        g.Termina();
    }

    TGeracao g;
    g.Inicia(v, selecao());
    std::printf("\nentity %s, month %s, best of %d\n", qPrintable(entidade), qPrintable(mes), rodadas);
    std::printf("%-30s %8s %s %9s %10s %9s\n", "file", "rows", Bench::CabecalhoTempos("gen").c_str(), "file KiB",
                "floor peak", "gen peak");
    qint64 bytesTotal = 0, maiorArquivo = 0;
    long maiorPico = 0, somaPicos = 0;
    for (const QString &m : MetodosDespesa()) {
        const QString arq = m + QStringLiteral(".XML");
        const qint64 bytes = QFileInfo(g.CaminhoArquivo(arq)).size();
        bytesTotal += bytes;
        maiorArquivo = std::max(maiorArquivo, bytes);
        maiorPico = std::max(maiorPico, picoArquivo[m]);
        somaPicos += std::max(0L, picoArquivo[m]);
        std::printf("%-30s %8d %s %9.0f %10ld %9ld\n", qPrintable(m), linhas[m],
                    Bench::ColunasTempos(piso[m].Menor(), gerador[m].Menor()).c_str(), bytes / 1024.0, picoPiso[m],
                    picoArquivo[m]);
    }
    std::printf("%-30s %8zu %s\n", "(pre-run checks)", verificacoes.size(),
                Bench::ColunasTempos(pisoVerificacao.Menor(), tempoVerificacao.Menor()).c_str());
    std::printf("\nthe floor (checks and queries fetched) against the run (checks and files written)\n");
    Bench::ImprimeRodadas("floor", "generators", pisoTotal, geradorTotal);
    std::printf("files written            %.0f KiB in all, the largest %.0f KiB\n", bytesTotal / 1024.0,
                maiorArquivo / 1024.0);
    std::printf("peak memory of the run   %ld KiB over %ld KiB resident before it; %ld KiB still held after it\n",
                picoCadeia, base, retido);
    std::printf("peak of the largest file alone %ld KiB; the files' peaks added up %ld KiB\n", maiorPico, somaPicos);
    std::printf("total time of this benchmark %.1f s\n", preparo.nsecsElapsed() / 1e9);
    g.Termina();
    return 0;
}
