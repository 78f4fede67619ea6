// Form, grid and key routines of the shared unit (declared in Funcoes.h).
#include "app/Funcoes.h"
#include "app/ui/FuncoesForm.h"

#include "platform/ClientDataSet.h"
#include "platform/ui/DataBinding.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DataSetModel.h"
#include "platform/DataSource.h"
#include "platform/IniFile.h"
#include "platform/MessageService.h"
#include "platform/Win1252.h"
#include "app/BaseDados.h"
#include "app/uAppException.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>

// An error of the program's own Exception class gives its text as a QString; any other is read
// through what() as UTF-8. It can be called before the application-wide handler exists, because
// frmAppException is tested at the time of the call.
void ErroNaoTratado(const std::exception &e)
{
    if (frmAppException) {
        frmAppException->AppException(nullptr, e);
        return;
    }
    if (auto *ex = dynamic_cast<const Exception *>(&e))
        MessageService::error(ex->message());
    else
        MessageService::error(QString::fromUtf8(e.what()));
}

void PrimeiraExibicao(const QShowEvent *e, bool &feita, const std::function<void()> &abertura)
{
    // The window system's show events (spontaneous) follow the program's
    // first one, never precede it.
    if (feita || e->spontaneous())
        return;
    // Set before abertura runs, so a show event that arrives while it is still working, or after
    // it has thrown, does not start it again. A failed opening is reported once and not retried.
    feita = true;
    try {
        abertura();
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
}

bool ConexaoPronta()
{
    if (!DM)
        return true;
    try {
        // RDB$DATABASE is Firebird's one-row system table, so the probe needs none of the
        // program's own tables; what counts is whether Exec throws.
        DM->Conexao.Exec(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
        return true;
    } catch (const std::exception &e) {
        ErroNaoTratado(e);
        return false;
    }
}

// The font is read after the label has its parent, so the enlargement starts from the inherited
// font: 9 points become 12. The parent owns the label.
QLabel *RotuloTitulo(const QString &texto, QWidget *pai)
{
    auto *titulo = new QLabel(texto, pai);
    titulo->setObjectName(QStringLiteral("LabTitulo"));
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    titulo->setFont(f);
    return titulo;
}

// A property that was not set yields an invalid QVariant, whose toInt() is 0, and a null widget
// gives the same 0; callers cannot tell either from an explicit tag 0.
int Tag(const QWidget *w)
{
    return w ? w->property("Tag").toInt() : 0;
}

void SetTag(QWidget *w, int tag)
{
    if (w)
        w->setProperty("Tag", tag);
}

namespace {

// Both colours are read from the application palette at the time of the call, so a changed theme
// is followed, and from its Active group, so that the greyed disabled shades do not come in.
QColor corJanela() { return QApplication::palette().color(QPalette::Active, QPalette::Base); }
QColor corFaceBotao() { return QApplication::palette().color(QPalette::Active, QPalette::Button); }

// The background goes into all three colour groups: otherwise the control would fall back to
// another shade when it is disabled or its window loses activation.
void setCor(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    for (auto g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(g, QPalette::Base, c);
    w->setPalette(p);
}

// Disabled or enabled with its colour.
void estado(QWidget *w, bool enabled, const QColor &cor)
{
    w->setEnabled(enabled);
    setCor(w, cor);
}

void limpa(QWidget *w)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->clear();
    else if (auto *m = qobject_cast<QPlainTextEdit *>(w))
        m->clear();
    else if (auto *t = qobject_cast<QTextEdit *>(w))
        t->clear();
}

bool isMemo(QWidget *w) { return qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w); }

bool isConfirmCancel(const QWidget *w)
{
    const QString n = w->objectName().toUpper();
    return n == QLatin1String("BTNOK") || n == QLatin1String("BTNCANCEL");
}

// The form's own widgets: every descendant except the parts of composite
// controls (the editor of a combo or spin box, the buttons of a tab bar or of
// an edit, the widgets of a grid).
QList<QWidget *> controles(QWidget *form)
{
    QList<QWidget *> out;
    const auto all = form->findChildren<QWidget *>();
    for (QWidget *w : all) {
        bool inner = false;
        // The walk stops at form, so what lies around the form does not count. The QLineEdit
        // inside an editable combo box has the combo as its parent and is dropped, while an edit
        // inside a group box is kept.
        for (QWidget *p = w->parentWidget(); p && p != form; p = p->parentWidget())
            if (qobject_cast<QAbstractItemView *>(p) || qobject_cast<QComboBox *>(p) ||
                qobject_cast<QAbstractSpinBox *>(p) || qobject_cast<QTabBar *>(p) || qobject_cast<QLineEdit *>(p)) {
                inner = true;
                break;
            }
        if (!inner)
            out << w;
    }
    return out;
}

// Common body of Desabilita (edicao false) and Abilita (edicao true). A control takes the branch
// of the first class that matches, so the more specific class has to be tested first:
// QDateTimeEdit is a QAbstractSpinBox and would otherwise lose its Tag 99 exemption. Bound
// controls are not emptied, since what they show belongs to the dataset.
void aplica(QWidget *form, bool edicao)
{
    if (!form)
        return;
    const QColor janela = corJanela();
    const QColor cinza = CorCinzaDesabilitado;
    for (QWidget *w : controles(form)) {
        const int tag = Tag(w);
        const bool bound = DataBinding::IsBound(w);
        if (qobject_cast<DateEdit *>(w)) {
            // As a date box: never cleared here.
            if (edicao && tag == 99)
                continue;
            estado(w, edicao, edicao ? janela : cinza);
        } else if (auto *e = qobject_cast<QLineEdit *>(w)) {
            if (bound) {
                // In edit state a bound edit with Tag 99 matches neither test and keeps what it
                // had: disabled and grey, if Desabilita ran before.
                if (!edicao)
                    estado(w, false, cinza);
                else if (tag != 99)
                    estado(w, true, janela);
            } else if (!e->inputMask().isEmpty()) {
                estado(w, edicao, edicao ? janela : cinza);
                limpa(w);
            } else {
                // Tag 99 protects a plain edit just on the way into edit state; Desabilita still
                // greys and empties it.
                if (edicao && tag == 99)
                    continue;
                estado(w, edicao, edicao ? janela : cinza);
                limpa(w);
            }
        } else if (isMemo(w)) {
            if (bound) {
                estado(w, edicao, edicao ? janela : cinza);
            } else {
                // Here Tag 99 exempts the memo in both states, text included, unlike the plain
                // edit above.
                if (tag == 99)
                    continue;
                estado(w, edicao, edicao ? janela : cinza);
                limpa(w);
            }
        } else if (auto *c = qobject_cast<QComboBox *>(w)) {
            estado(w, edicao, edicao ? janela : cinza);
            // Index -1 removes the selection. This happens on leaving edit state; entering it
            // keeps the item chosen before.
            if (!bound && !edicao)
                c->setCurrentIndex(-1);
        } else if (qobject_cast<QCheckBox *>(w) || qobject_cast<QToolButton *>(w)) {
            w->setEnabled(edicao);
        } else if (qobject_cast<QGroupBox *>(w)) {
            // An unbound group box is a mere frame, and disabling it would disable the controls
            // inside along with it.
            if (bound)
                w->setEnabled(edicao);
        } else if (qobject_cast<QDateTimeEdit *>(w)) {
            if (edicao && tag == 99)
                continue;
            estado(w, edicao, edicao ? janela : cinza);
        } else if (qobject_cast<QAbstractSpinBox *>(w)) {
            estado(w, edicao, edicao ? janela : cinza);
        } else if (qobject_cast<QAbstractItemView *>(w)) {
            // Grid in use: $E6EFEF; not in use: button face; Tag 55 swaps them.
            const QColor emUso = tag == 55 ? corFaceBotao() : CorGradeImpar;
            const QColor parado = tag == 55 ? CorGradeImpar : corFaceBotao();
            // While browsing, a grid is enabled and gets emUso; while editing it is disabled and
            // gets parado. Tag 2 turns that round: disabled with the button face while browsing,
            // enabled with CorGradeImpar while editing. A tag holds one number, so a grid cannot
            // combine this with the colour swap of Tag 55.
            if (!edicao) {
                if (tag == 2)
                    estado(w, false, corFaceBotao());
                else
                    estado(w, true, emUso);
            } else {
                if (tag == 77)
                    continue;
                if (tag == 2)
                    estado(w, true, CorGradeImpar);
                else
                    estado(w, false, parado);
            }
        } else if (qobject_cast<QPushButton *>(w)) {
            // Confirm/cancel buttons are usable while editing, the others
            // while browsing; Tag 2 inverts either.
            bool usable = isConfirmCancel(w) ? edicao : !edicao;
            // For example, "BtnOk" with tag 0 is enabled in edit state and disabled in browse
            // state; with Tag 2 it is the reverse.
            if (tag == 2)
                usable = !usable;
            w->setEnabled(usable);
        }
    }
}

} // namespace

void Desabilita(QWidget *form) { aplica(form, false); }

void Abilita(QWidget *form) { aplica(form, true); }

// ---------------------------------------------------------------------------
// Grid sort

void ORDENA_GRID(ClientDataSet *cds, DataSource *ds, const QString &coluna)
{
    Q_UNUSED(cds);
    if (!ds || !ds->DataSet() || !ds->DataSet()->Active() || coluna.isEmpty())
        return;
    ClientDataSet &d = *ds->DataSet();
    const QString asc = QStringLiteral("idx") + coluna + QStringLiteral("Asc");
    const QString dec = QStringLiteral("idx") + coluna + QStringLiteral("Dec");
    // Replaces whatever indexes the table has with the pair for coluna and selects the ascending
    // one. The active index and field order are let go first, because the definitions they may
    // rest on are about to be cleared.
    auto define = [&] {
        d.SetIndexName(QString());
        d.SetIndexFieldNames(QString());
        d.IndexDefs().clear();
        d.AddIndex(asc, coluna);
        d.AddIndex(dec, coluna, coluna);
        d.SetIndexName(asc);
    };

    // With "NOME", the first click creates idxNOMEAsc and idxNOMEDec and selects the first, the
    // second click selects idxNOMEDec, the third idxNOMEAsc again. A click on "CODIGO" then finds
    // the active index on another field and rebuilds the pair.
    if (d.IndexDefs().isEmpty()) {
        // Has to be read before define() clears the field order. If the table is already ordered
        // by coluna, the click goes straight on to the descending index.
        const bool mesmoCampo = d.IndexFieldNames().compare(coluna, Qt::CaseInsensitive) == 0;
        define();
        if (mesmoCampo)
            d.SetIndexName(dec);
    } else {
        const IndexDef *atual = nullptr;
        for (const IndexDef &i : d.IndexDefs())
            if (!d.IndexName().isEmpty() && i.name.compare(d.IndexName(), Qt::CaseInsensitive) == 0)
                atual = &i;
        // atual points into the list that define() empties, so it must not be used after that
        // call. Having no active index, or one not among the definitions, counts as a different
        // column.
        if (!atual || atual->fields.compare(coluna, Qt::CaseInsensitive) != 0)
            define();
        else if (d.IndexName().compare(asc, Qt::CaseInsensitive) == 0)
            d.SetIndexName(dec);
        else
            d.SetIndexName(asc);
    }
    d.First();
    ds->DataChanged();
}

// To be called once for a grid: a second connection would run ORDENA_GRID twice for one click and
// flip the direction again. The connection ends with the header or the model, whichever goes
// first, so the captured pointers are not used after that. An empty ordenavel admits all fields.
void LigaOrdenacao(QTableView *grid, DataSetModel *model, std::function<bool(const QString &campo)> ordenavel)
{
    QHeaderView *h = grid->horizontalHeader();
    h->setSectionsClickable(true);
    QObject::connect(h, &QHeaderView::sectionClicked, model, [grid, model, ordenavel](int section) {
        DataSource *ds = model->Source();
        const QString campo = model->FieldName(section);
        if (!ds || campo.isEmpty() || (ordenavel && !ordenavel(campo)))
            return;
        try {
            ORDENA_GRID(ds->DataSet(), ds, campo);
        } catch (const std::exception &e) {
            ErroNaoTratado(e);
            return;
        }
        // ORDENA_GRID may have returned without sorting, so the state is read back from the table.
        // The arrow is set just for an active index with the "idx" prefix, and the "Dec" ending
        // decides its direction.
        ClientDataSet *d = ds->DataSet();
        if (d && d->Active() && d->IndexName().startsWith(QStringLiteral("idx"), Qt::CaseInsensitive)) {
            grid->horizontalHeader()->setSortIndicatorShown(true);
            grid->horizontalHeader()->setSortIndicator(
                section, d->IndexName().endsWith(QStringLiteral("Dec"), Qt::CaseInsensitive) ? Qt::DescendingOrder
                                                                                             : Qt::AscendingOrder);
        }
    });
}

void PintaGrade(QTableView *grid, DataSetModel *model)
{
    model->SetRowColors(CorGradeImpar, CorGradePar);
    model->SetTextColor(Qt::black);
    QPalette p = grid->palette();
    // The Disabled group is left out, so a grid switched off by aplica keeps the selection colours
    // it had for that state.
    for (auto g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::Highlight, CorGradeSelecao);
        p.setColor(g, QPalette::HighlightedText, Qt::black);
    }
    grid->setPalette(p);
}

