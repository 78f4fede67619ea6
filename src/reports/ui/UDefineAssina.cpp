/*
 * Edits the three signature blocks of one entity and stores them in DM->CdsAssinatura. Showing the
 * window turns VarCodEMP into m_cod, opens the signatures and fills the blocks; loads, type
 * choices and the save then work from m_cod. Choosing a type overwrites only the edits of its own
 * block, and the dataset is not touched until BtnConfirmaClick. Both datasets are shared through
 * DM, so the entity's row is located again before each load or save.
 */
#include "reports/ui/UDefineAssina.h"

#include "app/BaseDados.h"
#include "app/Funcoes.h"
#include "app/ui/FuncoesCampos.h"
#include "app/ui/FuncoesForm.h"
#include "platform/MessageService.h"
#include "platform/Win1252.h"
#include <ui_UDefineAssina.h>

#include <QGuiApplication>
#include <QScreen>

namespace {

// Signer types of the "Redefinir para:" lists (index as stored) and the
// TABEMPRESA columns each copies. The accountant has no role column in the
// suite: the role is written as the type's name.
struct Tipo {
    // Completes the column names NOME_, CARGO_ and CPF_; null only for the empty type at index 0,
    // which Retorna_Assinatura turns away before using it.
    const char *sufixo;
    // When set, this text is used as the role and no CARGO_ column is read.
    const char *cargoFixo;
};
// The order must match the items of the type lists, because the combo index selects the entry here
// and is also what TIPO_ stores. Index 2 reads NOME_CONT and CPF_CONT and writes "CONTADOR" as the
// role.
const Tipo kTipos[] = {{nullptr, nullptr}, {"AUTORID", nullptr}, {"CONT", "CONTADOR"},
                       {"TESOU", nullptr},  {"ORDENA", nullptr},  {"FINAN", nullptr}};

// The entity's TABEMPRESA row in the scratch dataset (empty when none).
SqlClientDataSet &leEntidade(const QString &codigo)
{
    // The dataset is shared, so the previous statement and its parameters are dropped first.
    // Callers must read what they need from the returned reference before another query reuses it.
    SqlClientDataSet &aux = DM->CdsAux;
    aux.Close();
    aux.Params().clear();
    aux.SetCommandText(QStringLiteral("SELECT * FROM TABEMPRESA WHERE EMPRESA = :EMPRESA"));
    aux.SetParam(QStringLiteral("EMPRESA"), codigo.toInt());
    aux.Open();
    return aux;
}

} // namespace

TFDefineAssina::TFDefineAssina(QWidget *parent) : QDialog(parent), ui(new Ui::TFDefineAssina)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("FDefineAssina"));
    LabEMP = ui->LabEMP;
    CheckESQ = ui->CheckESQ;
    CheckCEN = ui->CheckCEN;
    CheckDIR = ui->CheckDIR;
    ComboTipoESQ = ui->ComboTipoESQ;
    ComboTipoCEN = ui->ComboTipoCEN;
    ComboTipoDIR = ui->ComboTipoDIR;
    EdtNomeESQ = ui->EdtNomeESQ;
    EdtCargoESQ = ui->EdtCargoESQ;
    EdtCpfESQ = ui->EdtCpfESQ;
    EdtNomeCEN = ui->EdtNomeCEN;
    EdtCargoCEN = ui->EdtCargoCEN;
    EdtCpfCEN = ui->EdtCpfCEN;
    EdtNomeDIR = ui->EdtNomeDIR;
    EdtCargoDIR = ui->EdtCargoDIR;
    EdtCpfDIR = ui->EdtCpfDIR;
    BtnConfirma = ui->BtnConfirma;
    BtnFechar = ui->BtnFechar;
    // The second text completes the column names of the signature row (FAZ_ESQUERDA, NOME_ESQUERDA
    // and so on); the first is the side by which the methods pick a block.
    m_blocos = {Bloco{QStringLiteral("ESQ"), QStringLiteral("ESQUERDA"), CheckESQ, ComboTipoESQ, EdtNomeESQ,
                      EdtCargoESQ, EdtCpfESQ},
                Bloco{QStringLiteral("CEN"), QStringLiteral("CENTRO"), CheckCEN, ComboTipoCEN, EdtNomeCEN,
                      EdtCargoCEN, EdtCpfCEN},
                Bloco{QStringLiteral("DIR"), QStringLiteral("DIREITA"), CheckDIR, ComboTipoDIR, EdtNomeDIR,
                      EdtCargoDIR, EdtCpfDIR}};
    for (Bloco &b : m_blocos)
        for (QLineEdit *e : {b.nome, b.cargo, b.cpf})
            Maiusculas(e);
    // Only a choice of the user redefines a block.
    connect(ComboTipoESQ, &QComboBox::activated, this, &TFDefineAssina::ComboTipoESQChange);
    // The activated signal is not emitted by setCurrentIndex, so loading a stored type does not
    // replace the stored name, role and CPF.
    connect(ComboTipoCEN, &QComboBox::activated, this, &TFDefineAssina::ComboTipoCENChange);
    connect(ComboTipoDIR, &QComboBox::activated, this, &TFDefineAssina::ComboTipoDIRChange);
    connect(BtnConfirma, &QPushButton::clicked, this, &TFDefineAssina::BtnConfirmaClick);
    connect(BtnFechar, &QPushButton::clicked, this, &QDialog::reject);
    // Push buttons in a dialog are auto-default, so Enter in one of the edits would otherwise
    // press one of them.
    BtnConfirma->setAutoDefault(false);
    BtnFechar->setAutoDefault(false);
    setFixedSize(sizeHint());
}

