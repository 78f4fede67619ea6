/*
 * Edits the justification records for documents not sent, kept in one XML file per submission
 * type. ComboEnvioChange selects the folder, stores it in PathTIPO and loads or creates the file
 * there; GravaDados writes back to that same place, so a type must be loaded before anything is
 * saved. The records live in a dataset of the global DMZelbo2016, which has to exist before the
 * window is built and outlive it. The window switches between browsing and editing, and the
 * enabled state of BtnConfirma tells which mode is on. ComboTipoJust is not bound to the data, so
 * its value is carried to and from the record by hand.
 */
#include "engine/ui/UJustificaDoc.h"

#include "app/Caminho.h"
#include "platform/ClientDataSet.h"
#include "platform/ui/DataBinding.h"
#include "platform/ui/DataSetModel.h"
#include "platform/DataSource.h"
#include "platform/FileFinder.h"
#include "app/Funcoes.h"
#include "app/ui/FuncoesForm.h"
#include "engine/Geracao.h"
#include "platform/MessageService.h"
#include "engine/ui/UZelbo2016.h"
#include "engine/uDadosZelbo2016.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

// Folder of the submission type now loaded. It must end in a separator, because the file name is
// appended to it directly.
QString PathTIPO;
TFrmJustificaDoc *FrmJustificaDoc = nullptr;

namespace {

const QString kDataset = QStringLiteral("JUSTIFICATIVA_NAO_ENVIO_DOC");
const QString kArquivo = QStringLiteral("JUSTIFICATIVA_NAO_ENVIO_DOC.XML");
const QString kInformacao = QStringLiteral("Informação");

// Sub-folder of each submission type, in the order of the combo.
const QString kSubPastas[] = {QStringLiteral("CARGA_INICIAL\\"), QStringLiteral("ORCAMENTO\\"),
                              QStringLiteral("MENSAL\\"), QStringLiteral("TEMPESTIVO\\")};

void informa(const QString &texto)
{
    MessageService::show({texto, kInformacao, MsgIcon::Information, mbOK, mrOk, {}, nullptr});
}

QString comSeparador(const QString &pasta)
{
    // An empty folder stays empty, so that no separator turns it into the root; one that already
    // ends in either separator is returned unchanged.
    if (pasta.isEmpty() || pasta.endsWith(QLatin1Char('/')) || pasta.endsWith(QLatin1Char('\\')))
        return pasta;
    // Follows the style of the path: "C:\XML" gets a backslash, while a path with a slash in it,
    // or with no separator at all, gets a slash.
    return pasta + (pasta.contains(QLatin1Char('\\')) && !pasta.contains(QLatin1Char('/')) ? QLatin1Char('\\')
                                                                                           : QLatin1Char('/'));
}

QLineEdit *campo(const QString &nome, QWidget *pai)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    return e;
}

