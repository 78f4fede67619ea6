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
    static std::once_flag registrados;
    std::call_once(registrados, [] { RegistraTodosGeradores(); });
}

void RegistraJanelasDoPrograma(TFrmPrincipalQX8 &principal)
{
    principal.RegistraJanela(QStringLiteral("btnGerar"),
                             {[](TFrmPrincipalQX8 *) -> QWidget * { return new TFrmZelbo2016; }, false, true, {}});
    principal.RegistraJanela(QStringLiteral("btnVisualiza"),
                             {[](TFrmPrincipalQX8 *p) -> QWidget * { return new TFrmVisualiza(p); }, true, false, {}});
    principal.RegistraJanela(QStringLiteral("AdvSmoothButton1"),
                             {[](TFrmPrincipalQX8 *) -> QWidget * { return new TfrmImportaXLS; }, true, false, {}});
    RegistraAnexosDoPrograma();
    principal.RegistraJanela(QStringLiteral("btnAnexos"),
                             {[](TFrmPrincipalQX8 *) -> QWidget * { return new TFrmAnexos; }, false, true, {}});
    principal.RegistraJanela(QStringLiteral("btnLancManual"),
                             {[](TFrmPrincipalQX8 *) -> QWidget * { return new TFrmListaManual; }, false, false, {}});
    // Revenue codes only once the court tables' folder is known.
    principal.RegistraJanela(QStringLiteral("btnReceitas"),
                             {[](TFrmPrincipalQX8 *p) -> QWidget * { return new TFrmConfigReceita(p); }, true, false,
                              [](TFrmPrincipalQX8 *) { return !VerSeTemProgZelbo().isEmpty(); }});
    principal.RegistraJanela(QStringLiteral("btnDotacao"),
                             {[](TFrmPrincipalQX8 *p) -> QWidget * { return new TFrmDotacao(p); }, true, false, {}});
    principal.RegistraJanela(QStringLiteral("BtnCadastroGeral"),
                             {[](TFrmPrincipalQX8 *p) -> QWidget * { return new TFrmCadastroGeral(p); }, true, false, {}});
    principal.RegistraJanela(QStringLiteral("BtnCadMaterial"),
                             {[](TFrmPrincipalQX8 *p) -> QWidget * { return new TFrmCadastroMaterial(p); }, true, false, {}});
    principal.RegistraJanela(QStringLiteral("btnLRFBrivo"),
                             {[](TFrmPrincipalQX8 *) -> QWidget * { return new TFrmLRF2016; }, false, true, {}});
}
