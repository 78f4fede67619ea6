/*
 * Keeps a date typed over a fixed ten-position mask, day, month and year with "/" at positions 2
 * and 5, where blanks stand for what is not typed yet. Keys, pastes and input-method commits go
 * through digita, and deletions through apaga; both start from the text laid out by disposto and
 * hand the result to poe, which reports it as an edit. MostraData and MostraTexto set the text
 * without that report. Nothing here refuses an impossible date: the characters are only placed,
 * and TypedDate does the reading.
 */
#include "platform/ui/DateEdit.h"

#include <QAction>
#include <QCalendarWidget>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionFrame>

#include <utility>

namespace {

constexpr int kTamanho = 10;

// Positions count from 0, so in "01/03/2016" the separators are at 2 and 5 and the year starts at
// 6.
bool separador(int i) { return i == 2 || i == 5; }

} // namespace

DateEdit::DateEdit(QWidget *parent) : QLineEdit(parent)
{
    setText(MascaraVazia());
    // A drag or a drop would move text in or out without passing through digita and apaga, which
    // keep the separators in place.
    setDragEnabled(false);
    setAcceptDrops(false);
    m_botao = addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView), QLineEdit::TrailingPosition);
    m_botao->setObjectName(QStringLiteral("BtnCalendario"));
    m_botao->setToolTip(QStringLiteral("Calendário"));
    connect(m_botao, &QAction::triggered, this, &DateEdit::AbreCalendario);
}

QString DateEdit::MascaraVazia() { return QStringLiteral("  /  /    "); }

// Wide enough for a whole date plus the calendar button, which the base hint does not measure; the
// style then adds its frame around that content.
QSize DateEdit::minimumSizeHint() const
{
    ensurePolished();
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    // The date, the cursor's room and the edit's inner margins, then the
    // button: its icon and the gaps around it.
    const QMargins m = textMargins();
    const int texto = fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")) + 4 + m.left() + m.right();
    const int botao = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this) + 10;
    const QSize base = QLineEdit::minimumSizeHint();
    const QSize caixa = style()->sizeFromContents(QStyle::CT_LineEdit, &opt, QSize(texto + botao, base.height()), this);
    return {qMax(base.width(), caixa.width()), base.height()};
}

QSize DateEdit::sizeHint() const
{
    const QSize s = QLineEdit::sizeHint();
    return {qMax(s.width(), minimumSizeHint().width()), s.height()};
}

void DateEdit::MostraData(const QDate &date)
{
    const QString t = date.isValid() ? TypedDate::Text(date) : MascaraVazia();
    // setText moves the cursor to the end and drops the selection, so an unchanged date leaves
    // both alone.
    if (t != text())
        setText(t);
}

void DateEdit::MostraTexto(const QString &texto)
{
    const QString t = texto.isEmpty() ? MascaraVazia() : texto;
    if (t != text())
        setText(t);
}

// Text already in the mask's shape is returned as is. Other text, which MostraTexto may have put
// there, is poured into an empty mask without its slashes: "01032016" becomes "01/03/2016", and
// what passes the tenth position is cut.
QString DateEdit::disposto() const
{
    const QString t = text();
    if (t.size() == kTamanho && t.at(2) == QLatin1Char('/') && t.at(5) == QLatin1Char('/'))
        return t;
    QString r = MascaraVazia();
    int i = 0;
    for (QChar c : t) {
        if (c == QLatin1Char('/'))
            continue;
        if (separador(i))
            ++i;
        if (i >= kTamanho)
            break;
        r[i++] = c;
    }
    return r;
}

// setText alone does not emit textEdited, so it is emitted here, and only for a real change. The
// cursor is placed last because setText sends it to the end.
void DateEdit::poe(const QString &texto, int cursor)
{
    if (texto != text()) {
        setText(texto);
        Q_EMIT textEdited(texto);
    }
    setCursorPosition(qBound(0, cursor, kTamanho));
}

