// Form routines on real widgets: browse and edit state by kind and Tag,
// title-click sorting of a grid, Enter and arrow navigation, widgets bound to
// a table, and a grid model that follows the table's current record.
#include "platform/ui/DataBinding.h"
#include "platform/ui/DataSetModel.h"
#include "platform/DataSource.h"
#include "app/Funcoes.h"
#include "app/ui/FuncoesForm.h"
#include "platform/MessageService.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include "platform/ui/DateEdit.h"
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A table of people: CODIGO, NOME, CPF, NASC (date), ATIVO ("S"/"N"), UF.
void pessoas(ClientDataSet &cds)
{
    // The table is closed and its columns dropped first, so the six fields below are the whole
    // layout whatever cds held before.
    cds.Close();
    cds.ClearFields();
    cds.AddField(QStringLiteral("CODIGO"), FieldType::Integer);
    cds.AddField(QStringLiteral("NOME"), FieldType::String, 40);
    cds.AddField(QStringLiteral("CPF"), FieldType::String, 14);
    cds.AddField(QStringLiteral("NASC"), FieldType::Date);
    cds.AddField(QStringLiteral("ATIVO"), FieldType::String, 1);
    cds.AddField(QStringLiteral("UF"), FieldType::String, 2);
    cds.CreateDataSet();
    // The rows are stored in an order that is neither by code nor by name: MARIA 3, ZECA 1, ANA 2.
    // Stored, code and name order therefore all differ, and a sorting test cannot pass by
    // accident. Without an index MARIA is record 1, ZECA 2 and ANA 3, numbers the tests below rely
    // on.
    cds.AppendRecord({3, QStringLiteral("MARIA"), QStringLiteral("314.159.265-90"), QDate(1970, 5, 2),
                      QStringLiteral("S"), QStringLiteral("RO")});
    // ZECA has neither CPF nor NASC, which gives the binding test a record whose masked edit and
    // date edit must show blanks.
    cds.AppendRecord({1, QStringLiteral("ZECA"), QVariant(), QVariant(), QStringLiteral("N"), QStringLiteral("SP")});
    cds.AppendRecord({2, QStringLiteral("ANA"), QStringLiteral("271.828.182-05"), QDate(1985, 12, 31),
                      QStringLiteral("S"), QVariant()});
    cds.MergeChangeLog();
    // Callers expect to start on MARIA. The form fixture, for one, binds its controls right after
    // this and the state test expects "MARIA", code "3" and UF index 0.
    cds.First();
}

// The Active group is named outright because a disabled widget would otherwise be read through its
// Disabled colours, and the state test looks at widgets in both conditions.
QColor base(QWidget *w) { return w->palette().color(QPalette::Active, QPalette::Base); }

// A combo box answers with its index as text, so "-1" stands for nothing selected and "0" for the
// first item. Kinds not handled here give an empty string, which is why labels are compared
// separately by the caller.
QString textoDe(QWidget *w)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *m = qobject_cast<QPlainTextEdit *>(w))
        return m->toPlainText();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return QString::number(c->currentIndex());
    return {};
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// one it is named after. Every test builds its own table and widgets; what they share is the
// message service, so a test that counts messages clears the history first.
class TstFormularios : public QObject {
    Q_OBJECT

    // A form with one control of each kind, some with the Tags the routines
    // read; the bound ones on a table of people.
    struct Formulario {
        QWidget janela;
        ClientDataSet cds{QStringLiteral("CdsPessoas")};
        // Created with janela as its parent, so the window deletes it and the struct must not.
        DataSource *ds = nullptr;

        // Makes a control as a child of janela, gives it the object name that w() later searches
        // for, and appends it to the window's layout. The layout has to exist already, since the
        // pointer is used unchecked.
        template <typename W> W *add(const char *nome, int tag = 0)
        {
            auto *w = new W(&janela);
            w->setObjectName(QString::fromLatin1(nome));
            // SetTag is called only for a Tag other than 0, so the untagged controls are tested
            // exactly as they were built.
            if (tag)
                SetTag(w, tag);
            janela.layout()->addWidget(w);
            return w;
        }

