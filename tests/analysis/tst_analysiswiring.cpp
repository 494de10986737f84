// The two analysis pages inside Orvane: started through the program's wiring, their main-window
// commands reset the period, load the page and show it; "打印" prints the active page.
#include "AnalysisFixture.h"

#include "analysis/TfrmAllCRM.h"
#include "analysis/TfrmCustTotalValue.h"
#include "apps/orvane/wiring/OrvaneWiring.h"
#include "datamodule/PrintDispatch.h"
#include "platform/charts/Chart.h"
#include "platform/report/ReportEngine.h"
#include "shell/PageKeys.h"
#include "shell/StartSequence.h"
#include "shell/TMainOrvane.h"

#include <QComboBox>
#include <QSpinBox>

using namespace Qt::StringLiterals;
namespace page = shell::page;
namespace command = shell::command;

class TestAnalysisWiring : public QObject {
    Q_OBJECT
    std::unique_ptr<fake::Services> m_services;
    std::unique_ptr<testing::TempProgramFolder> m_folder;
    std::unique_ptr<shell::StartSequence> m_start;
    // Counts the reports the preview hook receives instead of showing them.
    int m_previews = 0;

    shell::TMainOrvane &main() { return *m_start->mainWindow(); }
    template <typename Page> Page *window(const QString &name) const
    {
        // The registry's instance is cast to the wanted page type, so a wrong name or type gives
        // null, which the callers check.
        return qobject_cast<Page *>(m_start->registry().instance(name));
    }

private slots:
    void init()
    {
        QLocale::setDefault(QLocale(u"zh_CN"_s));
        m_services = std::make_unique<fake::Services>();
        // With the fake clock on 1 June 2004 the period defaults become 2003 and 2004, as checked
        // below.
        m_services->clock.current = QDateTime(QDate(2004, 6, 1), QTime(9, 0));
        m_folder = std::make_unique<testing::TempProgramFolder>();
        analysis_test::fillOffice(*m_folder);
        // The templates "打印" loads, as a new installation receives them.
        const QString shipped = qEnvironmentVariable("CRM_SOURCE_DIR") + u"/resources/data/Report/"_s;
        QDir().mkpath(m_folder->path(u"data/Report"_s));
        for (const QString &file : QDir(shipped).entryList(QDir::Files))
            QVERIFY(QFile::copy(shipped + file, m_folder->path(u"data/Report/"_s + file)));
        m_previews = 0;
        // The hook receives each prepared report in place of a preview window, so a print shows up
        // only as a higher count.
        report::ReportEngine::setPreviewHook([this](report::ReportEngine &, report::PreparedReport &) { ++m_previews; });
        m_start = std::make_unique<shell::StartSequence>(m_folder->appPath());
        // A zero splash time lets start() run without waiting.
        m_start->splashMs = 0;
        wiring::wireOrvane(*m_start);
        QVERIFY(m_start->start());
    }
    void cleanup()
    {
        // Teardown reverses init: the started program goes first, then the hook that captures this
        // test, then the folder and the fake services.
        m_start.reset();
        report::ReportEngine::setPreviewHook({});
        m_folder.reset();
        m_services.reset();
    }

    void valueCommand()
    {
        auto *value = window<analysis::TfrmCustTotalValue>(u"TfrmCustTotalValue"_s);
        QVERIFY(value);
        // The page's panel is moved into the main window's value page, not shown as a separate
        // window.
        QCOMPARE(value->Panel1->parentWidget(), main().pagePanel(page::Value));
        // 1999 must be overwritten by the command's period reset, checked as 2003 below.
        value->dxSpinEdit1->setValue(1999);
        QVERIFY(main().runCommand(command::AllValue));
        QCOMPARE(main().activePageName(), page::Value);
        QCOMPARE(main().visibleTabs(), QStringList{page::Value});
        QCOMPARE(value->dxSpinEdit1->value(), 2003);
        QCOMPARE(value->dxSpinEdit2->value(), 2004);
        // The first chart shows two points for the fixture's office.
        QCOMPARE(value->DBChart1->shownPoints(0).size(), 2);
        QVERIFY(value->Label7->text().startsWith(u"2003年末我的客户总计：3个"_s));
        main().runCommand(command::Print);
        // Printing the value page produces exactly one preview.
        QCOMPARE(m_previews, 1);

        QVERIFY(main().runCommand(command::AllCRM));
        QCOMPARE(main().activePageName(), page::CRM);
        QCOMPARE(window<analysis::TfrmAllCRM>(u"TfrmAllCRM"_s)->DBCharts.at(0)->shownPoints(0).size(), 2);
        main().runCommand(command::Print); // the origin kind prints nothing
        QCOMPARE(m_previews, 1);
        // Neither command nor either print raised a message box.
        QVERIFY(m_services->messages.shown.isEmpty());

        // The screenshots are taken only when CRM_SCREENSHOTS names a folder, so normal runs never
        // show the window.
        if (const QString dir = qEnvironmentVariable("CRM_SCREENSHOTS"); !dir.isEmpty()) {
            main().resize(1280, 800);
            main().show();
            QCoreApplication::processEvents();
            main().grab().save(dir + u"/main-crm.png"_s);
            main().runCommand(command::AllValue);
            QCoreApplication::processEvents();
            main().grab().save(dir + u"/main-value.png"_s);
        }
    }
};

QTEST_MAIN(TestAnalysisWiring)
#include "tst_analysiswiring.moc"
