/*
 * Builds, lists and edits the executed percentages of the plan's actions, kept in one XML packet.
 * Choosing a period loads the whole file into CdsPPAExec and filters it to the entity and period;
 * when nothing is left, the rows are built from the plan tables, saved and loaded again. Editing,
 * deleting and building all end in grava(), which writes every row, hidden ones included. The
 * window is either browsing or editing, and BtnConfirma's enabled state tells which.
 */
#include "entry/ui/UPPAExecucao.h"

#include "app/BaseDados.h"
#include "app/Caminho.h"
#include "app/Funcoes.h"
#include "app/ui/FuncoesForm.h"
#include "app/ui/ULocEmpresa.h"
#include "entry/ConsultasEntrada.h"
#include "entry/ui/UEntrada.h"
#include "entry/ui/ui_UPPAExecucao.h"
#include "platform/DataSource.h"
#include "platform/Exceptions.h"
#include "platform/FileFinder.h"
#include "platform/ui/DataBinding.h"
#include "platform/ui/DataSetModel.h"

#include <QDate>
#include <QFile>
#include <QSqlQuery>

namespace {

const QString kNomeArquivo = QStringLiteral("PPAExecucao.XML");

// The plan actions of an entity in force on the reference date, with the
// value and goal of the fiscal year: the plan year whose offset from the
// plan's first year is the fiscal year; 0 for actions only included ('IN')
// and for plans that do not reach the year.
const QString kConstroi = QStringLiteral(R"(
SELECT X.EMPRESA, X.FUNCAO, X.SUBFUNCAO, X.PROGRAMA, X.PROJATIV, X.PPA_EXERCICIO,
       SUM(X.PPA_VALOR) AS PPA_VALOR, SUM(X.PPA_META) AS PPA_META
  FROM (SELECT A.EMPRESA, A.FUNCAO, A.SUBFUNCAO, B.PROGRAMA, A.PROJATIV, A.TIPO_LANC, C.ANOINI,
               (SELECT MEXER FROM CADCLI) AS PPA_EXERCICIO,
               CASE WHEN A.TIPO_LANC <> 'NV' THEN 0
                    WHEN CAST(C.ANOINI AS INTEGER) + 0 = (SELECT CAST(MEXER AS INTEGER) FROM CADCLI) THEN SUM(A.ANO1)
                    WHEN CAST(C.ANOINI AS INTEGER) + 1 = (SELECT CAST(MEXER AS INTEGER) FROM CADCLI) THEN SUM(A.ANO2)
                    WHEN CAST(C.ANOINI AS INTEGER) + 2 = (SELECT CAST(MEXER AS INTEGER) FROM CADCLI) THEN SUM(A.ANO3)
                    WHEN CAST(C.ANOINI AS INTEGER) + 3 = (SELECT CAST(MEXER AS INTEGER) FROM CADCLI) THEN SUM(A.ANO4)
                    ELSE 0 END AS PPA_VALOR,
               CASE WHEN A.TIPO_LANC <> 'NV' THEN 0
                    WHEN CAST(C.ANOINI AS INTEGER) + 0 = (SELECT CAST(MEXER AS INTEGER) FROM CADCLI) THEN SUM(A.META1)
                    WHEN CAST(C.ANOINI AS INTEGER) + 1 = (SELECT CAST(MEXER AS INTEGER) FROM CADCLI) THEN SUM(A.META2)
                    WHEN CAST(C.ANOINI AS INTEGER) + 2 = (SELECT CAST(MEXER AS INTEGER) FROM CADCLI) THEN SUM(A.META3)
                    WHEN CAST(C.ANOINI AS INTEGER) + 3 = (SELECT CAST(MEXER AS INTEGER) FROM CADCLI) THEN SUM(A.META4)
                    ELSE 0 END AS PPA_META
          FROM PPA_ACOES A
         INNER JOIN PPA_PROGRAMA B ON B.CODPROG = A.CODPROG
         INNER JOIN PPA_CADASTRO C ON C.CODLEI = A.CODLEI
         WHERE B.PPA = 'S'
           AND C.DTLEI <= :REFERENCIA
           AND A.TIPO_LANC IN ('IN', 'NV')
           AND A.EMPRESA = :EMPRESA
         GROUP BY A.EMPRESA, A.FUNCAO, A.SUBFUNCAO, B.PROGRAMA, A.PROJATIV, A.TIPO_LANC, C.ANOINI) X
 GROUP BY X.EMPRESA, X.FUNCAO, X.SUBFUNCAO, X.PROGRAMA, X.PROJATIV, X.PPA_EXERCICIO
 ORDER BY X.EMPRESA, X.FUNCAO, X.SUBFUNCAO, X.PROGRAMA)");

// The fields that identify a row, in sort order. The list serves twice: as the index of the loaded
// dataset and as the first seven columns of the grid.
const char *const kChave = "Empresa;FN_Codigo;SFN_Codigo;PRG_Codigo;PRAT_Numero;PPA_Exercicio;PPA_Competencia";

// The order of the fields matters, because constroiPeriodo() appends its rows by position: six
// values from the query, the period, the value, the goal and the two percentages. A field added or
// moved here must be matched there.
void defineCampos(ClientDataSet &ds)
{
    ds.AddField(QStringLiteral("Empresa"), FieldType::Integer);
    ds.AddField(QStringLiteral("FN_Codigo"), FieldType::String, 2, true);
    ds.AddField(QStringLiteral("SFN_Codigo"), FieldType::String, 3, true);
    ds.AddField(QStringLiteral("PRG_Codigo"), FieldType::String, 4, true);
    ds.AddField(QStringLiteral("PRAT_Numero"), FieldType::String, 5, true);
    ds.AddField(QStringLiteral("PPA_Exercicio"), FieldType::String, 4, true);
    ds.AddField(QStringLiteral("PPA_Competencia"), FieldType::String, 2, true);
    ds.AddField(QStringLiteral("PPA_VALOR"), FieldType::Float);
    ds.AddField(QStringLiteral("PPA_META"), FieldType::Float);
    ds.AddField(QStringLiteral("PPAEX_PercMetaFinanceira"), FieldType::Float);
    ds.AddField(QStringLiteral("PPAEX_PercMetaFisica"), FieldType::Float);
}

} // namespace

