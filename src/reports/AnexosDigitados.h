#pragma once
// Annex I, the responsible persons the entity table records for each entity,
// and the annexes printed from the program's own annex tables, which the
// user keys through the annex entry forms: XXIII (fiscal executions), XXIV
// (tax benefits), XXV (their beneficiaries), XXIX and XXX (special
// account-taking processes started and concluded), XXXII (use of the
// social-security fund's resources), XXXIII (remuneration base of the
// contribution), XXXIV (contribution rates), XLI (the fund's maintenance
// expenses) and XLII (justifications for documents not sent).
//
// Each prints the whole rows of its table for the hub's month (by MES and
// ANO, or by the month and year of DATA for XXIV, XXV and XXIX) and, when an
// entity is chosen, of that entity; the consolidated view lists the rows of
// every entity together, without the entity. Columnar annexes print one line
// per row (the long texts wrapping and pushing the next line down); block
// annexes one block per row, captions on the left and values on the right.
#include "reports/Anexo.h"

DescricaoAnexo DescricaoAnexoI();
// The annex of the item (XXIII ... XLII) printed from its table.
DescricaoAnexo DescricaoAnexoDigitado(int item);

// Registers annex I and the ten annexes of the annex tables.
void RegistraAnexosDigitados();
