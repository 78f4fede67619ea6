// The LRF window opened by the main window over the demonstration
// database: its controls and settings, the refusals before a run, a run
// and what it shows, a close tried during a run, and a query that fails.
#include "AmbienteGeracao.h"
#include "platform/IniFile.h"
#include "platform/Win1252.h"
#include "reports/lrf/ui/ULRF2016.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using LRF::Arquivo;

// Drives the LRF window as a user would: opened from the main window's button, filled in, run and
// closed, with the results read from its controls, the settings file and the output folder. One
// environment holds the main window, the database and the folders for the whole class, so a test
// removes the files and rows it adds. Two hooks keep the run free of modal dialogs: message boxes
// are answered with their default and recorded, and the folder dialog is replaced by a function
// that returns m_pastaEscolhida. init() empties those records and deletes the settings file before
// each test.
class TstULRF2016 : public QObject {
    Q_OBJECT

    std::unique_ptr<AmbienteGeracao> m_amb;
    QStringList m_pastasPedidas; // titles of the folder dialogs opened
    QString m_pastaEscolhida;

    TFrmLRF2016 *abre()
    {
        // A widget reports itself visible only while its ancestors are shown, so the checks on the
        // query log need the main window on screen.
        if (!m_amb->principal->isVisible())
            m_amb->principal->show();
        auto *b = m_amb->principal->findChild<QToolButton *>(QStringLiteral("btnLRFBrivo"));
        // Returns null when the button is missing or disabled, or when the active child is some
        // other window; the callers check this before using the form.
        if (!b || !b->isEnabled())
            return nullptr;
        b->click();
        return qobject_cast<TFrmLRF2016 *>(m_amb->principal->FilhoAtivo());
    }

    static QStringList itens(const QListWidget *l)
    {
        QStringList out;
        // Ticked entries get " [x]" after their text, so a single comparison covers texts, order
        // and ticks.
        for (int i = 0; i < l->count(); ++i)
            out << l->item(i)->text() + (l->item(i)->checkState() == Qt::Checked ? QStringLiteral(" [x]") : QString());
        return out;
    }

    static void marcaEntidade(TFrmLRF2016 *f, int codigo)
    {
        // The entity is found by the code stored with the item, not by its padded text. A code
        // that is not in the list ticks nothing, and a run would then take every entity.
        for (int i = 0; i < f->Lista->count(); ++i)
            if (f->Lista->item(i)->data(Qt::UserRole).toInt() == codigo)
                f->Lista->item(i)->setCheckState(Qt::Checked);
    }

    static void soAsCaixas(TFrmLRF2016 *f, const std::vector<Arquivo> &marcadas)
    {
        // Sets every box, so those not listed are unticked whatever their state was; the form
        // opens with all of them ticked.
        for (Arquivo a : LRF::TodosArquivos())
            f->Caixa(a)->setChecked(std::find(marcadas.begin(), marcadas.end(), a) != marcadas.end());
    }

    // An empty log gives a list with one empty string, not an empty list.
    static QStringList linhasDoMemo(const QPlainTextEdit *m) { return m->toPlainText().split(QLatin1Char('\n')); }

private Q_SLOTS:
    void initTestCase()
    {
        // Set before the main window is built, so that a box shown during its start-up cannot wait
        // for a click.
        MessageService::setAnswerer([](const MessageRequest &r) { return r.defaultResult; });
        m_amb = std::make_unique<AmbienteGeracao>();
        TFrmLRF2016::EscolhePasta = [this](QWidget *, const QString &titulo, const QString &) {
            m_pastasPedidas << titulo;
            return m_pastaEscolhida;
        };
    }

    void cleanupTestCase() { m_amb.reset(); }

    void init()
    {
        // Runs before each test function and each row of its data. With the settings file gone the
        // window opens without a saved folder or bimester, unless the test writes them first.
        MessageService::clearHistory();
        m_pastasPedidas.clear();
        QFile::remove(m_amb->iniDados());
    }