QPushButton *botao(const QString &nome, const QString &texto, QWidget *pai)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    // Push buttons in a QDialog are auto-default, so without this Enter in a text field could
    // click one of them.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TFrmJustificaDoc::TFrmJustificaDoc(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmJustificaDoc"));
    setWindowTitle(QStringLiteral("QZV - QX"));
    FrmJustificaDoc = this;

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(RotuloTitulo(QStringLiteral("Justificativa de Documentos Não Enviados"), this));

    auto *envio = new QHBoxLayout;
    envio->addWidget(new QLabel(QStringLiteral("Escolha o Tipo de Envio:"), this));
    ComboEnvio = new QComboBox(this);
    ComboEnvio->setObjectName(QStringLiteral("ComboEnvio"));
    // The positions are used as indexes into kSubPastas and limited to 0..3 in ComboEnvioChange,
    // so a change in this list has to be made in both places.
    ComboEnvio->addItems({QStringLiteral("Carga Inicial"), QStringLiteral("Orçamento"), QStringLiteral("Mensal"),
                          QStringLiteral("Tempestivos")});
    envio->addWidget(ComboEnvio);
    envio->addStretch(1);
    lay->addLayout(envio);

    auto *botoes = new QHBoxLayout;
    BtnIncluir = botao(QStringLiteral("BtnIncluir"), QStringLiteral("Incluir"), this);
    BtnAlterar = botao(QStringLiteral("BtnAlterar"), QStringLiteral("Alterar"), this);
    BtnExcluir = botao(QStringLiteral("BtnExcluir"), QStringLiteral("Excluir"), this);
    BtnLimpar = botao(QStringLiteral("BtnLimpar"), QStringLiteral("Limpar XML"), this);
    BtnLimpar->setToolTip(QStringLiteral("Elimina todos os registros do XML, dependendo do tipo de envio."));
    BtnConfirma = botao(QStringLiteral("BtnConfirma"), QStringLiteral("Confirmar"), this);
    SetTag(BtnConfirma, 2);
    BtnFechar = botao(QStringLiteral("BtnFechar"), QStringLiteral("Fecha&r"), this);
    for (QPushButton *b : {BtnIncluir, BtnAlterar, BtnExcluir, BtnLimpar, BtnConfirma, BtnFechar})
        botoes->addWidget(b);
    botoes->addStretch(1);
    lay->addLayout(botoes);

    // Dereferences DMZelbo2016 through Dados(), so the data module must already exist at this
    // point.
    DsJustifica = new DataSource(&Dados(), this);
    auto *grade = new QGridLayout;
    DBEdtNomeArqPDF = campo(QStringLiteral("DBEdtNomeArqPDF"), this);
    ComboTipoJust = new QComboBox(this);
    ComboTipoJust->setObjectName(QStringLiteral("ComboTipoJust"));
    // The order is part of the data: the record stores the position plus one, so the first entry
    // is code 1 and the second is code 2.
    ComboTipoJust->addItems({QStringLiteral("1 - Arquivo PDF grande que inviabiliza o envio"),
                             QStringLiteral("2 - Outras Justificativas")});
    // Starts with no choice, which BtnConfirmaClick recognizes by the negative index and refuses.
    ComboTipoJust->setCurrentIndex(-1);
    DBEdtDescJustificativa = campo(QStringLiteral("DBEdtDescJustificativa"), this);
    DBEdtCPF = campo(QStringLiteral("DBEdtCPF"), this);
    DBEdtPaginaInternet = campo(QStringLiteral("DBEdtPaginaInternet"), this);
    grade->addWidget(new QLabel(QStringLiteral("Nome do Arquivo PDF"), this), 0, 0);
    grade->addWidget(DBEdtNomeArqPDF, 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Tipo de Justificativa"), this), 1, 0);
    grade->addWidget(ComboTipoJust, 1, 1);
    grade->addWidget(new QLabel(QStringLiteral("Descrição da Justificativa"), this), 2, 0);
    grade->addWidget(DBEdtDescJustificativa, 2, 1);
    grade->addWidget(new QLabel(QStringLiteral("CPF do Responsável"), this), 3, 0);
    grade->addWidget(DBEdtCPF, 3, 1);
    grade->addWidget(new QLabel(QStringLiteral("Pagina da Internet"), this), 4, 0);
    grade->addWidget(DBEdtPaginaInternet, 4, 1);
    grade->setColumnStretch(1, 1);
    lay->addLayout(grade);
    // Four fields are bound to their edits. The justification type is not among them; the
    // connections below carry it between the combo and the record.
    DataBinding::Bind(DBEdtNomeArqPDF, DsJustifica, QStringLiteral("JNEDOC_NomeArqPDF"));
    DataBinding::Bind(DBEdtDescJustificativa, DsJustifica, QStringLiteral("JNEDOC_DescJustificativa"));
    DataBinding::Bind(DBEdtCPF, DsJustifica, QStringLiteral("CG_Identificacao"));
    DataBinding::Bind(DBEdtPaginaInternet, DsJustifica, QStringLiteral("JNEDOC_PaginaInternet"));

    m_modelo = new DataSetModel(DsJustifica, this);
    m_modelo->SetColumns({
        {QStringLiteral("JNEDOC_NomeArqPDF"), QStringLiteral("Nome do Arquivo PDF"), 200},
        {QStringLiteral("JNEDOC_CodigoJustificativa"), QStringLiteral("Tipo de Justificativa"), 120},
        {QStringLiteral("JNEDOC_DescJustificativa"), QStringLiteral("Descrição da Justificativa"), 300},
        {QStringLiteral("CG_Identificacao"), QStringLiteral("CPF do Responsável"), 130},
        {QStringLiteral("JNEDOC_PaginaInternet"), QStringLiteral("Pagina da Internet"), 250},
    });
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_modelo->AttachView(DBGrid1);
    PintaGrade(DBGrid1, m_modelo);
    lay->addWidget(DBGrid1, 1);

    StatusBar1 = new QLabel(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFrameShape(QFrame::StyledPanel);
    lay->addWidget(StatusBar1);
    resize(820, 520);

    // ComboEnvioChange throws when the folder cannot be created. The exception is caught here
    // because it must not travel out of a slot into Qt's event loop.
    connect(ComboEnvio, &QComboBox::currentIndexChanged, this, [this] {
        try {
            ComboEnvioChange();
        } catch (const std::exception &e) {
            ErroNaoTratado(e);
        }
    });
    // Writes the code only for a real choice made while a record is being edited. Code that sets
    // this combo just to display a value blocks its signals, so that display never changes the
    // record.
    connect(ComboTipoJust, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0 && editando())
            Dados().FieldByName(QStringLiteral("JNEDOC_CodigoJustificativa")).SetAsInteger(i + 1);
    });
    // Both signals are needed: one follows the move to another record, the other a refresh of the
    // whole dataset.
    connect(DsJustifica, &DataSource::recordChanged, this, [this] { mostraTipoDoRegistro(); });
    connect(DsJustifica, &DataSource::dataSetChanged, this, [this] { mostraTipoDoRegistro(); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { BtnAlterarClick(); });
    connect(BtnIncluir, &QPushButton::clicked, this, [this] { BtnIncluirClick(); });
    connect(BtnAlterar, &QPushButton::clicked, this, [this] { BtnAlterarClick(); });
    connect(BtnExcluir, &QPushButton::clicked, this, [this] { BtnExcluirClick(); });
    connect(BtnLimpar, &QPushButton::clicked, this, [this] { BtnLimparClick(); });
    connect(BtnConfirma, &QPushButton::clicked, this, [this] { BtnConfirmaClick(); });
    connect(BtnFechar, &QPushButton::clicked, this, [this] { BtnFecharClick(); });
    NavegaComEnter(this);
}

