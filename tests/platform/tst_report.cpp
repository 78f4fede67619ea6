// Banded report layer: formats, page model (pagination, groups kept
// together, growing fields, running values, empty data), PDF output.
#include "LimiteDeEspera.h"
#include "platform/ClientDataSet.h"
#include "platform/Report.h"
#include "platform/ReportFormat.h"
#include "platform/ui/ReportPreview.h"
#include "platform/ui/ReportRender.h"
#include "ExportaPdf.h"
#include "TextoRelatorio.h"

#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <map>

// Needed for the FieldType column of formats_data(), whose values travel through QVariant.
Q_DECLARE_METATYPE(FieldType)

namespace {

// Rows N = 1..n with GRUPO "Gxx" changing every `perGroup` rows, VALOR = N
// and TEXTO.
void fill(ClientDataSet &ds, int n, int perGroup = 10, const QString &texto = {})
{
    // AppendRecord below passes its values by position, so this order of fields has to match the
    // order in that list.
    ds.AddField(QStringLiteral("N"), FieldType::Integer);
    ds.AddField(QStringLiteral("GRUPO"), FieldType::String, 10);
    ds.AddField(QStringLiteral("VALOR"), FieldType::Float);
    ds.AddField(QStringLiteral("TEXTO"), FieldType::String, 2000);
    ds.CreateDataSet();
    // With 10 rows per group the integer division gives rows 1 to 10 the name G01 and row 11 G02.
    // The number is padded to two digits.
    for (int i = 1; i <= n; ++i)
        ds.AppendRecord({i, QStringLiteral("G%1").arg((i - 1) / perGroup + 1, 2, 10, QLatin1Char('0')), double(i), texto});
    ds.MergeChangeLog();
}

// The report printed as the PDF file `pdf`: its pages (none when nothing was
// written).
ReportDocument imprimeEmPdf(Report &rel, const QString &pdf)
{
    // print() fills this local through the pointer in out.model, so it has to be declared before
    // the call and live until it returns.
    ReportDocument model;
    ReportOutput out;
    out.target = ReportTarget::PdfFile;
    out.pdfPath = pdf;
    out.model = &model;
    if (!rel.print(nullptr, out))
        return {};
    return model;
}

} // namespace

// The tests share no fields: each one builds its own data sets, report and files, and so can run
// alone or in another order.
class TstReport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void formats_data();
    void formats();
    void pageNofM();
    void keepTogether_data();
    void keepTogether();
    void nestedGroupHeadingStaysWithItsFirstPart();
    void emptyDataSetPrintsFrame();
    void growingFieldPushesDown_data();
    void growingFieldPushesDown();
    void runningValues();
    void tableCaptionsLineUp();
    void bandTallerThanPage();
    void pdfTextIsReal();
    void textSpanAsPrinted();
    void exportSuggestsTitle_data();
    void exportSuggestsTitle();
};

// Pictures use "," for grouping and "." for decimals, while the expected texts have them the
// Portuguese way round. Sections split by semicolons serve positive, negative and zero values in
// that order.
void TstReport::formats_data()
{
    QTest::addColumn<FieldType>("type");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");

    const QString amount = QStringLiteral("#,0.00;-#,0.00");
    QTest::newRow("amount thousands") << FieldType::Float << amount << QVariant(1234567.891) << "1.234.567,89";
    QTest::newRow("amount negative section") << FieldType::Float << amount << QVariant(-1234.5) << "-1.234,50";
    QTest::newRow("amount zero") << FieldType::Float << amount << QVariant(0.0) << "0,00";
    // The value rounds to zero at two decimals, so it must print as zero, without the minus sign
    // the negative section would add.
    QTest::newRow("amount tiny negative") << FieldType::Float << amount << QVariant(-0.001) << "0,00";
    // The nearest double to 2.675 lies slightly below it, so rounding the binary value would give
    // 2,67. The expected result rounds the decimal digits instead.
    QTest::newRow("amount half up") << FieldType::Float << amount << QVariant(2.675) << "2,68";
    // 0.125 is exact in binary, so this is a true tie: rounding half to even would give 0,12,
    // rounding half up gives 0,13.
    QTest::newRow("amount half up 2") << FieldType::Float << amount << QVariant(0.125) << "0,13";
    // The rounding carries through all the digits and adds one in front, so grouping has to happen
    // after rounding.
    QTest::newRow("amount carry") << FieldType::Float << amount << QVariant(999999.995) << "1.000.000,00";
    // A Bcd value arrives as text with a point for the decimals, whatever separators the output
    // uses.
    QTest::newRow("amount bcd") << FieldType::Bcd << amount << QVariant(QStringLiteral("98765.40")) << "98.765,40";
    QTest::newRow("amount null") << FieldType::Float << amount << QVariant() << "";
    QTest::newRow("zero section") << FieldType::Float << "#,0.00;-#,0.00;'Zero'" << QVariant(0.0) << "Zero";
    QTest::newRow("six digits") << FieldType::Integer << "#000000" << QVariant(42) << "000042";
    // The zeros set a least width only: a seventh digit is printed, not cut off.
    QTest::newRow("six digits longer") << FieldType::Integer << "#000000" << QVariant(1234567) << "1234567";
    QTest::newRow("six digits null") << FieldType::Integer << "#000000" << QVariant() << "";
    QTest::newRow("three digits") << FieldType::Integer << "000" << QVariant(7) << "007";
    QTest::newRow("dollar") << FieldType::Float << "$#,0.00" << QVariant(1234.5) << "$1.234,50";
    // Without a negative section the minus goes in front of the whole picture, literal included:
    // "-$5,00" and not "$-5,00".
    QTest::newRow("dollar negative no section") << FieldType::Float << "$#,0.00" << QVariant(-5.0) << "-$5,00";
    QTest::newRow("dollar negative section") << FieldType::Float << "$#,0.00;-$#,0.00" << QVariant(-1234.5)
                                             << "-$1.234,50";
    // The comma stands before the first digit place and still switches grouping on for the whole
    // number.
    QTest::newRow("reais") << FieldType::Float << "R$,0.00" << QVariant(3100.0) << "R$3.100,00";
    QTest::newRow("reais small") << FieldType::Float << "R$,0.00" << QVariant(600.0) << "R$600,00";
    QTest::newRow("reais zero") << FieldType::Float << "R$,0.00" << QVariant(0.0) << "R$0,00";
    QTest::newRow("long picture") << FieldType::Float << "###,###,###,##0.00" << QVariant(987654321.987)
                                  << "987.654.321,99";
    QTest::newRow("long picture small") << FieldType::Float << "###,###,###,##0.00" << QVariant(0.5) << "0,50";
    QTest::newRow("optional decimals") << FieldType::Float << "0.##" << QVariant(1.5) << "1,5";
    // With no decimals left to print, the decimal comma goes as well.
    QTest::newRow("optional decimals none") << FieldType::Float << "0.##" << QVariant(1.0) << "1";
    QTest::newRow("integer grouping") << FieldType::Float << "#,##0" << QVariant(1234567.4) << "1.234.567";
    QTest::newRow("no format float") << FieldType::Float << "" << QVariant(12.5) << "12,5";

    const QDate leap(2016, 2, 29);
    QTest::newRow("date long month") << FieldType::Date << "dd 'de' mmmm 'de' yyyy" << QVariant(leap)
                                     << "29 de fevereiro de 2016";
    QTest::newRow("date double quotes") << FieldType::Date << "dd \"de\" mmmm \"de\" yyyy\".\"" << QVariant(leap)
                                        << "29 de fevereiro de 2016.";
    // Six m's mean the same as four, the full month name.
    QTest::newRow("date six m") << FieldType::Date << "dd 'de' mmmmmm 'de' yyyy'.'" << QVariant(QDate(2016, 3, 5))
                                << "05 de março de 2016.";
    // One-letter codes print without a leading zero and yy keeps two digits of the year; the
    // weekday name is Portuguese whatever the machine's language.
    QTest::newRow("date weekday") << FieldType::Date << "dddd, d/m/yy" << QVariant(QDate(2016, 3, 6))
                                  << "domingo, 6/3/16";
    QTest::newRow("date short names") << FieldType::Date << "ddd dd/mmm" << QVariant(QDate(2016, 3, 5))
                                      << "sáb 05/mar";
    QTest::newRow("date default") << FieldType::Date << "" << QVariant(leap) << "29/02/2016";
    QTest::newRow("date null") << FieldType::Date << "dd/mm/yyyy" << QVariant() << "";
    QTest::newRow("time") << FieldType::Time << "hh:nn:ss" << QVariant(QTime(14, 5, 9)) << "14:05:09";
    // "mm" means minutes when it follows an hour code and months otherwise; "nn" in the row above
    // means minutes without such a context.
    QTest::newRow("time m after h") << FieldType::Time << "h:mm" << QVariant(QTime(9, 7, 0)) << "9:07";
    QTest::newRow("datetime") << FieldType::DateTime << "dd/mm/yyyy hh:nn"
                              << QVariant(QDateTime(leap, QTime(23, 59, 1))) << "29/02/2016 23:59";
}

