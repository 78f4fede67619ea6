#pragma once
// Drives a modal dialog that a main-window button opens: the main window
// shows its backdrop first and the dialog only after the backdrop's first
// tick, so the action waits for the dialog of class T to be the active modal
// window. The dialog is closed after the action if it is still open (also
// when a check inside failed), so a failing test does not hang.
#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>

template <typename T>
void QuandoModal(const std::function<void(T *)> &acao)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, acao] {
        auto *d = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!d || !d->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        acao(d);
        if (d->isVisible())
            d->reject();
    });
    timer->start();
}
