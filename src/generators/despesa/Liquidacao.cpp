// Settlement and invoice files of the monthly load: LIQUIDACAO_EMPENHO,
// ITEM_LIQUIDACAO_EMPENHO, ANULACAO_LIQUIDACAO_EMPENHO and NOTA_FISCAL, read
// from the settlement rows (VIEWLIQ) of the month, their commitments and
// current-year allotments, and the invoices (NOTA) behind them. The invoice
// PDFs are copied from the suite's data folder into the load-type folder.
#include "generators/despesa/GeradoresDespesa.h"

#include "app/Caminho.h"
#include "app/Funcoes.h"
#include "engine/Geracao.h"
#include "engine/uDadosZelbo2016.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>

using namespace Despesa;

namespace {

const QString S = QStringLiteral("S");
const QString D = QStringLiteral("D");
const QString V = QStringLiteral("V");
const QString I = QStringLiteral("I");

// Supporting-document type of a settlement: for the elements below, 1 an
// invoice, 2 a receipt, 4 anything else; no type for other elements.
QString tipoDocumento(const QString &elemento, const QString &doc)
{
    return QStringLiteral("CASE WHEN ") + elemento +
           QStringLiteral(" IN (30, 32, 35, 36, 37, 38, 39, 51, 52, 62) THEN CASE WHEN ") + doc +
           QStringLiteral(" LIKE '%NOTA FISCAL%' THEN '1' WHEN ") + doc +
           QStringLiteral(" LIKE '%RECIBO%' THEN '2' ELSE '4' END END");
}

// The commitment's economic category followed by its sub-sub-element
// contains one of the given categories (3.3.90.<element>).
QString categorias(const QString &despes, const QStringList &elementos)
{
    QStringList partes;
    for (const QString &e : elementos)
        partes << despes + QStringLiteral(".CATEC || COALESCE(") + despes +
                      QStringLiteral(".SUBDESDOBRO, '00') LIKE '%3.3.90.") + e + QStringLiteral("%'");
    return QLatin1Char('(') + partes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

} // namespace

// ---------------------------------------------------------------------------
// LIQUIDACAO_EMPENHO

Despesa::Consulta ConsultaLIQUIDACAO_EMPENHO(const TGeracao &g)
{
    // The settlements of the month (LIQ), then per settlement the checks of
    // its supporting document, each evaluated only where it applies:
    // - PAGAMENTO_EFETUADO (receipts): a payment was made for the
    //   settlement of this organ, unit, commitment number and settlement
    //   number in the month, in the settlement's own entity;
    // - NOTA_CADASTRADA (invoices): the settlement has an invoice;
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
   AND )") + filtroMes(QStringLiteral("A.DATAE")) +
                        filtroEntidade(g, QStringLiteral("C.EMPRESA")) + QStringLiteral(R"(
)
SELECT L.*,
       CASE WHEN L.LIQ_TIPODOCUMENTOHABIL = '2' THEN
            CASE WHEN EXISTS (
                 SELECT 1
                   FROM VIEWVAPAG VP
                  INNER JOIN DESPES DP ON DP.PKEMP = VP.PKEMP
                  INNER JOIN DESSUB SP ON SP.PKEMP = VP.PKEMP AND SP.NUMSUB = VP.NUMSUB
                  INNER JOIN VIEWLIQ LP ON LP.PKEMP = SP.PKEMP AND LP.NUMSUB = SP.NUMLIQ
                   LEFT JOIN DESDIS DD ON DD.FICHA = DP.FICHA
                  WHERE DD.EMPRESA = L.EMPRESA
                    AND )") + filtroMes(QStringLiteral("LP.DATAE")) + QStringLiteral(R"(
                    AND DD.EXTRA = 'N'
                    AND LP.DOC LIKE '%RECIBO%'
                    AND )") + categorias(QStringLiteral("DP"), {QStringLiteral("30"), QStringLiteral("32"),
                                                              QStringLiteral("35"), QStringLiteral("36"),
                                                              QStringLiteral("37"), QStringLiteral("38"),
                                                              QStringLiteral("39"), QStringLiteral("51"),
                                                              QStringLiteral("52"), QStringLiteral("62")}) +
                        QStringLiteral(R"(
                    AND DD.ORGAO = L.ORG_CODIGO
                    AND DD.UNIDADE = L.UNOR_CODIGO
                    AND DP.NEMPG = L.EMP_NUMERO
                    AND LP.NUMSUB = L.LIQ_NUMERO)
            THEN 'S' ELSE 'N' END
       END AS PAGAMENTO_EFETUADO,
       CASE WHEN L.LIQ_TIPODOCUMENTOHABIL = '1' THEN
            CASE WHEN EXISTS (
                 SELECT 1
                   FROM NOTA NF
                  INNER JOIN VIEWLIQ NL ON NL.PKEMP = NF.PKEMP AND NL.NUMSUB = NF.NUMSUB
                  INNER JOIN DESPES ND ON ND.PKEMP = NF.PKEMP
                  INNER JOIN DESDIS NDD ON NDD.FICHA = ND.FICHA
                  WHERE NF.NOTA <> '000000000000'
                    AND NDD.EXTRA = 'N' AND NL.VADEM > 0
                    AND NL.DOC LIKE '%NOTA FISCAL%'
                    AND )") + filtroMes(QStringLiteral("NL.DATAE")) + QStringLiteral(R"(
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
    return {sql, parametros(g, true)};
}

