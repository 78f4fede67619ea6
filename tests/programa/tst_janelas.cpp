// The program's windows on a small and on a common screen: every window a
// main-window button opens, child or dialog, shows all its named controls and
// all its tabs (in sight or within reach of a scroll bar); a child window
// fills the main window's area without a frame or title bar; a dialog stays
// on its screen; the status bar's panes never overlap.
//
// Three offscreen screens side by side, 800x600, 1024x768 and 1366x768; the
// main window is maximised on one of them at a time. From 1024x768 up a child
// window fits the area without scrolling; below it, it scrolls, except the
// generation window, whose choices and buttons stay in sight on every screen.
// A dialog too large for its screen scrolls its content and keeps its row of
// buttons in sight.
//
// Esc, wherever the focus is in a window a main-window button opens, ends
// nothing; minimised and restored by the window manager, such a window comes
// back as it was left; the keyboard leaves each of its lists and grids for
// its buttons.
#include "AmbienteGeracao.h"
#include "EscNaJanela.h"
#include "Restaura.h"
#include "SaiDasListas.h"
#include "TelasTeste.h"
#include "entry/ui/UDividaPublica.h"
#include "entry/ui/URPPSTitulo.h"
#include "app/Instalacao.h"
#include "app/ui/UEntidade.h"
#include "platform/ui/RotuloElidido.h"

#include <QAbstractScrollArea>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QScreen>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Buttons that open no window (a web page, a sibling program, a printout).
const QStringList kSemJanela = {QStringLiteral("AdvSmoothButton2"), QStringLiteral("BtnDiario"),
                                QStringLiteral("BtnVisualizaErros")};

// Whether the user can bring `r` (in the coordinates of `w`) into sight:
// every ancestor up to `topo` holds it, or is the viewport of a scroll area
// whose scroll bars reach it. Empty answer: reachable; else why not.
QString alcance(const QWidget *w, QRect r, const QWidget *topo)
{
    const QWidget *atual = w;
    while (atual != topo) {
        const QWidget *pai = atual->parentWidget();
        if (!pai)
            return QStringLiteral("fora da janela");
        r.translate(atual->pos());
        const auto *area = qobject_cast<const QAbstractScrollArea *>(pai->parentWidget());
        if (area && area->viewport() == pai) {
            const QScrollBar *h = area->horizontalScrollBar();
            const QScrollBar *v = area->verticalScrollBar();
            const QRect extensao(QPoint(h->minimum() - h->value(), v->minimum() - v->value()),
                                 QPoint(pai->width() - 1 + h->maximum() - h->value(),
                                        pai->height() - 1 + v->maximum() - v->value()));
            if (!extensao.contains(r))
                return QStringLiteral("além da rolagem de ") + nomeDe(area);
            if ((r.left() < 0 || r.right() >= pai->width()) && !h->isVisibleTo(area))
                return QStringLiteral("sem barra horizontal em ") + nomeDe(area);
            if ((r.top() < 0 || r.bottom() >= pai->height()) && !v->isVisibleTo(area))
                return QStringLiteral("sem barra vertical em ") + nomeDe(area);
            // Scrolled into sight, it lies within the viewport.
            r = QRect(QPoint(0, 0), r.size().boundedTo(pai->size()));
        } else if (!pai->rect().contains(r)) {
            return QStringLiteral("cortado por %1 (%2 fora de %3)")
                .arg(nomeDe(pai), QDebug::toString(r), QDebug::toString(pai->rect()));
        }
        atual = pai;
    }
    return {};
}

