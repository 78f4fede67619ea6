/*
 * Keeps the whole text apart from the one QLabel shows, and cuts the shown one again whenever the
 * text or the label's size changes.
 */
#include "platform/ui/RotuloElidido.h"

#include <QResizeEvent>

RotuloElidido::RotuloElidido(QWidget *parent) : QLabel(parent) {}

void RotuloElidido::DefineTexto(const QString &texto)
{
    m_texto = texto;
    setToolTip(texto);
    updateGeometry();
    ajusta();
}

QSize RotuloElidido::sizeHint() const
{
    const QMargins m = contentsMargins();
    // Measured on the whole text: a hint taken from the shortened one would keep the label narrow
    // after its first cut.
    return QSize(fontMetrics().horizontalAdvance(m_texto) + 2 * margin() + m.left() + m.right(),
                 QLabel::sizeHint().height());
}

QSize RotuloElidido::minimumSizeHint() const { return QSize(1, QLabel::minimumSizeHint().height()); }

void RotuloElidido::resizeEvent(QResizeEvent *e)
{
    QLabel::resizeEvent(e);
    ajusta();
}

void RotuloElidido::ajusta()
{
    const int largura = qMax(0, contentsRect().width() - 2 * margin());
    setText(fontMetrics().horizontalAdvance(m_texto) <= largura
                ? m_texto
                : fontMetrics().elidedText(m_texto, Qt::ElideRight, largura));
}
