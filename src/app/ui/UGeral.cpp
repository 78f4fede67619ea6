#include "app/ui/UGeral.h"

#include "app/ui/QzvqxApplication.h"

#include "platform/AppDirs.h"
#include "app/BaseDados.h"
#include "app/Caminho.h"
#include "platform/ui/Seletores.h"
#include "platform/FileFinder.h"
#include "platform/TypedDate.h"
#include "app/Funcoes.h"
#include "app/ui/FuncoesForm.h"
#include "platform/IniFile.h"
#include "platform/MessageService.h"
#include "platform/ui/DateEdit.h"

#include "ui_UGeral.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QSqlQuery>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

TFrmGeral *FrmGeral = nullptr;

namespace {

const QString kArqParametro = QStringLiteral("PARAM_QZVQX_PCASP.XML");
const QString kArqIni = QStringLiteral("QZVQXPARAM.INI");
const QString kSecao = QStringLiteral("QZVQX");

// Date of a sequence row: IDPESSOA.MES.ANO.
const QString kDataLinha = QStringLiteral(
    "CAST((CAST(S.IDPESSOA AS VARCHAR(2)) || '.' || S.MES || '.' || S.ANO) AS DATE)");

// The latest tender-document sequence row dated before :D.
QString sqlUltimaSequencia()
{
    return QStringLiteral("SELECT FIRST 1 S.IDPESSOA, S.ANO, S.TABELA, S.MES, S.ULTSEQ, ") + kDataLinha +
           QStringLiteral(" AS DATA FROM QK_SEQGERENCIA S WHERE ") + kDataLinha +
           QStringLiteral(" < :D AND S.TABELA = 'PROCESSO_LICITATORIO_DOCUMENTO.XML' ORDER BY ") + kDataLinha +
           QStringLiteral(" DESC");
}

// An error that reached a window event goes to the program's handler.
void reportaErro(const std::exception &e) { QzvqxApplication::handleException(nullptr, e); }

template <typename F>
void protegido(F &&f)
{
    try {
        f();
    } catch (const std::exception &e) {
        reportaErro(e);
    }
}

} // namespace

// ---------------------------------------------------------------------------

TRadioGroupGeral::TRadioGroupGeral(QWidget *parent) : QGroupBox(parent), m_group(new QButtonGroup(this)) {}

void TRadioGroupGeral::RegistraItens()
{
    int id = 0;
    for (QRadioButton *b : findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly))
        m_group->addButton(b, id++);
}

int TRadioGroupGeral::ItemIndex() const { return m_group->checkedId(); }

int TRadioGroupGeral::Count() const { return int(m_group->buttons().size()); }

void TRadioGroupGeral::SetItemIndex(int index)
{
    if (index >= 0 && index < Count()) {
        m_group->button(index)->setChecked(true);
        return;
    }
    // an exclusive group cannot be emptied by unchecking
    m_group->setExclusive(false);
    for (QAbstractButton *b : m_group->buttons())
        b->setChecked(false);
    m_group->setExclusive(true);
}

// ---------------------------------------------------------------------------

// The dialog's layout is the form UGeral.ui; what it cannot say is here.
TFrmGeral::TFrmGeral(QWidget *parent)
    : QDialog(parent), Cds(QStringLiteral("Cds")), m_ui(std::make_unique<Ui::TFrmGeral>())
{
    Cds.AddField(QStringLiteral("LOCAL_ZELBO"), FieldType::String, 255);
    montaTela();
    FrmGeral = this;
}

TFrmGeral::~TFrmGeral()
{
    if (FrmGeral == this)
        FrmGeral = nullptr;
}

QString TFrmGeral::ArquivoParametro() { return AppDirs::programDir() + kArqParametro; }

QString TFrmGeral::ArquivoIniParam() { return NativePath(CaminhoDB(QStringLiteral("D"))) + kArqIni; }

