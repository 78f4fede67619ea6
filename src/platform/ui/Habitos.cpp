#include "platform/ui/Habitos.h"

#include "platform/ui/HabitosFoco.h"
#include "platform/ui/HabitosListas.h"
#include "platform/ui/HabitosMascaras.h"
#include "platform/ui/HabitosTeclas.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace {

// Hands every event of a widget to the rules of lists, keys and masked
// fields. The rules of the focus and of a key acting once are filters of
// their own, which see each event first.
class Habitos : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (!o->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(o);
        if (habitos::teclaNaLista(w, e) || habitos::teclaDaJanela(w, e) || habitos::editorAbertoRetem(w, e))
            return true;
        habitos::cliqueNoCampo(w, e);
        return false;
    }
};

} // namespace

void HabitosDaSuite()
{
    static QPointer<Habitos> habitos;
    if (habitos || !qApp)
        return;
    habitos = new Habitos(qApp);
    qApp->installEventFilter(habitos);
    // Installed last, seen first: the focus's rules, then a key's acting
    // once, come before the others.
    habitos::InstalaFocoDosCampos(habitos);
    habitos::InstalaTeclaUmaVez(habitos);
}