        Formulario()
        {
            // Has to come before the first add(), which uses janela.layout(). Given the window as
            // parent, the layout installs itself there, so no pointer is kept.
            new QVBoxLayout(&janela);
            pessoas(cds);
            ds = new DataSource(&cds, &janela);
            DataBinding::Bind(add<QLineEdit>("EdtNome"), ds, QStringLiteral("NOME"));
            DataBinding::Bind(add<QLineEdit>("EdtCodigo", 99), ds, QStringLiteral("CODIGO"));
            add<QLineEdit>("EdtBusca")->setText(QStringLiteral("x"));
            add<QLineEdit>("EdtBusca99", 99)->setText(QStringLiteral("y"));
            // An unbound edit with a mask: "1234" shows as "12/34". Once emptied, text() leaves
            // out the blanks but keeps the separator, so the state test expects "/" and not an
            // empty string.
            auto *m = add<QLineEdit>("EdtMascara");
            m->setInputMask(QStringLiteral("99/99"));
            m->setText(QStringLiteral("1234"));
            add<QPlainTextEdit>("MemoObs")->setPlainText(QStringLiteral("obs"));
            add<QPlainTextEdit>("MemoObs99", 99)->setPlainText(QStringLiteral("fixo"));
            DataBinding::Bind(add<QPlainTextEdit>("MemoNome"), ds, QStringLiteral("NOME"));
            auto *c = add<QComboBox>("CbTipo");
            c->addItems({QStringLiteral("A"), QStringLiteral("B")});
            // Moved off the first item so that a reset to -1 cannot be mistaken for the selection
            // addItems made by itself.
            c->setCurrentIndex(1);
            auto *cu = add<QComboBox>("CbUF");
            cu->addItems({QStringLiteral("RO"), QStringLiteral("SP")});
            DataBinding::Bind(cu, ds, QStringLiteral("UF"));
            add<QCheckBox>("CkOpcao");
            // Starts with a real date, so the state test can tell that a date edit keeps its
            // content where a plain unbound edit such as EdtBusca loses its own.
            add<DateEdit>("DtData")->setText(QStringLiteral("15/03/2016"));
            add<DateEdit>("DtData99", 99);
            add<QToolButton>("SbPesquisa");
            add<QTableView>("Grade");
            add<QTableView>("Grade2", 2);
            add<QTableView>("Grade55", 55);
            add<QTableView>("Grade77", 77);
            add<QPushButton>("BtnIncluir");
            add<QPushButton>("BtnConfirma", 2);
            add<QPushButton>("BtnOk");
            add<QPushButton>("BtnCancel");
            add<QPushButton>("BtnOK2");
            add<QLabel>("Rotulo")->setText(QStringLiteral("rótulo"));
        }
        // Gives null for a name no control has; the state test checks for that before using the
        // result.
        QWidget *w(const QString &nome) { return janela.findChild<QWidget *>(nome); }
    };

private Q_SLOTS:
    void initTestCase()
    {
        // Every message is answered with its own default result, so a refusal raised during a test
        // needs nobody to press a button. Set once, before the first test.
        MessageService::setAnswerer([](const MessageRequest &r) { return r.defaultResult; });
    }

    void estados_data()
    {
        QTest::addColumn<QString>("nome");
        // After Desabilita, then after Abilita: enabled, colour ("cinza",
        // "janela", "face", "grade", "" not checked), text ("" kept, else
        // the expected one).
        QTest::addColumn<bool>("habNav");
        QTest::addColumn<QString>("corNav");
        // For line edits, memos and combo boxes the text is always compared, so an empty one there
        // means the control must be empty. For grids, buttons and check boxes it is not looked at.
        QTest::addColumn<QString>("textoNav");
        QTest::addColumn<bool>("habEd");
        QTest::addColumn<QString>("corEd");
        QTest::addColumn<QString>("textoEd");

        // A bound control keeps its text through both calls because the text belongs to the
        // current record, while the unbound EdtBusca below goes from "x" to empty and is not
        // refilled by Abilita.
        QTest::newRow("edit ligado") << "EdtNome" << false << "cinza" << "MARIA" << true << "janela" << "MARIA";
        // Tag 99 on a line edit means locked in both states: Abilita leaves it disabled and grey.
        QTest::newRow("edit ligado Tag 99") << "EdtCodigo" << false << "cinza" << "3" << false << "cinza" << "3";
        QTest::newRow("edit") << "EdtBusca" << false << "cinza" << "" << true << "janela" << "";
        QTest::newRow("edit Tag 99") << "EdtBusca99" << false << "cinza" << "" << false << "cinza" << "";
        QTest::newRow("edit com mascara") << "EdtMascara" << false << "cinza" << "/" << true << "janela" << "/";
        QTest::newRow("memo") << "MemoObs" << false << "cinza" << "" << true << "janela" << "";
        // On a memo Tag 99 works the other way from a line edit: the memo stays enabled with its
        // text "fixo" in both states.
        QTest::newRow("memo Tag 99") << "MemoObs99" << true << "" << "fixo" << true << "" << "fixo";
        QTest::newRow("memo ligado") << "MemoNome" << false << "cinza" << "MARIA" << true << "janela" << "MARIA";
        // The unbound combo goes from index 1 to -1 when disabled and stays there when enabled
        // again; the bound one below keeps index 0, the RO of MARIA's record.
        QTest::newRow("combo") << "CbTipo" << false << "cinza" << "-1" << true << "janela" << "-1";
        QTest::newRow("combo ligado") << "CbUF" << false << "cinza" << "0" << true << "janela" << "0";
        QTest::newRow("check box") << "CkOpcao" << false << "" << "" << true << "" << "";
        // A date edit keeps its date (or its blank mask) either way.
        QTest::newRow("data") << "DtData" << false << "cinza" << "15/03/2016" << true << "janela" << "15/03/2016";
        QTest::newRow("data Tag 99") << "DtData99" << false << "cinza" << "  /  /    " << false << "cinza"
                                     << "  /  /    ";
        QTest::newRow("speed button") << "SbPesquisa" << false << "" << "" << true << "" << "";
        // Grids run opposite to the input controls: usable while browsing, disabled while editing.
        // Tag 2 reverses that. Tag 55 keeps the usual enabling but swaps the two colours, and Tag
        // 77 stays enabled in the grid colour throughout.
        QTest::newRow("grade") << "Grade" << true << "grade" << "" << false << "face" << "";
        QTest::newRow("grade Tag 2") << "Grade2" << false << "face" << "" << true << "grade" << "";
        QTest::newRow("grade Tag 55") << "Grade55" << true << "face" << "" << false << "grade" << "";
        QTest::newRow("grade Tag 77") << "Grade77" << true << "grade" << "" << true << "grade" << "";
        // Push buttons are enabled while browsing and disabled while editing, unless they have Tag
        // 2 or are named BtnOk or BtnCancel. BtnOK2 shows that a name merely resembling one of
        // those gets the ordinary treatment.
        QTest::newRow("botao") << "BtnIncluir" << true << "" << "" << false << "" << "";
        QTest::newRow("botao Tag 2") << "BtnConfirma" << false << "" << "" << true << "" << "";
        QTest::newRow("BtnOk") << "BtnOk" << false << "" << "" << true << "" << "";
        QTest::newRow("BtnCancel") << "BtnCancel" << false << "" << "" << true << "" << "";
        QTest::newRow("outro nome") << "BtnOK2" << true << "" << "" << false << "" << "";
        QTest::newRow("rotulo intocado") << "Rotulo" << true << "" << "rótulo" << true << "" << "rótulo";
    }

