#pragma once
// Reads the fixed file-version block of a Windows executable's version
// resource (the suite ships its installers as such files).
#include <QByteArrayView>
#include <QString>
#include <array>
#include <optional>

// The four numbers of the file version (major, minor, release, build), or
// nothing when the file is not a PE image or carries no version block.
std::optional<std::array<quint16, 4>> ReadPeFileVersion(const QString &path);
// The same over the bytes of such a file already in memory.
std::optional<std::array<quint16, 4>> ReadPeFileVersionBytes(QByteArrayView bytes);
