// Reports: generation. The bands laid out row by row into pages, the groups
// kept together, the page numbers filled in at the end.
#include "platform/ReportDetail.h"

#include "platform/Exceptions.h"
#include "platform/ReportFormat.h"

#include <QGuiApplication>

#include <algorithm>
#include <cmath>

using namespace ReportDetail;

// ---------------------------------------------------------------------------
// Generation

class ReportEngine {
public:
    explicit ReportEngine(Report &r) : m_r(r) {}
    ReportDocument run();

private:
    // What a page number text is to show. It waits here until the number of pages is known.
    struct LateSpec {
        ReportSystem what;
        QString format;
    };
    // An item with y counted from the top of its band and x already on the page. `late` is an
    // index in m_lateSpecs, -1 for a text that is already final.
    struct Piece {
        ReportPageItem item;
        int late = -1;
    };
    // A band laid out but not yet on a page. Its height and pieces are settled, so it can wait in
    // a kept group while the dataset moves on.
    struct Inst {
        const ReportBand *band = nullptr;
        bool hidden = false;
        double height = 0;
        std::vector<Piece> pieces;
        std::vector<double> vars; // running values once laid out (empty: none)
        // The row the dataset was on at layout, 0 for none. Headers of a page opened for this band
        // are laid out on that row.
        int recNo = 0;
    };
    // The tree of what waits to be placed: a segment holds only children, a leaf only its `inst`.
    struct Node {
        bool segment = false;
        Inst inst;
        std::vector<std::unique_ptr<Node>> children;
        double height() const
        {
            if (!segment)
                return inst.height;
            double h = 0;
            for (const auto &c : children)
                h += c->height();
            return h;
        }
        // The row of the first band inside, for the header of a page opened before the whole node.
        int firstRecNo() const
        {
            if (!segment)
                return inst.recNo;
            return children.empty() ? 0 : children.front()->firstRecNo();
        }
    };
    // Indexes rather than pointers, because the pages and their items are vectors that still grow.
    struct LateRef {
        int page;
        int item;
        int spec;
    };
    // Puts the dataset on a row for as long as it lives.
    class RowGuard {
    public:
        RowGuard(ClientDataSet *ds, int recNo) : m_ds(ds)
        {
            // When no move is needed or possible, m_saved stays 0 and the destructor leaves the
            // dataset alone.
            if (m_ds && recNo > 0 && m_ds->Active() && m_ds->RecNo() != recNo && recNo <= m_ds->RecordCount()) {
                m_saved = m_ds->RecNo();
                m_ds->SetRecNo(recNo);
            }
        }
        ~RowGuard()
        {
            if (m_saved > 0)
                m_ds->SetRecNo(m_saved);
        }
        RowGuard(const RowGuard &) = delete;
        RowGuard &operator=(const RowGuard &) = delete;

    private:
        ClientDataSet *m_ds;
        int m_saved = 0;
    };

    ClientDataSet *activeDs() const
    {
        ClientDataSet *ds = m_r.m_ds;
        return ds && ds->Active() ? ds : nullptr;
    }
    int currentRecNo() const
    {
        ClientDataSet *ds = activeDs();
        return ds ? ds->RecNo() : 0;
    }

    // layout
    Inst layoutBand(const ReportBand &b, bool pageBand);
    double layoutContainer(const ReportContainer &c, double ox, double oy, double height, const QString &band,
                           std::vector<Piece> &out);
    double layoutElement(const ReportElement &e, double ox, double oy, const QString &band, std::vector<Piece> &out);
    QString evalText(const ReportElement &e, int *late);
    double variableValue(const QString &name) const;
    // Page headers and footers show the values of what is on the pages (m_printed), not those of
    // rows already read. The report gets a pointer to them only while such a band is laid out.
    void setInPageBand(bool on)
    {
        m_inPageBand = on;
        m_r.m_shown = on ? &m_printed : nullptr;
    }

    // pages
    double bodyBottom() const;
    double avail() const { return bodyBottom() - m_y; }
    // The room on a page after the first, which has no title.
    double freshAvail() const { return bodyBottom() - m_freshTop; }
    // Asked before most page breaks, so that a page with only its headings is not left behind for
    // another just like it.
    bool pageHasBody() const { return m_y > m_bodyTop + kEps; }
    void startPage(int recNo);
    void finishPage();
    // The footer comes first: it belongs to the page being left and reads values that the new
    // page's start changes.
    void newPage(int recNo)
    {
        finishPage();
        startPage(recNo);
    }
    void placeAt(Inst &inst, double y);
    void place(Inst &inst);

