#pragma once
// A window minimised and restored as a window manager does it: the state
// change comes through the platform, as the window system's own event (the
// window then gets the window system's hide and show events, its children
// too), and the window loses the activation meanwhile and has it back once
// restored.
#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <QtTest>

// False when the window did not go through both states or did not become
// active again (the test fails there).
[[nodiscard]] inline bool minimizaERestaura(QWidget *janela)
{
    QWindow *w = janela->window()->windowHandle();
    if (!w)
        return false;
    QWidget *topo = janela->window();
    w->setWindowStates(Qt::WindowMinimized);
    QApplication::setActiveWindow(nullptr);
    if (!QTest::qWaitFor([topo] { return topo->isMinimized(); }))
        return false;
    w->setWindowStates(Qt::WindowNoState);
    if (!QTest::qWaitFor([topo] { return !topo->isMinimized(); }))
        return false;
    QApplication::setActiveWindow(topo);
    return QTest::qWaitForWindowActive(topo);
}
