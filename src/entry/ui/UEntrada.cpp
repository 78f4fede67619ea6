/*
 * Runs a data-entry window over one table, switching between browsing its rows and editing one of
 * them. Configura stores a description, binds the described controls to Cds through Ds and wires
 * the field exits; showing the form then opens the table. Confirmar runs the pending exits, then
 * the checks in order, then the save, and goes back to browsing once the row is written. Whether
 * BtnConfirma is enabled is the one flag of the edit state, shared by the exits, the closing and
 * the buttons. The free functions build the checks and open the pickers that answer a value of the
 * chosen row.
 */
#include "entry/ui/UEntrada.h"

#include "app/BaseDados.h"
#include "app/Funcoes.h"
#include "app/GravaTransacao.h"
#include "app/PastaZelbo.h"
#include "app/ui/FuncoesCampos.h"
#include "app/ui/FuncoesForm.h"
#include "app/ui/ULocEmpresa.h"
#include "app/ui/ULocInterno.h"
#include "app/ui/UPesquisar.h"
#include "entry/ui/ui_UEntrada.h"
#include "platform/ui/DataBinding.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/SpinEdit.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>

namespace {

const QString kSelecionaEntidades = QStringLiteral("SELECT EMPRESA,NOME FROM TABEMPRESA ORDER BY EMPRESA");

// The value of the column a control is bound to; null when it is not bound
// or the table is closed.
const Field *campoDe(const QWidget *controle)
{
    if (!DataBinding::IsBound(controle))
        return nullptr;
    // The table is found through the window the control sits in, so a bound control outside a
    // TFrmEntrada also answers null. CampoVazio and LeiCadastrada then fall back on the control
    // itself.
    const auto *form = controle->window();
    const auto *entrada = qobject_cast<const TFrmEntrada *>(form);
    if (!entrada || !entrada->Cds.Active())
        return nullptr;
    // FindField is called on a non-const Cds, hence the cast; the field is handed out as const, so
    // readers cannot write through it.
    return const_cast<SqlClientDataSet &>(entrada->Cds).FindField(DataBinding::BoundField(controle));
}

// The name of a control's field in messages: the label of its required
// check, else its name on the form.
QString nomeDoCampo(const QWidget *controle, const QList<VerificacaoEntrada> &verificacoes)
{
    // A Regra carries no rotulo and is passed over here. A label made by ObrigatorioEntreAspas
    // comes back with its quotation marks.
    for (const VerificacaoEntrada &v : verificacoes)
        if (v.controle == controle && !v.rotulo.isEmpty())
            return v.rotulo;
    return NomeDoCampo(controle);
}

} // namespace

// ---------------------------------------------------------------------------
// Checks

bool CampoVazio(const QWidget *controle)
{
    // A missing control counts as empty, so a required check built on one refuses the save instead
    // of passing unnoticed.
    if (!controle)
        return true;
    // For a bound control the column decides, not the text on screen; a column holding only spaces
    // counts as empty, just as a null one does.
    if (const Field *f = campoDe(controle))
        return f->IsNull() || f->AsString().trimmed().isEmpty();
    if (auto *d = qobject_cast<const DateEdit *>(controle))
        return d->Vazia();
    return TextoDoCampo(controle).trimmed().isEmpty();
}

VerificacaoEntrada Obrigatorio(QWidget *controle, const QString &rotulo)
{
    VerificacaoEntrada v;
    v.controle = controle;
    v.rotulo = rotulo;
    // The lambda keeps the bare pointer and reads the control at each press, so the control must
    // live as long as the check.
    v.falha = [controle] { return CampoVazio(controle); };
    return v;
}

VerificacaoEntrada ObrigatorioEntreAspas(QWidget *controle, const QString &rotulo)
{
    return Obrigatorio(controle, QLatin1Char('"') + rotulo + QLatin1Char('"'));
}

VerificacaoEntrada Quando(VerificacaoEntrada v, std::function<bool()> vale)
{
    // The condition is asked anew at each press and before the wrapped test, so falha, with
    // whatever it writes or reads, does not run while vale answers false. An empty falha still
    // counts as passed.
    v.falha = [falha = std::move(v.falha), vale = std::move(vale)] { return vale() && falha && falha(); };
    return v;
}

VerificacaoEntrada Regra(QWidget *controle, const QString &mensagem, std::function<bool()> falha, MsgIcon icone)
{
    // rotulo stays empty on purpose: a filled one would make Verifica replace the message with the
    // required-field sentence. The falha given may also do work and answer false, which turns the
    // check into a step of the save, as in AnoDoCliente.
    VerificacaoEntrada v;
    v.controle = controle;
    v.mensagem = mensagem;
    v.falha = std::move(falha);
    v.icone = icone;
    return v;
}

