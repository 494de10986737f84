#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <utility>

namespace db { class Dataset; }
namespace report { class ReportEngine; }
namespace datamodule { class TDMOrvane; }

namespace datamodule {

// "打印": prints the active page of the main window with the page's own template, data-band
// dataset and variables. The window that owns a page registers the page's step.
class PrintDispatch {
public:
    using Step = std::function<void(report::ReportEngine &)>;

    explicit PrintDispatch(report::ReportEngine &engine);
    // The program's dispatch, over the program's report engine.
    static PrintDispatch &instance();

    void setStep(const QString &pageName, Step step);
    bool hasStep(const QString &pageName) const { return m_steps.contains(pageName); }
    // Runs the page's step with the data module's scroll sync paused (see TDMOrvane), resumed on
    // every path out. A page without a step prints nothing.
    void print(const QString &pageName, datamodule::TDMOrvane &dm);

private:
    report::ReportEngine &m_engine;
    QHash<QString, Step> m_steps;
};

// A template path written the Windows way, relative to the program folder
// ("data\Report\CustList.frf", a leading backslash allowed), as a full path below AppPath.
QString reportPath(const QString &relativePath);

// Report variables by name. The value's type picks the kind: whole numbers are integers,
// doubles are currency amounts, anything else is text.
using ReportVariables = QList<std::pair<QString, QVariant>>;

// The one way a page prints: binds the data-band dataset (none: nullptr), loads the template
// (see reportPath; a missing one gives an empty preview), sets the variables and shows the
// preview, returning when it closes. rowOrder: the dataset's rows as the page's grid shows them.
void printReport(report::ReportEngine &engine, const QString &templatePath, db::Dataset *dataset,
                 const ReportVariables &variables = {}, const QVector<int> &rowOrder = {});

} // namespace datamodule
