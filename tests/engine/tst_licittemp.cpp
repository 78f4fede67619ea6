// The tender send-date picker: its list, the send date written to the
// suite's tender table, the filter, and the date handed back to the
// generation window. The test runs in the clerks' time zone, where
// 16/10/2016 has no midnight.
#include "platform/ui/DateEdit.h"
#include "AmbienteGeracao.h"
#include "DigitaNaGrade.h"
#include "FusoHorario.h"

#include "platform/DataSource.h"
#include "platform/TypedDate.h"
#include "engine/ui/ULicittemp.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTimer>

namespace {

// Two more tenders of the municipality and one of the chamber, besides
// the demonstration's tenders 1 (a closed auction sent on 22/01/2016) and 2
// (an open dispensation of the same send date). Tender 4's dates are at a
// midnight the clerks' zone skips.
void maisLicitacoes(AmbienteGeracao &a)
{
    // The tenders of the proposals' demonstration (8501 and on) aside.
    a.sql(QStringLiteral("DELETE FROM CADLIC WHERE NUMLIC BETWEEN 8501 AND 8999"));
    a.sql(QStringLiteral("INSERT INTO CADLIC (NUMLIC, EMPRESA, PROCLIC, LICIT, COMP, DATAE) VALUES "
                         "(5, 1, '000005/16', 'tomada de preços', 1, '2016-02-01')"));
    a.sql(QStringLiteral("INSERT INTO CADLIC (NUMLIC, EMPRESA, PROCLIC, LICIT, COMP, DATAE, DTPUB, DTHOM) VALUES "
                         "(4, 1, '000004/16', 'CONCORRENCIA', 7, '2016-10-16 00:00:00', '2016-10-16 00:00:00', "
                         "'2016-10-16 00:00:00')"));
    a.sql(QStringLiteral("INSERT INTO CADLIC (NUMLIC, EMPRESA, PROCLIC, LICIT, COMP) VALUES "
                         "(3, 2, '000001/16', 'CONVITE DA CAMARA', 0)"));
}

QStringList coluna(ClientDataSet &ds, const QString &campo)
{
    QStringList out;
    const int rec = ds.RecNo();
    for (ds.First(); !ds.Eof(); ds.Next())
        out << ds.FieldByName(campo).AsString();
    if (rec > 0)
        ds.SetRecNo(rec);
    return out;
}

int colunaDoCampo(TFrmLicitTemp &d, const QString &campo)
{
    auto *m = d.DBGrid1->model();
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == campo)
            return c;
    return -1;
}

using Ajuste = std::function<void(AmbienteGeracao &)>;

} // namespace

class TstLicitTemp : public QObject {
    Q_OBJECT
    FusoHorario m_fuso; // before any value is made

private Q_SLOTS:
    void init()
    {
        MessageService::clearHistory();
        MessageService::setAnswerer([](const MessageRequest &r) { return r.defaultResult; });
    }

