#pragma once
// What the benchmarks share: the program folder over the synthetic large
// municipality (scripts/make-db --scale N, or a copy of a database built
// so), the floor of a query (run and every row fetched through the driver),
// and the process's resident memory.
#include "app/BaseDados.h"
#include "platform/AppDirs.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace Bancada {

// Resident memory of the process in KiB ("VmRSS" now, "VmHWM" the peak since
// the last reset); -1 when unknown.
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

// A program folder at `root` (ending in "/") with its "ZUNT.INI" and the
// database ARQ2016/ZUNT2016.FDB: a copy of `origem` when given, otherwise
// the municipality built with that many commitments. False (and the reason
// on stderr) when it could not be made.
inline bool preparaPasta(const QString &root, const QString &origem, int compromissos)
{
    QDir(root).mkpath(QStringLiteral("ARQ2016"));
    QFile ini(root + QStringLiteral("ZUNT.INI"));
    if (!ini.open(QIODevice::WriteOnly))
        return false;
    ini.write(QStringLiteral("[ZUNT]\r\nAno=2016\r\nCaminho_Base_Dados=%1\r\n").arg(root).toUtf8());
    ini.close();
    const QString banco = root + QStringLiteral("ARQ2016/ZUNT2016.FDB");
    if (!origem.isEmpty()) {
        if (!QFile::copy(origem, banco)) {
            std::fprintf(stderr, "cannot copy %s\n", qPrintable(origem));
            return false;
        }
        QFile::setPermissions(banco, QFile::ReadOwner | QFile::WriteOwner);
        return true;
    }
    std::printf("building the municipality (%d commitments)...\n", compromissos);
    std::fflush(stdout);
    if (QProcess::execute(QStringLiteral(QZVQX_SOURCE_DIR "/scripts/make-db"),
                          {banco, QStringLiteral("--scale"), QString::number(compromissos),
                           QStringLiteral("--force")}) != 0) {
        std::fprintf(stderr, "building the database failed\n");
        return false;
    }
    return true;
}

// The program over the municipality: a temporary program folder
// (preparaPasta) and the data module connected to its database.
struct Programa {
    QTemporaryDir pasta;
    std::unique_ptr<TDM> dm;

    bool abre(const QString &origem, int compromissos)
    {
        const QString root = pasta.path() + QLatin1Char('/');
        if (!preparaPasta(root, origem, compromissos))
            return false;
        AppDirs::setProgramDir(root);
        dm = std::make_unique<TDM>();
        DM = dm.get();
        DM->Conexao.Open();
        return true;
    }
};

// The query fetched as the program's cursors read it: forward only, scaled
// numbers as doubles, every column of every row read. Seconds taken; the row
// count in `linhas`.
inline double busca(const QString &sql, const SqlParams &params, int *linhas)
{
    QElapsedTimer t;
    t.start();
    QSqlQuery q(DM->Conexao.db());
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (!q.prepare(sql))
        throw SqlConnection::errorFrom(q.lastError());
    for (const SqlParam &p : params)
        q.bindValue(QLatin1Char(':') + p.name, p.value);
    if (!q.exec())
        throw SqlConnection::errorFrom(q.lastError());
    const int n = q.record().count();
    int count = 0;
    qsizetype soma = 0;
    while (q.next()) {
        for (int i = 0; i < n; ++i)
            soma += q.value(i).toString().size();
        ++count;
    }
    *linhas = count;
    if (soma < 0)
        std::printf("?");
    return t.nsecsElapsed() / 1e9;
}

} // namespace Bancada
