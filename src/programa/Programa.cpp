/*
 * Ties button names to window factories in the main form it is given, and has the generators
 * registered beforehand or afterwards, as the two functions don't depend on each other here. A
 * window is only described at this point: its entry holds a function that builds the widget when
 * called, with flags beside it, so registering constructs no window. The modal windows other than
 * TfrmImportaXLS receive the main form as constructor argument; the non-modal ones are made
 * without it.
 */
#include "programa/Programa.h"

#include "app/ui/UPrincipalQX8.h"
#include "engine/ui/UImportaXLS.h"
#include "engine/ui/UVisualiza.h"
#include "engine/ui/UZelbo2016.h"
#include "app/PastaZelbo.h"
#include "entry/ui/UCadastroGeral.h"
#include "entry/ui/UCadastroMaterial.h"
#include "entry/ui/UConfigReceita.h"
#include "entry/ui/UDotacao.h"
#include "entry/ui/UListaManual.h"
#include "generators/RegistroGeradores.h"
#include "reports/ui/JanelasAnexos.h"
#include "reports/ui/UAnexos.h"
#include "reports/lrf/ui/ULRF2016.h"

#include <mutex>

void RegistraGeradoresDoPrograma()
{
    // The flag lives as long as the process. Concurrent first callers wait until the registration
    // has finished, and if it throws, the flag stays unset and the next call tries again.
    static std::once_flag registrados;
    std::call_once(registrados, [] { RegistraTodosGeradores(); });
}

void RegistraJanelasDoPrograma(TFrmPrincipalQX8 &principal)
{
    // The key is the button's name as text, so renaming a button means changing it here too.
    // Designated initialisers must keep the order in which the fields are declared, and a field
    // left out takes its default.
    principal.RegistraJanela(QStringLiteral("btnGerar"),
                             {.cria = [](TFrmPrincipalQX8 *) -> QWidget * { return new TFrmZelbo2016; },
                              .modal = false,
                              .aguarde = true});
    // leBanco is turned off for this entry and the next one only; the others leave it at its
    // default.
    principal.RegistraJanela(QStringLiteral("btnVisualiza"),
                             {.cria = [](TFrmPrincipalQX8 *p) -> QWidget * { return new TFrmVisualiza(p); },
                              .modal = true,
                              .aguarde = false,
                              .leBanco = false});
    principal.RegistraJanela(QStringLiteral("AdvSmoothButton1"),
                             {.cria = [](TFrmPrincipalQX8 *) -> QWidget * { return new TfrmImportaXLS; },
                              .modal = true,
                              .aguarde = false,
                              .leBanco = false});
    // Runs now, not inside the factory below, so the annexes are registered before that entry can
    // create a TFrmAnexos.
    RegistraAnexosDoPrograma();
    principal.RegistraJanela(QStringLiteral("btnAnexos"),
                             {.cria = [](TFrmPrincipalQX8 *) -> QWidget * { return new TFrmAnexos; },
                              .modal = false,
                              .aguarde = true});
    // The one non-modal window here with aguarde off.
    principal.RegistraJanela(QStringLiteral("btnLancManual"),
                             {.cria = [](TFrmPrincipalQX8 *) -> QWidget * { return new TFrmListaManual; },
                              .modal = false,
                              .aguarde = false});
    // Revenue codes only once the court tables' folder is known.
    principal.RegistraJanela(QStringLiteral("btnReceitas"),
                             {.cria = [](TFrmPrincipalQX8 *p) -> QWidget * { return new TFrmConfigReceita(p); },
                              .modal = true,
                              .aguarde = false,
                              .preCondicao = [](TFrmPrincipalQX8 *) { return !VerSeTemProgZelbo().isEmpty(); }});
    principal.RegistraJanela(QStringLiteral("btnDotacao"),
                             {.cria = [](TFrmPrincipalQX8 *p) -> QWidget * { return new TFrmDotacao(p); },
                              .modal = true,
                              .aguarde = false});
    principal.RegistraJanela(QStringLiteral("BtnCadastroGeral"),
                             {.cria = [](TFrmPrincipalQX8 *p) -> QWidget * { return new TFrmCadastroGeral(p); },
                              .modal = true,
                              .aguarde = false});
    principal.RegistraJanela(QStringLiteral("BtnCadMaterial"),
                             {.cria = [](TFrmPrincipalQX8 *p) -> QWidget * { return new TFrmCadastroMaterial(p); },
                              .modal = true,
                              .aguarde = false});
    principal.RegistraJanela(QStringLiteral("btnLRFBrivo"),
                             {.cria = [](TFrmPrincipalQX8 *) -> QWidget * { return new TFrmLRF2016; },
                              .modal = false,
                              .aguarde = true});
}
