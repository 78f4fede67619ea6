/*
 * Builds name-and-digest lines, sorts its own copy of the list and passes the CR LF text, encoded
 * by Win1252, to the atomic writer in a single call.
 */
#include "platform/DigestList.h"

#include "platform/AtomicFile.h"
#include "platform/Win1252.h"

#include <algorithm>

QString DigestLine(const QString &fileName, const QString &md5Hex)
{
    return fileName + QLatin1Char(';') + md5Hex;
}

void WriteDigestList(const QString &path, QStringList lines, bool forceToDisk)
{
    std::sort(lines.begin(), lines.end()); // ordinal: names differ in capitals, digits, "_" and "."
    QByteArray bytes;
    for (const QString &l : lines) {
        bytes += Win1252::encode(l);
        bytes += "\r\n";
    }
    WriteFileAtomically(path, bytes, AtomicFile::Link::Replace, forceToDisk);
}
