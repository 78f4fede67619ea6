/*
 * Maps each write-off type used by asset movements to a modality code of the court, in a grid
 * dialog with a picker dialog behind it. When the grid dialog is shown it opens the types from the
 * database and the descriptions from an XML file, the latter only to explain the current row's
 * code in a label. F2 opens the picker, which reads the modalities of movable or immovable assets
 * from one of two XML files, and the code it returns is posted to the current row in memory. The
 * save button writes the pending rows to the database; the back button, Esc and the close box
 * discard them.
 */
#include "entry/ui/URelacionarBaixa.h"

#include "app/BaseDados.h"
#include "app/Caminho.h"
#include "app/Funcoes.h"
#include "app/PastaZelbo.h"
#include "app/ui/FuncoesForm.h"
#include "entry/ui/GradesRevisao.h"
#include "platform/FileFinder.h"
#include "platform/MessageService.h"
#include "platform/ui/Habitos.h"
#include "platform/ui/ModalBackdrop.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Row colours of both grids ($C5DADA and $F7F9F9, blue-green-red).
const QColor kImpar{0xDA, 0xDA, 0xC5};
// QColor takes red first, so the bytes are turned round: $F7F9F9 becomes F9, F9, F7.
const QColor kPar{0xF9, 0xF9, 0xF7};

// The court-code cell is red while the type has no court code.
class ModeloBaixas : public DataSetModel {
public:
    using DataSetModel::DataSetModel;
    // Only the background of column 0 is decided here; other roles and columns, the alternating
    // row colours among them, come from the base model.
    QVariant data(const QModelIndex &index, int role) const override
    {
        // The displayed text is tested after trimming, so a null code and one of spaces alone both
        // give red. A filled cell is white whatever the colour of its row.
        if (index.isValid() && index.column() == 0 && role == Qt::BackgroundRole)
            return DataSetModel::data(index, Qt::DisplayRole).toString().trimmed().isEmpty() ? QColor(Qt::red)
                                                                                              : QColor(Qt::white);
        return DataSetModel::data(index, role);
    }
};

} // namespace

// ---------------------------------------------------------------------------
// Court modalities

TFrmListaContas::TFrmListaContas(QWidget *parent) : TFrmLocBase(parent), CdsContas(QStringLiteral("CdsContas"))
{
    setObjectName(QStringLiteral("FrmListaContas"));
    setWindowTitle(QStringLiteral("LISTA"));
    // CustomizeWindowHint drops the default title-bar buttons, which leaves the title alone; the
    // dialog is left by its buttons or the keyboard.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    Monta(&CdsContas, QString(), {});
    // An alias of the base's label, not a second one: Localiza sets the heading through it.
    lblTitulo = LabTitulo;
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Tipo de Bens"), this));
    ComboBens = new QComboBox(this);
    ComboBens->setObjectName(QStringLiteral("ComboBens"));
    // The order matters: CarregaTabela takes index 0 as movable assets.
    ComboBens->addItems({QStringLiteral("Móveis"), QStringLiteral("Imóveis")});
    linha->addWidget(ComboBens);
    linha->addStretch();
    Corpo->addWidget(lblStatus);
    Corpo->addLayout(linha);
    Modelo->SetRowColors(kImpar, kPar);
    BtnConfirmar->setObjectName(QStringLiteral("btnOK"));
    BtnConfirmar->setText(QStringLiteral("&OK"));
    BtnCancelar->setObjectName(QStringLiteral("btncancelar"));
    BtnCancelar->setText(QStringLiteral("&Voltar"));
    // Connected after the items are added, because adding the first item already changes the
    // current index and would load a table before FormShow has set PathZelbo. Exceptions are
    // caught inside the slot, as they must not pass through Qt's event loop.
    connect(ComboBens, &QComboBox::currentIndexChanged, this, [this] {
        try {
            CarregaTabela();
        } catch (const std::exception &ex) {
            ErroNaoTratado(ex);
        }
    });
}

TFrmListaContas::~TFrmListaContas() = default;

