#pragma once
// File names as the program and the suite's settings write them: in capitals
// ("VERSAO.XML", "ZUNT.INI") or in lower case ("banco.xml"), with "\" as the
// separator when they come from the Windows settings. On this system the file
// on disk may be spelled in any case; these routines find it.
#include <QString>

namespace FileFinder {

// The path with every "\" turned into "/". When that path exists it is
// returned at once (one stat). Otherwise its components are matched from the
// root (or from the current folder for a relative path) one by one ignoring
// case: an exact match is preferred, else the first matching name in sorted
// order. The components that cannot be found are kept as given, so the result
// still names the place where a new file would be created. A trailing "/"
// and the "." and ".." components are kept.
QString resolve(const QString &path);

// Whether the path, resolved as above, names an existing file or folder.
bool exists(const QString &path);

// The full path of the entry of folder `dir` whose name equals `name`
// ignoring case (exact spelling preferred), the folder itself resolved as
// above; empty when there is none.
QString findInDir(const QString &dir, const QString &name);

} // namespace FileFinder