VerificacaoEntrada LeiCadastrada(QWidget *numero, QWidget *ano)
{
    return Regra(
        numero, QStringLiteral("Campo de LEI e Ano da Lei não existem no cadastro de LEIS!!!"),
        [numero, ano] {
            // Number and year are resolved separately: each takes its column's value when it has
            // one, else the text typed.
            const Field *n = campoDe(numero);
            const Field *a = campoDe(ano);
            return !LeiExiste(n ? n->AsString() : TextoDoCampo(numero), a ? a->AsString() : TextoDoCampo(ano));
        },
        MsgIcon::Error);
}

bool ValoresLegiveis(QWidget *form, const QList<VerificacaoEntrada> &verificacoes, bool nova)
{
    return CamposLegiveis(form, nova ? QStringLiteral("!") : QStringLiteral("!!!"),
                          [&verificacoes](const QWidget *e) { return nomeDoCampo(e, verificacoes); });
}

bool Verifica(const QList<VerificacaoEntrada> &verificacoes, QWidget *dono, bool nova, bool numeros)
{
    // Unreadable texts are refused first, so the checks below run only after the form's fields
    // were accepted.
    if (numeros && !ValoresLegiveis(dono, verificacoes, nova))
        return false;
    for (const VerificacaoEntrada &v : verificacoes) {
        bool falhou = false;
        try {
            // A check that throws stops the save like a failed one, but shows the exception's text
            // instead of its own message and leaves the focus alone.
            falhou = v.falha && v.falha();
        } catch (const std::exception &ex) {
            ErroNaoTratado(ex);
            return false;
        }
        if (!falhou)
            continue;
        // A rotulo wins over texto, and texto over mensagem. With rotulo Nome the box reads "Campo
        // Nome Obrigatório!!!", whatever the other two hold.
        QString texto = v.texto ? v.texto() : v.mensagem;
        if (!v.rotulo.isEmpty())
            texto = QStringLiteral("Campo ") + v.rotulo +
                    (nova ? QStringLiteral(" Obrigatório!") : QStringLiteral(" Obrigatório!!!"));
        const bool erro = v.icone == MsgIcon::Error;
        const QString titulo = erro && !nova ? QStringLiteral("Erro") : QStringLiteral("Atenção");
        MessageService::show({texto, titulo, v.icone, mbOK, mrOk, {}, dono});
        FocaCampo(v.controle);
        // Stopping at the first failure also keeps later steps from writing: an AnoDoCliente
        // placed after a refused field does not touch the row.
        return false;
    }
    return true;
}

void MensagemSimples(const QString &texto)
{
    MessageService::show({texto, QCoreApplication::applicationName(), MsgIcon::None, mbOK, mrOk, {}, nullptr});
}

void ValoresDoCombo(QComboBox *combo, const QStringList &valores)
{
    // The shorter of the two lists sets the end: with three items and two values the third item
    // keeps the data it had. The texts shown do not change.
    for (int i = 0; i < combo->count() && i < valores.size(); ++i)
        combo->setItemData(i, valores.at(i));
}

void PreencheCombo(QComboBox *combo, const QList<ItemTabelaZelbo> &itens)
{
    combo->clear();
    for (const ItemTabelaZelbo &i : itens)
        combo->addItem(i.descricao, i.codigo);
    // Qt selects the first item added to an empty combo box; clearing the selection keeps it from
    // showing a code nobody chose.
    combo->setCurrentIndex(-1);
}

// ---------------------------------------------------------------------------
// Frame

TFrmEntrada::TFrmEntrada(QWidget *parent) : QDialog(parent), m_ui(std::make_unique<Ui::TFrmEntrada>())
{
    m_ui->setupUi(this);
    // CustomizeWindowHint turns off the default window decorations, so the title and the close
    // button have to be asked for by name.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // These pointers are shortcuts to widgets that the form owns through Qt's parent chain; they
    // are not to be deleted here. The designer's numbers do not follow the order of use: RzBitBtn4
    // is Alterar and RzBitBtn3 is Excluir.
    LabTitulo = m_ui->LabTitulo;
    BtnIncluir = m_ui->RzBitBtn1;
    BtnAlterar = m_ui->RzBitBtn4;
    BtnExcluir = m_ui->RzBitBtn3;
    BtnConfirma = m_ui->BtnConfirma;
    BtnFechar = m_ui->BtnFechar;
    DBGrid1 = m_ui->DBGrid1;
    PainelEdicao = m_ui->PainelEdicao;

    Ds = new DataSource(&Cds, this);
    Modelo = new DataSetModel(Ds, this);
    // The state is asked at each exit through the lambda, not fixed at construction.
    m_saidas = new SaidaDeCampos(this, [this] { return EmEdicao(); });

    connect(BtnIncluir, &QPushButton::clicked, this, &TFrmEntrada::BtnIncluirClick);
    connect(BtnAlterar, &QPushButton::clicked, this, &TFrmEntrada::BtnAlterarClick);
    connect(BtnExcluir, &QPushButton::clicked, this, &TFrmEntrada::BtnExcluirClick);
    connect(BtnConfirma, &QPushButton::clicked, this, &TFrmEntrada::BtnConfirmaClick);
    connect(BtnFechar, &QPushButton::clicked, this, &TFrmEntrada::BtnFecharClick);
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] {
        // The description is read at the moment of the double click, so this can be connected
        // before Configura fills it. Testing the button keeps a double click from starting an edit
        // that Alterar itself would not allow.
        if (m_desc.duploCliqueAltera && BtnAlterar->isEnabled())
            BtnAlterarClick();
    });
}

