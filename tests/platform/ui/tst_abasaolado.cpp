// A page control with its tabs in a column at the left (AbasAoLado), in a
// window far narrower than its six titles side by side on top: each title is
// drawn whole on one line, written across and aligned at the left with the
// others; and the clerk turns the pages from the tabs by keys, Up and Down
// as Left and Right, with the suite's habits installed.
#include "TeclasDaJanela.h"
#include "platform/ui/AbasAoLado.h"
#include "platform/ui/Habitos.h"

#include <QApplication>
#include <QFormLayout>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtTest>

namespace {

const char *const kTitulos[] = {"Dados Entidade",   "Dados Autoridade",       "Dados Contador",
                                "Dados Tesoureiro", "Autorizador de Despesa", "Secretário de Finanças"};

// A window of six pages, each with an edit, and a button below them.
struct Janela {
    QWidget janela;
    QTabWidget *paginas = new QTabWidget(&janela);
    QPushButton *fechar = new QPushButton(QStringLiteral("Fechar"), &janela);

    Janela()
    {
        auto *coluna = new QVBoxLayout(&janela);
        coluna->addWidget(paginas);
        coluna->addWidget(fechar);
        for (const char *t : kTitulos) {
            auto *pagina = new QWidget;
            auto *campos = new QFormLayout(pagina);
            campos->addRow(QStringLiteral("Nome"), new QLineEdit(pagina));
            paginas->addTab(pagina, QString::fromUtf8(t));
        }
        AbasAoLado(paginas);
        janela.resize(460, 360);
        janela.show();
        QApplication::setActiveWindow(&janela);
    }
};

// Where the title of the tab `i` of `abas` is drawn: the box of the dark
// pixels inside its tab.
QRect tinta(QTabBar *abas, int i)
{
    const QImage imagem = abas->grab().toImage();
    const qreal escala = imagem.devicePixelRatio();
    const QRect aba = abas->tabRect(i).adjusted(3, 3, -3, -3);
    QRect caixa;
    for (int y = aba.top(); y <= aba.bottom(); ++y)
        for (int x = aba.left(); x <= aba.right(); ++x)
            if (imagem.pixelColor(QPoint(int(x * escala), int(y * escala))).lightness() < 110)
                caixa |= QRect(x, y, 1, 1);
    return caixa;
}

} // namespace

class TstAbasAoLado : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { HabitosDaSuite(); }

    // Each title whole on one line across its tab (its ink as wide as the
    // title, no taller than a line), all beginning at one left edge; the
    // tabs in their bar, one under the other; the pages beside them.
    void titulosInteiros()
    {
        Janela j;
        QVERIFY(QTest::qWaitForWindowActive(&j.janela));
        QTabBar *abas = j.paginas->tabBar();
        const QFontMetrics fm = abas->fontMetrics();
        int somaNoTopo = 0;
        for (int i = 0; i < abas->count(); ++i)
            somaNoTopo += fm.horizontalAdvance(abas->tabText(i));
        QVERIFY(somaNoTopo > j.paginas->width()); // too narrow for them on top
        const QPoint pagina = j.paginas->currentWidget()->mapTo(j.paginas, QPoint(0, 0));
        QVERIFY2(pagina.x() > abas->geometry().right(),
                 qPrintable(QDebug::toString(pagina) + QDebug::toString(abas->geometry())));
        QList<int> esquerdas;
        for (int i = 0; i < abas->count(); ++i) {
            const QString titulo = abas->tabText(i);
            const QRect aba = abas->tabRect(i);
            QVERIFY2(abas->rect().contains(aba), qPrintable(titulo));
            if (i > 0)
                QCOMPARE(aba.top(), abas->tabRect(i - 1).bottom() + 1);
            const QRect caixa = tinta(abas, i);
            QVERIFY2(caixa.width() >= fm.horizontalAdvance(titulo) - 4 && caixa.height() <= fm.height(),
                     qPrintable(QStringLiteral("%1: tinta %2 numa aba %3, o título tem %4 de largura")
                                    .arg(titulo, QDebug::toString(caixa), QDebug::toString(aba))
                                    .arg(fm.horizontalAdvance(titulo))));
            esquerdas << caixa.left();
        }
        for (int e : esquerdas)
            QVERIFY2(qAbs(e - esquerdas.first()) <= 2, qPrintable(QDebug::toString(esquerdas)));
    }

    // From the tabs, reached by Shift+Tab from the button (past the page's
    // edit): Down turns to
    // the next page shown and enabled, up to the last, and Up back to the
    // first; Right and Left do the same. A hidden or disabled tab is passed
    // over.
    void setasViramAsPaginas_data()
    {
        QTest::addColumn<int>("escondida");
        QTest::addColumn<int>("desabilitada");
        QTest::newRow("todas") << -1 << -1;
        QTest::newRow("uma escondida") << 2 << -1;
        QTest::newRow("uma desabilitada") << -1 << 4;
    }

    void setasViramAsPaginas()
    {
        QFETCH(int, escondida);
        QFETCH(int, desabilitada);
        Janela j;
        QVERIFY(QTest::qWaitForWindowActive(&j.janela));
        if (escondida >= 0)
            j.paginas->setTabVisible(escondida, false);
        if (desabilitada >= 0)
            j.paginas->setTabEnabled(desabilitada, false);
        QList<int> mostradas;
        for (int i = 0; i < j.paginas->count(); ++i)
            if (i != escondida && i != desabilitada)
                mostradas << i;
        QList<int> ida = mostradas.mid(1) << mostradas.last();
        QList<int> volta;
        for (int k = mostradas.size() - 2; k >= 0; --k)
            volta << mostradas.at(k);
        volta << mostradas.first();

        j.fechar->setFocus();
        TecladoDoSistema teclado;
        QTabBar *abas = j.paginas->tabBar();
        for (int k = 0; k < 4 && QApplication::focusWidget() != abas; ++k)
            teclado.clica(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), abas);
        for (const auto &[adiante, atras] : {std::pair{Qt::Key_Down, Qt::Key_Up}, {Qt::Key_Right, Qt::Key_Left}}) {
            QCOMPARE(j.paginas->currentIndex(), 0);
            QList<int> paginas;
            for (int k = 0; k < ida.size(); ++k) {
                teclado.clica(adiante);
                paginas << j.paginas->currentIndex();
            }
            QCOMPARE(paginas, ida);
            paginas.clear();
            for (int k = 0; k < volta.size(); ++k) {
                teclado.clica(atras);
                paginas << j.paginas->currentIndex();
            }
            QCOMPARE(paginas, volta);
            QCOMPARE(QApplication::focusWidget(), abas);
        }
    }
};

QTEST_MAIN(TstAbasAoLado)
#include "tst_abasaolado.moc"