void LIQUIDACAO_EMPENHO(TGeracao &g)
{
    ClientDataSet *arquivo = abreArquivo(g, QStringLiteral("LIQUIDACAO_EMPENHO.XML"),
                                         QStringLiteral("Liquidacao_Empenho"), ConsultaLIQUIDACAO_EMPENHO);
    if (!arquivo)
        return;
    ClientDataSet &ds = *arquivo;
    TCursorSQL &src = DMZelbo2016->CdsGeral;
    const Colunas col(src);
    const bool porPeriodo = g.CkAutorizacaoDaLiquidacaoPorPeriodo() == QLatin1String("S");
    const int cEmpresa = col("EMPRESA"), cOrgao = col("ORG_CODIGO"), cUnidade = col("UNOR_CODIGO"),
              cNumero = col("EMP_NUMERO"), cAnoEmp = col("ANOEMPENHO"), cLiq = col("LIQ_NUMERO"),
              cAnoLiq = col("ANOLIQUIDACAO"), cData = col("LIQ_DATA"), cValor = col("LIQ_VALOR"),
              cMatricula = col("PESS_MATRICULA"), cConvNatureza = col("CONV_NATUREZA"),
              cAnoConvenio = col("ANOCONVENIO"),
              cTipoDoc = col("LIQ_TIPODOCUMENTOHABIL"), cPago = col("PAGAMENTO_EFETUADO"),
              cNota = col("NOTA_CADASTRADA"), cDiverge = col("DATA_PAGAMENTO_DIVERGE"),
              cPortaria = porPeriodo ? col("PORT_PERIODO") : -1;

    Field &fOrgao = ds.FieldByName(QStringLiteral("ORG_Codigo"));
    Field &fUnidade = ds.FieldByName(QStringLiteral("UNOR_Codigo"));
    Field &fNumero = ds.FieldByName(QStringLiteral("EMP_Numero"));
    Field &fLiq = ds.FieldByName(QStringLiteral("LIQ_Numero"));
    Field &fData = ds.FieldByName(QStringLiteral("LIQ_Data"));
    Field &fValor = ds.FieldByName(QStringLiteral("LIQ_Valor"));
    Field &fMatricula = ds.FieldByName(QStringLiteral("PESS_Matricula"));
    Field &fTipoDoc = ds.FieldByName(QStringLiteral("LIQ_TipoDocumentoHabil"));
    Field &fConvNumero = ds.FieldByName(QStringLiteral("CONV_Numero"));
    Field &fConvAditivo = ds.FieldByName(QStringLiteral("CONV_NumAditivo"));
    Field &fExigibilidade = ds.FieldByName(QStringLiteral("LIQ_DataExigibilidade"));

    while (!src.Eof()) {
        const int linha = src.RecNo();
        const QString nempg = col.texto(cNumero);
        const QString numsub = col.texto(cLiq);
        g.VarConvNumAditivo = aditivoConvenio(g, col, cConvNatureza, cAnoConvenio);

        // A receipt for services paid by an order of another date.
        if (col.texto(cDiverge) == QLatin1String("S")) {
            g.Advertencia = true;
            g.Log(QStringLiteral("ADVERTÊNCIA: Para Liquidação de RECIBOS a Data precisa ser a mesma data da Liquidação."),
                  QStringLiteral("Módulo Contas > Ordem de Pagamento > Empenho: '") + nempg + QLatin1Char('\''), linha);
        }

        const QString tipoDoc = col.texto(cTipoDoc);
        if (tipoDoc == QLatin1String("2") && col.texto(cPago) != QLatin1String("S"))
            g.Log(QStringLiteral("Para Liquidação do Tipo \"Recibo\" será necessário ter um Lançamento de Pagamento "
                                 "Efetuado. Caso o lançamento não tenha Pagamento, altere o tipo de documento para "
                                 "outro. Empenho/Liquidação: \"") +
                      nempg + QLatin1Char('/') + numsub + QLatin1Char('"'),
                  QStringLiteral("Módulo Contas > Despesas > Liquidação > Campo Tipo de Documento."), linha);
        else if (tipoDoc == QLatin1String("1") && col.texto(cNota) != QLatin1String("S"))
            g.Log(QStringLiteral("Para Liquidação do Tipo \"Nota Fiscal\" será necessário ter uma Nota Fiscal "
                                 "Cadastrada. Caso o lançamento não tenha Nota Fiscal, altere o tipo de documento "
                                 "para outro. Empenho/Liquidação: \"") +
                      nempg + QLatin1Char('/') + numsub + QLatin1Char('"'),
                  QStringLiteral("Módulo Contas > Despesas > Liquidação > Campo Tipo de Documento ou insira uma Nota "
                                 "no botão ao lado deste campo."),
                  linha);

        g.PESS_MATRICULA2 = porPeriodo ? col.texto(cPortaria) : col.texto(cMatricula);
        if (Empty(g.PESS_MATRICULA2))
            g.Log(QStringLiteral("Matricula do Responsável pela Liquidação não Informado. Empresa/Orgao/Unidade: ") +
                      col.texto(cEmpresa) + QLatin1Char('/') + col.texto(cOrgao) + QLatin1Char('/') +
                      col.texto(cUnidade) + QStringLiteral(" EMP: ") + nempg,
                  QStringLiteral("Módulo Contas > Cadastro Auxiliares > 10 - Autorizador de Despesa da Unidade "
                                 "Orçamentária"),
                  linha);

        ds.Append();
        orgaoUnidade(g, fOrgao, fUnidade, col.texto(cOrgao), col.texto(cUnidade));
        fNumero.SetAsString(Ret(S, numeroSeis(nempg, col.texto(cAnoEmp)), 11));
        fLiq.SetAsString(Ret(S, numeroSeis(numsub, col.texto(cAnoLiq)), 11));
        fData.SetAsString(Ret(D, col.texto(cData), 10));
        fValor.SetAsString(Ret(V, col.texto(cValor), 17));
        fMatricula.SetAsString(Ret(S, StrZero(10, g.PESS_MATRICULA2), 10));
        fTipoDoc.SetAsString(Ret(S, tipoDoc, 1));
        fConvNumero.SetAsString(Ret(S, g.VarConvNumero, 16));
        fConvAditivo.SetAsString(Ret(S, g.VarConvNumAditivo, 16));
        fExigibilidade.SetAsString(Ret(S, QString(), 10));
        ds.Post();
        g.Incrementar();
    }
    fechaArquivo(g, ds);
}

