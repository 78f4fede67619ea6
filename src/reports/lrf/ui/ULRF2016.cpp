/*
 * Drives the window from its settings to a finished run. Showing it loads the fiscal year, the
 * entities and the saved choices; confirming checks the controls, copies them into a Pedido and
 * calls LRF::Gera, which reports back to this same object as its Observador. The run happens
 * inside the click handler, and events are served in the middle of it, so m_executando is what
 * keeps a second run, a close or other input out until Gera returns. Closing saves the folder and
 * the bimester.
 */
#include "reports/lrf/ui/ULRF2016.h"

#include "app/BaseDados.h"
#include "app/Caminho.h"
#include "platform/ui/Seletores.h"
#include "app/ui/FuncoesForm.h"
#include "platform/IniFile.h"
#include "platform/MessageService.h"

#include <ui_ULRF2016.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QSqlQuery>

TFrmLRF2016 *FrmLRF2016 = nullptr;

// SBClick calls this without testing it, so a replacement must be a callable function, not an
// empty one.
std::function<QString(QWidget *, const QString &, const QString &)> TFrmLRF2016::EscolhePasta =
    [](QWidget *parent, const QString &titulo, const QString &inicial) {
        return SeletorPasta(parent, titulo, inicial);
    };

namespace {

const QString kSecao = QStringLiteral("QZVQX");
const QString kCaminho = QStringLiteral("CAMINHOLRF");
const QString kBimestre = QStringLiteral("BIMESTRELRF");

// A folder closed by the separator its own writing uses.
QString comSeparador(const QString &pasta)
{
    if (pasta.isEmpty() || pasta.endsWith(QLatin1Char('/')) || pasta.endsWith(QLatin1Char('\\')))
        return pasta;
    // A backslash is added only when the path has backslashes and no slash: "C:\LRF" becomes
    // "C:\LRF\", while "C:/LRF" and a bare "LRF" get "/".
    return pasta + (pasta.contains(QLatin1Char('\\')) && !pasta.contains(QLatin1Char('/')) ? QLatin1Char('\\')
                                                                                           : QLatin1Char('/'));
}

} // namespace

TFrmLRF2016::TFrmLRF2016(QWidget *parent) : QWidget(parent), Regional(QLocale()), m_ui(new Ui::TFrmLRF2016)
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("TFrmLRF2016"));
    CbBimestre = m_ui->CbBimestre;
    Lista = m_ui->Lista;
    CheckTodos = m_ui->CheckTodos;
    EdDiretorio = m_ui->EdDiretorio;
    SB = m_ui->SB;
    PrBar = m_ui->PrBar;
    PBAR2 = m_ui->PBAR2;
    Memo1 = m_ui->Memo1;
    Memo2 = m_ui->Memo2;
    BtnConfirma = m_ui->BtnConfirma;
    BtnFechar = m_ui->BtnFechar;

    // The file boxes, four columns under "Marca/Desmarca Todos", across the
    // window under the list of entities, which has its whole width for the
    // names.
    const std::vector<LRF::Arquivo> &arquivos = LRF::TodosArquivos();
    const int colunas = 4;
    // Rounded up, so 13 boxes in 4 columns take (13 + 3) / 4 = 4 rows. They fill the grid
    // downwards from row 1: box 5 (counting from 0) lands in row 2, column 1, and box 12 alone in
    // column 3.
    const int linhas = (int(arquivos.size()) + colunas - 1) / colunas;
    for (size_t i = 0; i < arquivos.size(); ++i) {
        auto *c = new QCheckBox(LRF::RotuloArquivo(arquivos[i]), m_ui->GroupArquivos);
        c->setObjectName(LRF::NomeDaCaixa(arquivos[i]));
        c->setChecked(true);
        m_ui->GradeArquivos->addWidget(c, 1 + int(i) % linhas, int(i) / linhas);
        m_caixas.push_back(c);
    }

    // clicked comes from the user and not from setChecked, so ticking this box from code leaves
    // the file boxes as they are.
    connect(CheckTodos, &QCheckBox::clicked, this, [this] { CheckTodosClick(); });
    connect(SB, &QToolButton::clicked, this, [this] { SBClick(); });
    connect(BtnConfirma, &QPushButton::clicked, this, [this] { BtnConfirmaClick(); });
    connect(BtnFechar, &QPushButton::clicked, this, [this] { BtnFecharClick(); });

    FrmLRF2016 = this;
    // Key presses of the window's controls are seen here first, and the rest
    // of the program is kept still while a run goes on.
    qApp->installEventFilter(this);
}

