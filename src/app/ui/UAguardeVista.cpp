#include "app/ui/UAguardeVista.h"

#include "app/ui/FuncoesForm.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

TfrmAguardeVista *frmAguardeVista = nullptr;

namespace {

// A small hourglass, drawn rather than shipped as a file.
QPixmap ampulheta()
{
    QPixmap pm(24, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 2));
    p.drawLine(3, 2, 21, 2);
    p.drawLine(3, 30, 21, 30);
    const QPointF vidro[] = {{5, 3}, {19, 3}, {13, 16}, {19, 29}, {5, 29}, {11, 16}};
    p.setBrush(QColor(0xF7, 0xDE, 0x9C));
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.5));
    p.drawPolygon(vidro, 6);
    p.setBrush(QColor(0xC0, 0x90, 0x30));
    p.setPen(Qt::NoPen);
    const QPointF areia[] = {{8, 28}, {16, 28}, {12, 22}};
    p.drawPolygon(areia, 3);
    return pm;
}

} // namespace

TfrmAguardeVista::TfrmAguardeVista(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmAguardeVista"));
    // It only shows that work goes on: the keyboard stays where it was.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(187, 45);
    setWindowOpacity(220 / 255.0);
    setAutoFillBackground(true);

    Img = new QLabel(this);
    Img->setObjectName(QStringLiteral("Img"));
    Img->setPixmap(ampulheta());
    Img->setFixedSize(28, 34);
    Img->setAlignment(Qt::AlignCenter);

    lblCaption = new QLabel(this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    lblCaption->setAlignment(Qt::AlignCenter);
    QFont f = lblCaption->font();
    f.setBold(true);
    lblCaption->setFont(f);

    PROGRESS = new QProgressBar(this);
    PROGRESS->setObjectName(QStringLiteral("PROGRESS"));
    PROGRESS->setFixedSize(201, 2);
    PROGRESS->setTextVisible(false);
    PROGRESS->setRange(0, 1);
    PROGRESS->setValue(0);

    auto *texto = new QVBoxLayout;
    texto->setContentsMargins(0, 0, 0, 0);
    texto->setSpacing(2);
    texto->addWidget(lblCaption, 1);
    texto->addWidget(PROGRESS, 0, Qt::AlignHCenter);

    auto *lay = new QHBoxLayout(this);
    lay->setContentsMargins(6, 4, 6, 4);
    lay->setSpacing(4);
    lay->addWidget(Img);
    lay->addLayout(texto, 1);

    if (QScreen *s = QGuiApplication::primaryScreen())
        move(s->geometry().center() - rect().center());
}

TfrmAguardeVista::~TfrmAguardeVista()
{
    if (frmAguardeVista == this)
        frmAguardeVista = nullptr;
}

void TfrmAguardeVista::showEvent(QShowEvent *e)
{
    PrimeiraExibicao(e, m_mostrado, [this] {
        PROGRESS->setVisible(PROGRESS->maximum() != 1);
        lblCaption->setText(QStringLiteral("Aguarde..."));
        // The windows it waits over; any other that comes up is watched.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != this && w->isVisible())
                m_anteriores.push_back(w);
        qApp->installEventFilter(this);
    });
    QWidget::showEvent(e);
}

// A window of the program that came up after the wait window (not one of the
// tool tips and pop-ups that the window system keeps above everything).
bool TfrmAguardeVista::posterior(const QWidget *w) const
{
    if (w == this || !w->isWindow())
        return false;
    const Qt::WindowType tipo = w->windowType();
    if (tipo == Qt::ToolTip || tipo == Qt::Popup)
        return false;
    for (const QPointer<QWidget> &a : m_anteriores)
        if (a == w)
            return false;
    return true;
}

// Hidden while a later window is on screen; back when none is.
void TfrmAguardeVista::reve()
{
    bool coberta = false;
    for (const QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && posterior(w)) {
            coberta = true;
            break;
        }
    if (coberta && isVisible()) {
        m_afastada = true;
        hide();
    } else if (!coberta && m_afastada) {
        m_afastada = false;
        show();
    }
}

// A key event for one of the windows it waits over, while it is on screen.
bool TfrmAguardeVista::teclaRetida(QObject *o, QEvent *e) const
{
    if ((e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease && e->type() != QEvent::ShortcutOverride) ||
        !isVisible())
        return false;
    for (const QPointer<QWidget> &a : m_anteriores) {
        if (!a)
            continue;
        if (o->isWindowType() ? o == a->windowHandle() : o->isWidgetType() && static_cast<QWidget *>(o)->window() == a)
            return true;
    }
    return false;
}

bool TfrmAguardeVista::eventFilter(QObject *o, QEvent *e)
{
    if (teclaRetida(o, e)) {
        // No shortcut runs either.
        if (e->type() == QEvent::ShortcutOverride)
            e->accept();
        return true;
    }
    // A window's visibility is already set when its show or hide event
    // arrives, and the show event comes before the window system maps it.
    if ((e->type() == QEvent::Show || e->type() == QEvent::Hide) && o->isWidgetType() &&
        posterior(static_cast<QWidget *>(o)))
        reve();
    return QWidget::eventFilter(o, e);
}

// ---------------------------------------------------------------------------

AguardeVista::AguardeVista(QWidget *parent) : m_form(new TfrmAguardeVista(parent)), m_anterior(frmAguardeVista)
{
    frmAguardeVista = m_form;
    m_form->show();
    // Drawn before the slow work starts: let the window appear, then paint
    // the image at once.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_form->Img->repaint();
}

AguardeVista::~AguardeVista()
{
    delete m_form.data(); // clears the global when it is ours
    if (!frmAguardeVista)
        frmAguardeVista = m_anterior.data();
}
