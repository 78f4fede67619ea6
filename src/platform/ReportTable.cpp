// Reports: columnar layouts, their captions under spanning headings over a
// detail line of cells.
#include "platform/Report.h"

// ---------------------------------------------------------------------------
// Columnar layouts

ReportColumn &ReportTable::add(const QString &caption, double width, const QString &field, const QString &format,
                               Qt::Alignment align)
{
    // The returned reference lets the caller set what the arguments do not cover, such as the
    // name, text and grow that build() reads.
    ReportColumn c;
    c.caption = caption;
    c.width = width;
    c.field = field;
    c.format = format;
    c.align = align;
    m_cols.push_back(c);
    return m_cols.back();
}

ReportTable &ReportTable::span(const QString &caption, int first, int last, int level)
{
    // first and last are column indexes from 0, both included, and level 0 is the top row. They
    // are not checked here: build() leaves out a span whose first column does not exist and cuts
    // last at the final column.
    m_spans.push_back({caption, first, last, level});
    return *this;
}

ReportTable &ReportTable::setFonts(const ReportFont &caption, const ReportFont &cell)
{
    m_captionFont = caption;
    m_cellFont = cell;
    return *this;
}

ReportTable &ReportTable::setHeights(double spanRow, double captions, double line)
{
    // The span and caption heights are minimums that build() may raise; the line height is used as
    // given.
    m_spanRow = spanRow;
    m_captionRow = captions;
    m_line = line;
    return *this;
}

double ReportTable::width() const
{
    double w = 0;
    for (const ReportColumn &c : m_cols)
        w += c.width;
    return w;
}

// Puts the headings into the header band at (x, y) and the cells into the detail band at detailY,
// and returns the height of the whole heading. The row heights it raises stay in the table, so a
// later call starts from them.
double ReportTable::build(ReportBand &header, double x, double y, ReportBand &detail, double detailY)
{
    int levels = 0;
    for (const Span &s : m_spans)
        levels = qMax(levels, s.level + 1);
    // Rows tall enough for every caption's lines: nothing is cut.
    constexpr double pad = 0.5;
    // The height a caption needs once wrapped: three lines of 4 mm take 12 + 2 * 0.5 = 13 mm. pad
    // must equal the padding set on the caption labels below, or the lines counted here would
    // differ from those drawn. An empty caption still counts as one line.
    const double lineH = reportLineHeight(m_captionFont);
    auto need = [&](const QString &text, double width) {
        return double(reportWrapText(m_captionFont, text, width - 2 * pad).size()) * lineH + 2 * pad;
    };
    auto colsWidth = [&](int first, int last) {
        double w = 0;
        for (int i = qMax(0, first); i <= last && i < int(m_cols.size()); ++i)
            w += m_cols[size_t(i)].width;
        return w;
    };
    // All span rows share one height, that of the tallest caption. This must be settled before the
    // next loop, which calculates with it.
    for (const Span &s : m_spans)
        m_spanRow = qMax(m_spanRow, need(s.caption, colsWidth(s.first, s.last)));
    for (size_t i = 0; i < m_cols.size(); ++i) {
        // A column under no span keeps -1, so its caption may use every span row. With two levels
        // of 6 mm, a caption needing 20 mm asks only 20 - 12 = 8 mm of the caption row.
        int deepest = -1;
        for (const Span &s : m_spans)
            if (int(i) >= s.first && int(i) <= s.last)
                deepest = qMax(deepest, s.level);
        const double above = (levels - deepest - 1) * m_spanRow; // span rows this caption may use
        m_captionRow = qMax(m_captionRow, need(m_cols[i].caption, m_cols[i].width) - above);
    }
    const double total = levels * m_spanRow + m_captionRow;
    std::vector<double> lefts;
    double cx = x;
    for (const ReportColumn &c : m_cols) {
        lefts.push_back(cx);
        cx += c.width;
    }
    // Spans and captions share this one style, so the heading looks uniform.
    auto caption = [&](const QString &name, const QRectF &r, const QString &text) {
        header.addLabel(name, r, text).setFont(m_captionFont).center().valign(Qt::AlignVCenter).wrap().padding(0.5).border();
    };
    // A span over columns that have no caption of their own is their caption:
    // it reaches down to the detail.
    auto uncaptioned = [&](int first, int last) {
        for (int i = qMax(0, first); i <= last && i < int(m_cols.size()); ++i)
            if (!m_cols[size_t(i)].caption.isEmpty())
                return false;
        return true;
    };
    for (size_t i = 0; i < m_spans.size(); ++i) {
        const Span &s = m_spans[i];
        if (s.first < 0 || s.first >= int(m_cols.size()))
            continue;
        const double top = y + s.level * m_spanRow;
        // Without captions below, the span runs from its own row to the bottom of the heading;
        // otherwise it is one row high.
        const double height = uncaptioned(s.first, s.last) ? y + total - top : m_spanRow;
        caption(QStringLiteral("Span%1").arg(i), QRectF(lefts[size_t(s.first)], top, colsWidth(s.first, s.last), height),
                s.caption);
    }
    for (size_t i = 0; i < m_cols.size(); ++i) {
        const ReportColumn &c = m_cols[i];
        int deepest = -1;
        for (const Span &s : m_spans)
            if (int(i) >= s.first && int(i) <= s.last)
                deepest = qMax(deepest, s.level);
        const double top = y + (deepest + 1) * m_spanRow;
        // The column's own name comes first, then its field, then its number, so a cell can be
        // found by name on the page.
        const QString cellName = !c.name.isEmpty() ? c.name : !c.field.isEmpty() ? c.field : QStringLiteral("Col%1").arg(i);
        bool spanIsCaption = false;
        // One uncaptioned span over the column is enough to leave out its caption, which would
        // otherwise cover the same area.
        for (const Span &s : m_spans)
            spanIsCaption = spanIsCaption || (int(i) >= s.first && int(i) <= s.last && uncaptioned(s.first, s.last));
        if (!spanIsCaption)
            caption(QStringLiteral("Cap_") + cellName, QRectF(lefts[i], top, c.width, y + total - top), c.caption);

        const QRectF cell(lefts[i], detailY, c.width, m_line);
        // A text of the column's own wins over its field. With neither, or with no data set, an
        // empty label still holds the place, so the grid has no hole.
        ReportElement *e = nullptr;
        if (c.text)
            e = &detail.addText(cellName, cell, c.text);
        else if (!c.field.isEmpty() && m_ds)
            e = &detail.addField(cellName, cell, *m_ds, c.field, c.format);
        else
            e = &detail.addLabel(cellName, cell, QString());
        e->setFont(m_cellFont).halign(c.align).padding(0.8);
        if (c.grow)
            e->stretch();
        else
            e->valign(Qt::AlignVCenter);
        // The border follows the band's height, so cells beside one that grew still close at the
        // same bottom line.
        if (m_grid)
            e->border().stretchWithBand();
    }
    // Heights are only raised, so other elements already in the bands keep their room.
    header.setHeight(qMax(header.height(), y + total));
    detail.setHeight(qMax(detail.height(), detailY + m_line));
    return total;
}
