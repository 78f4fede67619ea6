/*
 * Turns raw register values into the codes and numbers the layout expects, so that files reporting
 * the same asset or tender agree on them. Some rules work on values already read, row by row;
 * others return SQL text that a caller splices into its select list, and these rely on the table
 * aliases of the caller's query. The law lookup alone writes to the run's shared state.
 */
#include "generators/patrimonio/PatrimonioComum.h"

#include "app/Funcoes.h"
#include "engine/Arquivo.h"
#include "engine/Geracao.h"

#include <QHash>

namespace Patrimonio {

QString NumeroBemMovel(const QString &chaveDiferenciada, const QString &numrp, const QString &tipo)
{
    const QString numero = StrZero(20, numrp);
    if (chaveDiferenciada != QLatin1String("S"))
        return numero;
    static const QHash<QString, QString> codigos = {{QStringLiteral("1"), QStringLiteral("103")},
                                                    {QStringLiteral("2"), QStringLiteral("104")},
                                                    {QStringLiteral("3"), QStringLiteral("101")},
                                                    {QStringLiteral("4"), QStringLiteral("102")}};
    // Trimmed so that a type padded with blanks still finds its code.
    const QString codigo = codigos.value(tipo.trimmed());
    if (codigo.isEmpty())
        return {};
    // Group and plate "0010000123" of type "1" have "000123" as their last six digits, giving
    // "0000000000" + "103" + "0000123", again twenty characters.
    return QStringLiteral("0000000000") + codigo + StrZero(7, numero.mid(14, 6));
}

QString NumeroBemMovel(const TGeracao &g, const QString &numrp, const QString &tipo)
{
    return NumeroBemMovel(g.CkNumeroBemMovelDiferenciado(), numrp, tipo);
}

QString MatriculaImovel(const QString &grupoChapa) { return StrZero(20, grupoChapa); }

QString TipoAquisicaoSQL(const QString &tabela)
{
    // A null or unlisted origin, such as the "O" of an asset on loan, falls to the ELSE and counts
    // as '1'.
    return QStringLiteral("CASE WHEN %1.ORIG_PAT = 'C' THEN '1'"
                          " WHEN %1.ORIG_PAT = 'D' THEN '2'"
                          " WHEN %1.ORIG_PAT = 'F' THEN '3'"
                          " WHEN %1.ORIG_PAT IN ('P', 'I') THEN '4'"
                          " ELSE '1' END")
        .arg(tabela);
}

QString Lei(TRegistro &r, const QString &numero, const QString &ano, bool informa)
{
    // The result also stays in the run's VarLeiNumero, and each call replaces the one before.
    r.g.VarLeiNumero =
        r.g.VerificaLEI(QStringLiteral("PATRIMONIO"), numero, ano, r("EMPRESA"), QString(), informa);
    return r.g.VarLeiNumero;
}

QString ModalidadeLicitacao(const QString &especieQzv, const QString &modlic)
{
    if (!Empty(especieQzv))
        return StrZero(2, especieQzv);
    static const QHash<QString, QString> mapa = {
        {QStringLiteral("CCO2"), QStringLiteral("01")}, {QStringLiteral("CCO5"), QStringLiteral("02")},
        {QStringLiteral("TOM3"), QStringLiteral("03")}, {QStringLiteral("TOM6"), QStringLiteral("04")},
        {QStringLiteral("CON4"), QStringLiteral("05")}, {QStringLiteral("CON7"), QStringLiteral("06")},
        {QStringLiteral("LEIL"), QStringLiteral("07")}, {QStringLiteral("DI01"), QStringLiteral("08")},
        {QStringLiteral("IN01"), QStringLiteral("09")}, {QStringLiteral("PP01"), QStringLiteral("12")},
        {QStringLiteral("PE01"), QStringLiteral("13")}};
    // With no modality of its own, a tender coded "PP01" gives "12"; a blank or unknown code gives
    // "08", the same as "DI01".
    return mapa.value(modlic.trimmed(), QStringLiteral("08"));
}

QString NumeroLicitacao(const QString &numero, const QString &ano)
{
    return StrZero(11, numero) + QLatin1Char('/') + ano;
}

QString LicitacaoBaixaSQL(bool movel)
{
    const QString porModalidade = movel ? QStringLiteral("COALESCE(D.ESPECIEQZV_NRO, SUBSTRING(F.LICITACAO FROM 1 FOR 10))")
                                        : QStringLiteral("SUBSTRING(F.LICITACAO FROM 1 FOR 10)");
    // The CADCLI subquery must yield a single row. The year comes from the tender's date or else
    // from characters 8 and 9 of PROCLIC: "000123/21" gives "2021". With neither, it is null.
    return QStringLiteral("CASE WHEN (SELECT CADCLI.QZVQX_NUMLIC FROM CADCLI) = 'M' THEN ") + porModalidade +
           QStringLiteral(" ELSE SUBSTRING(A.NUMLIC_MOV FROM 1 FOR 6) END AS PLIC_NUMERO1,\n"
                          "       CASE WHEN D.DATAE IS NOT NULL THEN CAST(EXTRACT(YEAR FROM D.DATAE) AS VARCHAR(4))\n"
                          "            WHEN TRIM(COALESCE(F.PROCLIC, '')) <> ''\n"
                          "                 THEN '20' || SUBSTRING(F.PROCLIC FROM 8 FOR 2) END AS ANOLICITACAO");
}

} // namespace Patrimonio
