#include "generators/RegistroGeradores.h"

#include "engine/Geradores.h"
#include "generators/adiantamento/GeradoresAdiantamento.h"
#include "generators/contabil/GeradoresContabil.h"
#include "generators/convenio/GeradoresConvenio.h"
#include "generators/despesa/GeradoresDespesa.h"
#include "generators/documentos/GeradoresDocumentos.h"
#include "generators/leis/GeradoresLeis.h"
#include "generators/pessoal/SemArquivo.h"
#include "generators/planejamento/GeradoresPlanejamento.h"
#include "generators/receita/GeradoresReceita.h"

namespace {

// The one list of families: a family missing from the build is a build
// error here, never a shorter file list.
struct Familia {
    const char *nome;
    void (*registra)();
};
const Familia kFamilias[] = {
    {"adiantamento", &RegistraGeradoresAdiantamento},
    {"contabil", &RegistraGeradoresContabil},
    {"convenio", &RegistraGeradoresConvenio},
    {"despesa", &RegistraGeradoresDespesa},
    {"documentos", &RegistraGeradoresDocumentos},
    {"leis", &RegistraGeradoresLeis},
    {"pessoal", &RegistraGeradoresPessoal},
    {"planejamento", &RegistraGeradoresPlanejamento},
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
