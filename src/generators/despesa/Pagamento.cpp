// Payment files of the monthly load: PAGAMENTO_EMPENHO,
// PAGAMENTO_EMPENHO_DOCUMENTO, PAGAMENTO_EMPENHO_LIQUIDACAO and
// ANULACAO_PAGAMENTO_EMPENHO, read from the split of the payment orders over
// the commitments they pay (RATEIO_PAGAMENTO) on dates of the month. None of
// them logs anything.
#include "generators/despesa/GeradoresDespesa.h"

#include "app/Funcoes.h"
#include "engine/Geracao.h"
#include "engine/uDadosZelbo2016.h"

#include <QHash>

using namespace Despesa;

namespace {

const QString S = QStringLiteral("S");
const QString D = QStringLiteral("D");
const QString V = QStringLiteral("V");

// Split rows of current-year commitments: A the split row, E its
// commitment, F the commitment's allotment.
QString rateiosDoMes()
{
    return QStringLiteral(R"(
  FROM RATEIO_PAGAMENTO A
 INNER JOIN DESPES E ON E.PKEMP = A.PKEMP
 INNER JOIN DESDIS F ON F.FICHA = E.FICHA)");
}

QString filtroRateios(const TGeracao &g)
{
    return QStringLiteral(R"(
   AND E.TPEM NOT IN ('RD', 'AN', 'DA')
   AND F.EXTRA = 'N'
   AND )") + filtroMes(QStringLiteral("A.DTLAN")) +
           filtroEntidade(g, QStringLiteral("F.EMPRESA"));
}

const QString kNaoDesconto = QStringLiteral("( A.CHEQN <> 'DESCONTO' OR A.CHEQN IS NULL )");

} // namespace

// ---------------------------------------------------------------------------
// PAGAMENTO_EMPENHO

Despesa::Consulta ConsultaPAGAMENTO_EMPENHO(const TGeracao &g)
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
    const QString origem = rateiosDoMes() + QStringLiteral(R"(
  LEFT JOIN CADCONV CV ON CV.CONVENIO = E.CONVENIO
 WHERE A.VALOR >= 0)");
    const QString grupo = QStringLiteral(R"(
 GROUP BY 1, 2, 3, 4, 5, 6, CV.CONVENIO, CV.DTVENC)");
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
    return {sql, parametros(g, true)};
}

void PAGAMENTO_EMPENHO(TGeracao &g)
{
    ClientDataSet *arquivo = abreArquivo(g, QStringLiteral("PAGAMENTO_EMPENHO.XML"),
                                         QStringLiteral("Pagamento_Empenho"), ConsultaPAGAMENTO_EMPENHO);
    if (!arquivo)
        return;
    ClientDataSet &ds = *arquivo;
    TCursorSQL &src = DMZelbo2016->CdsGeral;
    const Colunas col(src);
    const int cOrdem = col("ORDPG"), cAno = col("ANOPAGAMENTO"), cData = col("PGTO_DATA"), cValor = col("PGTO_VALOR"),
              cConvNatureza = col("CONV_NATUREZA"), cAnoConvenio = col("ANOCONVENIO");
    Field &fNumero = ds.FieldByName(QStringLiteral("PGTO_Numero"));
    Field &fData = ds.FieldByName(QStringLiteral("PGTO_Data"));
    Field &fValor = ds.FieldByName(QStringLiteral("PGTO_Valor"));
    Field &fConvNumero = ds.FieldByName(QStringLiteral("CONV_Numero"));
    Field &fConvAditivo = ds.FieldByName(QStringLiteral("CONV_NumAditivo"));
    while (!src.Eof()) {
        g.VarConvNumAditivo = aditivoConvenio(g, col, cConvNatureza, cAnoConvenio);
        ds.Append();
        fNumero.SetAsString(Ret(S, numeroPagamento(col.texto(cOrdem), col.texto(cAno)), 16));
        fData.SetAsString(Ret(D, col.texto(cData), 10));
        fValor.SetAsString(Ret(V, col.texto(cValor), 17));
        fConvNumero.SetAsString(Ret(S, g.VarConvNumero, 16));
        fConvAditivo.SetAsString(Ret(S, g.VarConvNumAditivo, 16));
        ds.Post();
        g.Incrementar();
    }
    fechaArquivo(g, ds);
}

// ---------------------------------------------------------------------------
// PAGAMENTO_EMPENHO_DOCUMENTO

