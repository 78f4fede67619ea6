#pragma once
// Registers the generator of every layout file this program makes (and the
// generators of the files it only accounts for). The generation window calls
// it once, before it fills its file lists.
void RegistraTodosGeradores();
