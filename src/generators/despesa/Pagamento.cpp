// Payment files of the monthly load: PAGAMENTO_EMPENHO,
// PAGAMENTO_EMPENHO_DOCUMENTO, PAGAMENTO_EMPENHO_LIQUIDACAO and
// ANULACAO_PAGAMENTO_EMPENHO, read from the split of the payment orders over
// the commitments they pay (RATEIO_PAGAMENTO) on dates of the month. None of
// them logs anything.
#include "generators/despesa/GeradoresDespesa.h"

#include "engine/RegrasLayout.h"
#include "generators/despesa/DespesaComum.h"

#include "app/Funcoes.h"
#include "engine/Geracao.h"
#include "engine/uDadosZelbo2016.h"

#include <QHash>


namespace {

// Split rows of current-year commitments: A the split row, E its
// commitment, F the commitment's allotment.
QString rateiosDoMes()
{
    // The inner joins drop a split row that has no commitment or allotment. The text stops before
    // any WHERE so that the caller can still append a join of its own, as the payment query does
    // with CADCONV.
    return QStringLiteral(R"(
  FROM RATEIO_PAGAMENTO A
 INNER JOIN DESPES E ON E.PKEMP = A.PKEMP
 INNER JOIN DESDIS F ON F.FICHA = E.FICHA)");
}

// Opens with AND, so it can only follow a WHERE that is already in place, and it relies on the
// aliases A, E and F of rateiosDoMes(). The entity filter is appended without a connective here.
QString filtroRateios(const TGeracao &g)
{
    return QStringLiteral(R"(
   AND E.TPEM NOT IN ('RD', 'AN', 'DA')
   AND F.EXTRA = 'N'
   AND )") + Layout::FiltroMes(QStringLiteral("A.DTLAN")) +
           Layout::FiltroEntidade(g, QStringLiteral("F.EMPRESA"));
}

// The IS NULL half is needed because a comparison with NULL is not true in SQL: without it, rows
// with no CHEQN would be lost. The outer parentheses keep the OR from escaping into the AND
// conditions around it.
const QString kNaoDesconto = QStringLiteral("( A.CHEQN <> 'DESCONTO' OR A.CHEQN IS NULL )");

} // namespace

// ---------------------------------------------------------------------------
// PAGAMENTO_EMPENHO

static TConsulta ConsultaPAGAMENTO_EMPENHO(const TGeracao &g)
{
    // Per order, date and covenant: the amounts paid, and a 0 for an order
    // settled wholly by deductions.
    const QString colunas = QStringLiteral(R"(
SELECT F.EMPRESA,
       A.ORDPG,
       EXTRACT(YEAR FROM A.DTLAN) AS ANOPAGAMENTO,
       A.DTLAN AS PGTO_DATA,
       CV.NUMCONV AS CONV_NUMERO,
       CV.ANO AS ANOCONVENIO,
       )") + g.PreparaSQL_CONV_NUMADITIVO() + QStringLiteral("\n       ");
    // The covenant is a left join, so a payment whose commitment has none is still listed, with
    // null covenant columns. Negative split rows are left out here; the annulment query picks them
    // up.
    const QString origem = rateiosDoMes() + QStringLiteral(R"(
  LEFT JOIN CADCONV CV ON CV.CONVENIO = E.CONVENIO
 WHERE A.VALOR >= 0)");
    // Positions 1 to 6 are the plain columns of the select list, so a column added or moved there
    // must be matched here.
    const QString grupo = QStringLiteral(R"(
 GROUP BY 1, 2, 3, 4, 5, 6, CV.CONVENIO, CV.DTVENC)");
    // The first leg sums what was not a deduction, the second gives 0 for rows whose deduction
    // equals their value, and the outer SUM folds both into one row. An order with 100.00 paid and
    // another row of 30.00 fully deducted as DESCONTO gives 100 + 0 = 100.00; an order with only
    // the deducted row would be missing without the second leg and comes out as 0.00.
    const QString sql = QStringLiteral("\nWITH TABPAGAMENTO AS (") + colunas +
                        QStringLiteral("SUM(A.VALOR) AS PGTO_VALOR") + origem + QStringLiteral("\n   AND ") +
                        kNaoDesconto + filtroRateios(g) + grupo + QStringLiteral("\nUNION") + colunas +
                        QStringLiteral("0 AS PGTO_VALOR") + origem + QStringLiteral("\n   AND ( A.DESCO = A.VALOR )") +
                        filtroRateios(g) + grupo + QStringLiteral(R"(
)
SELECT EMPRESA, ORDPG, ANOPAGAMENTO, PGTO_DATA, CONV_NUMERO, ANOCONVENIO, CONV_NUMADITIVO, CONV_NATUREZA,
       SUM(PGTO_VALOR) AS PGTO_VALOR
  FROM TABPAGAMENTO
 GROUP BY 1, 2, 3, 4, 5, 6, 7, 8)");
    return {sql, Layout::ParametrosMes(g, true)};
}

