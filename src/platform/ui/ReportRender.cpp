/*
 * Draws a report's laid-out pages on any paint device and sends them to a printer, a PDF, an image
 * or the preview. Each way sets up its device and starts a painter, then calls paintPage(), which
 * scales millimetre-based units to the device's resolution and draws the items in order, later
 * ones over earlier ones. Report::print() generates the document, picks the way from the output's
 * target and can hand the document on to the caller afterwards.
 */
#include "platform/ui/ReportRender.h"

#include "platform/ui/ReportPreview.h"
#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"

#include <QBuffer>

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QFileInfo>
#include <QDir>

namespace {

// Painter units: hundredths of a millimetre, the unit the fonts are sized in
// (reportQFont), so text is drawn as the layout measured it.
constexpr double kUnitsPerMm = 100.0;

QRectF units(const QRectF &mm)
{
    return QRectF(mm.left() * kUnitsPerMm, mm.top() * kUnitsPerMm, mm.width() * kUnitsPerMm,
                  mm.height() * kUnitsPerMm);
}

// Spreads the words of one line over the width of `r`. A single word has no gap to widen and is
// set at the left.
void drawJustified(QPainter &p, const QRectF &r, const QString &text)
{
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() < 2) {
        p.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
        return;
    }
    const QFontMetricsF fm(p.font());
    double used = 0;
    for (const QString &w : words)
        used += fm.horizontalAdvance(w);
    // With a width of 1000 and four words taking 700, each of the three gaps is 100. When the
    // words are too long the gap stays one blank wide, and the line runs past the right edge
    // instead of overlapping its words.
    const double gap = qMax(fm.horizontalAdvance(QLatin1Char(' ')), (r.width() - used) / double(words.size() - 1));
    double x = r.left();
    // Drawing at a point places the baseline there, while drawing in a rectangle starts from its
    // top; adding the ascent puts both kinds of text at the same height.
    const double baseline = r.top() + fm.ascent();
    for (const QString &w : words) {
        p.drawText(QPointF(x, baseline), w);
        x += fm.horizontalAdvance(w) + gap;
    }
}

void paintItem(QPainter &p, const ReportPageItem &it)
{
    switch (it.kind) {
    case ReportPageItem::Kind::Box: {
        const QRectF r = units(it.rect);
        // The fill comes before the borders, which run along the rectangle's edges and would be
        // half covered by it.
        if (it.fill.isValid())
            p.fillRect(r, it.fill);
        if (it.borders != BorderNone) {
            QPen pen(it.color, it.penWidth * kUnitsPerMm);
            // Square caps carry each line half a pen width past its ends, so that two borders
            // meeting at a corner leave no notch.
            pen.setCapStyle(Qt::SquareCap);
            p.setPen(pen);
            if (it.borders & BorderLeft)
                p.drawLine(r.topLeft(), r.bottomLeft());
            if (it.borders & BorderTop)
                p.drawLine(r.topLeft(), r.topRight());
            if (it.borders & BorderRight)
                p.drawLine(r.topRight(), r.bottomRight());
            if (it.borders & BorderBottom)
                p.drawLine(r.bottomLeft(), r.bottomRight());
        }
        break;
    }
    case ReportPageItem::Kind::Line: {
        QPen pen(it.color, it.penWidth * kUnitsPerMm);
        pen.setCapStyle(Qt::SquareCap);
        p.setPen(pen);
        // The line runs from the rectangle's top left to its bottom right; a height of zero makes
        // it horizontal, a width of zero vertical.
        p.drawLine(QPointF(it.rect.left() * kUnitsPerMm, it.rect.top() * kUnitsPerMm),
                   QPointF(it.rect.right() * kUnitsPerMm, it.rect.bottom() * kUnitsPerMm));
        break;
    }
    case ReportPageItem::Kind::Image:
        // The image is stretched to fill the rectangle, whatever its own proportions.
        p.drawImage(units(it.rect), it.image);
        break;
    case ReportPageItem::Kind::Text: {
        if (it.text.isEmpty())
            break;
        p.setFont(reportQFont(it.font));
        p.setPen(it.color);
        const QRectF r = units(it.rect);
        if (it.clip) {
            p.save();
            // Only the sides are meant to cut: the area reaches one line height further up and
            // down, so accents and descenders are kept. The save and restore around it stop the
            // clip from reaching the next items.
            p.setClipRect(r.adjusted(0, -r.height(), 0, r.height()), Qt::IntersectClip);
        }
        if (it.align & Qt::AlignJustify)
            drawJustified(p, r, it.text);
        else
            p.drawText(r, int(it.align & Qt::AlignHorizontal_Mask) | Qt::AlignTop | Qt::TextSingleLine |
                              Qt::TextDontClip, it.text);
        if (it.clip)
            p.restore();
        break;
    }
    }
}

} // namespace

namespace ReportRender {

// Leaves the painter as it found it. Callers use one painter for several pages, and without the
// restore each page would be scaled on top of the one before.
void paintPage(QPainter &painter, const ReportPage &page)
{
    painter.save();
    const QPaintDevice *dev = painter.device();
    // At 1200 dpi a unit is 1200 / 25.4 / 100, about 0.472 dots, so 25.4 mm, or 2540 units, come
    // to 1200 dots, one inch.
    const double sx = dev->logicalDpiX() / 25.4 / kUnitsPerMm;
    const double sy = dev->logicalDpiY() / 25.4 / kUnitsPerMm;
    painter.scale(sx, sy);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const ReportPageItem &it : page.items)
        paintItem(painter, it);
    painter.restore();
}

