#pragma once
// The values of a monthly run of March 2016 for entity 1, writing under
// `caminho` (with its closing "/").
#include "engine/Geracao.h"

inline TValoresExecucao valoresDeMarco(const QString &caminho)
{
    TValoresExecucao v;
    v.Ano = QStringLiteral("2016");
    v.Mes = QStringLiteral("03");
    v.Dia = QStringLiteral("31");
    v.Bimestre = QStringLiteral("02");
    v.TipoPasta = QStringLiteral("CARGA MENSAL");
    v.MesItem = QStringLiteral("03 - MARÇO");
    v.Caminho = caminho;
    v.PathZelbo = QStringLiteral(QZVQX_SOURCE_DIR "/data/zelbo/");
    v.Entidade = QStringLiteral("1");
    return v;
}
