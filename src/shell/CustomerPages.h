#pragma once
#include <QString>

namespace shell {

class TMainOrvane;

// What the main window shows around the customer page; the customers' wiring calls these when
// the page or the list asks for it.

// "新建客户": the customer tab alone, captioned "新建客户"; the business tab gets back its
// caption "业务信息" for when the new customer is saved.
void showNewCustomerPage(TMainOrvane &main);

// A customer opened from the customer list: the customer tab, captioned with its short name,
// is shown beside the tabs already open and made active; the business tab is shown too.
void showOpenedCustomer(TMainOrvane &main, const QString &shortName);

// A customer saved on the customer page: the customer tab takes its short name and the
// business tab appears, so business records can be added for it.
void showSavedCustomer(TMainOrvane &main, const QString &shortName);

// A business record opened from a list or a search: the customer tab, captioned with the
// customer's short name, and the business tab, captioned "业务信息", are shown and the business
// tab is made active.
void showOpenedBusiness(TMainOrvane &main, const QString &shortName);

} // namespace shell
