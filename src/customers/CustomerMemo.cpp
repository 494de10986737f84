#include "customers/CustomerMemo.h"

#include "business/MemoStamp.h"
#include "business/TFrmMemo1.h"
#include "business/TfrmMemo.h"
#include "customers/CustomerRules.h"
#include "platform/db/Table.h"
#include "platform/services/Services.h"
#include "platform/widgets/DBMemo.h"
#include "datamodule/DMOrvane.h"

#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace customers {

void stampMemo(widgets::DBMemo *memo)
{
    if (!memo->field())
        return;
    memo->enterValue(business::memoStampText(memo->text(), sys::clock().now()));
    memo->continueAtEnd();
}

void showLargeCustomerMemo(QWidget *parent, datamodule::TDMOrvane &dm, const QString &shortName, widgets::DBMemo *opener)
{
    // The opener's pending text goes into the record first: the larger box shows the record,
    // and its save would otherwise write the record's older memo over the opener's.
    if (opener->dataset() == dm.tlbCust && opener->isEditorModified())
        opener->updateRecord();
    business::TFrmMemo1 memo(dm, parent);
    memo.setNotice(customerMemoNotice(shortName));
    memo.dxMemoGeneral->setPlainText(opener->text());
    memo.bindMemo(dm.tlbCust, u"CustMemo"_s);
    memo.exec();
}

void showLargeContactMemo(QWidget *parent, datamodule::TDMOrvane &dm, const QString &name)
{
    business::TfrmMemo memo(dm, parent);
    memo.setNotice(u"联系人--"_s + name);
    memo.bindMemo(dm.tlbLinkman, u"LinkmanMemo"_s);
    memo.dxMemoGeneral->setPlainText(memo.dxDBMemoGeneral->text());
    memo.exec();
}

} // namespace customers
