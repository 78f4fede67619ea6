#include "generators/pessoal/SemArquivo.h"

#include "platform/ClientDataSet.h"
#include "app/Funcoes.h"
#include "engine/Geracao.h"
#include "engine/Geradores.h"
#include "engine/uDadosZelbo2016.h"

namespace {

const char *const kSemArquivo[] = {
    // public works and other files the court no longer takes (monthly)
    "EMPENHO_OBRA", "LIQUIDACAO_EMPENHO_FONTE_REC", "ENGENHEIRO", "OBRA", "OBRA_ENGENHEIRO_INICIO",
    "OBRA_ENGENHEIRO_FIM", "OBRA_HISTORICO", "OBRA_ITEM", "OBRA_MEDICAO", "OBRA_MEDICAO_ITEM",
    "OBRA_MEDICAO_LIQUIDACAO", "OBRA_PLANILHA", "OBRA_PLANILHA_ITEM", "CONVENIO_PLANILHA_ITEM",
    // immediate send
    "PUBLICACAO_PROC_LICIT", "PESSOAL", "PESSOAL_APROVADO_CONCURSO", "PESSOAL_CONTRATO_PTEMPORARIO",
    "PESSOAL_DEPENDENTE", "PESSOAL_DESCONTO_FOLHA_PAGTO", "PESSOAL_DOCUMENTO", "PESSOAL_EM_DISPOSICAO",
    "PESSOAL_FOLHA_PAGAMENTO", "PESSOAL_PREVIDENCIA", "PROC_BENEFICIO_CERTIDAO", "PROC_BENEFICIO_PESSOA",
    "PROC_BENEFICIO_PREVIDENCIARIO", "PROC_BENEF_DESCONTO_TEMPO", "PROC_BENEF_MEDIA_CONTRIBUTIVA",
    "PROC_BENEF_PERIODO", "PROC_BENEF_PESSOA_REPRESENTADO", "PROC_BENEF_PREVID_DOCUMENTO",
    "PROC_BENEF_REMUNERAC_PROVENTO", "PROC_BENEF_VIDA_FUNCIONAL", "CONCURSO_ABERTURA_RETIFIC",
    "CONCURSO_ABERTURA_RETIFIC_FASE", "CONCURSO_DOCUMENTO", "CONCURSO_SITUACAO", "CONCURSO_VAGA",
    "CARGO_FUNCAO_PESSOAL_UG_PERFIL", "COMISSAO_CONCURSO", "APROVADO_CONCURSO", "APROVADO_CONCURSO_SEM_POSSE",
    // payroll (monthly)
    "RECIBO_PAGTO", "FOLHA_PAGAMENTO_INSS", "ALTERACAO_CARGO_FUNCAO_PESSOAL", "RETORNO_PESSOAL_CEDIDO",
    "RETORNO_PESSOAL_RECEBIDO", "PUBLICACAO_CONTRATO_PESSOAL", "PUBLICACAO_ATO_PESSOAL",
    "CONTRATO_PESSOAL_TEMPORARIO", "CADASTRO_GERAL_SAD", "CARGA_HORARIA_FUNCAO_PESSOAL",
    "BENEF_ASSISTENCIA_SOCIAL", "BENEF_ASSISTENCIA_SOCIAL_EMP", "ATO_PESSOAL",
    // payroll (monthly and immediate send)
    "CONCURSO", "CARGO_FUNCAO_PESSOAL_DIARIA", "CARGO_FUNCAO_PESSOAL_UG", "CARGO_FUNC_PESSOAL_VAGA",
    "CARGO_FUNC_PESS_UG_REMUNERAÇÃO", "CARGO_FUNC_PESS_UG_TABELA",
    // offered, never produced
    "TITULO", "TOMADA_CONTAS_ESPECIAL_FIM", "TOMADA_CONTAS_ESPECIAL_INICIO", "RESCISAO_CONTRATO_PTEMPORARIO",
    "RENUNCIA_RECEITA", "PREVIDENCIA_SEGURADO_CONTRIB", "NOTA_EXPLICATIVA", "BILHETE_PASSAGEM", "CAUCAO_CONTRATO",
    "BAIXA_CAUCAO_CONTRATO", "LEI_ALTERACAO_PCCS",
};

} // namespace

