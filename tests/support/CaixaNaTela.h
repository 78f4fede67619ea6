#pragma once
// Boxes shown as the screen shows them, for what a box does to the window
// under it: each box is a modal window of its own that takes the activation
// (the focus of the window under it gets FocusOut with
// ActiveWindowFocusReason) and is closed with Return once it is active. When
// the box's call returns no window is active: the window system gives the
// activation back to the window under it only later (voltaAJanela). The
// box is recorded in MessageService::history as any other.
#include "LimiteDeEspera.h"
#include "platform/MessageService.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

inline int caixaNaTela(const MessageRequest &pedido)
{
    QMessageBox caixa(QApplication::activeWindow());
    caixa.setText(pedido.text);
    QTimer fecha;
    QObject::connect(&fecha, &QTimer::timeout, &caixa, [&caixa] {
        if (caixa.isActiveWindow())
            QTest::keyClick(&caixa, Qt::Key_Return);
    });
    fecha.start(5);
    const LimiteDosLacos limite("a caixa \"" + pedido.text.toUtf8() + "\" ativa, fechada com Return");
    caixa.exec();
    if (!limite.passou().isEmpty())
        QTest::qFail(limite.passou().constData(), __FILE__, __LINE__);
    return pedido.defaultResult;
}

// The window system gives `janela` the activation back (after a box, or
// when the clerk comes back from another window). False when it did not
// become active.
[[nodiscard]] inline bool voltaAJanela(QWidget *janela)
{
    QApplication::setActiveWindow(janela);
    return QTest::qWaitForWindowActive(janela);
}