TFrmPPAExecucao::TFrmPPAExecucao(QWidget *parent)
    : QDialog(parent), CdsPPAExec(QStringLiteral("CdsPPAExec")), m_ui(std::make_unique<Ui::TFrmPPAExecucao>())
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("FrmPPAExecucao"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Ui::TFrmPPAExecucao &c = *m_ui;
    c.ComboPERI->setCurrentIndex(-1);

    Ds = new DataSource(&CdsPPAExec, this);
    Modelo = new DataSetModel(Ds, this);
    const QList<std::pair<QLineEdit *, QString>> campos = {
        {c.DBEdit1, QStringLiteral("FN_Codigo")},     {c.DBEdit2, QStringLiteral("SFN_Codigo")},
        {c.DBEdit3, QStringLiteral("PRG_Codigo")},    {c.DBEdit4, QStringLiteral("PRAT_Numero")},
        {c.DBEdit5, QStringLiteral("PPA_VALOR")},     {c.DBEdit6, QStringLiteral("PPA_META")},
        {c.DBEdit7, QStringLiteral("PPAEX_PercMetaFinanceira")},
        {c.DBEdit8, QStringLiteral("PPAEX_PercMetaFisica")}};
    for (const auto &[edit, campo] : campos)
        DataBinding::Bind(edit, Ds, campo);

    // The key columns on money green.
    QList<DataSetColumn> grade;
    for (const QString &campo : QString::fromLatin1(kChave).split(QLatin1Char(';'))) {
        DataSetColumn col(campo, campo, 80);
        col.background = CorVerdeDinheiro;
        grade << col;
    }
    for (const char *campo : {"PPA_VALOR", "PPA_META", "PPAEX_PercMetaFinanceira", "PPAEX_PercMetaFisica"}) {
        DataSetColumn col{QString::fromLatin1(campo), QString::fromLatin1(campo), 150};
        col.decimals = 2;
        grade << col;
    }
    Modelo->SetColumns(grade);
    Modelo->AttachView(c.DBGrid1);
    Modelo->FitColumns();
    MostraLinhas(c.DBGrid1);
    PintaGrade(c.DBGrid1, Modelo);

    // Index -1 is a cleared combo, not a choice, and must not load anything.
    connect(c.ComboPERI, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            ComboPERIChange();
    });
    connect(c.BtnAltera, &QPushButton::clicked, this, &TFrmPPAExecucao::BtnAlteraClick);
    connect(c.BtnExcluir, &QPushButton::clicked, this, &TFrmPPAExecucao::BtnExcluirClick);
    connect(c.BtnConfirma, &QPushButton::clicked, this, &TFrmPPAExecucao::BtnConfirmaClick);
    connect(c.BtnFechar, &QPushButton::clicked, this, &TFrmPPAExecucao::BtnFecharClick);
    connect(c.Locempresa, &QToolButton::clicked, this, &TFrmPPAExecucao::LocalizaEntidade);
    connect(c.DBGrid1, &QTableView::doubleClicked, this, [this] {
        if (m_ui->BtnAltera->isEnabled())
            BtnAlteraClick();
    });
    // The entity is looked up when its edit is left, in either state (the
    // entity to list, too) while the window is open, and before "Confirmar"
    // saves when it is the press that leaves it; "Cancelar" and "Fechar"
    // drop it.
    m_saidas = new SaidaDeCampos(this, [this] { return isVisible(); });
    m_saidas->LigaConsulta(c.Entidade, [this] { return VerificaEntidade(); });
    // In a dialog Enter presses the default or auto-default button. Both are turned off, so that
    // Enter in an edit does not set off a button by itself.
    for (QPushButton *b : findChildren<QPushButton *>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    NavegaComEnter(this);
}

