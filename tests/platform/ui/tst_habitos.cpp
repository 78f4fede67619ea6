// The clerks' habits every window follows: the wheel changes only the
// control with the focus and otherwise scrolls what is under it; a text
// field given the focus by any way but a click has its whole value
// selected, so that what is typed replaces it, while a click places the
// cursor (in an empty masked field, where its first character goes) and
// coming back to the window leaves it as it was; Enter presses a focused
// button, and a press that changes what the button does leaves the focus
// to its window; Esc ends only a window that answers it; a key typed on a
// grid cell that does not take it leaves the current row where it is; a
// combo box's list opens on the item that is its value, on none when its
// value is none of its items.
#include "CaixaNaTela.h"
#include "Roda.h"
#include "TeclasDaJanela.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Habitos.h"
#include "platform/ui/ReportPreview.h"
#include "platform/ui/SpinEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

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

// Names of the rows of the grids, lists and trees below: each a letter or a
// digit that Qt would move to by a key typed over the first row.
const QStringList kNomes{QStringLiteral("Alfa"), QStringLiteral("Bravo"), QStringLiteral("Beta"),
                         QStringLiteral("2016"), QStringLiteral("Charlie")};

// A grid of five rows: a read-only column of names and an editable column
// of codes ("a1", "b2", ...), with the given edit triggers.
struct Grade {
    QStandardItemModel modelo{0, 2};
    QTableView *grade = nullptr;

    Grade(QWidget *pai, QAbstractItemView::EditTriggers gatilhos)
    {
        for (int i = 0; i < kNomes.size(); ++i) {
            auto *nome = new QStandardItem(kNomes.at(i));
            nome->setEditable(false);
            modelo.appendRow({nome, new QStandardItem(QChar(u'a' + i) + QString::number(i + 1))});
        }
        grade = new QTableView(pai);
        grade->setModel(&modelo);
        grade->setEditTriggers(gatilhos);
    }

    // A click on the cell, as the clerk gives the grid the focus.
    void clica(int linha, int coluna) const
    {
        const QRect r = grade->visualRect(modelo.index(linha, coluna));
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, r.center());
    }
};

// A window of an edit, a combo box and a grid (as above, editable by a
// typed key), a dialog of its own or the child window of a main window's
// area.
struct Dialogo {
    QMainWindow principal;
    QDialog *dialogo;
    QLineEdit *texto;
    QComboBox *combo;
    std::unique_ptr<Grade> grade;

    explicit Dialogo(bool filho)
    {
        dialogo = new QDialog(filho ? nullptr : &principal, filho ? Qt::Widget : Qt::Dialog);
        auto *l = new QVBoxLayout(dialogo);
        texto = new QLineEdit(QStringLiteral("texto"), dialogo);
        combo = new QComboBox(dialogo);
        combo->addItems({QStringLiteral("1-Prefeitura"), QStringLiteral("2-Câmara")});
        grade = std::make_unique<Grade>(dialogo, QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
        for (QWidget *w : std::initializer_list<QWidget *>{texto, combo, grade->grade})
            l->addWidget(w);
        if (filho) {
            auto *area = new QMdiArea(&principal);
            principal.setCentralWidget(area);
            area->addSubWindow(dialogo)->showMaximized();
        }
        principal.resize(500, 400);
        principal.show();
        dialogo->show();
        QApplication::setActiveWindow(dialogo->window());
    }
};


// A window of a field of the kind named (a plain edit, a masked one, a
// number box, an editable combo box, a date edit), holding a value, between
// two plain edits.
struct Campo {
    QWidget janela;
    QLineEdit *antes;
    QWidget *campo = nullptr;
    QLineEdit *edit = nullptr; // the edit that shows the field's value
    QLineEdit *depois;

    explicit Campo(const QString &tipo)
    {
        auto *l = new QVBoxLayout(&janela);
        antes = new QLineEdit(QStringLiteral("antes"), &janela);
        if (tipo == QLatin1String("numero")) {
            auto *n = new SpinEdit(&janela);
            n->setMaximum(999);
            n->editor()->setText(QStringLiteral("100"));
            campo = n;
            edit = n->editor();
        } else if (tipo == QLatin1String("combo")) {
            auto *c = new QComboBox(&janela);
            c->setEditable(true);
            c->setEditText(QStringLiteral("ABC"));
            campo = c;
            edit = c->lineEdit();
        } else {
            edit = tipo == QLatin1String("data") ? new DateEdit(&janela) : new QLineEdit(&janela);
            if (tipo == QLatin1String("mascara"))
                edit->setInputMask(QStringLiteral("9999;_"));
            edit->setText(tipo == QLatin1String("data") ? QStringLiteral("15/03/2016") : QStringLiteral("1700"));
            campo = edit;
        }
        depois = new QLineEdit(QStringLiteral("depois"), &janela);
        for (QWidget *w : std::initializer_list<QWidget *>{antes, campo, depois})
            l->addWidget(w);
        janela.show();
        QApplication::setActiveWindow(&janela);
    }