    // flow
    void emitBand(const ReportBand &b);
    void emit(Inst &&inst);
    void openSegment();
    void closeSegment();
    void flush(Node &n);
    void openGroups(size_t from);
    void closeGroups(size_t from);

    Report &m_r;
    ReportDocument m_doc;
    QSizeF m_paper;
    // The next free position, in millimetres from the top of the paper.
    double m_y = 0;
    double m_bodyTop = 0;
    double m_freshTop = 0;
    bool m_inPageBand = false;
    // The row of the last band placed, which the page footer is laid out on.
    int m_lastRecNo = 0;
    bool m_anyGroupStarted = false;
    // The running values as of the last band placed. They lag behind the report's m_live while
    // bands wait in a kept group.
    std::vector<double> m_printed;
    std::vector<LateSpec> m_lateSpecs;
    std::vector<LateRef> m_lateRefs;
    // Owns the outermost open segment and, through it, the whole tree. m_open holds plain pointers
    // into it, outermost first.
    std::unique_ptr<Node> m_root;
    std::vector<Node *> m_open;
};

// An unknown name gives 0.
double ReportEngine::variableValue(const QString &name) const
{
    const auto &vars = m_r.m_vars;
    for (size_t i = 0; i < vars.size(); ++i) {
        if (vars[i].name != name)
            continue;
        // A page variable is not zeroed at a page break; what it had at the start of the page is
        // taken off. With 100 at the start and 130 now, the page shows 30.
        const double start = vars[i].reset == ReportReset::Page ? m_r.m_pageStart[i] : 0;
        return (m_inPageBand ? m_printed[i] : m_r.m_live[i]) - start;
    }
    return 0;
}

QString ReportEngine::evalText(const ReportElement &e, int *late)
{
    *late = -1;
    switch (e.m_source) {
    case ReportElement::Source::Fixed:
        return e.m_text;
    case ReportElement::Source::Function:
        return e.m_fn ? e.m_fn() : QString();
    case ReportElement::Source::Field: {
        ClientDataSet *ds = e.m_ds;
        if (!ds || !ds->Active() || ds->IsEmpty())
            return {};
        return ReportFormat::display(ds->FieldByName(e.m_field), e.m_format);
    }
    case ReportElement::Source::Variable:
        return ReportFormat::display(QVariant(variableValue(e.m_variable)), FieldType::Float,
                                     e.m_format.isEmpty() ? QStringLiteral("#,0.00") : e.m_format);
    case ReportElement::Source::System:
        switch (e.m_system) {
        case ReportSystem::PrintDate:
            return ReportFormat::formatDateTime(e.m_format.isEmpty() ? QStringLiteral("dd/mm/yyyy") : e.m_format,
                                                m_r.m_printTime);
        case ReportSystem::PrintTime:
            return ReportFormat::formatDateTime(e.m_format.isEmpty() ? QStringLiteral("hh:nn:ss") : e.m_format,
                                                m_r.m_printTime);
        case ReportSystem::PrintDateTime:
            return ReportFormat::formatDateTime(
                e.m_format.isEmpty() ? QStringLiteral("dd/mm/yyyy hh:nn:ss") : e.m_format, m_r.m_printTime);
        case ReportSystem::PageNumber:
        case ReportSystem::PageCount:
        case ReportSystem::PageNofM:
            // The "0" only keeps the text from being empty, so that a piece is made to carry
            // `late`. The real text replaces it at the end of run().
            m_lateSpecs.push_back({e.m_system, e.m_format});
            *late = int(m_lateSpecs.size()) - 1;
            return QStringLiteral("0");
        }
    }
    return {};
}

