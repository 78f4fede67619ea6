#pragma once
// What the planning generators share beyond the planning conventions of the
// engine (engine/RegrasPlanejamento.h).
#include <QString>

class TGeracao;

// The load is the planning pieces ("PEÇAS DE PLANEJAMENTO"), which describe
// the plan and budget as approved; any other load reports the changes of
// its month.
bool PecasPlanejamento(const TGeracao &g);

// "Existe mais de uma Lei base do PPA cadastrada (Módulo PPA, Tipo NV)." is
// logged (error, fix "PPA > Lei do PPA") on the current file when the suite
// has more than one base plan law; the answer says whether it did. Queries
// that take the plan's first year from the base law cannot run then.
bool MaisDeUmaLeiBaseDoPPA(TGeracao &g);

// Registration of each unit's generators.
void RegistraPlano();
void RegistraOrcamento();
void RegistraAlteracoes();
