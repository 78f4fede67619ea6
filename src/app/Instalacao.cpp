#include "app/Instalacao.h"

#include "app/Caminho.h"
#include "platform/Exceptions.h"
#include "platform/IniFile.h"

namespace {
// A settings file that cannot be read gives the defaults here: these texts
// are shown while the main window is built, and the start-up tells the user
// about the file when it connects.
QString le(const char *key, const char *def)
{
    try {
        IniFile ini(ArquivoIniZunt());
        return ini.ReadString(QStringLiteral("QZVQX"), QString::fromLatin1(key), QString::fromUtf8(def));
    } catch (const EInOutError &) {
        return QString::fromUtf8(def);
    }
}
} // namespace

QString NomeFabricante() { return le("Fabricante", "Vastrenu Sistemas"); }
QString SiteFabricante() { return le("SiteFabricante", "https://www.vastrenu.com.br"); }
QString PortalZelbo() { return le("PortalZelbo", "https://zelbo.qzv.vl.gov.br"); }
QString CodigoAcessoPadrao() { return le("CodigoAcesso", "pramul"); }