void TstReport::formats()
{
    QFETCH(FieldType, type);
    QFETCH(QString, format);
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    QCOMPARE(ReportFormat::display(value, type, format), expected);
}

// 120 rows over several pages: every page says "N de M" with the final
// count, rows come out once each and in order, nothing runs into the footer.
void TstReport::pageNofM()
{
    ClientDataSet ds;
    fill(ds, 120);
    Report rel;
    rel.setPage(ReportPageSetup::a4Portrait(10));
    rel.setDataSet(&ds);
    rel.pageHeader().setHeight(10);
    rel.pageHeader().addLabel(QStringLiteral("Cab"), {0, 0, 100, 5}, QStringLiteral("Cabeçalho"));
    rel.detail().setHeight(5);
    rel.detail().addField(QStringLiteral("N"), {0, 0, 20, 5}, ds, QStringLiteral("N"), QStringLiteral("000"));
    rel.pageFooter().setHeight(8);
    rel.pageFooter().addSystem(QStringLiteral("Pag"), {100, 2, 50, 5}, ReportSystem::PageNofM,
                               QStringLiteral("Página %1 de %2"));

    // A row in the middle, so that the last check can tell a restored cursor from one left at
    // either end by the walk through the data.
    ds.SetRecNo(7);
    const ReportDocument doc = rel.generate();
    // A4 height less two 10 mm margins, the page header and the page footer: 297 - 20 - 10 - 8 =
    // 259 mm.
    const double body = 297 - 20 - 10 - 8;
    // Rows are not split, so the fraction is dropped: 259 / 5 = 51.8 gives 51 rows to a page.
    const int perPage = int(body / 5);
    // Division rounded up: (120 + 50) / 51 gives 3 pages, the last one with 18 rows.
    const int pages = (120 + perPage - 1) / perPage;
    QVERIFY(pages > 1);
    QCOMPARE(doc.pageCount(), pages);

    QStringList rows;
    for (int p = 0; p < pages; ++p) {
        const ReportPage &page = doc.pages[size_t(p)];
        QCOMPARE(textsNamed(page, QStringLiteral("Pag")),
                 QStringList{QStringLiteral("Página %1 de %2").arg(p + 1).arg(pages)});
        QCOMPARE(textsNamed(page, QStringLiteral("Cab")).size(), 1);
        // front() is used on this list below; the text check on "Pag" above has already ended the
        // test if the page has no footer.
        const auto footer = page.itemsNamed(QStringLiteral("Pag"));
        for (const ReportPageItem *i : page.itemsNamed(QStringLiteral("N")))
            QVERIFY(i->rect.bottom() <= footer.front()->rect.top());
        rows << textsNamed(page, QStringLiteral("N"));
    }
    QStringList expected;
    for (int i = 1; i <= 120; ++i)
        expected << QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
    // Comparing the joined list over the pages catches a row lost, doubled or moved at a page
    // break, which a count of rows would partly miss.
    QCOMPARE(rows, expected);
    QCOMPARE(ds.RecNo(), 7); // the cursor is where the report found it
}

void TstReport::keepTogether_data()
{
    QTest::addColumn<bool>("keep");
    QTest::addColumn<int>("secondGroupRows");
    QTest::addColumn<int>("expectedHeaderPage");
    QTest::addColumn<bool>("rowsWithHeader");

    // Page body 277 mm, group header and rows 10 mm each. The first group
    // (header + 20 rows) leaves 67 mm on page 1.
    QTest::newRow("kept: moves whole") << true << 8 << 2 << true;
    // The second group needs 10 + 80 = 90 mm and finds 67. Its header and five rows (60 mm) stay
    // on page 1 and the other three rows go to page 2; the kept row above moves to page 2 as a
    // whole.
    QTest::newRow("not kept: straddles") << false << 8 << 1 << false;
    // 10 + 50 = 60 mm fits the 67 mm that are left, so keeping together must not force a new page.
    QTest::newRow("kept but fits") << true << 5 << 1 << true;
    // 10 + 400 = 410 mm exceeds even an empty page of 277 mm, so moving the group would gain
    // nothing and it starts where it stands, on page 1.
    QTest::newRow("kept, taller than a page: flows on") << true << 40 << 1 << false;
}

