#pragma once
// Generators of the legal acts of the budget cycle: the laws of the
// module's law register (LEI) and the laws they alter (LEI_ALTERADA), the
// budget decrees that moved allotments (DECRETO), the laws that authorised
// special credits (AUTORIZACAO_ABERTURA_CREDITO) and the chamber's
// legislative decrees judging the accounts (DECRETO_LEGISLATIVO). They
// follow the planning conventions of engine/RegrasPlanejamento.h.
#include "engine/Arquivo.h"

#include <QString>

#include <vector>

class TGeracao;

void RegistraGeradoresLeis();
const std::vector<QString> &MetodosLeis();
