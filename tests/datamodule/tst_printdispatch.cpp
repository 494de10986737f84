// "打印": the step of the active page, the marker cleared on every path, the one printReport
// (template path, data band, variables) and the number formats of the report variables.
#include "FakeServices.h"
#include "TempProgramFolder.h"

#include "datamodule/DMOrvane.h"
#include "datamodule/General.h"
#include "datamodule/PrintDispatch.h"
#include "datamodule/ReportFormats.h"
#include "platform/report/ReportEngine.h"
#include "platform/services/Guard.h"

#include <QDir>
#include <QtTest>

using namespace Qt::StringLiterals;

// A fresh program folder, data module, report engine and dispatcher are built for each test, and a
// preview hook records each preview instead of showing it.
class TestPrintDispatch : public QObject {
    Q_OBJECT
    std::unique_ptr<fake::Services> m_services;
    std::unique_ptr<testing::TempProgramFolder> m_folder;
    std::unique_ptr<datamodule::TDMOrvane> m_dm;
    std::unique_ptr<report::ReportEngine> m_engine;
    std::unique_ptr<datamodule::PrintDispatch> m_dispatch;
    QStringList m_previews; // rendered HTML of each preview shown
    QList<bool> m_paused;  // the scroll sync paused while each preview was shown

    // Creates the parent folders and writes the template text; QVERIFY here fails the test and
    // leaves only this helper.
    void writeTemplate(const QString &relative, const QByteArray &html)
    {
        QFile tpl(m_folder->path(relative));
        QVERIFY(QDir().mkpath(QFileInfo(tpl).path()));
        QVERIFY(tpl.open(QIODevice::WriteOnly));
        tpl.write(html);
    }

    // A page that prints the customer list work table, as the customer list registers it.
    void registerListStep(const QString &page)
    {
        // Steps are looked up by page name, so print() does nothing for a page without one.
        m_dispatch->setStep(page, [this](report::ReportEngine &engine) {
            // The template path is written with backslashes, as reportPath accepts.
            datamodule::printReport(engine, u"data\\Report\\CustList.frf"_s, m_dm->tlbCustList);
        });
    }

private slots:
    void init()
    {
        m_services = std::make_unique<fake::Services>();
        m_folder = std::make_unique<testing::TempProgramFolder>();
        datamodule::AppPath = m_folder->appPath();
        datamodule::AccessoryRoot = datamodule::AppPath + u"Accessory/"_s;
        // The template uses {{Name}} for variables and a {{#rows}} block repeated for each row of
        // the dataset.
        writeTemplate(u"data/Report/CustList.frf"_s,
                      "<h1>客户列表 {{Title}} {{CurCustNo}} {{Total}}</h1>"
                      "{{#rows}}<p>{{No}} {{CustName_S}} {{SumGoalAmount}}</p>{{/rows}}");
        m_dm = std::make_unique<datamodule::TDMOrvane>();
        m_engine = std::make_unique<report::ReportEngine>();
        // The dispatcher keeps a reference to the engine, which is why cleanup destroys the
        // dispatcher first.
        m_dispatch = std::make_unique<datamodule::PrintDispatch>(*m_engine);
        m_previews.clear();
        m_paused.clear();
        // The preview hook is static, so cleanup clears it; otherwise it would outlive the objects
        // it reads.
        report::ReportEngine::setPreviewHook([this](report::ReportEngine &e, report::PreparedReport &) {
            m_paused << m_dm->scrollSyncPaused(); // scroll hooks stay quiet while the report runs
            m_previews << e.renderHtml();
        });
    }
    void cleanup()
    {
        report::ReportEngine::setPreviewHook({});
        m_dispatch.reset();
        m_engine.reset();
        m_dm.reset();
        m_folder.reset();
        m_services.reset();
    }

    void activePagePrintsItsRowsWithSyncPaused()
    {
        m_folder->exec(u"INSERT INTO TempCustList (No, CustName_S, SumGoalAmount) VALUES (1, '华信', 150000), (2, '东方', 0)"_s);
        m_dm->tlbCustList->open();
        registerListStep(u"dxTSCustList"_s);
        m_dispatch->print(u"dxTSCustList"_s, *m_dm);
        QCOMPARE(m_previews.size(), 1);
        // SumGoalAmount prints with a ￥ sign and thousands separators: 150000 gives ￥150,000 and 0
        // gives ￥0.
        QVERIFY2(m_previews[0].contains(u"1 华信 ￥150,000"_s), qPrintable(m_previews[0]));
        QVERIFY(m_previews[0].contains(u"2 东方 ￥0"_s));
        // Scroll sync is paused exactly during the one preview and is released after print()
        // returns.
        QCOMPARE(m_paused, QList<bool>{true});
        QVERIFY(!m_dm->scrollSyncPaused());
    }

