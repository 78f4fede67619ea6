/*
 * Builds the document names, law field and SQL texts shared by the control generators. The SQL
 * helpers only return text for the alias given, and the caller binds the parameters.
 */
#include "generators/controle/ControleComum.h"

#include "app/Funcoes.h"
#include "engine/Arquivo.h"
#include "engine/Geracao.h"

namespace Controle {

QString NomeDocumento(const TGeracao &g, const QString &prefixo, const QString &numero)
{
    return prefixo + g.Ano() + g.Mes() + QLatin1Char('_') + StrZero(5, numero) + QStringLiteral(".PDF");
}

void Lei(TRegistro &r, const QString &origem)
{
    // The number also stays in the run after the row, which is why TSci clears it before deciding
    // whether to call this.
    r.g.VarLeiNumero = r.g.VerificaLEI(origem, r("LEI_NUMERO"), r("ANOLEI"), r("EMPRESA"), QString(), true);
    r.Define("LEI_Numero", r.g.VarLeiNumero);
}

QString Identificacao(const QString &pessoa)
{
    // With no person joined, TIPO is null, the test is not true and ELSE applies; COALESCE keeps
    // the concatenation from becoming null.
    return QStringLiteral("CASE WHEN SUBSTRING(%1.TIPO FROM 1 FOR 1) = '1' THEN 'MAT' || COALESCE(%1.PESS_MATRICULA, '0') "
                          "ELSE 'CPF' || COALESCE(%1.CPF, '0') END AS IDENT")
        .arg(pessoa);
}

QString RegraPeriodo(const TGeracao &g, const QString &ativ, Atividades atividades)
{
    // As year-month texts the rule compares YYYYMM of DATA_REF with the
    // run's; as dates, ">=" the month is ">= its first day", "<=" the month
    // is "< the next month's first day".
    const bool janeiro = g.Mes() == QLatin1String("01");
    const QString d = ativ + QStringLiteral(".DATA_REF");
    const QString noMes = d + QStringLiteral(" >= :INICIO AND ") + d + QStringLiteral(" < :FIM");
    const QString inicio = janeiro ? d + QStringLiteral(" >= :INICIO") : noMes;
    // In January 2016 an end dated 2014 is selected; in March 2016 it is not.
    const QString fim = janeiro ? d + QStringLiteral(" < :FIM") : noMes;
    const QString linhasFim = QStringLiteral("(%1.TIPO_ATIV = '2' AND %2)").arg(ativ, fim);
    if (atividades == Atividades::SoFim)
        return linhasFim;
    // The outer parentheses let consultaPeriodo append its AND to the whole rule.
    return QStringLiteral("((%1.TIPO_ATIV = '1' AND %2) OR %3)").arg(ativ, inicio, linhasFim);
}

} // namespace Controle
