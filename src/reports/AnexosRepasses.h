#pragma once
// The annexes of the month's transfers between entities and of the
// agreements (convênios): IV, transfers granted; V, transfers received; XX,
// agreements signed; XXI, agreement amendments; XXII, the amounts granted and
// received under agreements.
#include "reports/Anexo.h"

DescricaoAnexo DescricaoAnexoIV();
DescricaoAnexo DescricaoAnexoV();
DescricaoAnexo DescricaoAnexoXX();
DescricaoAnexo DescricaoAnexoXXI();
DescricaoAnexo DescricaoAnexoXXII();

// Registers the five.
void RegistraAnexosRepasses();
