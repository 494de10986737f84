// The financial and current-customer analyses in the started program: their commands show their
// pages and load them, and "打印" on each page prints its own report (or nothing) with the
// marker clear afterwards.
#include "FakeServices.h"
#include "TempProgramFolder.h"

#include "analysis/TfrmAllFinanical.h"
#include "analysis/TfrmCurCustDetail.h"
#include "analysis/TfrmCurCustValue.h"
#include "analysis/TfrmFinanicalC.h"
#include "datamodule/DMOrvane.h"
#include "apps/orvane/wiring/OrvaneWiring.h"
#include "datamodule/General.h"
#include "platform/charts/Chart.h"
#include "platform/widgets/DBSpinEdit.h"
#include "shell/PageKeys.h"
#include "shell/StartSequence.h"
#include "shell/TMainOrvane.h"
#include "platform/report/ReportEngine.h"

#include <QDir>
#include <QLabel>
#include <QtTest>

using namespace Qt::StringLiterals;
namespace page = shell::page;
namespace command = shell::command;

// Starts the wired program on a temporary folder with one customer and one income item, then
// drives its commands.
class TestFinanceWiring : public QObject {
    Q_OBJECT
    std::unique_ptr<fake::Services> m_services;
    std::unique_ptr<testing::TempProgramFolder> m_folder;
    std::unique_ptr<shell::StartSequence> m_start;
    QStringList m_previews;

    // Only valid after start() has succeeded in init.
    shell::TMainOrvane &main() { return *m_start->mainWindow(); }
    template <typename Page> Page *window(const QString &name) const
    {
        // qobject_cast yields null when the registered instance is not of type Page.
        return qobject_cast<Page *>(m_start->registry().instance(name));
    }

    void copyShipped(const QString &relative)
    {
        const QString from = qEnvironmentVariable("CRM_SOURCE_DIR") + u"/resources/data/"_s + relative;
        // Creates the parent folder first, since QFile::copy doesn't create it.
        QDir().mkpath(QFileInfo(m_folder->path(u"data/"_s + relative)).path());
        QVERIFY2(QFile::copy(from, m_folder->path(u"data/"_s + relative)), qPrintable(from));
    }
    // Prints the active page; the scroll sync runs again afterwards whatever happened.
    void print()
    {
        // Runs the print command on whatever page is active, then checks the pause is over.
        QVERIFY(main().runCommand(command::Print));
        QVERIFY(!m_start->dataModule()->scrollSyncPaused());
    }

private slots:
    void init()
    {
        m_services = std::make_unique<fake::Services>();
        m_folder = std::make_unique<testing::TempProgramFolder>();
        // Customer 7 with one business whose only item is 150000 of income on 2023-06-01. Every
        // figure checked below derives from this row.
        m_folder->exec(u"INSERT INTO Customers (CustNo, CustName_S, CreateTime) VALUES (7, '华信广告', '2023-03-08')"_s);
        m_folder->exec(u"INSERT INTO Operates (OperateNO, CustNo, OperateTitle) VALUES (1, 7, '年度画册')"_s);
        m_folder->exec(u"INSERT INTO OperateItems (OperateNo, ExecDate, ItemDescription, InOrOut, ItemSun, CurrID, RMB)"
                       " VALUES (1, '2023-06-01', '设计费', '收入', 150000, 'RMB', 150000)"_s);
        const QDir shipped(qEnvironmentVariable("CRM_SOURCE_DIR") + u"/resources/data"_s);
        // Copies every SQL file the pages read, so no query fails for a missing file.
        for (const QString &f : shipped.entryList({u"*.SQL"_s}, QDir::Files))
            copyShipped(f);
        for (const QString &t : {u"FinancialResult.frf"_s, u"CurCustDetail.frf"_s, u"CurCustValue.frf"_s})
            copyShipped(u"Report/"_s + t);
        m_previews.clear();
        // Installed before start, so any preview from the started program is captured.
        report::ReportEngine::setPreviewHook(
            [this](report::ReportEngine &e, report::PreparedReport &) { m_previews << e.renderHtml(); });
        m_start = std::make_unique<shell::StartSequence>(m_folder->appPath());
        // Zero means start() doesn't wait on a splash.
        m_start->splashMs = 0;
        // Wiring must precede start() so the commands and pages exist when it runs.
        wiring::wireOrvane(*m_start);
        QVERIFY(m_start->start());
    }
    void cleanup()
    {
        // The program goes first, so its pages are gone before the hook is removed and the folder
        // deleted.
        m_start.reset();
        report::ReportEngine::setPreviewHook({});
        m_folder.reset();
        m_services.reset();
    }

