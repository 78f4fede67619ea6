/*
 * Passes registration on to the three units that define the generators.
 */
#include "generators/controle/GeradoresControle.h"

#include "generators/controle/ControleComum.h"

void RegistraGeradoresControle()
{
    RegistraControleInterno();
    RegistraResponsaveis();
    RegistraConselhos();
}
