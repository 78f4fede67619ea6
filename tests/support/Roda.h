#pragma once
// One notch of the mouse wheel over a widget, delivered as the window system
// delivers it: to the widget under the pointer at the widget's centre (a
// child of it, when there is one there), spontaneous, so that the
// application gives the focus a wheel gives and passes the wheel on to the
// widgets beneath when one ignores it.
#include <QApplication>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>

// `notches` > 0 turns the wheel away from the user (up), < 0 towards.
inline void rodaSobre(QWidget *w, int notches = -1)
{
    QWidget *janela = w->window();
    const QPoint centro = w->mapTo(janela, w->rect().center());
    QWidget *alvo = janela->childAt(centro);
    if (!alvo)
        alvo = janela;
    const QPointF local = alvo->mapFrom(janela, centro);
    QWheelEvent roda(local, alvo->mapToGlobal(local), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&roda);
    qApp->notify(alvo, &roda);
}
