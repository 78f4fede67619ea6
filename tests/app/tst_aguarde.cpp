/*
 * Tests the wait window, the backdrop levels with FormBackShowModal, and the release-notes window.
 * Much of the checking is done on globals such as frmAguardeVista, FrmFundo and
 * NiveisFundoEmUso(), which must be set while a window or guard lives and restored afterwards.
 * Because a modal call blocks the test function, code that has to act inside it runs from a timer
 * or from the test dialog's hook, stores what it saw in locals, and leaves the comparison for
 * after the call returns.
 */
#include "app/Funcoes.h"
#include "app/ui/FuncoesForm.h"
#include "platform/MessageService.h"
#include "platform/ui/ModalBackdrop.h"
#include "app/ui/UAguardeVista.h"
#include "app/ui/UNoticias.h"
#include "LimiteDeEspera.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <stdexcept>

// A dialog that acts once it is on screen (so inside its modal loop).
class DialogoTeste : public QDialog {
public:
    // Receives the dialog itself; left empty, the dialog just shows.
    std::function<void(DialogoTeste *)> aoMostrar;

protected:
    void showEvent(QShowEvent *e) override
    {
        QDialog::showEvent(e);
        // The zero timer postpones the hook until showEvent has returned and an event loop runs,
        // so closing the dialog from it ends a modal loop that has really started. With the dialog
        // as context, the call is dropped if the dialog is destroyed first.
        if (aoMostrar)
            QTimer::singleShot(0, this, [this] { aoMostrar(this); });
    }
};

