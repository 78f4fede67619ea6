#include "platform/Report.h"

#include "platform/Exceptions.h"
#include "platform/ReportFormat.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kEps = 0.001;
// Text is measured on fonts sized in hundredths of a millimetre, the same
// units the painter works in (ReportRender), so what is measured is what is
// drawn on every device.
constexpr double kUnitsPerMm = 100.0;

struct FontEntry {
    QFont font;
    QFontMetricsF metrics;
};

QString fontKey(const ReportFont &f)
{
    return f.family + QLatin1Char('|') + QString::number(f.size) + QLatin1Char('|') + QLatin1Char(f.bold ? 'b' : '-') +
           QLatin1Char(f.italic ? 'i' : '-') + QLatin1Char(f.underline ? 'u' : '-');
}

} // namespace

// ---------------------------------------------------------------------------
// Fonts

bool operator==(const ReportFont &a, const ReportFont &b)
{
    return a.family == b.family && a.size == b.size && a.bold == b.bold && a.italic == b.italic &&
           a.underline == b.underline;
}

QString ReportFont::resolveFamily(const QString &family)
{
    static QHash<QString, QString> cache;
    const auto it = cache.constFind(family);
    if (it != cache.constEnd())
        return *it;
    const QStringList installed = QFontDatabase::families();
    auto has = [&](const QString &f) { return installed.contains(f, Qt::CaseInsensitive); };
    QString chosen;
    if (has(family)) {
        chosen = family;
    } else {
        const QString f = family.toLower();
        QStringList candidates;
        if (f.contains(QLatin1String("courier")) || f.contains(QLatin1String("mono")) ||
            f.contains(QLatin1String("consolas")))
            candidates = {QStringLiteral("Liberation Mono"), QStringLiteral("Cousine"), QStringLiteral("DejaVu Sans Mono")};
        else if (f.contains(QLatin1String("times")) || f.contains(QLatin1String("serif")) ||
                 f.contains(QLatin1String("georgia")) || f.contains(QLatin1String("roman")))
            candidates = {QStringLiteral("Liberation Serif"), QStringLiteral("Tinos"), QStringLiteral("DejaVu Serif")};
        else
            candidates = {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")};
        for (const QString &c : candidates)
            if (has(c)) {
                chosen = c;
                break;
            }
        if (chosen.isEmpty())
            chosen = family; // let the font system substitute
    }
    cache.insert(family, chosen);
    return chosen;
}

namespace {

const FontEntry &fontEntry(const ReportFont &f)
{
    static QHash<QString, FontEntry *> cache;
    const QString key = fontKey(f);
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return **it;
    QFont q(ReportFont::resolveFamily(f.family));
    q.setPixelSize(qMax(1, qRound(f.size * 25.4 / 72.0 * kUnitsPerMm)));
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    q.setHintingPreference(QFont::PreferNoHinting);
    q.setStyleStrategy(QFont::PreferOutline);
    auto *e = new FontEntry{q, QFontMetricsF(q)};
    cache.insert(key, e);
    return *e;
}

struct WrappedLine {
    QString text;
    bool paragraphEnd;
};

std::vector<WrappedLine> wrapLines(const ReportFont &font, const QString &text, double width, bool wrap)
{
    std::vector<WrappedLine> out;
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Devices draw a tab each with its own stops: an indent of no-break
    // blanks is drawn as wide as it was measured.
    t.replace(QLatin1Char('\t'), QString(8, QChar(0x00A0)));
    const QStringList paragraphs = t.split(QLatin1Char('\n'));
    const FontEntry &fe = fontEntry(font);
    const double w = qMax(1.0, width * kUnitsPerMm);
    for (const QString &para : paragraphs) {
        if (!wrap || para.isEmpty() || fe.metrics.horizontalAdvance(para) <= w) {
            out.push_back({para, true});
            continue;
        }
        QTextLayout layout(para, fe.font);
        QTextOption opt;
        opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(opt);
        layout.beginLayout();
        std::vector<WrappedLine> lines;
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(w);
            QString s = para.mid(line.textStart(), line.textLength());
            while (s.endsWith(QLatin1Char(' ')))
                s.chop(1);
            lines.push_back({s, false});
        }
        layout.endLayout();
        if (lines.empty())
            lines.push_back({QString(), false});
        lines.back().paragraphEnd = true;
        out.insert(out.end(), lines.begin(), lines.end());
    }
    return out;
}

} // namespace

