// The program's windows on a small and on a common screen: every window a
// main-window button opens, child or dialog, shows all its named controls and
// all its tabs (in sight or within reach of a scroll bar); a child window
// fills the main window's area without a frame or title bar; a dialog stays
// on its screen; the status bar's panes never overlap.
//
// Three offscreen screens side by side, 800x600, 1024x768 and 1366x768; the
// main window is maximised on one of them at a time. From 1024x768 up a child
// window fits the area without scrolling; below it, it may scroll down, never
// sideways, its buttons in sight (the annex hub with each of its annexes
// chosen), and the area follows the focus to a control out of sight; the
// generation window's choices and buttons stay in sight on every screen.
// A dialog too large for its screen scrolls its content and keeps its row of
// buttons in sight.
//
// Esc, wherever the focus is in a window a main-window button opens, ends
// nothing; minimised and restored by the window manager, such a window comes
// back as it was left; the keyboard leaves each of its lists and grids for
// its buttons.
//
// The windows are framed as a window manager frames them (GerenteDeJanelas):
// a dialog, an entry form of the catalogue of manual entries or of the annex
// hub, the signatories' window lies wholly on its screen with its frame and
// title bar, its buttons whole in sight.
//
// In a form whose content scrolls, Tab stops only on the form's controls,
// never on the scroll area around them, and each one it stops on is whole in
// sight.
#include "AmbienteGeracao.h"
#include "EscNaJanela.h"
#include "GerenteDeJanelas.h"
#include "Restaura.h"
#include "SaiDasListas.h"
#include "TeclasDaJanela.h"
#include "TelasTeste.h"
#include "entry/ui/UEntrada.h"
#include "entry/ui/UInscDivida.h"
#include "entry/ui/UDividaPublica.h"
#include "entry/ui/URPPSTitulo.h"
#include "app/Instalacao.h"
#include "app/ui/UEntidade.h"
#include "entry/ui/ItensManuais.h"
#include "entry/ui/UListaManual.h"
#include "reports/CatalogoAnexos.h"
#include "reports/lrf/ui/ULRF2016.h"
#include "reports/ui/JanelasAnexos.h"
#include "reports/ui/UAnexos.h"
#include "reports/ui/UDefineAssina.h"
#include "platform/ui/RotuloElidido.h"

#include <QAbstractScrollArea>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QTableView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QScreen>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace {

// Buttons that open no window (a web page, a sibling program, a printout).
const QStringList kSemJanela = {QStringLiteral("AdvSmoothButton2"), QStringLiteral("BtnDiario"),
                                QStringLiteral("BtnVisualizaErros")};

// Whether the user can bring `r` (in the coordinates of `w`) into sight:
// every ancestor up to `topo` holds it, or is the viewport of a scroll area
// whose scroll bars reach it. Empty answer: reachable; else why not.
QString alcance(const QWidget *w, QRect r, const QWidget *topo)
{
    const QWidget *atual = w;
    while (atual != topo) {
        const QWidget *pai = atual->parentWidget();
        if (!pai)
            return QStringLiteral("fora da janela");
        r.translate(atual->pos());
        const auto *area = qobject_cast<const QAbstractScrollArea *>(pai->parentWidget());
        if (area && area->viewport() == pai) {
            const QScrollBar *h = area->horizontalScrollBar();
            const QScrollBar *v = area->verticalScrollBar();
            const QRect extensao(QPoint(h->minimum() - h->value(), v->minimum() - v->value()),
                                 QPoint(pai->width() - 1 + h->maximum() - h->value(),
                                        pai->height() - 1 + v->maximum() - v->value()));
            if (!extensao.contains(r))
                return QStringLiteral("além da rolagem de ") + nomeDe(area);
            if ((r.left() < 0 || r.right() >= pai->width()) && !h->isVisibleTo(area))
                return QStringLiteral("sem barra horizontal em ") + nomeDe(area);
            if ((r.top() < 0 || r.bottom() >= pai->height()) && !v->isVisibleTo(area))
                return QStringLiteral("sem barra vertical em ") + nomeDe(area);
            // Scrolled into sight, it lies within the viewport.
            r = QRect(QPoint(0, 0), r.size().boundedTo(pai->size()));
        } else if (!pai->rect().contains(r)) {
            return QStringLiteral("cortado por %1 (%2 fora de %3)")
                .arg(nomeDe(pai), QDebug::toString(r), QDebug::toString(pai->rect()));
        }
        atual = pai;
    }
    return {};
}

// Why `w` is not whole in sight within `topo` without scrolling: the parts of
// it that an ancestor cuts, or the scroll area it would have to be scrolled
// in. Empty answer: whole in sight.
QString foraDeVista(const QWidget *w, const QWidget *topo)
{
    QRect r = w->rect();
    for (const QWidget *atual = w; atual != topo; atual = atual->parentWidget()) {
        const QWidget *pai = atual->parentWidget();
        if (!pai)
            return QStringLiteral("fora da janela");
        r.translate(atual->pos());
        const auto *area = qobject_cast<const QAbstractScrollArea *>(pai->parentWidget());
        if (area && area->viewport() == pai && !qobject_cast<const QMdiArea *>(area) &&
            (area->horizontalScrollBar()->value() != 0 || area->verticalScrollBar()->value() != 0 ||
             area->horizontalScrollBar()->maximum() > 0 || area->verticalScrollBar()->maximum() > 0))
            return QStringLiteral("dentro da rolagem de ") + nomeDe(area);
        if (!pai->rect().contains(r))
            return QStringLiteral("cortado por %1 (%2 fora de %3)")
                .arg(nomeDe(pai), QDebug::toString(r), QDebug::toString(pai->rect()));
    }
    return {};
}

// Runs `examina` on `janela` as it is, and again with each tab of each of
// its page controls in sight in turn; the pages are left as they were.
void emCadaPagina(QWidget *janela, const std::function<void()> &examina,
                  const std::function<void(QTabWidget *, int)> &naAba = {})
{
    examina();
    const QList<QTabWidget *> paginas = janela->findChildren<QTabWidget *>();
    for (QTabWidget *p : paginas) {
        if (!p->isVisible())
            continue;
        const int antes = p->currentIndex();
        for (int i = 0; i < p->count(); ++i) {
            if (!p->isTabVisible(i))
                continue;
            if (naAba)
                naAba(p, i);
            p->setCurrentIndex(i);
            assenta();
            examina();
        }
        p->setCurrentIndex(antes);
    }
}

// The named controls in sight of `janela` that cannot be reached, and the
// tabs of its page controls that cannot; every tab page is looked at.
QStringList inalcancaveis(QWidget *janela, const QList<const QWidget *> &fora = {})
{
    QStringList out;
    auto examina = [&] {
        for (const QWidget *w : janela->findChildren<QWidget *>()) {
            if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")) || !w->isVisible() ||
                w->isWindow())
                continue;
            bool excluido = false;
            for (const QWidget *f : fora)
                excluido = excluido || f == w || f->isAncestorOf(w);
            if (excluido)
                continue;
            const QString porque = alcance(w, w->rect(), janela);
            if (!porque.isEmpty() && !out.contains(nomeDe(w) + QStringLiteral(": ") + porque))
                out << nomeDe(w) + QStringLiteral(": ") + porque;
        }
    };
    emCadaPagina(janela, examina, [&](QTabWidget *p, int i) {
        const QString porque = alcance(p->tabBar(), p->tabBar()->tabRect(i), janela);
        const bool escondida = !p->tabBar()->rect().contains(p->tabBar()->tabRect(i));
        if (!porque.isEmpty() || escondida)
            out << QStringLiteral("aba \"%1\" de %2: %3")
                       .arg(p->tabText(i), nomeDe(p), escondida ? QStringLiteral("atrás das setas") : porque);
    });
    return out;
}

// Why the text of the label or button `w` is not whole: narrower than its
// text needs (a word-wrapped label: than its longest word, or shorter than
// its lines at its width). Empty answer: whole, or no text.
QString textoCortado(const QWidget *w)
{
    QString texto;
    if (const auto *l = qobject_cast<const QLabel *>(w)) {
        texto = l->text();
        if (texto.isEmpty() || qobject_cast<const RotuloElidido *>(l))
            return {};
        if (l->wordWrap()) {
            if (l->width() < l->minimumSizeHint().width() || l->height() < l->heightForWidth(l->width()))
                return QStringLiteral("%1 para \"%2\", precisa de %3 de largura e %4 de altura nessa largura")
                    .arg(QDebug::toString(l->size()), texto.size() > 60 ? texto.left(60) + QChar(0x2026) : texto)
                    .arg(l->minimumSizeHint().width())
                    .arg(l->heightForWidth(l->width()));
            return {};
        }
    } else if (const auto *b = qobject_cast<const QAbstractButton *>(w)) {
        texto = b->text();
    }
    if (texto.isEmpty() || w->width() >= w->sizeHint().width())
        return {};
    return QStringLiteral("%1 de largura para \"%2\", precisa de %3").arg(w->width()).arg(texto).arg(w->sizeHint().width());
}

// Whether `w` lies within a list, grid or other scroll area of `janela`
// (that scrolls it into sight by itself).
bool dentroDeRolagem(const QWidget *w, const QWidget *janela)
{
    for (const QWidget *p = w->parentWidget(); p && p != janela; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea *>(p) || qobject_cast<const QTabBar *>(p))
            return true;
    return false;
}