const QStringList &MetodosSemArquivo()
{
    static const QStringList nomes = [] {
        QStringList l;
        for (const char *n : kSemArquivo)
            l << QString::fromUtf8(n);
        return l;
    }();
    return nomes;
}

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
void PESSOAL_CONTRATO_EFETIVADO(TGeracao &g)
{
    g.ArqXML = QStringLiteral("PESSOAL_CONTRATO_EFETIVADO.XML");
    g.VarChavePrimaria.clear();
    if (!g.CRIAR_ARQ())
        return;
    ClientDataSet &ds = DMZelbo2016->Reinicia(QStringLiteral("PESSOAL_CONTRATO_EFETIVADO"));
    g.SQL(QStringLiteral("select  TE.EMPRESA,   '' as PESS_Matricula,   '' as CONTP_Numero,   '' as CONTP_NumAditivo,"
                         "   '' as CONTE_DataEfetivacao,   '' as CONTE_NumProtocoloQZV,   '' as "
                         "CONTE_RegimePrevidencia,   '' as CONTE_NomeArqPDF FROM   TABEMPRESA TE WHERE   TE.EMPRESA = "
                         "99999 "),
          true);
    TCursorSQL &src = DMZelbo2016->CdsGeral;
    const auto s = QStringLiteral("S");
    while (!src.Eof()) {
        ds.Append();
        ds.FieldByName(QStringLiteral("PESS_Matricula"))
            .SetAsString(Ret(s, src.FieldByName(QStringLiteral("PESS_Matricula")).AsString(), 10));
        ds.FieldByName(QStringLiteral("CONTP_Numero"))
            .SetAsString(Ret(s, src.FieldByName(QStringLiteral("CONTP_Numero")).AsString(), 16));
        ds.FieldByName(QStringLiteral("CONTP_NumAditivo"))
            .SetAsString(Ret(s, src.FieldByName(QStringLiteral("CONTP_NumAditivo")).AsString(), 16));
        ds.FieldByName(QStringLiteral("CONTE_DataEfetivacao"))
            .SetAsString(Ret(s, src.FieldByName(QStringLiteral("CONTE_DataEfetivacao")).AsString(), 10));
        ds.FieldByName(QStringLiteral("CONTE_NumProtocoloQZV"))
            .SetAsString(Ret(s, src.FieldByName(QStringLiteral("CONTE_NumProtocoloQZV")).AsString(), 16));
        ds.FieldByName(QStringLiteral("CONTE_RegimePrevidencia"))
            .SetAsString(Ret(QStringLiteral("I"), src.FieldByName(QStringLiteral("CONTE_RegimePrevidencia")).AsString(), 0));
        ds.FieldByName(QStringLiteral("CONTE_NomeArqPDF"))
            .SetAsString(Ret(s, src.FieldByName(QStringLiteral("CONTE_NomeArqPDF")).AsString(), 22));
        ds.Post();
        g.Incrementar();
    }
    g.Fecha_arq(ds.RecordCount(), ds);
}

void RegistraGeradoresSemArquivo()
{
    for (const QString &m : MetodosSemArquivo())
        RegistraGeradorSemArquivo(m);
    RegistraGerador(QStringLiteral("CONTRATO_PESSOAL_TEMPORARIO"), &CONTRATO_PESSOAL_TEMPORARIO);
    RegistraGerador(QStringLiteral("CARGO_FUNCAO_PESSOAL_DIARIA"), &CARGO_FUNCAO_PESSOAL_DIARIA);
    RegistraGerador(QStringLiteral("PESSOAL_CONTRATO_EFETIVADO"), &PESSOAL_CONTRATO_EFETIVADO);
}
