#include "platform/ui/HabitosTeclas.h"

#include "platform/ui/Habitos.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QFontDialog>
#include <QHash>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTextEdit>
#include <QWindow>

#include <utility>

namespace {

// ---------------------------------------------------------------------------
// Esc in a window that does not answer it.

// Set on a window that Esc ends (EscCancela).
const char *const kEscCancela = "habitosEscCancela";

} // namespace

namespace habitos {

// Qt's own dialogs, which keep their own Esc.
bool dialogoDoQt(const QDialog *d)
{
    return qobject_cast<const QMessageBox *>(d) || qobject_cast<const QFileDialog *>(d) ||
           qobject_cast<const QInputDialog *>(d) || qobject_cast<const QProgressDialog *>(d) ||
           qobject_cast<const QColorDialog *>(d) || qobject_cast<const QFontDialog *>(d) ||
           d->inherits("QAbstractPrintDialog") || d->inherits("QPageSetupDialog") ||
           d->inherits("QPrintPreviewDialog");
}

} // namespace habitos

namespace {

using habitos::dialogoDoQt;

// An Esc that came up to a dialog, no control of it having taken the key,
// where QDialog would reject it: true (nothing more is done) unless the
// window answers Esc.
bool escSemEfeito(QWidget *w, QEvent *e)
{
    auto *d = qobject_cast<QDialog *>(w);
    return d && e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->matches(QKeySequence::Cancel) &&
           !d->property(kEscCancela).toBool() && !dialogoDoQt(d);
}

// ---------------------------------------------------------------------------
// Enter on a focused button.


// Enter (or the keypad's) on the push button `w` presses it, where Qt does
// not: a button that is not its dialog's default and has no autoDefault of
// its own (Qt presses those), outside Qt's own dialogs, which keep their
// keys. True when it was pressed so.
bool enterNoBotao(QWidget *w, QEvent *e)
{
    auto *botao = qobject_cast<QPushButton *>(w);
    if (!botao || e->type() != QEvent::KeyPress)
        return false;
    const auto *k = static_cast<QKeyEvent *>(e);
    if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) ||
        (k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || botao->autoDefault() || botao->isDefault())
        return false;
    if (auto *d = qobject_cast<QDialog *>(botao->window()); d && dialogoDoQt(d))
        return false;
    // Held down, the key presses it once.
    if (!k->isAutoRepeat())
        botao->click();
    return true;
}

// ---------------------------------------------------------------------------
// A key presses only the control the clerk reached, and once.

// Keys that only move (the focus, a list's row, a cursor): held down they go
// on moving.
bool teclaQueMove(int tecla)
{
    switch (tecla) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

// A memo that takes what is typed (its viewport holding the focus for it
// or not).
bool recebeLinhas(const QWidget *w)
{
    for (const QWidget *m : {w, static_cast<const QWidget *>(w->parentWidget())}) {
        if (auto *p = qobject_cast<const QPlainTextEdit *>(m))
            return !p->isReadOnly();
        if (auto *t = qobject_cast<const QTextEdit *>(m))
            return !t->isReadOnly();
        if (!m || m->isWindow())
            break;
    }
    return false;
}

// A control that takes what is typed: an editable text field (a number
// box's, an editable combo box's) or memo.
bool recebeTexto(const QWidget *w)
{
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return !e->isReadOnly();
    if (auto *s = qobject_cast<const QAbstractSpinBox *>(w))
        return !s->isReadOnly();
    if (auto *c = qobject_cast<const QComboBox *>(w))
        return c->isEditable();
    return recebeLinhas(w);
}

// Whether a repeat of a key held down would act on `w` as more than typing
// into it or moving: a button pressed, a box or a window answered, a field
// left by Enter, an Esc.
bool repeticaoAgiria(const QWidget *w, const QKeyEvent *k)
{
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return !recebeLinhas(w);
    case Qt::Key_Escape:
        return true;
    case Qt::Key_Space:
    case Qt::Key_Select:
        return !recebeTexto(w);
    default:
        break;
    }
    if (teclaQueMove(k->key()))
        return false;
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QDialog *>(w);
}