// Why `w` is not whole in sight within `topo` without scrolling: the parts of
// it that an ancestor cuts, or the scroll area it would have to be scrolled
// in. Empty answer: whole in sight.
QString foraDeVista(const QWidget *w, const QWidget *topo)
{
    QRect r = w->rect();
    for (const QWidget *atual = w; atual != topo; atual = atual->parentWidget()) {
        const QWidget *pai = atual->parentWidget();
        if (!pai)
            return QStringLiteral("fora da janela");
        r.translate(atual->pos());
        const auto *area = qobject_cast<const QAbstractScrollArea *>(pai->parentWidget());
        if (area && area->viewport() == pai && !qobject_cast<const QMdiArea *>(area) &&
            (area->horizontalScrollBar()->value() != 0 || area->verticalScrollBar()->value() != 0 ||
             area->horizontalScrollBar()->maximum() > 0 || area->verticalScrollBar()->maximum() > 0))
            return QStringLiteral("dentro da rolagem de ") + nomeDe(area);
        if (!pai->rect().contains(r))
            return QStringLiteral("cortado por %1 (%2 fora de %3)")
                .arg(nomeDe(pai), QDebug::toString(r), QDebug::toString(pai->rect()));
    }
    return {};
}

// The named controls in sight of `janela` that cannot be reached, and the
// tabs of its page controls that cannot; every tab page is looked at.
QStringList inalcancaveis(QWidget *janela, const QList<const QWidget *> &fora = {})
{
    QStringList out;
    auto examina = [&] {
        for (const QWidget *w : janela->findChildren<QWidget *>()) {
            if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")) || !w->isVisible() ||
                w->isWindow())
                continue;
            bool excluido = false;
            for (const QWidget *f : fora)
                excluido = excluido || f == w || f->isAncestorOf(w);
            if (excluido)
                continue;
            const QString porque = alcance(w, w->rect(), janela);
            if (!porque.isEmpty() && !out.contains(nomeDe(w) + QStringLiteral(": ") + porque))
                out << nomeDe(w) + QStringLiteral(": ") + porque;
        }
    };
    examina();
    const QList<QTabWidget *> paginas = janela->findChildren<QTabWidget *>();
    for (QTabWidget *p : paginas) {
        if (!p->isVisible())
            continue;
        const int antes = p->currentIndex();
        for (int i = 0; i < p->count(); ++i) {
            if (!p->isTabVisible(i))
                continue;
            const QString porque = alcance(p->tabBar(), p->tabBar()->tabRect(i), janela);
            const bool escondida = !p->tabBar()->rect().contains(p->tabBar()->tabRect(i));
            if (!porque.isEmpty() || escondida)
                out << QStringLiteral("aba \"%1\" de %2: %3")
                           .arg(p->tabText(i), nomeDe(p), escondida ? QStringLiteral("atrás das setas") : porque);
            p->setCurrentIndex(i);
            assenta();
            examina();
        }
        p->setCurrentIndex(antes);
    }
    return out;
}

// Panes of the status bar that overlap each other or leave the bar.
QStringList panesSobrepostos(QStatusBar *sb)
{
    QStringList out;
    QList<QWidget *> panes;
    for (QWidget *w : sb->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w->isVisible() && qobject_cast<QLabel *>(w))
            panes << w;
    for (int i = 0; i < panes.size(); ++i) {
        if (!sb->rect().contains(panes[i]->geometry()))
            out << nomeDe(panes[i]) + QStringLiteral(" sai da barra");
        if (panes[i]->width() <= 0)
            out << nomeDe(panes[i]) + QStringLiteral(" sem largura");
        for (int j = i + 1; j < panes.size(); ++j)
            if (panes[i]->geometry().intersects(panes[j]->geometry()))
                out << nomeDe(panes[i]) + QStringLiteral(" sobre ") + nomeDe(panes[j]);
    }
    return out;
}

// What the clerk left in a window: where its focus is, the rows and current
// cell of each of its grids and lists, the text of each of its edits.
QStringList retrato(QWidget *janela)
{
    QStringList out;
    const QWidget *foco = janela->window()->focusWidget();
    out << QStringLiteral("foco: ") + (foco ? nomeDe(foco) : QStringLiteral("nenhum"));
    for (const QAbstractItemView *v : janela->findChildren<QAbstractItemView *>())
        if (v->model())
            out << QStringLiteral("%1: %2 linhas, atual %3,%4")
                       .arg(nomeDe(v))
                       .arg(v->model()->rowCount())
                       .arg(v->currentIndex().row())
                       .arg(v->currentIndex().column());
    for (const QLineEdit *e : janela->findChildren<QLineEdit *>())
        out << nomeDe(e) + QStringLiteral(": ") + e->text();
    return out;
}

