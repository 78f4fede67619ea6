/*
 * Checks that a version number written into a small executable image can be read back, and that
 * damaged input is answered without a version. initTestCase() makes one good image and keeps its
 * bytes in m_image; the damage tests patch, cut or scramble copies of those bytes, write them to a
 * file and hand that to ReadPeFileVersion. GetFileVersion is checked beside it as the joined text
 * form. The last test runs the mkversionexe program as a separate process and reads its output
 * with the same reader.
 */
#include "LimiteDeEspera.h"
#include "app/Funcoes.h"
#include "platform/PeVersion.h"
#include "peimage/PeImage.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

using Version = std::array<quint16, 4>;
// The macro takes one argument, so the comma in std::array<quint16, 4> would split it; the alias
// Version avoids that.
Q_DECLARE_METATYPE(Version)

namespace {

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns a result instead of checking, so the caller's QVERIFY ends the test itself. A short
// write counts as failure.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Stores the low byte first, as PE fields are laid out: 0x12345678 becomes 78 56 34 12. The four
// bytes must already exist in the array.
void put32(QByteArray &b, qsizetype at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}

// Reads the high byte first and shifts it up. The cast to quint8 keeps a char of 0x80 or more from
// being sign-extended over the bytes already gathered.
quint32 get32(const QByteArray &b, qsizetype at)
{
    quint32 v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | quint8(b[at + i]);
    return v;
}

// 0xFEEF04BD with its low byte first, the signature that opens the fixed version block. Its
// position in m_image serves as the landmark for the damage tests.
const QByteArray kFixedInfoSignature("\xBD\x04\xEF\xFE", 4);

} // namespace

class TestPeVersion : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void roundTrip_data();
    void roundTrip();
    void notReadable_data();
    void notReadable();
    void truncated();
    void corrupted();
    void tool_data();
    void tool();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    QByteArray m_image; // made for 8.0.0.192
};

// Qt Test runs this before the data functions and tests, which notReadable_data() relies on when
// it patches m_image.
void TestPeVersion::initTestCase()
{
    QVERIFY(m_dir.isValid());
    WritePeWithVersion(path(QStringLiteral("base.exe")), {8, 0, 0, 192});
    m_image = readBytes(path(QStringLiteral("base.exe")));
    QVERIFY(m_image.size() > 0x200);
}

void TestPeVersion::roundTrip_data()
{
    QTest::addColumn<Version>("version");
    QTest::addColumn<QString>("joined"); // as the start-up check reads it

    QTest::newRow("installer") << Version{8, 0, 0, 192} << "800192";
    QTest::newRow("all parts") << Version{1, 2, 3, 4} << "1234";
    // The joined form has no separators, so this is 65535 four times over; likewise 8, 0, 0, 192
    // gives "800192".
    QTest::newRow("highest") << Version{65535, 65535, 65535, 65535} << "65535655356553565535";
    QTest::newRow("zero") << Version{0, 0, 0, 0} << "0000";
}

void TestPeVersion::roundTrip()
{
    QFETCH(Version, version);
    QFETCH(QString, joined);

    const QString file = path(QStringLiteral("vrimo8.exe"));
    WritePeWithVersion(file, version);
    const auto read = ReadPeFileVersion(file);
    QVERIFY(read.has_value());
    QCOMPARE(*read, version);
    QCOMPARE(GetFileVersion(file), joined);
}

void TestPeVersion::notReadable_data()
{
    QTest::addColumn<QByteArray>("bytes");

    // The field at 0x3C holds the offset of the PE signature. Four signature bytes and the 20-byte
    // file header follow, so the optional header starts 24 bytes later.
    const qsizetype pe = qsizetype(get32(m_image, 0x3C));
    const qsizetype optional = pe + 24;

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text") << QByteArray("[ZUNT]\r\nAno=2016\r\n").repeated(20);
    QTest::newRow("DOS header only") << m_image.left(64);
    {
        QByteArray b = m_image;
        // Chosen to overflow 32-bit sums: 0xFFFFFFF0 + 24 wraps to 8, which would look like an
        // offset inside the file.
        put32(b, 0x3C, 0xFFFFFFF0u);
        QTest::newRow("PE offset beyond the end") << b;
    }
    {
        QByteArray b = m_image;
        b[optional] = 0x0B;
        b[optional + 1] = 0x02; // PE32+ magic over a PE32 layout
        QTest::newRow("wrong optional-header kind") << b;
    }
    {
        QByteArray b = m_image;
        // In a PE32 optional header the data directories start at byte 96 and take 8 bytes each.
        // The resource entry is the third, so its address is at 96 + 16 and its size at 96 + 20.
        put32(b, optional + 96 + 16, 0);
        put32(b, optional + 96 + 20, 0);
        QTest::newRow("no resource directory") << b;
    }
    {
        QByteArray b = m_image;
        b[pe + 6] = char(0xFF);
        b[pe + 7] = char(0xFF); // 65535 sections
        QTest::newRow("section count beyond the file") << b;
    }
    {
        QByteArray b = m_image;
        b[b.indexOf(kFixedInfoSignature)] = 0;
        QTest::newRow("no fixed version block") << b;
    }
    {
        // The fixed seed gives the same bytes on each run. The "MZ" written over the start carries
        // the reader past the first check into the noise.
        QRandomGenerator random(20160801);
        QByteArray b(4096, Qt::Uninitialized);
        for (char &c : b)
            c = char(random.bounded(256));
        b[0] = 'M';
        b[1] = 'Z';
        QTest::newRow("random bytes after MZ") << b;
    }
}

