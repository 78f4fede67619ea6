#pragma once
// Registers the generator of every layout file this program makes, family by
// family, and the generators of the files it only accounts for. main() calls
// it once at start (tests call it themselves).
#include <QStringList>

void RegistraTodosGeradores();

// The families of generators of this build (folders of src/generators),
// as the layout registry names them.
QStringList FamiliasDoPrograma();
