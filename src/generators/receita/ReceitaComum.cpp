/*
 * Builds the SQL conditions, the checks and the texts that the revenue generators share. The
 * condition builders emit only the placeholders :DEDUZ1 and :DEDUZ2, so a query that uses them
 * must also bind what ParametrosDeducao returns. Builders and parameters ask the same test for the
 * second prefix, which keeps placeholders and bound values in step. The two checks fetch at most
 * one row and, when there is one, clear g.Advertencia and log a single message on the run.
 */
#include "generators/receita/ReceitaComum.h"

#include "app/BaseDados.h"
#include "app/Funcoes.h"
#include "engine/Geracao.h"
#include "engine/RegrasLayout.h"

#include <QDate>
#include <QSqlQuery>
#include <QStringList>

#include <cmath>

namespace Receita {

namespace {

// A second prefix made of blanks counts as none; otherwise its pattern would be '%' alone, which
// matches every code that is not null.
bool temSegundoPrefixo(const TGeracao &g) { return !g.CodRECDeduz2().trimmed().isEmpty(); }

// The prefix as the deduction revenues' codes begin: it goes to the query
// as a bound value, a text of its own length.
const QString kPrefixo1 = QStringLiteral("CAST(:DEDUZ1 AS VARCHAR(16)) || '%'");
const QString kPrefixo2 = QStringLiteral("CAST(:DEDUZ2 AS VARCHAR(16)) || '%'");

} // namespace

QString NaoEhDeducao(const TGeracao &g, const QString &coluna)
{
    // The text begins with AND, so it must follow another condition. A code has to miss both
    // prefixes, and a null column fails NOT LIKE too, so its row drops out.
    QString s = QStringLiteral(" AND %1 NOT LIKE ").arg(coluna) + kPrefixo1;
    if (temSegundoPrefixo(g))
        s += QStringLiteral(" AND %1 NOT LIKE ").arg(coluna) + kPrefixo2;
    return s;
}

QString EhDeducao(const TGeracao &g, const QString &coluna)
{
    // The parentheses keep the OR together when the caller adds further AND conditions, as
    // FazAnaliseDeducao does with the entity filter.
    QString s = QStringLiteral("(%1 LIKE ").arg(coluna) + kPrefixo1;
    if (temSegundoPrefixo(g))
        s += QStringLiteral(" OR %1 LIKE ").arg(coluna) + kPrefixo2;
    return s + QLatin1Char(')');
}

SqlParams ParametrosDeducao(const TGeracao &g)
{
    SqlParams p{{QStringLiteral("DEDUZ1"), g.CodRECDeduz1().trimmed()}};
    if (temSegundoPrefixo(g))
        p.push_back({QStringLiteral("DEDUZ2"), g.CodRECDeduz2().trimmed()});
    return p;
}

QString ColunasFonte(const QString &tabela)
{
    return QStringLiteral("%1.FONINDUSO AS DRIDS_CODIGO, %1.FONGRUPO AS DRGRP_CODIGO, %1.FONCODIGO AS DRESP_CODIGO, "
                          "CAST(LPAD(COALESCE(%1.FONRO, '0'), 6, '0') AS VARCHAR(6)) AS DESTREC_CODIGO")
        .arg(tabela);
}

QString ColunaDestinoOutro(const QString &tabela)
{
    return QStringLiteral("CASE WHEN %1.FONRO = '999999' THEN COALESCE(FO.DESCRICAO, 'OUTROS') ELSE '' END "
                          "AS DESTREC_OUTRO")
        .arg(tabela);
}

void FazAnaliseDeducao(TGeracao &g)
{
    SqlParams p = ParametrosDeducao(g);
    if (Layout::UmaEntidade(g))
        p.push_back({QStringLiteral("EMPRESA"), g.Entidade().trimmed().toInt()});
    // FIRST 1 with the ORDER BY names the same code on each run over the same data: the lowest
    // FICHA, then the lowest CODRE. Further codes show up only after this one is settled.
    QSqlQuery q = DM->Conexao.Exec(QStringLiteral("SELECT FIRST 1 RD.CODRE FROM RECORC_DEDUCOES RD "
                                                  "INNER JOIN RECORC RO ON RO.FICHA = RD.FICHA "
                                                  "WHERE RD.COD_QZV IS NULL AND ") +
                                       EhDeducao(g, QStringLiteral("RD.CODRE_REF")) +
                                       Layout::FiltroEntidade(g, QStringLiteral("RO.EMPRESA")) +
                                       QStringLiteral(" ORDER BY RD.FICHA, RD.CODRE"),
                                   p);
    if (!q.next())
        return;
    g.Advertencia = false;
    g.Log(QStringLiteral("A Receita de Deduções \"") + q.value(0).toString().trimmed() +
              QStringLiteral("\" esta sem parametrização e é necessário."),
          QStringLiteral("Configurações > Receitas > Aba Receitas de Dedução"), 0);
}

void VerificaReceitaAnulacaoDesconto(TGeracao &g, const QString &tipo)
{
    // Every entity of the database: the link is entered once for the whole
    // suite.
    const QString conta = tipo == QLatin1String("BANCO") ? QStringLiteral("NOT C.BALCO LIKE '3111%'")
                                                         : QStringLiteral("C.BALCO LIKE '3111%'");
    // A receipt under a code beginning with 1328 is left out when its amount is still negative at
    // two decimals.
    QSqlQuery q = DM->Conexao.Exec(
        QStringLiteral("SELECT FIRST 1 A.NLANC FROM RECEIT A "
                       "INNER JOIN RECDIS B ON B.FICHA = A.FICHA "
                       "INNER JOIN DESCON C ON C.CONTA = A.CONTA "
                       "WHERE B.CODRE NOT LIKE '9%' AND A.VAREC < 0 AND ") +
            conta +
            QStringLiteral(" AND B.EXTRA = 'N' AND A.NLANC_ANULA IS NULL AND ") +
            Layout::FiltroMes(QStringLiteral("A.DTLAN")) +
            QStringLiteral(" AND NOT ((B.CODRE LIKE '1328%') AND (CAST(A.VAREC AS NUMERIC(14,2)) < 0))"),
        {{QStringLiteral("INICIO"), Layout::InicioMes(g)}, {QStringLiteral("FIM"), Layout::FimMes(g)}});
    if (!q.next())
        return;
    g.Advertencia = false;
    g.Log(QStringLiteral("Existem Lançamentos sem referencia de Anulação. Necessário referencia-los para que o "
                         "gerador entenda para qual lançamento esta anulação pertence. "),
          QStringLiteral("Configurações > Receitas > Aba Receitas de Anulação e Desconto."), 0);
}

QString TextoRegional(double valor, int digitos)
{
    const double arredondado = Arredonda_decimal(valor, 2);
    // Whole cents avoid binary residue: 0.29 * 100 gives 28.999999999999996, which llround turns
    // into 29. The sign is set aside here and put back at the end.
    const qint64 centavos = qint64(std::llround(std::fabs(arredondado) * 100.0));
    QString inteiros = QString::number(centavos / 100).rightJustified(digitos, QLatin1Char('0'));
    // Going from right to left keeps the positions still to come valid: "1234567" gets its dots at
    // 4 and then at 1, "1.234.567". Stopping at 0 avoids a leading dot on "123". Padding zeros are
    // grouped like other digits.
    for (qsizetype i = inteiros.size() - 3; i > 0; i -= 3)
        inteiros.insert(i, QLatin1Char('.'));
    // An amount that rounds to zero carries no minus sign: -0.001 gives "0,00", while -1234.5
    // gives "-1.234,50".
    return (arredondado < 0 && centavos != 0 ? QStringLiteral("-") : QString()) + inteiros + QLatin1Char(',') +
           QString::number(centavos % 100).rightJustified(2, QLatin1Char('0'));
}

// The separator after each value keeps ("1", "23") and ("12", "3") apart, which plain joining
// would merge into "123". Keys match only when the values are given in the same order both times.
QString Chave(std::initializer_list<QString> valores)
{
    QString chave;
    for (const QString &v : valores) {
        chave += v;
        chave += QChar(0x1f);
    }
    return chave;
}

} // namespace Receita
