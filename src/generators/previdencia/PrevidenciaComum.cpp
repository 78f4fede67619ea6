/*
 * Finds the amount fields of a dataset's layout once, at construction, then tests each row's
 * formatted amounts against their field widths.
 */
#include "generators/previdencia/PrevidenciaComum.h"

#include "app/Funcoes.h"
#include "engine/Arquivo.h"
#include "engine/uDadosZelbo2016.h"

#include <QLocale>

namespace Previdencia {

namespace {

// The amount a text of the layout reads as ("123456." reads as 123456).
double leValor(QString texto)
{
    if (texto.endsWith(QLatin1Char('.')))
        texto.chop(1);
    return QLocale::c().toDouble(texto);
}

} // namespace

TLarguraValores::TLarguraValores(const QString &dataset)
{
    // A dataset without a layout leaves the list empty, so Confere then checks nothing.
    if (const TLayoutArquivo *layout = TDMZelbo2016::AchaLayout(dataset))
        for (const TCampoLayout &c : layout->campos)
            if (c.formato == QLatin1String("V") && !c.coluna.isEmpty() && c.tamanho > 0)
                m_campos.push_back({c.nome, c.coluna.toLatin1(), c.tamanho});
}

void TLarguraValores::Confere(TRegistro &r, const QString &resolver) const
{
    for (const Campo &c : m_campos) {
        const QString valor = Ret(QStringLiteral("V"), r(c.coluna.constData()), c.tamanho);
        // Compares amounts, not texts: at width 4, "12.50" cut to "12.5" passes, while "12.55" cut
        // to "12.5" is logged. The loop goes on after an error, so one row can log several.
        if (valor.size() <= c.tamanho || leValor(valor.left(c.tamanho)) == leValor(valor))
            continue;
        r.Erro(QStringLiteral("Valor do campo %1 não cabe no tamanho do leiaute (%2 caracteres): %3")
                   .arg(c.nome)
                   .arg(c.tamanho)
                   .arg(valor),
               resolver);
    }
}

} // namespace Previdencia
