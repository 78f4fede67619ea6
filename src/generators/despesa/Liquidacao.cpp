// Settlement and invoice files of the monthly load: LIQUIDACAO_EMPENHO,
// ITEM_LIQUIDACAO_EMPENHO, ANULACAO_LIQUIDACAO_EMPENHO and NOTA_FISCAL, read
// from the settlement rows (VIEWLIQ) of the month, their commitments and
// current-year allotments, and the invoices (NOTA) behind them. The invoice
// PDFs are copied from the suite's data folder into the load-type folder.
#include "generators/despesa/GeradoresDespesa.h"

#include "engine/RegrasLayout.h"
#include "generators/despesa/DespesaComum.h"

#include "app/Caminho.h"
#include "app/CopiasParalelas.h"
#include "app/Funcoes.h"
#include "engine/Geracao.h"
#include "engine/uDadosZelbo2016.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>


namespace {

// Supporting-document type of a settlement: for the elements below, 1 an
// invoice, 2 a receipt, 4 anything else; no type for other elements.
QString tipoDocumento(const QString &elemento, const QString &doc)
{
    // The invoice is tested before the receipt, so a document naming both is 1. A null DOC matches
    // neither LIKE and falls to 4. An element outside the list gives null, as the outer CASE has
    // no ELSE. Element 39 with 'RECIBO 12' gives 2; element 11 with the same document gives null.
    // Both arguments are column expressions, not values.
    return QStringLiteral("CASE WHEN ") + elemento +
           QStringLiteral(" IN (30, 32, 35, 36, 37, 38, 39, 51, 52, 62) THEN CASE WHEN ") + doc +
           QStringLiteral(" LIKE '%NOTA FISCAL%' THEN '1' WHEN ") + doc +
           QStringLiteral(" LIKE '%RECIBO%' THEN '2' ELSE '4' END END");
}

} // namespace

// ---------------------------------------------------------------------------
// LIQUIDACAO_EMPENHO

