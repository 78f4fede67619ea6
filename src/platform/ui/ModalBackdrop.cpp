/*
 * Dims the screen behind a modal dialog and runs that dialog. FormBackShowModal() makes a
 * BackdropGuard, which takes the first free of the five globals, shows its window and waits in a
 * local event loop for it to be painted; only then does the dialog run. The globals are the shared
 * state that tells which levels are taken, and the window's destructor empties its own entry, so
 * deleting the window is what frees a level.
 */
#include "platform/ui/ModalBackdrop.h"

#include "platform/MessageService.h"

#include <QDialog>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPalette>
#include <QPointer>
#include <QScreen>

TFrmFundo *FrmFundo = nullptr;
TFrmFundo *FrmFundo2 = nullptr;
TFrmFundo *FrmFundo3 = nullptr;
TFrmFundo *FrmFundo4 = nullptr;
TFrmFundo *FrmFundo5 = nullptr;

namespace {

// Addresses of the globals, not their values, so that a search here sees each level as it is now.
TFrmFundo **const kNiveis[5] = {&FrmFundo, &FrmFundo2, &FrmFundo3, &FrmFundo4, &FrmFundo5};

constexpr int kAlpha = 200;
const QColor kCor(0x53, 0x53, 0x53);

} // namespace

TFrmFundo::TFrmFundo(int level, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), Timer1(new QTimer(this)), m_level(level)
{
    setObjectName(level == 1 ? QStringLiteral("FrmFundo") : QStringLiteral("FrmFundo%1").arg(level));
    setWindowOpacity(kAlpha / 255.0);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kCor);
    setPalette(pal);
    setAutoFillBackground(true);
    setWindowModality(Qt::ApplicationModal);

    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(level <= 3 ? 100 : 50);
    Timer1->setSingleShot(false);
    Timer1->stop();
}

TFrmFundo::~TFrmFundo()
{
    for (TFrmFundo **slot : kNiveis)
        if (*slot == this)
            *slot = nullptr;
}

void TFrmFundo::Dimensiona()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect area = screen->availableGeometry();
    if (!area.isValid())
        area = screen->geometry();
    const QRect full = screen->geometry();
    // A 1920 x 1080 screen with a 40 pixel bar at the bottom gives 1920 x 1040: the bar stays
    // visible. A bar at the top or left is covered.
    setGeometry(QRect(full.topLeft(), area.bottomRight()));
}

void TFrmFundo::MostraEAguarda()
{
    Dimensiona();
    show();
    // The first tick stops the timer and lets the caller go on: by then the
    // backdrop has been painted.
    QEventLoop loop;
    const auto c = connect(Timer1, &QTimer::timeout, &loop, [this, &loop] {
        Timer1->stop();
        loop.quit();
    });
    Timer1->start();
    // Clicks and keys are held back while this loop runs, but timers and other events still act,
    // so other code can run before it returns.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    disconnect(c);
}

// ---------------------------------------------------------------------------

BackdropGuard::BackdropGuard()
{
    int level = 0;
    for (int i = 0; i < 5 && !m_slot; ++i) {
        if (*kNiveis[i] == nullptr) {
            m_slot = kNiveis[i];
            level = i + 1;
        }
    }
    if (!m_slot)
        return;
    // The global is set before the wait, so that a guard made by an event handled meanwhile takes
    // the next level and not this one.
    m_form = new TFrmFundo(level);
    *m_slot = m_form;
    try {
        m_form->MostraEAguarda();
    } catch (...) {
        // A constructor that throws gets no destructor call, so the window has to be freed here.
        delete m_form; // clears the global
        m_form = nullptr;
        throw;
    }
}

BackdropGuard::~BackdropGuard()
{
    if (!m_form)
        return;
    m_form->Timer1->stop();
    m_form->hide();
    delete m_form; // clears the global
    m_form = nullptr;
}

int BackdropGuard::Level() const { return m_form ? m_form->Level() : 0; }

int NiveisFundoEmUso()
{
    int n = 0;
    for (TFrmFundo **slot : kNiveis)
        if (*slot)
            ++n;
    return n;
}

int FormBackShowModal(QDialog *&form)
{
    if (!form)
        return 0;
    BackdropGuard fundo;
    if (!fundo.Active())
        return 0;
    TFrmFundo *b = fundo.Form();
    b->X = form;

    QPointer<QDialog> vivo(form);
    bool rejeitado = false;
    // exec() gives 0 both for a rejected dialog and for one merely hidden; this signal tells them
    // apart. The first stays with the caller, the second is deleted below.
    const auto c = QObject::connect(form, &QDialog::rejected, b, [&rejeitado] { rejeitado = true; });
    int resultado = mrCancel;
    try {
        form->raise();
        int r = form->exec();
        if (r == 0 && rejeitado)
            r = mrCancel; // closed by Esc, the close box or reject()
        // The QPointer turns null if the dialog was deleted during exec(); `form` must not be read
        // from here on, and is cleared so that the caller's delete does nothing.
        if (!vivo) {
            // freed itself on close: nothing is left for the caller
            form = nullptr;
            b->X = nullptr;
            return r == 0 ? int(mrCancel) : r;
        }
        QObject::disconnect(c);
        b->Tag = form->property("Tag").toInt();
        b->ModalResult = r;
        if (r != 0) {
            resultado = r;
        } else {
            // hid itself without a result: the backdrop disposes of it
            delete form;
            form = nullptr;
            b->X = nullptr;
            resultado = mrCancel;
        }
    } catch (...) {
        resultado = mrCancel;
    }
    return resultado;
}