// Defined here because unique_ptr needs the complete Ui::TFrmEntrada to delete it, and the header
// only declares that class.
TFrmEntrada::~TFrmEntrada() = default;

void TFrmEntrada::Configura(DescricaoEntrada descricao)
{
    // Stored before anything else, because variante() and the steps below read m_desc.
    m_desc = std::move(descricao);
    PreparaTabela(Cds, m_desc.tabela);
    LabTitulo->setText(m_desc.titulo);
    if (variante()) {
        BtnIncluir->setObjectName(QStringLiteral("BtnIncluir"));
        BtnAlterar->setObjectName(QStringLiteral("BtnAlterar"));
        BtnExcluir->setObjectName(QStringLiteral("BtnExcluir"));
        SetTag(BtnFechar, 2);
    }

    // The binding made here gives each control its column name, which campoDe and the pickers
    // later read back with BoundField.
    for (const CampoEntrada &c : m_desc.campos)
        DataBinding::Bind(c.controle, Ds, c.campo);
    Modelo->SetColumns(m_desc.grade);
    Modelo->AttachView(DBGrid1);
    Modelo->FitColumns();
    MostraLinhas(DBGrid1);
    if (m_desc.zebra)
        PintaGrade(DBGrid1, Modelo);
    if (m_desc.ordenaGrade)
        LigaOrdenacao(DBGrid1, Modelo);

    if (m_desc.entidade) {
        EntidadeAoSair(m_desc.entidade);
        if (m_desc.localizaEntidade)
            connect(m_desc.localizaEntidade, &QAbstractButton::clicked, this, &TFrmEntrada::LocalizaEntidade);
    }
    if (m_desc.localizaLei)
        connect(m_desc.localizaLei, &QAbstractButton::clicked, this, &TFrmEntrada::LocalizaLei);

    // Enter in an edit moves on; it never presses a button.
    for (QPushButton *b : findChildren<QPushButton *>()) {
        // Push buttons in a QDialog are auto-default, so without this Enter in an edit would press
        // one. The loop reaches the buttons that exist now; AdicionaBotao clears the flag itself
        // for its own.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    if (m_desc.navegacao)
        NavegaComEnter(this);
}

QPushButton *TFrmEntrada::AdicionaBotao(const QString &nome, const QString &texto)
{
    auto *b = new QPushButton(texto, this);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    // Each button goes right after Excluir, so a later one pushes the earlier ones along: adding A
    // and then B shows Excluir, B, A.
    m_ui->LayoutBotoes->insertWidget(m_ui->LayoutBotoes->indexOf(BtnExcluir) + 1, b);
    return b;
}

void TFrmEntrada::AoSair(QWidget *controle, std::function<void()> acao) { m_saidas->Liga(controle, std::move(acao)); }

void TFrmEntrada::ConsultaAoSair(QWidget *controle, std::function<bool()> consulta, QWidget *consultado)
{
    m_saidas->LigaConsulta(controle, std::move(consulta), consultado);
}

void TFrmEntrada::EntidadeAoSair(QWidget *controle)
{
    // The look-up concerns the entity edit even when another control is the one being left, so
    // that edit is passed as the field consulted.
    ConsultaAoSair(controle, [this] { return VerificaEntidade(); }, m_desc.entidade);
}

void TFrmEntrada::VerificaAoSair(QWidget *controle, std::function<bool()> verifica)
{
    m_saidas->LigaVerificacao(controle, std::move(verifica));
}

void TFrmEntrada::CompletaAoSair(QWidget *controle, std::function<void()> completa)
{
    VerificaAoSair(controle, [completa = std::move(completa)] {
        completa();
        return true;
    });
}

// No separate flag is kept. Enabling or disabling Confirmar anywhere changes what Fechar, the
// closing of the window and the field exits do.
bool TFrmEntrada::EmEdicao() const { return BtnConfirma->isEnabled(); }

int TFrmEntrada::maximoErros() const { return variante() ? 1 : -1; }

void TFrmEntrada::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    PrimeiraExibicao(e, m_mostrado, [this] { inicia(); });
}

void TFrmEntrada::inicia()
{
    Desabilita(this);
    // Fechar is given back before AoMostrar runs, so that a form whose show stops there, with its
    // table closed, can still be left.
    BtnFechar->setEnabled(true);
    if (!AoMostrar())
        return;
    Reabre(false);
    AtualizarTela();
}

