/*
 * Routes printing of a main-window page to a step that the page's owner registered, and gives
 * steps one routine that loads a template, binds data and variables and shows the preview. Steps
 * are kept by page name; registering a name again replaces the earlier step.
 */
#include "datamodule/PrintDispatch.h"

#include "datamodule/DMOrvane.h"
#include "datamodule/General.h"
#include "platform/report/ReportEngine.h"
#include "platform/system/ProgramFiles.h"

using namespace Qt::StringLiterals;

namespace datamodule {

PrintDispatch::PrintDispatch(report::ReportEngine &engine) : m_engine(engine) {}

PrintDispatch &PrintDispatch::instance()
{
    static PrintDispatch dispatch(report::ReportEngine::instance());
    return dispatch;
}

void PrintDispatch::setStep(const QString &pageName, Step step) { m_steps.insert(pageName, std::move(step)); }

void PrintDispatch::print(const QString &pageName, datamodule::TDMOrvane &dm)
{
    const datamodule::TDMOrvane::ScrollSyncPause pause(dm);
    const auto it = m_steps.constFind(pageName);
    // An empty std::function registered for a page is skipped, as if the page had no step.
    if (it != m_steps.constEnd() && *it)
        (*it)(m_engine);
}

QString reportPath(const QString &relativePath) { return sys::programFile(AppPath, relativePath); }

void printReport(report::ReportEngine &engine, const QString &templatePath, db::Dataset *dataset,
                 const ReportVariables &variables, const QVector<int> &rowOrder)
{
    engine.setDataset(dataset, rowOrder);
    engine.clear();
    engine.loadFromFile(reportPath(templatePath));
    for (const auto &[name, value] : variables) {
        // The variant's type picks the setter: QVariant(3) is set as integer 3, QVariant(2.5) as
        // currency, and a string "3" or a bool stays text.
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            engine.setInteger(name, value.toLongLong());
            break;
        case QMetaType::Double:
            engine.setCurrency(name, value.toDouble());
            break;
        default:
            engine.setText(name, value.toString());
        }
    }
    engine.showReport();
}

} // namespace datamodule
