#include "engine/ui/UZelbo2016.h"
#include "platform/ui/LinhaEstado.h"

#include "platform/AppDirs.h"
#include "app/BaseDados.h"
#include "engine/Cadeias.h"
#include "app/Caminho.h"
#include "platform/ui/Seletores.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/LayoutFluxo.h"
#include "platform/DataSource.h"
#include "platform/FileFinder.h"
#include "app/Funcoes.h"
#include "app/ui/FuncoesForm.h"
#include "platform/IniFile.h"
#include "platform/MessageService.h"
#include "app/PastaZelbo.h"
#include "platform/Win1252.h"
#include "app/ui/RelLog.h"
#include "app/ui/UAguardeVista.h"
#include "engine/ui/UJustificaDoc.h"
#include "engine/ui/ULicittemp.h"

#include "platform/TypedDate.h"
#include "platform/ui/DateEdit.h"

#include "ui_UZelbo2016.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStyle>
#include <QTabWidget>
#include <QThreadPool>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <array>
#include <mutex>


QString TipoDataMov = QStringLiteral("INICIAL");
bool FazDEBUG = false;
TFrmZelbo2016 *FrmZelbo2016 = nullptr;

std::function<QString(QWidget *, const QString &, const QString &)> TFrmZelbo2016::EscolhePasta =
    [](QWidget *parent, const QString &titulo, const QString &inicial) {
        return SeletorPasta(parent, titulo, inicial);
    };

namespace {

const QString kSecao = QStringLiteral("QZVQX");
const QString kTodos = QStringLiteral("TODOS");

// The pictures of the five states of a file-list row. Each is made once for
// the application's style, kept by the style, and then shared: a row's state
// changes several times while its file is written, and the same picture
// given again leaves the row as it was, where a new one would be made,
// scaled and drawn anew.
struct IconesEstado : QObject {
    std::array<QIcon, 5> icones;
};

QIcon iconeEstado(int imagem)
{
    QStyle *s = QApplication::style();
    static const QString nome = QStringLiteral("qzvqx_icones_estado");
    auto *c = static_cast<IconesEstado *>(s->findChild<QObject *>(nome, Qt::FindDirectChildrenOnly));
    if (!c) {
        c = new IconesEstado;
        c->setObjectName(nome);
        c->setParent(s);
        c->icones = {s->standardIcon(QStyle::SP_MessageBoxCritical), s->standardIcon(QStyle::SP_DialogApplyButton),
                     s->standardIcon(QStyle::SP_FileIcon), s->standardIcon(QStyle::SP_BrowserReload),
                     s->standardIcon(QStyle::SP_MessageBoxWarning)};
    }
    return c->icones[size_t(imagem >= 0 && imagem <= 3 ? imagem : 4)];
}

// A folder path closed by the separator its own writing uses.
QString comSeparador(const QString &pasta)
{
    if (pasta.isEmpty() || pasta.endsWith(QLatin1Char('/')) || pasta.endsWith(QLatin1Char('\\')))
        return pasta;
    return pasta + (pasta.contains(QLatin1Char('\\')) && !pasta.contains(QLatin1Char('/')) ? QLatin1Char('\\')
                                                                                           : QLatin1Char('/'));
}

// While a run goes on, the window draws itself between the run's steps, on
// the run's own thread. Qt's raster painter splits every large fill among the
// threads of the global pool and waits for them: over the hundreds of
// drawings of a run, waking those threads and the run's thread being moved
// from processor to processor cost the run far more than the drawing itself
// (a March run through the window took a sixth more processor time than
// without it, for the same statements and the same pages read). So, for the
// length of a run, the pool keeps a single thread; the count it had comes
// back however the run ends.
class PoolDeUmFio {
public:
    PoolDeUmFio() : m_antes(QThreadPool::globalInstance()->maxThreadCount())
    {
        QThreadPool::globalInstance()->setMaxThreadCount(1);
    }
    ~PoolDeUmFio() { QThreadPool::globalInstance()->setMaxThreadCount(m_antes); }
    PoolDeUmFio(const PoolDeUmFio &) = delete;
    PoolDeUmFio &operator=(const PoolDeUmFio &) = delete;

private:
    const int m_antes;
};

// The log grid: the status column is drawn as the error or warning picture.
class ModeloLog : public DataSetModel {
public:
    using DataSetModel::DataSetModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (index.column() != 0)
            return DataSetModel::data(index, role);
        const QString status = DataSetModel::data(index, Qt::DisplayRole).toString().trimmed();
        const int imagem = status == QLatin1String("ERRO") ? 0 : 4;
        switch (role) {
        case Qt::DisplayRole: return QVariant();
        case Qt::DecorationRole: return status.isEmpty() ? QVariant() : QVariant(iconeEstado(imagem));
        case Qt::UserRole: return status.isEmpty() ? QVariant() : QVariant(imagem);
        case Qt::ToolTipRole: return status;
        default: return DataSetModel::data(index, role);
        }
    }
};

} // namespace

// ---------------------------------------------------------------------------
// Construction

// The window's layout is the form UZelbo2016.ui; what it cannot say (the
// lists of the load types and months, the pictures, the log grid) is here.
TFrmZelbo2016::TFrmZelbo2016(QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::TFrmZelbo2016>())
{
    montaTela();
    FrmZelbo2016 = this;
    // The window sees key presses before its controls, and keeps the rest of
    // the program still while a run goes on.
    qApp->installEventFilter(this);
}

