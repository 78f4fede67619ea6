#pragma once
// Per-installation values: who makes and supports the program and where the
// court's portal is. Read from section "QZVQX" of "ZUNT.INI", with defaults
// (also when the file cannot be read).
#include <QString>

QString NomeFabricante();     // key "Fabricante"
QString SiteFabricante();     // key "SiteFabricante"
QString PortalZelbo();        // key "PortalZelbo"
QString CodigoAcessoPadrao(); // key "CodigoAcesso"
