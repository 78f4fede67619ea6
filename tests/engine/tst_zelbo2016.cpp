// The generation window driven through its own controls over a copy of the
// demonstration database: settings, file lists, whole runs of every load
// type, the refusals before any file, a generator that fails, cancel and the
// log page.
#include "AmbienteGeracao.h"
#include "DiscoPequeno.h"
#include "TextoRelatorio.h"

#include "engine/Cadeias.h"
#include "platform/DataSource.h"
#include "app/Funcoes.h"
#include "app/ui/FuncoesForm.h"
#include "app/ui/UAguardeVista.h"
#include "engine/Geracao.h"
#include "engine/Geradores.h"
#include "platform/AtomicFile.h"
#include "platform/IniFile.h"
#include "platform/SystemError.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/LinhaEstado.h"
#include "Roda.h"
#include "TeclasDaJanela.h"
#include "generators/RegistroGeradores.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QWindow>
#include <QThread>
#include <QThreadPool>
#include <QPaintEvent>
#include <QToolButton>
#include <QTreeWidget>

#include <cerrno>

namespace {

// A stand-in generator: writes `linhas` rows into its layout dataset, logs
// the given errors and warnings, and may act (or fail) on the way.
struct Falso {
    QString dataset;
    int linhas = 1;
    QStringList erros;
    QStringList avisos;
    std::function<void(TGeracao &)> durante;
    QString falha; // not empty: raises with this text after starting its file
};

QStringList g_falsos;

void registraFalso(const QString &metodo, const Falso &f)
{
    g_falsos << metodo;
    RegistraGerador(metodo, [metodo, f](TGeracao &g) {
        g.ArqXML = metodo + QStringLiteral(".XML");
        g.VarChavePrimaria.clear();
        if (!g.CRIAR_ARQ())
            return;
        if (f.durante)
            f.durante(g);
        if (!f.falha.isEmpty())
            throw Exception(f.falha);
        ClientDataSet &ds = DMZelbo2016->Reinicia(f.dataset);
        for (int i = 0; i < f.linhas; ++i) {
            ds.Append();
            ds.Fields(0).SetAsString(QString::number(i + 1));
            ds.Post();
        }
        for (const QString &e : f.erros)
            g.Log(e, QStringLiteral("corrigir"), 1);
        for (const QString &a : f.avisos) {
            g.Advertencia = true;
            g.Log(a, QStringLiteral("verificar"), 1);
        }
        g.Fecha_arq(ds.RecordCount(), ds);
    });
}

// Load type through the combo; the file lists are read again (generators
// may have been registered since the window opened).
void escolheCarga(TFrmZelbo2016 *w, int carga)
{
    w->ComboTIPO->setCurrentIndex(carga);
    w->CheckIgnorados->setChecked(false);
    w->CheckIgnorados->setChecked(true);
}

// Only the named files ticked.
void marcaSomente(TFrmZelbo2016 *w, const QStringList &nomes)
{
    w->CheckBoxXML->setChecked(true);
    w->CheckBoxXML->setChecked(false);
    for (int i = 0; i < w->CheckXML->count(); ++i) {
        QListWidgetItem *it = w->CheckXML->item(i);
        if (nomes.contains(Cadeias::NomeDoItem(it->text())) && (it->flags() & Qt::ItemIsEnabled))
            it->setCheckState(Qt::Checked);
    }
}

QStringList itens(const QListWidget *l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i)->text();
    return out;
}

QStringList itens(const QComboBox *c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

QStringList linhasDoArquivo(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("<sem arquivo>")};
    const QString t = QString::fromLatin1(f.readAll());
    QStringList l = t.split(QStringLiteral("\r\n"));
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

// Rows of a data packet file, field by field.
QList<QStringList> linhasDoPacote(const QString &caminho, const QStringList &campos)
{
    ClientDataSet ds;
    ds.LoadFromFile(caminho);
    QList<QStringList> out;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        QStringList l;
        for (const QString &c : campos)
            l << ds.FieldByName(c).AsString().trimmed();
        out << l;
    }
    return out;
}

const QString kMensal = QStringLiteral("CARGA MENSAL (03 - MARÇO)");

using Ajuste = std::function<void(AmbienteGeracao &)>;

// The global thread pool's count at each message a run shows: while the run
// goes on the window's drawing gets a single thread, and the count the pool
// had (five here) comes back however the run ends.
struct FiosDoPool {
    const int original = QThreadPool::globalInstance()->maxThreadCount();
    QList<int> nasMensagens;
    FiosDoPool()
    {
        QThreadPool::globalInstance()->setMaxThreadCount(5);
        MessageService::setAnswerer([this](const MessageRequest &r) {
            nasMensagens << QThreadPool::globalInstance()->maxThreadCount();
            return r.defaultResult;
        });
    }
    ~FiosDoPool() { QThreadPool::globalInstance()->setMaxThreadCount(original); }
    bool umDuranteCincoDepois() const
    {
        return !nasMensagens.isEmpty() && nasMensagens == QList<int>(nasMensagens.size(), 1) &&
               QThreadPool::globalInstance()->maxThreadCount() == 5;
    }
};

// The paint events each widget of a window takes while `contando` is set,
// by object name, and the areas they drew in the window's coordinates.
struct Pinturas : QObject {
    QWidget *janela;
    bool contando = false;
    QMap<QString, int> porNome;
    QMap<QString, QRegion> areas;
    explicit Pinturas(QWidget *j) : janela(j) { qApp->installEventFilter(this); }
    ~Pinturas() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (!contando || e->type() != QEvent::Paint || !o->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(o);
        if (!janela->isAncestorOf(w))
            return false;
        ++porNome[o->objectName()];
        areas[o->objectName()] += static_cast<QPaintEvent *>(e)->region().translated(w->mapTo(janela, QPoint()));
        return false;
    }
};

} // namespace

Q_DECLARE_METATYPE(Ajuste)

