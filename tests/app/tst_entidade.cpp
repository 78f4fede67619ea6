// Entity configuration on the demo database: browse and edit state, save,
// cancel, the taxpayer numbers of the responsible persons, which are
// checked (message and focus) on leaving their edit without holding back the
// save, and the characters the table cannot hold, which do hold it back.
#include "app/BaseDados.h"
#include "app/Funcoes.h"
#include "app/ui/FuncoesForm.h"
#include "platform/MessageService.h"
#include "TestDb.h"
#include "app/ui/UEntidade.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

// The window is new for each test, but the module and the database are shared, and what one slot
// saves stays for the next. After alteraEConfirma entity 1 is called PREFEITURA DE SÃO JOSÉ, which
// is why later slots read the old value from the table instead of expecting a fixed text.
class TstEntidade : public QObject {
    Q_OBJECT

    TestProgramDir m_dir;
    std::unique_ptr<TDM> m_dm;
    // Turns null by itself when the window is deleted, which is how the tests see that closing has
    // freed it.
    QPointer<TFrmEntidade> m_frm;

    // Reads the column with a query of its own, past the dataset behind the window, and so shows
    // what was really stored. A missing row gives "<nenhum>", which an empty column cannot be
    // confused with. The column name is put into the text because SQL cannot bind names as
    // parameters.
    QString noBanco(const QString &coluna, int empresa = 1)
    {
        QSqlQuery q = DM->Conexao.Exec(QStringLiteral("SELECT %1 FROM TABEMPRESA WHERE EMPRESA = :E").arg(coluna),
                                       {{QStringLiteral("E"), empresa}});
        return q.next() ? q.value(0).toString() : QStringLiteral("<nenhum>");
    }

    // Valid while the window lives. After a close, test m_frm itself instead of calling this.
    TFrmEntidade &frm() { return *m_frm; }

private Q_SLOTS:
    void initTestCase()
    {
        MessageService::setAnswerer([](const MessageRequest &r) { return r.defaultResult; });
        m_dm = m_dir.makeModule();
        DM->Conexao.Open();
    }

    // Runs before each test and before each row of the data-driven ones, so both the history and
    // the window start fresh.
    void init()
    {
        MessageService::clearHistory();
        m_frm = new TFrmEntidade;
        m_frm->resize(1000, 700);
        m_frm->show();
        // hasFocus() is true just in the active window, so the focus checks would fail without
        // waiting for the activation.
        QApplication::setActiveWindow(m_frm);
        QVERIFY(QTest::qWaitForWindowActive(m_frm));
    }

    void cleanup()
    {
        // cancela and fechaEditando have already closed the window by the time they end, so there
        // may be nothing left to close.
        if (m_frm)
            m_frm->close();
        // Lets the event loop run once, so that a deletion put off by the close is carried out
        // before m_frm is checked.
        QTest::qWait(0);
        QVERIFY(!m_frm); // freed on close
        QVERIFY(!DM->Conexao.InTransaction());
    }

