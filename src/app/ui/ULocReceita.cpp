/*
 * Lists revenue codes from RECTAB and narrows them while the user types. SqlDoModo builds the
 * SELECT for both the constructor and pesquisa; each text change makes pesquisa close the dataset,
 * rebuild the query from TipoFiltro and the text, bind the pattern and reopen. Closing the dialog
 * through done resets the filter fields.
 */
#include "app/ui/ULocReceita.h"

#include "app/BaseDados.h"
#include "app/Funcoes.h"
#include "app/ui/FuncoesForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TFrmLocReceita *FrmLocReceita = nullptr;

namespace {

// The text as a LIKE pattern that matches it literally anywhere ("!" escapes).
QString padraoContem(const QString &texto)
{
    QString t;
    for (QChar c : texto) {
        // The escape character itself must be escaped too: "5%_a!" becomes "%5!%!_a!!%", where
        // only the outer "%" act as wildcards.
        if (c == QLatin1Char('!') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            t += QLatin1Char('!');
        t += c;
    }
    return QLatin1Char('%') + t + QLatin1Char('%');
}

} // namespace

TFrmLocReceita::TFrmLocReceita(QWidget *parent)
    : TFrmLocBase(parent), CdsLoc(QStringLiteral("CdsLoc"), DM ? &DM->Conexao : nullptr)
{
    setObjectName(QStringLiteral("FrmLocReceita"));
    setWindowTitle(QStringLiteral("QZV -QX"));
    CdsLoc.SetCommandText(SqlDoModo(0, false, false));
    Monta(&CdsLoc, QStringLiteral("Pesquisa Código da Receita"),
          {{QStringLiteral("CODRE"), QStringLiteral("Receita"), 140},
           {QStringLiteral("NOMRE"), QStringLiteral("Descrição"), 400}});
    auto *dica = new QLabel(QStringLiteral("Digite para Pesquisar"), this);
    dica->setObjectName(QStringLiteral("LabDica"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Corpo->addWidget(dica);
    Corpo->addWidget(Edit1);
    connect(Edit1, &QLineEdit::textChanged, this, &TFrmLocReceita::pesquisa);
    FrmLocReceita = this;
}

TFrmLocReceita::~TFrmLocReceita()
{
    if (FrmLocReceita == this)
        FrmLocReceita = nullptr;
}

QString TFrmLocReceita::SqlDoModo(int modo, bool busca, bool ordena)
{
    QString sql = QStringLiteral("SELECT A.CODRE, A.NOMRE FROM RECTAB A WHERE ");
    // Any mode other than 1 takes the EXISTS branch. There the leading "4" of BALCO is dropped and
    // its characters 2 to 11 are compared: "41321001100" matches a CODRENUMERO of "1321001100".
    if (modo == 1)
        sql += QStringLiteral("CHAR_LENGTH(A.CODRE) = 13");
    else
        sql += QStringLiteral("EXISTS (SELECT 1 FROM CONPLA_QZV B WHERE B.BALCO LIKE '4%' AND B.TIPO = 'A' "
                              "AND SUBSTRING(B.BALCO FROM 2 FOR 10) = A.CODRENUMERO)");
    if (busca)
        sql += QStringLiteral(" AND (A.CODRE LIKE :BUSCA ESCAPE '!' OR A.NOMRE LIKE :BUSCA2 ESCAPE '!')");
    if (ordena)
        sql += QStringLiteral(" ORDER BY A.CODRE");
    return sql;
}

void TFrmLocReceita::FormShow()
{
    try {
        if (!CdsLoc.Active())
            CdsLoc.Open();
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
    TFrmLocBase::FormShow();
}

void TFrmLocReceita::pesquisa()
{
    const QString texto = Edit1->text().trimmed();
    try {
        CdsLoc.Close();
        // Without this, a search followed by an emptied edit would keep BUSCA and BUSCA2 bound
        // while the new query has neither.
        CdsLoc.Params().clear();
        CdsLoc.SetCommandText(SqlDoModo(TipoFiltro, !texto.isEmpty(), true));
        if (!texto.isEmpty()) {
            // One pattern goes in under two names, one for each LIKE of the query.
            CdsLoc.SetParam(QStringLiteral("BUSCA"), padraoContem(texto));
            CdsLoc.SetParam(QStringLiteral("BUSCA2"), padraoContem(texto));
        }
        CdsLoc.Open();
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
    // Runs after a failed query too, so the grid follows the dataset's state in both cases.
    Ds->DataChanged();
}

void TFrmLocReceita::done(int r)
{
    // An instance that is shown again starts from mode 0, whether the dialog was accepted or
    // cancelled.
    TipoFiltro = 0;
    VarFiltro.clear();
    TFrmLocBase::done(r);
}