static TConsulta ConsultaLIQUIDACAO_EMPENHO(const TGeracao &g)
{
    // The settlements of the month (LIQ), then per settlement the checks of
    // its supporting document, each evaluated only where it applies:
    // - PAGAMENTO_EFETUADO (receipts): a payment was made for the
    //   settlement of this organ, unit, commitment number and settlement
    //   number in the month, in the settlement's own entity;
    // - NOTA_CADASTRADA (invoices): the settlement has an invoice;
    //   both are first looked for on the settlement's own row (a payment of
    //   it, of the categories the check reads; an invoice of it), which
    //   meets every condition of the check when its keys are not null: one
    //   look-up by key, and the search by organ, unit and numbers only for
    //   the settlements without one;
    // - DATA_PAGAMENTO_DIVERGE (services, 3.3.90.35/36/39): the first
    //   payment of the settlement, by its order's date, is a receipt's and
    //   its order is dated otherwise than the settlement (the names of the
    //   economic classifications play no part in it and are not read);
    // - PORT_PERIODO (authoriser by period): the registration number of the
    //   settlement period's authoriser.
    const QString porPeriodo =
        g.CkAutorizacaoDaLiquidacaoPorPeriodo() == QLatin1String("S")
            ? QStringLiteral(R"(,
       (SELECT FIRST 1 OB.PORT
          FROM VIEWLIQ OA
         INNER JOIN ORDENPER OB ON OB.CODPER = OA.CODPER
         WHERE OA.PKEMP = L.PKEMP
           AND OA.NUMSUB = L.NUMSUB) AS PORT_PERIODO)")
            : QString();

    // LIQ narrows the work to the month's settlements, and the outer checks then run against those
    // rows alone. TABEMPRESA only filters, by entity, while TABAUTORIZADOR is a left join so that
    // a settlement without an authoriser survives for Linha to report. In the date check, NULLS
    // FIRST puts a payment without an order ahead of dated ones, and IS DISTINCT FROM counts its
    // null date as different, so such a receipt gives 'S'. With orders of the 10th and 20th for a
    // settlement of the 10th, the first decides and the answer is 'N'.
    const QString sql = QStringLiteral(R"(
WITH LIQ AS (
SELECT C.EMPRESA,
       C.ORGAO AS ORG_CODIGO,
       C.UNIDADE AS UNOR_CODIGO,
       B.NEMPG AS EMP_NUMERO,
       EXTRACT(YEAR FROM B.DATAE) AS ANOEMPENHO,
       A.NUMSUB AS LIQ_NUMERO,
       EXTRACT(YEAR FROM A.DATAE) AS ANOLIQUIDACAO,
       A.DATAE AS LIQ_DATA,
       A.VADEM AS LIQ_VALOR,
       I.MATRICULA_QZV AS PESS_MATRICULA,
       CV.NUMCONV AS CONV_NUMERO,
       CV.ANO AS ANOCONVENIO,
       )") + g.PreparaSQL_CONV_NUMADITIVO() + QStringLiteral("\n       ") +
                        tipoDocumento(QStringLiteral("B.ELEMENTO"), QStringLiteral("A.DOC")) +
                        QStringLiteral(R"( AS LIQ_TIPODOCUMENTOHABIL,
       A.PKEMP,
       A.NUMSUB,
       B.CATEC
  FROM VIEWLIQ A
 INNER JOIN DESPES B ON B.PKEMP = A.PKEMP
 INNER JOIN DESDIS C ON C.FICHA = B.FICHA
 INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA
  LEFT JOIN CADCONV CV ON CV.CONVENIO = B.CONVENIO
  LEFT JOIN TABAUTORIZADOR I ON I.PODER = C.PODER AND I.ORGAO = C.ORGAO AND I.UNIDADE = C.UNIDADE
 WHERE C.EXTRA = 'N'
   AND B.TPEM NOT IN ('RD', 'AN', 'DA')
   AND A.VADEM > 0
   AND )") + Layout::FiltroMes(QStringLiteral("A.DATAE")) +
                        Layout::FiltroEntidade(g, QStringLiteral("C.EMPRESA")) + QStringLiteral(R"(
)
SELECT L.*,
       CASE WHEN L.LIQ_TIPODOCUMENTOHABIL = '2' THEN
            CASE WHEN L.EMPRESA IS NOT NULL AND L.ORG_CODIGO IS NOT NULL AND L.UNOR_CODIGO IS NOT NULL
                  AND L.EMP_NUMERO IS NOT NULL AND L.LIQ_NUMERO IS NOT NULL
                  AND EXISTS (
                      SELECT 1
                        FROM VIEWVAPAG VP
                       INNER JOIN DESPES DP ON DP.PKEMP = VP.PKEMP
                       WHERE VP.PKEMP = L.PKEMP
                         AND VP.NUMLIQ = L.NUMSUB
                         AND )") + categorias(QStringLiteral("DP"), elementosDocumentoHabil()) +
                        QStringLiteral(R"()
            THEN 'S'
            WHEN EXISTS (
                 SELECT 1
                   FROM VIEWVAPAG VP
                  INNER JOIN DESPES DP ON DP.PKEMP = VP.PKEMP
                  INNER JOIN DESSUB SP ON SP.PKEMP = VP.PKEMP AND SP.NUMSUB = VP.NUMSUB
                  INNER JOIN VIEWLIQ LP ON LP.PKEMP = SP.PKEMP AND LP.NUMSUB = SP.NUMLIQ
                   LEFT JOIN DESDIS DD ON DD.FICHA = DP.FICHA
                  WHERE DD.EMPRESA = L.EMPRESA
                    AND )") + Layout::FiltroMes(QStringLiteral("LP.DATAE")) + QStringLiteral(R"(
                    AND DD.EXTRA = 'N'
                    AND LP.DOC LIKE '%RECIBO%'
                    AND )") + categorias(QStringLiteral("DP"), elementosDocumentoHabil()) +
                        QStringLiteral(R"(
                    AND DD.ORGAO = L.ORG_CODIGO
                    AND DD.UNIDADE = L.UNOR_CODIGO
                    AND DP.NEMPG = L.EMP_NUMERO
                    AND LP.NUMSUB = L.LIQ_NUMERO)
            THEN 'S' ELSE 'N' END
       END AS PAGAMENTO_EFETUADO,
       CASE WHEN L.LIQ_TIPODOCUMENTOHABIL = '1' THEN
            CASE WHEN L.ORG_CODIGO IS NOT NULL AND L.UNOR_CODIGO IS NOT NULL
                  AND L.EMP_NUMERO IS NOT NULL AND L.LIQ_NUMERO IS NOT NULL
                  AND EXISTS (
                      SELECT 1
                        FROM NOTA NF
                       WHERE NF.PKEMP = L.PKEMP
                         AND NF.NUMSUB = L.NUMSUB
                         AND NF.NOTA <> '000000000000')
            THEN 'S'
            WHEN EXISTS (
                 SELECT 1
                   FROM NOTA NF
                  INNER JOIN VIEWLIQ NL ON NL.PKEMP = NF.PKEMP AND NL.NUMSUB = NF.NUMSUB
                  INNER JOIN DESPES ND ON ND.PKEMP = NF.PKEMP
                  INNER JOIN DESDIS NDD ON NDD.FICHA = ND.FICHA
                  WHERE NF.NOTA <> '000000000000'
                    AND NDD.EXTRA = 'N' AND NL.VADEM > 0
                    AND NL.DOC LIKE '%NOTA FISCAL%'
                    AND )") + Layout::FiltroMes(QStringLiteral("NL.DATAE")) + QStringLiteral(R"(
                    AND NDD.ORGAO = L.ORG_CODIGO
                    AND NDD.UNIDADE = L.UNOR_CODIGO
                    AND ND.NEMPG = L.EMP_NUMERO
                    AND NL.NUMSUB = L.LIQ_NUMERO)
            THEN 'S' ELSE 'N' END
       END AS NOTA_CADASTRADA,
       CASE WHEN SUBSTRING(L.CATEC FROM 1 FOR 9) IN ('3.3.90.35', '3.3.90.36', '3.3.90.39') THEN
            (SELECT FIRST 1
                    CASE WHEN )") + tipoDocumento(QStringLiteral("DP.ELEMENTO"), QStringLiteral("LP.DOC")) +
                        QStringLiteral(R"( = '2'
                          AND OP.DATAE IS DISTINCT FROM L.LIQ_DATA THEN 'S' ELSE 'N' END
               FROM VIEWVAPAG VP
              INNER JOIN DESPES DP ON DP.PKEMP = VP.PKEMP
              INNER JOIN DESSUB SP ON SP.PKEMP = VP.PKEMP AND SP.NUMSUB = VP.NUMSUB
              INNER JOIN VIEWLIQ LP ON LP.PKEMP = SP.PKEMP AND LP.NUMSUB = SP.NUMLIQ
              INNER JOIN DESFOR FP ON FP.CODIF = DP.CODIF
               LEFT JOIN DESDIS DD ON DD.FICHA = DP.FICHA
               LEFT JOIN SUBORD SO ON SO.PKEMP = SP.PKEMP AND SO.NUMSUB = SP.NUMSUB
               LEFT JOIN ORDPAG OP ON OP.ORDPG = SO.ORDPG
              WHERE DD.EMPRESA = L.EMPRESA
                AND DP.NEMPG = L.EMP_NUMERO
                AND LP.NUMSUB = L.LIQ_NUMERO
                AND DD.EXTRA = 'N'
                AND )") + categorias(QStringLiteral("DP"), {QStringLiteral("35"), QStringLiteral("36"),
                                                          QStringLiteral("39")}) +
                        QStringLiteral(R"(
              ORDER BY OP.DATAE NULLS FIRST, )") +
                        tipoDocumento(QStringLiteral("DP.ELEMENTO"), QStringLiteral("LP.DOC")) +
                        QStringLiteral(R"( NULLS FIRST)
       END AS DATA_PAGAMENTO_DIVERGE)") + porPeriodo + QStringLiteral(R"(
  FROM LIQ L
 ORDER BY L.LIQ_DATA, L.EMP_NUMERO, L.LIQ_NUMERO ASCENDING)");
    // The month filter is written into LIQ and into both wider searches, and this one set of
    // parameters serves them.
    return {sql, Layout::ParametrosMes(g, true)};
}

