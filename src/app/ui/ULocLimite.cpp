/*
 * Shows the rows of LIMLIC in the base picker, one column for the code and six for amounts.
 * Construction prepares query and columns, and FormShow opens the dataset before the base class
 * shows the window.
 */
#include "app/ui/ULocLimite.h"

#include "app/BaseDados.h"
#include "app/Funcoes.h"
#include "app/ui/FuncoesForm.h"

TFrmLocLimite *FrmLocLimite = nullptr;

TFrmLocLimite::TFrmLocLimite(QWidget *parent)
    : TFrmLocBase(parent), CdsLocLimite(QStringLiteral("CdsLocLimite"), DM ? &DM->Conexao : nullptr)
{
    setObjectName(QStringLiteral("FrmLocLimite"));
    CdsLocLimite.SetCommandText(QStringLiteral("SELECT * FROM LIMLIC"));
    // Builds an amount column, so that the six of them share width and two decimals. The titles go
    // through fromUtf8 because some carry accents, as in "Concorrência"; the field names are plain
    // ASCII, for which fromLatin1 is enough.
    auto valor = [](const char *campo, const char *titulo) {
        DataSetColumn c;
        c.field = QString::fromLatin1(campo);
        c.title = QString::fromUtf8(titulo);
        c.width = 150;
        c.decimals = 2;
        return c;
    };
    Monta(&CdsLocLimite, QStringLiteral("Pesquisa de Limites para Licitação"),
          {{QStringLiteral("COD"), QStringLiteral("Código"), 60}, valor("CNVOBR", "Convite para Obras"),
           valor("TMDOBR", "Tomada para Obras"), valor("CNCOBR", "Concorrência para Obras"),
           valor("CNVCOM", "Convite para Compras"), valor("TMDCOM", "Tomada para Compras"),
           valor("CNCCOM", "Concorrência para Compras")});
    resize(1100, 400);
    FrmLocLimite = this;
}

TFrmLocLimite::~TFrmLocLimite()
{
    if (FrmLocLimite == this)
        FrmLocLimite = nullptr;
}

void TFrmLocLimite::FormShow()
{
    try {
        if (!CdsLocLimite.Active())
            CdsLocLimite.Open();
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
    TFrmLocBase::FormShow();
}
