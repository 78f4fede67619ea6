#pragma once
// Generators of the general registry and the budget structure: the persons
// and firms the municipality deals with and their partners
// (CADASTRO_GERAL, CADASTRO_GERAL_SOCIO, of the monthly load and of the
// immediate send, where they come first as parents of the tender files),
// the organs and their court types (ORGAO, ORGAO_TIPO) and the budget units
// (UNIDADE_ORCAMENTARIA).
//
// Each generator has one named source query (Consulta<METHOD>), built for
// the run's load type, period, entity and immediate-send date with every
// value bound as a parameter.
#include "engine/Arquivo.h"

#include <QString>

#include <vector>

class TGeracao;

// Registers the five generators by method name.
void RegistraGeradoresCadastro();

// The five method names.
const std::vector<QString> &MetodosCadastro();
