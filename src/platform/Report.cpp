// Reports: the elements, the bands and groups, the paper, and the report
// itself (its running values and its built-in layout). Its generation is in
// ReportEngine.cpp, the columnar layouts in ReportTable.cpp.
#include "platform/Report.h"

// ---------------------------------------------------------------------------
// Elements

ReportContainer::~ReportContainer() = default;

// The container owns its elements through unique_ptr, so the reference handed back stays valid
// when later additions make the vector reallocate. That is what lets callers keep the result of an
// add call or chain setters on it.
ReportElement &ReportContainer::adopt(std::unique_ptr<ReportElement> e)
{
    m_elements.push_back(std::move(e));
    return *m_elements.back();
}

ReportElement &ReportContainer::addLabel(const QString &name, const QRectF &mm, const QString &text)
{
    auto e = std::make_unique<ReportElement>(ReportElement::Kind::Text, name, mm);
    e->m_text = text;
    return adopt(std::move(e));
}

ReportElement &ReportContainer::addField(const QString &name, const QRectF &mm, ClientDataSet &ds,
                                         const QString &field, const QString &format)
{
    auto e = std::make_unique<ReportElement>(ReportElement::Kind::Text, name, mm);
    e->m_source = ReportElement::Source::Field;
    // Only the address is kept, so the dataset must outlive the element.
    e->m_ds = &ds;
    e->m_field = field;
    e->m_format = format;
    return adopt(std::move(e));
}

ReportElement &ReportContainer::addText(const QString &name, const QRectF &mm, std::function<QString()> text)
{
    auto e = std::make_unique<ReportElement>(ReportElement::Kind::Text, name, mm);
    e->m_source = ReportElement::Source::Function;
    e->m_fn = std::move(text);
    return adopt(std::move(e));
}

ReportElement &ReportContainer::addMemo(const QString &name, const QRectF &mm, ClientDataSet &ds,
                                        const QString &field)
{
    // stretch() also turns wrapping on, so a memo needs no separate wrap() call.
    return addField(name, mm, ds, field).stretch();
}

ReportElement &ReportContainer::addMemo(const QString &name, const QRectF &mm, std::function<QString()> text)
{
    return addText(name, mm, std::move(text)).stretch();
}

ReportElement &ReportContainer::addSystem(const QString &name, const QRectF &mm, ReportSystem what,
                                          const QString &format)
{
    auto e = std::make_unique<ReportElement>(ReportElement::Kind::Text, name, mm);
    e->m_source = ReportElement::Source::System;
    e->m_system = what;
    e->m_format = format;
    return adopt(std::move(e));
}

ReportElement &ReportContainer::addVariable(const QString &name, const QRectF &mm, const QString &variable,
                                            const QString &format)
{
    auto e = std::make_unique<ReportElement>(ReportElement::Kind::Text, name, mm);
    e->m_source = ReportElement::Source::Variable;
    e->m_variable = variable;
    e->m_format = format;
    return adopt(std::move(e));
}

ReportElement &ReportContainer::addLine(const QString &name, QPointF from, QPointF to, double width)
{
    // The two points become opposite corners of the rectangle: a horizontal line has zero height,
    // and a line drawn leftwards or upwards has a negative width or height.
    auto e = std::make_unique<ReportElement>(ReportElement::Kind::Line, name, QRectF(from, to));
    e->m_penWidth = width;
    return adopt(std::move(e));
}

ReportElement &ReportContainer::addBox(const QString &name, const QRectF &mm, int borders, double width)
{
    auto e = std::make_unique<ReportElement>(ReportElement::Kind::Box, name, mm);
    e->m_borders = borders;
    e->m_penWidth = width;
    return adopt(std::move(e));
}

ReportElement &ReportContainer::addImage(const QString &name, const QRectF &mm, std::function<QImage()> image)
{
    auto e = std::make_unique<ReportElement>(ReportElement::Kind::Image, name, mm);
    e->m_image = std::move(image);
    return adopt(std::move(e));
}

ReportElement &ReportContainer::addImageField(const QString &name, const QRectF &mm, ClientDataSet &ds,
                                              const QString &field)
{
    // The lambda holds a pointer to the dataset and its own copy of the field name, and runs only
    // when the image is asked for. It therefore reads the row current at that moment, and the
    // dataset must still exist then.
    ClientDataSet *p = &ds;
    return addImage(name, mm, [p, field]() -> QImage {
        // A closed or empty dataset, an unknown field and a null value all give a null image,
        // which prints nothing.
        if (!p->Active() || p->IsEmpty())
            return {};
        const Field *f = p->FindField(field);
        if (!f || f->IsNull())
            return {};
        return QImage::fromData(f->AsBytes());
    });
}

