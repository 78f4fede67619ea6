/*
 * Opens the XML data files of a folder one at a time in a grid, where they can be filtered,
 * summed, edited and saved back. The path in EdtLocal feeds ListaPasta, which fills the file list;
 * choosing a file runs ListaClick, which reads it into Cds and its form into m_forma, and
 * BtnSalvarClick writes Cds back in that form. Editing is allowed for files that can be signed or
 * when FazEdicao, set from the folder's file names, is true. DsCds joins Cds to the grid, so
 * methods that change Cds directly notify it afterwards.
 */
#include "engine/ui/UVisualiza.h"

#include "engine/ui/ui_UVisualiza.h"

#include "app/BaseDados.h"
#include "app/Caminho.h"
#include "app/Funcoes.h"
#include "app/ui/FuncoesForm.h"
#include "engine/Visualiza.h"
#include "engine/ui/UZelbo2016.h"
#include "platform/DataPacket.h"
#include "platform/DataSource.h"
#include "platform/FileFinder.h"
#include "platform/IniFile.h"
#include "platform/MessageService.h"
#include "platform/ui/DataSetModel.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>

#include <algorithm>

TFrmVisualiza *FrmVisualiza = nullptr;

namespace {

const QString kSecao = QStringLiteral("QZVQX");

} // namespace

TFrmVisualiza::TFrmVisualiza(QWidget *parent)
    : QDialog(parent), Cds(QStringLiteral("Cds")), ui(std::make_unique<Ui::TFrmVisualiza>())
{
    ui->setupUi(this);
    FrmVisualiza = this;
    ComboTIPO = ui->ComboTIPO;
    EdtLocal = ui->EdtLocal;
    BtnPasta = ui->BtnPasta;
    Lista = ui->Lista;
    DBGrid1 = ui->DBGrid1;
    SomarColuna = ui->SomarColuna;
    MemoFiltro = ui->MemoFiltro;
    BtnFiltrar = ui->BtnFiltrar;
    BtnSalvar = ui->BtnSalvar;
    BtnInserir = ui->BtnInserir;
    BtnExcluir = ui->BtnExcluir;
    BtnAssinatura = ui->BtnAssinatura;
    BtnFechar = ui->BtnFechar;
    LabAviso = ui->LabAviso;
    PainelArquivos = ui->PainelArquivos;
    PainelRegistros = ui->PainelRegistros;
    PainelLinha = ui->PainelLinha;
    setWindowState(Qt::WindowMaximized);

    DsCds = new DataSource(&Cds, this);
    Modelo = new DataSetModel(DsCds, this);
    // A text typed into a cell takes what the packet's code page holds.
    Modelo->SetPacketText(true);
    // "Inserir" gives a row of its own, typed into in the grid.
    Modelo->SetNewRecordRow(true);
    Modelo->AttachView(DBGrid1);
    PintaGrade(DBGrid1, Modelo);
    DBGrid1->addAction(SomarColuna);
    // The title click: Ctrl pressed before it writes the column's name into
    // the filter; then the grid is sorted by it (not by blob fields).
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { TituloClick(c); });
    LigaOrdenacao(DBGrid1, Modelo, [this](const QString &campo) {
        const Field *f = Cds.FindField(campo);
        return f && f->DataType() != FieldType::Blob;
    });
    // Installed on the whole application because a key press goes to whichever child widget has
    // the focus; eventFilter then narrows it to this dialog.
    qApp->installEventFilter(this);

    connect(ComboTIPO, &QComboBox::currentIndexChanged, this, [this] { ComboTIPOChange(); });
    connect(BtnPasta, &QToolButton::clicked, this, [this] { BtnPastaClick(); });
    connect(EdtLocal, &QLineEdit::editingFinished, this, [this] { EdtLocalExit(); });
    connect(Lista, &QListWidget::currentRowChanged, this, [this](int linha) {
        if (linha >= 0)
            ListaClick();
    });
    connect(DsCds, &DataSource::recordChanged, this, [this] {
        PainelLinha->setText(QStringLiteral(" Nº da Linha Atual: ") + IntZero(6, Cds.Active() ? Cds.RecNo() : 0));
    });
    connect(BtnFiltrar, &QPushButton::clicked, this, [this] { BtnFiltrarClick(); });
    connect(BtnInserir, &QPushButton::clicked, this, [this] { BtnInserirClick(); });
    connect(BtnExcluir, &QPushButton::clicked, this, [this] { BtnExcluirClick(); });
    connect(BtnSalvar, &QPushButton::clicked, this, [this] { BtnSalvarClick(); });
    connect(BtnAssinatura, &QPushButton::clicked, this, [this] { BtnAssinaturaClick(); });
    connect(SomarColuna, &QAction::triggered, this, [this] { SomarColunaClick(); });
    connect(BtnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

TFrmVisualiza::~TFrmVisualiza()
{
    // Hidden while the table still exists: a cell editor still open hands
    // its text to the table as the focus leaves it (QDialog would hide the
    // window only after the table is gone).
    hide();
    if (FrmVisualiza == this)
        FrmVisualiza = nullptr;
}

void TFrmVisualiza::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    PrimeiraExibicao(e, m_mostrada, [this] { FormShow(); });
}

