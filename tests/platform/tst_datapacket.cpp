#include "platform/ClientDataSet.h"
#include "platform/DataPacket.h"
#include "platform/Exceptions.h"
#include "platform/Win1252.h"
#include "ArquivosTeste.h"
#include "FusoHorario.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(FieldDef)

namespace {

const QByteArray kUtf8Header = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>  ";
const QByteArray kAnsiHeader = "<?xml version=\"1.0\" standalone=\"yes\"?>  ";

QByteArray packet(const QByteArray &fields, const QByteArray &rows, const QByteArray &header = kUtf8Header)
{
    return header + "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>" + fields +
           "</FIELDS><PARAMS/></METADATA><ROWDATA>" + rows + "</ROWDATA></DATAPACKET>";
}

void build(ClientDataSet &ds, const QList<FieldDef> &fields, const QList<QVariantList> &rows)
{
    for (const FieldDef &f : fields)
        ds.AddField(f);
    ds.CreateDataSet();
    for (const QVariantList &r : rows)
        ds.AppendRecord(r);
}

// name:type:size, then :F fixed-width, :R required, and what is known of a
// number: :p precision, :s scale, :b storage bytes.
QString describe(const std::vector<FieldDef> &defs)
{
    static const char *names[] = {"String", "Integer", "Float", "Date", "Time", "DateTime", "Blob", "Bcd", "Boolean"};
    QStringList out;
    for (const FieldDef &f : defs)
        out << QStringLiteral("%1:%2:%3%4%5").arg(f.name, QLatin1String(names[int(f.type)])).arg(f.size)
                   .arg(f.fixedChar ? QStringLiteral(":F") : QString(), f.required ? QStringLiteral(":R") : QString()) +
                   (f.precision ? QStringLiteral(":p%1").arg(f.precision) : QString()) +
                   (f.scale >= 0 ? QStringLiteral(":s%1").arg(f.scale) : QString()) +
                   (f.bytes ? QStringLiteral(":b%1").arg(f.bytes) : QString());
    return out.join(u';');
}

QList<QVariantList> storedRows(const ClientDataSet &ds)
{
    QList<QVariantList> out;
    for (int i = 0; i < ds.StoredRowCount(); ++i) {
        const std::vector<QVariant> r = ds.StoredRow(i);
        out << QVariantList(r.begin(), r.end());
    }
    return out;
}

// `bytes` written as the file `path` and read into `ds`: the packet's form.
DataPacket::Form readAs(ClientDataSet &ds, const QString &path, const QByteArray &bytes)
{
    writeFile(path, bytes);
    DataPacket::Form form;
    ds.Adopt(DataPacket::read(path, &form));
    return form;
}

FieldDef text(const char *name, int size, bool fixed = false)
{
    return FieldDef{QString::fromUtf8(name), FieldType::String, size, fixed, false};
}

FieldDef typed(const char *name, FieldType t, bool required = false)
{
    return FieldDef{QString::fromUtf8(name), t, 0, false, required};
}

} // namespace

class TestDataPacket : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void writer_data();
    void writer();
    void reader_data();
    void reader();
    void refuses_data();
    void refuses();
    void roundTrip_data();
    void roundTrip();
    void writeLike_data();
    void writeLike();
    void writeLikeOtherFields();
    void writeLikeNotCopied_data();
    void writeLikeNotCopied();
    void writeLikeOutsideAnsi_data();
    void writeLikeOutsideAnsi();
    void writeFailure();
    void digest_data();
    void digest();
    void win1252();

private:
    FusoHorario m_fuso; // the clerks' zone, where 16/10/2016 has no midnight
    QTemporaryDir m_dir;
};

