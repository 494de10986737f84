/*
 * Provides the four finance and current-customer analysis pages to the registry. Each provider
 * builds its page, embeds its panel in the main window under its page key and binds a command.
 * That command shows the page first and only then loads its content. The two financial pages are
 * built without the data module, and TfrmFinanicalC is the only one that registers no print step.
 */
#include "apps/orvane/wiring/SubsystemWiring.h"
#include "apps/orvane/wiring/WiringSupport.h"

#include "analysis/TfrmAllFinanical.h"
#include "analysis/TfrmCurCustDetail.h"
#include "analysis/TfrmCurCustValue.h"
#include "analysis/TfrmFinanicalC.h"
#include "datamodule/PrintDispatch.h"
#include "shell/PageKeys.h"

using namespace Qt::StringLiterals;

namespace wiring {

void wireFinance(shell::StartSequence &start)
{
    start.registry().provide(u"TfrmAllFinanical"_s, [&start]() -> QObject * {
        shell::TMainOrvane &main = *start.mainWindow();
        auto *w = new analysis::TfrmAllFinanical;
        main.embed(shell::page::Financial, w->Panel1);
        w->registerPrintStep(datamodule::PrintDispatch::instance(), shell::page::Financial);
        main.setCommand(shell::command::AllFinancial, [&main, w] {
            main.showPage(shell::page::Financial);
            // The period is set again before the charts load, on every run of the command.
            w->InitPeriod();
            w->LoadFinanceCharts();
        });
        return w; // no parent: the registry deletes it at the end
    });

    start.registry().provide(u"TfrmFinanicalC"_s, [&start]() -> QObject * {
        shell::TMainOrvane &main = *start.mainWindow();
        auto *w = new analysis::TfrmFinanicalC;
        main.embed(shell::page::FinancialC, w->Panel1);
        // The page prints nothing: no step.
        main.setCommand(shell::command::FinancialC, [&main, w] {
            main.showPage(shell::page::FinancialC);
            // The command loads the page by calling its FlatButton1Click handler directly, with no
            // arguments.
            w->FlatButton1Click();
        });
        return w;
    });

    start.registry().provide(u"TfrmCurCustDetail"_s, [&start]() -> QObject * {
        shell::TMainOrvane &main = *start.mainWindow();
        auto *w = new analysis::TfrmCurCustDetail(*start.dataModule());
        main.embed(shell::page::CurCustDetail, w->Panel1);
        w->registerPrintStep(datamodule::PrintDispatch::instance(), shell::page::CurCustDetail);
        main.setCommand(shell::command::CurCustDetail, [&main, w] {
            main.showPage(shell::page::CurCustDetail);
            // The detail is rebuilt on each run, after the page has been switched in.
            w->ShowCustDetail();
        });
        return w;
    });

    start.registry().provide(u"TfrmCurCustValue"_s, [&start]() -> QObject * {
        shell::TMainOrvane &main = *start.mainWindow();
        auto *w = new analysis::TfrmCurCustValue(*start.dataModule());
        main.embed(shell::page::CurCustValue, w->Panel1);
        w->registerPrintStep(datamodule::PrintDispatch::instance(), shell::page::CurCustValue);
        main.setCommand(shell::command::CurCustValue, [&main, w] {
            main.showPage(shell::page::CurCustValue);
            // As with the detail page, the value figures are reloaded every time the command runs.
            w->ShowCustValue();
        });
        return w;
    });
}

} // namespace wiring