TFrmJustificaDoc::~TFrmJustificaDoc()
{
    // The dataset outlives the window, so an unfinished record is cancelled here; otherwise the
    // next user of the dataset would find it still in insert or edit state.
    ClientDataSet &ds = Dados();
    if (ds.Active() && ds.State() != DataSetState::Browse)
        ds.Cancel();
    if (FrmJustificaDoc == this)
        FrmJustificaDoc = nullptr;
}

ClientDataSet &TFrmJustificaDoc::Dados() { return DMZelbo2016->Dataset(kDataset); }

// Built anew from PathTIPO at each call, so it follows the type selected last.
QString TFrmJustificaDoc::ArquivoAtual() { return NativePath(PathTIPO + kArquivo); }

bool TFrmJustificaDoc::editando() const
{
    const ClientDataSet &ds = DMZelbo2016->Dataset(kDataset);
    return ds.Active() && (ds.State() == DataSetState::Insert || ds.State() == DataSetState::Edit);
}

void TFrmJustificaDoc::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    PrimeiraExibicao(e, m_mostrado, [this] { FormShow(); });
}

void TFrmJustificaDoc::FormShow()
{
    modoConsulta();
    ComboEnvio->setEnabled(true);
    {
        // With signals blocked, setting the index does not load a file by itself. The explicit
        // ComboEnvioChange below then loads exactly once, even when the index was already the
        // wanted one and no signal would have come.
        const QSignalBlocker b(ComboEnvio);
        // A Tipo outside the combo's range falls back to the first entry.
        ComboEnvio->setCurrentIndex(Tipo >= 0 && Tipo < ComboEnvio->count() ? Tipo : 0);
    }
    ComboEnvioChange();
    ComboEnvio->setFocus();
}

