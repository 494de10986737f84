#pragma once
#include <QString>

namespace sys {

// Where a file went, or why it stayed: trashedPath is empty when nothing was moved.
struct TrashResult
{
    QString trashedPath;
    QString error; // a Chinese reason when the file stayed where it was
};

// The user's home trash ($XDG_DATA_HOME/Trash, else ~/.local/share/Trash), empty when there is
// no usable home folder.
QString homeTrashFolder();

// Moves one file into the home trash with its .trashinfo, creating the trash folders when
// missing. Only the home trash is ever written: a file on another disk is copied in whole and
// then removed (the trash rules' fail-safe), never put into a trash on that disk or beside the
// working folder, as the toolkit's own routine does when the home has no data folder.
TrashResult moveToHomeTrash(const QString &path);

} // namespace sys
