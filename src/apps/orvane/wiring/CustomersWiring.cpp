/*
 * Provides the customer page and the customer list to the registry. The page is embedded,
 * registered for printing and bound to the new-customer command, the address book callback and the
 * saved-customer signal. The list is bound to its command, and a customer opened from it passes
 * its creation date to the customer page before the main window shows that customer.
 */
#include "apps/orvane/wiring/SubsystemWiring.h"
#include "apps/orvane/wiring/WiringSupport.h"

#include "customers/TfrmAddress.h"
#include "customers/TfrmCustList.h"
#include "customers/TfrmNewCust.h"
#include "datamodule/General.h"
#include "datamodule/PrintDispatch.h"
#include "shell/CustomerPages.h"
#include "shell/PageKeys.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace wiring {

void wireCustomers(shell::StartSequence &start)
{
    start.registry().provide(u"TfrmNewCust"_s, [&start]() -> QObject * {
        datamodule::TDMOrvane *dm = start.dataModule();
        shell::TMainOrvane &main = *start.mainWindow();
        auto *page = new customers::TfrmNewCust(dm);
        main.embed(shell::page::Cust, page->pnCust);
        page->registerPrintStep(datamodule::PrintDispatch::instance(), shell::page::Cust);
        // Shows the customer page, clears it for a new customer, then points the attachment panel
        // at the attachment root.
        main.setCommand(shell::command::NewCustomer, [&main, page, dm] {
            shell::showNewCustomerPage(main);
            page->newCustomer();
            dm->syncAttachmentPanel(datamodule::AccessoryRoot);
        });
        // The e-mail boxes' double click: the address book beside the page, not waiting for it.
        page->showAddressBook = [&main, dm] {
            // Parented to the main window and deleted on close, so each double click makes its own
            // non-modal address book.
            auto *book = new customers::TfrmAddress(*dm, &main);
            book->setAttribute(Qt::WA_DeleteOnClose);
            book->show();
        };
        QObject::connect(page, &customers::TfrmNewCust::customerSaved, &main,
                         [&main](const QString &shortName) { shell::showSavedCustomer(main, shortName); });
        return page; // no parent: the registry deletes it at the end
    });

    start.registry().provide(u"TfrmCustList"_s, [&start]() -> QObject * {
        shell::TMainOrvane &main = *start.mainWindow();
        auto *list = new customers::TfrmCustList(*start.dataModule());
        main.embed(shell::page::CustList, list->pnCustList);
        list->registerPrintStep(datamodule::PrintDispatch::instance(), shell::page::CustList);
        main.setCommand(shell::command::CustList, [&main, list] {
            // Unlike the new-customer command, the page is shown first and the list is rebuilt
            // afterwards, on every run.
            main.showPage(shell::page::CustList);
            list->buildList();
        });
        // The customer page is created first (fixed order); it takes the opened customer's date.
        QPointer<customers::TfrmNewCust> page = qobject_cast<customers::TfrmNewCust *>(start.registry().instance(u"TfrmNewCust"_s));
        QObject::connect(list, &customers::TfrmCustList::customerOpened, &main,
                         [&main, page](const QString &shortName, const QString &createTimeText) {
                             // The QPointer is null once the customer page is gone; then the date
                             // is dropped, but the customer is still shown.
                             if (page)
                                 page->setCreateTimeText(createTimeText);
                             shell::showOpenedCustomer(main, shortName);
                         });
        return list;
    });
}

} // namespace wiring
