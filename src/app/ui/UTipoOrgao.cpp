/*
 * Runs the organ-type dialog over a client dataset whose edits stay local until they are
 * confirmed. The first show loads the rows, and the window then alternates between browsing and
 * editing, told apart by whether BtnAltera is enabled. While editing, a type reaches the dataset
 * from a cell editor or from the F3 picker. Confirming posts the record, applies the pending
 * changes and commits, or rolls back and stays in editing; cancelling drops them and reads the
 * rows again.
 */
#include "app/ui/UTipoOrgao.h"

#include "app/BaseDados.h"
#include "app/Funcoes.h"
#include "app/ui/FuncoesForm.h"
#include "platform/MessageService.h"
#include "app/TrataErros.h"
#include "app/ui/UAguardeVista.h"
#include "app/ui/ULocInterno.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

// Cell editors of the grid: F3 reaches the dialog from them too.
class TipoOrgaoDelegate : public DataSetDelegate {
public:
    TipoOrgaoDelegate(TFrmTipoOrgao *owner) : DataSetDelegate(owner), m_owner(owner) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *e = DataSetDelegate::createEditor(parent, option, index);
        if (e)
            e->installEventFilter(m_owner);
        // A validator the base class gave the line edit is removed, so it does not hold back the
        // typed text.
        if (auto *l = qobject_cast<QLineEdit *>(e))
            l->setValidator(nullptr);
        return e;
    }
    // Closes an open editor without writing its text.
    void descarta(QWidget *editor) { Q_EMIT closeEditor(editor, QAbstractItemDelegate::RevertModelCache); }

private:
    TFrmTipoOrgao *m_owner;
};

namespace {

void informa(const QString &texto)
{
    MessageService::show({texto, QStringLiteral("Informação"), MsgIcon::Information, mbOK, mrOk, {}, nullptr});
}

} // namespace

TFrmTipoOrgao::TFrmTipoOrgao(const QString &pathZelbo, QWidget *parent)
    : QDialog(parent), PathZelbo(pathZelbo),
      CdsTipoOrgao(QStringLiteral("CdsTipoOrgao"), DM ? &DM->Conexao : nullptr)
{
    setObjectName(QStringLiteral("FrmTipoOrgao"));
    setWindowTitle(QStringLiteral("QZV - QX"));
    setModal(true);
    resize(720, 480);

    // Each (PODER, ORGAO, CODVOSKER) once, with the organ's name; the update
    // finds the rows by those three columns, declared as the key so that
    // every row of the pair that had the old type gets the new one (rows
    // found by all their columns without a key are changed one at a time).
    CdsTipoOrgao.SetCommandText(QStringLiteral(
        "SELECT DISTINCT T.PODER, T.ORGAO, T.CODVOSKER, "
        "(SELECT FIRST 1 O.NOME FROM TABORGAO O WHERE O.PODER = T.PODER AND O.ORGAO = T.ORGAO) AS NOME_ORGAO "
        "FROM TABORGAO T WHERE T.PODER <> '99' ORDER BY T.ORGAO"));
    // Example: three TABORGAO rows with the same PODER, ORGAO and CODVOSKER make one grid line,
    // while an organ stored with two different types makes two. FIRST 1 gives one name per pair,
    // so differing names do not split a line.
    CdsTipoOrgao.SetUpdateTable(QStringLiteral("TABORGAO"));
    // The name comes from a subquery, not from a column of the row being updated, so it must stay
    // out of the UPDATE.
    CdsTipoOrgao.SetReadOnlyFields({QStringLiteral("NOME_ORGAO")});
    CdsTipoOrgao.SetKeyFields(QStringLiteral("PODER;ORGAO;CODVOSKER"));
    DsTipoOrgao = new DataSource(&CdsTipoOrgao, this);
    DsTipoOrgao->setObjectName(QStringLiteral("DsTipoOrgao"));

    auto *layout = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("Tipo de Orgão"), this);
    titulo->setObjectName(QStringLiteral("LabTitulo"));
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    titulo->setFont(f);
    layout->addWidget(titulo);
    auto *nota = new QLabel(QStringLiteral("Recurso utilizado no XML ORGAO_TIPO"), this);
    nota->setObjectName(QStringLiteral("LabNota"));
    layout->addWidget(nota);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    Modelo = new DataSetModel(DsTipoOrgao, this);
    DataSetColumn tipo(QStringLiteral("CODVOSKER"), QStringLiteral("Tipo"), 80);
    tipo.readOnly = false;
    tipo.background = CorVerdeDinheiro;
    Modelo->SetColumns({{QStringLiteral("PODER"), QStringLiteral("PODER"), 60},
                        {QStringLiteral("ORGAO"), QStringLiteral("Orgão"), 60},
                        {QStringLiteral("NOME_ORGAO"), QStringLiteral("Nome do Orgão"), 380},
                        tipo});
    Modelo->SetTextColor(Qt::black);
    Modelo->AttachView(DBGrid1);
    QPalette p = DBGrid1->palette();
    // Both groups are set so that the selected cell keeps its colours while another window, such
    // as the F3 picker, is active.
    for (auto g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::Highlight, CorGradeSelecao);
        p.setColor(g, QPalette::HighlightedText, Qt::black);
    }
    DBGrid1->setPalette(p);
    m_delegate = new TipoOrgaoDelegate(this);
    DBGrid1->setItemDelegate(m_delegate);
    DBGrid1->installEventFilter(this);
    layout->addWidget(DBGrid1, 1);

    LabTecla = new QLabel(QStringLiteral("Tecle F3 para Pesquisa"), this);
    LabTecla->setObjectName(QStringLiteral("LabTecla"));
    layout->addWidget(LabTecla);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    BtnAltera = new QPushButton(QStringLiteral("Alterar"), this);
    BtnAltera->setObjectName(QStringLiteral("BtnAltera"));
    BtnConfirma = new QPushButton(QStringLiteral("Confirmar"), this);
    BtnConfirma->setObjectName(QStringLiteral("BtnConfirma"));
    SetTag(BtnConfirma, 2);
    BtnFechar = new QPushButton(QStringLiteral("Fecha&r"), this);
    BtnFechar->setObjectName(QStringLiteral("BtnFechar"));
    for (QPushButton *b : {BtnAltera, BtnConfirma, BtnFechar}) {
        // Buttons in a QDialog are auto-default, so without this Enter pressed in the grid could
        // click one of them.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    layout->addLayout(botoes);

    connect(BtnAltera, &QPushButton::clicked, this, &TFrmTipoOrgao::BtnAlteraClick);
    connect(BtnConfirma, &QPushButton::clicked, this, &TFrmTipoOrgao::BtnConfirmaClick);
    connect(BtnFechar, &QPushButton::clicked, this, &TFrmTipoOrgao::BtnFecharClick);
    // While editing, a double click is an edit trigger of the grid itself, so it must not start
    // the change again.
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] {
        if (!emEdicao())
            BtnAlteraClick();
    });

    estadoNavegacao();
}

