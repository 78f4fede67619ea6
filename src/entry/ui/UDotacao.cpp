/*
 * Shows the year's entries of DESALD for an entity and month and lets the user classify each by
 * kind of alteration and of resource. The first display fills the entity list, restores the last
 * choices from an INI file and loads the grid; from then on a change in either combo reloads it.
 * Saving writes the edited grid and, if that succeeds, reads it again. Everything goes through the
 * one dataset CdsDes, and DsDes must be told after each load or save so that the grid follows.
 */
#include "entry/ui/UDotacao.h"

#include "app/BaseDados.h"
#include "app/Caminho.h"
#include "app/Funcoes.h"
#include "app/ui/FuncoesForm.h"
#include "entry/ui/GradesRevisao.h"
#include "platform/IniFile.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Background of the columns that cannot be edited; the two editable ones use CorVerdeDinheiro.
const QColor kCreme{0xFF, 0xFB, 0xF0};

// Carrega takes the month from the first two characters, so "03 - MARÇO" filters by 3. Keep the
// two digits in front.
const char *const kMeses[] = {"01 - JANEIRO", "02 - FEVEREIRO", "03 - MARÇO",    "04 - ABRIL",
                              "05 - MAIO",    "06 - JUNHO",     "07 - JULHO",    "08 - AGOSTO",
                              "09 - SETEMBRO", "10 - OUTUBRO",  "11 - NOVEMBRO", "12 - DEZEMBRO"};

// Columns are read-only unless asked otherwise. Titles are decoded as UTF-8 because they carry
// accents, while field names are plain ASCII.
DataSetColumn coluna(const char *campo, const char *titulo, int largura, const QColor &cor, bool editavel = false,
                     int decimais = -1)
{
    DataSetColumn c(QString::fromLatin1(campo), QString::fromUtf8(titulo), largura);
    c.background = cor;
    c.readOnly = !editavel;
    c.decimals = decimais;
    return c;
}

} // namespace

const QStringList TFrmDotacao::TiposAlteracao = {
    QStringLiteral("1-Anulação"),
    QStringLiteral("2-Crédito Especial"),
    QStringLiteral("3-Crédito Extraordinário"),
    QStringLiteral("4-Crédito Suplementar"),
    QStringLiteral("5-Alteração (para mais) do detalh. da despesa"),
    QStringLiteral("6–Anulação decorrente de alteração do detalh. da despesa"),
};

const QStringList TFrmDotacao::TiposRecurso = {
    QStringLiteral("1-Anulação de dotação"),
    QStringLiteral("2-Excesso de Arrecadação"),
    QStringLiteral("3-Operação de Crédito"),
    QStringLiteral("4-Superávit Financeiro"),
    QStringLiteral("5-Recursos oriundos de veto, emenda ou rejeição"),
    QStringLiteral("6-Reabertura no exerc. de créd. especiais ou extraordinários"),
};

