#pragma once
// What the hub opens per catalogue item besides the printed annexes of
// RegistroAnexos: an annex printed from a window of its own (the hub hands
// over instead of printing) and the annex entry forms of "Digitação". Each
// annex issue registers its items once, in RegistraAnexosDoPrograma; an item
// with nothing registered does nothing.
#include "reports/Anexo.h"

#include <QDialog>

#include <functional>

class TFrmAnexos;

// Prints the annex of the description (or of the item registered in
// RegistroAnexos) for the hub's context to the default output (the preview);
// false when there is no such annex or nothing was produced.
bool ImprimeAnexo(const DescricaoAnexo &descricao, const ContextoAnexo &contexto, QWidget *parent = nullptr);
bool ImprimeAnexo(int item, const ContextoAnexo &contexto, QWidget *parent = nullptr);

namespace JanelasAnexos {

// Prints the item from a window of its own, reading the hub's state.
using Impressao = std::function<void(TFrmAnexos &hub)>;
// The entry form of the item, owned by the hub; shown modally and freed.
using Digitacao = std::function<QDialog *(TFrmAnexos &hub)>;

void RegistraImpressao(int item, Impressao impressao);
void RegistraDigitacao(int item, Digitacao digitacao);
// nullptr when the item has none.
const Impressao *ImpressaoDe(int item);
const Digitacao *DigitacaoDe(int item);

} // namespace JanelasAnexos

// Registers every annex, annex window and entry form of the program (once
// per process).
void RegistraAnexosDoPrograma();
