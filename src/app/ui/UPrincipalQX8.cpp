#include "app/ui/UPrincipalQX8.h"

#include "platform/AppDirs.h"
#include "app/BaseDados.h"
#include "app/PastaZelbo.h"
#include "app/Caminho.h"
#include "platform/FileFinder.h"
#include "app/Funcoes.h"
#include "app/ui/FuncoesForm.h"
#include "app/Instalacao.h"
#include "platform/MessageService.h"
#include "platform/ui/Habitos.h"
#include "platform/ui/ModalBackdrop.h"
#include "platform/ui/RotuloElidido.h"
#include "platform/ui/Telas.h"
#include "app/ui/QzvqxApplication.h"
#include "app/ui/RelLog.h"
#include "app/ui/UAguardeVista.h"
#include "app/ui/UEntidade.h"
#include "app/ui/UGeral.h"
#include "app/ui/UTipoOrgao.h"

#include "ui_UPrincipalQX8.h"

#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

TFrmPrincipalQX8 *FrmPrincipalQX8 = nullptr;

namespace {

const int kVersaoMinima = 800192;
const int kScriptMinimo = 9336;


void aviso(const QString &text, MsgIcon icon = MsgIcon::Warning, const QString &caption = QStringLiteral("Atenção"))
{
    MessageService::show({text, caption, icon, mbOK, mrOk, {}, nullptr});
}

// Warning with one button "OK", as the version checks show it.
void avisoVersao(const QString &text)
{
    ShowMessageEspecial(text, MsgDlgType::Warning, mbOK, mrOk, 0, {QStringLiteral("OK")}, QStringLiteral("Atenção"));
}

// Question "&Sim"/"&Não" with "&Sim" as the default; true on "&Sim".
bool perguntaSimNao(const QString &text)
{
    return ShowMessageEspecial(text, MsgDlgType::Warning, mbYes | mbNo, mrYes, 0,
                               {QStringLiteral("&Sim"), QStringLiteral("&Não")},
                               QStringLiteral("Atenção")) == mrYes;
}

QString obsLocal(const QString &pathZelbo)
{
    return QStringLiteral("\r\rLocal Configurado: \"") + pathZelbo + QStringLiteral("\"");
}

} // namespace

bool CodigoAcessoConfere(const QString &codigo)
{
    return !codigo.isEmpty() && codigo == CodigoAcessoPadrao();
}

// ---------------------------------------------------------------------------
// Group bar

void GroupBar::addGroup(QToolButton *header, QWidget *body)
{
    body->setVisible(false);
    const QString name = header->objectName();
    m_groups.insert(name, {header, body});
    connect(header, &QToolButton::toggled, this, [this, name](bool on) { setOpen(name, on); });
}

void GroupBar::closeAll()
{
    for (auto it = m_groups.begin(); it != m_groups.end(); ++it)
        setOpen(it.key(), false);
}

bool GroupBar::isOpen(const QString &objectName) const
{
    return m_groups.contains(objectName) && m_groups.value(objectName).body->isVisibleTo(this);
}

void GroupBar::setOpen(const QString &objectName, bool open)
{
    for (auto it = m_groups.begin(); it != m_groups.end(); ++it) {
        const bool mine = it.key() == objectName;
        const bool want = mine ? open : (open ? false : it.value().body->isVisibleTo(this));
        const QSignalBlocker block(it.value().header);
        it.value().header->setChecked(want);
        it.value().body->setVisible(want);
    }
}

// ---------------------------------------------------------------------------
// Main window

// The window's layout is the form UPrincipalQX8.ui; the status bar's panes,
// the groups' behaviour and the windows of the buttons are here.
TFrmPrincipalQX8::TFrmPrincipalQX8(const QStringList &args, QWidget *parent)
    : QMainWindow(parent), m_ui(std::make_unique<Ui::TFrmPrincipalQX8>())
{
    Q_UNUSED(args);
    FrmPrincipalQX8 = this;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    Terminar = [this] {
        close();
        QCoreApplication::exit(0);
    };
    ErroNaoTratado = [this](const std::exception &e) { QzvqxApplication::handleException(this, e); };
    montaTela();
    DialogosCabemNaTela();
    HabitosDaSuite();
    if (DM)
        DM->AbreDesenv = CodigoAcessoConfere(qEnvironmentVariable("QZVQX_ACESSO"));
}

