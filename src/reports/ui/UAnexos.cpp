#include "reports/ui/UAnexos.h"

#include "app/BaseDados.h"
#include "app/Funcoes.h"
#include "app/ui/FuncoesForm.h"
#include "app/ui/UAguardeVista.h"
#include "app/ui/ULocEmpresa.h"
#include "platform/MessageService.h"
#include "reports/CatalogoAnexos.h"
#include "reports/RegistroAnexos.h"
#include "reports/ui/JanelasAnexos.h"
#include "reports/ui/UDefineAssina.h"
#include <ui_UAnexos.h>

#include <QFocusEvent>
#include <QListWidget>
#include <QRegularExpressionValidator>

#include <memory>

TFrmAnexos *FrmAnexos = nullptr;

TFrmAnexos::TFrmAnexos(QWidget *parent) : QWidget(parent), ui(new Ui::TFrmAnexos)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("FrmAnexos"));
    GroupMES = ui->GroupMES;
    EdtMes = ui->EdtMes;
    RgEntidade = ui->RgEntidade;
    RbConsolidado = ui->RbConsolidado;
    RbEntidade = ui->RbEntidade;
    EdtEmpresa = ui->EdtEmpresa;
    NomeEmpresa = ui->NomeEmpresa;
    LocEmpresa = ui->LocEmpresa;
    CheckSubTotal = ui->CheckSubTotal;
    CheckSoAnalitica = ui->CheckSoAnalitica;
    btnAssinaturas = ui->btnAssinaturas;
    BtnDigita = ui->BtnDigita;
    LabAnexoIX = ui->LabAnexoIX;
    BtnImprimir = ui->BtnImprimir;
    BtnFechar = ui->BtnFechar;
    CheckAnexos = ui->CheckAnexos;
    // The note reads as a paragraph across the window, its lines no longer
    // than some ninety letters on a wide screen.
    LabAnexoIX->setMaximumWidth(LabAnexoIX->fontMetrics().averageCharWidth() * 90);

    for (const ItemAnexo &a : CatalogoAnexos()) {
        auto *it = new QListWidgetItem(a.legenda, CheckAnexos);
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
    // Nothing chosen: only the month group shows.
    RgEntidade->hide();
    CheckSubTotal->hide();
    CheckSoAnalitica->hide();
    BtnDigita->hide();
    LabAnexoIX->hide();

    // The entity code takes digits only; Enter and the arrows move on.
    EdtEmpresa->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), EdtEmpresa));
    EdtEmpresa->installEventFilter(this);
    NavegaComEnter(RgEntidade);

    connect(CheckAnexos, &QListWidget::currentRowChanged, this, [this] {
        if (!m_ajustando)
            CheckAnexosClickCheck();
    });
    connect(CheckAnexos, &QListWidget::itemChanged, this, [this](QListWidgetItem *it) {
        if (m_ajustando)
            return;
        // Ticking a box chooses its item.
        m_ajustando = true;
        CheckAnexos->setCurrentItem(it);
        m_ajustando = false;
        CheckAnexosClickCheck();
    });
    connect(RbConsolidado, &QRadioButton::toggled, this, [this] { RgEntidadeClick(); });
    connect(LocEmpresa, &QToolButton::clicked, this, &TFrmAnexos::LocEmpresaClick);
    connect(btnAssinaturas, &QPushButton::clicked, this, &TFrmAnexos::btnAssinaturasClick);
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmAnexos::BtnImprimirClick);
    connect(BtnDigita, &QPushButton::clicked, this, &TFrmAnexos::BtnDigitaClick);
    connect(BtnFechar, &QPushButton::clicked, this, &QWidget::close);
    FrmAnexos = this;
}

TFrmAnexos::~TFrmAnexos()
{
    if (FrmAnexos == this)
        FrmAnexos = nullptr;
    delete ui;
}

