#include "platform/ui/Telas.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

const char *const kRolagem = "qzvqx_conteudo_rolavel";

// The window's layout and every control it holds move into a scroll area
// that becomes the window's only content.
void poeEmRolagem(QWidget *janela)
{
    auto *conteudo = new QWidget;
    conteudo->setObjectName(QStringLiteral("ConteudoDaJanela"));
    conteudo->setLayout(janela->layout());
    auto *rolagem = new QScrollArea(janela);
    rolagem->setObjectName(QStringLiteral("RolagemDaJanela"));
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidgetResizable(true);
    rolagem->setWidget(conteudo);
    auto *l = new QVBoxLayout(janela);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(rolagem);
    janela->setProperty(kRolagem, true);
}

class AjusteDeDialogos : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && o->isWidgetType()) {
            auto *w = static_cast<QWidget *>(o);
            if (w->isWindow() && qobject_cast<QDialog *>(w) && !qobject_cast<QMessageBox *>(w))
                CabeNaTela(w);
        }
        return QObject::eventFilter(o, e);
    }
};

} // namespace

void CabeNaTela(QWidget *janela)
{
    if (!janela || !janela->isWindow())
        return;
    QScreen *tela = janela->screen() ? janela->screen() : QGuiApplication::primaryScreen();
    if (!tela)
        return;
    const QRect area = tela->availableGeometry();
    // Room the window frame takes around the content (none before the window
    // manager has framed it).
    const QSize moldura = janela->frameGeometry().size() - janela->geometry().size();
    const QSize cabe = area.size() - moldura;

    const QSize precisa = janela->minimumSizeHint().expandedTo(janela->minimumSize());
    if ((precisa.width() > cabe.width() || precisa.height() > cabe.height()) && janela->layout() &&
        !janela->property(kRolagem).toBool()) {
        const QSize desejado = janela->size().expandedTo(janela->sizeHint());
        poeEmRolagem(janela);
        janela->setMinimumSize(0, 0);
        janela->resize(desejado.boundedTo(cabe));
    } else if (janela->width() > cabe.width() || janela->height() > cabe.height()) {
        janela->resize(janela->size().boundedTo(cabe).expandedTo(janela->minimumSize()));
    }

    // Inside the work area, as far as the window's size allows.
    QRect r(janela->pos(), janela->size() + moldura);
    if (r.right() > area.right())
        r.moveRight(area.right());
    if (r.bottom() > area.bottom())
        r.moveBottom(area.bottom());
    if (r.left() < area.left())
        r.moveLeft(area.left());
    if (r.top() < area.top())
        r.moveTop(area.top());
    if (r.topLeft() != janela->pos())
        janela->move(r.topLeft());
}

void DialogosCabemNaTela()
{
    static QPointer<AjusteDeDialogos> ajuste;
    if (ajuste || !qApp)
        return;
    ajuste = new AjusteDeDialogos(qApp);
    qApp->installEventFilter(ajuste);
}