// The folder has to be known before CarregaTabela builds the file name from it. The base's part
// runs last, with the table loaded, and also runs when the loading failed.
void TFrmListaContas::FormShow()
{
    try {
        PathZelbo = VerSeTemProgZelbo();
        CarregaTabela();
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
    TFrmLocBase::FormShow();
}

// Replaces the loaded table by the one the combo asks for. The two files name their code field
// differently, so the index is cleared before the load and set to the new field only afterwards;
// with the old index kept, the dataset would be ordered by a field the new file lacks.
void TFrmListaContas::CarregaTabela()
{
    // Index -1, no selection, also counts as movable.
    const bool moveis = ComboBens->currentIndex() <= 0;
    const QString arquivo =
        moveis ? QStringLiteral("MODALIDADE_BAIXA_BENS_MOVEIS.xml") : QStringLiteral("MODALIDADE_BAIXA_BENS_IMOVEIS.xml");
    CdsContas.Close();
    CdsContas.SetIndexFieldNames(QString()); // the other table's code
    CdsContas.LoadFromFile(FileFinder::resolve(NativePath(PathZelbo + arquivo)));
    CdsContas.SetIndexFieldNames(moveis ? QStringLiteral("MBXMOV_CODIGO") : QStringLiteral("MBXIMOV_CODIGO"));
    CdsContas.First();
    // The field names change with the file, so the model is reset before the grid is told of the
    // new data.
    Modelo->Reset();
    Ds->DataChanged();
}

// Gives an empty string when no table is loaded or it has no rows, which Localiza takes as nothing
// chosen.
QString TFrmListaContas::Codigo() const
{
    if (!CdsContas.Active() || CdsContas.IsEmpty())
        return {};
    auto &c = const_cast<ClientDataSet &>(CdsContas);
    // The loaded table is recognised by its own fields, not by the combo: an index of 0 or more
    // for MBXMOV_CODIGO means movable assets, -1 means the code is in MBXIMOV_CODIGO.
    const int i = c.FieldIndex(QStringLiteral("MBXMOV_CODIGO"));
    return (i >= 0 ? c.FieldByName(QStringLiteral("MBXMOV_CODIGO")) : c.FieldByName(QStringLiteral("MBXIMOV_CODIGO")))
        .AsString()
        .trimmed();
}

// Return and the keypad's Enter confirm the current row, as the OK button does, and do not go on
// to the base.
void TFrmListaContas::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    TFrmLocBase::keyPressEvent(e);
}

// ---------------------------------------------------------------------------
// Mapping

