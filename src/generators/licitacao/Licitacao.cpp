/*
 * Builds the SQL fragments and formatted keys that the procurement queries share, and works out
 * how a tender's items are grouped. The identification columns are pasted into a query, and Numero
 * and Modalidade later read them back from the fetched row, so both need a query built with that
 * fragment. The fragments rely on fixed aliases, A for the tender and D for its cost centre. The
 * judgement runs its own queries, returns further fragments for an item query and leaves its label
 * on the shared TGeracao.
 */
#include "generators/licitacao/Licitacao.h"

#include "generators/licitacao/GeradoresLicitacao.h"

#include "app/BaseDados.h"
#include "app/Funcoes.h"
#include "engine/Arquivo.h"
#include "engine/Geracao.h"

#include <QSqlQuery>

void RegistraGeradoresLicitacao()
{
    RegistraComissoes();
    RegistraProcessos();
}

const std::vector<QString> &MetodosLicitacao()
{
    static const std::vector<QString> nomes = {
        QStringLiteral("COMISSAO_PROC_LICIT"),          QStringLiteral("PROCESSO_LICITATORIO"),
        QStringLiteral("PROCESSO_LICITATORIO_DOTACAO"), QStringLiteral("PROCESSO_LICITATORIO_SITUACAO"),
        QStringLiteral("PROC_LICIT_ABERTURA_RETIFIC"),  QStringLiteral("MEMBRO_COMISSAO_PROC_LICIT"),
        QStringLiteral("PROCESSO_LICITATORIO_LIMITES"),
    };
    return nomes;
}