bool TFrmEntrada::LePastaZelbo()
{
    PathZelbo = PastaZelboDoFormulario();
    return !PathZelbo.isEmpty();
}

namespace {
// One slot for the whole program, not one per form; an empty string means that no folder is
// waiting.
QString g_pastaEntregue; // the catalogue's folder, until a form takes it
} // namespace

QString PastaZelboDoFormulario()
{
    if (!g_pastaEntregue.isEmpty())
        return std::exchange(g_pastaEntregue, QString());
    return VerSeTemProgZelbo();
}

PastaZelboEntregue::PastaZelboEntregue(const QString &pasta) { g_pastaEntregue = pasta; }

// Clears the slot even when no form took the folder, so it cannot reach a form opened later.
PastaZelboEntregue::~PastaZelboEntregue() { g_pastaEntregue.clear(); }

void TFrmEntrada::Reabre(bool mantemPosicao)
{
    QVariantList chave;
    // A table without a key is put back by row number alone. A key of several columns is listed
    // with semicolons and gives one value per column, in the same order.
    const QString campos = m_desc.tabela.chave == ChaveEntrada::Nenhuma ? QString() : m_desc.tabela.campos;
    int registro = 0;
    if (mantemPosicao && Cds.Active() && !Cds.IsEmpty()) {
        // Row number and key are copied before Open, while the old rows are still there to be
        // read.
        registro = Cds.RecNo();
        if (!campos.isEmpty())
            for (const QString &c : campos.split(QLatin1Char(';'), Qt::SkipEmptyParts))
                chave << Cds.FieldByName(c).Value();
    }
    try {
        Cds.Open();
        if (!chave.isEmpty() && Cds.Locate(campos, chave)) {
            // back on the same row
        } else if (registro > 0 && !Cds.IsEmpty()) {
            // The key was not found, so the row number decides, cut to the rows left: standing on
            // row 5 when only 4 come back lands on row 4.
            Cds.SetRecNo(qMin(registro, Cds.RecordCount()));
        } else {
            Cds.First();
        }
    } catch (...) {
        // The controls are told of the change even when the reading failed, so they do not go on
        // showing the old rows; the error then goes on to the caller.
        Ds->DataChanged();
        throw;
    }
    Ds->DataChanged();
}

void TFrmEntrada::Escreve(const QString &campo, const QVariant &valor)
{
    // Outside an edit the value is dropped without a word, so pickers and exits may call this
    // without testing the state first.
    if (!Ds->Editing())
        return;
    Cds.FieldByName(campo).SetValue(valor);
    Ds->FieldChanged();
}

VerificacaoEntrada TFrmEntrada::AnoDoCliente(const QString &campo)
{
    // This step answers false in every normal run and so never shows its empty message. The client
    // row is closed and opened to read it afresh, and the value of MEXER goes into the column
    // before the save. An exception here reaches Verifica, which stops the save.
    return Regra(nullptr, {}, [this, campo] {
        DM->CdsCliente.Close();
        DM->CdsCliente.Open();
        Escreve(campo, DM->CdsCliente.FieldByName(QStringLiteral("MEXER")).AsString());
        return false;
    });
}

VerificacaoEntrada TFrmEntrada::MesComDoisDigitos(QWidget *mes, const QString &campo)
{
    VerificacaoEntrada v = Regra(mes, {}, [this, mes, campo] {
        bool ok = false;
        // Only a whole number passes: "3" is written as "03" and "12" stays "12", while an empty
        // text, "1.5", "0" and "13" are refused and leave the column alone.
        const int n = TextoDoCampo(mes).trimmed().toInt(&ok);
        if (!ok || n < 1 || n > 12)
            return true;
        Escreve(campo, QString::number(n).rightJustified(2, QLatin1Char('0')));
        return false;
    });
    // The message is built when the check fails, not when it is made: a form makes this check
    // before Configura has stored the list of checks and the variant, and both are needed here.
    v.texto = [this, mes] {
        return QStringLiteral("Mês Inválido no Campo ") + nomeDoCampo(mes, m_desc.verificacoes) +
               (variante() ? QStringLiteral("!") : QStringLiteral("!!!")) + QStringLiteral(" Informe um mês de 1 a 12.");
    };
    return v;
}

// ---------------------------------------------------------------------------
// States

void TFrmEntrada::entraEmEdicao(bool incluindo)
{
    // Forms may enable or disable controls in AoEditar, so it runs before the focus is chosen and
    // a control it disabled is passed over.
    AoEditar(incluindo);
    QWidget *foco = !incluindo && m_desc.focoAlterar ? m_desc.focoAlterar : m_desc.primeiroFoco;
    if (foco && foco->isEnabled())
        foco->setFocus(Qt::OtherFocusReason);
    // While editing, this same button cancels, so it has to be usable whatever the form changed in
    // AoEditar.
    BtnFechar->setEnabled(true);
    BtnFechar->setText(variante() ? QStringLiteral("Cancelar") : QStringLiteral("Cancela&r"));
}