    void abertura()
    {
        TFrmLRF2016 *f = abre();
        QVERIFY(f);
        QCOMPARE(FrmLRF2016, f);
        // The form sits inside an MDI subwindow, and it is that frame which is maximised and
        // closed.
        QVERIFY(qobject_cast<QMdiSubWindow *>(f->parentWidget())->isMaximized());
        QCOMPARE(f->windowTitle(), QStringLiteral("Gerador de Arquivos da LRF Brivo"));
        QCOMPARE(f->AnoATU, QStringLiteral("2016"));
        // Codes padded to the longest one, none ticked.
        QCOMPARE(itens(f->Lista), (QStringList{"01 - PREFEITURA MUNICIPAL DE SÃO JOSÉ DO VORLANDA",
                                               "02 - CÂMARA MUNICIPAL DE SÃO JOSÉ DO VORLANDA",
                                               "03 - SERVIÇO AUTÔNOMO DE ÁGUA E ESGOTO - SAAE",
                                               "04 - FUNDO MUNICIPAL DE PREVIDÊNCIA SOCIAL",
                                               "10 - FUNDO MUNICIPAL DE SAÚDE"}));
        // The mask has as many zeros as the longest code: 10 has two digits, so 1 is listed as 01.
        QCOMPARE(f->Mascara, QStringLiteral("00"));
        QStringList caixas;
        for (Arquivo a : LRF::TodosArquivos()) {
            QCheckBox *c = f->findChild<QCheckBox *>(LRF::NomeDaCaixa(a));
            // The box looked up by its object name must be the very one Caixa() returns, which
            // keeps the names in the form and the list of files in step.
            QVERIFY(c && c == f->Caixa(a) && c->isChecked());
            caixas << c->text();
        }
        QCOMPARE(caixas, (QStringList{"Ded_orcd.txt", "Div_rzda.txt", "Ded_rzda.txt", "Des_orcd.txt", "Des_rzda.txt",
                                      "Dfs_orcd.txt", "Dfs_rzda.txt", "Dpr_orcd.txt", "Dpr_rzda.txt", "Dso_orcd.txt",
                                      "Dsa_orcd.txt", "Rec_orcd.txt", "Rec_rzda.txt"}));
        // No settings yet: no folder (the form's own text replaced), first bimester.
        QCOMPARE(f->EdDiretorio->text(), QString());
        QCOMPARE(f->CbBimestre->currentText(), QStringLiteral("1º Bim"));
        QCOMPARE(f->CbBimestre->count(), 6);

        // "Marca/Desmarca Todos".
        QTest::mouseClick(f->CheckTodos, Qt::LeftButton);
        for (Arquivo a : LRF::TodosArquivos())
            QVERIFY(!f->Caixa(a)->isChecked());
        QTest::mouseClick(f->CheckTodos, Qt::LeftButton);
        for (Arquivo a : LRF::TodosArquivos())
            QVERIFY(f->Caixa(a)->isChecked());

        // Ctrl+F10 shows and hides the query log; Ctrl+A selects it all.
        QVERIFY(!f->Memo2->isVisible());
        QTest::keyClick(f->CbBimestre, Qt::Key_F10, Qt::ControlModifier);
        QVERIFY(f->Memo2->isVisible());
        f->Memo2->setPlainText(QStringLiteral("linha 1\nlinha 2"));
        QTest::keyClick(f->Memo2, Qt::Key_A, Qt::ControlModifier);
        // Two lines of 7 characters and the line break, which the selected text holds as one
        // character: 7 + 1 + 7 = 15.
        QCOMPARE(f->Memo2->textCursor().selectedText().size(), 15);
        // Sent to the query log itself this time: the shortcut has to work with the focus there as
        // well as in another control.
        QTest::keyClick(f->Memo2, Qt::Key_F10, Qt::ControlModifier);
        QVERIFY(!f->Memo2->isVisible());
        QTest::mouseClick(f->BtnFechar, Qt::LeftButton);
        QCOMPARE(m_amb->principal->FilhoAtivo(), nullptr);
    }

