/*
 * Points the shared memo dialog at tlbCust's CustMemo field, both for the bound box and as the
 * target memoTarget reports.
 */
#include "business/TFrmMemo1.h"

#include "platform/db/Table.h"
#include "datamodule/DMOrvane.h"

using namespace Qt::StringLiterals;

namespace business {

TFrmMemo1::TFrmMemo1(datamodule::TDMOrvane &dm, QWidget *parent) : TfrmMemo(dm, parent)
{
    setObjectName(u"FrmMemo1"_s);
    bindMemo(dm.tlbCust, u"CustMemo"_s);
}

TfrmMemo::Target TFrmMemo1::memoTarget() const { return {m_dm.tlbCust, u"CustMemo"_s}; }

} // namespace business