// The query has already answered the questions about payment, invoice and authoriser for the row,
// so Linha only reads columns and turns the answers into messages and fields.
class TLiquidacaoEmpenho : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaLIQUIDACAO_EMPENHO(g); }
    void Linha(TRegistro &r) override;
};

// An error or warning does not end the method: the remaining checks still run and the fields are
// still defined, so a settlement with several faults gets a message for each kind found.
void TLiquidacaoEmpenho::Linha(TRegistro &r)
{
    TGeracao &g = r.g;
    const QString nempg = r("EMP_NUMERO");
    const QString numsub = r("LIQ_NUMERO");
    // Has to come before the definitions below, since it also sets the VarConvNumero that
    // CONV_Numero is taken from.
    g.VarConvNumAditivo = aditivoConvenio(r);

    // A receipt for services paid by an order of another date.
    if (r("DATA_PAGAMENTO_DIVERGE") == QLatin1String("S"))
        r.Advertencia(QStringLiteral("ADVERTÊNCIA: Para Liquidação de RECIBOS a Data precisa ser a mesma data da Liquidação."),
                      QStringLiteral("Módulo Contas > Ordem de Pagamento > Empenho: '") + nempg + QLatin1Char('\''));

    // Receipts need a payment and invoices a registered invoice; type 4 and a null type need
    // neither. The type must be tested together with the answer, because PAGAMENTO_EFETUADO is
    // null for settlements that are not receipts and NOTA_CADASTRADA for those that are not
    // invoices, and null differs from "S" too.
    const QString tipoDoc = r("LIQ_TIPODOCUMENTOHABIL");
    if (tipoDoc == QLatin1String("2") && r("PAGAMENTO_EFETUADO") != QLatin1String("S"))
        r.Erro(QStringLiteral("Para Liquidação do Tipo \"Recibo\" será necessário ter um Lançamento de Pagamento "
                              "Efetuado. Caso o lançamento não tenha Pagamento, altere o tipo de documento para "
                              "outro. Empenho/Liquidação: \"") +
                   nempg + QLatin1Char('/') + numsub + QLatin1Char('"'),
               QStringLiteral("Módulo Contas > Despesas > Liquidação > Campo Tipo de Documento."));
    else if (tipoDoc == QLatin1String("1") && r("NOTA_CADASTRADA") != QLatin1String("S"))
        r.Erro(QStringLiteral("Para Liquidação do Tipo \"Nota Fiscal\" será necessário ter uma Nota Fiscal "
                              "Cadastrada. Caso o lançamento não tenha Nota Fiscal, altere o tipo de documento "
                              "para outro. Empenho/Liquidação: \"") +
                   nempg + QLatin1Char('/') + numsub + QLatin1Char('"'),
               QStringLiteral("Módulo Contas > Despesas > Liquidação > Campo Tipo de Documento ou insira uma Nota "
                              "no botão ao lado deste campo."));

    // PORT_PERIODO is a column of the query only when this same switch is "S", so the condition
    // here and the one in ConsultaLIQUIDACAO_EMPENHO must stay alike.
    g.PESS_MATRICULA2 = g.CkAutorizacaoDaLiquidacaoPorPeriodo() == QLatin1String("S") ? r("PORT_PERIODO")
                                                                                       : r("PESS_MATRICULA");
    // Reached when the unit has no authoriser or, with the switch on, when the settlement's period
    // has none; in both cases the query returned the row with a null.
    if (Empty(g.PESS_MATRICULA2))
        r.Erro(QStringLiteral("Matricula do Responsável pela Liquidação não Informado. Empresa/Orgao/Unidade: ") +
                   r("EMPRESA") + QLatin1Char('/') + r("ORG_CODIGO") + QLatin1Char('/') + r("UNOR_CODIGO") +
                   QStringLiteral(" EMP: ") + nempg,
               QStringLiteral("Módulo Contas > Cadastro Auxiliares > 10 - Autorizador de Despesa da Unidade "
                              "Orçamentária"));

    r.Define("UNOR_Codigo", Layout::CodigoUnidade(g, r("UNOR_CODIGO")));
    r.Define("EMP_Numero", Layout::NumeroSeis(nempg, r("ANOEMPENHO")));
    // Commitment and settlement each carry the year of their own date, so a commitment of 2015
    // settled in 2016 is numbered with 2015 above and 2016 here.
    r.Define("LIQ_Numero", Layout::NumeroSeis(numsub, r("ANOLIQUIDACAO")));
    r.Define("PESS_Matricula", g.PESS_MATRICULA2);
    r.Define("CONV_Numero", g.VarConvNumero);
    r.Define("CONV_NumAditivo", g.VarConvNumAditivo);
}

// ---------------------------------------------------------------------------
// ITEM_LIQUIDACAO_EMPENHO