    // CAMINHOLRF and BIMESTRELRF written on close and read back. A folder
    // the file's Windows-1252 cannot hold is not written (it came back with
    // "?" in its place): the one saved before stays, and the close says so,
    // once, by the field's name; leaving the field says nothing, and a run
    // still writes into that folder.
    void configuracoes_data()
    {
        QTest::addColumn<QString>("pasta");     // pasted into the field; with `gera`, under the test's folder
        QTest::addColumn<bool>("gera");         // a run into it before the close
        QTest::addColumn<int>("bimestre");
        QTest::addColumn<QString>("anterior");  // CAMINHOLRF before; null: none
        QTest::addColumn<QString>("guardada");  // CAMINHOLRF afterwards; null: none
        QTest::addColumn<QString>("caractere"); // named by the box of the close; "": no box
        const QString antes = QStringLiteral("C:\\ANTERIOR\\");
        // The bimester column is the index in the combo, so 3 is the 4th bimester and -1 means
        // none chosen; -1 has to survive the round trip too.
        QTest::newRow("pasta e 4º bimestre")
            << "C:\\LRF Brivo\\2016\\" << false << 3 << antes << "C:\\LRF Brivo\\2016\\" << "";
        QTest::newRow("nenhum bimestre") << "/tmp/lrf/" << false << -1 << QString() << "/tmp/lrf/" << "";
        QTest::newRow("pasta fora da página")
            << QStringLiteral("lrf \u03A9/") << true << 2 << antes << antes << QStringLiteral("\"\u03A9\"");
        // A direction mark has no visible shape, so the message names it by its code point, while
        // the omega above is shown in quotes.
        QTest::newRow("marca de direção, nenhuma pasta antes")
            << QStringLiteral("lrf\u200E/") << true << 1 << QString() << QString() << "U+200E";
    }