class TPagamentoEmpenho : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaPAGAMENTO_EMPENHO(g); }
    void Linha(TRegistro &r) override
    {
        // Runs first because CONV_NumAditivo below is read back from this shared generation state,
        // not from the row.
        r.g.VarConvNumAditivo = aditivoConvenio(r);
        r.Define("PGTO_Numero", Layout::NumeroPagamento(r("ORDPG"), r("ANOPAGAMENTO")));
        r.Define("CONV_Numero", r.g.VarConvNumero);
        r.Define("CONV_NumAditivo", r.g.VarConvNumAditivo);
    }
};

// ---------------------------------------------------------------------------
// PAGAMENTO_EMPENHO_DOCUMENTO

static TConsulta ConsultaPAGAMENTO_EMPENHO_DOCUMENTO(const TGeracao &g)
{
    // The documents that carried the payments: cheques and payment orders
    // from bank accounts, cash, and the orders settled wholly by
    // deductions (cash, 0.00).
    const QString tipoConta = Layout::TextoTipoConta(QStringLiteral("C")) + QStringLiteral(" AS CCBCO_TIPO");
    // The first three columns of all three legs. The legs are joined by UNION ALL and grouped by
    // position, so they must keep the same ten columns in the same order, with the amount last.
    // The date itself is not selected: 60.00 on the 5th and 40.00 on the 20th for one order and
    // cheque become one row of 100.00.
    const QString inicio = QStringLiteral(R"(
SELECT F.EMPRESA,
       A.ORDPG AS PGTO_NUMERO,
       EXTRACT(YEAR FROM A.DTLAN) AS ANOPAGAMENTO,)");
    // Already contains the WHERE, so each leg adds its own conditions with AND before the
    // grouping. Unlike the payment query, it requires a value above zero and an existing account.
    const QString origem = QStringLiteral(R"(
  FROM RATEIO_PAGAMENTO A
 INNER JOIN DESCON C ON C.CONTA = A.CONTA
 INNER JOIN DESPES E ON E.PKEMP = A.PKEMP
 INNER JOIN DESDIS F ON F.FICHA = E.FICHA
 WHERE E.TPEM NOT IN ('RD', 'AN', 'DA')
   AND F.EXTRA = 'N'
   AND A.VALOR > 0
   AND )") + Layout::FiltroMes(QStringLiteral("A.DTLAN")) +
                           Layout::FiltroEntidade(g, QStringLiteral("F.EMPRESA"));
    const QString grupo = QStringLiteral(R"(
 GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9)");
    // Cash rows: no document number, bank or account of their own.
    auto dinheiro = [&](const QString &valor) {
        // Ends after the shared conditions, leaving the caller to add the leg's own ones and then
        // the GROUP BY. The amount is passed in as SQL, a SUM for real cash and a plain 0 for
        // deducted orders.
        return inicio + QStringLiteral(R"(
       'DINHEIRO' AS PGTODOC_NUMDOCUMENTO,
       '3' AS PGTODOC_TIPODOCUMENTO,
       '' AS BCO_CODIGO,
       '' AS AGN_CODIGO,
       '' AS CCBCO_NUMERO,
       )") + tipoConta + QStringLiteral(",\n       ") + valor + QStringLiteral(" AS PGTODOC_VALOR") + origem;
    };
    // With no CHEQN the order number stands in as the document, type 5: order 1234 gives '1234'
    // and '5', while cheque '871' gives '871' and '1'. The BALCO test divides the first two legs,
    // so a split row cannot be counted in both. The last leg also asks that the order's own value
    // be 0, so an order deducted only in part gets no extra zero row.
    const QString sql =
        inicio + QStringLiteral(R"(
       CASE WHEN COALESCE(A.CHEQN, '') = '' THEN CAST(A.ORDPG AS VARCHAR(20)) ELSE A.CHEQN END
            AS PGTODOC_NUMDOCUMENTO,
       CASE WHEN COALESCE(A.CHEQN, '') = '' THEN '5' ELSE '1' END AS PGTODOC_TIPODOCUMENTO,
       C.BANCO AS BCO_CODIGO,
       C.AGENCIA AS AGN_CODIGO,
       )") + Layout::ColunaContaCorrente(g, QStringLiteral("C")) +
        QStringLiteral(" AS CCBCO_NUMERO,\n       ") + tipoConta + QStringLiteral(R"(,
       SUM(A.VALOR) AS PGTODOC_VALOR)") +
        origem + QStringLiteral(R"(
   AND C.BALCO NOT LIKE '3111%'
   AND )") + kNaoDesconto +
        grupo + QStringLiteral("\nUNION ALL") + dinheiro(QStringLiteral("SUM(A.VALOR)")) + QStringLiteral(R"(
   AND C.BALCO LIKE '3111%'
   AND )") + kNaoDesconto +
        grupo + QStringLiteral("\nUNION ALL") + dinheiro(QStringLiteral("0")) + QStringLiteral(R"(
   AND ( A.DESCO = A.VALOR )
   AND EXISTS ( SELECT ORDPG FROM ORDPAG OP WHERE OP.ORDPG = A.ORDPG AND OP.VALOR = 0 ))") +
        grupo;
    return {sql, Layout::ParametrosMes(g)};
}