void TestDataPacket::writer_data()
{
    QTest::addColumn<QList<FieldDef>>("fields");
    QTest::addColumn<QList<QVariantList>>("rows");
    QTest::addColumn<int>("format");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<bool>("readsBack"); // same fields and values when loaded again

    const int xml = int(ClientDataSet::FileFormat::Xml);
    const QList<FieldDef> log = {text("STATUS", 11, true),       text("TIPOARQUIVO", 50, true),
                                 text("ARQUIVO", 50, true),      typed("REGISTRO", FieldType::Integer),
                                 text("DESCRICAO", 5000, true),  text("RESOLVER", 5000, true),
                                 typed("DATA", FieldType::Date), typed("HORA", FieldType::Time)};
    QTest::newRow("error log")
        << log
        << QList<QVariantList>{{QStringLiteral("ERRO"), QStringLiteral("CARGA MENSAL (01 - JANEIRO)"),
                                QStringLiteral("EMPENHO.XML"), 12, QStringLiteral("Empenho sem dotação"),
                                QStringLiteral("Acerte o \"Empenho\"\r\nno módulo"), QDate(2016, 12, 31),
                                QTime(14, 3, 7, 250)}}
        << xml
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\">"
                      "<METADATA><FIELDS>"
                      "<FIELD attrname=\"STATUS\" fieldtype=\"string\" SUBTYPE=\"FixedChar\" WIDTH=\"11\"/>"
                      "<FIELD attrname=\"TIPOARQUIVO\" fieldtype=\"string\" SUBTYPE=\"FixedChar\" WIDTH=\"50\"/>"
                      "<FIELD attrname=\"ARQUIVO\" fieldtype=\"string\" SUBTYPE=\"FixedChar\" WIDTH=\"50\"/>"
                      "<FIELD attrname=\"REGISTRO\" fieldtype=\"i4\"/>"
                      "<FIELD attrname=\"DESCRICAO\" fieldtype=\"string\" SUBTYPE=\"FixedChar\" WIDTH=\"5000\"/>"
                      "<FIELD attrname=\"RESOLVER\" fieldtype=\"string\" SUBTYPE=\"FixedChar\" WIDTH=\"5000\"/>"
                      "<FIELD attrname=\"DATA\" fieldtype=\"date\"/>"
                      "<FIELD attrname=\"HORA\" fieldtype=\"time\"/>"
                      "</FIELDS><PARAMS/></METADATA><ROWDATA>"
                      "<ROW STATUS=\"ERRO\" TIPOARQUIVO=\"CARGA MENSAL (01 - JANEIRO)\" ARQUIVO=\"EMPENHO.XML\" "
                      "REGISTRO=\"12\" DESCRICAO=\"Empenho sem dota\xC3\xA7\xC3\xA3o\" "
                      "RESOLVER=\"Acerte o &quot;Empenho&quot;&#013;&#010;no m\xC3\xB3" "dulo\" "
                      "DATA=\"20161231\" HORA=\"14:03:07250\"/>"
                      "</ROWDATA></DATAPACKET>")
        << true;
    QTest::newRow("empty error log") << log << QList<QVariantList>{} << xml
                                     << packet("<FIELD attrname=\"STATUS\" fieldtype=\"string\" SUBTYPE=\"FixedChar\" "
                                               "WIDTH=\"11\"/><FIELD attrname=\"TIPOARQUIVO\" fieldtype=\"string\" "
                                               "SUBTYPE=\"FixedChar\" WIDTH=\"50\"/><FIELD attrname=\"ARQUIVO\" "
                                               "fieldtype=\"string\" SUBTYPE=\"FixedChar\" WIDTH=\"50\"/><FIELD "
                                               "attrname=\"REGISTRO\" fieldtype=\"i4\"/><FIELD attrname=\"DESCRICAO\" "
                                               "fieldtype=\"string\" SUBTYPE=\"FixedChar\" WIDTH=\"5000\"/><FIELD "
                                               "attrname=\"RESOLVER\" fieldtype=\"string\" SUBTYPE=\"FixedChar\" "
                                               "WIDTH=\"5000\"/><FIELD attrname=\"DATA\" fieldtype=\"date\"/><FIELD "
                                               "attrname=\"HORA\" fieldtype=\"time\"/>",
                                               "")
                                     << true;
    QTest::newRow("escapes") << QList<FieldDef>{text("T", 40)}
                             << QList<QVariantList>{{QStringLiteral("<a&b>'c\"\r\n\t\\z")}} << xml
                             << packet("<FIELD attrname=\"T\" fieldtype=\"string\" WIDTH=\"40\"/>",
                                       "<ROW T=\"&lt;a&amp;b&gt;&apos;c&quot;&#013;&#010;&#009;&#092;z\"/>")
                             << true;
    QTest::newRow("nulls left out")
        << QList<FieldDef>{text("A", 5), typed("B", FieldType::Integer), text("C", 5)}
        << QList<QVariantList>{{QStringLiteral("x"), QVariant(), QStringLiteral("y")},
                               {QString(), 0, QVariant()},
                               {QVariant(), QVariant(), QVariant()}}
        << xml
        << packet("<FIELD attrname=\"A\" fieldtype=\"string\" WIDTH=\"5\"/><FIELD attrname=\"B\" fieldtype=\"i4\"/>"
                  "<FIELD attrname=\"C\" fieldtype=\"string\" WIDTH=\"5\"/>",
                  "<ROW A=\"x\" C=\"y\"/><ROW B=\"0\"/><ROW/>")
        << true;
    QTest::newRow("names the markup cannot hold")
        << QList<FieldDef>{text("NOME ", 10), typed("VALOR (R$)", FieldType::Float)}
        << QList<QVariantList>{{QStringLiteral("a"), 1.5}} << xml
        << packet("<FIELD attrname=\"NOME_\" fieldname=\"NOME \" fieldtype=\"string\" WIDTH=\"10\"/>"
                  "<FIELD attrname=\"VALOR__R__\" fieldname=\"VALOR (R$)\" fieldtype=\"r8\"/>",
                  "<ROW NOME_=\"a\" VALOR__R__=\"1.5\"/>")
        << true;
    QTest::newRow("typed values")
        << QList<FieldDef>{typed("I", FieldType::Integer, true), typed("F", FieldType::Float),
                           typed("G", FieldType::Float), typed("D", FieldType::Date), typed("T", FieldType::Time),
                           typed("DT", FieldType::DateTime), typed("N", FieldType::Bcd), typed("B", FieldType::Blob)}
        << QList<QVariantList>{{-5, 0.1, 1e20, QDate(2016, 12, 31), QTime(7, 5, 3, 4),
                                QDateTime(QDate(2016, 1, 2), QTime(23, 59, 59, 999)), QStringLiteral("-12.50"),
                                QByteArray("\x00\xFF" "ab", 4)}}
        << xml
        << packet("<FIELD attrname=\"I\" fieldtype=\"i4\" required=\"true\"/><FIELD attrname=\"F\" fieldtype=\"r8\"/>"
                  "<FIELD attrname=\"G\" fieldtype=\"r8\"/><FIELD attrname=\"D\" fieldtype=\"date\"/>"
                  "<FIELD attrname=\"T\" fieldtype=\"time\"/><FIELD attrname=\"DT\" fieldtype=\"dateTime\"/>"
                  "<FIELD attrname=\"N\" fieldtype=\"fixed\"/>"
                  "<FIELD attrname=\"B\" fieldtype=\"bin.hex\" SUBTYPE=\"Binary\"/>",
                  "<ROW I=\"-5\" F=\"0.1\" G=\"1e+20\" D=\"20161231\" T=\"07:05:03004\" DT=\"20160102T23:59:59999\" "
                  "N=\"-12.50\" B=\"AP9hYg==\"/>")
        << true;
    // What is known of a number field (a packet read, a database column) is
    // written: a fixed field's scale and precision, a whole number of 64
    // bits, a SMALLINT's range, a single-precision float.
    QTest::newRow("number definitions")
        << QList<FieldDef>{FieldDef{QStringLiteral("VALOR"), FieldType::Bcd, 0, false, false, 15, 2, 0},
                           FieldDef{QStringLiteral("CODIGO"), FieldType::Bcd, 0, false, false, 8, 0, 0},
                           FieldDef{QStringLiteral("TOTAL"), FieldType::Bcd, 0, false, true, 0, 0, 0},
                           FieldDef{QStringLiteral("CURTO"), FieldType::Integer, 0, false, false, 0, -1, 2},
                           FieldDef{QStringLiteral("TAXA"), FieldType::Float, 0, false, false, 7, -1, 0}}
        << QList<QVariantList>{{QStringLiteral("1234.5"), QStringLiteral("12345678"), QStringLiteral("9007199254740993"),
                                32767, 0.5}}
        << xml
        << packet("<FIELD attrname=\"VALOR\" fieldtype=\"fixed\" DECIMALS=\"2\" WIDTH=\"15\"/>"
                  "<FIELD attrname=\"CODIGO\" fieldtype=\"fixed\" WIDTH=\"8\"/>"
                  "<FIELD attrname=\"TOTAL\" fieldtype=\"i8\" required=\"true\"/>"
                  "<FIELD attrname=\"CURTO\" fieldtype=\"i2\"/><FIELD attrname=\"TAXA\" fieldtype=\"r4\"/>",
                  "<ROW VALOR=\"1234.50\" CODIGO=\"12345678\" TOTAL=\"9007199254740993\" CURTO=\"32767\" "
                  "TAXA=\"0.5\"/>")
        << true;
    QTest::newRow("boolean")
        << QList<FieldDef>{typed("A", FieldType::Boolean), typed("B", FieldType::Boolean, true), text("C", 5)}
        << QList<QVariantList>{{true, false, QStringLiteral("x")}, {QVariant(), QStringLiteral("s"), QVariant()}}
        << xml
        << packet("<FIELD attrname=\"A\" fieldtype=\"boolean\"/>"
                  "<FIELD attrname=\"B\" fieldtype=\"boolean\" required=\"true\"/>"
                  "<FIELD attrname=\"C\" fieldtype=\"string\" WIDTH=\"5\"/>",
                  "<ROW A=\"TRUE\" B=\"FALSE\" C=\"x\"/><ROW B=\"TRUE\"/>")
        << true;
    QTest::newRow("utf-8 beyond latin-1")
        << QList<FieldDef>{text("T", 20)} << QList<QVariantList>{{QStringLiteral("Ação€中😀")}} << xml
        << packet("<FIELD attrname=\"T\" fieldtype=\"string\" WIDTH=\"20\"/>",
                  "<ROW T=\"A\xC3\xA7\xC3\xA3o\xE2\x82\xAC\xE4\xB8\xAD\xF0\x9F\x98\x80\"/>")
        << true;
    QTest::newRow("windows-1252")
        << QList<FieldDef>{text("DESCRIÇÃO", 20)} << QList<QVariantList>{{QStringLiteral("Ação€中&")}}
        << int(ClientDataSet::FileFormat::XmlAnsi)
        << packet("<FIELD attrname=\"DESCRI\xC7\xC3O\" fieldtype=\"string\" WIDTH=\"20\"/>",
                  "<ROW DESCRI\xC7\xC3O=\"A\xE7\xE3o\x80?&amp;\"/>", kAnsiHeader)
        << false;
}

