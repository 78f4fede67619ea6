#pragma once
// The annexes the hub can print, by catalogue item, and the two routines of
// annexes VII and VIII that the hub carries for their entry forms. Each
// annex family registers its descriptions once (RegistraAnexosDoPrograma);
// an item nobody registered prints nothing.
#include "reports/Anexo.h"

#include <functional>

namespace RegistroAnexos {

// Registers (or replaces) the description of its item.
void Registra(const DescricaoAnexo &descricao);
// The item's description; nullptr when none is registered.
const DescricaoAnexo *Descricao(int item);

// Automatic fill of a month and balance carry of a year of annex VII or
// VIII: (annex "VII"/"VIII", entity, month or year).
using Rotina = std::function<void(const QString &tipoAnexo, const QString &entidade, const QString &periodo)>;
void RegistraPreenchimento(Rotina montaDados, Rotina atualizaSaldos);
const Rotina &MontaDados();
const Rotina &AtualizaSaldos();

} // namespace RegistroAnexos