// The dataset takes its connection from DM in the initializer list, so DM must exist before the
// dialog is created.
TFrmDotacao::TFrmDotacao(QWidget *parent) : QDialog(parent), CdsDes(QStringLiteral("CdsDes"), &DM->Conexao)
{
    setObjectName(QStringLiteral("FrmDotacao"));
    setWindowTitle(QStringLiteral("QZV - QX"));
    resize(1000, 600);
    // The query joins three tables, so the one to be updated and its key are named explicitly.
    CdsDes.SetUpdateTable(QStringLiteral("DESALD"));
    CdsDes.SetKeyFields(QStringLiteral("NLANC"));
    // Leaves TIPO_QJ and TIPO_RECURSO as the columns to write. REABERTURA, CREDITO and DOTAC come
    // from DESDIS and do not belong to the updated table; a display column added to the query
    // belongs in this list too.
    CdsDes.SetReadOnlyFields({QStringLiteral("NLANC"), QStringLiteral("FICHA"), QStringLiteral("DECRETO"),
                              QStringLiteral("IE"), QStringLiteral("REABERTURA"), QStringLiteral("CREDITO"),
                              QStringLiteral("DOTAC"), QStringLiteral("VALOR"), QStringLiteral("DTLAN")});
    DsDes = new DataSource(&CdsDes, this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(RotuloTitulo(QStringLiteral("Parametrizar Tipo de Alteração Orçamentária para Dotação"), this));
    layout->addWidget(new QLabel(QStringLiteral("Esta correlação é referente ao XML Alteracao_LOA"), this));

    auto *filtros = new QFormLayout;
    ComboTipoENT = new QComboBox(this);
    ComboTipoENT->setObjectName(QStringLiteral("ComboTipoENT"));
    ComboMes = new QComboBox(this);
    ComboMes->setObjectName(QStringLiteral("ComboMes"));
    for (const char *m : kMeses)
        ComboMes->addItem(QString::fromUtf8(m));
    // Kept disabled until FormShow has filled them and loaded the first rows.
    ComboTipoENT->setEnabled(false);
    ComboMes->setEnabled(false);
    filtros->addRow(QStringLiteral("Tipo de Entidade"), ComboTipoENT);
    filtros->addRow(QStringLiteral("Periodo"), ComboMes);
    layout->addLayout(filtros);

    auto *listas = new DelegadoLista(this);
    // 9 and 10 are the zero-based positions of TIPO_QJ and TIPO_RECURSO in the column list below.
    // Inserting a column before them means changing these numbers.
    listas->DefineLista(9, TiposAlteracao);
    listas->DefineLista(10, TiposRecurso);
    const GradeDeRevisao corpo = MontaGradeDeRevisao(
        this, layout, DsDes,
        {coluna("NLANC", "Nº Lanc.", 70, kCreme),
          coluna("FICHA", "Ficha", 60, kCreme),
          coluna("DECRETO", "DECRETO", 70, kCreme),
          coluna("IE", "IE", 40, kCreme),
          coluna("REABERTURA", "Reabertura", 70, kCreme),
          coluna("CREDITO", "Crédito", 60, kCreme),
          coluna("DOTAC", "DOTAC", 110, kCreme, false, 2),
          coluna("VALOR", "VALOR", 110, kCreme, false, 2),
          coluna("DTLAN", "Data Lançamento", 100, kCreme),
          coluna("TIPO_QJ", "Tipo de Alteração", 260, CorVerdeDinheiro, true),
          coluna("TIPO_RECURSO", "Tipo de Recurso", 300, CorVerdeDinheiro, true)},
        listas,
        QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    Dbxml = corpo.grade;
    BtnConfirma = corpo.gravar;
    BtnFechar = corpo.fechar;
    connect(BtnConfirma, &QPushButton::clicked, this, &TFrmDotacao::BtnConfirmaClick);
}

TFrmDotacao::~TFrmDotacao() = default;

// FormShow appends items and connects signals, so a second run would duplicate both; m_mostrado
// keeps track of the first display.
void TFrmDotacao::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    PrimeiraExibicao(e, m_mostrado, [this] { FormShow(); });
}

void TFrmDotacao::FormShow()
{
    // The code is padded to four digits because Carrega reads it back from the first four
    // characters: "0012 - " gives 12.
    QSqlQuery q = DM->Conexao.Exec(QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA"));
    while (q.next())
        ComboTipoENT->addItem(IntZero(4, q.value(0).toLongLong()) + QStringLiteral(" - ") + q.value(1).toString());

    // The choices kept by the suite's budget module (read only here).
    IniFile ini(NativePath(CaminhoDB(QStringLiteral("D"))) + QStringLiteral("QZVQJPARAM.INI"));
    // The file keeps positions in the lists, not codes. QComboBox turns a position outside the
    // list into no selection, and Carrega then leaves out that filter.
    ComboTipoENT->setCurrentIndex(ini.ReadInteger(QStringLiteral("QZVQJ"), QStringLiteral("COMBOTIPOENT"), 0));
    ComboMes->setCurrentIndex(ini.ReadInteger(QStringLiteral("QZVQJ"), QStringLiteral("COMBOMES"), 0));
    // Loaded before the signals are connected, so restoring the two choices costs a single query.
    Carrega();
    ComboTipoENT->setEnabled(true);
    ComboMes->setEnabled(true);
    // The exception is handled inside the slot because Qt does not support one escaping through
    // its signal delivery.
    auto recarrega = [this] {
        try {
            Carrega();
        } catch (const std::exception &ex) {
            ErroNaoTratado(ex);
        }
    };
    connect(ComboTipoENT, &QComboBox::currentIndexChanged, this, recarrega);
    connect(ComboMes, &QComboBox::currentIndexChanged, this, recarrega);
}

void TFrmDotacao::Carrega()
{
    // The inner joins drop an entry whose FICHA has no row in DESDIS or whose entity is not in
    // TABEMPRESA. FIRST 1 keeps the subquery for the year to a single value, as the comparison
    // requires.
    QString sql = QStringLiteral(
        "SELECT A.NLANC, A.FICHA, A.DECRETO, A.IE, COALESCE(B.REABERTURA, 'N') AS REABERTURA, "
        "COALESCE(B.CREDITO, '') AS CREDITO, B.DOTAC, A.VALOR, A.DTLAN, A.TIPO_QJ, A.TIPO_RECURSO "
        "FROM DESALD A JOIN DESDIS B ON B.FICHA = A.FICHA JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA "
        "WHERE EXTRACT(YEAR FROM A.DTLAN) = (SELECT FIRST 1 MEXER FROM CADCLI)");
    // The filters vary from load to load, so a parameter of the previous query must not remain
    // when its condition is absent.
    CdsDes.Params().clear();
    // Without a month no filter at all, the entity's included.
    if (ComboMes->currentIndex() >= 0) {
        if (ComboTipoENT->currentIndex() >= 0) {
            sql += QStringLiteral(" AND C.EMPRESA = :EMPRESA");
            CdsDes.SetParam(QStringLiteral("EMPRESA"), ComboTipoENT->currentText().left(4).toInt());
        }
        sql += QStringLiteral(" AND EXTRACT(MONTH FROM A.DTLAN) = :MES");
        CdsDes.SetParam(QStringLiteral("MES"), ComboMes->currentText().left(2).toInt());
    }
    // A fixed order keeps the rows in place when the grid is reloaded after saving.
    sql += QStringLiteral(" ORDER BY A.NLANC, A.FICHA, A.DECRETO, A.IE");
    CdsDes.SetCommandText(sql);
    CdsDes.Open();
    DsDes->DataChanged();
}

void TFrmDotacao::BtnConfirmaClick()
{
    // The grid is refreshed whatever the result, but a failed save stops before Carrega, which
    // would replace the rows on screen with those read from the database.
    const bool gravou = GravaGradeRevisao(CdsDes, this);
    DsDes->DataChanged();
    if (!gravou)
        return;
    try {
        Carrega();
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
}