void TFrmEntrada::voltaANavegar()
{
    Desabilita(this);
    BtnFechar->setEnabled(true);
    BtnFechar->setText(variante() ? QStringLiteral("Fechar") : QStringLiteral("Fecha&r"));
    // Exits still pending belong to the edit that has ended; left in place they could act on the
    // row shown next.
    m_saidas->Esquece();
}

void TFrmEntrada::voltaAEditar()
{
    // A refused save: the row that was posted is edited again, as typed.
    if (Cds.Active() && Cds.State() == DataSetState::Browse && !Cds.IsEmpty())
        Ds->Edit();
    else
        Ds->StateChanged();
}

void TFrmEntrada::cancela()
{
    // The browse state comes first, so the form leaves the edit even when one of the database
    // steps below throws.
    voltaANavegar();
    try {
        if (Cds.Active()) {
            if (Cds.State() != DataSetState::Browse)
                Cds.Cancel();
            // A refused save left its row pending: dropped with the edit.
            if (Cds.ChangeCount() > 0)
                Cds.CancelUpdates();
        }
        // An open transaction is undone before the table is read again, so the rows shown are not
        // those of the abandoned save.
        if (TD::InTransaction())
            TD::Rollback();
        if (Cds.Active())
            Reabre();
    } catch (const std::exception &ex) {
        Ds->DataChanged();
        ErroNaoTratado(ex);
    }
}

void TFrmEntrada::caixaSemRegistros(bool alterar)
{
    if (variante())
        MessageService::show({alterar ? QStringLiteral("Não há Registros para Alterar!")
                                      : QStringLiteral("Não há Registros para Excluir!"),
                              QStringLiteral("Atenção"), MsgIcon::Warning, mbOK, mrOk, {}, nullptr});
    else
        MessageService::show({alterar ? QStringLiteral("Não existem registros para alterar!!!")
                                      : QStringLiteral("Não existem registros para excluir!!!"),
                              QStringLiteral("Informação"), MsgIcon::Information, mbOK, mrOk, {}, nullptr});
}

void TFrmEntrada::erro(const QString &classica, const QString &nova)
{
    resultado(variante() ? nova : classica, MsgIcon::Error);
}

void TFrmEntrada::resultado(const QString &texto, MsgIcon icone)
{
    // Plain boxes ignore the icon, so with simples set a failure and a success differ only in
    // their text.
    if (m_desc.textos && m_desc.textos->simples) {
        MensagemSimples(texto);
        return;
    }
    const QString titulo = icone == MsgIcon::Error ? QStringLiteral("Erro") : QStringLiteral("Informação");
    MessageService::show({texto, titulo, icone, mbOK, mrOk, {}, this});
}

// ---------------------------------------------------------------------------
// Buttons