// Qt Test runs the private slots as tests; a slot with the suffix _data supplies the rows for the
// test of the same name.
class TstAguarde : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The wait window lives exactly as long as its guard, also when the work
    // fails; an inner wait window gives the global back to the outer one.
    void waitWindowLifetime()
    {
        // QPointer turns null when its object is destroyed, so the later checks prove deletion and
        // not mere hiding.
        QPointer<TfrmAguardeVista> externo, interno;
        try {
            AguardeVista aguarde;
            externo = frmAguardeVista;
            QVERIFY(externo);
            QCOMPARE(externo.data(), aguarde.Form());
            QVERIFY(externo->isVisible());
            QCOMPARE(externo->size(), QSize(187, 45));
            QCOMPARE(externo->lblCaption->text(), QStringLiteral("Aguarde..."));
            QVERIFY(!externo->PROGRESS->isVisible());
            {
                // The inner guard puts its own window in the global; leaving this block must
                // delete that window and put the outer one back.
                AguardeVista segundo;
                interno = frmAguardeVista;
                QVERIFY(interno && interno != externo);
            }
            QVERIFY(!interno);
            QCOMPARE(frmAguardeVista, externo.data());
            // Leaves the block by unwinding, so the outer guard's destructor is the only thing
            // that can free the window.
            throw std::runtime_error("falha no meio do trabalho");
        } catch (const std::runtime_error &) {
        }
        QVERIFY(!externo);
        QCOMPARE(frmAguardeVista, nullptr);
    }

    // Every window of the program that comes up after the wait window shows
    // above it: the wait window steps aside while one is on screen and comes
    // back when it is gone. The window it came up over, tool tips and
    // pop-ups do not move it.
    void stepsAsideForLaterWindows_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<bool>("afasta");
        QTest::newRow("modal dialog") << "dialog" << true;
        QTest::newRow("message box") << "box" << true;
        QTest::newRow("dialog over its backdrop") << "backdrop" << true;
        QTest::newRow("window, not modal") << "window" << true;
        QTest::newRow("the window it waits over, shown again") << "owner" << false;
        QTest::newRow("tool tip") << "tooltip" << false;
        QTest::newRow("pop-up") << "popup" << false;
    }
    void stepsAsideForLaterWindows()
    {
        QFETCH(QString, janela);
        QFETCH(bool, afasta);
        // The owner is on screen before the guard is made, so it counts as the window waited over
        // and not as a later one.
        QWidget dono;
        dono.show();
        AguardeVista aguarde(&dono);
        TfrmAguardeVista *f = aguarde.Form();
        QVERIFY(f->isVisible());
        const auto estado = [f] { return f->isVisible() ? QStringLiteral("shown") : QStringLiteral("aside"); };
        const QString esperado = afasta ? QStringLiteral("aside") : QStringLiteral("shown");

        if (janela == QLatin1String("dialog") || janela == QLatin1String("box") ||
            janela == QLatin1String("backdrop")) {
            // Seen and closed once it is the modal window on screen.
            QString visto;
            // exec() blocks this function, so a 5 ms poll looks for the modal window from inside
            // its loop.
            QTimer olha;
            olha.setInterval(5);
            connect(&olha, &QTimer::timeout, this, [&] {
                QWidget *w = QApplication::activeModalWidget();
                // A backdrop can be the active modal window too; it is passed over so that the
                // state is read with the dialog itself on screen.
                if (!w || !w->isVisible() || qobject_cast<TFrmFundo *>(w))
                    return;
                olha.stop();
                // Read before reject(), since closing the dialog brings the wait window back and
                // would hide the result.
                visto = estado();
                qobject_cast<QDialog *>(w)->reject();
            });
            olha.start();
            const LimiteDosLacos limite("a janela modal na tela");
            if (janela == QLatin1String("dialog")) {
                QDialog d(&dono);
                d.exec();
            } else if (janela == QLatin1String("box")) {
                QMessageBox caixa(QMessageBox::Warning, QStringLiteral("Atenção"), QStringLiteral("Informe a Entidade!"),
                                  QMessageBox::Ok, &dono);
                caixa.exec();
            } else {
                QDialog *d = new QDialog;
                // The call takes the pointer by reference and may null it after freeing the
                // dialog; the delete below is then harmless.
                FormBackShowModal(d);
                delete d;
            }
            QVERIFY2(limite.passou().isEmpty(), limite.passou().constData());
            QCOMPARE(visto, esperado);
        } else if (janela == QLatin1String("owner")) {
            // Hiding and showing again gives the owner a fresh show after the wait window's own,
            // the case that must not push it aside.
            dono.hide();
            dono.show();
            QCOMPARE(estado(), esperado);
        } else {
            const Qt::WindowType tipo = janela == QLatin1String("window")    ? Qt::Window
                                        : janela == QLatin1String("tooltip") ? Qt::ToolTip
                                                                             : Qt::Popup;
            // Not modal, so show() returns at once and the state is read directly, with no
            // polling.
            auto *w = new QWidget(nullptr, tipo);
            w->resize(100, 40);
            w->show();
            QCOMPARE(estado(), esperado);
            delete w;
        }
        // Back once the later window is gone; freed with its guard all the same.
        QCOMPARE(estado(), QStringLiteral("shown"));
        // Stepping aside only hides the window: the same form is still the global one.
        QCOMPARE(frmAguardeVista, f);
    }

    void progressBarShownOnlyWithRange_data()
    {
        QTest::addColumn<int>("maximo");
        QTest::addColumn<bool>("visivel");
        QTest::newRow("as created") << 1 << false;
        QTest::newRow("ten steps") << 10 << true;
    }
    // The range is set before show(), and visibility is read after it, because a child of an
    // unshown window is never visible. A maximum of 1 must leave the bar hidden and 10 must show
    // it; its size is the same in both rows.
    void progressBarShownOnlyWithRange()
    {
        QFETCH(int, maximo);
        QFETCH(bool, visivel);
        TfrmAguardeVista f;
        f.PROGRESS->setMaximum(maximo);
        f.show();
        QCOMPARE(f.PROGRESS->isVisible(), visivel);
        QCOMPARE(f.PROGRESS->size(), QSize(201, 2));
    }

    // A backdrop level is held only inside its guard, even when the code it
    // guards throws.
    void backdropReleasedOnThrow()
    {
        QCOMPARE(NiveisFundoEmUso(), 0);
        QPointer<TFrmFundo> fundo;
        try {
            BackdropGuard g;
            QVERIFY(g.Active());
            QCOMPARE(g.Level(), 1);
            fundo = FrmFundo;
            QVERIFY(fundo && fundo->isVisible());
            // 200 / 255 is about 0.78, so the window behind stays partly visible.
            QCOMPARE(fundo->windowOpacity(), 200 / 255.0);
            {
                // The second guard takes level 2 and its own global, FrmFundo2; it is released
                // first, leaving level 1 to the unwinding below.
                BackdropGuard g2;
                QCOMPARE(g2.Level(), 2);
                QCOMPARE(FrmFundo2, g2.Form());
                QCOMPARE(FrmFundo2->Timer1->interval(), 100);
            }
            QCOMPARE(FrmFundo2, nullptr);
            throw std::runtime_error("erro dentro do diálogo");
        } catch (const std::runtime_error &) {
        }
        QVERIFY(!fundo);
        QCOMPARE(FrmFundo, nullptr);
        QCOMPARE(NiveisFundoEmUso(), 0);
    }

    // The column dialogoLiberado tells whether the call itself frees the dialog. Only the row that
    // hides without giving a result expects that; in the others the dialog still belongs to the
    // caller.
    void formBackShowModal_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<int>("resultado");
        QTest::addColumn<bool>("dialogoLiberado");
        QTest::newRow("ok") << "ok" << int(mrOk) << false;
        QTest::newRow("yes") << "yes" << int(mrYes) << false;
        QTest::newRow("reject") << "reject" << int(mrCancel) << false;
        QTest::newRow("close box") << "close" << int(mrCancel) << false;
        QTest::newRow("hides itself") << "hide" << int(mrCancel) << true;
    }
    void formBackShowModal()
    {
        QFETCH(QString, acao);
        QFETCH(int, resultado);
        QFETCH(bool, dialogoLiberado);

        auto *d = new DialogoTeste;
        QPointer<QDialog> vivo(d);
        bool sobreFundo = false;
        d->aoMostrar = [&](DialogoTeste *self) {
            // Noted inside the modal loop, because the backdrop is gone once the call has
            // returned.
            sobreFundo = FrmFundo && FrmFundo->isVisible() && FrmFundo->X == self;
            self->setProperty("Tag", 7);
            if (acao == QLatin1String("ok"))
                self->done(mrOk);
            else if (acao == QLatin1String("yes"))
                self->done(mrYes);
            else if (acao == QLatin1String("reject"))
                self->reject();
            else if (acao == QLatin1String("close"))
                self->close();
            else
                self->hide();
        };
        // A separate variable, because the call may null the pointer it is given; the QPointer
        // above tracks the object independently.
        QDialog *form = d;
        const int r = FormBackShowModal(form);
        QCOMPARE(r, resultado);
        QVERIFY(sobreFundo);
        QCOMPARE(NiveisFundoEmUso(), 0);
        // The freed object and the nulled pointer must go together: a caller that tests its
        // pointer never meets a dangling one.
        QCOMPARE(bool(!vivo), dialogoLiberado);
        QCOMPARE(form == nullptr, dialogoLiberado);
        // Frees the dialog in the rows that leave it alive; on null it does nothing.
        delete form;
    }

    // Five levels nest; the sixth call answers 0 at once without showing its
    // dialog.
    void sixNestedCalls()
    {
        // Seven slots let the index equal the depth, 1 to 6, with slot 0 unused. The initial -1
        // means "never reached", which keeps it apart from the 0 the sixth call answers.
        QList<int> resultados(7, -1);
        QList<int> niveis(7, -1);
        QList<bool> mostrado(7, false);
        bool sextaImediata = false;
        std::function<void(DialogoTeste *, int)> abre;
        // Runs inside dialog n and opens dialog n + 1 from there. Dialog 5 tries the sixth, gets 0
        // back at once and closes; then 4, 3, 2 and 1 close in turn. The lambdas hold abre by
        // reference, which is valid because the outermost call returns only after all of them have
        // run.
        abre = [&](DialogoTeste *self, int n) {
            mostrado[n] = true;
            // Counted before the child opens, so dialog n must find exactly n levels in use.
            niveis[n] = NiveisFundoEmUso();
            if (n < 6) {
                auto *filho = new DialogoTeste;
                filho->aoMostrar = [&abre, n](DialogoTeste *s) { abre(s, n + 1); };
                QDialog *f = filho;
                QElapsedTimer t;
                t.start();
                resultados[n + 1] = FormBackShowModal(f);
                // Only the refused call is timed against 50 ms, as the others last as long as
                // their nested dialogs.
                if (n + 1 == 6)
                    sextaImediata = t.elapsed() < 50;
                // A dialog closed with a result is not freed by the call, and neither is the
                // sixth, which was never shown.
                delete f;
            }
            // Reached only after the child's call has returned, so the dialogs close from the
            // innermost outwards.
            self->done(mrOk);
        };
        auto *primeiro = new DialogoTeste;
        primeiro->aoMostrar = [&abre](DialogoTeste *s) { abre(s, 1); };
        QDialog *f = primeiro;
        resultados[1] = FormBackShowModal(f);
        delete f;

        for (int n = 1; n <= 5; ++n) {
            QVERIFY2(mostrado[n], qPrintable(QString::number(n)));
            QCOMPARE(niveis[n], n);
            QCOMPARE(resultados[n], int(mrOk));
        }
        QCOMPARE(FrmFundo5 == nullptr, true);
        QVERIFY(!mostrado[6]);
        // 0 and not the initial -1, so the sixth call was made and refused rather than skipped.
        QCOMPARE(resultados[6], 0);
        QVERIFY(sextaImediata);
        QCOMPARE(NiveisFundoEmUso(), 0);
    }

    // Release notes: one block per version in the fixed layout; "Fechar"
    // frees the window.
    void newsWindow()
    {
        // Made with new and not deleted here, since its close button is expected to free it.
        auto *n = new TFrmNoticias;
        QPointer<TFrmNoticias> vivo(n);
        QCOMPARE(FrmNoticias, n);
        QCOMPARE(n->windowTitle(), QStringLiteral("Ultimas Alterações"));
        QVERIFY(n->Memo1->isReadOnly());
        const QStringList linhas = n->Memo1->toPlainText().split(QLatin1Char('\n'));
        QVERIFY(linhas.size() > 5);
        // The first line must consist of "=" alone, whatever its length; the third repeats it,
        // framing the date and version line.
        QVERIFY(!linhas[0].isEmpty() && linhas[0] == QString(linhas[0].size(), QLatin1Char('=')));
        QVERIFY(linhas[1].startsWith(QStringLiteral("Data : ")));
        // The top block has to end with what GetBuildInfo() returns, so a version change without a
        // matching block at the top fails here.
        QVERIFY(linhas[1].endsWith(QStringLiteral(" - Versão => ") + GetBuildInfo()));
        QCOMPARE(linhas[2], linhas[0]);
        QCOMPARE(linhas[3], QString());
        QVERIFY(linhas[4].startsWith(QStringLiteral("=> ")));
        n->show();
        QTest::mouseClick(n->BtnFechar, Qt::LeftButton);
        // Keeps processing events while it waits, so a deletion put off until after the click
        // still counts.
        QTRY_VERIFY(!vivo);
        QCOMPARE(FrmNoticias, nullptr);
    }
};

// Supplies main() with an application object; the moc include below is needed because the Q_OBJECT
// class is declared in a .cpp file.
QTEST_MAIN(TstAguarde)
#include "tst_aguarde.moc"