void TFrmJustificaDoc::modoConsulta()
{
    // Comes before the lines that enable the combo and the close button, so that those two stay
    // usable whatever Desabilita does to them.
    Desabilita(this);
    ComboEnvio->setEnabled(true);
    BtnFechar->setText(QStringLiteral("Fecha&r"));
    BtnFechar->setEnabled(true);
}

void TFrmJustificaDoc::modoEdicao()
{
    Abilita(this);
    // The type combo stays usable while a record is being typed; choosing another type then drops
    // that record, as ComboEnvioChange does.
    ComboEnvio->setEnabled(true);
    BtnFechar->setText(QStringLiteral("Cancela&r"));
    BtnFechar->setEnabled(true);
}

void TFrmJustificaDoc::mostraTipoDoRegistro()
{
    ClientDataSet &ds = Dados();
    // During an insert the combo holds what the user has picked so far, so a refresh must not
    // overwrite it with the value in the record.
    if (!ds.Active() || ds.State() == DataSetState::Insert)
        return;
    // Blocked so that showing the code does not run the handler that writes it into the record.
    const QSignalBlocker b(ComboTipoJust);
    const int codigo = ds.IsEmpty() ? 0 : ds.FieldByName(QStringLiteral("JNEDOC_CodigoJustificativa")).AsInteger();
    // Code 2 selects index 1. An empty dataset counts as code 0, and that or an unlisted code such
    // as 3 clears the choice.
    ComboTipoJust->setCurrentIndex(codigo >= 1 && codigo <= ComboTipoJust->count() ? codigo - 1 : -1);
}

void TFrmJustificaDoc::GravaDados()
{
    ClientDataSet &ds = Dados();
    // The pending changes are merged first, so that the file is written from the final rows.
    ds.MergeChangeLog();
    ds.SaveToFile(ArquivoAtual(), ClientDataSet::FileFormat::Xml);
}

void TFrmJustificaDoc::ComboEnvioChange()
{
    const int novo = ComboEnvio->currentIndex();
    // A combo without a selection gives -1, and 3 is the last index of kSubPastas.
    if (novo < 0 || novo > 3)
        return;
    // A record being typed belongs to the file being left.
    if (editando()) {
        // Done before PathTIPO changes and the other file is loaded, so the half-typed record
        // cannot end up in the wrong file.
        DsJustifica->Cancel();
        modoConsulta();
    }
    // With PathXML "C:\XML" and the third entry, index 2, this gives "C:\XML\MENSAL\".
    const QString pasta = comSeparador(PathXML) + kSubPastas[novo];
    // mkpath also succeeds when the folder is already there, so only a real failure enters this
    // branch. PathTIPO and the dataset are still those of the previous type at this point.
    if (!QDir().mkpath(FileFinder::resolve(NativePath(pasta)))) {
        if (m_tipoAtual >= 0) {
            // Puts the combo back on the type still loaded. The signal is blocked, since otherwise
            // this method would run again from inside itself.
            const QSignalBlocker b(ComboEnvio);
            ComboEnvio->setCurrentIndex(m_tipoAtual);
        }
        throw Exception(QStringLiteral("Não é possível criar o diretório: ") + CaminhoExibido(pasta));
    }
    // Set only once the folder exists, and before ArquivoAtual below, which builds the file name
    // from it.
    PathTIPO = pasta;
    m_tipoAtual = novo;

    ClientDataSet &ds = Dados();
    const QString arquivo = ArquivoAtual();
    if (QFileInfo::exists(arquivo)) {
        try {
            ds.LoadFromFile(arquivo);
        } catch (const Exception &) {
            // Not a data packet: it is replaced by an empty one.
            DMZelbo2016->Reinicia(kDataset);
            GravaDados();
            ds.LoadFromFile(arquivo);
        }
    } else {
        // A missing file is created at once, without records, so the file exists as soon as its
        // type has been selected.
        DMZelbo2016->Reinicia(kDataset);
        GravaDados();
    }
    StatusBar1->setText(QStringLiteral("  Caminho do XML: ") + CaminhoExibido(PathTIPO));
    // Makes the bound controls show the rows just loaded; through the connected signals the type
    // combo follows.
    DsJustifica->DataChanged();
}

