/*
 * Builds the SQL fragments and row values that several expenditure generators have in common. The
 * functions that take table aliases return text to be spliced into a query before it runs. Those
 * that take a TRegistro work later, on a fetched row, and leave results in the run's shared
 * TGeracao, where the next row overwrites them.
 */
#include "generators/despesa/DespesaComum.h"

#include "engine/Arquivo.h"
#include "engine/Geracao.h"
#include "engine/RegrasLayout.h"

QString aditivoConvenio(TRegistro &r)
{
    QString aditivo = r.g.VerificaCONV_NumAditivo(r("CONV_NATUREZA"), false);
    if (r.Nulo("ANOCONVENIO") && aditivo == QLatin1String("00000000000/"))
        aditivo.clear();
    return aditivo;
}

QString categorias(const QString &despes, const QStringList &elementos)
{
    // COALESCE is needed because text joined to null is null in SQL, and the LIKE would then miss
    // a commitment without SUBDESDOBRO. The list must not be empty, or the result is a bare "()".
    QStringList partes;
    for (const QString &e : elementos)
        partes << despes + QStringLiteral(".CATEC || COALESCE(") + despes +
                      QStringLiteral(".SUBDESDOBRO, '00') LIKE '%3.3.90.") + e + QStringLiteral("%'");
    return QLatin1Char('(') + partes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

const QStringList &elementosDocumentoHabil()
{
    static const QStringList elementos = {QStringLiteral("30"), QStringLiteral("32"), QStringLiteral("35"),
                                          QStringLiteral("36"), QStringLiteral("37"), QStringLiteral("38"),
                                          QStringLiteral("39"), QStringLiteral("51"), QStringLiteral("52"),
                                          QStringLiteral("62")};
    return elementos;
}

void defineContaBancaria(TRegistro &r)
{
    TGeracao &g = r.g;
    r.Define("BCO_Codigo", r("BCO_CODIGO"));
    g.vsAGN_Codigo = Layout::AgenciaBancaria(g, r("AGN_CODIGO"));
    g.vsCCBCO_Numero = Layout::ContaBancaria(g, r("CCBCO_NUMERO"));
    r.Define("AGN_Codigo", g.vsAGN_Codigo);
    r.Define("CCBCO_Numero", g.vsCCBCO_Numero);
    r.Define("CCBCO_Tipo", g.CCBCO_TIPO);
}

QString orgaoUnidadeDoEmpenho(const QString &despes, const QString &desdis)
{
    // The two-argument arg fills %1 and %2 together and leaves %3 open, so one text serves both
    // columns: arg(3) takes characters 3-4 for the organ, arg(5) characters 5-6 for the unit.
    const QString resto = QStringLiteral("CASE WHEN %1.BALCO LIKE '3211%' THEN SUBSTRING(%2.CODLO_ANT FROM %3 FOR 2) ")
                              .arg(desdis, despes);
    return resto.arg(3) + QStringLiteral("ELSE SUBSTRING(%1.ORGAO FROM 1 FOR 2) END AS ORG_CODIGO,\n       ").arg(desdis) +
           resto.arg(5) + QStringLiteral("ELSE %1.UNIDADE END AS UNOR_CODIGO").arg(desdis);
}