// Set on a window (or a child window of the main window's area) that holds
// its own focus after the program disabled the control that had it, or
// changed what the focused button does.
const char *const kGuardaFoco = "habitosGuardaFoco";
// Set on a button whose presses are watched (acaoMudou), and its text as
// the last input that could press it found it.
const char *const kAcaoVigiada = "habitosAcaoVigiada";
const char *const kTextoAntes = "habitosTextoAntes";

// The window (or the child window of the main window's area) of `w` keeps
// the focus itself, where Enter and Space press nothing and Tab moves on.
void guardaFocoNaJanela(QWidget *w)
{
    QWidget *dono = w;
    while (!dono->isWindow() && dono->parentWidget() && dono->parentWidget()->windowType() != Qt::SubWindow)
        dono = dono->parentWidget();
    dono->setProperty(kGuardaFoco, true);
    dono->setFocus(Qt::OtherFocusReason);
}

// A key acts once, on the control the clerk reached:
// - The window system's key events are seen as they reach a window, before
//   any control of it. A key held down repeats as presses marked as
//   repeats or (X11, once the keyboard has moved to another window or
//   control) unmarked, each just after a release of the same key and time:
//   such a press is a repeat too, and goes on marked as one.
// - A repeat reaches no window but the one its key was pressed in (a box
//   that comes up while the key is down takes nothing from it until it is
//   pressed again), runs no shortcut again, and there only types or moves
//   (repeticaoAgiria).
// - When the program disables the control that has the focus and Qt gives
//   the focus on to a button, the window (or the child window of the main
//   window's area) keeps the focus itself, as the suite keeps it on the
//   disabled control: Enter and Space there press nothing, Tab moves on.
//   So too when a press changes what the focused button does (the program
//   changes its text, "Cancelar" becoming "Fechar"): a second press of the
//   same key does not do the new thing.
class TeclaUmaVez : public QObject {
public:
    explicit TeclaUmaVez(QObject *pai) : QObject(pai)
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            vigia(w->windowHandle());
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
            if (o->isWindowType())
                return naJanela(static_cast<QWindow *>(o), static_cast<QKeyEvent *>(e));
            if (!o->isWidgetType())
                return false;
            if (e->type() != QEvent::ShortcutOverride)
                vigiaAcao(static_cast<QWidget *>(o));
            return e->type() == QEvent::KeyPress && semEfeito(static_cast<QWidget *>(o), static_cast<QKeyEvent *>(e));
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::Shortcut:
            if (o->isWidgetType())
                vigiaAcao(static_cast<QWidget *>(o));
            return false;
        case QEvent::Show:
            if (o->isWidgetType() && static_cast<QWidget *>(o)->isWindow())
                vigia(static_cast<QWidget *>(o)->windowHandle());
            return false;
        case QEvent::EnabledChange:
            if (o->isWidgetType())
                desabilitado(static_cast<QWidget *>(o));
            return false;
        default:
            return false;
        }
    }