TFrmZelbo2016::~TFrmZelbo2016()
{
    qApp->removeEventFilter(this);
    // The log outlives the window (the main window prints it): it is left
    // whole and in its own order.
    if (DM) {
        DM->CdsLog.SetFiltered(false);
        DM->CdsLog.SetFilter(nullptr);
        DM->CdsLog.SetIndexName(QString());
        DM->CdsLog.SetIndexFieldNames(QString());
    }
    m_execucao.SetObservador(nullptr);
    if (Geracao().EmExecucao())
        Geracao().Termina();
    if (FrmZelbo2016 == this)
        FrmZelbo2016 = nullptr;
}

void TFrmZelbo2016::montaTela()
{
    Ui::TFrmZelbo2016 &ui = *m_ui;
    ui.setupUi(this);
    PageGeral = ui.PageGeral;
    TabGeracao = ui.TabGeracao;
    TabErros = ui.TabErros;
    TabEscolha = ui.TabEscolha;
    TabSQL = ui.TabSQL;
    ComboTIPO = ui.ComboTIPO;
    CbMes = ui.CbMes;
    cbent = ui.cbent;
    ComboRecNov = ui.ComboRecNov;
    LabReferencia = ui.LabReferencia;
    EdDtTemp = ui.EdDtTemp;
    EdtLocal = ui.EdtLocal;
    BtnLicitacao = ui.BtnLicitacao;
    BtnAbre = ui.BtnAbre;
    BtnConfirma = ui.BtnConfirma;
    BtnFechar = ui.BtnFechar;
    CkReg = ui.CkReg;
    CheckData31 = ui.CheckData31;
    CheckAssinatura = ui.CheckAssinatura;
    CheckFonteRecurso = ui.CheckFonteRecurso;
    CheckIgnoraRecDes = ui.CheckIgnoraRecDes;
    CheckFazComErros = ui.CheckFazComErros;
    ProgTotal = ui.ProgTotal;
    ProgParcial = ui.ProgParcial;
    LabTotal = ui.LabTotal;
    LabParcial = ui.LabParcial;
    LabContaErros = ui.LabContaErros;
    LabErroIgnorado = ui.LabErroIgnorado;
    LabContaDuplicada = ui.LabContaDuplicada;
    LabContaMov = ui.LabContaMov;
    LstArqs = ui.LstArqs;
    CheckXML = ui.CheckXML;
    CheckBoxXML = ui.CheckBoxXML;
    CheckIgnorados = ui.CheckIgnorados;
    CheckOrcamento = ui.CheckOrcamento;
    CheckInicial = ui.CheckInicial;
    CheckMensal = ui.CheckMensal;
    CheckTempestivo = ui.CheckTempestivo;
    DBGrid1 = ui.DBGrid1;
    ComboFiltroErro = ui.ComboFiltroErro;
    ComboXML = ui.ComboXML;
    Memo3 = ui.Memo3;
    RzBitBtn1 = ui.RzBitBtn1;
    LabInfoErro = ui.LabInfoErro;
    Memo1 = ui.Memo1;

    PageGeral->setTabVisible(PageGeral->indexOf(TabErros), false);
    PageGeral->setTabVisible(PageGeral->indexOf(TabSQL), false);
    m_execucao.SetObservador(this);

    montaGeracao();
    montaEscolha();
    montaErros();
}

void TFrmZelbo2016::montaGeracao()
{
    QFont f = m_ui->LabTitulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    m_ui->LabTitulo->setFont(f);
    ComboTIPO->addItems(Cadeias::NomesCargas());
    CbMes->addItems(Cadeias::ItensMeses());
    BtnAbre->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    // The file list's columns are as wide as their titles and texts. They
    // are measured a moment after the list changes, and when the run ends,
    // not at every change of a row; the last one is not squeezed into the
    // room left either, so that a status is read whole (a narrow window
    // scrolls the list sideways).
    LstArqs->header()->setStretchLastSection(false);
    m_ajusteLista = new QTimer(this);
    m_ajusteLista->setSingleShot(true);
    m_ajusteLista->setInterval(250);
    connect(m_ajusteLista, &QTimer::timeout, this, [this] { ajustaLinhasAlteradas(); });
    ajustaLista();
    // The lines that follow the run change many times a second. The bars
    // and the file list (its scroll bars too) paint their own background, so that a change draws
    // that widget alone and not the window behind it; the status lines keep
    // their size whatever their text, so that no change of theirs measures
    // the window again. The first column is wide enough for the longest
    // file's step.
    for (QWidget *w : std::initializer_list<QWidget *>{ProgTotal, ProgParcial, LstArqs, LstArqs->horizontalScrollBar(),
                                                       LstArqs->verticalScrollBar()})
        w->setAutoFillBackground(true);
    m_ui->LayoutProgresso->setColumnMinimumWidth(
        0, LabParcial->fontMetrics().horizontalAdvance(QStringLiteral("Preparando o Arquivo => ") +
                                                       QStringLiteral("INSCRICAO_DIV_ATIVA_NAO_TRIBUT.XML")));
    // The two columns of options and the legend of the state pictures go on
    // in a new line when the window is too narrow for them side by side (a
    // small screen), so that every choice stays in sight; the file list
    // gives up the room.
    auto *opcoes = new LayoutFluxo(m_ui->PnlOpcoes, -1, -1, true); // as the columns of a grid
    opcoes->setContentsMargins(0, 0, 0, 0);
    opcoes->addWidget(m_ui->PnlOpcoes0);
    opcoes->addWidget(m_ui->PnlOpcoes1);
    auto *legenda = new LayoutFluxo(m_ui->PnlLegenda, 18, -1);
    legenda->setContentsMargins(0, 0, 0, 0);
    QLabel *imagens[] = {m_ui->ImgLegenda0, m_ui->ImgLegenda1, m_ui->ImgLegenda2, m_ui->ImgLegenda3,
                         m_ui->ImgLegenda4};
    QWidget *pares[] = {m_ui->PnlLegenda0, m_ui->PnlLegenda1, m_ui->PnlLegenda2, m_ui->PnlLegenda3,
                        m_ui->PnlLegenda4};
    for (int i = 0; i < 5; ++i) {
        imagens[i]->setPixmap(iconeEstado(i).pixmap(16, 16));
        legenda->addWidget(pares[i]);
    }

    connect(ComboTIPO, &QComboBox::currentIndexChanged, this, [this] { ComboTIPOChange(); });
    connect(BtnAbre, &QPushButton::clicked, this, [this] { BtnAbreClick(); });
    // A typed folder is told once, not at every change of focus.
    connect(EdtLocal, &QLineEdit::editingFinished, this,
            [this] { QTimer::singleShot(0, this, [this, pasta = EdtLocal->text()] { pastaDigitada(pasta); }); });
    connect(BtnLicitacao, &QPushButton::clicked, this, [this] { BtnLicitacaoClick(); });
    connect(BtnConfirma, &QPushButton::clicked, this, [this] { BtnConfirmaClick(); });
    connect(BtnFechar, &QPushButton::clicked, this, [this] { BtnFecharClick(); });
    connect(CheckFazComErros, &QCheckBox::toggled, this, [this] { CheckFazComErrosClick(); });
    connect(ComboRecNov, &QComboBox::currentIndexChanged, this, [this] { PreencheEscolheArq(); });
}