void TestDataPacket::writer()
{
    QFETCH(QList<FieldDef>, fields);
    QFETCH(QList<QVariantList>, rows);
    QFETCH(int, format);
    QFETCH(QByteArray, expected);
    QFETCH(bool, readsBack);

    ClientDataSet ds;
    build(ds, fields, rows);
    const QString path = m_dir.filePath(QStringLiteral("OUT.XML"));
    ds.SaveToFile(path, ClientDataSet::FileFormat(format));
    QCOMPARE(readFile(path), expected);

    ClientDataSet back;
    back.LoadFromFile(path);
    if (readsBack) {
        QCOMPARE(describe(back.FieldDefs()), describe(ds.FieldDefs()));
        QCOMPARE(storedRows(back), storedRows(ds));
    }
    QCOMPARE(back.ChangeCount(), 0);
    QCOMPARE(back.RecNo(), rows.isEmpty() ? 0 : 1);
}

void TestDataPacket::reader_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QList<QVariantList>>("rows");

    QTest::newRow("windows-1252 without encoding")
        << QByteArray("<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                      "<FIELD attrname=\"NOME\" fieldtype=\"string\" WIDTH=\"20\"/></FIELDS><PARAMS/></METADATA>"
                      "<ROWDATA><ROW NOME=\"Concei\xE7\xE3o \x80\"/><ROW NOME=\"a\xE7\"/></ROWDATA></DATAPACKET>")
        << QStringLiteral("NOME:String:20") << QList<QVariantList>{{QStringLiteral("Conceição €")}, {QStringLiteral("aç")}};
    QTest::newRow("iso-8859-1 read as windows-1252")
        << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                      "<FIELD attrname=\"NOME\" fieldtype=\"string\" WIDTH=\"9\"/></FIELDS></METADATA>"
                      "<ROWDATA><ROW NOME=\"\x80 \xE9\"/></ROWDATA></DATAPACKET>")
        << QStringLiteral("NOME:String:9") << QList<QVariantList>{{QStringLiteral("€ é")}};
    QTest::newRow("line breaks, mark, quotes, references")
        << QByteArray("\xEF\xBB\xBF<?xml version='1.0' encoding='utf-8'?>\r\n<DATAPACKET Version=\"2.0\">\r\n"
                      "  <METADATA>\r\n    <FIELDS>\r\n      <FIELD attrname='COD' fieldtype='i4'/>\n"
                      "      <FIELD\n        attrname = \"DESC\"\n        fieldtype=\"string\" WIDTH=\"30\" />\n"
                      "    </FIELDS>\n    <PARAMS LCID=\"1046\"/>\n  </METADATA>\n  <!-- rows -->\n  <ROWDATA>\n"
                      "    <ROW COD='1' DESC='a&#231;&#xE7;&lt;&quot;&apos;&#010;&amp;amp;'/>\n"
                      "    <ROW DESC=\"A\xC3\xA7\xC3\xA3o\" COD = \"-2\" RowState=\"4\"></ROW>\n"
                      "  </ROWDATA>\n</DATAPACKET>\n")
        << QStringLiteral("COD:Integer:0;DESC:String:30")
        << QList<QVariantList>{{1, QStringLiteral("açç<\"'\n&amp;")}, {-2, QStringLiteral("Ação")}};
    QTest::newRow("other field types")
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\">"
                      "<METADATA><FIELDS><FIELD attrname=\"U\" fieldtype=\"string.uni\" WIDTH=\"20\"/>"
                      "<FIELD attrname=\"B\" fieldtype=\"boolean\"/><FIELD attrname=\"I\" fieldtype=\"i2\"/>"
                      "<FIELD attrname=\"R\" fieldtype=\"r8\"/><FIELD attrname=\"D\" fieldtype=\"date\"/>"
                      "<FIELD attrname=\"T\" fieldtype=\"time\"/><FIELD attrname=\"DT\" fieldtype=\"dateTime\"/>"
                      "<FIELD attrname=\"F\" fieldtype=\"fixed\" WIDTH=\"15\" DECIMALS=\"2\"/>"
                      "<FIELD attrname=\"X\" fieldtype=\"bin.hex\" SUBTYPE=\"Binary\"/>"
                      "<FIELD attrname=\"M\" fieldtype=\"bin.hex\" SUBTYPE=\"Text\"/>"
                      "<FIELD attrname=\"Q\" fieldtype=\"qualquer\"/>"
                      "<FIELD attrname=\"S_\" fieldname=\"S \" fieldtype=\"string\" SUBTYPE=\"FixedChar\" WIDTH=\"2\" "
                      "required=\"true\"/></FIELDS><PARAMS/></METADATA><ROWDATA>"
                      "<ROW U=\"\xC3\xA9\" B=\"TRUE\" I=\"-3\" R=\"1.5E+20\" D=\"20161231\" T=\"14:03:07250\" "
                      "DT=\"20160102T23:59:59999\" F=\"12.50\" X=\"AP9hYg==\" M=\"T2zh\" Q=\"q\" S_=\"s\"/>"
                      "<ROW B=\"FALSE\" T=\"00:00:00000\" DT=\"20161016T00:00:00000\"/></ROWDATA></DATAPACKET>")
        << QStringLiteral("U:String:10;B:Boolean:0;I:Integer:0:b2;R:Float:0;D:Date:0;T:Time:0;DT:DateTime:0;"
                          "F:Bcd:0:p15:s2;X:Blob:0;M:String:0;Q:String:0;S :String:2:F:R")
        << QList<QVariantList>{{QStringLiteral("é"), true, -3, 1.5e20, QDate(2016, 12, 31),
                                QTime(14, 3, 7, 250), QDateTime(QDate(2016, 1, 2), QTime(23, 59, 59, 999), Qt::UTC),
                                QStringLiteral("12.50"), QByteArray("\x00\xFF" "ab", 4), QStringLiteral("Olá"),
                                QStringLiteral("q"), QStringLiteral("s")},
                               {QVariant(), false, QVariant(), QVariant(), QVariant(), QTime(0, 0),
                                QDateTime(QDate(2016, 10, 16), QTime(0, 0), Qt::UTC), QVariant(), QVariant(), QVariant(),
                                QVariant(), QVariant()}};
    // A plain decimal stays as the file writes it, whatever the scale; any
    // other form is read as a number at the field's scale.
    QTest::newRow("exact decimals as written")
        << packet("<FIELD attrname=\"V\" fieldtype=\"fixed\" DECIMALS=\"2\" WIDTH=\"15\"/>"
                  "<FIELD attrname=\"C\" fieldtype=\"fixedFMT\" WIDTH=\"8\"/><FIELD attrname=\"L\" fieldtype=\"i8\"/>"
                  "<FIELD attrname=\"R\" fieldtype=\"r4\"/><FIELD attrname=\"X\" fieldtype=\"fixed\" DECIMALS=\"x\"/>",
                  "<ROW V=\"12.345\" C=\"7\" L=\"9007199254740993\" R=\"0.5\" X=\"1\"/>"
                  "<ROW V=\"-0\" C=\"+1.5\" L=\"-1\"/>")
        << QStringLiteral("V:Bcd:0:p15:s2;C:Bcd:0:p8:s0;L:Bcd:0:s0;R:Float:0:p7;X:Bcd:0")
        << QList<QVariantList>{{QStringLiteral("12.345"), QStringLiteral("7"), QStringLiteral("9007199254740993"), 0.5,
                                QStringLiteral("1")},
                               {QStringLiteral("-0"), QStringLiteral("2"), QStringLiteral("-1"), QVariant(), QVariant()}};
    QTest::newRow("boolean values in any case")
        << QByteArray("<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"B\" fieldtype=\"Boolean\"/>"
                      "<FIELD attrname=\"N\" fieldtype=\"i4\"/></FIELDS><PARAMS/></METADATA><ROWDATA>"
                      "<ROW B=\"true\" N=\"1\"/><ROW B=\"False\" N=\"2\"/><ROW B=\"1\" N=\"3\"/>"
                      "<ROW B=\"0\" N=\"4\"/><ROW B=\"tRuE\" N=\"5\"/><ROW N=\"6\"/><ROW B=\"\" N=\"7\"/>"
                      "</ROWDATA></DATAPACKET>")
        << QStringLiteral("B:Boolean:0;N:Integer:0")
        << QList<QVariantList>{{true, 1}, {false, 2}, {true, 3}, {false, 4}, {true, 5}, {QVariant(), 6}, {QVariant(), 7}};
    QTest::newRow("field parameters, comments and blanks after the packet")
        << packet("<FIELD attrname=\"A\" fieldtype=\"i4\"><PARAM Name=\"PROVFLAGS\" Value=\"3\" Type=\"ui1\"/>"
                  "<PARAM Name=\"ORIGIN\" Value=\"T.A\" Type=\"string\" SUBTYPE=\"Text\" WIDTH=\"3\"></PARAM></FIELD>",
                  "<ROW A=\"7\"/>") + "\r\n<!-- fim -->\r\n"
        << QStringLiteral("A:Integer:0") << QList<QVariantList>{{7}};
    QTest::newRow("empty row data element")
        << QByteArray("<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"i4\"/>"
                      "</FIELDS><PARAMS/></METADATA><ROWDATA/></DATAPACKET>")
        << QStringLiteral("A:Integer:0") << QList<QVariantList>{};
}