TFrmPPAExecucao::~TFrmPPAExecucao() = default;

// The fallback joins folder and name without adding a separator, so the folder has to end in one.
QString TFrmPPAExecucao::Arquivo()
{
    const QString pasta = NativePath(CaminhoDB(QStringLiteral("D")));
    const QString achado = FileFinder::findInDir(pasta, kNomeArquivo);
    return achado.isEmpty() ? pasta + kNomeArquivo : achado;
}

// An existing file is left as it is, since it holds the percentages typed for every entity and
// period. A new one has all the fields and no rows, which lets abreDoArquivo() load it before
// anything was built.
void TFrmPPAExecucao::CriaArquivo()
{
    const QString caminho = Arquivo();
    if (QFile::exists(caminho))
        return;
    ClientDataSet ds;
    defineCampos(ds);
    ds.CreateDataSet();
    ds.SaveToFile(caminho);
}

// No separate flag holds the edit state. Enabling or disabling BtnConfirma elsewhere would also
// change what ComboPERIChange(), BtnFecharClick() and reject() do.
bool TFrmPPAExecucao::EmEdicao() const { return m_ui->BtnConfirma->isEnabled(); }

void TFrmPPAExecucao::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    PrimeiraExibicao(e, m_mostrado, [this] {
        navegar();
        // Has to follow navegar(), which puts back the text the edit held before.
        m_ui->Entidade->clear();
        CriaArquivo();
    });
}

// Browse state, keeping the entity typed and the period chosen (which the
// state switch would clear).
void TFrmPPAExecucao::navegar()
{
    Ui::TFrmPPAExecucao &c = *m_ui;
    const QString entidade = c.Entidade->text();
    // Putting the index back would emit currentIndexChanged and load the period again through
    // ComboPERIChange(), which itself calls this method. The signals stay blocked until the method
    // returns.
    const QSignalBlocker bloqueio(c.ComboPERI);
    const int periodo = c.ComboPERI->currentIndex();
    Desabilita(this);
    // BtnConfirma is not in this list: left disabled, it makes EmEdicao() answer false.
    for (QWidget *w : std::initializer_list<QWidget *>{c.Entidade, c.Locempresa, c.ComboPERI, c.CheckRefaz, c.DBGrid1,
                                                       c.BtnAltera, c.BtnExcluir, c.BtnFechar})
        w->setEnabled(true);
    c.Entidade->setText(entidade);
    c.ComboPERI->setCurrentIndex(periodo);
    c.BtnFechar->setText(QStringLiteral("Fecha&r"));
}

// Reads the file again and shows one entity and period of it. Changes not yet saved by grava() are
// lost, so callers save or cancel first.
void TFrmPPAExecucao::abreDoArquivo()
{
    CdsPPAExec.SetFiltered(false);
    CdsPPAExec.SetFilter(nullptr);
    CdsPPAExec.Close();
    CdsPPAExec.LoadFromFile(Arquivo());
    CdsPPAExec.SetIndexFieldNames(QString::fromLatin1(kChave));
    const QString entidade = m_ui->Entidade->text().trimmed();
    const QString periodo = MesATU;
    // The filter only hides rows; those of other entities and periods stay in the dataset, and
    // grava() depends on that to write the file whole. It keeps copies of the entity and period,
    // so typing another entity does not alter the list until the next load.
    CdsPPAExec.SetFilter([entidade, periodo](const RecordView &v) {
        return v.text(QStringLiteral("Empresa")).trimmed() == entidade &&
               v.text(QStringLiteral("PPA_Competencia")).trimmed() == periodo;
    });
    CdsPPAExec.SetFiltered(true);
    CdsPPAExec.First();
    Ds->DataChanged();
}

