/*
 * Identifies the file a path names by its device and inode numbers, taken from stat.
 */
#include "platform/system/FileIdentity.h"

#include <QFile>
#include <sys/stat.h>

namespace sys {

FileIdentity FileIdentity::of(const QString &path)
{
    struct stat st {};
    // A path stat cannot reach gives the default identity, with exists false.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {quint64(st.st_dev), quint64(st.st_ino), true};
}

} // namespace sys