// With a font 15 high a row takes 21, so five rows are 105; with a frame of 2 x 1, captions of 25
// and a scroll bar of 16 the minimum height becomes 148.
void MostraLinhas(QTableView *grid, int linhas)
{
    const int linha = grid->fontMetrics().height() + 6;
    // Rows cannot go below the header's minimum section size, so that limit is lowered first; qMin
    // keeps one that is already small enough.
    grid->verticalHeader()->setMinimumSectionSize(qMin(grid->verticalHeader()->minimumSectionSize(), linha));
    grid->verticalHeader()->setDefaultSectionSize(linha);
    const int moldura = 2 * grid->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, grid);
    // isHidden() tells whether the header was hidden on purpose; isVisible() would also be false
    // while the window has not been shown yet.
    const int titulos = grid->horizontalHeader()->isHidden() ? 0 : grid->horizontalHeader()->sizeHint().height();
    const int barra = grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
    grid->setMinimumHeight(moldura + titulos + linhas * linha + barra);
}

void Maiusculas(QLineEdit *edit)
{
    // textEdited comes from typing and not from setText, so the replacement does not call this
    // again and text set by the program keeps its case. setText puts the cursor at the end and
    // drops the undo history, hence the saved position and the test for a real change.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &t) {
        const QString u = t.toUpper();
        if (u != t) {
            const int pos = edit->cursorPosition();
            edit->setText(u);
            edit->setCursorPosition(pos);
        }
    });
}

