// The plan-execution percentages over the demonstration database: the
// health fund's (entity 10) three plans, starting in 2016, 2013 and 2012,
// with actions entered new and included, and the file "PPAExecucao.XML" of
// a data folder of the test's own.
#include "AmbienteEntrada.h"
#include "TeclasDaJanela.h"
#include "app/Caminho.h"
#include "app/ui/ULocEmpresa.h"
#include "entry/ui/UPPAExecucao.h"
#include "platform/ui/CaixasMensagem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QToolButton>

namespace {

template <typename T = QWidget> T *ctl(TFrmPPAExecucao &f, const char *nome)
{
    T *w = f.findChild<T *>(QLatin1String(nome));
    if (!w)
        qFatal("control %s missing", nome);
    return w;
}
QLineEdit *edit(TFrmPPAExecucao &f, const char *nome) { return ctl<QLineEdit>(f, nome); }
QComboBox *comboPeriodo(TFrmPPAExecucao &f) { return ctl<QComboBox>(f, "ComboPERI"); }
QPushButton *botao(TFrmPPAExecucao &f, const char *nome) { return ctl<QPushButton>(f, nome); }

QString pastaDados() { return NativePath(CaminhoDB(QStringLiteral("D"))); }
QString arquivo() { return pastaDados() + QStringLiteral("PPAExecucao.XML"); }

// The rows of the file as "entity|function|subfunction|programme|action|
// year|period|value|goal|financial %|physical %", in stored order.
QStringList linhasDoArquivo()
{
    ClientDataSet ds;
    ds.LoadFromFile(arquivo());
    QStringList out;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        QStringList l;
        for (int i = 0; i < ds.FieldCount(); ++i) {
            const Field &f = ds.Fields(i);
            l << (f.DataType() == FieldType::Float ? QString::number(f.AsFloat(), 'f', 2) : f.AsString().trimmed());
        }
        out << l.join(QLatin1Char('|'));
    }
    return out;
}

// The health fund's actions for 2016: the plan of 2016 in its first year,
// that of 2013 in its fourth (two new entries summed, the included one
// adding nothing), the included action alone and the plan of 2012 with
// nothing.
QStringList fundoDeSaude(const QString &periodo)
{
    return {"10|10|301|0181|2011|2016|" + periodo + "|50000.00|100.00|0.00|0.00",
            "10|10|301|0181|2012|2016|" + periodo + "|0.00|0.00|0.00|0.00",
            "10|10|302|0181|2013|2016|" + periodo + "|72500.00|42.00|0.00|0.00",
            "10|10|303|0181|2014|2016|" + periodo + "|0.00|0.00|0.00|0.00"};
}

} // namespace

class TstPPAExecucao : public QObject {
    Q_OBJECT

    std::unique_ptr<AmbienteEntrada> m_amb;

    static void escolhe(TFrmPPAExecucao &f, const QString &entidade, int periodo)
    {
        edit(f, "Entidade")->setText(entidade);
        comboPeriodo(f)->setCurrentIndex(-1);
        comboPeriodo(f)->setCurrentIndex(periodo);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_amb = std::make_unique<AmbienteEntrada>();
        QDir().mkpath(pastaDados());
    }
    void init()
    {
        m_amb->resposta = mrNone;
        MessageService::clearHistory();
        QFile::remove(arquivo());
    }

    // Shown: the file created empty with its eleven fields; a period needs
    // an entity first.
    void mostra()
    {
        TFrmPPAExecucao f;
        f.show();
        QVERIFY(QFile::exists(arquivo()));
        ClientDataSet ds;
        ds.LoadFromFile(arquivo());
        QStringList campos;
        for (const FieldDef &d : ds.FieldDefs())
            campos << d.name;
        QCOMPARE(campos, (QStringList{"Empresa", "FN_Codigo", "SFN_Codigo", "PRG_Codigo", "PRAT_Numero", "PPA_Exercicio",
                                      "PPA_Competencia", "PPA_VALOR", "PPA_META", "PPAEX_PercMetaFinanceira",
                                      "PPAEX_PercMetaFisica"}));
        QVERIFY(ds.IsEmpty());
        QVERIFY(comboPeriodo(f)->isEnabled());
        QVERIFY(!edit(f, "DBEdit7")->isEnabled());
        QVERIFY(!botao(f, "BtnConfirma")->isEnabled());

        comboPeriodo(f)->setCurrentIndex(0);
        QCOMPARE(caixas(), QStringList{"Escolha a Entidade!"});
        QVERIFY(ds.IsEmpty());
    }

