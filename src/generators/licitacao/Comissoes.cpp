// The procurement commissions of the tenders of the immediate-send date
// (COMISSAO_PROC_LICIT, of every entity, identified by the act that
// appointed them) and the members of those appointed in the fiscal year
// (MEMBRO_COMISSAO_PROC_LICIT).
#include "generators/licitacao/GeradoresLicitacao.h"

#include "generators/licitacao/Licitacao.h"

#include "app/Funcoes.h"
#include "engine/Geracao.h"
#include "engine/RegrasLayout.h"

#include <QDate>

using namespace Licitacao;

namespace {

// The act number of the row (columns PORTARIA and ANOPORTARIA); an act text
// without digits is an error of the row and gives no number.
QString portaria(TRegistro &r)
{
    // NumeroPortaria composes the number from the act text and its year, and an empty result is
    // how it tells that the text has no digits.
    const QString numero = NumeroPortaria(r("PORTARIA"), r("ANOPORTARIA"));
    if (numero.isEmpty())
        r.Erro(QStringLiteral("Número da Portaria da Comissão sem algarismos (Portaria: \"") + r("PORTARIA") +
                   QStringLiteral("\")"),
               QStringLiteral("Informe o número da Portaria no cadastro de Comissões do Módulo Compras"));
    // Stored even when empty, so that the number of the previous row does not remain in the
    // generation's state.
    r.g.CMPLIC_NumPortaria = numero;
    r.Define("CMPLIC_NumPortaria", numero);
    return numero;
}

} // namespace

static TConsulta ConsultaCOMISSAO_PROC_LICIT(const TGeracao &g)
{
    // A commission can serve several tenders of the same date, and DISTINCT keeps it to one row.
    // Positions 3 and 1 in the ORDER BY are the act's date and its text.
    const QString sql = QStringLiteral(R"(
SELECT DISTINCT A.PORTARIA,
       EXTRACT(YEAR FROM A.DATA) AS ANOPORTARIA,
       A.DATA AS CMPLIC_DATAPORTARIA
  FROM COMISSAO A
 INNER JOIN LICITCOMISS B ON B.CODCOMISS = A.CODCOMISS
 INNER JOIN CADLIC C ON C.NUMLIC = B.NUMLIC
 WHERE )") + CondicaoEnvio(QStringLiteral("C")) +
                        QStringLiteral("\n ORDER BY 3, 1");
    // The last value is false in both queries of the commissions, neither of which selects EMPRESA
    // or filters by entity.
    return {sql, {Layout::ParametroEnvioImediato(g)}, false};
}

class TComissaoProcLicit : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaCOMISSAO_PROC_LICIT(g); }
    // The act's date already bears its field name in the query, which leaves the number to be
    // worked out.
    void Linha(TRegistro &r) override { portaria(r); }
};

static TConsulta ConsultaMEMBRO_COMISSAO_PROC_LICIT(const TGeracao &g)
{
    // Only the members of commissions appointed in the fiscal year.
    const int ano = g.Ano().toInt();
    // The CASE turns the start of CARGO into a function code: PREG and PRESID give '2', SECRET
    // gives '3', and any other text, or NULL, gives '1'. DISTINCT removes the repeats that arise
    // when a commission serves several tenders of the date.
    const QString sql = QStringLiteral(R"(
SELECT DISTINCT B.PORTARIA,
       EXTRACT(YEAR FROM B.DATA) AS ANOPORTARIA,
       '1' AS MCMPLIC_TIPO,
       A.CODIGO AS MCMPLIC_NUMSEQUENCIAL,
       CASE WHEN A.CARGO LIKE 'PREG%' THEN '2'
            WHEN A.CARGO LIKE 'SECRET%' THEN '3'
            WHEN A.CARGO LIKE 'PRESID%' THEN '2'
            ELSE '1' END AS MCMPLIC_FUNCAO,
       A.CPF AS CG_IDENTIFICACAO,
       A.NOME
  FROM MEMBROS A
 INNER JOIN COMISSAO B ON B.CODCOMISS = A.CODCOMISS
 INNER JOIN LICITCOMISS C ON C.CODCOMISS = B.CODCOMISS
 INNER JOIN CADLIC D ON D.NUMLIC = C.NUMLIC
 WHERE )") + CondicaoEnvio(QStringLiteral("D")) +
                        QStringLiteral(R"(
   AND B.DATA >= :INICIOANO AND B.DATA < :FIMANO
 ORDER BY A.CODIGO ASCENDING)");
    // The year's bounds are half-open: for 2024, an act dated 31 December is in and one dated 1
    // January 2025 is out.
    return {sql,
            {Layout::ParametroEnvioImediato(g),
             {QStringLiteral("INICIOANO"), QDate(ano, 1, 1)},
             {QStringLiteral("FIMANO"), QDate(ano + 1, 1, 1)}},
            false};
}

class TMembroComissaoProcLicit : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaMEMBRO_COMISSAO_PROC_LICIT(g); }
    void Linha(TRegistro &r) override
    {
        r.Define("CG_Identificacao", MascaraCnpjCpfCei(r("CG_IDENTIFICACAO")));
        // Called for its effects too: it writes the number field and reports an act without
        // digits.
        const QString numero = portaria(r);
        // The member's commission is looked for in COMISSAO_PROC_LICIT by act number. Without a
        // number there is no key to look for, and portaria has already reported the row, so the
        // check is skipped.
        if (!numero.isEmpty())
            r.g.ValidaChaveEstrangeira(QStringLiteral("COMISSAO_PROC_LICIT"), QStringLiteral("CMPLIC_NumPortaria"),
                                       numero);
    }
};

void RegistraComissoes()
{
    RegistraArquivo<TComissaoProcLicit>(QStringLiteral("COMISSAO_PROC_LICIT"), QStringLiteral("Comissao_Proc_Licit"));
    RegistraArquivo<TMembroComissaoProcLicit>(QStringLiteral("MEMBRO_COMISSAO_PROC_LICIT"),
                                              QStringLiteral("Membro_Comissao_Proc_Licit"));
}