// Each grid of `janela` with rows on its last row, the clerk somewhere a
// fresh reading would not put him.
void moveGrades(QWidget *janela)
{
    for (QTableView *g : janela->findChildren<QTableView *>())
        if (g->isVisible() && g->model() && g->model()->rowCount() > 1 && g->model()->columnCount() > 0)
            g->setCurrentIndex(g->model()->index(g->model()->rowCount() - 1, 0));
}

// Minimises and restores `janela` (a dialog, or the main window under a child
// window), as the window manager does: what moved meanwhile in `janela`, and
// the models read again (reset).
QStringList restauradaComoFicou(QWidget *janela)
{
    moveGrades(janela);
    assenta();
    const QStringList antes = retrato(janela);
    int lidos = 0;
    QList<QMetaObject::Connection> ligacoes;
    for (QAbstractItemView *v : janela->findChildren<QAbstractItemView *>())
        if (v->model())
            ligacoes << QObject::connect(v->model(), &QAbstractItemModel::modelReset, [&lidos] { ++lidos; });
    QStringList out;
    if (!minimizaERestaura(janela))
        out << QStringLiteral("não foi minimizada e restaurada");
    assenta();
    for (const QMetaObject::Connection &c : ligacoes)
        QObject::disconnect(c);
    if (lidos > 0)
        out << QStringLiteral("%1 leitura(s) das tabelas").arg(lidos);
    const QStringList depois = retrato(janela);
    for (qsizetype i = 0; i < qMax(antes.size(), depois.size()); ++i)
        if (antes.value(i) != depois.value(i))
            out << antes.value(i) + QStringLiteral(" -> ") + depois.value(i);
    return out;
}

} // namespace

class TstJanelas : public QObject {
    Q_OBJECT

    std::unique_ptr<AmbienteGeracao> m_amb;

    TFrmPrincipalQX8 &principal() { return *m_amb->principal; }

    // The main window maximised on the screen of that name.
    void maximizaEm(const QString &nome)
    {
        QScreen *s = tela(nome);
        QVERIFY2(s, qPrintable(nome));
        principal().showNormal();
        principal().setScreen(s);
        principal().setGeometry(QRect(s->availableGeometry().topLeft() + QPoint(20, 20), QSize(300, 200)));
        principal().showMaximized();
        QTRY_VERIFY(principal().isMaximized() && principal().screen() == s &&
                    principal().width() > s->availableGeometry().width() / 2);
        QTRY_VERIFY2(s->availableGeometry().contains(principal().frameGeometry()),
                     qPrintable(QStringLiteral("janela principal %1 maior que a tela %2")
                                    .arg(QDebug::toString(principal().frameGeometry()),
                                         QDebug::toString(s->availableGeometry()))));
        assenta(); // the start-up that the first show runs, too
    }

    // Buttons of the bar that open a window, with the group that holds each.
    QList<QPair<QString, QToolButton *>> botoesDeJanela()
    {
        QList<QPair<QString, QToolButton *>> out;
        for (const QString &g : {QStringLiteral("RzGroup1"), QStringLiteral("RzGroup2"), QStringLiteral("RzGroup3")}) {
            principal().Grupos()->setOpen(g, true);
            for (QToolButton *b : principal().Grupos()->findChildren<QToolButton *>())
                if (b->parentWidget() != principal().Grupos() && b->isVisibleTo(principal().Grupos()) &&
                    b->isEnabled() && !kSemJanela.contains(b->objectName()))
                    out << qMakePair(g, b);
        }
        return out;
    }

