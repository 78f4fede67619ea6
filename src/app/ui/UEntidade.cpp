#include "app/ui/UEntidade.h"

#include "app/BaseDados.h"
#include "platform/ui/DataBinding.h"
#include "app/Funcoes.h"
#include "app/ui/FuncoesCampos.h"
#include "app/ui/FuncoesForm.h"
#include "app/ui/SaidaDeCampos.h"
#include "platform/MessageService.h"
#include "platform/ui/AbasAoLado.h"

#include "ui_UEntidade.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QSplitter>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

TFrmEntidade *FrmEntidade = nullptr;

namespace {

// Responsible persons, in the order of their tabs, and the message of an
// invalid taxpayer number of each.
struct Responsavel {
    const char *sufixo;
    const char *aba;
    const char *mensagem;
};
const Responsavel kResponsaveis[] = {
    {"AUTORID", "Dados Autoridade", "Campo CPF DA AUTORIDADE Inválido!"},
    {"CONT", "Dados Contador", "Campo CPF DO CONTADOR Inválido!"},
    {"TESOU", "Dados Tesoureiro", "Campo CPF DO TESOUREIRO Inválido!"},
    {"ORDENA", "Autorizador de Despesa", "Campo CPF DO AUTORIZADOR DE DESPESA Inválido!"},
    {"FINAN", "Secretário de Finanças", "Campo CPF DO SECRETÁRIO DE FINANÇAS Inválido!"},
};

QString cpfColuna(const char *sufixo) { return QStringLiteral("CPF_") + QLatin1String(sufixo); }

} // namespace

// The window's layout is the form UEntidade.ui; the binding of its edits
// ("Edt" + column) and the behaviour of its tabs and buttons are here.
TFrmEntidade::TFrmEntidade(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::TFrmEntidade>())
{
    setAttribute(Qt::WA_DeleteOnClose);
    monta();
    NavegaComEnter(this);
    FrmEntidade = this;
}

TFrmEntidade::~TFrmEntidade()
{
    if (FrmEntidade == this)
        FrmEntidade = nullptr;
}

void TFrmEntidade::monta()
{
    m_ui->setupUi(this);
    DBGrid1 = m_ui->DBGrid1;
    Page = m_ui->Page;
    BtnAlterar = m_ui->BtnAlterar;
    BtnConfirma = m_ui->BtnConfirma;
    BtnFechar = m_ui->BtnFechar;
    CbUF_CRC_CONT = m_ui->CbUF_CRC_CONT;

    DsEntidade = new DataSource(DM ? &DM->CdsEntidade : nullptr, this);
    DsEntidade->setObjectName(QStringLiteral("DsEntidade"));
    Modelo = new DataSetModel(DsEntidade, this);
    Modelo->SetColumns({{QStringLiteral("EMPRESA"), QStringLiteral("Entidade"), 70},
                        {QStringLiteral("NOME"), QStringLiteral("Nome da Entidade"), 300}});
    Modelo->AttachView(DBGrid1);
    PintaGrade(DBGrid1, Modelo);
    LigaOrdenacao(DBGrid1, Modelo);
    // The list above the tabs, as wide as the window, so that the names are
    // whole; it takes the height the tabs leave.
    m_ui->Divisor->setStretchFactor(0, 1);
    m_ui->Divisor->setStretchFactor(1, 0);

    // Each edit is bound to the column its name carries.
    for (QLineEdit *e : Page->findChildren<QLineEdit *>()) {
        if (!e->objectName().startsWith(QLatin1String("Edt")))
            continue;
        const QString coluna = e->objectName().mid(3);
        DataBinding::Bind(e, DsEntidade, coluna);
        m_edits.insert(coluna, e);
    }
    // Taxpayer numbers are checked when their edit is left, and before
    // "Confirmar" saves when it is the press that leaves it.
    m_saidas = new SaidaDeCampos(this, [this] { return emEdicao() && DsEntidade->Editing(); });
    for (const Responsavel &r : kResponsaveis) {
        QLineEdit *e = m_edits.value(cpfColuna(r.sufixo));
        m_saidas->Liga(e, [this, e] { cpfValido(e, true); });
    }
    DataBinding::Bind(CbUF_CRC_CONT, DsEntidade, QStringLiteral("UF_CRC_CONT"));

    // Six titles too long together for tabs on top on a small screen: the
    // tabs go in a column at the left, every title whole and every tab in
    // sight.
    AbasAoLado(Page);

    connect(BtnAlterar, &QPushButton::clicked, this, &TFrmEntidade::BtnAlterarClick);
    connect(BtnConfirma, &QPushButton::clicked, this, &TFrmEntidade::BtnConfirmaClick);
    connect(BtnFechar, &QPushButton::clicked, this, &TFrmEntidade::BtnFecharClick);
}

