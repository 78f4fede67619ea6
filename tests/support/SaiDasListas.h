#pragma once
// The keyboard leaving the lists and grids of a window, as the clerk leaves
// them: each list or grid in sight (on every page of a page control) is
// clicked, moved to another row by the arrows, and then Tab (Shift+Tab
// back) must take the focus out of it, or, where Tab moves between the
// cells of a grid the clerk edits, Ctrl+Tab (Ctrl+Shift+Tab); from there Tab
// (Ctrl+Tab in a grid on the way; on the tabs of a page control the arrows
// turn its page first) goes on until a push button of the window has the
// focus. A dialog another control opens on the way (a picker when a field
// is left) is closed at once.
#include "TelasTeste.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

// The list or grid of `janela` that holds `w` (itself or a cell editor in
// it); none.
inline QAbstractItemView *listaQueTem(QWidget *w, const QWidget *janela)
{
    for (; w && w != janela; w = w->parentWidget())
        if (auto *v = qobject_cast<QAbstractItemView *>(w))
            return v;
    return nullptr;
}

// Whether the current row of `v` has a cell the clerk can open an editor
// on: a grid being edited.
inline bool editaCelulas(const QAbstractItemView *v)
{
    const QAbstractItemModel *m = v->model();
    if (!m || v->editTriggers() == QAbstractItemView::NoEditTriggers)
        return false;
    const int linha = v->currentIndex().isValid() ? v->currentIndex().row() : 0;
    for (int c = 0; c < m->columnCount(v->rootIndex()); ++c)
        if (m->flags(m->index(linha, c, v->rootIndex())) & Qt::ItemIsEditable)
            return true;
    return false;
}

// One key on the control with the focus.
inline void teclaNoFoco(Qt::Key tecla, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    if (QWidget *foco = QApplication::focusWidget())
        QTest::keyClick(foco, tecla, mod);
    QCoreApplication::processEvents();
}

// Tab forward (`adiante`) or Shift+Tab back, with Ctrl when `ctrl`.
inline void tab(bool adiante, bool ctrl)
{
    const Qt::KeyboardModifiers mod = (adiante ? Qt::NoModifier : Qt::ShiftModifier) |
                                      (ctrl ? Qt::ControlModifier : Qt::NoModifier);
    teclaNoFoco(adiante ? Qt::Key_Tab : Qt::Key_Backtab, mod);
}

