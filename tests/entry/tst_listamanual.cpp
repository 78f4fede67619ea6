// Catalogue of manual entries: the tree, the double click, the items that
// only show a message, the forms the codes open, the court-tables folder
// asked for every item and handed to the form it opens, and the
// main-window button that opens it; Esc in the forms.
#include "AmbienteEntrada.h"
#include "EscNaJanela.h"
#include "app/Caminho.h"
#include "app/ui/UPrincipalQX8.h"
#include "entry/ui/UControleInterno.h"
#include "entry/ui/UDecretoLegislativo.h"
#include "entry/ui/UEstimativa.h"
#include "entry/ui/ItensManuais.h"
#include "entry/ui/UEntrada.h"
#include "entry/ui/ULDORisco.h"
#include "entry/ui/ULeiManual.h"
#include "entry/ui/UListaManual.h"
#include "entry/ui/UPPAExecucao.h"
#include "programa/Programa.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

// Exercises the catalogue of manual entries from its tree down to the windows it opens, on one
// environment shared by the whole run. Most tests build a catalogue, choose a code through the
// double click or AbreItem, and then read the recorded message boxes or the window that appeared.
// Modal windows block the call that opens them, so aoAbrir is armed beforehand with the code that
// inspects and closes them. Tests that point the environment at a missing folder point it back at
// the end, because later ones rely on the real one. The Esc test takes its codes from the tree
// itself and builds the forms without the catalogue.
class TstListaManual : public QObject {
    Q_OBJECT

    std::unique_ptr<AmbienteEntrada> m_amb;

private Q_SLOTS:
    void initTestCase()
    {
        m_amb = std::make_unique<AmbienteEntrada>();
        // The same text is the caption expected for 11.06 in mensagens_data; the two must change
        // together.
        QCoreApplication::setApplicationName(QStringLiteral("QZV/QX (2016)"));
    }
    // Qt Test runs this before each test function and each data row, so history().front() is the
    // first box of the current row and not one left by the row before.
    void init() { MessageService::clearHistory(); }

    void arvore()
    {
        // The catalogue is never shown here: the tree has to be filled by the constructor alone.
        TFrmListaManual l;
        QTreeWidget *t = l.ListaManual;
        QCOMPARE(l.windowTitle(), QStringLiteral("FrmListaManual"));
        QCOMPARE(l.Label1->text(), QStringLiteral("Lista de Itens para Lançamentos de Registros Manuais Referente ao ZELBO"));
        QCOMPARE(t->topLevelItemCount(), 22);
        int grupos = 0, itens = 0;
        for (int i = 0; i < t->topLevelItemCount(); ++i) {
            const int filhos = t->topLevelItem(i)->childCount();
            // The comparison adds 0 or 1: a node with three children raises grupos by 1 and itens
            // by 3. With 22 top-level nodes and 12 groups, ten top-level nodes are items without
            // children.
            grupos += filhos > 0;
            itens += filhos;
        }
        QCOMPARE(grupos, 12);
        QCOMPARE(itens, 40);
        // Indexes start at 0, so in the three nodes checked the position is the code's number less
        // one: 03.00 at 2, 04.00 at 3, 22.00 at 21. A node inserted or removed before them shifts
        // these lines as well as the counts.
        QCOMPARE(t->topLevelItem(2)->text(0), QStringLiteral("03.00 - Banco não Oficial"));
        QCOMPARE(t->topLevelItem(3)->text(0), QStringLiteral("04.00 - Consórcio"));
        QCOMPARE(t->topLevelItem(21)->text(0), QStringLiteral("22.00 - Decreto Legislativo"));
        // No finds a node by its code below the top level too; for a code that is not in the tree
        // it gives null, which mensagens relies on.
        QCOMPARE(l.No(QStringLiteral("09.02"))->text(0),
                 QStringLiteral("09.02 - NÃO Tributária (Inscrição - Baixa - Execução)"));
    }