bool TFrmVisualiza::eventFilter(QObject *obj, QEvent *ev)
{
    if (ev->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(ev)->key() == Qt::Key_Control) {
        auto *w = qobject_cast<QWidget *>(obj);
        // isAncestorOf does not count the dialog itself, hence the separate test. The key is
        // noted, not swallowed: the event goes on to the base class.
        if (w && (w == this || isAncestorOf(w)))
            ChaveContrl = true;
    }
    return QDialog::eventFilter(obj, ev);
}

// Covers the three buttons that change the file; filtering works on read-only files too, so
// callers switch BtnFiltrar themselves.
void TFrmVisualiza::habilitaEdicao(bool sim)
{
    BtnSalvar->setEnabled(sim);
    BtnExcluir->setEnabled(sim);
    BtnInserir->setEnabled(sim);
}

void TFrmVisualiza::FormShow()
{
    FazEdicao = false;
    habilitaEdicao(false);
    BtnFiltrar->setEnabled(false);
    BtnAssinatura->setVisible(false);
    EdtLocal->setText(LeLocalZelbo());
    if (!EdtLocal->text().isEmpty())
        ListaPasta();
}

void TFrmVisualiza::ComboTIPOChange()
{
    if (ComboTIPO->currentIndex() == 0)
        EdtLocal->setText(LeLocalZelbo());
    else
        EdtLocal->setText(IniFile(TFrmZelbo2016::ArquivoIni())
                              .ReadString(kSecao, QStringLiteral("ULTIMOCAMINHOGERADO"), QString()));
    if (!EdtLocal->text().isEmpty())
        ListaPasta();
}

void TFrmVisualiza::BtnPastaClick()
{
    const QString pasta = TFrmZelbo2016::EscolhePasta(this, QStringLiteral("Selecione onde o Arquivo será Gerado"),
                                                      NativePath(EdtLocal->text()));
    if (pasta.isEmpty())
        return;
    // The final slash matters: ListaClick joins folder and file name with nothing between them, so
    // "C:/xml" and "A.XML" would give "C:/xmlA.XML".
    EdtLocal->setText(pasta.endsWith(u'/') ? pasta : pasta + u'/');
    ListaPasta();
    // A folder the settings file cannot hold is listed but left as it was
    // saved before, and the clerk is told so, the focus on the folder.
    IniFile ini(TFrmZelbo2016::ArquivoIni());
    if (PastaGuardavel(ini, EdtLocal->text(), QStringLiteral("Local da pasta dos arquivos XML"),
                       QStringLiteral("Os arquivos dela foram listados, mas ela não fica guardada nas configurações."),
                       EdtLocal))
        ini.WriteString(kSecao, QStringLiteral("CAMINHOVISUAL"), EdtLocal->text());
}

