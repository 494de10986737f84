#include "datamodule/ReportFormats.h"

#include "platform/report/ReportEngine.h"

using namespace Qt::StringLiterals;

namespace crm {

QString wanYuanText(double yuan) { return QString::number(yuan / 10000.0, 'f', 2); }

QString ratioText(double fraction) { return QString::number(fraction * 100.0, 'f', 2) + u'%'; }

void setFinanceVariables(report::ReportEngine &engine, int year, const std::array<FinanceEntry, 5> &figures)
{
    engine.setInteger(u"CurYear"_s, year);
    for (int i = 0; i < 5; ++i) {
        const QString prefix = i == 0 ? u"Year"_s : u"Q%1"_s.arg(i);
        const FinanceEntry &e = figures[size_t(i)];
        engine.setText(prefix + u"In"_s, wanYuanText(e.in));
        engine.setText(prefix + u"Out"_s, wanYuanText(e.out));
        engine.setText(prefix + u"Profile"_s, wanYuanText(e.profit));
        engine.setText(prefix + u"Ratio"_s, ratioText(e.ratio));
    }
}

QString operateListTemplate(const QString &choice)
{
    if (choice == u"全部业务"_s)
        return u"\\data\\Report\\OperateListAll.frf"_s;
    if (choice == u"未完成业务"_s)
        return u"\\data\\Report\\OperateListIsEndOn.frf"_s;
    if (choice == u"已完成业务"_s)
        return u"\\data\\Report\\OperateListIsEndOff.frf"_s;
    return QString();
}

} // namespace crm