ReportElement &ReportContainer::addRegion(const QString &name, const QRectF &mm)
{
    return adopt(std::make_unique<ReportElement>(ReportElement::Kind::Region, name, mm));
}

// Builds a region as wide as the sum of the widths and as high as all rows, then fills it with
// bordered cells placed relative to its corner. With widths 10, 20 and 30, a row holding a cell of
// span 2 and a plain cell gives rectangles at x 0, 30 wide, and at x 30, 30 wide.
ReportElement &ReportContainer::addGrid(const QString &name, QPointF topLeft, const std::vector<double> &widths,
                                        double rowHeight, const std::vector<std::vector<Cell>> &rows,
                                        ClientDataSet *ds, const ReportFont &font)
{
    double total = 0;
    for (double w : widths)
        total += w;
    ReportElement &region = addRegion(name, QRectF(topLeft, QSizeF(total, rowHeight * double(rows.size()))));
    for (size_t r = 0; r < rows.size(); ++r) {
        size_t col = 0;
        double x = 0;
        // `c` counts the cells given and `col` the columns used up; they part after a spanning
        // cell. Cells left over once the columns run out are dropped, and a short row leaves its
        // right side without boxes.
        for (size_t c = 0; c < rows[r].size() && col < widths.size(); ++c) {
            const Cell &cell = rows[r][c];
            double w = 0;
            // A span of zero or less counts as one column, so every cell moves `col` on, and a
            // span reaching past the last column stops there.
            for (int k = 0; k < qMax(1, cell.columnSpan) && col < widths.size(); ++k)
                w += widths[col++];
            // The name carries the cell's index in its row, not its column: after a first cell
            // spanning two columns, the next one in row 0 is "_0_1" although it stands in the
            // third column.
            const QString cellName = name + QLatin1Char('_') + QString::number(r) + QLatin1Char('_') + QString::number(c);
            const QRectF rect(x, rowHeight * double(r), w, rowHeight);
            // A cell naming a field still becomes a label with its `text` when no dataset was
            // passed.
            ReportElement &e = (!cell.field.isEmpty() && ds) ? region.addField(cellName, rect, *ds, cell.field, cell.format)
                                                             : region.addLabel(cellName, rect, cell.text);
            // setFont replaces the whole font, weight included, so bold() has to follow it. The
            // cell's own flag thus decides, even when the grid's font is bold.
            e.setFont(font).bold(cell.bold).border().padding(0.8).wrap();
            e.halign(cell.align & Qt::AlignHorizontal_Mask);
            // Without a vertical flag valign() would fall back to the top; grid cells are centred
            // instead.
            e.valign((cell.align & Qt::AlignVertical_Mask) ? (cell.align & Qt::AlignVertical_Mask) : Qt::AlignVCenter);
            x += w;
        }
    }
    return region;
}

// Searches depth first in the order of adding: each element is tested before its own children, and
// the first match wins when names repeat. The container's own name is not tested.
ReportElement *ReportContainer::find(const QString &name) const
{
    for (const auto &e : m_elements) {
        if (e->name() == name)
            return e.get();
        if (ReportElement *sub = e->find(name))
            return sub;
    }
    return nullptr;
}

ReportElement::ReportElement(Kind kind, const QString &name, const QRectF &mm) : m_kind(kind), m_name(name), m_rect(mm)
{
}

ReportElement &ReportElement::setText(const QString &text)
{
    m_source = Source::Fixed;
    m_text = text;
    return *this;
}

ReportElement &ReportElement::setTextFunction(std::function<QString()> fn)
{
    m_source = Source::Function;
    m_fn = std::move(fn);
    return *this;
}

// Keeps only the horizontal flags, so passing just AlignVCenter gives left alignment.
ReportElement &ReportElement::halign(Qt::Alignment a)
{
    m_halign = a & (Qt::AlignHorizontal_Mask);
    if (!m_halign)
        m_halign = Qt::AlignLeft;
    return *this;
}

ReportElement &ReportElement::valign(Qt::Alignment a)
{
    m_valign = a & Qt::AlignVertical_Mask;
    if (!m_valign)
        m_valign = Qt::AlignTop;
    return *this;
}

// Turning stretch off leaves wrapping as it is, since the text may have been set to wrap on its
// own.
ReportElement &ReportElement::stretch(bool on)
{
    m_stretch = on;
    if (on)
        m_wrap = true;
    return *this;
}

ReportElement &ReportElement::border(int sides, double width)
{
    m_borders = sides;
    m_penWidth = width;
    return *this;
}

// ---------------------------------------------------------------------------
// Bands, groups, paper

