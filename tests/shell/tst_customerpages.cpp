// What the main window shows around the customer page: "新建客户", a customer opened from the
// customer list, a customer saved on the page.
#include "FakeServices.h"
#include "TempProgramFolder.h"

#include "shell/CustomerPages.h"
#include "shell/PageControl.h"
#include "shell/PageKeys.h"
#include "shell/TMainOrvane.h"

#include <QtTest>

using namespace Qt::StringLiterals;
namespace page = shell::page;

// Each row hides every tab not in visibleBefore, runs one of the three customer-page calls and
// then checks which tabs remain, which one is active and what both the customer and business tabs
// are titled.
class TestCustomerPages : public QObject {
    Q_OBJECT
    std::unique_ptr<fake::Services> m_services;
    std::unique_ptr<testing::TempProgramFolder> m_folder;
    std::unique_ptr<shell::TMainOrvane> m_w;

private slots:
    // A new set of services, temporary program folder and window is built for every row, so no tab
    // visibility or caption carries over from one row to the next.
    void init()
    {
        m_services = std::make_unique<fake::Services>();
        m_folder = std::make_unique<testing::TempProgramFolder>();
        m_w = std::make_unique<shell::TMainOrvane>(m_folder->appPath());
    }
    void cleanup()
    {
        // The window goes first because it was built on the folder's program path and may still
        // use the services while it is torn down.
        m_w.reset();
        m_folder.reset();
        m_services.reset();
    }

    void pagesAndCaptions_data()
    {
        QTest::addColumn<QStringList>("visibleBefore");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("visibleAfter");
        QTest::addColumn<QString>("active");
        QTest::addColumn<QString>("custCaption");

        // The customer tab of an earlier customer was titled "远东", the business tab "远东的业务".
        QTest::newRow("new customer stands alone")
            << QStringList{page::Cust, page::Operate, page::OperateList} << u"new"_s << QStringList{page::Cust}
            << page::Cust << u"新建客户"_s;
        QTest::newRow("opened customer keeps the list beside it")
            << QStringList{page::CustList} << u"opened"_s << QStringList{page::Cust, page::Operate, page::CustList}
            << page::Cust << u"华信"_s;
        QTest::newRow("opened customer keeps the analyses too")
            << QStringList{page::CustList, page::Value} << u"opened"_s
            << QStringList{page::Cust, page::Operate, page::CustList, page::Value} << page::Cust << u"华信"_s;
        QTest::newRow("saved customer brings the business tab")
            << QStringList{page::Cust} << u"saved"_s << QStringList{page::Cust, page::Operate} << page::Cust
            << u"华信"_s;
    }
    void pagesAndCaptions()
    {
        QFETCH(QStringList, visibleBefore);
        QFETCH(QString, action);
        QFETCH(QStringList, visibleAfter);
        QFETCH(QString, active);
        QFETCH(QString, custCaption);
        shell::TMainOrvane &w = *m_w;
        // Captions from an earlier customer are set first, so the last check can tell whether a
        // call replaces the business tab's caption or leaves it as it was.
        w.setPageCaption(page::Cust, u"远东"_s);
        w.setPageCaption(page::Operate, u"远东的业务"_s);
        // Every page not named in the row is hidden, and the first named page is made active;
        // visibleBefore must therefore never be empty.
        for (const QString &name : shell::TMainOrvane::pageNames())
            w.setTabVisible(name, visibleBefore.contains(name));
        w.dxPCMain->setActiveIndex(w.dxPCMain->indexOf(visibleBefore.first()));

        // Any action other than "new" or "opened" takes the saved-customer path.
        if (action == u"new"_s)
            shell::showNewCustomerPage(w);
        else if (action == u"opened"_s)
            shell::showOpenedCustomer(w, u"华信"_s);
        else
            shell::showSavedCustomer(w, u"华信"_s);

        QCOMPARE(w.visibleTabs(), visibleAfter);
        QCOMPARE(w.activePageName(), active);
        QCOMPARE(w.pageCaption(page::Cust), custCaption);
        // Only "新建客户" gives the business tab its plain caption back.
        QCOMPARE(w.pageCaption(page::Operate), action == u"new"_s ? u"业务信息"_s : u"远东的业务"_s);
    }
};

QTEST_MAIN(TestCustomerPages)
#include "tst_customerpages.moc"