void TFrmGeral::montaTela()
{
    Ui::TFrmGeral &ui = *m_ui;
    ui.setupUi(this);
    EdtZelbo = ui.EdtZelbo;
    sb = ui.sb;
    RadioGroup1 = ui.RadioGroup1;
    RadioGroup2 = ui.RadioGroup2;
    RadioGroup3 = ui.RadioGroup3;
    ComboDataMov = ui.ComboDataMov;
    pnSeq = ui.pnSeq;
    EdDtTemp = ui.EdDtTemp;
    edSeq = ui.edSeq;
    BtnAtualizar = ui.BtnAtualizar;
    BtnConfirma = ui.BtnConfirma;
    BtnFechar = ui.BtnFechar;
    for (TRadioGroupGeral *g : {RadioGroup1, RadioGroup2, RadioGroup3})
        g->RegistraItens();
    sb->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    ui.LblContaDesativada->setText(MessageService::displayText(
        QStringLiteral("Este item foi desativado. \rA partir de 2015 será somente usado a conta completa.")));

    edSeq->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edSeq));
    // Enter belongs to the edits (next field), never to a default button.
    for (QPushButton *b : {BtnAtualizar, BtnConfirma, BtnFechar}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    RadioGroup2->SetItemIndex(1);
    RadioGroup2->setEnabled(false);

    connect(sb, &QToolButton::clicked, this, &TFrmGeral::sbClick);
    connect(BtnConfirma, &QPushButton::clicked, this, &TFrmGeral::BtnConfirmaClick);
    connect(BtnFechar, &QPushButton::clicked, this, &TFrmGeral::BtnFecharClick);
    connect(BtnAtualizar, &QPushButton::clicked, this, &TFrmGeral::BtnAtualizarClick);
    EdDtTemp->installEventFilter(this);
    edSeq->installEventFilter(this);
}

void TFrmGeral::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    PrimeiraExibicao(e, m_mostrado, [this] { FormShow(); });
}

QString TFrmGeral::DataReferencia() const
{
    const QString t = EdDtTemp->text();
    return OnlyDigit(t).isEmpty() ? QString() : t;
}

QDate TFrmGeral::dataReferenciaValida() const
{
    const QString t = DataReferencia();
    const TypedDate::Reading r = TypedDate::Read(t);
    if (r.state != TypedDate::State::Valid)
        throw EConvertError::notDate(t);
    return r.date;
}

// Each step stands on its own: a failure is reported and the others still
// load, so that "Confirmar" never writes back values that were not read.
void TFrmGeral::FormShow()
{
    protegido([this] {
        IniFile ini(ArquivoIniParam());
        EdDtTemp->MostraTexto(ini.ReadString(kSecao, QStringLiteral("DATATEMPESTIVO"), QString()));
        if (!DataReferencia().isEmpty())
            mostraSequencia();
    });

    protegido([this] {
        const QString arq = FileFinder::findInDir(AppDirs::programDir(), kArqParametro);
        if (arq.isEmpty())
            return;
        Cds.Close();
        Cds.LoadFromFile(arq);
        Cds.First();
        EdtZelbo->setText(Cds.FieldByName(QStringLiteral("LOCAL_ZELBO")).AsString());
    });

    protegido([this] {
        SqlClientDataSet &cli = DM->CdsCliente;
        cli.Open();
        const QString nivel = cli.FieldByName(QStringLiteral("QZVQX_NIVELDETALHA")).AsString();
        RadioGroup1->SetItemIndex(nivel == QLatin1String("M") ? 0 : nivel == QLatin1String("E") ? 1 : -1);
        RadioGroup2->SetItemIndex(1);
        RadioGroup2->setEnabled(false);
        const QString numLic = cli.FieldByName(QStringLiteral("QZVQX_NUMLIC")).AsString();
        RadioGroup3->SetItemIndex(numLic == QLatin1String("S") ? 0 : numLic == QLatin1String("M") ? 1 : -1);
    });

    protegido([this] {
        IniFile ini(ArquivoIniParam());
        const QString mov = ini.ReadString(kSecao, QStringLiteral("DATAMOVDIARIO"), QStringLiteral("INICIAL"));
        ComboDataMov->setCurrentIndex(mov == QLatin1String("FINAL") ? 0 : 1);
    });
}

void TFrmGeral::sbClick()
{
    // Opens on the folder configured now.
    const QString atual = EdtZelbo->text().trimmed();
    // Built on first use: building a file dialog reads a folder, which
    // would slow the opening of this window.
    if (!OP) {
        OP = new QFileDialog(this, QStringLiteral("Local do Sistema Zelbo"));
        OP->setObjectName(QStringLiteral("OP"));
        OP->setFileMode(QFileDialog::Directory);
        OP->setOption(QFileDialog::ShowDirsOnly, true);
    }
    PreparaSeletor(OP, atual.isEmpty() ? atual : NativePath(atual));
    if (OP->exec() != QDialog::Accepted)
        return;
    const QStringList escolhidas = OP->selectedFiles();
    if (escolhidas.isEmpty())
        return;
    EdtZelbo->setText(escolhidas.first() + QLatin1Char('\\'));
}

// The new file replaces the old one in a single step; another spelling of
// the same name (left by a copy from a case-blind disk) is removed only once
// the new file is in place.
void TFrmGeral::gravaParametro()
{
    Cds.Close();
    Cds.ClearFields();
    Cds.AddField(QStringLiteral("LOCAL_ZELBO"), FieldType::String, 255);
    Cds.CreateDataSet();
    Cds.Append();
    Cds.FieldByName(QStringLiteral("LOCAL_ZELBO")).SetAsString(EdtZelbo->text());
    Cds.Post();
    Cds.SaveToFile(ArquivoParametro(), ClientDataSet::FileFormat::Xml);

    const QDir dir(AppDirs::programDir());
    const QStringList nomes = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &nome : nomes)
        if (nome != kArqParametro && nome.compare(kArqParametro, Qt::CaseInsensitive) == 0)
            QFile::remove(dir.filePath(nome));
}