// Appends the pieces of an element and returns the height it takes. `oy` is already the element's
// own top, shift included, so r.top() is not added again; r.left() is.
double ReportEngine::layoutElement(const ReportElement &e, double ox, double oy, const QString &band,
                                   std::vector<Piece> &out)
{
    const QRectF r = e.m_rect.normalized();
    auto box = [&](double h) {
        Piece p;
        p.item.kind = ReportPageItem::Kind::Box;
        p.item.rect = QRectF(ox + r.left(), oy, r.width(), h);
        p.item.borders = e.m_borders;
        p.item.penWidth = e.m_penWidth;
        p.item.color = e.m_color;
        p.item.fill = e.m_fill;
        p.item.name = e.m_name;
        p.item.band = band;
        out.push_back(std::move(p));
    };
    switch (e.m_kind) {
    case ReportElement::Kind::Region: {
        // The frame goes in ahead of the contents, but its height is known only after them. It is
        // found again by index, since `out` may move its storage as it grows.
        const size_t boxAt = out.size();
        const bool framed = e.m_borders != BorderNone || e.m_fill.isValid();
        if (framed)
            box(r.height());
        const double h = qMax(r.height(), layoutContainer(e, ox + r.left(), oy, r.height(), band, out));
        if (framed)
            out[boxAt].item.rect.setHeight(h);
        return h;
    }
    case ReportElement::Kind::Box:
        box(r.height());
        return r.height();
    case ReportElement::Kind::Line: {
        Piece p;
        p.item.kind = ReportPageItem::Kind::Line;
        // The direction is kept, as a line may run upwards. From y 10 to y 4, r.top() is 4, so it
        // starts 6 below `oy` and ends at `oy`.
        const QRectF raw = e.m_rect; // from topLeft to bottomRight as given
        p.item.rect = QRectF(QPointF(ox + raw.left(), oy + raw.top() - r.top()),
                             QPointF(ox + raw.right(), oy + raw.bottom() - r.top()));
        p.item.penWidth = e.m_penWidth;
        p.item.color = e.m_color;
        p.item.name = e.m_name;
        p.item.band = band;
        out.push_back(std::move(p));
        return r.height();
    }
    case ReportElement::Kind::Image: {
        const QImage img = e.m_image ? e.m_image() : QImage();
        if (!img.isNull() && img.width() > 0 && img.height() > 0) {
            const double sx = r.width() / img.width(), sy = r.height() / img.height();
            // The smaller scale keeps the proportions and fits both ways; the rest is split
            // evenly. A 200 x 100 image in a 40 x 40 mm box gets 0.2, so it is 40 x 20 with 10 mm
            // above and below.
            const double s = qMin(sx, sy);
            const double w = img.width() * s, h = img.height() * s;
            Piece p;
            p.item.kind = ReportPageItem::Kind::Image;
            p.item.rect = QRectF(ox + r.left() + (r.width() - w) / 2, oy + (r.height() - h) / 2, w, h);
            p.item.image = img;
            p.item.name = e.m_name;
            p.item.band = band;
            out.push_back(std::move(p));
        }
        return r.height();
    }
    case ReportElement::Kind::Text:
        break;
    }

    int late = -1;
    const QString s = evalText(e, &late);
    const double pad = e.m_padding;
    const double innerW = qMax(0.0, r.width() - 2 * pad);
    const double lineH = reportLineHeight(e.m_font);
    std::vector<WrappedLine> lines;
    if (!s.isEmpty())
        lines = wrapLines(e.m_font, s, innerW, e.m_wrap || e.m_stretch);
    const double contentH = double(lines.size()) * lineH + 2 * pad;
    const double h = e.m_stretch ? qMax(r.height(), contentH) : r.height();
    if (e.m_borders != BorderNone || e.m_fill.isValid())
        box(h);
    // An empty text still has its box and its height, but no text pieces.
    if (lines.empty())
        return h;
    size_t shown = lines.size();
    if (!e.m_stretch) {
        // Without stretch only whole lines are shown, at least one. The 0.05 forgives a small
        // shortfall: 7.9 mm for lines of 4 mm gives 1.975 + 0.05, so 2 lines rather than 1.
        const size_t fit = size_t(qMax(1.0, std::floor((h - 2 * pad) / lineH + 0.05)));
        shown = qMin(shown, fit);
    }
    const double block = double(shown) * lineH;
    double top = pad;
    if (e.m_valign & Qt::AlignVCenter)
        top = (h - block) / 2;
    else if (e.m_valign & Qt::AlignBottom)
        top = h - pad - block;
    for (size_t i = 0; i < shown; ++i) {
        Piece p;
        p.item.kind = ReportPageItem::Kind::Text;
        p.item.rect = QRectF(ox + r.left() + pad, oy + top + double(i) * lineH, innerW, lineH);
        p.item.text = lines[i].text;
        p.item.font = e.m_font;
        Qt::Alignment a = e.m_halign;
        // The last line of a paragraph is not spread over the full width.
        if (a & Qt::AlignJustify && lines[i].paragraphEnd)
            a = Qt::AlignLeft;
        p.item.align = a;
        p.item.color = e.m_color;
        p.item.clip = !e.m_wrap && !e.m_stretch;
        // Marks the last line shown when others did not fit.
        p.item.linesLeftOut = i + 1 == shown && shown < lines.size();
        p.item.name = e.m_name;
        p.item.band = band;
        p.late = late;
        out.push_back(std::move(p));
    }
    return h;
}

