/*
 * Runs the caller's query and filters its rows in memory while the user types. FormShow loads
 * VarPesqSQL, escolheColuna records the column to search and its kind, and filtra turns the typed
 * text into a row filter on CdsPesquisa. The kind is kept in the global VarTipoCampo, which must
 * match VarCampoFiltro for filtra to compare correctly.
 */
#include "app/ui/UPesquisar.h"

#include "app/BaseDados.h"
#include "app/Funcoes.h"
#include "app/ui/FuncoesForm.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

TFrmPesquisar *FrmPesquisar = nullptr;
QString VarTipoCampo;

TFrmPesquisar::TFrmPesquisar(QWidget *parent)
    : TFrmLocBase(parent), CdsPesquisa(QStringLiteral("CdsPesquisa"), DM ? &DM->Conexao : nullptr)
{
    setObjectName(QStringLiteral("FrmPesquisar"));
    Monta(&CdsPesquisa, QStringLiteral("Pesquisar "), {});

    auto *dica = new QLabel(
        QStringLiteral("Digite abaixo para Filtrar... (Para pesquisar outras colunas basta clicar na coluna desejada e "
                       "digitar)"),
        this);
    dica->setObjectName(QStringLiteral("LabDica"));
    EdtFiltro = new QLineEdit(this);
    EdtFiltro->setObjectName(QStringLiteral("EdtFiltro"));
    LabCampo = new QLabel(this);
    LabCampo->setObjectName(QStringLiteral("LabCampo"));
    Corpo->addWidget(dica);
    Corpo->addWidget(EdtFiltro);
    Corpo->addWidget(LabCampo);

    Maiusculas(EdtFiltro);
    LigaBusca(EdtFiltro);
    // Columns as wide as their titles and values.
    Modelo->FitColumns();
    connect(EdtFiltro, &QLineEdit::textChanged, this, &TFrmPesquisar::filtra);
    // The connection belongs to the grid's present selection model; giving the grid another model
    // later would create a new one and leave this handler behind.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &atual, const QModelIndex &) {
                if (atual.isValid())
                    escolheColuna(atual.column());
            });
    FrmPesquisar = this;
}

TFrmPesquisar::~TFrmPesquisar()
{
    if (FrmPesquisar == this)
        FrmPesquisar = nullptr;
}

void TFrmPesquisar::FormShow()
{
    try {
        // The query is run afresh at each show, with the filter off so that an earlier search does
        // not hide rows of the new result.
        CdsPesquisa.Close();
        CdsPesquisa.SetFiltered(false);
        CdsPesquisa.SetCommandText(VarPesqSQL);
        CdsPesquisa.Open();
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
    TFrmLocBase::FormShow();
    // A column name set by the caller beforehand is kept; otherwise the first column is chosen.
    if (VarCampoFiltro.isEmpty() && Modelo->columnCount() > 0)
        escolheColuna(0);
}

void TFrmPesquisar::escolheColuna(int coluna)
{
    const QString campo = Modelo->FieldName(coluna);
    if (campo.isEmpty())
        return;
    VarCampoFiltro = campo;
    const Field *f = CdsPesquisa.FindField(campo);
    // A field that is not found counts as text, like every type other than Integer.
    VarTipoCampo = f && f->DataType() == FieldType::Integer ? QStringLiteral("I") : QStringLiteral("S");
    LabCampo->setText(QStringLiteral("Pesquisando por ") + campo);
}

void TFrmPesquisar::filtra()
{
    if (!CdsPesquisa.Active())
        return;
    try {
        CdsPesquisa.SetFiltered(false);
        const QString texto = EdtFiltro->text();
        const int campo = CdsPesquisa.FieldIndex(VarCampoFiltro);
        // With an empty text or an unknown column the filter stays off and all rows show.
        if (!Empty(texto) && campo >= 0) {
            if (VarTipoCampo == QLatin1String("I")) {
                bool ok = false;
                const qint64 numero = texto.trimmed().toLongLong(&ok);
                // The lambda holds copies because the filter outlives this call. Text that is no
                // whole number leaves ok false and matches no row: " 12 " finds 12 but not 120,
                // "12a" finds nothing, and null values never match.
                CdsPesquisa.SetFilter([=](const RecordView &r) {
                    return ok && !r.isNull(campo) && r.value(campo).toLongLong() == numero;
                });
            } else {
                CdsPesquisa.SetFilter(
                    [=](const RecordView &r) { return r.text(campo).contains(texto, Qt::CaseInsensitive); });
            }
            CdsPesquisa.SetFiltered(true);
        }
        CdsPesquisa.First();
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
    // The grid is told in every case that passed the Active check, including after an error.
    Ds->DataChanged();
}
