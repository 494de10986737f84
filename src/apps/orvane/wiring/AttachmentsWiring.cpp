/*
 * Adds a data module hook that binds the get-attachments and manage-attachments commands, each run
 * opening a new modal window on the data module, parented to the main window.
 */
#include "apps/orvane/wiring/SubsystemWiring.h"
#include "apps/orvane/wiring/WiringSupport.h"

#include "attachments/TfrmAccessory.h"
#include "attachments/TfrmGetFiles.h"
#include "shell/PageKeys.h"

namespace wiring {

void wireAttachments(shell::StartSequence &start)
{
    addDataModuleHook(start, [&start](datamodule::TDMOrvane &dm) {
        shell::TMainOrvane &main = *start.mainWindow();
        modalCommand<attachments::TfrmGetFiles>(main, dm, shell::command::GetAttachments);
        modalCommand<attachments::TfrmAccessory>(main, dm, shell::command::ManageAttachments);
    });
}

} // namespace wiring