// Lays out the visible elements from top to bottom and returns the height needed, never less than
// `height`. Regions come back here through layoutElement, so they nest to any depth.
double ReportEngine::layoutContainer(const ReportContainer &c, double ox, double oy, double height,
                                     const QString &band, std::vector<Piece> &out)
{
    std::vector<const ReportElement *> order;
    for (const auto &e : c.elements())
        order.push_back(e.get());
    // Shifts look only at elements already placed, so those above must come first. Elements with
    // the same top keep their order in the container.
    std::stable_sort(order.begin(), order.end(), [](const ReportElement *a, const ReportElement *b) {
        return a->rect().normalized().top() < b->rect().normalized().top();
    });
    struct Placed {
        double origBottom, finalBottom;
    };
    struct Stretchy {
        const ReportElement *e;
        size_t first, last;
    };
    std::vector<Placed> placed;
    std::vector<Stretchy> stretchy;
    double growth = 0;
    for (const ReportElement *e : order) {
        // A hidden element leaves its space empty: it is not recorded in `placed`, and nothing
        // below moves up.
        if (!e->isVisible() || (e->m_visibleIf && !e->m_visibleIf()))
            continue;
        const QRectF r = e->rect().normalized();
        double shift = 0;
        // Moves down by the largest displacement among the elements that ended above this one by
        // design. If one designed to end at 5 now ends at 12, an element at 6 goes to 13 and the
        // gap of 1 stays. Elements beside the grown one do not move.
        if (e->m_shift)
            for (const Placed &p : placed)
                if (p.origBottom <= r.top() + kEps)
                    shift = qMax(shift, p.finalBottom - p.origBottom);
        const double top = r.top() + shift;
        const size_t first = out.size();
        const double h = layoutElement(*e, ox, oy + top, band, out);
        placed.push_back({r.bottom(), top + h});
        // Measured from the element's own designed bottom, so the margin under it survives. In a
        // band of 10, a bottom that goes from 9 to 16 gives 7, and the band becomes 17.
        growth = qMax(growth, top + h - r.bottom());
        // The range of pieces this element added, adjusted once the final height is known.
        if (e->m_stretchWithBand)
            stretchy.push_back({e, first, out.size()});
    }
    const double finalH = height + qMax(0.0, growth);
    if (finalH > height + kEps) {
        for (const Stretchy &s : stretchy) {
            // Keeps the designed distance to the bottom of the band: in a band of 10 that became
            // 17, a box that ended at 9 now ends at 16.
            const double target = oy + finalH - (height - s.e->rect().normalized().bottom());
            for (size_t i = s.first; i < s.last; ++i) {
                ReportPageItem &it = out[i].item;
                // Only boxes and vertical lines are lengthened; texts, images and other lines stay
                // as laid out.
                if (it.kind == ReportPageItem::Kind::Box) {
                    if (it.rect.bottom() < target)
                        it.rect.setBottom(target);
                } else if (it.kind == ReportPageItem::Kind::Line && qAbs(it.rect.left() - it.rect.right()) < kEps) {
                    // A line drawn upwards has its lower end in top(), so that is the end to move.
                    if (it.rect.bottom() >= it.rect.top())
                        it.rect.setBottom(qMax(it.rect.bottom(), target));
                    else
                        it.rect.setTop(qMax(it.rect.top(), target));
                }
            }
        }
    }
    return finalH;
}

