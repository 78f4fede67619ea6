#include "generators/pessoal/SemArquivo.h"

#include "platform/ClientDataSet.h"
#include "app/Funcoes.h"
#include "engine/Geracao.h"
#include "engine/Arquivo.h"
#include "engine/Geradores.h"
#include "engine/uDadosZelbo2016.h"

// A payroll file made by the payroll system may already be in the folder:
// the document names it carries are brought to the current year.
void CONTRATO_PESSOAL_TEMPORARIO(TGeracao &g)
{
    g.ArqXML = QStringLiteral("CONTRATO_PESSOAL_TEMPORARIO.XML");
    g.TrocaDataArqPILOTO(QStringLiteral("CONTP_NomeArqPDF"));
    g.ProcedureVazia();
}

void CARGO_FUNCAO_PESSOAL_DIARIA(TGeracao &g)
{
    g.ArqXML = QStringLiteral("CARGO_FUNCAO_PESSOAL_DIARIA.XML");
    g.TrocaDataArqPILOTO(QStringLiteral("CFPESSD_NomeArqPDF"));
    g.ProcedureVazia();
}

// The suite keeps no effective contracts: the selection names an entity
// that does not exist, so the file has no rows.
class TPessoalContratoEfetivado : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &) const override
    {
        return {QStringLiteral("select  TE.EMPRESA,   '' as PESS_Matricula,   '' as CONTP_Numero,   '' as "
                               "CONTP_NumAditivo,   '' as CONTE_DataEfetivacao,   '' as CONTE_NumProtocoloQZV,   '' as "
                               "CONTE_RegimePrevidencia,   '' as CONTE_NomeArqPDF FROM   TABEMPRESA TE WHERE   "
                               "TE.EMPRESA = 99999 "),
                {}};
    }
};

void RegistraGeradoresPessoal()
{
    RegistraGerador(QStringLiteral("CONTRATO_PESSOAL_TEMPORARIO"), &CONTRATO_PESSOAL_TEMPORARIO);
    RegistraGerador(QStringLiteral("CARGO_FUNCAO_PESSOAL_DIARIA"), &CARGO_FUNCAO_PESSOAL_DIARIA);
    RegistraArquivo<TPessoalContratoEfetivado>(QStringLiteral("PESSOAL_CONTRATO_EFETIVADO"),
                                               QStringLiteral("PESSOAL_CONTRATO_EFETIVADO"));
}
