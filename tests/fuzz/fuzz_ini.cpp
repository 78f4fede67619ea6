// libFuzzer harness: the settings-file reader. The input is the file; it is
// read through the program's IniFile (sections, keys, values) and written
// back once, which must read again to the same values.
#include "platform/Exceptions.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // In memory where the system offers it: every write is synced.
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/fuzz_ini-XXXXXX")
                                                                       : QDir::tempPath() + QStringLiteral("/fuzz_ini-XXXXXX"));
    const QString path = dir.filePath(QStringLiteral("ZUNT.INI"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    try {
        IniFile ini(path);
        const QStringList sections = ini.ReadSections();
        for (const QString &s : sections)
            for (const QString &k : ini.ReadSection(s))
                (void)ini.ReadString(s, k, QString());
        const int ano = ini.ReadInteger(QStringLiteral("ZUNT"), QStringLiteral("Ano"), -1);
        ini.WriteString(QStringLiteral("QZVQX"), QStringLiteral("CAMINHO"), QStringLiteral("C:\\ZUNT\\"));
        IniFile again(path);
        if (again.ReadString(QStringLiteral("QZVQX"), QStringLiteral("CAMINHO"), QString()) !=
                QStringLiteral("C:\\ZUNT\\") ||
            again.ReadInteger(QStringLiteral("ZUNT"), QStringLiteral("Ano"), -1) != ano)
            std::abort();
    } catch (const EInOutError &) {
    }
    return 0;
}