// ---------------------------------------------------------------------------
// ITEM_LIQUIDACAO_EMPENHO

Despesa::Consulta ConsultaITEM_LIQUIDACAO_EMPENHO(const TGeracao &g)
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
   AND )") + filtroMes(QStringLiteral("C.DATAE")) +
                          filtroEntidade(g, QStringLiteral("D.EMPRESA"));
    const QString chave = QStringLiteral(R"(
SELECT D.EMPRESA,
       D.ORGAO AS ORG_CODIGO,
       D.UNIDADE AS UNOR_CODIGO,
       B.NEMPG AS EMP_NUMERO,
       EXTRACT(YEAR FROM B.DATAE) AS ANOEMPENHO,)");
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
    return {sql, parametros(g)};
}

void ITEM_LIQUIDACAO_EMPENHO(TGeracao &g)
{
    ClientDataSet *arquivo = abreArquivo(g, QStringLiteral("ITEM_LIQUIDACAO_EMPENHO.XML"),
                                         QStringLiteral("Item_Liquidacao_Empenho"), ConsultaITEM_LIQUIDACAO_EMPENHO);
    if (!arquivo)
        return;
    ClientDataSet &ds = *arquivo;
    TCursorSQL &src = DMZelbo2016->CdsGeral;
    const Colunas col(src);
    const int cOrgao = col("ORG_CODIGO"), cUnidade = col("UNOR_CODIGO"), cNumero = col("EMP_NUMERO"),
              cAnoEmp = col("ANOEMPENHO"), cLiq = col("LIQ_NUMERO"), cAnoLiq = col("ANOLIQUIDACAO"),
              cLancamento = col("ILIQ_TIPOLANCAMENTO"), cValor = col("ILIQ_VALOR"), cElemento = col("ELDE_CODIGO"),
              cDesdobro = col("SELDE_CODIGO"), cSubdesdobro = col("DELDE_CODIGO"), cData = col("ILIQ_DATA"),
              cObra = col("EMP_OBRATIPO");
    Field &fOrgao = ds.FieldByName(QStringLiteral("ORG_Codigo"));
    Field &fUnidade = ds.FieldByName(QStringLiteral("UNOR_Codigo"));
    Field &fNumero = ds.FieldByName(QStringLiteral("EMP_Numero"));
    Field &fLiq = ds.FieldByName(QStringLiteral("LIQ_Numero"));
    Field &fElemento = ds.FieldByName(QStringLiteral("ELDE_Codigo"));
    Field &fDesdobro = ds.FieldByName(QStringLiteral("SELDE_Codigo"));
    Field &fSubdesdobro = ds.FieldByName(QStringLiteral("DELDE_Codigo"));
    Field &fLancamento = ds.FieldByName(QStringLiteral("ILIQ_TipoLancamento"));
    Field &fData = ds.FieldByName(QStringLiteral("ILIQ_Data"));
    Field &fQuantidade = ds.FieldByName(QStringLiteral("ILIQ_Quantidade"));
    Field &fUnidadeMedida = ds.FieldByName(QStringLiteral("ILIQ_UnidadeMedida"));
    Field &fValor = ds.FieldByName(QStringLiteral("ILIQ_Valor"));
    Field &fEngenharia = ds.FieldByName(QStringLiteral("ILIQ_TipoServicoEngenharia"));

    static const QStringList codigosEngenharia = {QStringLiteral("3606"), QStringLiteral("3622"),
                                                  QStringLiteral("3905"), QStringLiteral("3916"),
                                                  QStringLiteral("3921")};
    const QString zero = QStringLiteral("00");
    while (!src.Eof()) {
        const int linha = src.RecNo();
        ds.Append();
        orgaoUnidade(g, fOrgao, fUnidade, col.texto(cOrgao), col.texto(cUnidade));
        const QString empNumero = Ret(S, numeroSeis(col.texto(cNumero), col.texto(cAnoEmp)), 11);
        fNumero.SetAsString(empNumero);
        fLiq.SetAsString(Ret(S, numeroSeis(col.texto(cLiq), col.texto(cAnoLiq)), 11));
        const QString elemento = Ret(S, col.texto(cElemento), 2);
        fElemento.SetAsString(elemento);

        QString desdobro = zero;
        const QString elementoLimpo = elemento.trimmed();
        if (!elementoLimpo.isEmpty() && QStringLiteral("30,36,39,52").contains(elementoLimpo))
            desdobro = col.texto(cDesdobro).left(2);
        if (elemento == QLatin1String("30") && desdobro == QLatin1String("09"))
            desdobro = QStringLiteral("99");
        fDesdobro.SetAsString(desdobro);

        const QString subdesdobro =
            elemento == QLatin1String("30") && (desdobro == QLatin1String("01") || desdobro == QLatin1String("39"))
                ? col.texto(cSubdesdobro).left(2)
                : zero;
        fSubdesdobro.SetAsString(subdesdobro);

        fLancamento.SetAsString(Ret(S, col.texto(cLancamento), 1));
        fData.SetAsString(Ret(D, col.texto(cData), 10));
        const bool medido = subdesdobro != zero;
        fQuantidade.SetAsString(medido ? Ret(V, QStringLiteral("1"), 13) : QString());
        fUnidadeMedida.SetAsString(medido ? QStringLiteral("09") : QStringLiteral("99"));
        fValor.SetAsString(Ret(V, col.texto(cValor), 17));

        const QString codigo = elemento + desdobro;
        if (elemento == QLatin1String("51") || codigosEngenharia.contains(codigo)) {
            const QString obra = col.texto(cObra);
            const QString resolver = QStringLiteral(" => Empenho: ") + empNumero + QStringLiteral(" - Elemento: ") +
                                     elemento + QStringLiteral(" - SubElemento: ") + desdobro +
                                     QStringLiteral(" - Tipo de Obra: ") + obra;
            if (Empty(obra))
                g.Log(QStringLiteral("O Campo ILIQ_TipoServicoEngenharia é Obrigatório informar quando o Elemento for "
                                     "51, independentemente do SubElemento ou  o Elemento for 36 e SubElementos for 06 "
                                     "ou 22 ou o Elemento for 39 e SubElementos for 05 ou 16 ou 21."),
                      resolver, linha);
            else if (StrZero(3, obra).toInt() == 4 && codigo != QLatin1String("3622") &&
                     codigo != QLatin1String("3916"))
                g.Log(QStringLiteral("Para o Elemento e SubElemento Escolhido o Campo ILIQ_TipoServicoEngenharia (Tipo "
                                     "de Serviço Engenharia) não pode ser 04. OBSERVAÇÃO IMPORTANTE: Somente preencher "
                                     "este campo com o tipo 04 (Outros Serviços) quando o Elemento for 36 e o "
                                     "SubElemento for 22 ou  o Elemento for 39 e o SubElemento for 16. (vide layout "
                                     "Zelbo)"),
                      resolver, linha);
            else
                fEngenharia.SetAsString(Ret(I, obra, 0));
        }
        ds.Post();
        g.Incrementar();
    }
    fechaArquivo(g, ds);
}

