// The objects of the tenders of the immediate-send date: their items
// (ITEM_PROC_LICIT), the item groups of tenders judged globally by item
// group (PROC_LICIT_LOTE), and the items and item groups of the tenders
// annulled, deserted, failed or revoked (CANCELAMENTO_ITEM_PROC_LICIT,
// CANCELAMENTO_PROC_LICIT_LOTE). Each tender's items are numbered and
// valued as that tender is judged.
#include "generators/licitacao/GeradoresLicitacao.h"

#include "generators/licitacao/Licitacao.h"

#include "app/Funcoes.h"
#include "engine/Geracao.h"
#include "engine/RegrasLayout.h"
#include "platform/ClientDataSet.h"
#include "platform/MessageService.h"

using namespace Licitacao;

namespace {

// The date comes before the situation here, and the value lists passed to validaTender keep that
// order. Checks with a longer key append their fields at the end.
const QString kChaveAbertura = QStringLiteral("PLIC_Numero;MLIC_Codigo;PLIC_Data;PLIC_Situacao");

// The tenders of the date judged globally that have item groups, and what
// the item-group files read of them, aliased A (tender), C (item group), D
// (cost centre), E (process numbers) and F (items).
const QString kLotesGlobais = QStringLiteral(R"(
  FROM CADLIC A
  LEFT JOIN CADLOTELIC C ON C.NUMLIC = A.NUMLIC
  LEFT JOIN CENTROCUSTO D ON D.CODCCUSTO = A.CODCCUSTO
  LEFT JOIN CADPROLIC F ON F.NUMLIC = A.NUMLIC AND C.LOTELIC = F.LOTELIC
 WHERE A.DTENVIO_QZV = :DTENVIO
   AND TRIM(UPPER(A.DISCR7)) LIKE '%GLOBAL%'
   AND C.LOTELIC IS NOT NULL)");

// The tender's date of the row, kept and written; answers it as the file
// has it.
QString data(TRegistro &r)
{
    r.Define("PLIC_Data", r("PLIC_DATA"));
    // Taken back from the field and not from the column, so that parent checks compare the date in
    // the form the file holds.
    r.g.PLIC_Data = r.Campo("PLIC_Data").AsString();
    return r.g.PLIC_Data;
}

// Number, modality and date of the row's tender.
QString identifica(TRegistro &r, QString &numero, QString &modalidade)
{
    Identifica(r, numero, modalidade);
    return data(r);
}

// The lookups, number, modality, situation, item group and date of the
// row's tender, for the cancellations and item groups; answers the date.
QString tender(TRegistro &r, TLicitacoesDoArquivo &licitacoes, QString &numero, QString &modalidade,
               QString &situacao)
{
    // Comes first because it fills numero and modalidade through its references, and the item
    // group is taken from the generation's state after it.
    situacao = licitacoes.Licitacao(r, numero, modalidade);
    r.Define("PLIC_Situacao", situacao);
    r.Define("PLICLOTE_NumeroLote", r.g.LOTE_NumeroLote);
    return data(r);
}

// A parent check of the tender's identification and situation (with more
// key values after them), when number, modality and situation are known.
void validaTender(TRegistro &r, const QString &tabela, const QString &chave, const QStringList &valores)
{
    // Positions 0, 1 and 3 are number, modality and situation. The date at position 2 may be empty
    // without stopping the check. Callers must pass at least four values, as at() does not accept
    // an index beyond the list.
    if (valores.at(0).isEmpty() || valores.at(1).isEmpty() || valores.at(3).isEmpty())
        return;
    // The values are joined in list order, so there have to be as many as there are names in
    // chave, in the same sequence.
    r.g.ValidaChaveEstrangeira(tabela, chave, valores.join(QLatin1Char('|')));
}

// The total the item and item-group files show when they end.
void mostraTotal(const TGeracao &g, const char *arquivo)
{
    // ValorTeste is a running sum held in the generation's state; the files that show it set it to
    // zero in Prepara and add to it in Linha.
    MessageService::information(QStringLiteral("Soma Total dos Itens do XML \"") + QLatin1String(arquivo) +
                                QStringLiteral("\": ") + Formatar(g.ValorTeste, QStringLiteral("###.###.###.##0,000")));
}

} // namespace

// ---------------------------------------------------------------------------
// ITEM_PROC_LICIT

