#pragma once
// Generators of the ledger files: the daily accounting entries
// (LANCAMENTO_CONTABIL_DIARIO_QZV), the ledger movement per court account
// (MOVIMENTO_CONTA_CONTABIL_QZVQX_NOVO, file MOVIMENTO_CONTA_CONTABIL_QZVQX)
// and the stock balance (ALMOXARIFADO). Each follows the engine's protocol
// (Geracao.h) and reads the suite's ledger diary CONDIA_QZV and chart
// CONPLA_QZV.
#include <QString>


class TGeracao;

// Registers the three generators under the method names the load-type
// chains call.
void RegistraGeradoresContabil();

// Each unit's generators: the daily entries (after giving new entry numbers
// to the unbalanced entries of the period and turning resource group "0"
// into "1", both in one transaction), the debit and credit per court
// account at each of the eight levels of the chart, and the stock balance.
void RegistraLancamentoDiario();
void RegistraMovimentoConta();
void RegistraAlmoxarifado();

// Movement date of the opening entries, "DD.MM.YYYY": January 1 of the year
// in the planning load and in the initial load with TipoDataMov "INICIAL",
// December 31 of the year before in the initial load otherwise; empty for
// the other loads.
QString DataMovimento(const TGeracao &g);
// The same, also left quoted in g.DataMovimento (which the other loads
// leave unchanged).
QString AchaDataMovimento(TGeracao &g);