// ---------------------------------------------------------------------------
// ANULACAO_LIQUIDACAO_EMPENHO

Despesa::Consulta ConsultaANULACAO_LIQUIDACAO_EMPENHO(const TGeracao &g)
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
   AND )") + filtroMes(QStringLiteral("A.DATAE")) +
                        QStringLiteral(R"(
   AND (D.EXTRA = 'N'))") + filtroEntidade(g, QStringLiteral("D.EMPRESA")) +
                        QStringLiteral(R"(
 GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 11)");
    SqlParams p = parametros(g);
    p.push_back({QStringLiteral("ANO"), g.Ano().toInt()});
    return {sql, p};
}

void ANULACAO_LIQUIDACAO_EMPENHO(TGeracao &g)
{
    ClientDataSet *arquivo = abreArquivo(g, QStringLiteral("ANULACAO_LIQUIDACAO_EMPENHO.XML"),
                                         QStringLiteral("Anulacao_Liquidacao_Empenho"),
                                         ConsultaANULACAO_LIQUIDACAO_EMPENHO);
    if (!arquivo)
        return;
    ClientDataSet &ds = *arquivo;
    TCursorSQL &src = DMZelbo2016->CdsGeral;
    const Colunas col(src);
    const int cOrgao = col("ORG_CODIGO"), cUnidade = col("UNOR_CODIGO"), cNumero = col("EMP_NUMERO"),
              cAnoEmp = col("ANOEMP"), cLiq = col("LIQ_NUMERO"), cAnoLiq = col("ANOLIQ"),
              cNota = col("ANUL_NUMNOTAANULACAO"), cData = col("ANUL_DATA"), cValor = col("ANUL_VALOR"),
              cMotivo = col("ANUL_MOTIVO");
    Field &fOrgao = ds.FieldByName(QStringLiteral("ORG_Codigo"));
    Field &fUnidade = ds.FieldByName(QStringLiteral("UNOR_Codigo"));
    Field &fNumero = ds.FieldByName(QStringLiteral("EMP_Numero"));
    Field &fLiq = ds.FieldByName(QStringLiteral("LIQ_Numero"));
    Field &fNota = ds.FieldByName(QStringLiteral("ANUL_NumNotaAnulacao"));
    Field &fData = ds.FieldByName(QStringLiteral("ANUL_Data"));
    Field &fValor = ds.FieldByName(QStringLiteral("ANUL_Valor"));
    Field &fMotivo = ds.FieldByName(QStringLiteral("ANUL_Motivo"));
    const QString ano = g.Ano();
    while (!src.Eof()) {
        const QString empenho = StrZero(6, col.texto(cNumero));
        const QString nota = StrZero(6, col.texto(cNota));
        const QString motivo = col.texto(cMotivo);
        if (Empty(motivo))
            g.Log(QStringLiteral("Histórico da Anulação de Liquidação do Empenho não pode ser vazio (Empenho: ") +
                      empenho + QLatin1Char('/') + col.texto(cAnoEmp) + QStringLiteral(", Liquidação de Anulação: ") +
                      nota + QLatin1Char('/') + ano + QLatin1Char(')'),
                  QStringLiteral("Módulo Contas > Despesa > 2 - Liquidação"), src.RecNo());
        ds.Append();
        orgaoUnidade(g, fOrgao, fUnidade, col.texto(cOrgao), col.texto(cUnidade));
        fNumero.SetAsString(Ret(S, empenho, 6) + QLatin1Char('/') + col.texto(cAnoEmp));
        fLiq.SetAsString(Ret(S, StrZero(6, col.texto(cLiq)), 6) + QLatin1Char('/') + col.texto(cAnoLiq));
        // The reversal's own number carries the run's year.
        fNota.SetAsString(Ret(S, nota, 6) + QLatin1Char('/') + ano);
        fData.SetAsString(Ret(D, col.texto(cData), 10));
        fValor.SetAsString(Ret(V, col.texto(cValor), 17));
        fMotivo.SetAsString(Ret(S, motivo, 120));
        ds.Post();
        g.Incrementar();
    }
    fechaArquivo(g, ds);
}