namespace {

// The bank-account column named by the run (always CONTAC); it goes into
// the query text, so it must be a plain column name.
QString colunaContaCorrente(const TGeracao &g)
{
    const QString c = g.TipoContaCorrente().trimmed();
    bool valido = !c.isEmpty() && !c.at(0).isDigit();
    for (QChar ch : c)
        valido = valido && ((ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')) ||
                            (ch >= QLatin1Char('a') && ch <= QLatin1Char('z')) ||
                            (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) || ch == QLatin1Char('_'));
    if (!valido)
        throw EDatabaseError(QStringLiteral("Coluna de conta corrente inválida: ") + c);
    return QStringLiteral("C.") + c;
}

} // namespace

Despesa::Consulta ConsultaPAGAMENTO_EMPENHO_DOCUMENTO(const TGeracao &g)
{
    // The documents that carried the payments: cheques and payment orders
    // from bank accounts, cash, and the orders settled wholly by
    // deductions (cash, 0.00).
    const QString tipoConta =
        QStringLiteral("COALESCE(C.CLASSPI, 0) || '-' || SUBSTRING(C.BALCO FROM 1 FOR 4) AS CCBCO_TIPO");
    const QString inicio = QStringLiteral(R"(
SELECT F.EMPRESA,
       A.ORDPG AS PGTO_NUMERO,
       EXTRACT(YEAR FROM A.DTLAN) AS ANOPAGAMENTO,)");
    const QString origem = QStringLiteral(R"(
  FROM RATEIO_PAGAMENTO A
 INNER JOIN DESCON C ON C.CONTA = A.CONTA
 INNER JOIN DESPES E ON E.PKEMP = A.PKEMP
 INNER JOIN DESDIS F ON F.FICHA = E.FICHA
 WHERE E.TPEM NOT IN ('RD', 'AN', 'DA')
   AND F.EXTRA = 'N'
   AND A.VALOR > 0
   AND )") + filtroMes(QStringLiteral("A.DTLAN")) +
                           filtroEntidade(g, QStringLiteral("F.EMPRESA"));
    const QString grupo = QStringLiteral(R"(
 GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9)");
    // Cash rows: no document number, bank or account of their own.
    auto dinheiro = [&](const QString &valor) {
        return inicio + QStringLiteral(R"(
       'DINHEIRO' AS PGTODOC_NUMDOCUMENTO,
       '3' AS PGTODOC_TIPODOCUMENTO,
       '' AS BCO_CODIGO,
       '' AS AGN_CODIGO,
       '' AS CCBCO_NUMERO,
       )") + tipoConta + QStringLiteral(",\n       ") + valor + QStringLiteral(" AS PGTODOC_VALOR") + origem;
    };
    const QString sql =
        inicio + QStringLiteral(R"(
       CASE WHEN COALESCE(A.CHEQN, '') = '' THEN CAST(A.ORDPG AS VARCHAR(20)) ELSE A.CHEQN END
            AS PGTODOC_NUMDOCUMENTO,
       CASE WHEN COALESCE(A.CHEQN, '') = '' THEN '5' ELSE '1' END AS PGTODOC_TIPODOCUMENTO,
       C.BANCO AS BCO_CODIGO,
       C.AGENCIA AS AGN_CODIGO,
       )") + colunaContaCorrente(g) +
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
    return {sql, parametros(g)};
}

void PAGAMENTO_EMPENHO_DOCUMENTO(TGeracao &g)
{
    ClientDataSet *arquivo = abreArquivo(g, QStringLiteral("PAGAMENTO_EMPENHO_DOCUMENTO.XML"),
                                         QStringLiteral("Pagamento_Empenho_Documento"),
                                         ConsultaPAGAMENTO_EMPENHO_DOCUMENTO);
    if (!arquivo)
        return;
    ClientDataSet &ds = *arquivo;
    TCursorSQL &src = DMZelbo2016->CdsGeral;
    const Colunas col(src);
    const int cOrdem = col("PGTO_NUMERO"), cAno = col("ANOPAGAMENTO"), cDocumento = col("PGTODOC_NUMDOCUMENTO"),
              cTipo = col("PGTODOC_TIPODOCUMENTO"), cBanco = col("BCO_CODIGO"), cAgencia = col("AGN_CODIGO"),
              cConta = col("CCBCO_NUMERO"), cTipoConta = col("CCBCO_TIPO"), cValor = col("PGTODOC_VALOR");
    Field &fDocumento = ds.FieldByName(QStringLiteral("PGTODOC_NumDocumento"));
    Field &fTipo = ds.FieldByName(QStringLiteral("PGTODOC_TipoDocumento"));
    Field &fNumero = ds.FieldByName(QStringLiteral("PGTO_Numero"));
    Field &fValor = ds.FieldByName(QStringLiteral("PGTODOC_Valor"));
    Field &fBanco = ds.FieldByName(QStringLiteral("BCO_Codigo"));
    Field &fAgencia = ds.FieldByName(QStringLiteral("AGN_Codigo"));
    Field &fConta = ds.FieldByName(QStringLiteral("CCBCO_Numero"));
    Field &fTipoConta = ds.FieldByName(QStringLiteral("CCBCO_Tipo"));
    Field &fBancoCredor = ds.FieldByName(QStringLiteral("BCO_CodigoCredor"));
    Field &fAgenciaCredor = ds.FieldByName(QStringLiteral("AGN_CodigoCredor"));
    Field &fContaCredor = ds.FieldByName(QStringLiteral("CCBCO_NumeroCredor"));
    Field &fTipoContaCredor = ds.FieldByName(QStringLiteral("CCBCO_TipoCredor"));

    const bool zeroEsquerda = g.CkZeroAEsquerdaNaContaBancaria() == QLatin1String("S");
    // Documents written so far: number, type and payment -> row; a
    // document met again adds its amount to its first row.
    QHash<QString, int> documentos;
    const QChar sep(0x1f);
    while (!src.Eof()) {
        g.CCBCO_TIPO = TGeracao::AchaTipoContaContabil(col.texto(cTipoConta));
        const QString ordem = col.texto(cOrdem);
        QString numero, tipo;
        if (!col.texto(cDocumento).trimmed().isEmpty()) {
            numero = col.texto(cDocumento).left(20);
            tipo = col.texto(cTipo).left(1);
        } else {
            numero = ordem.left(20);
            tipo = QStringLiteral("5");
        }
        const QString pagamento = numeroPagamento(ordem, col.texto(cAno)).left(16);
        const QString chave = numero + sep + tipo + sep + pagamento;

        const auto achado = documentos.constFind(chave);
        if (achado != documentos.constEnd()) {
            ds.SetRecNo(achado.value());
            ds.Edit();
            const double soma = fValor.AsString().replace(QLatin1Char(','), QLatin1Char('.')).toDouble() +
                                col.valor(cValor);
            fValor.SetAsString(Ret(V, textoValor(soma), 17));
        } else {
            ds.Append();
            fDocumento.SetAsString(Ret(S, numero, 20));
            fTipo.SetAsString(Ret(S, tipo, 1));
            fNumero.SetAsString(Ret(S, pagamento, 16));
            fValor.SetAsString(Ret(V, col.texto(cValor), 17));
            if (tipo != QLatin1String("3")) {
                fBanco.SetAsString(Ret(S, col.texto(cBanco), 3));
                if (zeroEsquerda) {
                    g.vsAGN_Codigo = StrZero(10, col.texto(cAgencia));
                    const QString conta = StrZeroA(16, col.texto(cConta));
                    g.vsCCBCO_Numero = conta.mid(1, 14) + QLatin1Char('-') + conta.mid(15, 1);
                } else {
                    g.vsAGN_Codigo = col.texto(cAgencia);
                    g.vsCCBCO_Numero = col.texto(cConta);
                }
                fAgencia.SetAsString(g.vsAGN_Codigo);
                fConta.SetAsString(g.vsCCBCO_Numero);
                fTipoConta.SetAsString(Ret(S, g.CCBCO_TIPO, 1));
                fBancoCredor.SetAsString(QString());
                fAgenciaCredor.SetAsString(QString());
                fContaCredor.SetAsString(QString());
                fTipoContaCredor.SetAsString(QString());
            }
        }
        ds.Post();
        if (achado == documentos.constEnd())
            documentos.insert(chave, ds.RecNo());
        g.Incrementar();
    }
    fechaArquivo(g, ds);
}

// ---------------------------------------------------------------------------
// PAGAMENTO_EMPENHO_LIQUIDACAO

Despesa::Consulta ConsultaPAGAMENTO_EMPENHO_LIQUIDACAO(const TGeracao &g)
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
 WHERE )") + filtroMes(QStringLiteral("A.DTLAN")) +
                        QStringLiteral(R"(
   AND C.TPEM NOT IN ('RD', 'AN', 'DA')
   AND D.EXTRA = 'N'
   AND A.VALOR > 0)") + filtroEntidade(g, QStringLiteral("D.EMPRESA")) +
                        QStringLiteral(R"(
 GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9)");
    return {sql, parametros(g)};
}

