#pragma once
// The annexes of the month's assets and of the bank accounts: XXVI, assets
// acquired, by the forms of acquisition the user ticks in its window; XXVII,
// assets written off with the reason; XXVIII, every treasury account but the
// cash with its available or investment balance at the end of the month and
// the bank's reconciled balance.
#include "reports/Anexo.h"

// The origin letters of annex XXVI in the order its window lists them (and
// its query joins them): C purchase, D donation, F own manufacture, P
// exchange, O loan for use, S expropriation, U adverse possession, L lease,
// E loan, M dismemberment, I other incorporations.
inline const QString kOrigensAquisicao = QStringLiteral("CDFPOSULEMI");

// Annex XXVI for the ticked letters (any of kOrigensAquisicao, in its
// order); none: every acquisition, whatever its origin.
DescricaoAnexo DescricaoAnexoXXVI(const QString &origens = QStringLiteral("C"));
DescricaoAnexo DescricaoAnexoXXVII();
DescricaoAnexo DescricaoAnexoXXVIII();

// Registers the three (XXVI with "C- Compras" alone, as its window opens).
void RegistraAnexosPatrimonio();