TFrmPrincipalQX8::~TFrmPrincipalQX8()
{
    if (FrmPrincipalQX8 == this)
        FrmPrincipalQX8 = nullptr;
    AnoAtu.clear();
}

void TFrmPrincipalQX8::montaTela()
{
    Ui::TFrmPrincipalQX8 &ui = *m_ui;
    ui.setupUi(this);
    m_mdi = ui.MdiArea;
    m_groups = ui.RzGroupBar1;
    connect(ui.SpeedButton1, &QPushButton::clicked, this, &TFrmPrincipalQX8::Sair);

    // Each group's buttons open their windows.
    const std::pair<QToolButton *, QWidget *> grupos[] = {
        {ui.RzGroup1, ui.CorpoGrupo1}, {ui.RzGroup2, ui.CorpoGrupo2}, {ui.RzGroup3, ui.CorpoGrupo3}};
    for (const auto &[cabecalho, corpo] : grupos) {
        m_groups->addGroup(cabecalho, corpo);
        for (QToolButton *b : corpo->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly)) {
            const QString name = b->objectName();
            m_botoes.insert(name, b);
            connect(b, &QToolButton::clicked, this, [this, name] { clique(name); });
        }
    }

    // The maker's logo, name and site open the site.
    ui.Label4->setText(NomeFabricante());
    ui.Label5->setText(SiteFabricante());
    for (QLabel *l : {ui.Image1, ui.Label4, ui.Label5})
        l->installEventFilter(this);

    montaBarraDeStatus();

    // Windows of the application core.
    AbreConfiguracoes = [this] { AbreModal(new TFrmGeral(this)); };
    RegistraJanela(QStringLiteral("btnGerais"),
                   {.cria = [](TFrmPrincipalQX8 *p) -> QWidget * { return new TFrmGeral(p); },
                    .modal = true,
                    .aguarde = false});

    RegistraJanela(QStringLiteral("btnEntidade"),
                   {.cria = [](TFrmPrincipalQX8 *p) -> QWidget * { return new TFrmEntidade(p); },
                    .modal = false,
                    .aguarde = true});
    RegistraJanela(QStringLiteral("btnTipoOrgao"),
                   {.cria = [](TFrmPrincipalQX8 *p) -> QWidget * { return new TFrmTipoOrgao(p->m_pastaZelbo, p); },
                    .modal = true,
                    .aguarde = false,
                    .preCondicao = [](TFrmPrincipalQX8 *p) {
                        p->m_pastaZelbo = p->VerSeTemProgZelbo();
                        if (p->m_pastaZelbo.isEmpty())
                            return false;
                        if (FileFinder::findInDir(NativePath(p->m_pastaZelbo), QStringLiteral("TIPO_ORGAO.XML"))
                                .isEmpty()) {
                            aviso(QStringLiteral("Tabela Interna \"TIPO_ORGAO\" pertencente ao Zelbo não Econtrada!!!"));
                            return false;
                        }
                        return true;
                    }});

    // The log of the last run, printed.
    RegistraJanela(QStringLiteral("BtnVisualizaErros"), {});

    // Buttons with a fixed action.
    RegistraJanela(QStringLiteral("AdvSmoothButton2"), {});
    RegistraJanela(QStringLiteral("BtnDiario"), {});
    for (auto it = m_botoes.begin(); it != m_botoes.end(); ++it)
        if (!m_janelas.contains(it.key()) && it.key() != QLatin1String("AdvSmoothButton4"))
            it.value()->setEnabled(false);
    m_groups->closeAll();
}