// Expects the whole packet loaded and no row of this entity and period in it. The new rows join
// the others, so calling it with rows already there would duplicate them.
void TFrmPPAExecucao::constroiPeriodo(const QDate &referencia)
{
    // The plan's first year decides the columns read. For a plan starting in 2022 and fiscal year
    // 2024 the offset is 2, which picks ANO3 and META3; in 2026 the offset is 4 and both come out
    // as 0. The outer sum then joins the 'IN' and 'NV' entries of an action in one row, where 'IN'
    // adds 0.
    QSqlQuery q = DM->Conexao.Exec(kConstroi, {{QStringLiteral("REFERENCIA"), referencia},
                                               {QStringLiteral("EMPRESA"), m_ui->Entidade->text().trimmed()}});
    while (q.next()) {
        CdsPPAExec.AppendRecord({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5), MesATU,
                                 q.value(6).toDouble(), q.value(7).toDouble(), 0.0, 0.0});
    }
    // Saved before the reload, because abreDoArquivo() takes its rows from the file and would drop
    // the ones just appended.
    grava();
    abreDoArquivo();
}

// The whole packet, every entity and period, to its file; the file is
// replaced only once it is written whole.
void TFrmPPAExecucao::grava()
{
    // Pending changes are folded into the data first, so the file receives the rows as they now
    // stand.
    CdsPPAExec.MergeChangeLog();
    CdsPPAExec.SaveToFile(Arquivo());
}

void TFrmPPAExecucao::ComboPERIChange()
{
    Ui::TFrmPPAExecucao &c = *m_ui;
    // Both the filter and the build query take the entity, so nothing is loaded without one.
    if (c.Entidade->text().trimmed().isEmpty()) {
        MensagemSimples(QStringLiteral("Escolha a Entidade!"));
        c.Entidade->setFocus(Qt::OtherFocusReason);
        return;
    }
    try {
        // Another period drops the row being edited.
        if (EmEdicao()) {
            // The row is cancelled before the switch to browsing and the reload further down; a
            // dataset already browsing has nothing to cancel.
            if (CdsPPAExec.Active() && CdsPPAExec.State() != DataSetState::Browse)
                Ds->Cancel();
            navegar();
        }
        // A yes removes the rows of every entity and period, not just those listed. The file is
        // created again empty, so the test further down finds no rows and builds the chosen period
        // anew.
        if (c.CheckRefaz->isChecked() &&
            ShowMessageEspecial(QStringLiteral("Deseja Realmente Eliminar \"TODOS\" os Registros deste XML?"),
                                MsgDlgType::Confirmation, mbYes | mbNo, mrNo, 0,
                                {QStringLiteral("&Sim"), QStringLiteral("&Não")}, QStringLiteral("Atenção")) == mrYes) {
            QFile::remove(Arquivo());
            CriaArquivo();
        }
        MesATU = c.ComboPERI->currentText().left(2);
        QSqlQuery q = DM->Conexao.Exec(QStringLiteral("SELECT MEXER FROM CADCLI"));
        AnoATU = q.next() ? q.value(0).toString().trimmed() : QString();
        // The build takes the plan laws dated up to this day: "04" and "2024" give a day in April
        // 2024.
        const QDate referencia(AnoATU.toInt(), MesATU.toInt(), PegaDia(MesATU, AnoATU).toInt());

        abreDoArquivo();
        // The filter is on, so only rows of this entity and period count. Rows found are kept with
        // their percentages and the plan tables are not read again; a period whose rows were all
        // deleted is built anew when it is next chosen.
        if (CdsPPAExec.IsEmpty())
            constroiPeriodo(referencia);
    } catch (const std::exception &ex) {
        Ds->DataChanged();
        ErroNaoTratado(ex);
    }
}

