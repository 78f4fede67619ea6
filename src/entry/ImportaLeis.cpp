/*
 * Collects the laws named in four source tables, pairs them with each entity of CADCLI, and adds
 * to cdsLei those it does not hold yet. The query is read to its end before the dataset is
 * touched, and the new rows are saved together by a single DM->Grava. When the save fails or
 * anything throws while rows are added, the pending changes are cancelled, so cdsLei is not left
 * with a half-done import.
 */
#include "entry/ImportaLeis.h"

#include "app/BaseDados.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// Number of a law written "123" or "123/2013".
QString numeroAntesDaBarra(const QString &coluna)
{
    // The one arg call fills every %1. For "123/2013" the slash is at position 4, so the first 3
    // characters are cast, giving 123.
    return QStringLiteral("CAST(CASE WHEN POSITION('/' IN %1) > 0 THEN SUBSTRING(%1 FROM 1 FOR POSITION('/' IN %1) - 1) "
                          "ELSE %1 END AS INTEGER)")
        .arg(coluna);
}

// Entity, number, date and year of every law the sources name; a law named
// by two sources comes twice.
QString consultaDasLeis()
{
    // UNION ALL matches columns by position, so each branch must keep the order entity, number,
    // date, year that ImportaLeis reads by index. The PPA_CADASTRO and PARAMORC branches do not
    // filter on the date, so their date and year can be NULL.
    return QStringLiteral("SELECT DISTINCT C.EMPRESA, ") + numeroAntesDaBarra(QStringLiteral("P.LEI")) +
           QStringLiteral(" AS LEI_NUMERO, COALESCE(P.DTAPROV, P.DTLEI) AS DATA_LEI, "
                          "EXTRACT(YEAR FROM COALESCE(P.DTAPROV, P.DTLEI)) AS ANO_LEI "
                          "FROM PPA_CADASTRO P CROSS JOIN CADCLI C WHERE P.LEI <> '' "
                          "UNION ALL "
                          "SELECT DISTINCT C.EMPRESA, CAST(D.LEI AS INTEGER), D.DTLEI, EXTRACT(YEAR FROM D.DTLEI) "
                          "FROM CADDECRETO D CROSS JOIN CADCLI C WHERE D.DTLEI IS NOT NULL "
                          "UNION ALL "
                          "SELECT DISTINCT C.EMPRESA, ") +
           numeroAntesDaBarra(QStringLiteral("P.LEI")) +
           QStringLiteral(", P.DTLEI, EXTRACT(YEAR FROM P.DTLEI) FROM PARAMORC P CROSS JOIN CADCLI C "
                          "UNION ALL "
                          "SELECT DISTINCT C.EMPRESA, U.LEI_NUMERO, U.DT_LEI, EXTRACT(YEAR FROM U.DT_LEI) "
                          "FROM TABUNIDADE U CROSS JOIN CADCLI C "
                          "WHERE U.LEI_NUMERO IS NOT NULL AND U.DT_LEI IS NOT NULL");
}

struct LeiEncontrada {
    QVariant empresa, numero, data, ano;
};

// Turns a NULL column into an invalid QVariant; a typed null from the driver would still pass the
// isValid test made on the date later.
QVariant valor(const QSqlQuery &q, int i) { return q.isNull(i) ? QVariant() : q.value(i); }

} // namespace

ResultadoImportacao ImportaLeis(SqlClientDataSet &cdsLei)
{
    std::vector<LeiEncontrada> leis;
    {
        QSqlQuery q = DM->Conexao.Exec(consultaDasLeis());
        // next() returns false both at the end and on an error, so lastError has to be checked
        // after the loop, or a partial list would pass for complete.
        while (q.next())
            leis.push_back({valor(q, 0), valor(q, 1), valor(q, 2), valor(q, 3)});
        // A law number that is not a number fails while the rows are read.
        if (q.lastError().isValid())
            throw SqlConnection::errorFrom(q.lastError());
    }
    if (leis.empty())
        return ResultadoImportacao::SemRegistros;

    const QString chave = QStringLiteral("LEI_NUMERO;LEI_ANO");
    try {
        for (const LeiEncontrada &l : leis) {
            // Number and year alone decide, whatever the entity. Rows posted earlier in this loop
            // count too, so a law named by two sources is added once.
            if (cdsLei.Locate(chave, {l.numero, l.ano}))
                continue;
            cdsLei.Append();
            cdsLei.FieldByName(QStringLiteral("EMPRESA")).SetValue(l.empresa);
            cdsLei.FieldByName(QStringLiteral("LEI_NUMERO")).SetValue(l.numero);
            cdsLei.FieldByName(QStringLiteral("LEI_ANO")).SetValue(l.ano);
            cdsLei.FieldByName(QStringLiteral("ESFERA")).SetAsString(QStringLiteral("3-Municipal"));
            cdsLei.FieldByName(QStringLiteral("NATUREZA")).SetAsString(QStringLiteral("5-Outros"));
            cdsLei.FieldByName(QStringLiteral("LEI_ALTERA")).SetAsString(QStringLiteral("N"));
            if (l.data.isValid())
                cdsLei.FieldByName(QStringLiteral("DATAAPROVACAO")).SetValue(l.data);
            cdsLei.Post();
        }
        // Also reached when every law was already there; the result is then still Importada, as
        // SemRegistros is only for sources that name no law.
        if (!DM->Grava(cdsLei)) {
            cdsLei.CancelUpdates();
            return ResultadoImportacao::Falhou;
        }
    } catch (...) {
        // An exception between Append and Post leaves a row in edit, which is dropped before the
        // posted ones are cancelled.
        if (cdsLei.State() != DataSetState::Browse)
            cdsLei.Cancel();
        cdsLei.CancelUpdates();
        throw;
    }
    return ResultadoImportacao::Importada;
}
