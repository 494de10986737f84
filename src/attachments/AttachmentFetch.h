#pragma once
#include <QString>

namespace datamodule { class TDMOrvane; }

// Fetching a file into the folder the main window's attachment panel shows.
namespace attachments {

enum class FetchResult {
    Copied,
    Moved,
    SourceKept, // a move whose copy succeeded but whose source could not be deleted
    NameExists, // the folder holds a file of that name already; nothing was copied
    SourceMissing,
    NoFolder,
    Failed,
};

// Copies file into folder under its own name, never over an existing file; with move the
// source is deleted, but only after the copy succeeded.
FetchResult fetchFile(const QString &file, const QString &folder, bool move);

// What the user is told about a fetch, naming the file and where it went (native separators).
QString fetchMessage(FetchResult result, const QString &file, const QString &folder);
// Whether the result is a success (the file is in the folder now).
bool fetched(FetchResult result);

// The folder the main window's attachment panel shows now; empty when no panel is there.
QString attachmentPanelFolder(const datamodule::TDMOrvane &dm);

} // namespace attachments
