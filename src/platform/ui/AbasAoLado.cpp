#include "platform/ui/AbasAoLado.h"

#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionTab>
#include <QTabWidget>

namespace {

// The same tab as if it lay on top: the base style measures and lays out
// its title across.
QStyleOptionTab deitada(const QStyleOptionTab &aba)
{
    QStyleOptionTab o(aba);
    o.shape = aba.shape == QTabBar::TriangularWest || aba.shape == QTabBar::TriangularEast ? QTabBar::TriangularNorth
                                                                                           : QTabBar::RoundedNorth;
    return o;
}

// The base style, with the tabs of a side column sized and labelled as tabs
// on top; their shape (the frame, the selected tab joined to its page) stays
// the side's.
class EstiloAbasAoLado : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QSize sizeFromContents(ContentsType tipo, const QStyleOption *opcao, const QSize &conteudo,
                           const QWidget *w) const override
    {
        const auto *aba = qstyleoption_cast<const QStyleOptionTab *>(opcao);
        if (tipo == CT_TabBarTab && aba && AbasDeLado(aba->shape)) {
            const QStyleOptionTab o = deitada(*aba);
            return QProxyStyle::sizeFromContents(tipo, &o, conteudo.transposed(), w);
        }
        return QProxyStyle::sizeFromContents(tipo, opcao, conteudo, w);
    }

    QRect subElementRect(SubElement elemento, const QStyleOption *opcao, const QWidget *w) const override
    {
        const auto *aba = qstyleoption_cast<const QStyleOptionTab *>(opcao);
        if (elemento == SE_TabBarTabText && aba && AbasDeLado(aba->shape)) {
            const QStyleOptionTab o = deitada(*aba);
            return QProxyStyle::subElementRect(elemento, &o, w);
        }
        return QProxyStyle::subElementRect(elemento, opcao, w);
    }

    void drawControl(ControlElement elemento, const QStyleOption *opcao, QPainter *p,
                     const QWidget *w) const override
    {
        const auto *aba = qstyleoption_cast<const QStyleOptionTab *>(opcao);
        if (elemento != CE_TabBarTabLabel || !aba || !AbasDeLado(aba->shape)) {
            QProxyStyle::drawControl(elemento, opcao, p, w);
            return;
        }
        // The base style draws the icon and the focus frame; the title goes
        // at the left, as in a list.
        QStyleOptionTab o = deitada(*aba);
        const QString titulo = o.text;
        o.text.clear();
        QProxyStyle::drawControl(elemento, &o, p, w);
        o.text = titulo;
        int alinha = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
        if (!styleHint(SH_UnderlineShortcut, &o, w))
            alinha |= Qt::TextHideMnemonic;
        drawItemText(p, subElementRect(SE_TabBarTabText, &o, w), alinha, o.palette, o.state & State_Enabled, titulo,
                     QPalette::WindowText);
    }
};

} // namespace

bool AbasDeLado(QTabBar::Shape forma)
{
    return forma == QTabBar::RoundedWest || forma == QTabBar::RoundedEast || forma == QTabBar::TriangularWest ||
           forma == QTabBar::TriangularEast;
}

void AbasAoLado(QTabWidget *paginas)
{
    QTabBar *abas = paginas->tabBar();
    QStyle *base = QStyleFactory::create(abas->style()->name());
    auto *estilo = new EstiloAbasAoLado(base);
    estilo->setParent(paginas);
    abas->setStyle(estilo);
    paginas->setTabPosition(QTabWidget::West);
    paginas->setUsesScrollButtons(false);
    paginas->setElideMode(Qt::ElideNone);
}
