#include "platform/ui/Telas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>

namespace {

const char *const kRolagem = "qzvqx_conteudo_rolavel";

// Whether a layout holds buttons and spacers only, and one button at least.
bool soBotoes(const QLayout *l)
{
    bool algum = false;
    for (int i = 0; i < l->count(); ++i) {
        QLayoutItem *item = l->itemAt(i);
        if (item->spacerItem())
            continue;
        if (!qobject_cast<QAbstractButton *>(item->widget()))
            return false;
        algum = true;
    }
    return algum;
}

// The window's row of buttons (confirm, close): the last item of its column
// when that is a button, a button box, a row of buttons, or a panel holding
// one.
QLayoutItem *linhaDeBotoes(QLayout *raiz)
{
    auto *coluna = qobject_cast<QBoxLayout *>(raiz);
    if (!coluna || coluna->count() < 2 ||
        (coluna->direction() != QBoxLayout::TopToBottom && coluna->direction() != QBoxLayout::BottomToTop))
        return nullptr;
    QLayoutItem *ultimo = coluna->itemAt(coluna->count() - 1);
    if (QWidget *w = ultimo->widget())
        return qobject_cast<QAbstractButton *>(w) || qobject_cast<QDialogButtonBox *>(w) ||
                       (w->layout() && soBotoes(w->layout()))
                   ? ultimo
                   : nullptr;
    return ultimo->layout() && soBotoes(ultimo->layout()) ? ultimo : nullptr;
}

// The window's layout and every control it holds move into a scroll area
// that becomes the window's content; its row of buttons stays below the
// scroll area, always in sight.
void poeEmRolagem(QWidget *janela)
{
    QLayout *raiz = janela->layout();
    QLayoutItem *botoes = linhaDeBotoes(raiz);
    if (botoes)
        raiz->removeItem(botoes);
    auto *conteudo = new QWidget;
    conteudo->setObjectName(QStringLiteral("ConteudoDaJanela"));
    conteudo->setLayout(raiz);
    auto *rolagem = new QScrollArea(janela);
    rolagem->setObjectName(QStringLiteral("RolagemDaJanela"));
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidgetResizable(true);
    rolagem->setWidget(conteudo);
    auto *l = new QVBoxLayout(janela);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(rolagem, 1);
    if (botoes) {
        // The row keeps the margins it had beside the content.
        auto *margem = new QVBoxLayout;
        const QMargins m = raiz->contentsMargins();
        margem->setContentsMargins(m.left(), 0, m.right(), m.bottom());
        if (QLayout *linha = botoes->layout())
            margem->addLayout(linha);
        else
            margem->addItem(botoes);
        l->addLayout(margem);
    }
    janela->setProperty(kRolagem, true);
}

class AjusteDeDialogos : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Shown by the program: one the window system restores from
        // minimised comes back where and as large as it was.
        if (e->type() == QEvent::Show && !e->spontaneous() && o->isWidgetType()) {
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
