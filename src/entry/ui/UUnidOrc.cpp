/*
 * Shows one grid over a query and lets two of its columns be changed inside an explicit edit
 * session. Rows travel from CdsUnidOrc through DsUnidOrc and a DataSetModel to DBGrid1, and the
 * dataset is opened from the show event, not in the constructor. Alterar starts a session,
 * Confirmar writes it, and Fechar, relabelled meanwhile, drops it. The form's state is kept only
 * in the enabled flag of BtnConfirma, so the buttons and the grid's edit triggers must change
 * together.
 */
#include "entry/ui/UUnidOrc.h"

#include "app/BaseDados.h"
#include "app/ui/FuncoesForm.h"
#include "app/ui/UAguardeVista.h"
#include "entry/ui/GradesRevisao.h"
#include "platform/MessageService.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

void informa(const QString &texto)
{
    MessageService::show({texto, QStringLiteral("Informação"), MsgIcon::Information, mbOK, mrOk, {}, nullptr});
}

} // namespace

TFrmUnidOrc::TFrmUnidOrc(QWidget *parent) : QDialog(parent), CdsUnidOrc(QStringLiteral("CdsUnidOrc"), &DM->Conexao)
{
    setObjectName(QStringLiteral("FrmUnidOrc"));
    setWindowTitle(QStringLiteral("QZV - QX"));
    resize(760, 520);
    // The subquery only tests membership: a unit with three matching DESDIS rows still gives one
    // grid row, where a join would give three and repeat the key CODLO.
    CdsUnidOrc.SetCommandText(QStringLiteral("SELECT CODLO,NOME, LEI_NUMERO, DT_LEI FROM TABUNIDADE "
                                             "WHERE CODLO IN (SELECT DESDIS.CODLO FROM DESDIS WHERE EXTRA = 'N') "
                                             "ORDER BY CODLO"));
    CdsUnidOrc.SetUpdateTable(QStringLiteral("TABUNIDADE"));
    CdsUnidOrc.SetKeyFields(QStringLiteral("CODLO"));
    CdsUnidOrc.SetReadOnlyFields({QStringLiteral("CODLO"), QStringLiteral("NOME")});
    CdsUnidOrc.SetRefuseInsert(true);
    DsUnidOrc = new DataSource(&CdsUnidOrc, this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(RotuloTitulo(QStringLiteral("Lei de Inclusão das Unidades Orçamentárias"), this));

    auto *botoesTopo = new QHBoxLayout;
    BtnAltera = new QPushButton(QStringLiteral("Alterar"), this);
    BtnAltera->setObjectName(QStringLiteral("BtnAltera"));
    botoesTopo->addWidget(BtnAltera);
    botoesTopo->addStretch();
    layout->addLayout(botoesTopo);

    DataSetColumn lei(QStringLiteral("LEI_NUMERO"), QStringLiteral("Lei"), 80);
    lei.readOnly = false;
    DataSetColumn data(QStringLiteral("DT_LEI"), QStringLiteral("Data da Lei"), 100);
    data.readOnly = false;
    DBGrid1 = CriaGrade(this, QStringLiteral("DBGrid1"), new DataSetModel(DsUnidOrc),
                        {DataSetColumn(QStringLiteral("CODLO"), QStringLiteral("Unid.Orçam."), 90),
                         DataSetColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 380), lei, data},
                        false);
    layout->addWidget(DBGrid1, 1);
    const QList<QPushButton *> botoes = LinhaDeBotoes(
        this, layout, {{QStringLiteral("BtnConfirma"), QStringLiteral("Confirmar")}, {QStringLiteral("BtnFechar"), QStringLiteral("Fecha&r")}});
    BtnConfirma = botoes.at(0);
    BtnFechar = botoes.at(1);
    // Push buttons in a QDialog are auto-default, so Enter could press Alterar if this were left
    // on.
    BtnAltera->setAutoDefault(false);

    connect(BtnAltera, &QPushButton::clicked, this, &TFrmUnidOrc::BtnAlteraClick);
    connect(BtnConfirma, &QPushButton::clicked, this, &TFrmUnidOrc::BtnConfirmaClick);
    connect(BtnFechar, &QPushButton::clicked, this, &TFrmUnidOrc::BtnFecharClick);
    // Needs the grid and all three buttons to exist, since navega dereferences them.
    navega();
}

TFrmUnidOrc::~TFrmUnidOrc() = default;

// isEnabled also depends on the parents: with the whole dialog disabled this answers false, even
// in the middle of a session.
bool TFrmUnidOrc::EmEdicao() const { return BtnConfirma->isEnabled(); }

void TFrmUnidOrc::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    PrimeiraExibicao(e, m_mostrado, [this] {
        {
            // The inner block destroys the wait window once Open returns or throws, before the
            // grid is refreshed.
            TfrmAguardeVista aguarde;
            aguarde.show();
            CdsUnidOrc.Open();
        }
        DsUnidOrc->DataChanged();
    });
}

// Browse state: the grid can be read, not edited.
void TFrmUnidOrc::navega()
{
    DBGrid1->setEnabled(true);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    BtnAltera->setEnabled(true);
    BtnConfirma->setEnabled(false);
    BtnFechar->setEnabled(true);
    BtnFechar->setText(QStringLiteral("Fecha&r"));
}

void TFrmUnidOrc::BtnAlteraClick()
{
    if (!CdsUnidOrc.Active() || CdsUnidOrc.IsEmpty()) {
        informa(QStringLiteral("Não existem registros para alterar!!!"));
        return;
    }
    BtnAltera->setEnabled(false);
    BtnConfirma->setEnabled(true);
    BtnFechar->setEnabled(true);
    BtnFechar->setText(QStringLiteral("Cancela&r"));
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                             QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // The buttons are already switched when Edit runs, so after an exception the form stays in the
    // edit state and the relabelled Fechar leads back.
    try {
        DsUnidOrc->Edit();
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
    DBGrid1->setFocus();
}

void TFrmUnidOrc::BtnConfirmaClick()
{
    if (!EmEdicao())
        return;
    ResultadoGravacao r = ResultadoGravacao::Falhou;
    try {
        r = GravaJuntos({&CdsUnidOrc}, -1);
    } catch (const std::exception &) {
        r = ResultadoGravacao::Falhou;
    }
    DsUnidOrc->DataChanged();
    // An exception and a Falhou result both end here. navega is skipped, so the session stays open
    // to confirm again or cancel; any other result counts as success.
    if (r == ResultadoGravacao::Falhou) {
        informa(QStringLiteral("Erro ao Efetuar a Alteração!!!"));
        return;
    }
    navega();
    informa(QStringLiteral("Alteração efetuada com Sucesso!!!"));
}

void TFrmUnidOrc::BtnFecharClick()
{
    // Outside a session the button closes the dialog; inside one it only ends the session, so
    // leaving from there takes two clicks.
    if (!EmEdicao()) {
        reject();
        return;
    }
    // Everything typed since Alterar is dropped at once.
    try {
        // The record still being edited is cancelled before the pending changes of the whole
        // dataset are dropped.
        if (CdsUnidOrc.State() != DataSetState::Browse)
            CdsUnidOrc.Cancel();
        CdsUnidOrc.CancelUpdates();
        CdsUnidOrc.Open();
        if (TD::InTransaction())
            TD::Rollback();
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
    DsUnidOrc->DataChanged();
    // Stands outside the try, so the form returns to browsing even if the cancelling failed.
    navega();
}