    // The first choice of a period builds the entity's rows from the plan;
    // the next shows them without building again, though the plan changed.
    void constroiUmaVez()
    {
        TFrmPPAExecucao f;
        f.show();
        escolhe(f, QStringLiteral("10"), 0);
        QCOMPARE(caixas(), QStringList());
        QCOMPARE(f.MesATU, QStringLiteral("04"));
        QCOMPARE(f.AnoATU, QStringLiteral("2016"));
        QCOMPARE(linhasDoArquivo(), fundoDeSaude(QStringLiteral("04")));
        QCOMPARE(f.CdsPPAExec.RecordCount(), 4);

        DM->Conexao.Exec(QStringLiteral("UPDATE PPA_ACOES SET ANO1 = 99999 WHERE CODACAO = 181"));
        escolhe(f, QStringLiteral("10"), 0);
        QCOMPARE(linhasDoArquivo(), fundoDeSaude(QStringLiteral("04")));
        // Another entity's period joins the same file.
        escolhe(f, QStringLiteral("2"), 1);
        QCOMPARE(f.CdsPPAExec.RecordCount(), 2);
        QCOMPARE(linhasDoArquivo().size(), 6);
        DM->Conexao.Exec(QStringLiteral("UPDATE PPA_ACOES SET ANO1 = 50000 WHERE CODACAO = 181"));
    }

    // "Refazer" asks first; Sim empties the file of every entity and period
    // and builds the chosen one again.
    void refaz_data()
    {
        QTest::addColumn<int>("resposta");
        QTest::addColumn<int>("linhas");
        QTest::newRow("não") << int(mrNo) << 6;
        QTest::newRow("sim") << int(mrYes) << 4;
    }
    void refaz()
    {
        QFETCH(int, resposta);
        QFETCH(int, linhas);
        TFrmPPAExecucao f;
        f.show();
        escolhe(f, QStringLiteral("2"), 1);
        escolhe(f, QStringLiteral("10"), 2);
        ctl<QCheckBox>(f, "CheckRefaz")->setChecked(true);
        m_amb->resposta = resposta;
        MessageService::clearHistory();
        escolhe(f, QStringLiteral("10"), 2);
        QCOMPARE(caixas(), QStringList{"Deseja Realmente Eliminar \"TODOS\" os Registros deste XML?"});
        const MessageRequest &pergunta = MessageService::history().front();
        QCOMPARE(pergunta.caption, QStringLiteral("Atenção"));
        QCOMPARE(pergunta.defaultResult, int(mrNo));
        QCOMPARE(linhasDoArquivo().size(), linhas);
        QCOMPARE(f.CdsPPAExec.RecordCount(), 4);
    }

    // Alterar, the percentages typed, Confirmar: saved to the file, read
    // back the same; Excluir (Sim the default) takes the row out of the
    // file.
    void alteraEExclui()
    {
        TFrmPPAExecucao f;
        f.show();
        escolhe(f, QStringLiteral("10"), 0);
        QVERIFY(f.CdsPPAExec.Locate(QStringLiteral("PRAT_Numero"), QStringLiteral("2013")));
        botao(f, "BtnAltera")->click();
        QVERIFY(f.EmEdicao());
        QCOMPARE(edit(f, "Entidade")->text(), QStringLiteral("10"));
        QCOMPARE(comboPeriodo(f)->currentIndex(), 0);
        QCOMPARE(botao(f, "BtnFechar")->text(), QStringLiteral("Cancela&r"));
        edit(f, "DBEdit7")->setText(QStringLiteral("45,5"));
        edit(f, "DBEdit8")->setText(QStringLiteral("30"));
        botao(f, "BtnConfirma")->click();
        QCOMPARE(caixas(), QStringList{"Gravação efetuada com Sucesso!"});
        QVERIFY(!f.EmEdicao());
        QCOMPARE(edit(f, "Entidade")->text(), QStringLiteral("10"));
        QStringList esperadas = fundoDeSaude(QStringLiteral("04"));
        esperadas[2] = "10|10|302|0181|2013|2016|04|72500.00|42.00|45.50|30.00";
        QCOMPARE(linhasDoArquivo(), esperadas);

        // A cancelled edit writes nothing.
        botao(f, "BtnAltera")->click();
        edit(f, "DBEdit7")->setText(QStringLiteral("99"));
        botao(f, "BtnFechar")->click();
        QVERIFY(!f.EmEdicao());
        QCOMPARE(linhasDoArquivo(), esperadas);

        MessageService::clearHistory();
        QVERIFY(f.CdsPPAExec.Locate(QStringLiteral("PRAT_Numero"), QStringLiteral("2012")));
        botao(f, "BtnExcluir")->click();
        QCOMPARE(caixas(), QStringList{"Confirma Excluir registro indicado ?"});
        QCOMPARE(MessageService::history().front().defaultResult, int(mrYes));
        esperadas.removeAt(1);
        QCOMPARE(linhasDoArquivo(), esperadas);
    }