void TestPeVersion::notReadable()
{
    QFETCH(QByteArray, bytes);
    const QString file = path(QStringLiteral("bad.exe"));
    QVERIFY(writeBytes(file, bytes));
    QVERIFY(!ReadPeFileVersion(file).has_value());
    QCOMPARE(GetFileVersion(file), QStringLiteral("0"));
}

void TestPeVersion::truncated()
{
    // Any cut before the end of the fixed block leaves nothing to read; a
    // cut after it may still read, but only the right version.
    const qsizetype needed = m_image.indexOf(kFixedInfoSignature) + 52;
    const QString file = path(QStringLiteral("cut.exe"));
    for (qsizetype length = 0; length < m_image.size(); ++length) {
        QVERIFY(writeBytes(file, m_image.left(length)));
        const auto read = ReadPeFileVersion(file);
        if (length < needed)
            QVERIFY2(!read.has_value(), qPrintable(QString::number(length)));
        else if (read)
            QCOMPARE(*read, (Version{8, 0, 0, 192}));
    }
}

void TestPeVersion::corrupted()
{
    // Header and resource fields overwritten with extreme values: the reader
    // must stay inside the file whatever they say.
    QRandomGenerator random(8000192);
    const quint32 extremes[] = {0, 1, 0x7FFFFFFF, 0x80000000u, 0xFFFFFFFFu, 0xFFFF, 0x1000, 0x10000};
    const qsizetype span = m_image.indexOf(kFixedInfoSignature) + 52; // headers and resource tree
    const QString file = path(QStringLiteral("fuzz.exe"));
    for (int round = 0; round < 3000; ++round) {
        QByteArray b = m_image;
        const int changes = 1 + random.bounded(4);
        for (int c = 0; c < changes; ++c) {
            // Leaves room for four bytes, so put32 stays within the span. The mask rounds an odd
            // position down, such as 7 to 6.
            const qsizetype at = random.bounded(int(span - 4));
            if (random.bounded(2))
                put32(b, at & ~qsizetype(1), extremes[random.bounded(int(std::size(extremes)))]);
            else
                b[at] = char(random.bounded(256));
        }
        QVERIFY(writeBytes(file, b));
        ReadPeFileVersion(file); // any answer, but no crash
    }
}

void TestPeVersion::tool_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<Version>("version");

    QTest::newRow("four numbers") << "8.0.0.192" << 0 << Version{8, 0, 0, 192};
    QTest::newRow("missing numbers are zero") << "8.1" << 0 << Version{8, 1, 0, 0};
    // Each part must fit 16 bits, so 65536 is the first value refused. The empty Version is not
    // looked at when the exit code is not 0.
    QTest::newRow("number too large") << "8.0.0.65536" << 2 << Version{};
    QTest::newRow("not a number") << "8.0.x.1" << 2 << Version{};
    QTest::newRow("five numbers") << "1.2.3.4.5" << 2 << Version{};
}

void TestPeVersion::tool()
{
    QFETCH(QString, argument);
    QFETCH(int, exitCode);
    QFETCH(Version, version);

    const QString tool = QStringLiteral(QZVQX_TOOLS_DIR "/mkversionexe");
    if (!QFileInfo::exists(tool))
        QSKIP("mkversionexe not built");
    const QString file = path(QStringLiteral("tool.exe"));
    // The rows share this file name; output left by a successful row would break the check that a
    // refused argument creates no file.
    QFile::remove(file);
    QProcess p;
    p.start(tool, {file, argument});
    QVERIFY(p.waitForFinished(kLimiteDeEspera));
    QCOMPARE(p.exitCode(), exitCode);
    if (exitCode == 0)
        QCOMPARE(ReadPeFileVersion(file), std::optional<Version>(version));
    else
        QVERIFY(!QFile::exists(file));
}

QTEST_GUILESS_MAIN(TestPeVersion)
#include "tst_peversion.moc"
