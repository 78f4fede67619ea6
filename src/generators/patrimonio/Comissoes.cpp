// Asset commissions of the monthly load: the commissions appointed in the
// month with their members, and the movable-asset inventory of the month.
// The asset module keeps one commission table for every purpose, so the
// revaluation and the inventory commission files list the same
// commissions, and the three member files the same members; they are read
// for every entity. The inventory is the entity's.
#include "generators/patrimonio/GeradoresPatrimonio.h"

#include "app/Funcoes.h"
#include "engine/Arquivo.h"
#include "engine/Geracao.h"
#include "engine/RegrasLayout.h"
#include "generators/patrimonio/PatrimonioComum.h"

namespace {

const QString kOrigem = QStringLiteral("PATRIMONIO");

// Field names of a commission or member file.
struct CamposComissao {
    const char *portaria;
    const char *identificacao = nullptr;
};

// ---------------------------------------------------------------------------
// COMISSAO_REAVALIACAO_BENS and COMISSAO_INV_BENS_MOVEIS

// The commissions whose ordinance is dated in the month.
TConsulta ConsultaComissoes(const TGeracao &g)
{
    return {QStringLiteral(R"(
SELECT A.CODIGO_COM,
       A.PORTARIA_COM,
       EXTRACT(YEAR FROM A.DTPORTARIA_COM) AS ANOPORTARIA_COM,
       A.DTPORTARIA_COM
  FROM PT_COMISSAO_REAV A
 WHERE )") + Layout::FiltroMes(QStringLiteral("A.DTPORTARIA_COM")) +
                QStringLiteral(R"(
 ORDER BY A.DTPORTARIA_COM, A.CODIGO_COM)"),
            Layout::ParametrosMes(g), false};
}

class TComissao : public TArquivoLayout {
public:
    explicit TComissao(CamposComissao c) : m_c(c) {}

private:
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaComissoes(g); }
    void Linha(TRegistro &r) override { Patrimonio::DefinePortaria(r, m_c.portaria); }

    CamposComissao m_c;
};

// ---------------------------------------------------------------------------
// MEMBRO_COMISSAO_REAVALIAC_BENS, MEMBRO_INVENTARIO_BENS_MOVEIS and
// MEMBRO_COM_INV_BENS_MOVEIS

// The members of the commissions whose ordinance is dated in the month:
// IDENT is "MAT" and the registration number for a staff member (type
// "1"), else "CPF" and the CPF or CNPJ ("0" when missing); TIPO the type's
// first character. The revaluation commission's members are `distintos`.
TConsulta ConsultaMembros(const TGeracao &g, bool distintos)
{
    return {QStringLiteral("\nSELECT ") + (distintos ? QStringLiteral("DISTINCT") : QString()) + QStringLiteral(R"(
       B.PORTARIA_COM,
       EXTRACT(YEAR FROM B.DTPORTARIA_COM) AS ANOPORTARIA_COM,
       B.DTPORTARIA_COM,
       CAST(CASE WHEN SUBSTRING(A.TIPO_MEM FROM 1 FOR 1) = '1' THEN 'MAT' || COALESCE(A.MATRIC_MEM, '0')
                 ELSE 'CPF' || COALESCE(A.CPF_MEM, '0') END AS VARCHAR(45)) AS IDENT,
       SUBSTRING(A.TIPO_MEM FROM 1 FOR 1) AS TIPO
  FROM PT_MEMBRO_COM_REAV A
 INNER JOIN PT_COMISSAO_REAV B ON B.CODIGO_COM = A.CODIGO_COM_MEM
 WHERE )") + Layout::FiltroMes(QStringLiteral("B.DTPORTARIA_COM")) +
                QStringLiteral(R"(
 ORDER BY 3, 1, 4)"),
            Layout::ParametrosMes(g), false};
}

// The revaluation commission's and the inventory's members: every
// identification is checked as a responsible person's, and a member
// without type is an error.
class TMembro : public TArquivoLayout {
public:
    TMembro(CamposComissao c, bool distintos) : m_c(c), m_distintos(distintos) {}

private:
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaMembros(g, m_distintos); }
    void Linha(TRegistro &r) override
    {
        Patrimonio::DefinePortaria(r, m_c.portaria);
        const QString identificacao = r.g.ValidarRESP_IdentificResponsavel(r("IDENT"), kOrigem);
        if (Empty(r("TIPO")))
            r.Erro(QStringLiteral("Identificação do Membro da Comissão não Informado. CPF/Matricula: ") + identificacao,
                   QStringLiteral("Entre no Módulo Patrimonio > Menu 02-Tabela > Menu 02.05 - Cadastro de Comissão."));
        r.Define(m_c.identificacao, identificacao);
    }

    CamposComissao m_c;
    bool m_distintos;
};

// The inventory commission's members: only a staff member's registration
// is checked; any other identification is only masked.
class TMembroComissaoInventario : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaMembros(g, false); }
    void Linha(TRegistro &r) override
    {
        Patrimonio::DefinePortaria(r, "CMINV_NumPortaria");
        const QString ident = r("IDENT");
        r.Define("MCIBM_IdentificMembro", r("TIPO") == QLatin1String("1")
                                              ? r.g.ValidarRESP_IdentificResponsavel(ident, kOrigem)
                                              : MascaraCnpjCpfCei(ident.mid(3)));
    }
};

