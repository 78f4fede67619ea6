#pragma once
// The run's log rows as the generator tests compare them.
#include "AmbienteGerador.h"

#include <QStringList>

#include <algorithm>

namespace LogsGerador {

// Every log row as "ARQUIVO|STATUS|DESCRICAO|RESOLVER".
inline QStringList logsPorArquivo()
{
    const QStringList a = AmbienteGerador::log("ARQUIVO");
    const QStringList l = AmbienteGerador::logs();
    QStringList out;
    for (int i = 0; i < a.size(); ++i)
        out << a.at(i) + QLatin1Char('|') + l.at(i);
    return out;
}

inline QStringList ordenadas(QStringList l)
{
    std::sort(l.begin(), l.end());
    return l;
}

} // namespace LogsGerador
