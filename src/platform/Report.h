#pragma once
// Banded reports: a report is described in code as bands holding elements
// placed in millimetres, fed by a ClientDataSet (or a SqlClientDataSet), and
// generated into a page model of positioned texts, lines, boxes and images.
// The page model is what the preview, the printer and the PDF writer paint
// (ReportRender.h), and what tests inspect.
//
//   Report rel(QStringLiteral("RelAnexoIX"));
//   rel.setPage(ReportPageSetup::a4Landscape());
//   rel.setDataSet(&cds);
//   auto &cab = rel.pageHeader();
//   cab.setHeight(20);
//   cab.addLabel("Titulo", {0, 0, rel.pageWidth(), 6}, "ANEXO IX").bold().center();
//   auto &det = rel.detail();
//   det.setHeight(4.5);
//   det.addField("NEMPG", {0, 0, 20, 4.5}, cds, "NEMPG", "#000000").right();
//   det.addMemo("MOTIVO", {22, 0, 80, 4.5}, cds, "MOTIVO");  // grows with its text
//   rel.addSum("TOTAL", cds, "VALOR");
//   rel.summary().addVariable("Total", {200, 0, 30, 5}, "TOTAL", "#,0.00;-#,0.00").right();
//   rel.print(parent);                                        // preview
//
// Order of the bands on a page: page header, title (first page only), column
// header, then the groups' headers, the detail lines and the groups' footers,
// the summary after the last row, and the page footer at the bottom of every
// page. A report without a dataset prints its detail band once; with an
// empty dataset it prints no detail but still its headers, summary and
// footers.
//
// A growing element pushes the elements wholly below it down and makes its
// band taller; a band taller than a whole page continues on the next page,
// cut between lines of text. A group kept together that would straddle a page
// break starts on the next page; one taller than a page flows on, its heading
// staying with its first part.
//
// Texts are evaluated when their band is laid out, after the band's
// beforePrint hook, so hooks may change texts and visibility. Running values
// (addSum/addCount) restart at every generation; in the page header and footer
// they show the rows already on the pages, elsewhere the rows laid out so far.
// "Page N of M" is filled in once the page count is known. A tab in a text is
// an indent as wide as eight blanks (which never breaks a line): the page
// model holds no tab, so that every output draws the text as it was measured.
#include "platform/ClientDataSet.h"

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QMarginsF>
#include <QPair>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QFont;
class QPrinter;
class QWidget;
class Report;

// ---------------------------------------------------------------------------
// Fonts

struct ReportFont {
    QString family = QStringLiteral("Arial");
    double size = 8; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;

    ReportFont() = default;
    ReportFont(const QString &fam, double pt, bool b = false, bool i = false)
        : family(fam), size(pt), bold(b), italic(i) {}

    // The family really used on this machine: the named one when installed,
    // else a metric-compatible or similar one ("Arial" -> "Liberation Sans"
    // -> "DejaVu Sans"; "Times New Roman" -> "Liberation Serif" -> "DejaVu
    // Serif"; "Courier New" -> "Liberation Mono" -> "DejaVu Sans Mono").
    static QString resolveFamily(const QString &family);
};
bool operator==(const ReportFont &a, const ReportFont &b);

// Line spacing of the font, mm.
double reportLineHeight(const ReportFont &font);
// Width of a single-line text in this font, mm.
double reportTextWidth(const ReportFont &font, const QString &text);
// The text broken into the lines that fit `width` mm (explicit line breaks
// "\r\n", "\r" and "\n" kept; long words broken where they must).
QStringList reportWrapText(const ReportFont &font, const QString &text, double width);
// The font as layout and painting use it: sized in hundredths of a
// millimetre, the painter's unit (ReportRender).
QFont reportQFont(const ReportFont &font);

// ---------------------------------------------------------------------------
// Page model

enum ReportBorder { BorderNone = 0, BorderLeft = 1, BorderTop = 2, BorderRight = 4, BorderBottom = 8, BorderAll = 15 };