QFont reportQFont(const ReportFont &font) { return fontEntry(font).font; }

double reportLineHeight(const ReportFont &font) { return fontEntry(font).metrics.lineSpacing() / kUnitsPerMm; }

double reportTextWidth(const ReportFont &font, const QString &text)
{
    return fontEntry(font).metrics.horizontalAdvance(text) / kUnitsPerMm;
}

QStringList reportWrapText(const ReportFont &font, const QString &text, double width)
{
    QStringList out;
    for (const WrappedLine &l : wrapLines(font, text, width, true))
        out << l.text;
    return out;
}

// ---------------------------------------------------------------------------
// Page model

QStringList ReportPage::lines() const
{
    std::vector<const ReportPageItem *> texts;
    for (const ReportPageItem &i : items)
        if (i.kind == ReportPageItem::Kind::Text && !i.text.isEmpty())
            texts.push_back(&i);
    std::stable_sort(texts.begin(), texts.end(), [](const ReportPageItem *a, const ReportPageItem *b) {
        return a->rect.top() < b->rect.top();
    });
    QStringList out;
    size_t i = 0;
    while (i < texts.size()) {
        std::vector<const ReportPageItem *> row{texts[i]};
        const double top = texts[i]->rect.top();
        const double tol = texts[i]->rect.height() / 2;
        size_t j = i + 1;
        while (j < texts.size() && texts[j]->rect.top() - top < tol)
            row.push_back(texts[j++]);
        std::stable_sort(row.begin(), row.end(), [](const ReportPageItem *a, const ReportPageItem *b) {
            return a->rect.left() < b->rect.left();
        });
        QStringList parts;
        for (const ReportPageItem *p : row) {
            QString t = p->text;
            while (t.endsWith(QLatin1Char(' ')))
                t.chop(1);
            parts << t;
        }
        out << parts.join(QLatin1Char(' '));
        i = j;
    }
    return out;
}

QString ReportPage::text() const { return lines().join(QLatin1Char('\n')); }

std::vector<const ReportPageItem *> ReportPage::itemsNamed(const QString &name) const
{
    std::vector<const ReportPageItem *> out;
    for (const ReportPageItem &i : items)
        if (i.name == name)
            out.push_back(&i);
    return out;
}

const ReportPageItem *ReportPage::findText(const QString &part) const
{
    for (const ReportPageItem &i : items)
        if (i.kind == ReportPageItem::Kind::Text && i.text.contains(part))
            return &i;
    return nullptr;
}

QPair<double, double> reportTextSpan(const ReportPageItem &item)
{
    const QFontMetricsF &fm = fontEntry(item.font).metrics;
    const QRectF &r = item.rect;
    if (item.align & Qt::AlignJustify) {
        // As ReportRender spreads the words: at least a blank between two.
        const QStringList words = item.text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.size() >= 2) {
            double used = 0;
            for (const QString &w : words)
                used += fm.horizontalAdvance(w);
            const double gap = qMax(fm.horizontalAdvance(QLatin1Char(' ')),
                                    (r.width() * kUnitsPerMm - used) / double(words.size() - 1));
            return {r.left(), r.left() + (used + gap * double(words.size() - 1)) / kUnitsPerMm};
        }
    }
    const double w = fm.horizontalAdvance(item.text) / kUnitsPerMm;
    if (item.align & Qt::AlignRight)
        return {r.right() - w, r.right()};
    if (item.align & Qt::AlignHCenter)
        return {r.center().x() - w / 2, r.center().x() + w / 2};
    return {r.left(), r.left() + w};
}

