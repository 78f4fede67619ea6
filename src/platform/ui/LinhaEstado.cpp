#include "platform/ui/LinhaEstado.h"

#include <QPainter>
#include <QStyle>

LinhaEstado::LinhaEstado(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void LinhaEstado::setText(const QString &texto)
{
    if (texto == m_texto)
        return;
    m_texto = texto;
    update();
}

QSize LinhaEstado::sizeHint() const
{
    const QMargins m = contentsMargins();
    return QSize(fontMetrics().averageCharWidth() * 40 + m.left() + m.right(),
                 fontMetrics().height() + m.top() + m.bottom());
}

QSize LinhaEstado::minimumSizeHint() const { return QSize(0, sizeHint().height()); }

void LinhaEstado::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect r = contentsRect();
    const QString mostrado = fontMetrics().elidedText(m_texto, Qt::ElideRight, r.width());
    // A text cut short is shown whole in the tip; it is measured here, when
    // it is drawn, and not at each change of a line that changes more often
    // than it is drawn.
    const QString dica = mostrado == m_texto ? QString() : m_texto;
    if (toolTip() != dica)
        setToolTip(dica);
    style()->drawItemText(&p, r, int(Qt::AlignLeft | Qt::AlignVCenter) | Qt::TextSingleLine, palette(),
                          isEnabled(), mostrado, foregroundRole());
}
