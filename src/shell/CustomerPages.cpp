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
    main.dxPCMain->setActiveIndex(main.dxPCMain->indexOf(page::Operate));
}

} // namespace shell