QString ReportDocument::text() const
{
    QStringList out;
    for (const ReportPage &p : pages)
        out << p.text();
    return out.join(QLatin1Char('\f'));
}

// ---------------------------------------------------------------------------
// Elements

ReportContainer::~ReportContainer() = default;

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
    ClientDataSet *p = &ds;
    return addImage(name, mm, [p, field]() -> QImage {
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
        for (size_t c = 0; c < rows[r].size() && col < widths.size(); ++c) {
            const Cell &cell = rows[r][c];
            double w = 0;
            for (int k = 0; k < qMax(1, cell.columnSpan) && col < widths.size(); ++k)
                w += widths[col++];
            const QString cellName = name + QLatin1Char('_') + QString::number(r) + QLatin1Char('_') + QString::number(c);
            const QRectF rect(x, rowHeight * double(r), w, rowHeight);
            ReportElement &e = (!cell.field.isEmpty() && ds) ? region.addField(cellName, rect, *ds, cell.field, cell.format)
                                                             : region.addLabel(cellName, rect, cell.text);
            e.setFont(font).bold(cell.bold).border().padding(0.8).wrap();
            e.halign(cell.align & Qt::AlignHorizontal_Mask);
            e.valign((cell.align & Qt::AlignVertical_Mask) ? (cell.align & Qt::AlignVertical_Mask) : Qt::AlignVCenter);
            x += w;
        }
    }
    return region;
}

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

ReportGroup::ReportGroup(const QString &name, std::function<QVariant()> key)
    : m_name(name), m_key(std::move(key)), m_header(BandKind::GroupHeader, name + QStringLiteral("Header")),
      m_footer(BandKind::GroupFooter, name + QStringLiteral("Footer"))
{
}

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
ReportOutput &defaultOutputRef()
{
    static ReportOutput out;
    return out;
}
} // namespace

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

double Report::pageWidth() const { return m_page.paperSize().width() - m_page.left - m_page.right; }
double Report::pageHeight() const { return m_page.paperSize().height() - m_page.top - m_page.bottom; }

ReportGroup &Report::addGroup(const QString &name, std::function<QVariant()> key)
{
    m_groups.push_back(std::make_unique<ReportGroup>(name, std::move(key)));
    return *m_groups.back();
}

ReportGroup &Report::addGroup(const QString &name, ClientDataSet &ds, const QString &field)
{
    ClientDataSet *p = &ds;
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
    return addSum(name, []() { return 1.0; }, reset, group);
}

double Report::value(const QString &variable) const
{
    for (size_t i = 0; i < m_vars.size(); ++i)
        if (m_vars[i].name == variable && i < m_live.size()) {
            const double start = (m_vars[i].reset == ReportReset::Page && i < m_pageStart.size()) ? m_pageStart[i] : 0;
            const std::vector<double> &v = m_shown && i < m_shown->size() ? *m_shown : m_live;
            return v[i] - start;
        }
    return 0;
}

ReportElement *Report::element(const QString &name) const
{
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
    for (ReportBand *b : bands())
        if (b->name() == name)
            return b;
    return nullptr;
}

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
            const bool fixed = e->source() == ReportElement::Source::Fixed;
            elements.push_back({e.get(), e->rect(), e->isVisible(), fixed, fixed ? e->text() : QString(),
                                e->format(), e->font()});
            keep(*e);
        }
    }
};

void Report::keepBuiltInLayout()
{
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
    m_page = m_builtIn->page;
    for (const BuiltInLayout::Band &b : m_builtIn->bands)
        b.band->setHeight(b.height).setVisible(b.visible);
    for (const BuiltInLayout::Element &e : m_builtIn->elements) {
        e.element->setRect(e.rect).setVisible(e.visible).setFormat(e.format).setFont(e.font);
        if (e.fixedText)
            e.element->setText(e.text);
    }
}

// ---------------------------------------------------------------------------
// Generation

