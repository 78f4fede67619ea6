#pragma once
// What the planning generators share beyond the planning conventions of the
// engine (engine/RegrasPlanejamento.h).
#include <QString>

class TGeracao;

// "Existe mais de uma Lei base do PPA cadastrada (Módulo PPA, Tipo NV)." is
// logged (error, fix "PPA > Lei do PPA") on the current file when the suite
// has more than one base plan law; the answer says whether it did. Queries
// that take the plan's first year from the base law cannot run then.
bool MaisDeUmaLeiBaseDoPPA(TGeracao &g);

// Registration of each unit's generators.
void RegistraPlano();
void RegistraOrcamento();
void RegistraAlteracoes();
void RegistraPlanoEstrategico();
void RegistraAnexosLDO();
void RegistraLRF();
