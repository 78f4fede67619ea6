/*
 * Builds three entry forms over QZVQX_SCI, QZVQX_CINORMAS and QZVQX_CIPLANO by filling a
 * DescricaoEntrada with query, bindings, grid columns and checks and handing it to Configura of
 * the base form. The first form adds behaviour of its own: its Implantado combo decides whether
 * the law checks apply and whether the organ group is open. The other two share
 * LigaSistemaAdministrativo, which ties their SADM edit to a court table, and call LePastaZelbo
 * when shown. In each constructor setupUi comes first, because the description holds pointers to
 * the widgets it creates.
 */
#include "entry/ui/UControleInterno.h"

#include "app/ui/FuncoesForm.h"
#include "app/ui/UPesquisar.h"
#include "entry/ui/ui_UCiNormas.h"
#include "entry/ui/ui_UCiPlano.h"
#include "entry/ui/ui_USci.h"

#include <QGroupBox>

namespace {

// Compared whole with the trimmed combo text, so capitals and the accent have to match the combo's
// entry.
const QString kNao = QStringLiteral("NÃO");

// The administrative system of a norm or plan row: a code of the court
// table, looked up when its edit is left; the picker lists the table.
void LigaSistemaAdministrativo(TFrmEntrada &f, QLineEdit *edit, QAbstractButton *botao)
{
    const QString arquivo = QStringLiteral("SISTEMA_ADMINISTRATIVO.XML");
    const QString codigo = QStringLiteral("SADMIN_CODIGO");
    ConsultaCodigo c;
    c.edit = edit;
    c.botao = botao;
    c.procura = f.ProcuraZelbo(arquivo, codigo, QStringLiteral("SADMIN_DESCRICAO"));
    // The strings are captured by value because the picker runs after this function has returned;
    // the form is captured by reference and so has to outlive the hook.
    c.localiza = [&f, edit, arquivo, codigo] {
        f.EscolheZelbo(QStringLiteral("T.I. SISTEMA ADMINISTRATIVO"), arquivo, codigo, edit);
    };
    f.LigaConsulta(c);
}

} // namespace

// ---------------------------------------------------------------------------
// Internal-control system

TFrmSci::TFrmSci(QWidget *parent) : TFrmEntrada(parent), m_campos(std::make_unique<Ui::FrmSci>())
{
    setObjectName(QStringLiteral("FrmSci"));
    Ui::FrmSci &c = *m_campos;
    // The widgets are created inside the base form's PainelEdicao; until this call the pointers in
    // c that the description below copies are not set.
    c.setupUi(PainelEdicao);

    DescricaoEntrada d;
    d.titulo = QStringLiteral("Controle Interno SCI");
    // CODIGO is the key and appears in the grid but has no edit among the bindings; the descending
    // order puts the largest code first.
    d.tabela = {QStringLiteral("CdsSci"), QStringLiteral("SELECT * FROM QZVQX_SCI ORDER BY CODIGO DESC"),
                ChaveEntrada::Banco, QStringLiteral("CODIGO"), {}};
    d.campos = {{c.DBEdit4, QStringLiteral("EMPRESA")}, {c.DBEdit1, QStringLiteral("MES")},
                {c.DBEdit5, QStringLiteral("ANO")},     {c.DBEdit2, QStringLiteral("LEI")},
                {c.DataInsc, QStringLiteral("DTLEI")},  {c.DBComboBox1, QStringLiteral("IMPLANTADO")},
                {c.rztipo, QStringLiteral("ORGAO")}};
    d.grade = {{QStringLiteral("CODIGO"), QStringLiteral("Código"), 60},
               {QStringLiteral("IMPLANTADO"), QStringLiteral("Implant."), 60},
               {QStringLiteral("MES"), QStringLiteral("Mês"), 40},
               {QStringLiteral("ANO"), QStringLiteral("Ano"), 50},
               {QStringLiteral("ORGAO"), QStringLiteral("Orgão"), 50},
               {QStringLiteral("LEI"), QStringLiteral("Lei"), 80},
               {QStringLiteral("DTLEI"), QStringLiteral("Dt.Lei"), 90},
               {QStringLiteral("EMPRESA"), QStringLiteral("Entidade"), 70}};
    d.duploCliqueAltera = true;
    d.entidade = c.DBEdit4;
    d.localizaEntidade = c.locempresa;
    // Evaluated anew at each check, so the answer follows what the combo shows at that moment and
    // not what it held at construction.
    auto sim = [this] { return implantado(); };
    // A rule's condition is true when the row is at fault. With "SIM" the law and its date become
    // required and the pair must also pass LeiAprovadaEm; with "NÃO" those three rules do not
    // apply.
    d.verificacoes = {
        Obrigatorio(c.DBEdit4, QStringLiteral("Entidade")),
        Obrigatorio(c.DBEdit1, QStringLiteral("Mês")),
        Obrigatorio(c.DBEdit5, QStringLiteral("Ano")),
        Obrigatorio(c.DBComboBox1, QStringLiteral("Implantado")),
        Quando(Obrigatorio(c.DBEdit2, QStringLiteral("Lei")), sim),
        Quando(Obrigatorio(c.DataInsc, QStringLiteral("Data da Lei")), sim),
        Regra(
            c.DBEdit2, QStringLiteral("Campo de LEI e Ano da Lei não existem no cadastro de LEIS!!!"),
            [this, sim] {
                // sim() is tested first, so the laws are not searched for a system that is not
                // instituted. Number and date count as a pair: law 12 typed with a date on which
                // no law 12 was approved is refused.
                return sim() && !LeiAprovadaEm(Cds.FieldByName(QStringLiteral("LEI")).AsString(),
                                               Cds.FieldByName(QStringLiteral("DTLEI")).AsDate());
            },
            MsgIcon::Error)};
    // ORGAO is preset to "1" here; ImplantadoExit replaces it with null when "NÃO" is chosen.
    d.padroes = [](ClientDataSet &cds) { cds.FieldByName(QStringLiteral("ORGAO")).SetAsString(QStringLiteral("1")); };
    d.primeiroFoco = c.DBEdit4;
    Configura(d);

    // The organ group stays closed until AoEditar opens it for an edit.
    c.rztipo->setEnabled(false);
    connect(c.LocLEI, &QAbstractButton::clicked, this, &TFrmSci::LocLeiClick);
    CompletaAoSair(c.DBComboBox1, [this] { ImplantadoExit(); });
}

