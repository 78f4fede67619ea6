#include "generators/despesa/DespesaComum.h"

#include "engine/Arquivo.h"
#include "engine/Geracao.h"

QString aditivoConvenio(TRegistro &r)
{
    QString aditivo = r.g.VerificaCONV_NumAditivo(r("CONV_NATUREZA"), false);
    if (r.Nulo("ANOCONVENIO") && aditivo == QLatin1String("00000000000/"))
        aditivo.clear();
    return aditivo;
}
