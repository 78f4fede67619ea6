#pragma once
// A window manager for the offscreen platform, which frames no window of its
// own (telasOffscreen with `molduras` off). As openbox does under X11: a
// top-level window the program shows has no frame until it is mapped (its
// first expose); then it gets a title bar and borders, 2 px wider and 25 px
// taller than the window (a maximised one: the title bar alone), and is
// placed with its title bar on the screen, the window moved down or right as
// far as needed. The program's rule reads those frames through LeMolduras;
// hidden, a window loses its frame.
#include "platform/ui/Telas.h"

#include <QApplication>
#include <QExposeEvent>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QWidget>
#include <QWindow>

class GerenteDeJanelas : public QObject {
public:
    static constexpr QMargins kMoldura{1, 20, 1, 5};
    static constexpr QMargins kMaximizada{0, 19, 0, 0};

    GerenteDeJanelas()
    {
        qApp->installEventFilter(this);
        LeMolduras([this](const QWidget *w) { return moldura(w); });
    }
    ~GerenteDeJanelas() override { LeMolduras({}); }

    bool emoldurada(const QWidget *w) const { return w->windowHandle() && m_emolduradas.contains(w->windowHandle()); }

    QMargins moldura(const QWidget *w) const
    {
        if (!w->isWindow() || !emoldurada(w))
            return {};
        return w->isMaximized() ? kMaximizada : kMoldura;
    }

    // The window with its frame, as the screen shows it.
    QRect naTela(const QWidget *w) const { return w->geometry().marginsAdded(moldura(w)); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::Expose && e->type() != QEvent::Hide)
            return false;
        auto *w = qobject_cast<QWindow *>(o);
        if (!w || w->parent())
            return false;
        if (e->type() == QEvent::Hide) {
            m_emolduradas.remove(w);
            return false;
        }
        if (!w->isExposed() || m_emolduradas.contains(w) || (w->flags() & Qt::FramelessWindowHint) ||
            w->type() == Qt::Popup || w->type() == Qt::ToolTip || w->type() == Qt::SplashScreen)
            return false;
        m_emolduradas.insert(w);
        connect(w, &QObject::destroyed, this, [this, w] { m_emolduradas.remove(w); });
        // Placed with the title bar in sight, as the window manager maps it.
        if (!(w->windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) &&
            w->screen()) {
            const QRect area = w->screen()->availableGeometry();
            const QRect g = w->geometry();
            const QPoint canto = g.topLeft() - QPoint(kMoldura.left(), kMoldura.top());
            const QPoint desvio(qMax(0, area.left() - canto.x()), qMax(0, area.top() - canto.y()));
            if (!desvio.isNull())
                w->setPosition(g.topLeft() + desvio);
        }
        // The window, framed, is exposed again.
        QCoreApplication::postEvent(w, new QExposeEvent(QRegion(QRect(QPoint(), w->size()))));
        return false;
    }

private:
    QSet<const QWindow *> m_emolduradas;
};