TFrmTipoOrgao::~TFrmTipoOrgao()
{
    // Esc or the title bar closes the window without going through BtnFecharClick, so a
    // transaction left open during editing is undone here.
    if (emEdicao() && DM && DM->Conexao.InTransaction())
        DM->Conexao.Rollback();
}

// The state has no flag of its own: Desabilita must leave BtnAltera enabled and Abilita must
// disable it, or the two states get mixed up.
bool TFrmTipoOrgao::emEdicao() const { return !BtnAltera->isEnabled(); }

void TFrmTipoOrgao::abre()
{
    AguardeVista aguarde(this);
    try {
        CdsTipoOrgao.Close();
        CdsTipoOrgao.Open();
        CdsTipoOrgao.First();
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
    DsTipoOrgao->DataChanged();
}

void TFrmTipoOrgao::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    PrimeiraExibicao(e, m_aberto, [this] { abre(); });
}

void TFrmTipoOrgao::estadoNavegacao()
{
    // The form-wide helper goes first; the lines after it set what this state needs, whatever the
    // helper did to those controls.
    Desabilita(this);
    LabTecla->hide();
    DBGrid1->setEnabled(true);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    BtnFechar->setEnabled(true);
    BtnFechar->setText(QStringLiteral("Fecha&r"));
}