// From the list or grid `v` of `janela`, which has the focus: what keeps the
// focus from a push button of the window going forward (`adiante`) or
// back; empty when one was reached.
inline QString presoNaLista(QAbstractItemView *v, QWidget *janela, bool adiante)
{
    const QString nome = nomeDe(v) + (adiante ? QStringLiteral(" (Tab)") : QStringLiteral(" (Shift+Tab)"));
    tab(adiante, false);
    if (listaQueTem(QApplication::focusWidget(), janela) == v) {
        if (!editaCelulas(v))
            return nome + QStringLiteral(": o foco fica na lista");
        // Between the cells of a grid being edited: Ctrl+Tab leaves it.
        tab(adiante, true);
        if (listaQueTem(QApplication::focusWidget(), janela) == v)
            return nome + QStringLiteral(": nem Ctrl+Tab tira o foco da grade");
    }
    int limite = 2;
    for (const QWidget *w : janela->findChildren<QWidget *>())
        limite += (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
    for (int i = 0; i < limite; ++i) {
        QWidget *foco = QApplication::focusWidget();
        if (!foco || (foco->window() != janela->window()))
            return nome + QStringLiteral(": o foco saiu da janela");
        if (qobject_cast<QPushButton *>(foco) && (foco == janela || janela->isAncestorOf(foco)))
            return {};
        // On the tabs of a page control, the clerk turns the page by the
        // arrows, the other way at the last one.
        if (auto *abas = qobject_cast<QTabBar *>(foco)) {
            const int pagina = abas->currentIndex();
            teclaNoFoco(adiante ? Qt::Key_Right : Qt::Key_Left);
            if (abas->currentIndex() == pagina)
                teclaNoFoco(adiante ? Qt::Key_Left : Qt::Key_Right);
            assenta();
        }
        QAbstractItemView *antes = listaQueTem(foco, janela);
        tab(adiante, false);
        if (antes && listaQueTem(QApplication::focusWidget(), janela) == antes)
            tab(adiante, true);
    }
    const QWidget *foco = QApplication::focusWidget();
    return nome + QStringLiteral(": nenhum botão alcançado, o foco em ") +
           (foco ? nomeDe(foco) : QStringLiteral("nenhum controle"));
}

// The list or grid `v` given the focus by a click on a row other than its
// current one, then moved to the next row by Down (when it has one).
inline bool clicaEDesce(QAbstractItemView *v)
{
    const QAbstractItemModel *m = v->model();
    const int linhas = m ? m->rowCount(v->rootIndex()) : 0;
    if (linhas > 0) {
        const int atual = v->currentIndex().isValid() ? v->currentIndex().row() : -1;
        const QModelIndex alvo = m->index(atual == 0 && linhas > 1 ? 1 : 0, 0, v->rootIndex());
        v->scrollTo(alvo);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(alvo).center());
    } else {
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
    }
    QCoreApplication::processEvents();
    if (listaQueTem(QApplication::focusWidget(), v->window()) != v)
        return false;
    if (v->currentIndex().isValid() && v->currentIndex().row() + 1 < linhas)
        teclaNoFoco(Qt::Key_Down);
    return listaQueTem(QApplication::focusWidget(), v->window()) == v;
}

// Every list and grid of `janela` (a window, or a child window of a main
// window's area) that the clerk can click, on every page of its page
// controls: those that keep the keyboard from the window's buttons, and
// why. `vistas`: how many lists and grids were tried.
inline QStringList listasPresas(QWidget *janela, int *vistas = nullptr)
{
    QTimer vigia;
    vigia.setInterval(20);
    QObject::connect(&vigia, &QTimer::timeout, [janela] {
        auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (d && d != janela && d->isVisible() && !d->isAncestorOf(janela))
            d->reject();
    });
    vigia.start();
    QApplication::setActiveWindow(janela->window());
    if (!QTest::qWaitForWindowActive(janela->window()))
        return {QStringLiteral("janela não ativa")};
    // A window without a button (the catalogue of manual entries: a tree
    // that opens its forms) has none to reach.
    bool botoes = false;
    for (const QPushButton *b : janela->findChildren<QPushButton *>())
        botoes = botoes || (!b->isHidden() && (b->focusPolicy() & Qt::TabFocus) == Qt::TabFocus);
    if (!botoes)
        return {};
    QStringList out;
    QList<QAbstractItemView *> vistos;
    auto examina = [&] {
        for (QAbstractItemView *v : janela->findChildren<QAbstractItemView *>()) {
            if (vistos.contains(v) || !v->isVisible() || !v->isEnabled() || v->window() != janela->window() ||
                (v->focusPolicy() & Qt::ClickFocus) != Qt::ClickFocus)
                continue;
            vistos << v;
            for (bool adiante : {true, false}) {
                if (!clicaEDesce(v)) {
                    out << nomeDe(v) + QStringLiteral(": um clique não lhe deu o foco");
                    break;
                }
                if (const QString preso = presoNaLista(v, janela, adiante); !preso.isEmpty())
                    out << preso;
            }
        }
    };
    examina();
    for (QTabWidget *p : janela->findChildren<QTabWidget *>()) {
        if (!p->isVisible())
            continue;
        const int antes = p->currentIndex();
        for (int i = 0; i < p->count(); ++i) {
            if (!p->isTabEnabled(i) || !p->isTabVisible(i))
                continue;
            p->setCurrentIndex(i);
            assenta();
            examina();
        }
        p->setCurrentIndex(antes);
    }
    if (vistas)
        *vistas = int(vistos.size());
    return out;
}