static TConsulta ConsultaITEM_LIQUIDACAO_EMPENHO(const TGeracao &g)
{
    // One item per settlement ('2') and one per settlement reversal ('1',
    // numbered after the settlement it reverses).
    const QString comum = QStringLiteral(R"(
       B.ELEMENTO AS ELDE_CODIGO,
       B.DESDOBRO AS SELDE_CODIGO,
       COALESCE(B.SUBDESDOBRO, '00') AS DELDE_CODIGO,
       '1' AS ILIQ_QUANTIDADE,
       '09' AS ILIQ_UNIDADEMEDIDA,
       C.DATAE AS ILIQ_DATA,
       EXTRACT(YEAR FROM C.DATAE) AS ANOLIQUIDACAO,
       O.QZVQX_TIPOENG AS EMP_OBRATIPO
  FROM VIEWLIQ C
 INNER JOIN DESPES B ON B.PKEMP = C.PKEMP
 INNER JOIN DESDIS D ON D.FICHA = B.FICHA
  LEFT  JOIN CADOBRA O ON O.NUMERO = B.CODOBRA
 WHERE D.EXTRA = 'N'
   AND )") + Layout::FiltroMes(QStringLiteral("C.DATAE")) +
                          Layout::FiltroEntidade(g, QStringLiteral("D.EMPRESA"));
    // Shared head of both halves of the union. UNION ALL pairs columns by position, so a column
    // added here or in the common part reaches both halves at once, while one added to a single
    // half would break the query.
    const QString chave = QStringLiteral(R"(
SELECT D.EMPRESA,
       D.ORGAO AS ORG_CODIGO,
       D.UNIDADE AS UNOR_CODIGO,
       B.NEMPG AS EMP_NUMERO,
       EXTRACT(YEAR FROM B.DATAE) AS ANOEMPENHO,)");
    // The common part ends inside its WHERE clause, which lets each half add its own conditions
    // after it. A settlement of 500.00 gives type '2' with 500.00; a reversal of -200.00 pointing
    // at settlement 3 gives type '1', number 3 and 200.00. A reversal that names no settlement
    // takes number 1. Both numbers are cast to the same VARCHAR(11), and UNION ALL keeps items
    // that happen to be equal.
    const QString sql = chave + QStringLiteral(R"(
       CAST(C.NUMSUB AS VARCHAR(11)) AS LIQ_NUMERO,
       '2' AS ILIQ_TIPOLANCAMENTO,
       C.VADEM AS ILIQ_VALOR,)") +
                        comum + QStringLiteral(R"(
   AND B.TPEM NOT IN ('RD', 'AN', 'DA')
   AND C.VADEM > 0
UNION ALL)") + chave + QStringLiteral(R"(
       CAST(COALESCE(C.NUMSUBA, '1') AS VARCHAR(11)) AS LIQ_NUMERO,
       '1' AS ILIQ_TIPOLANCAMENTO,
       (C.VADEM * -1) AS ILIQ_VALOR,)") +
                        comum + QStringLiteral(R"(
   AND C.VADEM < 0)");
    return {sql, Layout::ParametrosMes(g)};
}

// Reports a settlement as a single item of quantity 1 and narrows the element codes to the
// combinations that the record carries.
class TItemLiquidacaoEmpenho : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaITEM_LIQUIDACAO_EMPENHO(g); }
    void Linha(TRegistro &r) override;
};

// The codes are settled from the outside in: sub-element from the element, sub-sub-element from
// both, then unit of measure and engineering type from the result. Each step reads the adjusted
// value of the one before, so their order matters.
void TItemLiquidacaoEmpenho::Linha(TRegistro &r)
{
    // The same five codes as codigoEngenharia in Empenho.cpp, which is local to that file; a
    // change to one list has to be made in the other too.
    static const QStringList codigosEngenharia = {QStringLiteral("3606"), QStringLiteral("3622"),
                                                  QStringLiteral("3905"), QStringLiteral("3916"),
                                                  QStringLiteral("3921")};
    // Stands for a level that is not reported, and is also what the query gives for a null
    // SUBDESDOBRO, so the two cases are treated alike below.
    const QString zero = QStringLiteral("00");
    const QString empNumero = Layout::NumeroSeis(r("EMP_NUMERO"), r("ANOEMPENHO"));
    r.Define("UNOR_Codigo", Layout::CodigoUnidade(r.g, r("UNOR_CODIGO")));
    r.Define("EMP_Numero", empNumero);
    r.Define("LIQ_Numero", Layout::NumeroSeis(r("LIQ_NUMERO"), r("ANOLIQUIDACAO")));
    const QString elemento = r("ELDE_CODIGO").left(2);

    QString desdobro = zero;
    const QString elementoLimpo = elemento.trimmed();
    // Only these four elements report their sub-element; the others go out with "00". The isEmpty
    // test is needed because contains is true for an empty string.
    if (!elementoLimpo.isEmpty() && QStringLiteral("30,36,39,52").contains(elementoLimpo))
        desdobro = r("SELDE_CODIGO").left(2);
    // Sub-element 09 of element 30 is reported as 99. Done before the sub-sub-element is chosen
    // and before the code is joined, so both see 99.
    if (elemento == QLatin1String("30") && desdobro == QLatin1String("09"))
        desdobro = QStringLiteral("99");
    r.Define("SELDE_Codigo", desdobro);

    // Just 30/01 and 30/39 go down to the third level. 30/01 with "02" gives "02"; 30/01 with a
    // null gives "00"; 39/39 gives "00" whatever is stored.
    const QString subdesdobro =
        elemento == QLatin1String("30") && (desdobro == QLatin1String("01") || desdobro == QLatin1String("39"))
            ? r("DELDE_CODIGO").left(2)
            : zero;
    r.Define("DELDE_Codigo", subdesdobro);

    // A third level other than "00" means unit "09" and quantity "1". For 30/01/02 both are
    // defined here; for 39/05 the unit is "99" and this method does not define the quantity.
    const bool medido = subdesdobro != zero;
    if (medido)
        r.Define("ILIQ_Quantidade", QStringLiteral("1"));
    r.Define("ILIQ_UnidadeMedida", medido ? QStringLiteral("09") : QStringLiteral("99"));

    // Joined from the adjusted sub-element. Element 51 always has "00" at this point, giving
    // "5100", which is not in the list; that is why 51 is tested by the element alone.
    const QString codigo = elemento + desdobro;
    if (elemento == QLatin1String("51") || codigosEngenharia.contains(codigo)) {
        const QString obra = r("EMP_OBRATIPO");
        // Unlike the menu paths elsewhere, this text names the commitment and the codes that led
        // to the check, as the messages below do not contain them.
        const QString resolver = QStringLiteral(" => Empenho: ") + empNumero + QStringLiteral(" - Elemento: ") +
                                 elemento + QStringLiteral(" - SubElemento: ") + desdobro +
                                 QStringLiteral(" - Tipo de Obra: ") + obra;
        // Ends in one of three ways: a missing type is an error, type 4 outside 3622 and 3916 is
        // an error, and otherwise the field is defined. Going through a number makes "4" and "04"
        // equal. So "04" passes for 39/16 but not for 39/05, and an item outside the engineering
        // codes is not checked at all.
        if (Empty(obra))
            r.Erro(QStringLiteral("O Campo ILIQ_TipoServicoEngenharia é Obrigatório informar quando o Elemento for "
                                  "51, independentemente do SubElemento ou  o Elemento for 36 e SubElementos for 06 "
                                  "ou 22 ou o Elemento for 39 e SubElementos for 05 ou 16 ou 21."),
                   resolver);
        else if (StrZero(3, obra).toInt() == 4 && codigo != QLatin1String("3622") && codigo != QLatin1String("3916"))
            r.Erro(QStringLiteral("Para o Elemento e SubElemento Escolhido o Campo ILIQ_TipoServicoEngenharia (Tipo "
                                  "de Serviço Engenharia) não pode ser 04. OBSERVAÇÃO IMPORTANTE: Somente preencher "
                                  "este campo com o tipo 04 (Outros Serviços) quando o Elemento for 36 e o "
                                  "SubElemento for 22 ou  o Elemento for 39 e o SubElemento for 16. (vide layout "
                                  "Zelbo)"),
                   resolver);
        else
            r.Define("ILIQ_TipoServicoEngenharia", obra);
    }
}

