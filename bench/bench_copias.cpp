// The copies of documents beside the layout files (the invoice PDFs of the
// invoice file, the digital documents) as the program makes them: K files of
// S KiB from a folder of the suite into the load type's folder through the
// copy routine the generators call, each whole or not at all. Each round
// copies into a new folder (a first run of the month) and then once more
// over those copies (the month run again: each old copy removed, then the
// new one made, as the invoice file does).
//
//   bench_copias [--arquivos K] [--kib S] [--rodadas R] [--pasta DIR]
//
// K 2000 and S 64 unless said; DIR is where the two folders are made (the
// temporary folder unless said: give one on the file system to measure).
// Prints each round's two times, then their minimum, median and maximum and
// the files and bytes per second of the median.
#include "MedicaoBench.h"

#include "app/Funcoes.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

// Copies every file of `origem` into `destino`; seconds. Ends the benchmark
// on a failure.
double copia(const QStringList &nomes, const QString &origem, const QString &destino)
{
    QElapsedTimer t;
    t.start();
    for (const QString &n : nomes) {
        QFile::remove(destino + n);
        QString motivo;
        if (!CopiandoArquivo(origem + n, destino + n, false, &motivo)) {
            std::fprintf(stderr, "%s\n", qPrintable(motivo));
            std::exit(1);
        }
    }
    return t.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const Bench::Argumentos args = Bench::Argumentos::Le(
        app.arguments(), 5, {QStringLiteral("--arquivos"), QStringLiteral("--kib"), QStringLiteral("--pasta")});
    const auto opcao = [&](const char *nome, const QString &padrao) {
        const auto it = args.opcoes.find(QLatin1String(nome));
        return it == args.opcoes.end() ? padrao : it->second;
    };
    const int arquivos = opcao("--arquivos", QStringLiteral("2000")).toInt();
    const int kib = opcao("--kib", QStringLiteral("64")).toInt();
    const QString pasta = opcao("--pasta", QDir::tempPath());

    QTemporaryDir origem(pasta + QStringLiteral("/bench_copias-XXXXXX"));
    if (!origem.isValid() || arquivos < 1 || kib < 0) {
        std::fprintf(stderr, "uso: bench_copias [--arquivos K] [--kib S] [--rodadas R] [--pasta DIR]\n");
        return 2;
    }
    const QString de = origem.path() + QLatin1Char('/');
    QStringList nomes;
    QByteArray bytes(kib * 1024, Qt::Uninitialized);
    for (int i = 0; i < arquivos; ++i) {
        nomes << QStringLiteral("NTFS%1.PDF").arg(i, 6, 10, QLatin1Char('0'));
        for (qsizetype b = 0; b < bytes.size(); ++b)
            bytes[b] = char((quint32(b + i) * 2654435761u) >> 13);
        QFile f(de + nomes.last());
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return 1;
    }
    std::printf("%d files of %d KiB in %s\n\n%-6s %10s %10s\n", arquivos, kib, qPrintable(pasta), "round",
                "new s", "again s");

    std::vector<double> novas, denovo;
    for (int r = 0; r <= args.rodadas; ++r) {
        QTemporaryDir destino(pasta + QStringLiteral("/bench_copias-XXXXXX"));
        const QString para = destino.path() + QLatin1Char('/');
        const double a = copia(nomes, de, para);
        const double b = copia(nomes, de, para);
        std::printf("%-6s %10.3f %10.3f\n", r ? qPrintable(QString::number(r)) : "warm", a, b);
        if (r > 0) {
            novas.push_back(a);
            denovo.push_back(b);
        }
    }
    std::printf("\n");
    Bench::ImprimeCabecalhoFaixa();
    Bench::ImprimeFaixa("new folder s", novas);
    Bench::ImprimeFaixa("over copies s", denovo);
    const double mediana = Bench::Faixa(novas).mediana;
    std::printf("new folder       %.0f files/s, %.1f MiB/s (median)\n", arquivos / mediana,
                arquivos * (kib / 1024.0) / mediana);
    return 0;
}