    void estados()
    {
        QFETCH(QString, nome);
        Formulario f;
        QWidget *w = f.w(nome);
        QVERIFY(w);
        // Turns the colour word of a data row into a QColor. Any word not listed, in practice
        // "grade", gives the odd-row colour of the grid, so a misspelt word would be compared with
        // that one. All branches must return the same type for the lambda to compile.
        auto cor = [](const QString &c) {
            if (c == QLatin1String("cinza"))
                return CorCinzaDesabilitado;
            if (c == QLatin1String("janela"))
                return QApplication::palette().color(QPalette::Active, QPalette::Base);
            if (c == QLatin1String("face"))
                return QApplication::palette().color(QPalette::Active, QPalette::Button);
            return CorGradeImpar;
        };
        // Checks one state of the control. A failing QCOMPARE returns from this lambda only, not
        // from the test, so the caller has to ask whether it failed.
        auto confere = [&](bool hab, const QString &c, const QString &texto) {
            QCOMPARE(w->isEnabled(), hab);
            if (!c.isEmpty())
                QCOMPARE(base(w), cor(c));
            if (auto *l = qobject_cast<QLabel *>(w))
                QCOMPARE(l->text(), texto);
            else if (qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QComboBox *>(w))
                QCOMPARE(textoDe(w), texto);
        };
        QFETCH(bool, habNav);
        QFETCH(QString, corNav);
        QFETCH(QString, textoNav);
        QFETCH(bool, habEd);
        QFETCH(QString, corEd);
        QFETCH(QString, textoEd);
        // Both calls act on the same form, browse state first, so the second check also covers
        // what Abilita does not bring back, such as a text Desabilita has cleared.
        Desabilita(&f.janela);
        confere(habNav, corNav, textoNav);
        // Without this the test would go on to Abilita after a failed first check and report a
        // second failure that only follows from the first.
        if (QTest::currentTestFailed())
            return;
        Abilita(&f.janela);
        confere(habEd, corEd, textoEd);
    }

    void ordena_data()
    {
        QTest::addColumn<QString>("indiceInicial"); // IndexFieldNames before the clicks
        QTest::addColumn<QStringList>("cliques");
        QTest::addColumn<QString>("indice");
        QTest::addColumn<QStringList>("nomes");

        const QStringList asc{"ANA", "MARIA", "ZECA"};
        const QStringList desc{"ZECA", "MARIA", "ANA"};
        // The index name is "idx", the field and "Asc" or "Dec". A first click on a column sorts
        // ascending and each further click on it turns the order round, so the third is ascending
        // again.
        QTest::newRow("primeiro clique") << "" << QStringList{"NOME"} << "idxNOMEAsc" << asc;
        QTest::newRow("segundo clique") << "" << QStringList{"NOME", "NOME"} << "idxNOMEDec" << desc;
        QTest::newRow("terceiro clique") << "" << QStringList{"NOME", "NOME", "NOME"} << "idxNOMEAsc" << asc;
        // A different column starts ascending whatever the last one was. By code the order is ZECA
        // 1, ANA 2, MARIA 3.
        QTest::newRow("outra coluna") << "" << QStringList{"NOME", "NOME", "CODIGO"} << "idxCODIGOAsc"
                                      << QStringList{"ZECA", "ANA", "MARIA"};
        // An order already set through IndexFieldNames counts as an ascending sort of that field,
        // so the very first click gives the descending one. Ordered by CODIGO, as in the next row,
        // a click on NOME still starts ascending.
        QTest::newRow("ja ordenado pelo campo") << "NOME" << QStringList{"NOME"} << "idxNOMEDec" << desc;
        QTest::newRow("ordenado por outro campo") << "CODIGO" << QStringList{"NOME"} << "idxNOMEAsc" << asc;
    }

