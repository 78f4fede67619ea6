/*
 * Lists the tenders of one entity in a filterable grid and writes a send date typed into a row
 * straight to the database. Opening the window runs Abre, which takes the entity code into VarENT;
 * carrega queries with that code, turns numeric codes into readable texts and loads CdsLicit, and
 * CampoPesqChange puts the search filter back on it. A typed date goes through
 * ModeloLicit::setData, which queues GravaDataEnvio; that updates CADLIC in a transaction and
 * reloads the list whether or not the update worked. VarENT must be set before carrega runs.
 */
#include "engine/ui/ULicittemp.h"

#include "platform/DbText.h"
#include "platform/TypedDate.h"

#include "app/BaseDados.h"
#include "platform/ui/DataSetModel.h"
#include "platform/DataSource.h"
#include "app/Funcoes.h"
#include "app/ui/FuncoesForm.h"
#include "platform/MessageService.h"
#include "platform/ui/Habitos.h"
#include "engine/ui/UZelbo2016.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

QString VarENT;
TFrmLicitTemp *FrmLicitTemp = nullptr;

namespace {

// Filter columns: the combo's items and the fields they search.
struct ColunaFiltro {
    const char *item;
    const char *campo;
};
// The field name travels as the combo item's data and CampoPesqChange reads it back, so each one
// must be a field that carrega defines in CdsLicit. COMP and TIPOPUB hold the finished texts
// there, not the codes: a search for ABERTA under the tender situation finds "1 - LICITAÇÃO
// ABERTA".
const ColunaFiltro kColunas[] = {
    {"Nº da Licitação", "PROCLIC"},         {"Descrição da Licitação", "LICIT"},
    {"Data do Edital", "DATAE"},            {"Data da Publicação", "DTPUB"},
    {"Data da Homologação", "DTHOM"},       {"Situação da Licitação", "COMP"},
    {"Situação da Publicação", "TIPOPUB"}, {"Data de Geração", "DTENVIO_QZV"},
};

QString situacaoLicitacao(const QVariant &comp)
{
    // Tested first because a null converts to 0 and would otherwise read as "0 - LICITAÇÃO
    // INICIADA".
    if (comp.isNull())
        return QStringLiteral(" - OUTROS");
    switch (comp.toInt()) {
    case 0: return QStringLiteral("0 - LICITAÇÃO INICIADA");
    case 1: return QStringLiteral("1 - LICITAÇÃO ABERTA");
    case 2: return QStringLiteral("2 - LICITAÇÃO CLASSIFICADA");
    case 3: return QStringLiteral("3 - LICITAÇÃO ENCERRADA");
    case 4: return QStringLiteral("4 - LICITAÇÃO ANULADA");
    default: return comp.toString() + QStringLiteral(" - OUTROS");
    }
}

QString situacaoPublicacao(const QVariant &situacao)
{
    static const QString textos[] = {
        QStringLiteral("01 - ABERTURA"),
        QStringLiteral("02 - RETIFICAÇÃO DO EDITAL DE ABERTURA"),
        QStringLiteral("03 - CANCELAMENTO"),
        QStringLiteral("04 - PRORROGAÇÃO"),
        QStringLiteral("05 - HOMOLOGAÇÃO"),
        QStringLiteral("06 - RETIFICAÇÃO DA HOMOLOGAÇÃO"),
        QStringLiteral("07 - LICITAÇÃO FRACASSADA"),
        QStringLiteral("08 - LICITAÇÃO DESERTA"),
        QStringLiteral("09 - ANULAÇÃO"),
        QStringLiteral("10 - REVOGAÇÃO"),
        QStringLiteral("11 - SUSPENSÃO / PARALISAÇÃO"),
        QStringLiteral("12 - ADESÃO À ATA DE REGISTRO DE PREÇO"),
    };
    // Null becomes 0, which lies outside the table, so it falls through to the last return and
    // gives " - OUTROS" with no number.
    const int s = situacao.isNull() ? 0 : situacao.toInt();
    // The codes start at 1 and the array at 0: 5 reads textos[4], "05 - HOMOLOGAÇÃO", while 13 is
    // past the end and gives "13 - OUTROS". A new text needs the upper bound raised too.
    if (s >= 1 && s <= 12)
        return textos[s - 1];
    return situacao.toString() + QStringLiteral(" - OUTROS");
}

// The grid: a send date typed into a row goes to that tender in the
// database at once. The grid's date cell reads it (TypedDate) and refuses
// what is no date.
class ModeloLicit : public DataSetModel {
public:
    ModeloLicit(DataSource *src, TFrmLicitTemp *dlg) : DataSetModel(src, dlg), m_dlg(dlg) {}

    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        // The tender is the cell's row, taken before the cell is written:
        // Tab, an arrow or a click may already have moved the grid, and the
        // table goes with it once the cell is written.
        ClientDataSet &ds = m_dlg->CdsLicit;
        if (!index.isValid() || index.row() >= ds.RecordCount())
            return false;
        const RecordView linha = ds.VisibleRecord(index.row() + 1);
        // Both values are copied out now because together they form the WHERE of the UPDATE, which
        // runs later, when the grid may stand on another row.
        const QVariant numlic = linha.value(QStringLiteral("NUMLIC"));
        const QVariant empresa = linha.value(QStringLiteral("EMPRESA"));
        if (!DataSetModel::setData(index, value, role))
            return false;
        // A date the cell took (none for a blank).
        const QDate data = TypedDate::Read(value.toString().trimmed()).date;
        // The list is read again once the grid has let go of its editor.
        QMetaObject::invokeMethod(
            m_dlg, [dlg = m_dlg, numlic, empresa, data] { dlg->GravaDataEnvio(numlic, empresa, data); },
            Qt::QueuedConnection);
        // True means the cell took the value; the database write is still waiting in the event
        // queue, and GravaDataEnvio reports its failure to the user itself.
        return true;
    }

private:
    TFrmLicitTemp *m_dlg;
};

} // namespace

