/*
 * Drives IniFile through real files in a temporary directory and judges it by the exact bytes left
 * on disk as well as by the values it returns. The table tests pair a _data function, which Qt
 * Test runs first, with a body that fetches one row; read and write put kSettings on disk afresh
 * for each row, so no row depends on another. Edits travel through the table as Edit callables,
 * and the expected file is computed from the fixture by one text replacement. The remaining tests
 * cover the encoding used for writing, a file that does not exist yet, and two objects on one
 * path.
 */
#include "platform/Exceptions.h"
#include "platform/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

// A file that cannot be opened gives an empty array, the same as an empty file, so a test that
// must tell the two apart has to ask QFile::exists.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Has to return void: QVERIFY and QCOMPARE expand to a plain return on failure. They leave only
// this helper, with the failure recorded, and the calling test runs on.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// The rows of read_data() and the texts replaced in write_data() quote these bytes, so a change
// here must be carried into both tables. The comment and blank lines between the two sections
// matter too: they show where a new key goes and what erasing a section leaves.
const QByteArray kSettings = "; settings of the suite\r\n"
                             "[ZUNT]\r\n"
                             "Ano=2016\r\n"
                             "Caminho_Base_Dados=C:\\Vastrenu\\ZUNT_8\\\r\n"
                             "  Servidor =  srv  \r\n"
                             "DLL=\"fbclient.dll\"\r\n"
                             "Aspas=\"C:\\A\\\r\n"
                             "Vazio=\r\n"
                             "Hex=0x1F\r\n"
                             "Neg=-12\r\n"
                             "Bad=12a\r\n"
                             ";Comentado=1\r\n"
                             "\r\n"
                             "; next section\r\n"
                             "[Outra]\r\n"
                             "ano=1999\r\n";

using Edit = std::function<void(IniFile &)>;

} // namespace
// Lets a callable be stored in a QVariant, which is how addColumn and QFETCH pass it. The macro
// specialises a Qt template and so must stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Edit)

class TestIniFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void read_data();
    void read();
    void write_data();
    void write();
    void encodings_data();
    void encodings();
    void missingFile();
    void sharedFile();

private:
    // Shared by the tests, which stay apart by each using a file name of its own; the directory is
    // deleted with the object.
    QTemporaryDir m_dir;
};

void TestIniFile::read_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("defaultValue");
    QTest::addColumn<QString>("text");   // ReadString
    QTest::addColumn<int>("number");     // ReadInteger with default -1

    QTest::newRow("case-insensitive section and key") << "zunt" << "ANO" << "" << "2016" << 2016;
    QTest::newRow("backslashes literal") << "ZUNT" << "caminho_base_dados" << "" << "C:\\Vastrenu\\ZUNT_8\\" << -1;
    QTest::newRow("blanks trimmed") << "Zunt" << "servidor" << "" << "srv" << -1;
    QTest::newRow("quotes removed") << "ZUNT" << "DLL" << "" << "fbclient.dll" << -1;
    // A quote is removed only as one of a pair. This value opens one and never closes it, so the
    // quote stays part of the text.
    QTest::newRow("unmatched quote kept") << "ZUNT" << "Aspas" << "" << "\"C:\\A\\" << -1;
    // The default is "x" and not "" because an existing empty value has to win over the default;
    // read() also needs the two to differ to expect ValueExists to be true.
    QTest::newRow("present but empty") << "ZUNT" << "Vazio" << "x" << "" << -1;
    QTest::newRow("hexadecimal") << "ZUNT" << "Hex" << "" << "0x1F" << 31;
    QTest::newRow("negative") << "ZUNT" << "Neg" << "" << "-12" << -12;
    QTest::newRow("not a number") << "ZUNT" << "Bad" << "" << "12a" << -1;
    // The leading semicolon hides the key, so the lookup falls back to the default "d" exactly as
    // for a key that is absent.
    QTest::newRow("commented out") << "ZUNT" << "Comentado" << "d" << "d" << -1;
    QTest::newRow("missing key") << "ZUNT" << "Nada" << "d" << "d" << -1;
    QTest::newRow("missing section") << "NADA" << "Ano" << "d" << "d" << -1;
    QTest::newRow("other section") << "OUTRA" << "Ano" << "" << "1999" << 1999;
}