// Why the titles of the tabs of `abas` are not whole in sight in `vp`: the
// room the style gives a tab's title (what the bar shortens it to) narrower
// than the title, or the tab outside its bar (behind the scroll arrows); the
// bar not whole in sight.
QStringList abasCortadas(const QTabBar *abas, const QWidget *vp)
{
    QStringList out;
    for (int i = 0; i < abas->count(); ++i) {
        if (!abas->isTabVisible(i))
            continue;
        QStyleOptionTab o;
        o.initFrom(abas);
        o.shape = abas->shape();
        o.rect = abas->tabRect(i);
        o.text = abas->tabText(i);
        if (i == abas->currentIndex())
            o.state |= QStyle::State_Selected;
        const QRect texto = abas->style()->subElementRect(QStyle::SE_TabBarTabText, &o, abas);
        const int precisa = abas->fontMetrics().size(Qt::TextShowMnemonic, o.text).width();
        const QString aba = QStringLiteral("aba \"%1\" de %2: ").arg(o.text, nomeDe(abas->parentWidget()));
        if (texto.width() < precisa)
            out << aba + QStringLiteral("%1 de largura para o título, que precisa de %2").arg(texto.width()).arg(precisa);
        else if (!abas->rect().contains(o.rect))
            out << aba + QStringLiteral("atrás das setas");
    }
    const QString porque = foraDeVista(abas, vp);
    if (!porque.isEmpty())
        out << QStringLiteral("abas de %1: ").arg(nomeDe(abas->parentWidget())) + porque;
    return out;
}

// The items of the list `lista` that are not whole in it without scrolling
// it sideways: wider than its viewport.
QStringList itensCortados(const QListWidget *lista)
{
    QStringList out;
    const int cabe = lista->viewport()->width();
    for (int i = 0; i < lista->count(); ++i) {
        const QModelIndex idx = lista->model()->index(i, 0);
        const int precisa = lista->sizeHintForIndex(idx).width();
        if (precisa > cabe)
            out << QStringLiteral("item \"%1\" de %2: %3 de largura, precisa de %4")
                       .arg(lista->item(i)->text(), nomeDe(lista))
                       .arg(cabe)
                       .arg(precisa);
    }
    return out;
}

// What of the child window `filho`, maximised in the MDI area `mdi`, does
// not fit it, on each of its pages: the area scrolls sideways; a button or
// word-wrapped text is not whole in sight without scrolling the area (those
// within a list or another scroll area of the window aside); a label or
// button is narrower than its text; a tab's title is shortened, or the tab
// out of sight; an item of one of `listas` is wider than its list.
QStringList naoCabeNaArea(QWidget *filho, QMdiArea *mdi, const QList<const QListWidget *> &listas = {})
{
    QStringList out;
    const QScrollBar *h = mdi->horizontalScrollBar();
    if (h->maximum() > h->minimum())
        out << QStringLiteral("a área rola %1 px para o lado").arg(h->maximum() - h->minimum());
    const QWidget *vp = mdi->viewport();
    auto anota = [&](const QStringList &falhas) {
        for (const QString &f : falhas)
            if (!out.contains(f))
                out << f;
    };
    emCadaPagina(filho, [&] {
        for (const QWidget *w : filho->findChildren<QWidget *>()) {
            if (!w->isVisible())
                continue;
            if (const auto *abas = qobject_cast<const QTabBar *>(w)) {
                anota(abasCortadas(abas, vp));
                continue;
            }
            if (const auto *lista = qobject_cast<const QListWidget *>(w); lista && listas.contains(lista)) {
                anota(itensCortados(lista));
                continue;
            }
            const auto *l = qobject_cast<const QLabel *>(w);
            if (!l && !qobject_cast<const QAbstractButton *>(w))
                continue;
            QString porque = textoCortado(w);
            if (porque.isEmpty() && (!l || l->wordWrap()) && !dentroDeRolagem(w, filho))
                porque = foraDeVista(w, vp);
            if (!porque.isEmpty())
                anota({nomeDe(w) + QStringLiteral(": ") + porque});
        }
    });
    return out;
}

// The rows of a test run once on each screen named, in a column "tela".
void porTela(std::initializer_list<const char *> telas)
{
    QTest::addColumn<QString>("tela");
    for (const char *t : telas)
        QTest::newRow(t) << QString::fromLatin1(t);
}

// The buttons that confirm or close a window: its row of buttons.
const QStringList kBotoesDaJanela = {QStringLiteral("Confirmar"), QStringLiteral("Fechar"), QStringLiteral("OK"),
                                     QStringLiteral("Voltar"), QStringLiteral("Sair")};

// What of `janela`, framed by `wm`, is not wholly on the screen `s`: the
// window with its frame and title bar, and its row of buttons whole in sight
// (outside any scrolling); and its named controls out of reach.
QStringList foraDaTela(const GerenteDeJanelas &wm, QWidget *janela, const QScreen *s)
{
    QStringList out;
    if (!wm.emoldurada(janela))
        out << nomeDe(janela) + QStringLiteral(" sem moldura");
    const QRect r = wm.naTela(janela);
    if (janela->isMaximized()) {
        // The window manager's to fit.
        if (janela->screen() != s)
            out << nomeDe(janela) + QStringLiteral(" maximizada em outra tela");
    } else if (!s->availableGeometry().contains(r))
        out << QStringLiteral("%1 com a moldura %2 fora da tela %3")
                   .arg(nomeDe(janela), QDebug::toString(r), QDebug::toString(s->availableGeometry()));
    int botoes = 0;
    for (const QAbstractButton *b : janela->findChildren<QAbstractButton *>()) {
        if (!b->isVisible() || !kBotoesDaJanela.contains(b->text().remove(QLatin1Char('&'))))
            continue;
        ++botoes;
        const QString porque = foraDeVista(b, janela);
        if (!porque.isEmpty())
            out << nomeDe(b) + QStringLiteral(": ") + porque;
    }
    if (botoes == 0)
        out << nomeDe(janela) + QStringLiteral(" sem botões de confirmar ou fechar");
    out << inalcancaveis(janela);
    return out;
}

// Panes of the status bar that overlap each other or leave the bar.
QStringList panesSobrepostos(QStatusBar *sb)
{
    QStringList out;
    QList<QWidget *> panes;
    for (QWidget *w : sb->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w->isVisible() && qobject_cast<QLabel *>(w))
            panes << w;
    for (int i = 0; i < panes.size(); ++i) {
        if (!sb->rect().contains(panes[i]->geometry()))
            out << nomeDe(panes[i]) + QStringLiteral(" sai da barra");
        if (panes[i]->width() <= 0)
            out << nomeDe(panes[i]) + QStringLiteral(" sem largura");
        for (int j = i + 1; j < panes.size(); ++j)
            if (panes[i]->geometry().intersects(panes[j]->geometry()))
                out << nomeDe(panes[i]) + QStringLiteral(" sobre ") + nomeDe(panes[j]);
    }
    return out;
}

// What the clerk left in a window: where its focus is, the rows and current
// cell of each of its grids and lists, the text of each of its edits.
QStringList retrato(QWidget *janela)
{
    QStringList out;
    const QWidget *foco = janela->window()->focusWidget();
    out << QStringLiteral("foco: ") + (foco ? nomeDe(foco) : QStringLiteral("nenhum"));
    for (const QAbstractItemView *v : janela->findChildren<QAbstractItemView *>())
        if (v->model())
            out << QStringLiteral("%1: %2 linhas, atual %3,%4")
                       .arg(nomeDe(v))
                       .arg(v->model()->rowCount())
                       .arg(v->currentIndex().row())
                       .arg(v->currentIndex().column());
    for (const QLineEdit *e : janela->findChildren<QLineEdit *>())
        out << nomeDe(e) + QStringLiteral(": ") + e->text();
    return out;
}

// Each grid of `janela` with rows on its last row, the clerk somewhere a
// fresh reading would not put him.
void moveGrades(QWidget *janela)
{
    for (QTableView *g : janela->findChildren<QTableView *>())
        if (g->isVisible() && g->model() && g->model()->rowCount() > 1 && g->model()->columnCount() > 0)
            g->setCurrentIndex(g->model()->index(g->model()->rowCount() - 1, 0));
}

// Minimises and restores `janela` (a dialog, or the main window under a child
// window), as the window manager does: what moved meanwhile in `janela`, and
// the models read again (reset).
QStringList restauradaComoFicou(QWidget *janela)
{
    moveGrades(janela);
    assenta();
    const QStringList antes = retrato(janela);
    int lidos = 0;
    QList<QMetaObject::Connection> ligacoes;
    for (QAbstractItemView *v : janela->findChildren<QAbstractItemView *>())
        if (v->model())
            ligacoes << QObject::connect(v->model(), &QAbstractItemModel::modelReset, [&lidos] { ++lidos; });
    QStringList out;
    if (!minimizaERestaura(janela))
        out << QStringLiteral("não foi minimizada e restaurada");
    assenta();
    for (const QMetaObject::Connection &c : ligacoes)
        QObject::disconnect(c);
    if (lidos > 0)
        out << QStringLiteral("%1 leitura(s) das tabelas").arg(lidos);
    const QStringList depois = retrato(janela);
    for (qsizetype i = 0; i < qMax(antes.size(), depois.size()); ++i)
        if (antes.value(i) != depois.value(i))
            out << antes.value(i) + QStringLiteral(" -> ") + depois.value(i);
    return out;
}