void TFrmPrincipalQX8::montaBarraDeStatus()
{
    QStatusBar *sb = m_ui->StsMain;
    auto pane = [sb](QLabel *l, const QString &name) {
        l->setObjectName(name);
        return l;
    };
    m_marqueeText = QStringLiteral("TRIBUNAL DE CONTAS DO ESTADO DE VORLANDA     ");
    m_marquee = pane(new QLabel(sb), QStringLiteral("Marquee"));
    m_data = new RotuloElidido(sb);
    pane(m_data, QStringLiteral("Data"));
    m_hora = pane(new QLabel(sb), QStringLiteral("Hora"));
    m_exerc = pane(new QLabel(QStringLiteral("Ex: "), sb), QStringLiteral("Exerc"));
    m_nomeCliente = new RotuloElidido(sb);
    pane(m_nomeCliente, QStringLiteral("NomeCliente"));
    m_vrs = pane(new QLabel(QStringLiteral("Vrs: ") + GetBuildInfo(), sb), QStringLiteral("Vrs"));
    auto *fab = new RotuloElidido(sb);
    pane(fab, QStringLiteral("Fabricante"));
    fab->DefineTexto(NomeFabricante());
    sb->addWidget(m_marquee, 2);
    sb->addWidget(m_data);
    sb->addWidget(m_hora);
    sb->addWidget(m_exerc);
    sb->addWidget(m_nomeCliente);
    sb->addWidget(m_vrs);
    sb->addWidget(fab);
    // Panes never overlap: a pane kept at its text's width would be drawn
    // over its neighbour on a narrow window. The date, the client's name and
    // the maker's name give way first, shortened with "…" to their panes
    // (never to less than a few letters and the "…") and whole in their
    // hints. The marquee scrolls inside its own pane.
    m_marquee->setMinimumWidth(60);
    for (RotuloElidido *p : {m_data, m_nomeCliente, fab})
        p->setMinimumWidth(p->fontMetrics().horizontalAdvance(QStringLiteral("MMM…")));
    m_relogio = new QTimer(this);
    m_relogio->setInterval(100);
    connect(m_relogio, &QTimer::timeout, this, &TFrmPrincipalQX8::atualizaRelogio);
    m_relogio->start();
    atualizaRelogio();
}

bool TFrmPrincipalQX8::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton &&
        (o == m_ui->Image1 || o == m_ui->Label4 || o == m_ui->Label5))
        abreSite(false);
    return QMainWindow::eventFilter(o, e);
}

void TFrmPrincipalQX8::atualizaRelogio()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QString data = QLocale().toString(now.date(), QLocale::LongFormat);
    if (data != m_data->TextoInteiro())
        m_data->DefineTexto(data);
    m_hora->setText(now.time().toString(QStringLiteral("H:mm:ss")));
    if (++m_marqueePos % 3 == 0) {
        const int n = int(m_marqueeText.size());
        const int p = (m_marqueePos / 3) % n;
        m_marquee->setText(m_marqueeText.mid(p) + m_marqueeText.left(p));
    }
}

void TFrmPrincipalQX8::RegistraJanela(const QString &botao, const Janela &janela)
{
    m_janelas.insert(botao, janela);
    if (QToolButton *b = m_botoes.value(botao))
        if (botao != QLatin1String("AdvSmoothButton4"))
            b->setEnabled(true);
}

void TFrmPrincipalQX8::abreSite(bool portal)
{
    QDesktopServices::openUrl(QUrl(portal ? PortalZelbo() : SiteFabricante()));
}

void TFrmPrincipalQX8::clique(const QString &nome)
{
    if (nome == QLatin1String("AdvSmoothButton2")) {
        abreSite(true);
        return;
    }
    if (nome == QLatin1String("BtnDiario")) {
        const QString exe = FileFinder::findInDir(AppDirs::programDir(), QStringLiteral("TRAVEXD.EXE"));
        if (exe.isEmpty()) {
            aviso(QStringLiteral("Arquivo \"TRAVEXD.EXE\" não encontrado na pasta \"") + AppDirs::programDir() +
                  QStringLiteral("\" !!!"));
            return;
        }
        // The access code goes to the sibling program through its environment,
        // never on a command line other users can read.
        QProcess p;
        p.setProgram(exe);
        p.setArguments({QStringLiteral("ok")});
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QZVQX_ACESSO"), CodigoAcessoPadrao());
        p.setProcessEnvironment(env);
        p.startDetached();
        return;
    }
    if (nome == QLatin1String("BtnVisualizaErros")) {
        ImprimeLog(this);
        return;
    }
    if (!m_janelas.contains(nome))
        return;
    const Janela j = m_janelas.value(nome);
    if (!j.cria)
        return;
    if (j.leBanco && !ConexaoPronta())
        return;
    if (j.preCondicao && !j.preCondicao(this))
        return;
    std::unique_ptr<AguardeVista> espera;
    if (j.aguarde)
        espera = std::make_unique<AguardeVista>(this); // freed also when opening fails
    QWidget *w = j.cria(this);
    if (!w)
        return;
    if (j.modal) {
        espera.reset();
        if (auto *d = qobject_cast<QDialog *>(w))
            AbreModal(d);
        else
            delete w;
    } else {
        AbreFilho(w);
    }
}