void TestDataPacket::reader()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, fields);
    QFETCH(QList<QVariantList>, rows);
    const QString path = m_dir.filePath(QStringLiteral("IN.XML"));
    writeFile(path, bytes);
    ClientDataSet ds;
    ds.LoadFromFile(path);
    QVERIFY(ds.Active());
    QCOMPARE(describe(ds.FieldDefs()), fields);
    QCOMPARE(storedRows(ds), rows);
}

void TestDataPacket::refuses_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("detail");

    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\">"
                            "<METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"i4\"/></FIELDS>";
    QTest::newRow("missing file") << false << QByteArray() << QStringLiteral("Não foi possível abrir o arquivo");
    QTest::newRow("empty file") << true << QByteArray() << QStringLiteral("não é um pacote de dados válido");
    QTest::newRow("plain text") << true << QByteArray("COD;NOME\r\n1;A\r\n")
                                << QStringLiteral("não é um pacote de dados válido");
    QTest::newRow("other xml") << true << QByteArray("<html><body/></html>")
                               << QStringLiteral("não começa pelo elemento DATAPACKET");
    QTest::newRow("cut inside a row") << true << head + "<PARAMS/></METADATA><ROWDATA><ROW A=\"1\"/><ROW A="
                                      << QStringLiteral("o arquivo termina antes do fim do pacote");
    QTest::newRow("cut after a row") << true << head + "<PARAMS/></METADATA><ROWDATA><ROW A=\"1\"/>"
                                     << QStringLiteral("o arquivo termina antes do fim do pacote");
    QTest::newRow("change log") << true
                                << head + "<PARAMS CHANGE_LOG=\"1 0 4\"/></METADATA><ROWDATA><ROW RowState=\"4\" "
                                          "A=\"1\"/></ROWDATA></DATAPACKET>"
                                << QStringLiteral("CHANGE_LOG");
    QTest::newRow("bad integer") << true
                                 << head + "<PARAMS/></METADATA><ROWDATA><ROW A=\"1\"/><ROW A=\"x1\"/></ROWDATA>"
                                           "</DATAPACKET>"
                                 << QStringLiteral("valor inválido \"x1\" no campo A do registro 2");
    QTest::newRow("bad boolean") << true
                                 << packet("<FIELD attrname=\"B\" fieldtype=\"boolean\"/>",
                                           "<ROW B=\"TRUE\"/><ROW B=\"sim\"/>")
                                 << QStringLiteral("valor inválido \"sim\" no campo B do registro 2");
    // Structures the reader does not expect: refused, never read into a
    // table that is not the packet's.
    const QByteArray fieldA = "<FIELD attrname=\"A\" fieldtype=\"i4\"/>";
    const QByteArray tail = "<PARAMS/></METADATA><ROWDATA><ROW A=\"1\"/></ROWDATA></DATAPACKET>";
    QTest::newRow("second METADATA")
        << true << head + tail.chopped(13) + "<METADATA><FIELDS><FIELD attrname=\"B\" fieldtype=\"string\"/></FIELDS>"
                                            "</METADATA><ROWDATA><ROW A=\"2\" B=\"x\"/></ROWDATA></DATAPACKET>"
        << QStringLiteral("mais de um elemento METADATA");
    QTest::newRow("second ROWDATA") << true << head + tail.chopped(13) + "<ROWDATA><ROW A=\"2\"/></ROWDATA></DATAPACKET>"
                                    << QStringLiteral("mais de um elemento ROWDATA");
    QTest::newRow("second FIELDS") << true << head + "<FIELDS>" + fieldA + "</FIELDS>" + tail
                                   << QStringLiteral("mais de um elemento FIELDS");
    QTest::newRow("second PARAMS") << true << head + "<PARAMS/>" + tail << QStringLiteral("mais de um elemento PARAMS");
    QTest::newRow("field redefined in another letter case")
        << true << packet(fieldA + "<FIELD attrname=\"a\" fieldtype=\"string\"/>", "<ROW A=\"1\" a=\"x\"/>")
        << QStringLiteral("campo a definido mais de uma vez");
    QTest::newRow("two fields under one attribute name")
        << true << packet("<FIELD attrname=\"A_B\" fieldname=\"A B\" fieldtype=\"i4\"/><FIELD attrname=\"A_B\" "
                          "fieldtype=\"i4\"/>", "<ROW A_B=\"1\"/>")
        << QStringLiteral("campo A_B definido mais de uma vez");
    QTest::newRow("nested table")
        << true << packet("<FIELD attrname=\"N\" fieldtype=\"nested\"><FIELDS>" + fieldA + "</FIELDS></FIELD>",
                          "<ROW><N><ROWN A=\"1\"/></N></ROW>")
        << QStringLiteral("elemento FIELDS inesperado em FIELD N");
    QTest::newRow("nested PARAMS") << true << head + "<PARAMS><PARAMS LCID=\"1046\"/></PARAMS>" + tail.sliced(9)
                                   << QStringLiteral("elemento PARAMS inesperado em PARAMS");
    QTest::newRow("unknown element in the packet")
        << true << head + tail.chopped(13) + "<EXTRA/></DATAPACKET>" << QStringLiteral("elemento EXTRA inesperado em DATAPACKET");
    QTest::newRow("element inside a row")
        << true << head + "<PARAMS/></METADATA><ROWDATA><ROW A=\"1\"><ROW A=\"2\"/></ROW></ROWDATA></DATAPACKET>"
        << QStringLiteral("elemento ROW inesperado em ROW");
    QTest::newRow("closing tag of another element")
        << true << head.chopped(9) + "</METADATA><ROWDATA><ROW A=\"1\"/></ROWDATA></DATAPACKET>"
        << QStringLiteral("marcação fora de ordem");
    QTest::newRow("attribute of no field") << true << packet(fieldA, "<ROW A=\"1\"/><ROW A=\"2\" B=\"3\"/>")
                                           << QStringLiteral("atributo B do registro 2 não é um campo do pacote");
    QTest::newRow("field given twice in a row") << true << packet(fieldA, "<ROW A=\"1\" A=\"2\"/>")
                                                << QStringLiteral("campo A repetido no registro 1");
    QTest::newRow("deleted row without the change log")
        << true << packet(fieldA, "<ROW A=\"1\"/><ROW RowState=\"2\" A=\"1\"/>")
        << QStringLiteral("o registro 2 traz alterações não consolidadas (RowState 2)");
    QTest::newRow("delta packet")
        << true << head + "<PARAMS DATASET_DELTA=\"1\"/></METADATA><ROWDATA><ROW RowState=\"4\" A=\"1\"/></ROWDATA>"
                          "</DATAPACKET>"
        << QStringLiteral("(DATASET_DELTA)");
    QTest::newRow("a second packet after the first") << true << packet(fieldA, {}) + packet(fieldA, "<ROW A=\"1\"/>")
                                                     << QStringLiteral("conteúdo depois do fim do pacote");
    QTest::newRow("long bad value, cut in the message")
        << true << packet(fieldA, "<ROW A=\"" + QByteArray(100000, 'x') + "\"/>")
        << QStringLiteral("valor inválido \"%1…\" no campo A do registro 1").arg(QString(60, u'x'));
    QTest::newRow("binary, unknown field type")
        << true << QByteArray("QZVQXCDS\x01\x00\x00\x00\x01\x00\x00\x00\x01\x00\x00\x00" "A\x09\x00\x00\x00\x00\x00"
                              "\x00\x00\x00\x00\x00\x00\x00\x00", 35)
        << QStringLiteral("tipo de campo inválido");
    QTest::newRow("binary cut short") << true << QByteArray("QZVQXCDS\x01\x00\x00\x00\x05", 13)
                                      << QStringLiteral("o arquivo termina antes do fim dos dados");

    // Counts the remaining bytes cannot hold are refused before anything is
    // made for them.
    auto binary = [](quint32 fields, const QByteArray &defs, quint64 rows, const QByteArray &rest) {
        QByteArray b("QZVQXCDS\x01\x00\x00\x00", 12);
        b += QByteArray(reinterpret_cast<const char *>(&fields), 4) + defs;
        b += QByteArray(reinterpret_cast<const char *>(&rows), 8) + rest;
        return b;
    };
    const QByteArray binFieldA("\x01\x00\x00\x00" "A\x00\x0A\x00\x00\x00\x00", 11);
    QTest::newRow("binary, no fields and 2^48 rows")
        << true << binary(0, {}, quint64(1) << 48, {}) << QStringLiteral("número de registros inválido");
    QTest::newRow("binary, more rows than bytes")
        << true << binary(1, binFieldA, quint64(1) << 40, QByteArray(1, '\0')) << QStringLiteral("número de registros inválido");
    QTest::newRow("binary, more fields than bytes")
        << true << binary(5000, binFieldA, 0, {}) << QStringLiteral("número de campos inválido");
    QTest::newRow("binary, field named twice")
        << true << binary(2, binFieldA + QByteArray("\x01\x00\x00\x00" "a\x00\x0A\x00\x00\x00\x00", 11), 0, {})
        << QStringLiteral("campo a definido mais de uma vez");
    // Empty rows of a packet with thousands of fields: a few bytes each in
    // the file, a row's worth of memory each in the dataset.
    QByteArray fields, rows;
    for (int i = 0; i < 6000; ++i)
        fields += "<FIELD attrname=\"F" + QByteArray::number(i) + "\" fieldtype=\"i4\"/>";
    for (int i = 0; i < 70000; ++i)
        rows += "<ROW/>";
    QTest::newRow("xml, empty rows of thousands of fields")
        << true << packet(fields, rows) << QStringLiteral("registros demais para o tamanho do arquivo");
}