ReportBand::ReportBand(BandKind kind, const QString &name) : m_kind(kind), m_name(name) {}

// The bands' names derive from the group's: a group "UF" has the bands "UFHeader" and "UFFooter",
// which is how Report::band finds them.
ReportGroup::ReportGroup(const QString &name, std::function<QVariant()> key)
    : m_name(name), m_key(std::move(key)), m_header(BandKind::GroupHeader, name + QStringLiteral("Header")),
      m_footer(BandKind::GroupFooter, name + QStringLiteral("Footer"))
{
}

// QPageSize gives A4 as 210 x 297 mm; landscape swaps the sides to 297 x 210.
QSizeF ReportPageSetup::paperSize() const
{
    const QSizeF s = QPageSize(paper).size(QPageSize::Millimeter);
    return orientation == QPageLayout::Landscape ? QSizeF(s.height(), s.width()) : s;
}

ReportPageSetup ReportPageSetup::a4Portrait(double margin)
{
    ReportPageSetup p;
    p.left = p.top = p.right = p.bottom = margin;
    return p;
}

ReportPageSetup ReportPageSetup::a4Landscape(double margin)
{
    ReportPageSetup p = a4Portrait(margin);
    p.orientation = QPageLayout::Landscape;
    return p;
}

namespace {
// One instance serves the whole program, built on first use, so it can be called during static
// initialisation too.
ReportOutput &defaultOutputRef()
{
    static ReportOutput out;
    return out;
}
} // namespace

// Answers a copy: changing it has no effect until it is passed to setDefaultOutput. The printer
// and model pointers are copied as plain pointers, so their targets must live as long as the
// setting is used.
ReportOutput ReportOutput::defaultOutput() { return defaultOutputRef(); }
void ReportOutput::setDefaultOutput(const ReportOutput &out) { defaultOutputRef() = out; }
void ReportOutput::resetDefaultOutput() { defaultOutputRef() = ReportOutput(); }

// ---------------------------------------------------------------------------
// Report

Report::Report(const QString &name)
    : m_name(name), m_titleBand(BandKind::Title, QStringLiteral("Title")),
      m_pageHeader(BandKind::PageHeader, QStringLiteral("PageHeader")),
      m_columnHeader(BandKind::ColumnHeader, QStringLiteral("ColumnHeader")),
      m_detail(BandKind::Detail, QStringLiteral("Detail")), m_summary(BandKind::Summary, QStringLiteral("Summary")),
      m_pageFooter(BandKind::PageFooter, QStringLiteral("PageFooter"))
{
}

Report::~Report() = default;

// Computed from the paper set at the time of the call: A4 portrait with the default margins gives
// 210 - 6.35 - 6.35 = 197.3 mm. Elements sized from it do not follow a later setPage, so set the
// page first.
double Report::pageWidth() const { return m_page.paperSize().width() - m_page.left - m_page.right; }
double Report::pageHeight() const { return m_page.paperSize().height() - m_page.top - m_page.bottom; }

ReportGroup &Report::addGroup(const QString &name, std::function<QVariant()> key)
{
    // Groups are held by pointer so that references to them, and to their header and footer bands,
    // survive the adding of further groups.
    m_groups.push_back(std::make_unique<ReportGroup>(name, std::move(key)));
    return *m_groups.back();
}

ReportGroup &Report::addGroup(const QString &name, ClientDataSet &ds, const QString &field)
{
    ClientDataSet *p = &ds;
    // The field is looked up by name at each call, so the key is that of the dataset's current
    // row.
    return addGroup(name, [p, field]() { return p->FieldByName(field).Value(); });
}

ReportGroup *Report::group(const QString &name) const
{
    for (const auto &g : m_groups)
        if (g->name() == name)
            return g.get();
    return nullptr;
}

Report &Report::addSum(const QString &name, std::function<double()> value, ReportReset reset, const QString &group,
                       const ReportBand *band)
{
    // With no band given the sum belongs to the detail band. Keeping its address is sound because
    // a Report cannot be copied.
    m_vars.push_back({name, std::move(value), reset, group, band ? band : &m_detail});
    return *this;
}

Report &Report::addSum(const QString &name, ClientDataSet &ds, const QString &field, ReportReset reset,
                       const QString &group)
{
    ClientDataSet *p = &ds;
    return addSum(name, [p, field]() { return p->FieldByName(field).AsFloat(); }, reset, group);
}

Report &Report::addCount(const QString &name, ReportReset reset, const QString &group)
{
    // A count is a sum that adds 1 for each row, so it restarts by the same rules.
    return addSum(name, []() { return 1.0; }, reset, group);
}