bool TFrmEntidade::emEdicao() const { return !BtnAlterar->isEnabled(); }

void TFrmEntidade::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    PrimeiraExibicao(e, m_mostrado, [this] { FormShow(); });
}

void TFrmEntidade::FormShow()
{
    Desabilita(this);
    try {
        DM->CdsEntidade.Open();
        DM->CdsEntidade.First();
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
    DsEntidade->DataChanged();
    Page->setCurrentIndex(0);
    BtnFechar->setEnabled(true);
}

void TFrmEntidade::BtnAlterarClick()
{
    ClientDataSet *ds = DsEntidade->DataSet();
    if (!ds || !ds->Active() || ds->IsEmpty())
        return; // entities come from the suite: nothing to change here
    Abilita(this);
    BtnFechar->setText(QStringLiteral("Cancelar"));
    BtnFechar->setEnabled(true);
    try {
        DsEntidade->Edit();
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
    Page->setCurrentIndex(0);
    Edit(QStringLiteral("CGC"))->setFocus();
}

bool TFrmEntidade::cpfValido(QLineEdit *edit, bool avisa)
{
    const QString coluna = DataBinding::BoundField(edit);
    const Field *f = DsEntidade->DataSet() ? DsEntidade->DataSet()->FindField(coluna) : nullptr;
    const QString texto = f ? f->AsString() : edit->text();
    if (texto.trimmed().isEmpty() || (DM && DM->CheckCPF.IsValid(texto)))
        return true;
    if (avisa) {
        for (const Responsavel &r : kResponsaveis)
            if (cpfColuna(r.sufixo) == coluna) {
                for (QWidget *p = edit->parentWidget(); p; p = p->parentWidget())
                    if (Page->indexOf(p) >= 0) {
                        Page->setCurrentWidget(p);
                        break;
                    }
                MessageService::warning(QString::fromUtf8(r.mensagem));
                break;
            }
        edit->setFocus(Qt::OtherFocusReason);
    }
    return false;
}

void TFrmEntidade::BtnConfirmaClick()
{
    // Taxpayer numbers are checked when their edit is left (the one the
    // press leaves first, its box before anything is saved); saving is not
    // held back by them. A text the table cannot hold is refused by its
    // field's label, as the window's own messages end ("!"), before anything
    // is written.
    m_saidas->Conclui();
    if (!CamposLegiveis(this, QStringLiteral("!")))
        return;
    try {
        const bool ok = DM->Grava(DM->CdsEntidade, 0);
        DsEntidade->StateChanged();
        if (!ok) {
            MessageService::show({QStringLiteral("Erro ao Gravar o Registro!"), QStringLiteral("Erro"), MsgIcon::Error,
                                  mbOK, mrOk, {}, nullptr});
            return;
        }
    } catch (const std::exception &ex) {
        if (TD::InTransaction())
            TD::Rollback();
        DsEntidade->StateChanged();
        ErroNaoTratado(ex);
        return;
    }
    Desabilita(this);
    BtnFechar->setText(QStringLiteral("Fechar"));
    BtnFechar->setEnabled(true);
    m_saidas->Esquece();
    DsEntidade->RecordChanged();
}

void TFrmEntidade::cancelaEdicao()
{
    try {
        DsEntidade->Cancel();
        // A save that failed leaves its row in the change log; it is dropped
        // with the edit, so the grid shows what the database holds.
        if (DM->CdsEntidade.Active() && DM->CdsEntidade.ChangeCount() > 0)
            DM->CdsEntidade.CancelUpdates();
        if (TD::InTransaction())
            TD::Rollback();
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
    DsEntidade->DataChanged();
}

void TFrmEntidade::BtnFecharClick()
{
    if (!emEdicao()) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->close();
        else
            close();
        return;
    }
    Desabilita(this);
    BtnFechar->setText(QStringLiteral("Fechar"));
    BtnFechar->setEnabled(true);
    m_saidas->Esquece();
    cancelaEdicao();
}

void TFrmEntidade::closeEvent(QCloseEvent *e)
{
    // Closed through its frame while editing: the pending edit is dropped
    // rather than left open on the shared dataset, with what its fields
    // left pending.
    m_saidas->Esquece();
    if (emEdicao())
        cancelaEdicao();
    QWidget::closeEvent(e);
}