// Lays out a band on the current row without placing it. The order matters: beforePrint may still
// change the visibility, and the variables are added up before the texts that show them.
ReportEngine::Inst ReportEngine::layoutBand(const ReportBand &b, bool pageBand)
{
    Inst inst;
    inst.band = &b;
    if (b.beforePrint)
        b.beforePrint();
    // Page bands are repeated on each page, so they must not add to the variables. This comes
    // before the visibility test: a hidden band still counts in the totals.
    if (!pageBand) {
        for (size_t i = 0; i < m_r.m_vars.size(); ++i) {
            const auto &v = m_r.m_vars[i];
            if (v.band == &b && v.value)
                m_r.m_live[i] += v.value();
        }
    }
    if (!b.isVisible()) {
        inst.hidden = true;
        return inst;
    }
    // The left margin goes in now; y starts at 0 and placeAt adds the position on the page.
    inst.height = layoutContainer(b, m_r.m_page.left, 0, b.height(), b.name(), inst.pieces);
    // A copy, because m_live goes on with later rows while this band may still wait to be placed.
    if (!pageBand && !m_r.m_vars.empty())
        inst.vars = m_r.m_live;
    inst.recNo = currentRecNo();
    return inst;
}

// Where the body ends and the page footer begins. Paper of 297 with a bottom margin of 10 and a
// footer of 12 gives 275.
double ReportEngine::bodyBottom() const
{
    const double footer = m_r.m_pageFooter.isVisible() ? m_r.m_pageFooter.height() : 0;
    return m_paper.height() - m_r.m_page.bottom - footer;
}

// Opens a page and places its headings, laid out on row `recNo`; 0 leaves the dataset where it is.
void ReportEngine::startPage(int recNo)
{
    RowGuard guard(activeDs(), recNo);
    m_doc.pages.emplace_back();
    m_doc.pages.back().size = m_paper;
    m_r.m_currentPage = int(m_doc.pages.size());
    // Whatever was printed so far becomes the zero of the page variables. This must come before
    // the header is laid out, as it may show them.
    m_r.m_pageStart = m_printed;
    m_y = m_r.m_page.top;

    setInPageBand(true);
    Inst header = layoutBand(m_r.m_pageHeader, true);
    setInPageBand(false);
    if (!header.hidden) {
        placeAt(header, m_y);
        m_y += header.height;
    }
    double titleHeight = 0;
    // The title goes between the page header and the column headings, on the first page only.
    if (m_doc.pages.size() == 1) {
        Inst title = layoutBand(m_r.m_titleBand, false);
        if (!title.hidden) {
            placeAt(title, m_y);
            m_y += title.height;
            titleHeight = title.height;
        }
    }
    Inst cols = layoutBand(m_r.m_columnHeader, true);
    if (!cols.hidden) {
        placeAt(cols, m_y);
        m_y += cols.height;
    }
    m_bodyTop = m_y;
    // Where the body would start without the title, as on the later pages. freshAvail() relies on
    // it.
    m_freshTop = m_y - titleHeight;
}

void ReportEngine::finishPage()
{
    // The dataset may already be on the row that did not fit; the footer must see the last row
    // placed on this page.
    RowGuard guard(activeDs(), m_lastRecNo);
    setInPageBand(true);
    Inst footer = layoutBand(m_r.m_pageFooter, true);
    setInPageBand(false);
    if (!footer.hidden)
        placeAt(footer, bodyBottom());
}

// Moves the pieces of a band onto the last page at `y`. It does not advance m_y; the callers do.
void ReportEngine::placeAt(Inst &inst, double y)
{
    ReportPage &page = m_doc.pages.back();
    const int pageIndex = int(m_doc.pages.size()) - 1;
    for (Piece &p : inst.pieces) {
        p.item.rect.translate(0, y);
        // Taken before the push, so the size is the index this item is about to get.
        if (p.late >= 0)
            m_lateRefs.push_back({pageIndex, int(page.items.size()), p.late});
        page.items.push_back(std::move(p.item));
    }
    inst.pieces.clear();
    // Only now do the band's values count as printed. Page bands carry none and leave m_printed as
    // it was.
    if (!inst.vars.empty())
        m_printed = inst.vars;
    if (inst.recNo > 0 && inst.band && inst.band->kind() != BandKind::PageHeader &&
        inst.band->kind() != BandKind::PageFooter)
        m_lastRecNo = inst.recNo;
    // Runs when the band reaches a page, not when it is laid out. For a band in a kept group the
    // dataset may have moved on by then.
    if (inst.band && inst.band->afterPrint && inst.band->kind() != BandKind::PageHeader &&
        inst.band->kind() != BandKind::PageFooter && inst.band->kind() != BandKind::ColumnHeader)
        inst.band->afterPrint();
}