TFrmLicitTemp::TFrmLicitTemp(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), CdsLicit(QStringLiteral("CdsLicit"))
{
    setObjectName(QStringLiteral("FrmLicitTemp"));
    setWindowTitle(QStringLiteral("QZV - QX"));
    FrmLicitTemp = this;

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(RotuloTitulo(QStringLiteral("Licitações (Tempestivos)"), this));
    auto *explica = new QLabel(
        QStringLiteral("Informar na Coluna \"DATA GERAÇÃO\" a data para a licitação ser gerada. Na tela de geração "
                       "informar esta mesma data para que o sistema saiba qual ou quais licitações serão feitas."),
        this);
    explica->setObjectName(QStringLiteral("LabExplicacao"));
    explica->setWordWrap(true);
    lay->addWidget(explica);

    auto *filtro = new QHBoxLayout;
    filtro->addWidget(new QLabel(QStringLiteral("Filtrar por:"), this));
    ComboColuna = new QComboBox(this);
    ComboColuna->setObjectName(QStringLiteral("ComboColuna"));
    for (const ColunaFiltro &c : kColunas)
        ComboColuna->addItem(QString::fromUtf8(c.item), QString::fromUtf8(c.campo));
    ComboColuna->setCurrentIndex(0);
    filtro->addWidget(ComboColuna);
    CampoPesq = new QLineEdit(this);
    CampoPesq->setObjectName(QStringLiteral("CampoPesq"));
    CampoPesq->setToolTip(QStringLiteral("< Digite aqui para Pesquisar>"));
    CampoPesq->setPlaceholderText(QStringLiteral("< Digite aqui para Pesquisar>"));
    filtro->addWidget(CampoPesq, 1);
    lay->addLayout(filtro);

    DsLicit = new DataSource(&CdsLicit, this);
    m_modelo = new ModeloLicit(DsLicit, this);
    const QColor somenteLeitura = palette().color(QPalette::ToolTipBase);
    QList<DataSetColumn> colunas = {
        {QStringLiteral("EMPRESA"), QStringLiteral("Emp."), 45},
        {QStringLiteral("PROCLIC"), QStringLiteral("Nº Licitação"), 90},
        {QStringLiteral("NUMLICIT"), QStringLiteral("Nº Proc."), 90},
        {QStringLiteral("LICIT"), QStringLiteral("Descrição da Licitação"), 220},
        {QStringLiteral("DATAE"), QStringLiteral("Data Edital"), 90},
        {QStringLiteral("DTPUB"), QStringLiteral("Data Public."), 90},
        {QStringLiteral("DTHOM"), QStringLiteral("Data Hom."), 90},
        {QStringLiteral("COMP"), QStringLiteral("Sit. Licitação"), 190},
        {QStringLiteral("TIPOPUB"), QStringLiteral("Situação Publicação"), 260},
        {QStringLiteral("DTENVIO_QZV"), QStringLiteral("Data Geração"), 95},
    };
    for (DataSetColumn &c : colunas)
        c.background = somenteLeitura;
    // The send date has to stay the last entry of the list: last() is what opens it for typing and
    // gives it its own colour, while the columns before it keep the read-only look.
    colunas.last().readOnly = false;
    colunas.last().background = CorVerdeDinheiro;
    m_modelo->SetColumns(colunas);
    m_modelo->SetTextColor(Qt::black);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // Double-click is left out of the edit triggers because it chooses the tender further down.
    DBGrid1->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    DBGrid1->setStyleSheet(QStringLiteral("QTableView::item:selected { background: #F7DE9C; color: black; }"));
    m_modelo->AttachView(DBGrid1);
    LigaOrdenacao(DBGrid1, m_modelo);
    lay->addWidget(DBGrid1, 1);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    BtnSelecionar = new QPushButton(QStringLiteral("Selecionar"), this);
    BtnSelecionar->setObjectName(QStringLiteral("BtnSelecionar"));
    BtnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    BtnFechar->setObjectName(QStringLiteral("BtnFechar"));
    // Without this, Enter in the search field would press one of the buttons and close the dialog.
    BtnSelecionar->setAutoDefault(false);
    BtnFechar->setAutoDefault(false);
    botoes->addWidget(BtnSelecionar);
    botoes->addWidget(BtnFechar);
    lay->addLayout(botoes);
    resize(1100, 520);

    connect(BtnSelecionar, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnFechar, &QPushButton::clicked, this, &QDialog::reject);
    EscCancela(this); // as "Fechar"
    connect(DBGrid1, &QTableView::doubleClicked, BtnSelecionar, &QPushButton::click);
    Maiusculas(CampoPesq);
    connect(CampoPesq, &QLineEdit::textChanged, this, [this] { CampoPesqChange(); });
}

