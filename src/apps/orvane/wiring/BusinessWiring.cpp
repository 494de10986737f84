/*
 * Wires the alarm, the exchange rate window and the business record page. Once the data module
 * exists, its reminder hook and the alarm and exchange rate commands each open a fresh modal
 * window. The registry builds the business record page and embeds it under its page key. The page
 * hears when that page key becomes active, and it forwards its customer box text and its chosen
 * customer to the main window and the customer page.
 */
#include "apps/orvane/wiring/SubsystemWiring.h"
#include "apps/orvane/wiring/WiringSupport.h"

#include "business/TFrmExchangeRate.h"
#include "business/TfrmAlarm.h"
#include "business/TfrmNewOperate.h"
#include "customers/TfrmNewCust.h"
#include "shell/PageKeys.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace wiring {

void wireBusiness(shell::StartSequence &start)
{
    addDataModuleHook(start, [&start](datamodule::TDMOrvane &dm) {
        dm.hooks.showAlarm = [&start, &dm] { execModal<business::TfrmAlarm>(dm, start.mainWindow()); };
        modalCommand<business::TfrmAlarm>(*start.mainWindow(), dm, shell::command::Alarm);
        modalCommand<business::TFrmExchangeRate>(*start.mainWindow(), dm, shell::command::ExchangeRate);
    });

    start.registry().provide(u"TfrmNewOperate"_s, [&start]() -> QObject * {
        shell::TMainOrvane &main = *start.mainWindow();
        auto *page = new business::TfrmNewOperate(*start.dataModule());
        main.embed(shell::page::Operate, page->pnOperate);
        // pageActivated fires for every page, so the name is checked and only the Operate key
        // calls pageEntered; the page is the context, so the connection ends with it.
        QObject::connect(&main, &shell::TMainOrvane::pageActivated, page, [page](const QString &name) {
            if (name == shell::page::Operate)
                page->pageEntered();
        });
        QObject::connect(page, &business::TfrmNewOperate::customerBoxTextChanged, &main,
                         [&main](const QString &text) { main.setPageCaption(shell::page::Cust, text); });
        // The customer page is created first (fixed order); it follows a customer chosen here.
        QPointer<customers::TfrmNewCust> custPage =
            qobject_cast<customers::TfrmNewCust *>(start.registry().instance(u"TfrmNewCust"_s));
        QObject::connect(page, &business::TfrmNewOperate::customerChosen, &main, [custPage](const QString &created) {
            if (!custPage)
                return;
            custPage->setCreateTimeText(created);
        });
        return page; // no parent: the registry deletes it at the end
    });
}

} // namespace wiring
