/*
 * Checks that paths written with any letter case or with backslashes lead to the files as they are
 * really spelled on disk. Qt Test runs initTestCase first, which builds a small tree in a
 * temporary folder; the two table-driven checks then only read it. The tables hold paths relative
 * to that folder, and the checks put its path in front of both input and expected result.
 */
#include "platform/FileFinder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestFileFinder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void resolve_data();
    void resolve();
    void findInDir_data();
    void findInDir();

private:
    QTemporaryDir m_dir;
};

void TestFileFinder::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QDir root(m_dir.path());
    QVERIFY(root.mkpath(QStringLiteral("Dados/ARQ2016")));
    QVERIFY(root.mkpath(QStringLiteral("VOLNAR/QX")));
    QVERIFY(root.mkpath(QStringLiteral("dup")));
    // The three names in "dup" differ only in case, so the tree needs a case-sensitive file
    // system. Opening each file for writing is enough to create it, empty.
    for (const char *name : {"Dados/ARQ2016/versao.xml", "Dados/ARQ2016/Banco.XML", "VOLNAR/QX/VERSAO.XML",
                             "dup/zunt.ini", "dup/Zunt.ini", "dup/ZUNT.INI"}) {
        QFile f(root.filePath(QString::fromLatin1(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
}

void TestFileFinder::resolve_data()
{
    QTest::addColumn<QString>("path");     // under the test folder
    QTest::addColumn<QString>("expected"); // under the test folder
    QTest::addColumn<bool>("exists");

    QTest::newRow("exact") << "Dados/ARQ2016/versao.xml" << "Dados/ARQ2016/versao.xml" << true;
    QTest::newRow("capitals find lower case") << "Dados/ARQ2016/VERSAO.XML" << "Dados/ARQ2016/versao.xml" << true;
    QTest::newRow("mixed-case folders") << "DADOS/arq2016/banco.xml" << "Dados/ARQ2016/Banco.XML" << true;
    QTest::newRow("backslashes") << "dados\\ARQ2016\\BANCO.XML" << "Dados/ARQ2016/Banco.XML" << true;
    // The trailing separator is kept, turned into a slash.
    QTest::newRow("folder with trailing separator") << "volnar\\qx\\" << "VOLNAR/QX/" << true;
    QTest::newRow("exact spelling preferred") << "dup/Zunt.ini" << "dup/Zunt.ini" << true;
    // With no exact match, capitals sort before small letters, so ZUNT.INI wins over Zunt.ini and
    // zunt.ini whatever order the folder lists them in.
    QTest::newRow("else first in sorted order") << "dup/zUNT.INI" << "dup/ZUNT.INI" << true;
    // The folders take their real spelling while the unmatched last part stays as typed, so the
    // result can serve as the path of a file still to be created.
    QTest::newRow("new file in a found folder") << "DADOS\\ARQ2016\\NOVO.XML" << "Dados/ARQ2016/NOVO.XML" << false;
    QTest::newRow("nothing found") << "Nada\\Sub\\X.XML" << "Nada/Sub/X.XML" << false;
    // The file's name is still corrected, but nothing can lie beneath a file, so the rest stays as
    // typed.
    QTest::newRow("file used as a folder") << "Dados/ARQ2016/VERSAO.XML/x" << "Dados/ARQ2016/versao.xml/x"
                                           << false;
}

void TestFileFinder::resolve()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QFETCH(bool, exists);

    const QString root = m_dir.path() + QLatin1Char('/');
    QCOMPARE(FileFinder::resolve(root + path), root + expected);
    QCOMPARE(FileFinder::exists(root + path), exists);
}

void TestFileFinder::findInDir_data()
{
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected"); // empty: not found

    QTest::newRow("found") << "VOLNAR\\QX\\" << "versao.xml" << "VOLNAR/QX/VERSAO.XML";
    QTest::newRow("folder without separator") << "dados/arq2016" << "VERSAO.XML" << "Dados/ARQ2016/versao.xml";
    QTest::newRow("missing name") << "VOLNAR/QX" << "BANCO.XML" << "";
    QTest::newRow("missing folder") << "NADA" << "VERSAO.XML" << "";
}

void TestFileFinder::findInDir()
{
    QFETCH(QString, dir);
    QFETCH(QString, name);
    QFETCH(QString, expected);

    const QString root = m_dir.path() + QLatin1Char('/');
    // Not found gives an empty string, so the root is added only when a result is expected.
    QCOMPARE(FileFinder::findInDir(root + dir, name), expected.isEmpty() ? QString() : root + expected);
}

QTEST_GUILESS_MAIN(TestFileFinder)
#include "tst_filefinder.moc"