    void ordena()
    {
        QFETCH(QString, indiceInicial);
        QFETCH(QStringList, cliques);
        ClientDataSet cds;
        pessoas(cds);
        cds.SetIndexFieldNames(indiceInicial);
        DataSource ds(&cds);
        DataSetModel modelo(&ds);
        QTableView grade;
        modelo.AttachView(&grade);
        PintaGrade(&grade, &modelo);
        LigaOrdenacao(&grade, &modelo);
        // Leaves the first record, so that RecNo 1 and grid row 0 at the end are the work of the
        // sorting and not just the starting position.
        cds.Last();
        // The header's signal is emitted directly, so no window or mouse is needed. It carries a
        // section number, hence the lookup of the field's column.
        for (const QString &c : cliques)
            Q_EMIT grade.horizontalHeader()->sectionClicked(modelo.ColumnOfField(c));
        QTEST(cds.IndexName(), "indice");
        QCOMPARE(cds.RecNo(), 1);
        // Two definitions remain however many clicks came before. In the row "outra coluna" NOME
        // has been sorted twice and CODIGO once, and there are still two, so they do not pile up
        // by column.
        QCOMPARE(cds.IndexDefs().size(), 2);
        QStringList nomes;
        const int col = modelo.ColumnOfField(QStringLiteral("NOME"));
        for (int r = 0; r < modelo.rowCount(); ++r)
            nomes << modelo.index(r, col).data().toString();
        QTEST(nomes, "nomes");
        // Rows keep alternating whatever the order.
        QCOMPARE(modelo.index(0, 0).data(Qt::BackgroundRole).value<QColor>(), CorGradeImpar);
        QCOMPARE(modelo.index(1, 0).data(Qt::BackgroundRole).value<QColor>(), CorGradePar);
        QCOMPARE(modelo.index(2, 0).data(Qt::BackgroundRole).value<QColor>(), CorGradeImpar);
        QCOMPARE(grade.currentIndex().row(), 0);
    }

    void ordenaFechado()
    {
        ClientDataSet cds;
        pessoas(cds);
        // Closed after it was filled, so the field exists and only the closed state can keep the
        // sort from being made.
        cds.Close();
        DataSource ds(&cds);
        ORDENA_GRID(&cds, &ds, QStringLiteral("NOME"));
        QVERIFY(cds.IndexDefs().isEmpty());
        QVERIFY(cds.IndexName().isEmpty());
        // There is nothing to compare here: the call has to return normally when given no data
        // source.
        ORDENA_GRID(&cds, nullptr, QStringLiteral("NOME"));
    }

    // Enter and Down go to the next control in tab order, Up to the previous
    // one; a memo keeps its Enter.
    void navegacao()
    {
        QWidget janela;
        auto *l = new QVBoxLayout(&janela);
        auto *e1 = new QLineEdit(&janela);
        auto *e2 = new QLineEdit(&janela);
        auto *cb = new QComboBox(&janela);
        cb->addItems({QStringLiteral("A"), QStringLiteral("B")});
        auto *dt = new DateEdit(&janela);
        auto *memo = new QPlainTextEdit(&janela);
        auto *e3 = new QLineEdit(&janela);
        // The loop only places the widgets in the layout. Tab order follows the order in which
        // they were created above, so moving a constructor changes what the test expects. The list
        // type is spelled out because the pointers are of different classes.
        for (QWidget *w : std::initializer_list<QWidget *>{e1, e2, cb, dt, memo, e3})
            l->addWidget(w);
        NavegaComEnter(&janela);
        janela.show();
        // hasFocus() is true only in the active window, so the focus checks below would fail
        // without this wait.
        ativa(&janela);

        e1->setFocus();
        QTest::keyClick(e1, Qt::Key_Return);
        QVERIFY(e2->hasFocus());
        QTest::keyClick(e2, Qt::Key_Down);
        QVERIFY(cb->hasFocus());
        // Key_Enter is the keypad key and Key_Return the main one; the test uses both and expects
        // the same move.
        QTest::keyClick(cb, Qt::Key_Enter);
        QVERIFY(dt->hasFocus());
        // hasFocus() also holds when the focus is in a widget's focus proxy, so the key goes to
        // the widget that really has it instead of to dt itself.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QVERIFY(cb->hasFocus());
        // Arrows keep their meaning in a combo box.
        QTest::keyClick(cb, Qt::Key_Down);
        QVERIFY(cb->hasFocus());
        // addItems selected item 0, so one Down inside the combo box gives 1.
        QCOMPARE(cb->currentIndex(), 1);
        memo->setFocus();
        QTest::keyClick(memo, Qt::Key_Return);
        QVERIFY(memo->hasFocus());
        QCOMPARE(memo->toPlainText(), QStringLiteral("\n"));
        // Up from e3 enters the memo, so the memo still has its place in the chain although it
        // keeps Return for itself.
        e3->setFocus();
        QTest::keyClick(e3, Qt::Key_Up);
        QVERIFY(memo->hasFocus());
    }