void TFrmZelbo2016::montaEscolha()
{
    connect(CheckBoxXML, &QCheckBox::toggled, this, [this] { CheckBoxXMLClick(); });
    connect(CheckIgnorados, &QCheckBox::toggled, this, [this] { CheckIgnoradosClick(); });
}

void TFrmZelbo2016::montaErros()
{
    DsLog = new DataSource(&DM->CdsLog, this);
    DsLog->setObjectName(QStringLiteral("DsLog"));
    m_modeloLog = new ModeloLog(DsLog, this);
    m_modeloLog->SetColumns({
        {QStringLiteral("STATUS"), QStringLiteral("MSG"), 40},
        {QStringLiteral("ARQUIVO"), QStringLiteral("Arquivo XML"), 220},
        {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição do Erro / Advertência"), 420},
        {QStringLiteral("RESOLVER"), QStringLiteral("Como Resolver"), 320},
        {QStringLiteral("REGISTRO"), QStringLiteral("N.º da Linha"), 80},
        {QStringLiteral("TIPOARQUIVO"), QStringLiteral("Tipo de Arquivo"), 160},
        {QStringLiteral("DATA"), QStringLiteral("Data de Geração"), 100},
        {QStringLiteral("HORA"), QStringLiteral("Hora"), 80},
    });
    m_modeloLog->AttachView(DBGrid1);
    DBGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    LigaOrdenacao(DBGrid1, m_modeloLog);

    connect(ComboFiltroErro, &QComboBox::currentIndexChanged, this, [this] { ComboFiltroErroChange(); });
    connect(ComboXML, &QComboBox::currentIndexChanged, this, [this] { ComboFiltroErroChange(); });
    connect(DBGrid1, &QTableView::clicked, this, [this](const QModelIndex &i) { DBGrid1CellClick(i); });
    connect(RzBitBtn1, &QPushButton::clicked, this, [this] { RzBitBtn1Click(); });
}

// ---------------------------------------------------------------------------
// Opening and settings

QString TFrmZelbo2016::ArquivoIni()
{
    return NativePath(CaminhoDB(QStringLiteral("D"))) + QStringLiteral("QZVQXPARAM.INI");
}

void TFrmZelbo2016::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    PrimeiraExibicao(e, m_mostrada, [this] { FormShow(); });
}

void TFrmZelbo2016::FormShow()
{
    PageGeral->setTabVisible(PageGeral->indexOf(TabErros), false);
    PageGeral->setTabVisible(PageGeral->indexOf(TabSQL), false);
    PageGeral->setCurrentWidget(TabGeracao);

    preencheEntidades();

    const QString log = FileFinder::findInDir(AppDirs::programDir(), QStringLiteral("LOG_ERROS.XML"));
    if (!log.isEmpty())
        QFile::remove(log);

    leConfiguracoes();

    FazDEBUG = false;
    CheckBoxXMLClick();
    ComboTIPOChange();
    ComboTIPO->setFocus();
}