    void variablesByKind()
    {
        m_engine->setText(u"Title"_s, u"上次的标题"_s); // every variable is set again, not kept by chance
        // A leading backslash and different case still reach the written template; a null dataset
        // leaves no rows, so only variables are filled.
        datamodule::printReport(*m_engine, u"\\data\\report\\custlist.FRF"_s, nullptr,
                         {{u"Title"_s, u"年度"_s}, {u"CurCustNo"_s, 42}, {u"Total"_s, 12345.5}});
        QCOMPARE(m_previews.size(), 1);
        // An integer prints plainly (42) and a double with grouping and two decimals: 12345.5
        // gives 12,345.50.
        QVERIFY2(m_previews[0].contains(u"客户列表 年度 42 12,345.50"_s), qPrintable(m_previews[0]));
    }

    // Backslashes become forward slashes and a leading separator is dropped before joining to
    // AppPath.
    void reportPathIsBelowTheProgramFolder_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("full");
        QTest::newRow("relative") << u"data\\Report\\Customer.frf"_s << u"data/Report/Customer.frf"_s;
        QTest::newRow("leading backslash") << u"\\data\\Report\\OperateListAll.frf"_s << u"data/Report/OperateListAll.frf"_s;
        QTest::newRow("already forward") << u"data/Report/X.frf"_s << u"data/Report/X.frf"_s;
    }
    void reportPathIsBelowTheProgramFolder()
    {
        QFETCH(QString, written);
        QFETCH(QString, full);
        QCOMPARE(datamodule::reportPath(written), datamodule::AppPath + full);
    }

    void failingStepStillEndsThePause()
    {
        m_dispatch->setStep(u"dxTSValue"_s, [](report::ReportEngine &) { throw std::runtime_error("boom"); });
        // The step's exception passes through print(), yet the pause must still be ended.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, m_dispatch->print(u"dxTSValue"_s, *m_dm));
        QVERIFY(!m_dm->scrollSyncPaused());
    }

    void pagesWithoutStepPrintNothing()
    {
        registerListStep(u"dxTSCustList"_s);
        // Neither page has a step, so neither prints or leaves a pause behind.
        m_dispatch->print(u"dxTSOperate"_s, *m_dm);
        m_dispatch->print(u"dxTSFinancialC"_s, *m_dm);
        QVERIFY(m_previews.isEmpty());
        QVERIFY(!m_dm->scrollSyncPaused());
    }

    // A missing template is named in a message rather than shown as an empty preview.
    void missingTemplateIsNamed()
    {
        QFile::remove(m_folder->path(u"data/Report/CustList.frf"_s));
        m_dm->tlbCustList->open();
        registerListStep(u"dxTSCustList"_s);
        // sys::guarded turns the missing-template error into one message that names the full
        // native path.
        sys::guarded(nullptr, [this] { m_dispatch->print(u"dxTSCustList"_s, *m_dm); });
        QVERIFY(m_previews.isEmpty());
        QCOMPARE(m_services->messages.shown.size(), 1);
        const QString text = m_services->messages.shown[0].text;
        QVERIFY2(text.contains(u"找不到报表模板文件"_s) && text.contains(QDir::toNativeSeparators(m_folder->path(u"data/Report/CustList.frf"_s))),
                 qPrintable(text));
        QVERIFY(!m_dm->scrollSyncPaused());
    }

    void financeVariables()
    {
        // Entry 0 feeds the Year variables and entry 1 the Q1 variables; the others stay zero.
        std::array<datamodule::FinanceEntry, 5> figures{};
        figures[0] = {150000, 50000, 100000, 0};
        figures[1] = {123456.78, 0, 0, 0.1234};
        datamodule::setFinanceVariables(*m_engine, 2024, figures);
        // Amounts print in units of ten thousand with two decimals: 150000 gives 15.00 and
        // 123456.78 gives 12.35.
        QCOMPARE(m_engine->variableText(u"YearIn"_s), u"15.00"_s);
        QCOMPARE(m_engine->variableText(u"YearRatio"_s), u"0.00%"_s);
        QCOMPARE(m_engine->variableText(u"Q1In"_s), u"12.35"_s);
        // A ratio of 0.1234 prints as 12.34%, and a zero ratio as 0.00%.
        QCOMPARE(m_engine->variableText(u"Q1Ratio"_s), u"12.34%"_s);
        QCOMPARE(m_engine->variableText(u"CurYear"_s), u"2024"_s);
    }

    void businessListTemplateByChoice()
    {
        // Only known choices map to a template; any other text gives an empty path.
        QCOMPARE(datamodule::operateListTemplate(u"未完成业务"_s), u"\\data\\Report\\OperateListIsEndOn.frf"_s);
        QVERIFY(datamodule::operateListTemplate(u"别的"_s).isEmpty());
    }
};

QTEST_MAIN(TestPrintDispatch)
#include "tst_printdispatch.moc"