// ---------------------------------------------------------------------------
// NOTA_FISCAL

Despesa::Consulta ConsultaNOTA_FISCAL(const TGeracao &g)
{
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
   AND )") + filtroMes(QStringLiteral("B.DATAE")) +
                        filtroEntidade(g, QStringLiteral("D.EMPRESA"));
    return {sql, parametros(g)};
}

namespace {

// The invoice PDFs of the suite's data folder ("NOTAS"), listed once per
// file: by exact name, and by upper-case name for a file spelled in
// another case.
class PastaNotas {
public:
    explicit PastaNotas(const QString &pastaSuite) : m_pastaSuite(pastaSuite)
    {
        const QString pasta = NativePath(pastaSuite);
        const QDir dir(pasta);
        if (pasta.isEmpty() || !dir.exists())
            return;
        m_pasta = dir.absolutePath() + QLatin1Char('/');
        const QStringList nomes = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        for (const QString &n : nomes) {
            m_exatos.insert(n);
            if (!m_porMaiusculas.contains(n.toUpper()))
                m_porMaiusculas.insert(n.toUpper(), n);
        }
    }

    // The path of the file named `nome`, empty when there is none.
    QString caminho(const QString &nome) const
    {
        if (m_exatos.contains(nome))
            return m_pasta + nome;
        const QString outro = m_porMaiusculas.value(nome.toUpper());
        return outro.isEmpty() ? QString() : m_pasta + outro;
    }

