#pragma once
#include <QString>

// The program's own folder (where "ZUNT.INI", "LOG_ERROS.XML",
// "PARAM_QZVQX_PCASP.XML" and "vrimo8.exe" live), with a trailing "/".
// The environment variable QZVQX_DIR overrides the executable's folder; tests
// set it directly.
namespace AppDirs {
QString programDir();
void setProgramDir(const QString &dir); // empty restores the default
}