TFrmLRF2016::~TFrmLRF2016()
{
    // Removed before the members go, so no event reaches eventFilter on a half-destroyed window.
    // The global is cleared only if a newer window has not taken it over.
    qApp->removeEventFilter(this);
    if (FrmLRF2016 == this)
        FrmLRF2016 = nullptr;
}

QCheckBox *TFrmLRF2016::Caixa(LRF::Arquivo a) const { return m_caixas.at(size_t(a)); }

QString TFrmLRF2016::ArquivoIni()
{
    return NativePath(CaminhoDB(QStringLiteral("D"))) + QStringLiteral("QZVQXPARAM.INI");
}

// ---------------------------------------------------------------------------
// Opening, settings and closing

void TFrmLRF2016::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    PrimeiraExibicao(e, m_mostrada, [this] { FormShow(); });
}

void TFrmLRF2016::FormShow()
{
    QSqlQuery q = DM->Conexao.Exec(QStringLiteral("SELECT MEXER FROM CADCLI"));
    AnoATU = q.next() ? q.value(0).toString().trimmed() : QString();
    preencheEntidades();

    IniFile ini(ArquivoIni());
    EdDiretorio->setText(ini.ReadString(kSecao, kCaminho, QString()));
    // The saved number is the position in the list, from 0, not the bimester: 2 selects the third
    // entry. A position outside the list, such as the -1 saved when nothing was chosen, leaves no
    // selection.
    const int b = ini.ReadInteger(kSecao, kBimestre, 0);
    CbBimestre->setCurrentIndex(b >= 0 && b < CbBimestre->count() ? b : -1);
}