    // Return held down on Excluir: one box, its default Sim, which neither
    // the key's repeats (marked as such or not) nor its release answer: the
    // row stays until the clerk presses Return again (then it goes) or
    // clicks Não.
    void enterSeguradoNoExcluir_data()
    {
        QTest::addColumn<bool>("deNovo"); // answered by a new Return, else by a click on Não
        QTest::newRow("clique em Não") << false;
        QTest::newRow("Return de novo") << true;
    }
    void enterSeguradoNoExcluir()
    {
        QFETCH(bool, deNovo);
        TFrmPPAExecucao f;
        f.show();
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        escolhe(f, QStringLiteral("10"), 0);
        QVERIFY(f.CdsPPAExec.Locate(QStringLiteral("PRAT_Numero"), QStringLiteral("2012")));
        QStringList esperadas = linhasDoArquivo();
        QCOMPARE(esperadas, fundoDeSaude(QStringLiteral("04")));
        // The boxes on the screen.
        MessageService::setAnswerer(nullptr);
        InstalaCaixasDeMensagem();
        const auto respondidas = qScopeGuard([this] { m_amb->respondeCaixas(); });
        MessageService::clearHistory();
        const CaixaSobTecla visto = seguraReturnNoExcluir(f, botao(f, "BtnExcluir"), deNovo);

        QCOMPARE(visto.caixas, 1);
        QVERIFY(visto.resistiu);
        QVERIFY(visto.respondeu);
        QCOMPARE(caixas(), QStringList{QStringLiteral("Confirma Excluir registro indicado ?")});
        if (deNovo)
            esperadas.removeAt(1);
        QCOMPARE(linhasDoArquivo(), esperadas);
    }

