#include "platform/ui/HabitosMascaras.h"

#include "platform/ui/DateEdit.h"

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace {


// The positions of a masked `edit` as QLineEdit lays them out, true where
// the clerk types a character (false for a fixed one, escaped by "\" or
// not one of the kinds; "<", ">", "!" and the brackets take none), and the
// character that shows a blank position. A date edit's are those of
// "99/99/9999" with blanks; none for an edit without a mask.
QList<bool> posicoesDaMascara(const QLineEdit *edit, QChar *branco)
{
    QString mascara = edit->inputMask();
    if (qobject_cast<const DateEdit *>(edit))
        mascara = QStringLiteral("99/99/9999; ");
    QList<bool> posicoes;
    const qsizetype fim = mascara.indexOf(u';');
    *branco = fim >= 0 && fim + 1 < mascara.size() ? mascara.at(fim + 1) : QChar(u' ');
    bool escapado = false;
    for (QChar c : QStringView(mascara).left(fim < 0 ? mascara.size() : fim)) {
        if (!escapado && c == u'\\') {
            escapado = true;
            continue;
        }
        if (!escapado && QStringView(u"<>!{}[]").contains(c))
            continue;
        posicoes << (!escapado && QStringView(u"AaNnXx90Dd#HhBb").contains(c));
        escapado = false;
    }
    return posicoes;
}

// Where the next character typed into the masked field (or date edit)
// `edit` goes: the first position that takes one after the last character
// typed (1 in an empty "(00)0000-0000", 6 in "12345-___"). -1 when no
// position after the last character typed takes one (the field is full),
// or `edit` is neither masked nor a date edit. `vazia` tells whether no
// character is typed yet.
int proximaPosicao(const QLineEdit *edit, bool *vazia)
{
    QChar branco;
    const QList<bool> posicoes = posicoesDaMascara(edit, &branco);
    // The text shown holds every position, a blank one as `branco`.
    const QString texto = edit->displayText();
    if (posicoes.isEmpty() || texto.size() != posicoes.size())
        return -1;
    qsizetype ultima = -1;
    for (qsizetype i = 0; i < posicoes.size(); ++i)
        if (posicoes.at(i) && texto.at(i) != branco)
            ultima = i;
    *vazia = ultima < 0;
    for (qsizetype i = ultima + 1; i < posicoes.size(); ++i)
        if (posicoes.at(i))
            return int(i);
    return -1;
}

// A click into the blank part of a masked field (or a date edit), past the
// last character typed: its cursor where the next character goes, so that
// nothing typed falls past the mask's end; in an empty field, where its
// first character goes. A click among the characters typed, or into a
// full field, leaves the cursor where it was made, and so does a
// selection from there or before (a date edit's whole date).
void cursorNoClique(QLineEdit *edit)
{
    bool vazia = false;
    const int proxima = proximaPosicao(edit, &vazia);
    if (proxima < 0 || (edit->hasSelectedText() && edit->selectionStart() <= proxima))
        return;
    if (vazia || edit->cursorPosition() > proxima || edit->hasSelectedText())
        edit->setCursorPosition(proxima);
}

} // namespace

void habitos::cliqueNoCampo(QWidget *w, QEvent *e)
{
    if (e->type() != QEvent::MouseButtonRelease)
        return;
    if (auto *edit = qobject_cast<QLineEdit *>(w);
        edit && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton && !edit->isReadOnly())
        cursorNoClique(edit);
}