void TFrmLRF2016::preencheEntidades()
{
    Lista->clear();
    QSqlQuery q = DM->Conexao.Exec(QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA ASCENDING"));
    // The rows are collected first because the padding depends on the longest code: 1, 25 and 1040
    // give a width of 4, the label "0001 - NAME" and the mask "0000".
    std::vector<std::pair<qint64, QString>> linhas;
    int largura = 0;
    while (q.next()) {
        linhas.emplace_back(q.value(0).toLongLong(), q.value(1).toString());
        largura = std::max(largura, int(QString::number(linhas.back().first).size()));
    }
    Mascara = QString(largura, QLatin1Char('0'));
    for (const auto &[codigo, nome] : linhas) {
        auto *it = new QListWidgetItem(QStringLiteral("%1").arg(codigo, largura, 10, QLatin1Char('0')) +
                                           QStringLiteral(" - ") + nome,
                                       Lista);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        // An item shows a check box only once it has a check state, so this is needed besides the
        // flag.
        it->setCheckState(Qt::Unchecked);
        it->setData(Qt::UserRole, codigo);
    }
}

void TFrmLRF2016::GravaINI()
{
    IniFile ini(ArquivoIni());
    // A folder the file cannot hold is left as it was saved before, and the
    // clerk is told so as the window closes (a run writes into it all the
    // same).
    if (PastaGuardavel(ini, EdDiretorio->text(), QStringLiteral("Diretório para criação dos arquivos"),
                       DesfechoDaReabertura(ini, kSecao, kCaminho)))
        ini.WriteString(kSecao, kCaminho, EdDiretorio->text());
    ini.WriteInteger(kSecao, kBimestre, CbBimestre->currentIndex());
}

void TFrmLRF2016::closeEvent(QCloseEvent *e)
{
    if (m_executando) {
        // The run is on the stack: the window stays until it ends.
        e->ignore();
        return;
    }
    // A failure to save is reported but does not keep the window open, and the exception must not
    // escape into Qt's event handling.
    try {
        GravaINI();
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
    e->accept();
}

void TFrmLRF2016::BtnFecharClick()
{
    if (m_executando)
        return;
    // As the main window's child the frame goes too.
    if (auto *moldura = qobject_cast<QMdiSubWindow *>(parentWidget()))
        moldura->close();
    else
        close();
}

// ---------------------------------------------------------------------------
// Choices

void TFrmLRF2016::CheckTodosClick()
{
    for (QCheckBox *c : m_caixas)
        c->setChecked(CheckTodos->isChecked());
}

void TFrmLRF2016::SBClick()
{
    const QString atual = EdDiretorio->text().trimmed();
    const QString escolhida =
        EscolhePasta(this, QStringLiteral("Selecione onde o Arquivo será Gerado"), atual.isEmpty() ? atual : NativePath(atual));
    // An empty answer means the user gave up, and the folder already typed stays.
    if (!escolhida.isEmpty())
        EdDiretorio->setText(comSeparador(escolhida));
}

void TFrmLRF2016::FormKeyDown(int key, Qt::KeyboardModifiers mods)
{
    if ((mods & Qt::ControlModifier) && key == Qt::Key_F10)
        Memo2->setVisible(!Memo2->isVisible());
}

bool TFrmLRF2016::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sits on the application and sees the events of other windows too, hence the
    // ownership test. Keys come before the run's block below, so Ctrl+F10 can still switch the
    // query log during a run.
    if (event->type() == QEvent::KeyPress && PertenceAJanela(this, watched)) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (watched == Memo2 && k->matches(QKeySequence::SelectAll)) {
            Memo2->selectAll();
            return true;
        }
        if ((k->modifiers() & Qt::ControlModifier) && k->key() == Qt::Key_F10) {
            // A held key would flip the log back and forth; its repeats are swallowed without
            // acting.
            if (!k->isAutoRepeat())
                FormKeyDown(k->key(), k->modifiers());
            return true;
        }
    }
    // While a run goes on nothing else of the main window may start or pull
    // this window away.
    if (m_executando && RetidoDuranteExecucao(this, watched, event))
        return true;
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// The run

LRF::Pedido TFrmLRF2016::pedido() const
{
    LRF::Pedido p;
    // Position 0 is bimester 1. With no selection this would give 0, so BtnConfirmaClick tests the
    // selection before asking for the request.
    p.bimestre = CbBimestre->currentIndex() + 1;
    p.ano = AnoATU.toInt();
    p.pasta = NativePath(EdDiretorio->text());
    for (int i = 0; i < Lista->count(); ++i)
        if (Lista->item(i)->checkState() == Qt::Checked)
            p.entidades << Lista->item(i)->data(Qt::UserRole).toInt();
    for (LRF::Arquivo a : LRF::TodosArquivos())
        if (Caixa(a)->isChecked())
            p.arquivos.push_back(a);
    p.local = Regional;
    return p;
}

void TFrmLRF2016::BtnConfirmaClick()
{
    if (m_executando)
        return;
    int marcados = 0;
    for (QCheckBox *c : m_caixas)
        marcados += c->isChecked() ? 1 : 0;
    // At least 1, because a range of 0 to 0 turns a QProgressBar into a busy indicator.
    PBAR2->setRange(0, std::max(marcados, 1));
    PBAR2->setValue(0);

    if (CbBimestre->currentIndex() < 0) {
        MessageService::information(QStringLiteral("Escolha o Bimestre de Referência!"));
        return;
    }
    const QString pasta = EdDiretorio->text().trimmed();
    if (pasta.isEmpty() || !QFileInfo(NativePath(pasta)).isDir()) {
        MessageService::warning(QStringLiteral("Local onde o Arquivo será gerado não informado ou não encontrado!"));
        SBClick();
        return;
    }

    // Set before Gera starts, since ProcessaEventos lets new clicks and close requests in while it
    // is still on the stack. Both ways out must call fim, or the window could no longer be closed;
    // on an error it comes before the message, so the window is already released when that
    // appears.
    m_executando = true;
    BtnFechar->setEnabled(false);
    BtnConfirma->setEnabled(false);
    const auto fim = [this] {
        m_executando = false;
        BtnFechar->setEnabled(true);
        BtnConfirma->setEnabled(true);
    };
    QtdReg = QtdErro = 0;
    try {
        const LRF::Resultado r = LRF::Gera(DM->Conexao, pedido(), *this);
        QtdReg = r.criados;
        QtdErro = r.erros;
    } catch (const std::exception &e) {
        fim();
        ErroNaoTratado(e);
        return;
    }
    fim();
}

void TFrmLRF2016::LimpaRegistro() { Memo1->clear(); }

void TFrmLRF2016::Registra(const QString &linha) { Memo1->appendPlainText(linha); }

void TFrmLRF2016::RegistraConsulta(const QString &texto) { Memo2->appendPlainText(texto); }

void TFrmLRF2016::ProgressoLinhas(int linhas, int total)
{
    if (total < 0) {
        PrBar->setRange(0, 0); // the count is known when the file is complete
        return;
    }
    // With 120 lines the bar goes to 120 of 120; a file without lines gives 0 of 1, which ends the
    // busy display and leaves the bar empty.
    PrBar->setRange(0, std::max(total, 1));
    PrBar->setValue(linhas);
}

void TFrmLRF2016::ProgressoArquivos(int posicao, int total)
{
    PBAR2->setRange(0, std::max(total, 1));
    PBAR2->setValue(posicao);
}

// Handlers run from here are nested inside Gera. They cannot alter the run through the controls,
// because the request was copied from them beforehand.
void TFrmLRF2016::ProcessaEventos() { QCoreApplication::processEvents(); }