    // The tenders of the entity chosen in the generation window, with the
    // court texts of their states.
    void lista()
    {
        AmbienteGeracao amb(maisLicitacoes);
        TFrmZelbo2016 *w = amb.abre();
        TFrmLicitTemp d(w);
        QCOMPARE(d.windowTitle(), QStringLiteral("QZV - QX"));
        d.Abre();
        QCOMPARE(VarENT, QStringLiteral("1"));
        ClientDataSet &ds = d.CdsLicit;
        QCOMPARE(coluna(ds, QStringLiteral("PROCLIC")),
                 QStringList({"000005/16", "000001/16", "000002/16", "000004/16"})); // description, descending
        QCOMPARE(coluna(ds, QStringLiteral("LICIT")),
                 QStringList({"TOMADA DE PREÇOS", "PREGÃO PRESENCIAL", "DISPENSA DE LICITAÇÃO", "CONCORRENCIA"}));
        QCOMPARE(coluna(ds, QStringLiteral("NUMLICIT")), QStringList({"000005", "000001", "000002", "000004"}));
        QCOMPARE(coluna(ds, QStringLiteral("COMP")), QStringList({"1 - LICITAÇÃO ABERTA", "3 - LICITAÇÃO ENCERRADA",
                                                                   "1 - LICITAÇÃO ABERTA", "7 - OUTROS"}));
        QCOMPARE(coluna(ds, QStringLiteral("TIPOPUB")),
                 QStringList({"### SEM PUBLICAÇÃO REGISTRADA ###", "05 - HOMOLOGAÇÃO", "01 - ABERTURA",
                              "### SEM PUBLICAÇÃO REGISTRADA ###"}));
        QCOMPARE(coluna(ds, QStringLiteral("DTENVIO_QZV")), QStringList({"", "22/01/2016", "22/01/2016", ""}));
        QCOMPARE(coluna(ds, QStringLiteral("DATAE")),
                 QStringList({"01/02/2016", "04/01/2016", "15/01/2016", "16/10/2016"}));
        QCOMPARE(coluna(ds, QStringLiteral("DTHOM")), QStringList({"", "22/01/2016", "", "16/10/2016"}));
        QCOMPARE(d.DBGrid1->model()->index(3, colunaDoCampo(d, QStringLiteral("Data Hom."))).data().toString(),
                 QStringLiteral("16/10/2016"));
        QCOMPARE(d.DBGrid1->model()->columnCount(), 10);
        QCOMPARE(d.DBGrid1->model()->headerData(9, Qt::Horizontal).toString(), QStringLiteral("Data Geração"));
        QVERIFY(d.DBGrid1->model()->flags(d.DBGrid1->model()->index(0, 9)) & Qt::ItemIsEditable);
        QVERIFY(!(d.DBGrid1->model()->flags(d.DBGrid1->model()->index(0, 3)) & Qt::ItemIsEditable));

        // The chamber's list.
        w->cbent->setCurrentIndex(1);
        d.Abre();
        QCOMPARE(VarENT, QStringLiteral("2"));
        QCOMPARE(coluna(ds, QStringLiteral("LICIT")), QStringList({"CONVITE DA CAMARA"}));
    }

    void numeracaoPorModalidade()
    {
        AmbienteGeracao amb([](AmbienteGeracao &a) {
            maisLicitacoes(a);
            a.sql(QStringLiteral("UPDATE CADCLI SET QZVQX_NUMLIC = 'M'"));
        });
        amb.abre();
        TFrmLicitTemp d;
        d.Abre();
        QCOMPARE(coluna(d.CdsLicit, QStringLiteral("NUMLICIT")), QStringList({"", "000001/201", "", ""}));
    }