// ---------------------------------------------------------------------------
// ANULACAO_LIQUIDACAO_EMPENHO

static TConsulta ConsultaANULACAO_LIQUIDACAO_EMPENHO(const TGeracao &g)
{
    // Reversal rows that agree in every column but the value are summed
    // into one.
    const QString sql = QStringLiteral(R"(
SELECT D.EMPRESA,
       D.ORGAO AS ORG_CODIGO,
       D.UNIDADE AS UNOR_CODIGO,
       B.NEMPG AS EMP_NUMERO,
       EXTRACT(YEAR FROM B.DATAE) AS ANOEMP,
       COALESCE(A.NUMSUBA, '1') AS LIQ_NUMERO,
       COALESCE(EXTRACT(YEAR FROM E.DATAE), CAST(:ANO AS INTEGER)) AS ANOLIQ,
       A.NUMSUB AS ANUL_NUMNOTAANULACAO,
       A.DATAE AS ANUL_DATA,
       SUM((A.VADEM * -1)) AS ANUL_VALOR,
       CAST(SUBSTRING(A.PRODU FROM 1 FOR 120) AS VARCHAR(120)) AS ANUL_MOTIVO
  FROM VIEWLIQ A
 INNER JOIN DESPES B ON B.PKEMP = A.PKEMP
 INNER JOIN DESDIS D ON D.FICHA = B.FICHA
  LEFT JOIN VIEWLIQ E ON E.PKEMP = A.PKEMP AND E.NUMSUB = A.NUMSUBA
 WHERE A.VADEM < 0
   AND )") + Layout::FiltroMes(QStringLiteral("A.DATAE")) +
                        QStringLiteral(R"(
   AND (D.EXTRA = 'N'))") + Layout::FiltroEntidade(g, QStringLiteral("D.EMPRESA")) +
                        QStringLiteral(R"(
 GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 11)");
    // The grouping in the text goes by column position and leaves out 10, the summed value; a
    // column inserted in the select list shifts those positions and the GROUP BY has to follow.
    // Two reversal rows of -100.00 and -50.00 alike in the rest become one record of 150.00.
    SqlParams p = Layout::ParametrosMes(g);
    // ANO is added by hand for the fallback in ANOLIQ: when the reversed settlement is not found,
    // the year of the run is used. It is bound as an integer to agree with the CAST in the query.
    p.push_back({QStringLiteral("ANO"), g.Ano().toInt()});
    return {sql, p};
}

// Three numbers with three separate years: the commitment's own, the reversed settlement's, and
// the run's for the note. In a 2016 run, note 7 reversing settlement 3 of 2016 on commitment 12 of
// 2015 gives "000007/2016", "000003/2016" and "000012/2015".
class TAnulacaoLiquidacaoEmpenho : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaANULACAO_LIQUIDACAO_EMPENHO(g); }
    void Linha(TRegistro &r) override
    {
        // The run's year, used for the note's number in both the message and the field; the
        // commitment's year is read separately from ANOEMP.
        const QString ano = r.g.Ano();
        const QString empenho = StrZero(6, r("EMP_NUMERO"));
        const QString nota = StrZero(6, r("ANUL_NUMNOTAANULACAO"));
        if (Empty(r("ANUL_MOTIVO")))
            r.Erro(QStringLiteral("Histórico da Anulação de Liquidação do Empenho não pode ser vazio (Empenho: ") +
                       empenho + QLatin1Char('/') + r("ANOEMP") + QStringLiteral(", Liquidação de Anulação: ") + nota +
                       QLatin1Char('/') + ano + QLatin1Char(')'),
                   QStringLiteral("Módulo Contas > Despesa > 2 - Liquidação"));
        r.Define("UNOR_Codigo", Layout::CodigoUnidade(r.g, r("UNOR_CODIGO")));
        r.Define("EMP_Numero", empenho + QLatin1Char('/') + r("ANOEMP"));
        r.Define("LIQ_Numero", StrZero(6, r("LIQ_NUMERO")) + QLatin1Char('/') + r("ANOLIQ"));
        // The reversal's own number carries the run's year.
        r.Define("ANUL_NumNotaAnulacao", nota + QLatin1Char('/') + ano);
    }
};