// Overwrites from the cursor instead of inserting, so the length stays ten. "1/3/2016" typed into
// an empty mask gives "1 /3 /2016": each slash jumps to the next part. Letters are placed as well
// as digits, and a blank clears its position.
void DateEdit::digita(const QString &s)
{
    QString t = disposto();
    int c = qMin(cursorPosition(), int(kTamanho));
    // The selected positions are blanked, not removed, and typing starts at the first of them.
    if (hasSelectedText()) {
        const int de = qMin(selectionStart(), int(kTamanho));
        const int ate = qMin(selectionEnd(), int(kTamanho));
        for (int i = de; i < ate; ++i)
            if (!separador(i))
                t[i] = QLatin1Char(' ');
        c = de;
    }
    for (QChar ch : s) {
        if (!ch.isPrint())
            continue;
        if (ch == QLatin1Char('/')) {
            // Right after a separator it is that separator; inside the day
            // or the month it moves past the next one.
            if (c > 0 && separador(c - 1))
                continue;
            if (c <= 2)
                c = 3;
            else if (c <= 5)
                c = 6;
            continue;
        }
        if (separador(c))
            ++c;
        // The year is full: the rest of the text is dropped.
        if (c >= kTamanho)
            break;
        t[c++] = ch;
        // After "01" the cursor is already at 3, so a slash typed next finds a separator behind it
        // and is skipped.
        if (separador(c))
            ++c;
    }
    poe(t, c);
}

// Blanks the positions from `de` up to, not including, `ate`; separators stay and nothing after
// them shifts left.
void DateEdit::apaga(int de, int ate, int cursor)
{
    QString t = disposto();
    for (int i = qMax(0, de); i < qMin(ate, int(kTamanho)); ++i)
        if (!separador(i))
            t[i] = QLatin1Char(' ');
    poe(t, cursor);
}

void DateEdit::cola()
{
    QString s = QGuiApplication::clipboard()->text();
    s.remove(QLatin1Char('\r'));
    s.remove(QLatin1Char('\n'));
    // Leading blanks would take up positions of the day, so they are trimmed first.
    digita(s.trimmed());
}

void DateEdit::recorta()
{
    if (!hasSelectedText())
        return;
    copy();
    apaga(selectionStart(), selectionEnd(), selectionStart());
}

// Editing keys are handled here because the base class would insert or remove characters and break
// the mask. The others, such as the arrows, go to the base class.
void DateEdit::keyPressEvent(QKeyEvent *e)
{
    if (isReadOnly()) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    const int c = cursorPosition();
    if (e == QKeySequence::Paste) {
        cola();
    } else if (e == QKeySequence::Cut) {
        recorta();
    } else if (e == QKeySequence::Undo || e == QKeySequence::Redo) {
        // What was typed is the edit's text: nothing to undo into.
    } else if (e == QKeySequence::DeleteCompleteLine) {
        apaga(0, kTamanho, 0);
    } else if (e == QKeySequence::DeleteEndOfLine || e == QKeySequence::DeleteEndOfWord) {
        apaga(c, kTamanho, c);
    } else if (e == QKeySequence::DeleteStartOfWord) {
        apaga(0, c, 0);
    } else if (e->key() == Qt::Key_Backspace &&
               !(e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))) {
        if (hasSelectedText()) {
            apaga(selectionStart(), selectionEnd(), selectionStart());
        } else if (c > 0) {
            int alvo = c - 1;
            // From position 3, Backspace steps over the separator at 2 and clears position 1,
            // leaving the cursor there.
            if (separador(alvo))
                --alvo;
            apaga(alvo, alvo + 1, alvo);
        }
    } else if (e->key() == Qt::Key_Delete && !(e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))) {
        if (hasSelectedText()) {
            apaga(selectionStart(), selectionEnd(), selectionStart());
        } else {
            // Delete in front of a separator clears the position after it; the cursor does not
            // move.
            const int alvo = separador(c) ? c + 1 : c;
            if (alvo < kTamanho)
                apaga(alvo, alvo + 1, c);
        }
    } else if (!e->text().isEmpty() && e->text().at(0).isPrint() &&
               !(e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
        digita(e->text());
    } else {
        QLineEdit::keyPressEvent(e);
        return;
    }
    e->accept();
}