    // Clicks `b`; a dialog it opens is handed to `noDialogo` while it is
    // open, then closed. The dialog's name; empty when none opened.
    QString abrePeloBotao(QToolButton *b, const std::function<void(QDialog *)> &noDialogo)
    {
        QString dialogo;
        QTimer vigia;
        vigia.setInterval(10);
        connect(&vigia, &QTimer::timeout, this, [&] {
            auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!d || !d->isVisible() || qobject_cast<QMessageBox *>(d))
                return;
            vigia.stop();
            dialogo = nomeDe(d);
            noDialogo(d);
            if (d->isVisible())
                d->reject();
        });
        vigia.start();
        b->click();
        vigia.stop();
        return dialogo;
    }

    // Opens, one at a time, every window a main-window button opens, child
    // or dialog, and hands it to `olha`, which answers what is wrong with it;
    // a failure names the button and its window. Every window the program
    // has at least must have been seen; the last child window is closed.
    void emCadaJanela(const std::function<QStringList(QWidget *)> &olha)
    {
        maximizaEm(QStringLiteral("S1366"));
        QApplication::setActiveWindow(&principal());
        QStringList abertas;
        for (const auto &[grupo, b] : botoesDeJanela()) {
            MessageService::clearHistory();
            principal().Grupos()->setOpen(grupo, true);
            const QWidget *antes = principal().FilhoAtivo();
            QStringList falhas;
            QString janela = abrePeloBotao(b, [&](QDialog *d) { falhas << olha(d); });
            QWidget *filho = principal().FilhoAtivo();
            if (janela.isEmpty() && filho && filho != antes) {
                janela = nomeDe(filho);
                assenta();
                falhas << olha(filho);
            }
            QVERIFY2(falhas.isEmpty(), qPrintable(b->objectName() + QStringLiteral(" ") + janela +
                                                  QStringLiteral(":\n") + falhas.join('\n')));
            if (!janela.isEmpty())
                abertas << b->objectName();
        }
        for (const char *b : {"btnGerar", "btnEntidade", "btnAnexos", "btnLRFBrivo", "btnLancManual", "btnGerais",
                              "btnVisualiza", "AdvSmoothButton1", "btnReceitas", "btnDotacao", "BtnCadastroGeral",
                              "BtnCadMaterial"})
            QVERIFY2(abertas.contains(QLatin1String(b)), b);
        principal().Sair();
        QCOMPARE(principal().FilhoAtivo(), nullptr);
    }