struct ReportPageItem {
    enum class Kind { Text, Line, Box, Image };
    Kind kind = Kind::Text;
    // Millimetres from the page's top-left corner. Line: from topLeft() to
    // bottomRight() (a horizontal line has zero height).
    QRectF rect;
    QString text;                         // Text: one line
    ReportFont font;
    Qt::Alignment align = Qt::AlignLeft;  // AlignJustify spreads the words
    QColor color = Qt::black;             // text, line or border colour
    QColor fill;                          // Box: background (invalid: none)
    int borders = BorderNone;             // Box: sides drawn
    double penWidth = 0.2;                // mm
    bool clip = false;                    // Text: cut at rect
    bool linesLeftOut = false;            // Text: the element's further lines did not fit its height
    QImage image;
    QString name;                         // element that made the item
    QString band;                         // band that made it
};

// Text item: where its text lies across the page when painted (mm from the
// page's left edge, left and right ends), as ReportRender draws it: placed by
// the item's alignment, a justified line spread over the item's width when
// its words fit; before any cut at the item's rectangle (`clip`).
QPair<double, double> reportTextSpan(const ReportPageItem &item);

struct ReportPage {
    QSizeF size; // mm
    std::vector<ReportPageItem> items;

    // Text items in reading order: top to bottom, left to right; items whose
    // tops lie within half a line of each other read as one line, joined by a
    // blank (their trailing blanks dropped).
    QStringList lines() const;
    QString text() const; // lines() joined by "\n"
    std::vector<const ReportPageItem *> itemsNamed(const QString &name) const;
    // First text item whose text contains `part`; nullptr when none.
    const ReportPageItem *findText(const QString &part) const;
};

struct ReportDocument {
    QString title;
    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins; // mm, as the report set them up
    std::vector<ReportPage> pages;

    // The part of a page inside the margins (mm).
    QRectF printableArea(const ReportPage &page) const
    {
        return QRectF(QPointF(0, 0), page.size).marginsRemoved(margins);
    }

    int pageCount() const { return int(pages.size()); }
    QString text() const; // every page's text, pages separated by "\f"
};

// ---------------------------------------------------------------------------
// Elements

enum class ReportSystem {
    PageNumber,    // format: template with %1 (default "%1")
    PageCount,     // template with %1 (default "%1")
    PageNofM,      // template with %1 and %2 (default "%1 de %2")
    PrintDate,     // date format (default "dd/mm/yyyy")
    PrintTime,     // time format (default "hh:nn:ss")
    PrintDateTime, // default "dd/mm/yyyy hh:nn:ss"
};

class ReportElement;

// Something that holds elements: a band or a region.
class ReportContainer {
public:
    virtual ~ReportContainer();

    // Fixed text; "\n" breaks it into lines.
    ReportElement &addLabel(const QString &name, const QRectF &mm, const QString &text);
    // The current record's value of a field, formatted (ReportFormat.h).
    ReportElement &addField(const QString &name, const QRectF &mm, ClientDataSet &ds, const QString &field,
                            const QString &format = {});
    // Text computed when the band prints.
    ReportElement &addText(const QString &name, const QRectF &mm, std::function<QString()> text);
    // A field or computed text that wraps and grows downwards with its text,
    // pushing the elements below it down.
    ReportElement &addMemo(const QString &name, const QRectF &mm, ClientDataSet &ds, const QString &field);
    ReportElement &addMemo(const QString &name, const QRectF &mm, std::function<QString()> text);
    // Page number, page count, print date and time.
    ReportElement &addSystem(const QString &name, const QRectF &mm, ReportSystem what, const QString &format = {});
    // A running value of the report (Report::addSum), formatted.
    ReportElement &addVariable(const QString &name, const QRectF &mm, const QString &variable,
                               const QString &format = {});
    ReportElement &addLine(const QString &name, QPointF from, QPointF to, double width = 0.2);
    ReportElement &addBox(const QString &name, const QRectF &mm, int borders = BorderAll, double width = 0.2);
    // Image scaled into the rectangle keeping its proportions; a null image
    // prints nothing.
    ReportElement &addImage(const QString &name, const QRectF &mm, std::function<QImage()> image);
    // Image stored in a blob field (PNG, JPEG, BMP, GIF).
    ReportElement &addImageField(const QString &name, const QRectF &mm, ClientDataSet &ds, const QString &field);
    // A region: a group of elements placed relative to its top-left corner,
    // shown or hidden together, growing with its contents.
    ReportElement &addRegion(const QString &name, const QRectF &mm);

