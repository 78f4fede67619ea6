#pragma once
// Payroll files this system does not produce itself: two generators bring an
// existing payroll file of the load-type folder to the current year (and
// then only account for the file), and the effective-contract file is built
// from an empty selection. The other methods that write no file are
// registered by the engine from the layout registry.
class TGeracao;

void RegistraGeradoresPessoal();

void CONTRATO_PESSOAL_TEMPORARIO(TGeracao &g);
void CARGO_FUNCAO_PESSOAL_DIARIA(TGeracao &g);
