// Reports: the page model a generation makes, read as text and measured.
#include "platform/ReportDetail.h"

#include <algorithm>

using namespace ReportDetail;

// ---------------------------------------------------------------------------
// Page model

QStringList ReportPage::lines() const
{
    // Pointers are sorted instead of the items, so the page keeps its own order.
    std::vector<const ReportPageItem *> texts;
    for (const ReportPageItem &i : items)
        if (i.kind == ReportPageItem::Kind::Text && !i.text.isEmpty())
            texts.push_back(&i);
    // A stable sort keeps texts with the same top in the order they have in items, which makes the
    // result repeatable.
    std::stable_sort(texts.begin(), texts.end(), [](const ReportPageItem *a, const ReportPageItem *b) {
        return a->rect.top() < b->rect.top();
    });
    QStringList out;
    size_t i = 0;
    while (i < texts.size()) {
        std::vector<const ReportPageItem *> row{texts[i]};
        const double top = texts[i]->rect.top();
        // A text joins the row when its top is less than half the first text's height below the
        // first top. With top 10 and height 4, one at 11.5 joins and one at 12 starts a new row.
        // Measuring from the first text keeps a row from creeping down the page.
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
    // The pointers lead into the page's own items, so they must not be used after items has
    // changed.
    std::vector<const ReportPageItem *> out;
    for (const ReportPageItem &i : items)
        if (i.name == name)
            out.push_back(&i);
    return out;
}

// Gives the first match in the order of items, which need not be the topmost one, or null when
// there is none. The comparison is case-sensitive.
const ReportPageItem *ReportPage::findText(const QString &part) const
{
    for (const ReportPageItem &i : items)
        if (i.kind == ReportPageItem::Kind::Text && i.text.contains(part))
            return &i;
    return nullptr;
}

// The left and right ends of the drawn text in millimetres. Font metrics are in page units, hence
// the kUnitsPerMm conversions.
QPair<double, double> reportTextSpan(const ReportPageItem &item)
{
    const QFontMetricsF &fm = fontEntry(item.font).metrics;
    const QRectF &r = item.rect;
    if (item.align & Qt::AlignJustify) {
        // As ReportRender spreads the words: at least a blank between two.
        const QStringList words = item.text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // A single word has no gap to widen and is placed by the alignment tests below.
        if (words.size() >= 2) {
            double used = 0;
            for (const QString &w : words)
                used += fm.horizontalAdvance(w);
            // If three words use 30 mm of a 50 mm box, each of the two gaps gets 10 mm and the
            // span fills the box. When the words are too wide the gap stays one blank, and the
            // span runs past the right edge.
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
    // A form feed stands between pages, with none after the last.
    QStringList out;
    for (const ReportPage &p : pages)
        out << p.text();
    return out.join(QLatin1Char('\f'));
}
