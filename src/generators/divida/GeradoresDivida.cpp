/*
 * Registers the public-debt files first, then the active-debt ones.
 */
#include "generators/divida/GeradoresDivida.h"

#include "generators/divida/DividaComum.h"

void RegistraGeradoresDivida()
{
    RegistraDividaPublica();
    RegistraDividaAtiva();
}
