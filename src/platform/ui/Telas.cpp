#include "platform/ui/Telas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QWindow>

#include <algorithm>
#include <utility>

#ifdef QZVQX_XCB
#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace {

const char *const kRolagem = "qzvqx_conteudo_rolavel";

std::function<QMargins(const QWidget *)> &leituraDeMolduras()
{
    static std::function<QMargins(const QWidget *)> leitura;
    return leitura;
}

// Whether the window manager puts a frame around `w`.
bool emoldurada(const QWidget *w)
{
    const Qt::WindowType tipo = w->windowType();
    return (tipo == Qt::Window || tipo == Qt::Dialog) && !(w->windowFlags() & Qt::FramelessWindowHint);
}

// The frames the window manager last put around a window of the program in
// its normal state, and around a maximised one (which keeps the title bar
// and loses the borders).
QMargins g_molduraNormal;
QMargins g_molduraMaximizada;

// Takes note of the frame of `w`, shown on the screen.
void anota(const QWidget *w, const QMargins &m)
{
    if (m.isNull() || !w->windowHandle() || !w->windowHandle()->isExposed())
        return;
    (w->isMaximized() || w->isFullScreen() ? g_molduraMaximizada : g_molduraNormal) = m;
}

// The frame `janela` has, or, until the window manager has framed it, the
// frame it will have: the one the window manager gave the program's other
// windows.
QMargins molduraPrevista(const QWidget *janela)
{
    if (!emoldurada(janela))
        return {};
    const QMargins propria = MolduraDe(janela);
    if (!propria.isNull()) {
        anota(janela, propria);
        return propria;
    }
    for (const QWidget *w : QApplication::topLevelWidgets())
        if (w != janela && w->isVisible() && emoldurada(w))
            anota(w, MolduraDe(w));
    return g_molduraNormal.isNull() ? g_molduraMaximizada : g_molduraNormal;
}

// The screen the window stands on: the one under its middle (a window the
// program placed over another on a second screen is already there before
// the window system knows it), else the window's own.
QScreen *telaDe(const QWidget *janela)
{
    if (QScreen *s = QGuiApplication::screenAt(janela->geometry().center()))
        return s;
    return janela->screen() ? janela->screen() : QGuiApplication::primaryScreen();
}

// Whether a layout holds buttons and spacers only, and one button at least.
bool soBotoes(const QLayout *l)
{
    bool algum = false;
    for (int i = 0; i < l->count(); ++i) {
        QLayoutItem *item = l->itemAt(i);
        if (item->spacerItem())
            continue;
        if (!qobject_cast<QAbstractButton *>(item->widget()))
            return false;
        algum = true;
    }
    return algum;
}

// A button, a button box, a row of buttons, or a panel holding one.
bool deBotoes(QLayoutItem *item)
{
    if (QWidget *w = item->widget())
        return qobject_cast<QAbstractButton *>(w) || qobject_cast<QDialogButtonBox *>(w) ||
               (w->layout() && soBotoes(w->layout()));
    return item->layout() && soBotoes(item->layout());
}