void TstReport::keepTogether()
{
    QFETCH(bool, keep);
    QFETCH(int, secondGroupRows);
    QFETCH(int, expectedHeaderPage);
    QFETCH(bool, rowsWithHeader);

    ClientDataSet ds;
    ds.AddField(QStringLiteral("GRUPO"), FieldType::String, 10);
    ds.AddField(QStringLiteral("N"), FieldType::Integer);
    ds.CreateDataSet();
    for (int i = 0; i < 20; ++i)
        ds.AppendRecord({QStringLiteral("A"), i});
    // Numbers from 100 up mark the rows of group B; those of group A run from 0 to 19.
    for (int i = 0; i < secondGroupRows; ++i)
        ds.AppendRecord({QStringLiteral("B"), 100 + i});

    Report rel;
    rel.setPage(ReportPageSetup::a4Portrait(10));
    rel.setDataSet(&ds);
    ReportGroup &g = rel.addGroup(QStringLiteral("G"), ds, QStringLiteral("GRUPO"));
    g.setKeepTogether(keep);
    g.header().setHeight(10);
    g.header().addField(QStringLiteral("Grupo"), {0, 0, 50, 10}, ds, QStringLiteral("GRUPO"));
    rel.detail().setHeight(10);
    rel.detail().addField(QStringLiteral("N"), {10, 0, 50, 10}, ds, QStringLiteral("N"));

    const ReportDocument doc = rel.generate();
    // Stays 0 if no heading B is found. The loop does not stop at the first match, so a heading
    // repeated on a later page would change the result and fail the row.
    int headerPage = 0;
    for (size_t p = 0; p < doc.pages.size(); ++p)
        if (textsNamed(doc.pages[p], QStringLiteral("Grupo")).contains(QStringLiteral("B")))
            headerPage = int(p) + 1;
    QCOMPARE(headerPage, expectedHeaderPage);

    std::map<int, int> rowsPerPage; // page -> rows of group B
    for (size_t p = 0; p < doc.pages.size(); ++p)
        for (const QString &t : textsNamed(doc.pages[p], QStringLiteral("N")))
            if (t.toInt() >= 100)
                ++rowsPerPage[int(p) + 1];
    int total = 0;
    for (const auto &[page, count] : rowsPerPage)
        total += count;
    QCOMPARE(total, secondGroupRows);
    // The size is tested first, so begin() is never dereferenced on an empty map. The left side is
    // true only when the rows of B share one page and that page carries their heading.
    QCOMPARE(rowsPerPage.size() == 1 && rowsPerPage.begin()->first == headerPage, rowsWithHeader);
    // Nothing left a page without rows behind.
    for (const ReportPage &p : doc.pages)
        QVERIFY(!textsNamed(p, QStringLiteral("N")).isEmpty());
}

// An outer group too tall for any page flows over pages, but its heading is
// not left alone at the foot of a page: it goes with its first inner group.
void TstReport::nestedGroupHeadingStaysWithItsFirstPart()
{
    ClientDataSet ds;
    ds.AddField(QStringLiteral("O"), FieldType::String, 5);
    // Group A uses 0 here and group B uses 1 to 6, which lets the checks below tell the inner
    // headings of the two apart.
    ds.AddField(QStringLiteral("I"), FieldType::Integer);
    ds.CreateDataSet();
    for (int r = 0; r < 24; ++r) // A: 10 + 10 + 240 mm, 17 mm left on page 1
        ds.AppendRecord({QStringLiteral("A"), 0});
    for (int i = 1; i <= 6; ++i) // B: 10 + 6 x 60 mm, taller than a page
        for (int r = 0; r < 5; ++r)
            ds.AppendRecord({QStringLiteral("B"), i});

    Report rel;
    rel.setPage(ReportPageSetup::a4Portrait(10));
    rel.setDataSet(&ds);
    // Groups are added from the outside in: Outer first, then Inner.
    ReportGroup &outer = rel.addGroup(QStringLiteral("Outer"), ds, QStringLiteral("O"));
    outer.setKeepTogether(true);
    outer.header().setHeight(10);
    outer.header().addField(QStringLiteral("CabO"), {0, 0, 50, 10}, ds, QStringLiteral("O"));
    ReportGroup &inner = rel.addGroup(QStringLiteral("Inner"), ds, QStringLiteral("I"));
    inner.setKeepTogether(true);
    inner.header().setHeight(10);
    inner.header().addField(QStringLiteral("CabI"), {5, 0, 50, 10}, ds, QStringLiteral("I"));
    rel.detail().setHeight(10);
    rel.detail().addLabel(QStringLiteral("Linha"), {10, 0, 50, 10}, QStringLiteral("linha"));

    const ReportDocument doc = rel.generate();
    // outerB ends as the last page with heading B, while firstInner keeps the first page with
    // inner heading 1.
    int outerB = 0, firstInner = 0;
    for (size_t p = 0; p < doc.pages.size(); ++p) {
        if (textsNamed(doc.pages[p], QStringLiteral("CabO")).contains(QStringLiteral("B")))
            outerB = int(p) + 1;
        if (!firstInner && textsNamed(doc.pages[p], QStringLiteral("CabI")).contains(QStringLiteral("1")))
            firstInner = int(p) + 1;
    }
    // The 10 mm heading would fit into the 17 mm left on page 1, but the inner group after it
    // needs 60. Both therefore start page 2, which holds 10 + 4 x 60 = 250 of its 277 mm.
    QCOMPARE(outerB, 2);
    QCOMPARE(firstInner, 2);
    // Each inner group (60 mm) is whole on one page.
    for (const ReportPage &p : doc.pages) {
        const int heads = int(textsNamed(p, QStringLiteral("CabI")).size());
        const int lines = int(textsNamed(p, QStringLiteral("Linha")).size());
        // Pages with the inner heading 0 belong to group A, where one heading covers 24 lines, so
        // the rule of five lines to a heading is not applied to them.
        if (heads > 0 && !textsNamed(p, QStringLiteral("CabI")).contains(QStringLiteral("0")))
            QCOMPARE(lines, heads * 5);
    }
}