    // Bound widgets show the current record, write only while it is edited,
    // and show the stored value again after a cancel.
    void ligacao()
    {
        ClientDataSet cds;
        pessoas(cds);
        DataSource ds(&cds);
        QWidget janela;
        auto *nome = new QLineEdit(&janela);
        auto *cpf = new QLineEdit(&janela);
        // The part after the semicolon makes "_" the blank character. text() leaves blanks out, so
        // an empty CPF reads as "..-".
        cpf->setInputMask(QStringLiteral("999.999.999-99;_"));
        auto *nasc = new DateEdit(&janela);
        auto *ativo = new QCheckBox(&janela);
        auto *uf = new QComboBox(&janela);
        uf->addItems({QStringLiteral("RO"), QStringLiteral("SP")});
        auto *grupo = new QGroupBox(&janela);
        auto *rS = new QRadioButton(QStringLiteral("Sim"), grupo);
        // The radio button's Value property holds what is stored in the field; the captions Sim
        // and Não are only for display.
        rS->setProperty("Value", QStringLiteral("S"));
        auto *rN = new QRadioButton(QStringLiteral("Não"), grupo);
        rN->setProperty("Value", QStringLiteral("N"));
        DataBinding::Bind(nome, &ds, QStringLiteral("NOME"));
        DataBinding::Bind(cpf, &ds, QStringLiteral("CPF"));
        DataBinding::Bind(nasc, &ds, QStringLiteral("NASC"));
        DataBinding::Bind(ativo, &ds, QStringLiteral("ATIVO"));
        DataBinding::Bind(uf, &ds, QStringLiteral("UF"));
        // The group is bound to the same field as the check box, so a change made through one must
        // show in the other.
        DataBinding::Bind(grupo, &ds, QStringLiteral("ATIVO"));
        QCOMPARE(DataBinding::BoundField(cpf), QStringLiteral("CPF"));

        QCOMPARE(nome->text(), QStringLiteral("MARIA"));
        // Binding takes the limit from the field, which pessoas() declares with size 40.
        QCOMPARE(nome->maxLength(), 40);
        QCOMPARE(cpf->text(), QStringLiteral("314.159.265-90"));
        QCOMPARE(nasc->text(), QStringLiteral("02/05/1970"));
        QVERIFY(ativo->isChecked());
        QCOMPARE(uf->currentText(), QStringLiteral("RO"));
        QVERIFY(rS->isChecked() && !rN->isChecked());

        // Scroll takes a record number counted from 1, not a distance: record 2 is ZECA, whose CPF
        // and date are null.
        ds.Scroll(2);
        QCOMPARE(nome->text(), QStringLiteral("ZECA"));
        QCOMPARE(cpf->text(), QStringLiteral("..-"));
        QCOMPARE(nasc->text(), QStringLiteral("  /  /    "));
        QVERIFY(!ativo->isChecked());
        QCOMPARE(uf->currentText(), QStringLiteral("SP"));
        QVERIFY(rN->isChecked());

        // Browse state: nothing is written.
        nome->setText(QStringLiteral("OUTRO"));
        QCOMPARE(cds.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("ZECA"));
        // Makes the bound widgets read the record again, which drops the "OUTRO" that was typed
        // but never stored.
        ds.RecordChanged();
        QCOMPARE(nome->text(), QStringLiteral("ZECA"));

        // From here on a change in a widget reaches its field at once, with no need to leave the
        // widget or to post, as the checks after the five changes show.
        ds.Edit();
        nome->setText(QStringLiteral("JOSÉ"));
        // Only digits are given; the mask adds the punctuation, and the field stores the text with
        // it, 161.803.398-05.
        cpf->setText(QStringLiteral("16180339805"));
        nasc->setText(QStringLiteral("31/01/2000"));
        ativo->setChecked(true);
        uf->setCurrentIndex(0);
        QCOMPARE(cds.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("JOSÉ"));
        QCOMPARE(cds.FieldByName(QStringLiteral("CPF")).AsString(), QStringLiteral("161.803.398-05"));
        QCOMPARE(cds.FieldByName(QStringLiteral("NASC")).AsDate(), QDate(2000, 1, 31));
        QCOMPARE(cds.FieldByName(QStringLiteral("ATIVO")).AsString(), QStringLiteral("S"));
        // Nobody touched the radio button: the check box wrote "S" to ATIVO and the group followed
        // the field.
        QVERIFY(rS->isChecked());
        QCOMPARE(cds.FieldByName(QStringLiteral("UF")).AsString(), QStringLiteral("RO"));
        // An emptied mask still reads "..-", but the field must become null and not store those
        // separators.
        cpf->setText(QString());
        QVERIFY(cds.FieldByName(QStringLiteral("CPF")).IsNull());
        rN->setChecked(true);
        QCOMPARE(cds.FieldByName(QStringLiteral("ATIVO")).AsString(), QStringLiteral("N"));

        // Takes back every change since Edit() at once, and the widgets return to the stored
        // values without a further call.
        ds.Cancel();
        QCOMPARE(nome->text(), QStringLiteral("ZECA"));
        QCOMPARE(cds.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("ZECA"));
        QVERIFY(!ativo->isChecked());

        ds.Edit();
        nome->setText(QStringLiteral("JOSÉ"));
        ds.Post();
        // Going to another record and back makes the edit load its text anew, so the name seen
        // comes from the posted record and is not what was left in the widget.
        ds.Scroll(1);
        ds.Scroll(2);
        QCOMPARE(nome->text(), QStringLiteral("JOSÉ"));
    }