void TestDataPacket::refuses()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, detail);
    const QString path = m_dir.filePath(QStringLiteral("RUIM.XML"));
    QFile::remove(path);
    if (exists)
        writeFile(path, bytes);

    ClientDataSet ds(QStringLiteral("CdsVer"));
    ds.AddField(QStringLiteral("ESPRC_CODIGO"), FieldType::String, 10);
    ds.CreateDataSet();
    ds.AppendRecord({QStringLiteral("1.1.1")});
    ds.SetIndexFieldNames(QStringLiteral("ESPRC_CODIGO"));
    QString message;
    try {
        ds.LoadFromFile(path);
    } catch (const EInOutError &e) {
        message = e.message();
    }
    QVERIFY2(message.contains(QLatin1Char('"') + path + QLatin1Char('"')), qPrintable(message));
    QVERIFY2(message.contains(detail), qPrintable(message));
    // The dataset is as it was.
    QVERIFY(ds.Active());
    QCOMPARE(describe(ds.FieldDefs()), QStringLiteral("ESPRC_CODIGO:String:10"));
    QCOMPARE(ds.RecordCount(), 1);
    QCOMPARE(ds.FieldByName(QStringLiteral("ESPRC_CODIGO")).AsString(), QStringLiteral("1.1.1"));
    QCOMPARE(ds.ChangeCount(), 1);
}

void TestDataPacket::roundTrip_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("xml") << int(ClientDataSet::FileFormat::Xml);
    QTest::newRow("binary") << int(ClientDataSet::FileFormat::Binary);
}