    // A fixed grid printed from the current row: cells of fixed texts or
    // fields, in rows of `rowHeight` mm under columns of the given widths,
    // each cell boxed. Cells are named name + "_" + row + "_" + column; the
    // grid is a region.
    struct Cell {
        QString text;
        QString field; // when set, the field's value (with `format`)
        QString format;
        Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
        bool bold = false;
        int columnSpan = 1;

        Cell() = default;
        Cell(const QString &t, Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter) : text(t), align(a) {}
        static Cell ofField(const QString &f, const QString &fmt = {},
                            Qt::Alignment a = Qt::AlignRight | Qt::AlignVCenter)
        {
            Cell c;
            c.field = f;
            c.format = fmt;
            c.align = a;
            return c;
        }
    };
    ReportElement &addGrid(const QString &name, QPointF topLeft, const std::vector<double> &columnWidths,
                           double rowHeight, const std::vector<std::vector<Cell>> &rows, ClientDataSet *ds = nullptr,
                           const ReportFont &font = {});

    const std::vector<std::unique_ptr<ReportElement>> &elements() const { return m_elements; }
    // The element of that name here or in a region below; nullptr when none.
    ReportElement *find(const QString &name) const;

protected:
    ReportElement &adopt(std::unique_ptr<ReportElement> e);
    std::vector<std::unique_ptr<ReportElement>> m_elements;
};

class ReportElement : public ReportContainer {
public:
    enum class Kind { Text, Line, Box, Image, Region };
    enum class Source { Fixed, Field, Function, System, Variable };

    ReportElement(Kind kind, const QString &name, const QRectF &mm);

    Kind kind() const { return m_kind; }
    const QString &name() const { return m_name; }
    const QRectF &rect() const { return m_rect; }
    ReportElement &setRect(const QRectF &mm) { m_rect = mm; return *this; }

    // --- text --------------------------------------------------------------
    ReportElement &setText(const QString &text); // becomes fixed text
    QString text() const { return m_text; }
    ReportElement &setTextFunction(std::function<QString()> fn);
    ReportElement &setFormat(const QString &format) { m_format = format; return *this; }
    const QString &format() const { return m_format; }
    ReportElement &setFont(const ReportFont &f) { m_font = f; return *this; }
    ReportElement &fontSize(double pt) { m_font.size = pt; return *this; }
    ReportElement &bold(bool on = true) { m_font.bold = on; return *this; }
    ReportElement &italic(bool on = true) { m_font.italic = on; return *this; }
    ReportElement &left() { return halign(Qt::AlignLeft); }
    ReportElement &center() { return halign(Qt::AlignHCenter); }
    ReportElement &right() { return halign(Qt::AlignRight); }
    ReportElement &justify() { return halign(Qt::AlignJustify); }
    ReportElement &halign(Qt::Alignment a);
    ReportElement &valign(Qt::Alignment a); // AlignTop (default), AlignVCenter, AlignBottom
    ReportElement &wrap(bool on = true) { m_wrap = on; return *this; }
    // Grow downwards when the text needs more lines than the height gives
    // (implies wrap).
    ReportElement &stretch(bool on = true);
    ReportElement &padding(double mm) { m_padding = mm; return *this; }
    ReportElement &color(const QColor &c) { m_color = c; return *this; }
    const ReportFont &font() const { return m_font; }

    // --- frame -------------------------------------------------------------
    ReportElement &border(int sides = BorderAll, double width = 0.2);
    ReportElement &fill(const QColor &c) { m_fill = c; return *this; }
    // Boxes, vertical lines and bordered texts reach down to the bottom of
    // their band when the band grows.
    ReportElement &stretchWithBand(bool on = true) { m_stretchWithBand = on; return *this; }
    // Pushed down by growing elements above it (default on).
    ReportElement &shift(bool on = true) { m_shift = on; return *this; }

