/*
 * Binds the find command and the address book and customer classification windows once the data
 * module exists. Find runs a modal search window. When a customer or business record is opened
 * from it, its creation date first goes to the customer page, looked up in the registry, and the
 * main window then shows it. The other commands each open a fresh modal window.
 */
#include "apps/orvane/wiring/SubsystemWiring.h"
#include "apps/orvane/wiring/WiringSupport.h"

#include "customers/ClassificationEditor.h"
#include "customers/TfrmAddress.h"
#include "customers/TfrmCustomSet.h"
#include "customers/TfrmFind.h"
#include "customers/TfrmFindRepeat.h"
#include "customers/TfrmNewCust.h"
#include "shell/CustomerPages.h"
#include "shell/PageKeys.h"

using namespace Qt::StringLiterals;

namespace wiring {

namespace {

// The customer page takes the opened customer's creation date.
void showCreateTime(shell::StartSequence &start, const QString &createTimeText)
{
    // If the registry yields no TfrmNewCust, the cast gives null and only the date is skipped.
    if (auto *page = qobject_cast<customers::TfrmNewCust *>(start.registry().instance(u"TfrmNewCust"_s)))
        page->setCreateTimeText(createTimeText);
}

void execFind(shell::StartSequence &start, datamodule::TDMOrvane &dm)
{
    shell::TMainOrvane &main = *start.mainWindow();
    // A stack window: its connections end with it when exec returns, so every find starts with
    // fresh ones.
    customers::TfrmFind find(dm, &main);
    QObject::connect(&find, &customers::TfrmFind::customerOpened, &main,
                     [&start, &main](const QString &shortName, const QString &createTimeText) {
                         // The date is set before the record is shown, so the customer page
                         // already holds it when it appears.
                         showCreateTime(start, createTimeText);
                         shell::showOpenedCustomer(main, shortName);
                     });
    QObject::connect(&find, &customers::TfrmFind::businessOpened, &main,
                     [&start, &main](const QString &shortName, const QString &createTimeText) {
                         showCreateTime(start, createTimeText);
                         shell::showOpenedBusiness(main, shortName);
                     });
    find.exec();
}

} // namespace

void wireFind(shell::StartSequence &start)
{
    addDataModuleHook(start, [&start](datamodule::TDMOrvane &dm) {
        shell::TMainOrvane &main = *start.mainWindow();
        main.setCommand(shell::command::Find, [&start, &dm] { execFind(start, dm); });
        modalCommand<customers::TfrmFindRepeat>(main, dm, shell::command::FindConflicts);
        modalCommand<customers::TfrmAddress>(main, dm, shell::command::AddressBook);
        modalCommand<customers::TFrmCustLevel>(main, dm, shell::command::CustLevel);
        modalCommand<customers::Tfrmcustdist>(main, dm, shell::command::CustDistrict);
        modalCommand<customers::TfrmCustTypeSet>(main, dm, shell::command::CustType);
        modalCommand<customers::TfrmVocationSet>(main, dm, shell::command::Vocation);
        modalCommand<customers::TfrmCustomSet>(main, dm, shell::command::CustomSet);
    });
}

} // namespace wiring
