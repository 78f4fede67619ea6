#include "generators/RegistroGeradores.h"

#include "engine/Geradores.h"
#include "generators/contabil/GeradoresContabil.h"
#include "generators/despesa/GeradoresDespesa.h"
#include "generators/documentos/GeradoresDocumentos.h"
#include "generators/pessoal/SemArquivo.h"
#include "generators/receita/GeradoresReceita.h"

namespace {

// The one list of families: a family missing from the build is a build
// error here, never a shorter file list.
struct Familia {
    const char *nome;
    void (*registra)();
};
const Familia kFamilias[] = {
    {"contabil", &RegistraGeradoresContabil},
    {"despesa", &RegistraGeradoresDespesa},
    {"documentos", &RegistraGeradoresDocumentos},
    {"pessoal", &RegistraGeradoresPessoal},
    {"receita", &RegistraGeradoresReceita},
};

} // namespace

void RegistraTodosGeradores()
{
    RegistraGeradoresSemArquivo();
    for (const Familia &f : kFamilias)
        f.registra();
}

QStringList FamiliasDoPrograma()
{
    QStringList nomes;
    for (const Familia &f : kFamilias)
        nomes << QLatin1String(f.nome);
    return nomes;
}
