#include "platform/ui/Habitos.h"

#include "platform/ui/DataSetModel.h"
#include "platform/ui/DateEdit.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QColorDialog>
#include <QComboBox>
#include <QCompleter>
#include <QDateTimeEdit>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QFocusEvent>
#include <QFontDialog>
#include <QHash>
#include <QHeaderView>
#include <QInputDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QWindow>

#include <utility>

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
// stranded. The arrows stop at the last tab shown, Ctrl+Tab goes round. A
// page control with no hidden tab is left to Qt. True when the key was
// dealt with here.
bool paginaEscondida(QWidget *w, QEvent *e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const auto *k = static_cast<QKeyEvent *>(e);
    const Qt::KeyboardModifiers mod = k->modifiers() & ~Qt::KeypadModifier;
    QTabBar *abas = qobject_cast<QTabBar *>(w);
    int passo = 0;
    bool volta = false;
    if (abas && mod == Qt::NoModifier) {
        const QTabBar::Shape forma = abas->shape();
        const bool vertical = forma == QTabBar::RoundedWest || forma == QTabBar::RoundedEast ||
                              forma == QTabBar::TriangularWest || forma == QTabBar::TriangularEast;
        const int ltr = !vertical && abas->isRightToLeft() ? -1 : 1;
        if (k->key() == (vertical ? Qt::Key_Up : Qt::Key_Left))
            passo = -ltr;
        else if (k->key() == (vertical ? Qt::Key_Down : Qt::Key_Right))
            passo = ltr;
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
    if (!escondida)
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

class Habitos : public QObject {
public:
    explicit Habitos(QObject *pai) : QObject(pai)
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
        itensPelasLetras(w, e);
        if (escSemEfeito(w, e) || teclaNaGrade(w, e) || enterNoBotao(w, e))
            return true;
        if (tabNaLista(w, e) || paginaEscondida(w, e) || tabNoMemo(w, e))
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
        case QEvent::MouseButtonRelease:
            if (auto *edit = qobject_cast<QLineEdit *>(w);
                edit && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton && !edit->isReadOnly())
                cursorNoClique(edit);
            break;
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
// its own focus after the program disabled the control that had it.
const char *const kGuardaFoco = "habitosGuardaFoco";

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
            return e->type() == QEvent::KeyPress && o->isWidgetType() &&
                   semEfeito(static_cast<QWidget *>(o), static_cast<QKeyEvent *>(e));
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
        QWidget *dono = w;
        while (!dono->isWindow() && dono->parentWidget() && dono->parentWidget()->windowType() != Qt::SubWindow)
            dono = dono->parentWidget();
        dono->setProperty(kGuardaFoco, true);
        dono->setFocus(Qt::OtherFocusReason);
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
    qApp->installEventFilter(new TeclaUmaVez(habitos));
}
