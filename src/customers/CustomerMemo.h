#pragma once
#include <QString>

class QWidget;

namespace datamodule { class TDMOrvane; }
namespace widgets { class DBMemo; }

namespace customers {

// "插入时间": the memo gets the date-and-time stamp as if it had been typed, so the record
// enters Edit and the next post writes it. Nothing happens while the memo shows no record.
void stampMemo(widgets::DBMemo *memo);

// "放大" of a customer memo: the larger memo window over tlbCust.CustMemo, shown modally, with
// the notice "客户名称--" + short name. What the opener's memo holds and the record does not
// yet (typed text, a stamp) is carried into the larger window, so its save keeps it.
void showLargeCustomerMemo(QWidget *parent, datamodule::TDMOrvane &dm, const QString &shortName, widgets::DBMemo *opener);

// "放大" of a contact memo: the memo window over tlbLinkman.LinkmanMemo, notice "联系人--" + name.
void showLargeContactMemo(QWidget *parent, datamodule::TDMOrvane &dm, const QString &name);

} // namespace customers