QWidget *TFrmPrincipalQX8::FilhoAtivo() const
{
    const QList<QMdiSubWindow *> subs = m_mdi->subWindowList();
    return subs.isEmpty() ? nullptr : subs.first()->widget();
}

void TFrmPrincipalQX8::AbreFilho(QWidget *child)
{
    // At most one child window: the current one is closed (its own close
    // handling runs) and freed first.
    for (QMdiSubWindow *sub : m_mdi->subWindowList()) {
        sub->close();
        delete sub;
    }
    setUpdatesEnabled(false);
    // Maximised in the area, without a frame or title bar of its own.
    QMdiSubWindow *sub = m_mdi->addSubWindow(child, Qt::FramelessWindowHint);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    child->setAttribute(Qt::WA_DeleteOnClose);
    FilhoNaoEncolhe(sub);
    sub->showMaximized();
    setUpdatesEnabled(true);
}

int TFrmPrincipalQX8::AbreModal(QDialog *dialog)
{
    const int r = FormBackShowModal(dialog);
    delete dialog; // null when the backdrop freed it
    return r;
}

void TFrmPrincipalQX8::Sair()
{
    QMdiSubWindow *sub = m_mdi->activeSubWindow();
    if (!sub && !m_mdi->subWindowList().isEmpty())
        sub = m_mdi->subWindowList().first();
    if (sub && sub->isVisible()) {
        sub->close();
        delete sub;
        return;
    }
    if (MessageService::show({QStringLiteral("Deseja Finalizar o Módulo QZV/QX?"), QStringLiteral("Atenção"),
                              MsgIcon::Question, mbYes | mbNo, mrNo, {}, this}) == mrYes)
        fim();
}

void TFrmPrincipalQX8::fim()
{
    m_ending = true;
    if (Terminar)
        Terminar();
}

void TFrmPrincipalQX8::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    PrimeiraExibicao(e, m_started, [this] { QTimer::singleShot(0, this, [this] { Inicializa(); }); });
}

// ---------------------------------------------------------------------------
// Court code-table folder

QString TFrmPrincipalQX8::VerSeTemProgZelbo() { return ::VerSeTemProgZelbo(); }

// ---------------------------------------------------------------------------
// Start-up

bool TFrmPrincipalQX8::verificaArquivosZelbo(const QString &pathZelbo)
{
    const QString vrimo = FileFinder::findInDir(AppDirs::programDir(), QStringLiteral("vrimo8.exe"));
    if (vrimo.isEmpty()) {
        aviso(QStringLiteral("Arquivo \"VRIMO8\" não foi encontrado.\r\rAtualize seu sistema."));
        return false;
    }
    const QString versao = GetFileVersion(vrimo);
    if (versao.toLongLong() < kVersaoMinima) {
        avisoVersao(QStringLiteral("Arquivo \"VRIMO8\" esta desatualizado.\r\rVersão VriMO : ") + versao +
                    QStringLiteral("\rVersão Aceita..: 800192 (ou superior)\r\rAtualize-o e volte a abrir este "
                                   "Módulo!") +
                    obsLocal(pathZelbo));
        return false;
    }
    if (pathZelbo.isEmpty())
        return true;

    const QString versaoXml = FileFinder::findInDir(NativePath(pathZelbo), QStringLiteral("VERSAO.XML"));
    if (versaoXml.isEmpty()) {
        if (perguntaSimNao(QStringLiteral("Não foi encontrado os arquivos XML Padrão para leitura.\rDeseja abrir as "
                                          "configurações para ajustar o caminho?") +
                           obsLocal(pathZelbo) +
                           QStringLiteral("\rObs.: Necessário que o caminho destes XMLs seja na pasta \"VOLNAR/QX\" "
                                          "do sistema")) &&
            AbreConfiguracoes)
            AbreConfiguracoes();
        return false;
    }
    DM->CdsVersao.Close();
    DM->CdsVersao.LoadFromFile(versaoXml);
    DM->CdsVersao.First();
    const QString v = DM->CdsVersao.FieldByName(QStringLiteral("VERSAO")).AsString();
    bool ok = false;
    const qlonglong numero = StrZero1(v, 16).toLongLong(&ok);
    if (!ok)
        throw EConvertError::notInteger(v);
    if (numero < kVersaoMinima) {
        avisoVersao(QStringLiteral("É Necessário Executar o \"VRIMO8\" para que os novos arquivos sejam "
                                   "disponibilizados.\r\rVersão VriMO : ") +
                    v + QStringLiteral("\rVersão Aceita..: 800192 (ou superior)\r\rExecute-o e volte a abrir este "
                                       "Módulo!") +
                    obsLocal(pathZelbo));
        return false;
    }
    return true;
}

