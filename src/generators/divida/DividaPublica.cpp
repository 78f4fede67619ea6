// Public-debt files: the register of debts (QZVQX_DIVIDAPUBLICA), their
// opening balances (QZVQX_DIVIDASALDO) and the month's movements, taken
// from the settlements and payments of the commitments that serve a debt
// (DESPES.QZVQX_DIVIDA).
#include "generators/divida/DividaComum.h"

#include "app/Funcoes.h"
#include "engine/Arquivo.h"
#include "engine/Geracao.h"
#include "engine/RegrasLayout.h"

#include <QDate>

namespace {

// Menu path where the user corrects a debt; TDivida::Linha passes it along with each error it
// reports.
const QString kInscricao = QStringLiteral("Menu Zelbo > Lançamento Manual > 12-Divida Pública > Inscrição");

// Adds January 1 of the fiscal year, as :PRIMEIRODIA, to the month's parameters from the layout
// rules. The queries here compare dates with it, so they take their parameters from this function
// and not straight from Layout.
SqlParams parametros(const TGeracao &g, bool aditivos = false)
{
    SqlParams p = Layout::ParametrosMes(g, aditivos);
    p.push_back({QStringLiteral("PRIMEIRODIA"), QDate(g.Ano().toInt(), 1, 1)});
    return p;
}

// The type groups of a debt (type as two digits).
struct TGrupos {
    // The flags are independent and a type may raise several or none: "11" sets precatorio,
    // documento and credor, "01" sets documento and banco, "99" only outro, and "03" leaves all
    // five false.
    bool precatorio, outro, documento, credor, banco;
};
TGrupos grupos(const QString &tipo)
{
    // Padding comes first because the lists hold two-digit codes: a type stored as "1" has to
    // match "01".
    const QString t = StrZero(2, tipo);
    const auto em = [&t](std::initializer_list<const char *> lista) {
        for (const char *c : lista)
            if (t == QLatin1String(c))
                return true;
        return false;
    };
    // The values fill TGrupos by position, so their order must follow the order of its fields; as
    // all are bool, a swap would still compile.
    return {t == QLatin1String("11"), t == QLatin1String("99"),
            em({"01", "06", "07", "08", "09", "10", "11", "12"}), em({"02", "11", "16", "17"}), em({"01", "08", "09"})};
}

// ---------------------------------------------------------------------------
// DIVIDA_PUBLICA: every debt inscribed up to January 1 in the initial load,
// the debts of the month otherwise.

class TDivida : public TArquivoLayout {
public:
    TConsulta Consulta(const TGeracao &g) const override
    {
        const QString periodo = g.TipoPasta() == QLatin1String("CARGA INICIAL")
                                    ? QStringLiteral("A.DATAINSC <= :PRIMEIRODIA")
                                    : Layout::FiltroMes(QStringLiteral("A.DATAINSC"));
        // Linha reads the columns by these aliases. The LEFT JOINs keep a debt that has no
        // creditor or contract, so that Linha can report what is missing instead of the row
        // vanishing. The additive fragment sits between a trailing comma and the next CAST, so it
        // has to fit there as part of the column list.
        return {QStringLiteral("SELECT A.EMPRESA, A.CODIGO AS DVPB_NUMSEQUENCIAL, A.LEI AS LEI_NUMERO, "
                               "EXTRACT(YEAR FROM A.DTLEI) AS ANOLEI, A.DATAINSC AS DVPB_DATA, A.TIPO AS TDVPB_CODIGO, "
                               "A.OUTRO_TIPO AS TDVPB_OUTRO, A.NUMDOCUMENTO AS DVPB_NUMDOCUMENTO, "
                               "A.TIPOMOEDA AS TMO_CODIGO, A.VALORAUTORIZADO AS DVPB_VALORAUTORIZADOLEI, "
                               "A.VALORCONTRATADO AS DVPB_VALORCONTRATADO, A.QTDPARCELA AS DVPB_QTDEPARCELA, "
                               "A.VALORPARCELA AS DVPB_VALORPARCELA, A.DTPRIMEIRAPARCELA AS DVPB_DATAPRIMEIRAPARCELA, "
                               "A.BANCO AS BCO_CODIGO, B.INSMF AS CG_IDENTIFICACAO, "
                               "A.CONTRATOTITULO AS DVPB_CONTRATOTITULO, CT.CODIGO AS CONT_NUMERO, CT.ANO AS CONT_ANO, ") +
                    g.PreparaSQL_CONT_NUMADITIVO() +
                    QStringLiteral("CAST(CT.TIPOCO AS INTEGER) AS CONT_TIPO, A.NUMINICIAL AS TIT_NUMINICIAL, "
                                   "A.SEQPRECATORIO AS DVPB_SEQINSCRICAO FROM QZVQX_DIVIDAPUBLICA A "
                                   "LEFT JOIN DESFOR B ON B.CODIF = A.CODIF "
                                   "LEFT JOIN CONTRATOS CT ON CT.CODIGO = A.CONTRATO WHERE ") +
                    periodo + Layout::FiltroEntidade(g, QStringLiteral("A.EMPRESA")) +
                    QStringLiteral(" ORDER BY A.CODIGO"),
                parametros(g, true)};
    }
    // Fills the fields that depend on the debt's type or on its contract/title kind, and reports
    // those that are required but empty. The groups decide which checks apply: a type "99" debt
    // needs its own description and a law, while a type "11" debt needs a document and a creditor
    // but no law.
    void Linha(TRegistro &r) override
    {
        TGeracao &g = r.g;
        const QString codigo = r("DVPB_NUMSEQUENCIAL");
        const auto erro = [&](const QString &texto) {
            r.Erro(texto + QStringLiteral(" Código: \"") + codigo + QLatin1Char('"'), kInscricao);
        };
        const TGrupos t = grupos(r("TDVPB_CODIGO"));
        // A stored "0" means no kind and is written as empty. Of the other values, "1" leads to
        // the contract fields and "2" to the title's first number.
        const QString contratoTitulo = r("DVPB_CONTRATOTITULO") == QLatin1String("0") ? QString() : r("DVPB_CONTRATOTITULO");
        const bool contrato = contratoTitulo == QLatin1String("1");
        r.Define("DVPB_ContratoTitulo", contratoTitulo);

        // These variables live in the generation object and outlast the row. Without the clearing,
        // a debt with no contract would be written with the contract number of an earlier one.
        g.VarContNumero.clear();
        g.VarContNumAdit.clear();
        if (contrato) {
            // The result comes back through g.VarContNumero, which is why that variable is tested
            // next.
            g.VerificaCONT_NumAditivo(r("CONT_NATUREZA"), true);
            if (g.VarContNumero.isEmpty())
                erro(QStringLiteral("O Numero do Contrato da Divida Pública não pode ser vazio quando "
                                    "DVPB_ContratoTitulo for igual a 1."));
        }
        r.Define("CONT_Numero", g.VarContNumero);
        r.Define("CONT_NumAditivo", g.VarContNumAdit);

        // Cleared for the same reason as the contract number: a type "11" debt skips the lookup
        // and must get an empty law.
        g.VarLeiNumero.clear();
        if (!t.precatorio) {
            g.VarLeiNumero = g.VerificaLEI(QStringLiteral("DIVIDAPUBLICA"), r("LEI_NUMERO"), r("ANOLEI"), r("EMPRESA"),
                                           QString(), true);
            if (g.VarLeiNumero.isEmpty())
                erro(QStringLiteral("A Lei da Divida Pública não pode ser vazio."));
        }
        r.Define("LEI_Numero", g.VarLeiNumero);

        if (t.outro) {
            r.Define("TDVPB_Outro", r("TDVPB_OUTRO"));
            if (Empty(r("TDVPB_OUTRO")))
                erro(QStringLiteral("A Identificação do Tipo de Divida Pública não pode ser vazio."));
        }
        if (t.documento) {
            r.Define("DVPB_NumDocumento", r("DVPB_NUMDOCUMENTO"));
            if (Empty(r("DVPB_NUMDOCUMENTO")))
                erro(QStringLiteral("O Numero do Termo de Confissão da Divida Fiscal ou Documento do "
                                    "Precatório/ARO/Oper. Credito da Divida Pública não pode ser vazio."));
        }
        // The two branches exclude each other: type "11" carries its inscription sequence, and
        // every other type the amount authorised by law, where zero counts as not informed.
        if (!t.precatorio) {
            r.Define("DVPB_ValorAutorizadoLei", r("DVPB_VALORAUTORIZADOLEI"));
            if (r.Valor("DVPB_VALORAUTORIZADOLEI") == 0)
                erro(QStringLiteral("O Valor Autorizado por Lei não foi Informado."));
        } else {
            r.Define("DVPB_SeqInscricao", r("DVPB_SEQINSCRICAO"));
        }
        if (t.banco) {
            // Trimmed before the test so that blanks count as empty; a code of "0" is also
            // reported as missing.
            const QString banco = AllTrim(r("BCO_CODIGO"));
            r.Define("BCO_Codigo", banco);
            if (banco.isEmpty() || banco == QLatin1String("0"))
                erro(QStringLiteral("O Código do Banco não foi Informado."));
        }
        // Reset for each debt, since the field is written below whether or not the type asks for a
        // creditor.
        g.VarCPFCNPJ.clear();
        if (t.credor) {
            g.VarCPFCNPJ = MascaraCnpjCpfCei(r("CG_IDENTIFICACAO"));
            // Only the digits are tested, so a masked text that holds nothing but punctuation
            // still counts as empty.
            if (OnlyDigit(g.VarCPFCNPJ).isEmpty())
                erro(QStringLiteral("A Identificação da Empresa (CNPJ/CPF) não foi Informado."));
        }
        r.Define("CG_Identificacao", g.VarCPFCNPJ);
        if (contrato) {
            // Empty text, zero and text that is not a number all give the error, as toLongLong
            // returns 0 when it cannot convert; CONT_Tipo is then not defined.
            const QString tipo = r("CONT_TIPO");
            if (tipo.isEmpty() || tipo.toLongLong() == 0)
                erro(QStringLiteral("O conteúdo do campo \"CONT_Tipo\" (\"\") não pertence ao intervalo de valores "
                                    "válidos (\"1...21\")."));
            else
                r.Define("CONT_Tipo", tipo);
        }
        if (contratoTitulo == QLatin1String("2"))
            r.Define("TIT_NumInicial", r("TIT_NUMINICIAL"));
    }
};

// ---------------------------------------------------------------------------
// DIVIDA_PUBLICA_SALDO: the balances dated before January 1.

class TSaldo : public TArquivoLayout {
public:
    TConsulta Consulta(const TGeracao &g) const override
    {
        // The entity belongs to the debt and not to the balance, hence the join; being an inner
        // one, it drops balances whose debt is not registered. The date limit is strict: a balance
        // dated January 1 stays out. A debt with several earlier balances gives one row for each,
        // oldest first.
        return {QStringLiteral("SELECT B.EMPRESA, A.CODDIVIDA AS DVPB_NUMSEQUENCIAL, A.VALOR AS DVPBS_SALDO, "
                               "A.QTDPARCELA AS DVPBS_QTDEPARCELASRESTANTES FROM QZVQX_DIVIDASALDO A "
                               "INNER JOIN QZVQX_DIVIDAPUBLICA B ON B.CODIGO = A.CODDIVIDA "
                               "WHERE A.DATAREF < :PRIMEIRODIA") +
                    Layout::FiltroEntidade(g, QStringLiteral("B.EMPRESA")) +
                    QStringLiteral(" ORDER BY A.CODDIVIDA, A.DATAREF"),
                parametros(g)};
    }
};

// ---------------------------------------------------------------------------
// MOVIMENTO_DIVIDA_PUBLICA: settlements (6), their reversals (8), payments
// (4) and their reversals (10) of the month of the debt-service
// commitments, numbered in a fixed order (date, type, debt, commitment).

class TMovimento : public TArquivoLayout {
public:
    TConsulta Consulta(const TGeracao &g) const override
    {
        // The month with no year (one fiscal year per database): the month
        // of the fiscal year as a range of dates the index on the date
        // serves, and the same month of any other year the database holds.
        const auto doMes = [](const QString &data) {
            // For March 2024 the first half takes March 2024 by range. The second half looks only
            // outside 2024, so a row of March 2023 passes and one of April 2024 fails both. The
            // outer parentheses keep the OR from escaping the conditions joined to it by AND.
            return QStringLiteral("(%1 >= :INICIO AND %1 < :FIM OR (%1 < :PRIMEIRODIA OR %1 >= :PROXIMOANO) "
                                  "AND EXTRACT(MONTH FROM %1) = :MES)")
                .arg(data);
        };
        const QString empresa = Layout::FiltroEntidade(g, QStringLiteral("C.EMPRESA"));
        const QString comum = QStringLiteral("C.EMPRESA, B.QZVQX_DIVIDA AS DVPB_NUMSEQUENCIAL, ");
        const QString empenho =
            QStringLiteral("CAST(B.NEMPG AS INTEGER) AS EMP_NUMERO, CAST(EXTRACT(YEAR FROM B.DATAE) AS VARCHAR(4)) AS ANOEMP");
        // The spaces at both ends matter: the text is glued between "WHERE" and "AND".
        const QString elementos = QStringLiteral(" B.ELEMENTO IN ('71', '72', '73', '74', '77') ");
        // The sign of VADEM separates settlements from reversals, and the caller passes the
        // expression that makes the amount positive: -150.00 comes out as 150.00 with type 8. The
        // typed NULLs stand where the payment SELECT has its installment, due date and unit
        // columns, because the parts of a UNION must agree in number and type of columns.
        const auto liquidacao = [&](int tipo, const QString &valor, const QString &sinal) {
            return QStringLiteral("SELECT ") + comum + QStringLiteral("CAST(A.DATAE AS DATE) AS MDVPB_DATA, %1 AS MDVPB_TIPO, ").arg(tipo) +
                   valor + QStringLiteral(" AS MDVPB_VALOR, CAST(NULL AS INTEGER) AS MDVPB_NUMPARCELA, "
                                          "CAST(NULL AS DATE) AS MDVPB_DATAVENCIMENTO, CAST(NULL AS VARCHAR(2)) AS "
                                          "ORG_CODIGO, CAST(NULL AS VARCHAR(3)) AS UNOR_CODIGO, ") +
                   empenho +
                   QStringLiteral(" FROM VIEWLIQ A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                                  "INNER JOIN DESDIS C ON C.FICHA = B.FICHA WHERE") +
                   elementos + QStringLiteral("AND A.VADEM ") + sinal + QStringLiteral(" 0 AND ") +
                   doMes(QStringLiteral("A.DATAE")) + empresa;
        };
        // The sign filter works on single rows before the sum, so payments of 100 and -30 in one
        // group give 100 under type 4 and 30 under type 10, never a net 70. DESSUB supplies the
        // installment, and its NUMLIQ leads to the settlement that holds the due date.
        const auto pagamento = [&](int tipo, const QString &valor, const QString &sinal) {
            return QStringLiteral("SELECT ") + comum + QStringLiteral("CAST(A.DTLAN AS DATE) AS MDVPB_DATA, %1 AS MDVPB_TIPO, ").arg(tipo) +
                   valor + QStringLiteral(" AS MDVPB_VALOR, CAST(D.PARCELA_DIVIDA AS INTEGER) AS MDVPB_NUMPARCELA, "
                                          "CAST(E.VENCI AS DATE) AS MDVPB_DATAVENCIMENTO, CAST(C.ORGAO AS VARCHAR(2)) "
                                          "AS ORG_CODIGO, CAST(C.UNIDADE AS VARCHAR(3)) AS UNOR_CODIGO, ") +
                   empenho +
                   QStringLiteral(" FROM RATEIO_PAGAMENTO A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                                  "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
                                  "INNER JOIN DESSUB D ON D.PKEMP = A.PKEMP AND D.NUMSUB = A.NUMSUB "
                                  "INNER JOIN VIEWLIQ E ON E.PKEMP = D.PKEMP AND E.NUMSUB = D.NUMLIQ WHERE") +
                   elementos + QStringLiteral("AND A.VALOR ") + sinal + QStringLiteral(" 0 AND ") +
                   doMes(QStringLiteral("A.DTLAN")) + empresa +
                   QStringLiteral(" GROUP BY C.EMPRESA, B.QZVQX_DIVIDA, A.DTLAN, D.PARCELA_DIVIDA, E.VENCI, C.ORGAO, "
                                  "C.UNIDADE, B.NEMPG, EXTRACT(YEAR FROM B.DATAE)");
        };
        // UNION ALL keeps identical movements, which a plain UNION would merge into one. The ORDER
        // BY counts columns: date, type, debt, commitment year, commitment number, amount,
        // installment. Adding or moving a column in the SELECTs means renumbering it.
        const QString sql = QStringList{liquidacao(6, QStringLiteral("A.VADEM"), QStringLiteral(">")),
                                        liquidacao(8, QStringLiteral("A.VADEM * -1"), QStringLiteral("<")),
                                        pagamento(4, QStringLiteral("SUM(A.VALOR)"), QStringLiteral(">")),
                                        pagamento(10, QStringLiteral("SUM(A.VALOR) * -1"), QStringLiteral("<"))}
                                .join(QStringLiteral("\nUNION ALL\n")) +
                            QStringLiteral("\nORDER BY 3, 4, 2, 11, 10, 5, 6");
        SqlParams p = parametros(g);
        // Exclusive end of the fiscal year, used by the month condition of this query only.
        p.push_back({QStringLiteral("PROXIMOANO"), QDate(g.Ano().toInt() + 1, 1, 1)});
        return {sql, p};
    }
    void Linha(TRegistro &r) override
    {
        const QString empenho = r("EMP_NUMERO");
        // The sequence is the row's position in the result, so it depends on the query's ORDER BY.
        r.DefineInteiro("MDVPB_NumSequencial", r.Linha());
        // Only payments carry installment, due date, unit and commitment; reversals of type 10
        // select these columns too, but they are not defined here.
        if (AllTrim(r("MDVPB_TIPO")) == QLatin1String("4")) {
            if (r.Nulo("MDVPB_NUMPARCELA"))
                r.Erro(QStringLiteral("Número da Parcela da Divida não pode ser vazio"),
                       QStringLiteral("Entre no Módulo Contas > Parcela > e altere a Parcela do Empenho: ") + empenho);
            r.Define("MDVPB_NumParcela", r("MDVPB_NUMPARCELA"));
            r.Define("MDVPB_DataVencimento", r("MDVPB_DATAVENCIMENTO"));
            r.Define("ORG_Codigo", r("ORG_CODIGO"));
            r.g.vsUNOR_Codigo = Layout::CodigoUnidade(r.g, r("UNOR_CODIGO"));
            r.Campo("UNOR_Codigo").SetAsString(r.g.vsUNOR_Codigo);
            r.Define("EMP_Numero", Layout::NumeroSeis(empenho, r("ANOEMP")));
        }
        // Checked for all four types: the query does not require a debt on the commitment, so a
        // debt-service commitment without one reaches this point and is reported.
        if (Empty(r("DVPB_NUMSEQUENCIAL")))
            r.Erro(QStringLiteral("Número da Divida não pode ser vazio. Empenho: ") + empenho,
                   QStringLiteral("Entre no Módulo Contas > Empenho > e altere o Empenho: ") + empenho);
    }
};

} // namespace

// The classes above are local to this source, so this call is how the engine gets to know them;
// each is tied to its layout name and a second, mixed-case name.
void RegistraDividaPublica()
{
    RegistraArquivo<TDivida>(QStringLiteral("DIVIDA_PUBLICA"), QStringLiteral("Divida_Publica"));
    RegistraArquivo<TSaldo>(QStringLiteral("DIVIDA_PUBLICA_SALDO"), QStringLiteral("Divida_Publica_Saldo"));
    RegistraArquivo<TMovimento>(QStringLiteral("MOVIMENTO_DIVIDA_PUBLICA"), QStringLiteral("Movimento_Divida_Publica"));
}
