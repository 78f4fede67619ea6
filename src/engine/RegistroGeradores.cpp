#include "RegistroGeradores.h"

#include "Geradores.h"
#include "SemArquivo.h"
#include "UJustificaDoc.h"

// Each unit of generators brings its registration function in a header of
// its own; a unit not in the build yet simply adds nothing.
#if __has_include("GeradoresDespesa.h")
#include "GeradoresDespesa.h"
#define QZVQX_TEM_GERADORES_DESPESA 1
#endif
#if __has_include("GeradoresContabil.h")
#include "GeradoresContabil.h"
#define QZVQX_TEM_GERADORES_CONTABIL 1
#endif

void RegistraTodosGeradores()
{
    RegistraGeradoresSemArquivo();
    RegistraGerador(QStringLiteral("JUSTIFICATIVA_NAO_ENVIO_DOC"), &JUSTIFICATIVA_NAO_ENVIO_DOC);
#ifdef QZVQX_TEM_GERADORES_DESPESA
    RegistraGeradoresDespesa();
#endif
#ifdef QZVQX_TEM_GERADORES_CONTABIL
    RegistraGeradoresContabil();
#endif
}