TFDefineAssina::~TFDefineAssina() { delete ui; }

// Gives nullptr for an unknown side, which Retorna_Assinatura tests before using the block.
TFDefineAssina::Bloco *TFDefineAssina::bloco(const QString &lado)
{
    for (Bloco &b : m_blocos)
        if (b.lado == lado)
            return &b;
    return nullptr;
}

void TFDefineAssina::showEvent(QShowEvent *e)
{
    PrimeiraExibicao(e, m_aberta, [this] {
        // In the middle of the screen of the window that opened it.
        const QWidget *dono = parentWidget() ? parentWidget()->window() : nullptr;
        if (const QScreen *s = dono && dono->screen() ? dono->screen() : QGuiApplication::primaryScreen())
            move(s->availableGeometry().center() - rect().center());
        // Done on showing and not in the constructor, because the opener sets VarCodEMP after
        // constructing the window.
        abre();
    });
    QDialog::showEvent(e);
}

void TFDefineAssina::abre()
{
    // Going through a number makes "0012" and "12" the same key "12", so one entity does not end
    // up with two rows.
    m_cod = QString::number(StrZero1(VarCodEMP, 4).toInt());
    QString nome = QStringLiteral("Consolidado. ");
    if (m_cod != QLatin1String("0")) {
        const SqlClientDataSet &aux = leEntidade(m_cod);
        if (!aux.IsEmpty())
            nome = aux.FieldByName(QStringLiteral("NOME")).AsString();
    }
    LabEMP->setText(QStringLiteral(" Empresa: ") + m_cod + QStringLiteral(" - ") + nome);
    DM->AbreAssinaturas();
    AchaAssinaturaManual(QString());
}

bool TFDefineAssina::localizaLinha()
{
    ClientDataSet &ds = DM->CdsAssinatura;
    // A filter left on the shared dataset could hide the entity's row, and the save would then
    // append a second one.
    ds.SetFiltered(false);
    return ds.Locate(QStringLiteral("COD_EMPRESA"), m_cod);
}

void TFDefineAssina::AchaAssinaturaManual(const QString &lado)
{
    const bool todos = lado.isEmpty();
    const bool achou = localizaLinha();
    ClientDataSet &ds = DM->CdsAssinatura;
    for (Bloco &b : m_blocos) {
        if (!todos && b.lado != lado)
            continue;
        if (achou) {
            b.mostra->setChecked(ds.FieldByName(QStringLiteral("FAZ_") + b.campo).AsBoolean());
            b.nome->setText(ds.FieldByName(QStringLiteral("NOME_") + b.campo).AsString());
            b.cargo->setText(ds.FieldByName(QStringLiteral("CARGO_") + b.campo).AsString());
            b.cpf->setText(ds.FieldByName(QStringLiteral("CPF_") + b.campo).AsString());
        } else {
            // An entity without a saved row starts with the three blocks switched on and blank.
            b.mostra->setChecked(true);
            b.nome->clear();
            b.cargo->clear();
            b.cpf->clear();
        }
        // The types are set only on a full load. When one side is reloaded after a choice in its
        // list, the combo must keep what the user has just picked.
        if (todos) {
            const int tipo = achou ? ds.FieldByName(QStringLiteral("TIPO_") + b.campo).AsInteger() : 0;
            // A stored type outside the list shows the first item: with six items, 0 to 5 are kept
            // and 7 becomes 0.
            b.tipo->setCurrentIndex(tipo >= 0 && tipo < b.tipo->count() ? tipo : 0);
        }
    }
}

