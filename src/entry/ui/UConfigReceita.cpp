/*
 * Runs a three-tab dialog where deduction headings get a court code and negative receipts get the
 * number of the receipt they cancel, each picked in a search dialog. Showing it opens three data
 * sets; F3, Delete and F4 change the current row of a set, and Confirmar passes all three sets to
 * GravaJuntos in a single call. The search dialogs hand back no value: after an accepted exec the
 * caller reads the current row of their data set, so that set must still be alive. Closing rolls
 * back a transaction left open.
 */
#include "entry/ui/UConfigReceita.h"

#include "app/BaseDados.h"
#include "app/Caminho.h"
#include "app/Funcoes.h"
#include "app/PastaZelbo.h"
#include "app/ui/FuncoesForm.h"
#include "entry/ui/GradesRevisao.h"
#include "entry/ui/UEntrada.h"
#include "platform/FileFinder.h"
#include "platform/MessageService.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The key handlers work on the current record of the data set, so the grids select one whole row
// at a time.
QTableView *grade(QWidget *dono, const QString &nome, DataSource *ds, const QList<DataSetColumn> &colunas)
{
    QTableView *g = CriaGrade(dono, nome, new DataSetModel(ds), colunas);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    return g;
}

// A column is read-only unless asked otherwise, and an editable one gets the green background. For
// example, coluna("VAREC", "Valor", 110, false, 2) is read-only with decimals 2, while columns
// that name no decimals keep -1. Titles are read as UTF-8 because they carry accents.
DataSetColumn coluna(const char *campo, const char *titulo, int largura, bool editavel = false, int decimais = -1)
{
    DataSetColumn c(QString::fromLatin1(campo), QString::fromUtf8(titulo), largura);
    c.readOnly = !editavel;
    c.decimals = decimais;
    if (editavel)
        c.background = CorVerdeDinheiro;
    return c;
}

void caixa(const QString &texto, const QString &titulo, MsgIcon icone, QWidget *dono)
{
    MessageService::show({texto, titulo, icone, mbOK, mrOk, {}, dono});
}

} // namespace

// ---------------------------------------------------------------------------
// Court revenue codes (ESPECIFICACAO_RECEITA)

TFrmPesqReceitasQZV::TFrmPesqReceitasQZV(QWidget *parent)
    : TFrmLocBase(parent), CdsReceitaQZV(QStringLiteral("CdsReceitaQZV"))
{
    setObjectName(QStringLiteral("FrmPesqReceitasQZV"));
    setWindowTitle(QStringLiteral("Pesquisar Receitas QZV"));
    // This set has no connection, unlike the others here: its rows come from the XML file loaded
    // in FormShow, so it is still closed when the grid is built on it.
    Monta(&CdsReceitaQZV, QStringLiteral("Selecione uma Rúbricas de Receita do QZV."),
          {DataSetColumn(QStringLiteral("ESPRC_CODIGO"), QStringLiteral("Código"), 130),
           DataSetColumn(QStringLiteral("ESPRC_DESCRICAO"), QStringLiteral("Descrição"), 400),
           DataSetColumn(QStringLiteral("ESPRC_TIPO_CONTA"), QStringLiteral("Tipo"), 40)});
    EdtPesquisa = new QLineEdit(this);
    EdtPesquisa->setObjectName(QStringLiteral("EdtPesquisa"));
    Corpo->addWidget(EdtPesquisa);
    ConfirmaComEnter(QStringLiteral("Selecione a grade e tecle: ESC - Sair / ENTER ou DUPLO CLICK - Transferir."));
    LigaBusca(EdtPesquisa);
    connect(EdtPesquisa, &QLineEdit::textChanged, this, &TFrmPesqReceitasQZV::Pesquisa);
}

TFrmPesqReceitasQZV::~TFrmPesqReceitasQZV() = default;

