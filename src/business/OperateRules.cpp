/*
 * Rules for business records: the attachment folder path built from the customer's path and the
 * title, the title messages, making the record's folder, summing income items into the received
 * and residual amounts, the gross-margin label, and marking a record completed. The writing
 * functions put a browsing dataset into edit state themselves and post at the end.
 */
#include "business/OperateRules.h"

#include "attachments/AccessoryTree.h"
#include "datamodule/General.h"
#include "platform/db/Query.h"
#include "platform/widgets/NumericText.h"
#include "platform/system/TextFormat.h"
#include "store/InOrOut.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace business {

QString operateFolderOf(const QString &custAccessoryPath, const QString &title)
{
    // Example: "Cust01" and "Plan" give "Cust01\Plan"; the separator is a backslash on every
    // platform.
    return custAccessoryPath + u'\\' + title;
}

QString titleFolderRefusal(const QString &title, const QString &caption)
{
    // An empty title is not refused here.
    if (title.isEmpty() || attachments::isValidName(title))
        return QString();
    return u"“%1”不能是“%2”：它也是业务附件夹的名称，不能含有“/”或“\\”，也不能是“.”或“..”。"_s.arg(
        caption, title.simplified());
}

QString savedTitleMessage(const QString &title)
{
    return u"已保存业务的标题不能在这里修改，仍为“%1”：标题也是业务附件夹的名称。\n需要改名时，请在“详情”窗口中修改。"_s.arg(title);
}

QString ensureOperateFolder(const QString &operateFolder)
{
    if (operateFolder.isEmpty())
        return QString();
    const QString folder = datamodule::accessoryFolder(operateFolder);
    // The last backslash-separated part is the title; only a valid one gets a folder, and the path
    // is returned whether or not one was made.
    const QString title = operateFolder.section(u'\\', -1);
    if (attachments::isValidName(title) && !QFileInfo(folder).isDir())
        QDir().mkdir(folder); // one level only: a missing customer folder is not made
    return folder;
}

double receivedMoney(db::Query &sumQuery, qint64 operateNo)
{
    // The caller's query is closed before its statement is replaced, and closed again once the sum
    // is read.
    sumQuery.close();
    sumQuery.setSql(u"select sum(rmb) as sumrmb from \"OperateItems.db\" where (operateno=:OperateNo) and (inorout=:InOrOut)"_s);
    sumQuery.setParam(u"OperateNo"_s, operateNo);
    sumQuery.setParam(u"InOrOut"_s, store::Income);
    sumQuery.open();
    const double sum = sumQuery.isEmpty() ? 0.0 : sumQuery.field(u"sumrmb"_s).asFloat();
    sumQuery.close();
    return sum;
}

void storeReceivedMoney(db::Dataset &operates, db::Query &sumQuery)
{
    const qint64 operateNo = operates.field(u"OperateNO"_s).asInteger();
    const double goal = operates.field(u"GoalAmount"_s).asFloat();
    const double received = receivedMoney(sumQuery, operateNo);
    if (operates.state() == db::State::Browse)
        operates.edit();
    operates.field(u"Gotmoney"_s).setValue(received);
    operates.field(u"ResidualMoney"_s).setValue(goal - received);
    operates.post();
}

std::optional<QString> grossMarginText(const QString &contractText, const QString &profitText)
{
    const std::optional<double> contract = widgets::evaluateNumber(contractText);
    const std::optional<double> profit = widgets::evaluateNumber(profitText);
    if (!contract || !profit)
        return std::nullopt;
    return grossMarginText(*contract, *profit);
}

std::optional<QString> grossMarginText(double contract, double profit)
{
    // A zero contract gives no label instead of a division by zero.
    if (contract == 0.0)
        return std::nullopt;
    const double ratio = profit / contract;
    // Example: profit 30 on contract 200 gives ratio 0.15 and "15.00%"; a ratio of 0.00005 is
    // below 0.0001, so 0.005 is written in the exponent pattern, as is every negative ratio.
    const QString pattern = ratio < 0.0001 ? u"0.00E+00"_s : u"0.00"_s;
    return sys::formatFloat(pattern, ratio * 100) + u'%';
}

QStringList completionTexts()
{
    return {u"完成－合同履行完毕"_s, u"中止－合同因故中止,待继续履行"_s, u"解除－双方同意解除合同"_s,
            u"纠纷－合同产生法律纠纷"_s};
}

void completeRecord(db::Dataset &operates, const QString &text)
{
    if (operates.state() == db::State::Browse)
        operates.edit();
    operates.field(u"EndOperate"_s).setValue(true);
    operates.field(u"EndOperateMemo"_s).setValue(text);
    operates.post();
}

} // namespace business
