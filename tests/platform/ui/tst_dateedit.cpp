// The date edit keeps the clerk's own text, laid out as "dd/MM/yyyy", and
// the one date reader takes a real date exactly as typed, the blank mask as
// no date, and refuses anything else; no key, arrow or wheel turns a date
// into another one.
#include "platform/ClientDataSet.h"
#include "platform/DataSource.h"
#include "platform/TypedDate.h"
#include "platform/ui/DataBinding.h"
#include "platform/ui/DateEdit.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QVBoxLayout>
#include <QtTest>

class TstDateEdit : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> m_janela;
    DateEdit *m_data = nullptr;

    // The edit focused as Tab leaves it (the whole text selected).
    DateEdit *focada(const QString &texto)
    {
        m_data->setText(texto);
        m_data->setFocus(Qt::TabFocusReason);
        m_data->selectAll();
        return m_data;
    }

private Q_SLOTS:
    void init()
    {
        m_janela = std::make_unique<QWidget>();
        auto *l = new QVBoxLayout(m_janela.get());
        m_data = new DateEdit(m_janela.get());
        l->addWidget(m_data);
        m_janela->show();
        QApplication::setActiveWindow(m_janela.get());
        QVERIFY(QTest::qWaitForWindowActive(m_janela.get()));
    }

    void leitor_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("estado"); // TypedDate::State
        QTest::addColumn<QDate>("data");
        const int vazia = int(TypedDate::State::Empty), valida = int(TypedDate::State::Valid),
                  invalida = int(TypedDate::State::Invalid);
        QTest::newRow("data") << "15/03/2016" << valida << QDate(2016, 3, 15);
        QTest::newRow("primeiro dia") << "01/01/2016" << valida << QDate(2016, 1, 1);
        QTest::newRow("bissexto") << "29/02/2016" << valida << QDate(2016, 2, 29);
        QTest::newRow("último dia") << "31/12/2016" << valida << QDate(2016, 12, 31);
        QTest::newRow("máscara vazia") << "  /  /    " << vazia << QDate();
        QTest::newRow("só separadores") << "/  /" << vazia << QDate();
        QTest::newRow("nada") << "" << vazia << QDate();
        QTest::newRow("31 de fevereiro") << "31/02/2016" << invalida << QDate();
        QTest::newRow("29 num ano comum") << "29/02/2015" << invalida << QDate();
        QTest::newRow("zeros") << "00/00/0000" << invalida << QDate();
        QTest::newRow("dia 32") << "32/01/2016" << invalida << QDate();
        QTest::newRow("mês 13") << "15/13/2016" << invalida << QDate();
        QTest::newRow("incompleta") << "1 /3 /16  " << invalida << QDate();
        QTest::newRow("incompleta sem brancos") << "1/3/16" << invalida << QDate();
        QTest::newRow("letras") << "ab/cd/efgh" << invalida << QDate();
        QTest::newRow("ano 0000") << "01/01/0000" << invalida << QDate();
        QTest::newRow("só dígitos") << "15032016" << invalida << QDate();
    }
    void leitor()
    {
        QFETCH(QString, texto);
        QFETCH(int, estado);
        QFETCH(QDate, data);
        const TypedDate::Reading r = TypedDate::Read(texto);
        QCOMPARE(int(r.state), estado);
        QCOMPARE(r.date, data);
    }

    // Typed key by key over the whole text (as Tab or a first click leaves
    // it), and what the edit then shows.
    void digitacao_data()
    {
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("depois");
        QTest::newRow("com barras") << "15/02/2010" << "15/03/2016" << "15/03/2016";
        QTest::newRow("só dígitos") << "15/02/2010" << "15032016" << "15/03/2016";
        QTest::newRow("na máscara vazia") << "  /  /    " << "01012016" << "01/01/2016";
        QTest::newRow("barra salta a seção") << "  /  /    " << "1/3/16" << "1 /3 /16  ";
        QTest::newRow("barra no começo") << "  /  /    " << "/03/2016" << "  /03/2016";
        QTest::newRow("letras ficam") << "  /  /    " << "ab/cd/efgh" << "ab/cd/efgh";
        QTest::newRow("além do fim") << "  /  /    " << "15/03/20161" << "15/03/2016";
        QTest::newRow("31 de fevereiro fica como digitado") << "31/01/2010" << "31/02/2016" << "31/02/2016";
    }
    void digitacao()
    {
        QFETCH(QString, antes);
        QFETCH(QString, teclas);
        QFETCH(QString, depois);
        QTest::keyClicks(focada(antes), teclas);
        QCOMPARE(m_data->text(), depois);
    }

    // The first click selects the whole date, so that what is typed then
    // replaces it; a click in a focused edit places the cursor, and typing
    // overwrites from there.
    void clique()
    {
        m_data->setText(QStringLiteral("15/02/2010"));
        m_data->clearFocus();
        QTest::mouseClick(m_data, Qt::LeftButton, {}, QPoint(m_data->width() - 40, m_data->height() / 2));
        QVERIFY(m_data->hasFocus());
        QCOMPARE(m_data->selectedText(), QStringLiteral("15/02/2010"));
        QTest::keyClicks(m_data, QStringLiteral("15/03/2016"));
        QCOMPARE(m_data->text(), QStringLiteral("15/03/2016"));
        m_data->setCursorPosition(3);
        QTest::keyClicks(m_data, QStringLiteral("04"));
        QCOMPARE(m_data->text(), QStringLiteral("15/04/2016"));
        QCOMPARE(m_data->cursorPosition(), 6);
    }

    // Backspace and Delete blank a position and leave the others where
    // they are; a selection is blanked whole; separators stay.
    void apagar()
    {
        focada(QStringLiteral("15/03/2016"));
        m_data->setCursorPosition(6);
        QTest::keyClick(m_data, Qt::Key_Backspace);
        QCOMPARE(m_data->text(), QStringLiteral("15/0 /2016"));
        QCOMPARE(m_data->cursorPosition(), 4);
        QTest::keyClick(m_data, Qt::Key_Backspace);
        QCOMPARE(m_data->text(), QStringLiteral("15/  /2016"));
        QTest::keyClick(m_data, Qt::Key_Backspace);
        QCOMPARE(m_data->text(), QStringLiteral("1 /  /2016"));
        QCOMPARE(m_data->cursorPosition(), 1);
        QTest::keyClicks(m_data, QStringLiteral("0"));
        QCOMPARE(m_data->text(), QStringLiteral("10/  /2016"));
        m_data->setCursorPosition(0);
        QTest::keyClick(m_data, Qt::Key_Delete);
        QCOMPARE(m_data->text(), QStringLiteral(" 0/  /2016"));
        QCOMPARE(m_data->cursorPosition(), 0);
        m_data->selectAll();
        QTest::keyClick(m_data, Qt::Key_Backspace);
        QCOMPARE(m_data->text(), DateEdit::MascaraVazia());
        QVERIFY(m_data->Vazia());
    }

    // Arrows, Page keys and the wheel move nothing in the date; paste and
    // cut keep the layout.
    void semCorrecao()
    {
        focada(QStringLiteral("31/01/2016"));
        m_data->setCursorPosition(4);
        for (Qt::Key k : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Left, Qt::Key_Right})
            QTest::keyClick(m_data, k);
        QWheelEvent roda(QPointF(5, 5), m_data->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(m_data, &roda);
        QCOMPARE(m_data->text(), QStringLiteral("31/01/2016"));

        QGuiApplication::clipboard()->setText(QStringLiteral("29/02/2016\n"));
        m_data->selectAll();
        QTest::keyClick(m_data, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(m_data->text(), QStringLiteral("29/02/2016"));
        m_data->setSelection(3, 2);
        QTest::keyClick(m_data, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(m_data->text(), QStringLiteral("29/  /2016"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("02"));
        QTest::keyClick(m_data, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(m_data->text(), QStringLiteral("29/  /2016"));
    }

    // The button opens a calendar on the date shown (today for none); the
    // day picked is typed in whole.
    void calendario()
    {
        focada(QStringLiteral("15/03/2016"));
        QVERIFY(m_data->BotaoCalendario());
        m_data->BotaoCalendario()->trigger();
        QCalendarWidget *cal = m_data->Calendario();
        QVERIFY(cal && cal->isVisible());
        QCOMPARE(cal->selectedDate(), QDate(2016, 3, 15));
        Q_EMIT cal->clicked(QDate(2016, 2, 29));
        QCOMPARE(m_data->text(), QStringLiteral("29/02/2016"));
        QTRY_VERIFY(!m_data->Calendario());

        m_data->setReadOnly(true);
        m_data->BotaoCalendario()->trigger();
        QVERIFY(!m_data->Calendario());
        QTest::keyClicks(m_data, QStringLiteral("01"));
        QCOMPARE(m_data->text(), QStringLiteral("29/02/2016"));
    }

    // Bound to a date column and to a text column: a real date is stored
    // (as "dd/MM/yyyy" in text), the blank mask stores null, and a text
    // that is no date leaves the column null while it stays in the edit,
    // also when another field is written meanwhile.
    void ligacao()
    {
        ClientDataSet cds;
        cds.AddField(QStringLiteral("DATA"), FieldType::Date);
        cds.AddField(QStringLiteral("TEXTO"), FieldType::String, 10);
        cds.AddField(QStringLiteral("OUTRO"), FieldType::String, 10);
        cds.CreateDataSet();
        cds.AppendRecord({QDate(2010, 2, 15), QVariant(), QVariant()});
        DataSource ds(&cds);
        auto *texto = new DateEdit(m_janela.get());
        DataBinding::Bind(m_data, &ds, QStringLiteral("DATA"));
        DataBinding::Bind(texto, &ds, QStringLiteral("TEXTO"));
        QCOMPARE(m_data->text(), QStringLiteral("15/02/2010"));
        QCOMPARE(texto->text(), DateEdit::MascaraVazia());
        QVERIFY(DataBinding::HoldsDate(m_data));

        ds.Edit();
        QTest::keyClicks(focada(m_data->text()), QStringLiteral("15/03/2016"));
        texto->setFocus(Qt::TabFocusReason);
        texto->selectAll();
        QTest::keyClicks(texto, QStringLiteral("01012016"));
        QCOMPARE(cds.FieldByName(QStringLiteral("DATA")).AsDate(), QDate(2016, 3, 15));
        QCOMPARE(cds.FieldByName(QStringLiteral("TEXTO")).AsString(), QStringLiteral("01/01/2016"));

        QTest::keyClicks(focada(m_data->text()), QStringLiteral("31/02/2016"));
        QVERIFY(cds.FieldByName(QStringLiteral("DATA")).IsNull());
        QVERIFY(!DataBinding::Readable(m_data));
        QCOMPARE(DataBinding::RefusalText(m_data, QStringLiteral("Data de Emissão"), QStringLiteral("!!!")),
                 QStringLiteral("Data Inválida no Campo Data de Emissão!!!"));
        cds.FieldByName(QStringLiteral("OUTRO")).SetAsString(QStringLiteral("x"));
        ds.FieldChanged();
        QCOMPARE(m_data->text(), QStringLiteral("31/02/2016"));

        m_data->selectAll();
        QTest::keyClick(m_data, Qt::Key_Delete);
        QVERIFY(cds.FieldByName(QStringLiteral("DATA")).IsNull());
        QVERIFY(DataBinding::Readable(m_data));
        QCOMPARE(DataBinding::RefusalText(m_data, QStringLiteral("Data"), QStringLiteral("!")), QString());
        ds.Cancel();
        QCOMPARE(m_data->text(), QStringLiteral("15/02/2010"));
    }
};

QTEST_MAIN(TstDateEdit)
#include "tst_dateedit.moc"