// Keeps state between rows, so repeats are found only while the rows go through the same instance.
class TPagamentoEmpenhoDocumento : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaPAGAMENTO_EMPENHO_DOCUMENTO(g); }
    void Linha(TRegistro &r) override;

    // Documents written so far: number, type and payment -> row; a document
    // met again adds its amount to its first row.
    QHash<QString, int> m_documentos;
};

// Settles the number, type and payment of the row, then either adds its amount to a record already
// written or writes a new one and remembers where it went.
void TPagamentoEmpenhoDocumento::Linha(TRegistro &r)
{
    TGeracao &g = r.g;
    g.CCBCO_TIPO = TGeracao::AchaTipoContaContabil(r("CCBCO_TIPO"));
    const QString ordem = r("PGTO_NUMERO");
    QString numero, tipo;
    // A number made only of blanks counts as missing and is replaced by the order number with type
    // 5. The trim serves the test alone; the stored number keeps its blanks.
    if (!r("PGTODOC_NUMDOCUMENTO").trimmed().isEmpty()) {
        numero = r("PGTODOC_NUMDOCUMENTO").left(20);
        tipo = r("PGTODOC_TIPODOCUMENTO").left(1);
    } else {
        numero = ordem.left(20);
        tipo = QStringLiteral("5");
    }
    // Cut before it enters the key, as the number and type are, so that the key compares exactly
    // what is written to the record.
    const QString pagamento = Layout::NumeroPagamento(ordem, r("ANOPAGAMENTO")).left(16);
    // The separator keeps different parts from running together: number 1, type 5, payment 31 and
    // number 15, type 3, payment 1 would both read 1531 without it.
    const QChar sep(0x1f);
    const QString chave = numero + sep + tipo + sep + pagamento;

    // The bank account is not part of the key, so a repeat from another account is added to the
    // first record, which keeps its own account. A record of 60.00 met again with 40.00 becomes
    // 100.00.
    const auto achado = m_documentos.constFind(chave);
    if (achado != m_documentos.constEnd()) {
        r.SomaEmRegistro(achado.value(), "PGTODOC_Valor", r.Valor("PGTODOC_VALOR"));
        return;
    }
    r.Define("PGTODOC_NumDocumento", numero);
    r.Define("PGTODOC_TipoDocumento", tipo);
    r.Define("PGTO_Numero", pagamento);
    r.Define("PGTODOC_Valor", r("PGTODOC_VALOR"));
    // Cash rows come from the query with empty bank, agency and account columns, so there is no
    // account to define.
    if (tipo != QLatin1String("3"))
        defineContaBancaria(r);
    // The record is written now: its row number is where a repeat goes.
    m_documentos.insert(chave, r.Grava());
}

