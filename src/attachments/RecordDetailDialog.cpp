/*
 * Ties the shared detail frame's two extra buttons to this program: fetching opens TfrmGetFiles
 * modally on the data module held since construction, and help opens the help file through the
 * system services.
 */
#include "attachments/RecordDetailDialog.h"

#include "attachments/TfrmGetFiles.h"
#include "datamodule/General.h"
#include "platform/services/Services.h"

using namespace Qt::StringLiterals;

namespace attachments {

RecordDetailDialog::RecordDetailDialog(datamodule::TDMOrvane &dm, const QString &caption, const QString &saveName,
                                       int noteWidth, QWidget *parent)
    : DetailDialog(caption, saveName, noteWidth, parent), m_filesDm(dm)
{
}

void RecordDetailDialog::fetchFiles()
{
    TfrmGetFiles files(m_filesDm, this);
    files.exec();
}

void RecordDetailDialog::openHelp() { sys::openPath(datamodule::helpFilePath()); }

} // namespace attachments