// Only committed text goes into the mask; composition still in progress is left to the base class.
void DateEdit::inputMethodEvent(QInputMethodEvent *e)
{
    if (isReadOnly() || e->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(e);
        return;
    }
    digita(e->commitString());
    e->accept();
}

// Replaces the standard menu, so that cutting, pasting and deleting keep the mask.
void DateEdit::contextMenuEvent(QContextMenuEvent *e)
{
    QMenu menu(this);
    const bool selecao = hasSelectedText();
    const bool edita = !isReadOnly();
    QAction *recortar = menu.addAction(QStringLiteral("Recortar"), this, &DateEdit::recorta);
    recortar->setEnabled(selecao && edita);
    QAction *copiar = menu.addAction(QStringLiteral("Copiar"), this, &QLineEdit::copy);
    copiar->setEnabled(selecao);
    QAction *colar = menu.addAction(QStringLiteral("Colar"), this, &DateEdit::cola);
    colar->setEnabled(edita && !QGuiApplication::clipboard()->text().isEmpty());
    QAction *excluir = menu.addAction(QStringLiteral("Excluir"), this,
                                      [this] { apaga(selectionStart(), selectionEnd(), selectionStart()); });
    excluir->setEnabled(selecao && edita);
    menu.addSeparator();
    menu.addAction(QStringLiteral("Selecionar Tudo"), this, &QLineEdit::selectAll);
    menu.exec(e->globalPos());
}

void DateEdit::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    if (e->reason() == Qt::MouseFocusReason)
        m_selecionaNoClique = true;
}

// Whole means no blank position, not a real date: "99/99/9999" is whole too.
bool DateEdit::inteira() const
{
    const QString t = disposto();
    for (int i = 0; i < kTamanho; ++i)
        if (!separador(i) && t.at(i) == QLatin1Char(' '))
            return false;
    return true;
}

void DateEdit::mousePressEvent(QMouseEvent *e)
{
    // The base class places the cursor and clears the selection, so selectAll has to come after
    // it. The exchange runs first in the condition, so the flag serves one click even when the
    // date is not whole.
    QLineEdit::mousePressEvent(e);
    // Only a whole date is selected: in a partly typed one the click
    // places the cursor (HabitosMascaras), so that the rest typed is added
    // to what is there.
    if (std::exchange(m_selecionaNoClique, false) && inteira())
        selectAll();
}

void DateEdit::AbreCalendario()
{
    if (!isEnabled() || isReadOnly())
        return;
    if (m_calendario)
        m_calendario->close();
    auto *cal = new QCalendarWidget(this);
    cal->setObjectName(QStringLiteral("Calendario"));
    cal->setWindowFlags(Qt::Popup);
    cal->setAttribute(Qt::WA_DeleteOnClose);
    const TypedDate::Reading r = Leitura();
    // Opens on the typed date, or on today when the text does not read as a valid one.
    cal->setSelectedDate(r.state == TypedDate::State::Valid ? r.date : QDate::currentDate());
    const auto escolhe = [this, cal](const QDate &d) {
        // Goes through poe, so a picked date is reported by textEdited as a typed one is.
        poe(TypedDate::Text(d), kTamanho);
        cal->close();
        setFocus(Qt::OtherFocusReason);
    };
    connect(cal, &QCalendarWidget::clicked, this, escolhe);
    connect(cal, &QCalendarWidget::activated, this, escolhe);
    m_calendario = cal;
    cal->move(mapToGlobal(QPoint(0, height())));
    cal->show();
}