void TFrmEntrada::BtnIncluirClick()
{
    if (!Cds.Active())
        return;
    Abilita(this);
    try {
        Ds->Append();
        // The code is taken as the row is started, so it shows while the user types;
        // MaximoAoGravar waits for BtnConfirmaClick instead. campos is used here as one column
        // name, so this kind of key must be a single column.
        if (m_desc.tabela.chave == ChaveEntrada::MaximoAoIncluir)
            Cds.FieldByName(m_desc.tabela.campos)
                .SetAsInteger(ProximoCodigo(Cds.UpdateTable(), m_desc.tabela.campos));
        // The form's defaults come after the key, so they can read it or replace it.
        if (m_desc.padroes)
            m_desc.padroes(Cds);
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
    // Key and defaults were set directly on Cds, past the data source, so the bound controls are
    // told here.
    Ds->FieldChanged();
    entraEmEdicao(true);
}

void TFrmEntrada::BtnAlterarClick()
{
    if (!Cds.Active() || Cds.IsEmpty()) {
        caixaSemRegistros(true);
        return;
    }
    Abilita(this);
    try {
        Ds->Edit();
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
    entraEmEdicao(false);
}

void TFrmEntrada::BtnExcluirClick()
{
    if (!Cds.Active() || Cds.IsEmpty()) {
        caixaSemRegistros(false);
        return;
    }
    try {
        // The form's refusal comes before the question, so the user is not asked to confirm a
        // delete that cannot happen. A test that throws counts as a refusal.
        if (m_desc.podeExcluir && !m_desc.podeExcluir())
            return;
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
        return;
    }
    if (MessageService::show({QStringLiteral("Deseja realmente Excluir o Registro?"), QStringLiteral("Atenção"),
                              MsgIcon::None, mbYes | mbNo, mrNo, {}, nullptr}) != mrYes)
        return;
    bool gravou = false;
    try {
        // The row leaves Cds first and the database only in Grava. Both ways of failing bring it
        // back with CancelUpdates; otherwise the pending delete would go out with the next save.
        Cds.Delete();
        Ds->DataChanged();
        gravou = DM->Grava(Cds, maximoErros());
    } catch (const std::exception &ex) {
        Cds.CancelUpdates();
        Ds->DataChanged();
        ErroNaoTratado(ex);
        return;
    }
    if (!gravou) {
        Cds.CancelUpdates(); // the row is back
        Ds->DataChanged();
        erro(m_desc.textos ? m_desc.textos->erroExcluir : QStringLiteral("Erro ao Excluir o Regitro!!!"),
             QStringLiteral("Erro ao Excluir o Registro!"));
        return;
    }
    Ds->DataChanged();
    if (variante()) {
        if (m_desc.releAposExcluir) {
            // The delete is already done at this point, so a failed reading shows its error and
            // changes nothing about the outcome.
            try {
                Reabre(false);
            } catch (const std::exception &ex) {
                ErroNaoTratado(ex);
            }
        }
        return;
    }
    resultado(m_desc.textos ? m_desc.textos->excluido : QStringLiteral("Registro Excluído com Sucesso!!!"),
              MsgIcon::Information);
}

void TFrmEntrada::BtnConfirmaClick()
{
    if (!EmEdicao() || !Cds.Active())
        return;
    // The field the click leaves is left first, as in the suite: its exits
    // run, a check refusing the value or a look-up opening its picker ends
    // the press with nothing written.
    if (!m_saidas->Conclui())
        return;
    // A refusal leaves the edit state untouched, so the user corrects the field and presses again.
    if (!Verifica(m_desc.verificacoes, this, variante()))
        return;

    bool gravou = false;
    try {
        // Only a new row receives a code here; a changed row keeps the one it has.
        if (m_desc.tabela.chave == ChaveEntrada::MaximoAoGravar && Cds.State() == DataSetState::Insert) {
            // The maximum is read inside the transaction of the save.
            if (!TD::InTransaction())
                TD::StartTransaction();
            Cds.FieldByName(m_desc.tabela.campos)
                .SetAsInteger(ProximoCodigo(Cds.UpdateTable(), m_desc.tabela.campos));
        }
        gravou = GravaNaTransacao(Cds, maximoErros(), m_desc.aoGravar);
    } catch (const std::exception &ex) {
        // The rollback and the return to the edit come before the box, so no transaction stays
        // open while the box waits for the user.
        if (TD::InTransaction())
            TD::Rollback();
        voltaAEditar();
        ErroNaoTratado(ex);
        return;
    }
    if (!gravou) {
        voltaAEditar();
        erro(m_desc.textos ? m_desc.textos->erroGravar : QStringLiteral("Erro ao Gravar o Regitro!!!"),
             QStringLiteral("Erro ao Gravar o Registro!"));
        return;
    }
    Ds->DataChanged(); // the key the database gave the new row

    try {
        // The newer variant leaves the edit before reading the table again and goes to its first
        // row; mantemAposGravar leaves the table as it is. AtualizarTela comes last, so it fills
        // the unbound controls from the row that ends up current.
        if (variante()) {
            voltaANavegar();
            if (!m_desc.mantemAposGravar)
                Reabre(false);
            AtualizarTela();
            return;
        }
        resultado(m_desc.textos ? m_desc.textos->gravado : QStringLiteral("Registro Gravado com Sucesso!!!"),
                  MsgIcon::Information);
        // The first variant reads the table again after its message and only when asked to,
        // staying on the row just saved where its key is found.
        if (m_desc.releAposGravar)
            Reabre();
    } catch (const std::exception &ex) {
        // The row is already saved, so an error while reading again is only shown, and the form
        // still returns to browsing below.
        ErroNaoTratado(ex);
    }
    voltaANavegar();
}

void TFrmEntrada::BtnFecharClick()
{
    if (!EmEdicao()) {
        QDialog::reject();
        return;
    }
    cancela();
}

void TFrmEntrada::closeEvent(QCloseEvent *e)
{
    // Closed through its frame while editing: what was typed is dropped.
    if (EmEdicao())
        cancela();
    QDialog::closeEvent(e);
}

// ---------------------------------------------------------------------------
// Pickers

bool TFrmEntrada::VerificaEntidade()
{
    if (!m_desc.entidade)
        return false;
    // A blank code is not looked up; refusing it is left to a required check, if the form has one.
    const QString codigo = TextoDoCampo(m_desc.entidade).trimmed();
    if (codigo.isEmpty())
        return false;
    try {
        const QString nome = NomeEntidade(codigo);
        // A null name means that the code is not registered. A registered entity whose name is
        // empty but not null still counts as found, and no picker opens.
        if (!nome.isNull()) {
            if (m_desc.nomeEntidade)
                m_desc.nomeEntidade->setText(nome);
            return false;
        }
    } catch (const std::exception &ex) {
        // The answer tells whether the picker opened, so a look-up that failed with an error
        // answers false.
        ErroNaoTratado(ex);
        return false;
    }
    LocalizaEntidade();
    return true;
}

void TFrmEntrada::LocalizaEntidade()
{
    if (!m_desc.entidade)
        return;
    const QString campo = DataBinding::BoundField(m_desc.entidade);
    try {
        if (variante() && !m_desc.entidadePeloLocEmpresa) {
            TFrmPesquisar p(this);
            p.LabTitulo->setText(QStringLiteral("Pesquisar Entidades"));
            p.VarPesqSQL = QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA");
            if (p.exec() == QDialog::Accepted && p.CdsPesquisa.Active() && !p.CdsPesquisa.IsEmpty())
                Escreve(campo, p.CdsPesquisa.FieldByName(QStringLiteral("empresa")).Value());
        } else {
            const QVariant empresa = EscolheEntidade(this);
            // A cancelled picker answers an invalid value, and the column then keeps what it had.
            if (empresa.isValid()) {
                Escreve(campo, empresa);
                if (m_desc.nomeEntidade)
                    m_desc.nomeEntidade->setText(NomeEntidade(empresa.toString()));
            }
        }
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
    // The focus goes back to the edit after a choice, a cancel or an error alike.
    if (m_desc.entidade->isEnabled())
        m_desc.entidade->setFocus(Qt::OtherFocusReason);
}

void TFrmEntrada::LocalizaLei()
{
    if (!m_desc.leiNumero || !m_desc.leiAno)
        return;
    try {
        TFrmPesquisar p(this);
        p.LabTitulo->setText(QStringLiteral("Pesquisar Leis"));
        p.VarPesqSQL = QStringLiteral("SELECT * FROM QZVQX_LEI ORDER BY EMPRESA,lei_ano, LEI_NUMERO");
        if (p.exec() == QDialog::Accepted && p.CdsPesquisa.Active() && !p.CdsPesquisa.IsEmpty()) {
            // Number and year are taken from the same chosen row, so the pair written is one that
            // exists in the list.
            Escreve(DataBinding::BoundField(m_desc.leiNumero), p.CdsPesquisa.FieldByName(QStringLiteral("LEI_NUMERO")).Value());
            Escreve(DataBinding::BoundField(m_desc.leiAno), p.CdsPesquisa.FieldByName(QStringLiteral("lei_ano")).Value());
        }
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
    if (m_desc.leiNumero->isEnabled())
        m_desc.leiNumero->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------
// Code edits with a description

void TFrmEntrada::LigaConsulta(ConsultaCodigo consulta)
{
    QWidget *edit = consulta.edit;
    const int indice = m_consultas.size();
    m_consultas.append(consulta);
    // The lambdas keep the index and not a reference, because a later LigaConsulta can move the
    // list's elements.
    ConsultaAoSair(edit, [this, indice] {
        const ConsultaCodigo &c = m_consultas.at(indice);
        const bool escolheu = consultaAoSair(c);
        // Runs after the look-up whatever it answered: blank code, code found, picker opened or
        // error.
        if (c.aposSair)
            c.aposSair();
        return escolheu;
    });
    if (consulta.botao)
        connect(consulta.botao, &QAbstractButton::clicked, this, [this, indice] {
            // Called without a test, so a look-up that brings a button must also bring a localiza.
            m_consultas.at(indice).localiza();
            AtualizaRotulos();
        });
    if (consulta.rotulo) {
        // Any of these signals refreshes the labels of every look-up, not just this one, so
        // several look-ups with labels repeat the same work on each change.
        connect(Ds, &DataSource::recordChanged, this, &TFrmEntrada::AtualizaRotulos);
        connect(Ds, &DataSource::dataSetChanged, this, &TFrmEntrada::AtualizaRotulos);
        connect(Ds, &DataSource::stateChanged, this, &TFrmEntrada::AtualizaRotulos);
    }
}

bool TFrmEntrada::consultaAoSair(const ConsultaCodigo &c)
{
    // Cleared first, so that a blank code, a missing requer, an unknown code or an error leaves no
    // description of an earlier code behind.
    if (c.rotulo)
        c.rotulo->clear();
    const QString codigo = TextoDoCampo(c.edit).trimmed();
    if (codigo.isEmpty() || (c.requer && CampoVazio(c.requer)))
        return false;
    std::optional<QString> descricao;
    try {
        descricao = c.procura(codigo);
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
        return false;
    }
    if (descricao) {
        if (c.rotulo)
            c.rotulo->setText(*descricao);
        return false;
    }
    // Without a picker an unknown code is let through with its label blank; refusing it is up to
    // the form's checks.
    if (!c.localiza)
        return false;
    c.localiza();
    AtualizaRotulos();
    return true;
}

void TFrmEntrada::AtualizaRotulos()
{
    for (const ConsultaCodigo &c : std::as_const(m_consultas)) {
        if (!c.rotulo)
            continue;
        // The code comes from the row and not from the typed text. A closed table or an unbound
        // edit gives no field and empties the label.
        const Field *f = campoDe(c.edit);
        const QString codigo = f ? f->AsString().trimmed() : QString();
        std::optional<QString> descricao;
        if (!codigo.isEmpty()) {
            try {
                // This runs at each move to another row, so errors are swallowed here: a box for
                // every row passed would make the grid unusable.
                descricao = c.procura(codigo);
            } catch (const std::exception &) {
                // a table that cannot be read leaves the label empty
            }
        }
        c.rotulo->setText(descricao.value_or(QString()));
    }
}

std::function<std::optional<QString>(const QString &)>
TFrmEntrada::ProcuraZelbo(const QString &arquivo, const QString &campoCodigo, const QString &campoDescricao) const
{
    // The folder is read from the form at each look-up, so the function may be made before
    // LePastaZelbo has set PathZelbo. The form must outlive it.
    return [this, arquivo, campoCodigo, campoDescricao](const QString &codigo) -> std::optional<QString> {
        for (const ItemTabelaZelbo &i : ItensTabelaZelboObrigatoria(PathZelbo, arquivo, campoCodigo, campoDescricao))
            if (i.codigo.trimmed() == codigo)
                return i.descricao;
        return std::nullopt;
    };
}

void TFrmEntrada::EscolheZelbo(const QString &titulo, const QString &arquivo, const QString &campoCodigo, QWidget *edit)
{
    // Folder and file name are joined as they are, so the separator has to be part of one of them.
    const QVariant v = EscolheNaTabelaZelbo(this, titulo, PathZelbo + arquivo, campoCodigo);
    if (v.isValid())
        Escreve(DataBinding::BoundField(edit), v);
    if (edit->isEnabled())
        edit->setFocus(Qt::OtherFocusReason);
}

void TFrmEntrada::EscolheDaLista(TFrmLocBase &picker, ClientDataSet &linhas, const QString &campo, QWidget *edit)
{
    try {
        // The rows must be the ones the picker moves in: the choice is whatever row is current in
        // them when it closes with OK. With no rows, OK writes nothing.
        if (picker.exec() == QDialog::Accepted && linhas.Active() && !linhas.IsEmpty())
            Escreve(DataBinding::BoundField(edit), linhas.FieldByName(campo).Value());
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
    if (edit->isEnabled())
        edit->setFocus(Qt::OtherFocusReason);
}

void TFrmEntrada::EscolhePesquisa(const QString &titulo, const QString &sql, const QString &campo, QWidget *edit)
{
    const QVariant v = EscolheNaPesquisa(this, titulo, sql, campo);
    if (v.isValid())
        Escreve(DataBinding::BoundField(edit), v);
    if (edit->isEnabled())
        edit->setFocus(Qt::OtherFocusReason);
}

QVariant EscolheNaTabelaZelbo(QWidget *dono, const QString &titulo, const QString &arquivo, const QString &campo)
{
    try {
        TFrmLocInterno loc(dono);
        loc.LTitulo->setText(titulo);
        loc.Carrega(arquivo);
        if (loc.exec() == QDialog::Accepted && loc.CdsXml.Active() && !loc.CdsXml.IsEmpty())
            return loc.CdsXml.FieldByName(campo).Value();
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
    // Cancel, an empty table and an error already shown all end here with the same invalid value;
    // callers cannot tell them apart and write nothing.
    return {};
}

QVariant EscolheNaPesquisa(QWidget *dono, const QString &titulo, const QString &sql, const QString &campo)
{
    try {
        TFrmPesquisar p(dono);
        p.LabTitulo->setText(titulo);
        p.VarPesqSQL = sql;
        // OK can also be pressed over an empty or failed search, so the rows are tested before one
        // is read.
        if (p.exec() == QDialog::Accepted && p.CdsPesquisa.Active() && !p.CdsPesquisa.IsEmpty())
            return p.CdsPesquisa.FieldByName(campo).Value();
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
    return {};
}

QVariant EscolheEntidade(QWidget *dono)
{
    TFrmLocEmpresa loc(dono);
    loc.CdsLocEmpresa.SetCommandText(kSelecionaEntidades);
    // Nothing is caught here, unlike in the two pickers above: an error in opening the list goes
    // to the caller, and LocalizaEntidade shows it.
    loc.CdsLocEmpresa.Open();
    if (loc.exec() == QDialog::Accepted && !loc.CdsLocEmpresa.IsEmpty())
        return loc.CdsLocEmpresa.FieldByName(QStringLiteral("empresa")).Value();
    return {};
}
