/*
 * Resolves the program folder anew at each call: first the folder given to setProgramDir, then the
 * environment variable, then the executable's folder if an application object exists, and last the
 * current directory.
 */
#include "platform/AppDirs.h"

#include <QCoreApplication>

namespace {
QString &overrideDir()
{
    static QString d;
    return d;
}

QString withSlash(QString d)
{
    if (!d.endsWith(QLatin1Char('/')))
        d += QLatin1Char('/');
    return d;
}
} // namespace

QString AppDirs::programDir()
{
    if (!overrideDir().isEmpty())
        return withSlash(overrideDir());
    const QString env = qEnvironmentVariable("QZVQX_DIR");
    if (!env.trimmed().isEmpty())
        return withSlash(env);
    if (QCoreApplication::instance())
        return withSlash(QCoreApplication::applicationDirPath());
    return QStringLiteral("./");
}

void AppDirs::setProgramDir(const QString &dir) { overrideDir() = dir; }