// The last row of a grid, taken out of it when it holds buttons (and
// spacers) only, no item of the rows above reaching into it; its items in a
// row of their own, in the order of their columns.
QLayoutItem *tiraUltimaLinha(QGridLayout *grade)
{
    int ultima = -1;
    for (int i = 0; i < grade->count(); ++i) {
        int linha, coluna, linhas, colunas;
        grade->getItemPosition(i, &linha, &coluna, &linhas, &colunas);
        ultima = qMax(ultima, linha + linhas - 1);
    }
    if (ultima < 1)
        return nullptr;
    QList<QPair<int, int>> daLinha; // column, index
    bool botao = false;
    for (int i = 0; i < grade->count(); ++i) {
        int linha, coluna, linhas, colunas;
        grade->getItemPosition(i, &linha, &coluna, &linhas, &colunas);
        if (linha + linhas - 1 != ultima)
            continue;
        QLayoutItem *item = grade->itemAt(i);
        if (linha != ultima || !(item->spacerItem() || deBotoes(item)))
            return nullptr;
        botao = botao || !item->spacerItem();
        daLinha << qMakePair(coluna, i);
    }
    if (!botao)
        return nullptr;
    QList<QPair<int, QLayoutItem *>> tirados; // column, item
    std::sort(daLinha.begin(), daLinha.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
    for (const auto &[coluna, indice] : daLinha)
        tirados << qMakePair(coluna, grade->takeAt(indice));
    if (tirados.size() == 1)
        return tirados.front().second;
    std::sort(tirados.begin(), tirados.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    auto *linha = new QHBoxLayout;
    linha->setContentsMargins(0, 0, 0, 0);
    for (const auto &[coluna, item] : tirados)
        linha->addItem(item);
    return linha;
}

// The window's row of buttons (confirm, close), taken out of its top layout:
// the last item of its column, or the last row of its grid, when that holds
// buttons only. nullptr when there is none.
QLayoutItem *tiraLinhaDeBotoes(QLayout *raiz)
{
    if (auto *grade = qobject_cast<QGridLayout *>(raiz))
        return tiraUltimaLinha(grade);
    auto *coluna = qobject_cast<QBoxLayout *>(raiz);
    if (!coluna || coluna->count() < 2 ||
        (coluna->direction() != QBoxLayout::TopToBottom && coluna->direction() != QBoxLayout::BottomToTop))
        return nullptr;
    const int ultimo = coluna->count() - 1;
    return deBotoes(coluna->itemAt(ultimo)) ? coluna->takeAt(ultimo) : nullptr;
}

// Scrolls the area `area`, which shows `conteudo` (a scroll area's content,
// a child window of the main window's area), to the control of the content
// that takes the focus by the keyboard or by the program: the least that
// brings the whole control into sight, as far as what holds it shows it;
// one larger than the view, its cursor or current item (Qt's own scrolling
// on Tab shows only those, and only in a scroll area), or else its start.
// Where a mouse press put the focus the clerk pointed (the area stays, and
// the release lands where the press did); where the window's activation or
// a closed popup gives it back, the area stays as the clerk left it.
class RolagemSegueOFoco : public QObject {
public:
    RolagemSegueOFoco(QAbstractScrollArea *area, QWidget *conteudo) : QObject(area), m_area(area), m_conteudo(conteudo)
    {
        qApp->installEventFilter(this);
    }

    void mostra(QWidget *controle)
    {
        if (!m_conteudo || !m_conteudo->isAncestorOf(controle))
            return;
        const QWidget *vista = m_area->viewport();
        // What the control's holders show of it, in the viewport.
        QRect r = controle->rect();
        for (const QWidget *w = controle; w != m_conteudo; w = w->parentWidget()) {
            r.translate(w->pos());
            r &= w->parentWidget()->rect();
        }
        if (r.isEmpty())
            return;
        r.translate(m_conteudo->pos());
        if (r.width() > vista->width() || r.height() > vista->height()) {
            const QRect cursor = controle->inputMethodQuery(Qt::ImCursorRectangle).toRect();
            if (cursor.isValid() && cursor != controle->QWidget::inputMethodQuery(Qt::ImCursorRectangle).toRect())
                r = QRect(controle->mapTo(m_conteudo, cursor.topLeft()) + m_conteudo->pos(), cursor.size());
        }
        // Down to the end of the control, never past its start; with a
        // little of what lies around it where the view has room for that.
        auto rola = [](QScrollBar *barra, int inicio, int fim, int visivel) {
            const int folga = qBound(0, (visivel - (fim - inicio)) / 2, 4);
            int desvio = 0;
            if (inicio - folga < 0)
                desvio = inicio - folga;
            else if (fim + folga > visivel)
                desvio = qMin(inicio - folga, fim + folga - visivel);
            if (desvio != 0)
                barra->setValue(barra->value() + desvio);
        };
        rola(m_area->horizontalScrollBar(), r.left(), r.right() + 1, vista->width());
        rola(m_area->verticalScrollBar(), r.top(), r.bottom() + 1, vista->height());
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::FocusIn || !o->isWidgetType())
            return false;
        const Qt::FocusReason razao = static_cast<QFocusEvent *>(e)->reason();
        if (razao != Qt::MouseFocusReason && razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason)
            mostra(static_cast<QWidget *>(o));
        return false;
    }

private:
    QAbstractScrollArea *m_area;
    QPointer<QWidget> m_conteudo;
};

// The window's layout and every control it holds move into a scroll area
// that becomes the window's content; its row of buttons stays below the
// scroll area, always in sight. The size that shows the content whole.
QSize poeEmRolagem(QWidget *janela)
{
    QLayout *raiz = janela->layout();
    QLayoutItem *botoes = tiraLinhaDeBotoes(raiz);
    auto *conteudo = new QWidget;
    conteudo->setObjectName(QStringLiteral("ConteudoDaJanela"));
    conteudo->setLayout(raiz);
    auto *rolagem = new QScrollArea(janela);
    rolagem->setObjectName(QStringLiteral("RolagemDaJanela"));
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidgetResizable(true);
    rolagem->setWidget(conteudo);
    // Only a holder of the controls: Tab passes it by, as it did before the
    // window scrolled, and the area follows the focus from control to
    // control instead.
    for (QWidget *w : {static_cast<QWidget *>(rolagem), rolagem->viewport(), conteudo})
        w->setFocusPolicy(Qt::NoFocus);
    new RolagemSegueOFoco(rolagem, conteudo);
    auto *l = new QVBoxLayout(janela);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(rolagem, 1);
    QSize inteira = conteudo->sizeHint();
    if (botoes) {
        // The row keeps the margins it had beside the content.
        auto *margem = new QVBoxLayout;
        const QMargins m = raiz->contentsMargins();
        margem->setContentsMargins(m.left(), 0, m.right(), m.bottom());
        if (QLayout *linha = botoes->layout())
            margem->addLayout(linha);
        else
            margem->addItem(botoes);
        l->addLayout(margem);
        const QSize linha = margem->sizeHint();
        inteira = QSize(qMax(inteira.width(), linha.width()),
                        inteira.height() + qMax(0, l->spacing()) + linha.height());
    }
    janela->setProperty(kRolagem, true);
    return inteira;
}

// The top-level widget of a window of the window system.
QWidget *widgetDe(const QWindow *w)
{
    for (QWidget *topo : QApplication::topLevelWidgets())
        if (topo->windowHandle() == w)
            return topo;
    return nullptr;
}

// A dialog the rule fits: every one but the message boxes, which size
// themselves.
bool ajustavel(const QObject *o)
{
    return qobject_cast<const QDialog *>(o) && !qobject_cast<const QMessageBox *>(o);
}

#ifdef QZVQX_XCB
// The window manager's frame under X11, as it tells it in a property of the
// window (left, right, top, bottom), and the changes of that property.

xcb_connection_t *conexaoX11()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atomoDaMoldura(xcb_connection_t *c)
{
    static xcb_atom_t atomo = XCB_ATOM_NONE;
    if (atomo == XCB_ATOM_NONE) {
        static const char nome[] = "_NET_FRAME_EXTENTS";
        if (xcb_intern_atom_reply_t *r =
                xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof nome - 1, nome), nullptr)) {
            atomo = r->atom;
            std::free(r);
        }
    }
    return atomo;
}

