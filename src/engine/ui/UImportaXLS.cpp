/*
 * Gathers a spreadsheet path, a table name and an output folder, and passes them to ImportaXLS,
 * which does the work. Both actions run through executa, which holds the buttons, shows the
 * outcome and catches exceptions. The path field is filled when FormShow runs and its file name is
 * replaced each time the focus leaves the table combo. Generating reports progress through a
 * callback that also processes pending events, so the window stays alive during the run.
 */
#include "engine/ui/UImportaXLS.h"

#include "engine/ui/ui_UImportaXLS.h"

#include "app/BaseDados.h"
#include "app/Caminho.h"
#include "platform/ui/Seletores.h"
#include "app/ui/FuncoesForm.h"
#include "engine/ImportaXLS.h"
#include "platform/MessageService.h"

#include <QApplication>
#include <QFocusEvent>

#include <algorithm>

TfrmImportaXLS *FrmImportaXLS = nullptr;

std::function<QString(QWidget *, const QString &)> TfrmImportaXLS::EscolheArquivo =
    [](QWidget *parent, const QString &inicial) {
        return SeletorArquivo(parent, QStringLiteral("Selecione o Arquivo XLS"), inicial,
                              QStringLiteral("Arquivos do Execel (*.xls *.xlsx)"));
    };

