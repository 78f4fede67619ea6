#pragma once
// The annexes printed from the monthly balance table (CONPLA_QZV_MES): II,
// the trial balance of the financial system, with running totals of the
// class rows; III, the trial balance of the budget system, with page and
// report sums; VI, the extra-budgetary accounts.
#include "reports/Anexo.h"

DescricaoAnexo DescricaoAnexoII();
DescricaoAnexo DescricaoAnexoIII();
DescricaoAnexo DescricaoAnexoVI();

// Registers the three.
void RegistraAnexosBalancete();