// ---------------------------------------------------------------------------
// INVENTARIO_BENS_MOVEIS: always one record, the latest commission
// appointed up to the month's last day (of any purpose) and the total of
// the entity's asset movements up to that day.

TConsulta ConsultaINVENTARIO_BENS_MOVEIS(const TGeracao &g)
{
    SqlParams p = Layout::ParametrosMes(g);
    const QDate ultimoDia = Layout::FimMes(g).addDays(-1);
    p.push_back({QStringLiteral("DIA"), ultimoDia});
    p.push_back({QStringLiteral("ANO"), g.Ano().toInt()});
    p.push_back({QStringLiteral("ENTIDADE"), g.Entidade().trimmed().toInt()});
    return {QStringLiteral(R"(
SELECT CAST(:ENTIDADE AS INTEGER) AS EMPRESA,
       C.PORTARIA_COM,
       C.ANOPORTARIA_COM,
       C.DTPORTARIA_COM,
       COALESCE((SELECT SUM(M.VALOR_MOV)
                   FROM PT_CADPAT A
                  INNER JOIN PT_MOVBEM M ON M.CODIGO_PAT_MOV = A.CODIGO_PAT
                  WHERE (A.DATAE_PAT <= :DIA OR EXTRACT(YEAR FROM A.DATAE_PAT) < :ANO)
                    AND M.TIPO_MOV <> 'S' AND M.TIPO_MOV <> 'C'
                    AND M.DATA_MOV <= :DIA)") +
                Layout::FiltroEntidade(g, QStringLiteral("M.EMPRESA_MOV")) + QStringLiteral(R"(), 0) AS INV_VALTOTAL
  FROM RDB$DATABASE
  LEFT JOIN (SELECT FIRST 1 EXTRACT(YEAR FROM DTPORTARIA_COM) AS ANOPORTARIA_COM, PORTARIA_COM, DTPORTARIA_COM
               FROM PT_COMISSAO_REAV
              WHERE DTPORTARIA_COM <= :DIA
              ORDER BY DTPORTARIA_COM DESC, CODIGO_COM DESC) C ON 1 = 1)"),
            p};
}

class TInventario : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaINVENTARIO_BENS_MOVEIS(g); }
    void Linha(TRegistro &r) override
    {
        const QString portaria = r("PORTARIA_COM");
        if (Empty(portaria))
            r.Erro(QStringLiteral("Numero da Portaria não pode ser vazia."),
                   QStringLiteral("Módulo Patrimonio > Menu Tabelas > Cadastro de Comissão > Deverá haver pelo menos "
                                  "uma comissão cadastrada com sua portaria. Caso ja tenha cadastrado, verifique tambem "
                                  "os registros de movimentação de bens se foi informado o código de comissão. "
                                  "(Necessário para todos os registros)"));
        else
            Patrimonio::DefinePortaria(r, "CMINV_NumPortaria");
        const QString ano = r.g.Ano();
        r.Define("INV_DataInicio", QStringLiteral("01/01/") + ano);
        r.Define("INV_DataConclusao", QStringLiteral("31/12/") + ano);
        r.g.VarArqPDF = QStringLiteral("INV_") + ano + r.g.Mes() + QLatin1Char('_') + StrZero(5, portaria) +
                        QStringLiteral(".PDF");
        r.Define("INV_NomeArqPDF", r.g.VarArqPDF);
    }
};

} // namespace

void RegistraComissoesBens()
{
    const auto comissao = [](const char *metodo, const char *dataset, CamposComissao c) {
        RegistraArquivo(QLatin1String(metodo), QLatin1String(dataset), [c] { return std::make_unique<TComissao>(c); });
    };
    const auto membro = [](const char *metodo, const char *dataset, CamposComissao c, bool distintos) {
        RegistraArquivo(QLatin1String(metodo), QLatin1String(dataset),
                        [c, distintos] { return std::make_unique<TMembro>(c, distintos); });
    };
    comissao("COMISSAO_REAVALIACAO_BENS", "Comissao_Reavaliacao_Bens", {"CMRVBENS_NumPortaria"});
    comissao("COMISSAO_INV_BENS_MOVEIS", "Comissao_Inv_Bens_Moveis", {"CMINV_NumPortaria"});
    membro("MEMBRO_COMISSAO_REAVALIAC_BENS", "Membro_Comissao_Reavaliac_Bens",
           {"CMRVBENS_NumPortaria", "CMRVBENS_IdentificBeneficiado"}, true);
    membro("MEMBRO_INVENTARIO_BENS_MOVEIS", "MEMBRO_INVENTARIO_BENS_MOVEIS",
           {"CMINV_NumPortaria", "MIBM_IdentificMembro"}, false);
    RegistraArquivo<TMembroComissaoInventario>(QStringLiteral("MEMBRO_COM_INV_BENS_MOVEIS"),
                                               QStringLiteral("MEMBRO_COM_INV_BENS_MOVEIS"));
    RegistraArquivo<TInventario>(QStringLiteral("INVENTARIO_BENS_MOVEIS"), QStringLiteral("INVENTARIO_BENS_MOVEIS"));
}
