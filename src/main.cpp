#include "app/BaseDados.h"
#include "app/ui/QzvqxApplication.h"
#include "app/ui/UPrincipalQX8.h"
#include "engine/uDadosZelbo2016.h"
#include "programa/Programa.h"
#include "programa/Sinais.h"
#include "reports/ui/dmRelatorios.h"

#include <QApplication>

namespace {

int executa(QzvqxApplication &app)
{
    TDM dm;
    DM = &dm;
    TDMZelbo2016 dmZelbo; // layout datasets; made after TDM, whose connection it uses
    TdmRelatorios dmRel;  // stored report layouts
    RegistraGeradoresDoPrograma();
    TFrmPrincipalQX8 principal(QCoreApplication::arguments());
    RegistraJanelasDoPrograma(principal);
    // Covers the screen's work area, with a window manager or without one
    // (DialogosCabemNaTela, which the main window set up).
    principal.showMaximized();
    // A signal taken before the event loop runs has already ended every loop.
    const int r = StatusDoSinal() ? StatusDoSinal() : app.exec();
    DM = nullptr;
    return r;
}

} // namespace

int main(int argc, char *argv[])
{
    RetemSinais(true);
    QzvqxApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QZV/QX (2016)"));
    QApplication::setApplicationDisplayName(QStringLiteral("QZV/QX (2016)"));
    InstalaTratamentoDeSinais();
    ImpoePrazoDeSaida();
    RetemSinais(false);

    // Nothing raised while starting or ending leaves main: the user is told
    // as of any error the event loop catches, and the program ends.
    int r = 1;
    try {
        r = executa(app);
    } catch (const EProgramEnd &) {
        // The user was told why before it was raised.
    } catch (const std::exception &e) {
        QzvqxApplication::handleException(nullptr, e);
    } catch (...) {
    }
    return StatusDoSinal() ? StatusDoSinal() : r;
}