// ---------------------------------------------------------------------------
// NOTA_FISCAL

static TConsulta ConsultaNOTA_FISCAL(const TGeracao &g)
{
    // Yields one row per invoice, so a settlement with two invoices gives two records. The
    // conditions on NOTA, EXTRA, VADEM and DOC are repeated in the NOTA_CADASTRADA search of
    // LIQUIDACAO_EMPENHO and must change together, or a settlement could be accepted there for an
    // invoice this file leaves out. A null or unlisted MODELO_NF counts as model 1, and the gross
    // and net values are both the invoice's VALOR.
    const QString sql = QStringLiteral(R"(
SELECT D.EMPRESA,
       D.ORGAO AS ORG_CODIGO,
       D.UNIDADE AS UNOR_CODIGO,
       C.NEMPG AS EMP_NUMERO,
       EXTRACT(YEAR FROM C.DATAE) AS ANOEMPENHO,
       B.NUMSUB AS LIQ_NUMERO,
       EXTRACT(YEAR FROM B.DATAE) AS ANOLIQUIDACAO,
       E.INSMF AS CG_IDENTIFICACAO,
       COALESCE(A.SERIE, 'NC') AS NTFSC_SERIE,
       A.NOTA AS NTFSC_NUMERO,
       CASE WHEN UPPER(A.MODELO_NF) = 'NFS-E (ISS)' THEN 2
            WHEN UPPER(A.MODELO_NF) = 'NF-E (ICMS)' THEN 55
            ELSE 1 END AS NTFSC_MODELO,
       A.NFE_CHAVE_ACESSO AS NTFSC_NUMERONFE,
       A.NUMERO_COMPROV AS NTFSC_NUMCOMPROVANTESEFAZQX,
       A.DTLAN AS NTFSC_DATANOTA,
       A.VALOR AS NTFSC_VALORNOTA,
       A.VALOR AS NTFSC_VALORLIQUIDO,
       0.00 AS NTFSC_VALORDESCONTO,
       CAST(SUBSTRING(C.PRODU FROM 1 FOR 255) AS VARCHAR(255)) AS NTFSC_OBJETO,
       A.COD_VERIF_ISS AS NTFSC_CODVERIFICACAONFISS,
       A.NOTAFISCAL_PDF AS NTFSC_NOMEARQPDF
  FROM NOTA A
 INNER JOIN VIEWLIQ B ON B.PKEMP = A.PKEMP AND B.NUMSUB = A.NUMSUB
 INNER JOIN DESPES C ON C.PKEMP = A.PKEMP
 INNER JOIN DESDIS D ON D.FICHA = C.FICHA
 INNER JOIN DESFOR E ON E.CODIF = C.CODIF
 WHERE A.NOTA <> '000000000000'
   AND D.EXTRA = 'N' AND B.VADEM > 0
   AND B.DOC LIKE '%NOTA FISCAL%'
   AND )") + Layout::FiltroMes(QStringLiteral("B.DATAE")) +
                        Layout::FiltroEntidade(g, QStringLiteral("D.EMPRESA"));
    return {sql, Layout::ParametrosMes(g)};
}

namespace {

// The invoice PDFs of the suite's data folder ("NOTAS"), listed once per
// file: by exact name, and by upper-case name for a file spelled in
// another case.
class PastaNotas {
public:
    // Keeps two forms of the folder: m_pastaExibida is set whenever the path converts to
    // something, even if no such folder exists, since the messages still need it; m_pasta is set
    // only for a folder that is there.
    explicit PastaNotas(const QString &pastaSuite) : m_pastaSuite(pastaSuite)
    {
        const QString pasta = NativePath(pastaSuite);
        if (!pasta.isEmpty())
            m_pastaExibida = pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/');
        const QDir dir(pasta);
        // Leaves m_pasta and both look-ups empty, which caminho answers with "not found" and
        // caminhoSuite reads as "no such folder".
        if (pasta.isEmpty() || !dir.exists())
            return;
        m_pasta = dir.absolutePath() + QLatin1Char('/');
        // Hidden and system files are asked for explicitly because QDir can leave them out, and an
        // invoice so marked would then be reported as missing.
        const QStringList nomes = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        for (const QString &n : nomes) {
            m_exatos.insert(n);
            // The first name in the sorted list wins, so with two spellings on disk the fallback
            // gives the same file for the same folder contents.
            if (!m_porMaiusculas.contains(n.toUpper()))
                m_porMaiusculas.insert(n.toUpper(), n);
        }
    }

    // The path of the file named `nome`, empty when there is none.
    QString caminho(const QString &nome) const
    {
        // The exact spelling goes first, so that of two files differing only in case the one asked
        // for is chosen.
        if (m_exatos.contains(nome))
            return m_pasta + nome;
        // Returns the spelling on disk, not the one asked for: "NTFS1.PDF" finds "ntfs1.pdf" and
        // the path ends in the latter, which a case-sensitive file system needs.
        const QString outro = m_porMaiusculas.value(nome.toUpper());
        return outro.isEmpty() ? QString() : m_pasta + outro;
    }

