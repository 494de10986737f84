#include "attachments/RecordDetailDialog.h"

#include "attachments/TfrmGetFiles.h"
#include "datamodule/General.h"
#include "platform/services/Services.h"

using namespace Qt::StringLiterals;

namespace attachments {

void RecordDetailDialog::fetchFiles()
{
    TfrmGetFiles files(this);
    files.exec();
}

void RecordDetailDialog::openHelp() { sys::openPath(crm::helpFilePath()); }

} // namespace attachments