void TFrmPesqReceitasQZV::FormShow()
{
    // A failed load is reported and the dialog still opens, which is why Pesquisa, accept and the
    // caller test Active() before they touch the set.
    try {
        PathZelbo = VerSeTemProgZelbo();
        CdsReceitaQZV.LoadFromFile(FileFinder::resolve(NativePath(PathZelbo + QStringLiteral("ESPECIFICACAO_RECEITA.XML"))));
        // With the rows in code order, First() in Pesquisa lands on the lowest matching code.
        CdsReceitaQZV.SetIndexFieldNames(QStringLiteral("ESPRC_CODIGO"));
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
    // setText signals only a real change of text. With an empty CodigoPesquisa the box stays as it
    // was and no signal comes, so Pesquisa is also called directly to place the set on its first
    // row and refresh the grid.
    EdtPesquisa->setText(CodigoPesquisa);
    Pesquisa();
    TFrmLocBase::FormShow();
    EdtPesquisa->setFocus();
}

// Runs on each change of the search text. With FiltroRecDeduz "9.7", typing "1.1" still lists the
// code 1.1.2, because a match in the code ignores the prefix; a row found only by its description
// is listed only if its code starts with 9.7.
void TFrmPesqReceitasQZV::Pesquisa()
{
    if (!CdsReceitaQZV.Active())
        return;
    // A code that contains the text, or a description that contains it
    // within the deduction codes. The text is compared here, never put into
    // a filter expression.
    const QString texto = EdtPesquisa->text();
    // The old filter is switched off before it is replaced, and stays off when the box is empty,
    // so that all rows are listed.
    CdsReceitaQZV.SetFiltered(false);
    if (!texto.isEmpty()) {
        // The column positions are looked up once, outside the filter, which then reads each
        // record by index.
        const int codigo = CdsReceitaQZV.FieldIndex(QStringLiteral("ESPRC_CODIGO"));
        const int descricao = CdsReceitaQZV.FieldIndex(QStringLiteral("ESPRC_DESCRICAO"));
        // A local copy, so that the filter captures the text itself. Naming the member inside the
        // lambda would capture this instead, and the filter is kept by the set after this call
        // returns.
        const QString prefixo = FiltroRecDeduz;
        CdsReceitaQZV.SetFilter([=](const RecordView &r) {
            const QString c = r.text(codigo);
            return c.contains(texto, Qt::CaseInsensitive) ||
                   (r.text(descricao).contains(texto, Qt::CaseInsensitive) &&
                    (prefixo.isEmpty() || c.startsWith(prefixo)));
        });
        CdsReceitaQZV.SetFiltered(true);
    }
    // The row that was current may no longer pass the filter, so the selection goes back to the
    // first match before the source is told of the change.
    CdsReceitaQZV.First();
    Ds->DataChanged();
}

// Returning without the base call keeps the dialog open when the row has no account type. A closed
// or empty set is let through to the base, so the caller must test for that before it reads a
// code.
void TFrmPesqReceitasQZV::accept()
{
    if (CdsReceitaQZV.Active() && !CdsReceitaQZV.IsEmpty() &&
        Empty(CdsReceitaQZV.FieldByName(QStringLiteral("ESPRC_TIPO_CONTA")).AsString())) {
        MensagemSimples(QStringLiteral("Somente Selecione Contas Analíticas. Processo Cancelado!"));
        return;
    }
    TFrmLocBase::accept();
}

// ---------------------------------------------------------------------------
// Receipts of the year

TFrmPesqArrecadacao::TFrmPesqArrecadacao(QWidget *parent)
    : TFrmLocBase(parent), CdsArrecadacao(QStringLiteral("CdsArrecadacao"), &DM->Conexao)
{
    setObjectName(QStringLiteral("FrmPesqArrecadacao"));
    setWindowTitle(QStringLiteral("Pesquisar Arrecadação"));
    // No column of DESCON is selected; its inner join leaves out receipts whose account has no row
    // there. The year comes from the first row of CADCLI, not from the computer's clock. Receipts
    // come in order of amount, then date.
    CdsArrecadacao.SetCommandText(QStringLiteral(
        "SELECT A.NLANC, A.CONTA, A.VAREC, A.DTLAN AS DTREC, A.HISTO FROM RECEIT A "
        "JOIN RECDIS B ON B.FICHA = A.FICHA JOIN DESCON C ON C.CONTA = A.CONTA "
        "WHERE A.VAREC > 0 AND B.EXTRA = 'N' AND EXTRACT(YEAR FROM A.DTLAN) = (SELECT FIRST 1 MEXER FROM CADCLI) "
        "ORDER BY A.VAREC, A.DTLAN"));
    Monta(&CdsArrecadacao, QStringLiteral("Receitas Realizadas"),
          {coluna("NLANC", "Nº Lançto", 70), coluna("CONTA", "Conta", 60), coluna("VAREC", "Valor", 110, false, 2),
           coluna("DTREC", "Data", 90), coluna("HISTO", "Histórico", 300)});
}

TFrmPesqArrecadacao::~TFrmPesqArrecadacao() = default;

void TFrmPesqArrecadacao::FormShow()
{
    // Opens the set only if it is closed, so a second show keeps the rows already read. A failed
    // query is reported and leaves the list without data.
    try {
        if (!CdsArrecadacao.Active())
            CdsArrecadacao.Open();
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
    TFrmLocBase::FormShow();
}

// ---------------------------------------------------------------------------
// The dialog

TFrmConfigReceita::TFrmConfigReceita(QWidget *parent)
    : QDialog(parent), CdsConfigRec(QStringLiteral("CdsConfigRec"), &DM->Conexao),
      CdsRecTodas(QStringLiteral("CdsRecTodas"), &DM->Conexao), CdsRecAnu(QStringLiteral("CdsRecAnu"), &DM->Conexao)
{
    setObjectName(QStringLiteral("FrmConfigReceita"));
    setWindowTitle(QStringLiteral("Configurar Rúbricas de Receita do Sistema"));
    resize(900, 600);

    // The LEFT JOIN keeps a heading whose code is missing from RECTAB, with an empty description,
    // so that it can still be given a court code.
    CdsConfigRec.SetCommandText(QStringLiteral("SELECT D.COD_QZV, D.CODRE, D.FICHA, R.NOMRE FROM RECORC_DEDUCOES D "
                                               "LEFT JOIN RECTAB R ON R.CODRE = D.CODRE ORDER BY D.CODRE"));
    CdsConfigRec.SetUpdateTable(QStringLiteral("RECORC_DEDUCOES"));
    CdsConfigRec.SetKeyFields(QStringLiteral("FICHA;CODRE"));
    // COD_QZV is the only column of the query left to write. NOMRE belongs to the joined RECTAB,
    // so an update of RECORC_DEDUCOES could not include it.
    CdsConfigRec.SetReadOnlyFields({QStringLiteral("CODRE"), QStringLiteral("FICHA"), QStringLiteral("NOMRE")});

    // Builds the ten level columns as "T.N1, T.N2" up to "T.N10", which take the place of %1 in
    // the query. The read-only list and the grid columns repeat the same range, so the three loops
    // must change together.
    QStringList niveis;
    for (int n = 1; n <= 10; ++n)
        niveis << QStringLiteral("T.N%1").arg(n);
    CdsRecTodas.SetCommandText(QStringLiteral("SELECT T.CODRE_ORIGEM, T.CODRE, T.NOMRE, T.VALIDO, T.TIPO, %1 "
                                              "FROM RECTAB T ORDER BY T.CODRE")
                                   .arg(niveis.join(QStringLiteral(", "))));
    CdsRecTodas.SetUpdateTable(QStringLiteral("RECTAB"));
    CdsRecTodas.SetKeyFields(QStringLiteral("CODRE"));
    QStringList todas = {QStringLiteral("CODRE_ORIGEM"), QStringLiteral("CODRE"), QStringLiteral("NOMRE"),
                         QStringLiteral("VALIDO"), QStringLiteral("TIPO")};
    for (int n = 1; n <= 10; ++n)
        todas << QStringLiteral("N%1").arg(n);
    // Every column of the query is read-only, so this tab is for viewing, although Confirmar
    // passes the set to GravaJuntos with the others.
    CdsRecTodas.SetReadOnlyFields(todas);

    // Negative budgetary receipts whose revenue code does not start with 9.
    CdsRecAnu.SetCommandText(QStringLiteral(
        "SELECT A.NLANC, A.FICHA, A.DTLAN AS DTREC, A.CONTA, A.HISTO, A.VAREC, A.NLANC_ANULA FROM RECEIT A "
        "JOIN RECDIS B ON B.FICHA = A.FICHA JOIN DESCON C ON C.CONTA = A.CONTA "
        "WHERE B.CODRE NOT LIKE '9%' AND A.VAREC < 0 AND B.EXTRA = 'N' ORDER BY A.NLANC"));
    CdsRecAnu.SetUpdateTable(QStringLiteral("RECEIT"));
    CdsRecAnu.SetKeyFields(QStringLiteral("NLANC"));
    // Leaves NLANC_ANULA as the only column to write, with NLANC telling which receipt the update
    // is for. DTREC is merely an alias of DTLAN, not a column of RECEIT to be updated.
    CdsRecAnu.SetReadOnlyFields({QStringLiteral("NLANC"), QStringLiteral("FICHA"), QStringLiteral("DTREC"),
                                 QStringLiteral("CONTA"), QStringLiteral("HISTO"), QStringLiteral("VAREC")});

    // The sources are owned by the dialog and must exist before the tabs, because grade() builds
    // each grid's model on one of them.
    DsConfigRec = new DataSource(&CdsConfigRec, this);
    DsRecTodas = new DataSource(&CdsRecTodas, this);
    DsRecAnu = new DataSource(&CdsRecAnu, this);

    auto *layout = new QVBoxLayout(this);
    PageGeral = new QTabWidget(this);
    PageGeral->setObjectName(QStringLiteral("PageGeral"));
    layout->addWidget(PageGeral, 1);

    auto *aba0 = new QWidget;
    auto *l0 = new QVBoxLayout(aba0);
    LabReceitas = new QLabel(aba0);
    LabReceitas->setObjectName(QStringLiteral("LabReceitas"));
    l0->addWidget(LabReceitas);
    // Green like an editable column but left read-only: the code is changed with F3 and Delete,
    // not typed, so it must come from the court's list or be blank.
    DataSetColumn codQzv = coluna("COD_QZV", "Receita do Zelbo", 140);
    codQzv.background = CorVerdeDinheiro;
    DbgFichas = grade(aba0, QStringLiteral("DbgFichas"), DsConfigRec,
                      {codQzv, coluna("CODRE", "Receita do ZUNT", 140),
                       coluna("NOMRE", "Descrição da Conta no Sistema", 380), coluna("FICHA", "FICHA", 60)});
    DbgFichas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l0->addWidget(DbgFichas, 1);
    PageGeral->addTab(aba0, QStringLiteral("Deduções"));

    auto *aba1 = new QWidget;
    auto *l1 = new QVBoxLayout(aba1);
    l1->addWidget(new QLabel(QStringLiteral("Configurar Rúbricas de Receitas Inválidas para o Zelbo"), aba1));
    l1->addWidget(new QLabel(
        QStringLiteral("Utilizada somente para conferencia dos Niveis das Receitas e sua validade."), aba1));
    QList<DataSetColumn> colTodas = {coluna("CODRE_ORIGEM", "Receita do Zelbo", 140),
                                     coluna("CODRE", "Receita do ZUNT", 140), coluna("NOMRE", "Descrição", 300),
                                     coluna("VALIDO", "Válido", 50)};
    for (int n = 1; n <= 10; ++n)
        colTodas << DataSetColumn(QStringLiteral("N%1").arg(n), QStringLiteral("N%1").arg(n), 110);
    GridTodas = grade(aba1, QStringLiteral("GridTodas"), DsRecTodas, colTodas);
    GridTodas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l1->addWidget(GridTodas, 1);
    PageGeral->addTab(aba1, QStringLiteral("Todas as Receitas"));

    auto *aba2 = new QWidget;
    auto *l2 = new QVBoxLayout(aba2);
    l2->addWidget(new QLabel(
        QStringLiteral("Configurar Lançamentos de Receitas sem Referencia na Anulação e Desconto"), aba2));
    // NLANC_ANULA is the one column of the three grids created as editable. F4 fills the same
    // field from the search dialog.
    GridAnula = grade(aba2, QStringLiteral("GridAnula"), DsRecAnu,
                      {coluna("NLANC", "Nº Lançto Rec.", 90), coluna("FICHA", "Ficha", 60),
                       coluna("DTREC", "Data Receita", 90), coluna("CONTA", "Conta", 60),
                       coluna("HISTO", "Descrição", 300), coluna("VAREC", "Valor", 110, false, 2),
                       coluna("NLANC_ANULA", "Nº Lançto Rec. Anulada", 130, true)});
    l2->addWidget(GridAnula, 1);
    PageGeral->addTab(aba2, QStringLiteral("Receitas de Anulação e Desconto"));

    LabAjuda = new QLabel(this);
    LabAjuda->setObjectName(QStringLiteral("LabAjuda"));
    layout->addWidget(LabAjuda);
    const QList<QPushButton *> botoes = LinhaDeBotoes(
        this, layout, {{QStringLiteral("BtnConfirma"), QStringLiteral("Confirmar")}, {QStringLiteral("BtnFechar"), QStringLiteral("Fechar")}});
    BtnConfirma = botoes.at(0);
    BtnFechar = botoes.at(1);

    connect(BtnConfirma, &QPushButton::clicked, this, &TFrmConfigReceita::BtnConfirmaClick);
    connect(BtnFechar, &QPushButton::clicked, this, &TFrmConfigReceita::BtnFecharClick);
    // Connected only now because mostraAjuda writes to LabAjuda, which did not exist while the
    // tabs were being added. The first help text therefore needs the direct call below.
    connect(PageGeral, &QTabWidget::currentChanged, this, &TFrmConfigReceita::mostraAjuda);
    // The filter sees a key before the grid does. GridTodas gets none, as it has no key of its
    // own.
    DbgFichas->installEventFilter(this);
    GridAnula->installEventFilter(this);
    mostraAjuda(0);
}

TFrmConfigReceita::~TFrmConfigReceita() = default;

void TFrmConfigReceita::mostraAjuda(int aba)
{
    LabAjuda->setText(aba == 0 ? QStringLiteral("F3 - Pesquisa uma Conta de Receita do QZV.\n"
                                                "DELETE - Apaga o Código da Receita do QZV selecionada.")
                               : QStringLiteral("F4 - Pesquisa uma Receita Realizada."));
}

// An exception from Open leaves before the source is told, and goes up through FormShow.
void TFrmConfigReceita::abre(SqlClientDataSet &ds, DataSource *src)
{
    ds.Open();
    src->DataChanged();
}

bool TFrmConfigReceita::FormShow()
{
    PathZelbo = VerSeTemProgZelbo();
    PageGeral->setCurrentIndex(0);
    abre(CdsRecAnu, DsRecAnu);
    abre(CdsRecTodas, DsRecTodas);
    // The lowest CODRE supplies the prefix for the whole dialog. If its CODRE_REF is 97210000,
    // RECEITAS becomes "97" and the label reads "(97xx)". No row, or a null reference, gives an
    // empty text and ends the show with false.
    QSqlQuery q = DM->Conexao.Exec(
        QStringLiteral("SELECT FIRST 1 SUBSTRING(CODRE_REF FROM 1 FOR 2) FROM RECORC_DEDUCOES ORDER BY CODRE"));
    RECEITAS = q.next() ? q.value(0).toString() : QString();
    if (Empty(RECEITAS)) {
        MensagemSimples(QStringLiteral("Receitas de Dedução não configurada no Orçamento."));
        return false;
    }
    LabReceitas->setText(QStringLiteral("  Configurar Rúbricas de Receitas de Dedução (") + RECEITAS +
                         QStringLiteral("xx)"));
    // Opened last, once it is known that the budget has deduction headings; when there are none
    // this set stays closed.
    abre(CdsConfigRec, DsConfigRec);
    return true;
}

void TFrmConfigReceita::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Stays true when FormShow is not run on a later show. The lambda writes to this local by
    // reference, so it has to run before this method returns.
    bool segue = true;
    PrimeiraExibicao(e, m_mostrado, [this, &segue] { segue = FormShow(); });
    // Under exec, a dialog is shown before its event loop starts, so rejecting it here would come
    // too early to end that loop. The zero timer puts the reject off until events are being
    // processed.
    if (!segue)
        QTimer::singleShot(0, this, &QDialog::reject);
}

// Returning true consumes the key, so the grid does not act on it as well; everything else goes on
// to the base class.
bool TFrmConfigReceita::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(e)->key();
        // Each key acts in its own grid only.
        if (o == DbgFichas && tecla == Qt::Key_F3) {
            PesquisaReceita();
            return true;
        }
        if (o == DbgFichas && tecla == Qt::Key_Delete) {
            ApagaReceita();
            return true;
        }
        if (o == GridAnula && tecla == Qt::Key_F4) {
            PesquisaArrecadacao();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TFrmConfigReceita::PesquisaReceita()
{
    if (!CdsConfigRec.Active() || CdsConfigRec.IsEmpty())
        return;
    try {
        // The search dialog lives on the stack together with its data set, so the chosen row must
        // be read before this block ends. Cancelling leaves the heading as it was.
        TFrmPesqReceitasQZV p(this);
        p.FiltroRecDeduz = QStringLiteral("9.7");
        // Puts a 9 in place of the first character and keeps the next seven. If AchaCODRE returns
        // "1.7.1.8.01", mid(1, 7) is ".7.1.8." and the search opens with "9.7.1.8.", which lists
        // the codes containing it. A shorter code simply gives a shorter text.
        p.CodigoPesquisa =
            QStringLiteral("9") + AchaCODRE(CdsConfigRec.FieldByName(QStringLiteral("CODRE")).AsString()).mid(1, 7);
        if (p.exec() == QDialog::Accepted && p.CdsReceitaQZV.Active() && !p.CdsReceitaQZV.IsEmpty()) {
            // Edit and Post change the row in the set; writing it to the database is left to
            // Confirmar. The code goes through FormataCODRE first, so it is not stored as the XML
            // file writes it.
            DsConfigRec->Edit();
            CdsConfigRec.FieldByName(QStringLiteral("COD_QZV"))
                .SetAsString(FormataCODRE(p.CdsReceitaQZV.FieldByName(QStringLiteral("ESPRC_CODIGO")).AsString()));
            DsConfigRec->Post();
        }
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
}

// Clears the court code and keeps the heading itself. A row whose code is already blank is
// skipped, so pressing Delete there makes no change to save.
void TFrmConfigReceita::ApagaReceita()
{
    if (!CdsConfigRec.Active() || CdsConfigRec.IsEmpty() ||
        Empty(CdsConfigRec.FieldByName(QStringLiteral("COD_QZV")).AsString()))
        return;
    try {
        DsConfigRec->Edit();
        CdsConfigRec.FieldByName(QStringLiteral("COD_QZV")).SetAsString(QString());
        DsConfigRec->Post();
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
}

void TFrmConfigReceita::PesquisaArrecadacao()
{
    if (!CdsRecAnu.Active() || CdsRecAnu.IsEmpty())
        return;
    try {
        TFrmPesqArrecadacao p(this);
        if (p.exec() == QDialog::Accepted && p.CdsArrecadacao.Active() && !p.CdsArrecadacao.IsEmpty()) {
            // The number is passed on as a value, without a detour through text. Only the current
            // negative receipt is changed, and the chosen receipt is not touched.
            DsRecAnu->Edit();
            CdsRecAnu.FieldByName(QStringLiteral("NLANC_ANULA"))
                .SetValue(p.CdsArrecadacao.FieldByName(QStringLiteral("NLANC")).Value());
            DsRecAnu->Post();
        }
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
}

void TFrmConfigReceita::BtnConfirmaClick()
{
    // Failure is the starting value and also the result of an exception, so success is reported
    // only when GravaJuntos returns it.
    ResultadoGravacao r = ResultadoGravacao::Falhou;
    try {
        r = GravaJuntos({&CdsRecTodas, &CdsConfigRec, &CdsRecAnu}, -1);
    } catch (const std::exception &) {
        r = ResultadoGravacao::Falhou;
    }
    // The grids are refreshed whatever the outcome, and before the message box, so they already
    // show the state of the sets while the message is read.
    for (DataSource *d : {DsRecTodas, DsConfigRec, DsRecAnu})
        d->DataChanged();
    switch (r) {
    case ResultadoGravacao::NadaASalvar:
        caixa(QStringLiteral("Nenhum registro a ser salvo!"), QString(), MsgIcon::Warning, this);
        break;
    case ResultadoGravacao::Falhou:
        caixa(QStringLiteral("Erro ao Gravar o Registro!\n\nObs.: Verifique a trava do Diário. Pode ser ela o bloqueio "
                             "da gravação!"),
              QStringLiteral("Erro"), MsgIcon::Error, this);
        break;
    case ResultadoGravacao::Salvo:
        caixa(QStringLiteral("Salvo com sucesso!"), QString(), MsgIcon::Information, this);
        break;
    }
}

void TFrmConfigReceita::BtnFecharClick() { close(); }

// Changes that were not confirmed go away with the data sets. DM is tested first because the
// dialog may close when the data module no longer exists, and the rollback is made only if a
// transaction is open.
void TFrmConfigReceita::closeEvent(QCloseEvent *e)
{
    QDialog::closeEvent(e);
    if (DM && TD::InTransaction())
        TD::Rollback();
}
