#pragma once
// The digest list of a run ("HASH_ARQUIVOS_XMLS.TXT"): one line per layout
// file written, "<FILE>.XML;<32 upper-case hex digits>", sorted ascending,
// each line ended by CR LF, 8-bit text. No lines give an empty file.
#include <QString>
#include <QStringList>

// `lines` in any order; an existing file is replaced, whole (AtomicFile).
// `forceToDisk` as AtomicFile::Commit's. Raises EInOutError naming the path
// when it cannot be written.
void WriteDigestList(const QString &path, QStringList lines, bool forceToDisk = true);

// One line of the list.
QString DigestLine(const QString &fileName, const QString &md5Hex);