    // A click on the field, on its second character.
    void clica() const
    {
        const int cursor = edit->cursorPosition();
        edit->setCursorPosition(1);
        const QPoint ponto = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        edit->setCursorPosition(cursor);
        QTest::mouseClick(edit, Qt::LeftButton, {}, ponto);
    }
    bool todoSelecionado() const { return edit->hasSelectedText() && edit->selectedText() == edit->displayText(); }
};

// A box of the program on the screen over `janela`, closed by the clerk:
// it takes the activation, which the window system gives back only later.
void caixaSobre(QWidget &janela)
{
    MessageRequest pedido;
    pedido.text = QStringLiteral("Campo Obrigatório!!!");
    pedido.owner = &janela;
    caixaNaTela(pedido);
}

} // namespace

class TstHabitos : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { HabitosDaSuite(); }

    // A combo box's list opens on the item that is its value, letter for
    // letter, and on none when its value is none of its items (a text
    // typed or shown in other letters, a fixed box with no item chosen):
    // then Return and Esc close it and the value stays, and Alt+Up closes
    // it as Alt+Down does; Down goes to its first item, a letter to the
    // item it begins, and Return picks that.
    void listaAbertaNoValor_data()
    {
        // The box's items: an editable one's "", S, N; a fixed one's S, N.
        QTest::addColumn<bool>("editavel");
        QTest::addColumn<int>("atual");      // the box's current item
        QTest::addColumn<QString>("texto");  // an editable box's text (null: as its item)
        QTest::addColumn<int>("aberto");     // the item current when the list opens (-1: none)
        QTest::addColumn<QString>("passos"); // keys to the open list
        QTest::addColumn<QString>("fica");   // the box's text after them
        const QString nulo;
        QTest::newRow("editável, s, Return") << true << -1 << "s" << -1 << "Return" << "s";
        QTest::newRow("editável, s, Esc") << true << -1 << "s" << -1 << "Esc" << "s";
        QTest::newRow("editável, s, Alt+Up") << true << -1 << "s" << -1 << "Alt+Up" << "s";
        QTest::newRow("editável, x digitado sobre S, Return") << true << 1 << "x" << -1 << "Return" << "x";
        QTest::newRow("editável, s, Down, Return: o item em branco") << true << -1 << "s" << -1 << "Down Return" << "";
        QTest::newRow("editável, s, Down, Down, Return") << true << -1 << "s" << -1 << "Down Down Return" << "S";
        QTest::newRow("editável, s, letra n, Return") << true << -1 << "s" << -1 << "n Return" << "N";
        QTest::newRow("editável, S, Return") << true << 1 << nulo << 1 << "Return" << "S";
        QTest::newRow("editável, N digitado sobre S, Up, Return") << true << 1 << "N" << 2 << "Up Return" << "S";
        QTest::newRow("fixa sem item, Return") << false << -1 << nulo << -1 << "Return" << "";
        QTest::newRow("fixa sem item, Alt+Up") << false << -1 << nulo << -1 << "Alt+Up" << "";
        QTest::newRow("fixa sem item, Down, Down, Return") << false << -1 << nulo << -1 << "Down Down Return" << "N";
        QTest::newRow("fixa em N, Return") << false << 1 << nulo << 1 << "Return" << "N";
    }
    void listaAbertaNoValor()
    {
        QFETCH(bool, editavel);
        QFETCH(int, atual);
        QFETCH(QString, texto);
        QFETCH(int, aberto);
        QFETCH(QString, passos);
        QFETCH(QString, fica);
        QWidget janela;
        auto *l = new QVBoxLayout(&janela);
        auto *caixa = new QComboBox(&janela);
        caixa->setEditable(editavel);
        // A fixed box has no blank item: its text is empty only with no
        // item chosen.
        if (editavel)
            caixa->addItem(QString());
        caixa->addItems({QStringLiteral("S"), QStringLiteral("N")});
        caixa->setCurrentIndex(atual);
        if (!texto.isNull())
            caixa->setEditText(texto);
        l->addWidget(caixa);
        l->addWidget(new QLineEdit(&janela));
        janela.show();
        QApplication::setActiveWindow(&janela);
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        caixa->setFocus(Qt::TabFocusReason);
        TecladoDoSistema teclado;
        teclado.comOTeclado = janela.windowHandle();
        teclado.clica(Qt::Key_Down, Qt::AltModifier);
        QAbstractItemView *lista = caixa->view();
        QVERIFY(lista->isVisible());
        QCOMPARE(lista->currentIndex().row(), aberto);
        for (const QString &passo : passos.split(QLatin1Char(' '))) {
            QVERIFY2(lista->isVisible(), qPrintable(passo));
            QVERIFY2(teclado.clicaPeloNome(passo), qPrintable(passo));
        }
        QVERIFY(!lista->isVisible());
        QCOMPARE(caixa->currentText(), fica);
        QCOMPARE(QApplication::focusWidget(), caixa);
    }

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
    // tail is left; a click leaves the cursor where it was made. A click
    // into an empty one (a date edit's too), whether it had the focus
    // before or not, puts the cursor where its first character goes, so
    // that nothing typed falls past the mask's end.
    void mascaraSelecionada_data()
    {
        QTest::addColumn<QString>("mascara"); // "DateEdit": a date edit
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("chegada"); // Tab, Backtab, atalho, clique, "Tab, clique"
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
        QTest::newRow("Tab, clique") << "9999;_" << "2016" << "Tab, clique" << "7" << "2017";
        for (const char *chegada : {"clique", "Tab, clique"}) {
            QTest::addRow("cpf vazio, %s", chegada) << "000.000.000-00;_" << "" << chegada << "52998224725"
                                                    << "529.982.247-25";
            QTest::addRow("cep vazio, %s", chegada) << "00000-000;_" << "" << chegada << "35500020" << "35500-020";
            QTest::addRow("telefone vazio, %s", chegada) << "(00)0000-0000;_" << "" << chegada << "3732211111"
                                                         << "(37)3221-1111";
            QTest::addRow("título vazio, %s", chegada) << "00000/0000;_" << "" << chegada << "123452016"
                                                       << "12345/2016";
            QTest::addRow("fixo escapado, %s", chegada) << "\\A999;_" << "" << chegada << "123" << "A123";
            QTest::addRow("data vazia, %s", chegada) << "DateEdit" << "" << chegada << "15032016" << "15/03/2016";
        }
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
        QLineEdit *edit = mascara == QLatin1String("DateEdit") ? new DateEdit(&janela) : new QLineEdit(&janela);
        auto *depois = new QLineEdit(&janela);
        rotulo->setBuddy(edit);
        if (auto *d = qobject_cast<DateEdit *>(edit)) {
            d->MostraTexto(valor);
        } else {
            edit->setInputMask(mascara);
            edit->setText(valor);
        }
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
            if (chegada.startsWith(QLatin1String("Tab")))
                QTest::keyClick(antes, Qt::Key_Tab);
            // On the fourth character, in the middle of an empty field: the
            // click's position as the edit reads it.
            edit->setCursorPosition(valor.isEmpty() ? edit->displayText().size() / 2 : 3);
            const QPoint ponto = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
            edit->setCursorPosition(0);
            QTest::mouseClick(edit, Qt::LeftButton, {}, ponto);
        }
        QVERIFY(edit->hasFocus());
        if (!chegada.endsWith(QLatin1String("clique")))
            QCOMPARE(edit->selectedText(), edit->displayText());
        QTest::keyClicks(edit, digitado);
        QCOMPARE(edit->text(), texto);
    }

    // A masked field (or a date edit) holding some characters, clicked
    // again (left by Tab first, or not): a click into its blank part, past
    // the last character typed (at its right end, or on a blank just after
    // it), puts the cursor where the next character goes, so that the rest
    // of the number typed is kept whole; a click among the characters
    // typed, or into a full field, places the cursor there and what is
    // typed overwrites from it, as a masked field does. A date edit typed
    // in part is clicked so too, when the click gives it the focus as well;
    // only the click that gives the focus to a whole date selects it, so
    // that the date typed then replaces it.
    void cliqueAposODigitado_data()
    {
        QTest::addColumn<QString>("mascara"); // "DateEdit": a date edit
        QTest::addColumn<QString>("antes");   // typed first
        QTest::addColumn<bool>("sai");        // Tab to the next field before the click
        QTest::addColumn<int>("clique");      // position clicked, -1: the field's right end
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("texto");
        QTest::newRow("cep, no fim") << "00000-000;_" << "123" << true << -1 << "45678" << "12345-678";
        QTest::newRow("cep, com o foco, no fim") << "00000-000;_" << "123" << false << -1 << "45678" << "12345-678";
        QTest::newRow("cep, no branco seguinte") << "00000-000;_" << "123" << true << 4 << "45678" << "12345-678";
        QTest::newRow("cep, depois do traço") << "00000-000;_" << "12345" << true << 8 << "678" << "12345-678";
        QTest::newRow("cep, grupo completo, no fim") << "00000-000;_" << "12345" << true << -1 << "678" << "12345-678";
        QTest::newRow("telefone, no fim") << "(00)0000-0000;_" << "37322" << true << -1 << "11111" << "(37)3221-1111";
        QTest::newRow("telefone, DDD, no fim") << "(00)0000-0000;_" << "37" << true << -1 << "32211111"
                                               << "(37)3221-1111";
        QTest::newRow("cpf, no fim") << "000.000.000-00;_" << "52998" << true << -1 << "224725" << "529.982.247-25";
        QTest::newRow("ano, no fim") << "0000;_" << "20" << true << -1 << "17" << "2017";
        QTest::newRow("ano, espaço por branco") << "9999" << "20" << true << -1 << "17" << "2017";
        QTest::newRow("fixo escapado, no fim") << "\\A999;_" << "1" << true << -1 << "23" << "A123";
        QTest::newRow("rg em maiúsculas, no fim") << ">000000000/NNN-NN;_" << "123456789s" << true << -1 << "spmg"
                                                  << "123456789/SSP-MG";
        QTest::newRow("data, no fim") << "DateEdit" << "1503" << false << -1 << "2016" << "15/03/2016";
        QTest::newRow("data, no mês") << "DateEdit" << "15" << false << 4 << "032016" << "15/03/2016";
        QTest::newRow("data deixada, no fim") << "DateEdit" << "1503" << true << -1 << "2016" << "15/03/2016";
        QTest::newRow("data deixada, no meio do branco") << "DateEdit" << "1503" << true << 8 << "2016"
                                                         << "15/03/2016";
        QTest::newRow("data deixada, no branco seguinte") << "DateEdit" << "1503" << true << 6 << "2016"
                                                          << "15/03/2016";
        QTest::newRow("data deixada, dia completo, no ano") << "DateEdit" << "15" << true << 7 << "032016"
                                                            << "15/03/2016";
        QTest::newRow("data vazia deixada, no meio") << "DateEdit" << "" << true << 5 << "15032016" << "15/03/2016";
        // Among the characters typed: overwritten from the click on.
        QTest::newRow("cep, entre os digitados") << "00000-000;_" << "12345" << true << 1 << "9" << "19345-";
        QTest::newRow("cep, antes do último") << "00000-000;_" << "123" << true << 2 << "78" << "1278-";
        QTest::newRow("data, no dia") << "DateEdit" << "1503" << false << 1 << "6" << "16/03/    ";
        QTest::newRow("data deixada, no dia") << "DateEdit" << "1503" << true << 1 << "6" << "16/03/    ";
        QTest::newRow("data deixada, antes do último digitado") << "DateEdit" << "150321" << true << 7 << "016"
                                                                << "15/03/2016";
        // Full: where the click was made.
        QTest::newRow("cep cheio, no meio") << "00000-000;_" << "12345678" << true << 2 << "9" << "12945-678";
        QTest::newRow("cep cheio, no fim") << "00000-000;_" << "12345678" << true << -1 << "9" << "12345-678";
        QTest::newRow("ano cheio, no meio") << "0000;_" << "2016" << true << 3 << "7" << "2017";
        QTest::newRow("data cheia, no ano") << "DateEdit" << "15032016" << false << 8 << "7" << "15/03/2076";
        // A whole date given the focus by the click: selected whole, replaced.
        QTest::newRow("data cheia deixada, no ano") << "DateEdit" << "15032016" << true << 8 << "01042017"
                                                    << "01/04/2017";
        QTest::newRow("data cheia deixada, no fim") << "DateEdit" << "15032016" << true << -1 << "7"
                                                    << "7 /  /    ";
    }
    void cliqueAposODigitado()
    {
        QFETCH(QString, mascara);
        QFETCH(QString, antes);
        QFETCH(bool, sai);
        QFETCH(int, clique);
        QFETCH(QString, digitado);
        QFETCH(QString, texto);
        QWidget janela;
        auto *l = new QVBoxLayout(&janela);
        QLineEdit *edit = mascara == QLatin1String("DateEdit") ? new DateEdit(&janela) : new QLineEdit(&janela);
        auto *depois = new QLineEdit(&janela);
        if (!qobject_cast<DateEdit *>(edit))
            edit->setInputMask(mascara);
        l->addWidget(edit);
        l->addWidget(depois);
        janela.show();
        QApplication::setActiveWindow(&janela);
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(edit, antes);
        if (sai) {
            QTest::keyClick(edit, Qt::Key_Tab);
            QVERIFY(depois->hasFocus());
        }
        // The click's point as the edit reads the position.
        const int cursor = edit->cursorPosition();
        QPoint ponto(edit->width() - 3, edit->height() / 2);
        if (clique >= 0) {
            edit->setCursorPosition(clique);
            ponto = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
            edit->setCursorPosition(cursor);
        }
        QTest::mouseClick(edit, Qt::LeftButton, {}, ponto);
        QVERIFY(edit->hasFocus());
        QTest::keyClicks(edit, digitado);
        QCOMPARE(edit->text(), texto);
    }

    // A text field given the focus by any way but a click shows its whole
    // value selected: Tab, and the program's own focus, also given while
    // its window waited for the activation back after a box (the field the
    // box left included). A click places the cursor; coming back to the
    // window from another window or a menu leaves the cursor and the
    // selection as they were.
    void valorSelecionadoAoChegar_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("chegada");
        QTest::addColumn<bool>("selecionado");
        for (const char *tipo : {"texto", "mascara", "numero", "combo", "data"}) {
            QTest::addRow("%s, Tab", tipo) << tipo << "Tab" << true;
            QTest::addRow("%s, programa", tipo) << tipo << "programa" << true;
            QTest::addRow("%s, depois da caixa", tipo) << tipo << "caixa" << true;
            QTest::addRow("%s, depois da caixa, no campo deixado", tipo) << tipo << "caixa no campo" << true;
            QTest::addRow("%s, volta à janela", tipo) << tipo << "volta" << false;
            QTest::addRow("%s, volta do menu", tipo) << tipo << "menu" << false;
            if (qstrcmp(tipo, "data") != 0) // a date edit selects its date on a click
                QTest::addRow("%s, clique", tipo) << tipo << "clique" << false;
        }
    }
    void valorSelecionadoAoChegar()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, chegada);
        QFETCH(bool, selecionado);
        Campo c(tipo);
        QVERIFY(QTest::qWaitForWindowActive(&c.janela));
        c.antes->setFocus(Qt::MouseFocusReason);
        int cursor = -1;
        if (chegada == QLatin1String("Tab")) {
            QTest::keyClick(c.antes, Qt::Key_Tab);
        } else if (chegada == QLatin1String("programa")) {
            c.campo->setFocus(Qt::OtherFocusReason);
        } else if (chegada == QLatin1String("caixa")) {
            caixaSobre(c.janela);
            QVERIFY(!c.janela.isActiveWindow());
            c.campo->setFocus(Qt::OtherFocusReason);
            QVERIFY(voltaAJanela(&c.janela));
        } else if (chegada == QLatin1String("clique")) {
            c.clica();
        } else {
            c.clica();
            QVERIFY(!c.todoSelecionado() || tipo == QLatin1String("data"));
            c.edit->setCursorPosition(2);
            cursor = c.edit->cursorPosition();
            if (chegada == QLatin1String("caixa no campo")) {
                caixaSobre(c.janela);
                c.campo->setFocus(Qt::OtherFocusReason);
                QVERIFY(voltaAJanela(&c.janela));
            } else if (chegada == QLatin1String("volta")) {
                QWidget outra;
                outra.show();
                QVERIFY(voltaAJanela(&outra));
                QVERIFY(voltaAJanela(&c.janela));
            } else {
                QMenu menu;
                menu.addAction(QStringLiteral("Copiar"));
                menu.popup(c.edit->mapToGlobal(QPoint(0, c.edit->height())));
                QVERIFY(QTest::qWaitForWindowExposed(&menu));
                menu.close();
            }
        }
        QCoreApplication::processEvents();
        QCOMPARE(c.janela.focusWidget(), c.campo);
        QVERIFY(c.edit->hasFocus());
        QCOMPARE(c.todoSelecionado(), selecionado);
        if (cursor >= 0 && !selecionado)
            QCOMPARE(c.edit->cursorPosition(), cursor);
    }

    // Enter and the keypad's Enter on a focused push button press it once,
    // in a window or a dialog, where the button is not the dialog's default
    // (Qt presses a default or autoDefault one itself); Enter in an edit
    // presses none.
    void enterNoBotao_data()
    {
        QTest::addColumn<bool>("dialogo");
        QTest::addColumn<bool>("autoPadrao"); // the focused button's autoDefault
        QTest::addColumn<QString>("foco");    // "botao", "edit"
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QList<int>>("cliques"); // of the focused button and the other one (the default)
        for (const int tecla : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
            const char *t = tecla == Qt::Key_Return ? "Return" : "Enter";
            QTest::addRow("janela, %s", t) << false << false << "botao" << tecla << QList<int>{1, 0};
            QTest::addRow("diálogo, %s", t) << true << false << "botao" << tecla << QList<int>{1, 0};
            QTest::addRow("diálogo, autoDefault, %s", t) << true << true << "botao" << tecla << QList<int>{1, 0};
            QTest::addRow("janela, edit, %s", t) << false << false << "edit" << tecla << QList<int>{0, 0};
        }
    }
    void enterNoBotao()
    {
        QFETCH(bool, dialogo);
        QFETCH(bool, autoPadrao);
        QFETCH(QString, foco);
        QFETCH(int, tecla);
        QFETCH(QList<int>, cliques);
        std::unique_ptr<QWidget> janela(dialogo ? new QDialog : new QWidget);
        auto *l = new QVBoxLayout(janela.get());
        auto *edit = new QLineEdit(janela.get());
        auto *botao = new QPushButton(QStringLiteral("&Confirmar"), janela.get());
        auto *outro = new QPushButton(QStringLiteral("&Fechar"), janela.get());
        botao->setAutoDefault(autoPadrao);
        outro->setAutoDefault(false);
        if (dialogo)
            outro->setDefault(true);
        for (QWidget *w : std::initializer_list<QWidget *>{edit, botao, outro})
            l->addWidget(w);
        QList<int> vistos{0, 0};
        QObject::connect(botao, &QPushButton::clicked, [&vistos] { ++vistos[0]; });
        QObject::connect(outro, &QPushButton::clicked, [&vistos] { ++vistos[1]; });
        janela->show();
        QApplication::setActiveWindow(janela.get());
        QVERIFY(QTest::qWaitForWindowActive(janela.get()));
        QWidget *alvo = foco == QLatin1String("edit") ? static_cast<QWidget *>(edit) : botao;
        alvo->setFocus(Qt::TabFocusReason);
        QTest::keyClick(alvo, Qt::Key(tecla), tecla == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(vistos, cliques);
    }

    // A press that changes what the focused button does (the program
    // changes its text, "Cancela&r" becoming "Fecha&r") leaves the focus to
    // its window, as the program's disabling of it would: a double press of
    // Return, of the keypad's Enter or of Space, as the window system sends
    // it, does one thing; Tab then moves on, and a click on the button does
    // its new thing. A press that leaves its text as it was keeps the focus
    // on it, and a second press presses it again.
    void acaoMudada_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<bool>("muda");
        for (const int tecla : {int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_Space)}) {
            const char *t = tecla == Qt::Key_Return ? "Return" : tecla == Qt::Key_Enter ? "Enter" : "espaço";
            QTest::addRow("%s, muda", t) << tecla << true;
            QTest::addRow("%s, não muda", t) << tecla << false;
        }
    }
    void acaoMudada()
    {
        QFETCH(int, tecla);
        QFETCH(bool, muda);
        QDialog janela;
        auto *l = new QVBoxLayout(&janela);
        auto *antes = new QLineEdit(&janela);
        auto *botao = new QPushButton(QStringLiteral("Cancela&r"), &janela);
        auto *depois = new QLineEdit(&janela);
        botao->setAutoDefault(false);
        for (QWidget *w : std::initializer_list<QWidget *>{antes, botao, depois})
            l->addWidget(w);
        int cancelou = 0;
        int fechou = 0;
        QObject::connect(botao, &QPushButton::clicked, [&] {
            if (botao->text() != QLatin1String("Cancela&r")) {
                ++fechou;
                return;
            }
            ++cancelou;
            if (muda)
                botao->setText(QStringLiteral("Fecha&r"));
        });
        janela.show();
        QApplication::setActiveWindow(&janela);
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        botao->setFocus(Qt::TabFocusReason);
        const Qt::KeyboardModifiers mods = tecla == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        TecladoDoSistema teclado;
        teclado.duasVezes(Qt::Key(tecla), mods);
        if (!muda) {
            QCOMPARE(cancelou, 2);
            QCOMPARE(janela.focusWidget(), botao);
            return;
        }
        QCOMPARE(cancelou, 1);
        QCOMPARE(fechou, 0);
        QCOMPARE(botao->text(), QStringLiteral("Fecha&r"));
        QVERIFY(janela.focusWidget() != botao);
        teclado.clica(Qt::Key_Tab);
        QVERIFY(janela.focusWidget() == antes || janela.focusWidget() == depois);
        QTest::mouseClick(botao, Qt::LeftButton);
        QCOMPARE(fechou, 1);
    }

    // Esc ends a dialog only when it answers Esc, wherever the focus is in
    // it; in any other dialog, also one in a main window's area, it does
    // nothing. An open cell editor takes the Esc first and gives the cell
    // its value back; a second Esc then ends a dialog that answers it.
    void escSoOndeAtende_data()
    {
        QTest::addColumn<bool>("atende");
        QTest::addColumn<bool>("filho");
        QTest::addColumn<QString>("foco"); // texto, combo, grade, celula
        for (const bool atende : {false, true})
            for (const char *foco : {"texto", "combo", "grade", "celula"})
                QTest::addRow("%s, %s", atende ? "atende" : "não atende", foco) << atende << false << foco;
        for (const char *foco : {"texto", "grade", "celula"})
            QTest::addRow("janela filha, %s", foco) << false << true << foco;
    }
    void escSoOndeAtende()
    {
        QFETCH(bool, atende);
        QFETCH(bool, filho);
        QFETCH(QString, foco);
        Dialogo d(filho);
        if (atende)
            EscCancela(d.dialogo);
        QVERIFY(QTest::qWaitForWindowActive(d.dialogo->window()));
        const QModelIndex celula = d.grade->modelo.index(1, 1);
        if (foco == QLatin1String("texto")) {
            QTest::mouseClick(d.texto, Qt::LeftButton);
        } else if (foco == QLatin1String("combo")) {
            d.combo->setFocus(Qt::TabFocusReason);
        } else {
            d.grade->clica(1, 1);
            if (foco == QLatin1String("celula")) {
                QTest::keyClick(d.grade->grade, Qt::Key_X);
                QVERIFY(d.grade->grade->indexWidget(celula));
            }
        }
        QVERIFY(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        if (foco == QLatin1String("celula")) {
            QVERIFY(!d.grade->grade->indexWidget(celula));
            QCOMPARE(celula.data().toString(), QStringLiteral("b2"));
            QVERIFY(d.dialogo->isVisible());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }
        QCOMPARE(d.dialogo->isVisible(), !atende);
        QCOMPARE(d.texto->text(), QStringLiteral("texto"));
        if (filho)
            QVERIFY(d.dialogo->parentWidget()->isVisible()); // its frame in the area too
    }

    // Qt's own dialogs keep their Esc, and so does the report preview,
    // whose "Fechar" answers it, with the focus in its zoom box too.
    void escDosDialogosDoQt_data()
    {
        QTest::addColumn<QString>("classe");
        for (const char *c : {"QMessageBox", "QInputDialog", "QFileDialog", "ReportPreview"})
            QTest::newRow(c) << c;
    }
    void escDosDialogosDoQt()
    {
        QFETCH(QString, classe);
        std::unique_ptr<QDialog> d;
        if (classe == QLatin1String("QMessageBox")) {
            d = std::make_unique<QMessageBox>(QMessageBox::Question, QStringLiteral("QZV - QX"),
                                              QStringLiteral("Confirma?"), QMessageBox::Yes | QMessageBox::No);
        } else if (classe == QLatin1String("QInputDialog")) {
            d = std::make_unique<QInputDialog>();
        } else if (classe == QLatin1String("ReportPreview")) {
            d = std::make_unique<ReportPreview>(ReportDocument());
            d->findChild<QComboBox *>(QStringLiteral("CbZoom"))->setFocus(Qt::TabFocusReason);
        } else {
            auto *f = new QFileDialog;
            f->setOption(QFileDialog::DontUseNativeDialog);
            d.reset(f);
        }
        d->show();
        QApplication::setActiveWindow(d.get());
        QVERIFY(QTest::qWaitForWindowActive(d.get()));
        QVERIFY(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!d->isVisible());
    }

    // A key typed on a grid cell that does not take it leaves the current
    // row where it is (Qt would go to the next row beginning with it),
    // however it comes (a key, an input method's text); an editable cell of
    // a grid that can be edited opens its editor with it, whether a typed
    // key is among the grid's edit triggers or not. Trees and lists still
    // go to the item beginning with the letter.
    void letraNaGrade_data()
    {
        QTest::addColumn<QString>("vista");      // grade, arvore, lista
        QTest::addColumn<int>("gatilhos");       // the grid's edit triggers
        QTest::addColumn<int>("coluna");         // of the grid's current cell
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<bool>("metodo");        // by an input method
        QTest::addColumn<int>("linha");          // current afterwards
        QTest::addColumn<QString>("editor");     // what an editor holds, null: none
        const int tecla = QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed;
        const int nenhum = QAbstractItemView::NoEditTriggers;
        const int semTecla = QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed;
        QTest::newRow("somente leitura, letra") << "grade" << tecla << 0 << "b" << false << 0 << QString();
        QTest::newRow("somente leitura, maiúscula") << "grade" << tecla << 0 << "C" << false << 0 << QString();
        QTest::newRow("somente leitura, dígito") << "grade" << tecla << 0 << "2" << false << 0 << QString();
        QTest::newRow("sem edição, letra") << "grade" << nenhum << 1 << "b" << false << 0 << QString();
        QTest::newRow("sem edição, método") << "grade" << nenhum << 1 << "b" << true << 0 << QString();
        QTest::newRow("editável") << "grade" << tecla << 1 << "b" << false << 0 << "b";
        // A second click on the cell, then at once the key.
        QTest::newRow("editável, clique na célula atual")
            << "grade" << (tecla | QAbstractItemView::SelectedClicked) << 1 << "b" << false << 0 << "b";
        QTest::newRow("somente leitura, gatilhos sem tecla") << "grade" << semTecla << 0 << "b" << false << 0 << QString();
        QTest::newRow("editável, gatilhos sem tecla") << "grade" << semTecla << 1 << "b" << false << 0 << "b";
        QTest::newRow("editável, gatilhos sem tecla, clique na célula atual")
            << "grade" << (semTecla | QAbstractItemView::SelectedClicked) << 1 << "b" << false << 0 << "b";
        QTest::newRow("árvore") << "arvore" << nenhum << 0 << "b" << false << 1 << QString();
        QTest::newRow("lista") << "lista" << nenhum << 0 << "b" << false << 1 << QString();
    }
    void letraNaGrade()
    {
        QFETCH(QString, vista);
        QFETCH(int, gatilhos);
        QFETCH(int, coluna);
        QFETCH(QString, digitado);
        QFETCH(bool, metodo);
        QFETCH(int, linha);
        QFETCH(QString, editor);
        QWidget janela;
        auto *l = new QVBoxLayout(&janela);
        std::unique_ptr<Grade> grade;
        QAbstractItemView *v = nullptr;
        if (vista == QLatin1String("grade")) {
            grade = std::make_unique<Grade>(&janela, QAbstractItemView::EditTriggers(gatilhos));
            v = grade->grade;
        } else if (vista == QLatin1String("arvore")) {
            auto *t = new QTreeWidget(&janela);
            for (const QString &n : kNomes)
                t->addTopLevelItem(new QTreeWidgetItem(QStringList{n}));
            v = t;
        } else {
            auto *lista = new QListWidget(&janela);
            lista->addItems(kNomes);
            v = lista;
        }
        l->addWidget(v);
        janela.show();
        QApplication::setActiveWindow(&janela);
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        const QRect r = v->visualRect(v->model()->index(0, coluna));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(v->currentIndex().row(), 0);
        if (gatilhos & QAbstractItemView::SelectedClicked) {
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center(), QApplication::doubleClickInterval() + 10);
            QVERIFY(!v->indexWidget(v->currentIndex())); // not yet: a double click may come
        }
        QVERIFY(v->hasFocus());
        if (metodo) {
            QInputMethodEvent e;
            e.setCommitString(digitado);
            QApplication::sendEvent(v, &e);
        } else {
            QTest::keyClicks(v, digitado);
        }
        QCoreApplication::processEvents();
        QCOMPARE(v->currentIndex().row(), linha);
        auto *aberto = qobject_cast<QLineEdit *>(v->indexWidget(v->currentIndex()));
        QCOMPARE(aberto ? aberto->text() : QString(), editor);
        if (aberto)
            QCOMPARE(QApplication::focusWidget(), aberto);
    }
};

QTEST_MAIN(TstHabitos)
#include "tst_habitos.moc"
