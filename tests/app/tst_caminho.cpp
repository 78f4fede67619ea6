/*
 * Checks how folder codes such as "D", "B" or "TD" become paths according to ZUNT.INI. Each test
 * writes the settings file first and then calls CaminhoDB, relying on the file being read again at
 * each call. A Servidor entry selects server mode, where the server's own view of a folder differs
 * from the workstation's; without it a single local root is used. The last test covers the copy of
 * the settings kept for each user under APPDATA.
 */
#include "platform/AppDirs.h"
#include "app/Caminho.h"
#include "platform/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TstCaminho : public QObject {
    Q_OBJECT

    QTemporaryDir m_program;

    // Replaces the whole file with one [ZUNT] section, so nothing from an earlier test remains.
    // The file is closed when f goes out of scope, which puts the text on disk before the caller
    // reads it back.
    void writeIni(const QString &folder, const QString &body)
    {
        QFile f(folder + QStringLiteral("/ZUNT.INI"));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QStringLiteral("[ZUNT]\r\n%1\r\n").arg(body).toLatin1());
    }

private Q_SLOTS:
    void initTestCase()
    {
        AppDirs::setProgramDir(m_program.path());
        // Without APPDATA there is no user folder to read from, so the tests depend on the
        // program's file alone. perUserCopy sets the variable for itself.
        qunsetenv("APPDATA");
    }

    void paths_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("path");
        const QString srvLinux = "Servidor=srv\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=/dados/zunt_8/\r\nAno=2016";
        const QString srvWin = "Servidor=srv\r\nCaminho_Base_Dados=/dados/zunt_8/\r\nAno=2016";
        const QString srv = "Servidor=srv\r\nCaminho_Base_Dados=C:\\Vastrenu\\ZUNT_8\\Dados\\\r\n"
                            "Diretorio_Servidor=Z:\\\r\nAno=2016";
        const QString local = "Caminho_Base_Dados=C:\\Vastrenu\\ZUNT_8\\\r\nAno=2016";
        QTest::newRow("server linux B") << srvLinux << "B" << "srv:/dados/zunt_8/ARQ2016/";
        // Without SO_Servidor=LINUX the folder ends in a backslash even though the configured root
        // uses slashes.
        QTest::newRow("server windows sep B") << srvWin << "B" << "srv:/dados/zunt_8/ARQ2016\\";
        QTest::newRow("server D") << srv << "D" << "Z:\\ARQ2016\\";
        // A number in the code counts years back from Ano: DA2 is 2016 - 2 = 2014 and B3A is 2013,
        // while a plain A, as in BA, is one year. The lower-case "ba" below shows that case does
        // not matter.
        QTest::newRow("server DA2") << srv << "DA2" << "Z:\\ARQ2014\\";
        QTest::newRow("server BA") << srv << "ba" << "srv:C:\\Vastrenu\\ZUNT_8\\Dados\\ARQ2015\\";
        QTest::newRow("server B3A") << srv << "B3A" << "srv:C:\\Vastrenu\\ZUNT_8\\Dados\\ARQ2013\\";
        // The last folder of the root, Dados, is cut off, so VOLNAR lies beside it and not inside
        // it.
        QTest::newRow("server TB cut") << srv << "TB" << "srv:C:\\Vastrenu\\ZUNT_8\\VOLNAR\\";
        QTest::newRow("server TD") << srv << "TD" << "Z:\\VOLNAR\\";
        // The root is the server's, yet without the "srv:" prefix that B puts in front.
        QTest::newRow("server BKT") << srv << "BKT" << "C:\\Vastrenu\\ZUNT_8\\Dados\\ARQ2016\\TEMP\\";
        QTest::newRow("server AP") << srv << "AP" << "Z:\\";
        QTest::newRow("server EXE") << srv << "EXE" << "Z:\\";
        // An unknown code gives an empty path in server mode, but the VOLNAR folder in local mode,
        // as "local other" shows.
        QTest::newRow("server other") << srv << "XYZ" << "";
        // The two VOLNAR keys replace both server and root. The root is given without a final
        // backslash, and one is added.
        QTest::newRow("server volnar keys") << srv + "\r\nServidorVOLNAR=vol\r\nCaminho_Base_Dados_VOLNAR=E:\\base"
                                            << "TB" << "vol:E:\\base\\VOLNAR\\";
        QTest::newRow("local D") << local << "D" << "C:\\Vastrenu\\ZUNT_8\\ARQ2016\\";
        QTest::newRow("local B") << local << "B" << "C:\\Vastrenu\\ZUNT_8\\ARQ2016\\";
        QTest::newRow("local DA") << local << "DA" << "C:\\Vastrenu\\ZUNT_8\\ARQ2015\\";
        QTest::newRow("local TD") << local << "TD" << "C:\\Vastrenu\\ZUNT_8\\VOLNAR\\";
        QTest::newRow("local other") << local << "XYZ" << "C:\\Vastrenu\\ZUNT_8\\VOLNAR\\";
        QTest::newRow("local EXE") << local << "EXE" << "C:\\Vastrenu\\ZUNT_8\\";
        QTest::newRow("local AP") << local << "AP" << "C:\\Vastrenu\\ZUNT_8\\";
        // With no year and no root, D still gives a relative path; the missing year is simply left
        // out.
        QTest::newRow("no settings") << "" << "D" << "ARQ\\";
    }
    void paths()
    {
        QFETCH(QString, ini);
        QFETCH(QString, code);
        QFETCH(QString, path);
        writeIni(m_program.path(), ini);
        QCOMPARE(CaminhoDB(code), path);
    }

    // Work folders are made on demand, in local mode under the root itself.
    void workFoldersCreated()
    {
        QTemporaryDir root;
        const QString cam = root.path() + QLatin1Char('/');
        writeIni(m_program.path(), QStringLiteral("Caminho_Base_Dados=%1\r\nAno=2016").arg(cam));
        // Made beforehand because CaminhoDB creates the last folder of a path and not its parents:
        // EXPORTA needs ARQ2016 to exist.
        QVERIFY(QDir(cam).mkdir(QStringLiteral("ARQ2016")));
        QCOMPARE(CaminhoDB(QStringLiteral("RTM")), cam + QStringLiteral("RTM\\"));
        QVERIFY(QFileInfo(cam + QStringLiteral("RTM")).isDir());
        QCOMPARE(CaminhoDB(QStringLiteral("DE")), cam + QStringLiteral("ARQ2016\\EXPORTA\\"));
        QVERIFY(QFileInfo(cam + QStringLiteral("ARQ2016/EXPORTA")).isDir());

        // Server mode: "RTM" creates it under the workstation's view of the root.
        writeIni(m_program.path(), QStringLiteral("Servidor=srv\r\nDiretorio_Servidor=%1\r\nAno=2016").arg(cam));
        QCOMPARE(CaminhoDB(QStringLiteral("RTM")), cam + QStringLiteral("RTM\\"));

        // A folder whose parent is missing cannot be made.
        writeIni(m_program.path(), QStringLiteral("Caminho_Base_Dados=%1nada/\r\nAno=2016").arg(cam));
        // The folder nada is not there, so nothing can be created beneath it and the call has to
        // raise.
        try {
            CaminhoDB(QStringLiteral("DI"));
            QFAIL("folder made without its parent");
        } catch (const Exception &e) {
            QVERIFY(e.message().startsWith(QStringLiteral("Não é possível criar o diretório: ")));
        }
    }

    // "DA" has to subtract a year and so needs a number, whereas "D" just places the text in the
    // path.
    void yearNotANumber()
    {
        writeIni(m_program.path(), QStringLiteral("Caminho_Base_Dados=/x/\r\nAno=dois"));
        QVERIFY_THROWS_EXCEPTION(EConvertError, CaminhoDB(QStringLiteral("DA")));
    }

    // Blanks around the flag are ignored, but its case is not: "s" leaves the program's own file
    // in use.
    void perUserCopy_data()
    {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<bool>("perUser");
        QTest::newRow("S") << "S" << true;
        QTest::newRow("S with blanks") << " S " << true;
        QTest::newRow("lower s") << "s" << false;
        QTest::newRow("N") << "N" << false;
    }
    void perUserCopy()
    {
        QFETCH(QString, flag);
        QFETCH(bool, perUser);
        QTemporaryDir appData;
        qputenv("APPDATA", appData.path().toUtf8());
        writeIni(m_program.path(), QStringLiteral("TERMINAL_SERVICES=%1\r\nAno=2016").arg(flag));
        const QString userDir = appData.path() + QStringLiteral("/Vastrenu/ZUNT_8/");
        QCOMPARE(camIniUsuario(QStringLiteral("ZUNT.INI"), false),
                 perUser ? userDir : m_program.path() + QLatin1Char('/'));
        // camIniUsuario makes the copy itself: it exists after the call when the flag is S, and
        // otherwise nothing is created in the user's folder.
        QCOMPARE(QFileInfo::exists(userDir + QStringLiteral("ZUNT.INI")), perUser);
        if (perUser) {
            // An existing copy is used as it is, even when the program's file changes.
            writeIni(userDir.chopped(1), QStringLiteral("TERMINAL_SERVICES=S\r\nAno=2015"));
            // The two files now disagree. ARQ2015 without the root /a/ can come just from the
            // user's copy, because the program's file would give ARQ2016 below /a/.
            writeIni(m_program.path(), QStringLiteral("TERMINAL_SERVICES=S\r\nAno=2016\r\nCaminho_Base_Dados=/a/"));
            QCOMPARE(CaminhoDB(QStringLiteral("D")), QStringLiteral("ARQ2015\\"));
        }
        // appData is deleted on return, so the variable must not go on naming its folder.
        qunsetenv("APPDATA");
    }
};

QTEST_GUILESS_MAIN(TstCaminho)
#include "tst_caminho.moc"
