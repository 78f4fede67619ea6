#pragma once
// A program folder of its own for a test: "ZUNT.INI" in local mode pointing
// at a copy of the demo database (ARQ2016/ZUNT2016.FDB under the folder),
// and the data module connected to it.
#include "platform/AppDirs.h"
#include "app/BaseDados.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

struct TestProgramDir {
    QTemporaryDir dir;
    QString root() const { return dir.path() + QLatin1Char('/'); }

    // Writes ZUNT.INI with the given extra lines (section ZUNT).
    void writeIni(const QString &extra = {}) const
    {
        QFile f(root() + QStringLiteral("ZUNT.INI"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[ZUNT]\r\nAno=2016\r\nCaminho_Base_Dados=%1\r\n%2")
                    .arg(root(), extra)
                    .toUtf8());
    }

    // Copies the demo template to ARQ2016/ZUNT2016.FDB.
    void copyDatabase() const
    {
        QVERIFY(QDir(root()).mkpath(QStringLiteral("ARQ2016")));
        const QString target = root() + QStringLiteral("ARQ2016/ZUNT2016.FDB");
        QVERIFY2(QFile::copy(QStringLiteral(QZVQX_TEST_DB_TEMPLATE), target), "template database missing");
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }

    // Program folder with settings and a database, and DM made over it.
    std::unique_ptr<TDM> makeModule()
    {
        AppDirs::setProgramDir(root());
        writeIni();
        copyDatabase();
        auto dm = std::make_unique<TDM>();
        DM = dm.get();
        return dm;
    }
};
