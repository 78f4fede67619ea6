#pragma once
// Generators of the treasury files: the banking registry (AGENCIA,
// CONTA_BANCARIA, CONTA_BANCARIA_INATIVA, BANCO_NAO_OFICIAL), the cash and
// bank movements (MOVIMENTO_CAIXA, MOVIMENTO_BANCO), the transfers
// (TRANSFERENCIA_BANCARIA, TRANSFERENCIA_FINANCEIRA_RLZD,
// TRANSFERENCIA_FINANCEIRA_PRVST) and the bank reconciliation
// (CONCILIACAO_BANCARIA).
//
// Each generator has one named source query (Consulta<METHOD>), built for
// the run's load type, period and entity with every value bound as a
// parameter. The bank codes are checked against the court's bank table
// ("banco"), read once per file.
#include "engine/Arquivo.h"

#include <QString>
#include <QStringList>

#include <vector>

class TGeracao;

// Registers the ten generators by method name.
void RegistraGeradoresTesouraria();

// The ten method names.
const std::vector<QString> &MetodosTesouraria();

namespace Tesouraria {

// Nature of the resources of a bank account (1 to 8) from its court ledger
// account: the FUNDEB, health and other earmarked accounts by code or
// prefix, 5 for any other.
int NaturezaRecurso(const QString &contaTribunal);

// Kind of occurrence of the reconciliation file for a GRUPO of CONCILIA
// (0 statement balance .. 5 book balance); empty for another group.
QString TipoOcorrencia(int grupo);

// Date of a reconciliation record ("DD/MM/YYYY") from the kind of
// occurrence and the item's date as the query gives it ("dd/MM/yyyy"):
// balances at the end of the month (or January 1 in the initial load);
// items of the month with their own date and older items on the first day
// of the month in the monthly load, with their own date in the initial
// load.
QString DataConciliacao(const QString &tipoOcorrencia, const QString &data, bool cargaInicial, const QString &mes,
                        const QString &ano);

// The errors of a reconciliation record whose kind of occurrence needs a
// document (2 to 5): a missing document type and a missing document
// number, each as its description.
QStringList ErrosDocumentoConciliacao(const QString &tipoOcorrencia, const QString &tipoDocumento,
                                      const QString &numeroDocumento, const QString &data, const QString &conta);

// An amount of a layout file ("12345.67", "-0.5") in units of 1/10000,
// read with "." as the decimal separator whatever the locale; 0 for an
// empty text.
qint64 DezMilesimos(const QString &valor);

} // namespace Tesouraria