void TestDataPacket::roundTrip()
{
    QFETCH(int, format);
    ClientDataSet ds(QStringLiteral("CdsAssinatura"));
    build(ds,
          {text("COD_EMPRESA", 6, true), typed("TIPO", FieldType::Integer, true), typed("V", FieldType::Float),
           typed("D", FieldType::Date), typed("T", FieldType::Time), typed("DT", FieldType::DateTime),
           typed("N", FieldType::Bcd), typed("B", FieldType::Blob), text("NOME ESQUERDA", 200),
           typed("ATIVO", FieldType::Boolean)},
          {{QStringLiteral("0"), 0, -0.1, QDate(1, 1, 1), QTime(0, 0), QDateTime(QDate(1899, 12, 30), QTime(0, 0)),
            QStringLiteral("0.00"), QByteArray(1, '\0'), QStringLiteral("JOÃO \"X\" <&> 中文 😀\t\\"), true},
           {QStringLiteral("123"), -2147483647 - 1, 1.0 / 3, QDate(9999, 12, 31), QTime(23, 59, 59, 999),
            QDateTime(QDate(2016, 2, 29), QTime(12, 0, 0, 1)), QStringLiteral("-99999999999999.99"),
            QByteArray(300, 'x'), QString(), false},
           {QStringLiteral("9"), 7, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
            QStringLiteral("ç")}});
    ds.Locate(QStringLiteral("TIPO"), 7);
    ds.Delete(); // storage order and the change log do not matter to the file
    ds.AppendRecord({QStringLiteral("5"), 5});

    const QString path = m_dir.filePath(QStringLiteral("ASSINATURA_RELATORIO.XML"));
    ds.SaveToFile(path, ClientDataSet::FileFormat(format));
    const QByteArray bytes = readFile(path);
    if (format == int(ClientDataSet::FileFormat::Binary))
        QCOMPARE(bytes.left(12), QByteArray("QZVQXCDS\x01\x00\x00\x00", 12));
    else
        QVERIFY(bytes.startsWith(kUtf8Header));

    ClientDataSet back;
    back.AddField(QStringLiteral("OUTRO"), FieldType::Integer); // replaced by the file's fields
    back.CreateDataSet();
    back.LoadFromFile(path);
    QCOMPARE(describe(back.FieldDefs()), describe(ds.FieldDefs()));
    QCOMPARE(storedRows(back), storedRows(ds));
    QCOMPARE(back.StoredRowCount(), 3);
    QCOMPARE(back.ChangeCount(), 0);
    QCOMPARE(back.FieldByName(QStringLiteral("COD_EMPRESA")).AsString(), QStringLiteral("0"));
    QCOMPARE(back.FieldByName(QStringLiteral("ATIVO")).AsString(), QStringLiteral("True"));
    back.Next();
    QCOMPARE(back.FieldByName(QStringLiteral("ATIVO")).Value(), QVariant(false));
}

// A packet read and written again in its own form: byte for byte the file
// it was read from when nothing changed; otherwise only the rows that
// changed in the writer's form, in the file's encoding and under its
// attribute names, after the blanks that came before its first row.
void TestDataPacket::writeLike_data()
{
    QTest::addColumn<QByteArray>("original");
    // Each edit: {record, field, value}; record 0 appends one, -1 goes on
    // with the record being edited; a field "" deletes the record.
    QTest::addColumn<QList<QVariantList>>("edits");
    QTest::addColumn<QByteArray>("expected");

    const QList<QVariantList> none;
    const QByteArray own = packet("<FIELD attrname=\"COD\" fieldtype=\"i4\"/>"
                                  "<FIELD attrname=\"VALOR\" fieldtype=\"fixed\" DECIMALS=\"2\" WIDTH=\"15\"/>"
                                  "<FIELD attrname=\"TAXA\" fieldtype=\"r8\"/><FIELD attrname=\"DATA\" fieldtype=\"date\"/>"
                                  "<FIELD attrname=\"NOME\" fieldtype=\"string\" WIDTH=\"20\"/>",
                                  "<ROW COD=\"1\" VALOR=\"12.5\" TAXA=\"0.1\" DATA=\"20161231\" NOME=\" a \"/>"
                                  "<ROW COD=\"2\" VALOR=\"-0\" NOME=\"Ação\"/><ROW COD=\"3\" NOME=\"\"/>");
    QTest::newRow("own form") << own << none << own;
    QTest::newRow("own form, a row deleted")
        << own << QList<QVariantList>{{1, QString(), QVariant()}}
        << QByteArray(own).replace("<ROW COD=\"1\" VALOR=\"12.5\" TAXA=\"0.1\" DATA=\"20161231\" NOME=\" a \"/>", "");
    QTest::newRow("a line break after the packet") << own + "\n" << none << own + "\n";
    QTest::newRow("own form, a row changed and changed back")
        << own << QList<QVariantList>{{2, QStringLiteral("NOME"), QStringLiteral("x")}, {2, QStringLiteral("NOME"), QStringLiteral("Ação")}}
        << own;

    const QByteArray ansi = packet("<FIELD attrname=\"DESCRI\xC7\xC3O\" fieldtype=\"string\" WIDTH=\"20\"/>",
                                   "<ROW DESCRI\xC7\xC3O=\"Concei\xE7\xE3o\"/>", kAnsiHeader);
    QTest::newRow("windows-1252") << ansi << none << ansi;
    QTest::newRow("windows-1252, a row added")
        << ansi << QList<QVariantList>{{0, QStringLiteral("DESCRIÇÃO"), QStringLiteral("Ação €")}}
        << QByteArray(ansi).replace("</ROWDATA>", "<ROW DESCRI\xC7\xC3O=\"A\xE7\xE3o \x80\"/></ROWDATA>");

    // As another tool writes a packet: line breaks and indentation, single
    // quotes, references, other names of the types, field parameters,
    // PARAMS with attributes, RowState, values in other forms, a memo.
    const QByteArray row1 = "\r\n    <ROW RowState=\"4\" COD=\"1\" NOME='Concei&#231;&#xE3;o' VALOR=\"12.5\" "
                            "TAXA=\"1.5E+2\" TOTAL=\"9007199254740993\" EM=\"2016-12-31T08:00:00\" ATIVO=\"true\" "
                            "OBS=\"T2zh\"/>";
    const QByteArray row2 = "\r\n    <ROW COD=\"2\" NOME=\"B\" VALOR=\"-0\"></ROW>";
    const QByteArray row3 = "\r\n    <ROW NOME=\"C\" COD=\"3\" ATIVO=\"0\"/>";
    const QByteArray head =
        "\xEF\xBB\xBF<?xml version='1.0' encoding='utf-8'?>\r\n<DATAPACKET Version=\"2.0\">\r\n  <METADATA>\r\n"
        "    <FIELDS>\r\n"
        "      <FIELD attrname=\"COD\" fieldtype=\"i2\" required=\"true\"><PARAM Name=\"ORIGIN\" Value=\"T.COD\"/></FIELD>\r\n"
        "      <FIELD attrname=\"NOME\" fieldtype=\"string.uni\" SUBTYPE=\"FixedChar\" WIDTH=\"40\"/>\r\n"
        "      <FIELD attrname=\"VALOR\" fieldtype=\"fixedFMT\" DECIMALS=\"2\" WIDTH=\"15\"/>\r\n"
        "      <FIELD attrname=\"TAXA\" fieldtype=\"r4\"/>\r\n      <FIELD attrname=\"TOTAL\" fieldtype=\"i8\"/>\r\n"
        "      <FIELD attrname=\"EM\" fieldtype=\"SQLdateTime\"/>\r\n      <FIELD attrname=\"ATIVO\" fieldtype=\"boolean\"/>\r\n"
        "      <FIELD attrname=\"OBS\" fieldtype=\"bin.hex\" SUBTYPE=\"Text\"/>\r\n    </FIELDS>\r\n"
        "    <PARAMS LCID=\"1046\"/>\r\n  </METADATA>\r\n  <ROWDATA>";
    const QByteArray tail = "\r\n  </ROWDATA>\r\n</DATAPACKET>\r\n";
    const QByteArray other = head + row1 + row2 + row3 + tail;
    QTest::newRow("another tool's form") << other << none << other;
    QTest::newRow("another tool's form, a row changed and one added")
        << other
        << QList<QVariantList>{{2, QStringLiteral("NOME"), QStringLiteral("  x")},
                               {0, QStringLiteral("COD"), 4},
                               {-1, QStringLiteral("OBS"), QStringLiteral("ação")}}
        << head + row1 + "\r\n    <ROW COD=\"2\" NOME=\"  x\" VALOR=\"-0\"/>" + row3 +
               "\r\n    <ROW COD=\"4\" OBS=\"Yefjbw==\"/>" + tail;

    const QByteArray fieldA = "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"i4\"/>"
                              "</FIELDS><PARAMS/></METADATA>";
    QTest::newRow("empty row data element") << fieldA + "<ROWDATA/></DATAPACKET>" << none
                                            << fieldA + "<ROWDATA/></DATAPACKET>";
    QTest::newRow("empty row data element, a row added")
        << fieldA + "<ROWDATA/></DATAPACKET>" << QList<QVariantList>{{0, QStringLiteral("A"), 1}}
        << fieldA + "<ROWDATA><ROW A=\"1\"/></ROWDATA></DATAPACKET>";
    QTest::newRow("no row data, a row added") << fieldA + " </DATAPACKET>" << QList<QVariantList>{{0, QStringLiteral("A"), 1}}
                                              << fieldA + " <ROWDATA><ROW A=\"1\"/></ROWDATA></DATAPACKET>";
    QTest::newRow("blank row data, the rows deleted")
        << fieldA + "<ROWDATA>\n<ROW A=\"1\"/>\n</ROWDATA></DATAPACKET>" << QList<QVariantList>{{1, QString(), QVariant()}}
        << fieldA + "<ROWDATA>\n</ROWDATA></DATAPACKET>";

    ClientDataSet bin;
    build(bin, {text("NOME", 10, true), typed("N", FieldType::Integer)}, {{QStringLiteral("Ação"), 1}, {QVariant(), 2}});
    const QString binPath = m_dir.filePath(QStringLiteral("BINARIO.XML"));
    bin.SaveToFile(binPath, ClientDataSet::FileFormat::Binary);
    QTest::newRow("binary form") << readFile(binPath) << none << readFile(binPath);
}

