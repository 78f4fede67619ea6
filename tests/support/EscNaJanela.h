#pragma once
// Esc pressed with the focus on each control of a window in turn, as the
// clerk presses it wherever the focus happens to be: which of them ended the
// window.
#include "TelasTeste.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QtTest>

// The controls of `janela` (a window, or a child window of a main window's
// area) given the focus one by one, each followed by Esc; the names of
// those on which Esc ended the window (the round stops at the first). A
// dialog another control opens on its way (a picker when a field is left) is
// closed at once. `tentados`: how many controls took the focus.
inline QStringList escFechaJanela(QWidget *janela, int *tentados = nullptr)
{
    QTimer vigia;
    vigia.setInterval(20);
    QObject::connect(&vigia, &QTimer::timeout, [janela] {
        auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (d && d != janela && d->isVisible())
            d->reject();
    });
    vigia.start();
    QApplication::setActiveWindow(janela->window());
    if (!QTest::qWaitForWindowActive(janela->window()))
        return {QStringLiteral("janela não ativa")};
    QList<QPointer<QWidget>> controles;
    for (QWidget *w : janela->findChildren<QWidget *>())
        controles << w;
    QStringList fecharam;
    int n = 0;
    for (const QPointer<QWidget> &w : controles) {
        if (!janela->isVisible())
            break;
        if (!w || !w->isVisible() || !w->isEnabled() || w->window() != janela->window() ||
            (w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus)
            continue;
        w->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        if (!w || QApplication::focusWidget() != w)
            continue;
        ++n;
        const QString nome = nomeDe(w);
        QTest::keyClick(w, Qt::Key_Escape);
        QCoreApplication::processEvents();
        if (!janela->isVisible())
            fecharam << nome;
    }
    if (tentados)
        *tentados = n;
    return fecharam;
}