    // A date typed into a row goes to that tender of that entity at once,
    // in one transaction, and the same row stays current; a refused write
    // shows what the database holds.
    void gravaDataDeEnvio_data()
    {
        QTest::addColumn<Ajuste>("ajuste");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QVariant>("gravado");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("data") << Ajuste() << QStringLiteral("15/03/2016") << QVariant(QDate(2016, 3, 15)) << QString();
        QTest::newRow("data apagada") << Ajuste([](AmbienteGeracao &a) {
            a.sql(QStringLiteral("UPDATE CADLIC SET DTENVIO_QZV = '2016-02-20' WHERE NUMLIC = 5"));
        }) << QString() << QVariant()
                                      << QString();
        QTest::newRow("recusada") << Ajuste([](AmbienteGeracao &a) {
            a.sql(QStringLiteral("CREATE EXCEPTION E_RECUSA 'recusado'"));
            a.sql(QStringLiteral("CREATE TRIGGER T_RECUSA FOR CADLIC BEFORE UPDATE AS BEGIN EXCEPTION E_RECUSA; END"));
        }) << QStringLiteral("15/03/2016") << QVariant()
                                  << QStringLiteral("Erro no processo de gravação do registro.\rTente Novamente!");
    }
    void gravaDataDeEnvio()
    {
        QFETCH(Ajuste, ajuste);
        QFETCH(QString, digitado);
        QFETCH(QVariant, gravado);
        QFETCH(QString, mensagem);
        AmbienteGeracao amb([&](AmbienteGeracao &a) {
            maisLicitacoes(a);
            if (ajuste)
                ajuste(a);
        });
        amb.abre();
        TFrmLicitTemp d;
        d.Abre();
        auto *m = d.DBGrid1->model();
        const int col = colunaDoCampo(d, QStringLiteral("Data Geração"));
        QVERIFY(col >= 0);
        // The first row is tender 5; the grid edits it as a user would.
        d.DBGrid1->setCurrentIndex(m->index(0, col));
        QVERIFY(m->setData(m->index(0, col), digitado));
        QTRY_VERIFY(d.CdsLicit.State() == DataSetState::Browse);
        QCoreApplication::processEvents();

        const QVariant noBanco = amb.valor(QStringLiteral("SELECT DTENVIO_QZV FROM CADLIC WHERE NUMLIC = 5"));
        QCOMPARE(noBanco.isNull(), gravado.isNull());
        if (!gravado.isNull())
            QCOMPARE(noBanco.toDate(), gravado.toDate());
        // The other tenders are untouched.
        QCOMPARE(amb.valor(QStringLiteral("SELECT DTENVIO_QZV FROM CADLIC WHERE NUMLIC = 1")).toDate(),
                 QDate(2016, 1, 22));
        QVERIFY(amb.valor(QStringLiteral("SELECT DTENVIO_QZV FROM CADLIC WHERE NUMLIC = 4")).isNull());
        QCOMPARE(d.CdsLicit.RecNo(), 1);
        QCOMPARE(d.CdsLicit.FieldByName(QStringLiteral("NUMLIC")).AsInteger(), 5);
        QCOMPARE(d.CdsLicit.FieldByName(QStringLiteral("DTENVIO_QZV")).AsString(),
                 noBanco.isNull() ? QString() : noBanco.toDate().toString(QStringLiteral("dd/MM/yyyy")));
        QCOMPARE(mensagens(), mensagem.isEmpty() ? QStringList() : QStringList({mensagem}));
        QVERIFY(!DM->Conexao.InTransaction());

        // Another row keeps its own place after the reload.
        if (mensagem.isEmpty()) {
            QVERIFY(m->setData(m->index(3, col), QStringLiteral("01/04/2016")));
            QTRY_COMPARE(amb.valor(QStringLiteral("SELECT DTENVIO_QZV FROM CADLIC WHERE NUMLIC = 4")).toDate(),
                         QDate(2016, 4, 1));
            QTRY_COMPARE(d.CdsLicit.RecNo(), 4);
        }
    }

    // A send date typed into the cell's own editor, as a user types it:
    // a real date goes to the database exactly; anything else is refused
    // with a box naming the column, and the cell and the database keep the
    // date they had; a blank clears it. No text typed ends silently.
    void dataDigitadaNaCelula_data()
    {
        const QDate antes(2016, 2, 20);
        casosDeDataNaCelula(antes);
        QTest::newRow("1/3/2016 e clique na pesquisa") << "1/3/2016" << 0 << antes << true;
        QTest::newRow("15032016 e clique na pesquisa") << "15032016" << 0 << QDate(2016, 3, 15) << false;
    }
    void dataDigitadaNaCelula()
    {
        QFETCH(QString, digitado);
        QFETCH(int, tecla);
        QFETCH(QDate, gravado);
        QFETCH(bool, recusado);
        AmbienteGeracao amb([](AmbienteGeracao &a) {
            maisLicitacoes(a);
            a.sql(QStringLiteral("UPDATE CADLIC SET DTENVIO_QZV = '2016-02-20' WHERE NUMLIC = 5"));
        });
        amb.abre();
        TFrmLicitTemp d;
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        auto *m = d.DBGrid1->model();
        const int col = colunaDoCampo(d, QStringLiteral("Data Geração"));
        const QModelIndex celula = m->index(0, col); // tender 5
        // Or the user leaves the cell for the search box.
        QVERIFY(digitaNaCelula(d.DBGrid1, celula, digitado, Qt::Key(tecla), tecla ? nullptr : d.CampoPesq));
        if (recusado)
            QVERIFY(deixaRecusado(d.DBGrid1, celula)); // kept for correction, then left with Esc
        QVERIFY(!d.DBGrid1->indexWidget(celula)); // the editor ended
        QTRY_VERIFY(d.CdsLicit.State() == DataSetState::Browse);
        QCoreApplication::processEvents();

        QCOMPARE(mensagens(), recusado ? QStringList{QStringLiteral("Data Inválida no Campo Data Geração!!!")}
                                       : QStringList());
        const QVariant noBanco = amb.valor(QStringLiteral("SELECT DTENVIO_QZV FROM CADLIC WHERE NUMLIC = 5"));
        QCOMPARE(noBanco.isNull(), gravado.isNull());
        QCOMPARE(noBanco.toDate(), gravado);
        QCOMPARE(m->index(0, col).data().toString(), TypedDate::Text(gravado));
        // No other tender took the date.
        QCOMPARE(amb.valor(QStringLiteral("SELECT COUNT(*) FROM CADLIC WHERE DTENVIO_QZV IS NOT NULL")).toInt(),
                 gravado.isNull() ? 2 : 3);
        QVERIFY(!DM->Conexao.InTransaction());
    }

