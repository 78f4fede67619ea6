#include "generators/RegistroGeradores.h"

#include "generators/contabil/GeradoresContabil.h"
#include "generators/despesa/GeradoresDespesa.h"
#include "generators/documentos/GeradoresDocumentos.h"
#include "generators/pessoal/SemArquivo.h"

// Every family of generators, registered once at program start. A family
// missing from the build is a build error here, never a shorter file list.
void RegistraTodosGeradores()
{
    RegistraGeradoresSemArquivo();
    RegistraGeradoresDocumentos();
    RegistraGeradoresDespesa();
    RegistraGeradoresContabil();
}