TFrmLicitTemp::~TFrmLicitTemp()
{
    // Cleared only when it still points here, so that destroying this dialog does not wipe the
    // pointer to one created after it.
    if (FrmLicitTemp == this)
        FrmLicitTemp = nullptr;
}

void TFrmLicitTemp::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    PrimeiraExibicao(e, m_aberto, [this] { Abre(); });
}

void TFrmLicitTemp::Abre()
{
    m_aberto = true;
    const QString item = FrmZelbo2016 ? FrmZelbo2016->cbent->currentText() : QString();
    // The first four characters are the code, and the trip through a number drops the leading
    // zeros: an item starting with "0012" gives "12". Text that is no number, or a missing
    // generation window, gives "0".
    VarENT = QString::number(item.left(4).toInt());
    carrega();
    CdsLicit.First();
    DsLicit->DataChanged();
}

void TFrmLicitTemp::carrega()
{
    // SITPUB is the situation of the newest publication, by date and then hour, with undated ones
    // last. QTDPUB counts the publications, so that a tender without one can be told from one
    // whose situation is null. The LEFT JOIN keeps tenders that have no row in CADLICITACAO. The
    // values are read by position further down, so a column added in the middle shifts the numbers
    // after it.
    QSqlQuery q = DM->Conexao.Exec(
        QStringLiteral(
            "SELECT COALESCE(C.EMPRESA, (SELECT FIRST 1 K.EMPRESA FROM CADCLI K)) AS EMPRESA, C.PROCLIC, "
            "CASE WHEN (SELECT FIRST 1 K.QZVQX_NUMLIC FROM CADCLI K) = 'M' "
            "THEN SUBSTRING(L.LICITACAO FROM 1 FOR 10) ELSE SUBSTRING(C.PROCLIC FROM 1 FOR 6) END AS NUMLICIT, "
            "UPPER(C.LICIT) AS LICIT, C.DATAE, C.DTPUB, C.DTHOM, C.COMP, "
            "(SELECT FIRST 1 P.SITUACAOQZV FROM PUBLICLIC P WHERE P.NUMLIC = C.NUMLIC "
            " ORDER BY P.DTPUB DESC NULLS LAST, P.HORPUB DESC NULLS LAST) AS SITPUB, "
            "(SELECT COUNT(*) FROM PUBLICLIC P WHERE P.NUMLIC = C.NUMLIC) AS QTDPUB, "
            "C.DTENVIO_QZV, C.NUMLIC "
            "FROM CADLIC C LEFT JOIN CADLICITACAO L ON L.NUMLIC = C.NUMLIC "
            "WHERE C.EMPRESA = :EMPRESA ORDER BY C.LICIT DESC"),
        {{QStringLiteral("EMPRESA"), VarENT.toInt()}});

    // The order must match the values pushed for each row, which carry no names. SITPUB and QTDPUB
    // are folded into the single TIPOPUB, so the positions part from there on: counted from 0,
    // DTENVIO_QZV is field 9 here but column 10 of the query.
    std::vector<FieldDef> campos = {
        {QStringLiteral("EMPRESA"), FieldType::Integer},
        {QStringLiteral("PROCLIC"), FieldType::String, 9},
        {QStringLiteral("NUMLICIT"), FieldType::String, 10},
        {QStringLiteral("LICIT"), FieldType::String, 30},
        {QStringLiteral("DATAE"), FieldType::DateTime},
        {QStringLiteral("DTPUB"), FieldType::DateTime},
        {QStringLiteral("DTHOM"), FieldType::DateTime},
        {QStringLiteral("COMP"), FieldType::String, 26},
        {QStringLiteral("TIPOPUB"), FieldType::String, 38},
        {QStringLiteral("DTENVIO_QZV"), FieldType::Date},
        {QStringLiteral("NUMLIC"), FieldType::Integer},
    };
    std::vector<std::vector<QVariant>> linhas;
    auto texto = [](const QVariant &v) { return v.isNull() ? QVariant() : QVariant(v.toString().trimmed()); };
    auto dataHora = [](const QVariant &v) {
        return v.isNull() ? QVariant() : QVariant(DbText::dateTime(v.toDateTime()));
    };
    while (q.next()) {
        linhas.push_back({
            q.value(0).isNull() ? QVariant() : QVariant(q.value(0).toInt()),
            texto(q.value(1)),
            texto(q.value(2)),
            texto(q.value(3)),
            dataHora(q.value(4)),
            dataHora(q.value(5)),
            dataHora(q.value(6)),
            situacaoLicitacao(q.value(7)),
            q.value(9).toInt() > 0 ? situacaoPublicacao(q.value(8))
                                   : QStringLiteral("### SEM PUBLICAÇÃO REGISTRADA ###"),
            q.value(10).isNull() ? QVariant() : QVariant(q.value(10).toDate()),
            q.value(11).toInt(),
        });
    }
    CdsLicit.Close();
    CdsLicit.Assign(std::move(campos), std::move(linhas));
    // The new rows arrive unfiltered; this applies the search text still in the field, goes to the
    // first record and tells the grid.
    CampoPesqChange();
}

