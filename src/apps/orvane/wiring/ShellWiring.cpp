/*
 * Sets the start sequence's login gate to shell::runLoginGate, and once the data module exists
 * binds the password window and the backup and restore commands to the main window.
 */
#include "apps/orvane/wiring/SubsystemWiring.h"
#include "apps/orvane/wiring/WiringSupport.h"

#include "shell/PageKeys.h"
#include "shell/TfrmOperateDatabase.h"
#include "shell/TfrmPWDConfirm.h"
#include "shell/TfrmPassword.h"

namespace wiring {

void wireShell(shell::StartSequence &start)
{
    start.loginGate = [] { return shell::runLoginGate(); };
    addDataModuleHook(start, [&start](datamodule::TDMOrvane &dm) {
        shell::TMainOrvane &main = *start.mainWindow();
        modalCommand<shell::TfrmPassword>(main, dm, shell::command::Password);
        main.setCommand(shell::command::Backup, [&main, &dm] { shell::runBackupCommand(&dm, &main); });
        main.setCommand(shell::command::Restore, [&main, &dm] { shell::runRestoreCommand(&dm, &main); });
    });
}

} // namespace wiring
