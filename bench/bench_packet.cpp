// Writes a 1,000,000-row by 20-text-field layout table as a data packet
// with its digest computed while writing, the way a run finishes a big
// layout file (and, beside it, the write alone and a digest read back from
// the disk). Prints the sizes, times, throughput and peak memory.
//
//   bench_packet [rows]
#include "platform/ClientDataSet.h"
#include "platform/DataPacket.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>

namespace {

long peakRssKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

void cpuTimes(double *user, double *sys)
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    *user = u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6;
    *sys = u.ru_stime.tv_sec + u.ru_stime.tv_usec / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const int fields = 20;

    ClientDataSet ds(QStringLiteral("Bench"));
    for (int f = 1; f <= fields; ++f)
        ds.AddField(QStringLiteral("F%1").arg(f, 2, 10, QLatin1Char('0')), FieldType::String, 30);
    ds.CreateDataSet();

    // Values of varying length; some accents and now and then a character
    // the packet escapes.
    const QStringList words = {QStringLiteral("PREFEITURA"), QStringLiteral("MUNICIPAL"), QStringLiteral("DE"),
                               QStringLiteral("SÃO"), QStringLiteral("JOÃO"), QStringLiteral("AÇÃO"),
                               QStringLiteral("123.45"), QStringLiteral("2016"), QStringLiteral("EDUCAÇÃO"),
                               QStringLiteral("SAÚDE"), QStringLiteral("OBRAS"), QStringLiteral("0001")};
    QElapsedTimer t;
    t.start();
    quint32 seed = 12345;
    auto rnd = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    std::vector<Field *> fs;
    for (int f = 0; f < fields; ++f)
        fs.push_back(&ds.Fields(f));
    QString v;
    for (int r = 0; r < rows; ++r) {
        ds.Append();
        for (int f = 0; f < fields; ++f) {
            v.clear();
            const int n = 1 + int(rnd() % 3);
            for (int k = 0; k < n; ++k) {
                if (k)
                    v += QLatin1Char(' ');
                v += words[int(rnd() % words.size())];
            }
            if (rnd() % 200 == 0)
                v += QStringLiteral(" & \"X\"");
            fs[size_t(f)]->SetAsString(v);
        }
        ds.Post();
    }
    const double fillSec = t.nsecsElapsed() / 1e9;
    const long rssTable = peakRssKb();

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("BENCH.XML"));
    double u0, s0, u1, s1;
    // As the run writes a layout file: the packet and its MD5 in one pass.
    cpuTimes(&u0, &s0);
    t.restart();
    const QString digest = DataPacket::writeXmlMd5(ds, path);
    const double writeSec = t.nsecsElapsed() / 1e9;
    cpuTimes(&u1, &s1);
    const qint64 bytes = QFileInfo(path).size();
    const long rssAfter = peakRssKb();

    // The write alone, and a digest read back from the disk, for comparison.
    t.restart();
    ds.SaveToFile(dir.filePath(QStringLiteral("SEM_MD5.XML")));
    const double plainSec = t.nsecsElapsed() / 1e9;
    t.restart();
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    QCryptographicHash md5(QCryptographicHash::Md5);
    md5.addData(&f);
    const QString relido = QString::fromLatin1(md5.result().toHex().toUpper());
    const double md5Sec = t.nsecsElapsed() / 1e9;

    t.restart();
    ClientDataSet back;
    back.LoadFromFile(path);
    const double readSec = t.nsecsElapsed() / 1e9;

    std::printf("rows           %d x %d text fields\n", rows, fields);
    std::printf("fill           %.2f s\n", fillSec);
    std::printf("bytes          %lld\n", static_cast<long long>(bytes));
    std::printf("write + md5    %.3f s  %.1f MB/s  (cpu: user %.3f s, system %.3f s)  %s\n", writeSec,
                bytes / 1e6 / writeSec, u1 - u0, s1 - s0, qPrintable(digest));
    std::printf("write alone    %.3f s  %.1f MB/s\n", plainSec, bytes / 1e6 / plainSec);
    std::printf("md5 re-read    %.3f s  %s%s\n", md5Sec, qPrintable(relido),
                relido == digest ? "" : "  (DIFFERS)");
    std::printf("read back      %.3f s  %.1f MB/s  (%d rows)\n", readSec, bytes / 1e6 / readSec,
                back.RecordCount());
    std::printf("peak RSS       table %ld KB, after write %ld KB, after read %ld KB\n", rssTable, rssAfter,
                peakRssKb());
    return 0;
}
