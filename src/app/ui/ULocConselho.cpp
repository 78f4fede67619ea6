/*
 * Feeds the base picker with the rows of QZVQX_CONSMUNIC. The constructor sets the query and hands
 * the dataset with its column list to Monta; FormShow opens the dataset first and then lets the
 * base class do its own showing.
 */
#include "app/ui/ULocConselho.h"

#include "app/BaseDados.h"
#include "app/Funcoes.h"
#include "app/ui/FuncoesForm.h"

TFrmLocConselho *FrmLocConselho = nullptr;

TFrmLocConselho::TFrmLocConselho(QWidget *parent)
    : TFrmLocBase(parent), CdsLocCons(QStringLiteral("CdsLocCons"), DM ? &DM->Conexao : nullptr)
{
    setObjectName(QStringLiteral("FrmLocConselho"));
    CdsLocCons.SetCommandText(QStringLiteral("SELECT * FROM QZVQX_CONSMUNIC"));
    QList<DataSetColumn> colunas;
    for (const char *campo : {"CODIGO", "TIPO_CONSELHO", "NATUREZA", "DATAINICIO", "LEI_NUMERO", "ANOLEI", "EMPRESA"}) {
        DataSetColumn c;
        c.field = QString::fromLatin1(campo);
        colunas << c;
    }
    Monta(&CdsLocCons, QStringLiteral("Pesquisa Conselhos Municipais Cadastrados"), colunas);
    resize(900, 420);
    FrmLocConselho = this;
}

TFrmLocConselho::~TFrmLocConselho()
{
    if (FrmLocConselho == this)
        FrmLocConselho = nullptr;
}

void TFrmLocConselho::FormShow()
{
    try {
        // A dataset that is already open keeps its rows; a failed open is reported, and the base
        // FormShow follows once the handler returns.
        if (!CdsLocCons.Active())
            CdsLocCons.Open();
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
    TFrmLocBase::FormShow();
}