void TFDefineAssina::Retorna_Assinatura(const QString &lado, const QString &tipo)
{
    Bloco *b = bloco(lado);
    const int indice = b ? b->tipo->findText(tipo) : -1;
    // Index -1 (text not found), 0 (the empty type) and anything beyond kTipos bring back the
    // saved block; with six entries, 1 to 5 go on to TABEMPRESA.
    if (!b || indice <= 0 || indice >= int(std::size(kTipos))) {
        AchaAssinaturaManual(lado);
        return;
    }
    SqlClientDataSet &aux = leEntidade(m_cod);
    if (aux.IsEmpty()) {
        AchaAssinaturaManual(lado);
        return;
    }
    const Tipo &t = kTipos[indice];
    const QString suf = QString::fromLatin1(t.sufixo);
    b->nome->setText(aux.FieldByName(QStringLiteral("NOME_") + suf).AsString());
    b->cargo->setText(t.cargoFixo ? QString::fromUtf8(t.cargoFixo)
                                  : aux.FieldByName(QStringLiteral("CARGO_") + suf).AsString());
    b->cpf->setText(aux.FieldByName(QStringLiteral("CPF_") + suf).AsString());
}

void TFDefineAssina::ComboTipoESQChange() { Retorna_Assinatura(QStringLiteral("ESQ"), ComboTipoESQ->currentText()); }
void TFDefineAssina::ComboTipoCENChange() { Retorna_Assinatura(QStringLiteral("CEN"), ComboTipoCEN->currentText()); }
void TFDefineAssina::ComboTipoDIRChange() { Retorna_Assinatura(QStringLiteral("DIR"), ComboTipoDIR->currentText()); }

void TFDefineAssina::BtnConfirmaClick()
{
    // The file keeps its text in Windows-1252: a character it has not is
    // refused by the field's name before anything is written (it would be
    // saved as "?").
    QList<QWidget *> textos;
    for (const Bloco &b : m_blocos)
        textos << b.nome << b.cargo << b.cpf;
    if (!TextosCabem(textos, QStringLiteral("!"), Win1252::firstOutside))
        return;
    try {
        ClientDataSet &ds = DM->CdsAssinatura;
        // On success the dataset stands on the entity's row, which is edited in place; appending
        // only otherwise keeps one row per entity.
        if (localizaLinha())
            ds.Edit();
        else
            ds.Append();
        ds.FieldByName(QStringLiteral("COD_EMPRESA")).SetAsString(m_cod);
        for (const Bloco &b : m_blocos) {
            ds.FieldByName(QStringLiteral("FAZ_") + b.campo).SetAsBoolean(b.mostra->isChecked());
            ds.FieldByName(QStringLiteral("NOME_") + b.campo).SetAsString(b.nome->text());
            ds.FieldByName(QStringLiteral("CARGO_") + b.campo).SetAsString(b.cargo->text());
            ds.FieldByName(QStringLiteral("CPF_") + b.campo).SetAsString(b.cpf->text());
            // Stores the list position, not its text, so reordering the list would change the
            // meaning of rows already saved.
            ds.FieldByName(QStringLiteral("TIPO_") + b.campo).SetAsInteger(b.tipo->currentIndex());
        }
        // Post closes the edit and the merge folds the change log into the records, both before
        // the file is written.
        ds.Post();
        ds.MergeChangeLog();
        DM->GravaAssinaturas();
        // Reached only when nothing above threw. The window stays open after success or failure,
        // until BtnFechar rejects it.
        MessageService::show({QStringLiteral("Salvo com Sucesso!"), QCoreApplication::applicationName(),
                              MsgIcon::None, mbOK, mrOk, {}, this});
    } catch (const std::exception &e) {
        ErroNaoTratado(e);
    }
}
