// Writers under a real short write: a child process with a file-size limit
// (gravacao_limitada) writes past it, as on a full disk. The file that was
// there stays as it was, nothing is left beside it, and the error names the
// file and the system's reason.
#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "ArquivosTeste.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>

namespace {

// The helper's answer: "OK" or "ERRO\t<message>".
QString runLimited(qint64 limit, const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(QZVQX_GRAVACAO_LIMITADA), QStringList{QString::number(limit)} + args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("falhou: ") + QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

} // namespace

class TstAtomicFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void shortWrite_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("amount");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<bool>("fits");

        QTest::newRow("small packet") << "xml" << 3 << qint64(200) << false;
        // Larger than the writer's 1 MiB buffer: the first buffer reaches
        // the disk, the last one does not.
        QTest::newRow("packet larger than the buffer") << "xml" << 12000 << qint64(1200000) << false;
        QTest::newRow("binary packet") << "binario" << 3 << qint64(100) << false;
        QTest::newRow("generation log") << "log" << 50 << qint64(2000) << false;
        QTest::newRow("digest list") << "digestos" << 100 << qint64(1000) << false;
        QTest::newRow("settings file") << "ini" << 5000 << qint64(1000) << false;
        QTest::newRow("copied document") << "copia" << 200000 << qint64(65536) << false;
        QTest::newRow("within the limit") << "xml" << 3 << qint64(1 << 20) << true;
    }

    void shortWrite()
    {
        QFETCH(QString, kind);
        QFETCH(int, amount);
        QFETCH(qint64, limit);
        QFETCH(bool, fits);

        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("ALVO.XML"));
        const QByteArray before = "conteúdo anterior\r\n";
        writeFile(target, before);
        QStringList entries{QStringLiteral("ALVO.XML")};

        QString answer;
        if (kind == QLatin1String("copia")) {
            const QString source = dir.filePath(QStringLiteral("ORIGEM.PDF"));
            writeFile(source, QByteArray(amount, 'p'));
            entries = QStringList{QStringLiteral("ALVO.XML"), QStringLiteral("ORIGEM.PDF")};
            answer = runLimited(limit, {QStringLiteral("copia"), source, target});
        } else {
            answer = runLimited(limit, {QStringLiteral("escreve"), kind, target, QString::number(amount)});
        }

        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden, QDir::Name),
                 entries);
        if (fits) {
            QCOMPARE(answer, QStringLiteral("OK"));
            QVERIFY(readFile(target).startsWith("<?xml"));
            return;
        }
        QCOMPARE(answer, QStringLiteral("ERRO\t") +
                             AtomicFile::ErrorMessage(target, QString::fromLocal8Bit(std::strerror(EFBIG))));
        QCOMPARE(readFile(target), before);
    }

    // Failures that need no limit: the message names the file and the
    // reason, and nothing is left behind.
    void refusedTarget()
    {
        QTemporaryDir dir;
        const QString missing = dir.filePath(QStringLiteral("NAO_EXISTE/A.XML"));
        const QString isFolder = dir.filePath(QStringLiteral("PASTA.XML"));
        QVERIFY(QDir().mkpath(isFolder));
        for (const QString &path : {missing, isFolder}) {
            QString message;
            try {
                WriteFileAtomically(path, "x");
            } catch (const EInOutError &e) {
                message = e.message();
            }
            QVERIFY2(message.startsWith(QStringLiteral("Não foi possível gravar o arquivo \"%1\": ").arg(path)),
                     qPrintable(message));
            QVERIFY(message.size() > path.size() + 40);
        }
        QVERIFY(QFileInfo(isFolder).isDir());
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                 QStringList{QStringLiteral("PASTA.XML")});
    }
};

QTEST_GUILESS_MAIN(TstAtomicFile)
#include "tst_atomicfile.moc"
