/*
 * Runs the active-debt dialog for its tax and non-tax twins: inscriptions on top, their write-offs
 * and executions in two tabs. A twin's constructor collects its controls in a Campos and calls
 * Monta, which builds the sections, binds the fields and installs look-ups and checks. Moving to
 * another inscription refilters both tabs through filtraDetalhes. One section at a time is edited:
 * Incluir or Alterar enters the mode through entraEmEdicao, and Grava or the close button leaves
 * it through voltaANavegar, followed by reabre to restore the rows.
 */
#include "entry/ui/UInscDivida.h"

#include "app/BaseDados.h"
#include "app/PastaZelbo.h"
#include "app/ui/FuncoesForm.h"
#include "app/ui/ULocReceita.h"
#include "app/ui/UPesquisar.h"
#include "entry/ui/ui_UInscDivNTribBaixa.h"
#include "entry/ui/ui_UInscDivNTribExecucao.h"
#include "entry/ui/ui_UInscDivNTribInscricao.h"
#include "entry/ui/ui_UInscDivTribBaixa.h"
#include "entry/ui/ui_UInscDivTribExecucao.h"
#include "entry/ui/ui_UInscDivTribInscricao.h"
#include "platform/ui/DataBinding.h"

#include <QCloseEvent>
#include <QComboBox>
#include "platform/ui/DateEdit.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Passed beside PathZelbo in the exit check but appended straight to it in localizaModalidade,
// which adds no separator, so the path has to bring its own.
const QString kModalidade = QStringLiteral("MODALIDADE_BAIXA_DIVIDA_ATIVA.XML");
const QString kLei = QStringLiteral("Campo de LEI e Ano da Lei não existem no cadastro de LEIS!!!");

// The member order matters: textosExclusao fills it by position, as no rows, question, failure,
// success.
struct TextosExclusao {
    QString vazio, pergunta, erro, sucesso;
};

// Delete texts of a section, tax form first.
TextosExclusao textosExclusao(TFrmInscDivida::Secao s, bool tributaria)
{
    const TextosExclusao frame = {QStringLiteral("Não existem registros para excluir!!!"),
                                  QStringLiteral("Deseja realmente Excluir o Registro?"),
                                  QStringLiteral("Erro ao Excluir o Regitro!!!"),
                                  QStringLiteral("Registro Excluído com Sucesso!!!")};
    // The inscription of both twins and the non-tax write-off share the general texts. A tax
    // write-off passes this test and takes the next block, and executions reach the final return.
    if (s == TFrmInscDivida::Inscricao || (s == TFrmInscDivida::Baixa && !tributaria))
        return frame;
    if (s == TFrmInscDivida::Baixa)
        return {QStringLiteral("Não existem registros de Baixa para excluir!!!"),
                QStringLiteral("Deseja realmente Excluir este Registro de Baixa?"),
                QStringLiteral("Erro ao Excluir o Regitro de Baixa!!!"),
                QStringLiteral("Registro de Baixa Excluído com Sucesso!!!")};
    // Just the question differs between the twins here ("este Registro" against "o Registro").
    return {QStringLiteral("Não existem registros de Execução para excluir!!!"),
            tributaria ? QStringLiteral("Deseja realmente Excluir este Registro de Execução?")
                       : QStringLiteral("Deseja realmente Excluir o Registro de Execução?"),
            QStringLiteral("Erro ao Excluir o Regitro de Execução!!!"),
            QStringLiteral("Registro de Execução Excluído com Sucesso!!!")};
}

// Shows a plain OK message owned by the given window.
void caixa(const QString &texto, const QString &titulo, MsgIcon icone, QWidget *dono)
{
    MessageService::show({texto, titulo, icone, mbOK, mrOk, {}, dono});
}

// Auto-default is turned off because a QDialog would otherwise let Enter press one of its buttons,
// while here Enter is used to move between fields. The parent owns the button.
QPushButton *botao(QWidget *dono, const QString &nome, const QString &texto)
{
    auto *b = new QPushButton(texto, dono);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    return b;
}

// Returns an empty string for a null pointer or a control that is not a line edit, since
// qobject_cast gives null for both; callers then treat the field as blank.
QString texto(const QWidget *w)
{
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->text();
    return {};
}

bool vazio(const QWidget *w) { return CampoVazio(w); }

// Labels are decoded as UTF-8 because several have accents, such as "Situação da Execução".
VerificacaoEntrada obrigatorio(QWidget *w, const char *rotulo) { return Obrigatorio(w, QString::fromUtf8(rotulo)); }

} // namespace

