#pragma once
// The annexes of the month's expenditure cycle: IX, advances granted; X, per
// diems granted; XVI, procurement procedures opened; XVII, procedures awarded
// with their winning bids; XVIII, contracts signed with their commitments;
// XIX, contract amendments, one group per amendment.
#include "reports/Anexo.h"

DescricaoAnexo DescricaoAnexoIX();
DescricaoAnexo DescricaoAnexoX();
DescricaoAnexo DescricaoAnexoXVI();
DescricaoAnexo DescricaoAnexoXVII();
DescricaoAnexo DescricaoAnexoXVIII();
DescricaoAnexo DescricaoAnexoXIX();

// Registers the six.
void RegistraAnexosDespesa();
