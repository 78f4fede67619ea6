/*
 * Checks the controls of a window before their contents are saved, and refuses the first one that
 * fails. CamposLegiveis walks the controls bound to columns, TextosCabem a list given by the
 * caller; both hand the failing control to RecusaCampo, which shows the box and then calls
 * FocaCampo. The name in the message comes from NomeDoCampo, which tries ever looser links between
 * a label and the control. No state is kept between calls, and a false answer tells the caller not
 * to save.
 */
#include "app/ui/FuncoesCampos.h"

#include "platform/MessageService.h"
#include "platform/Win1252.h"
#include "platform/ui/DataBinding.h"
#include "platform/ui/SpinEdit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>

namespace {

// The text of a label as a field's name: no shortcut mark, no closing colon;
// "" for a label that shows a value (bound to a column) rather than naming.
QString nomeDoRotulo(const QWidget *w)
{
    // A null or a widget of another class fails the cast and gives "", so callers can pass the
    // result of labelForField unchecked.
    const auto *l = qobject_cast<const QLabel *>(w);
    if (!l || DataBinding::IsBound(l))
        return {};
    QString t = l->text();
    t.remove(QLatin1Char('&'));
    t = t.trimmed();
    // "&Nome ::" ends up as "Nome": the mark goes first, then each closing colon, then the blank
    // left before them.
    while (t.endsWith(QLatin1Char(':')))
        t.chop(1);
    return t.trimmed();
}

// The label of the form row whose field is `w`, among the form layouts of
// its parent.
QString rotuloDaLinha(const QWidget *w)
{
    const QWidget *pai = w->parentWidget();
    if (!pai)
        return {};
    // The search also finds form layouts nested deeper; one that does not hold `w` gives no label
    // and is passed over. The const_cast is there only because labelForField takes a non-const
    // pointer.
    for (const QFormLayout *f : pai->findChildren<QFormLayout *>())
        if (const QString nome = nomeDoRotulo(f->labelForField(const_cast<QWidget *>(w))); !nome.isEmpty())
            return nome;
    return {};
}

// The last naming label met before `alvo` in the layout `l` and the layouts
// inside it.
bool rotuloAntes(const QLayout *l, const QWidget *alvo, QString &ultimo)
{
    // Goes depth first in index order. `ultimo` is shared with the inner calls, so a label in an
    // earlier nested layout still counts. It is meaningful only when the answer is true; otherwise
    // it holds just the last label seen.
    for (int i = 0; i < l->count(); ++i) {
        QLayoutItem *item = l->itemAt(i);
        if (QWidget *w = item->widget()) {
            if (w == alvo)
                return true;
            if (const QString nome = nomeDoRotulo(w); !nome.isEmpty())
                ultimo = nome;
        } else if (const QLayout *dentro = item->layout()) {
            if (rotuloAntes(dentro, alvo, ultimo))
                return true;
        }
    }
    return false;
}

} // namespace

QString TextoDoCampo(const QWidget *controle)
{
    if (auto *e = qobject_cast<const QLineEdit *>(controle))
        return e->text();
    if (auto *c = qobject_cast<const QComboBox *>(controle))
        return c->currentText();
    if (auto *m = qobject_cast<const QPlainTextEdit *>(controle))
        return DataBinding::MemoText(m);
    if (auto *t = qobject_cast<const QTextEdit *>(controle))
        return t->toPlainText();
    if (auto *s = qobject_cast<const SpinEdit *>(controle))
        return s->text();
    return {};
}

void FocaCampo(QWidget *controle)
{
    // Accepts null, so RecusaCampo can be used without a control.
    if (!controle || !controle->isEnabled())
        return;
    // The page that holds it comes to the front.
    for (QWidget *w = controle; w && !w->isWindow(); w = w->parentWidget()) {
        auto *pilha = qobject_cast<QStackedWidget *>(w->parentWidget());
        if (!pilha)
            continue;
        // The stack inside a tab widget is switched through the tab widget, so that its tab bar
        // follows. The climb goes on up to the window, which brings nested pages to the front as
        // well.
        if (auto *abas = qobject_cast<QTabWidget *>(pilha->parentWidget()))
            abas->setCurrentWidget(w);
        else
            pilha->setCurrentWidget(w);
    }
    // A group of choices: its chosen button, else its first one.
    QWidget *alvo = controle;
    // A container that takes no focus itself passes it to a child. A checked button ends the
    // search; otherwise the first enabled child that accepts focus is kept, and with none the
    // container stays the target.
    if (controle->focusPolicy() == Qt::NoFocus) {
        QWidget *primeiro = nullptr;
        for (QWidget *w : controle->findChildren<QWidget *>()) {
            if (w->focusPolicy() == Qt::NoFocus || !w->isEnabled())
                continue;
            if (auto *b = qobject_cast<QAbstractButton *>(w); b && b->isChecked()) {
                primeiro = w;
                break;
            }
            if (!primeiro)
                primeiro = w;
        }
        if (primeiro)
            alvo = primeiro;
    }
    alvo->setFocus(Qt::OtherFocusReason);
}

QString NomeDoCampo(const QWidget *controle)
{
    // `controle` must not be null here.
    const QWidget *pai = controle->parentWidget();
    if (pai) {
        for (const QLabel *l : pai->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
            if (l->buddy() == controle && !nomeDoRotulo(l).isEmpty())
                return nomeDoRotulo(l);
    }
    // Climbs from the control to the panels around it, since a form row may hold the panel rather
    // than the edit.
    for (const QWidget *w = controle; w && !w->isWindow(); w = w->parentWidget())
        if (const QString nome = rotuloDaLinha(w); !nome.isEmpty())
            return nome;
    QString ultimo;
    if (pai && pai->layout() && rotuloAntes(pai->layout(), controle, ultimo) && !ultimo.isEmpty())
        return ultimo;
    return DataBinding::BoundField(controle);
}

void RecusaCampo(QWidget *controle, const QString &texto)
{
    // The focus is set after the call for the box, so the field is the last to receive it.
    MessageService::show(
        {texto, QStringLiteral("Atenção"), MsgIcon::Warning, mbOK, mrOk, {}, controle ? controle->window() : nullptr});
    FocaCampo(controle);
}

bool CamposLegiveis(QWidget *form, const QString &marca, const std::function<QString(const QWidget *)> &nome)
{
    if (!form)
        return true;
    for (QWidget *e : form->findChildren<QWidget *>()) {
        // Skips disabled controls, those holding no number, date or text of a column, and those
        // whose content is readable.
        if (!e->isEnabled() ||
            !(DataBinding::HoldsNumber(e) || DataBinding::HoldsDate(e) || DataBinding::HoldsText(e)) ||
            DataBinding::Readable(e))
            continue;
        RecusaCampo(e, DataBinding::RefusalText(e, nome ? nome(e) : NomeDoCampo(e), marca));
        return false;
    }
    return true;
}

bool TextosCabem(const QList<QWidget *> &controles, const QString &marca, QString (*fora)(QStringView))
{
    for (QWidget *c : controles) {
        // `fora` gets a view of a temporary text that lives only during this call, so it must not
        // keep the view. Unlike CamposLegiveis, this loop checks disabled controls too.
        const QString caractere = fora(TextoDoCampo(c));
        if (caractere.isEmpty())
            continue;
        RecusaCampo(c, Win1252::OutsideMessage(NomeDoCampo(c), caractere, marca));
        return false;
    }
    return true;
}
