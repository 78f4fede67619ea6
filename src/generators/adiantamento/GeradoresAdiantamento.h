#pragma once
// Generators of advances and per diems of the monthly load: advances granted
// (ADIANTAMENTO), their returns (DEVOLUCAO_ADIANTAMENTO), their
// accountability and its receipts (PRESTACAO_CONTAS_ADIANTAMENTO,
// PRESTACAO_CONTAS_ADIANT_DOC), per diems (DIARIA), their reversals
// (ANULACAO_ESTORNO_DIARIA) and accountability (PRESTACAO_CONTAS_DIARIA), and
// the requests behind both (SOLICITACAO).
//
// Each generator has one named source query (Consulta<METHOD>), built for
// the run's period and entity with every value bound as a parameter; the
// advance law is part of the advance query and the court's position table
// is read once per file, so no generator queries the database row by row.
#include "engine/Arquivo.h"

#include <QString>

#include <vector>

class TGeracao;

// Registers the eight generators by method name.
void RegistraGeradoresAdiantamento();

// The eight method names in the order of the monthly chain.
const std::vector<QString> &MetodosAdiantamento();