// The three options in one update of the client row, in one transaction:
// all of them are saved or none.
bool TFrmGeral::gravaCliente()
{
    SqlClientDataSet &cli = DM->CdsCliente;
    try {
        if (!cli.Active())
            cli.Open();
        cli.First();
        cli.Edit();
        if (RadioGroup1->ItemIndex() == 0)
            cli.FieldByName(QStringLiteral("QZVQX_NIVELDETALHA")).SetAsString(QStringLiteral("M"));
        else if (RadioGroup1->ItemIndex() == 1)
            cli.FieldByName(QStringLiteral("QZVQX_NIVELDETALHA")).SetAsString(QStringLiteral("E"));
        cli.FieldByName(QStringLiteral("QZVQX_CONTA")).SetAsString(QStringLiteral("C"));
        if (RadioGroup3->ItemIndex() == 0)
            cli.FieldByName(QStringLiteral("QZVQX_NUMLIC")).SetAsString(QStringLiteral("S"));
        else if (RadioGroup3->ItemIndex() == 1)
            cli.FieldByName(QStringLiteral("QZVQX_NUMLIC")).SetAsString(QStringLiteral("M"));
        if (DM->Grava(cli, 0))
            return true;
    } catch (const std::exception &e) {
        Erros = 1;
        if (TD::InTransaction())
            TD::Rollback();
        if (cli.State() == DataSetState::Edit || cli.State() == DataSetState::Insert)
            cli.Cancel();
        cli.CancelUpdates();
        MessageService::show({QStringLiteral("Erro ao Gravar o Registro!\r\r") + QString::fromUtf8(e.what()),
                              QStringLiteral("Erro"), MsgIcon::Error, mbOK, mrOk, {}, nullptr});
        return false;
    }
    // rolled back: the client row goes back to what the database holds
    const QString causa = cli.LastApplyError();
    cli.CancelUpdates();
    MessageService::show({QStringLiteral("Erro ao Gravar o Registro!") +
                              (causa.isEmpty() ? QString() : QStringLiteral("\r\r") + causa),
                          QStringLiteral("Erro"), MsgIcon::Error, mbOK, mrOk, {}, nullptr});
    return false;
}

void TFrmGeral::BtnConfirmaClick()
{
    try {
        gravaParametro();
    } catch (const std::exception &e) {
        reportaErro(e);
        return;
    }
    if (!gravaCliente())
        return;
    try {
        IniFile ini(ArquivoIniParam());
        ini.WriteString(kSecao, QStringLiteral("DATAMOVDIARIO"),
                        ComboDataMov->currentIndex() == 0 ? QStringLiteral("FINAL") : QStringLiteral("INICIAL"));
    } catch (const std::exception &e) {
        reportaErro(e);
        return;
    }
    MessageService::show({QStringLiteral("Alteração efetuada com Sucesso!!!"), QStringLiteral("Atenção"),
                          MsgIcon::Information, mbOK, mrOk, {}, nullptr});
}

void TFrmGeral::BtnFecharClick() { reject(); }

// The last number used before the reference date.
void TFrmGeral::mostraSequencia()
{
    mostraNumero(QStringLiteral("0"));
    const QDate d = dataReferenciaValida();
    QSqlQuery q = DM->Conexao.Exec(sqlUltimaSequencia(), {{QStringLiteral("D"), d}});
    if (q.next() && !q.value(4).isNull())
        mostraNumero(q.value(4).toString());
}

// The number is shown once the focus has settled, perhaps on the number
// itself: reached by the keyboard (its whole text selected), it stays
// selected, so that what is typed replaces it, as it would had the number
// been there when the focus came.
void TFrmGeral::mostraNumero(const QString &numero)
{
    const bool todo = edSeq->hasFocus() && edSeq->selectedText() == edSeq->text();
    edSeq->setText(numero);
    if (todo)
        edSeq->selectAll();
}

// A reference date typed that is no date is refused by its name, with the
// focus back on it.
bool TFrmGeral::dataRecusada()
{
    if (EdDtTemp->Leitura().state != TypedDate::State::Invalid)
        return false;
    MessageService::show({TypedDate::Message(QStringLiteral("Mês de Referência")), QStringLiteral("Atenção"),
                          MsgIcon::Warning, mbOK, mrOk, {}, this});
    EdDtTemp->setFocus(Qt::OtherFocusReason);
    return true;
}

