#pragma once
// The source query of the ledger movement file: the text, with the run's
// values in `params` (filled here).
#include "platform/SqlConnection.h"

#include <QString>

class TGeracao;

QString ConsultaMovimentoConta(const TGeracao &g, SqlParams &params);
