#pragma once
// The planning pieces of the fiscal year over the generator fixture, and a
// run of methods of the planning family with every file of the family
// offered.
#include "AmbienteGerador.h"
#include "generators/planejamento/GeradoresPlanejamento.h"

// The planning pieces (month "00") of `entidade`; of another fiscal year
// when `ano` is given.
inline TValoresExecucao PecasPlanejamento(const AmbienteGerador &a, const QString &entidade = QStringLiteral("1"),
                                          const QString &ano = {})
{
    TValoresExecucao v = a.mensal(QStringLiteral("01 - JANEIRO"), entidade);
    if (!ano.isEmpty())
        v.Ano = ano;
    v.Mes = v.Dia = QStringLiteral("00");
    v.TipoPasta = QStringLiteral("PEÇAS DE PLANEJAMENTO");
    v.MesItem.clear();
    return v;
}

inline void ExecutaPlanejamento(AmbienteGerador &a, const QStringList &metodos, const TValoresExecucao &v)
{
    QStringList todos;
    for (const QString &m : MetodosPlanejamento())
        todos << m;
    a.executa(metodos, v, todos);
}