void TestIniFile::read()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, defaultValue);
    QFETCH(QString, text);
    QFETCH(int, number);

    const QString path = m_dir.filePath(QStringLiteral("ZUNT.INI"));
    writeBytes(path, kSettings);
    IniFile ini(m_dir.filePath(QStringLiteral("zunt.ini"))); // name in another case
    QCOMPARE(ini.ReadString(section, key, defaultValue), text);
    QCOMPARE(ini.ReadInteger(section, key, -1), number);
    // Presence is derived from the row: the key counts as existing when the text differs from the
    // default. A new row for an existing key therefore needs a default unlike its value.
    QCOMPARE(ini.ValueExists(section, key), text != defaultValue);

    // Names come back in file order and in the file's spelling, with the blanks around "Servidor"
    // gone and the commented key left out, although the section was asked for in lower case.
    QCOMPARE(ini.ReadSection(QStringLiteral("zunt")),
             QStringList({"Ano", "Caminho_Base_Dados", "Servidor", "DLL", "Aspas", "Vazio", "Hex", "Neg", "Bad"}));
    QCOMPARE(ini.ReadSections(), QStringList({"ZUNT", "Outra"}));
    QVERIFY(ini.SectionExists(QStringLiteral("OUTRA")));
    QVERIFY(!ini.SectionExists(QStringLiteral("NADA")));
    QCOMPARE(readBytes(path), kSettings); // reading never writes
}

void TestIniFile::write_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QByteArray>("before"); // the fixture's text to replace...
    QTest::addColumn<QByteArray>("after");  // ...with this (empty "before": append)
    QTest::addColumn<QString>("section");   // then reading this key back
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    QTest::newRow("change keeps the key's spelling and place")
        << Edit([](IniFile &i) { i.WriteString("zunt", "ANO", "2017"); }) << QByteArray("Ano=2016\r\n")
        << QByteArray("Ano=2017\r\n") << "ZUNT" << "Ano" << "2017";
    QTest::newRow("path written literally")
        << Edit([](IniFile &i) { i.WriteString("ZUNT", "Caminho_Base_Dados", "D:\\Dados\\ARQ2016\\"); })
        << QByteArray("Caminho_Base_Dados=C:\\Vastrenu\\ZUNT_8\\\r\n")
        << QByteArray("Caminho_Base_Dados=D:\\Dados\\ARQ2016\\\r\n") << "zunt" << "caminho_base_dados"
        << "D:\\Dados\\ARQ2016\\";
    // The key goes right behind Bad=12a, ahead of the commented line, the blank line and the
    // comment that introduces the next section.
    QTest::newRow("new key after the last key of its section")
        << Edit([](IniFile &i) { i.WriteInteger("zunt", "Nova", 42); }) << QByteArray("Bad=12a\r\n")
        << QByteArray("Bad=12a\r\nNova=42\r\n") << "ZUNT" << "NOVA" << "42";
    // An empty "before" makes write() append "after" to the fixture. The row also fixes that
    // WriteBool stores true as 1.
    QTest::newRow("new section at the end")
        << Edit([](IniFile &i) { i.WriteBool("QZVQX", "Ativo", true); }) << QByteArray()
        << QByteArray("[QZVQX]\r\nAtivo=1\r\n") << "qzvqx" << "ativo" << "1";
    QTest::newRow("delete key") << Edit([](IniFile &i) { i.DeleteKey("ZUNT", "hex"); })
                                << QByteArray("Hex=0x1F\r\n") << QByteArray() << "ZUNT" << "Hex" << "<none>";
    // Only the header and its keys go. The line "; next section" above the header stays, as it
    // lies within the section before.
    QTest::newRow("erase section") << Edit([](IniFile &i) { i.EraseSection("outra"); })
                                   << QByteArray("[Outra]\r\nano=1999\r\n") << QByteArray() << "Outra" << "ano"
                                   << "<none>";
    QTest::newRow("same value leaves the file alone")
        << Edit([](IniFile &i) { i.WriteString("ZUNT", "Neg", "-12"); }) << QByteArray("Neg=-12\r\n")
        << QByteArray("Neg=-12\r\n") << "ZUNT" << "Neg" << "-12";
}

