#include "programa/Programa.h"

#include "app/ui/UPrincipalQX8.h"
#include "engine/ui/UZelbo2016.h"
#include "entry/ui/UListaManual.h"
#include "generators/RegistroGeradores.h"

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
    principal.RegistraJanela(QStringLiteral("btnLancManual"),
                             {[](TFrmPrincipalQX8 *) -> QWidget * { return new TFrmListaManual; }, false, false, {}});
}