TFrmRelacionarBaixa::TFrmRelacionarBaixa(QWidget *parent)
    : QDialog(parent), CdsBAI(QStringLiteral("CdsBAI"), &DM->Conexao), CdsDescricao(QStringLiteral("CdsDescricao"))
{
    setObjectName(QStringLiteral("FrmRelacionarBaixa"));
    setWindowTitle(QStringLiteral("Relacionamento dos Tipos de Contas de Baixas Patrimoniais"));
    resize(720, 520);
    // The subquery leaves out types that no movement uses. ORDER BY 2 sorts by the second selected
    // column, CODIGO_BAI, so reordering the columns would change the sort.
    CdsBAI.SetCommandText(QStringLiteral("SELECT B.CODIGO_QZV_BAI, B.CODIGO_BAI, B.DESCR_BAI AS DESCRICAO_BAI FROM PT_CADBAI B "
                                         "WHERE (B.CODIGO_BAI IN (SELECT P.CODIGO_BAI_MOV FROM PT_MOVBEM P)) "
                                         "ORDER BY 2"));
    CdsBAI.SetUpdateTable(QStringLiteral("PT_CADBAI"));
    CdsBAI.SetKeyFields(QStringLiteral("CODIGO_BAI"));
    // Leaves CODIGO_QZV_BAI as the one column written back. DESCRICAO_BAI is an alias of DESCR_BAI
    // and does not exist in PT_CADBAI under that name, so it must stay out of the update.
    CdsBAI.SetReadOnlyFields({QStringLiteral("CODIGO_BAI"), QStringLiteral("DESCRICAO_BAI")});
    CdsBAI.SetRefuseInsert(true);
    DsBAI = new DataSource(&CdsBAI, this);

    auto *layout = new QVBoxLayout(this);
    QLabel *titulo = RotuloTitulo(QStringLiteral("Relação de Tipo de Baixas"), this);
    titulo->setObjectName(QStringLiteral("lblTitulo"));
    layout->addWidget(titulo);

    DataSetColumn codigo(QStringLiteral("CODIGO_QZV_BAI"), QStringLiteral("Código QZV"), 90);
    // The court code can also be typed in the grid, not just picked with F2.
    codigo.readOnly = false;
    auto *modelo = new ModeloBaixas(DsBAI);
    DBGrid1 = CriaGrade(this, QStringLiteral("DBGrid1"), modelo,
                        {codigo, DataSetColumn(QStringLiteral("CODIGO_BAI"), QStringLiteral("Código"), 70),
                         DataSetColumn(QStringLiteral("DESCRICAO_BAI"), QStringLiteral("Descrição"), 400)},
                        false);
    modelo->SetRowColors(kImpar, kPar);
    modelo->SetTextColor(Qt::black);
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                             QAbstractItemView::EditKeyPressed);
    layout->addWidget(DBGrid1, 1);

    auto *dicas = new QHBoxLayout;
    dicas->addWidget(new QLabel(QStringLiteral("Setas de Direção = Navegação"), this));
    dicas->addStretch();
    dicas->addWidget(new QLabel(QStringLiteral("F2 - para Localizar Vinculo"), this));
    layout->addLayout(dicas);
    auto *status = new QHBoxLayout;
    status->addWidget(new QLabel(QStringLiteral("QZV-QX: "), this));
    lblTitulo2 = new QLabel(this);
    lblTitulo2->setObjectName(QStringLiteral("lblTitulo2"));
    status->addWidget(lblTitulo2, 1);
    layout->addLayout(status);

    const QList<QPushButton *> botoes = LinhaDeBotoes(
        this, layout, {{QStringLiteral("btnOK"), QStringLiteral("&Salvar")}, {QStringLiteral("btncancelar"), QStringLiteral("&Voltar")}});
    btnOK = botoes.at(0);
    btncancelar = botoes.at(1);

    connect(btnOK, &QPushButton::clicked, this, &TFrmRelacionarBaixa::btnOKClick);
    connect(btncancelar, &QPushButton::clicked, this, &TFrmRelacionarBaixa::btncancelarClick);
    EscCancela(this); // "&Voltar" is its cancel key
    // Covers changes of row by mouse; those by keyboard are followed in eventFilter.
    connect(DBGrid1, &QTableView::clicked, this, &TFrmRelacionarBaixa::MostraDescricao);
    // The filter sees the keys before the grid does. F2 is also Qt's usual edit key, which the
    // triggers above enable, so without the filter it would open the cell editor.
    DBGrid1->installEventFilter(this);
}

TFrmRelacionarBaixa::~TFrmRelacionarBaixa() = default;

void TFrmRelacionarBaixa::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    PrimeiraExibicao(e, m_mostrado, [this] { FormShow(); });
}