// No rows: the page still has its header, column captions, summary and
// signature block, totals read zero, and no detail line is printed.
void TstReport::emptyDataSetPrintsFrame()
{
    ClientDataSet ds;
    // Creates the fields but appends no rows, so field names resolve while there is no current
    // record.
    fill(ds, 0);
    Report rel;
    rel.setPage(ReportPageSetup::a4Landscape());
    rel.setDataSet(&ds);
    rel.pageHeader().setHeight(12);
    rel.pageHeader().addLabel(QStringLiteral("Titulo"), {0, 0, rel.pageWidth(), 6}, QStringLiteral("ANEXO IX")).center();
    rel.pageHeader().addField(QStringLiteral("CabGrupo"), {0, 6, 50, 5}, ds, QStringLiteral("GRUPO"));
    ReportTable t(&ds);
    t.add(QStringLiteral("Nº"), 20, QStringLiteral("N"), QStringLiteral("#000000"), Qt::AlignRight);
    t.add(QStringLiteral("Valor R$"), 30, QStringLiteral("VALOR"), QStringLiteral("#,0.00;-#,0.00"), Qt::AlignRight);
    // One call fills two bands: captions named "Cap_" plus the column's name go into the column
    // header, the cells under the plain name into the detail band.
    t.build(rel.columnHeader(), 0, 0, rel.detail());
    rel.addSum(QStringLiteral("TOTAL"), ds, QStringLiteral("VALOR"));
    rel.summary().setHeight(30);
    rel.summary().addVariable(QStringLiteral("Total"), {20, 2, 30, 5}, QStringLiteral("TOTAL"), QStringLiteral("#,0.00;-#,0.00"));
    rel.summary().addSystem(QStringLiteral("DataExtenso"), {0, 8, rel.pageWidth(), 5}, ReportSystem::PrintDate,
                            QStringLiteral("dd 'de' mmmm 'de' yyyy'.'")).center();
    rel.summary().addLabel(QStringLiteral("Assinatura"), {0, 20, 80, 5}, QStringLiteral("Tesoureiro")).center();
    rel.pageFooter().setHeight(6);
    rel.pageFooter().addSystem(QStringLiteral("Pag"), {200, 0, 40, 5}, ReportSystem::PageNofM);
    // Fixes the date that the PrintDate element shows, so the text expected below does not depend
    // on the day of the run.
    rel.setPrintDateTime(QDateTime(QDate(2016, 2, 29), QTime(10, 0)));

    const ReportDocument doc = rel.generate();
    QCOMPARE(doc.pageCount(), 1);
    const ReportPage &p = doc.pages[0];
    QCOMPARE(textsNamed(p, QStringLiteral("Titulo")), QStringList{QStringLiteral("ANEXO IX")});
    // A field on the page header has no record to read here and must come out blank, whereas the
    // label beside it still prints.
    QVERIFY(textsNamed(p, QStringLiteral("CabGrupo")).isEmpty()); // no row: blank, no failure
    QCOMPARE(textsNamed(p, QStringLiteral("Cap_N")), QStringList{QStringLiteral("Nº")});
    QCOMPARE(textsNamed(p, QStringLiteral("Cap_VALOR")), QStringList{QStringLiteral("Valor R$")});
    QVERIFY(p.itemsNamed(QStringLiteral("N")).empty());
    QVERIFY(p.itemsNamed(QStringLiteral("VALOR")).empty());
    // The sum of no rows is the number 0, formatted as 0,00. It is not a null, which the same
    // format would print as nothing.
    QCOMPARE(textsNamed(p, QStringLiteral("Total")), QStringList{QStringLiteral("0,00")});
    QCOMPARE(textsNamed(p, QStringLiteral("DataExtenso")), QStringList{QStringLiteral("29 de fevereiro de 2016.")});
    QCOMPARE(textsNamed(p, QStringLiteral("Assinatura")), QStringList{QStringLiteral("Tesoureiro")});
    // Added without a pattern of its own, so this is the default wording of PageNofM.
    QCOMPARE(textsNamed(p, QStringLiteral("Pag")), QStringList{QStringLiteral("1 de 1")});
    // The summary follows the captions directly.
    const auto caption = p.itemsNamed(QStringLiteral("Cap_N"));
    const auto total = p.itemsNamed(QStringLiteral("Total"));
    QVERIFY(total.front()->rect.top() > caption.front()->rect.bottom());
}

// Two words fit on one line of the 60 mm column; eighty need several. The test body uses "words >
// 2" to know which case it is in, so a further row has to respect that limit.
void TstReport::growingFieldPushesDown_data()
{
    QTest::addColumn<int>("words");
    QTest::newRow("fits its height") << 2;
    QTest::newRow("grows over many lines") << 80;
}

// A block per row: caption on the left, a growing text on the right, and the
// next caption and field below it; the growth pushes them down, leaves the
// elements beside the text alone, stretches the boxed column with the band,
// and the next row starts below the grown one. A hidden region neither
// prints nor moves anything.
void TstReport::growingFieldPushesDown()
{
    QFETCH(int, words);
    QStringList w;
    for (int i = 0; i < words; ++i)
        w << QStringLiteral("palavra%1").arg(i);

    ClientDataSet ds;
    // Both rows get the same text. Eighty words with their blanks make 789 characters, well within
    // the 2000 of the TEXTO field.
    fill(ds, 2, 10, w.join(QLatin1Char(' ')));
    Report rel;
    rel.setDataSet(&ds);
    ReportBand &d = rel.detail();
    d.setHeight(20);
    d.addLabel(QStringLiteral("CapTexto"), {0, 0, 30, 5}, QStringLiteral("MOTIVO"));
    // The only growing element: it spans 0 to 5 mm in height, so elements that start at 5 mm or
    // lower are below it, and "Lado" at 0 is beside it.
    d.addMemo(QStringLiteral("TEXTO"), {30, 0, 60, 5}, ds, QStringLiteral("TEXTO"));
    d.addField(QStringLiteral("Lado"), {95, 0, 20, 5}, ds, QStringLiteral("N"));
    d.addLabel(QStringLiteral("CapValor"), {0, 5, 30, 5}, QStringLiteral("VALOR"));
    d.addField(QStringLiteral("VALOR"), {30, 5, 60, 5}, ds, QStringLiteral("VALOR"), QStringLiteral("#,0.00"));
    // As high as the band itself, so its bottom edge reveals how tall each printed row became.
    d.addBox(QStringLiteral("Moldura"), {120, 0, 20, 20}).stretchWithBand();
    ReportElement &oculto = d.addRegion(QStringLiteral("Regiao"), {0, 12, 100, 8});
    oculto.addLabel(QStringLiteral("Oculto"), {0, 0, 50, 5}, QStringLiteral("não imprime"));
    // Hiding the region has to hide the label inside it, and its 8 mm must not take part in the
    // layout.
    oculto.setVisible(false);

    const ReportDocument doc = rel.generate();
    QCOMPARE(doc.pageCount(), 1);
    const ReportPage &p = doc.pages[0];
    const auto memo = p.itemsNamed(QStringLiteral("TEXTO"));
    const auto valor = p.itemsNamed(QStringLiteral("VALOR"));
    const auto capValor = p.itemsNamed(QStringLiteral("CapValor"));
    const auto lado = p.itemsNamed(QStringLiteral("Lado"));
    const auto box = p.itemsNamed(QStringLiteral("Moldura"));
    QCOMPARE(valor.size(), size_t(2));
    QCOMPARE(box.size(), size_t(2));
    QVERIFY(p.itemsNamed(QStringLiteral("Oculto")).empty());

    // First row's lines of text (row 2 starts after them).
    std::vector<const ReportPageItem *> row1;
    // The page model holds one item for each printed line of the memo. Lines above the first VALOR
    // belong to row 1, since VALOR always sits below the text of its own row.
    for (const ReportPageItem *i : memo)
        if (i->rect.top() < valor[0]->rect.top())
            row1.push_back(i);
    const double memoBottom = row1.back()->rect.bottom();
    const bool grows = row1.size() > 1;
    QCOMPARE(grows, words > 2);
    // The text is all there, in order, within its column.
    QStringList got;
    for (const ReportPageItem *i : row1) {
        got << i->text;
        QVERIFY(i->rect.right() <= 90.0 + 6.35 + 0.01);
    }
    // The lines were broken at blanks, so joining them with blanks must give back the whole
    // original text.
    QCOMPARE(got.join(QLatin1Char(' ')), w.join(QLatin1Char(' ')));

    const double rowTop = p.itemsNamed(QStringLiteral("CapTexto")).front()->rect.top(); // where row 1 began
    QCOMPARE(lado[0]->rect.top(), rowTop);
    // Without growth the field keeps its designed offset of 5 mm; with growth its 5 mm top moves
    // exactly to the end of the text.
    QCOMPARE(valor[0]->rect.top(), grows ? memoBottom : rowTop + 5);
    QCOMPARE(capValor[0]->rect.top(), valor[0]->rect.top());
    // The growth is how far the text runs past its designed 5 mm. A text that ends 45 mm below the
    // row's top grew by 40, which makes the band 60 mm high.
    const double rowHeight = grows ? 20 + (memoBottom - (rowTop + 5)) : 20;
    QCOMPARE(box[0]->rect.bottom(), rowTop + rowHeight);
    // The second row begins where the first ended.
    QCOMPARE(lado[1]->rect.top(), rowTop + rowHeight);
}

