// Organ-type configuration on the demo database and the court table shipped
// in data/zelbo: F3 picks a type into the organ's row, "Confirmar" writes it
// to TABORGAO, "Cancelar" leaves the table as it was.
#include "app/BaseDados.h"
#include "app/Funcoes.h"
#include "app/ui/FuncoesForm.h"
#include "platform/MessageService.h"
#include "TestDb.h"
#include "app/ui/ULocInterno.h"
#include "app/ui/UTipoOrgao.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

// The slots share one database and run in the order they are declared, so each finds what the
// earlier ones saved: organ 03 gets type 5 in f3Confirma, organ 02 is left at 9 by
// alteradoPorOutro, and semRegistros empties the list and has to stay last.
class TstTipoOrgao : public QObject {
    Q_OBJECT

    TestProgramDir m_dir;
    std::unique_ptr<TDM> m_dm;

    static QString pastaZelbo() { return QStringLiteral(QZVQX_SOURCE_DIR "/data/zelbo/"); }

    // Asks the database and not the dialog's dataset, so pending changes do not show. A missing
    // row gives a text no type can equal; of several rows for an organ, just the first is read.
    QVariant tipoNoBanco(const QString &poder, const QString &orgao)
    {
        QSqlQuery q = DM->Conexao.Exec(
            QStringLiteral("SELECT CODVOSKER FROM TABORGAO WHERE PODER = :P AND ORGAO = :O"),
            {{QStringLiteral("P"), poder}, {QStringLiteral("O"), orgao}});
        return q.next() ? q.value(0) : QVariant(QStringLiteral("<nenhum>"));
    }

    // Only the organ code is compared, not the power, and the first match wins. An unknown organ
    // gives -1.
    static int linhaDoOrgao(TFrmTipoOrgao &f, const QString &orgao)
    {
        const int c = f.Modelo->ColumnOfField(QStringLiteral("ORGAO"));
        for (int r = 0; r < f.Modelo->rowCount(); ++r)
            if (f.Modelo->index(r, c).data().toString() == orgao)
                return r;
        return -1;
    }

    // F3 in the grid, picking the court type `codigo` (0: the picker is
    // closed with "Fechar"). Answers whether a picker opened.
    static bool f3(TFrmTipoOrgao &f, int codigo)
    {
        bool abriu = false;
        // The timer has to be set before the key is sent: a picker that runs its own event loop
        // keeps keyClick from returning, and the timer then fires inside that loop to drive the
        // picker. If none opens, processEvents below fires it while `abriu` still exists.
        QTimer::singleShot(0, &f, [&f, codigo, &abriu] {
            auto *loc = f.findChild<TFrmLocInterno *>();
            if (!loc)
                return;
            abriu = true;
            QCOMPARE(loc->LTitulo->text(), QStringLiteral("T.I. TIPO DE ORGÃO"));
            if (!codigo) {
                loc->BtnFechar->click();
                return;
            }
            // The dataset is moved directly, without the grid, hence the RecordChanged call on the
            // data source before the choice is confirmed.
            QVERIFY(loc->CdsXml.Locate(QStringLiteral("TORG_CODIGO"), codigo));
            loc->Ds->RecordChanged();
            loc->BtnConfirmar->click();
        });
        QTest::keyClick(f.DBGrid1, Qt::Key_F3);
        QCoreApplication::processEvents();
        return abriu;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Message boxes are answered with their default result, so none waits for a person.
        MessageService::setAnswerer([](const MessageRequest &r) { return r.defaultResult; });
        m_dm = m_dir.makeModule();
        DM->Conexao.Open();
        // A second row of organ 03 with the same type: both get the new one.
        DM->Conexao.Exec(QStringLiteral(
            "INSERT INTO TABORGAO (PODER, ORGAO, NOME, CODVOSKER) VALUES ('01', '03', 'EDUCAÇÃO (ANEXO)', 1)"));
    }

    void init() { MessageService::clearHistory(); }