private:
    static quint32 codigo(const QKeyEvent *k)
    {
        return k->nativeScanCode() ? k->nativeScanCode() : quint32(k->key());
    }

    // A key event from the window system, at the window it reached.
    bool naJanela(QWindow *janela, QKeyEvent *k)
    {
        if (k == m_reenviado)
            return false;
        const quint32 tecla = codigo(k);
        if (k->type() == QEvent::KeyRelease) {
            m_soltas.insert(tecla, k->timestamp());
            return false;
        }
        // A press, or the check for a shortcut that comes first with it.
        bool repetida;
        if (m_ultima.valida && m_ultima.tecla == tecla && m_ultima.tempo == k->timestamp()) {
            repetida = m_ultima.repetida;
        } else {
            const auto solta = m_soltas.constFind(tecla);
            // (A window system that gives no times tells no repeat so.)
            repetida = k->isAutoRepeat() ||
                       (solta != m_soltas.cend() && k->timestamp() != 0 && *solta == k->timestamp());
            m_ultima = {tecla, k->timestamp(), repetida, true};
            if (!repetida)
                m_abaixo.insert(tecla, janela);
        }
        if (!repetida)
            return false;
        if (k->type() == QEvent::ShortcutOverride) {
            // Taken by the window as its own: no shortcut runs again.
            k->accept();
            return true;
        }
        if (m_abaixo.value(tecla) != janela)
            return true;
        if (k->isAutoRepeat())
            return false;
        // Given on marked as the repeat it is.
        QKeyEvent marcada(k->type(), k->key(), k->modifiers(), k->nativeScanCode(), k->nativeVirtualKey(),
                          k->nativeModifiers(), k->text(), true, k->count(), k->device());
        marcada.setTimestamp(k->timestamp());
        const QKeyEvent *antes = std::exchange(m_reenviado, &marcada);
        QCoreApplication::sendEvent(janela, &marcada);
        m_reenviado = antes;
        k->setAccepted(marcada.isAccepted());
        return true;
    }

    // A key press reaching the control `w`.
    static bool semEfeito(QWidget *w, const QKeyEvent *k)
    {
        if (w->property(kGuardaFoco).toBool() && w->window()->focusWidget() == w &&
            (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Space))
            return true;
        return k->isAutoRepeat() && repeticaoAgiria(w, k);
    }

    // Input that may press the button `w` (a key, the mouse, its shortcut):
    // its text now, to tell whether the press changed what it does.
    void vigiaAcao(QWidget *w)
    {
        auto *botao = qobject_cast<QAbstractButton *>(w);
        if (!botao)
            return;
        botao->setProperty(kTextoAntes, botao->text());
        if (botao->property(kAcaoVigiada).toBool())
            return;
        botao->setProperty(kAcaoVigiada, true);
        // Connected after the window's own handlers of the press (connected
        // when it was built): seen once they have run.
        connect(botao, &QAbstractButton::clicked, this, [botao] { acaoMudou(botao); });
    }
    // The button `botao` pressed: when the press changed its text and left
    // it the focus, its window keeps the focus instead. Qt's own dialogs
    // (a message box's "Show Details...") keep their keys.
    static void acaoMudou(QAbstractButton *botao)
    {
        if (botao->text() == botao->property(kTextoAntes).toString() || !botao->isVisible() ||
            botao->window()->focusWidget() != botao)
            return;
        if (auto *d = qobject_cast<QDialog *>(botao->window()); d && dialogoDoQt(d))
            return;
        guardaFocoNaJanela(botao);
    }

    // The focus of each window as it changes, the window active or not.
    void vigia(QWindow *janela)
    {
        if (!janela || m_focos.contains(janela))
            return;
        m_focos.insert(janela, janela->focusObject());
        connect(janela, &QWindow::focusObjectChanged, this, [this, janela](QObject *agora) { focoMudou(janela, agora); });
        connect(janela, &QObject::destroyed, this, [this, janela] { m_focos.remove(janela); });
    }
    void focoMudou(QWindow *janela, QObject *agora)
    {
        QPointer<QObject> &ultimo = m_focos[janela];
        auto *de = qobject_cast<QWidget *>(ultimo.data());
        ultimo = agora;
        auto *para = qobject_cast<QWidget *>(agora);
        m_passagem = {};
        // Qt giving the focus on from a control that is being disabled.
        if (de && para && de != para && !de->isEnabled() && qobject_cast<QAbstractButton *>(para) &&
            de->window() == para->window())
            m_passagem = {de, para};
    }
    void desabilitado(QWidget *w)
    {
        if (w->isEnabled() || m_passagem.de != w)
            return;
        const QPointer<QWidget> para = m_passagem.para;
        m_passagem = {};
        if (!para || w->window()->focusWidget() != para)
            return;
        guardaFocoNaJanela(w);
    }

    // The last press seen (its shortcut check and the press itself).
    struct {
        quint32 tecla = 0;
        ulong tempo = 0;
        bool repetida = false;
        bool valida = false;
    } m_ultima;
    // Each key's last release, by its time; and the window each key's last
    // press (not a repeat) went to.
    QHash<quint32, ulong> m_soltas;
    QHash<quint32, QPointer<QWindow>> m_abaixo;
    const QKeyEvent *m_reenviado = nullptr;
    QHash<QWindow *, QPointer<QObject>> m_focos;
    struct {
        QPointer<QWidget> de;
        QPointer<QWidget> para;
    } m_passagem;
};

} // namespace

bool habitos::teclaDaJanela(QWidget *w, QEvent *e)
{
    return escSemEfeito(w, e) || enterNoBotao(w, e);
}

void habitos::InstalaTeclaUmaVez(QObject *pai)
{
    qApp->installEventFilter(new TeclaUmaVez(pai));
}

void EscCancela(QDialog *janela, bool cancela)
{
    janela->setProperty(kEscCancela, cancela);
}