// ---------------------------------------------------------------------------
// Enter and arrow keys

namespace {

// The control that Tab (adiante) or Shift+Tab reaches from `de` in its
// window: the next one in the focus chain that takes the focus by Tab, is
// enabled and shown, and is not a part of `de` itself.
QWidget *vizinhoNaOrdem(QWidget *de, bool adiante)
{
    // The focus chain is a ring: getting back to de means that nothing else qualifies, and the
    // result is null. Widgets that hand their focus to a proxy are passed over, as are the inner
    // parts of de, which would keep the focus inside the same control.
    QWidget *janela = de->window();
    for (QWidget *w = adiante ? de->nextInFocusChain() : de->previousInFocusChain(); w && w != de;
         w = adiante ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || w->focusProxy() || !w->isEnabled() ||
            w->window() != janela || !w->isVisibleTo(janela) || de->isAncestorOf(w))
            continue;
        return w;
    }
    return nullptr;
}

// The date box a key went to: the box itself or its inner editor.
QDateTimeEdit *caixaDeData(QWidget *w)
{
    if (auto *d = qobject_cast<QDateTimeEdit *>(w))
        return d;
    return w ? qobject_cast<QDateTimeEdit *>(w->parentWidget()) : nullptr;
}

// One instance per form watches the controls that NavegaComEnter registers and turns their keys
// into focus moves. Returning true swallows the key, false lets the control handle it.
class NavegacaoTeclado : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        if (ev->type() != QEvent::KeyPress)
            return false;
        auto *k = static_cast<QKeyEvent *>(ev);
        auto *w = qobject_cast<QWidget *>(obj);
        if (!w)
            return false;
        // Keys of the numeric pad carry KeypadModifier; without masking it out, the pad's Enter
        // would fail the NoModifier tests.
        const Qt::KeyboardModifiers mod = k->modifiers() & ~Qt::KeypadModifier;
        const bool tab = mod == Qt::NoModifier && k->key() == Qt::Key_Tab;
        const bool backtab =
            k->key() == Qt::Key_Backtab || (mod == Qt::ShiftModifier && k->key() == Qt::Key_Tab);
        QDateTimeEdit *data = caixaDeData(w);
        // A date box moves through its day, month and year on Tab, and does
        // not move at all while empty: here Tab leaves it at once.
        if (data && (tab || backtab))
            return sai(data, tab ? 1 : -1);
        if (mod != Qt::NoModifier)
            return false;
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Set by NavegaComEnter: true for edits and date boxes, false for the likes of combo and
        // number boxes, where the arrows have to go on changing the value.
        const bool setas = w->property("NavegaSetas").toBool();
        int direcao = 0;
        if (enter || (setas && k->key() == Qt::Key_Down))
            direcao = 1;
        else if (setas && k->key() == Qt::Key_Up)
            direcao = -1;
        if (!direcao)
            return false;
        // With the list open, Enter picks the highlighted item, so the key stays with the combo
        // box.
        if (auto *c = qobject_cast<QComboBox *>(w); c && c->view() && c->view()->isVisible())
            return false;
        if (data)
            return sai(data, direcao);
        // The control receives a Tab in place of the pressed key, so its own Tab handling applies.
        // The made-up event passes through this filter as well and is let through: a plain Tab
        // gives direcao 0, a Backtab carries Shift. sendEvent is synchronous, so an event on the
        // stack is enough.
        QKeyEvent tabEvento(QEvent::KeyPress, direcao > 0 ? Qt::Key_Tab : Qt::Key_Backtab,
                            direcao > 0 ? Qt::NoModifier : Qt::ShiftModifier);
        QCoreApplication::sendEvent(w, &tabEvento);
        return true;
    }