ContextoAnexo TFrmAnexos::Contexto() const
{
    ContextoAnexo c;
    c.CodEMP = CodEMP;
    c.MesATU = MesATU;
    c.RegiaoESQ = RegiaoESQ;
    c.RegiaoCEN = RegiaoCEN;
    c.RegiaoDIR = RegiaoDIR;
    c.SubTotal = CheckSubTotal->isChecked();
    c.SoAnalitica = CheckSoAnalitica->isChecked();
    return c;
}

void TFrmAnexos::showEvent(QShowEvent *e)
{
    PrimeiraExibicao(e, m_mostrado, [this] {
        // No item is current, and the program says so: the list taking the
        // focus (the window opening, Tab) then chooses none, where Qt would
        // make its first item current, and so chosen. A click or an arrow
        // key chooses.
        CheckAnexos->setCurrentIndex(QModelIndex());
        CheckAnexosClickCheck();
    });
    QWidget::showEvent(e);
}

bool TFrmAnexos::eventFilter(QObject *o, QEvent *e)
{
    // Leaving the code for another control of the hub (not for another
    // window, such as the picker it opens).
    if (o == EdtEmpresa && e->type() == QEvent::FocusOut) {
        const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
            EdtEmpresaExit();
    }
    return QWidget::eventFilter(o, e);
}

int TFrmAnexos::ItemEscolhido() const
{
    for (int i = 0; i < CheckAnexos->count(); ++i)
        if (CheckAnexos->item(i)->checkState() == Qt::Checked)
            return i;
    return -1;
}

void TFrmAnexos::EscolheItem(int item)
{
    CheckAnexos->setCurrentRow(item);
    CheckAnexosClickCheck();
}

void TFrmAnexos::CheckAnexosClickCheck()
{
    const int escolhido = CheckAnexos->currentRow();
    m_ajustando = true;
    for (int i = 0; i < CheckAnexos->count(); ++i)
        CheckAnexos->item(i)->setCheckState(i == escolhido ? Qt::Checked : Qt::Unchecked);
    m_ajustando = false;
    const ItemAnexo *a = ItemDoCatalogo(escolhido);
    if (!a)
        return;
    // Hidden controls keep their state.
    GroupMES->setVisible(true);
    RgEntidade->setVisible(a->entidade);
    CheckSubTotal->setVisible(a->subTotal);
    CheckSoAnalitica->setVisible(a->analitica);
    BtnDigita->setVisible(a->botaoDigita);
    LabAnexoIX->setVisible(a->notaIX);
}

void TFrmAnexos::RgEntidadeClick()
{
    const bool entidade = RbEntidade->isChecked();
    if (!entidade) {
        EdtEmpresa->clear();
        NomeEmpresa->clear();
    }
    EdtEmpresa->setEnabled(entidade);
    LocEmpresa->setEnabled(entidade);
}

void TFrmAnexos::EdtEmpresaExit()
{
    const QString codigo = EdtEmpresa->text();
    if (Empty(codigo))
        return;
    try {
        bool ok = false;
        const int numero = codigo.toInt(&ok);
        bool achou = false;
        if (ok) {
            SqlClientDataSet &aux = DM->CdsAux;
            aux.Close();
            aux.Params().clear();
            aux.SetCommandText(QStringLiteral("select empresa,nome from TABEMPRESA where empresa = :EMPRESA "));
            aux.SetParam(QStringLiteral("EMPRESA"), numero);
            aux.Open();
            achou = !aux.IsEmpty();
            if (achou)
                NomeEmpresa->setText(aux.FieldByName(QStringLiteral("nome")).AsString());
        }
        if (!achou) {
            NomeEmpresa->clear();
            LocEmpresaClick();
        }
    } catch (const std::exception &e) {
        ErroNaoTratado(e);
    }
}

void TFrmAnexos::LocEmpresaClick()
{
    try {
        TFrmLocEmpresa loc(this);
        loc.CdsLocEmpresa.SetCommandText(QStringLiteral("SELECT EMPRESA,NOME FROM TABEMPRESA ORDER BY EMPRESA"));
        loc.CdsLocEmpresa.Open();
        if (loc.exec() == QDialog::Accepted && !loc.CdsLocEmpresa.IsEmpty()) {
            EdtEmpresa->setText(loc.CdsLocEmpresa.FieldByName(QStringLiteral("EMPRESA")).AsString());
            NomeEmpresa->setText(loc.CdsLocEmpresa.FieldByName(QStringLiteral("NOME")).AsString());
        }
    } catch (const std::exception &e) {
        ErroNaoTratado(e);
    }
    if (EdtEmpresa->isEnabled())
        EdtEmpresa->setFocus();
}

