#include "app/Instalacao.h"

#include "app/Caminho.h"
#include "platform/IniFile.h"

namespace {
QString le(const char *key, const char *def)
{
    IniFile ini(ArquivoIniZunt());
    return ini.ReadString(QStringLiteral("QZVQX"), QString::fromLatin1(key), QString::fromUtf8(def));
}
} // namespace

QString NomeFabricante() { return le("Fabricante", "Vastrenu Sistemas"); }
QString SiteFabricante() { return le("SiteFabricante", "https://www.vastrenu.com.br"); }
QString PortalZelbo() { return le("PortalZelbo", "https://zelbo.qzv.vl.gov.br"); }
QString CodigoAcessoPadrao() { return le("CodigoAcesso", "pramul"); }