bool TFrmPrincipalQX8::Inicializa()
{
    // Connect to the database and read the client row; the program ends
    // when it cannot, saying why: a read that fails, or a database without
    // that row, is never told as a database of another year.
    try {
        DM->Conexao.Open();
        DM->AbreCliente();
    } catch (const EProgramEnd &) {
        fim();
        return false;
    } catch (const std::exception &e) {
        // The reason goes beneath the message.
        aviso(QStringLiteral("Erro ao Conectar com a Base de Dados!\rO Módulo será Finalizado!!\r\r") +
                  MotivoErroConexao(e),
              MsgIcon::Error, QStringLiteral("Erro"));
        fim();
        return false;
    }

    // The program runs only on a database of 2016.
    AnoAtu = DM->CdsCliente.FieldByName(QStringLiteral("MEXER")).AsString();
    if (AnoAtu != QLatin1String("2016")) {
        aviso(QStringLiteral("Atenção! Execução permitida somente para bases de 2016! Exercício Atual: ") + AnoAtu);
        fim();
        return false;
    }

    // Caption with the program's date and version; year and client name in
    // the status panes; every button group closed.
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    const QString atualizado =
        exe.exists() ? exe.lastModified().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : QString();
    setWindowTitle(QStringLiteral("ZUNT 8.0 - MÓDULO QZV/QX - Atualizado dia ") + atualizado +
                   QStringLiteral(" - Versão: ") + GetBuildInfo());
    m_exerc->setText(QStringLiteral("Ex: ") + AnoAtu);
    m_nomeCliente->DefineTexto(DM->CdsCliente.FieldByName(QStringLiteral("CLNT1")).AsString());
    m_groups->closeAll();

    // The installer and the court's code tables must be there and recent
    // enough; a table that cannot be read offers the settings to mend its folder.
    QString pathZelbo;
    try {
        pathZelbo = VerSeTemProgZelbo();
        if (!verificaArquivosZelbo(pathZelbo)) {
            fim();
            return false;
        }
    } catch (const std::exception &) {
        if (perguntaSimNao(QStringLiteral("Erro ao fazer a leitura do arquivo XML. \rDeseja abrir as configurações "
                                          "para ajustar o caminho?") +
                           obsLocal(pathZelbo) +
                           QStringLiteral("\rObs.: Necessário que o caminho destes XMLs seja na pasta \"VOLNAR/QX\" "
                                          "do sistema")) &&
            AbreConfiguracoes)
            AbreConfiguracoes();
        fim();
        return false;
    }

    // The suite database must be updated to the lowest script level we accept.
    {
        QSqlQuery q = DM->Conexao.Exec(QStringLiteral("SELECT * FROM VERSAO"));
        const QString script = q.next() ? q.value(QStringLiteral("NROSCRIPT")).toString() : QString();
        if (script.toInt() < kScriptMinimo) {
            avisoVersao(QStringLiteral("A Tabela de Definições (VOLNAR) está desatualizada!!!\r\rVersão VolNar : ") +
                        script +
                        QStringLiteral("\rVersão Aceita..: 9336 (ou superior)\r\rEntre no Módulo Principal > Menu "
                                       "Atualização e efetue a atualização do mesmo!!!"));
            fim();
            return false;
        }
    }

    // Repairs: the levels of revenue codes that lack them are filled in, the
    // type of the miscellaneous documents widened, the indexes of the
    // program's own tables created where missing. An error here goes to the
    // program's error handler, the rest of the repairs is skipped and the
    // window stays open. A database in read-only mode takes none: the user is
    // told what follows from it.
    if (DM->SomenteLeitura()) {
        aviso(TDM::AvisoSomenteLeitura());
        return true;
    }
    try {
        DM->VerificaNivelCODRE();
        ExecutaSQL(QStringLiteral("ALTER TABLE QZVQX_DOCDiversos ALTER TIPO TYPE VARCHAR(50);"));
        DM->CriaIndicesProprios();
    } catch (const std::exception &e) {
        if (ErroNaoTratado)
            ErroNaoTratado(e);
    }
    return true;
}
