#pragma once
// Generators of the layout files this system does not produce (payroll and
// personnel files, public works and a few others): each only accounts for
// its file in the run's progress, so the chains keep one call per file. Two
// of them first bring an existing payroll file of the load-type folder to
// the current year, and the effective-contract file is built from an empty
// selection.
#include <QStringList>

class TGeracao;

// Registers every generator of this unit.
void RegistraGeradoresSemArquivo();

// The methods that write no file (PESSOAL_CONTRATO_EFETIVADO is not one of
// them: it writes an empty file when the run writes files without rows).
const QStringList &MetodosSemArquivo();

void CONTRATO_PESSOAL_TEMPORARIO(TGeracao &g);
void CARGO_FUNCAO_PESSOAL_DIARIA(TGeracao &g);
void PESSOAL_CONTRATO_EFETIVADO(TGeracao &g);
