// The expenditure files of a monthly run over a large municipality: the
// eleven commitment, settlement, invoice and payment generators of March
// against their floor, the same source queries run and every row fetched
// through the driver with nothing written.
//
//   bench_despesa [N] [--db FILE] [--entidade E] [--mes MM] [--sem-pdf] [--rodadas R] [--mostra-sql]
//
// Builds a database with scripts/make-db --scale N (default 200,000
// commitments) in a temporary program folder, or copies FILE when given.
// Unless --sem-pdf, the invoice PDFs of the month are placed in the data
// folder's NOTAS, as a municipality that keeps them would have them, so
// the run copies them beside the layout files. --mostra-sql prints the
// eleven queries with their parameters and stops. Prints, per generator and
// for the whole run, the floor, the generators' time and their ratio, and
// the peak memory of the run against the largest file it writes.
#include "Bancada.h"
#include "platform/AppDirs.h"
#include "app/BaseDados.h"
#include "app/Caminho.h"
#include "engine/Geracao.h"
#include "engine/Geradores.h"
#include "generators/despesa/GeradoresDespesa.h"
#include "engine/uDadosZelbo2016.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

using Bancada::statusKb;
using Bancada::zeraPico;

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
    v.GerarSemRegistros = true;
    return v;
}

TSelecaoArquivos selecao()
{
    QStringList nomes;
    for (const QString &m : MetodosDespesa())
        nomes << m;
    return TSelecaoArquivos::Todos(nomes);
}

// The floor of one generator: its query run and every value of every row
// read, as the engine's cursor reads them.
double piso(const QString &metodo, const TGeracao &g, int *linhas)
{
    const TConsulta c = ConsultaDoGerador(metodo, g);
    QElapsedTimer t;
    t.start();
    QSqlQuery q(DM->Conexao.db());
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (!q.prepare(c.sql)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(metodo), qPrintable(SqlConnection::errorText(q.lastError())));
        std::exit(1);
    }
    for (const SqlParam &p : c.params)
        q.bindValue(QLatin1Char(':') + p.name, p.value);
    if (!q.exec()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(metodo), qPrintable(SqlConnection::errorText(q.lastError())));
        std::exit(1);
    }
    const int n = q.record().count();
    int count = 0;
    qsizetype sink = 0;
    while (q.next()) {
        for (int i = 0; i < n; ++i)
            sink += q.value(i).toString().size();
        ++count;
    }
    *linhas = count;
    if (sink < 0)
        std::printf("?");
    return t.nsecsElapsed() / 1e9;
}