namespace {

// The items of the tenders of the date, one row per tender, item group,
// item number and descriptive values: the items grouped first (I), the
// tender's identification after.
QString itensDaData(const QString &condicao, const QString &colunasItem, const QString &grupo)
{
    // The inner query groups the items, and the outer one adds the tender and applies the date.
    // Its first three columns are tender, item group and item number; colunasItem follows them and
    // so must begin with a comma when not empty. The caller's grupo lists column positions, to
    // which J.AGRUPADO is added. An item whose product is not in CADEST drops out through the
    // inner join.
    return QStringLiteral("\nSELECT ") + ColunaEmpresa() + ColunasIdentificacao() + QStringLiteral(R"(
       A.NUMLIC, A.PROCLIC, A.DATAE AS PLIC_DATA, A.COMP,
       )") + SituacaoAbertura() +
           QStringLiteral(R"( AS PLIC_SITUACAO,
       I.*
  FROM (SELECT CADPROLIC.NUMLIC AS NUMLIC_ITEM,
               CADPROLIC.LOTELIC AS PLICLOTE_NUMEROLOTE,
               )") + NumeroItemJulgado() +
           QStringLiteral(" AS IPLIC_NUMEROITEM") + colunasItem + QStringLiteral(R"(
          FROM CADPROLIC
         INNER JOIN CADEST ON CADEST.CADPRO = CADPROLIC.CADPRO)") +
           JuncaoJulgamento(QStringLiteral("CADPROLIC.NUMLIC")) + QStringLiteral(R"(
          LEFT JOIN CADUNIMEDIDA U ON U.SIGLA = CADEST.UNID1
         GROUP BY )") + grupo + QStringLiteral(R"(, J.AGRUPADO) I
 INNER JOIN CADLIC A ON A.NUMLIC = I.NUMLIC_ITEM)") +
           JuncaoCentroCusto() + QStringLiteral("\n WHERE ") + CondicaoEnvio() + condicao +
           QStringLiteral("\n ORDER BY A.PROCLIC, I.IPLIC_NUMEROITEM, I.PLICLOTE_NUMEROLOTE");
}

} // namespace

static TConsulta ConsultaITEM_PROC_LICIT(const TGeracao &g)
{
    // A sub-item of '00', or none, gets unit '99' without looking at the product. Otherwise the
    // unit comes from CADUNIMEDIDA through a left join, so a product with no matching unit arrives
    // with NULL, which Linha handles. The first eight columns describe the item, and the last two
    // are its quantity and value.
    const QString colunas = QStringLiteral(R"(,
               CADEST.DISC1 AS IPLIC_DESCRICAOITEM,
               CADPROLIC.ELEMENTO AS ELDE_CODIGO,
               CADPROLIC.DESDOBRO AS SELDE_CODIGO,
               COALESCE(CADPROLIC.SUBDESDOBRO, '00') AS DELDE_CODIGO,
               CASE WHEN COALESCE(CADPROLIC.SUBDESDOBRO, '00') = '00' THEN '99' ELSE U.QZVQX_COD END
                   AS IPLIC_UNIDADEMEDIDA,
               CADPROLIC.MICROEMPRESA AS PLIC_ITEMMICROEMPRESA,
               CADEST.BALCO_QZV_SAIDA AS TOPL_CODIGO,
               CADEST.CADPROQZV AS TIPL_CODIGO,
               SUM(CADPROLIC.QUAN1) AS IPLIC_QUANTIDADE,
               )") + ValorEstimadoJulgado() +
                             QStringLiteral(" AS IPLIC_VALORESTIMADO");
    // Positions 1 to 3 are the fixed columns of itensDaData and 4 to 11 the eight descriptive
    // ones; 12 and 13 are the quantity and the value and must stay out. A new descriptive column
    // has to go before those two and extend this list.
    return {itensDaData({}, colunas, QStringLiteral("1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11")),
            {Layout::ParametroEnvioImediato(g)}};
}

class TItemProcLicit : public TArquivoLayout {
    // The sum is shared through the generation's state, so without this reset a total left by
    // another file would be included.
    void Prepara(TGeracao &g) override { g.ValorTeste = 0; }
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaITEM_PROC_LICIT(g); }
    void Linha(TRegistro &r) override;
    void Conclui(TGeracao &g) override { mostraTotal(g, "ITEM_PROC_LICIT"); }

    TLicitacoesDoArquivo m_licitacoes;
};

