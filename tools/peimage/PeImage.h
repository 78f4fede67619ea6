#pragma once
// A minimal PE32 executable image that carries a file version in its version
// resource, as the suite's installers do: the demo's "vrimo8.exe", the tests
// of the version checks and the tool mkversionexe.
#include <QString>
#include <array>

// Writes the image to `path`; raises EInOutError when it cannot be written.
void WritePeWithVersion(const QString &path, const std::array<quint16, 4> &version);