private Q_SLOTS:
    void initTestCase()
    {
        MessageService::setAnswerer([](const MessageRequest &r) { return r.defaultResult; });
        m_amb = std::make_unique<AmbienteGeracao>();
        QVERIFY(m_amb->principal);
    }

    void cleanupTestCase() { m_amb.reset(); }

    void janelas_data()
    {
        QTest::addColumn<QString>("tela");
        QTest::addColumn<bool>("semRolagem");
        QTest::newRow("800x600") << QStringLiteral("S800") << false;
        QTest::newRow("1024x768") << QStringLiteral("S1024") << true;
        QTest::newRow("1366x768") << QStringLiteral("S1366") << true;
    }

    // Every window opened from its button, on each screen.
    void janelas()
    {
        QFETCH(QString, tela);
        QFETCH(bool, semRolagem);
        maximizaEm(tela);
        QScreen *s = ::tela(tela);
        const QList<QPair<QString, QToolButton *>> botoes = botoesDeJanela();
        QVERIFY(botoes.size() >= 5);

        // The main window itself: its bar's buttons and its status bar.
        for (const auto &[grupo, b] : botoes) {
            principal().Grupos()->setOpen(grupo, true);
            assenta();
            const QString porque = alcance(b, b->rect(), &principal());
            QVERIFY2(porque.isEmpty(), qPrintable(b->objectName() + QStringLiteral(": ") + porque));
        }
        const QStringList panes = panesSobrepostos(principal().statusBar());
        QVERIFY2(panes.isEmpty(), qPrintable(panes.join(QLatin1Char('\n'))));

        QStringList filhos;
        QStringList dialogos;
        for (const auto &[grupo, b] : botoes) {
            MessageService::clearHistory();
            principal().Grupos()->setOpen(grupo, true);
            const QWidget *antes = principal().FilhoAtivo();
            // A dialog is looked at while it is open, then closed.
            QStringList falhas;
            const QString dialogo = abrePeloBotao(b, [&](QDialog *d) {
                // On its own screen, and no larger than the screen under test.
                if (!d->screen()->availableGeometry().contains(d->frameGeometry()) ||
                    d->frameGeometry().width() > s->availableGeometry().width() ||
                    d->frameGeometry().height() > s->availableGeometry().height())
                    falhas << QStringLiteral("%1 fora da tela: %2").arg(nomeDe(d), QDebug::toString(d->frameGeometry()));
                falhas << inalcancaveis(d);
            });
            QVERIFY2(falhas.isEmpty(), qPrintable(b->objectName() + QStringLiteral(":\n") + falhas.join('\n')));
            if (!dialogo.isEmpty()) {
                dialogos << b->objectName();
                continue;
            }
            QWidget *filho = principal().FilhoAtivo();
            if (!filho || filho == antes)
                continue; // a precondition kept the window closed
            filhos << b->objectName();
            assenta();

            // Fills the area, without a frame or title bar of its own.
            auto *sub = qobject_cast<QMdiSubWindow *>(filho->parentWidget());
            QVERIFY(sub);
            QVERIFY(sub->isMaximized());
            QVERIFY(sub->windowFlags() & Qt::FramelessWindowHint);
            QCOMPARE(filho->geometry(), sub->rect());
            const QWidget *vp = principal().Mdi()->viewport();
            QCOMPARE(sub->pos(), QPoint(0, 0));
            QVERIFY2(sub->width() >= vp->width() && sub->height() >= vp->height(),
                     qPrintable(QStringLiteral("%1 em %2").arg(QDebug::toString(sub->size()),
                                                                QDebug::toString(vp->size()))));
            // The catalogue of manual entries fits even the small screen.
            if (semRolagem || b->objectName() == QLatin1String("btnLancManual"))
                QVERIFY2(sub->size() == vp->size(),
                         qPrintable(QStringLiteral("%1: %2 em %3")
                                        .arg(b->objectName(), QDebug::toString(sub->size()),
                                             QDebug::toString(vp->size()))));
            if (tela == QLatin1String("S1366")) {
                // On a common screen the tab titles are whole.
                for (QTabWidget *p : filho->findChildren<QTabWidget *>())
                    for (int i = 0; i < p->count(); ++i)
                        if (p->isVisible() && p->isTabVisible(i))
                            QVERIFY2(p->tabBar()->tabRect(i).width() >
                                         p->tabBar()->fontMetrics().horizontalAdvance(p->tabText(i)),
                                     qPrintable(p->tabText(i)));
            }
            const QStringList fora = inalcancaveis(&principal(), {principal().Grupos()->parentWidget()});
            QVERIFY2(fora.isEmpty(), qPrintable(b->objectName() + QStringLiteral(":\n") + fora.join('\n')));
            const QStringList sobre = panesSobrepostos(principal().statusBar());
            QVERIFY2(sobre.isEmpty(), qPrintable(sobre.join(QLatin1Char('\n'))));
        }
        // The child windows and dialogs the program has at least.
        for (const char *b : {"btnGerar", "btnEntidade", "btnAnexos", "btnLRFBrivo", "btnLancManual"})
            QVERIFY2(filhos.contains(QLatin1String(b)), b);
        for (const char *b : {"btnGerais", "btnVisualiza", "AdvSmoothButton1"})
            QVERIFY2(dialogos.contains(QLatin1String(b)), b);
        principal().Sair(); // closes the last child
        QCOMPARE(principal().FilhoAtivo(), nullptr);
    }

    // Esc with the focus on each control of every window a main-window
    // button opens, child or dialog, leaves the window open: none of them
    // answers Esc.
    void escNaoFecha()
    {
        emCadaJanela([this](QWidget *janela) {
            int tentados = 0;
            QStringList falhas = escFechaJanela(janela, &tentados);
            if (tentados == 0)
                falhas << QStringLiteral("nenhum controle com o foco");
            if (!janela->isWindow() && principal().FilhoAtivo() != janela)
                falhas << QStringLiteral("a janela filha fechou");
            return falhas;
        });
    }

    // Every window a main-window button opens, child or dialog, minimised
    // and restored by the window manager (a child window with the main
    // window), comes back as the clerk left it: nothing is read again, the
    // current rows, the texts and the focus are where they were.
    void restauradas() { emCadaJanela(&restauradaComoFicou); }

    // From every list and grid of every window a main-window button opens,
    // child or dialog, on every page, clicked and moved to another row by
    // the arrows, the clerk reaches a button of the window by Tab and back
    // by Shift+Tab (out of a grid being edited, Ctrl+Tab).
    void tecladoSaiDasListas()
    {
        emCadaJanela([](QWidget *janela) { return listasPresas(janela); });
    }

    // A dialog larger than its screen shows its controls in a scroll area and
    // stays on the screen; one that fits is left as it is.
    void dialogoMaiorQueATela_data()
    {
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QSize>("minimo"); // of the dialog's content
        QTest::addColumn<bool>("rola");
        QTest::newRow("largo e alto") << QStringLiteral("S800") << QSize(1000, 900) << true;
        QTest::newRow("só alto") << QStringLiteral("S1024") << QSize(400, 900) << true;
        QTest::newRow("cabe") << QStringLiteral("S800") << QSize(500, 400) << false;
    }

    void dialogoMaiorQueATela()
    {
        QFETCH(QString, tela);
        QFETCH(QSize, minimo);
        QFETCH(bool, rola);
        QScreen *s = ::tela(tela);
        QDialog d;
        d.setScreen(s);
        d.move(s->availableGeometry().topLeft());
        auto *l = new QVBoxLayout(&d);
        auto *grande = new QWidget(&d);
        grande->setObjectName(QStringLiteral("Grande"));
        grande->setMinimumSize(minimo);
        l->addWidget(grande);
        auto *ok = new QPushButton(QStringLiteral("OK"), &d);
        ok->setObjectName(QStringLiteral("BtnOk"));
        l->addWidget(ok);
        d.show();
        assenta();
        QVERIFY2(s->availableGeometry().contains(d.frameGeometry()), qPrintable(QDebug::toString(d.frameGeometry())));
        QCOMPARE(d.findChild<QScrollArea *>() != nullptr, rola);
        QVERIFY(grande->width() >= minimo.width() && grande->height() >= minimo.height()); // not squeezed
        const QStringList fora = inalcancaveis(&d);
        QVERIFY2(fora.isEmpty(), qPrintable(fora.join('\n')));
        // The row of buttons stays in sight, outside the scrolling content.
        QVERIFY2(foraDeVista(ok, &d).isEmpty(), qPrintable(foraDeVista(ok, &d)));
    }

    // The generation window fits the main window's area on every screen: its
    // choices, options, buttons and progress are whole in sight without
    // scrolling; the file list takes what room is left.
    void geracaoInteira_data()
    {
        QTest::addColumn<QString>("tela");
        for (const char *t : {"S800", "S1024", "S1366"})
            QTest::newRow(t) << QString::fromLatin1(t);
    }

    void geracaoInteira()
    {
        QFETCH(QString, tela);
        maximizaEm(tela);
        TFrmZelbo2016 *z = m_amb->abre();
        QVERIFY(z);
        assenta();
        const QWidget *vp = principal().Mdi()->viewport();
        auto *sub = qobject_cast<QMdiSubWindow *>(z->parentWidget());
        QVERIFY(sub);
        QCOMPARE(sub->size(), vp->size());
        QStringList fora;
        int vistos = 0;
        for (const QWidget *w : z->TabGeracao->findChildren<QWidget *>()) {
            if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")) || !w->isVisible())
                continue;
            ++vistos;
            const QString porque = foraDeVista(w, vp);
            if (!porque.isEmpty())
                fora << nomeDe(w) + QStringLiteral(": ") + porque;
        }
        QVERIFY2(fora.isEmpty(), qPrintable(fora.join(QLatin1Char('\n'))));
        QVERIFY(vistos >= 30);
        for (const QWidget *w : {static_cast<const QWidget *>(z->BtnConfirma), static_cast<const QWidget *>(z->BtnFechar),
                                 static_cast<const QWidget *>(z->BtnAbre), static_cast<const QWidget *>(z->BtnLicitacao),
                                 static_cast<const QWidget *>(z->PageGeral->tabBar())})
            QVERIFY2(w->isVisible() && foraDeVista(w, vp).isEmpty(), qPrintable(nomeDe(w)));
        // Whatever room is left is the file list's.
        QVERIFY2(z->LstArqs->height() >= 60, qPrintable(QString::number(z->LstArqs->height())));
        principal().Sair();
        QCOMPARE(principal().FilhoAtivo(), nullptr);
    }

    // The entity window on a common screen: the list of entities is as wide
    // as the window, every code and name in it is whole, and so are the
    // column titles and the values of the tab in sight.
    void entidadeInteira_data()
    {
        QTest::addColumn<QString>("tela");
        QTest::newRow("1024x768") << QStringLiteral("S1024");
        QTest::newRow("1366x768") << QStringLiteral("S1366");
    }

    void entidadeInteira()
    {
        QFETCH(QString, tela);
        maximizaEm(tela);
        principal().AbreFilho(new TFrmEntidade);
        auto *e = qobject_cast<TFrmEntidade *>(principal().FilhoAtivo());
        QVERIFY(e);
        assenta();
        QTableView *grade = e->DBGrid1;
        QAbstractItemModel *m = grade->model();
        QVERIFY(m->rowCount() >= 5);
        QStringList cortados;
        const QFontMetrics fm = grade->fontMetrics();
        for (int c = 0; c < m->columnCount(); ++c) {
            const QString titulo = m->headerData(c, Qt::Horizontal).toString();
            if (grade->horizontalHeader()->sectionSize(c) < fm.horizontalAdvance(titulo) + 8)
                cortados << titulo;
            for (int r = 0; r < m->rowCount(); ++r) {
                const QString texto = m->index(r, c).data().toString();
                const QRect celula = grade->visualRect(m->index(r, c));
                if (celula.width() < fm.horizontalAdvance(texto) + 8 || !grade->viewport()->rect().contains(celula))
                    cortados << texto;
            }
        }
        for (const QLineEdit *edit : e->Page->currentWidget()->findChildren<QLineEdit *>())
            if (edit->width() < edit->fontMetrics().horizontalAdvance(edit->text()) + 8)
                cortados << edit->objectName() + QStringLiteral(": ") + edit->text();
        QVERIFY2(cortados.isEmpty(), qPrintable(cortados.join(QLatin1Char('\n'))));
        principal().Sair();
    }

    // The entry forms with the most controls, on each screen: the row of
    // "Confirmar" and "Fechar" is whole in sight and outside any scrolling.
    void botoesDosDialogos_data()
    {
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QString>("formulario");
        for (const char *t : {"S800", "S1024", "S1366"})
            for (const char *f : {"TFrmDividaPublica", "TFrmRPPSTitulo"})
                QTest::newRow(qPrintable(QString::fromLatin1(t) + QLatin1Char(' ') + QLatin1String(f)))
                    << QString::fromLatin1(t) << QString::fromLatin1(f);
    }

    void botoesDosDialogos()
    {
        QFETCH(QString, tela);
        QFETCH(QString, formulario);
        QScreen *s = ::tela(tela);
        std::unique_ptr<TFrmEntrada> f;
        if (formulario == QLatin1String("TFrmDividaPublica"))
            f = std::make_unique<TFrmDividaPublica>();
        else
            f = std::make_unique<TFrmRPPSTitulo>();
        f->setScreen(s);
        f->move(s->availableGeometry().topLeft());
        f->show();
        assenta();
        QVERIFY2(s->availableGeometry().contains(f->frameGeometry()), qPrintable(QDebug::toString(f->frameGeometry())));
        for (QPushButton *b : {f->BtnConfirma, f->BtnFechar}) {
            const QString porque = foraDeVista(b, f.get());
            QVERIFY2(porque.isEmpty(), qPrintable(b->objectName() + QStringLiteral(": ") + porque));
        }
        const QStringList fora = inalcancaveis(f.get());
        QVERIFY2(fora.isEmpty(), qPrintable(fora.join(QLatin1Char('\n'))));
    }

    // However narrow the window, the panes share the bar without overlapping;
    // the date, the client's name and the maker's name are shortened with
    // "…" to their panes (whole in the pane's hint), never cut, and whole
    // where the bar has room for them.
    void barraDeStatus_data()
    {
        QTest::addColumn<int>("largura");
        for (int l : {640, 800, 1024, 1366, 1920})
            QTest::newRow(qPrintable(QString::number(l))) << l;
    }

    void barraDeStatus()
    {
        QFETCH(int, largura);
        principal().showNormal();
        principal().setScreen(tela(QStringLiteral("S1366")));
        principal().resize(largura, 500);
        principal().show();
        assenta();
        QStatusBar *sb = principal().statusBar();
        QTRY_VERIFY(sb->width() > 0);
        // The marquee turns within its own pane.
        auto *marquee = sb->findChild<QLabel *>(QStringLiteral("Marquee"));
        QVERIFY(marquee);
        const QString texto = marquee->text();
        QTRY_VERIFY(marquee->text() != texto);
        const QStringList sobre = panesSobrepostos(sb);
        QVERIFY2(sobre.isEmpty(), qPrintable(sobre.join(QLatin1Char('\n'))));

        const std::pair<const char *, QString> elididos[] = {
            {"Data", QLocale().toString(QDate::currentDate(), QLocale::LongFormat)},
            {"NomeCliente", DM->CdsCliente.FieldByName(QStringLiteral("CLNT1")).AsString()},
            {"Fabricante", NomeFabricante()}};
        int encurtados = 0;
        for (const auto &[pane, inteiro] : elididos) {
            auto *rotulo = sb->findChild<RotuloElidido *>(QString::fromLatin1(pane));
            QVERIFY2(rotulo, pane);
            QVERIFY(!inteiro.isEmpty());
            QCOMPARE(rotulo->toolTip(), inteiro);
            const QFontMetrics fm = rotulo->fontMetrics();
            const int cabe = rotulo->contentsRect().width();
            QTRY_COMPARE(rotulo->text(), fm.horizontalAdvance(inteiro) <= cabe
                                             ? inteiro
                                             : fm.elidedText(inteiro, Qt::ElideRight, cabe));
            QVERIFY2(fm.horizontalAdvance(rotulo->text()) <= cabe, pane);
            if (largura >= 1366)
                QCOMPARE(rotulo->text(), inteiro);
            else if (rotulo->text() != inteiro)
                QVERIFY2(rotulo->text().endsWith(QChar(0x2026)),
                         qPrintable(QStringLiteral("%1: \"%2\" em %3").arg(QLatin1String(pane), rotulo->text()).arg(cabe)));
            encurtados += rotulo->text() != inteiro;
        }
        // On the narrowest window the bar has no room for all of them.
        if (largura == 640)
            QVERIFY(encurtados > 0);
    }
};

// The screens of the offscreen platform, before the application starts.
int main(int argc, char **argv)
{
    QTemporaryDir pasta;
    if (!telasOffscreen(pasta, {{QStringLiteral("S800"), {800, 600}},
                                {QStringLiteral("S1024"), {1024, 768}},
                                {QStringLiteral("S1366"), {1366, 768}}}))
        return 1;
    QApplication app(argc, argv);
    TstJanelas t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_janelas.moc"
