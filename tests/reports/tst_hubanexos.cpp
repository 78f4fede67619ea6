// The annex hub, opened from the main window over a copy of the
// demonstration database: its list and option controls, what its print
// button hands the annex, the signatory check, the wait window, and the
// entry button.
#include "AmbienteGeracao.h"
#include "CaixaNaTela.h"
#include "ExportaPdf.h"
#include "app/ui/UAguardeVista.h"
#include "app/ui/ULocEmpresa.h"
#include "platform/Exceptions.h"
#include "reports/CatalogoAnexos.h"
#include "reports/ui/JanelasAnexos.h"
#include "reports/ui/UAnexoXXVI.h"
#include "reports/ui/UAnexos.h"
#include "reports/ui/UDefineAssina.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

namespace {

// What a registered print saw of the hub.
struct Impresso {
    int vezes = 0;
    ContextoAnexo contexto;
    bool aguarde = false; // the wait window was up
};

// Runs `acao` on the first modal window that comes up.
void quandoModal(std::function<void(QWidget *)> acao)
{
    auto *t = new QTimer;
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, t, [t, acao] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            t->stop();
            t->deleteLater();
            acao(w);
        }
    });
    t->start();
}

} // namespace

class TstHubAnexos : public QObject {
    Q_OBJECT

    std::unique_ptr<AmbienteGeracao> m_amb;
    TFrmAnexos *m_hub = nullptr;
    Impresso m_impresso;
    int m_resposta = mrNo; // to "Definir Assinaturas?"

    // Items whose print the test watches instead of printing.
    void vigia(int item)
    {
        JanelasAnexos::RegistraImpressao(item, [this](TFrmAnexos &hub) {
            ++m_impresso.vezes;
            m_impresso.contexto = hub.Contexto();
            m_impresso.aguarde = frmAguardeVista != nullptr;
        });
    }

    void entidade(const QString &codigo)
    {
        if (codigo.isNull()) {
            m_hub->RbConsolidado->setChecked(true);
        } else {
            m_hub->RbEntidade->setChecked(true);
            m_hub->EdtEmpresa->setText(codigo);
        }
    }

    void semAssinaturas() { QFile::remove(m_amb->dir.root() + QStringLiteral("ARQ2016/ASSINATURA_RELATORIO.XML")); }

private Q_SLOTS:
    void initTestCase()
    {
        MessageService::setAnswerer([this](const MessageRequest &r) {
            return r.caption == QLatin1String("Definir Assinaturas?") ? m_resposta : r.defaultResult;
        });
        m_amb = std::make_unique<AmbienteGeracao>();
        m_amb->principal->show();
        QToolButton *botao = m_amb->principal->findChild<QToolButton *>(QStringLiteral("btnAnexos"));
        QVERIFY(botao && botao->isEnabled());
        QCOMPARE(botao->text(), QStringLiteral(" Anexos"));
        botao->click();
        m_hub = FrmAnexos;
        QVERIFY(m_hub);
        vigia(ItensAnexo::I);
        vigia(ItensAnexo::VI);
        vigia(ItensAnexo::XVI);
    }

    void cleanupTestCase()
    {
        m_amb.reset();
        MessageService::setAnswerer(nullptr);
    }

    void init()
    {
        m_impresso = {};
        m_resposta = mrNo;
        MessageService::clearHistory();
    }