void TItemProcLicit::Linha(TRegistro &r)
{
    TGeracao &g = r.g;
    // Has to run before the item group is read from the generation's state below, since the
    // decisions on the micro-enterprise flag and on the item-group check depend on it.
    m_licitacoes.Lote(g, r("NUMLIC"), r("PROCLIC"), r("PLICLOTE_NUMEROLOTE"));
    const QString situacao = r("PLIC_SITUACAO");
    g.PLIC_Situacao = situacao;

    QString unidade = r("IPLIC_UNIDADEMEDIDA");
    // Happens when the product's unit has no court code. The row gets a warning and falls back to
    // '09', while a code that exists is padded, '9' becoming '09'.
    if (Empty(unidade)) {
        r.Advertencia(QStringLiteral("ADVERTÊNCIA: Unidade de Medida do QZV não informado para o item ") +
                          r("IPLIC_DESCRICAOITEM") +
                          QStringLiteral(" (Será colocado a Unidade 09-Unidade no campo)"),
                      QStringLiteral("Para colocar a Unidade certa entre no Módulo Conta > Cadastro Auxiliares > 12 - "
                                     "Produtos > Unidade de Medida de Produtos > Campo Unidade de Medida QZV e "
                                     "verifique!!!"));
        unidade = QStringLiteral("09");
    } else {
        unidade = StrZero(2, unidade);
    }
    const QString lote = g.LOTE_NumeroLote;
    // The micro-enterprise flag belongs to the item just when it has no item group, that is, group
    // '0': an empty flag then becomes 'N', and a longer text is cut to its first letter. With a
    // group, say '3', the item's flag stays empty, and the item-group query reads a flag of its
    // own from the group.
    const QString micro = lote == QLatin1String("0")
                              ? (Empty(r("PLIC_ITEMMICROEMPRESA")) ? QStringLiteral("N") : r("PLIC_ITEMMICROEMPRESA").left(1))
                              : QString();

    QString numero, modalidade;
    const QString data = identifica(r, numero, modalidade);
    validaTender(r, QStringLiteral("PROC_LICIT_ABERTURA_RETIFIC"), kChaveAbertura,
                 {numero, modalidade, data, situacao});
    // Compared as a number, so '0' and '000' both mean no item group, while '003' is checked
    // against the item-group file.
    if (StrZero(11, lote).toLongLong() != 0)
        g.ValidaChaveEstrangeira(QStringLiteral("PROC_LICIT_LOTE"), QStringLiteral("PLICLOTE_NumeroLote"), lote);

    // The court's object types of the item file: 1 works, 2 services.
    const QString conta = r("TOPL_CODIGO").left(7);
    // The first seven characters of the account decide: 3311108 gives 1, 3311101 gives 2, and
    // anything else, an empty account included, gives 9. The result does not go into the file; it
    // chooses which fields are written.
    const int tipo = conta == QLatin1String("3311108") ? 1 : conta == QLatin1String("3311101") ? 2 : 9;
    const QString codigoItem = r("TIPL_CODIGO");
    // Type 9 is described by expense codes, unit and text; types 1 and 2 by the item code instead,
    // so their rows carry neither unit nor expense codes.
    if (tipo == 9) {
        // The first two characters are kept at each level, so '3905' would be written as '39'.
        r.Define("ELDE_Codigo", r("ELDE_CODIGO").left(2));
        r.Define("SELDE_Codigo", r("SELDE_CODIGO").left(2));
        r.Define("DELDE_Codigo", r("DELDE_CODIGO").left(2));
        r.Define("IPLIC_UnidadeMedida", unidade);
        r.Define("IPLIC_DescricaoItem", r("IPLIC_DESCRICAOITEM"));
    } else {
        r.Define("TIPL_CODIGO", codigoItem);
        // For works and services the code normally stands alone; for these two codes the
        // description is written as well.
        if (codigoItem == QLatin1String("9999999-1") || codigoItem == QLatin1String("9999999-2"))
            r.Define("IPLIC_DescricaoItem", r("IPLIC_DESCRICAOITEM"));
    }
    r.Define("IPLIC_NumeroItem", r("IPLIC_NUMEROITEM"));
    r.Define("PLICLOTE_NumeroLote", lote);
    r.Define("PLIC_Situacao", situacao);
    r.Define("IPLIC_ItemMicroEmpresa", micro);
    r.Define("IPLIC_Quantidade", r("IPLIC_QUANTIDADE"));
    r.Define("IPLIC_ValEstimado", r("IPLIC_VALORESTIMADO"));
    // Adds the value as the query returned it, before any formatting by the layout.
    g.ValorTeste += r.Valor("IPLIC_VALORESTIMADO");
}

// ---------------------------------------------------------------------------
// PROC_LICIT_LOTE