void PAGAMENTO_EMPENHO_LIQUIDACAO(TGeracao &g)
{
    ClientDataSet *arquivo = abreArquivo(g, QStringLiteral("PAGAMENTO_EMPENHO_LIQUIDACAO.XML"),
                                         QStringLiteral("Pagamento_Empenho_Liquidacao"),
                                         ConsultaPAGAMENTO_EMPENHO_LIQUIDACAO);
    if (!arquivo)
        return;
    ClientDataSet &ds = *arquivo;
    TCursorSQL &src = DMZelbo2016->CdsGeral;
    const Colunas col(src);
    const int cOrgao = col("ORG_CODIGO"), cUnidade = col("UNOR_CODIGO"), cNumero = col("EMP_NUMERO"),
              cAnoEmp = col("ANOEMPENHO"), cLiq = col("LIQ_NUMERO"), cAnoLiq = col("ANOLIQUIDACAO"),
              cOrdem = col("PGTO_NUMERO"), cAnoPag = col("ANOPAGAMENTO");
    Field &fOrgao = ds.FieldByName(QStringLiteral("ORG_Codigo"));
    Field &fUnidade = ds.FieldByName(QStringLiteral("UNOR_Codigo"));
    Field &fNumero = ds.FieldByName(QStringLiteral("EMP_Numero"));
    Field &fLiq = ds.FieldByName(QStringLiteral("LIQ_Numero"));
    Field &fPagamento = ds.FieldByName(QStringLiteral("PGTO_Numero"));
    Field &fJustificativa = ds.FieldByName(QStringLiteral("PGTO_JustificativaForaOrdem"));
    while (!src.Eof()) {
        ds.Append();
        orgaoUnidade(g, fOrgao, fUnidade, col.texto(cOrgao), col.texto(cUnidade));
        fNumero.SetAsString(Ret(S, numeroSeis(col.texto(cNumero), col.texto(cAnoEmp)), 11));
        fLiq.SetAsString(Ret(S, numeroSeis(col.texto(cLiq), col.texto(cAnoLiq)), 11));
        fPagamento.SetAsString(Ret(S, numeroPagamento(col.texto(cOrdem), col.texto(cAnoPag)), 16));
        fJustificativa.SetAsString(Ret(S, QString(), 255));
        ds.Post();
        g.Incrementar();
    }
    fechaArquivo(g, ds);
}