// The frame told for the window `id`; none while the window manager has
// told none.
QMargins molduraX11(xcb_connection_t *c, WId id)
{
    QMargins m;
    const xcb_atom_t atomo = atomoDaMoldura(c);
    if (atomo == XCB_ATOM_NONE)
        return m;
    xcb_get_property_reply_t *r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, xcb_window_t(id), atomo, XCB_ATOM_CARDINAL, 0, 4), nullptr);
    if (!r)
        return m;
    if (r->type == XCB_ATOM_CARDINAL && r->format == 32 && xcb_get_property_value_length(r) == 16) {
        const auto *v = static_cast<const quint32 *>(xcb_get_property_value(r));
        m = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
    }
    std::free(r);
    return m;
}

// Calls `aviso` with the window whose frame the window manager has just
// told.
class MolduraAvisada : public QAbstractNativeEventFilter {
public:
    explicit MolduraAvisada(std::function<void(WId)> aviso) : m_aviso(std::move(aviso)) {}

    bool nativeEventFilter(const QByteArray &tipo, void *mensagem, qintptr *) override
    {
        if (tipo != "xcb_generic_event_t")
            return false;
        const auto *e = static_cast<const xcb_generic_event_t *>(mensagem);
        if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *p = reinterpret_cast<const xcb_property_notify_event_t *>(e);
        xcb_connection_t *c = conexaoX11();
        if (c && p->atom == atomoDaMoldura(c) && p->state == XCB_PROPERTY_NEW_VALUE)
            m_aviso(WId(p->window));
        return false;
    }

private:
    std::function<void(WId)> m_aviso;
};
#endif