// Per-row hooks, page sums, group sums and grand totals; a second
// generation gives the same figures.
void TstReport::runningValues()
{
    ClientDataSet ds;
    fill(ds, 120, 10);
    Report rel;
    rel.setPage(ReportPageSetup::a4Portrait(10));
    rel.setDataSet(&ds);
    int hookRows = 0;
    double ownTotal = 0;
    // Clears the test's own counters at the start of each generation. Without it the second pass
    // would report 240 rows and a total of 14520.
    rel.beforeGenerate = [&] {
        hookRows = 0;
        ownTotal = 0;
    };
    // Runs while the data set stands on the row being printed, so reading VALOR here yields that
    // row's value.
    rel.detail().beforePrint = [&] {
        ++hookRows;
        ownTotal += ds.FieldByName(QStringLiteral("VALOR")).AsFloat();
    };
    rel.detail().setHeight(5);
    rel.detail().addField(QStringLiteral("N"), {0, 0, 20, 5}, ds, QStringLiteral("N"));
    ReportGroup &g = rel.addGroup(QStringLiteral("G"), ds, QStringLiteral("GRUPO"));
    g.footer().setHeight(5);
    // Names the variable GRP, which is added further down; the name only has to be known by the
    // time the report is generated.
    g.footer().addVariable(QStringLiteral("SomaGrupo"), {30, 0, 30, 5}, QStringLiteral("GRP"), QStringLiteral("0"));
    // The three sums read the same field and differ in when they return to zero: PAG with each
    // page, TOT not within a generation, GRP with each group of "G".
    rel.addSum(QStringLiteral("PAG"), ds, QStringLiteral("VALOR"), ReportReset::Page);
    rel.addSum(QStringLiteral("TOT"), ds, QStringLiteral("VALOR"));
    rel.addSum(QStringLiteral("GRP"), ds, QStringLiteral("VALOR"), ReportReset::Group, QStringLiteral("G"));
    rel.addCount(QStringLiteral("CNT"));
    rel.pageFooter().setHeight(6);
    rel.pageFooter().addVariable(QStringLiteral("SomaPagina"), {0, 0, 40, 5}, QStringLiteral("PAG"), QStringLiteral("#,0"));
    rel.pageFooter().addVariable(QStringLiteral("Acumulado"), {50, 0, 40, 5}, QStringLiteral("TOT"), QStringLiteral("#,0"));
    // A computed text reads the same values as the footer's variables.
    rel.pageFooter().addText(QStringLiteral("AcumuladoLido"), {100, 0, 40, 5},
                             [&] { return QString::number(rel.value(QStringLiteral("TOT"))); });
    rel.summary().setHeight(5);
    rel.summary().addVariable(QStringLiteral("TotalGeral"), {0, 0, 40, 5}, QStringLiteral("TOT"), QStringLiteral("#,0.00"));
    rel.summary().addVariable(QStringLiteral("Linhas"), {50, 0, 40, 5}, QStringLiteral("CNT"), QStringLiteral("0"));
    // The lambda runs when the summary is printed, after the last row, so it sees the complete
    // total of the hook.
    rel.summary().addText(QStringLiteral("Proprio"), {100, 0, 40, 5}, [&] { return QString::number(ownTotal); });

    // Two generations of one report object: running values left over from the first would make the
    // second fail.
    for (int pass = 0; pass < 2; ++pass) {
        const ReportDocument doc = rel.generate();
        QVERIFY(doc.pageCount() >= 2);
        int cumulative = 0;
        QStringList groupSums;
        for (const ReportPage &p : doc.pages) {
            // The expected sum comes from the rows printed on this very page, as N equals VALOR in
            // each row. A row counted on one page but printed on the next would show here.
            int pageSum = 0;
            for (const QString &n : textsNamed(p, QStringLiteral("N")))
                pageSum += n.toInt();
            cumulative += pageSum;
            QCOMPARE(textsNamed(p, QStringLiteral("SomaPagina")),
                     QStringList{ReportFormat::formatFloat(QStringLiteral("#,0"), pageSum)});
            QCOMPARE(textsNamed(p, QStringLiteral("Acumulado")),
                     QStringList{ReportFormat::formatFloat(QStringLiteral("#,0"), cumulative)});
            QCOMPARE(textsNamed(p, QStringLiteral("AcumuladoLido")), QStringList{QString::number(cumulative)});
            groupSums << textsNamed(p, QStringLiteral("SomaGrupo"));
        }
        // 120 x 121 / 2 = 7260, the sum of 1 to 120.
        QCOMPARE(cumulative, 7260);
        QStringList expected;
        // Group k holds the ten numbers from 10k + 1, and their sum is ten times the first plus
        // 45: 55 for k = 0, 155 for k = 1 and 1155 for k = 11.
        for (int k = 0; k < 12; ++k)
            expected << QString::number(10 * (10 * k + 1) + 45);
        QCOMPARE(groupSums, expected);
        const ReportPage &last = doc.pages.back();
        QCOMPARE(textsNamed(last, QStringLiteral("TotalGeral")), QStringList{QStringLiteral("7.260,00")});
        QCOMPARE(textsNamed(last, QStringLiteral("Linhas")), QStringList{QStringLiteral("120")});
        QCOMPARE(textsNamed(last, QStringLiteral("Proprio")), QStringList{QStringLiteral("7260")});
        // Holds only if the hook fires once for each row, with no extra call when a row is moved
        // to the next page.
        QCOMPARE(hookRows, 120);
    }
}