    // The path as the user knows it (data folder + "NOTAS\" + name).
    QString caminhoSuite(const QString &nome) const { return m_pastaSuite + nome; }

private:
    QString m_pastaSuite, m_pasta;
    QSet<QString> m_exatos;
    QHash<QString, QString> m_porMaiusculas;
};

// The load-type folder the PDFs are copied into, listed once per file: a
// PDF already there under another spelling of its name is replaced, not
// doubled.
class PastaDestino {
public:
    explicit PastaDestino(const QString &pastaNativa) : m_pasta(pastaNativa)
    {
        const QStringList nomes = QDir(pastaNativa).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        for (const QString &n : nomes)
            if (!m_existentes.contains(n.toUpper()))
                m_existentes.insert(n.toUpper(), n);
        for (const QString &n : nomes)
            m_existentes.insert(n, n);
    }

    // Copies `origem` as `nome`, replacing a copy already there. The old
    // copy is removed first rather than rewritten in place, which spares
    // the file system a flush per file.
    bool copia(const QString &origem, const QString &nome, QString *motivo)
    {
        QString existente = m_existentes.value(nome);
        if (existente.isEmpty())
            existente = m_existentes.value(nome.toUpper());
        if (existente.isEmpty()) {
            existente = nome;
            m_existentes.insert(nome, nome);
            m_existentes.insert(nome.toUpper(), nome);
        } else {
            QFile::remove(m_pasta + existente);
        }
        return CopiandoArquivo(origem, m_pasta + existente, false, motivo);
    }

private:
    QString m_pasta;
    QHash<QString, QString> m_existentes; // exact and upper-case name -> name on disk
};

// A PDF name is copied only when it names a file of the folder itself.
bool nomeSimples(const QString &nome)
{
    return !nome.contains(QLatin1Char('/')) && !nome.contains(QLatin1Char('\\')) &&
           !nome.contains(QLatin1String(".."));
}

} // namespace

