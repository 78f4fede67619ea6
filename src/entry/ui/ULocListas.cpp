/*
 * Shows the rows of one SQL query per pick list. Each subclass gives the common constructor a
 * name, a caption, a query and columns; the query runs only in FormShow, so the command text can
 * still change before that. The contract list adds a search edit whose text becomes a filter on
 * the rows already loaded, and it sets its own query again each time it is shown.
 */
#include "entry/ui/ULocListas.h"

#include "app/BaseDados.h"
#include "app/ui/FuncoesForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// nome.mid(6) drops the six letters "FrmLoc", so "FrmLocResp" names its dataset "CdsResp". Without
// DM the dataset is built with a null connection.
TFrmLocLista::TFrmLocLista(QWidget *parent, const QString &nome, const QString &titulo, const QString &sql,
                           const QList<DataSetColumn> &colunas)
    : TFrmLocBase(parent), Cds(QStringLiteral("Cds") + nome.mid(6), DM ? &DM->Conexao : nullptr)
{
    setObjectName(nome);
    Cds.SetCommandText(sql);
    Monta(&Cds, titulo, colunas);
}

void TFrmLocLista::FormShow()
{
    try {
        // A dataset that is already open keeps its rows. An open that fails is reported, and the
        // window still goes on to the base FormShow.
        if (!Cds.Active())
            Cds.Open();
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
    TFrmLocBase::FormShow();
}

TFrmLocResp::TFrmLocResp(QWidget *parent)
    : TFrmLocLista(parent, QStringLiteral("FrmLocResp"), QStringLiteral("Pesquisa Responsáveis"),
                   QStringLiteral("SELECT * FROM QZVQX_RESP ORDER BY NOME"),
                   {{QStringLiteral("PESS_MATRICULA"), QStringLiteral("Matricula"), 90},
                    {QStringLiteral("NOME"), QStringLiteral("Nome"), 320},
                    {QStringLiteral("RG"), {}, 140}})
{
}

TFrmLocOrgao::TFrmLocOrgao(QWidget *parent)
    : TFrmLocLista(parent, QStringLiteral("FrmLocOrgao"), QStringLiteral("Pesquisa Orgão"),
                   QStringLiteral("SELECT DISTINCT ORGAO,NOME FROM TABORGAO ORDER BY ORGAO"),
                   {{QStringLiteral("ORGAO"), QStringLiteral("Orgão"), 60},
                    {QStringLiteral("NOME"), QStringLiteral("Descrição"), 360}})
{
}

TFrmLocAtiv::TFrmLocAtiv(QWidget *parent)
    : TFrmLocLista(parent, QStringLiteral("FrmLocAtiv"), QStringLiteral("Pesquisa Responsável Período Atividade"),
                   QStringLiteral("SELECT * FROM QZVQX_RESPATIV ORDER BY CODIGO"), {})
{
    resize(760, 440);
}

TFrmLocContrato::TFrmLocContrato(QWidget *parent)
    : TFrmLocLista(parent, QStringLiteral("FrmLocContrato"), QString(),
                   QStringLiteral("SELECT * FROM CONTRATOS ORDER BY CODIGO DESC"), {})
{
    auto *rotulo = new QLabel(QStringLiteral("Persquise por Código ou Objeto"), this);
    EdtFiltro = new QLineEdit(this);
    EdtFiltro->setObjectName(QStringLiteral("EdtFiltro"));
    Corpo->addWidget(rotulo);
    Corpo->addWidget(EdtFiltro);
    connect(EdtFiltro, &QLineEdit::textChanged, this, [this](const QString &t) {
        // Typed in upper case.
        if (t != t.toUpper()) {
            // setText() puts the cursor at the end, so its place is saved and restored. It also
            // emits textChanged again: that nested call, now in upper case, runs the filter, and
            // this one must return without filtering.
            const int cursor = EdtFiltro->cursorPosition();
            EdtFiltro->setText(t.toUpper());
            EdtFiltro->setCursorPosition(cursor);
            return;
        }
        filtra(t);
    });
    resize(900, 480);
}

void TFrmLocContrato::FormShow()
{
    try {
        Cds.Close();
        Cds.SetCommandText(QStringLiteral("SELECT * FROM CONTRATOS ORDER BY CODIGO DESC"));
        Cds.Open();
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
    // Finds Cds open and does not run the query twice; if the open above failed, it tries once
    // more.
    TFrmLocLista::FormShow();
}

void TFrmLocContrato::filtra(const QString &texto)
{
    if (!Cds.Active())
        return;
    try {
        Cds.SetFiltered(false);
        const QString busca = texto.trimmed();
        const int codigo = Cds.FieldIndex(QStringLiteral("CODIGO"));
        const int objeto = Cds.FieldIndex(QStringLiteral("OBJETO"));
        // Blank text, or a query without one of the two columns, leaves the filter off and every
        // row visible.
        if (!busca.isEmpty() && codigo >= 0 && objeto >= 0) {
            // Captured by value, because the filter goes on using the text and the column indexes
            // after this method has returned.
            Cds.SetFilter([=](const RecordView &r) {
                return r.text(codigo).contains(busca) ||
                       r.text(objeto).contains(busca);
            });
            Cds.SetFiltered(true);
        }
        Cds.First();
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
    // Reached after an error too, as the filter may already have come off and changed the visible
    // rows.
    Ds->DataChanged();
}