    void pagesAreEmbedded()
    {
        // Each page's Panel1 is moved into the main window's panel for that page key.
        QCOMPARE(window<analysis::TfrmAllFinanical>(u"TfrmAllFinanical"_s)->Panel1->parentWidget(), main().pagePanel(page::Financial));
        QCOMPARE(window<analysis::TfrmFinanicalC>(u"TfrmFinanicalC"_s)->Panel1->parentWidget(), main().pagePanel(page::FinancialC));
        QCOMPARE(window<analysis::TfrmCurCustDetail>(u"TfrmCurCustDetail"_s)->Panel1->parentWidget(), main().pagePanel(page::CurCustDetail));
        QCOMPARE(window<analysis::TfrmCurCustValue>(u"TfrmCurCustValue"_s)->Panel1->parentWidget(), main().pagePanel(page::CurCustValue));
    }

    void financialPagesShowAndPrint()
    {
        QVERIFY(main().runCommand(command::AllFinancial));
        QCOMPARE(main().activePageName(), page::Financial);
        QCOMPARE(window<analysis::TfrmAllFinanical>(u"TfrmAllFinanical"_s)->dxSpinEdit1->value(), 2023); // last year, on every use
        print();
        QCOMPARE(m_previews.size(), 1);
        // 150000 shows as 15.00 in units of ten thousand.
        QVERIFY2(m_previews[0].contains(u"2023年度财务分析"_s) && m_previews[0].contains(u"15.00"_s), qPrintable(m_previews[0]));

        QVERIFY(main().runCommand(command::FinancialC));
        QCOMPARE(main().activePageName(), page::FinancialC);
        // The title spans the quarters from the first of the year to the page's start date.
        QCOMPARE(window<analysis::TfrmFinanicalC>(u"TfrmFinanicalC"_s)->DBChart5->title(), u"2024年第1季度－2024年第2季度财务分析"_s);
        print(); // this page prints nothing
        QCOMPARE(m_previews.size(), 1);
    }

    void currentCustomerPagesShowAndPrint()
    {
        QVERIFY(main().runCommand(command::CurCustDetail));
        QCOMPARE(main().activePageName(), page::CurCustDetail);
        // The only customer becomes the current one.
        QCOMPARE(window<analysis::TfrmCurCustDetail>(u"TfrmCurCustDetail"_s)->Label2->text(), u"华信广告收支明细分析"_s);
        print();
        QCOMPARE(m_previews.size(), 1);
        QVERIFY2(m_previews[0].contains(u"设计费"_s) && m_previews[0].contains(u"150,000.00"_s), qPrintable(m_previews[0]));

        QVERIFY(main().runCommand(command::CurCustValue));
        QCOMPARE(main().activePageName(), page::CurCustValue);
        // 150000 appears as 15 in units of ten thousand.
        QCOMPARE(window<analysis::TfrmCurCustValue>(u"TfrmCurCustValue"_s)->lblInAmount->text(), u"总收入：15万元"_s);
        print();
        QCOMPARE(m_previews.size(), 2);
        QVERIFY2(m_previews[1].contains(u"总收入：15万元"_s), qPrintable(m_previews[1]));
        // Neither page raised a message during show or print.
        QVERIFY(m_services->messages.shown.isEmpty());
    }
};

QTEST_MAIN(TestFinanceWiring)
#include "tst_financewiring.moc"