class ReportEngine {
public:
    explicit ReportEngine(Report &r) : m_r(r) {}
    ReportDocument run();

private:
    struct LateSpec {
        ReportSystem what;
        QString format;
    };
    struct Piece {
        ReportPageItem item;
        int late = -1;
    };
    struct Inst {
        const ReportBand *band = nullptr;
        bool hidden = false;
        double height = 0;
        std::vector<Piece> pieces;
        std::vector<double> vars; // running values once laid out (empty: none)
        int recNo = 0;
    };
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
        int firstRecNo() const
        {
            if (!segment)
                return inst.recNo;
            return children.empty() ? 0 : children.front()->firstRecNo();
        }
    };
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
    void setInPageBand(bool on)
    {
        m_inPageBand = on;
        m_r.m_shown = on ? &m_printed : nullptr;
    }

    // pages
    double bodyBottom() const;
    double avail() const { return bodyBottom() - m_y; }
    double freshAvail() const { return bodyBottom() - m_freshTop; }
    bool pageHasBody() const { return m_y > m_bodyTop + kEps; }
    void startPage(int recNo);
    void finishPage();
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
    double m_y = 0;
    double m_bodyTop = 0;
    double m_freshTop = 0;
    bool m_inPageBand = false;
    int m_lastRecNo = 0;
    bool m_anyGroupStarted = false;
    std::vector<double> m_printed;
    std::vector<LateSpec> m_lateSpecs;
    std::vector<LateRef> m_lateRefs;
    std::unique_ptr<Node> m_root;
    std::vector<Node *> m_open;
};

double ReportEngine::variableValue(const QString &name) const
{
    const auto &vars = m_r.m_vars;
    for (size_t i = 0; i < vars.size(); ++i) {
        if (vars[i].name != name)
            continue;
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
            m_lateSpecs.push_back({e.m_system, e.m_format});
            *late = int(m_lateSpecs.size()) - 1;
            return QStringLiteral("0");
        }
    }
    return {};
}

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
    if (lines.empty())
        return h;
    size_t shown = lines.size();
    if (!e.m_stretch) {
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
        if (a & Qt::AlignJustify && lines[i].paragraphEnd)
            a = Qt::AlignLeft;
        p.item.align = a;
        p.item.color = e.m_color;
        p.item.clip = !e.m_wrap && !e.m_stretch;
        p.item.linesLeftOut = i + 1 == shown && shown < lines.size();
        p.item.name = e.m_name;
        p.item.band = band;
        p.late = late;
        out.push_back(std::move(p));
    }
    return h;
}

