#pragma once
// Keys as the window system delivers them: to the window that has the
// keyboard (its QWindow, before any control of it sees them), each with the
// time it was pressed or released. A key held down repeats in one of the two
// ways the window system has: presses marked as repeats, or, as X11 sends
// them, a release and a press that carry the same time, unmarked (X11 marks
// them only while the keyboard stays on one window).
#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMessageBox>
#include <QTimer>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <QtTest>

#include <functional>

struct TecladoDoSistema {
    // The window system's clock, in ms; each key the clerk presses comes
    // later than the one before.
    ulong tempo = 100000;

    // The window that keeps the keyboard while no window of the program is
    // the active one (where the window system gives it back after a box);
    // with `sempre`, whatever window is active: the keyboard stays there
    // while a window shown without activation (the wait window), which
    // the offscreen platform activates, comes and goes.
    QPointer<QWindow> comOTeclado;
    bool sempre = false;

    // The window that has the keyboard.
    QWindow *janela() const
    {
        if (comOTeclado && sempre)
            return comOTeclado;
        if (QWidget *ativa = QApplication::activeWindow(); ativa && ativa->windowHandle())
            return ativa->windowHandle();
        return comOTeclado ? comOTeclado.data() : QGuiApplication::focusWindow();
    }

    static QString texto(Qt::Key tecla)
    {
        const char c = QTest::keyToAscii(tecla);
        return c ? QString(QLatin1Char(c)) : QString();
    }

    // One event of `tecla` to the window that has the keyboard.
    void envia(QEvent::Type tipo, Qt::Key tecla, bool repetida = false, Qt::KeyboardModifiers mods = {}) const
    {
        QPointer<QWindow> alvo = janela();
        if (!alvo)
            return;
        QKeyEvent e(tipo, tecla, mods, 0, 0, 0, texto(tecla), repetida);
        e.setTimestamp(tempo);
        QSpontaneKeyEvent::setSpontaneous(&e);
        QCoreApplication::sendEvent(alvo, &e);
    }

    // The clerk presses and releases the key.
    void pressiona(Qt::Key tecla, Qt::KeyboardModifiers mods = {})
    {
        tempo += 120;
        envia(QEvent::KeyPress, tecla, false, mods);
    }
    void solta(Qt::Key tecla, Qt::KeyboardModifiers mods = {})
    {
        tempo += 80;
        envia(QEvent::KeyRelease, tecla, false, mods);
    }
    void clica(Qt::Key tecla, Qt::KeyboardModifiers mods = {})
    {
        pressiona(tecla, mods);
        solta(tecla, mods);
        QCoreApplication::processEvents();
    }

    // The key a key sequence names ("Return", "Esc", "Alt+Up", "n"),
    // pressed and released; false, and nothing pressed, for a name that is
    // not one key.
    bool clicaPeloNome(const QString &nome)
    {
        const QKeySequence sequencia = QKeySequence::fromString(nome);
        if (sequencia.count() != 1 || sequencia[0].key() == Qt::Key_unknown)
            return false;
        clica(sequencia[0].key(), sequencia[0].keyboardModifiers());
        return true;
    }

    // A double press: twice pressed and released, each press `intervalo` ms
    // after the one before.
    void duasVezes(Qt::Key tecla, Qt::KeyboardModifiers mods = {}, ulong intervalo = 60)
    {
        for (int i = 0; i < 2; ++i) {
            tempo += intervalo / 2;
            envia(QEvent::KeyPress, tecla, false, mods);
            tempo += intervalo / 2;
            envia(QEvent::KeyRelease, tecla, false, mods);
            QCoreApplication::processEvents();
        }
    }

    // Held down, the key repeats `vezes` times: each time a release and a
    // press of equal time, marked as repeats (`marcadas`) or not.
    void repete(Qt::Key tecla, int vezes, bool marcadas)
    {
        for (int i = 0; i < vezes; ++i) {
            tempo += 33;
            envia(QEvent::KeyRelease, tecla, marcadas);
            envia(QEvent::KeyPress, tecla, marcadas);
            QCoreApplication::processEvents();
        }
    }
};

// A key held down while its first press opens a box: what the box took.
struct CaixaSobTecla {
    int caixas = 0;         // boxes that came up while the key was down
    bool resistiu = false;  // the first stayed up through the repeats and the release
    bool respondeu = false; // and the clerk's answer ended it
};

// The clerk holds `tecla` down on the control that has the keyboard: its
// press opens a box, over which it repeats (`vezes` marked repeats, then as
// many unmarked ones) and is released; then `responde` answers the box as
// the clerk does. Boxes that come up after the first are closed as they
// come, and counted.
inline CaixaSobTecla seguraAbrindoCaixa(TecladoDoSistema &t, Qt::Key tecla, int vezes,
                                        const std::function<void(QMessageBox *)> &responde)
{
    CaixaSobTecla visto;
    QPointer<QMessageBox> primeira;
    bool feito = false;
    // A box closed by its "Não" where it has one.
    const auto recusa = [](QMessageBox *cx) {
        if (QAbstractButton *nao = cx->button(QMessageBox::No))
            nao->click();
        else
            cx->reject();
    };
    const auto caixaAtiva = [] {
        auto *cx = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        return cx && cx->isVisible() && cx->isActiveWindow() ? cx : nullptr;
    };
    // The first box: the key repeats over it and is released, then the
    // clerk answers it.
    QTimer naPrimeira;
    naPrimeira.setInterval(5);
    QObject::connect(&naPrimeira, &QTimer::timeout, [&] {
        QMessageBox *cx = caixaAtiva();
        if (feito || !cx)
            return;
        feito = true;
        primeira = cx;
        ++visto.caixas;
        t.repete(tecla, vezes, true);
        t.repete(tecla, vezes, false);
        t.solta(tecla);
        QCoreApplication::processEvents();
        visto.resistiu = primeira && primeira->isVisible();
        if (visto.resistiu) {
            responde(primeira);
            QCoreApplication::processEvents();
            visto.respondeu = !primeira || !primeira->isVisible();
        }
        if (primeira && primeira->isVisible())
            recusa(primeira);
    });
    // Any later one (the key pressed the button again) is closed at once.
    QTimer nasOutras;
    nasOutras.setInterval(5);
    QObject::connect(&nasOutras, &QTimer::timeout, [&] {
        QMessageBox *cx = caixaAtiva();
        if (!cx || cx == primeira || !feito)
            return;
        ++visto.caixas;
        recusa(cx);
    });
    naPrimeira.start();
    nasOutras.start();
    t.pressiona(tecla);
    QCoreApplication::processEvents();
    naPrimeira.stop();
    nasOutras.stop();
    if (!feito)
        t.solta(tecla);
    return visto;
}

// The clerk holds Return down on `excluir` of `janela`: its press opens the
// confirmation box; the clerk answers it with one more Return (`deNovo`:
// its default button) or with a click on "Não".
inline CaixaSobTecla seguraReturnNoExcluir(QWidget &janela, QWidget *excluir, bool deNovo)
{
    excluir->setFocus(Qt::TabFocusReason);
    TecladoDoSistema teclado;
    teclado.comOTeclado = janela.windowHandle();
    return seguraAbrindoCaixa(teclado, Qt::Key_Return, 10, [&](QMessageBox *caixa) {
        if (deNovo)
            teclado.clica(Qt::Key_Return);
        else
            QTest::mouseClick(caixa->button(QMessageBox::No), Qt::LeftButton);
    });
}