// Captions over several lines and captions spanning column groups line up
// with the cells below them; the fixed grid prints from one row.
void TstReport::tableCaptionsLineUp()
{
    ClientDataSet ds;
    fill(ds, 3);
    Report rel;
    rel.setPage(ReportPageSetup::a4Landscape());
    rel.setDataSet(&ds);
    ReportTable t(&ds);
    t.add(QStringLiteral("Contas Analíticas e\nSintéticas do Sistema\nFinanceiro"), 60, QStringLiteral("TEXTO"));
    t.add(QStringLiteral("Devedor"), 25, QStringLiteral("VALOR"), QStringLiteral("#,0.00"), Qt::AlignRight);
    t.add(QStringLiteral("Credor"), 25, QStringLiteral("N"), QStringLiteral("#,0.00"), Qt::AlignRight);
    // Shows VALOR like the Devedor column and needs another name, or the elements of the two
    // columns could not be told apart.
    t.add(QStringLiteral("Disponível"), 25, QStringLiteral("VALOR"), {}, Qt::AlignRight).name = QStringLiteral("Disp");
    // The numbers are the first and last column, counted from 0, and the level from the top. The
    // boxes are named Span0, Span1 and Span2 in the order of these calls.
    t.span(QStringLiteral("Saldo do Mês Anterior (R$)"), 1, 2, 0);
    t.span(QStringLiteral("Saldo Final R$"), 3, 3, 0);
    t.span(QStringLiteral("Em Conta"), 3, 3, 1);
    t.setHeights(5, 10, 5);
    const double h = t.build(rel.columnHeader(), 5, 0, rel.detail());
    // Two levels of spans at 5 mm and one row of captions at 10 mm. The third height given to
    // setHeights is not part of the header.
    QCOMPARE(h, 2 * 5.0 + 10);

    const ReportDocument doc = rel.generate();
    const ReportPage &p = doc.pages[0];
    // A caption over several lines gives one text item for each line, all under the same name.
    QCOMPARE(textsNamed(p, QStringLiteral("Cap_TEXTO")),
             (QStringList{QStringLiteral("Contas Analíticas e"), QStringLiteral("Sintéticas do Sistema"),
                          QStringLiteral("Financeiro")}));
    // Boxes and texts of a table share their names, so the kind has to be checked. For a cell the
    // first box found is that of the first data row.
    auto boxOf = [&](const QString &name) {
        for (const ReportPageItem *i : p.itemsNamed(name))
            if (i->kind == ReportPageItem::Kind::Box)
                return i->rect;
        return QRectF();
    };
    const QRectF span = boxOf(QStringLiteral("Span0"));
    QCOMPARE(span.left(), boxOf(QStringLiteral("Cap_VALOR")).left());
    QCOMPARE(span.right(), boxOf(QStringLiteral("Cap_N")).right());
    // The last column has spans on both levels, so its caption hangs from the lower one, Span2.
    QCOMPARE(boxOf(QStringLiteral("Span2")).bottom(), boxOf(QStringLiteral("Cap_Disp")).top());
    // The first caption reaches the top of the header; the others sit under
    // their spans; all captions end on one line.
    QCOMPARE(boxOf(QStringLiteral("Cap_TEXTO")).top(), boxOf(QStringLiteral("Span0")).top());
    QCOMPARE(boxOf(QStringLiteral("Cap_TEXTO")).bottom(), boxOf(QStringLiteral("Cap_Disp")).bottom());
    for (const QString &c : {QStringLiteral("TEXTO"), QStringLiteral("VALOR"), QStringLiteral("N"), QStringLiteral("Disp")}) {
        const QRectF cap = boxOf(QStringLiteral("Cap_") + c);
        const QRectF cell = boxOf(c);
        QCOMPARE(cell.left(), cap.left());
        QCOMPARE(cell.width(), cap.width());
        // The first data row touches the header: no gap lies between a caption's bottom and the
        // cell under it.
        QCOMPARE(cell.top(), cap.bottom());
    }
    // Right-aligned amounts.
    QCOMPARE(textsNamed(p, QStringLiteral("N")), (QStringList{"1,00", "2,00", "3,00"}));
    for (const ReportPageItem *i : p.itemsNamed(QStringLiteral("N")))
        if (i->kind == ReportPageItem::Kind::Text)
            QVERIFY(i->align & Qt::AlignRight);

    // A fixed grid printed from one row, without a dataset for the report.
    ClientDataSet one;
    one.AddField(QStringLiteral("ED_VALOR1"), FieldType::Float);
    one.AddField(QStringLiteral("SA_VALOR1"), FieldType::Float);
    one.CreateDataSet();
    // The second value is null, to show that a grid cell without a value prints as blank and not
    // as 0,00.
    one.AppendRecord({1500.5, QVariant()});
    Report grid;
    // Two grid rows of 6 mm each. As the report has no data set, the detail band prints once, and
    // the cells read from the data set passed to addGrid.
    grid.detail().setHeight(12);
    grid.detail().addGrid(QStringLiteral("Grade"), {0, 0}, {40, 30}, 6,
                          {{QStringLiteral("Educação"), ReportContainer::Cell::ofField(QStringLiteral("ED_VALOR1"), QStringLiteral("#,0.00"))},
                           {QStringLiteral("Saúde"), ReportContainer::Cell::ofField(QStringLiteral("SA_VALOR1"), QStringLiteral("#,0.00"))}},
                          &one);
    const ReportDocument g = grid.generate();
    QCOMPARE(g.pageCount(), 1);
    // lines() joins texts at the same height with a blank. The null cell adds nothing, which
    // leaves "Saúde" alone on its line.
    QCOMPARE(g.pages[0].lines(), (QStringList{QStringLiteral("Educação 1.500,50"), QStringLiteral("Saúde")}));
}

// A detail taller than a page continues on the next one, between lines.
void TstReport::bandTallerThanPage()
{
    QStringList lines;
    for (int i = 1; i <= 150; ++i)
        lines << QStringLiteral("linha %1").arg(i);
    Report rel;
    rel.setPage(ReportPageSetup::a4Portrait(10));
    rel.pageFooter().setHeight(5);
    rel.pageFooter().addSystem(QStringLiteral("Pag"), {0, 0, 40, 5}, ReportSystem::PageNumber);
    rel.detail().setHeight(5);
    // A memo can take its text from a callable instead of a field; with no data set set on the
    // report it is printed for a single detail band.
    rel.detail().addMemo(QStringLiteral("Memo"), {0, 0, 100, 5}, [&] { return lines.join(QLatin1Char('\n')); });
    const ReportDocument doc = rel.generate();
    QVERIFY(doc.pageCount() >= 2);
    QStringList got;
    for (const ReportPage &p : doc.pages) {
        const auto footer = p.itemsNamed(QStringLiteral("Pag"));
        QCOMPARE(footer.size(), size_t(1));
        for (const ReportPageItem *i : p.itemsNamed(QStringLiteral("Memo"))) {
            // The small allowance absorbs rounding in the sums of line heights. A line cut by the
            // page's end would exceed it.
            QVERIFY(i->rect.bottom() <= footer.front()->rect.top() + 0.001);
            got << i->text;
        }
    }
    // Equality of the whole list shows that no line was lost, repeated or split where the band
    // crosses a page.
    QCOMPARE(got, lines);
}

