#include "programa/Programa.h"

#include "app/ui/UPrincipalQX8.h"
#include "engine/ui/UZelbo2016.h"
#include "generators/RegistroGeradores.h"
#include "reports/lrf/ui/ULRF2016.h"

#include <mutex>

void RegistraGeradoresDoPrograma()
{
    static std::once_flag registrados;
    std::call_once(registrados, [] { RegistraTodosGeradores(); });
}

void RegistraJanelasDoPrograma(TFrmPrincipalQX8 &principal)
{
    principal.RegistraJanela(QStringLiteral("btnGerar"),
                             {[](TFrmPrincipalQX8 *) -> QWidget * { return new TFrmZelbo2016; }, false, true, {}});
    principal.RegistraJanela(QStringLiteral("btnLRFBrivo"),
                             {[](TFrmPrincipalQX8 *) -> QWidget * { return new TFrmLRF2016; }, false, true, {}});
}
