#pragma once
// Generators of the ledger files: the daily accounting entries
// (LANCAMENTO_CONTABIL_DIARIO_QZV), the ledger movement per court account
// (MOVIMENTO_CONTA_CONTABIL_QZVQX_NOVO, file MOVIMENTO_CONTA_CONTABIL_QZVQX)
// and the stock balance (ALMOXARIFADO). Each follows the engine's protocol
// (Geracao.h) and reads the suite's ledger diary CONDIA_QZV and chart
// CONPLA_QZV.
#include <QString>

#include <functional>

class TGeracao;

// Registers the three generators under the method names the load-type
// chains call.
void RegistraGeradoresContabil();

// Writes every line of the diary for the entity and period, after giving new
// entry numbers to the unbalanced entries of the period and turning resource
// group "0" into "1" (both in one transaction of the suite database).
void LANCAMENTO_CONTABIL_DIARIO_QZV(TGeracao &g);
// Debit and credit per court account at each of the eight levels of the
// chart, per posting date and movement type.
void MOVIMENTO_CONTA_CONTABIL_QZVQX_NOVO(TGeracao &g);
// One record with the balance of the stock accounts (ledger accounts
// beginning with "1156").
void ALMOXARIFADO(TGeracao &g);

// Movement date of the opening entries, "DD.MM.YYYY": January 1 of the year
// in the planning load and in the initial load with TipoDataMov "INICIAL",
// December 31 of the year before in the initial load otherwise; empty for
// the other loads. Also leaves it, quoted, in g.DataMovimento (which the
// other loads leave unchanged).
QString AchaDataMovimento(TGeracao &g);

