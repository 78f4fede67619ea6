// The copies of documents beside the layout files (the invoice PDFs of the
// invoice file, the digital documents) as the program makes them: K files of
// S KiB from a folder of the suite into the load type's folder through the
// copy routine the generators call, each whole or not at all. Each round
// copies into a new folder (a first run of the month) and then once more
// over those copies (the month run again: each old copy removed, then the
// new one made, as the invoice file does). Beside it, in turns, the least
// any copier does for a new file: open the source, create the target,
// copy_file_range, close both (no temporary name, no lock, no checks), so
// the routine's own cost shows against what the file system charges.
//
//   bench_copias [--arquivos K] [--kib S] [--rodadas R] [--pasta DIR]
//
// K 2000 and S 64 unless said; DIR is where the folders are made (the
// temporary folder unless said: give one on the file system to measure).
// Prints each round's times on the wall clock and in processor seconds, then
// their minimum, median and maximum, the routine's processor time over the
// least copy's, and the files and bytes per second of the median.
#include "MedicaoBench.h"

#include "app/Funcoes.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

using Bench::Tempo;

// Copies every file of `origem` into `destino` through the program's routine.
// Ends the benchmark on a failure.
Tempo copia(const QStringList &nomes, const QString &origem, const QString &destino)
{
    const Bench::Cronometro t;
    for (const QString &n : nomes) {
        QFile::remove(destino + n);
        QString motivo;
        if (!CopiandoArquivo(origem + n, destino + n, false, &motivo)) {
            std::fprintf(stderr, "%s\n", qPrintable(motivo));
            std::exit(1);
        }
    }
    return t.Decorrido();
}

// The least copy of every file of `origem` into the empty folder `destino`.
Tempo copiaMinima(const QStringList &nomes, const QString &origem, const QString &destino)
{
    const Bench::Cronometro t;
    for (const QString &n : nomes) {
        const int in = ::open(QFile::encodeName(origem + n).constData(), O_RDONLY | O_CLOEXEC);
        const int out = ::open(QFile::encodeName(destino + n).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        bool ok = in >= 0 && out >= 0;
        while (ok) {
            const ssize_t k = ::copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0);
            ok = k >= 0;
            if (k <= 0)
                break;
        }
        if (in >= 0)
            ::close(in);
        if ((out >= 0 && ::close(out) != 0) || !ok) {
            std::fprintf(stderr, "a cópia mínima de %s falhou\n", qPrintable(n));
            std::exit(1);
        }
    }
    return t.Decorrido();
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
    std::printf("%d files of %d KiB in %s\n\n%-6s %10s %10s %10s   %10s %10s %10s\n", arquivos, kib, qPrintable(pasta),
                "round", "new s", "again s", "least s", "new cpu", "again cpu", "least cpu");

    Bench::Serie novas, denovo, minimas;
    for (int r = 0; r <= args.rodadas; ++r) {
        QTemporaryDir destino(pasta + QStringLiteral("/bench_copias-XXXXXX")),
            minimo(pasta + QStringLiteral("/bench_copias-XXXXXX"));
        const QString para = destino.path() + QLatin1Char('/'), paraMinimo = minimo.path() + QLatin1Char('/');
        Tempo a, b, m;
        // The side that goes first changes every round.
        if (r % 2)
            m = copiaMinima(nomes, de, paraMinimo);
        a = copia(nomes, de, para);
        b = copia(nomes, de, para);
        if (!(r % 2))
            m = copiaMinima(nomes, de, paraMinimo);
        std::printf("%-6s %10.3f %10.3f %10.3f   %10.3f %10.3f %10.3f\n",
                    r ? qPrintable(QString::number(r)) : "warm", a.parede, b.parede, m.parede, a.cpu, b.cpu, m.cpu);
        if (r > 0) {
            novas.Mais(a);
            denovo.Mais(b);
            minimas.Mais(m);
        }
    }
    std::printf("\n");
    Bench::ImprimeCabecalhoFaixa();
    Bench::ImprimeFaixa("new folder s", novas.Parede());
    Bench::ImprimeFaixa("over copies s", denovo.Parede());
    Bench::ImprimeFaixa("least copy s", minimas.Parede());
    Bench::ImprimeFaixa("new folder cpu s", novas.Cpu());
    Bench::ImprimeFaixa("over copies cpu s", denovo.Cpu());
    Bench::ImprimeFaixa("least copy cpu s", minimas.Cpu());
    Bench::ImprimeFaixa("new/least cpu", Bench::Serie::RazaoCpu(novas, minimas));
    const double mediana = Bench::Faixa(novas.Parede()).mediana;
    std::printf("new folder       %.0f files/s, %.1f MiB/s (median); %.1f µs of processor a file (median), the least "
                "copy %.1f µs\n",
                arquivos / mediana, arquivos * (kib / 1024.0) / mediana,
                1e6 * Bench::Faixa(novas.Cpu()).mediana / arquivos, 1e6 * Bench::Faixa(minimas.Cpu()).mediana / arquivos);
    return 0;
}
