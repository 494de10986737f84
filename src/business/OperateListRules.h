#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace datamodule { class TDMOrvane; }

namespace business {

struct OpenedBusiness;

// Rules of the business list ("我的业务列表") on the data module's QryOperateList; no window needed.

// Which records the list shows, as its choice box names them.
enum class OperateListChoice { All, Unfinished, Finished };

inline const QStringList &operateListChoiceTexts()
{
    using namespace Qt::StringLiterals;
    static const QStringList texts{u"全部业务"_s, u"未完成业务"_s, u"已完成业务"_s};
    return texts;
}
// The choice a box text names; nullopt for any other text.
std::optional<OperateListChoice> operateListChoice(const QString &text);

// The list's statement for a choice, with the parameters :StartTime and :EndTime (inclusive
// creation dates) and, for the two completion choices, :IsEndOperate. Only records whose type
// exists are listed (the join on TypeID). CustNO comes last: the record is opened by it. Rows
// come sorted by customer name.
QString operateListStatement(OperateListChoice choice);

// Rebuilds QryOperateList for the range and choice and opens it on its first row with the data
// module's scroll sync paused (resumed on every way out), then points the attachment panel at the
// first row's folder. A start after the end gives an empty list.
void refreshOperateList(datamodule::TDMOrvane &dm, const QDate &start, const QDate &end, OperateListChoice choice);

// The folder of QryOperateList's current row (the attachment root when the row has none or the
// list is closed), and pointing the attachment panel at it.
QString operateListRowFolder(const datamodule::TDMOrvane &dm);
void syncOperateListRow(datamodule::TDMOrvane &dm);

// Opens the record of QryOperateList's current row by its OperateNO, with the customer dataset
// moved to that record's CustNo (two customers of one short name are told apart). nullopt when
// there is no current row or its customer is gone; recordFound is false when the record was
// deleted since the refresh.
std::optional<OpenedBusiness> openOperateListRow(datamodule::TDMOrvane &dm);

} // namespace business