void TFrmJustificaDoc::BtnIncluirClick()
{
    modoEdicao();
    // Append goes straight to the dataset and not through the data source, so the two calls below
    // announce the new record and the new state.
    Dados().Append();
    DsJustifica->DataChanged();
    DsJustifica->StateChanged();
    {
        // Cleared by hand because mostraTipoDoRegistro does nothing during an insert. Otherwise
        // the type of the previous record would stay selected and pass the check in
        // BtnConfirmaClick without the user having chosen it.
        const QSignalBlocker b(ComboTipoJust);
        ComboTipoJust->setCurrentIndex(-1);
    }
    DBEdtNomeArqPDF->setFocus();
}

void TFrmJustificaDoc::BtnAlterarClick()
{
    ClientDataSet &ds = Dados();
    if (!ds.Active() || ds.IsEmpty()) {
        informa(QStringLiteral("Não existem registros para alterar!!!"));
        return;
    }
    // A double click on the grid also comes here, possibly in the middle of an edit; the record in
    // progress is then left as it is.
    if (editando())
        return;
    modoEdicao();
    DsJustifica->Edit();
    const int codigo = ds.FieldByName(QStringLiteral("JNEDOC_CodigoJustificativa")).AsInteger();
    {
        const QSignalBlocker b(ComboTipoJust);
        // A code outside the list leaves the combo without a choice, so the user has to pick one
        // before the record can be confirmed.
        ComboTipoJust->setCurrentIndex(codigo >= 1 && codigo <= ComboTipoJust->count() ? codigo - 1 : -1);
    }
    DBEdtNomeArqPDF->setFocus();
}

void TFrmJustificaDoc::BtnConfirmaClick()
{
    struct Exigido {
        QWidget *controle;
        bool vazio;
        QString texto;
    };
    // Checked in this order, and only the first empty field is reported and given the focus.
    // DBEdtPaginaInternet is not in the list, so it may be left empty.
    const Exigido exigidos[] = {
        {DBEdtNomeArqPDF, Empty(DBEdtNomeArqPDF->text()),
         QStringLiteral("Campo \"Nome do Arquivo PDF\" Obrigatório!!!")},
        {DBEdtCPF, Empty(DBEdtCPF->text()), QStringLiteral("Campo \"CPF do Responsável\" Obrigatório!!!")},
        {ComboTipoJust, ComboTipoJust->currentIndex() < 0,
         QStringLiteral("Campo \"Tipo de Justificativa\" Obrigatório!!!")},
        {DBEdtDescJustificativa, Empty(DBEdtDescJustificativa->text()),
         QStringLiteral("Campo \"Descrição da Justificativa\" Obrigatório!!!")},
    };
    for (const Exigido &e : exigidos) {
        if (e.vazio) {
            MessageService::warning(e.texto);
            e.controle->setFocus();
            return;
        }
    }
    try {
        if (editando()) {
            // The code is taken from the combo once more just before posting, so the record stores
            // what the screen shows: index 1 gives 2.
            Dados().FieldByName(QStringLiteral("JNEDOC_CodigoJustificativa"))
                .SetAsInteger(ComboTipoJust->currentIndex() + 1);
            // Posting comes before GravaDados so that the record is part of the dataset when the
            // file is written.
            DsJustifica->Post();
        }
        GravaDados();
    } catch (const std::exception &e) {
        ErroNaoTratado(e);
        // After a failure the method stops before the success message, and the window stays in
        // editing mode with the text still in its fields.
        return;
    }
    DsJustifica->DataChanged();
    informa(QStringLiteral("Registro Gravado com Sucesso!!!"));
    // BtnConfirma is still enabled, so this takes the branch that returns to browsing and does not
    // close the window. The record has already been posted, so there is no edit left to cancel.
    BtnFecharClick();
}