    void lista()
    {
        TFrmTipoOrgao f(pastaZelbo());
        f.show();
        QCOMPARE(f.windowTitle(), QStringLiteral("QZV - QX"));
        // DISTINCT because organ 03 has two rows here but one line in the dialog; power 99 is left
        // out of the list altogether.
        QSqlQuery q = DM->Conexao.Exec(QStringLiteral(
            "SELECT COUNT(*) FROM (SELECT DISTINCT PODER, ORGAO FROM TABORGAO WHERE PODER <> '99')"));
        QVERIFY(q.next());
        QCOMPARE(f.Modelo->rowCount(), q.value(0).toInt()); // organ 03 once
        for (int r = 0; r < f.Modelo->rowCount(); ++r)
            QVERIFY(f.Modelo->index(r, 0).data().toString() != QLatin1String("99"));
        QCOMPARE(f.Modelo->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Nome do Orgão"));
        QCOMPARE(f.Modelo->index(linhaDoOrgao(f, QStringLiteral("03")), 2).data().toString(),
                 QStringLiteral("SECRETARIA MUNICIPAL DE EDUCAÇÃO"));
        const int tipo = f.Modelo->ColumnOfField(QStringLiteral("CODVOSKER"));
        QCOMPARE(f.Modelo->index(0, tipo).data(Qt::BackgroundRole).value<QColor>(), QColor(0xC0, 0xDC, 0xC0));
        QVERIFY(f.Modelo->flags(f.Modelo->index(0, tipo)) & Qt::ItemIsEditable);
        QVERIFY(!(f.Modelo->flags(f.Modelo->index(0, 2)) & Qt::ItemIsEditable));
        QVERIFY(f.LabTecla->isHidden());
        QVERIFY(f.BtnAltera->isEnabled());
        QVERIFY(!f.BtnConfirma->isEnabled());
        // The type column carries the editable flag even while browsing; what keeps the user from
        // typing is the grid, which has no edit triggers in this state.
        QCOMPARE(f.DBGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);

        // F3 while browsing opens nothing.
        QVERIFY(!f3(f, 5));
        QCOMPARE(f.CdsTipoOrgao.State(), DataSetState::Browse);
    }

    void f3Confirma()
    {
        TFrmTipoOrgao f(pastaZelbo());
        f.show();
        f.BtnAltera->click();
        QVERIFY(f.LabTecla->isVisible());
        QVERIFY(f.BtnConfirma->isEnabled());
        QVERIFY(!f.BtnAltera->isEnabled());
        QCOMPARE(f.BtnFechar->text(), QStringLiteral("Cancela&r"));
        QVERIFY(f.DBGrid1->isEnabled());

        // F3 works on the current row, so it is chosen first; column 3 holds the type.
        f.DBGrid1->setCurrentIndex(f.Modelo->index(linhaDoOrgao(f, QStringLiteral("03")), 3));
        QVERIFY(f3(f, 5));
        QCOMPARE(f.CdsTipoOrgao.FieldByName(QStringLiteral("CODVOSKER")).AsInteger(), 5);
        QCOMPARE(f.Modelo->index(linhaDoOrgao(f, QStringLiteral("03")), 3).data().toString(), QStringLiteral("5"));
        // Closing the picker with "Fechar" changes nothing.
        f.DBGrid1->setCurrentIndex(f.Modelo->index(linhaDoOrgao(f, QStringLiteral("01")), 3));
        // f3 answers true here, since the picker did open, and the row must keep the type 1 it
        // had.
        QVERIFY(f3(f, 0));
        QCOMPARE(f.CdsTipoOrgao.FieldByName(QStringLiteral("CODVOSKER")).AsInteger(), 1);

        f.BtnConfirma->click();
        // The history was emptied by init(), so a count of one also proves that the two pickers
        // raised no message.
        const auto &h = MessageService::history();
        QCOMPARE(int(h.size()), 1);
        QCOMPARE(h.front().text, QStringLiteral("Alteração efetuada com Sucesso!!!"));
        QCOMPARE(h.front().caption, QStringLiteral("Informação"));
        // The dialog shows organ 03 once, but both its rows, the second one added in initTestCase,
        // must have taken the new type.
        QSqlQuery q = DM->Conexao.Exec(QStringLiteral("SELECT COUNT(*) FROM TABORGAO WHERE ORGAO = '03' AND CODVOSKER = 5"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 2);
        QCOMPARE(tipoNoBanco(QStringLiteral("01"), QStringLiteral("01")).toInt(), 1);
        QVERIFY(f.BtnAltera->isEnabled());
        QVERIFY(f.LabTecla->isHidden());
        QCOMPARE(f.BtnFechar->text(), QStringLiteral("Fecha&r"));
        QVERIFY(!DM->Conexao.InTransaction());
    }

    void digitaECancela()
    {
        TFrmTipoOrgao f(pastaZelbo());
        f.show();
        const QVariant antes = tipoNoBanco(QStringLiteral("02"), QStringLiteral("04"));
        f.BtnAltera->click();
        const QModelIndex i = f.Modelo->index(linhaDoOrgao(f, QStringLiteral("04")), 3);
        QVERIFY(f.Modelo->setData(i, QStringLiteral("7")));
        QCOMPARE(f.Modelo->data(i).toString(), QStringLiteral("7"));
        // While editing, this button cancels: it drops the change and goes back to browsing. The
        // next click on it, at the end, closes the dialog with Rejected.
        f.BtnFechar->click();
        QVERIFY(f.isVisible()); // Cancelar does not close
        QCOMPARE(tipoNoBanco(QStringLiteral("02"), QStringLiteral("04")), antes);
        QCOMPARE(f.Modelo->index(linhaDoOrgao(f, QStringLiteral("04")), 3).data().toString(), antes.toString());
        QCOMPARE(f.CdsTipoOrgao.ChangeCount(), 0);
        QVERIFY(f.BtnAltera->isEnabled());
        QVERIFY(!DM->Conexao.InTransaction());
        QVERIFY(MessageService::history().empty());
        f.BtnFechar->click();
        QCOMPARE(f.result(), int(QDialog::Rejected));
    }

    // Confirming with nothing changed counts as a success: the usual message appears and the
    // dialog leaves the edit state.
    void confirmaSemMudanca()
    {
        TFrmTipoOrgao f(pastaZelbo());
        f.show();
        f.BtnAltera->click();
        f.BtnConfirma->click();
        QCOMPARE(int(MessageService::history().size()), 1);
        QCOMPARE(MessageService::history().front().text, QStringLiteral("Alteração efetuada com Sucesso!!!"));
        QVERIFY(f.BtnAltera->isEnabled());
    }

    // A row changed by someone else meanwhile is not found: nothing is
    // saved and the dialog stays in edit state with the change pending.
    void alteradoPorOutro()
    {
        TFrmTipoOrgao f(pastaZelbo());
        f.show();
        f.BtnAltera->click();
        QVERIFY(f.Modelo->setData(f.Modelo->index(linhaDoOrgao(f, QStringLiteral("02")), 3), QStringLiteral("6")));
        // The dialog already holds the old type and a pending 6. Writing 9 past the dataset makes
        // the row differ from the one that was read, so the save no longer finds it.
        DM->Conexao.Exec(QStringLiteral("UPDATE TABORGAO SET CODVOSKER = 9 WHERE PODER = '01' AND ORGAO = '02'"));
        f.BtnConfirma->click();
        QVERIFY(!MessageService::history().empty());
        QCOMPARE(MessageService::history().back().text, QStringLiteral("Erro ao Efetuar a Alteração!!!"));
        QCOMPARE(tipoNoBanco(QStringLiteral("01"), QStringLiteral("02")).toInt(), 9);
        QVERIFY(!f.BtnAltera->isEnabled());
        QCOMPARE(f.CdsTipoOrgao.ChangeCount(), 1);
        QVERIFY(!DM->Conexao.InTransaction());
        f.BtnFechar->click(); // Cancelar
        QCOMPARE(f.CdsTipoOrgao.ChangeCount(), 0);
        // The grid ends with 9, neither the pending 6 nor the type first read, so cancelling also
        // brings in the table's current value.
        QCOMPARE(f.Modelo->index(linhaDoOrgao(f, QStringLiteral("02")), 3).data().toString(), QStringLiteral("9"));
    }

    void semRegistros()
    {
        // Rows of power 99 are spared, but the dialog leaves them out, so its list is empty.
        DM->Conexao.Exec(QStringLiteral("DELETE FROM TABORGAO WHERE PODER <> '99'"));
        TFrmTipoOrgao f(pastaZelbo());
        f.show();
        // The refusal comes at this click: one message, and the edit state is not entered.
        f.BtnAltera->click();
        QCOMPARE(int(MessageService::history().size()), 1);
        QCOMPARE(MessageService::history().front().text, QStringLiteral("Não existem registros para alterar!!!"));
        QCOMPARE(MessageService::history().front().caption, QStringLiteral("Informação"));
        QVERIFY(f.BtnAltera->isEnabled());
    }
};

QTEST_MAIN(TstTipoOrgao)
#include "tst_tipoorgao.moc"
