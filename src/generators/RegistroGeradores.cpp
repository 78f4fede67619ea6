/*
 * Drives the registration of all generators from one constant table that pairs each family's name
 * with its entry point. RegistraTodosGeradores walks the table to call the functions, and
 * FamiliasDoPrograma walks the same table to list the names, so the two cannot disagree about
 * which families exist.
 */
#include "generators/RegistroGeradores.h"

#include "engine/Geradores.h"
#include "generators/adiantamento/GeradoresAdiantamento.h"
#include "generators/cadastro/GeradoresCadastro.h"
#include "generators/contabil/GeradoresContabil.h"
#include "generators/contrato/GeradoresContrato.h"
#include "generators/controle/GeradoresControle.h"
#include "generators/convenio/GeradoresConvenio.h"
#include "generators/despesa/GeradoresDespesa.h"
#include "generators/divida/GeradoresDivida.h"
#include "generators/documentos/GeradoresDocumentos.h"
#include "generators/leis/GeradoresLeis.h"
#include "generators/licitacao/GeradoresLicitacao.h"
#include "generators/patrimonio/GeradoresPatrimonio.h"
#include "generators/pessoal/SemArquivo.h"
#include "generators/planejamento/GeradoresPlanejamento.h"
#include "generators/previdencia/GeradoresPrevidencia.h"
#include "generators/receita/GeradoresReceita.h"
#include "generators/tesouraria/GeradoresTesouraria.h"

namespace {

// The one list of families: a family missing from the build is a build
// error here, never a shorter file list.
struct Familia {
    const char *nome;
    void (*registra)();
};
// Rows run in this order at registration. A new family needs its header included above and a row
// here; the row alone makes it both registered and listed.
const Familia kFamilias[] = {
    {"adiantamento", &RegistraGeradoresAdiantamento},
    {"cadastro", &RegistraGeradoresCadastro},
    {"contabil", &RegistraGeradoresContabil},
    {"contrato", &RegistraGeradoresContrato},
    {"controle", &RegistraGeradoresControle},
    {"convenio", &RegistraGeradoresConvenio},
    {"despesa", &RegistraGeradoresDespesa},
    {"divida", &RegistraGeradoresDivida},
    {"documentos", &RegistraGeradoresDocumentos},
    {"leis", &RegistraGeradoresLeis},
    {"licitacao", &RegistraGeradoresLicitacao},
    {"patrimonio", &RegistraGeradoresPatrimonio},
    {"pessoal", &RegistraGeradoresPessoal},
    {"planejamento", &RegistraGeradoresPlanejamento},
    {"previdencia", &RegistraGeradoresPrevidencia},
    {"receita", &RegistraGeradoresReceita},
    {"tesouraria", &RegistraGeradoresTesouraria},
};

} // namespace

void RegistraTodosGeradores()
{
    // Called apart from the table because it is not a family: it runs before the first row, and
    // FamiliasDoPrograma does not report it.
    RegistraGeradoresSemArquivo();
    for (const Familia &f : kFamilias)
        f.registra();
}

// Gives the names in table order, from "adiantamento" to "tesouraria", and can be called before
// anything is registered, as it reads only the constant table.
QStringList FamiliasDoPrograma()
{
    QStringList nomes;
    for (const Familia &f : kFamilias)
        nomes << QLatin1String(f.nome);
    return nomes;
}