    // By keys alone: a row reached by the arrows in the list, "Alterar"
    // reached by Shift+Tab from it, the percentages typed, Enter from the
    // last one into the list and Tab from there to "Confirmar", which saves
    // that row to the file.
    void confirmaPeloTeclado()
    {
        TFrmPPAExecucao f;
        f.show();
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        escolhe(f, QStringLiteral("10"), 0);
        QTableView *grade = ctl<QTableView>(f, "DBGrid1");
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(f.Modelo->index(1, 0)).center());
        QTest::keyClick(grade, Qt::Key_Down);
        QCOMPARE(grade->currentIndex().row(), 2);
        QCOMPARE(f.CdsPPAExec.FieldByName(QStringLiteral("PRAT_Numero")).AsString().trimmed(), QStringLiteral("2013"));
        for (int i = 0; i < 6 && QApplication::focusWidget() != botao(f, "BtnAltera"); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), botao(f, "BtnAltera"));
        QTest::keyClick(botao(f, "BtnAltera"), Qt::Key_Space);
        QVERIFY(f.EmEdicao());
        QCOMPARE(QApplication::focusWidget(), edit(f, "DBEdit7"));
        QTest::keyClicks(edit(f, "DBEdit7"), QStringLiteral("45,5"));
        QTest::keyClick(edit(f, "DBEdit7"), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), edit(f, "DBEdit8"));
        QTest::keyClicks(edit(f, "DBEdit8"), QStringLiteral("30"));
        QTest::keyClick(edit(f, "DBEdit8"), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), grade);
        QTest::keyClick(grade, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), botao(f, "BtnConfirma"));
        QTest::keyClick(botao(f, "BtnConfirma"), Qt::Key_Space);
        QCOMPARE(caixas(), QStringList{"Gravação efetuada com Sucesso!"});
        QVERIFY(!f.EmEdicao());
        QStringList esperadas = fundoDeSaude(QStringLiteral("04"));
        esperadas[2] = "10|10|302|0181|2013|2016|04|72500.00|42.00|45.50|30.00";
        QCOMPARE(linhasDoArquivo(), esperadas);
    }

    // A period changed while a row is edited drops the edit.
    void outroPeriodoDescartaEdicao()
    {
        TFrmPPAExecucao f;
        f.show();
        escolhe(f, QStringLiteral("10"), 0);
        botao(f, "BtnAltera")->click();
        edit(f, "DBEdit7")->setText(QStringLiteral("12"));
        comboPeriodo(f)->setCurrentIndex(1);
        QVERIFY(!f.EmEdicao());
        QCOMPARE(linhasDoArquivo().mid(0, 4), fundoDeSaude(QStringLiteral("04")));
        QCOMPARE(linhasDoArquivo().mid(4), fundoDeSaude(QStringLiteral("08")));
    }

    // "Confirmar" pressed straight from an entity that is not registered
    // runs its look-up first: the picker ends the press and nothing is
    // written; the picker cancelled, the next press saves.
    void entidadeAntesDeGravar()
    {
        TFrmPPAExecucao f;
        f.show();
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        escolhe(f, QStringLiteral("10"), 0);
        botao(f, "BtnAltera")->click();
        edit(f, "DBEdit7")->setText(QStringLiteral("12"));
        const QStringList antes = linhasDoArquivo();
        QLineEdit *entidade = edit(f, "Entidade");
        entidade->setFocus();
        entidade->selectAll();
        QTest::keyClicks(entidade, QStringLiteral("77"));
        QStringList pickers =
            pickersCancelados(f, [&f] { QTest::mouseClick(botao(f, "BtnConfirma"), Qt::LeftButton); });
        QCOMPARE(pickers, QStringList{QStringLiteral("TFrmLocEmpresa")});
        QCOMPARE(caixas(), QStringList());
        QVERIFY(f.EmEdicao());
        QCOMPARE(linhasDoArquivo(), antes);
        QCOMPARE(f.focusWidget(), entidade);

        pickers = pickersCancelados(f, [&f] { QTest::mouseClick(botao(f, "BtnConfirma"), Qt::LeftButton); });
        QCOMPARE(pickers, QStringList());
        QCOMPARE(caixas(), QStringList{QStringLiteral("Gravação efetuada com Sucesso!")});
        QVERIFY(!f.EmEdicao());
        QVERIFY(linhasDoArquivo() != antes);
    }

    // "Cancelar" (or, not editing, "Fechar") pressed straight from the
    // entity, a code typed that is not registered: the edit is dropped (the
    // window closed) and nothing follows, no picker, no box; the row is as
    // it was, whatever the order of the field's leaving and the click.
    void cancelarDeixaAEntidade_data()
    {
        QTest::addColumn<bool>("editando");
        QTest::addColumn<bool>("saidaAntesDeSoltar"); // the leaving settles between press and release
        QTest::newRow("Cancelar") << true << false;
        QTest::newRow("Cancelar, saída antes de soltar") << true << true;
        QTest::newRow("Fechar") << false << false;
    }
    void cancelarDeixaAEntidade()
    {
        QFETCH(bool, editando);
        QFETCH(bool, saidaAntesDeSoltar);
        TFrmPPAExecucao f;
        f.show();
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        escolhe(f, QStringLiteral("1"), 1);
        QVERIFY(f.CdsPPAExec.RecordCount() > 0);
        const QStringList antes = linhasDoArquivo();
        QLineEdit *entidade = edit(f, "Entidade");
        QPushButton *fechar = botao(f, "BtnFechar");
        if (editando) {
            QTableView *grade = ctl<QTableView>(f, "DBGrid1");
            QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(f.Modelo->index(0, 0)).center());
            QTest::mouseClick(botao(f, "BtnAltera"), Qt::LeftButton);
            QVERIFY(f.EmEdicao());
            QTest::keyClicks(edit(f, "DBEdit7"), QStringLiteral("12"));
        }
        QTest::mouseClick(entidade, Qt::LeftButton);
        QCOMPARE(f.focusWidget(), entidade);
        QTest::keyClick(entidade, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(entidade, QStringLiteral("77"));
        MessageService::clearHistory();
        const QStringList pickers = pickersCancelados(f, [&] {
            if (saidaAntesDeSoltar) {
                QTest::mousePress(fechar, Qt::LeftButton);
                QCoreApplication::processEvents();
                QTest::mouseRelease(fechar, Qt::LeftButton);
            } else {
                QTest::mouseClick(fechar, Qt::LeftButton);
            }
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
        });
        QCOMPARE(pickers, QStringList());
        QCOMPARE(caixas(), QStringList());
        QVERIFY(!f.EmEdicao());
        QCOMPARE(f.isVisible(), editando);
        QCOMPARE(linhasDoArquivo(), antes);
    }

    // The entity typed is looked up as a value: a text that is no code
    // opens the picker.
    void entidadeProcurada()
    {
        TFrmPPAExecucao f;
        f.show();
        bool abriu = false;
        edit(f, "Entidade")->setText(QStringLiteral("1' OR '1' = '1"));
        aoAbrir<TFrmLocEmpresa>(&f, [](TFrmLocEmpresa &l) {
            QVERIFY(l.CdsLocEmpresa.Locate(QStringLiteral("EMPRESA"), 10));
            l.Ds->RecordChanged();
            l.BtnConfirmar->click();
        }, &abriu);
        f.VerificaEntidade();
        QVERIFY(abriu);
        QCOMPARE(edit(f, "Entidade")->text(), QStringLiteral("10"));
    }
};

QTEST_MAIN(TstPPAExecucao)
#include "tst_ppaexecucao.moc"
