#pragma once
// A date edit whose text is the user's own, laid out as day, month and
// four-digit year: "  /  /    " when empty. What is typed overwrites the
// position under the cursor, which then moves on, past a separator too, so
// that "15032016" fills the whole date; "/" typed inside the day or the
// month moves past its separator ("1/3/16" leaves "1 /3 /16  "), and one
// typed right after a separator is taken as that separator. Backspace and
// Delete blank a position and never move the others. Every character typed
// stays (a letter too) for the reader of the bound field to take or refuse
// (TypedDate): no key, arrow or wheel changes a date into another one.
// Focus from Tab selects the whole date, so that a date typed then replaces
// it; so does the click that gives the edit the focus when every position
// holds a character. A click into a date typed in part (or an empty one)
// places the cursor as in a masked field (HabitosMascaras.h), so that the
// rest typed goes on after what is there. The button at its end opens a
// calendar; the date picked there is typed into the edit whole.
#include "platform/TypedDate.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QPointer>

class QAction;


class DateEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit DateEdit(QWidget *parent = nullptr);

    // "  /  /    "
    static QString MascaraVazia();

    // Shows `date` as dd/MM/yyyy, or the blank mask for an invalid date.
    void MostraData(const QDate &date);
    // Shows a date kept as text (in a settings file, a text column) as it
    // is kept: the blank mask when it is empty.
    void MostraTexto(const QString &texto);
    // The reading of the whole text.
    TypedDate::Reading Leitura() const { return TypedDate::Read(text()); }
    // Nothing typed (the blank mask).
    bool Vazia() const { return Leitura().state == TypedDate::State::Empty; }

    // The calendar button, and the calendar while it is open.
    QAction *BotaoCalendario() const { return m_botao; }
    QCalendarWidget *Calendario() const { return m_calendario; }
    void AbreCalendario();

    // Wide enough for a whole date beside the calendar button.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void inputMethodEvent(QInputMethodEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;

private:
    // Types `s` at the cursor (over the selection, when there is one).
    void digita(const QString &s);
    // Every position of the day, the month and the year holds a character.
    bool inteira() const;
    // Blanks the positions from `de` up to `ate` (exclusive), separators
    // kept, and leaves the cursor at `cursor`.
    void apaga(int de, int ate, int cursor);
    // The text in the edit's layout: a text of another form keeps its
    // characters other than "/" in order, position by position.
    QString disposto() const;
    void poe(const QString &texto, int cursor);
    void cola();
    void recorta();

    QAction *m_botao = nullptr;
    QPointer<QCalendarWidget> m_calendario;
    bool m_selecionaNoClique = false;
};