void TFrmAnexos::btnAssinaturasClick()
{
    TFDefineAssina assina(this);
    assina.VarPERI = EdtMes->currentText().left(2);
    assina.VarCodEMP = EdtEmpresa->text();
    assina.exec();
}

void TFrmAnexos::BtnImprimirClick()
{
    try {
        imprime();
    } catch (const std::exception &e) {
        ErroNaoTratado(e);
    }
}

void TFrmAnexos::imprime()
{
    // The entity's code, required when one entity is chosen; "0" where the
    // annex offers no choice of entity.
    if (!RgEntidade->isHidden()) {
        if (RbEntidade->isChecked() && Empty(EdtEmpresa->text())) {
            MessageService::warning(QStringLiteral("Informe a Entidade!"));
            EdtEmpresa->setFocus();
            return;
        }
        CodEMP = QString::number(StrZero1(EdtEmpresa->text(), 4).toInt());
    } else {
        CodEMP = QStringLiteral("0");
    }
    // The month's two digits.
    MesATU = EdtMes->currentText().left(2);
    // Without signatories, the user may define them now instead of printing;
    // else which signature regions the annex shows.
    if (!DM->VerificaAssinatura(CodEMP)) {
        btnAssinaturasClick();
        return;
    }
    const ClientDataSet &assina = DM->CdsAssinatura;
    const bool linha = !assina.IsEmpty();
    RegiaoESQ = linha && assina.FieldByName(QStringLiteral("FAZ_ESQUERDA")).AsBoolean();
    RegiaoCEN = linha && assina.FieldByName(QStringLiteral("FAZ_CENTRO")).AsBoolean();
    RegiaoDIR = linha && assina.FieldByName(QStringLiteral("FAZ_DIREITA")).AsBoolean();
    // The wait window, freed however the print ends.
    AguardeVista aguarde(this);
    // Print the chosen item's annex: through its own window where it has one,
    // else the common annex printing.
    const int item = ItemEscolhido();
    if (const JanelasAnexos::Impressao *propria = JanelasAnexos::ImpressaoDe(item))
        (*propria)(*this);
    else
        ImprimeAnexo(item, Contexto(), this);
}

void TFrmAnexos::BtnDigitaClick()
{
    const int item = ItemEscolhido();
    if (item == ItensAnexo::X) {
        MessageService::show({QStringLiteral("A Inclusão de Diárias foi transferida para o Sistema de Contas >> "
                                             "Liquidação >> botão Diaria."),
                              QCoreApplication::applicationName(), MsgIcon::None, mbOK, mrOk, {}, this});
        return;
    }
    const JanelasAnexos::Digitacao *digitacao = JanelasAnexos::DigitacaoDe(item);
    // The entry form reads its table when it opens.
    if (!digitacao || !ConexaoPronta())
        return;
    try {
        std::unique_ptr<QDialog> form((*digitacao)(*this));
        if (form)
            form->exec();
    } catch (const std::exception &e) {
        ErroNaoTratado(e);
    }
}

void TFrmAnexos::MontaDadosAnexos(const QString &TipoAnexo, const QString &Entidade, const QString &Mes)
{
    if (const RegistroAnexos::Rotina &r = RegistroAnexos::MontaDados())
        r(TipoAnexo, Entidade, Mes);
}

void TFrmAnexos::AtualizarSaldoAnterior_Atual(const QString &TipoAnexo, const QString &Entidade, const QString &Ano)
{
    if (const RegistroAnexos::Rotina &r = RegistroAnexos::AtualizaSaldos())
        r(TipoAnexo, Entidade, Ano);
}
