/*
 * Resolves a path written with backslashes or in the wrong letter case against the entries
 * actually on disk, one component at a time, keeping any component that has no match as written.
 * programFile first joins a relative path below a folder and then resolves it the same way.
 */
#include "platform/system/ProgramFiles.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace sys {

QString matchedPath(const QString &path)
{
    const QString clean = QDir::cleanPath(QString(path).replace(u'\\', u'/'));
    // An existing path, or an empty one, needs no folder scan.
    if (clean.isEmpty() || QFileInfo::exists(clean))
        return clean;
    const QStringList parts = clean.split(u'/');
    QString current = clean.startsWith(u'/') ? u"/"_s : QString();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = parts[i];
        if (part.isEmpty())
            continue;
        QString found = part;
        const QDir dir(current.isEmpty() ? u"."_s : current);
        // Only a part that does not exist as written is looked up; among entries that differ only
        // in case, the first one listed wins.
        if (!dir.exists(part)) {
            for (const QString &entry : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    found = entry;
                    break;
                }
            }
        }
        current += found;
        if (i + 1 < parts.size())
            current += u'/';
    }
    return current;
}

QString programFile(const QString &folder, const QString &relativePath)
{
    QString rel = relativePath;
    rel.replace(u'\\', u'/');
    while (rel.startsWith(u'/'))
        rel.remove(0, 1);
    if (folder.isEmpty())
        return matchedPath(rel);
    return matchedPath(folder.endsWith(u'/') ? folder + rel : folder + u'/' + rel);
}

} // namespace sys
