#include "apps/orvane/wiring/SubsystemWiring.h"
#include "apps/orvane/wiring/WiringSupport.h"

#include "datamodule/General.h"
#include "datamodule/PrintDispatch.h"
#include "platform/report/ReportEngine.h"
#include "shell/PageKeys.h"

namespace wiring {

// Each page's print step is registered by the window embedded in it (see the subsystems'
// wiring); "打印" runs the one of the active page.
void wirePrinting(shell::StartSequence &start)
{
    addDataModuleHook(start, [&start](datamodule::TDMOrvane &dm) {
        report::ReportEngine &engine = report::ReportEngine::instance();
        engine.setUserNameSource([] { return datamodule::CurrentUserName; });
        engine.setDataset(dm.linkmanQuery);
        shell::TMainOrvane &main = *start.mainWindow();
        main.setCommand(shell::command::Print,
                        [&main, &dm] { datamodule::PrintDispatch::instance().print(main.activePageName(), dm); });
    });
}

} // namespace wiring