// The PDF holds real text: pdftotext reads the words, the accents, the
// amounts and "page N of M" back; the preview lays out the same pages and
// exports the same PDF.
void TstReport::pdfTextIsReal()
{
    ClientDataSet ds;
    fill(ds, 90, 30, QStringLiteral("Ação orçamentária nº 12"));
    Report rel(QStringLiteral("Teste"));
    rel.setTitle(QStringLiteral("Relatório de teste"));
    rel.setPage(ReportPageSetup::a4Landscape());
    rel.setDataSet(&ds);
    rel.pageHeader().setHeight(10);
    rel.pageHeader().addLabel(QStringLiteral("Titulo"), {0, 0, rel.pageWidth(), 6}, QStringLiteral("DEMONSTRATIVO ANALÍTICO"))
        .setFont({QStringLiteral("Arial"), 12, true})
        .center();
    ReportTable t(&ds);
    t.add(QStringLiteral("Nº"), 20, QStringLiteral("N"), QStringLiteral("#000000"), Qt::AlignRight);
    t.add(QStringLiteral("Descrição"), 80, QStringLiteral("TEXTO"));
    t.add(QStringLiteral("Valor R$"), 30, QStringLiteral("VALOR"), QStringLiteral("#,0.00;-#,0.00"), Qt::AlignRight);
    t.build(rel.columnHeader(), 0, 0, rel.detail());
    rel.pageFooter().setHeight(6);
    rel.pageFooter().addSystem(QStringLiteral("Pag"), {rel.pageWidth() - 60, 1, 60, 5}, ReportSystem::PageNofM,
                               QStringLiteral("Página %1 de %2"))
        .right();

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("rel.pdf"));
    const ReportDocument model = imprimeEmPdf(rel, pdf);
    QVERIFY(QFileInfo(pdf).size() > 0);
    QVERIFY(model.pageCount() >= 2);

    // Through the preview: same pages, and its export writes a PDF too.
    ReportPreview preview(model);
    // The preview window is not shown here, so the layout has to be asked for before its pages can
    // be counted.
    preview.view()->updatePreview();
    QCOMPARE(preview.view()->pageCount(), model.pageCount());
    preview.setZoom(0.8);
    // Compared as a whole percentage, because the zoom may come back slightly off 0.8 as a
    // floating-point number.
    QCOMPARE(qRound(preview.zoom() * 100), 80);
    const QString pdf2 = dir.filePath(QStringLiteral("preview.pdf"));
    QVERIFY(preview.exportPdf(pdf2));

    // To a printer (here one that prints into a file).
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf3 = dir.filePath(QStringLiteral("printer.pdf"));
    printer.setOutputFileName(pdf3);
    ReportOutput toPrinter;
    toPrinter.target = ReportTarget::Printer;
    toPrinter.printer = &printer;
    QVERIFY(rel.print(nullptr, toPrinter));

    // Skips only now, so that the three ways of producing a PDF and the page counts above are
    // checked even without the program.
    if (!hasPdfToText())
        QSKIP("pdftotext (Debian package poppler-utils) is not installed: the PDF text cannot be checked");
    for (const QString &file : {pdf, pdf2, pdf3}) {
        // A4 landscape: 842 x 595 points (pdfinfo comes with pdftotext).
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {file});
        QVERIFY(info.waitForFinished(kLimiteDeEspera));
        // Takes the rest of the line after "Page size:". From "841.89 x 595.276 pts (A4)" the next
        // two lines cut the width before " x " and the height up to the following blank.
        const QString size = QString::fromUtf8(info.readAllStandardOutput()).section(QStringLiteral("Page size:"), 1).section(QLatin1Char('\n'), 0, 0);
        const double w = size.section(QStringLiteral(" x "), 0, 0).trimmed().toDouble();
        const double h = size.section(QStringLiteral(" x "), 1).section(QLatin1Char(' '), 0, 0).toDouble();
        QVERIFY2(size.contains(QStringLiteral("(A4)")) && qAbs(w - 842) < 1 && qAbs(h - 595) < 1,
                 qPrintable(file + QStringLiteral(": ") + size));
        const QString text = pdfToText(file);
        QVERIFY2(!text.isEmpty(), qPrintable(file));
        // pdftotext ends each page with a form feed, so the split leaves an empty piece after the
        // last page; skipping it keeps the count equal to the pages.
        const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), model.pageCount());
        for (int i = 0; i < pages.size(); ++i) {
            QVERIFY(pages[i].contains(QStringLiteral("DEMONSTRATIVO ANALÍTICO")));
            QVERIFY(pages[i].contains(QStringLiteral("Página %1 de %2").arg(i + 1).arg(pages.size())));
        }
        QVERIFY(text.contains(QStringLiteral("Ação orçamentária nº 12")));
        // Row 90 is the last one: its number in the six-digit format and, below, its amount show
        // that the data reached the file to the end.
        QVERIFY(text.contains(QStringLiteral("000090")));
        QVERIFY(text.contains(QStringLiteral("90,00")));
        QVERIFY(text.contains(QStringLiteral("Descrição")));
    }
}

