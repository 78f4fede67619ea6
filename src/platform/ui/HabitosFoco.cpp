#include "platform/ui/HabitosFoco.h"

#include "platform/ui/Habitos.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>

namespace habitos {

const QWidget *alvoDoFoco(const QWidget *w)
{
    while (w->focusProxy())
        w = w->focusProxy();
    return w;
}

} // namespace habitos

namespace {

using habitos::alvoDoFoco;

// Whether the focus of `w`'s window is on `w` or inside it, the window being
// active or not.
bool temOFoco(const QWidget *w)
{
    const QWidget *foco = w->window()->focusWidget();
    return foco && (foco == w || foco == alvoDoFoco(w) || w->isAncestorOf(foco));
}

// ---------------------------------------------------------------------------
// Text fields: what the focus shows when it comes, where a click puts the
// cursor of an empty masked field.

// The line edit that shows the value of `w` when `w` has the focus: a line
// edit's own, a number box's, an editable combo box's. None for a date and
// time box (it selects its sections), a memo, or a grid's cell editor,
// which its grid opens as it does.
QLineEdit *campoDeTexto(QWidget *w)
{
    QLineEdit *edit = qobject_cast<QLineEdit *>(w);
    if (auto *s = qobject_cast<QAbstractSpinBox *>(w); s && !qobject_cast<QDateTimeEdit *>(s))
        edit = s->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
    else if (auto *c = qobject_cast<QComboBox *>(w))
        edit = c->lineEdit();
    if (!edit)
        return nullptr;
    for (const QWidget *p = w->parentWidget(); p; p = p->isWindow() ? nullptr : p->parentWidget())
        if (qobject_cast<const QAbstractItemView *>(p))
            return nullptr;
    return edit;
}

// Whether the focus coming for `razao` selects a field's value: every way
// but a click, and but the window's focus given back as it was after a menu
// or a popup (an ActiveWindowFocusReason is judged by its window's leaving).
bool selecionaAoChegar(Qt::FocusReason razao)
{
    return razao != Qt::MouseFocusReason && razao != Qt::PopupFocusReason && razao != Qt::MenuBarFocusReason;
}

class FocoDosCampos : public QObject {
public:
    explicit FocoDosCampos(QObject *pai) : QObject(pai)
    {
        // Sent once the focus has come and the edit has placed its cursor
        // (a masked edit's on its first blank).
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *agora) {
            if (m_selecionar && agora == m_selecionar)
                seleciona(agora);
            m_selecionar = nullptr;
        });
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (!o->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(o);
        if (m_selecionado.edit && (w == m_selecionado.foco || w == m_selecionado.edit) && atoDoFuncionario(e))
            solta();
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
            const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
            // The window's activation given back: the focus is where the
            // window left it, unless the program moved it meanwhile (after
            // a box or a picker, no focus event tells that).
            bool volta = false;
            if (r == Qt::ActiveWindowFocusReason)
                volta = m_deixados.take(w->window()) == w;
            m_selecionar = !volta && selecionaAoChegar(r) && campoDeTexto(w) ? w : nullptr;
            break;
        }
        case QEvent::FocusOut:
            if (static_cast<QFocusEvent *>(e)->reason() == Qt::ActiveWindowFocusReason) {
                // Left for another program or window, the clerk comes back
                // to this control; left for a box or a picker of the
                // program, the program gives the focus on its return.
                QWidget *janela = w->window();
                const QWidget *modal = QApplication::activeModalWidget();
                m_deixados.removeIf([](decltype(m_deixados)::iterator d) { return !d.value(); });
                if (modal && modal != janela)
                    m_deixados.remove(janela);
                else
                    m_deixados.insert(janela, w);
            }
            break;
        default:
            break;
        }
        return false;
    }


private:
    // Selects the whole value of the field `w` (its edit's), and keeps it
    // selected until the clerk acts on the field: a value the program puts
    // into it meanwhile (a form's row read into its fields once the focus
    // is there) is selected as well.
    void seleciona(QWidget *w)
    {
        solta();
        QLineEdit *edit = campoDeTexto(w);
        if (!edit)
            return;
        m_selecionado = Selecionado{w, edit};
        edit->selectAll();
        // Selected again once the program is done with it: it may place
        // the cursor after putting the value in.
        m_mantem = connect(edit, &QLineEdit::textChanged, this, [this, edit] {
            edit->selectAll();
            QMetaObject::invokeMethod(
                this,
                [this, edit = QPointer<QLineEdit>(edit)] {
                    if (edit && edit == m_selecionado.edit &&
                        (!edit->hasSelectedText() || edit->selectedText() != edit->displayText()))
                        edit->selectAll();
                },
                Qt::QueuedConnection);
        });
    }
    void solta()
    {
        disconnect(m_mantem);
        m_selecionado = {};
    }
    // The clerk acts on the field (or leaves it).
    static bool atoDoFuncionario(const QEvent *e)
    {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::Drop:
        case QEvent::FocusOut:
            return true;
        default:
            return false;
        }
    }

    // Whose value is selected once the focus has settled on it.
    QPointer<QWidget> m_selecionar;
    // The field selected so, and its edit, until the clerk acts on it.
    struct Selecionado {
        QPointer<QWidget> foco;
        QPointer<QLineEdit> edit;
    } m_selecionado;
    QMetaObject::Connection m_mantem;
    // The control that had the focus of each window when the window lost
    // the activation to another program or window of its own.
    QHash<const QWidget *, QPointer<QWidget>> m_deixados;
};

} // namespace

bool ControleDeValor(const QWidget *w)
{
    return qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w) ||
           (qobject_cast<const QAbstractSlider *>(w) && !qobject_cast<const QScrollBar *>(w));
}

void habitos::InstalaFocoDosCampos(QObject *pai)
{
    qApp->installEventFilter(new FocoDosCampos(pai));
}
