/*
 * Builds an editable review grid from a settings structure, loads it with an optional column
 * filter and saves its changes. Every load goes through Carrega, which rebuilds the whole query
 * from the base selection. The first showing calls it through PrimeiraExibicao, while the filter
 * button and a successful save go through Recarrega, which catches the errors.
 */
#include "entry/ui/GradeFiltrada.h"

#include "app/BaseDados.h"
#include "app/ui/FuncoesForm.h"
#include "entry/ui/GradesRevisao.h"

#include <QComboBox>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// m_cds is declared before m_desc and so is built first; its name must come from the parameter,
// because m_desc is not yet constructed at that point.
TFrmGradeFiltrada::TFrmGradeFiltrada(const DescricaoGradeFiltrada &descricao, QWidget *parent)
    : QDialog(parent), m_cds(QString::fromLatin1(descricao.dataSet), &DM->Conexao), m_desc(descricao)
{
    setObjectName(QString::fromLatin1(m_desc.nome));
    setWindowTitle(QString::fromUtf8(m_desc.titulo));
    resize(800, 560);
    m_cds.SetUpdateTable(QString::fromLatin1(m_desc.tabela));
    m_cds.SetKeyFields(QString::fromLatin1(m_desc.chave));
    m_cds.SetRefuseInsert(true);
    m_dts = new DataSource(&m_cds, this);

    auto *layout = new QVBoxLayout(this);
    if (m_desc.faixa) {
        auto *faixa = new QLabel(QString::fromUtf8(m_desc.faixa), this);
        QFont f = faixa->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.3);
        faixa->setFont(f);
        layout->addWidget(faixa);
    }
    auto *filtro = new QHBoxLayout;
    CbFiltro = new QComboBox(this);
    CbFiltro->setObjectName(QStringLiteral("CbFiltro"));
    CbFiltro->addItems(m_desc.itens);
    // No column is chosen at first, so the first load runs without a filter.
    CbFiltro->setCurrentIndex(-1);
    EdFiltro = new QLineEdit(this);
    EdFiltro->setObjectName(QStringLiteral("EdFiltro"));
    BtFiltrar = new QPushButton(QStringLiteral("Filtrar"), this);
    BtFiltrar->setObjectName(QStringLiteral("BtFiltrar"));
    BtFiltrar->setAutoDefault(false);
    filtro->addWidget(new QLabel(QString::fromUtf8(m_desc.rotuloColuna), this));
    filtro->addWidget(CbFiltro);
    if (m_desc.rotuloTexto)
        filtro->addWidget(new QLabel(QString::fromUtf8(m_desc.rotuloTexto), this));
    filtro->addWidget(EdFiltro, 1);
    filtro->addWidget(BtFiltrar);
    layout->addLayout(filtro);

    QList<DataSetColumn> colunas;
    auto *listas = new DelegadoLista(this);
    for (const ColunaGradeFiltrada &c : m_desc.colunas) {
        DataSetColumn col(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura);
        col.background = c.cor;
        col.readOnly = false;
        // The size of `colunas` before the append is the index this column will have, which is the
        // key the delegate looks its list up by. Moving the append above this would shift each
        // list one column to the right.
        if (!c.lista.isEmpty())
            listas->DefineLista(int(colunas.size()), c.lista, c.livre);
        colunas << col;
    }
    const GradeDeRevisao corpo =
        MontaGradeDeRevisao(this, layout, m_dts, colunas, listas,
                            QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    Dbxml = corpo.grade;
    BtnConfirma = corpo.gravar;
    BtnFechar = corpo.fechar;

    connect(BtFiltrar, &QPushButton::clicked, this, &TFrmGradeFiltrada::Recarrega);
    connect(BtnConfirma, &QPushButton::clicked, this, &TFrmGradeFiltrada::BtnConfirmaClick);
}

TFrmGradeFiltrada::~TFrmGradeFiltrada() = default;

void TFrmGradeFiltrada::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    PrimeiraExibicao(e, m_mostrado, [this] { Carrega(); });
}

void TFrmGradeFiltrada::Carrega()
{
    QString sql = QString::fromLatin1(m_desc.selecao);
    // The parameter of an earlier filter must go, since the unfiltered query has no :TEXTO.
    m_cds.Params().clear();
    const int coluna = CbFiltro->currentIndex();
    // The text is not trimmed, so a single blank already filters. An index of -1, or an item
    // without a condition, loads everything.
    if (coluna >= 0 && coluna < m_desc.condicoes.size() && !EdFiltro->text().isEmpty()) {
        sql += QString::fromLatin1(m_desc.juncao) + m_desc.condicoes.at(coluna);
        // "abc" is bound as "%abc%", so it can match anywhere in the column.
        m_cds.SetParam(QStringLiteral("TEXTO"), QLatin1Char('%') + EdFiltro->text() + QLatin1Char('%'));
    }
    sql += QString::fromLatin1(m_desc.ordem);
    m_cds.SetCommandText(sql);
    m_cds.Open();
    m_dts->DataChanged();
}

void TFrmGradeFiltrada::BtnConfirmaClick()
{
    const bool gravou = GravaGradeRevisao(m_cds, this);
    // The grid is refreshed after a failed save as well; the changes then stay pending in the
    // dataset, and no reload follows.
    m_dts->DataChanged();
    if (!gravou)
        return;
    BtnFechar->setEnabled(true);
    BtnFechar->setText(QStringLiteral("Fechar"));
    // The reload keeps the current filter, so a row edited out of the condition leaves the grid.
    // Saving with nothing pending also counts as success and gets here.
    Recarrega();
}

void TFrmGradeFiltrada::Recarrega()
{
    // This runs from button clicks, where an exception must not escape into Qt's event loop.
    try {
        Carrega();
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
}