    // A maximised child window of the main window, with its defaults.
    void abertura()
    {
        QCOMPARE(m_amb->principal->FilhoAtivo(), m_hub);
        QVERIFY(qobject_cast<QMdiSubWindow *>(m_hub->parentWidget())->isMaximized());
        QCOMPARE(m_hub->windowTitle(), QStringLiteral("Anexos do QZV - QX"));
        QCOMPARE(m_hub->EdtMes->count(), 12);
        QCOMPARE(m_hub->EdtMes->currentText(), QStringLiteral("01 - JANEIRO"));
        QCOMPARE(m_hub->EdtMes->itemText(2), QStringLiteral("03 - MARÇO"));
        QCOMPARE(m_hub->CheckAnexos->count(), 31);
        QCOMPARE(m_hub->ItemEscolhido(), -1);
        QVERIFY(m_hub->RbConsolidado->isChecked());
        QVERIFY(!m_hub->EdtEmpresa->isEnabled() && !m_hub->LocEmpresa->isEnabled());
        QVERIFY(m_hub->CheckSubTotal->isChecked() && !m_hub->CheckSoAnalitica->isChecked());
        QVERIFY(!m_hub->GroupMES->isHidden());
        for (QWidget *w : std::initializer_list<QWidget *>{m_hub->RgEntidade, m_hub->CheckSubTotal, m_hub->CheckSoAnalitica,
                                                           m_hub->BtnDigita, m_hub->LabAnexoIX})
            QVERIFY2(w->isHidden(), qPrintable(w->objectName()));
    }

    // The list taking the focus chooses nothing, whether it takes it as the
    // hub opens in the active main window or by Tab: nothing is ticked and
    // only the month shows. An arrow key on the list chooses.
    void focoNaListaNaoEscolhe()
    {
        QVERIFY(voltaAJanela(m_amb->principal.get()));
        m_amb->principal->findChild<QToolButton *>(QStringLiteral("btnAnexos"))->click();
        m_hub = FrmAnexos;
        QVERIFY(m_hub);
        QVERIFY(voltaAJanela(m_amb->principal.get()));
        const auto nadaEscolhido = [this] {
            QCOMPARE(m_hub->ItemEscolhido(), -1);
            QVERIFY(!m_hub->GroupMES->isHidden());
            for (QWidget *w : std::initializer_list<QWidget *>{m_hub->RgEntidade, m_hub->CheckSubTotal,
                                                               m_hub->CheckSoAnalitica, m_hub->BtnDigita,
                                                               m_hub->LabAnexoIX})
                QVERIFY2(w->isHidden(), qPrintable(w->objectName()));
        };
        nadaEscolhido();
        QWidget *foco = QApplication::focusWidget();
        QVERIFY(foco && m_hub->isAncestorOf(foco));
        for (int i = 0; i < 20 && !m_hub->CheckAnexos->hasFocus(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            nadaEscolhido();
        }
        QVERIFY(m_hub->CheckAnexos->hasFocus());
        nadaEscolhido();
        QTest::keyClick(m_hub->CheckAnexos, Qt::Key_Down);
        QCOMPARE(m_hub->ItemEscolhido(), int(ItensAnexo::I));
        QVERIFY(!m_hub->RgEntidade->isHidden());
    }

    // Each item's caption and the option controls it shows; one check mark.
    void itens_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("legenda");
        QTest::addColumn<QString>("mostra"); // E entity, S subtotals, A analytic, D entry, N note IX
        const char *const linhas[][2] = {
            {"Anexo I - Cadastro dos Responsáveis", "E"},
            {"Anexo II - Balancete de Verificação do Sistema Financeiro", "ESA"},
            {"Anexo III - Balancete de Verificação do Sistema Orçamentário", "ES"},
            {"Anexo IV - Identificação das Ocorrências Mensais Relativas aos Repasses Concedidos", "E"},
            {"Anexo V - Demonstrativo Analítico dos Repasses Recebidos", "E"},
            {"Anexo VI - Demonstrativo Analítico das Ocorrências Mensais relativas as Receitas e Despesas "
             "Extra-Orçamentárias", "E"},
            {"Anexo VII - Demonstrativo Analítico das Ocorrências Mensais relativas às Contribuições Previdenciárias "
             "ao RPPS", "ED"},
            {"Anexo VIII - Demonstrativo Analítico das Ocorrências Mensais relativas às Contribuições Previdenciárias "
             "ao RGPS - INSS", "ED"},
            {"Anexo IX - Demonstrativo Analítico das Ocorrências Mensais relativas a Adiantamentos Concedidos", "EN"},
            {"Anexo X - Demonstrativo Analítico das Ocorrências Mensais Relativas a Diárias Concedidas", "ED"},
            {"Anexo XVI - Demonstrativo Analítico das Ocorrências Mensais relativas aos Procedimentos Licitatórios "
             "Abertos", ""},
            {"Anexo XVII - Demonstrativo Analítico das Ocorrências Mensais relativas aos Procedimentos Licitatórios "
             "Homologados", "E"},
            {"Anexo XVIII - Demonstrativo Analítico das Ocorrências Mensais relativas a Contratos e Instrumentos "
             "Congêneres", "E"},
            {"Anexo XIX - Demonstrativo Analítico das Ocorrências Mensais relativas a Alterações Contratuais", "E"},
            {"Anexo XX - Demonstrativo Analítico das Ocorrências Mensais Relativas a Convênios", "E"},
            {"Anexo XXI - Demonstrativo Analítico das Ocorrências Mensais Relativas a Alterações de Convênios", "E"},
            {"Anexo XXII - Demonstrativo Analítico das Ocorrências Mensais relativas a Transferências de Convênios - "
             "Recebidas e Concedidas", "E"},
            {"Anexo XXIII - Demonstrativo Analítico das Execuções Fiscais Iniciadas no Exercício", "ED"},
            {"Anexo XXIV - Demonstrativo Analítico das Ocorrências Mensais relativas a Benefícios Fiscais Concedidos",
             "ED"},
            {"Anexo XXV - Demonstrativo Analítico do Cadastro de Beneficiários de Benefícios Fiscais", "ED"},
            {"Anexo XXVI - Demonstrativo Analítico das Ocorrências Mensais relativas a Bens Móveis e Imóveis "
             "Adquiridos", "E"},
            {"Anexo XXVII - Demonstrativo Analítico das Ocorrências Mensais relativas a Bens Móveis e Imóveis "
             "Baixados", "E"},
            {"Anexo XXVIII - Demonstrativo Analítico das Contas Bancárias", "E"},
            {"Anexo XXIX - Demonstrativo dos Processos de Tomadas de Contas Especiais Iniciados no Mês", "ED"},
            {"Anexo XXX - Demonstrativo dos Processos de Tomadas de Contas Especiais Concluídos do Mês", "ED"},
            {"Anexo XXXII - Demonstrativo Analítico da Utilização dos Recursos", "ED"},
            {"Anexo XXXIII - Demonstrativo do Valor Total da Remuneração Utilizada como Base de Cálculo da "
             "Contribuição Previdenciária", "ED"},
            {"Anexo XXXIV - Demonstrativo das Alíquotas de Contribuição ao RPPS", "ED"},
            {"Anexo XLI - Demosntrativo das Despesas com Manutenção do RPPS no Exercício", "ED"},
            {"Anexo XLII - Justificativas para o não-envio dos Documentos/Informações", "ED"},
            {"Anexo XXXX - Termo de Verificação de Saldo", "E"},
        };
        int i = 0;
        for (const auto &l : linhas) {
            QTest::addRow("%d", i) << i << QString::fromUtf8(l[0]) << QString::fromLatin1(l[1]);
            ++i;
        }
    }