void TFrmJustificaDoc::BtnFecharClick()
{
    // The button has two jobs: with BtnConfirma disabled nothing is being edited and the window
    // closes; otherwise the edit is dropped and the window stays open.
    if (!BtnConfirma->isEnabled()) {
        QDialog::reject();
        return;
    }
    modoConsulta();
    if (editando())
        DsJustifica->Cancel();
    DsJustifica->DataChanged();
    // After a cancelled insert or edit the combo may still show the abandoned choice, so it is set
    // again from the current record.
    mostraTipoDoRegistro();
}

void TFrmJustificaDoc::reject()
{
    // The close box while a record is being typed cancels the record, not
    // the window (Esc ends no window).
    if (BtnConfirma->isEnabled()) {
        // No loop arises between the two methods: with BtnConfirma enabled, BtnFecharClick cancels
        // and returns, and when it does close it calls the base class reject directly.
        BtnFecharClick();
        return;
    }
    QDialog::reject();
}

void TFrmJustificaDoc::BtnExcluirClick()
{
    ClientDataSet &ds = Dados();
    if (!ds.Active() || ds.IsEmpty()) {
        informa(QStringLiteral("Não existem registros para excluir!!!"));
        return;
    }
    if (!MessageService::askYesNo(QStringLiteral("Deseja realmente Excluir o Registro?"), QStringLiteral("Atenção"),
                                  true))
        return;
    try {
        ds.Delete();
        // The file is rewritten right after the deletion, so there is no later confirmation step
        // and no way to cancel.
        GravaDados();
    } catch (const std::exception &e) {
        ErroNaoTratado(e);
        return;
    }
    DsJustifica->DataChanged();
    {
        const QSignalBlocker b(ComboTipoJust);
        ComboTipoJust->setCurrentIndex(-1);
    }
    informa(QStringLiteral("Registro Excluído com Sucesso!!!"));
}

void TFrmJustificaDoc::BtnLimparClick()
{
    // Any answer other than mrYes leaves the dataset and the file untouched.
    if (ShowMessageEspecial(QStringLiteral("Deseja Realmente Eliminar \"TODOS\" os Registros deste XML?"),
                            MsgDlgType::Warning, mbYes | mbNo, mrNo, 0,
                            {QStringLiteral("&Sim"), QStringLiteral("&Não")}, QStringLiteral("Atenção")) != mrYes)
        return;
    try {
        // Reinicia empties the dataset and restores the layout's fields, and saving then replaces
        // only the file of the type now selected. The files of the other types are not affected.
        DMZelbo2016->Reinicia(kDataset);
        GravaDados();
    } catch (const std::exception &e) {
        ErroNaoTratado(e);
    }
    // Runs after a failure as well, so the grid shows what the dataset holds at that moment.
    DsJustifica->DataChanged();
}
