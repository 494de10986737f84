#include "apps/orvane/wiring/SubsystemWiring.h"
#include "apps/orvane/wiring/WiringSupport.h"

#include "business/TfrmEvolveTypeSet.h"
#include "business/TfrmOperateList.h"
#include "business/TfrmSetOperateAttr.h"
#include "business/TfrmTypeSelect.h"
#include "customers/TfrmNewCust.h"
#include "datamodule/PrintDispatch.h"
#include "shell/CustomerPages.h"
#include "shell/PageKeys.h"

#include <QObject>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace wiring {

namespace {

// "业务类型设置" and "业务来源设置": a new settings window each time, without waiting.
void showTypeSettings(shell::TMainOrvane &main, datamodule::TDMOrvane &dm, business::TfrmSetOperateAttr::Tab tab)
{
    auto *settings = new business::TfrmSetOperateAttr(dm, &main);
    settings->setAttribute(Qt::WA_DeleteOnClose);
    settings->show();
    settings->showTab(tab);
}

} // namespace

void wireBusinessList(shell::StartSequence &start)
{
    start.registry().provide(u"TfrmOperateList"_s, [&start]() -> QObject * {
        shell::TMainOrvane &main = *start.mainWindow();
        auto *list = new business::TfrmOperateList(*start.dataModule());
        main.embed(shell::page::OperateList, list->pnOperateList);
        list->registerPrintStep(datamodule::PrintDispatch::instance(), shell::page::OperateList);
        // Runs after the built-in part, which shows the page alone; also the start's first page.
        main.setCommand(shell::command::OperateList, [list] { list->refresh(); });
        // The customer page is created before the list (fixed order); it takes the customer's date.
        QPointer<customers::TfrmNewCust> page =
            qobject_cast<customers::TfrmNewCust *>(start.registry().instance(u"TfrmNewCust"_s));
        QObject::connect(list, &business::TfrmOperateList::businessOpened, &main,
                         [&main, page](const QString &shortName, const QString &createTimeText) {
                             if (page)
                                 page->setCreateTimeText(createTimeText);
                             shell::showOpenedBusiness(main, shortName);
                         });
        return list; // no parent: the registry deletes it at the end
    });

    addDataModuleHook(start, [&start](datamodule::TDMOrvane &dm) {
        shell::TMainOrvane &main = *start.mainWindow();
        using Tab = business::TfrmSetOperateAttr::Tab;
        main.setCommand(shell::command::BusinessType, [&main, &dm] { showTypeSettings(main, dm, Tab::Types); });
        main.setCommand(shell::command::BusinessOrigin, [&main, &dm] { showTypeSettings(main, dm, Tab::Origins); });
        modalCommand<business::TfrmEvolveTypeSet>(main, dm, shell::command::Evolve);
        // The first start's company-type wizard, without waiting.
        dm.hooks.showTypeSelect = [&main, &dm] {
            auto *wizard = new business::TfrmTypeSelect(dm, &main);
            wizard->setAttribute(Qt::WA_DeleteOnClose);
            wizard->show();
        };
    });
}

} // namespace wiring