class AjusteDeDialogos : public QObject {
public:
    explicit AjusteDeDialogos(QObject *pai) : QObject(pai)
    {
#ifdef QZVQX_XCB
        if (conexaoX11()) {
            m_aviso = std::make_unique<MolduraAvisada>([this](WId id) {
                // After the window system has taken the event in.
                QMetaObject::invokeMethod(
                    this,
                    [this, id] {
                        for (const QPointer<QWidget> &w : std::as_const(m_semMoldura))
                            if (w && w->internalWinId() == id)
                                confere(w);
                    },
                    Qt::QueuedConnection);
            });
            qApp->installNativeEventFilter(m_aviso.get());
        }
#endif
    }

    ~AjusteDeDialogos() override
    {
#ifdef QZVQX_XCB
        if (m_aviso && qApp)
            qApp->removeNativeEventFilter(m_aviso.get());
#endif
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::Show:
            // Shown by the program (one the window system restores from
            // minimised comes back where and as large as it was), once the
            // dialog has placed itself: its window, about to be mapped.
            if (!e->spontaneous() && o->isWindowType())
                if (QWidget *w = widgetDe(static_cast<QWindow *>(o)); w && (ajustavel(w) || w->isMaximized()))
                    ajusta(w);
            break;
        case QEvent::Expose:
        case QEvent::WindowActivate:
            if (!m_semMoldura.isEmpty())
                confere(o);
            break;
        case QEvent::Resize:
            // Grown by the program once shown (its content laid out again):
            // fitted again. One the clerk resizes stays as he leaves it.
            if (!e->spontaneous() && !m_ajustando && o->isWidgetType() && static_cast<QWidget *>(o)->isWindow() &&
                static_cast<QWidget *>(o)->isVisible() && ajustavel(o))
                reajusta(static_cast<QWidget *>(o));
            break;
        case QEvent::Hide:
            if (!m_semMoldura.isEmpty() && o->isWidgetType() && !e->spontaneous())
                m_semMoldura.removeAll(static_cast<QWidget *>(o));
            break;
        default:
            break;
        }
        return QObject::eventFilter(o, e);
    }

