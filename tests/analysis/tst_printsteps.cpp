// "打印" on the two analysis pages: the value page prints its year's ranking and statistics,
// the relationship page prints the business types of the year, in the type kind only.
#include "AnalysisFixture.h"

#include "analysis/TfrmAllCRM.h"
#include "analysis/TfrmCustTotalValue.h"
#include "datamodule/PrintDispatch.h"
#include "platform/report/ReportEngine.h"

#include <QComboBox>
#include <QSpinBox>

using namespace Qt::StringLiterals;

// Each test gets a fresh fixture, engine and dispatch, with only the two templates these pages
// print.
class TestPrintSteps : public QObject {
    Q_OBJECT
    std::unique_ptr<analysis_test::AnalysisFixture> f;
    std::unique_ptr<report::ReportEngine> m_engine;
    std::unique_ptr<datamodule::PrintDispatch> m_dispatch;
    QStringList m_previews;

private slots:
    void init()
    {
        // Set before anything is built, so numbers in the reports are formatted for zh_CN.
        QLocale::setDefault(QLocale(u"zh_CN"_s));
        f = std::make_unique<analysis_test::AnalysisFixture>();
        const QString shipped = qEnvironmentVariable("CRM_SOURCE_DIR") + u"/resources/data/Report/"_s;
        QDir().mkpath(f->folder.path(u"data/Report"_s));
        for (const QString &file : {u"totalvalue.frf"_s, u"operatetype.frf"_s})
            QVERIFY(QFile::copy(shipped + file, f->folder.path(u"data/Report/"_s + file)));
        m_engine = std::make_unique<report::ReportEngine>();
        m_dispatch = std::make_unique<datamodule::PrintDispatch>(*m_engine);
        m_previews.clear();
        // Stores each rendered preview. Its size tells whether a print reached the screen at all.
        report::ReportEngine::setPreviewHook(
            [this](report::ReportEngine &e, report::PreparedReport &) { m_previews << e.renderHtml(); });
    }
    void cleanup()
    {
        // Removed first, since the hook captures this.
        report::ReportEngine::setPreviewHook({});
        m_dispatch.reset();
        m_engine.reset();
        f.reset();
    }

    // The figures are those of the year in the box; the level parts those last shown.
    void valuePage()
    {
        analysis::TfrmCustTotalValue w(*f->dm);
        w.dxSpinEdit1->setValue(2003);
        // Loads the year before the print is registered and run. The level counts in the report
        // are those this load showed.
        w.FlatButton1Click();
        w.registerPrintStep(*m_dispatch, u"dxTSValue"_s);
        m_dispatch->print(u"dxTSValue"_s, *f->dm);
        QCOMPARE(m_previews.size(), 1);
        const QString &html = m_previews.first();
        // QVERIFY2 names the missing part when a check fails.
        for (const QString &part : {u"2003年度客户价值分析"_s, u"华信"_s, u"东方"_s, u"23 万元"_s, u"6 万元"_s,
                                    u"1.2834 万元"_s, u"其中：A类：2 个；B类：1个；C类：0个；"_s})
            QVERIFY2(html.contains(part), qPrintable(part));
    }

    void relationPagePrintsTypesOnly()
    {
        analysis::TfrmAllCRM w(*f->dm);
        w.dxSpinEdit1->setValue(2003);
        w.registerPrintStep(*m_dispatch, u"dxTSCRM"_s);
        // In the page's starting kind the print shows no preview.
        m_dispatch->print(u"dxTSCRM"_s, *f->dm);
        QVERIFY(m_previews.isEmpty());
        // Choosing the type kind makes the same print key produce a report.
        w.dxPickEdit1->setCurrentText(analysis::TfrmAllCRM::TypeKind);
        m_dispatch->print(u"dxTSCRM"_s, *f->dm);
        QCOMPARE(m_previews.size(), 1);
        for (const QString &part : {u"2003年度业务类型分析"_s, u"海报-广告"_s, u"画册-印刷"_s, u"展台-广告"_s})
            QVERIFY2(m_previews.first().contains(part), qPrintable(part));
    }
};

QTEST_MAIN(TestPrintSteps)
#include "tst_printsteps.moc"