void ReportEngine::place(Inst &inst)
{
    if (inst.height > avail() + kEps && pageHasBody())
        newPage(inst.recNo);
    // Taller than a whole page: cut it between text lines over as many pages
    // as it takes.
    while (inst.height > avail() + kEps) {
        double cut = avail();
        // Moves the cut up to the top of a line or image it would go through. With 50 mm left and
        // a line from 48 to 52, the cut is at 48.
        for (const Piece &p : inst.pieces) {
            const QRectF r = p.item.rect.normalized();
            if ((p.item.kind == ReportPageItem::Kind::Text || p.item.kind == ReportPageItem::Kind::Image) &&
                r.top() < cut - kEps && r.bottom() > cut + kEps)
                cut = qMin(cut, r.top());
        }
        if (cut <= kEps) {
            if (pageHasBody()) {
                newPage(inst.recNo);
                continue;
            }
            cut = avail(); // a single line taller than the page: cut through it
            // The headings and the footer leave no room at all: another page would be the same, so
            // the loop stops and the rest is placed as it is.
            if (cut <= kEps)
                break;
        }
        // The head has no band, so placeAt does not run afterPrint for it; it runs once, with the
        // last part.
        Inst head;
        head.height = cut;
        head.vars = inst.vars;
        head.recNo = inst.recNo;
        Inst tail;
        tail.band = inst.band;
        tail.height = inst.height - cut;
        tail.vars = inst.vars;
        tail.recNo = inst.recNo;
        for (Piece &p : inst.pieces) {
            const QRectF r = p.item.rect.normalized();
            if (r.bottom() <= cut + kEps) {
                head.pieces.push_back(std::move(p));
            } else if (r.top() >= cut - kEps) {
                p.item.rect.translate(0, -cut);
                tail.pieces.push_back(std::move(p));
            } else if (p.item.kind == ReportPageItem::Kind::Box || p.item.kind == ReportPageItem::Kind::Line) {
                // Boxes and lines continue on both sides. With the cut at 50, a box from 40 to 70
                // leaves 10 mm here and starts the next page with 20.
                Piece top = p;
                Piece bottom = p;
                top.item.rect = QRectF(r.left(), r.top(), r.width(), cut - r.top());
                bottom.item.rect = QRectF(r.left(), 0, r.width(), r.bottom() - cut);
                if (p.item.kind == ReportPageItem::Kind::Box) {
                    // No edge is drawn at the cut, so the box reads as one that goes on.
                    top.item.borders &= ~BorderBottom;
                    bottom.item.borders &= ~BorderTop;
                }
                bottom.late = -1;
                head.pieces.push_back(std::move(top));
                tail.pieces.push_back(std::move(bottom));
            } else {
                // Texts and images are not split. One that ended above the cut before a later
                // piece moved it up still fits on this page.
                head.pieces.push_back(std::move(p));
            }
        }
        placeAt(head, m_y);
        m_y += head.height;
        newPage(inst.recNo);
        inst = std::move(tail);
    }
    placeAt(inst, m_y);
    m_y += inst.height;
}

// Places the band at once, or hangs it in the innermost open segment to be placed at the flush.
void ReportEngine::emit(Inst &&inst)
{
    if (inst.hidden)
        return;
    if (m_open.empty()) {
        place(inst);
        return;
    }
    auto node = std::make_unique<Node>();
    node->inst = std::move(inst);
    m_open.back()->children.push_back(std::move(node));
}

// The layout happens now, on the current row and with the current values, even when the placing
// has to wait.
void ReportEngine::emitBand(const ReportBand &b) { emit(layoutBand(b, false)); }

