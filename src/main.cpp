#include "app/BaseDados.h"
#include "app/ui/QzvqxApplication.h"
#include "app/ui/UPrincipalQX8.h"
#include "engine/uDadosZelbo2016.h"
#include "programa/Programa.h"
#include "programa/Sinais.h"
#include "reports/ui/dmRelatorios.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char *argv[])
{
    QzvqxApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QZV/QX (2016)"));
    QApplication::setApplicationDisplayName(QStringLiteral("QZV/QX (2016)"));

    TDM dm;
    DM = &dm;
    TDMZelbo2016 dmZelbo; // layout datasets; made after TDM, whose connection it uses
    TdmRelatorios dmRel;  // stored report layouts
    InstalaTratamentoDeSinais();
    RegistraGeradoresDoPrograma();
    TFrmPrincipalQX8 principal(QCoreApplication::arguments());
    RegistraJanelasDoPrograma(principal);
    // Without a window manager "maximised" means nothing: take the screen.
    if (QScreen *screen = principal.screen())
        principal.resize(screen->availableGeometry().size());
    principal.showMaximized();
    const int r = app.exec();
    DM = nullptr;
    return r;
}