    // Describes the browse state: the edits are locked, changing and closing are allowed,
    // confirming is not, and the grid is free to choose another entity.
    void aoMostrar()
    {
        QCOMPARE(frm().windowTitle(), QStringLiteral("Configurações da Entidade"));
        QVERIFY(frm().Modelo->rowCount() >= 2);
        QCOMPARE(frm().Modelo->index(0, 0).data().toString(), QStringLiteral("1"));
        QCOMPARE(frm().Modelo->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome da Entidade"));
        QCOMPARE(frm().Page->count(), 6);
        QCOMPARE(frm().Page->currentIndex(), 0);
        QCOMPARE(frm().Edit(QStringLiteral("NOME"))->text(),
                 QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOSÉ DO VORLANDA"));
        QVERIFY(!frm().Edit(QStringLiteral("NOME"))->isEnabled());
        QVERIFY(frm().BtnAlterar->isEnabled());
        QVERIFY(!frm().BtnConfirma->isEnabled());
        QVERIFY(frm().BtnFechar->isEnabled());
        QVERIFY(frm().DBGrid1->isEnabled());
        QCOMPARE(frm().CbUF_CRC_CONT->count(), 27);
        QCOMPARE(frm().CbUF_CRC_CONT->currentText(), QStringLiteral("RO"));

        // Choosing the chamber in the grid shows its data.
        frm().DBGrid1->setCurrentIndex(frm().Modelo->index(1, 0));
        // Moving the grid's current row is enough for the edits to follow, including those on tabs
        // that are not shown, such as CPF_AUTORID on tab 1.
        QCOMPARE(frm().Edit(QStringLiteral("NOME"))->text(), QStringLiteral("CÂMARA MUNICIPAL DE SÃO JOSÉ DO VORLANDA"));
        QCOMPARE(frm().Edit(QStringLiteral("CPF_AUTORID"))->text(), QStringLiteral("173.205.080-52"));
        QCOMPARE(frm().Edit(QStringLiteral("MATR_ORDENA"))->text(), QStringLiteral("000007"));
    }

    // Follows one complete edit. While it lasts the grid is locked, so the row cannot change
    // beneath the edits, and BtnFechar turns into "Cancelar". Saving brings back the browse state.
    void alteraEConfirma()
    {
        frm().BtnAlterar->click();
        QVERIFY(!frm().BtnAlterar->isEnabled());
        QVERIFY(frm().BtnConfirma->isEnabled());
        QCOMPARE(frm().BtnFechar->text(), QStringLiteral("Cancelar"));
        QVERIFY(frm().BtnFechar->isEnabled());
        QVERIFY(!frm().DBGrid1->isEnabled());
        QVERIFY(frm().Edit(QStringLiteral("CGC"))->hasFocus());
        QVERIFY(!frm().Edit(QStringLiteral("EMPRESA"))->isEnabled()); // the key stays read-only

        frm().Edit(QStringLiteral("NOME"))->setText(QStringLiteral("PREFEITURA DE SÃO JOSÉ"));
        frm().Edit(QStringLiteral("INIMANDATO_AUTORID"))->setText(QStringLiteral("2017"));
        // Qt reports a choice made by code through currentIndexChanged but not through activated,
        // and the new value still has to reach the column.
        frm().CbUF_CRC_CONT->setCurrentIndex(frm().CbUF_CRC_CONT->findText(QStringLiteral("SP")));
        frm().BtnConfirma->click();

        QVERIFY(MessageService::history().empty());
        QCOMPARE(noBanco(QStringLiteral("NOME")), QStringLiteral("PREFEITURA DE SÃO JOSÉ"));
        QCOMPARE(noBanco(QStringLiteral("INIMANDATO_AUTORID")), QStringLiteral("2017"));
        QCOMPARE(noBanco(QStringLiteral("UF_CRC_CONT")), QStringLiteral("SP"));
        // The other entity keeps its name, so the update touched the row being edited and not the
        // whole table.
        QCOMPARE(noBanco(QStringLiteral("NOME"), 2), QStringLiteral("CÂMARA MUNICIPAL DE SÃO JOSÉ DO VORLANDA"));
        QVERIFY(frm().BtnAlterar->isEnabled());
        QCOMPARE(frm().BtnFechar->text(), QStringLiteral("Fechar"));
        // The grid shows the new name straight after the save, without the window being opened
        // again.
        QCOMPARE(frm().Modelo->index(0, 1).data().toString(), QStringLiteral("PREFEITURA DE SÃO JOSÉ"));
    }

    // Confirming an edit in which nothing was changed is not an error: it brings no message and
    // returns to the browse state.
    void confirmaSemMudanca()
    {
        frm().BtnAlterar->click();
        frm().BtnConfirma->click();
        QVERIFY(MessageService::history().empty());
        QVERIFY(frm().BtnAlterar->isEnabled());
        QVERIFY(!frm().BtnConfirma->isEnabled());
    }

    void cancela()
    {
        const QString antes = noBanco(QStringLiteral("NOME"));
        frm().BtnAlterar->click();
        frm().Edit(QStringLiteral("NOME"))->setText(QStringLiteral("OUTRO NOME"));
        // The text reaches the grid while the edit still has it and before anything is saved, so
        // cancelling has to restore the grid as well as the edit.
        QCOMPARE(frm().Modelo->index(0, 1).data().toString(), QStringLiteral("OUTRO NOME"));
        // The same button cancels during an edit and closes in the browse state; its caption tells
        // which. This click therefore leaves the window open, and the next one closes it.
        frm().BtnFechar->click();
        QVERIFY(m_frm); // Cancelar does not close
        QCOMPARE(frm().Edit(QStringLiteral("NOME"))->text(), antes);
        QCOMPARE(frm().Modelo->index(0, 1).data().toString(), antes);
        QCOMPARE(noBanco(QStringLiteral("NOME")), antes);
        QCOMPARE(frm().BtnFechar->text(), QStringLiteral("Fechar"));
        QVERIFY(!DM->Conexao.InTransaction());
        // The dataset belongs to the module and outlives the window, so leaving it in the edit
        // state would affect its next user.
        QCOMPARE(DM->CdsEntidade.State(), DataSetState::Browse);

        // Fechar in browse state closes (and frees) the window.
        frm().BtnFechar->click();
        QTest::qWait(0);
        QVERIFY(!m_frm);
    }

    // Supplies one row for each responsible person's number, plus a valid and an empty one. A
    // wrong number brings a message but is stored all the same, so gravado is filled in for the
    // refused numbers too.
    void cpf_data()
    {
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensagem"); // empty: accepted
        QTest::addColumn<int>("aba");
        QTest::addColumn<QString>("gravado"); // the column after "Confirmar"
        QTest::addColumn<bool>("peloClique"); // left by the click on "Confirmar"

        // 271828182 needs the check digits 05: its weighted sum of 231 divides evenly by 11 and
        // gives 0, and the second sum, 270, leaves 6 and gives 5. The 06 used here is thus wrong
        // in its last digit alone. For 161803398 the sums 198 and 237 also give 05, which makes
        // that number valid. Digits typed without separators are stored with them, and 141.421.35
        // keeps the dash that follows although a digit is missing before it.
        const struct {
            const char *nome, *coluna, *valor, *mensagem;
            int aba;
            const char *gravado;
        } casos[] = {
            {"autoridade invalido", "CPF_AUTORID", "314.159.265-91", "Campo CPF DA AUTORIDADE Inválido!", 1,
             "314.159.265-91"},
            {"contador invalido", "CPF_CONT", "27182818206", "Campo CPF DO CONTADOR Inválido!", 2, "271.828.182-06"},
            {"tesoureiro repetido", "CPF_TESOU", "111.111.111-11", "Campo CPF DO TESOUREIRO Inválido!", 3,
             "111.111.111-11"},
            {"autorizador invalido", "CPF_ORDENA", "314.159.265-80", "Campo CPF DO AUTORIZADOR DE DESPESA Inválido!", 4,
             "314.159.265-80"},
            {"financas incompleto", "CPF_FINAN", "141.421.35", "Campo CPF DO SECRETÁRIO DE FINANÇAS Inválido!", 5,
             "141.421.35-"},
            {"valido", "CPF_FINAN", "16180339805", "", 5, "161.803.398-05"},
            {"em branco", "CPF_CONT", "", "", 2, ""},
        };
        // Each of the seven cases runs twice, 14 rows in all: once leaving the edit for another
        // one, once leaving it by the click on "Confirmar". The suffix keeps the row names
        // distinct.
        for (const bool clique : {false, true})
            for (const auto &c : casos)
                QTest::addRow("%s%s", c.nome, clique ? ", pelo clique" : "")
                    << QString::fromLatin1(c.coluna) << QString::fromLatin1(c.valor) << QString::fromUtf8(c.mensagem)
                    << c.aba << QString::fromLatin1(c.gravado) << clique;
    }

    void cpf()
    {
        QFETCH(QString, coluna);
        QFETCH(QString, valor);
        QFETCH(QString, mensagem);
        QFETCH(int, aba);
        QFETCH(QString, gravado);
        QFETCH(bool, peloClique);

        frm().BtnAlterar->click();
        // An edit on a hidden tab cannot take the focus, so its tab has to be shown first.
        frm().Page->setCurrentIndex(aba);
        QLineEdit *edit = frm().Edit(coluna);
        edit->setFocus();
        QVERIFY(edit->hasFocus());
        edit->setText(valor);
        // A reference to the live history: messages that arrive later, and the clearing further
        // down, are seen through h without fetching it again.
        const auto &h = MessageService::history();
        if (peloClique) {
            // Checked as the click leaves it: its box (once) before the
            // save, which it does not hold back.
            QTest::mouseClick(frm().BtnConfirma, Qt::LeftButton);
            QTest::qWait(0);
            QCoreApplication::processEvents();
            // The complete list of texts is compared, so a box shown twice or a second one raised
            // by the save would fail the test.
            QStringList caixas;
            for (const MessageRequest &m : h)
                caixas << m.text;
            QCOMPARE(caixas, mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
            QVERIFY(frm().BtnAlterar->isEnabled());
            QCOMPARE(noBanco(coluna), gravado);
            return;
        }
        // Leaving the edit.
        QLineEdit *outro = frm().Edit(QStringLiteral("RG_") + coluna.mid(4));
        // outro is the RG_ edit of the same person: dropping the four characters "CPF_" from
        // CPF_CONT leaves CONT, which gives RG_CONT.
        outro->setFocus();
        // Events are processed before the checks, so that a message or a change of focus queued by
        // leaving the edit has taken place.
        QTest::qWait(0);
        QCoreApplication::processEvents();

        if (mensagem.isEmpty()) {
            QVERIFY(h.empty());
            QVERIFY(outro->hasFocus());
        } else {
            QCOMPARE(int(h.size()), 1);
            QCOMPARE(h.front().text, mensagem);
            QCOMPARE(h.front().caption, QStringLiteral("Atenção"));
            QCOMPARE(h.front().icon, MsgIcon::Warning);
            // The focus was on its way to outro and has to be back on the wrong number once the
            // message is answered.
            QVERIFY(edit->hasFocus());
        }

        // Saving is not held back by the number: no second message, the
        // column holds what was typed and the window is back in browse state.
        MessageService::clearHistory();
        // click() triggers the button without moving the focus to it, unlike the mouse click in
        // the other branch.
        frm().BtnConfirma->click();
        QCoreApplication::processEvents();
        // The text is taken from h.front() just when there is a message, since front() on an empty
        // list is undefined.
        QVERIFY2(h.empty(), h.empty() ? "" : qPrintable(h.front().text));
        QVERIFY(frm().BtnAlterar->isEnabled());
        QCOMPARE(frm().BtnFechar->text(), QStringLiteral("Fechar"));
        QCOMPARE(noBanco(coluna), gravado);
    }

    // A character the table cannot hold, pasted into a field, is refused
    // at "Confirmar" by the field's label, with the focus on the field (its
    // tab shown) and the window still editing; nothing is written. The row
    // went to the database, which refused it: a bare "Erro ao Gravar o
    // Registro!", no field named, the focus on the button.
    void caractereForaDaPagina_data()
    {
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("rotulo");
        QTest::addColumn<QString>("colado");
        QTest::addColumn<QString>("nomeado");
        const struct {
            const char *coluna;
            const char *rotulo;
        } campos[] = {{"NOME", "Nome da Entidade"}, {"ENDERECO", "Endereço"}, {"BAIRRO", "Bairro"}};
        // Three fields with two characters each, plus the row below, make seven cases. The omega
        // does not exist in Windows-1252 and is quoted in the message as it looks. U+0081 is a
        // control character with nothing to show, so the message has to give its code.
        for (const auto &c : campos) {
            QTest::addRow("%s, ômega", c.coluna) << c.coluna << QString::fromUtf8(c.rotulo)
                                                 << QStringLiteral("a\u03A9b") << QStringLiteral("\"\u03A9\"");
            QTest::addRow("%s, U+0081", c.coluna) << c.coluna << QString::fromUtf8(c.rotulo)
                                                  << QStringLiteral("a\u0081b") << QStringLiteral("U+0081");
        }
        // On another tab, the last year of a term, named by its row.
        QTest::newRow("FIMMANDATO_CONT, ômega") << "FIMMANDATO_CONT" << "Mandato" << QStringLiteral("2\u03A9")
                                                << QStringLiteral("\"\u03A9\"");
    }

    void caractereForaDaPagina()
    {
        QFETCH(QString, coluna);
        QFETCH(QString, rotulo);
        QFETCH(QString, colado);
        QFETCH(QString, nomeado);
        // Read before the edit begins, for comparison with the column after the refusal.
        const QString antes = noBanco(coluna);

        QTest::mouseClick(frm().BtnAlterar, Qt::LeftButton);
        QLineEdit *edit = frm().Edit(coluna);
        QWidget *aba = frm().Page->currentWidget();
        // Finds the tab that holds the edit by asking each page whether it is an ancestor, so the
        // data rows need not carry a tab number.
        for (int i = 0; i < frm().Page->count(); ++i)
            if (frm().Page->widget(i)->isAncestorOf(edit))
                aba = frm().Page->widget(i);
        frm().Page->setCurrentWidget(aba);
        edit->setFocus();
        // Everything is selected first so that the paste replaces the old text. Otherwise the edit
        // would hold both and the comparison below would fail.
        QTest::keySequence(edit, QKeySequence::SelectAll);
        QApplication::clipboard()->setText(colado);
        QTest::keySequence(edit, QKeySequence::Paste);
        // The edit itself takes the character; the refusal is left to "Confirmar".
        QCOMPARE(edit->text(), colado);
        // Back on the first tab, "Confirmar" clicked as a user clicks.
        frm().Page->setCurrentIndex(0);
        // Press and release are kept apart, with events handled in between, because the focus
        // moves at the press and the click comes at the release. Whatever leaving the edit sets
        // off has run by then, as with a real mouse.
        QTest::mousePress(frm().BtnConfirma, Qt::LeftButton);
        QTest::qWait(20);
        QTest::mouseRelease(frm().BtnConfirma, Qt::LeftButton);
        QTest::qWait(20);

        const auto &h = MessageService::history();
        QCOMPARE(int(h.size()), 1);
        QCOMPARE(h.front().text, QStringLiteral("Caractere Inválido no Campo ") + rotulo +
                                     QStringLiteral("! O caractere ") + nomeado +
                                     QStringLiteral(" não existe na página de código Windows-1252."));
        QCOMPARE(h.front().caption, QStringLiteral("Atenção"));
        QCOMPARE(h.front().icon, MsgIcon::Warning);
        QCOMPARE(frm().focusWidget(), edit);
        // "Confirmar" was clicked from the first tab, so for FIMMANDATO_CONT the window has to
        // change tabs by itself to show the field.
        QCOMPARE(frm().Page->currentWidget(), aba);
        QVERIFY(!frm().BtnAlterar->isEnabled());
        QVERIFY(frm().BtnConfirma->isEnabled());
        QCOMPARE(frm().BtnFechar->text(), QStringLiteral("Cancelar"));
        // The edit goes on with the pasted text still in place, so the user can correct it or
        // cancel.
        QCOMPARE(DM->CdsEntidade.State(), DataSetState::Edit);
        QCOMPARE(edit->text(), colado);
        QCOMPARE(noBanco(coluna), antes);
        QVERIFY(!DM->Conexao.InTransaction());
    }

    // Closing the window in the middle of an edit drops the edit.
    void fechaEditando()
    {
        const QString antes = noBanco(QStringLiteral("BAIRRO"));
        frm().BtnAlterar->click();
        frm().Edit(QStringLiteral("BAIRRO"))->setText(QStringLiteral("NOVO BAIRRO"));
        // Closes the window directly, as its frame would, without passing through the "Cancelar"
        // button.
        frm().close();
        QTest::qWait(0);
        QVERIFY(!m_frm);
        QCOMPARE(DM->CdsEntidade.State(), DataSetState::Browse);
        // Moves to entity 1 explicitly, since the current row of the shared dataset may be another
        // one after the close.
        QVERIFY(DM->CdsEntidade.Locate(QStringLiteral("EMPRESA"), 1));
        QCOMPARE(DM->CdsEntidade.FieldByName(QStringLiteral("BAIRRO")).AsString(), antes);
        // A change left pending here would be written by the next save of the shared dataset.
        QCOMPARE(DM->CdsEntidade.ChangeCount(), 0);
    }
};

// Needs the full QApplication that this macro creates, because the tests show real widgets and use
// the clipboard.
QTEST_MAIN(TstEntidade)
#include "tst_entidade.moc"