void ReportEngine::openSegment()
{
    auto node = std::make_unique<Node>();
    node->segment = true;
    // Stays valid after the move: the node is on the heap and only its owner changes.
    Node *raw = node.get();
    if (m_open.empty())
        m_root = std::move(node);
    else
        m_open.back()->children.push_back(std::move(node));
    m_open.push_back(raw);
}

void ReportEngine::closeSegment()
{
    if (m_open.empty())
        return;
    m_open.pop_back();
    // An inner segment stays in the tree; only closing the outermost one puts everything on the
    // pages.
    if (m_open.empty() && m_root) {
        std::unique_ptr<Node> root = std::move(m_root);
        flush(*root);
    }
}

// Places a node and keeps a segment whole where it can. A group of 80 mm with 50 left goes to a
// new page if it fits there; one too tall for a page starts here and its inner segments decide for
// themselves.
void ReportEngine::flush(Node &n)
{
    if (!n.segment) {
        place(n.inst);
        return;
    }
    const double h = n.height();
    if (h > avail() + kEps && pageHasBody()) {
        if (h <= freshAvail() + kEps) {
            newPage(n.firstRecNo());
        } else {
            // Too tall for any page: it flows on, but its heading stays with
            // the first part that follows it.
            double lead = 0;
            bool first = true;
            for (const auto &c : n.children) {
                // With a heading of 8 and lines of 5, the loop stops at the first line with 13.
                // Bands of no height do not count as heading or as line, and an inner segment
                // counts with its full height.
                lead += c->height();
                const bool empty = !c->segment && c->height() <= kEps;
                if (!empty && (c->segment || !first))
                    break; // the heading plus the first inner group or line
                if (!empty)
                    first = false;
            }
            // When even this much would not fit on a fresh page, a break gains nothing.
            if (lead > avail() + kEps && lead <= freshAvail() + kEps)
                newPage(n.firstRecNo());
        }
    }
    for (auto &c : n.children)
        flush(*c);
}

// Starts the groups from level `from` inwards, outermost first.
void ReportEngine::openGroups(size_t from)
{
    auto &groups = m_r.m_groups;
    for (size_t l = from; l < groups.size(); ++l) {
        ReportGroup &g = *groups[l];
        // Zeroed before the header is laid out, as the header may already add to them. m_printed
        // keeps the finished group's values until the next band is placed, so a page footer in
        // between still shows them.
        for (size_t i = 0; i < m_r.m_vars.size(); ++i)
            if (m_r.m_vars[i].reset == ReportReset::Group && m_r.m_vars[i].group == g.name())
                m_r.m_live[i] = 0;
        // No break for the first group, nor inside a kept one, whose bands are not on any page
        // yet.
        if (g.m_newPage && m_anyGroupStarted && m_open.empty() && pageHasBody())
            newPage(currentRecNo());
        // Opened before the header and closed after the footer, so both stay with the group.
        if (g.m_keepTogether)
            openSegment();
        emitBand(g.m_header);
    }
    m_anyGroupStarted = true;
}

void ReportEngine::closeGroups(size_t from)
{
    auto &groups = m_r.m_groups;
    // Innermost first. The test comes before the decrement, so an unsigned index can stop at 0:
    // with 3 groups and `from` 1, it visits 2 and 1.
    for (size_t l = groups.size(); l-- > from;) {
        ReportGroup &g = *groups[l];
        emitBand(g.m_footer);
        if (g.m_keepTogether)
            closeSegment();
    }
}