void TestIniFile::write()
{
    QFETCH(Edit, edit);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);

    const QString path = m_dir.filePath(QStringLiteral("write.ini"));
    writeBytes(path, kSettings);
    {
        // The inner block ends this object's life before the bytes are compared. encodings()
        // compares while its object still lives, so a write has to reach the disk by itself and
        // not wait for the destructor.
        IniFile ini(path);
        edit(ini);
    }
    QByteArray expected = kSettings;
    // QByteArray::replace changes every occurrence, so a "before" text must occur exactly once in
    // kSettings.
    if (before.isEmpty())
        expected += after;
    else
        expected.replace(before, after);
    QCOMPARE(readBytes(path), expected);

    IniFile reread(path);
    QCOMPARE(reread.ReadString(section, key, QStringLiteral("<none>")), value);
}

void TestIniFile::encodings_data()
{
    QTest::addColumn<QByteArray>("original");
    QTest::addColumn<QString>("read");       // value of [S] Local
    QTest::addColumn<QString>("written");    // new value of [S] Local
    QTest::addColumn<QString>("notHeld");     // FirstNotHeld(written); "": Holds(written)
    QTest::addColumn<QByteArray>("expected"); // the whole file afterwards

    // The literal is split after \xE7 because a hexadecimal escape takes in every hex digit that
    // follows, and the "a" of "as" is one. The "o" after \xE3 is not, so no split is needed there.
    QTest::newRow("Windows-1252 stays Windows-1252")
        << QByteArray("; Configura\xE7\xE3o\r\n[S]\r\nLocal=Pe\xE7" "as\r\nA=1\r\n") << "Peças" << "Ação" << ""
        << QByteArray("; Configura\xE7\xE3o\r\n[S]\r\nLocal=A\xE7\xE3o\r\nA=1\r\n");
    QTest::newRow("UTF-8 stays UTF-8")
        << QByteArray("[S]\r\nLocal=Pe\xC3\xA7" "as\r\nA=1\r\n") << "Peças" << "Ação" << ""
        << QByteArray("[S]\r\nLocal=A\xC3\xA7\xC3\xA3o\r\nA=1\r\n");
    QTest::newRow("UTF-8 holds any character")
        << QByteArray("[S]\r\nLocal=Pe\xC3\xA7" "as\r\n") << "Peças" << "\u4E2D" << ""
        << QByteArray("[S]\r\nLocal=\xE4\xB8\xAD\r\n");
    // Apart from the mark the file is pure ASCII, so the three bytes EF BB BF alone decide for
    // UTF-8: "ç" is written as C3 A7, where the same file without the mark gets E7.
    QTest::newRow("UTF-8 mark kept")
        << QByteArray("\xEF\xBB\xBF[S]\r\nLocal=x\r\n") << "x" << "ç" << ""
        << QByteArray("\xEF\xBB\xBF[S]\r\nLocal=\xC3\xA7\r\n");
    QTest::newRow("ASCII file takes Windows-1252")
        << QByteArray("[S]\r\nLocal=x\r\n") << "x" << "ç" << "" << QByteArray("[S]\r\nLocal=\xE7\r\n");
    QTest::newRow("unmappable character") << QByteArray("[S]\r\nLocal=x\r\n") << "x" << "\u4E2D" << "\u4E2D"
                                          << QByteArray("[S]\r\nLocal=?\r\n");
    // Neither U+03A9 nor U+200E exists in Windows-1252. FirstNotHeld reports just the earlier one,
    // while the write puts a question mark for each.
    QTest::newRow("the first character not held")
        << QByteArray("[S]\r\nLocal=x\r\n") << "x" << "ação \u03A9 \u200E" << "\u03A9"
        << QByteArray("[S]\r\nLocal=a\xE7\xE3o ? ?\r\n");
    // One changed value rewrites the line ends of the whole file, including the comment line that
    // was not edited.
    QTest::newRow("LF ends become CR LF") << QByteArray("[S]\nLocal=x\n; c\n") << "x" << "y" << ""
                                          << QByteArray("[S]\r\nLocal=y\r\n; c\r\n");
}

