#include "apps/orvane/wiring/SubsystemWiring.h"
#include "apps/orvane/wiring/WiringSupport.h"

#include "business/TFrmExchangeRate.h"
#include "business/TfrmAlarm.h"
#include "shell/PageKeys.h"

namespace wiring {

void wireBusiness(shell::StartSequence &start)
{
    addDataModuleHook(start, [&start](store::TDMOrvane &dm) {
        dm.hooks.showAlarm = [&start, &dm] { execModal<business::TfrmAlarm>(dm, start.mainWindow()); };
        modalCommand<business::TfrmAlarm>(*start.mainWindow(), dm, shell::command::Alarm);
        modalCommand<business::TFrmExchangeRate>(*start.mainWindow(), dm, shell::command::ExchangeRate);
    });
}

} // namespace wiring