void TFrmVisualiza::EdtLocalExit()
{
    if (QFileInfo(FileFinder::resolve(NativePath(EdtLocal->text()))).isDir() && !EdtLocal->text().isEmpty()) {
        ListaPasta();
        return;
    }
    // With no folder behind it the open table could not be saved, so list and table are emptied
    // and the buttons go off before the user is warned.
    habilitaEdicao(false);
    BtnFiltrar->setEnabled(false);
    Lista->clear();
    Cds.Close();
    DsCds->DataChanged();
    MessageService::warning(QStringLiteral("Pasta não Encontrada. Verifique!"));
}

void TFrmVisualiza::ListaPasta()
{
    // Refilling the list can change the current row, and that signal would open a file the user
    // did not choose.
    const QSignalBlocker bloqueio(Lista);
    Lista->clear();
    const QStringList arquivos = Visualiza::ArquivosXML(EdtLocal->text());
    Lista->addItems(arquivos);
    // Judged from the whole set of names, so it holds for the folder and not for a single file;
    // ListaClick combines it with the file's own test.
    FazEdicao = Visualiza::PastaDosPadroes(arquivos);
    PainelArquivos->setText(QStringLiteral("   Foi encontrado ") + IntZero(3, arquivos.size()) +
                            QStringLiteral(" Arquivo(s)"));
}

QString TFrmVisualiza::arquivoEscolhido() const
{
    const QListWidgetItem *item = Lista->currentItem();
    // An empty result stands for no chosen file: BtnSalvarClick warns about it and
    // BtnAssinaturaClick does nothing.
    if (!item)
        return {};
    return FileFinder::findInDir(FileFinder::resolve(NativePath(EdtLocal->text())), item->text());
}

void TFrmVisualiza::ListaClick()
{
    const QListWidgetItem *item = Lista->currentItem();
    if (!item)
        return;
    MemoFiltro->clear();
    // Filter and sort order name fields of the previous file, which the next one may not have, so
    // they are removed before the new records come in.
    Cds.SetFiltered(false);
    Cds.SetFilter(nullptr);
    Cds.IndexDefs().clear();
    Cds.SetIndexName(QString());
    Cds.SetIndexFieldNames(QString());
    Cds.Close();
    // Reset so that a failed read does not leave the form of the previous file behind.
    m_forma = {};
    try {
        Cds.Adopt(DataPacket::read(FileFinder::resolve(NativePath(EdtLocal->text()) + item->text()), &m_forma));
    } catch (const std::exception &e) {
        DsCds->DataChanged();
        ErroNaoTratado(e);
        return;
    }

    const bool assinavel = Visualiza::ArquivoAssinavel(item->text());
    // A file that can be signed is editable in any folder; others depend on FazEdicao. LabAviso
    // shows up when neither holds.
    const bool editavel = assinavel || FazEdicao;
    LabAviso->setVisible(!editavel);
    BtnAssinatura->setVisible(assinavel);
    habilitaEdicao(editavel);
    BtnFiltrar->setEnabled(true);

    QList<DataSetColumn> colunas;
    for (const FieldDef &d : Cds.FieldDefs()) {
        // As wide as the title, and as the text up to 400 pixels.
        const int titulo = DBGrid1->horizontalHeader()->fontMetrics().horizontalAdvance(d.name) + 24;
        // A text field of size 30 asks for 240 pixels and one of size 100 for 800, cut to 400;
        // other types ask for 90. A title wider than that wins.
        DataSetColumn c(d.name, {}, std::max(titulo, d.type == FieldType::String ? std::min(d.size * 8, 400) : 90));
        c.readOnly = !editavel;
        colunas << c;
    }
    Modelo->SetColumns(colunas);
    // The sort order was cleared above, so an arrow left from the previous file would be wrong.
    DBGrid1->horizontalHeader()->setSortIndicatorShown(false);
    DsCds->RecordChanged();
    PainelRegistros->setText(QStringLiteral("   Foi encontrado ") + IntZero(6, Cds.RecordCount()) +
                             QStringLiteral(" Registro(s)"));
}

void TFrmVisualiza::TituloClick(int coluna)
{
    // Ctrl need not be held during the click: the flag stays set from the key press until a title
    // click uses it and clears it.
    if (!ChaveContrl)
        return;
    ChaveContrl = false;
    const QString campo = Modelo->FieldName(coluna);
    if (!campo.isEmpty())
        MemoFiltro->appendPlainText(campo);
}