// Without the types there is nothing to map, so a failed open ends here. Missing descriptions are
// less serious: the user is told, and the mapping still works with an empty label.
void TFrmRelacionarBaixa::FormShow()
{
    bool abriu = false;
    try {
        CdsBAI.Open();
        abriu = true;
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
    DsBAI->DataChanged();
    if (!abriu)
        return;
    const QString descricoes =
        FileFinder::resolve(NativePath(CaminhoDB(QStringLiteral("TD")) + QStringLiteral("QZVQK_TIPO_BAIXA_BENS.XML")));
    bool carregou = false;
    // A file that is absent and one that fails to load both leave carregou false and lead to the
    // same message; the failed load shows its own error first.
    if (QFileInfo::exists(descricoes)) {
        try {
            CdsDescricao.LoadFromFile(descricoes);
            CdsDescricao.SetIndexFieldNames(QStringLiteral("CODIGO"));
            carregou = true;
        } catch (const std::exception &ex) {
            ErroNaoTratado(ex);
        }
    }
    if (!carregou)
        MessageService::show({QStringLiteral("Arquivo XML não encontrado, faça o Download do Módulo:\n\n"
                                             "Arquivos Auxiliares (Volnar)\n\nInstale a Atualização "),
                              QStringLiteral("ATENÇÃO"), MsgIcon::Information, mbOK, mrOk, {}, this});
    MostraDescricao();
}

// Shows the description of the current row's court code. The text starts empty, so a row without a
// code, or with one the table lacks, clears what the previous row left in the label.
void TFrmRelacionarBaixa::MostraDescricao()
{
    QString texto;
    if (CdsBAI.Active() && !CdsBAI.IsEmpty() && CdsDescricao.Active()) {
        // The stored code is reduced to its digits and compared as text with the trimmed CODIGO,
        // so "1" does not match "01". The first match ends the search.
        const QString codigo = OnlyDigit(CdsBAI.FieldByName(QStringLiteral("CODIGO_QZV_BAI")).AsString());
        if (!codigo.isEmpty())
            for (CdsDescricao.First(); !CdsDescricao.Eof(); CdsDescricao.Next())
                if (CdsDescricao.FieldByName(QStringLiteral("CODIGO")).AsString().trimmed() == codigo) {
                    texto = CdsDescricao.FieldByName(QStringLiteral("DESCRICAO")).AsString();
                    break;
                }
    }
    lblTitulo2->setText(texto);
}

bool TFrmRelacionarBaixa::eventFilter(QObject *o, QEvent *e)
{
    // Returning true consumes the key, so the grid does not start editing as well.
    if (o == DBGrid1 && e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_F2) {
        Localiza();
        return true;
    }
    // The release is used because at the key press the grid has not moved yet, and the label would
    // describe the row being left.
    if (o == DBGrid1 && e->type() == QEvent::KeyRelease)
        MostraDescricao();
    return QDialog::eventFilter(o, e);
}

// Runs the picker for the current row and stores the chosen code in it. The change stays in memory
// until btnOKClick writes it.
void TFrmRelacionarBaixa::Localiza()
{
    if (!CdsBAI.Active() || CdsBAI.IsEmpty())
        return;
    try {
        TFrmListaContas lista(this);
        lista.lblTitulo->setText(QStringLiteral("Tipos de Baixas de Bens"));
        lista.lblStatus->setText(CdsBAI.FieldByName(QStringLiteral("CODIGO_BAI")).AsString() + QStringLiteral(" - ") +
                                 CdsBAI.FieldByName(QStringLiteral("DESCRICAO_BAI")).AsString());
        int resultado = 0;
        {
            // The inner block ends the backdrop as soon as the picker closes, before the row is
            // changed.
            BackdropGuard fundo;
            resultado = lista.exec();
        }
        // Read while lista still exists, since its dataset goes with it at the end of the try
        // block.
        const QString codigo = lista.Codigo();
        if (resultado == QDialog::Accepted && !codigo.isEmpty()) {
            // The user may already have the row in edit, in which case that edit is continued and
            // posted together with the code.
            if (!DsBAI->Editing())
                DsBAI->Edit();
            CdsBAI.FieldByName(QStringLiteral("CODIGO_QZV_BAI")).SetAsString(codigo);
            DsBAI->Post();
        }
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
    MostraDescricao();
}

// Writes the pending rows and stays open. An exception counts as Falhou, and any other result is
// reported as saved.
void TFrmRelacionarBaixa::btnOKClick()
{
    ResultadoGravacao r = ResultadoGravacao::Falhou;
    try {
        r = GravaJuntos({&CdsBAI}, -1);
    } catch (const std::exception &) {
        r = ResultadoGravacao::Falhou;
    }
    DsBAI->DataChanged();
    // A refused row keeps every change pending, and nothing is written.
    if (r == ResultadoGravacao::Falhou)
        MessageService::show({QStringLiteral("Erro ao Gravar o Registro!"), QStringLiteral("Erro"), MsgIcon::Error,
                              mbOK, mrOk, {}, this});
    else
        MessageService::show({QStringLiteral("Alteração Salva Com Sucesso!"), QStringLiteral("Informação"),
                              MsgIcon::Information, mbOK, mrOk, {}, this});
}

void TFrmRelacionarBaixa::btncancelarClick()
{
    try {
        if (CdsBAI.Active()) {
            // The row still in edit is cancelled first; CancelUpdates then drops the rows already
            // posted but not yet written.
            if (CdsBAI.State() != DataSetState::Browse)
                CdsBAI.Cancel();
            CdsBAI.CancelUpdates();
        }
        if (TD::InTransaction())
            TD::Rollback();
        CdsBAI.Close();
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
    DsBAI->DataChanged();
    // The qualified call is needed: this class's own reject calls this method, so a plain reject()
    // would recurse without end. It stands outside the try block, so the dialog closes even when
    // discarding raised an error.
    QDialog::reject();
}

// Esc and the close box discard and close, as "&Voltar".
void TFrmRelacionarBaixa::reject() { btncancelarClick(); }