void TestIniFile::encodings()
{
    QFETCH(QByteArray, original);
    QFETCH(QString, read);
    QFETCH(QString, written);
    QFETCH(QString, notHeld);
    QFETCH(QByteArray, expected);

    const QString path = m_dir.filePath(QStringLiteral("enc.ini"));
    writeBytes(path, original);
    IniFile ini(path);
    QCOMPARE(ini.ReadString(QStringLiteral("S"), QStringLiteral("Local"), QString()), read);
    // The answer depends on the file as well as on the text: U+4E2D is held in the UTF-8 row and
    // not in the ASCII one. Asking does not stop the write below, which still goes through with
    // substitutes.
    QCOMPARE(ini.FirstNotHeld(written), notHeld);
    QCOMPARE(ini.Holds(written), notHeld.isEmpty());
    ini.WriteString(QStringLiteral("S"), QStringLiteral("Local"), written);
    QCOMPARE(readBytes(path), expected);
}

void TestIniFile::missingFile()
{
    const QString path = m_dir.filePath(QStringLiteral("QZVQXPARAM.INI"));
    // The test needs a path with no file behind it, since both the defaults and the later creation
    // are judged from that state.
    QFile::remove(path);
    IniFile ini(path);
    QCOMPARE(ini.ReadString(QStringLiteral("QZVQX"), QStringLiteral("DATAMOVDIARIO"), QStringLiteral("INICIAL")),
             QStringLiteral("INICIAL"));
    QCOMPARE(ini.ReadInteger(QStringLiteral("QZVQX"), QStringLiteral("N"), 7), 7);
    QCOMPARE(ini.ReadBool(QStringLiteral("QZVQX"), QStringLiteral("B"), true), true);
    QVERIFY(!ini.SectionExists(QStringLiteral("QZVQX")));
    QVERIFY(ini.ReadSection(QStringLiteral("QZVQX")).isEmpty());
    // Neither constructing the object nor reading through it may create the file; the first write
    // does.
    QVERIFY(!QFile::exists(path));

    ini.WriteString(QStringLiteral("QZVQX"), QStringLiteral("CAMINHO"), QStringLiteral("C:\\Saída\\"));
    // A file created from nothing is written in Windows-1252, so "í" is the single byte ED. The
    // literal is split because the "d" after it would be read as a hex digit.
    QCOMPARE(readBytes(path), QByteArray("[QZVQX]\r\nCAMINHO=C:\\Sa\xED" "da\\\r\n"));

    // A folder that does not exist: the error names the file.
    const QString bad = m_dir.filePath(QStringLiteral("nao/existe/X.INI"));
    // Stands outside the try block: constructing on an unreachable path must not raise, only the
    // write may.
    IniFile unwritable(bad);
    try {
        unwritable.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v"));
        QFAIL("no error raised");
    } catch (const EInOutError &e) {
        QVERIFY2(e.message().contains(bad), qPrintable(e.message()));
    }
}

void TestIniFile::sharedFile()
{
    // Two objects on one file see each other's writes, as the profile
    // functions do.
    const QString path = m_dir.filePath(QStringLiteral("shared.ini"));
    writeBytes(path, kSettings);
    IniFile a(path);
    IniFile b(path);
    // b reads before a writes, so a copy of the file kept inside b would show up as a stale 2016
    // in the next check.
    QCOMPARE(b.ReadString(QStringLiteral("ZUNT"), QStringLiteral("Ano"), QString()), QStringLiteral("2016"));
    a.WriteString(QStringLiteral("ZUNT"), QStringLiteral("Ano"), QStringLiteral("2017"));
    QCOMPARE(b.ReadString(QStringLiteral("ZUNT"), QStringLiteral("Ano"), QString()), QStringLiteral("2017"));
    // b changes another section after a's write. Reading both keys through a then shows that b
    // carried a's 2017 along and that a sees b's 2000.
    b.WriteString(QStringLiteral("Outra"), QStringLiteral("Ano"), QStringLiteral("2000"));
    QCOMPARE(a.ReadString(QStringLiteral("ZUNT"), QStringLiteral("Ano"), QString()), QStringLiteral("2017"));
    QCOMPARE(a.ReadString(QStringLiteral("Outra"), QStringLiteral("Ano"), QString()), QStringLiteral("2000"));
}

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
