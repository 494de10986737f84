#pragma once
#include <QString>
#include <QtGlobal>

namespace sys {

// Which file a path names: its device and inode. A file replaced by another under the same name
// (a restore renames a copy into place) gets another identity, which an open handle cannot see.
struct FileIdentity
{
    quint64 device = 0;
    quint64 inode = 0;
    bool exists = false;

    static FileIdentity of(const QString &path);
    friend bool operator==(const FileIdentity &, const FileIdentity &) = default;
};

} // namespace sys