ReportDocument ReportEngine::run()
{
    Report &r = m_r;
    r.m_live.assign(r.m_vars.size(), 0.0);
    r.m_pageStart.assign(r.m_vars.size(), 0.0);
    m_printed.assign(r.m_vars.size(), 0.0);
    // Read once, so every page shows the same time.
    r.m_printTime = r.m_fixedPrintTime.isValid() ? r.m_fixedPrintTime : QDateTime::currentDateTime();
    r.m_currentPage = 0;
    if (r.beforeGenerate)
        r.beforeGenerate();

    m_doc.title = r.m_title.isEmpty() ? r.m_name : r.m_title;
    m_doc.paper = r.m_page.paper;
    m_doc.orientation = r.m_page.orientation;
    m_doc.margins = QMarginsF(r.m_page.left, r.m_page.top, r.m_page.right, r.m_page.bottom);
    m_paper = r.m_page.paperSize();

    ClientDataSet *ds = activeDs();
    const int savedRecNo = ds ? ds->RecNo() : 0;
    // Puts the dataset back on its row however run() ends, also by an exception. It checks again
    // that the dataset is active, as callbacks run in between.
    struct Restore {
        ClientDataSet *ds;
        int recNo;
        ~Restore()
        {
            if (ds && ds->Active() && recNo > 0 && recNo <= ds->RecordCount())
                ds->SetRecNo(recNo);
        }
    } restore{ds, savedRecNo};

    // Before the first page starts, so that its headings see the first row.
    if (ds)
        ds->First();
    startPage(currentRecNo());

    // Without a dataset the detail is printed once. With one that is not active there are no
    // details, only the headings, the title and the summary.
    if (r.m_ds == nullptr) {
        emitBand(r.m_detail);
    } else if (ds) {
        const size_t levels = r.m_groups.size();
        std::vector<QVariant> prev(levels), keys(levels);
        bool first = true;
        while (!ds->Eof()) {
            for (size_t l = 0; l < levels; ++l)
                keys[l] = r.m_groups[l]->key();
            size_t changed = levels;
            if (first) {
                changed = 0;
            } else {
                // The outermost level whose key changed; all inside it restart, even with equal
                // keys. From (A, 1) to (B, 1) the change is at level 0, and both groups close and
                // open again.
                for (size_t l = 0; l < levels; ++l)
                    if (!(keys[l] == prev[l])) {
                        changed = l;
                        break;
                    }
            }
            if (!first && changed < levels) {
                // The footers belong to the group that ended, so they are laid out on its last
                // row; then the dataset returns to the new one.
                ds->Prior();
                closeGroups(changed);
                ds->Next();
            }
            if (changed < levels)
                openGroups(changed);
            emitBand(r.m_detail);
            prev = keys;
            first = false;
            ds->Next();
        }
        if (!first) {
            // The loop ended past the rows; the last footers need the last row.
            ds->Last();
            closeGroups(0);
        }
    }
    while (!m_open.empty())
        closeSegment();

    {
        // Laid out before the page break is decided, so a hidden summary does not cost an empty
        // page.
        Inst summary = layoutBand(r.m_summary, false);
        if (!summary.hidden) {
            if (r.m_summary.newPageBefore() && pageHasBody())
                newPage(summary.recNo);
            place(summary);
        }
    }
    finishPage();

    // The number of pages is final only now, after the last footer. The stored indexes still hold,
    // as pages and items were only ever added at the end.
    const int count = int(m_doc.pages.size());
    for (const LateRef &ref : m_lateRefs) {
        const LateSpec &spec = m_lateSpecs[size_t(ref.spec)];
        const QString page = QString::number(ref.page + 1);
        const QString total = QString::number(count);
        QString text;
        switch (spec.what) {
        case ReportSystem::PageNumber:
            // A copy of the format, since replace() changes the string it is called on. "%1"
            // becomes the page number counted from 1.
            text = spec.format.isEmpty() ? page : QString(spec.format).replace(QLatin1String("%1"), page);
            break;
        case ReportSystem::PageCount:
            text = spec.format.isEmpty() ? total : QString(spec.format).replace(QLatin1String("%1"), total);
            break;
        default:
            text = (spec.format.isEmpty() ? QStringLiteral("%1 de %2") : spec.format);
            // With no format, the second of five pages gives "2 de 5".
            text.replace(QLatin1String("%1"), page).replace(QLatin1String("%2"), total);
            break;
        }
        m_doc.pages[size_t(ref.page)].items[size_t(ref.item)].text = text;
    }
    r.m_currentPage = 0;
    // A member is not moved by a plain return; without this all the pages would be copied.
    return std::move(m_doc);
}

ReportDocument Report::generate()
{
    // Text is measured with the application's fonts.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        throw Exception(QStringLiteral("Relatório \"%1\": as fontes exigem a aplicação gráfica.").arg(m_name));
    // m_shown may point into the engine, and an exception during a page band would leave it set.
    // Declared before the engine, this clears it after the engine is gone.
    struct Reset {
        const std::vector<double> *&shown;
        ~Reset() { shown = nullptr; } // the engine's values end with it
    } reset{m_shown};
    return ReportEngine(*this).run();
}