class TstZelbo2016 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        MessageService::clearHistory();
        MessageService::setAnswerer([](const MessageRequest &r) { return r.defaultResult; });
        TFrmZelbo2016::EscolhePasta = [](QWidget *, const QString &, const QString &) { return QString(); };
    }

    void cleanup()
    {
        for (const QString &m : g_falsos)
            RemoveGerador(m);
        g_falsos.clear();
        RegistraTodosGeradores();
        TFrmZelbo2016::EscolhePasta = [](QWidget *, const QString &, const QString &) { return QString(); };
        ReportOutput::resetDefaultOutput();
    }

    // The pages by keys alone, as the window opens (the errors' and the
    // developer's pages hidden): on the tabs, reached by Shift+Tab, the
    // arrows turn only to the pages shown and stop at the last one; in the
    // file lists Ctrl+Tab turns to the next page shown, going round, and
    // Ctrl+Shift+Tab back, though the main window's area takes Ctrl+Tab for
    // its own child windows.
    void paginasPeloTeclado()
    {
        AmbienteGeracao amb;
        TFrmZelbo2016 *w = amb.abre();
        QVERIFY(w);
        QApplication::setActiveWindow(w->window());
        QVERIFY(QTest::qWaitForWindowActive(w->window()));
        QTest::mouseClick(w->EdtLocal, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), w->EdtLocal);
        QTabBar *abas = w->PageGeral->tabBar();
        for (int i = 0; i < 20 && QApplication::focusWidget() != abas; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), abas);
        QStringList paginas;
        for (Qt::Key tecla : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Left, Qt::Key_Left}) {
            QTest::keyClick(abas, tecla);
            paginas << w->PageGeral->currentWidget()->objectName();
        }
        QCOMPARE(paginas, (QStringList{"TabEscolha", "TabEscolha", "TabGeracao", "TabGeracao"}));

        paginas.clear();
        const auto ctrlTab = [&](QAbstractItemView *lista, Qt::KeyboardModifiers shift) {
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, QPoint(lista->viewport()->width() / 2, 5));
            QCOMPARE(QApplication::focusWidget(), lista);
            QTest::keyClick(lista, shift ? Qt::Key_Backtab : Qt::Key_Tab, Qt::ControlModifier | shift);
            paginas << w->PageGeral->currentWidget()->objectName();
        };
        ctrlTab(w->LstArqs, Qt::NoModifier);
        ctrlTab(w->CheckXML, Qt::NoModifier);
        ctrlTab(w->LstArqs, Qt::ShiftModifier);
        QCOMPARE(paginas, (QStringList{"TabEscolha", "TabGeracao", "TabEscolha"}));
        QVERIFY(!w->PageGeral->isTabVisible(w->PageGeral->indexOf(w->TabErros)));
        QVERIFY(!w->PageGeral->isTabVisible(w->PageGeral->indexOf(w->TabSQL)));
    }

    // The window opens as the main window's child with its pages, defaults
    // and the load type's controls.
    void abreComoFilho()
    {
        AmbienteGeracao amb;
        QFile::copy(QStringLiteral(QZVQX_SOURCE_DIR "/data/zelbo/VERSAO.XML"),
                    amb.dir.root() + QStringLiteral("LOG_ERROS.XML"));
        TFrmZelbo2016 *w = amb.abre();
        QVERIFY(w);
        QCOMPARE(FrmZelbo2016, w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Gerador XML (Zelbo)"));
        QVERIFY(amb.principal->Mdi()->subWindowList().first()->isMaximized());
        // The log of an earlier run is gone when the window opens.
        QVERIFY(!QFile::exists(amb.dir.root() + QStringLiteral("LOG_ERROS.XML")));

        QCOMPARE(w->PageGeral->count(), 4);
        QCOMPARE(w->PageGeral->currentWidget(), w->TabGeracao);
        QVERIFY(!w->PageGeral->isTabVisible(w->PageGeral->indexOf(w->TabErros)));
        QVERIFY(!w->PageGeral->isTabVisible(w->PageGeral->indexOf(w->TabSQL)));
        QVERIFY(w->PageGeral->isTabVisible(w->PageGeral->indexOf(w->TabEscolha)));
        for (const char *nome : {"ComboTIPO", "CbMes", "EdDtTemp", "BtnLicitacao", "cbent", "EdtLocal", "BtnAbre",
                                 "CkReg", "CheckData31", "CheckAssinatura", "CheckFonteRecurso", "CheckIgnoraRecDes",
                                 "CheckFazComErros", "ComboRecNov", "BtnConfirma", "BtnFechar", "CheckXML",
                                 "CheckBoxXML", "CheckIgnorados", "CheckOrcamento", "CheckInicial", "CheckMensal",
                                 "CheckTempestivo", "LstArqs", "ProgTotal", "ProgParcial", "DBGrid1", "ComboFiltroErro",
                                 "ComboXML", "Memo3", "RzBitBtn1", "LabInfoErro", "Memo1"})
            QVERIFY2(w->findChild<QWidget *>(QLatin1String(nome)), nome);

        QCOMPARE(itens(w->cbent), QStringList({QStringLiteral("0001 - PREFEITURA MUNICIPAL DE SÃO JOSÉ DO VORLANDA"),
                                               QStringLiteral("0002 - CÂMARA MUNICIPAL DE SÃO JOSÉ DO VORLANDA"),
                                               QStringLiteral("0003 - SERVIÇO AUTÔNOMO DE ÁGUA E ESGOTO - SAAE"),
                                               QStringLiteral("0004 - FUNDO MUNICIPAL DE PREVIDÊNCIA SOCIAL"),
                                               QStringLiteral("0010 - FUNDO MUNICIPAL DE SAÚDE")}));
        QCOMPARE(w->cbent->currentIndex(), 0);
        QCOMPARE(itens(w->ComboTIPO), Cadeias::NomesCargas());
        QCOMPARE(w->ComboTIPO->currentIndex(), int(Cadeias::CargaMensal));
        QCOMPARE(w->CbMes->currentText(), QStringLiteral("01 - JANEIRO"));
        QVERIFY(w->CbMes->isEnabled());
        QVERIFY(!w->EdDtTemp->isVisible());
        QVERIFY(!w->BtnLicitacao->isEnabled());
        QVERIFY(w->CheckData31->isChecked() && w->CheckAssinatura->isChecked() && w->CheckFonteRecurso->isChecked());
        QVERIFY(!w->CkReg->isChecked());
        QVERIFY(w->CheckIgnoraRecDes->isChecked() && !w->CheckIgnoraRecDes->isVisible());
        QVERIFY(!w->CheckFazComErros->isChecked() && !w->CheckFazComErros->isVisible());

        w->ComboTIPO->setCurrentIndex(Cadeias::EnvioImediato);
        QVERIFY(w->EdDtTemp->isVisible());
        QCOMPARE(w->LabReferencia->text(), QStringLiteral("Data de Referência"));
        QVERIFY(w->BtnLicitacao->isEnabled());
        QCOMPARE(w->CbMes->currentIndex(), -1);
        QVERIFY(!w->CbMes->isEnabled());
        w->ComboTIPO->setCurrentIndex(Cadeias::CargaMensal);
        QCOMPARE(w->CbMes->currentIndex(), 0);
        QCOMPARE(w->LabReferencia->text(), QStringLiteral("Mês de Referência"));
        QVERIFY(!w->EdDtTemp->isVisible());
    }

    // Each load type offers the files of its chain that have a generator;
    // the vetoed and payroll items never take a tick.
    void listasDeArquivos()
    {
        AmbienteGeracao amb;
        TFrmZelbo2016 *w = amb.abre();
        for (int carga = 0; carga < Cadeias::QuantidadeCargas; ++carga) {
            escolheCarga(w, carga);
            QCOMPARE(itens(w->CheckXML), Cadeias::Itens(carga));
            int bloqueados = 0;
            for (int i = 0; i < w->CheckXML->count(); ++i) {
                const QListWidgetItem *it = w->CheckXML->item(i);
                const bool bloqueado = Cadeias::ItemBloqueado(it->text());
                bloqueados += bloqueado ? 1 : 0;
                QCOMPARE(bool(it->flags() & Qt::ItemIsEnabled), !bloqueado);
                QCOMPARE(it->checkState(), bloqueado ? Qt::Unchecked : Qt::Checked);
            }
            // Hiding the ignored items and showing them again.
            const int total = w->CheckXML->count();
            w->CheckIgnorados->setChecked(false);
            QCOMPARE(w->CheckXML->count(), total - bloqueados);
            for (const QString &t : itens(w->CheckXML))
                QVERIFY(!Cadeias::ItemBloqueado(t));
            w->CheckBoxXML->setChecked(false);
            w->CheckIgnorados->setChecked(true);
            QCOMPARE(w->CheckXML->count(), total);
            for (int i = 0; i < w->CheckXML->count(); ++i)
                QCOMPARE(w->CheckXML->item(i)->checkState(), Qt::Unchecked);
            w->CheckBoxXML->setChecked(true);
        }
        // The payroll items of the monthly list are there, blocked.
        escolheCarga(w, Cadeias::CargaMensal);
        QVERIFY(itens(w->CheckXML).contains(QStringLiteral("TITULO")));
        QVERIFY(itens(w->CheckXML).contains(QStringLiteral("RECIBO_PAGTO (Folha Pagto.)")));
        QVERIFY(itens(w->CheckXML).contains(QStringLiteral("OBRA (Vetado)")));
        QCOMPARE(itens(w->CheckMensal), Cadeias::Itens(Cadeias::CargaMensal));
    }

    // Folder button, developer keys and the error-note switch.
    void botoesETeclas()
    {
        AmbienteGeracao amb;
        TFrmZelbo2016 *w = amb.abre();
        QStringList pedidos;
        QString resposta;
        TFrmZelbo2016::EscolhePasta = [&](QWidget *, const QString &titulo, const QString &inicial) {
            pedidos << titulo + QLatin1Char('|') + inicial;
            return resposta;
        };
        resposta = amb.saida;
        w->BtnAbre->click();
        QCOMPARE(w->EdtLocal->text(), amb.saida + QLatin1Char('/'));
        QCOMPARE(pedidos.last(), QStringLiteral("Selecione onde o Arquivo será Gerado|"));
        resposta = QStringLiteral("/");
        w->BtnAbre->click();
        QCOMPARE(w->EdtLocal->text(), QStringLiteral("/"));
        resposta.clear();
        w->BtnAbre->click();
        QCOMPARE(w->EdtLocal->text(), QStringLiteral("/"));
        QCOMPARE(pedidos.last(), QStringLiteral("Selecione onde o Arquivo será Gerado|/"));

        // Ctrl+F10 shows and hides the diary-date option.
        const bool visivel = w->CheckData31->isVisible();
        QTest::keyClick(w->ComboTIPO, Qt::Key_F10, Qt::ControlModifier);
        QCOMPARE(w->CheckData31->isVisible(), !visivel);
        QTest::keyClick(w->EdtLocal, Qt::Key_F10, Qt::ControlModifier);
        QCOMPARE(w->CheckData31->isVisible(), visivel);

        // Ctrl+F11 without the access code does nothing.
        DM->AbreDesenv = false;
        QTest::keyClick(w->ComboTIPO, Qt::Key_F11, Qt::ControlModifier);
        QVERIFY(!w->PageGeral->isTabVisible(w->PageGeral->indexOf(w->TabSQL)));
        QVERIFY(!FazDEBUG);
        QVERIFY(w->CheckFonteRecurso->isChecked());
        // With it, the developer options.
        DM->AbreDesenv = true;
        QTest::keyClick(w->ComboTIPO, Qt::Key_F11, Qt::ControlModifier);
        DM->AbreDesenv = false;
        QVERIFY(w->PageGeral->isTabVisible(w->PageGeral->indexOf(w->TabSQL)));
        QVERIFY(FazDEBUG);
        QVERIFY(w->ComboRecNov->isVisible());
        QVERIFY(w->CheckFazComErros->isVisible() && w->CheckFazComErros->isChecked());
        QVERIFY(!w->CheckFonteRecurso->isChecked());
        QVERIFY(w->LabErroIgnorado->isVisible());
        QVERIFY(w->EdtLocal->text().contains(QStringLiteral("QX - ZELBO")));
        QVERIFY(QFileInfo(w->EdtLocal->text()).isDir());
        w->PageGeral->setCurrentWidget(w->TabErros);
        QVERIFY(!w->LabInfoErro->isVisibleTo(w->TabErros));
        w->CheckFazComErros->setChecked(false);
        QVERIFY(w->LabInfoErro->isVisibleTo(w->TabErros));

        // The old revenue forecast is what "PREVISAO_RECEITA" then stands for.
        QCOMPARE(Cadeias::MetodoDoItem(QStringLiteral("PREVISAO_RECEITA"), w->ComboRecNov->currentIndex() != 1),
                 QStringLiteral("PREVISAO_RECEITA_NOVO"));
        w->ComboRecNov->setCurrentIndex(1);
        QCOMPARE(Cadeias::MetodoDoItem(QStringLiteral("PREVISAO_RECEITA"), w->ComboRecNov->currentIndex() != 1),
                 QStringLiteral("PREVISAO_RECEITA"));
    }

    // The settings go to "QZVQXPARAM.INI" when the window closes and come
    // back when it opens again.
    void configuracoesIdaEVolta()
    {
        AmbienteGeracao amb;
        {
            IniFile ini(amb.iniDados());
            ini.WriteString(QStringLiteral("QZVQX"), QStringLiteral("DATAMOVDIARIO"), QStringLiteral("FINAL"));
        }
        TFrmZelbo2016 *w = amb.abre();
        QCOMPARE(TipoDataMov, QStringLiteral("FINAL"));
        w->ComboTIPO->setCurrentIndex(Cadeias::CargaMensal);
        w->CbMes->setCurrentIndex(4);
        w->cbent->setCurrentIndex(1);
        w->EdtLocal->setText(amb.saida);
        w->EdDtTemp->setText(QStringLiteral("05/08/2016"));
        w->CheckData31->setChecked(false);
        amb.principal->Sair(); // closes the child window
        QVERIFY(amb.principal->FilhoAtivo() == nullptr);

        IniFile ini(amb.iniDados());
        const QString s = QStringLiteral("QZVQX");
        QCOMPARE(ini.ReadString(s, QStringLiteral("CAMINHO"), {}), amb.saida);
        QCOMPARE(ini.ReadInteger(s, QStringLiteral("TIPOARQUIVO"), -9), 2);
        QCOMPARE(ini.ReadBool(s, QStringLiteral("CHECKDATA_31"), true), false);
        QCOMPARE(ini.ReadString(s, QStringLiteral("DATATEMPESTIVO"), {}), QStringLiteral("05/08/2016"));
        QCOMPARE(ini.ReadInteger(s, QStringLiteral("REFERENCIA"), -9), 4);
        QCOMPARE(ini.ReadInteger(s, QStringLiteral("ENTIDADE"), -9), 1);
        QCOMPARE(ini.ReadString(s, QStringLiteral("CAMINHOVISUAL"), {}),
                 amb.saida + QStringLiteral("/CARGA MENSAL (05 - MAIO)\\"));
        QCOMPARE(ini.ReadString(s, QStringLiteral("DATAMOVDIARIO"), {}), QStringLiteral("FINAL"));

        w = amb.abre();
        QCOMPARE(w->ComboTIPO->currentIndex(), int(Cadeias::CargaMensal));
        QCOMPARE(w->CbMes->currentText(), QStringLiteral("05 - MAIO"));
        QCOMPARE(w->cbent->currentIndex(), 1);
        QCOMPARE(w->EdtLocal->text(), amb.saida);
        QCOMPARE(w->EdDtTemp->text(), QStringLiteral("05/08/2016"));
        QVERIFY(!w->CheckData31->isChecked());

        // An entity beyond the list leaves the combo empty, and the run
        // refuses.
        amb.principal->Sair();
        ini.WriteInteger(s, QStringLiteral("ENTIDADE"), 7);
        w = amb.abre();
        QCOMPARE(w->cbent->currentIndex(), -1);
        MessageService::clearHistory();
        w->BtnConfirma->click();
        QCOMPARE(mensagens(), QStringList({QStringLiteral("Selecione a Entidade!")}));
        QVERIFY(arquivosEm(amb.saida).isEmpty());
    }

    // A monthly load for March: its own folder (even for a folder typed
    // without a closing separator), the files chosen, a digest list that
    // matches them, the log, the repairs and the summary.
    void cargaMensalDeMarco()
    {
        AmbienteGeracao amb;
        TFrmZelbo2016 *w = amb.abre();
        registraFalso(QStringLiteral("ADIANTAMENTO"), {QStringLiteral("Adiantamento"), 3, {}, {}, {}, {}});
        registraFalso(QStringLiteral("AGENCIA"), {QStringLiteral("Agencia"), 2, {}, {}, {}, {}});
        escolheCarga(w, Cadeias::CargaMensal);
        w->CbMes->setCurrentIndex(2);
        w->EdtLocal->setText(amb.saida);
        w->CkReg->setChecked(true);
        marcaSomente(w, {QStringLiteral("ADIANTAMENTO"), QStringLiteral("AGENCIA"),
                         QStringLiteral("PESSOAL_CONTRATO_EFETIVADO"), QStringLiteral("TITULO")});
        QCOMPARE(amb.valor(QStringLiteral("SELECT COUNT(*) FROM QZVQX_DOCDIVERSOS WHERE DD_NUMERO = '00000000001/2016'")).toInt(), 2);
        const FiosDoPool pool;

        w->BtnConfirma->click();

        QCOMPARE(mensagens(), QStringList({QStringLiteral("Arquivos Gerados com Sucesso!")}));
        QVERIFY(pool.umDuranteCincoDepois());
        QCOMPARE(MessageService::history().back().caption, QStringLiteral("OK"));
        QCOMPARE(w->Geracao().Mes(), QStringLiteral("03"));
        QCOMPARE(w->Geracao().Dia(), QStringLiteral("31"));
        QCOMPARE(w->Geracao().Bimestre(), QStringLiteral("02"));
        const QString pasta = amb.saida + QLatin1Char('/') + kMensal + QLatin1Char('/');
        const QStringList arquivos = arquivosEm(amb.saida);
        QCOMPARE(arquivos, QStringList({kMensal + QStringLiteral("/ADIANTAMENTO.XML"),
                                        kMensal + QStringLiteral("/AGENCIA.XML"),
                                        kMensal + QStringLiteral("/HASH_ARQUIVOS_XMLS.TXT"),
                                        kMensal + QStringLiteral("/PESSOAL_CONTRATO_EFETIVADO.XML")}));
        QStringList esperadas;
        for (const QString &f : arquivosEm(pasta, {QStringLiteral("*.XML")}))
            esperadas << f + QLatin1Char(';') + md5DoArquivo(pasta + f);
        esperadas.sort();
        QCOMPARE(linhasDoArquivo(pasta + QStringLiteral("HASH_ARQUIVOS_XMLS.TXT")), esperadas);

        // The list shows the files made; the ticked TITULO made nothing.
        QCOMPARE(w->LstArqs->topLevelItemCount(), 3);
        QCOMPARE(w->LstArqs->topLevelItem(0)->text(0), QStringLiteral("ADIANTAMENTO.XML"));
        QCOMPARE(w->LstArqs->topLevelItem(0)->text(2), QStringLiteral("3"));
        QCOMPARE(TFrmZelbo2016::ImagemDaLinha(w->LstArqs->topLevelItem(0)), 1);
        QCOMPARE(w->LstArqs->topLevelItem(2)->text(0), QStringLiteral("PESSOAL_CONTRATO_EFETIVADO.XML"));
        QCOMPARE(TFrmZelbo2016::ImagemDaLinha(w->LstArqs->topLevelItem(2)), 2);
        QCOMPARE(w->ProgTotal->value(), w->ProgTotal->maximum());
        QVERIFY(!w->PageGeral->isTabVisible(w->PageGeral->indexOf(w->TabErros)));
        QCOMPARE(w->BtnFechar->text(), QStringLiteral("Fechar"));
        QVERIFY(!w->EmExecucao() && !w->Geracao().EmExecucao());

        // The log of the run (empty) beside the program, the repairs, the
        // last folder in the settings.
        QVERIFY(linhasDoPacote(amb.dir.root() + QStringLiteral("LOG_ERROS.XML"), {QStringLiteral("STATUS")}).isEmpty());
        QCOMPARE(amb.valor(QStringLiteral("SELECT QZVQX_CONTA FROM CADCLI")).toString(), QStringLiteral("C"));
        QCOMPARE(amb.valor(QStringLiteral("SELECT COUNT(*) FROM QZVQX_DOCDIVERSOS WHERE DD_NUMERO = '00000000001/2016'")).toInt(), 1);
        IniFile ini(amb.iniDados());
        QCOMPARE(ini.ReadString(QStringLiteral("QZVQX"), QStringLiteral("ULTIMOCAMINHOGERADO"), {}),
                 amb.saida + QStringLiteral("/CARGA MENSAL (03 - MARÇO)\\"));
        QVERIFY(!DM->Conexao.InTransaction());
    }

    // Every load type writes into its own folder, with its period.
    void cadaCargaEmSuaPasta_data()
    {
        QTest::addColumn<int>("carga");
        QTest::addColumn<QString>("pasta");
        QTest::addColumn<QString>("periodo"); // Mes|Dia|Bimestre|DTemp
        QTest::newRow("planejamento") << 0 << QStringLiteral("PEÇAS DE PLANEJAMENTO") << QStringLiteral("00|00|01|");
        QTest::newRow("inicial") << 1 << QStringLiteral("CARGA INICIAL") << QStringLiteral("99|99|99|");
        QTest::newRow("mensal") << 2 << QStringLiteral("CARGA MENSAL (11 - NOVEMBRO)") << QStringLiteral("11|30|06|");
        QTest::newRow("julgamento") << 3 << QStringLiteral("CARGA ESPECIAL DE JULGAMENTO DAS CONTAS")
                                    << QStringLiteral("99|99|99|");
        QTest::newRow("governo") << 4 << QStringLiteral("CARGA ESPECIAL DE CONTAS DE GOVERNO")
                                 << QStringLiteral("20|99|99|");
        QTest::newRow("ppa") << 5 << QStringLiteral("CARGA ESPECIAL DO PPA") << QStringLiteral("21|99|99|");
        QTest::newRow("ldo") << 6 << QStringLiteral("CARGA ESPECIAL DA LDO") << QStringLiteral("22|99|99|");
        QTest::newRow("loa") << 7 << QStringLiteral("CARGA ESPECIAL DA LOA") << QStringLiteral("23|99|99|");
        QTest::newRow("envio imediato") << 8 << QStringLiteral("CARGA DE ENVIO IMEDIATO")
                                        << QStringLiteral("08||04|05.08.2016");
    }
    void cadaCargaEmSuaPasta()
    {
        QFETCH(int, carga);
        QFETCH(QString, pasta);
        QFETCH(QString, periodo);
        AmbienteGeracao amb;
        TFrmZelbo2016 *w = amb.abre();
        escolheCarga(w, carga);
        if (carga == Cadeias::CargaMensal)
            w->CbMes->setCurrentIndex(10);
        w->EdDtTemp->setText(QStringLiteral("05/08/2016"));
        w->EdtLocal->setText(amb.saida + QLatin1Char('/'));
        w->CheckBoxXML->setChecked(false); // the chain runs, no file is chosen

        w->BtnConfirma->click();

        QCOMPARE(mensagens(), QStringList({QStringLiteral("Arquivos Gerados com Sucesso!")}));
        QCOMPARE(arquivosEm(amb.saida), QStringList({pasta + QStringLiteral("/HASH_ARQUIVOS_XMLS.TXT")}));
        QCOMPARE(QFileInfo(amb.saida + QLatin1Char('/') + pasta + QStringLiteral("/HASH_ARQUIVOS_XMLS.TXT")).size(), 0);
        const QStringList p = periodo.split(QLatin1Char('|'));
        QCOMPARE(w->Geracao().Mes(), p[0]);
        if (carga != Cadeias::EnvioImediato)
            QCOMPARE(w->Geracao().Dia(), p[1]);
        QCOMPARE(w->Geracao().Bimestre(), p[2]);
        QCOMPARE(w->Geracao().DTemp(), p[3]);
        QCOMPARE(w->Geracao().TipoPasta(), Cadeias::NomesCargas().at(carga));
        QCOMPARE(w->ProgTotal->value(), w->ProgTotal->maximum());
    }

    // One card whose resource source differs between budget and execution
    // (or a source code missing from the court tables) stops the chain with
    // one error row; nothing is written.
    void fonteDeRecurso_data()
    {
        QTest::addColumn<QString>("ajuste");
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QString>("descricao");
        QTest::newRow("orçamento x execução")
            << QStringLiteral("UPDATE DESDIS SET FONCODIGO = '01', FONRO = '101000' WHERE FICHA = 1")
            << QStringLiteral("FONTE DE RECURSO")
            << QStringLiteral("A Fonte de Recurso \"(0.1.00.100000)\" da Ficha de DESPESA no Orçamento está diferente "
                              "da execução (Contas). Ficha: \"1\"");
        QTest::newRow("tabela do tribunal")
            << QStringLiteral("UPDATE DESCON_DETALHE SET FONRO = '777777' WHERE CONTA = 1 AND FONRO = '101000'")
            << QStringLiteral("TODOS")
            << QStringLiteral("O CODIGO (777777) da Fonte de Recurso não foi encontrado nas Tabela de Bancos do "
                              "Zelbo. Conta Corrente: 12345-6");
        QTest::newRow("grupo vazio")
            << QStringLiteral("UPDATE DESORC SET FONGRUPO = NULL WHERE FICHA = 2; "
                              "UPDATE DESDIS SET FONGRUPO = NULL WHERE FICHA = 2")
            << QStringLiteral("TODOS")
            << QStringLiteral("O GRUPO da Fonte de Recurso não foi informado. Ficha de DESPESA no Contas: 2");
    }
    void fonteDeRecurso()
    {
        QFETCH(QString, ajuste);
        QFETCH(QString, arquivo);
        QFETCH(QString, descricao);
        AmbienteGeracao amb;
        for (const QString &s : ajuste.split(QStringLiteral("; ")))
            amb.sql(s);
        TFrmZelbo2016 *w = amb.abre();
        registraFalso(QStringLiteral("ADIANTAMENTO"), {QStringLiteral("Adiantamento"), 1, {}, {}, {}, {}});
        escolheCarga(w, Cadeias::CargaMensal);
        w->EdtLocal->setText(amb.saida);
        marcaSomente(w, {QStringLiteral("ADIANTAMENTO")});

        w->BtnConfirma->click();

        QList<QStringList> linhas;
        ClientDataSet &log = DM->CdsLog;
        log.SetFiltered(false);
        for (log.First(); !log.Eof(); log.Next())
            linhas << QStringList({log.FieldByName(QStringLiteral("STATUS")).AsString().trimmed(),
                                   log.FieldByName(QStringLiteral("ARQUIVO")).AsString().trimmed(),
                                   log.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed(),
                                   log.FieldByName(QStringLiteral("REGISTRO")).AsString()});
        // The test's own edit may bring a second, dependent row; the one
        // under test is there once.
        const QStringList esperada = {QStringLiteral("ERRO"), arquivo, descricao, QStringLiteral("0")};
        QVERIFY2(linhas.count(esperada) == 1, qPrintable(QStringList([&] {
                     QStringList t;
                     for (const QStringList &l : linhas)
                         t << l.join(QLatin1Char('|'));
                     return t;
                 }()).join(QStringLiteral(" // "))));
        QCOMPARE(w->Geracao().ErrosGeral, int(linhas.size())); // each error counted once
        QCOMPARE(w->LabContaErros->text(), linhas.size() == 1 ? QStringLiteral("1 Erro Encontrado.")
                                                              : QStringLiteral("%1 Erros Encontrados.").arg(linhas.size()));
        QVERIFY(arquivosEm(amb.saida, {QStringLiteral("*.XML"), QStringLiteral("*.TXT")}).isEmpty());
        QCOMPARE(MessageService::history().back().caption, QStringLiteral("ERRO"));
        QVERIFY(MessageService::history().back().text.startsWith(QStringLiteral("Existem Arquivos Gerados com Erro!")));
        QCOMPARE(w->PageGeral->currentWidget(), w->TabErros);
        QCOMPARE(linhasDoPacote(amb.dir.root() + QStringLiteral("LOG_ERROS.XML"), {QStringLiteral("DESCRICAO")}).size(),
                 linhas.size());
        QCOMPARE(w->LstArqs->topLevelItemCount(), 0);
    }

    // With the focus in the folder box, the wheel over the load type, the
    // month and the entity changes none of them; the combo with the focus
    // still changes by the keyboard.
    void rodaNaoMudaEscolhas()
    {
        AmbienteGeracao amb;
        TFrmZelbo2016 *w = amb.abre();
        escolheCarga(w, Cadeias::CargaMensal);
        w->CbMes->setCurrentIndex(2);
        w->cbent->setCurrentIndex(0);
        QApplication::setActiveWindow(amb.principal.get());
        QVERIFY(QTest::qWaitForWindowActive(amb.principal.get()));
        w->EdtLocal->setFocus();
        const auto escolhas = [w] {
            return QStringList{w->ComboTIPO->currentText(), w->CbMes->currentText(), w->cbent->currentText()};
        };
        const QStringList antes = escolhas();
        for (QWidget *c : std::initializer_list<QWidget *>{w->ComboTIPO, w->CbMes, w->cbent}) {
            rodaSobre(c, -1);
            rodaSobre(c, 1);
            rodaSobre(c, -2);
        }
        QCOMPARE(escolhas(), antes);
        QCOMPARE(QApplication::focusWidget(), w->EdtLocal);
        w->CbMes->setFocus();
        QTest::keyClick(w->CbMes, Qt::Key_Down);
        QCOMPARE(w->CbMes->currentIndex(), 3);
    }

    // The reference date typed over the one shown, reached by Tab, is read
    // as the date box reads it: a date shorter than a whole one is refused
    // by its name with the focus on it; nothing runs and the settings keep
    // the date they had.
    void dataDeReferenciaDigitada()
    {
        AmbienteGeracao amb;
        {
            IniFile ini(amb.iniDados());
            ini.WriteString(QStringLiteral("QZVQX"), QStringLiteral("DATATEMPESTIVO"), QStringLiteral("22/01/2016"));
            ini.WriteString(QStringLiteral("QZVQX"), QStringLiteral("CAMINHO"), amb.saida);
        }
        TFrmZelbo2016 *w = amb.abre();
        escolheCarga(w, Cadeias::EnvioImediato);
        QApplication::setActiveWindow(amb.principal.get());
        QVERIFY(QTest::qWaitForWindowActive(amb.principal.get()));
        QCOMPARE(w->EdDtTemp->text(), QStringLiteral("22/01/2016"));
        w->EdDtTemp->setFocus();
        QTest::keyClick(w->EdDtTemp, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(QApplication::focusWidget() != w->EdDtTemp);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w->EdDtTemp);
        QTest::keyClicks(w->EdDtTemp, QStringLiteral("15/03/16"));
        QCOMPARE(w->EdDtTemp->text(), QStringLiteral("15/03/16  "));
        MessageService::clearHistory();
        QTest::mouseClick(w->BtnConfirma, Qt::LeftButton);
        QCOMPARE(mensagens(), QStringList{QStringLiteral("Data Inválida no Campo Data de Referência!!!")});
        QCOMPARE(amb.principal->focusWidget(), w->EdDtTemp);
        QVERIFY(arquivosEm(amb.saida).isEmpty());
        IniFile ini(amb.iniDados());
        QCOMPARE(ini.ReadString(QStringLiteral("QZVQX"), QStringLiteral("DATATEMPESTIVO"), {}),
                 QStringLiteral("22/01/2016"));
    }

    // What refuses a run before its first file: nothing is written.
    void recusasAntesDosArquivos_data()
    {
        QTest::addColumn<Ajuste>("ajuste");
        QTest::addColumn<int>("carga");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("mensagem");

        QTest::newRow("abertura desbalanceada")
            << Ajuste([](AmbienteGeracao &a) {
                   a.sql(QStringLiteral("UPDATE CONDIA_QZV SET DEBIT = DEBIT + 10 WHERE SEQUENCIA = (SELECT MIN("
                                        "SEQUENCIA) FROM CONDIA_QZV WHERE IE = 1 AND DEBIT > 0)"));
               })
            << 1 << QString()
            << QStringLiteral("Totais de Débito e Crédito da Abertura do Diário Zelbo não confere!!!\rEntre no Diário "
                              "Zelbo > Lançamento Inicial > Manutenção e verfifique!!!");
        QTest::newRow("data do envio imediato vazia")
            << Ajuste() << 8 << QString() << QStringLiteral("Informe a Data de Referência dos Tempestivos!!!");
        QTest::newRow("data do envio imediato zerada")
            << Ajuste() << 8 << QStringLiteral("00/00/0000")
            << QStringLiteral("Informe a Data de Referência dos Tempestivos!!!");
        QTest::newRow("data do envio imediato inexistente")
            << Ajuste() << 8 << QStringLiteral("31/02/2016")
            << QStringLiteral("Data Inválida no Campo Data de Referência!!!");
        QTest::newRow("data do envio imediato de ano curto")
            << Ajuste() << 8 << QStringLiteral("15/03/16  ")
            << QStringLiteral("Data Inválida no Campo Data de Referência!!!");
        QTest::newRow("evento de julho")
            << Ajuste([](AmbienteGeracao &a) {
                   a.sql(QStringLiteral("INSERT INTO CONDIA_QZV (SEQUENCIA, UG, DATAE, IE, EVENTO, DEBIT, CREDI, BALCO) "
                                        "VALUES (990001, 1, '2016-07-10', 5, '02.R.99.03', 0, 0, '11111010100')"));
               })
            << 0 << QString()
            << QStringLiteral("Atualize os eventos contabeis para a vrs. 8.21.0.572 e efetue novamente o lançamento "
                              "de rotina para o mês de referencia!!!");
        QTest::newRow("restos a pagar sem unidade")
            << Ajuste([](AmbienteGeracao &a) {
                   a.sql(QStringLiteral("UPDATE DESPES SET CODLO_ANT = NULL WHERE FICHA = 7"));
               })
            << 2 << QString()
            << QStringLiteral("Existem Empenhos de Restos à Pagar sem a Unidade/Executora ou Orçamentária do "
                              "Exercício Anterior!!!\r\rEmpenhos => ");
        QTest::newRow("pagamento sem rateio")
            << Ajuste([](AmbienteGeracao &a) {
                   a.sql(QStringLiteral("INSERT INTO ORDPAG (ORDPG, DATAE, DTPAG, VALOR, COMP) VALUES (990001, "
                                        "'2016-01-05', '2016-01-06', 10, 'S')"));
               })
            << 2 << QString() << QStringLiteral("Foram encontrados alguns pagamentos sem especificação do empenho!");
        QTest::newRow("nível de detalhamento")
            << Ajuste([](AmbienteGeracao &a) { a.sql(QStringLiteral("UPDATE CADCLI SET QZVQX_NIVELDETALHA = NULL")); })
            << 2 << QString() << QStringLiteral("Nivel de Detalhamento não informado!\rEntre no menu \"Configurações > "
                                                "Gerais\" e informe!!!");
        QTest::newRow("pasta inexistente")
            << Ajuste([](AmbienteGeracao &a) { QDir(a.saida).removeRecursively(); }) << 2 << QString()
            << QStringLiteral("Local onde o Arquivo será gerado Inexistente!");
    }
    void recusasAntesDosArquivos()
    {
        QFETCH(Ajuste, ajuste);
        QFETCH(int, carga);
        QFETCH(QString, data);
        QFETCH(QString, mensagem);
        AmbienteGeracao amb;
        if (ajuste)
            ajuste(amb);
        TFrmZelbo2016 *w = amb.abre();
        int escolhas = 0;
        TFrmZelbo2016::EscolhePasta = [&](QWidget *, const QString &, const QString &) {
            ++escolhas;
            return QString();
        };
        escolheCarga(w, carga);
        w->EdDtTemp->setText(data);
        w->EdtLocal->setText(amb.saida);
        QDir().mkpath(amb.dir.root() + QStringLiteral("outra"));

        w->BtnConfirma->click();

        QVERIFY2(mostrou(mensagem), qPrintable(mensagens().join(QStringLiteral(" / "))));
        QVERIFY(!mostrou(QStringLiteral("Sucesso")));
        QVERIFY(arquivosEm(amb.dir.root(), {QStringLiteral("*.XML")}).filter(QStringLiteral("saida")).isEmpty());
        QCOMPARE(escolhas, mensagem.startsWith(QStringLiteral("Local onde")) ? 1 : 0);
        QVERIFY(!w->EmExecucao() && !w->Geracao().EmExecucao());
        QVERIFY(w->BtnConfirma->isEnabled());
        QCOMPARE(w->BtnFechar->text(), QStringLiteral("Fechar"));
        QVERIFY(!DM->Conexao.InTransaction());
        if (mensagem.startsWith(QStringLiteral("Atualize")))
            QCOMPARE(amb.valor(QStringLiteral("SELECT QZVQX_CONTA FROM CADCLI")).toString(), QStringLiteral("R"));
    }

    // While the files are written the window draws what changed and nothing
    // else: the file's line, its bar, the list; no status line or bar
    // change makes the window measure and draw itself whole again, and the
    // controls of the choices, which show nothing new, are not drawn.
    void desenhaSoOQueMuda()
    {
        AmbienteGeracao amb;
        TFrmZelbo2016 *w = amb.abre();
        Pinturas pinturas(w);
        // Each file takes half a second over its rows, so that the window is
        // served several times meanwhile.
        const auto lento = [&pinturas](bool comeca, bool termina) {
            return [&pinturas, comeca, termina](TGeracao &g) {
                if (comeca)
                    pinturas.contando = true;
                g.DefineProgressoParcial(100);
                for (int i = 0; i < 100; ++i) {
                    QThread::msleep(5);
                    g.PassoParcial();
                    g.MostraTextoParcial(QStringLiteral("Gravando o Arquivo => %1 (%2)").arg(g.ArqXML).arg(i));
                }
                if (termina)
                    pinturas.contando = false;
            };
        };
        registraFalso(QStringLiteral("ADIANTAMENTO"), {QStringLiteral("Adiantamento"), 3, {}, {}, lento(true, false), {}});
        registraFalso(QStringLiteral("AGENCIA"), {QStringLiteral("Agencia"), 2, {}, {}, lento(false, false), {}});
        registraFalso(QStringLiteral("ALMOXARIFADO"), {QStringLiteral("Almoxarifado"), 1, {}, {}, lento(false, true), {}});
        escolheCarga(w, Cadeias::CargaMensal);
        w->CbMes->setCurrentIndex(2);
        w->EdtLocal->setText(amb.saida);
        marcaSomente(w, {QStringLiteral("ADIANTAMENTO"), QStringLiteral("AGENCIA"), QStringLiteral("ALMOXARIFADO")});

        w->BtnConfirma->click();

        QCOMPARE(mensagens(), QStringList({QStringLiteral("Arquivos Gerados com Sucesso!")}));
        QVERIFY(pinturas.porNome.value(QStringLiteral("LabParcial")) >= 3);
        for (const char *parado : {"LabTitulo", "EdtLocal", "BtnAbre", "cbent", "ComboTIPO", "PnlLegenda", "PnlOpcoes",
                                   "CheckXML", "LabTotal"})
            QVERIFY2(!pinturas.porNome.contains(QLatin1String(parado)),
                     qPrintable(QStringLiteral("%1 drawn %2 times").arg(QLatin1String(parado))
                                    .arg(pinturas.porNome.value(QLatin1String(parado)))));
        // The window and the pages behind the lines draw only under what
        // changed: under a line without a background of its own.
        QRegion mudam;
        for (QWidget *m : std::initializer_list<QWidget *>{w->LabParcial, w->LabTotal, w->LabContaErros,
                                                           w->LabErroIgnorado, w->LabContaDuplicada, w->LabContaMov,
                                                           w->ProgParcial, w->ProgTotal, w->LstArqs})
            mudam += QRect(m->mapTo(w, QPoint()), m->size());
        for (const char *fundo : {"FrmZelbo2016", "PageGeral", "qt_tabwidget_stackedwidget", "TabGeracao"}) {
            const QRegion fora = pinturas.areas.value(QLatin1String(fundo)) - mudam;
            QVERIFY2(fora.isEmpty(), qPrintable(QStringLiteral("%1 drawn outside the changing lines, at %2,%3 %4x%5")
                                                    .arg(QLatin1String(fundo))
                                                    .arg(fora.boundingRect().x())
                                                    .arg(fora.boundingRect().y())
                                                    .arg(fora.boundingRect().width())
                                                    .arg(fora.boundingRect().height())));
        }
        // What the lines and bars show at the end is the run's last state.
        QCOMPARE(w->LabParcial->text(), QStringLiteral("Finalizado o Arquivo => ALMOXARIFADO.XML"));
        QCOMPARE(w->ProgTotal->value(), w->ProgTotal->maximum());
        QCOMPARE(w->ProgParcial->value(), w->ProgParcial->maximum());
    }

    // The statements of a run wait while the SQL page is hidden and are all
    // there, in order, once it is shown.
    void ecoSQLNaPaginaVisivel()
    {
        AmbienteGeracao amb;
        TFrmZelbo2016 *w = amb.abre();
        w->PageGeral->setTabVisible(w->PageGeral->indexOf(w->TabSQL), true);
        QString naCarga = QStringLiteral("?");
        registraFalso(QStringLiteral("ADIANTAMENTO"), {QStringLiteral("Adiantamento"), 1, {}, {},
                                                        [&](TGeracao &g) {
                                                            g.Observador()->EcoSQL(QStringLiteral("select 1"));
                                                            g.Observador()->EcoSQL(QStringLiteral(" "));
                                                            naCarga = w->Memo1->toPlainText();
                                                        },
                                                        {}});
        escolheCarga(w, Cadeias::CargaMensal);
        w->EdtLocal->setText(amb.saida);
        marcaSomente(w, {QStringLiteral("ADIANTAMENTO")});
        w->BtnConfirma->click();

        QCOMPARE(naCarga, QString());
        w->PageGeral->setCurrentWidget(w->TabSQL);
        QCOMPARE(w->Memo1->toPlainText(), QStringLiteral("select 1\n "));
    }

    // A generator that raises ends the chain: the files written stay, an
    // old digest list does not, and the log keeps what was found.
    void geradorQueFalha()
    {
        AmbienteGeracao amb;
        TFrmZelbo2016 *w = amb.abre();
        registraFalso(QStringLiteral("ADIANTAMENTO"),
                      {QStringLiteral("Adiantamento"), 2, {}, {QStringLiteral("conferir o processo")}, {}, {}});
        registraFalso(QStringLiteral("AGENCIA"), {QStringLiteral("Agencia"), 1, {}, {}, {},
                                                  QStringLiteral("Cannot open file \"banco.xml\".")});
        registraFalso(QStringLiteral("ALMOXARIFADO"), {QStringLiteral("Almoxarifado"), 1, {}, {}, {}, {}});
        escolheCarga(w, Cadeias::CargaMensal);
        w->CbMes->setCurrentIndex(2);
        w->EdtLocal->setText(amb.saida);
        marcaSomente(w, {QStringLiteral("ADIANTAMENTO"), QStringLiteral("AGENCIA"), QStringLiteral("ALMOXARIFADO")});
        const QString pasta = amb.saida + QLatin1Char('/') + kMensal + QLatin1Char('/');
        QDir().mkpath(pasta);
        QFile antiga(pasta + QStringLiteral("HASH_ARQUIVOS_XMLS.TXT"));
        QVERIFY(antiga.open(QIODevice::WriteOnly));
        antiga.write("EMPENHO.XML;00000000000000000000000000000000\r\n");
        antiga.close();
        const FiosDoPool pool;

        w->BtnConfirma->click();
        QVERIFY(pool.umDuranteCincoDepois());

        QCOMPARE(mensagens(), QStringList({QStringLiteral("Erro na Geração dos Arquivos!\r\rDescrição do Erro: Cannot "
                                                          "open file \"banco.xml\".")}));
        QCOMPARE(MessageService::history().back().caption, QStringLiteral("Erro"));
        QCOMPARE(arquivosEm(amb.saida), QStringList({kMensal + QStringLiteral("/ADIANTAMENTO.XML")}));
        QCOMPARE(linhasDoPacote(amb.dir.root() + QStringLiteral("LOG_ERROS.XML"),
                                {QStringLiteral("STATUS"), QStringLiteral("ARQUIVO"), QStringLiteral("DESCRICAO")}),
                 QList<QStringList>({{QStringLiteral("ADVERTENCIA"), QStringLiteral("ADIANTAMENTO.XML"),
                                      QStringLiteral("conferir o processo")}}));
        QCOMPARE(w->LstArqs->topLevelItemCount(), 2);
        QCOMPARE(w->LstArqs->topLevelItem(1)->text(0), QStringLiteral("AGENCIA.XML"));
        QCOMPARE(TFrmZelbo2016::ImagemDaLinha(w->LstArqs->topLevelItem(1)), 0);
        QCOMPARE(TFrmZelbo2016::ImagemDaLinha(w->LstArqs->topLevelItem(0)), 4);
        QVERIFY(!w->EmExecucao() && !w->Geracao().EmExecucao());
        QCOMPARE(w->BtnFechar->text(), QStringLiteral("Fechar"));
        QVERIFY(w->BtnConfirma->isEnabled());

        // The window runs again afterwards.
        RemoveGerador(QStringLiteral("AGENCIA"));
        MessageService::clearHistory();
        w->BtnConfirma->click();
        QCOMPARE(mensagens().size(), 1);
        QVERIFY(QFile::exists(pasta + QStringLiteral("HASH_ARQUIVOS_XMLS.TXT")));
        QVERIFY(QFile::exists(pasta + QStringLiteral("ALMOXARIFADO.XML")));
    }

    // An output folder whose name the settings file (Windows-1252) cannot
    // hold is refused when it is chosen, typed or used, with a message
    // naming it; the settings keep the folder saved before.
    void pastaQueOIniNaoGuarda_data()
    {
        QTest::addColumn<QString>("modo"); // botao, digitada, execucao
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("aceita");
        QTest::newRow("escolhida no botão") << "botao" << QStringLiteral("saída 中文") << false;
        QTest::newRow("digitada") << "digitada" << QStringLiteral("relatórios 😀") << false;
        QTest::newRow("usada na geração") << "execucao" << QStringLiteral("saída 中文") << false;
        QTest::newRow("acentos do português") << "botao" << QStringLiteral("saída ção") << true;
    }

    void pastaQueOIniNaoGuarda()
    {
        QFETCH(QString, modo);
        QFETCH(QString, nome);
        QFETCH(bool, aceita);
        AmbienteGeracao amb;
        TFrmZelbo2016 *w = amb.abre();
        escolheCarga(w, Cadeias::CargaMensal);
        w->CheckBoxXML->setChecked(false);
        w->EdtLocal->setText(amb.saida + QLatin1Char('/'));
        w->GravaINI();
        const QString antes = amb.saida + QLatin1Char('/');
        const QString pasta = amb.saida + QLatin1Char('/') + nome + QLatin1Char('/');
        QVERIFY(QDir().mkpath(pasta));
        MessageService::clearHistory();

        if (modo == QLatin1String("botao")) {
            TFrmZelbo2016::EscolhePasta = [&](QWidget *, const QString &, const QString &) { return pasta; };
            w->BtnAbre->click();
        } else if (modo == QLatin1String("digitada")) {
            w->EdtLocal->setText(pasta);
            Q_EMIT w->EdtLocal->editingFinished();
            Q_EMIT w->EdtLocal->editingFinished(); // told once
            QCoreApplication::processEvents();     // once the focus has settled
        } else {
            w->EdtLocal->setText(pasta);
            w->BtnConfirma->click();
            QCOMPARE(arquivosEm(amb.saida), QStringList());
        }

        const QString recusa = QStringLiteral("A pasta \"%1\" não pode ser usada: o nome tem caracteres que o arquivo "
                                              "de configurações não guarda.\rEscolha outra pasta ou renomeie esta.")
                                   .arg(pasta);
        QCOMPARE(mensagens(), aceita ? QStringList() : QStringList{recusa});
        QCOMPARE(w->EdtLocal->text(), modo == QLatin1String("botao") && !aceita ? antes : pasta);
        w->GravaINI();
        QCOMPARE(IniFile(amb.iniDados()).ReadString(QStringLiteral("QZVQX"), QStringLiteral("CAMINHO"), {}),
                 aceita ? pasta : antes);
    }

    // A folder pasted into the field that the settings file cannot hold is
    // refused when the field is left, as above; when the window closes it
    // is not kept (CAMINHO keeps the folder saved before) and the close says
    // so by the field's name. A click on "Fechar" straight from the field
    // gives that one box only, however long the button is held.
    void pastaNaoGuardadaAoFechar_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("tab");          // the field left by Tab before "Fechar"
        QTest::addColumn<QString>("caractere"); // named by the box of the close; "": the folder kept
        QTest::newRow("acentos do português, Tab") << QStringLiteral("saída ção") << true << "";
        QTest::newRow("ômega, Tab") << QStringLiteral("saída \u03A9") << true << QStringLiteral("\"\u03A9\"");
        QTest::newRow("ômega, clique em Fechar") << QStringLiteral("saída \u03A9") << false
                                                 << QStringLiteral("\"\u03A9\"");
        QTest::newRow("marca de direção, clique em Fechar") << QStringLiteral("saída\u200E") << false << "U+200E";
    }

    void pastaNaoGuardadaAoFechar()
    {
        QFETCH(QString, nome);
        QFETCH(bool, tab);
        QFETCH(QString, caractere);
        AmbienteGeracao amb;
        amb.principal->resize(1400, 1000); // the whole window in sight
        TFrmZelbo2016 *w = amb.abre();
        const QString antes = amb.saida + QLatin1Char('/');
        w->EdtLocal->setText(antes);
        w->GravaINI();
        const QString pasta = antes + nome + QLatin1Char('/');
        QVERIFY(QDir().mkpath(pasta));
        QApplication::setActiveWindow(amb.principal.get());
        QVERIFY(QTest::qWaitForWindowActive(amb.principal.get()));
        QGuiApplication::clipboard()->setText(pasta);
        QTest::mouseClick(w->EdtLocal, Qt::LeftButton);
        QTest::keyClick(w->EdtLocal, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w->EdtLocal, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w->EdtLocal->text(), pasta);
        MessageService::clearHistory();

        QStringList esperadas;
        if (tab) {
            QTest::keyClick(w->EdtLocal, Qt::Key_Tab);
            QCoreApplication::processEvents();
            if (!caractere.isEmpty())
                esperadas << PastaRecusada(pasta);
            QCOMPARE(mensagens(), esperadas);
        }
        QPointer<TFrmZelbo2016> janela(w);
        if (tab) {
            QTest::mouseClick(w->BtnFechar, Qt::LeftButton);
        } else {
            // Pressed and, a moment later, released, as the window system
            // sends a click: the focus leaves the field at the press.
            QWindow *tela = amb.principal->windowHandle();
            const QPoint ponto = w->BtnFechar->mapTo(amb.principal.get(), w->BtnFechar->rect().center());
            QCOMPARE(amb.principal->childAt(ponto), w->BtnFechar);
            QTest::mousePress(tela, Qt::LeftButton, {}, ponto);
            QCOMPARE(QApplication::focusWidget(), w->BtnFechar);
            QTest::qWait(100);
            QCOMPARE(mensagens(), QStringList());
            QTest::mouseRelease(tela, Qt::LeftButton, {}, ponto);
        }
        QTRY_VERIFY(janela.isNull());
        QCoreApplication::processEvents();
        if (!caractere.isEmpty())
            esperadas << QStringLiteral("Pasta Não Guardada no Campo Local onde o arquivo será gerado!!! O caractere "
                                        "%1 do nome da pasta não existe na página de código Windows-1252 do arquivo "
                                        "de configurações QZVQXPARAM.INI, que por isso não guarda esta pasta. Ela não "
                                        "fica para a próxima vez: ao abrir de novo, a janela mostrará a pasta \"%2\".")
                             .arg(caractere, antes);
        QCOMPARE(mensagens(), esperadas);
        IniFile ini(amb.iniDados());
        const QString guardada = caractere.isEmpty() ? pasta : antes;
        QCOMPARE(ini.ReadString(QStringLiteral("QZVQX"), QStringLiteral("CAMINHO"), {}), guardada);
        QVERIFY(ini.ReadString(QStringLiteral("QZVQX"), QStringLiteral("CAMINHOVISUAL"), {}).startsWith(guardada));
        w = amb.abre();
        QCOMPARE(w->EdtLocal->text(), guardada);
    }

    // A log that cannot be written, its name taken before the run or while
    // it goes, is an error of the run: the summary never reports a success,
    // says the log was not written and where, and the grid shows why.
    void logQueNaoSeGrava_data()
    {
        QTest::addColumn<bool>("noInicio");
        QTest::newRow("no início") << true;
        QTest::newRow("no fim") << false;
    }

    void logQueNaoSeGrava()
    {
        QFETCH(bool, noInicio);
        // The files themselves are written: only the log is not.
        const QStringList arquivos{kMensal + QStringLiteral("/ADIANTAMENTO.XML"),
                                   kMensal + QStringLiteral("/HASH_ARQUIVOS_XMLS.TXT")};
        AmbienteGeracao amb;
        TFrmZelbo2016 *w = amb.abre();
        // A folder where the log goes: nothing can be written under that name.
        const QString log = amb.dir.root() + QStringLiteral("LOG_ERROS.XML");
        auto bloqueia = [log] {
            QFile::remove(log);
            QVERIFY(QDir().mkpath(log));
        };
        if (noInicio)
            bloqueia();
        registraFalso(QStringLiteral("ADIANTAMENTO"),
                      {QStringLiteral("Adiantamento"), 2, {}, {}, [&](TGeracao &) { bloqueia(); }, {}});
        escolheCarga(w, Cadeias::CargaMensal);
        w->CbMes->setCurrentIndex(2);
        w->EdtLocal->setText(amb.saida);
        marcaSomente(w, {QStringLiteral("ADIANTAMENTO")});

        w->BtnConfirma->click();

        QCOMPARE(mensagens(), QStringList({QStringLiteral("Existem Arquivos Gerados com Erro!\r\rObs.: Os Arquivos com "
                                                          "erros NÃO foram Gerados. \rFaça a correção e volte a "
                                                          "executar esta rotina.\r\rO log de erros e advertências "
                                                          "desta geração não foi gravado. Não foi possível gravar o "
                                                          "arquivo \"%1\": o destino é uma pasta.\rNão há arquivo de "
                                                          "log no disco. Até a próxima geração, enquanto o módulo "
                                                          "estiver aberto, os erros e advertências desta geração podem "
                                                          "ser vistos e impressos em \"Visualizar Erros e "
                                                          "Advertências\".")
                                               .arg(log)}));
        QCOMPARE(MessageService::history().back().caption, QStringLiteral("ERRO"));
        QCOMPARE(arquivosEm(amb.saida), arquivos);
        QCOMPARE(w->PageGeral->currentWidget(), w->TabErros);
        ClientDataSet &rows = DM->CdsLog;
        QCOMPARE(rows.StoredRowCount(), 1);
        const std::vector<QVariant> r = rows.StoredRow(0);
        QCOMPARE(r[size_t(rows.FieldIndex(QStringLiteral("STATUS")))].toString().trimmed(), QStringLiteral("ERRO"));
        QCOMPARE(r[size_t(rows.FieldIndex(QStringLiteral("ARQUIVO")))].toString().trimmed(), QStringLiteral("LOG_ERROS.XML"));
        const QString texto = r[size_t(rows.FieldIndex(QStringLiteral("DESCRICAO")))].toString();
        QVERIFY2(texto.startsWith(QStringLiteral("Não foi possível gravar o arquivo \"%1\": ").arg(log)), qPrintable(texto));
        QVERIFY(QFileInfo(log).isDir());
        QCOMPARE(w->Geracao().ErrosGeral, 1);
    }

    // The program's folder on a full disk: the run's log cannot be written
    // there. The closing message says so and why, and what log the disk
    // holds instead: none when the window's opening removed the earlier one,
    // the earlier run's, with its time, when this window wrote one before
    // the disk filled. The main window's "Visualizar Erros e Advertências"
    // prints the rows of this run, warnings and all, never the earlier ones
    // nor "no records".
    void logComDiscoCheio_data()
    {
        QTest::addColumn<bool>("geracaoAnterior");
        QTest::newRow("log anterior apagado ao abrir a janela") << false;
        QTest::newRow("log da geração anterior no disco") << true;
    }

    void logComDiscoCheio()
    {
        QFETCH(bool, geracaoAnterior);
        AmbienteGeracao amb;
        const QString programa = amb.dir.root() + QStringLiteral("programa/");
        QVERIFY(QDir().mkpath(programa));
        DiscoPequeno disco;
        MONTA_DISCO_PEQUENO(disco, programa, 128 * 1024);
        for (const char *f : {"ZUNT.INI", "PARAM_QZVQX_PCASP.XML", "vrimo8.exe"})
            QVERIFY(QFile::copy(amb.dir.root() + QLatin1String(f), programa + QLatin1String(f)));
        const QString log = programa + QStringLiteral("LOG_ERROS.XML");
        {
            ClientDataSet anterior;
            TDM::DefineCamposLog(anterior);
            anterior.CreateDataSet();
            anterior.AppendRecord({QStringLiteral("ERRO"), QStringLiteral("CARGA MENSAL"), QStringLiteral("EMPENHO.XML"),
                                   1, QStringLiteral("De outro dia"), QStringLiteral("Corrija"), QDate(2016, 3, 31),
                                   QTime(10, 0)});
            anterior.SaveToFile(log);
        }
        AppDirs::setProgramDir(programa);
        ReportDocument impresso;
        ReportOutput saida;
        saida.target = ReportTarget::PageModel;
        saida.model = &impresso;
        ReportOutput::setDefaultOutput(saida);
        QString advertencia;
        registraFalso(QStringLiteral("ADIANTAMENTO"), {QStringLiteral("Adiantamento"), 2, {}, {}, [&](TGeracao &g) {
                                                           g.Advertencia = true;
                                                           g.Log(advertencia, QStringLiteral("verificar"), 1);
                                                       }});

        TFrmZelbo2016 *w = amb.abre();
        QVERIFY(!QFile::exists(log));
        escolheCarga(w, Cadeias::CargaMensal);
        w->CbMes->setCurrentIndex(2);
        w->EdtLocal->setText(amb.saida);
        marcaSomente(w, {QStringLiteral("ADIANTAMENTO")});
        QString noDisco = QStringLiteral("Não há arquivo de log no disco.");
        if (geracaoAnterior) {
            advertencia = QStringLiteral("Da geração anterior");
            w->BtnConfirma->click();
            QVERIFY(QFileInfo(log).size() > 0);
            noDisco = QStringLiteral("O arquivo de log no disco é o de uma geração anterior, gravado em %1.")
                          .arg(QFileInfo(log).lastModified().toString(QStringLiteral("dd/MM/yyyy 'às' HH:mm:ss")));
        }
        // Nothing half-written is left beside what was there.
        QStringList depois = QDir(programa).entryList(QDir::Files | QDir::Hidden);
        depois << QStringLiteral("ENCHE");
        depois.sort(Qt::CaseInsensitive);
        QByteArray logAntes;
        if (QFile f(log); f.open(QIODevice::ReadOnly))
            logAntes = f.readAll();
        DiscoPequeno::Enche(programa + QStringLiteral("ENCHE"));
        advertencia = QStringLiteral("Desta geração");
        MessageService::clearHistory();

        w->BtnConfirma->click();

        const QString motivo = AtomicFile::ErrorMessage(log, SystemErrorText(ENOSPC));
        QCOMPARE(mensagens(),
                 QStringList{QStringLiteral("Existem Arquivos Gerados com Erro!\r\rObs.: Os Arquivos com erros NÃO foram "
                                            "Gerados. \rFaça a correção e volte a executar esta rotina.\r\rO log de "
                                            "erros e advertências desta geração não foi gravado. ") +
                             motivo + QStringLiteral(".\r") + noDisco +
                             QStringLiteral(" Até a próxima geração, enquanto o módulo estiver aberto, os erros e "
                                            "advertências desta geração podem ser vistos e impressos em \"Visualizar "
                                            "Erros e Advertências\".")});
        QCOMPARE(QDir(programa).entryList(QDir::Files | QDir::Hidden), depois);
        if (QFile f(log); f.open(QIODevice::ReadOnly))
            QCOMPARE(f.readAll(), logAntes);

        MessageService::clearHistory();
        amb.principal->findChild<QToolButton *>(QStringLiteral("BtnVisualizaErros"))->click();
        AppDirs::setProgramDir(amb.dir.root());
        QCOMPARE(mensagens(), QStringList());
        QCOMPARE(allTexts(impresso, QStringLiteral("ARQUIVO")),
                 (QStringList{QStringLiteral("ADIANTAMENTO.XML"), QStringLiteral("LOG_ERROS.XML")}));
        // The description wraps wherever its width falls, inside the log's
        // path too: its lines are read back without the breaks.
        const QString descricoes = allTexts(impresso, QStringLiteral("DESCRICAO")).join(QString());
        static const QRegularExpression branco(QStringLiteral("\\s+"));
        QVERIFY2(descricoes.startsWith(QStringLiteral("Desta geração")) &&
                     QString(descricoes).remove(branco).contains(QString(motivo).remove(branco)),
                 qPrintable(descricoes));
    }

    // "Cancelar" lets the file being filled finish and skips the rest; the
    // run ends with the digest list of what was written and is not reported
    // as a success. While it runs the rest of the main window takes no
    // input.
    void cancelar()
    {
        AmbienteGeracao amb;
        TFrmZelbo2016 *w = amb.abre();
        QPointer<TFrmZelbo2016> janela = w;
        bool bloqueou = false;
        registraFalso(QStringLiteral("ADIANTAMENTO"),
                      {QStringLiteral("Adiantamento"), 2, {}, {}, [&](TGeracao &) {
                           QCOMPARE(janela->BtnFechar->text(), QStringLiteral("Cancelar"));
                           QVERIFY(!janela->BtnConfirma->isEnabled());
                           // The main window's buttons wait.
                           auto *sair = amb.principal->findChild<QPushButton *>(QStringLiteral("SpeedButton1"));
                           QTest::mouseClick(sair, Qt::LeftButton);
                           auto *gerar = amb.principal->findChild<QToolButton *>(QStringLiteral("btnEntidade"));
                           QTest::mouseClick(gerar, Qt::LeftButton);
                           bloqueou = amb.principal->FilhoAtivo() == janela.data();
                           // The user presses "Cancelar".
                           QTest::mouseClick(janela->BtnFechar, Qt::LeftButton);
                       },
                       {}});
        registraFalso(QStringLiteral("AGENCIA"), {QStringLiteral("Agencia"), 1, {}, {}, {}, {}});
        escolheCarga(w, Cadeias::CargaMensal);
        w->CbMes->setCurrentIndex(2);
        w->EdtLocal->setText(amb.saida);
        marcaSomente(w, {QStringLiteral("ADIANTAMENTO"), QStringLiteral("AGENCIA")});

        w->BtnConfirma->click();

        QVERIFY(bloqueou);
        QVERIFY(janela);
        QVERIFY(w->Geracao().Parar);
        QVERIFY(!mostrou(QStringLiteral("Arquivos Gerados com Sucesso!")));
        QVERIFY(mostrou(QStringLiteral("Geração Cancelada pelo Usuário!")));
        const QString pasta = amb.saida + QLatin1Char('/') + kMensal + QLatin1Char('/');
        QCOMPARE(arquivosEm(pasta), QStringList({QStringLiteral("ADIANTAMENTO.XML"),
                                                 QStringLiteral("HASH_ARQUIVOS_XMLS.TXT")}));
        QCOMPARE(linhasDoArquivo(pasta + QStringLiteral("HASH_ARQUIVOS_XMLS.TXT")),
                 QStringList({QStringLiteral("ADIANTAMENTO.XML;") + md5DoArquivo(pasta + QStringLiteral("ADIANTAMENTO.XML"))}));
        QCOMPARE(w->LstArqs->topLevelItemCount(), 1);
        QCOMPARE(w->ProgTotal->value(), w->ProgTotal->maximum());
        QCOMPARE(w->BtnFechar->text(), QStringLiteral("Fechar"));

        // Idle again, "Fechar" closes the window.
        w->BtnFechar->click();
        QTRY_VERIFY(janela.isNull());
        QTRY_COMPARE(amb.principal->Mdi()->subWindowList().size(), 0);
    }

    // "Iniciar Geração" pressed by Return or a click, then a second key
    // (Return or Space) as the clerk's double press: typed while the run
    // goes on, or while "Aguarde..." is up during the checks (the window
    // system holds those keys until the program looks at its input again);
    // or a Tab typed while "Aguarde..." is on screen reaches the window at
    // once (as when the checks serve the window), and Return comes during
    // the run. No key presses anything: the run is not cancelled and the
    // folder of a complete earlier run keeps a digest list of all its files.
    void segundaTeclaNaoCancela_data()
    {
        QTest::addColumn<bool>("clique"); // the run started by a click, else by Return
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("espera"); // "": no key during the wait; "fila": the key typed then; "tab"
        QTest::newRow("Return duas vezes") << false << int(Qt::Key_Return) << "";
        QTest::newRow("Return, Espaço") << false << int(Qt::Key_Space) << "";
        QTest::newRow("Return, Return na espera") << false << int(Qt::Key_Return) << "fila";
        QTest::newRow("Return, Espaço na espera") << false << int(Qt::Key_Space) << "fila";
        QTest::newRow("Return, Tab na espera, Return") << false << int(Qt::Key_Return) << "tab";
        QTest::newRow("clique, Return") << true << int(Qt::Key_Return) << "";
        QTest::newRow("clique, Espaço") << true << int(Qt::Key_Space) << "";
        QTest::newRow("clique, Return na espera") << true << int(Qt::Key_Return) << "fila";
        QTest::newRow("clique, Tab na espera, Espaço") << true << int(Qt::Key_Space) << "tab";
    }
    void segundaTeclaNaoCancela()
    {
        QFETCH(bool, clique);
        QFETCH(int, tecla);
        QFETCH(QString, espera);
        AmbienteGeracao amb;
        TFrmZelbo2016 *w = amb.abre();
        TecladoDoSistema teclado;
        bool durante = false;
        const auto segunda = [&] {
            if (!clique)
                teclado.solta(Qt::Key_Return);
            teclado.clica(Qt::Key(tecla));
        };
        registraFalso(QStringLiteral("ADIANTAMENTO"), {QStringLiteral("Adiantamento"), 2, {}, {}, [&](TGeracao &) {
                                                           if (durante) {
                                                               durante = false;
                                                               segunda();
                                                           }
                                                       },
                                                       {}});
        registraFalso(QStringLiteral("AGENCIA"), {QStringLiteral("Agencia"), 1, {}, {}, {}, {}});
        escolheCarga(w, Cadeias::CargaMensal);
        w->CbMes->setCurrentIndex(2);
        QVERIFY(w->cbent->currentText().startsWith(QStringLiteral("0001")));
        w->EdtLocal->setText(amb.saida);
        marcaSomente(w, {QStringLiteral("ADIANTAMENTO"), QStringLiteral("AGENCIA")});
        // A complete March folder from an earlier run.
        w->BtnConfirma->click();
        const QString pasta = amb.saida + QLatin1Char('/') + kMensal + QLatin1Char('/');
        const QStringList inteira{QStringLiteral("ADIANTAMENTO.XML;") + md5DoArquivo(pasta + QStringLiteral("ADIANTAMENTO.XML")),
                                  QStringLiteral("AGENCIA.XML;") + md5DoArquivo(pasta + QStringLiteral("AGENCIA.XML"))};
        QCOMPARE(linhasDoArquivo(pasta + QStringLiteral("HASH_ARQUIVOS_XMLS.TXT")), inteira);
        MessageService::clearHistory();
        QApplication::setActiveWindow(amb.principal.get());
        QVERIFY(QTest::qWaitForWindowActive(amb.principal.get()));
        // The keyboard stays with the main window: the wait window is shown
        // without activation.
        teclado.comOTeclado = amb.principal->windowHandle();
        teclado.sempre = true;

        // Keys at the wait window's coming or going: a Tab served while it
        // is on screen, or keys typed meanwhile that reach the program when
        // it next looks at its input, once it has gone.
        struct NaEspera : QObject {
            QEvent::Type quando = QEvent::None;
            std::function<void()> teclas;
            bool eventFilter(QObject *o, QEvent *e) override
            {
                if (teclas && o->objectName() == QLatin1String("frmAguardeVista") && e->type() == quando)
                    QTimer::singleShot(0, std::exchange(teclas, {}));
                return false;
            }
        } naEspera;
        if (espera == QLatin1String("fila")) {
            naEspera.quando = QEvent::Hide;
            naEspera.teclas = segunda;
        } else if (espera == QLatin1String("tab")) {
            naEspera.quando = QEvent::Show;
            naEspera.teclas = [&] {
                QVERIFY(frmAguardeVista && frmAguardeVista->isVisible());
                teclado.clica(Qt::Key_Tab);
            };
            durante = true;
        } else {
            durante = true;
        }
        qApp->installEventFilter(&naEspera);
        if (clique) {
            QTest::mouseClick(w->BtnConfirma, Qt::LeftButton);
        } else {
            w->BtnConfirma->setFocus(Qt::TabFocusReason);
            teclado.pressiona(Qt::Key_Return);
        }
        qApp->removeEventFilter(&naEspera);

        QVERIFY(!naEspera.teclas && !durante);
        QVERIFY(!mostrou(QStringLiteral("Geração Cancelada pelo Usuário!")));
        QCOMPARE(mensagens(), QStringList{QStringLiteral("Arquivos Gerados com Sucesso!")});
        QVERIFY(!w->Geracao().Parar);
        QCOMPARE(linhasDoArquivo(pasta + QStringLiteral("HASH_ARQUIVOS_XMLS.TXT")), inteira);
        QCOMPARE(w->BtnFechar->text(), QStringLiteral("Fechar"));
    }

    // The log page: filters by status and file, the status pictures, the
    // full text of a cell, the file-list colours and printing an empty log.
    void abaDeLog()
    {
        AmbienteGeracao amb;
        TFrmZelbo2016 *w = amb.abre();
        registraFalso(QStringLiteral("ADIANTAMENTO"),
                      {QStringLiteral("Adiantamento"), 2, {QStringLiteral("processo sem número")},
                       {QStringLiteral("documento ausente")}, {}, {}});
        registraFalso(QStringLiteral("AGENCIA"),
                      {QStringLiteral("Agencia"), 1, {}, {QStringLiteral("agência sem nome")}, {}, {}});
        escolheCarga(w, Cadeias::CargaMensal);
        w->EdtLocal->setText(amb.saida);
        marcaSomente(w, {QStringLiteral("ADIANTAMENTO"), QStringLiteral("AGENCIA")});
        w->BtnConfirma->click();

        QCOMPARE(w->PageGeral->currentWidget(), w->TabErros);
        QCOMPARE(itens(w->ComboXML), QStringList({QStringLiteral("TODOS"), QStringLiteral("ADIANTAMENTO.XML"),
                                                  QStringLiteral("AGENCIA.XML")}));
        QAbstractItemModel *m = w->DBGrid1->model();
        QCOMPARE(m->rowCount(), 3);
        QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("MSG"));
        QCOMPARE(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Descrição do Erro / Advertência"));

        struct Caso {
            int status;
            QString arquivo;
            QStringList descricoes;
        };
        const Caso casos[] = {
            {0, QStringLiteral("TODOS"), {QStringLiteral("processo sem número")}},
            {1, QStringLiteral("TODOS"), {QStringLiteral("documento ausente"), QStringLiteral("agência sem nome")}},
            {1, QStringLiteral("AGENCIA.XML"), {QStringLiteral("agência sem nome")}},
            {0, QStringLiteral("AGENCIA.XML"), {}},
            {2, QStringLiteral("ADIANTAMENTO.XML"),
             {QStringLiteral("processo sem número"), QStringLiteral("documento ausente")}},
            {2, QStringLiteral("TODOS"),
             {QStringLiteral("processo sem número"), QStringLiteral("documento ausente"),
              QStringLiteral("agência sem nome")}},
        };
        for (const Caso &c : casos) {
            w->ComboFiltroErro->setCurrentIndex(c.status);
            w->ComboXML->setCurrentText(c.arquivo);
            QStringList vistas;
            for (int r = 0; r < m->rowCount(); ++r) {
                vistas << m->index(r, 2).data().toString().trimmed();
                const bool erro = vistas.last() == QStringLiteral("processo sem número");
                QCOMPARE(m->index(r, 0).data(Qt::UserRole).toInt(), erro ? 0 : 4);
                QCOMPARE(m->index(r, 0).data(Qt::ToolTipRole).toString(), erro ? QStringLiteral("ERRO") : QStringLiteral("ADVERTENCIA"));
            }
            QCOMPARE(vistas, c.descricoes);
        }

        // A click shows the whole text of the cell.
        const QModelIndex celula = m->index(0, 2);
        w->DBGrid1->setCurrentIndex(celula);
        QTest::mouseClick(w->DBGrid1->viewport(), Qt::LeftButton, {}, w->DBGrid1->visualRect(celula).center());
        QCOMPARE(w->Memo3->toPlainText().trimmed(), QStringLiteral("processo sem número"));

        // The file list: errors on light red, warnings on the button face.
        QTreeWidgetItem *comErros = w->LstArqs->topLevelItem(0);
        QTreeWidgetItem *comAvisos = w->LstArqs->topLevelItem(1);
        QCOMPARE(comErros->text(5), QStringLiteral("1 REGISTROS COM ERROS!"));
        QCOMPARE(comErros->background(0).color(), CorLinhaComErros);
        QCOMPARE(comAvisos->text(5), QStringLiteral("COM ADVERTÊNCIA!"));
        QCOMPARE(comAvisos->background(0).color(), w->palette().color(QPalette::Button));
        QCOMPARE(TFrmZelbo2016::ImagemDaLinha(comAvisos), 4);

        // A run without log rows hides the page; printing then has nothing.
        marcaSomente(w, {});
        MessageService::clearHistory();
        w->BtnConfirma->click();
        QVERIFY(!w->PageGeral->isTabVisible(w->PageGeral->indexOf(w->TabErros)));
        QCOMPARE(itens(w->ComboXML), QStringList({QStringLiteral("TODOS")}));
        MessageService::clearHistory();
        w->RzBitBtn1->click();
        QCOMPARE(mensagens(), QStringList({QStringLiteral("Não há registros para Imprimir!!!")}));
    }

    // After a run in a window of the smallest screen's size: every column
    // of the file list shows its texts whole (the status of a file with
    // warnings too, the list scrolling sideways rather than cutting it),
    // and the account the ledger-movement file was writing, told under the
    // progress bars while it ran, is no longer there.
    void listaDepoisDaCarga()
    {
        AmbienteGeracao amb;
        amb.principal->resize(800, 600);
        TFrmZelbo2016 *w = amb.abre();
        const QString conta = QStringLiteral(" Inserindo Conta: 9.5.1.72.10.10.00");
        QString contaNaCarga;
        registraFalso(QStringLiteral("ADIANTAMENTO"),
                      {QStringLiteral("Adiantamento"), 2, {}, {QStringLiteral("documento ausente")},
                       [&](TGeracao &g) {
                           g.Observador()->TextoContaMovimento(conta);
                           g.Observador()->ProcessaEventos();
                           contaNaCarga = w->LabContaMov->text();
                       },
                       {}});
        registraFalso(QStringLiteral("AGENCIA"), {QStringLiteral("Agencia"), 1, {}, {}, {}, {}});
        escolheCarga(w, Cadeias::CargaMensal);
        w->EdtLocal->setText(amb.saida);
        marcaSomente(w, {QStringLiteral("ADIANTAMENTO"), QStringLiteral("AGENCIA")});
        w->BtnConfirma->click();

        QCOMPARE(contaNaCarga, conta);
        QCOMPARE(w->LabContaMov->text(), QString());
        QCOMPARE(w->LstArqs->topLevelItemCount(), 2);
        QCOMPARE(w->LstArqs->topLevelItem(0)->text(5), QStringLiteral("COM ADVERTÊNCIA!"));
        QVERIFY(w->LstArqs->viewport()->width() < 600);
        const QHeaderView *h = w->LstArqs->header();
        const QAbstractItemView *lista = w->LstArqs; // the width its texts ask, as the view measures them
        for (int c = 0; c < w->LstArqs->columnCount(); ++c) {
            const int pede = std::max(lista->sizeHintForColumn(c), h->sectionSizeHint(c));
            QVERIFY2(h->sectionSize(c) >= pede, qPrintable(QStringLiteral("coluna %1: %2 < %3")
                                                               .arg(w->LstArqs->headerItem()->text(c))
                                                               .arg(h->sectionSize(c))
                                                               .arg(pede)));
        }
        QVERIFY(h->length() > w->LstArqs->viewport()->width());
        QVERIFY(w->LstArqs->horizontalScrollBar()->maximum() >= h->length() - w->LstArqs->viewport()->width());
    }

    // The run's repairs and its removal of duplicate documents each run in
    // a transaction: a refusal of the database undoes that step, is told
    // once, and the run goes on.
    void reparosEmTransacao()
    {
        AmbienteGeracao amb([](AmbienteGeracao &a) {
            a.sql(QStringLiteral("CREATE EXCEPTION E_RECUSA 'alteração recusada'"));
            a.sql(QStringLiteral("CREATE TRIGGER T_RECUSA_UNIDADE FOR TABUNIDADE BEFORE UPDATE AS BEGIN "
                                 "IF (OLD.ORGAO = '123') THEN EXCEPTION E_RECUSA; END"));
            a.sql(QStringLiteral("CREATE TRIGGER T_RECUSA_DOC FOR QZVQX_DOCDIVERSOS BEFORE DELETE AS BEGIN "
                                 "EXCEPTION E_RECUSA; END"));
            a.sql(QStringLiteral("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES "
                                 "('01', '123', '01', '012301', 'UNIDADE DE TESTE')"));
            a.sql(QStringLiteral("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES "
                                 "('01', '345', '01', '034501', 'OUTRA UNIDADE')"));
            a.sql(QStringLiteral("INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('01', '345', 'ÓRGÃO LONGO')"));
        });
        TFrmZelbo2016 *w = amb.abre();
        escolheCarga(w, Cadeias::CargaMensal);
        w->EdtLocal->setText(amb.saida);
        w->CheckBoxXML->setChecked(false);

        w->BtnConfirma->click();

        QCOMPARE(mensagens().count(QStringLiteral("Erro no processo de gravação do registro.\rTente Novamente!")), 1);
        // The unit repair was refused as a whole; the others went through.
        QCOMPARE(amb.valor(QStringLiteral("SELECT COUNT(*) FROM TABUNIDADE WHERE ORGAO = '345'")).toInt(), 1);
        QCOMPARE(amb.valor(QStringLiteral("SELECT COUNT(*) FROM TABUNIDADE WHERE ORGAO = '123'")).toInt(), 1);
        QCOMPARE(amb.valor(QStringLiteral("SELECT COUNT(*) FROM TABORGAO WHERE ORGAO = '34'")).toInt(), 1);
        QCOMPARE(amb.valor(QStringLiteral("SELECT QZVQX_CONTA FROM CADCLI")).toString(), QStringLiteral("C"));
        QCOMPARE(amb.valor(QStringLiteral("SELECT COUNT(*) FROM QZVQX_DOCDIVERSOS WHERE DD_NUMERO = '00000000001/2016'")).toInt(), 2);
        QVERIFY(!DM->Conexao.InTransaction());
        QVERIFY(mostrou(QStringLiteral("Arquivos Gerados com Sucesso!")));
    }
};

QTEST_MAIN(TstZelbo2016)
#include "tst_zelbo2016.moc"