namespace Licitacao {

QString ColunasIdentificacao(bool anoDaData)
{
    // Without the date, the year is the two characters from position 8 of PROCLIC behind a fixed
    // '20': "000123/24" gives "2024".
    const QString ano = anoDaData ? QStringLiteral("EXTRACT(YEAR FROM A.DATAE)")
                                  : QStringLiteral("'20' || SUBSTRING(A.PROCLIC FROM 8 FOR 2)");
    // ESPECIEQZV wins over the modality text, and a text that matches no pattern falls to '08'.
    // Patterns without % must match the whole text. The % signs in the patterns survive arg()
    // because no digit follows them.
    return QStringLiteral(R"(
       CASE WHEN (SELECT FIRST 1 K.QZVQX_NUMLIC FROM CADCLI K) = 'M'
            THEN COALESCE(A.ESPECIEQZV_NRO, A.NUMPRO)
            ELSE SUBSTRING(A.PROCLIC FROM 1 FOR 6) END AS PLIC_NUMERO,
       %1 AS ANOLICITACAO,
       CASE WHEN A.ESPECIEQZV IS NOT NULL THEN A.ESPECIEQZV
            WHEN A.LICIT LIKE 'MAT / SERV - CONVITE' THEN '01'
            WHEN A.LICIT LIKE 'OBRA CONVITE' THEN '02'
            WHEN A.LICIT LIKE 'MAT / SERV - TOMADA' THEN '03'
            WHEN A.LICIT LIKE 'OBRA TOMADA' THEN '04'
            WHEN A.LICIT LIKE 'MAT / SERV - CONCORRENCIA' THEN '05'
            WHEN A.LICIT LIKE 'OBRA CONCORRENCIA' THEN '06'
            WHEN A.LICIT LIKE 'LEIL%' THEN '07'
            WHEN A.LICIT LIKE 'DISPENSA%' THEN '08'
            WHEN A.LICIT LIKE 'INEX%' THEN '09'
            WHEN A.LICIT LIKE 'PREGÃO PRESENCIAL' THEN '12'
            WHEN A.LICIT LIKE 'PREGÃO ELETRÔNICO' THEN '13'
            ELSE '08' END AS MLIC_CODIGO, )")
        .arg(ano);
}

QString Numero(const TRegistro &r) { return StrZero(11, r("PLIC_NUMERO")) + QLatin1Char('/') + r("ANOLICITACAO"); }

QString Modalidade(const TRegistro &r) { return StrZero(2, r("MLIC_CODIGO")); }

// Names alias D, so the query must also contain JuncaoCentroCusto; that left join keeps a tender
// without a cost centre, and COALESCE then supplies the entity from CADCLI.
QString ColunaEmpresa() { return QStringLiteral("COALESCE(D.EMPRESA, (SELECT FIRST 1 K.EMPRESA FROM CADCLI K)) AS EMPRESA, "); }

QString JuncaoCentroCusto() { return QStringLiteral("\n  LEFT JOIN CENTROCUSTO D ON D.CODCCUSTO = A.CODCCUSTO"); }

QString CondicaoEnvio(const QString &alias) { return alias + QStringLiteral(".DTENVIO_QZV = :DTENVIO"); }

QString NumeroPortaria(const QString &portaria, const QString &ano)
{
    if (OnlyDigit(portaria).isEmpty())
        return {};
    return StrZero(11, portaria) + QLatin1Char('/') + ano;
}

Julgamento FazAgrupamentoItens(TGeracao &g, const QString &numlic)
{
    const SqlParams tender{{QStringLiteral("NUMLIC"), numlic.trimmed().toInt()}};
    QSqlQuery p = DM->Conexao.Exec(
        QStringLiteral("SELECT COALESCE(AGRUPACAO, '1') AS AGRUPACAO FROM PARAMCOPRAS WHERE ID = 1"));
    // A null AGRUPACAO counts as '1', but a missing parameter row counts as not grouped.
    const bool parametro = p.next() && p.value(0).toString().trimmed() == QLatin1String("1");

    QSqlQuery l = DM->Conexao.Exec(QStringLiteral("SELECT DISCR7 FROM CADLIC WHERE NUMLIC = :NUMLIC"), tender);
    const QString julgamento = l.next() ? l.value(0).toString().trimmed() : QString();
    const bool global = julgamento == QLatin1String("Menor Preco Global") ||
                        julgamento == QLatin1String("Maior Desconto Global") ||
                        julgamento == QLatin1String("Menor Acrescimo Global");
    bool todosEmLote = false;
    if (global) {
        // One item without a lot is enough to make the tender not by lot; a global tender with no
        // items at all counts as by lot.
        QSqlQuery s = DM->Conexao.Exec(
            QStringLiteral("SELECT FIRST 1 NUMLIC FROM CADPROLIC WHERE NUMLIC = :NUMLIC AND LOTELIC IS NULL"), tender);
        todosEmLote = !s.next();
    }

    Julgamento j;
    // The parameter matters only for tenders that are not global. With AGRUPACAO '1', "Menor Preco
    // Global" and one item lacking a lot, the second branch is taken and the items stay ungrouped.
    if (parametro && !global) {
        j.agrupado = true;
        j.rotulo = QStringLiteral(" - Agrupamento por Itens (NÃO Global)");
    } else if (global && !todosEmLote) {
        j.rotulo = QStringLiteral(" - Global (NÃO é por Lote)");
    } else if (global) {
        j.agrupado = true;
        j.rotulo = QStringLiteral(" - Global (por Lote)");
    } else {
        j.rotulo = QStringLiteral(" - Por Item");
    }
    if (j.agrupado) {
        j.numeroItem = QStringLiteral("  CADPROLIC.ITEM_AG as IPLIC_NUMEROITEM, ");
        // The leading comma lets this text continue a GROUP BY or an ORDER BY list, and it must
        // name the same column as numeroItem.
        j.ordemItem = QStringLiteral(" ,CADPROLIC.ITEM_AG ");
        j.valorEstimado = QStringLiteral("  COALESCE(Sum(CADPROLIC.vatomed1),0) AS IPLIC_VALORESTIMADO ");
    } else {
        j.numeroItem = QStringLiteral("  CADPROLIC.ITEM AS IPLIC_NUMEROITEM, ");
        j.ordemItem = QStringLiteral("  ,CADPROLIC.ITEM ");
        j.valorEstimado = QStringLiteral(
            "  Coalesce(Sum(CADPROLIC.quan1) * Sum(cast(CADPROLIC.vamed1 as numeric(15,5))), 0) AS IPLIC_VALORESTIMADO ");
    }
    g.LicitacaoTIPO = j.rotulo;
    return j;
}

} // namespace Licitacao
