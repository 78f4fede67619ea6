#include "generators/contabil/GeradoresContabil.h"

#include "engine/Geracao.h"
#include "engine/Geradores.h"

void RegistraGeradoresContabil()
{
    RegistraGerador(QStringLiteral("LANCAMENTO_CONTABIL_DIARIO_QZV"), &LANCAMENTO_CONTABIL_DIARIO_QZV);
    RegistraGerador(QStringLiteral("MOVIMENTO_CONTA_CONTABIL_QZVQX_NOVO"), &MOVIMENTO_CONTA_CONTABIL_QZVQX_NOVO);
    RegistraGerador(QStringLiteral("ALMOXARIFADO"), &ALMOXARIFADO);
}

QString AchaDataMovimento(TGeracao &g)
{
    QString data;
    if (g.TipoPasta() == QLatin1String("CARGA INICIAL")) {
        if (g.TipoDataMov() == QLatin1String("INICIAL"))
            data = QStringLiteral("01.01.") + g.Ano();
        else
            data = QStringLiteral("31.12.") + QString::number(g.Ano().toInt() - 1);
    } else if (g.TipoPasta() == QStringLiteral("PEÇAS DE PLANEJAMENTO")) {
        data = QStringLiteral("01.01.") + g.Ano();
    }
    if (!data.isEmpty())
        g.DataMovimento = QLatin1Char('\'') + data + QLatin1Char('\'');
    return data;
}