void TFrmVisualiza::BtnFiltrarClick()
{
    try {
        // A cell still being edited is posted first, so the filter judges the new value.
        if (DsCds->Editing())
            DsCds->Post();
        const QString filtro = MemoFiltro->toPlainText();
        if (filtro.trimmed().isEmpty()) {
            Cds.SetFiltered(false);
        } else {
            Cds.SetFilter(filtro);
            Cds.SetFiltered(true);
        }
        if (!Cds.Active())
            Cds.Open();
        Cds.First();
    } catch (const std::exception &e) {
        ErroNaoTratado(e);
    }
    DsCds->DataChanged();
}

// Common frame for changes made directly on Cds: ignored while it is closed, errors shown, and the
// grid refreshed whether or not the change worked.
void TFrmVisualiza::alteraTabela(const std::function<void()> &alteracao)
{
    if (!Cds.Active())
        return;
    try {
        alteracao();
    } catch (const std::exception &e) {
        ErroNaoTratado(e);
    }
    DsCds->DataChanged();
}

void TFrmVisualiza::BtnInserirClick()
{
    if (!Cds.Active())
        return;
    // Through the grid's source, which tells the grid of the new record.
    try {
        DsCds->Insert();
    } catch (const std::exception &e) {
        ErroNaoTratado(e);
    }
}

void TFrmVisualiza::BtnExcluirClick()
{
    alteraTabela([this] {
        // A row still being inserted is not in the table yet, so cancelling drops it; deleting is
        // for a record already there.
        if (Cds.State() == DataSetState::Insert)
            Cds.Cancel();
        else if (!Cds.IsEmpty())
            Cds.Delete();
    });
}

void TFrmVisualiza::BtnSalvarClick()
{
    const QString arquivo = arquivoEscolhido();
    if (arquivo.isEmpty() || !Cds.Active()) {
        MessageService::warning(QStringLiteral("Arquivo ou Pasta não Encontrada ou não foi Selecionada."));
        return;
    }
    // m_forma takes the form returned by the write for the next save; when the write throws, it
    // keeps the one it had.
    try {
        if (DsCds->Editing())
            DsCds->Post();
        // In the form the file was read in: saved with no change, it is the
        // file that was opened.
        m_forma = DataPacket::writeLike(Cds, arquivo, m_forma);
    } catch (const EConvertError &e) { // a text the file's code page cannot hold
        // The conversion error carries its own message, which is passed on; other failures get the
        // general text below.
        MessageService::error(e.message());
        return;
    } catch (const std::exception &) {
        MessageService::error(QStringLiteral("Erro ao salvar o Arquivo. Processo Cancelado!"));
        return;
    }
    MessageService::information(QStringLiteral("Arquivo Salvo com Sucesso!"));
}

void TFrmVisualiza::BtnAssinaturaClick()
{
    // A non-empty path also proves that an item is current, which the call below relies on. That
    // call gets the folder and file name, not Cds, so edits not yet saved are not handed to it.
    if (arquivoEscolhido().isEmpty())
        return;
    try {
        MessageService::information(Visualiza::GeraAssinatura(EdtLocal->text(), Lista->currentItem()->text()));
    } catch (const std::exception &e) {
        ErroNaoTratado(e);
    }
}

void TFrmVisualiza::SomarColunaClick()
{
    const QString campo = Modelo->FieldName(DBGrid1->currentIndex().column());
    if (!Cds.Active() || campo.isEmpty())
        return;
    try {
        if (DsCds->Editing())
            DsCds->Post();
        DBGrid1->setUpdatesEnabled(false);
        const Visualiza::Soma s = Visualiza::SomaColuna(Cds, campo);
        DBGrid1->setUpdatesEnabled(true);
        DsCds->RecordChanged();
        if (s.ok)
            MessageService::information(s.mensagem);
        else
            MessageService::error(s.mensagem);
    } catch (const std::exception &e) {
        // An exception skips the call above that turns painting back on; without this line the
        // grid would stay frozen.
        DBGrid1->setUpdatesEnabled(true);
        ErroNaoTratado(e);
    }
}