    void itens()
    {
        QFETCH(int, item);
        QFETCH(QString, legenda);
        QFETCH(QString, mostra);
        QCOMPARE(m_hub->CheckAnexos->item(item)->text(), legenda);
        m_hub->EscolheItem(item);
        QCOMPARE(m_hub->ItemEscolhido(), item);
        int marcas = 0;
        for (int i = 0; i < m_hub->CheckAnexos->count(); ++i)
            marcas += m_hub->CheckAnexos->item(i)->checkState() == Qt::Checked;
        QCOMPARE(marcas, 1);
        QString visto;
        const std::pair<QChar, QWidget *> controles[] = {{'E', m_hub->RgEntidade},    {'S', m_hub->CheckSubTotal},
                                                         {'A', m_hub->CheckSoAnalitica}, {'D', m_hub->BtnDigita},
                                                         {'N', m_hub->LabAnexoIX}};
        for (const auto &[letra, w] : controles)
            if (!w->isHidden())
                visto += letra;
        QCOMPARE(visto, mostra);
        QVERIFY(!m_hub->GroupMES->isHidden());
    }

    // Ticking another item's box moves the choice; hidden controls keep
    // their state.
    void escolhaUnicaEEstadoOculto()
    {
        m_hub->EscolheItem(ItensAnexo::II);
        m_hub->CheckSoAnalitica->setChecked(true);
        m_hub->CheckSubTotal->setChecked(false);
        entidade(QStringLiteral("2"));
        m_hub->CheckAnexos->item(ItensAnexo::XVI)->setCheckState(Qt::Checked);
        QCOMPARE(m_hub->ItemEscolhido(), int(ItensAnexo::XVI));
        QCOMPARE(m_hub->CheckAnexos->currentRow(), int(ItensAnexo::XVI));
        QVERIFY(m_hub->RgEntidade->isHidden() && m_hub->CheckSubTotal->isHidden());
        m_hub->EscolheItem(ItensAnexo::III);
        QVERIFY(!m_hub->CheckSubTotal->isHidden() && m_hub->CheckSoAnalitica->isHidden());
        m_hub->EscolheItem(ItensAnexo::II);
        QVERIFY(m_hub->CheckSoAnalitica->isChecked() && !m_hub->CheckSubTotal->isChecked());
        QVERIFY(m_hub->RbEntidade->isChecked());
        QCOMPARE(m_hub->EdtEmpresa->text(), QStringLiteral("2"));
        m_hub->CheckSoAnalitica->setChecked(false);
        m_hub->CheckSubTotal->setChecked(true);
        // "Consolidado" clears and locks the code.
        entidade(QString());
        QVERIFY(m_hub->EdtEmpresa->text().isEmpty() && !m_hub->EdtEmpresa->isEnabled());
        QVERIFY(m_hub->NomeEmpresa->text().isEmpty());
    }