void TFrmGeral::EdDtTempExit() { saiDaData(true); }

// Leaving the date for a push button says nothing of a date refused: the
// button acts on its own ("Atualizar" refuses it itself). A date cleared is
// left in silence, as "Atualizar" leaves it: no month, no number used.
void TFrmGeral::saiDaData(bool avisa)
{
    const TypedDate::State estado = EdDtTemp->Leitura().state;
    if (estado != TypedDate::State::Valid) {
        mostraNumero(QStringLiteral("0"));
        if (estado == TypedDate::State::Invalid && avisa)
            dataRecusada();
        return;
    }
    protegido([this] { mostraSequencia(); });
}

// The starting number for the reference month is stored as the row of the
// latest sequence date before it (or of the day before it).
void TFrmGeral::BtnAtualizarClick()
{
    if (dataRecusada())
        return;
    try {
        const QDate ref = dataReferenciaValida();
        QString t;
        {
            QSqlQuery q = DM->Conexao.Exec(sqlUltimaSequencia(), {{QStringLiteral("D"), ref}});
            if (q.next())
                t = q.value(5).toDate().toString(QStringLiteral("dd/MM/yyyy"));
            else
                t = ref.addDays(-1).toString(QStringLiteral("dd.MM.yyyy"));
        }
        const int dia = t.mid(0, 2).toInt();
        const QString mes = t.mid(3, 2);
        const QString ano = t.mid(6, 4);

        if (!TD::InTransaction())
            TD::StartTransaction();
        if (edSeq->text().trimmed().isEmpty())
            edSeq->setText(QStringLiteral("0"));
        const SqlParams chave{{QStringLiteral("DIA"), dia}, {QStringLiteral("ANO"), ano}, {QStringLiteral("MES"), mes}};
        DM->Conexao.Exec(QStringLiteral("DELETE FROM QK_SEQGERENCIA WHERE IDPESSOA = :DIA AND ANO = :ANO "
                                        "AND TABELA = 'PROCESSO_LICITATORIO_DOCUMENTO.XML' AND MES = :MES"),
                         chave);
        SqlParams linha = chave;
        linha.push_back({QStringLiteral("SEQ"), edSeq->text().left(5).trimmed().toInt()});
        DM->Conexao.Exec(QStringLiteral("INSERT INTO QK_SEQGERENCIA (IDPESSOA, ANO, TABELA, MES, ULTSEQ) "
                                        "VALUES (:DIA, :ANO, 'PROCESSO_LICITATORIO_DOCUMENTO.XML', :MES, :SEQ)"),
                         linha);
        TD::Commit();
        MessageService::show({QStringLiteral("Alteração da sequência do mês de referência efetuada com sucesso!"),
                              QStringLiteral("Atenção"), MsgIcon::Information, mbOK, mrOk, {}, nullptr});
    } catch (const std::exception &) {
        if (TD::InTransaction())
            TD::Rollback();
    }
}

bool TFrmGeral::eventFilter(QObject *obj, QEvent *e)
{
    if (obj != EdDtTemp && obj != edSeq)
        return QDialog::eventFilter(obj, e);

    if (e->type() == QEvent::FocusOut && obj == EdDtTemp) {
        const auto reason = static_cast<QFocusEvent *>(e)->reason();
        // leaving the field for another control of this window; not when
        // the window itself loses the focus, closes, or opens the calendar
        QWidget *novo = QApplication::focusWidget();
        // Once the focus has settled: no box while it moves.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && isVisible() && novo &&
            novo != EdDtTemp && isAncestorOf(novo)) {
            const bool avisa = !qobject_cast<QPushButton *>(novo);
            QTimer::singleShot(0, this, [this, avisa] {
                if (isVisible())
                    saiDaData(avisa);
            });
        }
        return false;
    }

    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Down:
            focusNextChild();
            return true;
        case Qt::Key_Up:
            focusPreviousChild();
            return true;
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Escape:
            return false;
        default:
            break;
        }
        // Only the digits are typed into the sequence. A key with Ctrl (or
        // Ctrl+Shift) types nothing: the editing shortcuts (Ctrl+A, Ctrl+C,
        // Ctrl+V, Ctrl+X, Ctrl+Z) go on to the edit, and the validator takes
        // a paste whole or refuses it.
        const Qt::KeyboardModifiers m = k->modifiers() & ~Qt::KeypadModifier;
        const bool atalho = m == Qt::ControlModifier || m == (Qt::ControlModifier | Qt::ShiftModifier);
        if (obj == edSeq && !atalho) {
            for (QChar c : k->text())
                if (c.isPrint() && !(c >= QLatin1Char('0') && c <= QLatin1Char('9')))
                    return true;
        }
    }
    return QDialog::eventFilter(obj, e);
}