// ---------------------------------------------------------------------------
// PAGAMENTO_EMPENHO_LIQUIDACAO

static TConsulta ConsultaPAGAMENTO_EMPENHO_LIQUIDACAO(const TGeracao &g)
{
    // Which settlement each payment order paid: one row per order and
    // settlement.
    const QString sql = QStringLiteral(R"(
SELECT D.EMPRESA,
       D.ORGAO AS ORG_CODIGO,
       D.UNIDADE AS UNOR_CODIGO,
       C.NEMPG AS EMP_NUMERO,
       EXTRACT(YEAR FROM C.DATAE) AS ANOEMPENHO,
       E.NUMSUB AS LIQ_NUMERO,
       EXTRACT(YEAR FROM E.DATAE) AS ANOLIQUIDACAO,
       A.ORDPG AS PGTO_NUMERO,
       EXTRACT(YEAR FROM A.DTLAN) AS ANOPAGAMENTO
  FROM RATEIO_PAGAMENTO A
 INNER JOIN DESSUB F ON F.PKEMP = A.PKEMP AND F.NUMSUB = A.NUMSUB
 INNER JOIN VIEWLIQ E ON E.PKEMP = F.PKEMP AND E.NUMSUB = F.NUMLIQ
 INNER JOIN DESPES C ON C.PKEMP = A.PKEMP
 INNER JOIN DESDIS D ON D.FICHA = C.FICHA
 WHERE )") + Layout::FiltroMes(QStringLiteral("A.DTLAN")) +
                        QStringLiteral(R"(
   AND C.TPEM NOT IN ('RD', 'AN', 'DA')
   AND D.EXTRA = 'N'
   AND A.VALOR > 0)") + Layout::FiltroEntidade(g, QStringLiteral("D.EMPRESA")) +
                        QStringLiteral(R"(
 GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9)");
    return {sql, Layout::ParametrosMes(g)};
}

// The split row leads to its sub-entry, and the sub-entry's NUMLIQ to the settlement; a payment
// with no settlement gives no row. No amount is selected, so the grouping alone removes repeats:
// two split rows of one order for the same settlement yield one record.
class TPagamentoEmpenhoLiquidacao : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaPAGAMENTO_EMPENHO_LIQUIDACAO(g); }
    void Linha(TRegistro &r) override
    {
        r.Define("UNOR_Codigo", Layout::CodigoUnidade(r.g, r("UNOR_CODIGO")));
        // Commitment, settlement and payment are each numbered with the year of their own date,
        // which can differ, so the year columns are not interchangeable.
        r.Define("EMP_Numero", Layout::NumeroSeis(r("EMP_NUMERO"), r("ANOEMPENHO")));
        r.Define("LIQ_Numero", Layout::NumeroSeis(r("LIQ_NUMERO"), r("ANOLIQUIDACAO")));
        r.Define("PGTO_Numero", Layout::NumeroPagamento(r("PGTO_NUMERO"), r("ANOPAGAMENTO")));
    }
};

// ---------------------------------------------------------------------------
// ANULACAO_PAGAMENTO_EMPENHO