    // The path as the user is shown it (data folder + "NOTAS" + name). A
    // name listed as written, or any name when there is no such folder, is
    // the folder as found plus the name, without looking the path up again
    // on disk for each invoice.
    QString caminhoSuite(const QString &nome) const
    {
        if (!m_pastaExibida.isEmpty() && (m_pasta.isEmpty() || m_exatos.contains(nome)))
            return QDir::toNativeSeparators(m_pastaExibida + nome);
        // Left for a name that is not listed as written in an existing folder, and for a path that
        // converted to nothing.
        return CaminhoExibido(m_pastaSuite + nome);
    }

private:
    // An empty m_pasta means the folder was not found; otherwise it is absolute and ends in a
    // slash, so names can be appended directly.
    QString m_pastaSuite, m_pasta, m_pastaExibida;
    QSet<QString> m_exatos;
    QHash<QString, QString> m_porMaiusculas;
};

// The load-type folder the PDFs are copied into, listed once per file: a
// PDF already there under another spelling of its name is replaced, not
// doubled. The copies are made while the rows go on; their failures are
// told when the rows end.
class PastaDestino {
public:
    explicit PastaDestino(const QString &pastaNativa) : m_pasta(pastaNativa)
    {
        // Taken once, before the first copy is asked for; from then on the map is kept up to date
        // by copia and the folder is not read again.
        const QStringList nomes = QDir(pastaNativa).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        for (const QString &n : nomes)
            if (!m_existentes.contains(n.toUpper()))
                m_existentes.insert(n.toUpper(), n);
        // A second pass, so that exact names overwrite upper-case keys. With "a.pdf" and "A.PDF"
        // both present, the key "A.PDF" may first point at "a.pdf"; here it is set to its own
        // file, and a request for either name replaces the right one.
        for (const QString &n : nomes)
            m_existentes.insert(n, n);
    }

    // Copies `origem` as `nome`, replacing a copy already there. The old
    // copy is removed first rather than rewritten in place, which spares
    // the file system a flush per file.
    void copia(const QString &origem, const QString &nome, int marca)
    {
        // Name on disk of the copy to be replaced: the exact spelling if there is one, else the
        // first found under the upper-case form.
        QString existente = m_existentes.value(nome);
        if (existente.isEmpty())
            existente = m_existentes.value(nome.toUpper());
        const bool substitui = !existente.isEmpty();
        if (!substitui) {
            existente = nome;
            // Recorded at once, under both keys, although the copy may not be done yet: a second
            // invoice naming the same PDF is then treated as a replacement and does not create a
            // second spelling.
            m_existentes.insert(nome, nome);
            m_existentes.insert(nome.toUpper(), nome);
        }
        // The target keeps the spelling already on disk. The mark is handed back with a failure
        // and is how the caller finds the record it belongs to.
        m_copias.Copia(origem, m_pasta + existente, substitui, marca);
    }

    // Waits for the copies; the ones that failed, in the order asked.
    std::vector<CopiasParalelas::Falha> falhas() { return m_copias.Espera(); }

private:
    QString m_pasta;
    // Both kinds of key share one map; the value is the name to write to.
    QHash<QString, QString> m_existentes; // exact and upper-case name -> name on disk
    CopiasParalelas m_copias;
};

} // namespace

// Prepara lists the two folders, Linha checks a row and asks for its copy, and Conclui collects
// the failures. The copies outlive the row that asked for them, so what a failure message needs is
// stored in m_copias beforehand.
class TNotaFiscal : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaNOTA_FISCAL(g); }
    void Prepara(TGeracao &g) override
    {
        // The closing separator matters, as file names are appended straight to this text. Both
        // lists are built anew for the run, so PDFs added since an earlier one are seen.
        m_notas = std::make_unique<PastaNotas>(CaminhoDB(QStringLiteral("D")) + QStringLiteral("NOTAS\\"));
        m_destino = std::make_unique<PastaDestino>(g.PastaNativa());
    }
    void Linha(TRegistro &r) override;
    void Conclui(TGeracao &g) override;

    // A copy under way: the record it was asked for and its message but the
    // reason.
    struct CopiaPedida {
        // Taken from the row while it is current, so the failure can be logged against it after
        // the rows have ended.
        int linha;
        QString descricao;
    };

    std::unique_ptr<PastaNotas> m_notas;
    std::unique_ptr<PastaDestino> m_destino;
    // A copy's mark is its index in this vector, so entries must not be removed or reordered while
    // copies are pending.
    std::vector<CopiaPedida> m_copias;
};