    // What the print hands the annex: the code without leading zeros ("0"
    // consolidated or with the entity group hidden), the month, the options;
    // under the wait window.
    void contexto_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("codigo"); // null: "Consolidado"
        QTest::addColumn<int>("mes");
        QTest::addColumn<QString>("codEmp");
        QTest::addColumn<QString>("mesAtu");
        QTest::newRow("consolidated") << int(ItensAnexo::VI) << QString() << 0 << "0" << "01";
        QTest::newRow("0012") << int(ItensAnexo::VI) << "0012" << 9 << "12" << "10";
        QTest::newRow("entity 2") << int(ItensAnexo::I) << "2" << 11 << "2" << "12";
        QTest::newRow("XVI with a code in the hidden edit") << int(ItensAnexo::XVI) << "7" << 1 << "0" << "02";
    }

    void contexto()
    {
        QFETCH(int, item);
        QFETCH(QString, codigo);
        QFETCH(int, mes);
        QFETCH(QString, codEmp);
        QFETCH(QString, mesAtu);
        m_hub->EscolheItem(ItensAnexo::I);
        entidade(codigo);
        m_hub->EscolheItem(item);
        m_hub->EdtMes->setCurrentIndex(mes);
        m_hub->BtnImprimir->click();
        QCOMPARE(m_impresso.vezes, 1);
        QCOMPARE(m_impresso.contexto.CodEMP, codEmp);
        QCOMPARE(m_impresso.contexto.MesATU, mesAtu);
        QVERIFY(m_impresso.contexto.SubTotal && !m_impresso.contexto.SoAnalitica);
        QVERIFY(m_impresso.aguarde);
        QVERIFY(!frmAguardeVista);
        entidade(QString());
    }

    void informeEntidade()
    {
        // The wait windows of earlier prints leave no active window here.
        m_amb->principal->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_amb->principal.get()));
        m_hub->EscolheItem(ItensAnexo::VI);
        entidade(QStringLiteral("  "));
        m_hub->BtnImprimir->click();
        QCOMPARE(MessageService::history().size(), size_t(1));
        QCOMPARE(MessageService::history().front().text, QStringLiteral("Informe a Entidade!"));
        QCOMPARE(MessageService::history().front().caption, QStringLiteral("Atenção"));
        QVERIFY(m_hub->EdtEmpresa->hasFocus());
        QCOMPARE(m_impresso.vezes, 0);
        entidade(QString());
    }

    // No signatories for the entity: "Sim" opens the signatory window with
    // the code as typed and prints nothing; "Não" prints without signature
    // blocks. With a row, the blocks follow its switches.
    void assinaturas()
    {
        semAssinaturas();
        m_hub->EscolheItem(ItensAnexo::VI);
        entidade(QStringLiteral("0012"));
        m_hub->EdtMes->setCurrentIndex(1);
        m_resposta = mrYes;
        QString codigo, periodo;
        quandoModal([&](QWidget *w) {
            auto *d = qobject_cast<TFDefineAssina *>(w);
            if (d) {
                codigo = d->VarCodEMP;
                periodo = d->VarPERI;
                d->CheckCEN->setChecked(false);
                d->CheckDIR->setChecked(false);
                d->BtnConfirma->click();
            }
            w->close();
        });
        m_hub->BtnImprimir->click();
        QCOMPARE(codigo, QStringLiteral("0012"));
        QCOMPARE(periodo, QStringLiteral("02"));
        QCOMPARE(m_impresso.vezes, 0);
        QVERIFY(MessageService::history().front().text.contains(QStringLiteral("Entidade: \"12\"")));

        // Now the row exists: left block only.
        m_hub->BtnImprimir->click();
        QCOMPARE(m_impresso.vezes, 1);
        QVERIFY(m_impresso.contexto.RegiaoESQ && !m_impresso.contexto.RegiaoCEN && !m_impresso.contexto.RegiaoDIR);

        semAssinaturas();
        m_resposta = mrNo;
        m_hub->BtnImprimir->click();
        QCOMPARE(m_impresso.vezes, 2);
        QVERIFY(!m_impresso.contexto.RegiaoESQ && !m_impresso.contexto.RegiaoCEN && !m_impresso.contexto.RegiaoDIR);
        entidade(QString());
    }

    // An annex that fails: the error is reported, the wait window is gone.
    void erroLiberaAguarde()
    {
        JanelasAnexos::RegistraImpressao(ItensAnexo::XX, [](TFrmAnexos &) {
            QVERIFY(frmAguardeVista);
            throw EDatabaseError(QStringLiteral("Table unknown - CADCONV"));
        });
        m_hub->EscolheItem(ItensAnexo::XX);
        m_hub->BtnImprimir->click();
        QVERIFY(!frmAguardeVista);
        QVERIFY(!MessageService::history().empty());
        QVERIFY(MessageService::history().back().text.contains(QStringLiteral("CADCONV")));
    }

    // Every window the print opens shows above the wait window, which steps
    // aside while one is on screen: the preview, the annex's own window and
    // the preview that window opens. It is freed when the print ends.
    void janelasSobreOAguarde_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QStringList>("janelas");
        QTest::newRow("II: the preview") << int(ItensAnexo::II) << QStringList{"ReportPreview"};
        QTest::newRow("XXIII: the preview") << int(ItensAnexo::XXIII) << QStringList{"ReportPreview"};
        QTest::newRow("XXVI: its window, then the preview over it")
            << int(ItensAnexo::XXVI) << QStringList{"TFrmAnexoXXVI", "ReportPreview"};
    }
    void janelasSobreOAguarde()
    {
        QFETCH(int, item);
        QFETCH(QStringList, janelas);
        semAssinaturas(); // and "Não" to defining them now
        m_hub->EscolheItem(item);
        m_hub->EdtMes->setCurrentIndex(2);
        QStringList vistas, aguarde;
        QPointer<QWidget> ultima;
        QTimer vigiaJanelas;
        vigiaJanelas.setInterval(10);
        connect(&vigiaJanelas, &QTimer::timeout, this, [&] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w || !w->isVisible() || w == ultima)
                return;
            ultima = w;
            vistas << QString::fromLatin1(w->metaObject()->className());
            aguarde << (!frmAguardeVista                ? QStringLiteral("none")
                        : frmAguardeVista->isVisible() ? QStringLiteral("shown")
                                                       : QStringLiteral("aside"));
            auto *xxvi = qobject_cast<TFrmAnexoXXVI *>(w);
            if (xxvi && vistas.size() == 1)
                QTimer::singleShot(0, xxvi->btnImprimir, &QPushButton::click);
            else
                qobject_cast<QDialog *>(w)->reject();
        });
        vigiaJanelas.start();
        m_hub->BtnImprimir->click();
        vigiaJanelas.stop();
        QCOMPARE(vistas, janelas);
        QCOMPARE(aguarde, QStringList(janelas.size(), QStringLiteral("aside")));
        QVERIFY(!frmAguardeVista);
    }

    // Through the real annex: the hub's choice reaches the report.
    void imprimeAnexo()
    {
        ReportDocument doc;
        ReportOutput out;
        out.target = ReportTarget::PageModel;
        out.model = &doc;
        ReportOutput::setDefaultOutput(out);
        m_hub->EscolheItem(ItensAnexo::II);
        entidade(QStringLiteral("1"));
        m_hub->EdtMes->setCurrentIndex(1);
        m_hub->BtnImprimir->click();
        ReportOutput::resetDefaultOutput();
        QVERIFY(doc.pageCount() >= 1);
        const ReportPage &p = doc.pages[0];
        QVERIFY(p.findText(QStringLiteral("ANEXO II")));
        QVERIFY(p.findText(QStringLiteral("Mês/Ano: 02/2016")));
        QVERIFY(p.findText(QStringLiteral("10000000000 - ATIVO")));
        entidade(QString());
    }

    // "Exportar PDF" in the preview of an annex the hub prints and of the
    // generation log the main window's "Visualizar Erros" prints: the save
    // dialog suggests the report's own title as the file's name, and the
    // PDF is saved under it.
    void nomeDoPdf_data()
    {
        QTest::addColumn<int>("item"); // -1: the log
        QTest::addColumn<QString>("nome");
        QTest::newRow("annex II") << int(ItensAnexo::II)
                                  << QStringLiteral("Anexo II - Balancete de Verificação do Sistema Financeiro.pdf");
        QTest::newRow("annex XXIII")
            << int(ItensAnexo::XXIII)
            << QStringLiteral("Anexo XXIII - Demonstrativo Analítico das Execuções Fiscais Iniciadas no Exercício.pdf");
        QTest::newRow("generation log") << -1 << QStringLiteral("Log da Geração dos Arquivos.pdf");
    }
    void nomeDoPdf()
    {
        QFETCH(int, item);
        QFETCH(QString, nome);
        QWidget *botao = nullptr;
        if (item < 0) {
            m_amb->gravaLogDeErros();
            // Its group of the main window opened, as the clerk opens it.
            auto *grupo = m_amb->principal->findChild<QToolButton *>(QStringLiteral("RzGroup1"));
            QVERIFY(grupo);
            if (!m_amb->principal->Grupos()->isOpen(grupo->objectName()))
                QTest::mouseClick(grupo, Qt::LeftButton);
            botao = m_amb->principal->findChild<QWidget *>(QStringLiteral("BtnVisualizaErros"));
        } else {
            m_hub->EscolheItem(item);
            m_hub->EdtMes->setCurrentIndex(2);
            botao = m_hub->BtnImprimir;
        }
        QVERIFY(botao && botao->isVisible() && botao->isEnabled());
        QTemporaryDir pasta;
        QString sugerido = QStringLiteral("<sem visualização>");
        QTimer vigia;
        vigia.setInterval(10);
        connect(&vigia, &QTimer::timeout, this, [&] {
            auto *previa = qobject_cast<ReportPreview *>(QApplication::activeModalWidget());
            if (!previa || !previa->isVisible())
                return;
            vigia.stop();
            sugerido = exportaPdf(previa, pasta.path());
            QTest::keyClick(previa, Qt::Key_Escape);
            if (previa->isVisible())
                previa->reject();
        });
        vigia.start();
        QTest::mouseClick(botao, Qt::LeftButton);
        vigia.stop();
        QFile::remove(m_amb->dir.root() + QStringLiteral("LOG_ERROS.XML"));
        QCOMPARE(sugerido, nome);
        QFile pdf(QDir(pasta.path()).filePath(nome));
        QVERIFY2(pdf.open(QIODevice::ReadOnly), qPrintable(pdf.fileName()));
        QCOMPARE(pdf.read(5), QByteArray("%PDF-"));
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files), QStringList{nome});
    }

    // "Digitação": annex X only says where the per diems went; a registered
    // entry form opens modally and is freed; other items open nothing.
    void digitacao()
    {
        m_hub->EscolheItem(ItensAnexo::X);
        m_hub->BtnDigita->click();
        QCOMPARE(MessageService::history().size(), size_t(1));
        QCOMPARE(MessageService::history().front().text,
                 QStringLiteral("A Inclusão de Diárias foi transferida para o Sistema de Contas >> Liquidação >> botão "
                                "Diaria."));

        QPointer<QDialog> aberto;
        JanelasAnexos::RegistraDigitacao(ItensAnexo::VII, [&aberto](TFrmAnexos &hub) {
            auto *d = new QDialog(&hub);
            d->setObjectName(QStringLiteral("FrmDigVII"));
            aberto = d;
            return d;
        });
        m_hub->EscolheItem(ItensAnexo::VII);
        QString visto;
        quandoModal([&visto](QWidget *w) {
            visto = w->objectName();
            w->close();
        });
        m_hub->BtnDigita->click();
        QCOMPARE(visto, QStringLiteral("FrmDigVII"));
        QVERIFY(!aberto);

        MessageService::clearHistory();
        m_hub->EscolheItem(ItensAnexo::II);
        m_hub->BtnDigita->click();
        QVERIFY(MessageService::history().empty());
    }

    // The code takes digits only; leaving it names the entity or, for an
    // unknown code, opens the picker.
    void codigoDaEntidade()
    {
        m_hub->EscolheItem(ItensAnexo::VI);
        m_hub->RbEntidade->setChecked(true);
        m_hub->EdtEmpresa->setFocus();
        QTest::keyClicks(m_hub->EdtEmpresa, QStringLiteral("2a-"));
        QCOMPARE(m_hub->EdtEmpresa->text(), QStringLiteral("2"));
        m_hub->EdtEmpresaExit();
        QCOMPARE(m_hub->NomeEmpresa->text(), QStringLiteral("CÂMARA MUNICIPAL DE SÃO JOSÉ DO VORLANDA"));

        m_hub->EdtEmpresa->setText(QStringLiteral("99"));
        QString picker;
        quandoModal([&picker](QWidget *w) {
            picker = w->metaObject()->className();
            auto *loc = qobject_cast<TFrmLocEmpresa *>(w);
            loc->CdsLocEmpresa.First();
            loc->accept();
        });
        m_hub->EdtEmpresaExit();
        QCOMPARE(picker, QStringLiteral("TFrmLocEmpresa"));
        QCOMPARE(m_hub->EdtEmpresa->text(), QStringLiteral("1"));
        QCOMPARE(m_hub->NomeEmpresa->text(), QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOSÉ DO VORLANDA"));

        // Cancelling keeps the code typed.
        m_hub->EdtEmpresa->setText(QStringLiteral("98"));
        quandoModal([](QWidget *w) { qobject_cast<QDialog *>(w)->reject(); });
        m_hub->EdtEmpresaExit();
        QCOMPARE(m_hub->EdtEmpresa->text(), QStringLiteral("98"));
        QVERIFY(m_hub->NomeEmpresa->text().isEmpty());
        entidade(QString());
    }
};

QTEST_MAIN(TstHubAnexos)
#include "tst_hubanexos.moc"
