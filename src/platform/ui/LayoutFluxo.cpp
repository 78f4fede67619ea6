/*
 * Breaks items into lines at the width given. distribui() does it for both heightForWidth(), which
 * only measures, and setGeometry(), which also places, so the height asked for and the lines set
 * agree. It hands each finished line to poeLinha(), which shares out spare width and positions the
 * items. Both take an item's width from tamanhoNaLinha(); were they to differ, a line would break
 * at one width and be filled at another.
 */
#include "platform/ui/LayoutFluxo.h"

#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <climits>

LayoutFluxo::LayoutFluxo(QWidget *parent, int horizontal, int vertical, bool reparte)
    : QLayout(parent), m_horizontal(horizontal), m_vertical(vertical), m_reparte(reparte)
{
}

LayoutFluxo::~LayoutFluxo()
{
    // The layout owns what addItem() was given; takeAt() gives that ownership up, and its nullptr
    // for an index out of range ends this loop.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void LayoutFluxo::addItem(QLayoutItem *item) { m_itens.append(item); }

int LayoutFluxo::count() const { return int(m_itens.size()); }

QLayoutItem *LayoutFluxo::itemAt(int index) const { return m_itens.value(index); }

QLayoutItem *LayoutFluxo::takeAt(int index)
{
    return index >= 0 && index < m_itens.size() ? m_itens.takeAt(index) : nullptr;
}

Qt::Orientations LayoutFluxo::expandingDirections() const { return {}; }

bool LayoutFluxo::hasHeightForWidth() const { return true; }

int LayoutFluxo::heightForWidth(int width) const { return distribui(QRect(0, 0, width, 0), true); }

QSize LayoutFluxo::sizeHint() const
{
    // One line.
    int largura = 0;
    int altura = 0;
    for (const QLayoutItem *item : m_itens) {
        if (item->isEmpty())
            continue;
        if (largura > 0)
            largura += espaco(Qt::Horizontal);
        largura += item->sizeHint().width();
        altura = qMax(altura, item->sizeHint().height());
    }
    const QMargins m = contentsMargins();
    return QSize(largura + m.left() + m.right(), altura + m.top() + m.bottom());
}

QSize LayoutFluxo::minimumSize() const
{
    QSize s;
    for (const QLayoutItem *item : m_itens)
        if (!item->isEmpty())
            s = s.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return s + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void LayoutFluxo::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    distribui(rect, false);
}

int LayoutFluxo::espaco(Qt::Orientation o) const
{
    const int proprio = o == Qt::Horizontal ? m_horizontal : m_vertical;
    // Zero is a spacing like any other; only a negative value asks the style, and a negative
    // answer there falls back to spacing().
    if (proprio >= 0)
        return proprio;
    const QWidget *pai = parentWidget();
    if (!pai)
        return 0;
    const int s = pai->style()->pixelMetric(o == Qt::Horizontal ? QStyle::PM_LayoutHorizontalSpacing
                                                                 : QStyle::PM_LayoutVerticalSpacing,
                                            nullptr, pai);
    return s >= 0 ? s : spacing();
}

namespace {

QSize tamanhoNaLinha(const QLayoutItem *item, int largura)
{
    // The hint is cut to the line's width, but the item's minimum wins: hint 300 and minimum 120
    // give 200 on a line of 200, and 120 on a line of 100.
    return item->sizeHint().boundedTo(QSize(largura, item->sizeHint().height())).expandedTo(item->minimumSize());
}

} // namespace

int LayoutFluxo::distribui(const QRect &rect, bool mede) const
{
    const QMargins m = contentsMargins();
    const QRect area = rect.marginsRemoved(m);
    int x = area.x();
    int y = area.y();
    int alturaLinha = 0;
    QList<QLayoutItem *> linha;
    for (QLayoutItem *item : m_itens) {
        if (item->isEmpty())
            continue;
        const QSize s = tamanhoNaLinha(item, area.width());
        // The first item of a line stays there even when too wide, so no line is left empty. With
        // a width of 200, a gap of 5 and items of 90, 90 and 30, the third would end at 190 + 30 =
        // 220 and goes down.
        if (x > area.x() && x + s.width() > area.x() + area.width()) {
            if (!mede)
                poeLinha(linha, area, y);
            linha.clear();
            x = area.x();
            y += alturaLinha + espaco(Qt::Vertical);
            alturaLinha = 0;
        }
        linha << item;
        x += s.width() + espaco(Qt::Horizontal);
        alturaLinha = qMax(alturaLinha, s.height());
    }
    if (!mede)
        poeLinha(linha, area, y);
    return y + alturaLinha - rect.y() + m.bottom();
}

void LayoutFluxo::poeLinha(const QList<QLayoutItem *> &linha, const QRect &area, int y) const
{
    QList<int> larguras;
    int usada = 0;
    for (const QLayoutItem *item : linha) {
        larguras << tamanhoNaLinha(item, area.width()).width();
        usada += larguras.back();
    }
    const int espacos = espaco(Qt::Horizontal) * int(qMax<qsizetype>(0, linha.size() - 1));
    int sobra = area.width() - usada - espacos;
    // The narrowest items widen first, one pixel at a time at most per
    // round, until the line is full.
    while (m_reparte && sobra > 0 && !larguras.isEmpty()) {
        // Widths 50, 80 and 100 with 60 to spare: the 50 rises to 80, leaving 30, then both 80s
        // gain 15, which gives 95, 95 and 100.
        const int menor = *std::min_element(larguras.cbegin(), larguras.cend());
        int proximo = INT_MAX;
        int quantos = 0;
        for (int l : larguras) {
            if (l == menor)
                ++quantos;
            else
                proximo = qMin(proximo, l);
        }
        // With fewer pixels left than items to widen the division gives 0; a step of at least 1
        // keeps the loop ending, and the first items get the odd pixels.
        const int passo = qMax(1, qMin(proximo == INT_MAX ? sobra / quantos : proximo - menor, sobra / quantos));
        for (int &l : larguras)
            if (l == menor && sobra > 0) {
                const int d = qMin(passo, sobra);
                l += d;
                sobra -= d;
            }
    }
    int x = area.x();
    for (int i = 0; i < linha.size(); ++i) {
        linha[i]->setGeometry(QRect(x, y, larguras[i], linha[i]->sizeHint().height()));
        x += larguras[i] + espaco(Qt::Horizontal);
    }
}