static TConsulta ConsultaANULACAO_PAGAMENTO_EMPENHO(const TGeracao &g)
{
    // A negative split row reverses the order of the payment sub-entry it
    // undoes (C, D, E, with that commitment F and allotment G) or, failing
    // that, an order of the commitment its own commitment reverses (H, I,
    // K, L). M is the split row's own order, whose description is grouped
    // on.
    const QString sql = QStringLiteral(R"(
SELECT COALESCE(G.EMPRESA, I.EMPRESA) AS EMPRESA,
       COALESCE(E.ORDPG, L.ORDPG) AS PGTO_NUMERO,
       COALESCE(E.ORDPG, L.ORDPG) AS ANUL_NUMNOTAANULACAO,
       COALESCE(EXTRACT(YEAR FROM E.DTPAG), EXTRACT(YEAR FROM L.DTPAG)) AS ANOPAGAMENTO,
       EXTRACT(YEAR FROM A.DTLAN) AS ANOANULACAO,
       A.DTLAN AS ANUL_DATA,
       COALESCE(CAST(SUBSTRING(M.PRODU FROM 1 FOR 120) AS VARCHAR(120)),
                CAST(SUBSTRING(L.PRODU FROM 1 FOR 120) AS VARCHAR(120))) AS ANUL_DESCRICAO,
       SUM((A.VALOR * -1)) AS ANUL_VALOR
  FROM RATEIO_PAGAMENTO A
  LEFT JOIN DESSUB C ON C.PKEMP = A.PKEMP AND C.NUMSUB = A.NUMSUB
  LEFT JOIN SUBORD D ON D.PKEMP = C.PKEMP AND D.NUMSUB = COALESCE(C.NUMSUBA, '1')
  LEFT JOIN ORDPAG E ON E.ORDPG = D.ORDPG AND E.COMP = 'S'
  LEFT JOIN DESPES F ON F.PKEMP = D.PKEMP
  LEFT JOIN DESDIS G ON G.FICHA = F.FICHA
  LEFT JOIN DESPES H ON H.PKEMP = A.PKEMP
  LEFT JOIN DESDIS I ON I.FICHA = H.FICHA
  LEFT JOIN SUBORD K ON K.PKEMP = H.PKEMPA
  LEFT JOIN ORDPAG L ON L.ORDPG = K.ORDPG
  LEFT JOIN ORDPAG M ON M.ORDPG = A.ORDPG
 WHERE A.VALOR < 0
   AND ((E.ORDPG > 0) OR (L.ORDPG > 0))
   AND ((I.EXTRA = 'N') OR (G.EXTRA = 'N'))
   AND )") + Layout::FiltroMes(QStringLiteral("A.DTLAN")) +
                        Layout::FiltroEntidade(g, QStringLiteral("COALESCE(G.EMPRESA, I.EMPRESA)")) +
                        QStringLiteral(R"(
 GROUP BY 1, 2, 3, 4, 5, 6, 7)");
    return {sql, Layout::ParametrosMes(g)};
}

// The amounts arrive with their sign turned: a split row of -50.00 is reported as 50.00. Rows for
// which neither route of the query finds an order are dropped by its WHERE.
class TAnulacaoPagamentoEmpenho : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaANULACAO_PAGAMENTO_EMPENHO(g); }
    void Linha(TRegistro &r) override
    {
        // The year here is that of the reversed order's own DTPAG, not of the reversal, since the
        // number has to point back to the original payment.
        r.Define("PGTO_Numero", Layout::NumeroPagamento(r("PGTO_NUMERO"), r("ANOPAGAMENTO")));
        // Built from the same order number as the payment, but with the year of the reversing
        // split row.
        r.Define("ANUL_NumNotaAnulacao", Layout::NumeroSeis(r("ANUL_NUMNOTAANULACAO"), r("ANOANULACAO")));
        r.Define("ANUL_Motivo", QStringLiteral("ANULAÇÃO DE PAGAMENTO"));
    }
};

// The classes are used nowhere else in these sources, so a new payment file has to be added here
// as well, with its layout name and its output name.
void RegistraPagamentos()
{
    RegistraArquivo<TPagamentoEmpenho>(QStringLiteral("PAGAMENTO_EMPENHO"), QStringLiteral("Pagamento_Empenho"));
    RegistraArquivo<TPagamentoEmpenhoDocumento>(QStringLiteral("PAGAMENTO_EMPENHO_DOCUMENTO"),
                                                QStringLiteral("Pagamento_Empenho_Documento"));
    RegistraArquivo<TPagamentoEmpenhoLiquidacao>(QStringLiteral("PAGAMENTO_EMPENHO_LIQUIDACAO"),
                                                 QStringLiteral("Pagamento_Empenho_Liquidacao"));
    RegistraArquivo<TAnulacaoPagamentoEmpenho>(QStringLiteral("ANULACAO_PAGAMENTO_EMPENHO"),
                                               QStringLiteral("Anulacao_Pagamento_Empenho"));
}