// Every entry form of the catalogue of manual entries ("catalogo", its
// code) and of the annex hub ("anexos", its row).
QList<QPair<QString, QString>> formulariosDigitados()
{
    QList<QPair<QString, QString>> formularios;
    TFrmListaManual catalogo;
    for (QTreeWidgetItemIterator it(catalogo.ListaManual); *it; ++it) {
        const QString codigo = (*it)->text(0).left(5);
        if (ItemDoCatalogo(codigo).formulario)
            formularios << qMakePair(QStringLiteral("catalogo"), codigo);
    }
    for (int i = 0; i < int(CatalogoAnexos().size()); ++i)
        if (JanelasAnexos::DigitacaoDe(i))
            formularios << qMakePair(QStringLiteral("anexos"), QString::number(i));
    return formularios;
}

// Why `w` is not whole in sight in `vista` (the viewport of a scroll area,
// or the window), as far as `vista` is large enough for it. Empty answer:
// whole in sight.
QString naoInteiro(const QWidget *w, const QWidget *vista)
{
    if (!w->isVisible())
        return QStringLiteral("oculto");
    QRect r(w->mapTo(vista, QPoint(0, 0)), w->size());
    if (r.width() > vista->width() || r.height() > vista->height()) {
        // Larger than the viewport: its cursor or current item.
        const QRect cursor = w->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        r = QRect(w->mapTo(vista, cursor.topLeft()), cursor.size());
    }
    if (vista->rect().contains(r))
        return {};
    return QStringLiteral("%1 fora de %2 em %3").arg(QDebug::toString(r), QDebug::toString(vista->rect()), nomeDe(vista));
}

// The widgets the program puts around a dialog's content to scroll it.
QList<const QWidget *> postosParaRolar(const QDialog *d)
{
    const auto *area = d->findChild<QScrollArea *>(QStringLiteral("RolagemDaJanela"));
    if (!area)
        return {};
    return {area, area->viewport(), area->widget(), area->horizontalScrollBar(), area->verticalScrollBar()};
}

// The Tab stops of the dialog `d`, keys as the window system sends them (a
// grid that keeps Tab between its cells left by Ctrl+Tab): Tab until
// `fechar` has the focus, then one whole cycle back to it, and one Tab more.
// What is wrong with the stops: one on what the program put around the
// content to scroll it, a control not whole in sight in the area's viewport
// (in the window, outside it), the last Tab not on the first stop again;
// `primeiro` takes the stop after `fechar`. Boxes and pickers that leaving a
// control opens are closed at once.
QStringList paradasDoTab(QDialog *d, QWidget *fechar, QWidget **primeiro)
{
    QTimer vigia;
    vigia.setInterval(20);
    QObject::connect(&vigia, &QTimer::timeout, [d] {
        auto *outro = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (outro && outro != d && outro->isVisible()) {
            outro->reject();
            // As the window manager does, the form active again.
            QApplication::setActiveWindow(d);
        }
    });
    vigia.start();
    const QList<const QWidget *> postos = postosParaRolar(d);
    const QWidget *vista = postos.isEmpty() ? nullptr : postos.at(1);
    int limite = 2;
    for (const QWidget *w : d->findChildren<QWidget *>())
        limite += (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
    TecladoDoSistema teclado;
    teclado.comOTeclado = d->windowHandle();
    auto tab = [&teclado, d] {
        QAbstractItemView *lista = listaQueTem(QApplication::focusWidget(), d);
        teclado.clica(Qt::Key_Tab);
        if (lista && listaQueTem(QApplication::focusWidget(), d) == lista)
            teclado.clica(Qt::Key_Tab, Qt::ControlModifier);
    };
    for (int i = 0; i < limite && QApplication::focusWidget() != fechar; ++i)
        tab();
    if (QWidget *foco = QApplication::focusWidget(); foco != fechar)
        return {nomeDe(fechar) + QStringLiteral(" não alcançado pelo Tab, o foco em ") +
                (foco ? nomeDe(foco) : QStringLiteral("nenhum controle"))};
    QStringList out;
    *primeiro = nullptr;
    for (int i = 0; i < limite; ++i) {
        tab();
        QWidget *foco = QApplication::focusWidget();
        if (i == 0)
            *primeiro = foco;
        if (!foco || foco->window() != d)
            return out << QStringLiteral("o foco saiu da janela");
        if (foco == fechar) {
            // Once more from "Fechar", the area left scrolled to the last
            // control: the first again, brought into sight.
            tab();
            if (QApplication::focusWidget() != *primeiro)
                out << QStringLiteral("o segundo Tab de Fechar não foi ao mesmo controle");
            else if (const QString porque = naoInteiro(*primeiro, vista && vista->isAncestorOf(*primeiro) ? vista : d);
                     !porque.isEmpty())
                out << QStringLiteral("de novo depois de Fechar, %1: %2").arg(nomeDe(*primeiro), porque);
            return out;
        }
        const QString nome = QStringLiteral("parada %1, %2: ").arg(i + 1).arg(nomeDe(foco));
        if (postos.contains(foco))
            out << nome + QStringLiteral("posto pelo programa para rolar");
        else if (const QString porque = naoInteiro(foco, vista && vista->isAncestorOf(foco) ? vista : d);
                 !porque.isEmpty())
            out << nome + porque;
    }
    return out << QStringLiteral("o Tab não voltou a ") + nomeDe(fechar);
}

// A point in sight of the scrolled content of `d` where a click gives the
// focus to no control of the form (a caption, a panel, a control disabled):
// the widget under it and the point in its coordinates; none when there is
// no such point.
QPair<QWidget *, QPoint> pontoSemControle(const QDialog *d)
{
    const auto *area = d->findChild<QScrollArea *>(QStringLiteral("RolagemDaJanela"));
    if (!area)
        return {};
    QWidget *vp = area->viewport();
    for (int y = 3; y < vp->height(); y += 7)
        for (int x = 3; x < vp->width(); x += 7) {
            QWidget *alvo = vp->childAt(x, y);
            bool controle = false;
            for (const QWidget *w = alvo; w && w != vp; w = w->parentWidget())
                controle = controle || (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus);
            if (alvo && !controle)
                return {alvo, alvo->mapFrom(vp, QPoint(x, y))};
        }
    return {};
}

} // namespace

class TstJanelas : public QObject {
    Q_OBJECT

    std::unique_ptr<AmbienteGeracao> m_amb;
    std::unique_ptr<GerenteDeJanelas> m_wm;
    int m_respostaAssinaturas = mrYes; // to "Definir Assinaturas?"

    TFrmPrincipalQX8 &principal() { return *m_amb->principal; }

    // The main window maximised on the screen of that name.
    void maximizaEm(const QString &nome)
    {
        QScreen *s = tela(nome);
        QVERIFY2(s, qPrintable(nome));
        principal().showNormal();
        principal().setScreen(s);
        principal().setGeometry(QRect(s->availableGeometry().topLeft() + QPoint(20, 20), QSize(300, 200)));
        principal().showMaximized();
        QTRY_VERIFY(principal().isMaximized() && principal().screen() == s &&
                    principal().width() > s->availableGeometry().width() / 2);
        QTRY_VERIFY2(s->availableGeometry().contains(principal().frameGeometry()),
                     qPrintable(QStringLiteral("janela principal %1 maior que a tela %2")
                                    .arg(QDebug::toString(principal().frameGeometry()),
                                         QDebug::toString(s->availableGeometry()))));
        assenta(); // the start-up that the first show runs, too
    }

    // The main window maximised on that screen, unless it is already.
    void emTela(const QString &nome)
    {
        if (!principal().isMaximized() || principal().screen() != tela(nome))
            maximizaEm(nome);
    }

    // Buttons of the bar that open a window, with the group that holds each.
    QList<QPair<QString, QToolButton *>> botoesDeJanela()
    {
        QList<QPair<QString, QToolButton *>> out;
        for (const QString &g : {QStringLiteral("RzGroup1"), QStringLiteral("RzGroup2"), QStringLiteral("RzGroup3")}) {
            principal().Grupos()->setOpen(g, true);
            for (QToolButton *b : principal().Grupos()->findChildren<QToolButton *>())
                if (b->parentWidget() != principal().Grupos() && b->isVisibleTo(principal().Grupos()) &&
                    b->isEnabled() && !kSemJanela.contains(b->objectName()))
                    out << qMakePair(g, b);
        }
        return out;
    }

    // Clicks `b`; a dialog it opens is handed to `noDialogo` while it is
    // open, then closed. The dialog's name; empty when none opened.
    QString abrePeloBotao(QToolButton *b, const std::function<void(QDialog *)> &noDialogo)
    {
        return abreCom([b] { b->click(); }, noDialogo);
    }