    // Items without a form: their message; a code whose form is not there:
    // "not found".
    void mensagens_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("titulo");
        const QString vetado = QStringLiteral("Item de Menu foi Vetado.");
        QTest::newRow("02.01") << "02.01" << vetado << "Atenção";
        QTest::newRow("02.02") << "02.02" << vetado << "Atenção";
        QTest::newRow("11.04") << "11.04" << vetado << "Atenção";
        QTest::newRow("14.01") << "14.01" << "Item de Menu foi Desativado." << "Atenção";
        QTest::newRow("16.00") << "16.00" << "Item de Menu foi Desativado por não ser mais obrigatório a utilização."
                               << "Atenção";
        QTest::newRow("08.00") << "08.00" << "Este Item foi Transferido para o Sistema Contas > Liquidação." << "Atenção";
        QTest::newRow("11.06") << "11.06" << "Informações adaptadas diretamente do Cadastro de Contrato!"
                               << "QZV/QX (2016)";
        // A code the dispatch does not know (a node added for the test).
        QTest::newRow("sem formulário") << "99.00" << "Item de Menu não Encontrado. Contate o Suporte!" << "Atenção";
    }
    void mensagens()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, texto);
        QFETCH(QString, titulo);
        TFrmListaManual l;
        l.show();
        // Adds a node for a code the tree lacks. Its text keeps the "code - description" shape so
        // that the look-up on the next line finds it; the tree owns the node and frees it with the
        // catalogue.
        if (!l.No(codigo))
            l.ListaManual->addTopLevelItem(new QTreeWidgetItem({codigo + QStringLiteral(" - Desconhecido")}));
        // The double-click handler takes no argument and works on the current item, so the item
        // must be made current first.
        l.ListaManual->setCurrentItem(l.No(codigo));
        l.ListaManualDblClick();
        // Comparing whole lists also proves that exactly one box came up, not just that the text
        // was among them.
        QCOMPARE(caixas(), QStringList{texto});
        QCOMPARE(MessageService::history().front().caption, titulo);
        QCOMPARE(MessageService::history().front().icon, MsgIcon::None);
    }

    void selecaoEGrupo()
    {
        TFrmListaManual l;
        l.show();
        // Nothing has been selected yet, so the handler has no item to open and shows the hint
        // instead.
        l.ListaManualDblClick();
        QCOMPARE(caixas(), QStringList{QStringLiteral("Clique duas vezes para abrir o item escolhido!")});
        QCOMPARE(MessageService::history().front().caption, QStringLiteral("Atenção"));
        // Drops the hint just checked; otherwise the empty check after the group's double click
        // would fail on it.
        MessageService::clearHistory();
        QTreeWidgetItem *grupo = l.No(QStringLiteral("05.00"));
        l.ListaManual->setCurrentItem(grupo);
        // The group must be open by the time it is current, so that its children can be seen; the
        // double click that follows must then show no box.
        QVERIFY(grupo->isExpanded());
        l.ListaManualDblClick();
        QVERIFY(caixas().isEmpty());
    }

    // Each code opens its form modally, owned by the catalogue.
    void formularios_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("classe");
        QTest::addColumn<QString>("titulo");
        // The class is compared with the name from the meta-object, so a form listed here needs a
        // Q_OBJECT of its own, or its base class's name would come back.
        QTest::newRow("01.00") << "01.00" << "TFrmLeiManual" << "Lançamento Manual de Leis";
        QTest::newRow("02.03") << "02.03" << "TFrmEstimativa" << "Lançamento de Estimativa de Impacto";
        QTest::newRow("13.00") << "13.00" << "TFrmLdoRisco" << "LDO Passivo/Riscos";
        QTest::newRow("15.01") << "15.01" << "TFrmParamDocumento" << "Parametrização dos Documentos para Licitação";
        QTest::newRow("15.02") << "15.02" << "TFrmParamDocumentoContrato"
                               << "Parametrização dos Documentos para Contrato";
        QTest::newRow("15.03") << "15.03" << "TFrmDocumentosDiversos" << "Documentos Diversos";
        QTest::newRow("22.00") << "22.00" << "TFrmDecretoLegislativo" << "Lançamento de Decreto Legislativo";
        QTest::newRow("03.00") << "03.00" << "TFrmBcoNOficial" << "Lançamento Manual de Banco não Oficial";
        QTest::newRow("04.00") << "04.00" << "TFrmConsorcio" << "Lançamento Manual de Consórcios";
        QTest::newRow("05.01") << "05.01" << "TFrmConselho" << "Lançamento de Conselhos Municipais";
        QTest::newRow("05.02") << "05.02" << "TFrmConselhomembro" << "Lançamento de Membros do Conselho Municipal";
        QTest::newRow("05.03") << "05.03" << "TFrmConselhoReuniao" << "Lançamento de Reunião de Conselho";
        QTest::newRow("06.01") << "06.01" << "TFrmPrevBeneficio" << "Lançamento da Tabela Previdência Beneficio";
        QTest::newRow("06.02") << "06.02" << "TFrmPrevContribuicao" << "Lançamento de Aliquota de Contribuição";
        QTest::newRow("06.03") << "06.03" << "TFrmPrevDespesa" << "Lançamento de Despesa Realizadas";
        QTest::newRow("06.04") << "06.04" << "TFrmPrevFolha" << "Lançamento de Folha de Segurados";
        QTest::newRow("06.05") << "06.05" << "TFrmPrevRecurso" << "Lançamento de Origem do Recurso";
        QTest::newRow("10.01") << "10.01" << "TFrmSci" << "Controle Interno SCI";
        QTest::newRow("10.02") << "10.02" << "TFrmCiNormas" << "Cadatro de Controle Interno Normas";
        QTest::newRow("10.03") << "10.03" << "TFrmCiPlano" << "Controle Interno Plano";
        QTest::newRow("11.01") << "11.01" << "TFrmCadResp" << "Cadastro de Responsáveis";
        QTest::newRow("11.02") << "11.02" << "TFrmRemResp" << "Remuneração Responsável";
        QTest::newRow("11.03") << "11.03" << "TFrmRespAtiv" << "Responsável Período Atividade";
        QTest::newRow("11.05") << "11.05" << "TFrmRespDiv" << "Responsável Saldo Dívida";
        QTest::newRow("12.01") << "12.01" << "TFrmDividaPublica" << "Lançamento de Inscrição da Dívida Pública";
        QTest::newRow("12.02") << "12.02" << "TFrmDividaSaldo" << "Lançamento de Saldo da Dívida Pública";
    }
    void formularios()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, classe);
        QFETCH(QString, titulo);
        TFrmListaManual l;
        l.show();
        // Copies taken while the form lives, since it is gone when AbreItem returns. Should no
        // form open, both stay empty and the comparisons fail.
        QString aberto, tituloAberto;
        // Armed before AbreItem, which does not return until the modal form is closed; the click
        // on BtnFechar is what lets it return.
        aoAbrir<TFrmEntrada>(&l, [&](TFrmEntrada &f) {
            aberto = QString::fromLatin1(f.metaObject()->className());
            tituloAberto = f.LabTitulo->text();
            QVERIFY(f.isModal());
            f.BtnFechar->click();
        });
        l.AbreItem(codigo);
        QCOMPARE(aberto, classe);
        QCOMPARE(tituloAberto, titulo);
        QVERIFY(!l.findChild<TFrmEntrada *>()); // freed when closed
        QVERIFY(caixas().isEmpty());
    }

    // The plan-execution percentages: a window of their own, on the file of
    // the data folder.
    void execucaoDoPlano()
    {
        // The folder must exist before the window opens, as the window's file is expected in it at
        // the end.
        QDir().mkpath(NativePath(CaminhoDB(QStringLiteral("D"))));
        TFrmListaManual l;
        l.show();
        bool abriu = false;
        aoAbrir<TFrmPPAExecucao>(&l, [](TFrmPPAExecucao &f) {
            QVERIFY(f.isModal());
            f.BtnFecharClick();
        }, &abriu);
        l.AbreItem(QStringLiteral("17.01"));
        QVERIFY(abriu);
        QVERIFY(!l.findChild<TFrmPPAExecucao *>());
        QVERIFY(caixas().isEmpty());
        // Arquivo is static, so the path can still be asked for after the window has been freed.
        QVERIFY(QFile::exists(TFrmPPAExecucao::Arquivo()));
    }

    // Without the court tables' folder no item does anything but tell so.
    void semPastaZelbo()
    {
        m_amb->apontaZelbo(m_amb->dir.root() + QStringLiteral("NAO_EXISTE/"));
        TFrmListaManual l;
        l.show();
        // One code of either kind: with the folder present, 11.06 only shows a message and 22.00
        // opens a form. Here both must stop at the same box.
        for (const char *codigo : {"11.06", "22.00"}) {
            MessageService::clearHistory();
            bool abriu = false;
            // Expected not to run. If a form did open, this would close it instead of leaving the
            // test blocked, and abriu would tell.
            aoAbrir<TFrmEntrada>(&l, [](TFrmEntrada &f) { f.BtnFechar->click(); }, &abriu);
            l.AbreItem(QString::fromLatin1(codigo));
            // Lets pending events run before abriu is read, so that a window opened late is still
            // noticed.
            QCoreApplication::processEvents();
            QVERIFY(!abriu);
            QCOMPARE(caixas().size(), 1);
            // Only the start is compared, because the message may go on after it.
            QVERIFY(caixas().front().startsWith(QStringLiteral("Arquivos padrões do Zelbo não encontrado!!!")));
        }
        // The environment outlives this test, and pastaEntregue expects the real folder.
        m_amb->apontaZelbo(m_amb->zelbo);
    }

    // The form a code opens takes the folder the catalogue has just found;
    // it is handed to that form only: after a form that did not take it, a
    // form opened on its own looks for the folder itself.
    void pastaEntregue()
    {
        TFrmListaManual l;
        l.show();
        QString pasta;
        aoAbrir<TFrmEntrada>(&l, [&](TFrmEntrada &f) {
            pasta = f.PathZelbo;
            f.BtnFechar->click();
        });
        l.AbreItem(QStringLiteral("10.02"));
        QCOMPARE(pasta, m_amb->zelbo);
        bool abriu = false;
        // Watched as a plain QDialog, since only its opening and closing matter here; reject ends
        // it without saving.
        aoAbrir<QDialog>(&l, [](QDialog &d) { d.reject(); }, &abriu);
        l.AbreItem(QStringLiteral("07.00")); // budget units: no court table
        QVERIFY(abriu);
        QVERIFY(caixas().isEmpty());

        // With the folder now missing, a path left over from the catalogue would show itself: the
        // form below would find its tables and give no box.
        m_amb->apontaZelbo(m_amb->dir.root() + QStringLiteral("NAO_EXISTE/"));
        {
            // The same class that 10.02 opened above, now created without the catalogue. The inner
            // block destroys it before the folder is put back.
            TFrmCiNormas f;
            f.show();
            QCOMPARE(caixas().size(), 1);
            QVERIFY(caixas().front().startsWith(QStringLiteral("Arquivos padrões do Zelbo não encontrado!!!")));
            QVERIFY(!f.Cds.Active());
        }
        m_amb->apontaZelbo(m_amb->zelbo);
    }

    // Esc with the focus on any control of a form the catalogue opens, in
    // browse state and while a record is typed in, ends nothing: the record
    // typed stays until "Cancelar". Only the write-off mapping, whose
    // "&Voltar" answers Esc, is ended by it.
    void escNosFormularios_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("fecha");
        TFrmListaManual catalogo;
        // Walks groups and children alike, so an item that gains a form is tested without a new
        // row here.
        for (QTreeWidgetItemIterator it(catalogo.ListaManual); *it; ++it) {
            // Codes are five characters long: "09.02 - NÃO Tributária..." gives "09.02".
            const QString codigo = (*it)->text(0).left(5);
            if (ItemDoCatalogo(codigo).formulario)
                QTest::newRow(qPrintable(codigo)) << codigo << (codigo == QLatin1String("20.00"));
        }
    }
    void escNosFormularios()
    {
        QFETCH(QString, codigo);
        QFETCH(bool, fecha);
        // Created without a parent, so the unique_ptr is the only owner and deletes the form on
        // every way out, the early returns included.
        std::unique_ptr<QDialog> d(ItemDoCatalogo(codigo).formulario(nullptr));
        QVERIFY(d);
        d->show();
        QApplication::setActiveWindow(d.get());
        // Focus and key handling depend on the window being active, so the keys wait for it.
        QVERIFY(QTest::qWaitForWindowActive(d.get()));
        int tentados = 0;
        QStringList fecharam = escFechaJanela(d.get(), &tentados);
        // An empty list of closings proves nothing unless some control was tried.
        QVERIFY(tentados > 0);
        if (fecha) {
            QCOMPARE(fecharam.size(), 1);
            QCOMPARE(d->result(), int(QDialog::Rejected));
            return;
        }
        QVERIFY2(fecharam.isEmpty(), qPrintable(fecharam.join(QLatin1Char(' '))));
        // Null for a window that is not a TFrmEntrada. Such a window, or a form whose BtnIncluir
        // is absent or disabled, has no typing state to test, so the test ends there.
        auto *f = qobject_cast<TFrmEntrada *>(d.get());
        if (!f || !f->BtnIncluir || !f->BtnIncluir->isEnabled())
            return;
        QTest::mouseClick(f->BtnIncluir, Qt::LeftButton);
        QVERIFY(f->EmEdicao());
        fecharam = escFechaJanela(f, &tentados);
        QVERIFY(tentados > 1);
        QVERIFY2(fecharam.isEmpty(), qPrintable(fecharam.join(QLatin1Char(' '))));
        // The window staying open is not enough: Esc must not have dropped the record being typed
        // either.
        QVERIFY(f->EmEdicao());
        // While a record is typed, this button cancels the edit. The transaction check after it
        // makes sure that none stays open for the next row.
        QTest::mouseClick(f->BtnFechar, Qt::LeftButton);
        QVERIFY(!f->EmEdicao());
        QVERIFY(!TD::InTransaction());
    }

    // "Lançto. Manual" opens the catalogue as the main window's child.
    void botaoPrincipal()
    {
        TFrmPrincipalQX8 principal;
        RegistraJanelasDoPrograma(principal);
        auto *botao = principal.findChild<QToolButton *>(QStringLiteral("btnLancManual"));
        QVERIFY(botao && botao->isEnabled());
        QCOMPARE(botao->text().trimmed(), QStringLiteral("Lançto. Manual"));
        // No aoAbrir here: the catalogue opens as a child of the main window, and the click
        // returns with it still open.
        botao->click();
        // The cast gives null both when there is no active child and when it is of another class,
        // so either one fails the check.
        QVERIFY(qobject_cast<TFrmListaManual *>(principal.FilhoAtivo()));
    }
};

// Creates the application object and runs the private slots in the order they are declared. The
// .moc include below is needed because the Q_OBJECT class is defined in a .cpp.
QTEST_MAIN(TstListaManual)
#include "tst_listamanual.moc"