// Times each generator of a chain through an observer that sees the files
// open and close.
class Relogio : public TObservadorGeracao {
public:
    std::map<QString, double> tempos;
    void LinhaAdicionada(int, const TLinhaArquivo &l) override
    {
        m_atual = l.Arquivo;
        m_t.start();
    }
    void LinhaAlterada(int, const TLinhaArquivo &l) override
    {
        if (l.Imagem != 3 && l.Arquivo == m_atual)
            tempos[m_atual] = m_t.nsecsElapsed() / 1e9;
    }

private:
    QString m_atual;
    QElapsedTimer m_t;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int escala = 200000, rodadas = 3;
    QString banco, entidade = QStringLiteral("1"), mes = QStringLiteral("03");
    bool comPdf = true, mostraSql = false;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString a = args.at(i);
        if (a == QLatin1String("--db") && i + 1 < args.size())
            banco = args.at(++i);
        else if (a == QLatin1String("--entidade") && i + 1 < args.size())
            entidade = args.at(++i);
        else if (a == QLatin1String("--mes") && i + 1 < args.size())
            mes = args.at(++i).rightJustified(2, QLatin1Char('0'));
        else if (a == QLatin1String("--rodadas") && i + 1 < args.size())
            rodadas = std::max(1, args.at(++i).toInt());
        else if (a == QLatin1String("--sem-pdf"))
            comPdf = false;
        else if (a == QLatin1String("--mostra-sql"))
            mostraSql = true;
        else
            escala = a.toInt();
    }

    if (mostraSql) {
        QTemporaryDir vazio;
        AppDirs::setProgramDir(vazio.path() + QLatin1Char('/'));
        TDM dm;
        DM = &dm;
        TGeracao g;
        TSelecaoArquivos nenhum;
        g.Inicia(valores(QStringLiteral("/tmp"), mes, entidade), nenhum);
        for (const QString &m : MetodosDespesa()) {
            const TConsulta c = ConsultaDoGerador(m, g);
            std::printf("-- %s\n", qPrintable(m));
            for (const SqlParam &p : c.params)
                std::printf("--   :%s = %s\n", qPrintable(p.name), qPrintable(p.value.toString()));
            std::printf("%s;\n\n", qPrintable(c.sql));
        }
        g.Termina();
        DM = nullptr;
        return 0;
    }

    QTemporaryDir prog;
    const QString root = prog.path() + QLatin1Char('/');
    QDir(root).mkpath(QStringLiteral("ARQ2016"));
    {
        QFile ini(root + QStringLiteral("ZUNT.INI"));
        ini.open(QIODevice::WriteOnly);
        ini.write(QStringLiteral("[ZUNT]\r\nAno=2016\r\nCaminho_Base_Dados=%1\r\n").arg(root).toUtf8());
    }
    const QString destino = root + QStringLiteral("ARQ2016/ZUNT2016.FDB");
    QElapsedTimer preparo;
    preparo.start();
    if (!banco.isEmpty()) {
        if (!QFile::copy(banco, destino)) {
            std::fprintf(stderr, "não foi possível copiar %s\n", qPrintable(banco));
            return 1;
        }
        QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
        std::printf("database         copied from %s\n", qPrintable(banco));
    } else {
        std::printf("building         scripts/make-db --scale %d ...\n", escala);
        std::fflush(stdout);
        if (QProcess::execute(QStringLiteral(QZVQX_SOURCE_DIR "/scripts/make-db"),
                              {destino, QStringLiteral("--scale"), QString::number(escala)}) != 0) {
            std::fprintf(stderr, "make-db falhou\n");
            return 1;
        }
        std::printf("database         built in %.1f s\n", preparo.nsecsElapsed() / 1e9);
    }

    AppDirs::setProgramDir(root);
    TDM dm;
    DM = &dm;
    DM->Conexao.Open();
    TDMZelbo2016 dmz;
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
                           "AND EXTRACT(MONTH FROM B.DATAE) = :MES"),
            {{QStringLiteral("MES"), mes.toInt()}});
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
    // Warm the database cache once through each side.
    {
        TGeracao g;
        g.Inicia(v, selecao());
        int n = 0;
        for (const QString &m : MetodosDespesa())
            piso(m, g, &n);
        ExecutaCadeia(QStringList(MetodosDespesa().begin(), MetodosDespesa().end()), g);
        g.Termina();
    }

    std::printf("warmed up        after %.1f s\n", preparo.nsecsElapsed() / 1e9);
    std::fflush(stdout);
    std::map<QString, double> melhorPiso, melhorGerador;
    std::map<QString, int> linhas;
    double pisoTotal = 1e9, geradorTotal = 1e9;
    long picoCadeia = 0, base = 0, retido = 0;
    for (int r = 0; r < rodadas; ++r) {
        TGeracao g;
        g.Inicia(v, selecao());
        double soma = 0;
        for (const QString &m : MetodosDespesa()) {
            int n = 0;
            const double s = piso(m, g, &n);
            soma += s;
            linhas[m] = n;
            melhorPiso[m] = r == 0 ? s : std::min(melhorPiso[m], s);
        }
        pisoTotal = std::min(pisoTotal, soma);
        g.Termina();

        // Into an output folder of its own, as a first run of the month.
        QTemporaryDir saidaRodada;
        TGeracao ger;
        Relogio relogio;
        ger.SetObservador(&relogio);
        ger.Inicia(valores(saidaRodada.path(), mes, entidade), selecao());
        base = statusKb("VmRSS");
        zeraPico();
        QElapsedTimer t;
        t.start();
        ExecutaCadeia(QStringList(MetodosDespesa().begin(), MetodosDespesa().end()), ger);
        geradorTotal = std::min(geradorTotal, t.nsecsElapsed() / 1e9);
        picoCadeia = std::max(picoCadeia, statusKb("VmHWM") - base);
        retido = statusKb("VmRSS") - base;
        for (const auto &[arq, s] : relogio.tempos)
            melhorGerador[arq] = r == 0 ? s : std::min(melhorGerador[arq], s);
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
        long antes = statusKb("VmRSS");
        zeraPico();
        int n = 0;
        piso(m, g, &n);
        picoPiso[m] = statusKb("VmHWM") - antes;
        antes = statusKb("VmRSS");
        zeraPico();
        ExecutaGerador(m, g);
        picoArquivo[m] = statusKb("VmHWM") - antes;
        g.Termina();
    }

    TGeracao g;
    g.Inicia(v, selecao());
    std::printf("\nentity %s, month %s, best of %d\n", qPrintable(entidade), qPrintable(mes), rodadas);
    std::printf("%-30s %8s %8s %8s %6s %9s %10s %9s\n", "file", "rows", "floor s", "gen s", "ratio", "file KiB",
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
        const double p = melhorPiso[m], s = melhorGerador[arq];
        std::printf("%-30s %8d %8.3f %8.3f %6.2f %9.0f %10ld %9ld\n", qPrintable(m), linhas[m], p, s,
                    p > 0 ? s / p : 0.0, bytes / 1024.0, picoPiso[m], picoArquivo[m]);
    }
    std::printf("\nfloor (queries fetched)  %.3f s\n", pisoTotal);
    std::printf("generators (files written) %.3f s\n", geradorTotal);
    std::printf("ratio                    %.2f\n", geradorTotal / pisoTotal);
    std::printf("files written            %.0f KiB in all, the largest %.0f KiB\n", bytesTotal / 1024.0,
                maiorArquivo / 1024.0);
    std::printf("peak memory of the run   %ld KiB over %ld KiB resident before it; %ld KiB still held after it\n",
                picoCadeia, base, retido);
    std::printf("peak of the largest file alone %ld KiB; the files' peaks added up %ld KiB\n", maiorPico, somaPicos);
    std::printf("total time of this benchmark %.1f s\n", preparo.nsecsElapsed() / 1e9);
    g.Termina();
    return 0;
}