private:
    void cabe(QWidget *janela)
    {
        const bool antes = m_ajustando;
        m_ajustando = true;
        CabeNaTela(janela);
        m_ajustando = antes;
    }

    void ajusta(QWidget *janela)
    {
        cabe(janela);
        // Fitted to the frame the window manager is expected to give it:
        // fitted again to the frame it gives.
        if (emoldurada(janela) && MolduraDe(janela).isNull() && !m_semMoldura.contains(janela))
            m_semMoldura << janela;
    }

    void reajusta(QWidget *janela)
    {
        if (m_reajustar.contains(janela))
            return;
        m_reajustar << janela;
        QMetaObject::invokeMethod(
            this,
            [this] {
                const QList<QPointer<QWidget>> janelas = std::exchange(m_reajustar, {});
                for (const QPointer<QWidget> &w : janelas)
                    if (w && w->isVisible())
                        cabe(w);
            },
            Qt::QueuedConnection);
    }

    // A window waiting for its frame, now framed (told by the window
    // manager, or on the screen): fitted to the frame it got, once; a window
    // the clerk moves or resizes later stays where he leaves it.
    void confere(QObject *o)
    {
        for (qsizetype i = 0; i < m_semMoldura.size(); ++i) {
            QWidget *janela = m_semMoldura.at(i);
            if (!janela) {
                m_semMoldura.removeAt(i--);
                continue;
            }
            if (janela != o && janela->windowHandle() != o)
                continue;
            if (MolduraDe(janela).isNull())
                return;
            m_semMoldura.removeAt(i);
            cabe(janela);
            return;
        }
    }

    QList<QPointer<QWidget>> m_semMoldura;
    QList<QPointer<QWidget>> m_reajustar;
    bool m_ajustando = false;
#ifdef QZVQX_XCB
    std::unique_ptr<MolduraAvisada> m_aviso;
#endif
};

} // namespace

void CabeNaTela(QWidget *janela)
{
    if (!janela || !janela->isWindow() || janela->isFullScreen() || janela->isMinimized())
        return;
    QScreen *tela = telaDe(janela);
    if (!tela)
        return;
    const QRect area = tela->availableGeometry();
    // The room of the work area inside the window's frame.
    const QMargins moldura = molduraPrevista(janela);
    const QSize cabe = area.size().shrunkBy(moldura);

    if (janela->isMaximized()) {
        // Before it is mapped, the window takes that room: a window manager
        // maximises it over it, and gives it back that size when the clerk
        // restores it; without one nothing else would size the window. A
        // geometry given drops the maximised state, which is given back.
        const QWindow *w = janela->windowHandle();
        if (!w || w->isExposed())
            return;
        const Qt::WindowStates estado = janela->windowState();
        janela->setGeometry(area.marginsRemoved(moldura));
        janela->setWindowState(estado);
        return;
    }

    const QSize precisa = janela->minimumSizeHint().expandedTo(janela->minimumSize());
    if ((precisa.width() > cabe.width() || precisa.height() > cabe.height()) && janela->layout() &&
        !janela->property(kRolagem).toBool()) {
        const QSize antes = janela->size();
        QSize desejado = poeEmRolagem(janela).expandedTo(antes);
        // As large as the screen lets it be, one of a fixed size too, with
        // room for the scroll bar across the side that is cut.
        janela->setMinimumSize(0, 0);
        janela->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        const int barra = janela->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, janela);
        if (desejado.width() > cabe.width())
            desejado.rheight() += barra;
        if (desejado.height() > cabe.height())
            desejado.rwidth() += barra;
        janela->resize(desejado.boundedTo(cabe));
    } else if (janela->width() > cabe.width() || janela->height() > cabe.height()) {
        janela->resize(janela->size().boundedTo(cabe).expandedTo(janela->minimumSize()));
    }

    // Inside the work area with its frame, as far as the window's size
    // allows.
    QRect r = janela->geometry().marginsAdded(moldura);
    if (r.right() > area.right())
        r.moveRight(area.right());
    if (r.bottom() > area.bottom())
        r.moveBottom(area.bottom());
    if (r.left() < area.left())
        r.moveLeft(area.left());
    if (r.top() < area.top())
        r.moveTop(area.top());
    const QPoint desvio = r.topLeft() + QPoint(moldura.left(), moldura.top()) - janela->geometry().topLeft();
    if (!desvio.isNull())
        janela->move(janela->pos() + desvio);
}