void TFrmPPAExecucao::BtnAlteraClick()
{
    if (!CdsPPAExec.Active() || CdsPPAExec.IsEmpty()) {
        MessageService::show({QStringLiteral("Não existem registros para alterar!!!"), QStringLiteral("Informação"),
                              MsgIcon::Information, mbOK, mrOk, {}, nullptr});
        return;
    }
    Ui::TFrmPPAExecucao &c = *m_ui;
    const QString entidade = c.Entidade->text();
    // Entity and period are carried over the state switch as in navegar(). Without the blocker,
    // restoring the index would reload the file and return the window to browsing.
    const QSignalBlocker bloqueio(c.ComboPERI);
    const int periodo = c.ComboPERI->currentIndex();
    Abilita(this);
    c.Entidade->setText(entidade);
    c.ComboPERI->setCurrentIndex(periodo);
    try {
        Ds->Edit();
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
    // The first of the two percentages, the values that are typed by hand.
    c.DBEdit7->setFocus(Qt::OtherFocusReason);
    c.BtnFechar->setEnabled(true);
    c.BtnFechar->setText(QStringLiteral("Cancela&r"));
}

void TFrmPPAExecucao::BtnConfirmaClick()
{
    // The tests run in this order and stop at the first that fails: the entity lookup still
    // pending is concluded before the typed values are checked, and nothing is posted until both
    // pass.
    if (!EmEdicao() || !m_saidas->Conclui() || !ValoresLegiveis(this))
        return;
    try {
        // The dataset may already be browsing, for instance when an earlier press posted the row
        // but could not write the file. That second press then only writes. An error leaves the
        // window in edit state, so the user can press again.
        if (CdsPPAExec.State() != DataSetState::Browse)
            Ds->Post();
        grava();
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
        return;
    }
    MensagemSimples(QStringLiteral("Gravação efetuada com Sucesso!"));
    navegar();
    m_saidas->Esquece();
}

void TFrmPPAExecucao::BtnExcluirClick()
{
    if (ShowMessageEspecial(QStringLiteral("Confirma Excluir registro indicado ?"), MsgDlgType::Confirmation,
                            mbYes | mbNo, mrYes, 0, {QStringLiteral("&Sim"), QStringLiteral("&Não")},
                            QStringLiteral("Atenção")) != mrYes)
        return;
    try {
        // Thrown so that a closed dataset is reported by the same handler as any other failure.
        if (!CdsPPAExec.Active())
            throw EDatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
        CdsPPAExec.Delete();
        Ds->DataChanged();
        // The deletion goes to the file at once: it needs no "Confirmar", and "Cancelar" cannot
        // bring the row back.
        grava();
    } catch (const std::exception &ex) {
        Ds->DataChanged();
        ErroNaoTratado(ex);
    }
}

void TFrmPPAExecucao::BtnFecharClick()
{
    // One button with two roles: it closes the window while browsing and drops the edit otherwise.
    // reject() ignores the call while editing, so this test must come first.
    if (!EmEdicao()) {
        reject();
        return;
    }
    // What the press left pending goes with the edit (once the switch to
    // browsing has moved the focus).
    navegar();
    m_saidas->Esquece();
    try {
        if (CdsPPAExec.Active() && CdsPPAExec.State() != DataSetState::Browse)
            Ds->Cancel();
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
}

void TFrmPPAExecucao::reject()
{
    // The close box while editing keeps the edit (Esc ends no window).
    if (EmEdicao())
        return;
    // What its fields left pending goes with the window.
    m_saidas->Esquece();
    QDialog::reject();
}

// True means only that the picker was opened, even if the user then chose nothing. A blank or
// disabled edit is not looked up, and a lookup that fails is reported and counts as false.
bool TFrmPPAExecucao::VerificaEntidade()
{
    const QString codigo = m_ui->Entidade->text().trimmed();
    if (codigo.isEmpty() || !m_ui->Entidade->isEnabled())
        return false;
    try {
        if (!EntidadeExiste(codigo)) {
            LocalizaEntidade();
            return true;
        }
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
    return false;
}

void TFrmPPAExecucao::LocalizaEntidade()
{
    try {
        TFrmLocEmpresa loc(this);
        loc.CdsLocEmpresa.SetCommandText(QStringLiteral("SELECT EMPRESA,NOME FROM TABEMPRESA ORDER BY EMPRESA"));
        loc.CdsLocEmpresa.Open();
        // Accepting an empty list leaves the typed code as it was.
        if (loc.exec() == QDialog::Accepted && !loc.CdsLocEmpresa.IsEmpty())
            m_ui->Entidade->setText(loc.CdsLocEmpresa.FieldByName(QStringLiteral("empresa")).AsString());
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
    // The focus returns to the edit whether the picker was accepted, cancelled or failed, so the
    // code can be corrected there.
    m_ui->Entidade->setFocus(Qt::OtherFocusReason);
}
