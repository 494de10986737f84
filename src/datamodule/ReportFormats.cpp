/*
 * Fills the finance report's variables from a year's five figure entries, and maps the
 * business-list choice box text to its template path.
 */
#include "datamodule/ReportFormats.h"

#include "platform/report/ReportEngine.h"
#include "platform/system/TextFormat.h"

using namespace Qt::StringLiterals;

namespace datamodule {

void setFinanceVariables(report::ReportEngine &engine, int year, const std::array<FinanceEntry, 5> &figures)
{
    engine.setInteger(u"CurYear"_s, year);
    for (int i = 0; i < 5; ++i) {
        // Index 0 gives prefix "Year", and 1 to 4 give "Q1" to "Q4", so the third quarter's income
        // is "Q3In".
        const QString prefix = i == 0 ? u"Year"_s : u"Q%1"_s.arg(i);
        const FinanceEntry &e = figures[size_t(i)];
        engine.setText(prefix + u"In"_s, sys::wanYuanFixed(e.in));
        engine.setText(prefix + u"Out"_s, sys::wanYuanFixed(e.out));
        engine.setText(prefix + u"Profile"_s, sys::wanYuanFixed(e.profit));
        // ratio is a fraction: 0.125 reaches percentText as 12.5.
        engine.setText(prefix + u"Ratio"_s, sys::percentText(e.ratio * 100.0));
    }
}

QString operateListTemplate(const QString &choice)
{
    // The paths start with a backslash, the form reportPath accepts.
    if (choice == u"全部业务"_s)
        return u"\\data\\Report\\OperateListAll.frf"_s;
    if (choice == u"未完成业务"_s)
        return u"\\data\\Report\\OperateListIsEndOn.frf"_s;
    if (choice == u"已完成业务"_s)
        return u"\\data\\Report\\OperateListIsEndOff.frf"_s;
    return QString();
}

} // namespace datamodule
