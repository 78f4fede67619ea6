/*
 * Sets up the base picker over TABEMPRESA with two titled columns, code and name. The query text
 * is set at construction but runs only when FormShow finds the dataset closed, so its text can
 * still be changed until then.
 */
#include "app/ui/ULocEmpresa.h"

#include "app/BaseDados.h"
#include "app/Funcoes.h"
#include "app/ui/FuncoesForm.h"

TFrmLocEmpresa *FrmLocEmpresa = nullptr;

TFrmLocEmpresa::TFrmLocEmpresa(QWidget *parent)
    : TFrmLocBase(parent), CdsLocEmpresa(QStringLiteral("CdsLocEmpresa"), DM ? &DM->Conexao : nullptr)
{
    setObjectName(QStringLiteral("FrmLocEmpresa"));
    CdsLocEmpresa.SetCommandText(QStringLiteral("SELECT * FROM TABEMPRESA"));
    Monta(&CdsLocEmpresa, QStringLiteral("Pesquisa Entidades"),
          {{QStringLiteral("EMPRESA"), QStringLiteral("Entidade"), 80},
           {QStringLiteral("NOME"), QStringLiteral("Nome"), 420}});
    FrmLocEmpresa = this;
}

TFrmLocEmpresa::~TFrmLocEmpresa()
{
    // A newer instance may have taken over the pointer; then it must stay as it is.
    if (FrmLocEmpresa == this)
        FrmLocEmpresa = nullptr;
}

void TFrmLocEmpresa::FormShow()
{
    try {
        if (!CdsLocEmpresa.Active())
            CdsLocEmpresa.Open();
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
    TFrmLocBase::FormShow();
}