    // --- visibility --------------------------------------------------------
    ReportElement &setVisible(bool on) { m_visible = on; return *this; }
    bool isVisible() const { return m_visible; }
    // Asked each time the element prints (after the band's hooks).
    ReportElement &visibleIf(std::function<bool()> fn) { m_visibleIf = std::move(fn); return *this; }

    Source source() const { return m_source; }

private:
    friend class ReportContainer;
    friend class ReportEngine;

    Kind m_kind;
    QString m_name;
    QRectF m_rect;
    Source m_source = Source::Fixed;
    QString m_text;
    std::function<QString()> m_fn;
    ClientDataSet *m_ds = nullptr;
    QString m_field;
    QString m_format;
    ReportSystem m_system = ReportSystem::PageNumber;
    QString m_variable;
    std::function<QImage()> m_image;
    ReportFont m_font;
    Qt::Alignment m_halign = Qt::AlignLeft;
    Qt::Alignment m_valign = Qt::AlignTop;
    bool m_wrap = false;
    bool m_stretch = false;
    double m_padding = 0;
    QColor m_color = Qt::black;
    int m_borders = BorderNone;
    double m_penWidth = 0.2;
    QColor m_fill;
    bool m_stretchWithBand = false;
    bool m_shift = true;
    bool m_visible = true;
    std::function<bool()> m_visibleIf;
};

// ---------------------------------------------------------------------------
// Bands and groups

enum class BandKind { Title, PageHeader, ColumnHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

class ReportBand : public ReportContainer {
public:
    ReportBand(BandKind kind, const QString &name);

    BandKind kind() const { return m_kind; }
    const QString &name() const { return m_name; }
    ReportBand &setHeight(double mm) { m_height = mm; return *this; }
    double height() const { return m_height; }
    ReportBand &setVisible(bool on) { m_visible = on; return *this; }
    bool isVisible() const { return m_visible; }
    // Start this band on a new page (summary, group headers).
    ReportBand &setNewPageBefore(bool on) { m_newPage = on; return *this; }
    bool newPageBefore() const { return m_newPage; }

    // Runs before the band is laid out (each detail row, each group, each
    // page for the page bands); may change texts and visibility.
    std::function<void()> beforePrint;
    // Runs once the band has been placed on its page.
    std::function<void()> afterPrint;

private:
    BandKind m_kind;
    QString m_name;
    double m_height = 0;
    bool m_visible = true;
    bool m_newPage = false;
};

class ReportGroup {
public:
    ReportGroup(const QString &name, std::function<QVariant()> key);

    const QString &name() const { return m_name; }
    ReportBand &header() { return m_header; }
    ReportBand &footer() { return m_footer; }
    // Header, rows and footer on one page: a group that would straddle a
    // page break starts on the next page (unless it is taller than a page).
    ReportGroup &setKeepTogether(bool on) { m_keepTogether = on; return *this; }
    bool keepTogether() const { return m_keepTogether; }
    // Every group after the first starts on a new page.
    ReportGroup &setNewPage(bool on) { m_newPage = on; return *this; }
    QVariant key() const { return m_key ? m_key() : QVariant(); }

private:
    friend class ReportEngine;
    QString m_name;
    std::function<QVariant()> m_key;
    ReportBand m_header;
    ReportBand m_footer;
    bool m_keepTogether = false;
    bool m_newPage = false;
};

enum class ReportReset {
    Report, // from the first row of the report
    Page,   // the rows of the current page
    Group,  // the rows of the current group (named)
};

// ---------------------------------------------------------------------------
// Paper and output

struct ReportPageSetup {
    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    double left = 6.35, top = 6.35, right = 6.35, bottom = 6.35; // mm

    QSizeF paperSize() const; // mm, as oriented
    static ReportPageSetup a4Portrait(double margin = 6.35);
    static ReportPageSetup a4Landscape(double margin = 6.35);
};

enum class ReportTarget {
    Preview,   // modal maximised preview with zoom, print and PDF export
    Printer,   // `printer`, or the print dialog when none is given
    PdfFile,   // `pdfPath`
    PageModel, // only the page model (into `model`)
};

struct ReportOutput {
    ReportTarget target = ReportTarget::Preview;
    QString pdfPath;
    QPrinter *printer = nullptr;
    ReportDocument *model = nullptr; // when set, receives the pages whatever the target
    double zoom = 0;                 // preview zoom; 0: the report's own

