#pragma once
// A layout that sets its items side by side, left to right, in their size
// hints, and goes on in a new line when the width runs out: on a wide window
// one line, on a narrow one as many as needed. Its height follows its width
// (heightForWidth); its minimum width is its widest item's. When it shares
// each line's width out, the items of a line widen as the columns of a grid
// do (the narrower first, towards equal widths) to fill it.
#include <QLayout>
#include <QList>

class LayoutFluxo : public QLayout {
public:
    // `horizontal`: room between items of a line; `vertical`: between lines
    // (-1: the style's spacing); `reparte`: the line's width shared out.
    explicit LayoutFluxo(QWidget *parent = nullptr, int horizontal = -1, int vertical = -1, bool reparte = false);
    ~LayoutFluxo() override;

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

private:
    int espaco(Qt::Orientation o) const;
    // Lays the items out in `rect` (only measures when `mede`); the height used.
    int distribui(const QRect &rect, bool mede) const;
    // Sets the items of one line at `y`, widened to `largura` when shared out.
    void poeLinha(const QList<QLayoutItem *> &linha, const QRect &area, int y) const;

    QList<QLayoutItem *> m_itens;
    int m_horizontal;
    int m_vertical;
    bool m_reparte;
};