    // The grid and the table move together; an edit shows in the grid at
    // once, and moving away posts it.
    void gradeSegueRegistro()
    {
        ClientDataSet cds;
        pessoas(cds);
        DataSource ds(&cds);
        DataSetModel modelo(&ds);
        modelo.SetColumns({{QStringLiteral("CODIGO"), QStringLiteral("Código")},
                           {QStringLiteral("NOME"), QStringLiteral("Nome")}});
        QTableView grade;
        grade.setSelectionBehavior(QAbstractItemView::SelectRows);
        modelo.AttachView(&grade);
        QCOMPARE(modelo.rowCount(), 3);
        QCOMPARE(modelo.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome"));
        QCOMPARE(modelo.index(2, 1).data().toString(), QStringLiteral("ANA"));
        QCOMPARE(cds.RecNo(), 1); // reading rows does not move the table

        // Table to grid: records count from 1 and rows from 0, so record 3 is row 2. The next step
        // goes the other way, from a click on row 1 to record 2.
        ds.Scroll(3);
        QCOMPARE(grade.currentIndex().row(), 2);
        grade.setCurrentIndex(modelo.index(1, 0));
        QCOMPARE(cds.RecNo(), 2);
        QCOMPARE(cds.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("ZECA"));

        ds.Edit();
        cds.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("ZÉ"));
        // The value was set on the field itself and not through a widget, so the data source is
        // told, and the model then shows it before any post.
        ds.FieldChanged();
        QCOMPARE(modelo.index(1, 1).data().toString(), QStringLiteral("ZÉ"));
        // The value being edited must show only in its own row and not spread to the others.
        QCOMPARE(modelo.index(0, 1).data().toString(), QStringLiteral("MARIA"));
        grade.setCurrentIndex(modelo.index(0, 0));
        QCOMPARE(cds.State(), DataSetState::Browse);
        QCOMPARE(cds.RecNo(), 1);
        QCOMPARE(modelo.index(1, 1).data().toString(), QStringLiteral("ZÉ"));

        // An editable column writes into its row.
        DataSetColumn c(QStringLiteral("UF"), QStringLiteral("UF"));
        c.readOnly = false;
        // Replaces the earlier columns, so UF is now column 0 in the indexes below.
        modelo.SetColumns({c});
        QVERIFY(modelo.flags(modelo.index(2, 0)) & Qt::ItemIsEditable);
        // The table stands on record 1 here. Writing to row 2 first takes it to record 3 and puts
        // it into edit state, so the value cannot land in the record that happened to be current.
        QVERIFY(modelo.setData(modelo.index(2, 0), QStringLiteral("AC")));
        QCOMPARE(cds.RecNo(), 3);
        QCOMPARE(cds.State(), DataSetState::Edit);
        QCOMPARE(cds.FieldByName(QStringLiteral("UF")).AsString(), QStringLiteral("AC"));

        // A character the database's code page has not is refused by the
        // column's name, the cell left as it was; one it has is taken.
        MessageService::clearHistory();
        QVERIFY(!modelo.setData(modelo.index(2, 0), QStringLiteral("Ω")));
        QCOMPARE(MessageService::history().size(), size_t(1));
        QCOMPARE(MessageService::history().front().text,
                 QStringLiteral("Caractere Inválido no Campo UF!!! O caractere \"Ω\" não existe na página de código "
                                "Windows-1252."));
        QCOMPARE(cds.FieldByName(QStringLiteral("UF")).AsString(), QStringLiteral("AC"));
        // Both characters exist in Windows-1252. The euro sign is not in Latin-1, so this also
        // tells the two code pages apart. Two characters just fill the field.
        QVERIFY(modelo.setData(modelo.index(2, 0), QStringLiteral("Ç€")));
        QCOMPARE(cds.FieldByName(QStringLiteral("UF")).AsString(), QStringLiteral("Ç€"));
    }