TFrmSci::~TFrmSci() = default;

// Exact comparison after trimming: an empty combo, "NÃO" or "Sim" all give false.
bool TFrmSci::implantado() const
{
    return m_campos->DBComboBox1->currentText().trimmed() == QLatin1String("SIM");
}

// Opens the organ group for a new and an altered row alike; leaving the Implantado combo closes it
// again if the answer is "NÃO".
void TFrmSci::AoEditar(bool incluindo)
{
    Q_UNUSED(incluindo);
    m_campos->rztipo->setEnabled(true);
}

void TFrmSci::resizeEvent(QResizeEvent *e)
{
    TFrmEntrada::resizeEvent(e);
    m_campos->rztipo->setEnabled(false);
}

void TFrmSci::ImplantadoExit()
{
    const bool nao = m_campos->DBComboBox1->currentText().trimmed() == kNao;
    // Null goes to the row so that the preset "1" does not stay with an absent system. The test is
    // for "NÃO" itself and not for !implantado(): with an empty combo the group stays open and
    // ORGAO keeps its value.
    if (nao)
        Escreve(QStringLiteral("ORGAO"), QVariant());
    m_campos->rztipo->setEnabled(!nao);
}

// Runs the picker modally and then returns the focus to the law edit, also after a cancel or a
// reported error.
void TFrmSci::LocLeiClick()
{
    try {
        TFrmPesquisar p(this);
        p.LabTitulo->setText(QStringLiteral("Pesquisar Leis"));
        p.VarPesqSQL = QStringLiteral("SELECT * FROM QZVQX_LEI ORDER BY EMPRESA, lei_ano,LEI_NUMERO");
        // An accepted picker can still have no open query or no row; LEI and DTLEI then keep what
        // they had.
        if (p.exec() == QDialog::Accepted && p.CdsPesquisa.Active() && !p.CdsPesquisa.IsEmpty()) {
            Escreve(QStringLiteral("LEI"), p.CdsPesquisa.FieldByName(QStringLiteral("LEI_NUMERO")).AsString());
            // Number and date come from the same picked row, since the LeiAprovadaEm rule checks
            // them as a pair. The date travels as a variant, without a detour through text.
            Escreve(QStringLiteral("DTLEI"), p.CdsPesquisa.FieldByName(QStringLiteral("DATAAPROVACAO")).Value());
        }
    } catch (const std::exception &ex) {
        // Caught here because Qt does not support an exception leaving a slot.
        ErroNaoTratado(ex);
    }
    if (m_campos->DBEdit2->isEnabled())
        m_campos->DBEdit2->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------
// Norms

TFrmCiNormas::TFrmCiNormas(QWidget *parent) : TFrmEntrada(parent), m_campos(std::make_unique<Ui::FrmCiNormas>())
{
    setObjectName(QStringLiteral("FrmCiNormas"));
    Ui::FrmCiNormas &c = *m_campos;
    c.setupUi(PainelEdicao);

    DescricaoEntrada d;
    d.titulo = QStringLiteral("Cadatro de Controle Interno Normas");
    d.tabela = {QStringLiteral("CdsCiNormas"), QStringLiteral("SELECT * FROM QZVQX_CINORMAS ORDER BY CODIGO DESC"),
                ChaveEntrada::Banco, QStringLiteral("CODIGO"), {}};
    d.campos = {{c.DBEdit4, QStringLiteral("EMPRESA")},
                {c.DataInsc, QStringLiteral("DATA_CADASTRO")},
                {c.DBEdit1, QStringLiteral("SADM")},
                {c.DBEdit2, QStringLiteral("ASSUNTO")}};
    d.grade = {{QStringLiteral("CODIGO"), QStringLiteral("Código"), 60},
               {QStringLiteral("SADM"), QStringLiteral("Sist.Adm."), 70},
               {QStringLiteral("ASSUNTO"), QStringLiteral("Assunto"), 320},
               {QStringLiteral("DATA_CADASTRO"), QStringLiteral("Dt.Cadastro"), 90},
               {QStringLiteral("EMPRESA"), QStringLiteral("Entidade"), 70}};
    d.duploCliqueAltera = true;
    d.entidade = c.DBEdit4;
    d.localizaEntidade = c.locempresa;
    d.verificacoes = {Obrigatorio(c.DBEdit4, QStringLiteral("Entidade")),
                      Obrigatorio(c.DataInsc, QStringLiteral("Data de Cadastro")),
                      Obrigatorio(c.DBEdit1, QStringLiteral("Sistema Administrativo")),
                      Obrigatorio(c.DBEdit2, QStringLiteral("Assunto/Norma"))};
    d.primeiroFoco = c.DBEdit4;
    Configura(d);
    LigaSistemaAdministrativo(*this, c.DBEdit1, c.RzRapidFireButton1);
}

TFrmCiNormas::~TFrmCiNormas() = default;

// The SADM look-up works on a court table, so LePastaZelbo runs when the form is shown and its
// result becomes the form's answer. TFrmSci has no such look-up and does not override this.
bool TFrmCiNormas::AoMostrar() { return LePastaZelbo(); }

// ---------------------------------------------------------------------------
// Plan

TFrmCiPlano::TFrmCiPlano(QWidget *parent) : TFrmEntrada(parent), m_campos(std::make_unique<Ui::FrmCiPlano>())
{
    setObjectName(QStringLiteral("FrmCiPlano"));
    Ui::FrmCiPlano &c = *m_campos;
    c.setupUi(PainelEdicao);

    DescricaoEntrada d;
    d.titulo = QStringLiteral("Controle Interno Plano");
    d.tabela = {QStringLiteral("CdsCiPlano"), QStringLiteral("SELECT * FROM QZVQX_CIPLANO ORDER BY CODIGO DESC"),
                ChaveEntrada::Banco, QStringLiteral("CODIGO"), {}};
    d.campos = {{c.DBEdit4, QStringLiteral("EMPRESA")},
                {c.DBEdit1, QStringLiteral("SADM")},
                {c.DBEdit2, QStringLiteral("MES")},
                {c.DBEdit3, QStringLiteral("ANO")},
                {c.DBEdit5, QStringLiteral("PERC")}};
    d.grade = {{QStringLiteral("CODIGO"), QStringLiteral("Código"), 60},
               {QStringLiteral("SADM"), QStringLiteral("Sist.Adm."), 70},
               {QStringLiteral("MES"), QStringLiteral("Mês"), 40},
               {QStringLiteral("ANO"), QStringLiteral("Ano"), 50},
               {QStringLiteral("PERC"), QStringLiteral("Perc."), 70},
               {QStringLiteral("EMPRESA"), QStringLiteral("Entidade"), 70}};
    // Index 4 counts the columns above from zero: CODIGO 0, SADM 1, MES 2, ANO 3, PERC 4. A column
    // inserted before PERC shifts it.
    d.grade[4].decimals = 2;
    d.duploCliqueAltera = true;
    d.entidade = c.DBEdit4;
    d.localizaEntidade = c.locempresa;
    d.verificacoes = {Obrigatorio(c.DBEdit4, QStringLiteral("Entidade")),
                      Obrigatorio(c.DBEdit1, QStringLiteral("Sistema Administrativo")),
                      Obrigatorio(c.DBEdit2, QStringLiteral("Mês")),
                      Obrigatorio(c.DBEdit3, QStringLiteral("Ano")),
                      Obrigatorio(c.DBEdit5, QStringLiteral("Percentual Conclusão"))};
    d.primeiroFoco = c.DBEdit4;
    Configura(d);
    LigaSistemaAdministrativo(*this, c.DBEdit1, c.RzRapidFireButton1);
}

TFrmCiPlano::~TFrmCiPlano() = default;

bool TFrmCiPlano::AoMostrar() { return LePastaZelbo(); }