    // Runs `gatilho`; a dialog it opens is handed to `noDialogo` once the
    // window manager framed it, then closed. The dialog's name; empty when
    // none opened.
    QString abreCom(const std::function<void()> &gatilho, const std::function<void(QDialog *)> &noDialogo)
    {
        QString dialogo;
        QTimer vigia;
        vigia.setInterval(10);
        connect(&vigia, &QTimer::timeout, this, [&] {
            auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!d || !d->isVisible() || qobject_cast<QMessageBox *>(d))
                return;
            vigia.stop();
            dialogo = nomeDe(d);
            assenta(); // mapped and framed
            noDialogo(d);
            if (d->isVisible())
                d->reject();
        });
        vigia.start();
        gatilho();
        vigia.stop();
        return dialogo;
    }

    // Opens, one at a time, every window a main-window button opens, child
    // or dialog, and hands it to `olha`, which answers what is wrong with it;
    // a failure names the button and its window. Every window the program
    // has at least must have been seen; the last child window is closed.
    void emCadaJanela(const std::function<QStringList(QWidget *)> &olha)
    {
        maximizaEm(QStringLiteral("S1366"));
        QApplication::setActiveWindow(&principal());
        QStringList abertas;
        for (const auto &[grupo, b] : botoesDeJanela()) {
            MessageService::clearHistory();
            principal().Grupos()->setOpen(grupo, true);
            const QWidget *antes = principal().FilhoAtivo();
            QStringList falhas;
            QString janela = abrePeloBotao(b, [&](QDialog *d) { falhas << olha(d); });
            QWidget *filho = principal().FilhoAtivo();
            if (janela.isEmpty() && filho && filho != antes) {
                janela = nomeDe(filho);
                assenta();
                falhas << olha(filho);
            }
            QVERIFY2(falhas.isEmpty(), qPrintable(b->objectName() + QStringLiteral(" ") + janela +
                                                  QStringLiteral(":\n") + falhas.join('\n')));
            if (!janela.isEmpty())
                abertas << b->objectName();
        }
        for (const char *b : {"btnGerar", "btnEntidade", "btnAnexos", "btnLRFBrivo", "btnLancManual", "btnGerais",
                              "btnVisualiza", "AdvSmoothButton1", "btnReceitas", "btnDotacao", "BtnCadastroGeral",
                              "BtnCadMaterial"})
            QVERIFY2(abertas.contains(QLatin1String(b)), b);
        principal().Sair();
        QCOMPARE(principal().FilhoAtivo(), nullptr);
    }

    // How the clerk opens an entry form: from the catalogue of manual
    // entries (`origem` "catalogo", `item` its code), a double click on its
    // item; from the annex hub ("anexos", `item` its row), its item and
    // "Digitação". The catalogue or the hub is opened and the item chosen;
    // `abre` opens the form, empty when that failed.
    void abridorDoFormulario(const QString &origem, const QString &item, std::function<void()> &abre)
    {
        abre = {};
        if (origem == QLatin1String("catalogo")) {
            principal().findChild<QToolButton *>(QStringLiteral("btnLancManual"))->click();
            auto *catalogo = qobject_cast<TFrmListaManual *>(principal().FilhoAtivo());
            QVERIFY(catalogo);
            QTreeWidget *arvore = catalogo->ListaManual;
            QTreeWidgetItem *no = catalogo->No(item);
            QVERIFY(no);
            arvore->scrollToItem(no);
            assenta();
            const QPoint p = arvore->visualItemRect(no).center();
            QTest::mouseClick(arvore->viewport(), Qt::LeftButton, {}, p);
            QCOMPARE(arvore->currentItem(), no);
            abre = [arvore, p] { QTest::mouseDClick(arvore->viewport(), Qt::LeftButton, {}, p); };
        } else {
            principal().findChild<QToolButton *>(QStringLiteral("btnAnexos"))->click();
            TFrmAnexos *hub = FrmAnexos;
            QVERIFY(hub && principal().FilhoAtivo() == hub);
            QListWidgetItem *linha = hub->CheckAnexos->item(item.toInt());
            QVERIFY(linha);
            hub->CheckAnexos->scrollToItem(linha);
            assenta();
            QTest::mouseClick(hub->CheckAnexos->viewport(), Qt::LeftButton, {},
                              hub->CheckAnexos->visualItemRect(linha).center());
            QCOMPARE(hub->ItemEscolhido(), item.toInt());
            assenta();
            QVERIFY(hub->BtnDigita->isVisible());
            abre = [hub] { QTest::mouseClick(hub->BtnDigita, Qt::LeftButton); };
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        MessageService::setAnswerer([this](const MessageRequest &r) {
            return r.caption == QLatin1String("Definir Assinaturas?") ? m_respostaAssinaturas : r.defaultResult;
        });
        m_amb = std::make_unique<AmbienteGeracao>();
        QVERIFY(m_amb->principal);
        m_wm = std::make_unique<GerenteDeJanelas>();
    }

    void cleanupTestCase()
    {
        m_amb.reset();
        m_wm.reset();
    }

    void janelas_data()
    {
        QTest::addColumn<QString>("tela");
        QTest::addColumn<bool>("semRolagem");
        QTest::newRow("800x600") << QStringLiteral("S800") << false;
        QTest::newRow("1024x768") << QStringLiteral("S1024") << true;
        QTest::newRow("1366x768") << QStringLiteral("S1366") << true;
    }

    // Every window opened from its button, on each screen.
    void janelas()
    {
        QFETCH(QString, tela);
        QFETCH(bool, semRolagem);
        maximizaEm(tela);
        QScreen *s = ::tela(tela);
        const QList<QPair<QString, QToolButton *>> botoes = botoesDeJanela();
        QVERIFY(botoes.size() >= 5);

        // The main window itself: its bar's buttons and its status bar.
        for (const auto &[grupo, b] : botoes) {
            principal().Grupos()->setOpen(grupo, true);
            assenta();
            const QString porque = alcance(b, b->rect(), &principal());
            QVERIFY2(porque.isEmpty(), qPrintable(b->objectName() + QStringLiteral(": ") + porque));
        }
        const QStringList panes = panesSobrepostos(principal().statusBar());
        QVERIFY2(panes.isEmpty(), qPrintable(panes.join(QLatin1Char('\n'))));

        QStringList filhos;
        QStringList dialogos;
        for (const auto &[grupo, b] : botoes) {
            MessageService::clearHistory();
            principal().Grupos()->setOpen(grupo, true);
            const QWidget *antes = principal().FilhoAtivo();
            // A dialog is looked at while it is open, then closed.
            QStringList falhas;
            const QString dialogo = abrePeloBotao(b, [&](QDialog *d) {
                // On its own screen with its frame, and no larger than the
                // screen under test.
                falhas << foraDaTela(*m_wm, d, d->screen());
                const QSize tamanho = m_wm->naTela(d).size();
                if (!d->isMaximized() && (tamanho.width() > s->availableGeometry().width() ||
                                          tamanho.height() > s->availableGeometry().height()))
                    falhas << QStringLiteral("%1 maior que a tela").arg(nomeDe(d));
            });
            QVERIFY2(falhas.isEmpty(), qPrintable(b->objectName() + QStringLiteral(":\n") + falhas.join('\n')));
            if (!dialogo.isEmpty()) {
                dialogos << b->objectName();
                continue;
            }
            QWidget *filho = principal().FilhoAtivo();
            if (!filho || filho == antes)
                continue; // a precondition kept the window closed
            filhos << b->objectName();
            assenta();

            // Fills the area, without a frame or title bar of its own.
            auto *sub = qobject_cast<QMdiSubWindow *>(filho->parentWidget());
            QVERIFY(sub);
            QVERIFY(sub->isMaximized());
            QVERIFY(sub->windowFlags() & Qt::FramelessWindowHint);
            QCOMPARE(filho->geometry(), sub->rect());
            const QWidget *vp = principal().Mdi()->viewport();
            QCOMPARE(sub->pos(), QPoint(0, 0));
            QVERIFY2(sub->width() >= vp->width() && sub->height() >= vp->height(),
                     qPrintable(QStringLiteral("%1 em %2").arg(QDebug::toString(sub->size()),
                                                                QDebug::toString(vp->size()))));
            // The catalogue of manual entries fits even the small screen.
            if (semRolagem || b->objectName() == QLatin1String("btnLancManual"))
                QVERIFY2(sub->size() == vp->size(),
                         qPrintable(QStringLiteral("%1: %2 em %3")
                                        .arg(b->objectName(), QDebug::toString(sub->size()),
                                             QDebug::toString(vp->size()))));
            if (tela == QLatin1String("S1366")) {
                // On a common screen the tab titles are whole.
                for (QTabWidget *p : filho->findChildren<QTabWidget *>())
                    for (int i = 0; i < p->count(); ++i)
                        if (p->isVisible() && p->isTabVisible(i))
                            QVERIFY2(p->tabBar()->tabRect(i).width() >
                                         p->tabBar()->fontMetrics().horizontalAdvance(p->tabText(i)),
                                     qPrintable(p->tabText(i)));
            }
            const QStringList fora = inalcancaveis(&principal(), {principal().Grupos()->parentWidget()});
            QVERIFY2(fora.isEmpty(), qPrintable(b->objectName() + QStringLiteral(":\n") + fora.join('\n')));
            const QStringList sobre = panesSobrepostos(principal().statusBar());
            QVERIFY2(sobre.isEmpty(), qPrintable(sobre.join(QLatin1Char('\n'))));
        }
        // The child windows and dialogs the program has at least.
        for (const char *b : {"btnGerar", "btnEntidade", "btnAnexos", "btnLRFBrivo", "btnLancManual"})
            QVERIFY2(filhos.contains(QLatin1String(b)), b);
        for (const char *b : {"btnGerais", "btnVisualiza", "AdvSmoothButton1"})
            QVERIFY2(dialogos.contains(QLatin1String(b)), b);
        principal().Sair(); // closes the last child
        QCOMPARE(principal().FilhoAtivo(), nullptr);
    }

    // Esc with the focus on each control of every window a main-window
    // button opens, child or dialog, leaves the window open: none of them
    // answers Esc.
    void escNaoFecha()
    {
        emCadaJanela([this](QWidget *janela) {
            int tentados = 0;
            QStringList falhas = escFechaJanela(janela, &tentados);
            if (tentados == 0)
                falhas << QStringLiteral("nenhum controle com o foco");
            if (!janela->isWindow() && principal().FilhoAtivo() != janela)
                falhas << QStringLiteral("a janela filha fechou");
            return falhas;
        });
    }

    // Every window a main-window button opens, child or dialog, minimised
    // and restored by the window manager (a child window with the main
    // window), comes back as the clerk left it: nothing is read again, the
    // current rows, the texts and the focus are where they were.
    void restauradas() { emCadaJanela(&restauradaComoFicou); }

    // From every list and grid of every window a main-window button opens,
    // child or dialog, on every page, clicked and moved to another row by
    // the arrows, the clerk reaches a button of the window by Tab and back
    // by Shift+Tab (out of a grid being edited, Ctrl+Tab).
    void tecladoSaiDasListas()
    {
        emCadaJanela([](QWidget *janela) { return listasPresas(janela); });
    }

    // A dialog larger than its screen with the window manager's frame shows
    // its controls in a scroll area and stays on the screen, frame and title
    // bar included; its row of buttons (the last item of its column, or the
    // last row of its grid) stays whole in sight, outside the scrolling. One
    // that fits is left as it is.
    void dialogoMaiorQueATela_data()
    {
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QSize>("minimo"); // of the dialog's content
        QTest::addColumn<bool>("grade");   // the buttons in the last row of a grid
        QTest::addColumn<bool>("rola");
        QTest::newRow("largo e alto") << QStringLiteral("S800") << QSize(1000, 900) << false << true;
        QTest::newRow("só alto") << QStringLiteral("S1024") << QSize(400, 900) << false << true;
        QTest::newRow("alto só com a moldura") << QStringLiteral("S1366") << QSize(400, 700) << false << true;
        QTest::newRow("grade larga") << QStringLiteral("S800") << QSize(960, 250) << true << true;
        QTest::newRow("grade alta") << QStringLiteral("S1024") << QSize(600, 900) << true << true;
        QTest::newRow("cabe") << QStringLiteral("S800") << QSize(500, 400) << false << false;
        QTest::newRow("grade que cabe") << QStringLiteral("S800") << QSize(500, 400) << true << false;
    }

    void dialogoMaiorQueATela()
    {
        QFETCH(QString, tela);
        QFETCH(QSize, minimo);
        QFETCH(bool, grade);
        QFETCH(bool, rola);
        QScreen *s = ::tela(tela);
        QDialog d;
        d.setScreen(s);
        d.move(s->availableGeometry().topLeft());
        auto *grande = new QWidget(&d);
        grande->setObjectName(QStringLiteral("Grande"));
        grande->setMinimumSize(minimo);
        auto *ok = new QPushButton(QStringLiteral("Confirmar"), &d);
        ok->setObjectName(QStringLiteral("BtnConfirma"));
        auto *fechar = new QPushButton(QStringLiteral("Fechar"), &d);
        fechar->setObjectName(QStringLiteral("BtnFechar"));
        auto *linha = new QHBoxLayout;
        linha->addStretch();
        linha->addWidget(ok);
        linha->addWidget(fechar);
        if (grade) {
            // Beside a panel, the row spanning the grid's columns at its right.
            auto *g = new QGridLayout(&d);
            auto *lado = new QLabel(QStringLiteral("Painel"), &d);
            lado->setObjectName(QStringLiteral("Painel"));
            g->addWidget(grande, 0, 0);
            g->addWidget(lado, 0, 1);
            g->addLayout(linha, 1, 0, 1, 2);
        } else {
            auto *l = new QVBoxLayout(&d);
            l->addWidget(grande);
            l->addLayout(linha);
        }
        d.show();
        assenta();
        const QStringList fora = foraDaTela(*m_wm, &d, s);
        QVERIFY2(fora.isEmpty(), qPrintable(fora.join('\n')));
        QCOMPARE(d.findChild<QScrollArea *>() != nullptr, rola);
        QVERIFY(grande->width() >= minimo.width() && grande->height() >= minimo.height()); // not squeezed
        // Whole in sight, the buttons take their clicks.
        bool confirmado = false;
        connect(ok, &QPushButton::clicked, &d, [&confirmado] { confirmado = true; });
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(confirmado);
    }

    // A dialog the program enlarges once it is on the screen (a click lays
    // its content out again, wider than the screen) is fitted again: wholly
    // on the screen with its frame, the content scrolling, its buttons in
    // sight. One the clerk then moves through the window manager, partly off
    // the screen even, or resizes, stays as he leaves it.
    void dialogoQueCresce()
    {
        QScreen *s = ::tela(QStringLiteral("S800"));
        const QRect area = s->availableGeometry();
        QDialog d;
        d.setScreen(s);
        d.move(area.topLeft() + QPoint(100, 100));
        auto *l = new QVBoxLayout(&d);
        auto *conteudo = new QWidget(&d);
        conteudo->setObjectName(QStringLiteral("Conteudo"));
        conteudo->setMinimumSize(300, 200);
        l->addWidget(conteudo);
        auto *linha = new QHBoxLayout;
        auto *ok = new QPushButton(QStringLiteral("Confirmar"), &d);
        ok->setObjectName(QStringLiteral("BtnConfirma"));
        auto *fechar = new QPushButton(QStringLiteral("Fechar"), &d);
        fechar->setObjectName(QStringLiteral("BtnFechar"));
        linha->addStretch();
        linha->addWidget(ok);
        linha->addWidget(fechar);
        l->addLayout(linha);
        connect(ok, &QPushButton::clicked, conteudo, [conteudo] { conteudo->setMinimumSize(900, 200); });
        d.show();
        assenta();
        QStringList fora = foraDaTela(*m_wm, &d, s);
        QVERIFY2(fora.isEmpty(), qPrintable(fora.join('\n')));
        QVERIFY(!d.findChild<QScrollArea *>());

        QTest::mouseClick(ok, Qt::LeftButton);
        assenta();
        fora = foraDaTela(*m_wm, &d, s);
        QVERIFY2(fora.isEmpty(), qPrintable(fora.join('\n')));
        QVERIFY(d.findChild<QScrollArea *>());
        QVERIFY(conteudo->width() >= 900);

        // The clerk's.
        const QPoint onde = area.topLeft() + QPoint(400, 300);
        d.windowHandle()->setPosition(onde);
        assenta();
        QCOMPARE(d.geometry().topLeft(), onde);
        d.windowHandle()->resize(QSize(450, 280));
        assenta();
        QCOMPARE(d.geometry(), QRect(onde, QSize(450, 280)));
    }

    // The generation window fits the main window's area on every screen: its
    // choices, options, buttons and progress are whole in sight without
    // scrolling; the file list takes what room is left.
    void geracaoInteira_data() { porTela({"S800", "S1024", "S1366"}); }

    void geracaoInteira()
    {
        QFETCH(QString, tela);
        maximizaEm(tela);
        TFrmZelbo2016 *z = m_amb->abre();
        QVERIFY(z);
        assenta();
        const QWidget *vp = principal().Mdi()->viewport();
        auto *sub = qobject_cast<QMdiSubWindow *>(z->parentWidget());
        QVERIFY(sub);
        QCOMPARE(sub->size(), vp->size());
        QStringList fora;
        int vistos = 0;
        for (const QWidget *w : z->TabGeracao->findChildren<QWidget *>()) {
            if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")) || !w->isVisible())
                continue;
            ++vistos;
            const QString porque = foraDeVista(w, vp);
            if (!porque.isEmpty())
                fora << nomeDe(w) + QStringLiteral(": ") + porque;
        }
        QVERIFY2(fora.isEmpty(), qPrintable(fora.join(QLatin1Char('\n'))));
        QVERIFY(vistos >= 30);
        for (const QWidget *w : {static_cast<const QWidget *>(z->BtnConfirma), static_cast<const QWidget *>(z->BtnFechar),
                                 static_cast<const QWidget *>(z->BtnAbre), static_cast<const QWidget *>(z->BtnLicitacao),
                                 static_cast<const QWidget *>(z->PageGeral->tabBar())})
            QVERIFY2(w->isVisible() && foraDeVista(w, vp).isEmpty(), qPrintable(nomeDe(w)));
        // Whatever room is left is the file list's.
        QVERIFY2(z->LstArqs->height() >= 60, qPrintable(QString::number(z->LstArqs->height())));
        principal().Sair();
        QCOMPARE(principal().FilhoAtivo(), nullptr);
    }

    // The annex hub on a small screen: the choice of an annex that shows more
    // controls (annex IX's note, the entity's group) squeezes none of its
    // controls below what its text needs ("Consolidado" whole, not "Con"),
    // and every one of them is within reach.
    void hubCresceComOAnexo_data() { porTela({"S800", "S1024"}); }

    void hubCresceComOAnexo()
    {
        QFETCH(QString, tela);
        maximizaEm(tela);
        principal().findChild<QToolButton *>(QStringLiteral("btnAnexos"))->click();
        TFrmAnexos *hub = FrmAnexos;
        QVERIFY(hub && principal().FilhoAtivo() == hub);
        assenta();
        int nove = -1;
        for (int i = 0; i < hub->CheckAnexos->count(); ++i)
            if (hub->CheckAnexos->item(i)->text().startsWith(QLatin1String("Anexo IX ")))
                nove = i;
        QVERIFY(nove >= 0);
        QListWidgetItem *linha = hub->CheckAnexos->item(nove);
        hub->CheckAnexos->scrollToItem(linha);
        assenta();
        QTest::mouseClick(hub->CheckAnexos->viewport(), Qt::LeftButton, {},
                          hub->CheckAnexos->visualItemRect(linha).center());
        QCOMPARE(hub->ItemEscolhido(), nove);
        assenta();
        QVERIFY(hub->LabAnexoIX->isVisible() && hub->RbConsolidado->isVisible());

        QStringList espremidos;
        for (QWidget *w : hub->findChildren<QWidget *>()) {
            if (!w->isVisible() || w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
                continue;
            const QSize minimo = w->minimumSizeHint().expandedTo(w->minimumSize());
            if (minimo.isValid() && (w->width() < minimo.width() || w->height() < minimo.height()))
                espremidos << QStringLiteral("%1: %2, precisa de %3")
                                  .arg(nomeDe(w), QDebug::toString(w->size()), QDebug::toString(minimo));
        }
        QVERIFY2(espremidos.isEmpty(), qPrintable(espremidos.join(QLatin1Char('\n'))));
        const QStringList fora = inalcancaveis(&principal(), {principal().Grupos()->parentWidget()});
        QVERIFY2(fora.isEmpty(), qPrintable(fora.join(QLatin1Char('\n'))));
        principal().Sair();
        QCOMPARE(principal().FilhoAtivo(), nullptr);
    }

    // Each child window of the main window, and the annex hub with none and
    // with each of its items chosen in turn (the entity group, where shown,
    // holding the longest name of an entity), on a small and a common
    // screen: the area does not scroll sideways; every button and annex IX's
    // note lie whole in sight; no label or button is narrower than its text;
    // every tab (the entity window's six) is in sight with its whole title;
    // every entity in the LRF window's list is whole in it; the note reads as
    // a paragraph, across at least half the area (or on one line).
    void filhosCabemNaArea_data()
    {
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QString>("botao");
        QTest::addColumn<int>("anexo"); // the hub's item chosen; -1 none
        for (const char *t : {"S800", "S1024"}) {
            for (const char *b : {"btnGerar", "btnEntidade", "btnLancManual", "btnLRFBrivo", "btnAnexos"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(t), QLatin1String(b))))
                    << QString::fromLatin1(t) << QString::fromLatin1(b) << -1;
            for (int i = 0; i < int(CatalogoAnexos().size()); ++i)
                QTest::newRow(qPrintable(QStringLiteral("%1 btnAnexos %2")
                                             .arg(QLatin1String(t), CatalogoAnexos()[i].legenda.section(' ', 0, 1))))
                    << QString::fromLatin1(t) << QStringLiteral("btnAnexos") << i;
        }
    }

    void filhosCabemNaArea()
    {
        QFETCH(QString, tela);
        QFETCH(QString, botao);
        QFETCH(int, anexo);
        emTela(tela);
        QApplication::setActiveWindow(&principal());
        MessageService::clearHistory();
        principal().findChild<QToolButton *>(botao)->click();
        QWidget *filho = principal().FilhoAtivo();
        QVERIFY2(filho, qPrintable(mensagens().join('|')));
        QApplication::setActiveWindow(&principal());
        assenta();
        QMdiArea *mdi = principal().Mdi();
        TFrmAnexos *hub = FrmAnexos;
        if (anexo >= 0) {
            QVERIFY(hub && hub == filho);
            QListWidgetItem *linha = hub->CheckAnexos->item(anexo);
            hub->CheckAnexos->scrollToItem(linha);
            assenta();
            const QRect r = hub->CheckAnexos->visualItemRect(linha);
            QTest::mouseClick(hub->CheckAnexos->viewport(), Qt::LeftButton, {},
                              QPoint(qMin(r.center().x(), hub->CheckAnexos->viewport()->width() / 2), r.center().y()));
            QCOMPARE(hub->ItemEscolhido(), anexo);
            assenta();
            if (hub->RgEntidade->isVisible()) {
                const QString codigo =
                    m_amb->valor(QStringLiteral("select first 1 empresa from TABEMPRESA order by char_length(nome) desc"))
                        .toString();
                QTest::mouseClick(hub->RbEntidade, Qt::LeftButton, {}, QPoint(6, hub->RbEntidade->height() / 2));
                QVERIFY(hub->RbEntidade->isChecked());
                QTest::mouseClick(hub->EdtEmpresa, Qt::LeftButton);
                QTest::keyClick(hub->EdtEmpresa, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(hub->EdtEmpresa, codigo);
                TecladoDoSistema().clica(Qt::Key_Tab);
                assenta();
                QVERIFY2(!hub->NomeEmpresa->text().isEmpty(), qPrintable(codigo));
            }
        }
        // As the clerk sees it: the area at its start.
        mdi->horizontalScrollBar()->setValue(mdi->horizontalScrollBar()->minimum());
        mdi->verticalScrollBar()->setValue(mdi->verticalScrollBar()->minimum());
        assenta();
        // The entity names of the LRF window are short enough to be whole
        // on every screen; the hub's annex titles, long sentences, are not.
        QList<const QListWidget *> listas;
        if (auto *lrf = qobject_cast<TFrmLRF2016 *>(filho))
            listas << lrf->Lista;
        const QStringList falhas = naoCabeNaArea(filho, mdi, listas);
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(QLatin1Char('\n'))));
        if (hub && hub == filho && hub->LabAnexoIX->isVisible()) {
            QLabel *nota = hub->LabAnexoIX;
            const int linhaInteira = nota->fontMetrics().horizontalAdvance(nota->text()) + 2 * nota->margin();
            QVERIFY2(nota->width() >= qMin(mdi->viewport()->width() / 2, linhaInteira),
                     qPrintable(QStringLiteral("nota de %1 numa área de %2")
                                    .arg(nota->width())
                                    .arg(mdi->viewport()->width())));
        }
        principal().Sair();
        QCOMPARE(principal().FilhoAtivo(), nullptr);
    }

    // A child window taller and wider than the area (a paragraph over a grid
    // of edits, three to a row, and "Fechar" at its end): the window is as
    // tall as the paragraph needs at its width, the area scrolls both ways,
    // and each control the focus reaches, by Tab from the first to the last
    // and by the program, comes whole into sight.
    void focoAVista_data() { porTela({"S800", "S1024"}); }

    void focoAVista()
    {
        QFETCH(QString, tela);
        emTela(tela);
        QApplication::setActiveWindow(&principal());
        auto *filho = new QWidget;
        filho->setObjectName(QStringLiteral("Alta"));
        auto *grade = new QGridLayout(filho);
        auto *paragrafo = new QLabel(QStringLiteral("Os registros do anexo serão impressos na data do empenho. ").repeated(60),
                                     filho);
        paragrafo->setObjectName(QStringLiteral("LabNota"));
        paragrafo->setWordWrap(true);
        grade->addWidget(paragrafo, 0, 0, 1, 3);
        QList<QWidget *> ordem;
        for (int linha = 1; linha <= 30; ++linha)
            for (int coluna = 0; coluna < 3; ++coluna) {
                auto *e = new QLineEdit(filho);
                e->setObjectName(QStringLiteral("Edt%1_%2").arg(linha).arg(coluna));
                e->setMinimumWidth(380);
                grade->addWidget(e, linha, coluna);
                ordem << e;
            }
        auto *fechar = new QPushButton(QStringLiteral("Fechar"), filho);
        fechar->setObjectName(QStringLiteral("BtnFechar"));
        grade->addWidget(fechar, 31, 2);
        ordem << fechar;
        principal().AbreFilho(filho);
        assenta();
        QMdiArea *mdi = principal().Mdi();
        QVERIFY(mdi->horizontalScrollBar()->maximum() > 0 && mdi->verticalScrollBar()->maximum() > 0);
        QVERIFY2(textoCortado(paragrafo).isEmpty(), qPrintable(textoCortado(paragrafo)));
        for (QLineEdit *e : filho->findChildren<QLineEdit *>())
            QVERIFY2(e->height() >= e->minimumSizeHint().height(), qPrintable(nomeDe(e)));
        auto aVista = [&](QWidget *w) {
            const QString porque = foraDeVista(w, mdi->viewport());
            return porque.isEmpty() ? QString() : nomeDe(w) + QStringLiteral(": ") + porque;
        };
        ordem.first()->setFocus();
        assenta();
        QCOMPARE(QApplication::focusWidget(), ordem.first());
        TecladoDoSistema teclado;
        for (QWidget *w : ordem.mid(1)) {
            teclado.clica(Qt::Key_Tab);
            assenta();
            QCOMPARE(QApplication::focusWidget(), w);
            QVERIFY2(aVista(w).isEmpty(), qPrintable(aVista(w)));
        }
        // The program's choice, far from where the clerk is.
        for (QWidget *w : {ordem.first(), ordem.at(44), ordem.last()}) {
            w->setFocus();
            assenta();
            QVERIFY2(aVista(w).isEmpty(), qPrintable(aVista(w)));
        }
        principal().Sair();
        QCOMPARE(principal().FilhoAtivo(), nullptr);
    }

    // The entity window on a common screen: the list of entities is as wide
    // as the window, every code and name in it is whole, and so are the
    // column titles and the values of the tab in sight.
    void entidadeInteira_data()
    {
        QTest::addColumn<QString>("tela");
        QTest::newRow("1024x768") << QStringLiteral("S1024");
        QTest::newRow("1366x768") << QStringLiteral("S1366");
    }

    void entidadeInteira()
    {
        QFETCH(QString, tela);
        maximizaEm(tela);
        principal().AbreFilho(new TFrmEntidade);
        auto *e = qobject_cast<TFrmEntidade *>(principal().FilhoAtivo());
        QVERIFY(e);
        assenta();
        QTableView *grade = e->DBGrid1;
        QAbstractItemModel *m = grade->model();
        QVERIFY(m->rowCount() >= 5);
        QStringList cortados;
        const QFontMetrics fm = grade->fontMetrics();
        for (int c = 0; c < m->columnCount(); ++c) {
            const QString titulo = m->headerData(c, Qt::Horizontal).toString();
            if (grade->horizontalHeader()->sectionSize(c) < fm.horizontalAdvance(titulo) + 8)
                cortados << titulo;
            for (int r = 0; r < m->rowCount(); ++r) {
                const QString texto = m->index(r, c).data().toString();
                const QRect celula = grade->visualRect(m->index(r, c));
                if (celula.width() < fm.horizontalAdvance(texto) + 8 || !grade->viewport()->rect().contains(celula))
                    cortados << texto;
            }
        }
        for (const QLineEdit *edit : e->Page->currentWidget()->findChildren<QLineEdit *>())
            if (edit->width() < edit->fontMetrics().horizontalAdvance(edit->text()) + 8)
                cortados << edit->objectName() + QStringLiteral(": ") + edit->text();
        QVERIFY2(cortados.isEmpty(), qPrintable(cortados.join(QLatin1Char('\n'))));
        principal().Sair();
    }

    // The entry forms with the most controls, on each screen: the row of
    // "Confirmar" and "Fechar" is whole in sight and outside any scrolling.
    void botoesDosDialogos_data()
    {
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QString>("formulario");
        for (const char *t : {"S800", "S1024", "S1366"})
            for (const char *f : {"TFrmDividaPublica", "TFrmRPPSTitulo"})
                QTest::newRow(qPrintable(QString::fromLatin1(t) + QLatin1Char(' ') + QLatin1String(f)))
                    << QString::fromLatin1(t) << QString::fromLatin1(f);
    }

    void botoesDosDialogos()
    {
        QFETCH(QString, tela);
        QFETCH(QString, formulario);
        QScreen *s = ::tela(tela);
        std::unique_ptr<TFrmEntrada> f;
        if (formulario == QLatin1String("TFrmDividaPublica"))
            f = std::make_unique<TFrmDividaPublica>();
        else
            f = std::make_unique<TFrmRPPSTitulo>();
        f->setScreen(s);
        f->move(s->availableGeometry().topLeft());
        f->show();
        assenta();
        QVERIFY(m_wm->emoldurada(f.get()));
        QVERIFY2(s->availableGeometry().contains(m_wm->naTela(f.get())),
                 qPrintable(QDebug::toString(m_wm->naTela(f.get()))));
        for (QPushButton *b : {f->BtnConfirma, f->BtnFechar}) {
            const QString porque = foraDeVista(b, f.get());
            QVERIFY2(porque.isEmpty(), qPrintable(b->objectName() + QStringLiteral(": ") + porque));
        }
        const QStringList fora = inalcancaveis(f.get());
        QVERIFY2(fora.isEmpty(), qPrintable(fora.join(QLatin1Char('\n'))));
    }

    // Every entry form of the catalogue of manual entries and of the annex
    // hub, opened as the clerk opens it (a double click on its item, or its
    // item and "Digitação"), on each screen with the main window maximised
    // there: wholly on the screen with its frame and title bar, its row of
    // buttons whole in sight, every named control within reach; "Fechar",
    // clicked there, closes it.
    void formulariosComMoldura_data()
    {
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QString>("origem"); // the catalogue, or the annex hub
        QTest::addColumn<QString>("item");   // the catalogue's code, or the hub's row
        const QList<QPair<QString, QString>> formularios = formulariosDigitados();
        QVERIFY2(formularios.size() >= 55, qPrintable(QString::number(formularios.size())));
        for (const char *t : {"S800", "S1024", "S1366"})
            for (const auto &[origem, item] : formularios)
                QTest::newRow(qPrintable(QStringLiteral("%1 %2 %3").arg(QLatin1String(t), origem, item)))
                    << QString::fromLatin1(t) << origem << item;
    }

    void formulariosComMoldura()
    {
        QFETCH(QString, tela);
        QFETCH(QString, origem);
        QFETCH(QString, item);
        emTela(tela);
        QScreen *s = ::tela(tela);
        std::function<void()> abre;
        abridorDoFormulario(origem, item, abre);
        if (!abre)
            return;
        QStringList falhas;
        bool fechou = false;
        const QString aberta = abreCom(abre, [&](QDialog *d) {
            falhas << foraDaTela(*m_wm, d, s);
            for (QPushButton *b : d->findChildren<QPushButton *>())
                if (b->isVisible() && QStringList{QStringLiteral("Fechar"), QStringLiteral("Voltar")}.contains(
                                          b->text().remove(QLatin1Char('&')))) {
                    QTest::mouseClick(b, Qt::LeftButton);
                    fechou = !d->isVisible();
                    break;
                }
        });
        QVERIFY2(!aberta.isEmpty(), qPrintable(QStringLiteral("nenhuma janela; caixas: ") + mensagens().join('|')));
        QVERIFY2(falhas.isEmpty(), qPrintable(aberta + QStringLiteral(":\n") + falhas.join('\n')));
        QVERIFY2(fechou, qPrintable(aberta + QStringLiteral(" não fechou por \"Fechar\"")));
        principal().Sair();
        QCOMPARE(principal().FilhoAtivo(), nullptr);
    }

    // Every entry form of the catalogue of manual entries and of the annex
    // hub on the small screen, opened as the clerk opens it, in browse state,
    // and those that scroll there most also in edit state (Alterar): Tab
    // from "Fechar" goes straight to a control of the form, and a whole
    // cycle of Tab stops only on the form's controls, never on the scroll
    // area the program put around them where the form scrolls (nor its
    // viewport or content), each control whole in sight (in the area's
    // viewport; one larger than it, its cursor or current item), the first
    // again after the cycle; a click on a caption or a disabled field there
    // gives the focus to nothing.
    void tabSoNosControles_data()
    {
        QTest::addColumn<QString>("origem");
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("edicao"); // also in edit state; the form scrolls
        const QStringList editados = {QStringLiteral("01.00"), QStringLiteral("09.01"), QStringLiteral("11.01"),
                                      QStringLiteral("12.01"), QStringLiteral("19.01"), QStringLiteral("19.04")};
        for (const auto &[origem, item] : formulariosDigitados())
            QTest::newRow(qPrintable(origem + QLatin1Char(' ') + item))
                << origem << item << (origem == QLatin1String("catalogo") && editados.contains(item));
    }

    void tabSoNosControles()
    {
        QFETCH(QString, origem);
        QFETCH(QString, item);
        QFETCH(bool, edicao);
        emTela(QStringLiteral("S800"));
        std::function<void()> abre;
        abridorDoFormulario(origem, item, abre);
        if (!abre)
            return;
        QStringList falhas;
        bool rolou = false;
        const QString aberta = abreCom(abre, [&](QDialog *d) {
            // The form's "Fechar", its Alterar, and whether it edits.
            QPushButton *fechar = nullptr, *edita = nullptr;
            std::function<bool()> editou;
            if (auto *f = qobject_cast<TFrmEntrada *>(d)) {
                fechar = f->BtnFechar;
                edita = f->BtnAlterar;
                editou = [f] { return f->EmEdicao(); };
            } else if (auto *f = qobject_cast<TFrmInscDivida *>(d)) {
                fechar = f->BtnFechar;
                edita = f->PainelDe(TFrmInscDivida::Inscricao).alterar;
                editou = [f] { return f->EmEdicao(); };
            } else {
                for (QPushButton *b : d->findChildren<QPushButton *>())
                    if (b->isVisible() && QStringList{QStringLiteral("Fechar"), QStringLiteral("Voltar")}.contains(
                                              b->text().remove(QLatin1Char('&'))))
                        fechar = b;
            }
            if (!fechar) {
                falhas << QStringLiteral("sem \"Fechar\"");
                return;
            }
            for (const bool editando : {false, true}) {
                const QString estado = editando ? QStringLiteral("edição: ") : QStringLiteral("consulta: ");
                if (editando) {
                    if (!edicao)
                        break;
                    if (!edita) {
                        falhas << estado + QStringLiteral("sem botão");
                        break;
                    }
                    QTest::mouseClick(edita, Qt::LeftButton);
                    assenta();
                    if (!editou()) {
                        falhas << estado + QStringLiteral("não entrou");
                        break;
                    }
                }
                const QList<const QWidget *> postos = postosParaRolar(d);
                rolou = rolou || !postos.isEmpty();
                // From "Fechar", one Tab: a control of the form.
                QWidget *primeiro = nullptr;
                for (const QString &f : paradasDoTab(d, fechar, &primeiro))
                    falhas << estado + f;
                if (primeiro && (primeiro == fechar || postos.contains(primeiro) ||
                                 (!postos.isEmpty() && !postos.at(2)->isAncestorOf(primeiro))))
                    falhas << estado + QStringLiteral("depois de Fechar, o foco em ") + nomeDe(primeiro);
                // A click where there is no control leaves the focus where
                // it was.
                if (const auto [alvo, ponto] = pontoSemControle(d); alvo) {
                    QWidget *antes = QApplication::focusWidget();
                    QTest::mouseClick(alvo, Qt::LeftButton, {}, ponto);
                    QWidget *depois = QApplication::focusWidget();
                    if (depois != antes)
                        falhas << estado + QStringLiteral("um clique em %1 deu o foco a %2")
                                               .arg(nomeDe(alvo), depois ? nomeDe(depois) : QStringLiteral("nada"));
                } else if (!postos.isEmpty()) {
                    falhas << estado + QStringLiteral("nenhum ponto sem controle");
                }
            }
        });
        QVERIFY2(!aberta.isEmpty(), qPrintable(QStringLiteral("nenhuma janela; caixas: ") + mensagens().join('|')));
        QVERIFY2(falhas.isEmpty(), qPrintable(aberta + QStringLiteral(":\n") + falhas.join('\n')));
        if (edicao)
            QVERIFY2(rolou, qPrintable(aberta + QStringLiteral(" não rola na tela pequena")));
        principal().Sair();
        QCOMPARE(principal().FilhoAtivo(), nullptr);
    }

    // The signatories' window (its panels side by side in a grid, the row of
    // buttons in the grid's last row), opened by the hub's "Assinaturas" and
    // by "Imprimir" for an entity without signatories, on each screen: wholly
    // on the screen with its frame, "Confirmar" and "Fechar" whole in sight;
    // a name typed there and "Confirmar" clicked are stored.
    void assinaturasComMoldura_data()
    {
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QString>("botao");
        for (const char *t : {"S800", "S1024", "S1366"})
            for (const char *b : {"btnAssinaturas", "BtnImprimir"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(t), QLatin1String(b))))
                    << QString::fromLatin1(t) << QString::fromLatin1(b);
    }

    void assinaturasComMoldura()
    {
        QFETCH(QString, tela);
        QFETCH(QString, botao);
        emTela(tela);
        QScreen *s = ::tela(tela);
        const QString arquivo = m_amb->dir.root() + QStringLiteral("ARQ2016/ASSINATURA_RELATORIO.XML");
        QFile::remove(arquivo);
        principal().findChild<QToolButton *>(QStringLiteral("btnAnexos"))->click();
        TFrmAnexos *hub = FrmAnexos;
        QVERIFY(hub && principal().FilhoAtivo() == hub);
        QListWidgetItem *linha = hub->CheckAnexos->item(ItensAnexo::VI);
        QTest::mouseClick(hub->CheckAnexos->viewport(), Qt::LeftButton, {},
                          hub->CheckAnexos->visualItemRect(linha).center());
        QCOMPARE(hub->ItemEscolhido(), int(ItensAnexo::VI));
        assenta();
        QTest::mouseClick(hub->RbEntidade, Qt::LeftButton, {}, QPoint(6, hub->RbEntidade->height() / 2));
        QVERIFY(hub->RbEntidade->isChecked());
        QTest::mouseClick(hub->EdtEmpresa, Qt::LeftButton);
        QTest::keyClick(hub->EdtEmpresa, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(hub->EdtEmpresa, QStringLiteral("1"));
        QCOMPARE(hub->EdtEmpresa->text(), QStringLiteral("1"));
        auto *b = hub->findChild<QPushButton *>(botao);
        QVERIFY(b);
        QStringList falhas;
        bool gravou = false;
        const QString aberta = abreCom([b] { QTest::mouseClick(b, Qt::LeftButton); }, [&](QDialog *d) {
            auto *assina = qobject_cast<TFDefineAssina *>(d);
            if (!assina)
                return;
            falhas << foraDaTela(*m_wm, d, s);
            QTest::mouseClick(assina->EdtNomeESQ, Qt::LeftButton);
            QTest::keyClicks(assina->EdtNomeESQ, QStringLiteral("maria da silva"));
            MessageService::clearHistory();
            QTest::mouseClick(assina->BtnConfirma, Qt::LeftButton);
            gravou = mensagens() == QStringList{QStringLiteral("Salvo com Sucesso!")};
            QTest::mouseClick(assina->BtnFechar, Qt::LeftButton);
        });
        QCOMPARE(aberta, QStringLiteral("TFDefineAssina FDefineAssina"));
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join('\n')));
        QVERIFY(gravou);
        ClientDataSet ds;
        ds.LoadFromFile(arquivo);
        QVERIFY(ds.Locate(QStringLiteral("COD_EMPRESA"), QStringLiteral("1")));
        QCOMPARE(ds.FieldByName(QStringLiteral("NOME_ESQUERDA")).AsString(), QStringLiteral("MARIA DA SILVA"));
        principal().Sair();
        QCOMPARE(principal().FilhoAtivo(), nullptr);
    }

    // However narrow the window, the panes share the bar without overlapping;
    // the date, the client's name and the maker's name are shortened with
    // "…" to their panes (whole in the pane's hint), never cut, and whole
    // where the bar has room for them.
    void barraDeStatus_data()
    {
        QTest::addColumn<int>("largura");
        for (int l : {640, 800, 1024, 1366, 1920})
            QTest::newRow(qPrintable(QString::number(l))) << l;
    }

    void barraDeStatus()
    {
        QFETCH(int, largura);
        principal().showNormal();
        principal().setScreen(tela(QStringLiteral("S1366")));
        principal().resize(largura, 500);
        principal().show();
        assenta();
        QStatusBar *sb = principal().statusBar();
        QTRY_VERIFY(sb->width() > 0);
        // The marquee turns within its own pane.
        auto *marquee = sb->findChild<QLabel *>(QStringLiteral("Marquee"));
        QVERIFY(marquee);
        const QString texto = marquee->text();
        QTRY_VERIFY(marquee->text() != texto);
        const QStringList sobre = panesSobrepostos(sb);
        QVERIFY2(sobre.isEmpty(), qPrintable(sobre.join(QLatin1Char('\n'))));

        const std::pair<const char *, QString> elididos[] = {
            {"Data", QLocale().toString(QDate::currentDate(), QLocale::LongFormat)},
            {"NomeCliente", DM->CdsCliente.FieldByName(QStringLiteral("CLNT1")).AsString()},
            {"Fabricante", NomeFabricante()}};
        int encurtados = 0;
        for (const auto &[pane, inteiro] : elididos) {
            auto *rotulo = sb->findChild<RotuloElidido *>(QString::fromLatin1(pane));
            QVERIFY2(rotulo, pane);
            QVERIFY(!inteiro.isEmpty());
            QCOMPARE(rotulo->toolTip(), inteiro);
            const QFontMetrics fm = rotulo->fontMetrics();
            const int cabe = rotulo->contentsRect().width();
            QTRY_COMPARE(rotulo->text(), fm.horizontalAdvance(inteiro) <= cabe
                                             ? inteiro
                                             : fm.elidedText(inteiro, Qt::ElideRight, cabe));
            QVERIFY2(fm.horizontalAdvance(rotulo->text()) <= cabe, pane);
            if (largura >= 1366)
                QCOMPARE(rotulo->text(), inteiro);
            else if (rotulo->text() != inteiro)
                QVERIFY2(rotulo->text().endsWith(QChar(0x2026)),
                         qPrintable(QStringLiteral("%1: \"%2\" em %3").arg(QLatin1String(pane), rotulo->text()).arg(cabe)));
            encurtados += rotulo->text() != inteiro;
        }
        // On the narrowest window the bar has no room for all of them.
        if (largura == 640)
            QVERIFY(encurtados > 0);
    }
};

// The screens of the offscreen platform, before the application starts.
int main(int argc, char **argv)
{
    QTemporaryDir pasta;
    if (!telasOffscreen(pasta,
                        {{QStringLiteral("S800"), {800, 600}},
                         {QStringLiteral("S1024"), {1024, 768}},
                         {QStringLiteral("S1366"), {1366, 768}}},
                        false))
        return 1;
    QApplication app(argc, argv);
    TstJanelas t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_janelas.moc"