private:
    static bool sai(QWidget *de, int direcao)
    {
        // Without a neighbour the focus stays, yet the key is still swallowed, or the date box
        // would act on it itself. The Tab focus reason makes a plain line edit select its text, as
        // a real Tab does.
        if (QWidget *para = vizinhoNaOrdem(de, direcao > 0))
            para->setFocus(direcao > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
};

} // namespace

void NavegaComEnter(QWidget *form)
{
    if (!form)
        return;
    static const char *const kNome = "__NavegacaoTeclado";
    // A second call, for instance after controls were added, finds the filter by name and reuses
    // it; Qt does not register the same filter object twice on a control. The form owns the
    // filter.
    auto *filtro = form->findChild<QObject *>(QString::fromLatin1(kNome), Qt::FindDirectChildrenOnly);
    if (!filtro) {
        filtro = new NavegacaoTeclado(form);
        filtro->setObjectName(QString::fromLatin1(kNome));
    }
    for (QWidget *w : controles(form)) {
        // Picker buttons ("...") are clicked, never reached by Enter or Tab.
        if (qobject_cast<QToolButton *>(w)) {
            w->setFocusPolicy(Qt::NoFocus);
            continue;
        }
        // A memo keeps its Enter for new lines; Tab leaves it.
        if (auto *m = qobject_cast<QPlainTextEdit *>(w))
            m->setTabChangesFocus(true);
        else if (auto *t = qobject_cast<QTextEdit *>(w))
            t->setTabChangesFocus(true);
        // A date box is also a QAbstractSpinBox and matches both tests; edit decides whether it
        // gets the arrow keys. Controls that match neither, push buttons and memos among them,
        // keep their Enter.
        const bool edit = qobject_cast<QLineEdit *>(w) || qobject_cast<QDateTimeEdit *>(w);
        const bool outro = qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w) ||
                           qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w) ||
                           qobject_cast<QTabBar *>(w);
        if (!edit && !outro)
            continue;
        w->setProperty("NavegaSetas", edit);
        w->installEventFilter(filtro);
        // Inner editors of combo and spin boxes get the keys first.
        for (QLineEdit *inner : w->findChildren<QLineEdit *>()) {
            // controles() leaves these editors out, and eventFilter reads the property from the
            // widget that got the key, so they need both the property and the filter themselves.
            inner->setProperty("NavegaSetas", edit);
            inner->installEventFilter(filtro);
        }
    }
}

