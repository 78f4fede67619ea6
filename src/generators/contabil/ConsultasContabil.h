#pragma once
// The source queries of the ledger files, as their generators run them:
// the text, with the run's values in `params` (filled here). Building the
// daily-entries query also sets the run's period fields (DatIni, DatFim,
// DataLANC, DataMovimento) as its generator does.
#include "platform/SqlConnection.h"

#include <QString>

class TGeracao;

QString ConsultaLancamentoDiario(TGeracao &g, SqlParams &params);
QString ConsultaMovimentoConta(TGeracao &g, SqlParams &params);
