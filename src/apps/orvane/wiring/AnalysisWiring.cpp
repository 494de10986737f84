/*
 * Registers the customer value and relationship pages with the start registry. Each provider
 * builds its page on the data module, embeds the page's panel in the main window under its page
 * key and registers the page's print step. It then binds a command that reloads the page and
 * afterwards shows it.
 */
#include "apps/orvane/wiring/SubsystemWiring.h"
#include "apps/orvane/wiring/WiringSupport.h"

#include "analysis/TfrmAllCRM.h"
#include "analysis/TfrmCustTotalValue.h"
#include "datamodule/PrintDispatch.h"
#include "shell/PageKeys.h"

using namespace Qt::StringLiterals;

namespace wiring {

void wireAnalysis(shell::StartSequence &start)
{
    start.registry().provide(u"TfrmCustTotalValue"_s, [&start]() -> QObject * {
        shell::TMainOrvane &main = *start.mainWindow();
        auto *page = new analysis::TfrmCustTotalValue(*start.dataModule());
        main.embed(shell::page::Value, page->Panel1);
        page->registerPrintStep(datamodule::PrintDispatch::instance(), shell::page::Value);
        // The page is refilled each time the command runs, period first and then its charts, and
        // only then does the main window switch to it.
        main.setCommand(shell::command::AllValue, [&main, page] {
            page->InitPeriod();
            page->LoadRankingCharts();
            page->ShowStatistics();
            main.showPage(shell::page::Value);
        });
        return page;
    });

    start.registry().provide(u"TfrmAllCRM"_s, [&start]() -> QObject * {
        shell::TMainOrvane &main = *start.mainWindow();
        auto *page = new analysis::TfrmAllCRM(*start.dataModule());
        main.embed(shell::page::CRM, page->Panel1);
        page->registerPrintStep(datamodule::PrintDispatch::instance(), shell::page::CRM);
        main.setCommand(shell::command::AllCRM, [&main, page] {
            page->InitPeriod();
            page->LoadRelationCharts();
            main.showPage(shell::page::CRM);
        });
        return page;
    });
}

} // namespace wiring
