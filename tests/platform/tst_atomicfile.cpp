// Writers under a real short write: a child process with a file-size limit
// (gravacao_limitada) writes past it, as on a full disk. The file that was
// there stays as it was, nothing is left beside it, and the error names the
// file and the system's reason, in Portuguese. A folder that cannot take
// files says why before any is written.
#include "LimiteDeEspera.h"
#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/SystemError.h"
#include "ArquivosTeste.h"
#include "DiscoPequeno.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The helper's answer: "OK" or "ERRO\t<message>".
QString runLimited(qint64 limit, const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(QZVQX_GRAVACAO_LIMITADA), QStringList{QString::number(limit)} + args);
    if (!p.waitForFinished(kLimiteDeEspera) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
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
                             AtomicFile::ErrorMessage(target, SystemErrorText(EFBIG)));
        QCOMPARE(readFile(target), before);
    }

    // A link under the target's name, whatever it leads to: the writers of
    // the program's own files put a plain file in its place and leave
    // everything outside the folder as it was; the settings file (the
    // user's own) is still written where its link leads, the link kept.
    void linkUnderTarget_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("leadsTo");
        QTest::addColumn<bool>("replaced");
        for (const char *kind : {"xml", "binario", "log", "digestos", "copia"})
            for (const char *leadsTo : {"NADA.XML", "ARQUIVO.XML", "PASTA", "NADA/ALVO.XML"})
                QTest::newRow(qPrintable(QStringLiteral("%1 -> %2").arg(QLatin1String(kind), QLatin1String(leadsTo))))
                    << QString::fromLatin1(kind) << QString::fromLatin1(leadsTo) << true;
        QTest::newRow("ini -> ARQUIVO.XML") << "ini" << "ARQUIVO.XML" << false;
    }

    void linkUnderTarget()
    {
        QFETCH(QString, kind);
        QFETCH(QString, leadsTo);
        QFETCH(bool, replaced);

        QTemporaryDir dir, outside;
        QVERIFY(QDir(outside.path()).mkdir(QStringLiteral("PASTA")));
        const QByteArray elsewhere = "[OUTRO]\r\nDE=OUTRO LUGAR\r\n";
        writeFile(outside.filePath(QStringLiteral("ARQUIVO.XML")), elsewhere);
        const auto listing = [](const QString &path) {
            return QDir(path).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System,
                                        QDir::Name);
        };
        const QStringList outsideBefore = listing(outside.path());
        const QString target = dir.filePath(QStringLiteral("ALVO.XML"));
        QVERIFY(QFile::link(outside.filePath(leadsTo), target));

        QStringList entries{QStringLiteral("ALVO.XML")};
        QString answer;
        if (kind == QLatin1String("copia")) {
            const QString source = dir.filePath(QStringLiteral("ORIGEM.PDF"));
            writeFile(source, "%PDF-1.4 documento");
            entries << QStringLiteral("ORIGEM.PDF");
            answer = runLimited(qint64(1) << 30, {QStringLiteral("copia"), source, target});
        } else {
            answer = runLimited(qint64(1) << 30, {QStringLiteral("escreve"), kind, target, QStringLiteral("3")});
        }
        QCOMPARE(answer, QStringLiteral("OK"));
        QCOMPARE(listing(dir.path()), entries);
        const QFileInfo written(target);
        if (replaced) {
            QVERIFY(!written.isSymLink());
            QVERIFY(written.isFile());
            QVERIFY(written.size() > 0);
            QCOMPARE(listing(outside.path()), outsideBefore);
            QCOMPARE(readFile(outside.filePath(QStringLiteral("ARQUIVO.XML"))), elsewhere);
            QVERIFY(listing(outside.filePath(QStringLiteral("PASTA"))).isEmpty());
        } else {
            QVERIFY(written.isSymLink());
            const QByteArray ini = readFile(outside.filePath(QStringLiteral("ARQUIVO.XML")));
            QVERIFY2(ini.startsWith(elsewhere) && ini.contains("CAMINHO=xxx"), ini.constData());
        }
    }

    // A copy holds the source's bytes from where the source stood, after
    // what was written before, whatever its size and however the bytes
    // were moved (a clone of the blocks, the kernel, or read and written
    // across two file systems); it is a file of its own (no second name of
    // the source: changing the source later leaves it as it was), it keeps
    // the permissions of the file it replaces, and nothing is left beside
    // it.
    void copy_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("otherFileSystem");
        for (const bool other : {false, true}) {
            const QString where = other ? QStringLiteral(", from another file system") : QString();
            for (const int size : {0, 1, 65537, 3 << 20})
                QTest::newRow(qPrintable(QStringLiteral("%1 bytes%2").arg(size).arg(where))) << size << 0 << other;
            QTest::newRow(qPrintable(QStringLiteral("from a third of the source%1").arg(where)))
                << (3 << 20) << (1 << 20) << other;
        }
    }

    void copy()
    {
        QFETCH(int, size);
        QFETCH(int, from);
        QFETCH(bool, otherFileSystem);

        // Memory-backed /dev/shm is another file system than the temporary
        // folder's.
        std::unique_ptr<QTemporaryDir> other;
        if (otherFileSystem) {
            other = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/tst_atomicfile-XXXXXX"));
            if (!other->isValid())
                QSKIP("no /dev/shm here");
        }
        QTemporaryDir dir;
        QByteArray bytes(size, Qt::Uninitialized);
        for (int i = 0; i < size; ++i)
            bytes[i] = char((quint32(i) * 2654435761u) >> 13);
        const QString source = (other ? other->path() : dir.path()) + QStringLiteral("/ORIGEM.PDF");
        const QString target = dir.filePath(QStringLiteral("ALVO.PDF"));
        writeFile(source, bytes);
        writeFile(target, "cópia anterior");
        QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        const QFile::Permissions permissions = QFile::permissions(target);
        const QByteArray head = from ? QByteArray("cabeçalho ") : QByteArray();
        if (from == 0) {
            CopyFileAtomically(source, target);
        } else {
            QFile in(source);
            QVERIFY(in.open(QIODevice::ReadOnly));
            QVERIFY(in.seek(from));
            AtomicFile out(target);
            out.Write(head);
            if (!out.CopyFrom(in))
                out.Write(in.readAll());
            QCOMPARE(out.Written(), head.size() + size - from);
            out.Commit(false);
        }
        const QByteArray expected = head + bytes.mid(from);
        QCOMPARE(readFile(target), expected);
        QCOMPARE(QFile::permissions(target), permissions);
        QStringList entries{QStringLiteral("ALVO.PDF")};
        if (!other)
            entries << QStringLiteral("ORIGEM.PDF");
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden, QDir::Name),
                 entries);

        struct stat s {}, t {};
        QCOMPARE(::stat(QFile::encodeName(source).constData(), &s), 0);
        QCOMPARE(::stat(QFile::encodeName(target).constData(), &t), 0);
        QVERIFY(s.st_ino != t.st_ino || s.st_dev != t.st_dev);
        QCOMPARE(t.st_nlink, nlink_t(1));
        if (size > from) {
            QFile changed(source);
            QVERIFY(changed.open(QIODevice::ReadWrite));
            QVERIFY(changed.seek(size - 1));
            QCOMPARE(changed.write(QByteArray(1, char(~bytes.back()))), qint64(1));
            changed.close();
            QCOMPARE(readFile(target), expected);
        }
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

    // Why a folder cannot take files, told before any is written: a real
    // full disk, a real read-only mount, a real permission (the test's
    // thread acting as another user), a file in the folder's place. The
    // folder is left as it was found.
    void folderWriteProblem_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("writable") << "ok" << QString();
        QTest::newRow("missing folders made and removed") << "faltam" << QString();
        QTest::newRow("full disk") << "cheio" << SystemErrorText(ENOSPC);
        QTest::newRow("read-only mount") << "leitura" << SystemErrorText(EROFS);
        QTest::newRow("no permission") << "permissao" << SystemErrorText(EACCES);
        QTest::newRow("a file in the folder's place") << "arquivo" << SystemErrorText(ENOTDIR);
    }
    void folderWriteProblem()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString disk = dir.filePath(QStringLiteral("DISCO"));
        QVERIFY(QDir().mkpath(disk));
        QString folder = disk + QStringLiteral("/CARGA MENSAL (03 - MARÇO)");
        DiscoPequeno small;
        if (kind == QLatin1String("cheio") || kind == QLatin1String("leitura")) {
            MONTA_DISCO_PEQUENO(small, disk, 64 * 1024);
            QVERIFY(QDir().mkpath(folder));
            if (kind == QLatin1String("cheio"))
                DiscoPequeno::Enche(disk + QStringLiteral("/ENCHE"));
            else
                QCOMPARE(small.SomenteLeitura(), QString());
        } else if (kind == QLatin1String("faltam")) {
            folder = disk + QStringLiteral("/A/B/C");
        } else if (kind == QLatin1String("arquivo")) {
            writeFile(folder, "não é uma pasta");
        } else if (kind == QLatin1String("ok")) {
            QVERIFY(QDir().mkpath(folder));
        }
        const auto listing = [&] {
            QStringList out;
            QDirIterator it(disk, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
            while (it.hasNext())
                out << it.next();
            out.sort();
            return out;
        };
        const QStringList before = listing();

        QString answer;
        if (kind == QLatin1String("permissao")) {
            // Root passes every permission: the thread acts as "nobody".
            if (::geteuid() == 0) {
                ::setfsuid(65534);
                answer = FolderWriteProblem(folder);
                ::setfsuid(0);
                QCOMPARE(int(::setfsuid(-1)), 0);
            } else {
                QVERIFY(QFile::setPermissions(disk, QFile::ReadOwner | QFile::ExeOwner));
                answer = FolderWriteProblem(folder);
                QFile::setPermissions(disk, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            }
        } else {
            answer = FolderWriteProblem(folder);
        }
        QCOMPARE(answer, reason);
        QCOMPARE(listing(), before);
    }
};

QTEST_GUILESS_MAIN(TstAtomicFile)
#include "tst_atomicfile.moc"