    // The output of Report::print(parent): the preview, unless changed (tests
    // send every report to a page model or a PDF file this way).
    static ReportOutput defaultOutput();
    static void setDefaultOutput(const ReportOutput &out);
    static void resetDefaultOutput();
};

// ---------------------------------------------------------------------------
// Report

class Report {
public:
    explicit Report(const QString &name = {});
    ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    const QString &name() const { return m_name; }
    // Title of the document (PDF metadata, preview caption).
    Report &setTitle(const QString &t) { m_title = t; return *this; }
    const QString &title() const { return m_title; }

    Report &setPage(const ReportPageSetup &p) { m_page = p; return *this; }
    const ReportPageSetup &page() const { return m_page; }
    double pageWidth() const;  // between the margins, mm
    double pageHeight() const; // between the margins, mm

    // Rows of the detail band; nullptr prints the detail once.
    Report &setDataSet(ClientDataSet *ds) { m_ds = ds; return *this; }
    ClientDataSet *dataSet() const { return m_ds; }

    ReportBand &title() { return m_titleBand; }
    ReportBand &pageHeader() { return m_pageHeader; }
    ReportBand &columnHeader() { return m_columnHeader; }
    ReportBand &detail() { return m_detail; }
    ReportBand &summary() { return m_summary; }
    ReportBand &pageFooter() { return m_pageFooter; }

    // Groups, outermost first; a group breaks when its key changes from one
    // row to the next.
    ReportGroup &addGroup(const QString &name, std::function<QVariant()> key);
    ReportGroup &addGroup(const QString &name, ClientDataSet &ds, const QString &field);
    ReportGroup *group(const QString &name) const;

    // Running values: the sum of `value` over the rows of `band` (the detail
    // band by default), restarted as `reset` says (for ReportReset::Group the
    // group is named by `group`).
    Report &addSum(const QString &name, std::function<double()> value, ReportReset reset = ReportReset::Report,
                   const QString &group = {}, const ReportBand *band = nullptr);
    Report &addSum(const QString &name, ClientDataSet &ds, const QString &field,
                   ReportReset reset = ReportReset::Report, const QString &group = {});
    Report &addCount(const QString &name, ReportReset reset = ReportReset::Report, const QString &group = {});
    // Current value while the report generates (0 for an unknown name); in
    // the page header and footer, as their variable elements show it: the
    // rows already on the pages.
    double value(const QString &variable) const;

    // Any element of any band by name; nullptr when none.
    ReportElement *element(const QString &name) const;
    // Every band: the fixed ones, then each group's header and footer.
    std::vector<ReportBand *> bands() const;
    // The band of that name; nullptr when none.
    ReportBand *band(const QString &name) const;

    // The presentation as built in code (paper, orientation and margins;
    // each band's height and visibility; each element's rectangle,
    // visibility, fixed text, format and font) is kept the first time
    // keepBuiltInLayout runs and put back by restoreBuiltInLayout, so that a
    // layout laid over the report can be taken off again. Elements added
    // after the first keep are left as they are.
    void keepBuiltInLayout();
    void restoreBuiltInLayout();
    // The paper as built (the current one before any keep).
    const ReportPageSetup &builtInPage() const;

    // Runs at the start of every generation: restart own running values here.
    std::function<void()> beforeGenerate;
    // Fixed print moment (tests); by default the moment each generation starts.
    void setPrintDateTime(const QDateTime &dt) { m_fixedPrintTime = dt; }
    QDateTime printDateTime() const { return m_printTime; }
    // Page being filled during a generation (1-based).
    int pageNumber() const { return m_currentPage; }

    // Preview zoom (1.0 = 100%).
    Report &setPreviewZoom(double z) { m_zoom = z; return *this; }
    double previewZoom() const { return m_zoom; }

    // Lays the report out into pages. Needs the graphical application (the
    // fonts); raises Exception without one.
    ReportDocument generate();