    // A date typed and left by the arrow in a window whose focus gets no
    // events (the grid moves before it writes the cell): it still goes to
    // the tender it was typed for, none other.
    void dataDeixadaPelaSeta()
    {
        AmbienteGeracao amb([](AmbienteGeracao &a) {
            maisLicitacoes(a);
            a.sql(QStringLiteral("UPDATE CADLIC SET DTENVIO_QZV = '2016-02-20' WHERE NUMLIC = 5"));
        });
        amb.abre();
        TFrmLicitTemp d;
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QWidget outra;
        outra.show();
        QApplication::setActiveWindow(&outra);
        QVERIFY(QTest::qWaitForWindowActive(&outra));
        auto *m = d.DBGrid1->model();
        const QModelIndex celula = m->index(0, colunaDoCampo(d, QStringLiteral("Data Geração"))); // tender 5
        QVERIFY(digitaNaCelula(d.DBGrid1, celula, QStringLiteral("15032016"), Qt::Key_Down));
        QTRY_VERIFY(d.CdsLicit.State() == DataSetState::Browse);
        QCoreApplication::processEvents();
        QVERIFY(mensagens().isEmpty());
        QCOMPARE(amb.valor(QStringLiteral("SELECT DTENVIO_QZV FROM CADLIC WHERE NUMLIC = 5")).toDate(),
                 QDate(2016, 3, 15));
        QCOMPARE(amb.valor(QStringLiteral("SELECT COUNT(*) FROM CADLIC WHERE DTENVIO_QZV IS NOT NULL")).toInt(), 3);
    }

    // The search text filters on the chosen column, in capitals; blanks
    // alone show every tender.
    void filtro_data()
    {
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QStringList>("licitacoes");
        QTest::newRow("número") << 0 << "0004" << QStringList({"000004/16"});
        QTest::newRow("descrição em minúsculas") << 1 << "preg" << QStringList({"000001/16"});
        QTest::newRow("brancos") << 1 << "   " << QStringList({"000005/16", "000001/16", "000002/16", "000004/16"});
        QTest::newRow("situação") << 5 << "ABERTA" << QStringList({"000005/16", "000002/16"});
        QTest::newRow("publicação") << 6 << "SEM PUBLICA" << QStringList({"000005/16", "000004/16"});
        QTest::newRow("data de geração") << 7 << "22/01" << QStringList({"000001/16", "000002/16"});
        QTest::newRow("data da homologação sem meia-noite") << 4 << "16/10" << QStringList({"000004/16"});
        QTest::newRow("nada") << 1 << "XYZ" << QStringList();
    }
    void filtro()
    {
        QFETCH(int, coluna);
        QFETCH(QString, digitado);
        QFETCH(QStringList, licitacoes);
        AmbienteGeracao amb(maisLicitacoes);
        amb.abre();
        TFrmLicitTemp d;
        d.Abre();
        d.ComboColuna->setCurrentIndex(coluna);
        QTest::keyClicks(d.CampoPesq, digitado);
        QCOMPARE(d.CampoPesq->text(), digitado.toUpper());
        QCOMPARE(::coluna(d.CdsLicit, QStringLiteral("PROCLIC")), licitacoes);
        QCOMPARE(d.DBGrid1->model()->rowCount(), licitacoes.size());
    }