bool TFrmLicitTemp::GravaDataEnvio(const QVariant &numlic, const QVariant &empresa, const QDate &data)
{
    if (!CdsLicit.Active() || CdsLicit.IsEmpty())
        return false;
    if (CdsLicit.State() != DataSetState::Browse)
        DsLicit->Post();
    const int registro = CdsLicit.RecNo();

    bool gravou = true;
    // The inner handler only restores the transaction and throws on; the outer one tells the user.
    // A failure of StartTransaction itself goes straight to the outer one, with nothing to roll
    // back.
    try {
        TD::StartTransaction();
        try {
            // A blank date is bound as a null of type QDate, which clears the field and leaves the
            // tender without a send date.
            DM->Conexao.Exec(QStringLiteral("UPDATE CADLIC C SET C.DTENVIO_QZV = :DATA WHERE C.NUMLIC = :NUMLIC AND "
                                            "C.EMPRESA = :EMPRESA"),
                             {{QStringLiteral("DATA"),
                               data.isValid() ? QVariant(data) : QVariant(QMetaType(QMetaType::QDate))},
                              {QStringLiteral("NUMLIC"), numlic},
                              {QStringLiteral("EMPRESA"), empresa}});
            TD::Commit();
        } catch (...) {
            // The failure may have ended the transaction already, so a rollback is made only while
            // one is open.
            if (TD::InTransaction())
                TD::Rollback();
            throw;
        }
    } catch (const std::exception &) {
        gravou = false;
        MessageService::show({QStringLiteral("Erro no processo de gravação do registro.\rTente Novamente!"),
                              QStringLiteral("Atenção"), MsgIcon::Error, mbOK, mrOk, {}, nullptr});
    }
    // The grid shows what the database holds.
    carrega();
    // The old position is held between 1 and the new count: 7 in a list that now has 5 records
    // becomes 5, and 0 becomes 1. The list can shrink when the filter is on the send date just
    // changed.
    if (CdsLicit.RecordCount() > 0)
        CdsLicit.SetRecNo(std::min(std::max(registro, 1), CdsLicit.RecordCount()));
    DsLicit->DataChanged();
    return gravou;
}

void TFrmLicitTemp::CampoPesqChange()
{
    CdsLicit.SetFiltered(false);
    CdsLicit.SetFilter(nullptr);
    const QString busca = CampoPesq->text();
    if (!AllTrim(busca).isEmpty()) {
        const QString campo = ComboColuna->currentData().toString();
        // Both sides are put in capitals, so case does not matter, and the text may match anywhere
        // in the field.
        const QString alvo = busca.toUpper();
        CdsLicit.SetFilter([campo, alvo](const RecordView &r) { return r.text(campo).toUpper().contains(alvo); });
        if (CdsLicit.Active())
            CdsLicit.SetFiltered(true);
    }
    if (CdsLicit.Active())
        CdsLicit.First();
    DsLicit->DataChanged();
}
