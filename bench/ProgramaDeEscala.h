#pragma once
// What the benchmarks share: the process's resident memory, and a program
// folder over the synthetic large municipality.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QString>

#include <cstdio>

// Resident memory of the process in KiB ("VmRSS" now, "VmHWM" the peak
// since the last zeraPico).
inline long statusKb(const char *campo)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray chave = QByteArray(campo) + ':';
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith(chave))
            return l.mid(chave.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Resets the peak so that it measures what follows.
inline void zeraPico()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// Makes `root` (ending in "/") a program folder: "ZUNT.INI" in local mode and
// ARQ2016/ZUNT2016.FDB, a copy of `banco` when given, else built with
// scripts/make-db --scale `escala`. Says what it did; false when it failed.
inline bool preparaPrograma(const QString &root, int escala, const QString &banco)
{
    QDir(root).mkpath(QStringLiteral("ARQ2016"));
    QFile ini(root + QStringLiteral("ZUNT.INI"));
    if (!ini.open(QIODevice::WriteOnly))
        return false;
    ini.write(QStringLiteral("[ZUNT]\r\nAno=2016\r\nCaminho_Base_Dados=%1\r\n").arg(root).toUtf8());
    ini.close();
    const QString destino = root + QStringLiteral("ARQ2016/ZUNT2016.FDB");
    if (!banco.isEmpty()) {
        if (!QFile::copy(banco, destino)) {
            std::fprintf(stderr, "não foi possível copiar %s\n", qPrintable(banco));
            return false;
        }
        QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
        std::printf("database         copied from %s\n", qPrintable(banco));
        return true;
    }
    QElapsedTimer t;
    t.start();
    std::printf("building         scripts/make-db --scale %d ...\n", escala);
    std::fflush(stdout);
    if (QProcess::execute(QStringLiteral(QZVQX_SOURCE_DIR "/scripts/make-db"),
                          {destino, QStringLiteral("--scale"), QString::number(escala)}) != 0) {
        std::fprintf(stderr, "make-db falhou\n");
        return false;
    }
    std::printf("database         built in %.1f s\n", t.nsecsElapsed() / 1e9);
    return true;
}