    // "Licitações" of the generation window: "Selecionar" brings the chosen
    // tender's send date; a tender without one, "Fechar", or Esc (which
    // "Fechar" answers, from the grid or the search box) leaves the reference
    // date as it was. Esc in an open cell editor only gives the cell its
    // value back.
    void escolhaNaJanelaDeGeracao_data()
    {
        QTest::addColumn<int>("linha");
        QTest::addColumn<QString>("acao"); // a button, or Esc with the focus on a control
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("fica"); // open after the Esc
        QTest::newRow("com data") << 1 << "BtnSelecionar" << "22/01/2016" << false;
        QTest::newRow("sem data") << 0 << "BtnSelecionar" << "10/10/2016" << false;
        QTest::newRow("fechar") << 1 << "BtnFechar" << "10/10/2016" << false;
        QTest::newRow("Esc na grade") << 1 << "Esc na grade" << "10/10/2016" << false;
        QTest::newRow("Esc na pesquisa") << 1 << "Esc na pesquisa" << "10/10/2016" << false;
        QTest::newRow("Esc no editor") << 1 << "Esc no editor" << "10/10/2016" << true;
    }
    void escolhaNaJanelaDeGeracao()
    {
        QFETCH(int, linha);
        QFETCH(QString, acao);
        QFETCH(QString, data);
        QFETCH(bool, fica);
        AmbienteGeracao amb(maisLicitacoes);
        TFrmZelbo2016 *w = amb.abre();
        w->ComboTIPO->setCurrentIndex(8);
        w->EdDtTemp->setText(QStringLiteral("10/10/2016"));
        bool visto = false;
        bool ficou = false;
        QString envio; // the send date shown after the Esc
        QTimer::singleShot(0, this, [&] {
            auto *d = qobject_cast<TFrmLicitTemp *>(QApplication::activeModalWidget());
            QVERIFY(d);
            // Closed however the checks end, so that a failure does not hang.
            const auto fecha = qScopeGuard([d] {
                if (d->isVisible())
                    d->reject();
            });
            visto = d->CdsLicit.RecordCount() == 4;
            d->DBGrid1->setCurrentIndex(d->DBGrid1->model()->index(linha, 1));
            if (!acao.startsWith(QLatin1String("Esc"))) {
                d->findChild<QPushButton *>(acao)->click();
                return;
            }
            QVERIFY(QTest::qWaitForWindowActive(d));
            const QModelIndex celula =
                d->DBGrid1->model()->index(linha, colunaDoCampo(*d, QStringLiteral("Data Geração")));
            if (acao == QLatin1String("Esc na pesquisa")) {
                QTest::mouseClick(d->CampoPesq, Qt::LeftButton);
            } else {
                QTest::mouseClick(d->DBGrid1->viewport(), Qt::LeftButton, {},
                                  d->DBGrid1->visualRect(celula).center());
                if (acao == QLatin1String("Esc no editor")) {
                    QTest::keyClick(d->DBGrid1, Qt::Key_1);
                    QVERIFY(d->DBGrid1->indexWidget(celula));
                }
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QCoreApplication::processEvents();
            ficou = d->isVisible();
            if (!ficou)
                return;
            QVERIFY(!d->DBGrid1->indexWidget(celula));
            envio = celula.data().toString();
            QTest::mouseClick(d->BtnFechar, Qt::LeftButton);
        });
        w->BtnLicitacao->click();
        QVERIFY(visto);
        QCOMPARE(ficou, fica);
        if (fica)
            QCOMPARE(envio, QStringLiteral("22/01/2016"));
        QCOMPARE(w->EdDtTemp->text(), data);
        QVERIFY(FrmLicitTemp == nullptr);
    }
};

QTEST_MAIN(TstLicitTemp)
#include "tst_licittemp.moc"
