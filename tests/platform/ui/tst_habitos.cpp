// The clerks' habits every window follows: the wheel changes only the
// control with the focus and otherwise scrolls what is under it; a masked
// edit reached from the keyboard has its whole value selected, so that what
// is typed replaces it, while a click places the cursor.
#include "Roda.h"
#include "platform/ui/Habitos.h"
#include "platform/ui/SpinEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A window whose controls stand in a scroll area taller than the window:
// a plain edit, a combo box, a number box, a spin box and a slider, each
// with a value a wheel would step.
struct Janela {
    QWidget janela;
    QScrollArea *rolagem;
    QLineEdit *texto;
    QComboBox *combo;
    SpinEdit *numero;
    QSpinBox *spin;
    QSlider *barra;

    Janela()
    {
        auto *l = new QVBoxLayout(&janela);
        rolagem = new QScrollArea(&janela);
        l->addWidget(rolagem);
        auto *conteudo = new QWidget;
        auto *c = new QVBoxLayout(conteudo);
        texto = new QLineEdit(conteudo);
        combo = new QComboBox(conteudo);
        combo->addItems({QStringLiteral("1-Prefeitura"), QStringLiteral("2-Câmara"), QStringLiteral("3-Autarquia")});
        combo->setCurrentIndex(0);
        numero = new SpinEdit(conteudo);
        numero->setMaximum(999);
        numero->editor()->setText(QStringLiteral("100"));
        spin = new QSpinBox(conteudo);
        spin->setValue(50);
        barra = new QSlider(Qt::Horizontal, conteudo);
        barra->setValue(50);
        for (QWidget *w : std::initializer_list<QWidget *>{texto, combo, numero, spin, barra})
            c->addWidget(w);
        c->addSpacing(2000);
        rolagem->setWidget(conteudo);
        janela.resize(300, 300);
        janela.show();
        QApplication::setActiveWindow(&janela);
    }

    QList<QWidget *> valores() const { return {combo, numero, spin, barra}; }
    QStringList lidos() const
    {
        return {combo->currentText(), numero->text(), spin->text(), QString::number(barra->value())};
    }
};

} // namespace

class TstHabitos : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { HabitosDaSuite(); }

    // Over a value control without the focus the wheel changes nothing,
    // gives no focus and scrolls the area; with the focus on the control it
    // steps it as before.
    void rodaSoNoFoco()
    {
        Janela j;
        QVERIFY(QTest::qWaitForWindowActive(&j.janela));
        j.texto->setFocus();
        const QStringList antes = j.lidos();
        QScrollBar *vertical = j.rolagem->verticalScrollBar();
        for (QWidget *w : j.valores()) {
            j.rolagem->ensureWidgetVisible(w);
            const int posicao = vertical->value();
            rodaSobre(w, -1);
            QCOMPARE(j.lidos(), antes);
            QVERIFY2(j.texto->hasFocus(), qPrintable(w->metaObject()->className()));
            QVERIFY2(vertical->value() > posicao, qPrintable(w->metaObject()->className()));
        }

        for (QWidget *w : j.valores()) {
            j.rolagem->ensureWidgetVisible(w);
            w->setFocus(Qt::MouseFocusReason);
            const int posicao = vertical->value();
            rodaSobre(w, -1);
            QCOMPARE(vertical->value(), posicao);
        }
        QCOMPARE(j.lidos(), (QStringList{"2-Câmara", "99", "49", "47"}));
        // The keys still step the control with the focus.
        j.combo->setFocus();
        QTest::keyClick(j.combo, Qt::Key_Down);
        QCOMPARE(j.combo->currentText(), QStringLiteral("3-Autarquia"));
    }

    // A combo box or number box made after the habits were installed, as a
    // grid's cell editor is, follows them too; a scroll bar still scrolls.
    void rodaEmControleNovo()
    {
        Janela j;
        QVERIFY(QTest::qWaitForWindowActive(&j.janela));
        j.texto->setFocus();
        auto *novo = new QComboBox(j.rolagem->widget());
        novo->addItems({QStringLiteral("A"), QStringLiteral("B")});
        j.rolagem->widget()->layout()->addWidget(novo);
        novo->show();
        j.rolagem->ensureWidgetVisible(novo);
        QCOMPARE(novo->focusPolicy(), Qt::StrongFocus);
        rodaSobre(novo, -1);
        QCOMPARE(novo->currentText(), QStringLiteral("A"));
        QScrollBar *vertical = j.rolagem->verticalScrollBar();
        const int posicao = vertical->value();
        rodaSobre(vertical, 1);
        QVERIFY(vertical->value() < posicao);
    }

    // Tab, Shift+Tab and a shortcut select the whole value of a masked
    // edit, so a shorter entry replaces it and nothing of the old value's
    // tail is left; a click leaves the cursor where it was made.
    void mascaraSelecionada_data()
    {
        QTest::addColumn<QString>("mascara");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("chegada"); // Tab, Backtab, atalho, clique
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("texto");
        for (const char *chegada : {"Tab", "Backtab", "atalho"}) {
            QTest::addRow("ano, %s", chegada) << "9999;_" << "2016" << chegada << "15" << "15";
            QTest::addRow("ano inteiro, %s", chegada) << "9999;_" << "2016" << chegada << "2017" << "2017";
            QTest::addRow("data, %s", chegada) << "99/99/9999;_" << "22/01/2016" << chegada << "150316" << "15/03/16";
            QTest::addRow("cpf, %s", chegada)
                << "999.999.999-99;_" << "314.159.265-90" << chegada << "123" << "123..-";
        }
        QTest::newRow("clique") << "9999;_" << "2016" << "clique" << "7" << "2017";
    }
    void mascaraSelecionada()
    {
        QFETCH(QString, mascara);
        QFETCH(QString, valor);
        QFETCH(QString, chegada);
        QFETCH(QString, digitado);
        QFETCH(QString, texto);
        QWidget janela;
        auto *l = new QVBoxLayout(&janela);
        auto *antes = new QLineEdit(&janela);
        auto *rotulo = new QLabel(QStringLiteral("&Valor"), &janela);
        auto *edit = new QLineEdit(&janela);
        auto *depois = new QLineEdit(&janela);
        rotulo->setBuddy(edit);
        edit->setInputMask(mascara);
        edit->setText(valor);
        for (QWidget *w : std::initializer_list<QWidget *>{antes, rotulo, edit, depois})
            l->addWidget(w);
        janela.show();
        QApplication::setActiveWindow(&janela);
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        if (chegada == QLatin1String("Tab")) {
            antes->setFocus();
            QTest::keyClick(antes, Qt::Key_Tab);
        } else if (chegada == QLatin1String("Backtab")) {
            depois->setFocus();
            QTest::keyClick(depois, Qt::Key_Backtab, Qt::ShiftModifier);
        } else if (chegada == QLatin1String("atalho")) {
            antes->setFocus();
            QTest::keyClick(&janela, Qt::Key_V, Qt::AltModifier);
        } else {
            antes->setFocus();
            // On the fourth digit: the click's position as the edit reads it.
            edit->setCursorPosition(3);
            const QPoint ponto = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
            edit->setCursorPosition(0);
            QTest::mouseClick(edit, Qt::LeftButton, {}, ponto);
        }
        QVERIFY(edit->hasFocus());
        if (chegada != QLatin1String("clique"))
            QCOMPARE(edit->selectedText(), edit->displayText());
        QTest::keyClicks(edit, digitado);
        QCOMPARE(edit->text(), texto);
    }
};

QTEST_MAIN(TstHabitos)
#include "tst_habitos.moc"