static TConsulta ConsultaPROC_LICIT_LOTE(const TGeracao &g)
{
    // TABAUX has one row per item, and the outer query adds them up by item group: 10 at 2.50 and
    // 4 at 1.25 give quantity 14 and value 30. The average price is cast to five decimals before
    // multiplying. A group without items survives the left join with value 0. The parenthesis at
    // the start of the last raw string closes the WITH clause.
    const QString sql = QStringLiteral(R"(
WITH RECURSIVE TABAUX AS (
SELECT )") + ColunaEmpresa() + ColunasIdentificacao() +
                        QStringLiteral(R"(
       A.NUMLIC, A.PROCLIC, A.DATAE AS PLIC_DATA,
       C.LOTELIC AS PLICLOTE_NUMEROLOTE,
       C.DESCR AS PLICLOTE_DESCRICAOLOTE,
       C.MICROEMPRESA AS PLICLOTE_LOTEMICROEMPRESA,
       F.QUAN1 AS PLICLOTE_QUANTIDADEITEM,
       COALESCE(F.QUAN1 * CAST(F.VAMED1 AS NUMERIC(15,5)), 0) AS PLICLOTE_VALESTIMADO)") +
                        kLotesGlobais + QStringLiteral(R"()
SELECT EMPRESA, PLIC_NUMERO, ANOLICITACAO, MLIC_CODIGO, NUMLIC, PROCLIC, PLIC_DATA, PLICLOTE_NUMEROLOTE,
       PLICLOTE_DESCRICAOLOTE, PLICLOTE_LOTEMICROEMPRESA,
       SUM(PLICLOTE_QUANTIDADEITEM) AS PLICLOTE_QUANTIDADEITEM,
       SUM(PLICLOTE_VALESTIMADO) AS PLICLOTE_VALESTIMADO
  FROM TABAUX
 GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10
 ORDER BY PROCLIC, PLICLOTE_NUMEROLOTE)");
    return {sql, {Layout::ParametroEnvioImediato(g)}};
}

class TProcLicitLote : public TArquivoLayout {
    void Prepara(TGeracao &g) override { g.ValorTeste = 0; }
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaPROC_LICIT_LOTE(g); }
    void Linha(TRegistro &r) override
    {
        // Lets Conclui tell a load without item groups from one whose total happens to be zero.
        ++m_linhas;
        QString numero, modalidade, situacao;
        const QString data = tender(r, m_licitacoes, numero, modalidade, situacao);
        // The check does not end the row: the parent check and the sum below are meant for groups
        // without a description too.
        if (Empty(r("PLICLOTE_DESCRICAOLOTE")))
            r.Erro(QStringLiteral("Descrição do Lote da Licitação Nº.: ") + r("PROCLIC") +
                       QStringLiteral(" não Informado e é necessário."),
                   QStringLiteral("Inclua o Lote nos itens em Compras > 04-Licitações > 04.03-Itens do Lote > Coluna "
                                  "Lote (Caso não tenha lote cadastrado, será necessário cadastrar um antes)"));
        validaTender(r, QStringLiteral("PROC_LICIT_ABERTURA_RETIFIC"), kChaveAbertura,
                     {numero, modalidade, data, situacao});
        r.g.ValorTeste += r.Valor("PLICLOTE_VALESTIMADO");
    }
    void Conclui(TGeracao &g) override
    {
        // Having no item groups is normal, hence a warning and not an error, unlike the empty law
        // register of planning pieces.
        if (m_linhas == 0) {
            g.Advertencia = true;
            g.Log(QStringLiteral("ADVERTÊNCIA: Não há Licitações por Lote."),
                  QStringLiteral("Este XML não precisará ser gerado. Caso tenha Licitação por Lote, verifique no "
                                 "Compras > Licitações > Itens por Lote. Verifique se o lote foi informado nos Itens."),
                  0);
        }
        // Shown also after that warning, with a total of zero.
        mostraTotal(g, "PROC_LICIT_LOTE");
    }

    // Lives as long as the file object, so what it holds about the tenders carries over from row
    // to row.
    TLicitacoesDoArquivo m_licitacoes;
    int m_linhas = 0;
};

// ---------------------------------------------------------------------------
// CANCELAMENTO_ITEM_PROC_LICIT

