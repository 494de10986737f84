#include "shell/CustomerPages.h"

#include "shell/PageControl.h"
#include "shell/PageKeys.h"
#include "shell/TMainOrvane.h"

using namespace Qt::StringLiterals;

namespace shell {

void showNewCustomerPage(TMainOrvane &main)
{
    main.showPage(page::Cust);
    main.setPageCaption(page::Cust, u"新建客户"_s);
    main.setPageCaption(page::Operate, u"业务信息"_s);
}

void showOpenedCustomer(TMainOrvane &main, const QString &shortName)
{
    // Not showPage(): that would hide the list the customer was opened from.
    main.setTabVisible(page::Cust, true);
    main.setPageCaption(page::Cust, shortName);
    main.setTabVisible(page::Operate, true);
    main.dxPCMain->setActiveIndex(main.dxPCMain->indexOf(page::Cust));
}

void showSavedCustomer(TMainOrvane &main, const QString &shortName)
{
    main.setPageCaption(page::Cust, shortName);
    main.setTabVisible(page::Operate, true);
}

void showOpenedBusiness(TMainOrvane &main, const QString &shortName)
{
    main.setTabVisible(page::Cust, true);
    main.setPageCaption(page::Cust, shortName);
    main.setTabVisible(page::Operate, true);
    main.setPageCaption(page::Operate, u"业务信息"_s);
    // The business page takes up the opened customer on being shown; shown already, it is told.
    const bool shown = main.activePageName() == page::Operate;
    main.dxPCMain->setActiveIndex(main.dxPCMain->indexOf(page::Operate));
    if (shown)
        emit main.pageActivated(page::Operate);
}

} // namespace shell