    // An editor the grid commits only after its current cell has moved to
    // another row (as the arrows do in an editor of a window whose focus
    // does not move) is written in its own row; the grid stays on the row
    // moved to, the table goes there too, and what is typed next lands in
    // that row.
    void editorDeixadoParaTras()
    {
        ClientDataSet cds;
        pessoas(cds);
        DataSource ds(&cds);
        DataSetModel modelo(&ds);
        DataSetColumn nome(QStringLiteral("NOME"), QStringLiteral("Nome"));
        nome.readOnly = false;
        modelo.SetColumns({nome});
        QTableView grade;
        modelo.AttachView(&grade);
        grade.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grade));
        grade.setCurrentIndex(modelo.index(0, 0));
        grade.edit(modelo.index(0, 0));
        // While a cell is being edited indexWidget returns its editor. The cast gives null if none
        // was opened or if it is not a line edit.
        auto *editor = qobject_cast<QLineEdit *>(grade.indexWidget(modelo.index(0, 0)));
        QVERIFY(editor);
        editor->setText(QStringLiteral("MARIA JOSÉ"));
        // The text typed for row 0 is not yet committed when the current cell moves to row 1. It
        // must end up in MARIA's row although the table has to finish on ZECA's.
        grade.setCurrentIndex(modelo.index(1, 0));
        QCOMPARE(grade.currentIndex().row(), 1);
        QCOMPARE(cds.RecNo(), 2);
        QCOMPARE(modelo.index(0, 0).data().toString(), QStringLiteral("MARIA JOSÉ"));
        QVERIFY(modelo.setData(grade.currentIndex(), QStringLiteral("ZECA SILVA")));
        ds.Post();
        QCOMPARE(grade.currentIndex().row(), 1);
        QStringList nomes;
        // This loop moves the table, and through it possibly the grid, so it comes after the
        // position checks. It reads the records themselves to show that both edits were stored and
        // that ANA was not touched.
        for (cds.First(); !cds.Eof(); cds.Next())
            nomes << cds.FieldByName(QStringLiteral("NOME")).AsString();
        QCOMPARE(nomes, (QStringList{"MARIA JOSÉ", "ZECA SILVA", "ANA"}));
    }

    // Going to another window with a cell's editor open judges nothing: no
    // box, nothing written, the editor keeps what was typed, and coming back
    // finds the focus in it. Return then writes a value the cell takes and
    // refuses, with one box, one it does not.
    void editorAoTrocarDeJanela_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<QString>("recusa"); // "" when the cell takes it
        QTest::newRow("nome") << "NOME" << "MARIANA" << "MARIANA" << "";
        // The editor completes the eight digits to 31/02/2016, well formed but not a day in the
        // calendar. The refusal names the column by its title, Nascimento, and not by its field,
        // NASC.
        QTest::newRow("data inexistente") << "NASC" << "31022016" << "31/02/2016"
                                          << "Data Inválida no Campo Nascimento!!!";
    }
    void editorAoTrocarDeJanela()
    {
        QFETCH(QString, campo);
        QFETCH(QString, digitado);
        QFETCH(QString, mostrado);
        QFETCH(QString, recusa);
        ClientDataSet cds;
        pessoas(cds);
        DataSource ds(&cds);
        DataSetModel modelo(&ds);
        DataSetColumn nome(QStringLiteral("NOME"), QStringLiteral("Nome"));
        DataSetColumn nasc(QStringLiteral("NASC"), QStringLiteral("Nascimento"));
        nome.readOnly = nasc.readOnly = false;
        modelo.SetColumns({nome, nasc});
        QTableView grade;
        modelo.AttachView(&grade);
        // AnyKeyPressed lets the first character typed on the grid open the editor, as the test
        // does below.
        grade.setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
        grade.show();
        ativa(&grade);
        const QModelIndex celula = modelo.index(0, modelo.ColumnOfField(campo));
        const QString antes = cds.FieldByName(campo).AsString();
        grade.setCurrentIndex(celula);
        // The first character goes to the grid, which opens the editor with it; the rest go to the
        // editor, which did not exist before.
        QTest::keyClicks(&grade, digitado.left(1));
        // A QPointer turns null if the editor is deleted, so the later check that it survived the
        // change of window does not touch freed memory.
        QPointer<QLineEdit> editor = qobject_cast<QLineEdit *>(grade.indexWidget(celula));
        QVERIFY(editor);
        QTest::keyClicks(editor, digitado.mid(1));
        QCOMPARE(editor->text(), mostrado);
        MessageService::clearHistory();

        QWidget outra;
        outra.show();
        ativa(&outra);
        QVERIFY(MessageService::history().empty());
        QVERIFY(editor && grade.indexWidget(celula) == editor);
        QCOMPARE(editor->text(), mostrado);
        // An open editor with text in it has not put the table into edit state; that happens only
        // when the value is written.
        QCOMPARE(cds.State(), DataSetState::Browse);
        QCOMPARE(cds.FieldByName(campo).AsString(), antes);
        ativa(&grade);
        QVERIFY(MessageService::history().empty());
        QCOMPARE(QApplication::focusWidget(), editor.data());
        QCOMPARE(editor->text(), mostrado);

        QTest::keyClick(editor, Qt::Key_Return);
        // Qt's delegates handle Return through a queued call, so the result can be looked at only
        // after the pending events have run.
        QCoreApplication::processEvents();
        if (recusa.isEmpty()) {
            QVERIFY(MessageService::history().empty());
            QVERIFY(!grade.indexWidget(celula));
            QCOMPARE(cds.FieldByName(campo).AsString(), digitado);
            return;
        }
        QCOMPARE(MessageService::history().size(), size_t(1));
        QCOMPARE(MessageService::history().front().text, recusa);
        // After a refusal the same editor stays open with the focus, so the value can be
        // corrected. Escape then gives it up and the cell has its old value.
        QCOMPARE(grade.indexWidget(celula), editor.data());
        QCOMPARE(QApplication::focusWidget(), editor.data());
        QTest::keyClick(editor, Qt::Key_Escape);
        QCoreApplication::processEvents();
        QVERIFY(!grade.indexWidget(celula));
        QCOMPARE(cds.FieldByName(campo).AsString(), antes);
    }

    // A new record is a row of its own only where the grid asks for it; the
    // rows in sight, and the last ones where a sorted grid puts the new
    // record, keep showing their values while it is edited. Posted, it is a
    // row like the others, in its place.
    void linhaNova_data()
    {
        QTest::addColumn<bool>("mostra");
        QTest::addColumn<bool>("ordenada");
        QTest::addColumn<int>("linha"); // of the new record; -1: none
        QTest::newRow("formulário de entrada") << false << false << -1;
        // The test goes to record 2 before inserting, and the new record takes that place, row 1.
        // In a sorted grid, as in the next row, it is shown after the 5000 others until it is
        // posted.
        QTest::newRow("linha própria") << true << false << 1;
        QTest::newRow("linha própria, grade ordenada") << true << true << 5000;
    }
    void linhaNova()
    {
        QFETCH(bool, mostra);
        QFETCH(bool, ordenada);
        QFETCH(int, linha);
        ClientDataSet cds;
        cds.AddField(QStringLiteral("CODIGO"), FieldType::Integer);
        cds.AddField(QStringLiteral("NOME"), FieldType::String, 10);
        cds.CreateDataSet();
        // The number is padded to four digits, so name order equals number order and the same
        // expected lists serve the sorted and the unsorted grid.
        for (int i = 1; i <= 5000; ++i) // more than a grid reads whole
            cds.AppendRecord({i, QStringLiteral("N%1").arg(i, 4, 10, QLatin1Char('0'))});
        if (ordenada)
            cds.SetIndexFieldNames(QStringLiteral("NOME"));
        DataSource ds(&cds);
        DataSetModel modelo(&ds);
        modelo.SetNewRecordRow(mostra);
        DataSetColumn nome(QStringLiteral("NOME"));
        nome.readOnly = false;
        modelo.SetColumns({DataSetColumn(QStringLiteral("CODIGO")), nome});
        QTableView grade;
        grade.resize(300, 400);
        modelo.AttachView(&grade);
        grade.show();
        ds.Scroll(2);
        const auto nomes = [&](int de, int ate) {
            QStringList out;
            for (int r = de; r <= ate; ++r)
                out << modelo.index(r, 1).data().toString();
            return out;
        };
        // Read before the insert, to be compared with the same records afterwards: the first six
        // rows and the last six.
        const QStringList inicio = nomes(0, 5), fim = nomes(4994, 4999);
        QCOMPARE(inicio.first(), QStringLiteral("N0001"));
        QCOMPARE(fim.last(), QStringLiteral("N5000"));

        ds.Insert();
        // Without a row of its own the new record is not counted until it is posted, so the grid
        // still reports 5000 rows.
        QCOMPARE(modelo.rowCount(), linha < 0 ? 5000 : 5001);
        if (linha >= 0) {
            QCOMPARE(grade.currentIndex().row(), linha);
            QCOMPARE(modelo.index(linha, 1).data().toString(), QString());
            // Sorts between N2500 and N2501, far from where the row is shown, so the place it
            // takes after posting tells whether the order was applied.
            QVERIFY(modelo.setData(modelo.index(linha, 1), QStringLiteral("N2500A")));
            QCOMPARE(modelo.index(linha, 1).data().toString(), QStringLiteral("N2500A"));
            QCOMPARE(cds.State(), DataSetState::Insert);
        }
        // The rows keep their values, those after the new one a row further
        // down.
        const auto registros = [&](int de, int ate) {
            // r is a row as it was before the insert. With the new record in row 1, old row 0 is
            // still 0 and old row 1 is now 2. With it in row 5000, or with no row at all, nothing
            // asked for here moves.
            QStringList out;
            for (int r = de; r <= ate; ++r)
                out << modelo.index(linha >= 0 && r >= linha ? r + 1 : r, 1).data().toString();
            return out;
        };
        QCOMPARE(registros(0, 5), inicio);
        QCOMPARE(registros(4994, 4999), fim);
        // Rows never read before the insert show their values too.
        QStringList meio;
        // Row 2000 holds N2001, since rows count from 0 and the names from 1.
        for (int r = 2000; r <= 2005; ++r)
            meio << QStringLiteral("N%1").arg(r + 1, 4, 10, QLatin1Char('0'));
        QCOMPARE(registros(2000, 2005), meio);

        ds.Post();
        QCOMPARE(modelo.rowCount(), 5001);
        if (linha >= 0) {
            // In name order N0001 to N2500 fill rows 0 to 2499, so N2500A gets row 2500, record
            // 2501. Unsorted it stays in row 1, record 2.
            const int posta = ordenada ? 2500 : 1; // after N2500, or where it was shown
            QCOMPARE(cds.RecNo(), posta + 1);
            QCOMPARE(grade.currentIndex().row(), posta);
            QCOMPARE(modelo.index(posta, 1).data().toString(), QStringLiteral("N2500A"));
        }
    }

private:
    // Waits until the window system has made w the active window, on which the focus checks of the
    // callers depend. A failure returns from this helper only, and the calling test goes on with
    // the failure recorded.
    static void ativa(QWidget *w)
    {
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
    }
};

// Provides main() with a QApplication, which the widgets need. The include after it is required
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TstFormularios)
#include "tst_formularios.moc"