void paintPages(QPrinter &printer, const ReportDocument &doc)
{
    QPainter painter(&printer);
    for (size_t i = 0; i < doc.pages.size(); ++i) {
        // A painter starts on a first page already, so a new one is asked for only between pages.
        if (i > 0)
            printer.newPage();
        paintPage(painter, doc.pages[i]);
    }
}

void setupPrinter(const ReportDocument &doc, QPrinter &printer)
{
    // With the full page in use and no margins, the origin is the corner of the paper, from which
    // the items' positions are measured.
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(doc.paper), doc.orientation, QMarginsF(0, 0, 0, 0)));
    printer.setDocName(doc.title);
}

// Returns false with the reason in `error`, which may be null. The folder is checked before
// anything is drawn, and is not created.
bool writePdf(const ReportDocument &doc, const QString &path, QString *error)
{
    const QFileInfo fi(path);
    if (!fi.absoluteDir().exists()) {
        if (error)
            *error = QStringLiteral("Pasta não encontrada: ") + fi.absolutePath();
        return false;
    }
    // The document is made in memory and written whole: a failure leaves no
    // cut file under the name.
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    {
        // The inner block ends the painter and the writer before the buffer is used, since the PDF
        // is complete only after end().
        QPdfWriter pdf(&bytes);
        pdf.setResolution(1200);
        pdf.setTitle(doc.title);
        pdf.setCreator(QStringLiteral("QZV/QX"));
        pdf.setPageLayout(QPageLayout(QPageSize(doc.paper), doc.orientation, QMarginsF(0, 0, 0, 0)));
        QPainter painter;
        // If begin() fails, the loop is skipped and end() is not called, as there is nothing to
        // end.
        bool ok = painter.begin(&pdf);
        for (size_t i = 0; ok && i < doc.pages.size(); ++i) {
            if (i > 0)
                pdf.newPage();
            paintPage(painter, doc.pages[i]);
        }
        if (!ok || !painter.end()) {
            if (error)
                *error = QStringLiteral("Não foi possível gravar o arquivo ") + path;
            return false;
        }
    }
    try {
        WriteFileAtomically(path, bytes.data(), AtomicFile::Link::Follow); // where the user asked
    } catch (const EInOutError &e) {
        if (error)
            *error = e.message();
        return false;
    }
    return true;
}

bool print(const ReportDocument &doc, QPrinter &printer, int from, int to)
{
    // Paper and orientation are set again from the document, even after a print dialog, because
    // the pages were laid out for them. It must precede begin().
    setupPrinter(doc, printer);
    const int n = doc.pageCount();
    // A bound of 0 leaves that end open, and larger ones are cut to the page count: of 5 pages, 2
    // to 9 prints 2 to 5.
    const int first = from > 0 ? qMin(from, n) : 1;
    const int last = to > 0 ? qMin(to, n) : n;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (int i = first; i <= last; ++i) {
        // Compared with `first`, not 1, so that a range starting at page 2 gets no blank sheet in
        // front.
        if (i > first)
            printer.newPage();
        paintPage(painter, doc.pages[size_t(i - 1)]);
    }
    return painter.end();
}

bool printWithDialog(const ReportDocument &doc, QWidget *parent)
{
    // False means an empty document, a cancelled dialog or a failed print; the caller cannot tell
    // which.
    if (doc.pages.empty())
        return false;
    QPrinter printer(QPrinter::HighResolution);
    setupPrinter(doc, printer);
    QPrintDialog dlg(&printer, parent);
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dlg.setMinMax(1, doc.pageCount());
    if (dlg.exec() != QDialog::Accepted)
        return false;
    // The printer's page numbers count only if the user chose a range; otherwise two zeros ask
    // print() for everything.
    const bool range = printer.printRange() == QPrinter::PageRange;
    return print(doc, printer, range ? printer.fromPage() : 0, range ? printer.toPage() : 0);
}

QImage pageImage(const ReportPage &page, int dpi)
{
    const int w = qRound(page.size.width() / 25.4 * dpi);
    const int h = qRound(page.size.height() / 25.4 * dpi);
    // A4 at 96 dpi gives 794 x 1123 pixels. At least one pixel each way is kept, as an image of
    // size zero could not be painted on.
    QImage img(qMax(1, w), qMax(1, h), QImage::Format_RGB32);
    // paintPage() reads the resolution from the image, so it must be set before painting or the
    // drawing would not match the size worked out above.
    const int dpm = qRound(dpi / 0.0254);
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    // A new QImage holds undefined pixels, and a page paints no background of its own.
    img.fill(Qt::white);
    QPainter p(&img);
    paintPage(p, page);
    p.end();
    return img;
}

} // namespace ReportRender

// ---------------------------------------------------------------------------
// Output of a report

bool Report::print(QWidget *parent) { return print(parent, ReportOutput::defaultOutput()); }

bool Report::print(QWidget *parent, const ReportOutput &out)
{
    ReportDocument doc = generate();
    bool ok = true;
    switch (out.target) {
    case ReportTarget::PageModel:
        break;
    case ReportTarget::PdfFile:
        ok = ReportRender::writePdf(doc, out.pdfPath);
        break;
    case ReportTarget::Printer:
        if (out.printer) {
            ok = ReportRender::print(doc, *out.printer);
        } else {
            ok = ReportRender::printWithDialog(doc, parent);
        }
        break;
    case ReportTarget::Preview: {
        // The preview refers to `doc`, so it lives in this inner block and is gone before the
        // document is moved out below.
        ReportPreview preview(doc, parent);
        preview.setZoom(out.zoom > 0 ? out.zoom : m_zoom);
        preview.exec();
        break;
    }
    }
    // The document is handed over whatever the outcome, also after a cancelled or failed output;
    // for PageModel this is the only result.
    if (out.model)
        *out.model = std::move(doc);
    return ok;
}
