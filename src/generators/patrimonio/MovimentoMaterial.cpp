// Stock movement files: the opening stock (initial load) and the month's
// entries and exits (monthly load) by budget classification, and the
// month's exits of each requisition, read from the purchasing module's
// requisitions and the allocations of their order items.
#include "generators/patrimonio/GeradoresPatrimonio.h"

#include "app/Funcoes.h"
#include "engine/Arquivo.h"
#include "engine/Geracao.h"
#include "engine/RegrasLayout.h"

namespace {

// Sorts by column position: subdesdobro, element, date, organ, movement type, desdobro, unit. The
// opening and monthly queries share it, so both must keep the same select order; a column inserted
// in one would silently sort by the wrong field.
const QString kOrdem = QStringLiteral("\n ORDER BY 6, 4, 7, 2, 8, 5, 3");

// Unit of measure of the layout: "99" for an item without detail, "09"
// otherwise.
QString unidadeMedidaSQL(const QString &detalhe)
{
    // A null detail would not equal '00' and would fall to "09", so callers pass the column
    // already wrapped in COALESCE.
    return QStringLiteral("CASE WHEN %1 = '00' THEN '99' ELSE '09' END AS MVMAT_UNIDADEMEDIDA").arg(detalhe);
}

// Opening stock: the opening-balance requisitions ("000000") of every
// entity, whatever the run's (as the initial organ file lists every
// entity's organs), each charged to its entity's first organ and unit,
// element "99" for an item without allocation.
TConsulta ConsultaInicial()
{
    // Each line's balance is its entries less its exits: 10 in and 4 out add 6 to the quantity,
    // and the values net the same way. The left join keeps items without an allocation, and the
    // COALESCE defaults give them a classification of '99', '00', '00'.
    const QString sql = QStringLiteral(R"(
SELECT ICADREQ.EMPRESA,
       (SELECT FIRST 1 Z.ORGAO FROM DESORC Z WHERE Z.EMPRESA = ICADREQ.EMPRESA) AS ORG_CODIGO,
       (SELECT FIRST 1 Z.UNIDADE FROM DESORC Z WHERE Z.EMPRESA = ICADREQ.EMPRESA) AS UNOR_CODIGO,
       COALESCE(ICADPED_FIC.ELEMENTO, '99') AS ELDE_CODIGO,
       COALESCE(ICADPED_FIC.DESDOBRO, '00') AS SELDE_CODIGO,
       COALESCE(ICADPED_FIC.SUBDESDOBRO, '00') AS DELDE_CODIGO,
       REQUI.DATAE AS MVMAT_DATA,
       '05' AS MVMAT_TIPO,
       )") + unidadeMedidaSQL(QStringLiteral("COALESCE(ICADPED_FIC.SUBDESDOBRO, '00')")) +
                        QStringLiteral(R"(,
       SUM(ICADREQ.QUAN1 - ICADREQ.QUAN2) AS MVMAT_QUANTIDADE,
       SUM(ICADREQ.VATO1 - ICADREQ.VATO2) AS MVMAT_VALORTOTAL
  FROM ICADREQ
 INNER JOIN REQUI ON REQUI.REQUI = ICADREQ.REQUI
  LEFT JOIN ICADPED_FIC ON ICADPED_FIC.NUMPED = REQUI.NUMPED AND ICADPED_FIC.ITEM = ICADREQ.ITEM
 WHERE REQUI.NUM = '000000'
 GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9)") + kOrdem;
    // No parameters are bound because this query has no month filter.
    return {sql, {}, false};
}

// Entries ("03") or exits ("06") of the month by classification of the
// item's allocation.
QString movimentoMes(const TGeracao &g, bool entrada)
{
    // Quantity and value must come from the same side of the requisition line: QUAN1 with VATO1
    // for entries, QUAN2 with VATO2 for exits.
    const QString quantidade = entrada ? QStringLiteral("QUAN1") : QStringLiteral("QUAN2");
    const QString valor = entrada ? QStringLiteral("VATO1") : QStringLiteral("VATO2");
    // The arg() call binds only to the last literal, so %1 and %2 are filled there and the filters
    // appended after it are untouched. The value column also decides which lines count: an entry
    // needs VATO1 > 0, an exit VATO2 > 0. NUM > 0 keeps the opening-balance requisitions out. The
    // left joins keep items without an allocation or a budget line, which then reach Linha with a
    // null organ.
    return QStringLiteral(R"(
SELECT ICADREQ.EMPRESA,
       DESDIS.ORGAO AS ORG_CODIGO,
       DESDIS.UNIDADE AS UNOR_CODIGO,
       ICADPED_FIC.ELEMENTO AS ELDE_CODIGO,
       ICADPED_FIC.DESDOBRO AS SELDE_CODIGO,
       COALESCE(ICADPED_FIC.SUBDESDOBRO, '00') AS DELDE_CODIGO,
       REQUI.DATAE AS MVMAT_DATA,
       ')") + (entrada ? QStringLiteral("03") : QStringLiteral("06")) +
           QStringLiteral("' AS MVMAT_TIPO,\n       ") +
           unidadeMedidaSQL(QStringLiteral("COALESCE(ICADPED_FIC.SUBDESDOBRO, '00')")) +
           QStringLiteral(R"(,
       SUM(ICADREQ.%1) AS MVMAT_QUANTIDADE,
       SUM(ICADREQ.%2) AS MVMAT_VALORTOTAL
  FROM ICADREQ
 INNER JOIN REQUI ON REQUI.REQUI = ICADREQ.REQUI
  LEFT JOIN ICADPED_FIC ON ICADPED_FIC.NUMPED = REQUI.NUMPED AND ICADPED_FIC.ITEM = ICADREQ.ITEM
  LEFT JOIN DESDIS ON DESDIS.FICHA = ICADPED_FIC.FICHA
 WHERE REQUI.NUM > 0
   AND ICADREQ.%2 > 0
   AND )")
               .arg(quantidade, valor) +
           Layout::FiltroMes(QStringLiteral("REQUI.DATAE")) +
           Layout::FiltroEntidade(g, QStringLiteral("ICADREQ.EMPRESA")) +
           QStringLiteral("\n GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9");
}

TConsulta ConsultaMensal(const TGeracao &g)
{
    // UNION ALL loses nothing and repeats nothing, as the two halves differ in type, "03" against
    // "06". The order clause may appear only once, after the second half, which is why
    // movimentoMes does not add it.
    return {movimentoMes(g, true) + QStringLiteral("\nUNION ALL") + movimentoMes(g, false) + kOrdem,
            Layout::ParametrosMes(g)};
}

class TMovimentoMaterial : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override
    {
        // Any folder type other than "CARGA INICIAL" takes the monthly query. Both queries return
        // the same column names, so Linha handles either.
        return g.TipoPasta() == QLatin1String("CARGA INICIAL") ? ConsultaInicial() : ConsultaMensal(g);
    }
    void Linha(TRegistro &r) override
    {
        // In the monthly query the organ is null when the order item has no allocation or its
        // budget line is not in DESDIS; the message sends the user to those two registrations.
        if (Empty(r("ORG_CODIGO")))
            r.Erro(QStringLiteral("Orgão e Unidade não foi informada e é obrigatória. Entidade: ") + r("EMPRESA"),
                   QStringLiteral("Módulo Compras > Movimento > Requisição de Entrada ou Saida > Centro de Custo ou "
                                  "Verifique se a foi Ficha vinculada ao pedido."));
        r.Define("UNOR_Codigo", Layout::CodigoUnidade(r.g, r("UNOR_CODIGO")));
        // Both queries turn a null detail into '00', so this one comparison covers a missing
        // detail too.
        const bool semDetalhe = r("DELDE_CODIGO") == QLatin1String("00");
        // The quantity is defined only for an item with detail: detail '01' with 12 units defines
        // 12 and unit "09", while detail '00' defines no quantity and unit "99".
        if (!semDetalhe)
            r.Define("MVMAT_Quantidade", r("MVMAT_QUANTIDADE"));
        // Repeats the rule of unidadeMedidaSQL, which also groups the query; the two must change
        // together.
        r.Define("MVMAT_UnidadeMedida", semDetalhe ? QStringLiteral("99") : QStringLiteral("09"));
    }
};

// Exits of the month of each requisition by classification, with the
// vehicle of its cost centre.
TConsulta ConsultaMOVIMENTO_MATERIAL_REQUISICAO(const TGeracao &g)
{
    // Grouping by REQUI.REQUI gives each requisition its own records, one per classification. The
    // test is on the quantity, so an exit of 5 units with value 0 is listed here, while the
    // monthly query, which tests the value, leaves it out. The plate is null when the cost centre
    // has no vehicle or the requisition has no cost centre.
    const QString sql = QStringLiteral(R"(
SELECT DISTINCT
       ICADREQ.EMPRESA,
       DESDIS.ORGAO AS ORG_CODIGO,
       DESDIS.UNIDADE AS UNOR_CODIGO,
       ICADPED_FIC.ELEMENTO AS ELDE_CODIGO,
       ICADPED_FIC.DESDOBRO AS SELDE_CODIGO,
       COALESCE(ICADPED_FIC.SUBDESDOBRO, '00') AS DELDE_CODIGO,
       REQUI.DATAE AS MVMAT_DATA,
       '06' AS MVMAT_TIPO,
       REQUI.REQUI AS MVMAT_NUMREQUISICAO,
       CENTROCUSTO.PLACA AS VEIC_IDENTIFICACAO,
       SUM(ICADREQ.QUAN2) AS MVMAT_QUANTIDADE,
       SUM(ICADREQ.VATO2) AS MVMAT_VALOR
  FROM ICADREQ
 INNER JOIN REQUI ON REQUI.ID_REQUI = ICADREQ.ID_REQUI
  LEFT JOIN ICADPED_FIC ON ICADPED_FIC.NUMPED = REQUI.NUMPED AND ICADPED_FIC.ITEM = ICADREQ.ITEM
  LEFT JOIN DESDIS ON DESDIS.FICHA = ICADPED_FIC.FICHA
  LEFT JOIN CENTROCUSTO ON CENTROCUSTO.CODCCUSTO = REQUI.CODCCUSTO
 WHERE ICADREQ.QUAN2 > 0
   AND )") + Layout::FiltroMes(QStringLiteral("REQUI.DATAE")) +
                        Layout::FiltroEntidade(g, QStringLiteral("ICADREQ.EMPRESA")) +
                        QStringLiteral("\n GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10");
    return {sql, Layout::ParametrosMes(g)};
}

class TMovimentoMaterialRequisicao : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaMOVIMENTO_MATERIAL_REQUISICAO(g); }
    void Linha(TRegistro &r) override { r.Define("UNOR_Codigo", Layout::CodigoUnidade(r.g, r("UNOR_CODIGO"))); }
};

} // namespace

void RegistraMovimentoMaterial()
{
    // The first name is the method's entry in MetodosPatrimonio() and must be spelled the same
    // there; the second names the dataset.
    RegistraArquivo<TMovimentoMaterial>(QStringLiteral("MOVIMENTO_MATERIAL"), QStringLiteral("Movimento_Material"));
    RegistraArquivo<TMovimentoMaterialRequisicao>(QStringLiteral("MOVIMENTO_MATERIAL_REQUISICAO"),
                                                  QStringLiteral("Movimento_Material_Requisicao"));
}
