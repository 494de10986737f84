#include "apps/orvane/wiring/SubsystemWiring.h"
#include "apps/orvane/wiring/WiringSupport.h"

#include "business/TfrmAlarm.h"
#include "shell/PageKeys.h"

namespace wiring {

void wireBusiness(shell::StartSequence &start)
{
    addDataModuleHook(start, [&start](store::TDMOrvane &dm) {
        dm.hooks.showAlarm = [&start] {
            business::TfrmAlarm w(start.mainWindow());
            w.exec();
        };
        modalCommand<business::TfrmAlarm>(*start.mainWindow(), shell::command::Alarm);
    });
}

} // namespace wiring