void TFrmZelbo2016::preencheEntidades()
{
    cbent->clear();
    QSqlQuery q = DM->Conexao.Exec(QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA ASC"));
    while (q.next())
        cbent->addItem(IntZero(4, q.value(0).toLongLong()) + QStringLiteral(" - ") + q.value(1).toString());
    cbent->setCurrentIndex(cbent->count() > 0 ? 0 : -1);
}

void TFrmZelbo2016::leConfiguracoes()
{
    IniFile ini(ArquivoIni());
    const QSignalBlocker b1(ComboTIPO), b2(CbMes), b3(cbent);
    auto indice = [](QComboBox *c, int i) { c->setCurrentIndex(i >= 0 && i < c->count() ? i : -1); };
    EdtLocal->setText(ini.ReadString(kSecao, QStringLiteral("CAMINHO"), QString()));
    indice(ComboTIPO, ini.ReadInteger(kSecao, QStringLiteral("TIPOARQUIVO"), Cadeias::CargaMensal));
    CheckData31->setChecked(ini.ReadBool(kSecao, QStringLiteral("CHECKDATA_31"), true));
    EdDtTemp->MostraTexto(ini.ReadString(kSecao, QStringLiteral("DATATEMPESTIVO"), QString()));
    indice(CbMes, ini.ReadInteger(kSecao, QStringLiteral("REFERENCIA"), -1));
    indice(cbent, ini.ReadInteger(kSecao, QStringLiteral("ENTIDADE"), 0));
    TipoDataMov = ini.ReadString(kSecao, QStringLiteral("DATAMOVDIARIO"), QStringLiteral("INICIAL"));
}

void TFrmZelbo2016::GravaINI()
{
    const int carga = ComboTIPO->currentIndex();
    const QString pasta = carga == Cadeias::CargaMensal
                              ? ComboTIPO->currentText() + QStringLiteral(" (") + CbMes->currentText() + QStringLiteral(")\\")
                              : ComboTIPO->currentText() + QLatin1Char('\\');

    IniFile ini(ArquivoIni());
    // The reference date as shown; one that is no date is refused by the
    // run and not kept: the file keeps the last date taken.
    const TypedDate::Reading data = EdDtTemp->Leitura();
    // A folder the file cannot hold is left as it was saved before, and the
    // clerk is told so (a run never takes such a folder: this is the close).
    const bool guardaPasta = PastaGuardavel(ini, EdtLocal->text(), QStringLiteral("Local onde o arquivo será gerado"),
                                            DesfechoDaReabertura(ini, kSecao, QStringLiteral("CAMINHO")));
    if (guardaPasta)
        ini.WriteString(kSecao, QStringLiteral("CAMINHO"), EdtLocal->text());
    ini.WriteInteger(kSecao, QStringLiteral("TIPOARQUIVO"), carga);
    ini.WriteBool(kSecao, QStringLiteral("CHECKDATA_31"), CheckData31->isChecked());
    if (data.state != TypedDate::State::Invalid)
        ini.WriteString(kSecao, QStringLiteral("DATATEMPESTIVO"),
                        data.state == TypedDate::State::Valid ? TypedDate::Text(data.date) : QString());
    ini.WriteInteger(kSecao, QStringLiteral("REFERENCIA"), CbMes->currentIndex());
    ini.WriteInteger(kSecao, QStringLiteral("ENTIDADE"), cbent->currentIndex());
    if (guardaPasta)
        ini.WriteString(kSecao, QStringLiteral("CAMINHOVISUAL"), comSeparador(EdtLocal->text()) + pasta);
    if (ini.Holds(m_caminhoGerado))
        ini.WriteString(kSecao, QStringLiteral("ULTIMOCAMINHOGERADO"), comSeparador(m_caminhoGerado) + pasta);
}

// ---------------------------------------------------------------------------
// Load type and file lists

QListWidget *TFrmZelbo2016::listaOculta(int carga) const
{
    switch (carga) {
    case Cadeias::PecasPlanejamento: return CheckOrcamento;
    case Cadeias::CargaInicial: return CheckInicial;
    case Cadeias::CargaMensal: return CheckMensal;
    case Cadeias::EnvioImediato: return CheckTempestivo;
    default: return nullptr;
    }
}

void TFrmZelbo2016::preencheListasOcultas()
{
    const bool receitaNova = ComboRecNov->currentIndex() != 1;
    for (int carga : {int(Cadeias::PecasPlanejamento), int(Cadeias::CargaInicial), int(Cadeias::CargaMensal),
                      int(Cadeias::EnvioImediato)}) {
        QListWidget *l = listaOculta(carga);
        l->clear();
        l->addItems(Cadeias::Itens(carga, receitaNova));
    }
}

void TFrmZelbo2016::ComboTIPOChange()
{
    const int carga = ComboTIPO->currentIndex();
    if (carga == Cadeias::CargaMensal) {
        if (CbMes->currentIndex() < 0)
            CbMes->setCurrentIndex(0);
        CbMes->setEnabled(true);
    } else {
        CbMes->setCurrentIndex(-1);
        CbMes->setEnabled(false);
    }
    const bool envio = carga == Cadeias::EnvioImediato;
    EdDtTemp->setVisible(envio);
    CbMes->setVisible(!envio);
    LabReferencia->setText(envio ? QStringLiteral("Data de Referência") : QStringLiteral("Mês de Referência"));
    BtnLicitacao->setEnabled(envio);
    PreencheEscolheArq();
    CheckIgnoradosClick();
}

void TFrmZelbo2016::PreencheEscolheArq()
{
    preencheListasOcultas();
    CheckXML->clear();
    const int carga = ComboTIPO->currentIndex();
    if (QListWidget *l = listaOculta(carga)) {
        for (int i = 0; i < l->count(); ++i)
            CheckXML->addItem(l->item(i)->text());
    } else if (carga >= 0) {
        CheckXML->addItems(Cadeias::Itens(carga));
    }
    for (int i = 0; i < CheckXML->count(); ++i) {
        QListWidgetItem *it = CheckXML->item(i);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
    CheckBoxXMLClick();
}

void TFrmZelbo2016::CheckBoxXMLClick()
{
    const Qt::CheckState marca = CheckBoxXML->isChecked() ? Qt::Checked : Qt::Unchecked;
    for (int i = 0; i < CheckXML->count(); ++i) {
        QListWidgetItem *it = CheckXML->item(i);
        if (Cadeias::ItemBloqueado(it->text())) {
            it->setFlags(it->flags() & ~Qt::ItemIsEnabled);
            it->setCheckState(Qt::Unchecked);
        } else {
            it->setCheckState(marca);
        }
    }
}

void TFrmZelbo2016::CheckIgnoradosClick()
{
    if (CheckIgnorados->isChecked()) {
        const QSignalBlocker b(CheckIgnorados);
        PreencheEscolheArq();
        return;
    }
    for (int i = CheckXML->count() - 1; i >= 0; --i)
        if (Cadeias::ItemBloqueado(CheckXML->item(i)->text()))
            delete CheckXML->takeItem(i);
}

TSelecaoArquivos TFrmZelbo2016::selecaoAtual() const
{
    TSelecaoArquivos s;
    for (int i = 0; i < CheckXML->count(); ++i) {
        const QListWidgetItem *it = CheckXML->item(i);
        s.Adiciona(it->text(), (it->flags() & Qt::ItemIsEnabled) && it->checkState() == Qt::Checked);
    }
    return s;
}

// ---------------------------------------------------------------------------
// Buttons and keys

void TFrmZelbo2016::BtnAbreClick()
{
    const QString inicial = EdtLocal->text().trimmed().isEmpty() ? QString() : NativePath(EdtLocal->text());
    const QString escolhida = EscolhePasta(this, QStringLiteral("Selecione onde o Arquivo será Gerado"), inicial);
    if (!escolhida.isEmpty() && PastaAceita(escolhida))
        EdtLocal->setText(comSeparador(escolhida));
}

bool TFrmZelbo2016::PastaAceita(const QString &pasta)
{
    // The folder goes into "QZVQXPARAM.INI", which the suite keeps in
    // Windows-1252: a name it cannot hold would come back as "?" and the
    // folder be missing at the next start.
    if (Win1252::canEncode(pasta))
        return true;
    m_pastaRecusada = pasta;
    AntesDeMensagem();
    MessageService::show({PastaRecusada(pasta), QStringLiteral("Atenção"), MsgIcon::Warning, mbOK, mrOk, {}, this});
    return false;
}

// A click on "Fechar" straight from the field closes the window with the
// close's own box (GravaINI) and no other: the folder is judged after the
// click, and not at all once the window is gone.
void TFrmZelbo2016::pastaDigitada(const QString &pasta)
{
    if (!isVisible() || pasta == m_pastaRecusada)
        return;
    if (QGuiApplication::mouseButtons() != Qt::NoButton) {
        QTimer::singleShot(20, this, [this, pasta] { pastaDigitada(pasta); });
        return;
    }
    PastaAceita(pasta);
}

void TFrmZelbo2016::BtnLicitacaoClick()
{
    // The list of procurements is read when it opens.
    if (!ConexaoPronta())
        return;
    try {
        TFrmLicitTemp dlg(this);
        if (dlg.exec() == QDialog::Accepted && dlg.CdsLicit.Active() && !dlg.CdsLicit.IsEmpty()) {
            const QString data = dlg.CdsLicit.FieldByName(QStringLiteral("DTENVIO_QZV")).AsString();
            if (!Empty(data))
                EdDtTemp->MostraTexto(data);
        }
    } catch (const std::exception &e) {
        ErroNaoTratado(e);
    }
    EdDtTemp->setFocus();
}

void TFrmZelbo2016::BtnFecharClick()
{
    Geracao().Parar = true;
    BtnFechar->setEnabled(true);
    BtnConfirma->setEnabled(true);
    if (EmExecucao() || BtnFechar->text() == QLatin1String("Cancelar")) {
        // A run is going on: it sees the flag and skips its remaining files.
        BtnFechar->setText(QStringLiteral("Fechar"));
        return;
    }
    // As the main window's child the frame goes too.
    if (auto *moldura = qobject_cast<QMdiSubWindow *>(parentWidget()))
        moldura->close();
    else
        close();
}

void TFrmZelbo2016::closeEvent(QCloseEvent *e)
{
    if (EmExecucao()) {
        // Closing while the run is on the stack would pull the window from
        // under it: the close becomes a cancel.
        Geracao().Parar = true;
        BtnFechar->setText(QStringLiteral("Fechar"));
        e->ignore();
        return;
    }
    try {
        GravaINI();
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
    e->accept();
}

void TFrmZelbo2016::FormKeyDown(int key, Qt::KeyboardModifiers mods)
{
    if (!(mods & Qt::ControlModifier))
        return;
    if (key == Qt::Key_F10)
        CheckData31->setVisible(!CheckData31->isVisible());
    else if (key == Qt::Key_F11)
        FazAberturaDesenv();
}

void TFrmZelbo2016::CheckFazComErrosClick() { LabInfoErro->setVisible(!CheckFazComErros->isChecked()); }

void TFrmZelbo2016::FazAberturaDesenv()
{
    if (!DM || !DM->AbreDesenv)
        return;
    // The developer's output folder, named after the installation's data
    // folder, under the temporary folder of this machine.
    QStringList partes = CaminhoDB(QStringLiteral("D")).split(QRegularExpression(QStringLiteral("[\\\\/]")));
    partes.removeAll(QString());
    QString pasta = QDir::tempPath() + QStringLiteral("/QX - ZELBO/");
    const QString cliente = partes.value(3).mid(5);
    const QString ano = partes.value(4).mid(3, 4);
    if (!cliente.isEmpty())
        pasta += cliente + QLatin1Char('/');
    QDir().mkpath(pasta);
    if (!ano.isEmpty())
        pasta += ano + QLatin1Char('/');
    QDir().mkpath(pasta);
    EdtLocal->setText(pasta);

    ComboRecNov->setCurrentIndex(0);
    ComboRecNov->show();
    CheckIgnoraRecDes->show();
    CheckFonteRecurso->setChecked(false);
    CheckFonteRecurso->show();
    LabErroIgnorado->show();
    LabContaDuplicada->show();
    CheckFazComErros->setChecked(true);
    CheckFazComErros->show();
    PageGeral->setTabVisible(PageGeral->indexOf(TabSQL), true);
    FazDEBUG = true;
}

bool TFrmZelbo2016::pertenceAJanela(const QObject *o) const { return PertenceAJanela(this, o); }

bool TFrmZelbo2016::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type t = event->type();
    if (t == QEvent::KeyPress && pertenceAJanela(watched)) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (watched == Memo1 && k->matches(QKeySequence::SelectAll)) {
            Memo1->selectAll();
            return true;
        }
        if ((k->modifiers() & Qt::ControlModifier) && (k->key() == Qt::Key_F10 || k->key() == Qt::Key_F11)) {
            if (!k->isAutoRepeat())
                FormKeyDown(k->key(), k->modifiers());
            return true;
        }
    }
    // Its page shown by the program, not the window restored.
    if (t == QEvent::Show && watched == Memo1 && !event->spontaneous())
        mostraEcoSQL();
    if (t == QEvent::KeyRelease && watched == DBGrid1) {
        DBGrid1CellClick(DBGrid1->currentIndex());
    }
    // While a run goes on only this window (and dialogs of their own) take
    // input: nothing else may start or pull the window away.
    if (EmExecucao() && RetidoDuranteExecucao(this, watched, event))
        return true;
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// What the engine shows

void TFrmZelbo2016::mostraLinha(QTreeWidgetItem *item, const TLinhaArquivo &l)
{
    item->setText(0, l.Arquivo);
    item->setText(1, l.TipoArquivo);
    item->setText(2, l.Registros);
    item->setText(3, l.Data);
    item->setText(4, l.Tamanho);
    item->setText(5, l.Status);
    item->setIcon(0, iconeEstado(l.Imagem));
    item->setData(0, Qt::UserRole, l.Imagem);
    // Closed rows carry all five sub-items.
    item->setData(0, Qt::UserRole + 1, !l.Data.isEmpty());
    LstArqsCustomDrawItem(item);
}

int TFrmZelbo2016::ImagemDaLinha(const QTreeWidgetItem *item)
{
    return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

void TFrmZelbo2016::LstArqsCustomDrawItem(QTreeWidgetItem *item)
{
    if (!item->data(0, Qt::UserRole + 1).toBool())
        return;
    QBrush fundo;
    const QString status = item->text(5);
    if (status.endsWith(QLatin1String("COM ERROS!")))
        fundo = QBrush(CorLinhaComErros);
    else if (status.endsWith(QStringLiteral("COM ADVERTÊNCIA!")))
        fundo = QBrush(palette().color(QPalette::Button));
    for (int c = 0; c < LstArqs->columnCount(); ++c)
        item->setBackground(c, fundo);
}

void TFrmZelbo2016::LinhaAdicionada(int indice, const TLinhaArquivo &linha)
{
    Q_UNUSED(indice);
    // The row goes into the list whole, in one step.
    auto *item = new QTreeWidgetItem;
    mostraLinha(item, linha);
    LstArqs->addTopLevelItem(item);
    m_linhaCorrente = LstArqs->topLevelItemCount() - 1;
    listaAlterada(m_linhaCorrente);
}

void TFrmZelbo2016::LinhaAlterada(int indice, const TLinhaArquivo &linha)
{
    if (QTreeWidgetItem *item = LstArqs->topLevelItem(indice))
        mostraLinha(item, linha);
    if (indice == m_linhaCorrente)
        m_linhaCorrente = -1;
    listaAlterada(indice);
}

void TFrmZelbo2016::listaAlterada(int indice)
{
    if (!m_linhasAlteradas.contains(indice))
        m_linhasAlteradas.push_back(indice);
    if (!m_ajusteLista->isActive())
        m_ajusteLista->start();
}

// While the list grows: a column is measured again over all its rows only
// when a row changed since asks more room than it has; the last row (the
// file being written) comes into sight.
void TFrmZelbo2016::ajustaLinhasAlteradas()
{
    m_ajusteLista->stop();
    const int colunas = LstArqs->columnCount();
    QList<bool> medir(colunas, false);
    for (const int linha : std::as_const(m_linhasAlteradas)) {
        const QTreeWidgetItem *item = LstArqs->topLevelItem(linha);
        if (!item)
            continue;
        for (int c = 0; c < colunas; ++c) {
            const int pede = LstArqs->sizeHintForIndex(LstArqs->indexFromItem(item, c)).width() +
                             (c == 0 ? LstArqs->indentation() : 0);
            if (pede > LstArqs->columnWidth(c))
                medir[c] = true;
        }
    }
    m_linhasAlteradas.clear();
    for (int c = 0; c < colunas; ++c)
        if (medir[c])
            LstArqs->resizeColumnToContents(c);
    if (const int n = LstArqs->topLevelItemCount())
        LstArqs->scrollToItem(LstArqs->topLevelItem(n - 1));
}

// The columns as wide as their titles and texts, and the last row in sight.
void TFrmZelbo2016::ajustaLista()
{
    m_ajusteLista->stop();
    m_linhasAlteradas.clear();
    for (int c = 0; c < LstArqs->columnCount(); ++c)
        LstArqs->resizeColumnToContents(c);
    if (const int n = LstArqs->topLevelItemCount())
        LstArqs->scrollToItem(LstArqs->topLevelItem(n - 1));
}

namespace {

// A bar shows the whole percentage done: it is set again only when that
// changes (or its range does). No maximum: rows being read, their number
// not known yet.
void mostraBarra(QProgressBar *barra, int posicao, int maximo)
{
    if (maximo <= 0) {
        barra->setRange(0, 0);
        return;
    }
    const auto porCento = [](int p, int m) { return int(qint64(p) * 100 / m); };
    if (barra->minimum() == 0 && barra->maximum() == maximo && porCento(barra->value(), maximo) == porCento(posicao, maximo) &&
        (posicao == maximo) == (barra->value() == maximo))
        return;
    barra->setRange(0, maximo);
    barra->setValue(posicao);
}

} // namespace

void TFrmZelbo2016::ProgressoParcial(int posicao, int total)
{
    // Rows are being read and their number is not known yet: no maximum.
    m_parcial = {posicao, total <= 0 && posicao > 0 ? 0 : std::max({total, posicao, 1}), true};
}

void TFrmZelbo2016::ProgressoTotal(int posicao, int total) { m_total = {posicao, std::max({total, posicao, 1}), true}; }

// The bars as the run last set them, into the widgets: a bar draws itself
// at once when what it shows changed.
void TFrmZelbo2016::mostraPendentes()
{
    for (auto [barra, estado] : {std::pair{ProgParcial, &m_parcial}, std::pair{ProgTotal, &m_total}}) {
        if (!estado->nova)
            continue;
        estado->nova = false;
        mostraBarra(barra, estado->posicao, estado->maximo);
    }
}

void TFrmZelbo2016::TextoTotal(const QString &texto) { LabTotal->setText(texto); }
void TFrmZelbo2016::TextoParcial(const QString &texto) { LabParcial->setText(texto); }
void TFrmZelbo2016::TextoErros(const QString &texto) { LabContaErros->setText(texto); }
void TFrmZelbo2016::TextoIgnorados(const QString &texto) { LabErroIgnorado->setText(texto); }

void TFrmZelbo2016::ArquivoComLog(const QString &arquivo)
{
    const QSignalBlocker b(ComboXML);
    if (ComboXML->findText(arquivo) < 0)
        ComboXML->addItem(arquivo);
}

// The statements go into the SQL page when it is in sight: while it is
// hidden they wait, so that a run does not lay out, statement by statement,
// text nobody is reading.
void TFrmZelbo2016::EcoSQL(const QString &texto)
{
    if (Memo1->isVisible())
        Memo1->appendPlainText(texto);
    else
        m_ecoSQL << texto;
}

void TFrmZelbo2016::mostraEcoSQL()
{
    if (m_ecoSQL.isEmpty())
        return;
    Memo1->appendPlainText(m_ecoSQL.join(QLatin1Char('\n')));
    m_ecoSQL.clear();
}

void TFrmZelbo2016::ProcessaEventos()
{
    // The account's line takes its text now and draws it with the next
    // events served.
    if (m_contaMovimentoNova) {
        m_contaMovimentoNova = false;
        LabContaMov->setText(m_contaMovimento);
    }
    // The window takes clicks four times a second while the run goes on, and
    // draws then what changed since: each drawing takes time from the run
    // (a row added to the list draws the whole list again), and the engine
    // asks more often than an eye follows.
    if (m_ultimaPintura.isValid() && m_ultimaPintura.elapsed() < 250)
        return;
    m_ultimaPintura.start();
    mostraPendentes();
    QCoreApplication::processEvents();
}

// ---------------------------------------------------------------------------
// Log page

void TFrmZelbo2016::ComboFiltroErroChange()
{
    ClientDataSet &log = DM->CdsLog;
    QString status;
    if (ComboFiltroErro->currentIndex() == 0)
        status = QStringLiteral("ERRO");
    else if (ComboFiltroErro->currentIndex() == 1)
        status = QStringLiteral("ADVERTENCIA");
    const QString arquivo =
        ComboXML->currentIndex() < 0 || ComboXML->currentText() == kTodos ? QString() : ComboXML->currentText();

    log.SetFiltered(false);
    if (status.isEmpty() && arquivo.isEmpty()) {
        log.SetFilter(nullptr);
    } else {
        log.SetFilter([status, arquivo](const RecordView &r) {
            if (!status.isEmpty() && r.text(QStringLiteral("STATUS")).trimmed() != status)
                return false;
            if (!arquivo.isEmpty() && r.text(QStringLiteral("ARQUIVO")).trimmed() != arquivo)
                return false;
            return true;
        });
        if (log.Active())
            log.SetFiltered(true);
    }
    if (log.Active())
        log.First();
    DsLog->DataChanged();
}

void TFrmZelbo2016::DBGrid1CellClick(const QModelIndex &index)
{
    Memo3->clear();
    if (!index.isValid())
        return;
    Memo3->setPlainText(index.column() == 0 ? index.data(Qt::ToolTipRole).toString()
                                            : index.data(Qt::DisplayRole).toString());
}

void TFrmZelbo2016::RzBitBtn1Click()
{
    try {
        RelLog::Imprime(DM->CdsLog, this);
    } catch (const std::exception &e) {
        ErroNaoTratado(e);
    }
}

void TFrmZelbo2016::EditaJustificativas(const QString &caminho)
{
    TFrmJustificaDoc dlg(this);
    dlg.PathXML = caminho;
    dlg.Tipo = 0;
    dlg.exec();
}

void TFrmZelbo2016::TextoContaMovimento(const QString &texto)
{
    m_contaMovimento = texto;
    m_contaMovimentoNova = true;
}

void TFrmZelbo2016::TextoContaDuplicada(const QString &texto) { LabContaDuplicada->setText(texto); }

// ---------------------------------------------------------------------------
// The run

TEscolhasExecucao TFrmZelbo2016::Escolhas() const
{
    TEscolhasExecucao e;
    e.Carga = ComboTIPO->currentIndex();
    e.MesItem = CbMes->currentText();
    e.DataReferencia = EdDtTemp->text();
    e.Caminho = EdtLocal->text();
    if (cbent->currentIndex() >= 0 && !cbent->currentText().isEmpty())
        e.Entidade = QString::number(cbent->currentText().left(4).toInt());
    e.ReceitaNova = ComboRecNov->currentIndex() != 1;
    e.VerificaFonteRecurso = CheckFonteRecurso->isChecked();
    e.IgnoraConfrontoReceitaDespesa = CheckIgnoraRecDes->isChecked();
    e.TipoDataMov = TipoDataMov;
    e.GerarSemRegistros = CkReg->isChecked();
    e.GerarAssinatura = CheckAssinatura->isChecked();
    e.FazComErros = CheckFazComErros->isChecked();
    e.MarcarTodos = CheckBoxXML->isChecked();
    e.DataFinalPeriodo = CheckData31->isChecked();
    e.FazDEBUG = FazDEBUG;
    e.Selecao = selecaoAtual();
    return e;
}

void TFrmZelbo2016::BtnConfirmaClick()
{
    if (EmExecucao())
        return; // a run is never entered twice
    try {
        const PoolDeUmFio umFio;
        mostraResumo(m_execucao.Executa(Escolhas()));
    } catch (const std::exception &e) {
        estadoOcioso();
        ErroNaoTratado(e);
    }
    estadoOcioso();
}

void TFrmZelbo2016::mostraResumo(const TResumoExecucao &r)
{
    if (r.fim != TResumoExecucao::Fim::Concluida)
        return;
    const int erros = PageGeral->indexOf(TabErros);
    if (r.erros > 0) {
        PageGeral->setTabVisible(erros, true);
        PageGeral->setCurrentWidget(TabErros);
    } else if (r.comLog) {
        PageGeral->setTabVisible(erros, true);
    }
    ComboFiltroErroChange();
    DBGrid1->setEnabled(true);
}

// Back to idle: whatever way the run ended.
void TFrmZelbo2016::estadoOcioso()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    BtnFechar->setText(QStringLiteral("Fechar"));
    BtnFechar->setEnabled(true);
    BtnConfirma->setEnabled(true);
    m_aguarde.reset();
    fimDaLista();
}

QString TFrmZelbo2016::PastaTabelasZelbo() { return VerSeTemProgZelbo(); }

void TFrmZelbo2016::EscolhaInvalida(Escolha escolha)
{
    if (escolha == Escolha::NomeDaPasta)
        m_pastaRecusada = EdtLocal->text();
    if (escolha == Escolha::Pasta)
        BtnAbreClick();
    else if (escolha == Escolha::DataReferencia)
        EdDtTemp->setFocus();
}

void TFrmZelbo2016::EscolhasAceitas()
{
    m_caminhoGerado = EdtLocal->text();
    GravaINI();
}

void TFrmZelbo2016::InicioVerificacoes()
{
    PageGeral->setTabVisible(PageGeral->indexOf(TabErros), false);
    PageGeral->setCurrentWidget(TabGeracao);
    m_aguarde = std::make_unique<AguardeVista>(this);
    LabErroIgnorado->setText(QStringLiteral("..."));
    LabContaErros->setText(QStringLiteral("..."));
    m_contaMovimento.clear();
    m_contaMovimentoNova = false;
    LabContaMov->clear();
    Memo1->clear();
    m_ecoSQL.clear();
    {
        const QSignalBlocker b(ComboXML);
        ComboXML->clear();
        ComboXML->addItem(kTodos);
        ComboXML->setCurrentIndex(0);
    }
    m_linhaCorrente = -1;
    LstArqs->clear();
    ajustaLista();
}

void TFrmZelbo2016::LogAlterado() { DsLog->DataChanged(); }

void TFrmZelbo2016::InicioCadeia()
{
    m_aguarde.reset();
    QApplication::setOverrideCursor(Qt::BusyCursor);
    BtnFechar->setText(QStringLiteral("Cancelar"));
    BtnFechar->setEnabled(true);
    BtnConfirma->setEnabled(false);
    mostraPendentes();
    QCoreApplication::processEvents();
}

void TFrmZelbo2016::FimCadeia()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    BtnFechar->setText(QStringLiteral("Fechar"));
    BtnFechar->setEnabled(true);
    mostraPendentes();
    fimDaLista();
    QCoreApplication::processEvents();
}

// The files are done: the list is measured and shown to its end, and the
// account the ledger-movement file was writing is no longer told.
void TFrmZelbo2016::fimDaLista()
{
    ajustaLista();
    m_contaMovimento.clear();
    m_contaMovimentoNova = false;
    LabContaMov->clear();
}

void TFrmZelbo2016::AntesDeMensagem()
{
    // The window behind the message shows where the run stands (the wait
    // window steps aside for the message by itself).
    mostraPendentes();
}