// The walk goes past window borders: a dialog whose parent is janela or one of its children
// belongs to it too. A null or non-widget object gives false.
bool PertenceAJanela(const QWidget *janela, const QObject *o)
{
    for (const QWidget *w = qobject_cast<const QWidget *>(o); w; w = w->parentWidget())
        if (w == janela)
            return true;
    return false;
}

bool RetidoDuranteExecucao(const QWidget *janela, QObject *watched, QEvent *event)
{
    if (!watched->isWidgetType())
        return false;
    auto *w = static_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
        // Input to another top-level window, such as a message box, is not held, because its
        // window() differs.
        return w->window() == janela->window() && !PertenceAJanela(janela, w);
    case QEvent::Close:
        // Returning true stops the event, but a close event starts out accepted and Qt would still
        // close the window; ignore() is what refuses it. When janela is itself the top-level
        // window, its close is not held here.
        if (w == janela->window() && w != janela) {
            event->ignore();
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool PastaGuardavel(IniFile &ini, const QString &pasta, const QString &campo, const QString &desfecho, QWidget *foco)
{
    // An empty result means that the whole name can be written; otherwise it is the character that
    // the message spells out through CharacterName.
    const QString fora = ini.FirstNotHeld(pasta);
    if (fora.isEmpty())
        return true;
    MessageService::show({QStringLiteral("Pasta Não Guardada no Campo ") + campo +
                              QStringLiteral("!!! O caractere ") + Win1252::CharacterName(fora) +
                              QStringLiteral(" do nome da pasta não existe na página de código Windows-1252 do "
                                             "arquivo de configurações ") +
                              QFileInfo(ini.FileName()).fileName() +
                              QStringLiteral(", que por isso não guarda esta pasta. ") + desfecho,
                          QStringLiteral("Atenção"), MsgIcon::Warning, mbOK, mrOk, {},
                          foco ? foco->window() : nullptr});
    if (foco)
        foco->setFocus(Qt::OtherFocusReason);
    return false;
}

QString DesfechoDaReabertura(IniFile &ini, const QString &secao, const QString &chave)
{
    // Read at the time of the call, so it has to run before anything new is written under chave.
    // With C:\Dados kept there, the sentence ends in a pasta "C:\Dados"; a missing or empty entry
    // ends it in o campo vazio.
    const QString guardada = ini.ReadString(secao, chave, QString());
    return QStringLiteral("Ela não fica para a próxima vez: ao abrir de novo, a janela mostrará ") +
           (guardada.isEmpty() ? QStringLiteral("o campo vazio.")
                               : QStringLiteral("a pasta \"") + guardada + QStringLiteral("\"."));
}
