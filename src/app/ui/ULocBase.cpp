/*
 * Builds the window shared by the pickers and turns grid and keyboard input into the dialog's
 * accept or reject result. Monta creates the widgets and binds the given dataset to the grid
 * through Ds and Modelo, so it must run before ConfirmaComEnter, which needs the grid and the
 * layout. Enter and a double click both go through BtnConfirmar, leaving one path to acceptance.
 * The event filter serves the grid and, once LigaBusca has registered it, one search edit.
 */
#include "app/ui/ULocBase.h"

#include "app/Funcoes.h"
#include "app/ui/FuncoesForm.h"
#include "platform/ui/Habitos.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TFrmLocBase::TFrmLocBase(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("QZV - QX"));
    setModal(true);
    resize(640, 440);
    EscCancela(this);
}

void TFrmLocBase::Monta(ClientDataSet *cds, const QString &titulo, const QList<DataSetColumn> &colunas)
{
    auto *layout = new QVBoxLayout(this);

    auto *banda = new QFrame(this);
    banda->setObjectName(QStringLiteral("PnlTitulo"));
    banda->setFrameShape(QFrame::StyledPanel);
    auto *bandaLayout = new QHBoxLayout(banda);
    LabTitulo = new QLabel(titulo, banda);
    LabTitulo->setObjectName(QStringLiteral("LabTitulo"));
    QFont f = LabTitulo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    LabTitulo->setFont(f);
    bandaLayout->addWidget(LabTitulo);
    layout->addWidget(banda);

    // Added while still empty, to hold the place between the title band and the grid for controls
    // inserted later.
    Corpo = new QVBoxLayout;
    layout->addLayout(Corpo);

    Ds = new DataSource(cds, this);
    Ds->setObjectName(QStringLiteral("DsPesquisa"));
    Modelo = new DataSetModel(Ds, this);
    Modelo->SetColumns(colunas);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setWordWrap(false);
    Modelo->AttachView(DBGrid1);
    PintaGrade(DBGrid1, Modelo);
    LigaOrdenacao(DBGrid1, Modelo);
    layout->addWidget(DBGrid1, 1);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    BtnConfirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    BtnConfirmar->setObjectName(QStringLiteral("BtnConfirmar"));
    BtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    for (QPushButton *b : {BtnConfirmar, BtnCancelar}) {
        // Push buttons in a QDialog are auto-default; left so, Enter in another control could
        // press one of them.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    layout->addLayout(botoes);

    connect(BtnConfirmar, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Using click() instead of accept() means that a disabled BtnConfirmar also blocks the double
    // click.
    connect(DBGrid1, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.isValid())
            BtnConfirmar->click();
    });
    DBGrid1->installEventFilter(this);
}

void TFrmLocBase::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    PrimeiraExibicao(e, m_mostrado, [this] { FormShow(); });
}

// The null checks let this run even when Monta has not built the grid.
void TFrmLocBase::FormShow()
{
    if (Ds)
        Ds->DataChanged();
    if (DBGrid1)
        DBGrid1->setFocus();
}

// An empty hint or a second call changes nothing. The main layout holds band 0, Corpo 1, grid 2
// and buttons 3, so the label goes in at 3 and pushes the buttons to 4.
void TFrmLocBase::ConfirmaComEnter(const QString &dica)
{
    if (dica.isEmpty() || LabDica)
        return;
    DBGrid1->setToolTip(dica);
    LabDica = new QLabel(dica, this);
    LabDica->setObjectName(QStringLiteral("LabDica"));
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    layout->insertWidget(layout->indexOf(DBGrid1) + 1, LabDica);
}

void TFrmLocBase::LigaBusca(QLineEdit *busca)
{
    m_busca = busca;
    busca->installEventFilter(this);
}

bool TFrmLocBase::eventFilter(QObject *o, QEvent *e)
{
    if ((o == DBGrid1 || (m_busca && o == m_busca)) && e->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // The keypad's Enter carries KeypadModifier, which is masked out so that it counts as
        // plain; Ctrl+Enter does not and goes on to QDialog.
        const bool simples = (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (o == DBGrid1 && enter && simples) {
            // With no rows there is nothing to choose: Enter is consumed and the dialog stays
            // open.
            if (Modelo->rowCount() > 0)
                BtnConfirmar->click();
            return true;
        }
        if (o == m_busca && (enter || k->key() == Qt::Key_Down) && simples) {
            DBGrid1->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