void TestDataPacket::writeLike()
{
    QFETCH(QByteArray, original);
    QFETCH(QList<QVariantList>, edits);
    QFETCH(QByteArray, expected);

    const QString path = m_dir.filePath(QStringLiteral("COMO_LIDO.XML"));
    ClientDataSet ds;
    DataPacket::Form forma = readAs(ds, path, original);
    for (const QVariantList &e : edits) {
        const int rec = e[0].toInt();
        const QString field = e[1].toString();
        if (rec > 0) {
            ds.SetRecNo(rec);
            if (field.isEmpty()) {
                ds.Delete();
                continue;
            }
            ds.Edit();
        } else if (rec == 0) {
            ds.Append();
        }
        ds.FieldByName(field).SetValue(e[2]);
    }
    if (ds.State() != DataSetState::Browse)
        ds.Post();
    forma = DataPacket::writeLike(ds, path, forma);
    QCOMPARE(readFile(path), expected);
    // Saved again, in the form of the file written: the same bytes.
    forma = DataPacket::writeLike(ds, path, forma);
    QCOMPARE(readFile(path), expected);
}

// A dataset whose fields are not the packet's is written as the writer
// writes any, in the packet's encoding; a file that is no packet gives no
// form, and with none the UTF-8 form.
void TestDataPacket::writeLikeOtherFields()
{
    ClientDataSet ds;
    build(ds, {text("A", 5)}, {{QStringLiteral("ç")}});
    const QString path = m_dir.filePath(QStringLiteral("OUTROS.XML"));
    writeFile(path, packet("<FIELD attrname=\"A\" fieldtype=\"string\" WIDTH=\"6\"/>", {}, kAnsiHeader));
    DataPacket::Form forma;
    DataPacket::read(path, &forma);
    DataPacket::writeLike(ds, path, forma);
    QCOMPARE(readFile(path), packet("<FIELD attrname=\"A\" fieldtype=\"string\" WIDTH=\"5\"/>", "<ROW A=\"\xE7\"/>",
                                    kAnsiHeader));
    writeFile(path, "COD;NOME\r\n");
    DataPacket::Form nenhuma;
    QVERIFY_THROWS_EXCEPTION(EInOutError, DataPacket::read(path, &nenhuma));
    DataPacket::writeLike(ds, path, nenhuma);
    QCOMPARE(readFile(path), packet("<FIELD attrname=\"A\" fieldtype=\"string\" WIDTH=\"5\"/>",
                                    "<ROW A=\"\xC3\xA7\"/>"));
}

// A row is copied from the file only while the file under the name is the
// one read and the row is in the dataset the read made, holding the values
// read; otherwise every row goes in the writer's form, what surrounds them
// as it was.
void TestDataPacket::writeLikeNotCopied_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QByteArray>("original");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray head = kUtf8Header + "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"A\" "
                                          "fieldtype=\"i4\"/></FIELDS><PARAMS/></METADATA><ROWDATA>";
    const QByteArray read = head + "\n<ROW A='1'/>\n<ROW  A=\"2\" />\n</ROWDATA></DATAPACKET>";
    const QByteArray rewritten = head + "\n<ROW A=\"1\"/>\n<ROW A=\"2\"/>\n</ROWDATA></DATAPACKET>";
    QTest::newRow("the file read") << "lido" << read << read;
    QTest::newRow("another file under the name") << "trocado" << read << rewritten;
    QTest::newRow("the file changed where it is") << "alterado" << read << rewritten;
    QTest::newRow("another dataset of the packet") << "outro" << read << rewritten;
    QTest::newRow("the changes merged") << "consolidado" << read << rewritten;
}

void TestDataPacket::writeLikeNotCopied()
{
    QFETCH(QString, caso);
    QFETCH(QByteArray, original);
    QFETCH(QByteArray, expected);
    const QString path = m_dir.filePath(QStringLiteral("NAO_COPIADO.XML"));
    ClientDataSet ds;
    const DataPacket::Form forma = readAs(ds, path, original);
    if (caso == QLatin1String("trocado")) {
        // The same bytes in a file of their own, given the name.
        const QString outro = m_dir.filePath(QStringLiteral("OUTRO.XML"));
        writeFile(outro, original);
        QVERIFY(QFile::remove(path) && QFile::rename(outro, path));
    } else if (caso == QLatin1String("alterado")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    } else if (caso == QLatin1String("outro")) {
        ds.Adopt(DataPacket::read(path));
    } else if (caso == QLatin1String("consolidado")) {
        ds.Edit();
        ds.FieldByName(QStringLiteral("A")).SetAsInteger(7);
        ds.Post();
        ds.MergeChangeLog();
        ds.Edit();
        ds.FieldByName(QStringLiteral("A")).SetAsInteger(1);
        ds.Post();
    }
    DataPacket::writeLike(ds, path, forma);
    QCOMPARE(readFile(path), expected);
}