static TConsulta ConsultaCANCELAMENTO_ITEM_PROC_LICIT(const TGeracao &g)
{
    // Tenders with COMP 0 to 3 are left out, and so are those with a NULL COMP, for which NOT IN
    // is not true. With no descriptive columns to group by, variants of an item that share a
    // number within the same tender and item group become one row, which is what a cancellation by
    // item number needs.
    return {itensDaData(QStringLiteral("\n   AND A.COMP NOT IN (0, 1, 2, 3)"), {}, QStringLiteral("1, 2, 3")),
            {Layout::ParametroEnvioImediato(g)}};
}

class TCancelamentoItemProcLicit : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaCANCELAMENTO_ITEM_PROC_LICIT(g); }
    void Linha(TRegistro &r) override
    {
        QString numero, modalidade, situacao;
        const QString data = tender(r, m_licitacoes, numero, modalidade, situacao);
        r.Define("IPLIC_NumeroItem", r("IPLIC_NUMEROITEM"));
        // The cancelled item must exist in ITEM_PROC_LICIT. The six values follow the six names of
        // the key, the item number and item group last, and the number is read back from its
        // field, so it has to be defined before this call.
        validaTender(r, QStringLiteral("ITEM_PROC_LICIT"),
                     kChaveAbertura + QStringLiteral(";IPLIC_NumeroItem;PLICLOTE_NumeroLote"),
                     {numero, modalidade, data, situacao, r.Campo("IPLIC_NumeroItem").AsString(), r.g.LOTE_NumeroLote});
        // The query brings no separate date of cancellation, so the tender's own date is written.
        r.Define("CILIC_Data", r("PLIC_DATA"));
        r.Define("CILIC_Motivo", MotivoCancelamento(r("COMP")));
    }

    TLicitacoesDoArquivo m_licitacoes;
};

// ---------------------------------------------------------------------------
// CANCELAMENTO_PROC_LICIT_LOTE

static TConsulta ConsultaCANCELAMENTO_PROC_LICIT_LOTE(const TGeracao &g)
{
    // kLotesGlobais also joins the items, so a group of five items comes out five times; DISTINCT
    // brings it back to one row, as no item column is selected. The condition on COMP can be
    // appended because the shared text ends inside its WHERE.
    const QString sql = QStringLiteral("\nSELECT DISTINCT ") + ColunaEmpresa() + ColunasIdentificacao() +
                        QStringLiteral(R"(
       A.NUMLIC, A.PROCLIC, A.DATAE AS PLIC_DATA, A.COMP,
       C.LOTELIC AS PLICLOTE_NUMEROLOTE)") +
                        kLotesGlobais + QStringLiteral(R"(
   AND A.COMP NOT IN (0, 1, 2, 3)
 ORDER BY A.PROCLIC, C.LOTELIC)");
    return {sql, {Layout::ParametroEnvioImediato(g)}};
}

class TCancelamentoProcLicitLote : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaCANCELAMENTO_PROC_LICIT_LOTE(g); }
    void Linha(TRegistro &r) override
    {
        QString numero, modalidade, situacao;
        const QString data = tender(r, m_licitacoes, numero, modalidade, situacao);
        // The parent here is the item group's row in PROC_LICIT_LOTE, whose key is the tender's
        // four values followed by the group number.
        validaTender(r, QStringLiteral("PROC_LICIT_LOTE"), kChaveAbertura + QStringLiteral(";PLICLOTE_NumeroLote"),
                     {numero, modalidade, data, situacao, r.g.LOTE_NumeroLote});
        r.Define("CLLIC_Data", r("PLIC_DATA"));
        // The reason is derived from COMP, which the query has already limited to codes outside 0
        // to 3.
        r.Define("CLLIC_Motivo", MotivoCancelamento(r("COMP")));
    }

    TLicitacoesDoArquivo m_licitacoes;
};

void RegistraItens()
{
    RegistraArquivo<TItemProcLicit>(QStringLiteral("ITEM_PROC_LICIT"), QStringLiteral("Item_Proc_Licit"));
    RegistraArquivo<TProcLicitLote>(QStringLiteral("PROC_LICIT_LOTE"), QStringLiteral("PROC_LICIT_LOTE"));
    RegistraArquivo<TCancelamentoItemProcLicit>(QStringLiteral("CANCELAMENTO_ITEM_PROC_LICIT"),
                                                QStringLiteral("CANCELAMENTO_ITEM_PROC_LICIT"));
    RegistraArquivo<TCancelamentoProcLicitLote>(QStringLiteral("CANCELAMENTO_PROC_LICIT_LOTE"),
                                                QStringLiteral("CANCELAMENTO_PROC_LICIT_LOTE"));
}