    void configuracoes()
    {
        QFETCH(QString, pasta);
        QFETCH(bool, gera);
        QFETCH(int, bimestre);
        QFETCH(QString, anterior);
        QFETCH(QString, guardada);
        QFETCH(QString, caractere);
        // Written before the window opens, since the settings are read on opening.
        if (!anterior.isNull())
            IniFile(m_amb->iniDados()).WriteString(QStringLiteral("QZVQX"), QStringLiteral("CAMINHOLRF"), anterior);
        if (gera) {
            pasta = m_amb->dir.root() + pasta;
            QVERIFY(QDir().mkpath(pasta));
        }
        TFrmLRF2016 *f = abre();
        QVERIFY(f);
        // Focus exists only in an active window, and the check that the field lost it would mean
        // nothing without this.
        QApplication::setActiveWindow(m_amb->principal.get());
        QVERIFY(QTest::qWaitForWindowActive(m_amb->principal.get()));
        // Pasted over the folder shown, then left.
        QGuiApplication::clipboard()->setText(pasta);
        QTest::mouseClick(f->EdDiretorio, Qt::LeftButton);
        // Everything in the field is selected first, so the pasted text replaces the saved folder
        // instead of being added to it.
        QTest::keyClick(f->EdDiretorio, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(f->EdDiretorio, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(f->EdDiretorio->text(), pasta);
        QTest::keyClick(f->EdDiretorio, Qt::Key_Tab);
        QVERIFY(!f->EdDiretorio->hasFocus());
        f->CbBimestre->setCurrentIndex(bimestre);
        if (gera) {
            soAsCaixas(f, {Arquivo::REC_ORCD});
            QTest::mouseClick(f->BtnConfirma, Qt::LeftButton);
            QCOMPARE(arquivosEm(pasta), QStringList{"REC_ORCD.TXT"});
        }
        // Neither leaving the field nor the run into that folder may have raised a box; the
        // warning belongs to the close.
        QCOMPARE(MessageService::history().size(), size_t(0));
        QTest::mouseClick(f->BtnFechar, Qt::LeftButton);
        QCOMPARE(m_amb->principal->FilhoAtivo(), nullptr);
        // The message ends with what the next opening will show: the folder saved earlier, or an
        // empty field when there was none.
        const QString fim = anterior.isNull() ? QStringLiteral("o campo vazio.")
                                              : QStringLiteral("a pasta \"%1\".").arg(anterior);
        QCOMPARE(mensagens(), caractere.isEmpty()
                                  ? QStringList()
                                  : QStringList{QStringLiteral("Pasta Não Guardada no Campo Diretório para criação "
                                                               "dos arquivos!!! O caractere %1 do nome da pasta não "
                                                               "existe na página de código Windows-1252 do arquivo "
                                                               "de configurações QZVQXPARAM.INI, que por isso não "
                                                               "guarda esta pasta. Ela não fica para a próxima vez: "
                                                               "ao abrir de novo, a janela mostrará %2")
                                                    .arg(caractere, fim)});
        if (!caractere.isEmpty())
            QCOMPARE(MessageService::history().back().icon, MsgIcon::Warning);
        IniFile ini(m_amb->iniDados());
        // The default "?" stands for a missing key, which tells "nothing written" from an empty
        // folder. In the same way 99 below is an index the combo cannot have.
        QCOMPARE(ini.ReadString(QStringLiteral("QZVQX"), QStringLiteral("CAMINHOLRF"), QStringLiteral("?")),
                 guardada.isNull() ? QStringLiteral("?") : guardada);
        QCOMPARE(ini.ReadInteger(QStringLiteral("QZVQX"), QStringLiteral("BIMESTRELRF"), 99), bimestre);
        MessageService::clearHistory();
        // The second opening shows what was stored, not what was typed. It is closed untouched and
        // must stay silent, because the field now holds a folder the file can keep.
        f = abre();
        QVERIFY(f);
        QCOMPARE(f->EdDiretorio->text(), guardada.isNull() ? QString() : guardada);
        QCOMPARE(f->CbBimestre->currentIndex(), bimestre);
        f->close();
        QCOMPARE(MessageService::history().size(), size_t(0));
        if (gera)
            QVERIFY(QDir(pasta).removeRecursively());
    }

    // Nothing is written without a bimester or a folder; a missing folder
    // opens the folder dialog.
    void recusas_data()
    {
        QTest::addColumn<int>("bimestre");
        QTest::addColumn<QString>("pasta");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("icone");
        QTest::addColumn<bool>("dialogo");
        const QString semPasta = QStringLiteral("Local onde o Arquivo será gerado não informado ou não encontrado!");
        // "saida" is replaced in the test by the environment's output folder, so in this row only
        // the bimester is missing. No dialog is expected, since the folder is not what is wrong.
        QTest::newRow("sem bimestre") << -1 << "saida" << "Escolha o Bimestre de Referência!"
                                      << int(MsgIcon::Information) << false;
        QTest::newRow("pasta inexistente") << 1 << "/nao/existe/" << semPasta << int(MsgIcon::Warning) << true;
        QTest::newRow("pasta vazia") << 1 << "" << semPasta << int(MsgIcon::Warning) << true;
    }

    void recusas()
    {
        QFETCH(int, bimestre);
        QFETCH(QString, pasta);
        QFETCH(QString, mensagem);
        QFETCH(int, icone);
        QFETCH(bool, dialogo);
        QTemporaryDir escolhida;
        m_pastaEscolhida = escolhida.path();
        TFrmLRF2016 *f = abre();
        QVERIFY(f);
        f->CbBimestre->setCurrentIndex(bimestre);
        f->EdDiretorio->setText(pasta == QLatin1String("saida") ? m_amb->saida : pasta);
        // A text left in the run log shows that the refusal comes before the log is emptied: it
        // must still be there after the click.
        f->Memo1->setPlainText(QStringLiteral("anterior"));
        QTest::mouseClick(f->BtnConfirma, Qt::LeftButton);
        QCOMPARE(MessageService::history().size(), size_t(1));
        const MessageRequest &m = MessageService::history().front();
        QCOMPARE(m.text, mensagem);
        QCOMPARE(m.caption, QStringLiteral("Atenção"));
        QCOMPARE(int(m.icon), icone);
        QCOMPARE(m_pastasPedidas,
                 dialogo ? QStringList{QStringLiteral("Selecione onde o Arquivo será Gerado")} : QStringList());
        // The chosen folder goes into the field with a closing slash, but the run does not go on
        // by itself: both folders are still empty below and the user has to confirm again.
        if (dialogo)
            QCOMPARE(f->EdDiretorio->text(), escolhida.path() + QLatin1Char('/'));
        QCOMPARE(f->Memo1->toPlainText(), QStringLiteral("anterior"));
        QCOMPARE(arquivosEm(m_amb->saida), QStringList());
        QCOMPARE(arquivosEm(escolhida.path()), QStringList());
        f->close();
    }

    // A run for the health fund: the lines with the regional separator, the
    // run log, the query log and the progress of the files.
    void execucao()
    {
        TFrmLRF2016 *f = abre();
        QVERIFY(f);
        f->CbBimestre->setCurrentIndex(1);
        f->EdDiretorio->setText(m_amb->saida);
        marcaEntidade(f, 10);
        // DPR_ORCD makes no file, yet it counts as a step: the files bar ends at 2 of 2 while
        // QtdReg is 1.
        soAsCaixas(f, {Arquivo::REC_ORCD, Arquivo::DPR_ORCD});
        // Set on the form after it opened, so the comma in the amounts does not depend on the
        // locale of the machine.
        f->Regional = QLocale(QLocale::Portuguese, QLocale::Brazil);
        QTest::mouseClick(f->BtnConfirma, Qt::LeftButton);
        QCOMPARE(MessageService::history().size(), size_t(0));
        QCOMPARE(linhasDoMemo(f->Memo1),
                 (QStringList{"Arquivo REC_ORCD.TXT criado com sucesso!", ".: Finalizei :.",
                              "1 arquivo(s) criado(s) com sucesso!", "0 arquivo(s) NÃO CRIADO(S) por algum ERRO!"}));
        QCOMPARE(f->QtdReg, 1);
        QCOMPARE(f->QtdErro, 0);
        QFile arq(m_amb->saida + QStringLiteral("/REC_ORCD.TXT"));
        QVERIFY(arq.open(QIODevice::ReadOnly));
        QCOMPARE(arq.readAll(), QByteArray("1.3.2.5.01.00;2000,00;\r\n1.7.2.1.33.00;300000,00;\r\n"));
        QCOMPARE(f->PBAR2->maximum(), 2);
        QCOMPARE(f->PBAR2->value(), 2);
        QCOMPARE(f->PrBar->value(), 2);
        QVERIFY(f->Memo2->toPlainText().contains(QStringLiteral("-- ############ REC_ORCD.TXT) ############")));
        QVERIFY(f->Memo2->toPlainText().contains(QStringLiteral("--   :EMP1 = 10")));
        // A second run empties the run log, the query log keeps growing.
        QTest::mouseClick(f->BtnConfirma, Qt::LeftButton);
        // Still four lines, not eight. The second run also finds the file of the first one in
        // place and must replace it without asking.
        QCOMPARE(linhasDoMemo(f->Memo1).size(), 4);
        QCOMPARE(f->Memo2->toPlainText().count(QStringLiteral("############ REC_ORCD.TXT)")), 2);
        // The output folder is shared by the tests, and some compare its whole list of files.
        QFile::remove(arq.fileName());
        f->close();
    }

    // While the run goes on the window stays: "Fechar" is disabled, a close
    // is refused, and the main window's buttons take no clicks.
    void fechamentoDuranteExecucao()
    {
        TFrmLRF2016 *f = abre();
        QVERIFY(f);
        f->CbBimestre->setCurrentIndex(1);
        f->EdDiretorio->setText(m_amb->saida);
        soAsCaixas(f, {Arquivo::DED_ORCD, Arquivo::REC_ORCD});
        // The start values are the opposite of what is expected, so if the timer function never
        // ran the checks below would fail.
        bool viu = false, fecharHabilitado = true, fechou = true;
        QWidget *filhoDepois = nullptr;
        // The click on the confirm button returns only when the run is over, so the attempts are
        // queued beforehand and take place when the run lets events through. The results are kept
        // in variables because a check inside the function would leave only the function, not the
        // test.
        QTimer::singleShot(0, this, [&] {
            viu = f->EmExecucao();
            fecharHabilitado = f->BtnFechar->isEnabled();
            // Closes the frame around the form, as its title bar would, and so reaches the refusal
            // by a way that does not use the disabled button.
            fechou = qobject_cast<QMdiSubWindow *>(f->parentWidget())->close();
            QTest::mouseClick(m_amb->principal->findChild<QPushButton *>(QStringLiteral("SpeedButton1")), Qt::LeftButton);
            QTest::mouseClick(m_amb->principal->findChild<QToolButton *>(QStringLiteral("btnGerar")), Qt::LeftButton);
            filhoDepois = m_amb->principal->FilhoAtivo();
        });
        QTest::mouseClick(f->BtnConfirma, Qt::LeftButton);
        QVERIFY(viu);
        QVERIFY(!fecharHabilitado);
        QVERIFY(!fechou);
        QCOMPARE(filhoDepois, f);
        QCOMPARE(MessageService::history().size(), size_t(0));
        // The last line of a complete run shows that the attempts did not cut it short.
        QCOMPARE(linhasDoMemo(f->Memo1).last(), QStringLiteral("0 arquivo(s) NÃO CRIADO(S) por algum ERRO!"));
        QVERIFY(f->BtnFechar->isEnabled());
        QTest::mouseClick(f->BtnFechar, Qt::LeftButton);
        QCOMPARE(m_amb->principal->FilhoAtivo(), nullptr);
        for (const char *n : {"/DED_ORCD.TXT", "/REC_ORCD.TXT"})
            QFile::remove(m_amb->saida + QLatin1String(n));
    }

    // A query the database refuses ends the run at its file through the
    // program's error handler; the window is usable again.
    void consultaComErro()
    {
        // The FUNCAO 'XX' of this row is what makes the DSO_ORCD query fail; DED_ORCD, which comes
        // before it, is not affected.
        m_amb->sql(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, CATEC, EXTRA, DOTAC) "
                                  "VALUES (998, 10, 'XX', '3.1.90.11.00', 'N', 1)"));
        TFrmLRF2016 *f = abre();
        QVERIFY(f);
        f->CbBimestre->setCurrentIndex(1);
        f->EdDiretorio->setText(m_amb->saida);
        soAsCaixas(f, {Arquivo::DED_ORCD, Arquivo::DSO_ORCD, Arquivo::REC_ORCD});
        QTest::mouseClick(f->BtnConfirma, Qt::LeftButton);
        // Taken out before the checks, so a failed one cannot leave the broken row in the shared
        // database.
        m_amb->sql(QStringLiteral("DELETE FROM DESDIS WHERE FICHA = 998"));
        QCOMPARE(MessageService::history().size(), size_t(1));
        // The log stops at the file made before the failure, without the closing lines or the
        // counts, because the run was abandoned and not finished. REC_ORCD, though ticked, is
        // never reached, and the failed file leaves nothing in the folder.
        QCOMPARE(linhasDoMemo(f->Memo1), QStringList{"Arquivo DED_ORCD.TXT criado com sucesso!"});
        QCOMPARE(arquivosEm(m_amb->saida), QStringList{"DED_ORCD.TXT"});
        QVERIFY(!f->EmExecucao());
        QVERIFY(f->BtnFechar->isEnabled());
        QVERIFY(f->BtnConfirma->isEnabled());
        QFile::remove(m_amb->saida + QStringLiteral("/DED_ORCD.TXT"));
        f->close();
    }
};

// Real widgets, focus and the clipboard are used, so this program needs the full application
// object.
QTEST_MAIN(TstULRF2016)
#include "tst_ulrf2016.moc"