// Handles the PDF first, then the values that depend on the invoice model, then defines the
// fields. Problems with the PDF are warnings and leave its name in the record; a missing date or
// electronic key is an error.
void TNotaFiscal::Linha(TRegistro &r)
{
    TGeracao &g = r.g;
    const QString resolver = QStringLiteral("Módulo Contas > Despesa > Liquidação > Numero das Notas Fiscais");
    const QString nempg = r("EMP_NUMERO");
    const QString numsub = r("LIQ_NUMERO");
    const QString numeroNota = r("NTFSC_NUMERO");
    const QString modelo = r("NTFSC_MODELO");
    g.VarCPFCNPJ = MascaraCnpjCpfCei(r("CG_IDENTIFICACAO"));
    QString pdf = r("NTFSC_NOMEARQPDF");

    // The branches exclude one another, so a row gets at most one message about date or PDF. An
    // undated invoice stops here and its PDF is neither checked nor copied.
    if (Empty(r("NTFSC_DATANOTA"))) {
        r.Erro(QStringLiteral("Data da Nota Fiscal não pode ser vazia (Empenho n.º ") + nempg + QLatin1Char(')'),
               resolver);
    } else if (modelo == QLatin1String("55")) {
        pdf.clear(); // an electronic invoice has no PDF
    } else if (Empty(pdf)) {
        r.Advertencia(QStringLiteral("Arquivo PDF da Nota Fiscal não foi informado (Empenho/Liq/Nº da NF: ") + nempg +
                          QLatin1Char('/') + numsub + QLatin1Char('/') + numeroNota + QLatin1Char(')'),
                      resolver);
    } else if (pdf.left(4) != QLatin1String("NTFS") || !Layout::NomeDeArquivoSimples(pdf)) {
        r.Advertencia(QStringLiteral("Nome do Arquivo PDF da Nota Fiscal não esta de acordo com o Layout do QZV-QX "
                                     "(Empenho/Nº da NF: ") +
                          nempg + QLatin1Char('/') + numeroNota + QLatin1Char(')'),
                      resolver);
    } else {
        // Reached only with a bare file name starting with "NTFS", which matters because the name
        // is appended to the source and the destination folder alike.
        const QString origem = m_notas->caminho(pdf);
        if (origem.isEmpty())
            r.Advertencia(QStringLiteral("Não foi encontrado no Caminho \"") + m_notas->caminhoSuite(pdf) +
                              QStringLiteral("\" o Arquivo PDF da Nota Fiscal. (Empenho/Nº da NF: ") + nempg +
                              QLatin1Char('/') + numeroNota + QLatin1Char(')'),
                          resolver);
        else {
            // The message is composed now, without its ending, because the row will be gone when
            // the copy finishes; Conclui appends the reason. The entry has to be added before the
            // copy is asked for, so that its index can be passed as the mark.
            m_copias.push_back({r.Linha(), QStringLiteral("Não foi possível copiar o Arquivo PDF da Nota Fiscal \"") +
                                               m_notas->caminhoSuite(pdf) + QStringLiteral("\" para \"") +
                                               g.CaminhoExibido(pdf) + QStringLiteral("\". (Empenho/Nº da NF: ") +
                                               nempg + QLatin1Char('/') + numeroNota + QStringLiteral(") ")});
            // The first copy gets mark 0. The source may be spelled differently on disk, while the
            // copy is asked for under the name in the record.
            m_destino->copia(origem, pdf, int(m_copias.size()) - 1);
        }
    }

    // Only model 2 carries a verification code, with a fixed text when none is stored; models 1
    // and 55 get an empty field.
    const QString verificacao = modelo == QLatin1String("2") ? (Empty(r("NTFSC_CODVERIFICACAONFISS"))
                                                                     ? QStringLiteral("NÃO POSSUI")
                                                                     : r("NTFSC_CODVERIFICACAONFISS").trimmed())
                                                               : QString();
    // Stays empty for models other than 55, even if the invoice row has an access key stored.
    QString chave;
    if (modelo == QLatin1String("55")) {
        chave = r("NTFSC_NUMERONFE");
        if (Empty(chave)) {
            // Makes sure that whatever Empty takes for nothing is not written to the record as a
            // key.
            chave.clear();
            r.Erro(QStringLiteral("Numero da NF-e não pode ser vazio (Empenho n.º ") + nempg + QStringLiteral("/Liq: ") +
                       numsub + QLatin1Char(')'),
                   QStringLiteral("Módulo Contas > Liquidação "));
        }
    }

    r.Define("UNOR_Codigo", Layout::CodigoUnidade(g, r("UNOR_CODIGO")));
    r.Define("EMP_Numero", Layout::NumeroSeis(nempg, r("ANOEMPENHO")));
    r.Define("LIQ_Numero", Layout::NumeroSeis(numsub, r("ANOLIQUIDACAO")));
    r.Define("CG_Identificacao", g.VarCPFCNPJ);
    // Drops the first two of the twelve characters: "000000012345" is reported as "0000012345".
    // The messages above keep the full number.
    r.Define("NTFSC_Numero", numeroNota.mid(2, 10));
    r.Define("NTFSC_NumeroNFE", chave);
    r.Define("NTFSC_ValorDesconto", QString());
    r.Define("NTFSC_CodVerificacaoNFISS", verificacao);
    // Empty for model 55; otherwise the name as stored, also when a warning was given for it.
    r.Define("NTFSC_NomeArqPDF", pdf);
}

// A copy that failed is an error of its record: the file, which names the
// PDF, is not written without it.
void TNotaFiscal::Conclui(TGeracao &g)
{
    // Without Prepara there is no destination and so no copy to wait for.
    if (!m_destino)
        return;
    // The call waits until the copies have ended, so nothing is still being written to the folder
    // once this loop starts.
    for (const CopiasParalelas::Falha &f : m_destino->falhas()) {
        // The mark is the index given when the copy was asked for, which leads back to the row and
        // its unfinished message.
        const CopiaPedida &c = m_copias[size_t(f.marca)];
        // Set before each Log call so that the entry is taken as an error, whatever an earlier
        // warning left in the run's state.
        g.Advertencia = false;
        g.Log(c.descricao + f.motivo, kResolverFalhaGravacao, c.linha);
    }
    // Emptied only after the loop, which holds references into it; the next use then starts again
    // at mark 0.
    m_copias.clear();
}

// Ties the four settlement and invoice classes to the method names they are looked up by.
void RegistraLiquidacoes()
{
    RegistraArquivo<TLiquidacaoEmpenho>(QStringLiteral("LIQUIDACAO_EMPENHO"), QStringLiteral("Liquidacao_Empenho"));
    RegistraArquivo<TItemLiquidacaoEmpenho>(QStringLiteral("ITEM_LIQUIDACAO_EMPENHO"),
                                            QStringLiteral("Item_Liquidacao_Empenho"));
    RegistraArquivo<TAnulacaoLiquidacaoEmpenho>(QStringLiteral("ANULACAO_LIQUIDACAO_EMPENHO"),
                                                QStringLiteral("Anulacao_Liquidacao_Empenho"));
    RegistraArquivo<TNotaFiscal>(QStringLiteral("NOTA_FISCAL"), QStringLiteral("Nota_Fiscal"));
}
