/*
 * Writes small digest lists and reads the files back to check their form: one NAME;DIGEST line per
 * entry, sorted, with CRLF endings, replacing what the file held before.
 */
#include "platform/DigestList.h"
#include "platform/Exceptions.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TstDigestList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sortedCrlfLines()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("HASH_ARQUIVOS_XMLS.TXT"));
        // The entries are given out of order. "EMPENHO.XML" must come before
        // "EMPENHO_ANULACAO.XML" because the point has a lower character code than the underscore.
        WriteDigestList(path, {DigestLine(QStringLiteral("ORGAO.XML"), QStringLiteral("D41D8CD98F00B204E9800998ECF8427E")),
                               DigestLine(QStringLiteral("EMPENHO.XML"), QStringLiteral("900150983CD24FB0D6963F7D28E17F72")),
                               DigestLine(QStringLiteral("EMPENHO_ANULACAO.XML"), QStringLiteral("0CC175B9C0F1B6A831C399E269772661"))});
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("EMPENHO.XML;900150983CD24FB0D6963F7D28E17F72\r\n"
                                         "EMPENHO_ANULACAO.XML;0CC175B9C0F1B6A831C399E269772661\r\n"
                                         "ORGAO.XML;D41D8CD98F00B204E9800998ECF8427E\r\n"));
    }

    void noFilesGivesEmptyFileReplacingOld()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("HASH_ARQUIVOS_XMLS.TXT"));
        // The first write leaves content behind, so a size of 0 afterwards proves that an empty
        // list still truncates the file.
        WriteDigestList(path, {QStringLiteral("A.XML;00")});
        WriteDigestList(path, {});
        QCOMPARE(QFileInfo(path).size(), 0);
    }

    void unwritableFolderNamesPath()
    {
        const QString path = QStringLiteral("/nonexistent-folder/HASH_ARQUIVOS_XMLS.TXT");
        try {
            WriteDigestList(path, {});
            // QFAIL records the failure and returns; it does not throw, so the handler below does
            // not catch it.
            QFAIL("no error");
        } catch (const EInOutError &e) {
            QVERIFY(e.message().contains(path));
        }
    }
};

QTEST_GUILESS_MAIN(TstDigestList)
#include "tst_digestlist.moc"