// Sets up the three data sets and leaves the widgets to Monta, as the controls belong to the twin,
// whose own part is not yet constructed at this point. The flag picks the names: true gives
// CdsInscDivTrib, false CdsInscDivNTrib. Without a data module the sets get a null connection.
TFrmInscDivida::TFrmInscDivida(QWidget *parent, bool tributaria)
    : QDialog(parent),
      CdsInsc(QStringLiteral("CdsInscDiv") + (tributaria ? QStringLiteral("Trib") : QStringLiteral("NTrib")),
              DM ? &DM->Conexao : nullptr),
      CdsBaixa(QStringLiteral("CdsBxDiv") + (tributaria ? QStringLiteral("Trib") : QStringLiteral("NTrib")),
               DM ? &DM->Conexao : nullptr),
      CdsExec(QStringLiteral("CdsExecDiv") + (tributaria ? QStringLiteral("Trib") : QStringLiteral("NTrib")),
              DM ? &DM->Conexao : nullptr),
      m_tributaria(tributaria)
{
    setWindowTitle(QStringLiteral("QZV - QX"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(1000, 720);
    m_saidas = new SaidaDeCampos(this, [this] { return EmEdicao(); });

    // Completes the table names: the tax twin reads QZVQX_INSCDIVTRIB, QZVQX_BXDIVTRIB and
    // QZVQX_EXECDIVTRIB, the other twin the same names ending in NTRIB.
    const QString tabela = tributaria ? QStringLiteral("TRIB") : QStringLiteral("NTRIB");
    // The left join keeps an inscription in the list even when its revenue code has no row in
    // RECTAB; its description is then null.
    CdsInsc.SetCommandText(QStringLiteral("SELECT I.*, R.NOMRE AS DESCRICAOREC FROM QZVQX_INSCDIV%1 I "
                                          "LEFT JOIN RECTAB R ON R.CODRE = I.CODRE ORDER BY I.CODIGO DESC")
                               .arg(tabela));
    // Named explicitly because the query joins two tables and just the inscriptions are to be
    // written.
    CdsInsc.SetUpdateTable(QStringLiteral("QZVQX_INSCDIV") + tabela);
    // The description comes from RECTAB and is no column of the inscription table, so it must stay
    // out of the updates. descreveReceita still sets it in the row for display.
    CdsInsc.SetReadOnlyFields({QStringLiteral("DESCRICAOREC")});
    CdsBaixa.SetCommandText(QStringLiteral("SELECT * FROM QZVQX_BXDIV%1 ORDER BY CODIGO").arg(tabela));
    CdsExec.SetCommandText(QStringLiteral("SELECT * FROM QZVQX_EXECDIV%1 ORDER BY CODIGO").arg(tabela));
    // CODIGO is the key in all three tables; reabre uses it to find the rows again.
    for (SqlClientDataSet *d : {&CdsInsc, &CdsBaixa, &CdsExec}) {
        d->SetGeneratedKey(QStringLiteral("CODIGO"));
        d->SetKeyFields(QStringLiteral("CODIGO"));
    }
}

TFrmInscDivida::~TFrmInscDivida() = default;

// Builds the dialog once the twin has filled its Campos; call it last in the twin's constructor.
// The steps depend on each other: sections create the data sources, ligaCampos binds to them, and
// look-ups and checks use the stored controls.
void TFrmInscDivida::Monta(const Campos &c)
{
    // Stored first, because the binding, look-up and check methods read m_c instead of taking a
    // parameter.
    m_c = c;
    auto *layout = new QVBoxLayout(this);
    LabTitulo = new QLabel(m_tributaria ? QStringLiteral("Lançamento de Inscrição de Dívida Ativa Tributária")
                                        : QStringLiteral("Lançamento de Inscrição de Dívida Ativa não Tributária"),
                           this);
    LabTitulo->setObjectName(QStringLiteral("LabTitulo"));
    QFont fonte = LabTitulo->font();
    fonte.setBold(true);
    LabTitulo->setFont(fonte);
    layout->addWidget(LabTitulo);

    // The inscriptions above, the write-offs and executions in the tabs.
    QWidget *paineis[3] = {c.inscricao, c.baixa, c.execucao};
    // Has to exist before the loop, as montaSecao creates the two detail pages inside it.
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl1"));
    for (int s = 0; s < 3; ++s)
        montaSecao(Secao(s), paineis[s], layout, fonte);
    // Added after the loop so that the inscription section, which montaSecao puts in the layout
    // itself, ends up above the tabs. Both have stretch 1 and share the spare height.
    layout->addWidget(PageControl, 1);
    BtnFechar = botao(this, QStringLiteral("BtnFechar"), QStringLiteral("Fechar"));
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(BtnFechar);
    layout->addLayout(rodape);
    connect(BtnFechar, &QPushButton::clicked, this, &TFrmInscDivida::BtnFecharClick);

    // Binding needs the data sources and the grids need their models, and both are made in
    // montaSecao.
    ligaCampos();
    montaGrades();

    // The tabs follow the selected inscription.
    const Painel &i = m_paineis[Inscricao];
    // Both signals are needed: one for a move to another row, the other for a change of the whole
    // set, such as a reload or a deletion.
    connect(i.ds, &DataSource::recordChanged, this, &TFrmInscDivida::filtraDetalhes);
    connect(i.ds, &DataSource::dataSetChanged, this, &TFrmInscDivida::filtraDetalhes);

    // Look-ups on leaving a field and behind the picker buttons.
    ligaPesquisasDaInscricao();
    ligaPesquisasDaBaixa();
    ligaPesquisaDaPessoa();

    // Checks of the three "Gravar".
    m_verificacoes[Inscricao] = verificacoesDaInscricao();
    m_verificacoes[Baixa] = verificacoesDaBaixa();
    m_verificacoes[Execucao] = verificacoesDaExecucao();

    // Covers the picker buttons as well, which come from the twins' setupUi and not from botao.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);
    NavegaComEnter(this);
}

// A section: its title (on the tabs), the twin's panel of data controls,
// the four buttons and the grid.
void TFrmInscDivida::montaSecao(Secao s, QWidget *painel, QVBoxLayout *layout, const QFont &fonte)
{
    // Indexed by Secao, like the suffixes below and the panels in Monta, so all of them rely on
    // the order inscription, write-off, execution (0, 1, 2).
    SqlClientDataSet *tabelas[3] = {&CdsInsc, &CdsBaixa, &CdsExec};
    const QString sufixos[3] = {QString(), QStringLiteral("Baixa"), QStringLiteral("Exec")};
    Painel &p = m_paineis[s];
    // The inscription sits directly on the dialog; the other two sections get a page of their own
    // that becomes a tab.
    QWidget *pai = s == Inscricao ? this : new QWidget(PageControl);
    auto *caixaSecao = new QVBoxLayout;
    if (s != Inscricao) {
        pai->setLayout(caixaSecao);
        auto *titulo = new QLabel(QStringLiteral("Lançamento de %1 de Dívida Ativa %2")
                                      .arg(s == Baixa ? QStringLiteral("Baixa") : QStringLiteral("Execução"),
                                           m_tributaria ? QStringLiteral("Tributária")
                                                        : QStringLiteral("Não Tributária")),
                                  pai);
        titulo->setFont(fonte);
        caixaSecao->addWidget(titulo);
    }
    // The panel was created as a child of the dialog, so a detail panel has to be moved to its
    // page here.
    painel->setParent(pai);
    caixaSecao->addWidget(painel);
    auto *botoes = new QHBoxLayout;
    p.incluir = botao(pai, QStringLiteral("BtnIncluir") + sufixos[s], QStringLiteral("Incluir"));
    p.alterar = botao(pai, QStringLiteral("BtnAlterar") + sufixos[s], QStringLiteral("Alterar"));
    p.excluir = botao(pai, QStringLiteral("BtnExcluir") + sufixos[s], QStringLiteral("Excluir"));
    // Object names follow the twin: the inscription's button is BtnGrava in the tax form and
    // BtnGravar in the other, while the tabs give BtnGravaBaixa and BtnGravaExec in both.
    const QString grava = s == Inscricao ? (m_tributaria ? QStringLiteral("BtnGrava") : QStringLiteral("BtnGravar"))
                                         : QStringLiteral("BtnGrava") + sufixos[s];
    p.grava = botao(pai, grava, QStringLiteral("Gravar"));
    SetTag(p.grava, 2);
    for (QPushButton *b : {p.incluir, p.alterar, p.excluir, p.grava})
        botoes->addWidget(b);
    botoes->addStretch();
    caixaSecao->addLayout(botoes);
    // The chain from table to screen: the source watches the data set, the model reads the source,
    // and montaGrades attaches the model to the grid. The dialog owns source and model.
    p.cds = tabelas[s];
    p.ds = new DataSource(p.cds, this);
    p.modelo = new DataSetModel(p.ds, this);
    p.grade = new QTableView(pai);
    p.grade->setObjectName(s == Inscricao ? (m_tributaria ? QStringLiteral("GridInscricao") : QStringLiteral("DBGrid1"))
                                          : QStringLiteral("Grid") + sufixos[s]);
    p.grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    p.grade->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows are changed through the bound controls, where the checks of Grava apply, and not in the
    // grid cells.
    p.grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    p.grade->horizontalHeader()->setStretchLastSection(true);
    caixaSecao->addWidget(p.grade, 1);
    // Joining the dialog's layout gives the inscription's box its parent; the boxes of the other
    // sections already belong to their page.
    if (s == Inscricao)
        layout->addLayout(caixaSecao, 1);
    else
        PageControl->addTab(pai, s == Baixa ? QStringLiteral("Lançamento de Baixa")
                                            : QStringLiteral("Lançamento de Execução"));

    connect(p.incluir, &QPushButton::clicked, this, [this, s] { Incluir(s); });
    connect(p.alterar, &QPushButton::clicked, this, [this, s] { Alterar(s); });
    connect(p.excluir, &QPushButton::clicked, this, [this, s] { Excluir(s); });
    connect(p.grava, &QPushButton::clicked, this, [this, s] { Grava(s); });
    // Double-click opens the row for change in the three tax grids but, in the non-tax form, in
    // the inscription grid alone.
    if (s == Inscricao || m_tributaria)
        connect(p.grade, &QTableView::doubleClicked, this, [this, s] {
            // Ignored during an edit, even one of another section.
            if (!EmEdicao())
                Alterar(s);
        });
}

// The data controls bound to their section's fields.
void TFrmInscDivida::ligaCampos()
{
    const Campos &c = m_c;
    // Binds a control and lists it in controles, which entraEmEdicao disables when another section
    // is edited. A null control is skipped, so fields that one twin lacks, such as TIPO or
    // PROCESSOQZV, can be listed for both.
    auto liga = [](Painel &p, QWidget *w, const char *campo) {
        if (w) {
            DataBinding::Bind(w, p.ds, QString::fromLatin1(campo));
            p.controles << w;
        }
    };
    Painel &i = m_paineis[Inscricao];
    // Bound directly and not through liga, so the code stays out of controles; voltaANavegar
    // disables the three codes by name. The same holds for the other two sections.
    DataBinding::Bind(c.codInsc, i.ds, QStringLiteral("CODIGO"));
    liga(i, c.entidade, "EMPRESA");
    liga(i, c.data, "DATAINSCRICAO");
    liga(i, c.ano, "ANOREF");
    liga(i, c.receita, "CODRE");
    liga(i, c.tipo, "TIPO");
    liga(i, c.valor, "VALOR");
    liga(i, c.processo, "PROCESSOQZV");
    liga(i, c.descricao, "DESCRICAO");
    liga(i, c.devedor, "CODIF");
    // Shows the joined description next to the code. In the twin without this label, the
    // description appears in the grid alone.
    if (c.descricaoReceita)
        DataBinding::Bind(c.descricaoReceita, i.ds, QStringLiteral("DESCRICAOREC"));
    // Picker buttons have no field to bind but must be switched off with their section, so they
    // join the list by hand.
    i.controles << c.pesqEnt << c.pesqRec;
    if (c.pesqDev)
        i.controles << c.pesqDev;
    Painel &b = m_paineis[Baixa];
    DataBinding::Bind(c.codBaixa, b.ds, QStringLiteral("CODIGO"));
    liga(b, c.modalidade, "MODALIDADE");
    liga(b, c.principal, "VLRPRINCIPAL");
    liga(b, c.encargos, "VLRENCARGOS");
    liga(b, c.lei, "LEI_NUMERO");
    liga(b, c.anoLei, "ANOLEI");
    liga(b, c.motivo, "MOTIVO");
    liga(b, c.dataBaixa, "DTBAIXA");
    b.controles << c.pesqMod << c.pesqLei;
    Painel &e = m_paineis[Execucao];
    DataBinding::Bind(c.codExec, e.ds, QStringLiteral("CODIGO"));
    // CODIF names a person in two tables: here the taxpayer of an execution, above the debtor of
    // an inscription. Each twin supplies one of the two controls.
    liga(e, c.contribuinte, "CODIF");
    liga(e, c.valorExec, "VALOREXEC");
    liga(e, c.numProt, "NUMPROTOC");
    liga(e, c.dataExec, "DATAEXEC");
    liga(e, c.situacao, "SITUACAO");
    if (c.pesqCont)
        e.controles << c.pesqCont;
    for (QLineEdit *codigo : {c.codInsc, c.codBaixa, c.codExec})
        SetTag(codigo, 99);
    // SITUACAO is stored as "1" or "2", and TIPO below as "1" to "4"; the lists have to follow the
    // order of the combo's entries.
    ValoresDoCombo(c.situacao, {QStringLiteral("1"), QStringLiteral("2")});
    if (c.tipo)
        ValoresDoCombo(c.tipo, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
}

// The columns of the three grids; the twins differ in the inscription's
// and the execution's.
void TFrmInscDivida::montaGrades()
{
    // Money columns pass true and get two decimals; the others keep the column's default. Titles
    // are decoded as UTF-8 for their accents, field names as Latin-1.
    auto coluna = [](const char *campo, const char *titulo, int largura, bool valor = false) {
        DataSetColumn col(QString::fromLatin1(campo), QString::fromUtf8(titulo), largura);
        if (valor)
            col.decimals = 2;
        return col;
    };
    if (m_tributaria)
        m_paineis[Inscricao].modelo->SetColumns(
            {coluna("CODIGO", "Código", 60), coluna("EMPRESA", "Entidade", 60),
             coluna("DATAINSCRICAO", "Inscrição", 85), coluna("ANOREF", "Ano Ref.", 60),
             coluna("CODRE", "Receita", 120), coluna("DESCRICAOREC", "Descrição da Receita", 240),
             coluna("TIPO", "Tipo", 40), coluna("VALOR", "Valor", 110, true)});
    else
        m_paineis[Inscricao].modelo->SetColumns(
            {coluna("CODIGO", "Código", 60), coluna("EMPRESA", "Entidade", 60),
             coluna("DATAINSCRICAO", "Inscrição", 85), coluna("ANOREF", "Ano Ref.", 60),
             coluna("CODRE", "Receita", 120), coluna("VALOR", "Valor", 110, true),
             coluna("PROCESSOQZV", "Num.Processo QZV", 110), coluna("CODIF", "Cód. Devedor", 80),
             coluna("DESCRICAOREC", "Descrição da Receita", 200), coluna("DESCRICAO", "Descrição", 200)});
    m_paineis[Baixa].modelo->SetColumns(
        {coluna("CODINSC", "Cód. Inscrição", 90), coluna("CODIGO", "Cód. Baixa", 80),
         coluna("MODALIDADE", "Modalidade", 80), coluna("DTBAIXA", "Dt.Baixa", 85),
         coluna("VLRPRINCIPAL", "Vlr.Principal", 110, true), coluna("VLRENCARGOS", "Vlr.Encargos", 110, true),
         coluna("LEI_NUMERO", "Lei", 70), coluna("MOTIVO", "Motivo", 240)});
    // Built in steps because the tax form places the person's code between CODIGO and the
    // protocol, while the other form has no such column.
    QList<DataSetColumn> exec = {coluna("CODINSC", "Cód. Inscrição", 90), coluna("CODIGO", "Código", 70)};
    if (m_tributaria)
        exec << coluna("CODIF", "Fornec.", 70);
    exec << coluna("NUMPROTOC", "Nº Protocolo", 120) << coluna("DATAEXEC", "Data Execução", 95)
         << coluna("SITUACAO", "Situação", 70) << coluna("VALOREXEC", "Valor da Execução", 120, true);
    m_paineis[Execucao].modelo->SetColumns(exec);
    // Runs after the columns are set, since attaching and fitting work on the final column list.
    for (Painel &p : m_paineis) {
        p.modelo->AttachView(p.grade);
        p.modelo->FitColumns();
        MostraLinhas(p.grade);
    }
}

// The entity and the revenue of an inscription.
void TFrmInscDivida::ligaPesquisasDaInscricao()
{
    // An exit handler returns false when the code is blank or known and true when it had to open a
    // picker. Blank is let through here because the check in Grava asks for the required fields.
    m_saidas->LigaConsulta(m_c.entidade, [this] {
        const QString codigo = texto(m_c.entidade).trimmed();
        if (codigo.isEmpty() || EntidadeExiste(codigo))
            return false;
        // If the user cancels the choice, the unknown code stays in the edit and the focus goes
        // back to it.
        const QVariant e = EscolheEntidade(this);
        if (e.isValid())
            escreve(Inscricao, QStringLiteral("EMPRESA"), e);
        m_c.entidade->setFocus(Qt::OtherFocusReason);
        return true;
    });
    connect(m_c.pesqEnt, &QAbstractButton::clicked, this, [this] {
        const QVariant e = EscolheEntidade(this);
        if (e.isValid())
            escreve(Inscricao, QStringLiteral("EMPRESA"), e);
    });
    // Unlike the other exits, this one also acts on an accepted code: it refreshes the
    // description. A blank code skips the query and has its description cleared.
    m_saidas->LigaConsulta(m_c.receita, [this] {
        const QString codigo = texto(m_c.receita).trimmed();
        if (!codigo.isEmpty() && !ExisteCodigo(QStringLiteral("SELECT CODRE FROM RECTAB WHERE CODRE = :CODIGO"), codigo)) {
            localizaReceita(); // describes what it leaves in the edit
            return true;
        }
        descreveReceita();
        return false;
    });
    connect(m_c.pesqRec, &QAbstractButton::clicked, this, &TFrmInscDivida::localizaReceita);
}

// The modality of a write-off and, in the tax twin, its law.
void TFrmInscDivida::ligaPesquisasDaBaixa()
{
    // The modality is compared with the court table, not with a database table. Both sides are
    // trimmed, so padding in the file does not reject a valid code. An unknown code falls out of
    // the loop and opens the picker.
    m_saidas->LigaConsulta(m_c.modalidade, [this] {
        const QString codigo = texto(m_c.modalidade).trimmed();
        if (codigo.isEmpty())
            return false;
        for (const ItemTabelaZelbo &item : ItensTabelaZelboObrigatoria(PathZelbo, kModalidade,
                                                                        QStringLiteral("MBDA_CODIGO"),
                                                                        QStringLiteral("MBDA_DESCRICAO")))
            if (item.codigo.trimmed() == codigo)
                return false;
        localizaModalidade();
        return true;
    });
    connect(m_c.pesqMod, &QAbstractButton::clicked, this, &TFrmInscDivida::localizaModalidade);
    // The non-tax button is left unconnected, and entraEmEdicao keeps it disabled.
    if (m_tributaria)
        connect(m_c.pesqLei, &QAbstractButton::clicked, this, [this] {
            // Building, filling and running the search can throw from the database, and the
            // exception is reported here instead of leaving the slot.
            try {
                TFrmPesquisar p(this);
                p.LabTitulo->setText(QStringLiteral("Pesquisar Leis"));
                p.VarPesqSQL = QStringLiteral("SELECT * FROM QZVQX_LEI ORDER BY EMPRESA,lei_ano, LEI_NUMERO");
                // An accepted search can still be without rows, so this is tested before the
                // current row is read.
                if (p.exec() == QDialog::Accepted && p.CdsPesquisa.Active() && !p.CdsPesquisa.IsEmpty()) {
                    // Number and year are taken from the same row, as the check in
                    // verificacoesDaBaixa looks for the pair.
                    escreve(Baixa, QStringLiteral("LEI_NUMERO"), p.CdsPesquisa.FieldByName(QStringLiteral("LEI_NUMERO")).Value());
                    escreve(Baixa, QStringLiteral("ANOLEI"), p.CdsPesquisa.FieldByName(QStringLiteral("lei_ano")).AsString());
                }
            } catch (const std::exception &ex) {
                ErroNaoTratado(ex);
            }
            // Reached after a choice, a cancel or an error alike.
            if (m_c.encargos->isEnabled())
                m_c.encargos->setFocus(Qt::OtherFocusReason);
        });
}

// The person of the twin: the debtor of a non-tax inscription, the
// taxpayer of a tax execution.
void TFrmInscDivida::ligaPesquisaDaPessoa()
{
    // The control and its section are chosen once and captured by the handlers, so the code below
    // is the same for both twins.
    QLineEdit *pessoa = m_tributaria ? m_c.contribuinte : m_c.devedor;
    const Secao secaoPessoa = m_tributaria ? Execucao : Inscricao;
    m_saidas->LigaConsulta(pessoa, [this, pessoa, secaoPessoa] {
        const QString codigo = texto(pessoa).trimmed();
        if (codigo.isEmpty())
            return false;
        bool ok = false;
        // CODIF is looked up as a number. Text such as "12A" fails the conversion, skips the query
        // and goes straight to the picker like an unknown code.
        const int numero = codigo.toInt(&ok);
        if (ok && ExisteCodigo(QStringLiteral("SELECT CODIF FROM DESFOR WHERE CODIF = :CODIGO"), numero))
            return false;
        localizaPessoa(secaoPessoa);
        return true;
    });
    connect(m_tributaria ? m_c.pesqCont : m_c.pesqDev, &QAbstractButton::clicked, this,
            [this, secaoPessoa] { localizaPessoa(secaoPessoa); });
}

// Builds the checks of the inscription's "Gravar". The conditions are lambdas because the list is
// made once in Monta, before there is any input, and has to read the fields at the moment of
// saving. A condition that returns true means the rule is broken.
QList<VerificacaoEntrada> TFrmInscDivida::verificacoesDaInscricao()
{
    const Campos &c = m_c;
    QList<VerificacaoEntrada> vi = {obrigatorio(c.entidade, "Entidade"), obrigatorio(c.data, "Data de Inscrição"),
                                    obrigatorio(c.ano, "Ano de Referência"), obrigatorio(c.receita, "Receita"),
                                    obrigatorio(c.valor, "Valor")};
    if (!m_tributaria) {
        // The process number is required for just these two revenue codes, compared as full text:
        // "1921.06.51.00" with an empty process is refused, while any other code may leave it
        // blank.
        vi << Regra(c.processo, QStringLiteral("Número do Processo QZV Obrigatório para esta receita!!!"), [this] {
            const QString receita = texto(m_c.receita).trimmed();
            return (receita == QLatin1String("1921.06.51.00") || receita == QLatin1String("1932.99.51.01")) &&
                   texto(m_c.processo).trimmed().isEmpty();
        });
        vi << obrigatorio(c.devedor, "Devedor");
    }
    return vi;
}

// A law and its year for modalities 1, 2 and 3 and for no other; a motive
// for those and 7 and for no other.
QList<VerificacaoEntrada> TFrmInscDivida::verificacoesDaBaixa()
{
    const Campos &c = m_c;
    // Read anew at each call, so the conditions follow the modality typed at the time of saving.
    auto modalidade = [this] { return texto(m_c.modalidade); };
    auto comLei = [modalidade] { return QStringList{"1", "2", "3"}.contains(modalidade()); };
    auto semLei = [comLei] { return !comLei(); };
    auto comMotivo = [modalidade] { return QStringList{"1", "2", "3", "7"}.contains(modalidade()); };
    auto semMotivo = [comMotivo] { return !comMotivo(); };
    // Makes a condition for one control that is true when it is filled, which is the broken state
    // for the "must be empty" rules below.
    auto preenchido = [](QWidget *w) { return [w] { return !vazio(w); }; };
    QList<VerificacaoEntrada> vb = verificacoesDoDono();
    // Modality "2" requires law, year and motive, and the law must be registered. Modality "7"
    // requires the motive and refuses law and year. Modality "4" refuses all three. The required
    // and the refusing rule of a field use opposite conditions, so exactly one of them applies; a
    // new modality has to be added to the lists above.
    vb << obrigatorio(c.modalidade, "Modalidade") << obrigatorio(c.principal, "Vlr.Principal")
       << obrigatorio(c.encargos, "Vlr.Encargos") << obrigatorio(c.dataBaixa, "Data da Baixa")
       << Quando(obrigatorio(c.lei, "Lei"), comLei) << Quando(obrigatorio(c.anoLei, "Ano Lei"), comLei)
       << Quando(LeiCadastrada(c.lei, c.anoLei), comLei)
       << Quando(Regra(c.lei,
                   QStringLiteral("Campo Lei não deve ser preenchido quando as Modalidade da Baixa for diferente de 1, "
                                  "2 e 3!!!"),
                   preenchido(c.lei)),
             semLei)
       << Quando(Regra(c.anoLei,
                   QStringLiteral("Campo Ano Lei não deve ser preenchido quando as Modalidade da Baixa for diferente "
                                  "de 1, 2 e 3!!!"),
                   preenchido(c.anoLei)),
             semLei)
       << Quando(obrigatorio(c.motivo, "Motivo"), comMotivo)
       << Quando(Regra(c.motivo,
                   QStringLiteral("Campo Motivo não deve ser preenchido quando a Modalidade da Baixar for diferente "
                                  "de 1, 2, 3 e 7!!!"),
                   preenchido(c.motivo)),
             semMotivo);
    return vb;
}

// Both twins ask for value and date. The tax form adds taxpayer and situation and does not ask for
// a protocol number; the other form asks for the protocol and leaves the situation unchecked.
QList<VerificacaoEntrada> TFrmInscDivida::verificacoesDaExecucao()
{
    const Campos &c = m_c;
    QList<VerificacaoEntrada> ve = verificacoesDoDono();
    if (m_tributaria)
        ve << obrigatorio(c.contribuinte, "Contribuinte") << obrigatorio(c.valorExec, "Valor da Execução")
           << obrigatorio(c.situacao, "Situação da Execução") << obrigatorio(c.dataExec, "Data da Execução");
    else
        ve << obrigatorio(c.numProt, "Numero do Protocolo") << obrigatorio(c.valorExec, "Vlr.Execução")
           << obrigatorio(c.dataExec, "Data da Execução");
    return ve;
}

// Rules shared by write-offs and executions: there must be an inscription for them to belong to.
// They read the controls of the inscription section, which show the selected row even while a tab
// is being edited.
QList<VerificacaoEntrada> TFrmInscDivida::verificacoesDoDono()
{
    const QString dados = QStringLiteral("Dados da Inscrição da Divida são Obrigatórios!!!");
    // In the tax form an empty inscription code is enough to tell that no inscription is selected.
    if (m_tributaria)
        return {Regra(m_paineis[Inscricao].incluir, dados, [this] { return texto(m_c.codInsc).trimmed().isEmpty(); })};
    // The rule gets no control, since the inscription's fields are disabled while a tab is edited
    // and could not take the focus.
    auto semFoco = [](QWidget *w, const QString &mensagem) {
        VerificacaoEntrada v = Regra(nullptr, mensagem, [w] { return vazio(w); });
        return v;
    };
    return {semFoco(m_c.entidade, dados), semFoco(m_c.data, QStringLiteral("Campo Data de Inscrição Obrigatório!!!")),
            semFoco(m_c.ano, QStringLiteral("Campo Ano de Referência Obrigatório!!!")),
            semFoco(m_c.receita, QStringLiteral("Campo Receita Obrigatório!!!"))};
}

void TFrmInscDivida::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // The m_mostrado flag limits the setup to the first showing. Browse mode and the folder come
    // before the tables, so the form is in a defined state even if opening them fails, which is
    // reported and leaves the dialog open.
    PrimeiraExibicao(e, m_mostrado, [this] {
        voltaANavegar();
        PathZelbo = PastaZelboDoFormulario();
        try {
            reabre({});
        } catch (const std::exception &ex) {
            ErroNaoTratado(ex);
        }
        PageControl->setCurrentIndex(0);
    });
}

// Narrows both tabs to the current inscription and keeps its code in m_codInsc, which Incluir
// writes into new detail rows.
void TFrmInscDivida::filtraDetalhes()
{
    // The sources can signal before reabre has opened the inscriptions, when there is no row to
    // read.
    if (!CdsInsc.Active())
        return;
    // An empty list gives an invalid code, which makes the filter below hide all detail rows
    // instead of showing those of every inscription.
    m_codInsc = CdsInsc.IsEmpty() ? QVariant() : CdsInsc.FieldByName(QStringLiteral("CODIGO")).Value();
    for (Secao s : {Baixa, Execucao}) {
        Painel &p = m_paineis[s];
        // A section under edit is left alone, because moving its cursor with First() would take it
        // off the row being typed.
        if (!p.cds->Active() || p.ds->Editing())
            continue;
        // Looked up once outside the filter, which is called row by row.
        const int campo = p.cds->FieldIndex(QStringLiteral("CODINSC"));
        const QVariant codigo = m_codInsc;
        p.cds->SetFiltered(false);
        // With inscription 15 selected, rows with CODINSC 15 pass, while 16 or null are hidden.
        // The code is captured by value, so the filter stays the same until this method replaces
        // it.
        p.cds->SetFilter([campo, codigo](const RecordView &r) {
            return codigo.isValid() && !r.isNull(campo) && r.value(campo).toLongLong() == codigo.toLongLong();
        });
        p.cds->SetFiltered(true);
        // The cursor may stand on a row that is now hidden, so it goes to the first visible one
        // before the controls are refreshed.
        p.cds->First();
        p.ds->DataChanged();
    }
}

// Opens the three tables and puts their cursors back where they were. An invalid argument keeps
// the current inscription; Grava passes the code of the one it has just saved.
void TFrmInscDivida::reabre(const QVariant &inscricao)
{
    // The keys are collected before Open(), while the old positions can still be read. A closed or
    // empty table leaves its key invalid and is not searched for afterwards.
    QVariant chaves[3];
    for (int s = 0; s < 3; ++s) {
        Painel &p = m_paineis[s];
        if (p.cds->Active() && !p.cds->IsEmpty())
            chaves[s] = p.cds->FieldByName(QStringLiteral("CODIGO")).Value();
    }
    if (inscricao.isValid())
        chaves[Inscricao] = inscricao;
    for (int s = 0; s < 3; ++s)
        m_paineis[s].cds->Open();
    // The inscription is placed first, since the filter of the details depends on it. Doing this
    // after filtraDetalhes would leave the tabs on another inscription's rows.
    if (chaves[Inscricao].isValid())
        CdsInsc.Locate(QStringLiteral("CODIGO"), {chaves[Inscricao]});
    m_paineis[Inscricao].ds->DataChanged();
    filtraDetalhes();
    for (Secao s : {Baixa, Execucao}) {
        Painel &p = m_paineis[s];
        // If the earlier detail row is not found, the section stays on the first row chosen by
        // filtraDetalhes.
        if (chaves[s].isValid() && p.cds->Locate(QStringLiteral("CODIGO"), {chaves[s]}))
            p.ds->RecordChanged();
    }
}

// The common way for pickers and look-ups to put a value in the current row. Outside an edit it
// does nothing, so a picker cannot alter a row that is just being viewed.
void TFrmInscDivida::escreve(Secao s, const QString &campo, const QVariant &valor)
{
    Painel &p = m_paineis[s];
    if (!p.ds->Editing())
        return;
    p.cds->FieldByName(campo).SetValue(valor);
    // The value went to the data set and not through a control, so the bound controls have to be
    // told.
    p.ds->FieldChanged();
}

// Narrows the form to one section. Callers run Abilita(this) first, which enables the form as a
// whole; this method then switches the other two sections off again.
void TFrmInscDivida::entraEmEdicao(Secao s)
{
    m_edicao = s;
    for (int outra = 0; outra < 3; ++outra) {
        if (outra == s)
            continue;
        for (QWidget *w : m_paineis[outra].controles)
            w->setEnabled(false);
        m_paineis[outra].grava->setEnabled(false);
    }
    if (!m_tributaria)
        m_c.pesqLei->setEnabled(false); // the non-tax law button has no action
    BtnFechar->setEnabled(true);
    // This caption is also the state that BtnFecharClick tests, ampersand included, so the text
    // must be changed in both places together.
    BtnFechar->setText(QStringLiteral("Cancela&r"));
    // The first field to type in: entity, modality or, for an execution, taxpayer in the tax form
    // and protocol in the other. The casts give the nested choices one common type.
    QWidget *foco = s == Inscricao ? static_cast<QWidget *>(m_c.entidade)
                    : s == Baixa   ? static_cast<QWidget *>(m_c.modalidade)
                                   : static_cast<QWidget *>(m_tributaria ? m_c.contribuinte : m_c.numProt);
    // The write-off is tab 0 and the execution tab 1; an inscription edit also shows tab 0. The
    // page is brought up before one of its fields gets the focus.
    PageControl->setCurrentIndex(s == Execucao ? 1 : 0);
    foco->setFocus(Qt::OtherFocusReason);
}

// Puts the form back in browse mode; it changes controls and state but no data. Callers reload
// afterwards with reabre.
void TFrmInscDivida::voltaANavegar()
{
    // No section has this number, so Grava refuses to run for all three.
    m_edicao = -1;
    Desabilita(this);
    for (QLineEdit *codigo : {m_c.codInsc, m_c.codBaixa, m_c.codExec})
        codigo->setEnabled(false);
    // Enabled explicitly after the form has been disabled, so there is still a way to leave the
    // dialog.
    BtnFechar->setEnabled(true);
    BtnFechar->setText(QStringLiteral("Fecha&r"));
    m_saidas->Esquece();
}

// Starts a new row in a section. It needs an open table and no edit in progress, and otherwise
// returns without a message.
void TFrmInscDivida::Incluir(Secao s)
{
    Painel &p = m_paineis[s];
    if (!p.cds->Active() || EmEdicao())
        return;
    Abilita(this);
    try {
        p.ds->Append();
        // Ties the detail to the inscription last seen by filtraDetalhes. With none selected the
        // code is null, and the rules of verificacoesDoDono stop the save.
        if (s != Inscricao)
            p.cds->FieldByName(QStringLiteral("CODINSC")).SetValue(m_codInsc);
        else if (m_tributaria)
            p.cds->FieldByName(QStringLiteral("TIPO")).SetAsString(QStringLiteral("1"));
        // The presets were written straight to the data set, so the controls need a refresh to
        // show them.
        p.ds->FieldChanged();
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
    entraEmEdicao(s);
}

void TFrmInscDivida::Alterar(Secao s)
{
    Painel &p = m_paineis[s];
    // Tested before the empty check, so pressing the button during an edit brings up no message.
    if (EmEdicao())
        return;
    if (!p.cds->Active() || p.cds->IsEmpty()) {
        const QString nome = s == Inscricao ? QStringLiteral("Inscrição")
                             : s == Baixa   ? QStringLiteral("Baixas")
                                            : QStringLiteral("Execução");
        MessageService::show({QStringLiteral("Não existem registros de %1 para alterar!!!").arg(nome),
                              QStringLiteral("Informação"), MsgIcon::Information, mbOK, mrOk, {}, nullptr});
        return;
    }
    Abilita(this);
    try {
        p.ds->Edit();
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
    entraEmEdicao(s);
}

// Deletes the current row of a section after confirmation and writes the deletion at once.
// Deleting is refused during an edit, so the pending changes it may cancel are its own.
void TFrmInscDivida::Excluir(Secao s)
{
    Painel &p = m_paineis[s];
    const TextosExclusao t = textosExclusao(s, m_tributaria);
    if (EmEdicao())
        return;
    if (!p.cds->Active() || p.cds->IsEmpty()) {
        MessageService::show({t.vazio, QStringLiteral("Informação"), MsgIcon::Information, mbOK, mrOk, {}, nullptr});
        return;
    }
    // Anything but an explicit Yes keeps the row.
    if (MessageService::show({t.pergunta, QStringLiteral("Atenção"), MsgIcon::None, mbYes | mbNo, mrNo, {}, nullptr}) !=
        mrYes)
        return;
    bool gravou = false;
    try {
        // The row leaves the local data set first and the database when Grava runs. CancelUpdates
        // brings it back in both failure cases: an exception, which is reported and ends here, and
        // a false result, which goes on to the error text below.
        p.cds->Delete();
        gravou = DM->Grava(*p.cds);
    } catch (const std::exception &ex) {
        p.cds->CancelUpdates();
        p.ds->DataChanged();
        ErroNaoTratado(ex);
        return;
    }
    if (!gravou)
        p.cds->CancelUpdates();
    p.ds->DataChanged();
    // Another inscription is current now, or none, so the tabs and m_codInsc have to follow.
    if (s == Inscricao)
        filtraDetalhes();
    caixa(gravou ? t.sucesso : t.erro, gravou ? QStringLiteral("Informação") : QStringLiteral("Erro"),
          gravou ? MsgIcon::Information : MsgIcon::Error, this);
}

// Saves the section being edited: pending field exits, then the checks, then the write. On success
// the form returns to browsing and the tables are reloaded. On failure it stays in edit mode with
// the typed values, so the user can correct them or cancel.
void TFrmInscDivida::Grava(Secao s)
{
    if (m_edicao != s)
        return;
    Painel &p = m_paineis[s];
    // The exits of the field the press leaves run first.
    if (!m_saidas->Conclui() || !Verifica(m_verificacoes[s], this))
        return;
    bool gravou = false;
    try {
        // The tax form writes the owner from the inscription-code field.
        if (m_tributaria && s != Inscricao && p.ds->Editing())
            p.cds->FieldByName(QStringLiteral("CODINSC")).SetAsString(texto(m_c.codInsc));
        gravou = DM->Grava(*p.cds);
    } catch (const std::exception &ex) {
        // The failed save may already have posted the row locally and left the set browsing. It is
        // put back in edit, since escreve and the controls work on a row under edit. The branch
        // for a false result does the same.
        if (p.cds->State() == DataSetState::Browse && !p.cds->IsEmpty())
            p.ds->Edit();
        ErroNaoTratado(ex);
        return;
    }
    if (!gravou) {
        if (p.cds->State() == DataSetState::Browse && !p.cds->IsEmpty())
            p.ds->Edit();
        caixa(QStringLiteral("Erro ao Gravar o Regitro!!!"), QStringLiteral("Erro"), MsgIcon::Error, this);
        return;
    }
    // Read after the write, when a new row has its final key, and before the reload moves the
    // cursor. For a detail the value stays invalid, so reabre keeps the selected inscription.
    const QVariant inscricao = s == Inscricao ? CdsInsc.FieldByName(QStringLiteral("CODIGO")).Value() : QVariant();
    caixa(QStringLiteral("Registro Gravado com Sucesso!!!"), QStringLiteral("Informação"), MsgIcon::Information, this);
    voltaANavegar();
    try {
        reabre(inscricao);
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
}

// One button with two roles, told apart by its caption: while browsing it closes the dialog,
// during an edit it discards the changes and stays open.
void TFrmInscDivida::BtnFecharClick()
{
    if (BtnFechar->text() != QLatin1String("Cancela&r")) {
        QDialog::reject();
        return;
    }
    voltaANavegar();
    try {
        // Goes over all three tables, not just the edited one, and passes over those that never
        // opened.
        for (Painel &p : m_paineis) {
            if (!p.cds->Active())
                continue;
            // Cancel drops the row still being typed. Changes already posted, as after a failed
            // save, survive it and are dropped by CancelUpdates below.
            if (p.cds->State() != DataSetState::Browse)
                p.cds->Cancel();
            if (p.cds->ChangeCount() > 0)
                p.cds->CancelUpdates();
        }
        // Ends a transaction still open at this point, so the reload does not run inside it.
        if (TD::InTransaction())
            TD::Rollback();
        reabre({});
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
}

void TFrmInscDivida::closeEvent(QCloseEvent *e)
{
    // Closing the window during an edit counts as cancelling first. The button's handler takes its
    // cancel branch and does not close, so the event can go on to the base class.
    if (EmEdicao())
        BtnFecharClick();
    QDialog::closeEvent(e);
}

// Opens the revenue picker, from the button or after an unknown code was typed, and then refreshes
// the description.
void TFrmInscDivida::localizaReceita()
{
    try {
        TFrmLocReceita loc(this);
        // The list is limited by twin: codes starting with 1931 for tax debt and 1932 for non-tax
        // debt, both with tipo 'A'. A code typed by hand is tested just for being in RECTAB.
        loc.CdsLoc.SetCommandText(m_tributaria ? QStringLiteral("SELECT A.* FROM RECTAB A WHERE A.codrenumero like "
                                                                "'1931%' and tipo = 'A' ")
                                               : QStringLiteral("SELECT A.* FROM RECTAB A WHERE A.codrenumero like "
                                                                "'1932%' and tipo = 'A' "));
        loc.CdsLoc.Open();
        if (loc.exec() == QDialog::Accepted && loc.CdsLoc.Active() && !loc.CdsLoc.IsEmpty())
            escreve(Inscricao, QStringLiteral("CODRE"), loc.CdsLoc.FieldByName(QStringLiteral("CODRE")).Value());
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
    // Runs after a cancel or an error too, so the description matches the code that is in the
    // edit. After a choice it relies on escreve having refreshed that edit.
    descreveReceita();
    if (m_c.receita->isEnabled())
        m_c.receita->setFocus(Qt::OtherFocusReason);
}

void TFrmInscDivida::descreveReceita()
{
    // The row's revenue description follows its code, as the grid shows it.
    try {
        // Stays null when the code is blank or unknown, so the old description is cleared instead
        // of remaining beside the wrong code.
        QVariant nome;
        const QString codigo = texto(m_c.receita).trimmed();
        if (!codigo.isEmpty()) {
            QSqlQuery q = DM->Conexao.Exec(QStringLiteral("SELECT NOMRE FROM RECTAB WHERE CODRE = :CODIGO"),
                                           {{QStringLiteral("CODIGO"), codigo}});
            if (q.next())
                nome = q.value(0);
        }
        escreve(Inscricao, QStringLiteral("DESCRICAOREC"), nome);
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
}

// Lets the user choose a modality from the court table; called by the button and by the exit
// check. A cancelled choice leaves the field as it was.
void TFrmInscDivida::localizaModalidade()
{
    const QVariant v = EscolheNaTabelaZelbo(this, QStringLiteral("T.I. MODALIDADE BAIXA"), PathZelbo + kModalidade,
                                            QStringLiteral("MBDA_CODIGO"));
    if (v.isValid())
        escreve(Baixa, QStringLiteral("MODALIDADE"), v.toString());
    // The button may be pressed when the field is disabled, in which case the focus is not moved.
    if (m_c.modalidade->isEnabled())
        m_c.modalidade->setFocus(Qt::OtherFocusReason);
}

// Both twins search the same table, DESFOR, and differ in the title. The section tells where CODIF
// is written, while the edit to focus follows the twin, so callers must pass Execucao in the tax
// form and Inscricao in the other.
void TFrmInscDivida::localizaPessoa(Secao s)
{
    const QVariant v = EscolheNaPesquisa(this,
                                         m_tributaria ? QStringLiteral("Pesquisar Contribuintes")
                                                      : QStringLiteral("Pesquisar Fornecedores"),
                                         QStringLiteral("SELECT * FROM DESFOR ORDER BY CODIF"), QStringLiteral("CODIF"));
    if (v.isValid())
        escreve(s, QStringLiteral("CODIF"), v);
    QLineEdit *edit = m_tributaria ? m_c.contribuinte : m_c.devedor;
    if (edit->isEnabled())
        edit->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------
// The twins

namespace {

// The three panels of a twin and the controls both twins name alike.
template <typename Ui> TFrmInscDivida::Campos paineis(QWidget *dono, Ui &ui)
{
    TFrmInscDivida::Campos c;
    // The dialog is a temporary parent; montaSecao moves the detail panels to their tabs.
    c.inscricao = new QWidget(dono);
    c.baixa = new QWidget(dono);
    c.execucao = new QWidget(dono);
    // The controls exist once setupUi has run, so the pointers below must be taken after it.
    ui.inscricao.setupUi(c.inscricao);
    ui.baixa.setupUi(c.baixa);
    ui.execucao.setupUi(c.execucao);
    c.codInsc = ui.inscricao.CodInscr;
    c.pesqEnt = ui.inscricao.PesquisaEnt;
    c.data = ui.inscricao.DataInsc;
    c.receita = ui.inscricao.CodRec;
    c.pesqRec = ui.inscricao.PesquisaRec;
    c.codBaixa = ui.baixa.CodBaixa;
    c.pesqMod = ui.baixa.PesquisaMod;
    c.pesqLei = ui.baixa.PesquisaLei;
    c.dataBaixa = ui.baixa.DataBaixa;
    c.codExec = ui.execucao.CodExec;
    c.dataExec = ui.execucao.DataExec;
    c.situacao = ui.execucao.ComboSit;
    return c;
}

} // namespace

// The member names are fixed by the paineis template, which reads inscricao, baixa and execucao
// from both twins' structures.
struct TFrmInscDivTrib::Paineis {
    Ui::FrmInscDivTribInscricao inscricao;
    Ui::FrmInscDivTribBaixa baixa;
    Ui::FrmInscDivTribExecucao execucao;
};

// Builds the tax twin: the base class gets the flag first, then the panels are created, the
// controls with names of their own are added and Monta assembles the dialog.
TFrmInscDivTrib::TFrmInscDivTrib(QWidget *parent) : TFrmInscDivida(parent, true), m_ui(std::make_unique<Paineis>())
{
    setObjectName(QStringLiteral("FrmInscDivTrib"));
    Campos c = paineis(this, *m_ui);
    const auto &i = m_ui->inscricao;
    const auto &b = m_ui->baixa;
    const auto &e = m_ui->execucao;
    // Process, description and debtor are not assigned, as the tax form has no such controls. This
    // is why ligaCampos tests for null and why the methods ask m_tributaria before they use them.
    c.entidade = i.DBEdit4;
    c.ano = i.AnoRef;
    c.descricaoReceita = i.LabelReceita;
    c.tipo = i.ComboTipo;
    c.valor = i.DBEdit3;
    c.modalidade = b.DBEdit5;
    c.principal = b.DBEdit6;
    c.encargos = b.DBEdit7;
    c.lei = b.DBEdit8;
    c.anoLei = b.DBEdit10;
    c.motivo = b.DBEdit9;
    c.contribuinte = e.DBEdit11;
    c.pesqCont = e.PesquisaCont;
    c.valorExec = e.DBEdit12;
    c.numProt = e.DBEdit13;
    // Must stay last: Monta copies the structure, so a control assigned afterwards would not be
    // bound.
    Monta(c);
}

// Defined here because deleting the panels needs the complete Paineis. The widgets themselves
// belong to the dialog.
TFrmInscDivTrib::~TFrmInscDivTrib() = default;

struct TFrmInscDivNTrib::Paineis {
    Ui::FrmInscDivNTribInscricao inscricao;
    Ui::FrmInscDivNTribBaixa baixa;
    Ui::FrmInscDivNTribExecucao execucao;
};

// Builds the non-tax twin in the same order, with the flag false.
TFrmInscDivNTrib::TFrmInscDivNTrib(QWidget *parent) : TFrmInscDivida(parent, false), m_ui(std::make_unique<Paineis>())
{
    setObjectName(QStringLiteral("FrmInscDivNTrib"));
    Campos c = paineis(this, *m_ui);
    const auto &i = m_ui->inscricao;
    const auto &b = m_ui->baixa;
    const auto &e = m_ui->execucao;
    // This twin brings process, description and debtor, and has no type combo, revenue label or
    // taxpayer, so the person is looked up on the inscription and not on the execution.
    c.entidade = i.CodEmp;
    c.ano = i.AnoREF;
    c.valor = i.Valor;
    c.processo = i.Processo;
    c.descricao = i.Descricao;
    c.devedor = i.Devedor;
    c.pesqDev = i.PesquisaDev;
    c.modalidade = b.Modalidade;
    c.principal = b.ValorPrincipal;
    c.encargos = b.ValorEncargo;
    c.lei = b.Lei;
    c.anoLei = b.AnoLei;
    c.motivo = b.Motivo;
    c.valorExec = e.ValorExec;
    c.numProt = e.NumProt;
    Monta(c);
}

TFrmInscDivNTrib::~TFrmInscDivNTrib() = default;