// A text the packet's Windows-1252 cannot hold (the whole text of an ANSI
// packet, a memo of Windows-1252 in a UTF-8 one) is refused by name and
// nothing is written; a memo of UTF-16 holds any.
void TestDataPacket::writeLikeOutsideAnsi_data()
{
    QTest::addColumn<QByteArray>("original");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message"); // empty: written
    const QByteArray fields = "<FIELD attrname=\"COD\" fieldtype=\"i4\"/><FIELD attrname=\"NOME\" fieldtype=\"string\" "
                              "WIDTH=\"20\"/><FIELD attrname=\"OBS\" fieldtype=\"bin.hex\" SUBTYPE=\"Text\"/>"
                              "<FIELD attrname=\"OBSW\" fieldtype=\"bin.hex\" SUBTYPE=\"WideText\"/>";
    const QByteArray ansi = packet(fields, "<ROW COD=\"1\" NOME=\"A\"/>", kAnsiHeader);
    const QByteArray utf8 = packet(fields, "<ROW COD=\"1\" NOME=\"A\"/>");
    const QString naoExiste = QStringLiteral("O caractere \"%1\" do campo %2 do registro 2 não existe na página de código "
                                             "Windows-1252 do arquivo \"PAGINA.XML\". Nada foi gravado.");
    QTest::newRow("ansi, text") << ansi << "NOME" << "Ωmega" << naoExiste.arg(QStringLiteral("Ω"), QStringLiteral("NOME"));
    QTest::newRow("ansi, emoji") << ansi << "NOME" << "a😀" << naoExiste.arg(QStringLiteral("😀"), QStringLiteral("NOME"));
    QTest::newRow("ansi, memo") << ansi << "OBS" << "中" << naoExiste.arg(QStringLiteral("中"), QStringLiteral("OBS"));
    QTest::newRow("ansi, wide memo") << ansi << "OBSW" << "中" << QString();
    QTest::newRow("ansi, its own letters") << ansi << "NOME" << "Ação “€”" << QString();
    QTest::newRow("utf-8, text") << utf8 << "NOME" << "Ωmega" << QString();
    QTest::newRow("utf-8, memo") << utf8 << "OBS" << "中" << naoExiste.arg(QStringLiteral("中"), QStringLiteral("OBS"));
}

void TestDataPacket::writeLikeOutsideAnsi()
{
    QFETCH(QByteArray, original);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, message);
    const QString path = m_dir.filePath(QStringLiteral("PAGINA.XML"));
    ClientDataSet ds;
    const DataPacket::Form forma = readAs(ds, path, original);
    ds.Append();
    ds.FieldByName(QStringLiteral("COD")).SetAsInteger(2);
    ds.FieldByName(field).SetAsString(value);
    ds.Post();
    QString refused;
    try {
        DataPacket::writeLike(ds, path, forma);
    } catch (const EConvertError &e) {
        refused = e.message();
    }
    QCOMPARE(refused, message);
    if (!message.isEmpty()) {
        QCOMPARE(readFile(path), original);
        return;
    }
    ClientDataSet back;
    back.LoadFromFile(path);
    back.Last();
    QCOMPARE(back.FieldByName(field).AsString(), value);
}

void TestDataPacket::writeFailure()
{
    ClientDataSet ds;
    build(ds, {text("A", 5)}, {{QStringLiteral("x")}});
    const QString folder = m_dir.filePath(QStringLiteral("falha"));
    QVERIFY(QDir().mkpath(folder));

    // A missing folder, and a target that is a folder: the error names the
    // path, nothing is left behind and the target is untouched.
    const QString missing = folder + QStringLiteral("/NAO_EXISTE/EMPENHO.XML");
    const QString isFolder = folder + QStringLiteral("/EMPENHO.XML");
    QVERIFY(QDir().mkpath(isFolder));
    for (const QString &path : {missing, isFolder}) {
        QString message;
        try {
            ds.SaveToFile(path);
        } catch (const EInOutError &e) {
            message = e.message();
        }
        QVERIFY2(message.startsWith(QStringLiteral("Não foi possível gravar o arquivo \"%1\": ").arg(path)),
                 qPrintable(message));
    }
    QVERIFY(QFileInfo(isFolder).isDir());
    QCOMPARE(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{QStringLiteral("EMPENHO.XML")});

    // Writing over an existing file replaces it whole.
    const QString target = folder + QStringLiteral("/LOG_ERROS.XML");
    writeFile(target, QByteArray(100000, 'z'));
    ds.SaveToFile(target);
    QCOMPARE(readFile(target), packet("<FIELD attrname=\"A\" fieldtype=\"string\" WIDTH=\"5\"/>", "<ROW A=\"x\"/>"));
}

void TestDataPacket::digest_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("blobBytes"); // a value this long in the middle row, 0 for none

    // The writer's buffer holds 1 MiB: a packet within it, one of several
    // buffers, and one with a value longer than half a buffer, which goes
    // past the buffer between full ones.
    QTest::newRow("empty") << 0 << 0;
    QTest::newRow("within one buffer") << 50 << 0;
    QTest::newRow("several buffers") << 40000 << 0;
    QTest::newRow("value longer than half a buffer") << 40000 << 700000;
}

void TestDataPacket::digest()
{
    QFETCH(int, rows);
    QFETCH(int, blobBytes);

    ClientDataSet ds;
    build(ds, {text("NOME", 120), typed("N", FieldType::Integer), typed("B", FieldType::Blob)}, {});
    for (int i = 0; i < rows; ++i) {
        QByteArray blob;
        if (i == rows / 2 && blobBytes)
            for (int k = 0; blob.size() < blobBytes; ++k)
                blob += char(k * 7 + k / 256);
        ds.AppendRecord({QStringLiteral("Conceição %1 & \"%2\"").arg(i).arg(QString(i % 90, QLatin1Char('x'))), i,
                         blob});
    }
    // The digest answered is that of the bytes on disk, which are those the
    // packet has without one.
    const QString path = m_dir.filePath(QStringLiteral("DIGESTO.XML"));
    const QString digest = DataPacket::writeXmlMd5(ds, path);
    const QByteArray bytes = readFile(path);
    QCOMPARE(digest, QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toUpper()));
    const QString plain = m_dir.filePath(QStringLiteral("SEM_DIGESTO.XML"));
    DataPacket::writeXml(ds, plain);
    QVERIFY(bytes == readFile(plain));
    if (rows > 1000)
        QVERIFY(bytes.size() > (3 << 20));
}

void TestDataPacket::win1252()
{
    // Every byte decodes to one character and encodes back to itself, the
    // five bytes the code page leaves undefined included.
    QByteArray all(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    const QString text = Win1252::decode(all);
    QCOMPARE(text.size(), 256);
    QCOMPARE(Win1252::encode(text), all);
    QCOMPARE(text.mid(0x80, 32),
             QStringLiteral("€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F\u0090‘’“”•–—˜™š›œ\u009DžŸ"));
    QCOMPARE(text.mid(0xE7, 1), QStringLiteral("ç"));
    // Outside the code page: '?', one per character.
    QCOMPARE(Win1252::encode(QStringLiteral("a中😀\u0080b")), QByteArray("a???b"));
}

QTEST_GUILESS_MAIN(TestDataPacket)
#include "tst_datapacket.moc"