QMargins MolduraDe(const QWidget *janela)
{
    if (!janela || !janela->isWindow())
        return {};
    QMargins m;
    if (leituraDeMolduras()) {
        m = leituraDeMolduras()(janela);
    } else {
#ifdef QZVQX_XCB
        if (xcb_connection_t *c = conexaoX11())
            return janela->internalWinId() ? molduraX11(c, janela->internalWinId()) : QMargins();
#endif
        if (const QWindow *w = janela->windowHandle())
            m = w->frameMargins();
    }
    // A frame the window system cannot have put around the window yet (a
    // side negative, or larger than the window could bear): none yet.
    const QScreen *tela = janela->screen();
    if (m.left() < 0 || m.top() < 0 || m.right() < 0 || m.bottom() < 0 ||
        (tela && (m.left() + m.right() > tela->geometry().width() / 4 ||
                  m.top() + m.bottom() > tela->geometry().height() / 4)))
        return {};
    return m;
}

void LeMolduras(std::function<QMargins(const QWidget *)> leitura) { leituraDeMolduras() = std::move(leitura); }

void DialogosCabemNaTela()
{
    static QPointer<AjusteDeDialogos> ajuste;
    if (ajuste || !qApp)
        return;
    ajuste = new AjusteDeDialogos(qApp);
    qApp->installEventFilter(ajuste);
}

namespace {

// Keeps a maximised child window at least as large as its content's minimum
// (FilhoNaoEncolhe), and as tall as the content needs at the width it gets
// (a word-wrapped text is taller on a narrow area); the area scrolls to the
// rest, and to the control that takes the focus. The content's layout asks
// the window for a new layout whenever it changes; the size is set once that
// request has been served.
class FilhoNoMinimo : public QObject {
public:
    explicit FilhoNoMinimo(QMdiSubWindow *sub) : QObject(sub), m_sub(sub)
    {
        sub->installEventFilter(this);
        if (QMdiArea *area = sub->mdiArea()) {
            area->viewport()->installEventFilter(this);
            m_segue = new RolagemSegueOFoco(area, sub);
        }
    }

    bool eventFilter(QObject *o, QEvent *e) override
    {
        const QEvent::Type t = e->type();
        if ((o == m_sub && (t == QEvent::LayoutRequest || t == QEvent::Show || t == QEvent::WindowStateChange)) ||
            (o != m_sub && t == QEvent::Resize)) {
            if (!m_pedido)
                QMetaObject::invokeMethod(this, &FilhoNoMinimo::ajusta, Qt::QueuedConnection);
            m_pedido = true;
        }
        return false;
    }

    void ajusta()
    {
        m_pedido = false;
        QWidget *conteudo = m_sub ? m_sub->widget() : nullptr;
        QMdiArea *area = m_sub ? m_sub->mdiArea() : nullptr;
        if (!conteudo || !area || !m_sub->isMaximized())
            return;
        const QMargins margens = m_sub->contentsMargins();
        const QSize precisa =
            conteudo->minimumSizeHint().expandedTo(conteudo->minimumSize()).grownBy(margens);
        if (m_sub->minimumSize() != precisa)
            m_sub->setMinimumSize(precisa);
        QSize tamanho = area->viewport()->size().expandedTo(precisa);
        if (conteudo->hasHeightForWidth()) {
            const int largura = tamanho.width() - margens.left() - margens.right();
            tamanho.setHeight(qMax(tamanho.height(),
                                   conteudo->heightForWidth(largura) + margens.top() + margens.bottom()));
        }
        if (m_sub->size() != tamanho) {
            m_sub->resize(tamanho);
            // What moved keeps the focus in sight.
            if (QWidget *foco = QApplication::focusWidget(); foco && m_segue && m_sub->isAncestorOf(foco))
                QMetaObject::invokeMethod(this, [this, foco = QPointer<QWidget>(foco)] {
                    if (foco && m_segue)
                        m_segue->mostra(foco);
                }, Qt::QueuedConnection);
        }
    }

private:
    QPointer<QMdiSubWindow> m_sub;
    QPointer<RolagemSegueOFoco> m_segue; // the area following the focus
    bool m_pedido = false; // an ajusta() is queued
};

} // namespace

void FilhoNaoEncolhe(QMdiSubWindow *sub)
{
    if (!sub || sub->property("telasFilhoNoMinimo").toBool())
        return;
    sub->setProperty("telasFilhoNoMinimo", true);
    new FilhoNoMinimo(sub);
}
