#include "platform/ui/Habitos.h"

#include "platform/ui/DataSetModel.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QFocusEvent>
#include <QFontDialog>
#include <QInputDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QScrollBar>
#include <QTableView>

namespace {

// The widget that shows the focus of `w`: itself or the end of its chain of
// focus proxies (a spin box's edit).
const QWidget *alvoDoFoco(const QWidget *w)
{
    while (w->focusProxy())
        w = w->focusProxy();
    return w;
}

// Whether the focus of `w`'s window is on `w` or inside it, the window being
// active or not.
bool temOFoco(const QWidget *w)
{
    const QWidget *foco = w->window()->focusWidget();
    return foco && (foco == w || foco == alvoDoFoco(w) || w->isAncestorOf(foco));
}

// The control that a press on `w` gives the focus to, as Qt chooses it: the
// first one up from `w` that takes the focus by a click; none when the press
// moves no focus.
QWidget *focoDoClique(QWidget *w)
{
    for (; w; w = w->parentWidget()) {
        if (w->isEnabled() && (alvoDoFoco(w)->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus &&
            (w->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus)
            return w;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

// Commits and closes every open cell editor of the grids of `janela` that
// does not hold `alem` (the control taking the focus), as the editor's
// delegate does when the editor loses the focus. False when a grid's cell
// refused its editor's value: that editor stays open with the focus.
bool fechaEditores(QWidget *janela, const QWidget *alem)
{
    QList<QPointer<QAbstractItemView>> grades;
    for (QAbstractItemView *g : janela->findChildren<QAbstractItemView *>())
        grades << g;
    for (const QPointer<QAbstractItemView> &grade : grades) {
        if (!grade)
            continue;
        const QModelIndex atual = grade->currentIndex();
        QPointer<QWidget> editor = atual.isValid() ? grade->indexWidget(atual) : nullptr;
        if (!editor || !editor->isVisible() || (alem && (alem == editor || editor->isAncestorOf(alem))))
            continue;
        QAbstractItemDelegate *delegado = grade->itemDelegateForIndex(atual);
        if (!delegado)
            continue;
        if (auto *d = qobject_cast<DataSetDelegate *>(delegado)) {
            if (!d->CommitEditor(editor))
                return false;
        } else {
            Q_EMIT delegado->commitData(editor);
        }
        // The commit may have closed it already.
        if (editor && grade && grade->indexWidget(atual) == editor)
            Q_EMIT delegado->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    return true;
}

// Whether the focus of `janela` is held by an open cell editor of a grid of
// it that does not hold `alvo`: the editor took it back from a press, its
// cell having refused its value. The window's own focus, active or not: the
// box of the refusal took the activation, which the window system gives
// back to the window only later. (A press on a window that is not the
// active one gives its focus to `alvo` without telling the editor.)
bool editorRetemFoco(QWidget *janela, const QWidget *alvo)
{
    QWidget *foco = janela->focusWidget();
    if (!foco)
        return false;
    for (QWidget *w = foco->parentWidget(); w && w != janela; w = w->parentWidget()) {
        auto *grade = qobject_cast<QAbstractItemView *>(w);
        if (!grade)
            continue;
        const QWidget *editor = grade->indexWidget(grade->currentIndex());
        return editor && (editor == foco || editor->isAncestorOf(foco)) && editor != alvo &&
               !editor->isAncestorOf(alvo);
    }
    return false;
}

// ---------------------------------------------------------------------------
// Keys that the suite's windows and grids do not answer: an Esc in a window
// that does not answer it, a key typed on a grid cell that does not take it.

// Set on a window that Esc ends (EscCancela).
const char *const kEscCancela = "habitosEscCancela";

// Qt's own dialogs, which keep their own Esc.
bool dialogoDoQt(const QDialog *d)
{
    return qobject_cast<const QMessageBox *>(d) || qobject_cast<const QFileDialog *>(d) ||
           qobject_cast<const QInputDialog *>(d) || qobject_cast<const QProgressDialog *>(d) ||
           qobject_cast<const QColorDialog *>(d) || qobject_cast<const QFontDialog *>(d) ||
           d->inherits("QAbstractPrintDialog") || d->inherits("QPageSetupDialog") ||
           d->inherits("QPrintPreviewDialog");
}

// An Esc that came up to a dialog, no control of it having taken the key,
// where QDialog would reject it: true (nothing more is done) unless the
// window answers Esc.
bool escSemEfeito(QWidget *w, QEvent *e)
{
    auto *d = qobject_cast<QDialog *>(w);
    return d && e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->matches(QKeySequence::Cancel) &&
           !d->property(kEscCancela).toBool() && !dialogoDoQt(d);
}

// A grid's own way of opening its current cell's editor with a key, as it
// does for a typed key before it would search its rows by it. A grid the
// clerk can edit (one with any edit trigger) opens it so also when a typed
// key is not among its triggers: the trigger is lent to it for the call,
// for the grid to hand the key on to the editor. A cell that is not
// editable, or a grid already editing, still opens none.
class EditorDaGrade : public QAbstractItemView {
public:
    static bool abre(QAbstractItemView *grade, QEvent *e)
    {
        const EditTriggers gatilhos = grade->editTriggers();
        if (gatilhos == NoEditTriggers)
            return false;
        const QPointer<QAbstractItemView> viva(grade);
        grade->setEditTriggers(gatilhos | AnyKeyPressed);
        const bool aberto = edita(grade, AnyKeyPressed, e);
        if (viva)
            grade->setEditTriggers(gatilhos);
        return aberto;
    }
    // A click on the current cell opens its editor only once a double
    // click's time has passed; meanwhile a typed key would open none. This
    // drops that wait, as the grid does when its current cell changes.
    static void semEspera(QAbstractItemView *grade)
    {
        if (!(grade->editTriggers() & CurrentChanged))
            edita(grade, CurrentChanged, nullptr);
    }

private:
    static bool edita(QAbstractItemView *grade, EditTrigger gatilho, QEvent *e)
    {
        using Edita = bool (QAbstractItemView::*)(const QModelIndex &, EditTrigger, QEvent *);
        const Edita edita = &EditorDaGrade::edit;
        return (grade->*edita)(grade->currentIndex(), gatilho, e);
    }
};

// A key typed into a grid that Qt would search the grid's rows by (text that
// prints, Space included, without Ctrl, Alt or Meta; an input method's
// committed text): the current cell's editor takes it when the grid can be
// edited and the cell is editable (also just after a click on that cell),
// and otherwise nothing is done: the current record stays. True when the
// key was dealt with here. A calendar's table of days is no grid of
// records.
bool teclaNaGrade(QWidget *w, QEvent *e)
{
    auto *grade = qobject_cast<QTableView *>(w);
    if (!grade || qobject_cast<QCalendarWidget *>(grade->parentWidget()))
        return false;
    if (e->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(e);
        const QString texto = k->text();
        if ((k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) || texto.isEmpty() ||
            !texto.at(0).isPrint())
            return false;
    } else if (e->type() != QEvent::InputMethod || static_cast<QInputMethodEvent *>(e)->commitString().isEmpty()) {
        return false;
    }
    if (!EditorDaGrade::abre(grade, e)) {
        EditorDaGrade::semEspera(grade);
        EditorDaGrade::abre(grade, e);
    }
    return true;
}

class Habitos : public QObject {
public:
    explicit Habitos(QObject *pai) : QObject(pai)
    {
        // Sent once the focus has come and the edit has placed its cursor.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *agora) {
            if (m_selecionar && agora == m_selecionar)
                m_selecionar->selectAll();
            m_selecionar = nullptr;
        });
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (!o->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(o);
        if (escSemEfeito(w, e) || teclaNaGrade(w, e))
            return true;
        switch (e->type()) {
        case QEvent::Polish:
            // No focus from the wheel: only a click, Tab or the program
            // gives a value control the focus.
            if (ControleDeValor(w) && (w->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
                w->setFocusPolicy(Qt::StrongFocus);
            break;
        case QEvent::Wheel:
            if (ControleDeValor(w) && !temOFoco(w)) {
                // Ignored, the wheel goes on to the widget under this one.
                e->ignore();
                return true;
            }
            break;
        case QEvent::FocusIn: {
            auto *edit = qobject_cast<QLineEdit *>(w);
            const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
            if (edit && !edit->inputMask().isEmpty() &&
                (r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::ShortcutFocusReason))
                m_selecionar = edit; // Qt puts its cursor on the first blank
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // A refused value keeps its editor: the press does nothing more.
            if (QWidget *alvo = focoDoClique(w);
                alvo && (editorRetemFoco(w->window(), alvo) || !fechaEditores(w->window(), alvo)))
                return true;
            break;
        case QEvent::Shortcut:
            if (qobject_cast<QAbstractButton *>(w) && !fechaEditores(w->window(), w))
                return true;
            break;
        default:
            break;
        }
        return false;
    }

private:
    QPointer<QLineEdit> m_selecionar;
};

} // namespace

bool ControleDeValor(const QWidget *w)
{
    return qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w) ||
           (qobject_cast<const QAbstractSlider *>(w) && !qobject_cast<const QScrollBar *>(w));
}

void EscCancela(QDialog *janela, bool cancela)
{
    janela->setProperty(kEscCancela, cancela);
}

void HabitosDaSuite()
{
    static QPointer<Habitos> habitos;
    if (habitos || !qApp)
        return;
    habitos = new Habitos(qApp);
    qApp->installEventFilter(habitos);
}