// ---------------------------------------------------------------------------
// ANULACAO_PAGAMENTO_EMPENHO

Despesa::Consulta ConsultaANULACAO_PAGAMENTO_EMPENHO(const TGeracao &g)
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
   AND )") + filtroMes(QStringLiteral("A.DTLAN")) +
                        filtroEntidade(g, QStringLiteral("COALESCE(G.EMPRESA, I.EMPRESA)")) +
                        QStringLiteral(R"(
 GROUP BY 1, 2, 3, 4, 5, 6, 7)");
    return {sql, parametros(g)};
}

void ANULACAO_PAGAMENTO_EMPENHO(TGeracao &g)
{
    ClientDataSet *arquivo = abreArquivo(g, QStringLiteral("ANULACAO_PAGAMENTO_EMPENHO.XML"),
                                         QStringLiteral("Anulacao_Pagamento_Empenho"),
                                         ConsultaANULACAO_PAGAMENTO_EMPENHO);
    if (!arquivo)
        return;
    ClientDataSet &ds = *arquivo;
    TCursorSQL &src = DMZelbo2016->CdsGeral;
    const Colunas col(src);
    const int cOrdem = col("PGTO_NUMERO"), cNota = col("ANUL_NUMNOTAANULACAO"), cAnoPag = col("ANOPAGAMENTO"),
              cAnoAnul = col("ANOANULACAO"), cData = col("ANUL_DATA"), cValor = col("ANUL_VALOR");
    Field &fNumero = ds.FieldByName(QStringLiteral("PGTO_Numero"));
    Field &fNota = ds.FieldByName(QStringLiteral("ANUL_NumNotaAnulacao"));
    Field &fData = ds.FieldByName(QStringLiteral("ANUL_Data"));
    Field &fValor = ds.FieldByName(QStringLiteral("ANUL_Valor"));
    Field &fMotivo = ds.FieldByName(QStringLiteral("ANUL_Motivo"));
    const QString motivo = QStringLiteral("ANULAÇÃO DE PAGAMENTO");
    while (!src.Eof()) {
        ds.Append();
        fNumero.SetAsString(Ret(S, numeroPagamento(col.texto(cOrdem), col.texto(cAnoPag)), 16));
        fNota.SetAsString(Ret(S, numeroSeis(col.texto(cNota), col.texto(cAnoAnul)), 11));
        fData.SetAsString(Ret(D, col.texto(cData), 10));
        fValor.SetAsString(Ret(V, col.texto(cValor), 17));
        fMotivo.SetAsString(motivo);
        ds.Post();
        g.Incrementar();
    }
    fechaArquivo(g, ds);
}
