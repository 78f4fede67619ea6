/*
 * Finds files on disk from paths whose case or separators differ from the real names. resolve does
 * the search and hands back a path even when nothing matches, so exists and findInDir ask the disk
 * once more before they answer. For example, "Dados\BANCO.XML" becomes "dados/banco.xml" when that
 * is the spelling on disk.
 */
#include "platform/FileFinder.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace {

QString joined(const QString &folder, const QString &name)
{
    if (folder.isEmpty())
        return name;
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

// The entry of `folder` whose name equals `name` ignoring case, the first in
// sorted order; empty when there is none.
QString caseInsensitiveEntry(const QString &folder, const QString &name)
{
    // An empty folder is the start of a relative path, so the current folder is listed. Sorting by
    // code unit makes the choice repeatable: of "A.xml" and "a.xml", "A.xml" wins for "a.XML".
    QStringList entries = QDir(folder.isEmpty() ? QStringLiteral(".") : folder)
                              .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                         QDir::NoSort);
    std::sort(entries.begin(), entries.end());
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    return {};
}

} // namespace

namespace FileFinder {

QString resolve(const QString &path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (p.isEmpty() || QFileInfo::exists(p))
        return p;

    const bool absolute = p.startsWith(QLatin1Char('/'));
    const bool trailing = p.endsWith(QLatin1Char('/'));
    const QStringList parts = p.split(QLatin1Char('/'), Qt::SkipEmptyParts);

    QString result = absolute ? QStringLiteral("/") : QString();
    bool found = true; // every component so far exists on disk
    for (const QString &part : parts) {
        if (found && part != QLatin1String(".") && part != QLatin1String("..")) {
            const QString exact = joined(result, part);
            if (QFileInfo::exists(exact)) {
                result = exact;
                continue;
            }
            const QString entry = caseInsensitiveEntry(result, part);
            if (!entry.isEmpty()) {
                result = joined(result, entry);
                continue;
            }
            found = false;
        }
        // Reached by "." and ".." and by whatever follows a missing component, which has no folder
        // left to search.
        result = joined(result, part);
    }
    if (trailing && !result.endsWith(QLatin1Char('/')))
        result += QLatin1Char('/');
    return result;
}

bool exists(const QString &path)
{
    const QString real = resolve(path);
    return !real.isEmpty() && QFileInfo::exists(real);
}

QString findInDir(const QString &dir, const QString &name)
{
    // An empty name would turn into the folder itself and pass the test below as if it were an
    // entry.
    if (name.isEmpty())
        return {};
    QString folder = dir;
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString real = resolve(joined(folder, name));
    return QFileInfo::exists(real) ? real : QString();
}

} // namespace FileFinder