double ReportEngine::layoutContainer(const ReportContainer &c, double ox, double oy, double height,
                                     const QString &band, std::vector<Piece> &out)
{
    std::vector<const ReportElement *> order;
    for (const auto &e : c.elements())
        order.push_back(e.get());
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
        if (!e->isVisible() || (e->m_visibleIf && !e->m_visibleIf()))
            continue;
        const QRectF r = e->rect().normalized();
        double shift = 0;
        if (e->m_shift)
            for (const Placed &p : placed)
                if (p.origBottom <= r.top() + kEps)
                    shift = qMax(shift, p.finalBottom - p.origBottom);
        const double top = r.top() + shift;
        const size_t first = out.size();
        const double h = layoutElement(*e, ox, oy + top, band, out);
        placed.push_back({r.bottom(), top + h});
        growth = qMax(growth, top + h - r.bottom());
        if (e->m_stretchWithBand)
            stretchy.push_back({e, first, out.size()});
    }
    const double finalH = height + qMax(0.0, growth);
    if (finalH > height + kEps) {
        for (const Stretchy &s : stretchy) {
            const double target = oy + finalH - (height - s.e->rect().normalized().bottom());
            for (size_t i = s.first; i < s.last; ++i) {
                ReportPageItem &it = out[i].item;
                if (it.kind == ReportPageItem::Kind::Box) {
                    if (it.rect.bottom() < target)
                        it.rect.setBottom(target);
                } else if (it.kind == ReportPageItem::Kind::Line && qAbs(it.rect.left() - it.rect.right()) < kEps) {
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

ReportEngine::Inst ReportEngine::layoutBand(const ReportBand &b, bool pageBand)
{
    Inst inst;
    inst.band = &b;
    if (b.beforePrint)
        b.beforePrint();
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
    inst.height = layoutContainer(b, m_r.m_page.left, 0, b.height(), b.name(), inst.pieces);
    if (!pageBand && !m_r.m_vars.empty())
        inst.vars = m_r.m_live;
    inst.recNo = currentRecNo();
    return inst;
}

double ReportEngine::bodyBottom() const
{
    const double footer = m_r.m_pageFooter.isVisible() ? m_r.m_pageFooter.height() : 0;
    return m_paper.height() - m_r.m_page.bottom - footer;
}

void ReportEngine::startPage(int recNo)
{
    RowGuard guard(activeDs(), recNo);
    m_doc.pages.emplace_back();
    m_doc.pages.back().size = m_paper;
    m_r.m_currentPage = int(m_doc.pages.size());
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
    m_freshTop = m_y - titleHeight;
}

void ReportEngine::finishPage()
{
    RowGuard guard(activeDs(), m_lastRecNo);
    setInPageBand(true);
    Inst footer = layoutBand(m_r.m_pageFooter, true);
    setInPageBand(false);
    if (!footer.hidden)
        placeAt(footer, bodyBottom());
}

void ReportEngine::placeAt(Inst &inst, double y)
{
    ReportPage &page = m_doc.pages.back();
    const int pageIndex = int(m_doc.pages.size()) - 1;
    for (Piece &p : inst.pieces) {
        p.item.rect.translate(0, y);
        if (p.late >= 0)
            m_lateRefs.push_back({pageIndex, int(page.items.size()), p.late});
        page.items.push_back(std::move(p.item));
    }
    inst.pieces.clear();
    if (!inst.vars.empty())
        m_printed = inst.vars;
    if (inst.recNo > 0 && inst.band && inst.band->kind() != BandKind::PageHeader &&
        inst.band->kind() != BandKind::PageFooter)
        m_lastRecNo = inst.recNo;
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
            if (cut <= kEps)
                break;
        }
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
                Piece top = p;
                Piece bottom = p;
                top.item.rect = QRectF(r.left(), r.top(), r.width(), cut - r.top());
                bottom.item.rect = QRectF(r.left(), 0, r.width(), r.bottom() - cut);
                if (p.item.kind == ReportPageItem::Kind::Box) {
                    top.item.borders &= ~BorderBottom;
                    bottom.item.borders &= ~BorderTop;
                }
                bottom.late = -1;
                head.pieces.push_back(std::move(top));
                tail.pieces.push_back(std::move(bottom));
            } else {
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

void ReportEngine::emitBand(const ReportBand &b) { emit(layoutBand(b, false)); }

void ReportEngine::openSegment()
{
    auto node = std::make_unique<Node>();
    node->segment = true;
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
    if (m_open.empty() && m_root) {
        std::unique_ptr<Node> root = std::move(m_root);
        flush(*root);
    }
}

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
                lead += c->height();
                const bool empty = !c->segment && c->height() <= kEps;
                if (!empty && (c->segment || !first))
                    break; // the heading plus the first inner group or line
                if (!empty)
                    first = false;
            }
            if (lead > avail() + kEps && lead <= freshAvail() + kEps)
                newPage(n.firstRecNo());
        }
    }
    for (auto &c : n.children)
        flush(*c);
}

void ReportEngine::openGroups(size_t from)
{
    auto &groups = m_r.m_groups;
    for (size_t l = from; l < groups.size(); ++l) {
        ReportGroup &g = *groups[l];
        for (size_t i = 0; i < m_r.m_vars.size(); ++i)
            if (m_r.m_vars[i].reset == ReportReset::Group && m_r.m_vars[i].group == g.name())
                m_r.m_live[i] = 0;
        if (g.m_newPage && m_anyGroupStarted && m_open.empty() && pageHasBody())
            newPage(currentRecNo());
        if (g.m_keepTogether)
            openSegment();
        emitBand(g.m_header);
    }
    m_anyGroupStarted = true;
}

