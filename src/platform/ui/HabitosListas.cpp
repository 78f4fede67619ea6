#include "platform/ui/HabitosListas.h"

#include "platform/ui/AbasAoLado.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/HabitosFoco.h"
#include "platform/ui/HabitosTeclas.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QEvent>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>

namespace {

using habitos::alvoDoFoco;
using habitos::dialogoDoQt;

// ---------------------------------------------------------------------------
// An open cell editor written before a press takes the focus from it.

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
// Keys typed on a grid cell that does not take them.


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

// ---------------------------------------------------------------------------
// Tab in lists and grids: the keyboard leaves every one of them.

// The list or grid that `w` is or stands in (a cell editor, or a part of
// one); none for the lists of popups (a combo box's, a completer's), for a
// calendar's table of days and inside Qt's own dialogs, which keep their
// keys.
QAbstractItemView *listaDoControle(QWidget *w)
{
    QAbstractItemView *vista = nullptr;
    for (QWidget *p = w; p && !vista; p = p->isWindow() ? nullptr : p->parentWidget())
        vista = qobject_cast<QAbstractItemView *>(p);
    if (!vista || vista->window()->windowType() == Qt::Popup ||
        qobject_cast<QCalendarWidget *>(vista->parentWidget()))
        return nullptr;
    if (auto *d = qobject_cast<QDialog *>(vista->window()); d && dialogoDoQt(d))
        return nullptr;
    return vista;
}

// Whether the clerk edits the cells of `vista` now: a grid with edit
// triggers whose current row (the first, when none is current) has a cell
// shown that takes an editor. Any other view (a read-only grid, a list, a
// tree) is a list; a grid the program makes editable (an entry form's
// Alterar) is a grid from then on.
bool gradeEditavel(const QAbstractItemView *vista)
{
    const auto *grade = qobject_cast<const QTableView *>(vista);
    const QAbstractItemModel *modelo = vista->model();
    if (!grade || !modelo || vista->editTriggers() == QAbstractItemView::NoEditTriggers)
        return false;
    const QModelIndex raiz = vista->rootIndex();
    const int linha = vista->currentIndex().isValid() ? vista->currentIndex().row() : 0;
    if (linha >= modelo->rowCount(raiz))
        return false;
    for (int c = 0; c < modelo->columnCount(raiz); ++c)
        if (!grade->isColumnHidden(c) && (modelo->flags(modelo->index(linha, c, raiz)) & Qt::ItemIsEditable))
            return true;
    return false;
}

// Whether the current cell of `grade` is its last one shown (`adiante`) or
// its first: where Tab would wrap around to the other end.
bool naPontaDaGrade(const QTableView *grade, bool adiante)
{
    const QModelIndex atual = grade->currentIndex();
    if (!atual.isValid())
        return false;
    auto ponta = [adiante](const QHeaderView *h) {
        for (int i = 0; i < h->count(); ++i) {
            const int logico = h->logicalIndex(adiante ? h->count() - 1 - i : i);
            if (!h->isSectionHidden(logico))
                return logico;
        }
        return -1;
    };
    return atual.row() == ponta(grade->verticalHeader()) && atual.column() == ponta(grade->horizontalHeader());
}

// Qt's own way of moving the focus from a widget to the next control of its
// window (`adiante`) or to the one before, as Tab does.
class FocoSeguinte : public QWidget {
public:
    static bool move(QWidget *w, bool adiante)
    {
        using Move = bool (QWidget::*)(bool);
        const Move move = &FocoSeguinte::focusNextPrevChild;
        return (w->*move)(adiante);
    }
};

// The focus taken from `vista` (or from its open cell editor, written first
// as leaving it does) to the next control of its window, or to the one
// before. A value its cell refuses keeps the editor and the focus.
void saiDaLista(QAbstractItemView *vista, bool adiante)
{
    if (!fechaEditores(vista->window(), nullptr))
        return;
    const Qt::FocusReason razao = adiante ? Qt::TabFocusReason : Qt::BacktabFocusReason;
    if (vista->window()->focusWidget() != vista)
        vista->setFocus(razao);
    const QPointer<QAbstractItemView> viva(vista);
    const bool navega = vista->tabKeyNavigation();
    vista->setTabKeyNavigation(false);
    FocoSeguinte::move(vista, adiante);
    if (viva)
        vista->setTabKeyNavigation(navega);
}

// The page control that holds `w` in its window; none.
QTabWidget *paginasDe(const QWidget *w)
{
    for (QWidget *p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (auto *paginas = qobject_cast<QTabWidget *>(p))
            return paginas;
    return nullptr;
}

// Turns the pages of `abas` by `passo` (1 on, -1 back) to the next page
// shown and enabled: going round from the last one to the first (`volta`),
// or stopping there.
void viraPagina(QTabBar *abas, int passo, bool volta)
{
    const int n = abas->count();
    for (int i = 1; i < n; ++i) {
        int pagina = abas->currentIndex() + passo * i;
        if (volta)
            pagina = (pagina % n + n) % n;
        else if (pagina < 0 || pagina >= n)
            return;
        if (abas->isTabVisible(pagina) && abas->isTabEnabled(pagina)) {
            abas->setCurrentIndex(pagina);
            return;
        }
    }
}

// Tab, Shift+Tab and the same with Ctrl on a list or grid, or on the cell
// editor open in it. A list passes Tab and Shift+Tab on to the next or
// previous control, as a read-only list of the suite does, and so does
// Ctrl+Tab, but in a page control, whose page it turns (to the next one
// shown, also in a child window of the main window's area, whose own
// Ctrl+Tab would take the key). A grid
// whose cells the clerk edits keeps Tab and Shift+Tab for moving between
// its cells (and its editors), except past its last cell or before its
// first, where they leave it; Ctrl+Tab and Ctrl+Shift+Tab leave it from any
// cell. True when the key was dealt with here.
bool tabNaLista(QWidget *w, QEvent *e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const auto *k = static_cast<QKeyEvent *>(e);
    const Qt::KeyboardModifiers mod = k->modifiers() & ~Qt::KeypadModifier;
    if ((k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab) || (mod & (Qt::AltModifier | Qt::MetaModifier)))
        return false;
    QAbstractItemView *vista = listaDoControle(w);
    if (!vista)
        return false;
    const bool adiante = k->key() == Qt::Key_Tab && !(mod & Qt::ShiftModifier);
    const bool ctrl = mod & Qt::ControlModifier;
    if (!gradeEditavel(vista)) {
        vista->setTabKeyNavigation(false);
        if (!ctrl || w != vista)
            return false;
        if (QTabWidget *paginas = paginasDe(vista))
            viraPagina(paginas->tabBar(), adiante ? 1 : -1, true);
        else
            saiDaLista(vista, adiante);
        return true;
    }
    vista->setTabKeyNavigation(true);
    if (!ctrl && !naPontaDaGrade(static_cast<QTableView *>(vista), adiante))
        return false;
    saiDaLista(vista, adiante);
    return true;
}

// The arrows on the tabs of a page control, and Ctrl+Tab or Ctrl+Shift+Tab
// in it, turn it only to a page it shows: Qt turns it also to a page whose
// tab the program hid (a developer's page), where the clerk would be
// stranded. The arrows stop at the last tab shown, Ctrl+Tab goes round. On
// tabs in a column at a side, Up and Down turn the pages as Left and Right
// do (Qt's tab bar knows only Left and Right). A page control with its tabs
// on top and none hidden is left to Qt. True when the key was dealt with
// here.
bool paginaEscondida(QWidget *w, QEvent *e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const auto *k = static_cast<QKeyEvent *>(e);
    const Qt::KeyboardModifiers mod = k->modifiers() & ~Qt::KeypadModifier;
    QTabBar *abas = qobject_cast<QTabBar *>(w);
    int passo = 0;
    bool volta = false;
    bool deLado = false;
    if (abas && mod == Qt::NoModifier) {
        deLado = AbasDeLado(abas->shape());
        const int ltr = abas->isRightToLeft() ? -1 : 1;
        if (k->key() == Qt::Key_Left || k->key() == Qt::Key_Right)
            passo = k->key() == Qt::Key_Right ? ltr : -ltr;
        else if (deLado && (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down))
            passo = k->key() == Qt::Key_Down ? 1 : -1;
    } else if (auto *paginas = qobject_cast<QTabWidget *>(w);
               paginas && (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) &&
               (mod & Qt::ControlModifier) && !(mod & (Qt::AltModifier | Qt::MetaModifier))) {
        abas = paginas->tabBar();
        passo = k->key() == Qt::Key_Backtab || (mod & Qt::ShiftModifier) ? -1 : 1;
        volta = true;
    }
    if (!abas || !passo)
        return false;
    const int n = abas->count();
    bool escondida = false;
    for (int i = 0; i < n && !escondida; ++i)
        escondida = !abas->isTabVisible(i);
    if (!escondida && !deLado)
        return false;
    viraPagina(abas, passo, volta);
    return true;
}

// A memo (a multi-line text) passes Tab and Shift+Tab on to the next or
// previous control, as the suite's memos do, rather than typing a tab into
// the text: the clerk types one with Ctrl+Tab, except in a page control,
// which turns its page with it. Set on the memo as it is made ready (Polish);
// Qt's own dialogs keep theirs. True when the key was dealt with here.
bool tabNoMemo(QWidget *w, QEvent *e)
{
    auto *texto = qobject_cast<QPlainTextEdit *>(w);
    auto *rico = qobject_cast<QTextEdit *>(w);
    if (!texto && !rico)
        return false;
    if (auto *d = qobject_cast<QDialog *>(w->window()); d && dialogoDoQt(d))
        return false;
    if (e->type() == QEvent::Polish) {
        if (texto)
            texto->setTabChangesFocus(true);
        else
            rico->setTabChangesFocus(true);
        return false;
    }
    if (e->type() != QEvent::KeyPress)
        return false;
    const auto *k = static_cast<QKeyEvent *>(e);
    if (k->key() != Qt::Key_Tab || (k->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier ||
        (texto ? texto->isReadOnly() : rico->isReadOnly()))
        return false;
    if (paginasDe(w))
        return false;
    if (texto)
        texto->insertPlainText(QStringLiteral("\t"));
    else
        rico->insertPlainText(QStringLiteral("\t"));
    return true;
}

// ---------------------------------------------------------------------------
// Lists the clerk types into: an item is found by its very letters.

// An editable combo box looks what is typed up among its items as its
// completer matches (when the edit is left, its list opened, the window
// left, Return pressed) and takes the item found as picked; Qt's completer
// matches without regard to letter case, so "s" shown or typed became the
// item "S". Made to match letter for letter, a text the clerk did not pick
// keeps its letters, and one that is an item as written is still found.
// Set when the box is polished, and again when it gets the focus (a box
// made editable later has a new completer).
void itensPelasLetras(QWidget *w, const QEvent *e)
{
    if (e->type() != QEvent::Polish && e->type() != QEvent::FocusIn)
        return;
    auto *lista = qobject_cast<QComboBox *>(w);
    if (!lista || !lista->isEditable() || !lista->completer())
        return;
    if (lista->completer()->caseSensitivity() != Qt::CaseSensitive)
        lista->completer()->setCaseSensitivity(Qt::CaseSensitive);
}

// ---------------------------------------------------------------------------
// A list opened over a value that is none of its items.

// The combo box whose open list `w` is; none.
QComboBox *caixaDaLista(QWidget *w)
{
    auto *vista = qobject_cast<QAbstractItemView *>(w);
    QWidget *janela = vista ? vista->window() : nullptr;
    auto *caixa = janela && janela->windowType() == Qt::Popup ? qobject_cast<QComboBox *>(janela->parentWidget())
                                                              : nullptr;
    return caixa && caixa->view() == vista ? caixa : nullptr;
}

// The item that is the value of `caixa`, letter for letter: an editable
// box's text, a fixed box's item; -1 when its value is none of its items
// (also a fixed box with no item chosen).
int itemDoValor(const QComboBox *caixa)
{
    const int atual = caixa->currentIndex();
    if (!caixa->isEditable())
        return atual;
    const QString texto = caixa->currentText();
    if (atual >= 0 && caixa->itemText(atual) == texto)
        return atual;
    return caixa->findText(texto, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

// A combo box's list opens on the item that is its value, and on none when
// its value is none of its items: Qt would put its cursor on the box's
// current item though the text typed differs, or on the first item (a
// blank one, say) when there is no current item, and Return would pick it.
// With no item current, Return closes the list and the value stays; an item
// reached by the arrows (from the first one), a letter or the mouse is
// picked as ever. Alt+Up closes an open list as Alt+Down does, where Qt
// would move its cursor. True when the key was dealt with here.
bool listaAbertaNoValor(QWidget *w, QEvent *e)
{
    if (e->type() != QEvent::FocusIn && e->type() != QEvent::KeyPress)
        return false;
    QComboBox *caixa = caixaDaLista(w);
    if (!caixa)
        return false;
    QAbstractItemView *vista = caixa->view();
    if (e->type() == QEvent::FocusIn) {
        // Set as the list takes the focus, before it handles it: a list
        // given the focus with no current item goes to its first one,
        // unless its current item was set, to none as well.
        const int item = itemDoValor(caixa);
        const QModelIndex valor =
            item < 0 ? QModelIndex() : caixa->model()->index(item, caixa->modelColumn(), caixa->rootModelIndex());
        if (vista->currentIndex() != valor || !valor.isValid()) {
            vista->setCurrentIndex(valor);
            if (!valor.isValid())
                vista->clearSelection();
        }
        return false;
    }
    const auto *k = static_cast<QKeyEvent *>(e);
    const Qt::KeyboardModifiers mod = k->modifiers() & ~Qt::KeypadModifier;
    const bool fecha = (k->key() == Qt::Key_Up && mod == Qt::AltModifier) ||
                       ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !vista->currentIndex().isValid());
    if (!fecha)
        return false;
    caixa->hidePopup();
    return true;
}

} // namespace

bool habitos::teclaNaLista(QWidget *w, QEvent *e)
{
    itensPelasLetras(w, e);
    return listaAbertaNoValor(w, e) || teclaNaGrade(w, e) || tabNaLista(w, e) || paginaEscondida(w, e) ||
           tabNoMemo(w, e);
}

bool habitos::editorAbertoRetem(QWidget *w, QEvent *e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // A refused value keeps its editor: the press does nothing more.
        if (QWidget *alvo = focoDoClique(w);
            alvo && (editorRetemFoco(w->window(), alvo) || !fechaEditores(w->window(), alvo)))
            return true;
        return false;
    case QEvent::Shortcut:
        return qobject_cast<QAbstractButton *>(w) && !fechaEditores(w->window(), w);
    default:
        return false;
    }
}
