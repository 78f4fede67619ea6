// The saved bad inputs of the fuzz harnesses (tests/fuzz/ruins/<harness>/)
// read through the program's own readers, under a memory limit: each one is
// refused as the file it is (a packet with the usual unreadable-file
// message, an executable without a version) in bounded memory and time.
#include "platform/DataPacket.h"
#include "platform/Exceptions.h"
#include "platform/IniFile.h"
#include "platform/PeVersion.h"
#include "ArquivosTeste.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>

namespace {

const QString kRuins = QStringLiteral(QZVQX_SOURCE_DIR "/tests/fuzz/ruins/");

} // namespace

class TstEntradasRuins : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // The input as the reader finds it on disk (the binary harness leaves
    // out the signature of the form).
    QString onDisk(const QString &harness, const QString &file)
    {
        QByteArray bytes = readFile(kRuins + harness + QLatin1Char('/') + file);
        if (harness == QLatin1String("pacote_binario"))
            bytes.prepend("QZVQXCDS");
        const QString path = m_dir.filePath(harness + QLatin1Char('_') + file);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A reader that allocated without end would stop here instead of
        // taking the machine's memory.
        const rlimit limit{rlim_t(2) << 30, rlim_t(2) << 30};
        QCOMPARE(setrlimit(RLIMIT_AS, &limit), 0);
    }

    void replay_data()
    {
        QTest::addColumn<QString>("harness");
        QTest::addColumn<QString>("file");
        int n = 0;
        for (const QString &h : QDir(kRuins).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            for (const QString &f : QDir(kRuins + h).entryList(QDir::Files, QDir::Name)) {
                QTest::newRow(qPrintable(h + QLatin1Char('/') + f)) << h << f;
                ++n;
            }
        QVERIFY(n >= 10);
    }

    void replay()
    {
        QFETCH(QString, harness);
        QFETCH(QString, file);
        const QString path = onDisk(harness, file);
        if (harness == QLatin1String("peversion")) {
            QVERIFY(!ReadPeFileVersion(path));
            return;
        }
        if (harness == QLatin1String("ini")) {
            // Any bytes make a settings file; it reads and writes back.
            IniFile ini(path);
            for (const QString &s : ini.ReadSections())
                for (const QString &k : ini.ReadSection(s))
                    (void)ini.ReadString(s, k, QString());
            ini.WriteString(QStringLiteral("QZVQX"), QStringLiteral("CAMINHO"), QStringLiteral("C:\\ZUNT\\"));
            QCOMPARE(IniFile(path).ReadString(QStringLiteral("QZVQX"), QStringLiteral("CAMINHO"), QString()),
                     QStringLiteral("C:\\ZUNT\\"));
            return;
        }
        QString message;
        try {
            ClientDataSet ds;
            ds.LoadFromFile(path);
        } catch (const EInOutError &e) {
            message = e.message();
        }
        QVERIFY2(message.startsWith(QStringLiteral("O arquivo \"%1\" não é um pacote de dados válido: ").arg(path)),
                 qPrintable(message));
    }

    // A settings file far larger than any the suite writes is refused as a
    // whole, not read line by line into memory.
    void oversizedSettingsFile()
    {
        const QString path = m_dir.filePath(QStringLiteral("GRANDE.INI"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[ZUNT]\r\nAno=2016\r\n");
        f.write(QByteArray(IniFile::kMaxBytes, '\n'));
        f.close();
        QString message;
        try {
            IniFile ini(path);
        } catch (const EInOutError &e) {
            message = e.message();
        }
        QVERIFY2(message.startsWith(QStringLiteral("O arquivo \"%1\" não é um arquivo de configurações válido").arg(path)),
                 qPrintable(message));
    }
};

QTEST_GUILESS_MAIN(TstEntradasRuins)
#include "tst_entradasruins.moc"