void ReportEngine::closeGroups(size_t from)
{
    auto &groups = m_r.m_groups;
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
    struct Restore {
        ClientDataSet *ds;
        int recNo;
        ~Restore()
        {
            if (ds && ds->Active() && recNo > 0 && recNo <= ds->RecordCount())
                ds->SetRecNo(recNo);
        }
    } restore{ds, savedRecNo};

    if (ds)
        ds->First();
    startPage(currentRecNo());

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
                for (size_t l = 0; l < levels; ++l)
                    if (!(keys[l] == prev[l])) {
                        changed = l;
                        break;
                    }
            }
            if (!first && changed < levels) {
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
            ds->Last();
            closeGroups(0);
        }
    }
    while (!m_open.empty())
        closeSegment();

    {
        Inst summary = layoutBand(r.m_summary, false);
        if (!summary.hidden) {
            if (r.m_summary.newPageBefore() && pageHasBody())
                newPage(summary.recNo);
            place(summary);
        }
    }
    finishPage();

    const int count = int(m_doc.pages.size());
    for (const LateRef &ref : m_lateRefs) {
        const LateSpec &spec = m_lateSpecs[size_t(ref.spec)];
        const QString page = QString::number(ref.page + 1);
        const QString total = QString::number(count);
        QString text;
        switch (spec.what) {
        case ReportSystem::PageNumber:
            text = spec.format.isEmpty() ? page : QString(spec.format).replace(QLatin1String("%1"), page);
            break;
        case ReportSystem::PageCount:
            text = spec.format.isEmpty() ? total : QString(spec.format).replace(QLatin1String("%1"), total);
            break;
        default:
            text = (spec.format.isEmpty() ? QStringLiteral("%1 de %2") : spec.format);
            text.replace(QLatin1String("%1"), page).replace(QLatin1String("%2"), total);
            break;
        }
        m_doc.pages[size_t(ref.page)].items[size_t(ref.item)].text = text;
    }
    r.m_currentPage = 0;
    return std::move(m_doc);
}

ReportDocument Report::generate()
{
    // Text is measured with the application's fonts.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        throw Exception(QStringLiteral("Relatório \"%1\": as fontes exigem a aplicação gráfica.").arg(m_name));
    struct Reset {
        const std::vector<double> *&shown;
        ~Reset() { shown = nullptr; } // the engine's values end with it
    } reset{m_shown};
    return ReportEngine(*this).run();
}

// ---------------------------------------------------------------------------
// Columnar layouts

ReportColumn &ReportTable::add(const QString &caption, double width, const QString &field, const QString &format,
                               Qt::Alignment align)
{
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

double ReportTable::build(ReportBand &header, double x, double y, ReportBand &detail, double detailY)
{
    int levels = 0;
    for (const Span &s : m_spans)
        levels = qMax(levels, s.level + 1);
    // Rows tall enough for every caption's lines: nothing is cut.
    constexpr double pad = 0.5;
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
    for (const Span &s : m_spans)
        m_spanRow = qMax(m_spanRow, need(s.caption, colsWidth(s.first, s.last)));
    for (size_t i = 0; i < m_cols.size(); ++i) {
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
        const QString cellName = !c.name.isEmpty() ? c.name : !c.field.isEmpty() ? c.field : QStringLiteral("Col%1").arg(i);
        bool spanIsCaption = false;
        for (const Span &s : m_spans)
            spanIsCaption = spanIsCaption || (int(i) >= s.first && int(i) <= s.last && uncaptioned(s.first, s.last));
        if (!spanIsCaption)
            caption(QStringLiteral("Cap_") + cellName, QRectF(lefts[i], top, c.width, y + total - top), c.caption);

        const QRectF cell(lefts[i], detailY, c.width, m_line);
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
        if (m_grid)
            e->border().stretchWithBand();
    }
    header.setHeight(qMax(header.height(), y + total));
    detail.setHeight(qMax(detail.height(), detailY + m_line));
    return total;
}