// Where the page model says a text lies is where the PDF has it: left,
// right and centred lines, and the lines of a justified paragraph whose tab
// became an indent (no page item keeps a tab, which each device would draw
// with its own stops).
void TstReport::textSpanAsPrinted()
{
    Report rel(QStringLiteral("Teste"));
    rel.setPage(ReportPageSetup::a4Portrait());
    const double w = rel.pageWidth();
    ReportBand &d = rel.detail();
    d.setHeight(60);
    // The four elements lie at heights that do not overlap, which lets the loop below assign the
    // words of the PDF to an item by height alone.
    d.addLabel(QStringLiteral("Esquerda"), {0, 0, 80, 5}, QStringLiteral("Saldo em caixa"));
    d.addLabel(QStringLiteral("Direita"), {0, 8, w, 5}, QStringLiteral("R$ 1.234,56")).right();
    d.addLabel(QStringLiteral("Centro"), {0, 16, w, 5}, QStringLiteral("Por ser verdade, firmamos o presente.")).center();
    d.addMemo(QStringLiteral("Paragrafo"), {0, 24, w, 5},
              [] {
                  return QStringLiteral("\tO Valor constante em Caixa foi contado por mim Tesoureiro, conferido pelo "
                                        "servidor responsável pela apuração dos saldos e visado pelo Chefe deste poder, "
                                        "que o presente sobscreve designado para fim que especifica.");
              })
        .setFont({QStringLiteral("Arial"), 10})
        .justify();

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("rel.pdf"));
    const ReportDocument model = imprimeEmPdf(rel, pdf);
    QCOMPARE(model.pageCount(), 1);
    const auto paragrafo = model.pages[0].itemsNamed(QStringLiteral("Paragrafo"));
    QVERIFY(paragrafo.size() >= 2);
    // The tab at the start of the paragraph became eight no-break spaces in the item's text.
    QVERIFY(paragrafo.front()->text.startsWith(QString(8, QChar(0x00A0)) + QStringLiteral("O Valor")));

    if (!hasPdfToText())
        QSKIP("pdftotext (Debian package poppler-utils) is not installed: the PDF cannot be checked");
    const std::vector<PalavraPdf> palavras = palavrasDoPdf(pdf);
    QVERIFY(!palavras.empty());
    // Points per millimetre, 72 / 25.4, so dividing a PDF coordinate by it gives millimetres: 595
    // points are about 210 mm.
    const double pt = 72 / 25.4;
    int linhas = 0;
    for (const ReportPageItem &i : model.pages[0].items) {
        if (i.kind != ReportPageItem::Kind::Text || i.text.trimmed().isEmpty())
            continue;
        QVERIFY2(!i.text.contains(QLatin1Char('\t')), qPrintable(i.name));
        // The words of the PDF on the item's line.
        double esquerda = 1e9, direita = -1e9;
        for (const PalavraPdf &p : palavras) {
            // A word's box and the model's line need not be equally high, so the word's vertical
            // middle decides which line it belongs to.
            const double meio = p.caixa.center().y() / pt;
            if (meio > i.rect.top() && meio < i.rect.bottom()) {
                esquerda = qMin(esquerda, p.caixa.left() / pt);
                direita = qMax(direita, p.caixa.right() / pt);
            }
        }
        const auto [de, ate] = reportTextSpan(i);
        // The indent is blank: the first word starts after it.
        const double recuo = i.text.startsWith(QChar(0x00A0))
                                 ? reportTextWidth(i.font, i.text.left(i.text.indexOf(QLatin1Char('O'))))
                                 : 0;
        // Allows half a millimetre at either end between the model's measurements and the PDF's.
        QVERIFY2(qAbs(esquerda - (de + recuo)) < 0.5 && qAbs(direita - ate) < 0.5,
                 qPrintable(QStringLiteral("%1 \"%2\": PDF de %3 a %4 mm, modelo de %5 a %6 mm")
                                .arg(i.name, i.text)
                                .arg(esquerda)
                                .arg(direita)
                                .arg(de + recuo)
                                .arg(ate)));
        QVERIFY(ate <= model.printableArea(model.pages[0]).right() + 0.01);
        ++linhas;
    }
    // Three labels and at least two lines of the paragraph. Without this count, items skipped by
    // mistake would let the loop pass unnoticed.
    QVERIFY(linhas >= 5);
}

// "Exportar PDF" in the preview suggests the report's own title as the
// file's name, made fit for a file name, and saves under it.
void TstReport::exportSuggestsTitle_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name");
    QTest::newRow("as it is") << QStringLiteral("Log da Geração dos Arquivos")
                              << QStringLiteral("Log da Geração dos Arquivos.pdf");
    QTest::newRow("a path separator")
        << QStringLiteral("Anexo XLII - Justificativas para o não-envio dos Documentos/Informações")
        << QStringLiteral("Anexo XLII - Justificativas para o não-envio dos Documentos-Informações.pdf");
    // Colon, bar and backslash turn into hyphens, while quotes, angle brackets, star and question
    // mark are dropped. Dropping "*?" leaves two blanks side by side, and these become one.
    QTest::newRow("what Windows refuses") << QStringLiteral("Saldo: \"Caixa\" <2016> *? A|B\\C")
                                          << QStringLiteral("Saldo- Caixa 2016 A-B-C.pdf");
    // Tab and line end count as blanks, and a run of them gives one. The dot and blanks at either
    // end are taken off before ".pdf" is added.
    QTest::newRow("control characters, blanks and dots at the ends")
        << QStringLiteral(" .Relatório\tMensal\r\n de Março.. ") << QStringLiteral("Relatório Mensal de Março.pdf");
    QTest::newRow("no title") << QString() << QStringLiteral("Relatório.pdf");
    // The slash alone would become a hyphen, but a title made only of separators, dots and blanks
    // counts as no title and gets the default name.
    QTest::newRow("nothing left") << QStringLiteral(" ./.. ") << QStringLiteral("Relatório.pdf");
    QTest::newRow("only what a name cannot hold") << QStringLiteral(" ?*.. ") << QStringLiteral("Relatório.pdf");
    // Windows reserves CON in either case and even with an extension, so "con.pdf" would not do; a
    // word in front makes it an ordinary name.
    QTest::newRow("a device name of Windows") << QStringLiteral("con") << QStringLiteral("Relatório con.pdf");
    // The limit of 100 characters applies to the title; the extension comes on top of it.
    QTest::newRow("too long") << QString(150, QChar(0x00C7)) << QString(100, QChar(0x00C7)) + QStringLiteral(".pdf");
}

void TstReport::exportSuggestsTitle()
{
    QFETCH(QString, title);
    QFETCH(QString, name);
    Report rel;
    rel.setTitle(title);
    rel.detail().setHeight(10);
    rel.detail().addLabel(QStringLiteral("Texto"), {0, 0, 100, 6}, QStringLiteral("Conteúdo do relatório"));
    ReportDocument model;
    ReportOutput out;
    // Produces the pages in memory without writing a file, which leaves the preview's export as
    // the only writer.
    out.target = ReportTarget::PageModel;
    out.model = &model;
    QVERIFY(rel.print(nullptr, out));

    ReportPreview preview(model);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    // A fresh directory for each row, so the listing at the end contains nothing but what this
    // export wrote.
    QTemporaryDir dir;
    QCOMPARE(exportaPdf(&preview, dir.path()), name);
    QFile pdf(QDir(dir.path()).filePath(name));
    QVERIFY2(pdf.open(QIODevice::ReadOnly), qPrintable(pdf.fileName()));
    // A PDF file starts with these five bytes, so this tells a real export from an empty or
    // foreign file under the right name.
    QCOMPARE(pdf.read(5), QByteArray("%PDF-"));
    // Exactly one file under exactly this name: no temporary file stays behind and no second
    // extension is added.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{name});
}

// Unlike a guiless main, this one creates an application with a user interface, which the preview
// widget and its window need.
QTEST_MAIN(TstReport)
#include "tst_report.moc"
