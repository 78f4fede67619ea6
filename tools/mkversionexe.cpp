// mkversionexe SAIDA.exe 8.0.0.192
//
// Writes a minimal Windows executable image that carries only a version
// resource with the given file version (one to four numbers from 0 to 65535,
// separated by points; missing numbers are 0). The demonstration set-up uses
// it for the suite's installer that the program checks at start-up.
#include "platform/Exceptions.h"
#include "platform/PeVersion.h"
#include "peimage/PeImage.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

bool parseVersion(const QString &text, std::array<quint16, 4> *out)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.isEmpty() || parts.size() > 4)
        return false;
    std::array<quint16, 4> v{0, 0, 0, 0};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &p = parts[i];
        if (p.isEmpty() || p.size() > 5)
            return false;
        for (const QChar c : p)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        const uint n = p.toUInt();
        if (n > 0xFFFF)
            return false;
        v[size_t(i)] = quint16(n);
    }
    *out = v;
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    std::array<quint16, 4> version{};
    if (args.size() != 3 || !parseVersion(args[2], &version)) {
        std::fprintf(stderr, "%s\n",
                     qPrintable(QStringLiteral("Uso: mkversionexe SAIDA.exe VERSÃO (por exemplo 8.0.0.192)")));
        return 2;
    }
    try {
        WritePeWithVersion(args[1], version);
    } catch (const Exception &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
