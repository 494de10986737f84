/*
 * Runs a print step per page name and gives the steps their helpers. setStep records a callable
 * under a page name, and print() calls it with the shared report engine inside a print-mode
 * marker. loadTemplate turns a program-relative template path into a full path, the number helpers
 * format report variables, and installDataModuleSteps registers the customer-list and customer
 * print steps against one data module. Each step picks its dataset, clears the engine and loads
 * its template before it shows the report.
 */
#include "shell/PrintDispatch.h"

#include "platform/db/Dataset.h"
#include "platform/db/Table.h"
#include "platform/report/ReportEngine.h"
#include "datamodule/DMOrvane.h"
#include "datamodule/General.h"

using namespace Qt::StringLiterals;

namespace shell {

PrintDispatch::PrintDispatch(report::ReportEngine &engine) : m_engine(engine) {}

PrintDispatch &PrintDispatch::instance()
{
    // A function-local static: built on the first call with the engine from
    // ReportEngine::instance(), and the same object is returned afterwards.
    static PrintDispatch dispatch(report::ReportEngine::instance());
    return dispatch;
}

void PrintDispatch::setStep(const QString &pageName, Step step) { m_steps.insert(pageName, std::move(step)); }

void PrintDispatch::print(const QString &pageName)
{
    // The marker spans the whole call, including the step's report preview.
    crm::MarkerGuard marker(crm::PrintMode, u"打印"_s);
    const auto it = m_steps.constFind(pageName);
    // An unknown page name or an empty step prints nothing.
    if (it != m_steps.constEnd() && *it)
        (*it)(m_engine);
}

bool PrintDispatch::loadTemplate(report::ReportEngine &engine, const QString &relativePath)
{
    QString rel = relativePath;
    // Example: "\\data\\Report\\CustList.frf" becomes "data/Report/CustList.frf" once the slashes
    // are turned and the leading ones stripped, so it joins AppPath without a doubled separator.
    rel.replace(u'\\', u'/');
    while (rel.startsWith(u'/'))
        rel.remove(0, 1);
    return engine.loadFromFile(crm::AppPath + rel);
}

// Yuan to units of ten thousand, two decimals: 123456 gives "12.35".
QString wanYuanText(double yuan) { return QString::number(yuan / 10000.0, 'f', 2); }

// A fraction to a percentage: 0.1234 gives "12.34%".
QString ratioText(double fraction) { return QString::number(fraction * 100.0, 'f', 2) + u'%'; }

void setFinanceVariables(report::ReportEngine &engine, int year, const std::array<FinanceEntry, 5> &figures)
{
    engine.setInteger(u"CurYear"_s, year);
    for (int i = 0; i < 5; ++i) {
        // Entry 0 is the whole year and entries 1 to 4 the quarters, so the variables are named
        // YearIn, Q1In … Q4Ratio.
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
    // An unknown choice gives an empty path.
    return QString();
}

void installDataModuleSteps(PrintDispatch &dispatch, store::TDMOrvane &dm)
{
    // The steps capture the data module by reference, so it must outlive any print() that reaches
    // them.
    dispatch.setStep(u"dxTSCustList"_s, [&dm](report::ReportEngine &engine) {
        engine.setDataset(dm.tlbCustList);
        engine.clear();
        PrintDispatch::loadTemplate(engine, u"data\\Report\\CustList.frf"_s);
        engine.showReport();
    });
    dispatch.setStep(u"dxTSCust"_s, [&dm](report::ReportEngine &engine) {
        db::Table &cust = *dm.tlbCust;
        engine.setDataset(&cust);
        engine.clear();
        PrintDispatch::loadTemplate(engine, u"data\\Report\\Customer.frf"_s);
        // The template is already loaded when this returns; without an active table or a customer
        // number, no report is shown.
        if (!cust.isActive() || cust.field(u"CustNO"_s).isNull())
            return;
        engine.setInteger(u"CurCustNo"_s, cust.field(u"CustNo"_s).asInteger());
        // Held while the preview runs and released when the step returns.
        db::Dataset::ControlsGuard frozen(cust);
        engine.showReport();
    });
}

} // namespace shell