void TFrmTipoOrgao::BtnAlteraClick()
{
    if (!CdsTipoOrgao.Active() || CdsTipoOrgao.IsEmpty()) {
        informa(QStringLiteral("Não existem registros para alterar!!!"));
        return;
    }
    Abilita(this);
    LabTecla->show();
    DBGrid1->setEnabled(true);
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    BtnFechar->setEnabled(true);
    BtnFechar->setText(QStringLiteral("Cancela&r"));
    try {
        DsTipoOrgao->Edit();
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
    // RecNo counts from 1 and model rows from 0: record 3 is row 2. The max keeps a RecNo of 0
    // from giving row -1.
    const int row = std::max(0, CdsTipoOrgao.RecNo() - 1);
    DBGrid1->setCurrentIndex(Modelo->index(row, Modelo->ColumnOfField(QStringLiteral("CODVOSKER"))));
    DBGrid1->setFocus();
}

// Writes the TORG_CODIGO picked in the court table into CODVOSKER of the current record, in the
// dataset only; the database changes when BtnConfirmaClick runs. Leaving the picker without
// accepting, or an empty table, keeps the old type.
void TFrmTipoOrgao::PesquisaTipo()
{
    if (!emEdicao())
        return;
    // An open cell editor would write its text over the picked type.
    if (QWidget *editor = DBGrid1->indexWidget(DBGrid1->currentIndex()))
        m_delegate->descarta(editor);
    else if (auto *l = DBGrid1->findChild<QLineEdit *>(); l && l->isVisible())
        m_delegate->descarta(l);

    TFrmLocInterno loc(this);
    loc.LTitulo->setText(QStringLiteral("T.I. TIPO DE ORGÃO"));
    try {
        loc.Carrega(PathZelbo + QStringLiteral("TIPO_ORGAO.XML"));
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
        return;
    }
    if (loc.exec() == QDialog::Accepted && loc.CdsXml.Active() && !loc.CdsXml.IsEmpty()) {
        try {
            // BtnConfirmaClick posts before it applies, so after a failed save the window is still
            // editing while the dataset no longer is.
            if (!DsTipoOrgao->Editing())
                DsTipoOrgao->Edit();
            CdsTipoOrgao.FieldByName(QStringLiteral("CODVOSKER"))
                .SetValue(loc.CdsXml.FieldByName(QStringLiteral("TORG_CODIGO")).Value());
            // The value went straight into the dataset, past the grid's model, so the view has to
            // be told.
            DsTipoOrgao->FieldChanged();
        } catch (const std::exception &ex) {
            ErroNaoTratado(ex);
        }
    }
    DBGrid1->setFocus();
}

bool TFrmTipoOrgao::eventFilter(QObject *o, QEvent *e)
{
    // F3 with Shift, Ctrl or Alt is left to the normal handling; only the bare key is taken and
    // consumed.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_F3 &&
        static_cast<QKeyEvent *>(e)->modifiers() == Qt::NoModifier) {
        if (o == DBGrid1 || (qobject_cast<QWidget *>(o) && DBGrid1->isAncestorOf(static_cast<QWidget *>(o)))) {
            PesquisaTipo();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TFrmTipoOrgao::BtnConfirmaClick()
{
    try {
        if (DsTipoOrgao->Editing())
            DsTipoOrgao->Post();
        if (!TD::InTransaction())
            TD::StartTransaction();
        Erros = 0;
        // One failed row undoes the whole save: with 5 changed rows and 1 error, Erros is 1 and
        // the rollback takes back the other 4 as well. With no changes Erros stays 0 and the
        // success path runs.
        if (CdsTipoOrgao.ChangeCount() > 0)
            Erros = CdsTipoOrgao.ApplyUpdates(-1);
        if (Erros == 0) {
            TD::Commit();
            estadoNavegacao();
            DsTipoOrgao->StateChanged();
            informa(QStringLiteral("Alteração efetuada com Sucesso!!!"));
        } else {
            const QString erro = CdsTipoOrgao.LastApplyError();
            TD::Rollback();
            DsTipoOrgao->StateChanged();
            Tratar_Erro(erro);
            informa(QStringLiteral("Erro ao Efetuar a Alteração!!!"));
        }
    } catch (const std::exception &ex) {
        // Post can throw before a transaction was started, hence the test.
        if (TD::InTransaction())
            TD::Rollback();
        DsTipoOrgao->StateChanged();
        ErroNaoTratado(ex);
    }
}

void TFrmTipoOrgao::BtnFecharClick()
{
    if (!emEdicao()) {
        reject();
        return;
    }
    if (QWidget *editor = DBGrid1->findChild<QLineEdit *>(); editor && editor->isVisible())
        m_delegate->descarta(editor);
    try {
        // Cancel drops the record still being edited, CancelUpdates the ones already posted but
        // not applied.
        DsTipoOrgao->Cancel();
        CdsTipoOrgao.CancelUpdates();
        if (TD::InTransaction())
            TD::Rollback();
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
    // Reached also when the cancelling above threw, so the rows are read again either way.
    abre();
    estadoNavegacao();
}