TfrmImportaXLS::TfrmImportaXLS(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), ui(std::make_unique<Ui::TfrmImportaXLS>())
{
    ui->setupUi(this);
    FrmImportaXLS = this;
    EdCaminho = ui->EdCaminho;
    BtnProcurar = ui->BtnProcurar;
    CbSelecao = ui->CbSelecao;
    EdSalvar = ui->EdSalvar;
    ProgressBar1 = ui->ProgressBar1;
    LabStatus = ui->LabStatus;
    StatusBar1 = ui->StatusBar1;
    BtnGerar = ui->BtnGerar;
    BtnUnificado = ui->BtnUnificado;
    BtnSair = ui->BtnSair;

    StatusBar1->setSizeGripEnabled(false);
    CbSelecao->addItems(ImportaXLS::ItensCombo());
    // The combo has to be editable, because lineEdit() returns null otherwise. Both widgets are
    // watched since the focus can be in either of them.
    CbSelecao->installEventFilter(this);
    CbSelecao->lineEdit()->installEventFilter(this);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(BtnProcurar, &QToolButton::clicked, this, [this] { BtnProcurarClick(); });
    connect(BtnGerar, &QPushButton::clicked, this, [this] { BtnGerarClick(); });
    connect(BtnUnificado, &QPushButton::clicked, this, [this] { BtnUnificadoClick(); });
    connect(BtnSair, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmImportaXLS::~TfrmImportaXLS()
{
    // Cleared only if it still points here, so that an older window being destroyed does not wipe
    // the pointer to a newer one.
    if (FrmImportaXLS == this)
        FrmImportaXLS = nullptr;
}

void TfrmImportaXLS::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    PrimeiraExibicao(e, m_mostrada, [this] { FormShow(); });
}

bool TfrmImportaXLS::eventFilter(QObject *obj, QEvent *ev)
{
    // Opening the drop-down list also takes the focus away, with the popup reason. Without this
    // exception the path would be rewritten before the user has chosen anything.
    if (ev->type() == QEvent::FocusOut && static_cast<QFocusEvent *>(ev)->reason() != Qt::PopupFocusReason) {
        // Focus going from the combo to its own edit is not leaving it.
        QWidget *novo = QApplication::focusWidget();
        // When no widget of the application has the focus, novo is null and this counts as leaving
        // the combo too.
        if (novo != CbSelecao && !CbSelecao->isAncestorOf(novo))
            CbSelecaoExit();
    }
    // The event is passed on, so the widgets still handle their own loss of focus.
    return QDialog::eventFilter(obj, ev);
}

void TfrmImportaXLS::FormShow()
{
    EdSalvar->setText(LeLocalZelbo());
    EdCaminho->setText(CaminhoExibido(CaminhoDB(QStringLiteral("TD")) + QStringLiteral("Plano_de_Contas_PCASP_QX.xls")));
}

void TfrmImportaXLS::CbSelecaoExit()
{
    const QString atual = EdCaminho->text();
    // Accepts either kind of separator and keeps everything up to the last one: in "C:\TD\a.xls"
    // it is at 5, so left(6) leaves "C:\TD\". With no separator the index is -1, left(0) is empty,
    // and the path becomes the table name alone.
    const qsizetype separador = std::max(atual.lastIndexOf(u'/'), atual.lastIndexOf(u'\\'));
    EdCaminho->setText(atual.left(separador + 1) + CbSelecao->currentText());
}

void TfrmImportaXLS::BtnProcurarClick()
{
    const QString escolhido = EscolheArquivo(this, NativePath(EdCaminho->text()));
    // An empty answer leaves the current path as it was.
    if (!escolhido.isEmpty())
        EdCaminho->setText(escolhido);
}

namespace {

// Runs one of the two actions with the buttons held, telling the user the
// outcome; `inicio` and `fim` are the status texts around a success.
void executa(TfrmImportaXLS *f, const QString &inicio, const QString &fim,
             const std::function<ImportaXLS::Resultado()> &acao)
{
    // The buttons stay disabled for the whole run because the progress callback processes events;
    // a click let through there could start a second run inside the first.
    for (QWidget *b : {static_cast<QWidget *>(f->BtnGerar), static_cast<QWidget *>(f->BtnUnificado),
                       static_cast<QWidget *>(f->BtnSair)})
        b->setEnabled(false);
    f->LabStatus->setText(inicio);
    try {
        const ImportaXLS::Resultado r = acao();
        f->StatusBar1->clearMessage();
        if (r.ok) {
            f->LabStatus->setText(fim);
            MessageService::information(r.mensagem);
        } else {
            MessageService::warning(r.mensagem);
        }
    } catch (const std::exception &e) {
        // Caught here so that the lines below still run and the buttons come back after a failure.
        ErroNaoTratado(e);
    }
    // The text set above stays visible while the message is open and is cleared afterwards,
    // whatever the outcome.
    f->LabStatus->clear();
    for (QWidget *b : {static_cast<QWidget *>(f->BtnGerar), static_cast<QWidget *>(f->BtnUnificado),
                       static_cast<QWidget *>(f->BtnSair)})
        b->setEnabled(true);
}

} // namespace

void TfrmImportaXLS::BtnGerarClick()
{
    // The result may be null when the text matches no table. The action still runs, with blank
    // status texts, and its Resultado supplies the message.
    const TTabelaImportacao *t = ImportaXLS::Tabela(CbSelecao->currentText());
    const QString nome = t ? t->nomeBase() : QString();
    ProgressBar1->setValue(0);
    executa(this, t ? QStringLiteral("Inicio da ") + nome : QString(), t ? QStringLiteral("Fim da ") + nome : QString(),
            [this] {
                return ImportaXLS::GeraArquivoXML(
                    EdCaminho->text(), CbSelecao->currentText(), EdSalvar->text(),
                    [this](int feitas, int total, const QString &registro) {
                        // Kept at 1 or more because a QProgressBar with a range of 0 to 0 turns
                        // into a busy indicator.
                        ProgressBar1->setMaximum(std::max(total, 1));
                        ProgressBar1->setValue(feitas);
                        StatusBar1->showMessage(registro);
                        // The work runs on the interface thread, so without this the bar and the
                        // status text would not repaint until it ended.
                        QApplication::processEvents();
                    });
            });
}

void TfrmImportaXLS::BtnUnificadoClick()
{
    const TTabelaImportacao *t = ImportaXLS::Tabela(CbSelecao->currentText());
    // A table without a joined name gets a blank status text, but the call is made all the same
    // and reports its own outcome.
    const QString inicio = t && !t->unificado.isEmpty() ? QStringLiteral("INICIO DA ") + t->unificado : QString();
    executa(this, inicio, QString(),
            [this] { return ImportaXLS::CriaXMLUnificado(CbSelecao->currentText(), EdSalvar->text()); });
}