void NOTA_FISCAL(TGeracao &g)
{
    ClientDataSet *arquivo = abreArquivo(g, QStringLiteral("NOTA_FISCAL.XML"), QStringLiteral("Nota_Fiscal"),
                                         ConsultaNOTA_FISCAL);
    if (!arquivo)
        return;
    ClientDataSet &ds = *arquivo;
    TCursorSQL &src = DMZelbo2016->CdsGeral;
    const Colunas col(src);
    const int cOrgao = col("ORG_CODIGO"), cUnidade = col("UNOR_CODIGO"), cNumero = col("EMP_NUMERO"),
              cAnoEmp = col("ANOEMPENHO"), cLiq = col("LIQ_NUMERO"), cAnoLiq = col("ANOLIQUIDACAO"),
              cCredor = col("CG_IDENTIFICACAO"), cSerie = col("NTFSC_SERIE"), cNota = col("NTFSC_NUMERO"),
              cModelo = col("NTFSC_MODELO"), cChave = col("NTFSC_NUMERONFE"),
              cComprovante = col("NTFSC_NUMCOMPROVANTESEFAZQX"), cDataNota = col("NTFSC_DATANOTA"),
              cValorNota = col("NTFSC_VALORNOTA"), cValorLiquido = col("NTFSC_VALORLIQUIDO"),
              cObjeto = col("NTFSC_OBJETO"), cVerificacao = col("NTFSC_CODVERIFICACAONFISS"),
              cPdf = col("NTFSC_NOMEARQPDF");
    Field &fOrgao = ds.FieldByName(QStringLiteral("ORG_Codigo"));
    Field &fUnidade = ds.FieldByName(QStringLiteral("UNOR_Codigo"));
    Field &fNumero = ds.FieldByName(QStringLiteral("EMP_Numero"));
    Field &fLiq = ds.FieldByName(QStringLiteral("LIQ_Numero"));
    Field &fCredor = ds.FieldByName(QStringLiteral("CG_Identificacao"));
    Field &fSerie = ds.FieldByName(QStringLiteral("NTFSC_Serie"));
    Field &fNota = ds.FieldByName(QStringLiteral("NTFSC_Numero"));
    Field &fModelo = ds.FieldByName(QStringLiteral("NTFSC_Modelo"));
    Field &fChave = ds.FieldByName(QStringLiteral("NTFSC_NumeroNFE"));
    Field &fComprovante = ds.FieldByName(QStringLiteral("NTFSC_NumComprovanteSEFAZQX"));
    Field &fDataNota = ds.FieldByName(QStringLiteral("NTFSC_DataNota"));
    Field &fValorNota = ds.FieldByName(QStringLiteral("NTFSC_ValorNota"));
    Field &fValorLiquido = ds.FieldByName(QStringLiteral("NTFSC_ValorLiquido"));
    Field &fValorDesconto = ds.FieldByName(QStringLiteral("NTFSC_ValorDesconto"));
    Field &fObjeto = ds.FieldByName(QStringLiteral("NTFSC_Objeto"));
    Field &fVerificacao = ds.FieldByName(QStringLiteral("NTFSC_CodVerificacaoNFISS"));
    Field &fPdf = ds.FieldByName(QStringLiteral("NTFSC_NomeArqPDF"));

    const QString resolver = QStringLiteral("Módulo Contas > Despesa > Liquidação > Numero das Notas Fiscais");
    const PastaNotas notas(CaminhoDB(QStringLiteral("D")) + QStringLiteral("NOTAS\\"));
    PastaDestino destino(g.PastaNativa());
    while (!src.Eof()) {
        const int linha = src.RecNo();
        const QString nempg = col.texto(cNumero);
        const QString numsub = col.texto(cLiq);
        const QString numeroNota = col.texto(cNota);
        const QString modelo = col.texto(cModelo);
        g.VarCPFCNPJ = MascaraCnpjCpfCei(col.texto(cCredor));
        QString pdf = col.texto(cPdf);

        if (Empty(col.texto(cDataNota))) {
            g.Log(QStringLiteral("Data da Nota Fiscal não pode ser vazia (Empenho n.º ") + nempg + QLatin1Char(')'),
                  resolver, linha);
        } else if (modelo == QLatin1String("55")) {
            pdf.clear(); // an electronic invoice has no PDF
        } else if (Empty(pdf)) {
            g.Advertencia = true;
            g.Log(QStringLiteral("Arquivo PDF da Nota Fiscal não foi informado (Empenho/Liq/Nº da NF: ") + nempg +
                      QLatin1Char('/') + numsub + QLatin1Char('/') + numeroNota + QLatin1Char(')'),
                  resolver, linha);
        } else if (pdf.left(4) != QLatin1String("NTFS") || !nomeSimples(pdf)) {
            g.Advertencia = true;
            g.Log(QStringLiteral("Nome do Arquivo PDF da Nota Fiscal não esta de acordo com o Layout do QZV-QX "
                                 "(Empenho/Nº da NF: ") +
                      nempg + QLatin1Char('/') + numeroNota + QLatin1Char(')'),
                  resolver, linha);
        } else {
            const QString origem = notas.caminho(pdf);
            if (origem.isEmpty()) {
                g.Advertencia = true;
                g.Log(QStringLiteral("Não foi encontrado no Caminho \"") + notas.caminhoSuite(pdf) +
                          QStringLiteral("\" o Arquivo PDF da Nota Fiscal. (Empenho/Nº da NF: ") + nempg +
                          QLatin1Char('/') + numeroNota + QLatin1Char(')'),
                      resolver, linha);
            } else if (QString motivo; !destino.copia(origem, pdf, &motivo)) {
                g.Advertencia = true;
                g.Log(QStringLiteral("Não foi possível copiar o Arquivo PDF da Nota Fiscal \"") +
                          notas.caminhoSuite(pdf) + QStringLiteral("\" para \"") + g.Caminho() + g.Pasta() + pdf +
                          QStringLiteral("\". (Empenho/Nº da NF: ") + nempg + QLatin1Char('/') + numeroNota +
                          QStringLiteral(") ") + motivo,
                      QStringLiteral("Verifique se a pasta de destino permite gravação e se o arquivo não está aberto "
                                     "em outro programa."),
                      linha);
            }
        }

        const QString verificacao =
            modelo == QLatin1String("2")
                ? (Empty(col.texto(cVerificacao)) ? QStringLiteral("NÃO POSSUI") : col.texto(cVerificacao).trimmed())
                : QString();
        QString chave;
        if (modelo == QLatin1String("55")) {
            chave = col.texto(cChave);
            if (Empty(chave)) {
                chave.clear();
                g.Log(QStringLiteral("Numero da NF-e não pode ser vazio (Empenho n.º ") + nempg +
                          QStringLiteral("/Liq: ") + numsub + QLatin1Char(')'),
                      QStringLiteral("Módulo Contas > Liquidação "), linha);
            }
        }

        ds.Append();
        orgaoUnidade(g, fOrgao, fUnidade, col.texto(cOrgao), col.texto(cUnidade));
        fNumero.SetAsString(Ret(S, numeroSeis(nempg, col.texto(cAnoEmp)), 11));
        fLiq.SetAsString(Ret(S, numeroSeis(numsub, col.texto(cAnoLiq)), 11));
        fCredor.SetAsString(Ret(S, g.VarCPFCNPJ, 20));
        fSerie.SetAsString(Ret(S, col.texto(cSerie), 3));
        fNota.SetAsString(Ret(S, numeroNota.mid(2, 10), 10));
        fModelo.SetAsString(Ret(I, modelo, 0));
        fChave.SetAsString(Ret(S, chave, 44));
        fComprovante.SetAsString(Ret(S, col.texto(cComprovante), 9));
        fDataNota.SetAsString(Ret(D, col.texto(cDataNota), 10));
        fValorNota.SetAsString(Ret(V, col.texto(cValorNota), 17));
        fValorLiquido.SetAsString(Ret(V, col.texto(cValorLiquido), 17));
        fValorDesconto.SetAsString(QStringLiteral("0.00"));
        fObjeto.SetAsString(Ret(S, col.texto(cObjeto), 255));
        fVerificacao.SetAsString(Ret(S, verificacao, 20));
        fPdf.SetAsString(Ret(S, pdf, 22));
        ds.Post();
        g.Incrementar();
    }
    fechaArquivo(g, ds);
}
