#include "entry/ui/UCadastroGeral.h"

#include "app/BaseDados.h"
#include "app/ui/FuncoesForm.h"
#include "entry/ui/GradesRevisao.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Filter columns in the order of CbFiltro's items.
const char *const kFiltros[] = {"NOME LIKE :TEXTO", "CAST(CODIF AS VARCHAR(20)) LIKE :TEXTO", "INSMF LIKE :TEXTO",
                                "ENVIADO_QZV LIKE :TEXTO"};

DataSetColumn coluna(const char *campo, const char *titulo, int largura, const QColor &cor)
{
    DataSetColumn c(QString::fromLatin1(campo), QString::fromUtf8(titulo), largura);
    c.background = cor;
    c.readOnly = false;
    return c;
}

} // namespace

TFrmCadastroGeral::TFrmCadastroGeral(QWidget *parent)
    : QDialog(parent), CdsFor(QStringLiteral("CdsFor"), &DM->Conexao)
{
    setObjectName(QStringLiteral("FrmCadastroGeral"));
    setWindowTitle(QStringLiteral("Cadastro Geral"));
    resize(800, 560);
    CdsFor.SetUpdateTable(QStringLiteral("DESFOR"));
    CdsFor.SetKeyFields(QStringLiteral("CODIF"));
    CdsFor.SetRefuseInsert(true);
    DtsFor = new DataSource(&CdsFor, this);

    auto *layout = new QVBoxLayout(this);
    auto *filtro = new QHBoxLayout;
    CbFiltro = new QComboBox(this);
    CbFiltro->setObjectName(QStringLiteral("CbFiltro"));
    CbFiltro->addItems({QStringLiteral("Nome"), QStringLiteral("Codigo"), QStringLiteral("Identificacao"),
                        QStringLiteral("Situacao")});
    CbFiltro->setCurrentIndex(-1);
    EdFiltro = new QLineEdit(this);
    EdFiltro->setObjectName(QStringLiteral("EdFiltro"));
    BtFiltrar = new QPushButton(QStringLiteral("Filtrar"), this);
    BtFiltrar->setObjectName(QStringLiteral("BtFiltrar"));
    filtro->addWidget(new QLabel(QStringLiteral("Filtro"), this));
    filtro->addWidget(CbFiltro);
    filtro->addWidget(EdFiltro, 1);
    filtro->addWidget(BtFiltrar);
    layout->addLayout(filtro);

    const QColor info = palette().color(QPalette::ToolTipBase);
    Dbxml = CriaGrade(this, QStringLiteral("Dbxml"), new DataSetModel(DtsFor),
                      {coluna("NOME", "Nome", 380, info), coluna("CODIF", "Código", 70, info),
                       coluna("INSMF", "Identificação", 150, info),
                       coluna("ENVIADO_QZV", "Já Enviado", 80, CorVerdeDinheiro)});
    Dbxml->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                           QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    auto *listas = new DelegadoLista(Dbxml);
    listas->DefineLista(3, {QStringLiteral("S"), QStringLiteral("N")});
    Dbxml->setItemDelegate(listas);
    layout->addWidget(Dbxml, 1);

    BtFiltrar->setAutoDefault(false);
    const QList<QPushButton *> botoes = LinhaDeBotoes(
        this, layout, {{QStringLiteral("BtnConfirma"), QStringLiteral("Gravar")}, {QStringLiteral("BtnFechar"), QStringLiteral("Fechar")}});
    BtnConfirma = botoes.at(0);
    BtnFechar = botoes.at(1);

    auto carrega = [this] {
        try {
            Carrega();
        } catch (const std::exception &ex) {
            ErroNaoTratado(ex);
        }
    };
    connect(BtFiltrar, &QPushButton::clicked, this, carrega);
    connect(BtnConfirma, &QPushButton::clicked, this, &TFrmCadastroGeral::BtnConfirmaClick);
    connect(BtnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

TFrmCadastroGeral::~TFrmCadastroGeral() = default;

void TFrmCadastroGeral::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    PrimeiraExibicao(m_mostrado, [this] { Carrega(); });
}

void TFrmCadastroGeral::Carrega()
{
    // The text typed is a parameter of LIKE: any character, a quote too, is
    // only searched for.
    QString sql = QStringLiteral("SELECT NOME, CODIF, INSMF, ENVIADO_QZV FROM DESFOR");
    CdsFor.Params().clear();
    const int coluna = CbFiltro->currentIndex();
    if (coluna >= 0 && !EdFiltro->text().isEmpty()) {
        sql += QStringLiteral(" WHERE ") + QString::fromLatin1(kFiltros[coluna]);
        CdsFor.SetParam(QStringLiteral("TEXTO"), QLatin1Char('%') + EdFiltro->text() + QLatin1Char('%'));
    }
    sql += QStringLiteral(" ORDER BY 1");
    CdsFor.SetCommandText(sql);
    CdsFor.Open();
    DtsFor->DataChanged();
}

void TFrmCadastroGeral::BtnConfirmaClick()
{
    const bool gravou = GravaGradeRevisao(CdsFor, this);
    DtsFor->DataChanged();
    if (!gravou)
        return;
    BtnFechar->setEnabled(true);
    BtnFechar->setText(QStringLiteral("Fechar"));
    try {
        Carrega();
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
}
