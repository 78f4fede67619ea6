/*
 * Hooks the ledger generators into the engine and derives, from load type and year, the fixed date
 * that opening entries carry.
 */
#include "generators/contabil/GeradoresContabil.h"

#include "engine/Geracao.h"

void RegistraGeradoresContabil()
{
    RegistraLancamentoDiario();
    RegistraMovimentoConta();
    RegistraAlmoxarifado();
}

QString DataMovimento(const TGeracao &g)
{
    if (g.TipoPasta() == QLatin1String("CARGA INICIAL")) {
        if (g.TipoDataMov() == QLatin1String("INICIAL"))
            return QStringLiteral("01.01.") + g.Ano();
        // Year 2024 gives 31.12.2023; text that is not a number converts to 0 and gives 31.12.-1.
        return QStringLiteral("31.12.") + QString::number(g.Ano().toInt() - 1);
    }
    if (g.TipoPasta() == QStringLiteral("PEÇAS DE PLANEJAMENTO"))
        return QStringLiteral("01.01.") + g.Ano();
    // Monthly loads end here; their queries date lines by A.DATAE or the run's own day.
    return {};
}

QString AchaDataMovimento(TGeracao &g)
{
    const QString data = DataMovimento(g);
    if (!data.isEmpty())
        g.DataMovimento = QLatin1Char('\'') + data + QLatin1Char('\'');
    return data;
}
