#include "platform/ui/TextoCorrido.h"

TextoCorrido::TextoCorrido(QWidget *parent) : QLabel(parent) { setWordWrap(true); }

QSize TextoCorrido::sizeHint() const
{
    if (text().isEmpty() || !wordWrap())
        return QLabel::sizeHint();
    // The frame and margins around the text, whatever the width.
    const int volta = width() - contentsRect().width() + 2 * margin();
    const int largura = qMin(fontMetrics().size(0, text()).width() + volta, maximumWidth());
    return QSize(largura, heightForWidth(largura));
}