    // Generates and sends to the default output (ReportOutput::defaultOutput)
    // or to `out`. False when nothing was produced (printing cancelled, file
    // not written).
    bool print(QWidget *parent = nullptr);
    bool print(QWidget *parent, const ReportOutput &out);

private:
    friend class ReportEngine;
    struct BuiltInLayout;
    std::unique_ptr<BuiltInLayout> m_builtIn;
    struct Variable {
        QString name;
        std::function<double()> value;
        ReportReset reset;
        QString group;
        const ReportBand *band;
    };

    QString m_name;
    QString m_title;
    ReportPageSetup m_page;
    ClientDataSet *m_ds = nullptr;
    ReportBand m_titleBand;
    ReportBand m_pageHeader;
    ReportBand m_columnHeader;
    ReportBand m_detail;
    ReportBand m_summary;
    ReportBand m_pageFooter;
    std::vector<std::unique_ptr<ReportGroup>> m_groups;
    std::vector<Variable> m_vars;
    std::vector<double> m_live;      // values during a generation
    std::vector<double> m_pageStart; // values when the current page began
    const std::vector<double> *m_shown = nullptr; // while a page band is laid out
    QDateTime m_fixedPrintTime;
    QDateTime m_printTime;
    int m_currentPage = 0;
    double m_zoom = 0.8;
};

// ---------------------------------------------------------------------------
// Columnar layouts

// Captions over columns and the matching cells of a detail line, built in one
// go so that they line up:
//
//   ReportTable t(&cds);
//   t.add("Nº Empenho", 18, "NEMPG", "#000000", Qt::AlignRight);
//   t.add("Motivo Viagem", 60, "MOTIVO").grow = true;
//   t.add("Saldo Anterior\nnão Transferido", 25, "VALOR1", "#,0.00;-#,0.00", Qt::AlignRight);
//   t.span("PATRONAL", 2, 5);
//   double h = t.build(rel.columnHeader(), 0, 0, rel.detail());
struct ReportColumn {
    QString caption;          // "\n" breaks it into lines
    double width = 20;        // mm
    QString field;            // empty: a caption over blank cells
    QString format;
    Qt::Alignment align = Qt::AlignLeft;
    bool grow = false;        // the cell wraps and the line grows with it
    std::function<QString()> text; // computed cell instead of a field
    QString name;             // element name of the cell (default: field)
};

class ReportTable {
public:
    explicit ReportTable(ClientDataSet *ds = nullptr) : m_ds(ds) {}

    ReportColumn &add(const QString &caption, double width, const QString &field = {},
                      const QString &format = {}, Qt::Alignment align = Qt::AlignLeft);
    // A caption over columns first..last (0-based); level 0 is the top row,
    // level 1 a row below it (spans inside spans). Over columns without
    // captions of their own the span is their caption, down to the detail.
    ReportTable &span(const QString &caption, int first, int last, int level = 0);
    ReportTable &setFonts(const ReportFont &caption, const ReportFont &cell);
    // Height of a span row, of the column captions below the spans, and of a
    // detail line (mm). The caption rows grow when a caption needs more lines.
    ReportTable &setHeights(double spanRow, double captions, double line);
    // Boxes around the detail cells (default on).
    ReportTable &setGrid(bool on) { m_grid = on; return *this; }

    // Puts the captions into `header` at (x, y) and the cells into `detail` at
    // (x, detailY); makes the bands tall enough. Answers the captions' height.
    double build(ReportBand &header, double x, double y, ReportBand &detail, double detailY = 0);
    double width() const;
    const std::vector<ReportColumn> &columns() const { return m_cols; }

private:
    struct Span {
        QString caption;
        int first, last, level;
    };
    ClientDataSet *m_ds;
    std::vector<ReportColumn> m_cols;
    std::vector<Span> m_spans;
    ReportFont m_captionFont{QStringLiteral("Arial"), 7, true};
    ReportFont m_cellFont{QStringLiteral("Arial"), 7};
    double m_spanRow = 4.5;
    double m_captionRow = 9;
    double m_line = 4.5;
    bool m_grid = true;
};