// Variables and their values are matched by index, so `m_live` and `m_pageStart` must keep the
// order of `m_vars`. Before `m_live` is filled the answer is 0.
double Report::value(const QString &variable) const
{
    for (size_t i = 0; i < m_vars.size(); ++i)
        if (m_vars[i].name == variable && i < m_live.size()) {
            // A page value is a difference: with 80 when the page began and 120 now, it answers
            // 40. The other kinds are returned as they stand in the array, with no group start
            // subtracted here.
            const double start = (m_vars[i].reset == ReportReset::Page && i < m_pageStart.size()) ? m_pageStart[i] : 0;
            // While `m_shown` is set its values take the place of the live ones, so a page band
            // can show other totals than the rows laid out so far.
            const std::vector<double> &v = m_shown && i < m_shown->size() ? *m_shown : m_live;
            return v[i] - start;
        }
    return 0;
}

ReportElement *Report::element(const QString &name) const
{
    // The fixed bands are searched before the groups, so an element there hides one of the same
    // name in a group band.
    for (const ReportBand *b : {&m_titleBand, &m_pageHeader, &m_columnHeader, &m_detail, &m_summary, &m_pageFooter})
        if (ReportElement *e = b->find(name))
            return e;
    for (const auto &g : m_groups) {
        if (ReportElement *e = g->header().find(name))
            return e;
        if (ReportElement *e = g->footer().find(name))
            return e;
    }
    return nullptr;
}

std::vector<ReportBand *> Report::bands() const
{
    // The method is const yet hands out changeable bands, which keepBuiltInLayout stores and
    // restoreBuiltInLayout later writes to.
    auto *self = const_cast<Report *>(this);
    std::vector<ReportBand *> out{&self->m_titleBand, &self->m_pageHeader, &self->m_columnHeader,
                                  &self->m_detail,    &self->m_summary,    &self->m_pageFooter};
    for (const auto &g : m_groups) {
        out.push_back(&g->header());
        out.push_back(&g->footer());
    }
    return out;
}

ReportBand *Report::band(const QString &name) const
{
    // Fixed bands come first here too: "PageHeader" finds the page's band even if a group called
    // "Page" has a header of that name.
    for (ReportBand *b : bands())
        if (b->name() == name)
            return b;
    return nullptr;
}

// A snapshot of the layout that points at the live bands and elements instead of copying them. It
// belongs to the report and relies on those objects staying in place.
struct Report::BuiltInLayout {
    struct Band {
        ReportBand *band;
        double height;
        bool visible;
    };
    struct Element {
        ReportElement *element;
        QRectF rect;
        bool visible;
        bool fixedText;
        QString text;
        QString format;
        ReportFont font;
    };
    ReportPageSetup page;
    std::vector<Band> bands;
    std::vector<Element> elements;

    void keep(const ReportContainer &c)
    {
        for (const auto &e : c.elements()) {
            // The text is kept only for an element that is fixed at this moment; for the other
            // sources an empty string is stored and `fixedText` tells restoring to ignore it.
            const bool fixed = e->source() == ReportElement::Source::Fixed;
            elements.push_back({e.get(), e->rect(), e->isVisible(), fixed, fixed ? e->text() : QString(),
                                e->format(), e->font()});
            // An element is a container itself, so this also records what lies inside regions, at
            // any depth.
            keep(*e);
        }
    }
};

void Report::keepBuiltInLayout()
{
    // Only the first call records. A later one might find an applied layout in place and would
    // store that as the built-in one.
    if (m_builtIn)
        return;
    m_builtIn = std::make_unique<BuiltInLayout>();
    m_builtIn->page = m_page;
    for (ReportBand *b : bands()) {
        m_builtIn->bands.push_back({b, b->height(), b->isVisible()});
        m_builtIn->keep(*b);
    }
}

const ReportPageSetup &Report::builtInPage() const { return m_builtIn ? m_builtIn->page : m_page; }

void Report::restoreBuiltInLayout()
{
    if (!m_builtIn)
        return;
    // The snapshot is not dropped afterwards, so layouts can be laid over and taken off
    // repeatedly.
    m_page = m_builtIn->page;
    for (const BuiltInLayout::Band &b : m_builtIn->bands)
        b.band->setHeight(b.height).setVisible(b.visible);
    for (const BuiltInLayout::Element &e : m_builtIn->elements) {
        e.element->setRect(e.rect).setVisible(e.visible).setFormat(e.format).setFont(e.font);
        // setText turns its element into fixed text, so calling it on a field or computed element
        // would cut it off from its data. For one that was fixed when kept, it also undoes a later
        // switch to a text function.
        if (e.fixedText)
            e.element->setText(e.text);
    }
}
