// Orvane started the way main() starts it: the subsystems' windows are created and embedded,
// their commands are enabled and do what the user expects, each page prints its own report.
#include "FakeServices.h"
#include "TempProgramFolder.h"

#include "apps/orvane/wiring/OrvaneWiring.h"
#include "business/TfrmNewOperate.h"
#include "platform/widgets/DBLookupCombo.h"
#include "customers/TfrmCustList.h"
#include "customers/TfrmNewCust.h"
#include "datamodule/DMOrvane.h"
#include "datamodule/General.h"
#include "datamodule/PrintDispatch.h"
#include "envelopes/TfrmDataDisplay.h"
#include "envelopes/TfrmMailerSet.h"
#include "envelopes/TfrmMain.h"
#include "platform/db/Table.h"
#include "platform/report/ReportEngine.h"
#include "shell/AttachmentPanel.h"
#include "shell/PageControl.h"
#include "shell/PageKeys.h"
#include "shell/StartSequence.h"
#include "shell/TMainOrvane.h"

#include <QLabel>
#include <QtTest>

using namespace Qt::StringLiterals;
namespace page = shell::page;
namespace command = shell::command;

// Each test gets its own fixture, built in init and torn down in cleanup: a program folder holding
// one stored customer and the two report templates, a preview hook that records rendered HTML, and
// a started StartSequence.
class TestOrvaneWiring : public QObject {
    Q_OBJECT
    std::unique_ptr<fake::Services> m_services;
    std::unique_ptr<testing::TempProgramFolder> m_folder;
    // Owns the started program; the main window, data module and registry used below all come from
    // it, so they exist only between init and cleanup.
    std::unique_ptr<shell::StartSequence> m_start;
    QStringList m_previews; // rendered HTML of each preview shown

    // Dereferences without a check, so it is valid only after init's start() succeeded and before
    // the sequence is finished or reset.
    shell::TMainOrvane &main() { return *m_start->mainWindow(); }
    datamodule::TDMOrvane &dm() { return *m_start->dataModule(); }
    // The registry is looked up by class name; qobject_cast gives null when nothing is registered
    // under that name or the object is of another type, which windowsAreCreatedAndEmbedded checks
    // for.
    customers::TfrmNewCust *custPage() const
    {
        return qobject_cast<customers::TfrmNewCust *>(m_start->registry().instance(u"TfrmNewCust"_s));
    }
    customers::TfrmCustList *custList() const
    {
        return qobject_cast<customers::TfrmCustList *>(m_start->registry().instance(u"TfrmCustList"_s));
    }

    // The shipped templates, as a new installation's data folder has them.
    void copyTemplate(const QString &name)
    {
        // If CRM_SOURCE_DIR is unset, the path starts at "/resources/…", the copy fails and the
        // message shows that path.
        const QString from = qEnvironmentVariable("CRM_SOURCE_DIR") + u"/resources/data/Report/"_s + name;
        // QFile::copy creates no folders and refuses an existing destination, so the Report folder
        // is made first in each new program folder.
        QDir().mkpath(m_folder->path(u"data/Report"_s));
        QVERIFY2(QFile::copy(from, m_folder->path(u"data/Report/"_s + name)), qPrintable(from));
    }

private slots:
    void init()
    {
        m_services = std::make_unique<fake::Services>();
        m_folder = std::make_unique<testing::TempProgramFolder>();
        // The one customer the list, open and print tests look up by the name '华信广告'; its
        // CreateTime '2023-03-08' is what the customer page later shows as 2023/3/8.
        m_folder->exec(u"INSERT INTO Customers (CustNo, CustName_S, CreateTime, CustLevel, CustDistdb, AccessoryPath) "
                       "VALUES (7, '华信广告', '2023-03-08', 'VIP客户', '北京', '华信广告')"_s);
        copyTemplate(u"CustList.frf"_s);
        copyTemplate(u"Customer.frf"_s);
        // Cleared per test so that a count of previews only sees this test's prints; the hook
        // appends the rendered HTML instead of showing a preview window.
        m_previews.clear();
        report::ReportEngine::setPreviewHook(
            [this](report::ReportEngine &e, report::PreparedReport &) { m_previews << e.renderHtml(); });

        // Built only after the database row and templates are in place, so that start() reads
        // them.
        m_start = std::make_unique<shell::StartSequence>(m_folder->appPath());
        m_start->splashMs = 0;
        wiring::wireOrvane(*m_start);
        QVERIFY(m_start->start());
        // A start that raised any message box counts as a failed start.
        QVERIFY(m_services->messages.shown.isEmpty());
    }
    void cleanup()
    {
        // The sequence goes first, so its windows and data module are destroyed before the preview
        // hook is cleared and before the folder holding the database it opened is deleted.
        m_start.reset();
        report::ReportEngine::setPreviewHook({});
        m_folder.reset();
        m_services.reset();
    }

    void windowsAreCreatedAndEmbedded()
    {
        QVERIFY(custPage());
        QVERIFY(custList());
        // Each subsystem's panel is reparented into the main window's page panel of the matching
        // key.
        QCOMPARE(custPage()->pnCust->parentWidget(), main().pagePanel(page::Cust));
        QCOMPARE(custList()->pnCustList->parentWidget(), main().pagePanel(page::CustList));
        QCOMPARE(main().activePageName(), page::OperateList); // the first page

        // QPointer becomes null when its object is deleted, so after finish() both must be null
        // for the windows to count as destroyed.
        const QPointer<QObject> page = custPage(), list = custList();
        m_start->finish();
        QVERIFY(!page && !list);
        // The steps of the windows that are gone print nothing.
        datamodule::TDMOrvane idle;
        datamodule::PrintDispatch::instance().print(page::CustList, idle);
        datamodule::PrintDispatch::instance().print(page::Cust, idle);
        QVERIFY(m_previews.isEmpty());
    }

    // "信封套打" opens a frame put together with the envelope pages: the recipients first, the
    // designer on its command, the designer's drops in that frame's status bar.
    void envelopeFrameHoldsThePages()
    {
        QVERIFY(main().runCommand(command::EnvelopePrint));
        const auto frames = main().findChildren<envelopes::TfrmMain *>(Qt::FindDirectChildrenOnly);
        QCOMPARE(frames.size(), 2); // the one made at start, never shown, and this one
        envelopes::TfrmMain *frame = frames.last();
        QVERIFY(frame->isVisible());
        auto *recipients = qobject_cast<envelopes::TfrmDataDisplay *>(m_start->registry().instance(u"TfrmDataDisplay"_s));
        auto *designer = qobject_cast<envelopes::TfrmMailerSet *>(m_start->registry().instance(u"TfrmMailerSet"_s));
        QVERIFY(recipients && designer);
        // The frame opens on the recipients page: its panel sits inside Panel1 and is visible.
        QVERIFY(frame->Panel1->isAncestorOf(recipients->pnLinkman) && recipients->pnLinkman->isVisible());
        // Switches the frame to the designer, which must now be inside Panel1 and replace the
        // recipients panel.
        frame->N4Click();
        QVERIFY(frame->Panel1->isAncestorOf(designer->pnMailerset) && designer->pnMailerset->isVisible());
        QVERIFY(!recipients->pnLinkman->isVisible());
        // Dropping an item at (120, 64) must put "X=120 ;Y=64" into one of the status bar's
        // labels; the labels are searched because their order is not fixed here.
        designer->dropItem(envelopes::Item::ReName, {120, 64});
        const auto panels = frame->StatusBar1->findChildren<QLabel *>();
        QVERIFY(std::any_of(panels.begin(), panels.end(), [](QLabel *l) { return l->text() == u"X=120 ;Y=64"_s; }));
        frame->close();
    }

    void mainCommandsAreEnabled()
    {
        // Every listed command must be enabled straight after start; on failure the message names
        // the command key.
        for (const QString &key :
             {command::NewCustomer, command::Find, command::FindConflicts, command::Print, command::EnvelopePrint,
              command::GetAttachments, command::ManageAttachments, command::CurCustDetail, command::CurCustValue,
              command::AllValue, command::AllCRM, command::AllFinancial, command::FinancialC, command::CustLevel,
              command::CustDistrict, command::CustType, command::Vocation, command::BusinessOrigin,
              command::BusinessType, command::Evolve, command::ExchangeRate, command::CustomSet, command::Password,
              command::Backup, command::Restore, command::CustList, command::OperateList, command::Alarm,
              command::AddressBook, command::EnvelopeMail})
            QVERIFY2(main().isCommandEnabled(key), qPrintable(key));
    }

    void newCustomerShowsTheCustomerPageAlone()
    {
        // Opens the customer table first; newCustomerCaptionRightAfterStart covers the case where
        // it is still closed.
        dm().tlbCust->open();
        QVERIFY(main().runCommand(command::NewCustomer));
        // Only the customer tab is visible, and its business neighbour keeps its own caption until
        // a save.
        QCOMPARE(main().visibleTabs(), QStringList{page::Cust});
        QCOMPARE(main().activePageName(), page::Cust);
        QCOMPARE(main().pageCaption(page::Cust), u"新建客户"_s);
        QCOMPARE(main().pageCaption(page::Operate), u"业务信息"_s);
        QCOMPARE(dm().tlbCust->state(), db::State::Insert);
        QCOMPARE(custPage()->lblCreateTime->text(), u"2024/5/15"_s); // the clock double's day
        // folderPath has no trailing slash while AccessoryRoot ends with one, hence the appended
        // '/'.
        QCOMPARE(main().ptshlAccessory->folderPath() + u'/', datamodule::AccessoryRoot);

        // Saved: the tab takes the short name and the business tab appears.
        emit custPage()->customerSaved(u"新月翻译"_s);
        QCOMPARE(main().pageCaption(page::Cust), u"新月翻译"_s);
        QCOMPARE(main().visibleTabs(), (QStringList{page::Cust, page::Operate}));

        // "打印" on a customer not yet stored prints nothing.
        QVERIFY(main().runCommand(command::Print));
        // The new customer is not stored, so the print command succeeds but makes no preview.
        QVERIFY(m_previews.isEmpty());
    }

    // The first "新建客户" after start (the customer table not yet open), also on a database
    // without customers: the new customer moves the business page's customer drop-down, and the
    // tab keeps "新建客户" until the customer is saved.
    void newCustomerCaptionRightAfterStart_data()
    {
        // Each row runs the whole test once; "no customer yet" empties the Customers table before
        // the command.
        QTest::addColumn<bool>("noCustomers");
        QTest::newRow("customers stored") << false;
        QTest::newRow("no customer yet") << true;
    }
    void newCustomerCaptionRightAfterStart()
    {
        QFETCH(bool, noCustomers);
        if (noCustomers)
            m_folder->exec(u"DELETE FROM Customers"_s);
        // The customer table must still be closed here, which is what separates this test from
        // newCustomerShowsTheCustomerPageAlone.
        QVERIFY(!dm().tlbCust->isActive());
        QVERIFY(main().runCommand(command::NewCustomer));
        QCOMPARE(dm().tlbCust->state(), db::State::Insert);
        // Lets queued events run, so a caption change made later by the business page's drop-down
        // would show before the check.
        QCoreApplication::processEvents();
        QCOMPARE(main().pageCaption(page::Cust), u"新建客户"_s);
        emit custPage()->customerSaved(u"新月翻译"_s);
        QCOMPARE(main().pageCaption(page::Cust), u"新月翻译"_s);
    }

    void customerOpenedFromTheListAndPrinted()
    {
        // The list page alone is shown, and printing from it renders the list report with the
        // seeded customer.
        QVERIFY(main().runCommand(command::CustList));
        QCOMPARE(main().visibleTabs(), QStringList{page::CustList});
        QVERIFY(main().runCommand(command::Print));
        QCOMPARE(m_previews.size(), 1);
        QVERIFY2(m_previews[0].contains(u"华信广告"_s), qPrintable(m_previews[0]));

        // Moves the list's cursor to the seeded customer; the double-click then opens that row on
        // the customer page.
        QVERIFY(dm().tlbCustList->locate(u"CustName_S"_s, u"华信广告"_s));
        custList()->frmDblClick();
        // Opening from the list shows three tabs in this order, with the customer page active.
        QCOMPARE(main().visibleTabs(), (QStringList{page::Cust, page::Operate, page::CustList}));
        QCOMPARE(main().activePageName(), page::Cust);
        QCOMPARE(main().pageCaption(page::Cust), u"华信广告"_s);
        QCOMPARE(custPage()->lblCreateTime->text(), u"2023/3/8"_s);

        // The second print comes from the customer page and uses the customer report, whose HTML
        // holds the title 客户信息表.
        QVERIFY(main().runCommand(command::Print));
        QCOMPARE(m_previews.size(), 2);
        QVERIFY2(m_previews[1].contains(u"客户信息表"_s) && m_previews[1].contains(u"华信广告"_s),
                 qPrintable(m_previews[1]));
        // Printing must not leave the data module's scroll sync paused.
        QVERIFY(!dm().scrollSyncPaused());
    }

    // The business tab holds the business page; showing it puts the current customer into the
    // customer box and enables "新建业务" and "保存".
    void businessPageFollowsTheOpenedCustomer()
    {
        auto *page = qobject_cast<business::TfrmNewOperate *>(m_start->registry().instance(u"TfrmNewOperate"_s));
        QVERIFY(page);
        // The business page is embedded in the Operate panel of the main window.
        QCOMPARE(page->pnOperate->parentWidget(), main().pagePanel(page::Operate));
        QVERIFY(main().runCommand(command::CustList));
        QVERIFY(dm().tlbCustList->locate(u"CustName_S"_s, u"华信广告"_s));
        custList()->frmDblClick();
        // Activating the business tab is what fills its customer box and enables its two buttons.
        main().dxPCMain->setActiveIndex(main().dxPCMain->indexOf(page::Operate));
        QCOMPARE(page->dxLKEdtCustN_S->currentText(), u"华信广告"_s);
        QVERIFY(page->fbtnNewOperate->isEnabled() && page->fbtnOperateSave->isEnabled());
        if (!qEnvironmentVariableIsEmpty("CRM_GRAB_DIR")) {
            main().resize(1100, 720);
            QVERIFY(main().grab().save(qEnvironmentVariable("CRM_GRAB_DIR") + u"/orvane-business.png"_s));
        }
    }

    // At the designed size and on a 1366 x 768 screen (less a task bar) moving between the
    // pages leaves the window's width alone, and the customer page fills its tab as the
    // business page does.
    void pagesFillTheWindowAndKeepItsWidth_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("886 x 655") << QSize(886, 655);
        QTest::newRow("1366 x 728") << QSize(1366, 728);
    }
    void pagesFillTheWindowAndKeepItsWidth()
    {
        QFETCH(QSize, size);
        // Resized and shown, then waited for, so that layouts have the real window size before the
        // widths are read.
        main().resize(size);
        main().show();
        QVERIFY(QTest::qWaitForWindowExposed(&main()));
        QVERIFY(main().runCommand(command::CustList));
        QVERIFY(dm().tlbCustList->locate(u"CustName_S"_s, u"华信广告"_s));
        custList()->frmDblClick();
        auto *operatePage = qobject_cast<business::TfrmNewOperate *>(m_start->registry().instance(u"TfrmNewOperate"_s));
        QVERIFY(operatePage);
        // The width before any page change; every switch below must leave it unchanged.
        const int width = main().width();
        const QString dir = qEnvironmentVariable("CRM_GRAB_DIR");
        // Visits the customer page twice, to check the width after coming back to it; the last
        // page is reached through its command, the others by tab index.
        for (const QString &name : {page::Cust, page::Operate, page::CustList, page::Cust, page::OperateList}) {
            if (name == page::OperateList)
                QVERIFY(main().runCommand(command::OperateList));
            else
                main().dxPCMain->setActiveIndex(main().dxPCMain->indexOf(name));
            QCoreApplication::processEvents();
            QCOMPARE(main().width(), width);
            if (!dir.isEmpty())
                QVERIFY(main().grab().save(dir + u"/orvane-%1-"_s.arg(size.width()) + name + u".png"_s));
        }
        // The groups of both pages reach across the tab.
        const auto fills = [&](QWidget *group, const QString &name) {
            // A group counts as filling its tab when it is at most 40 pixels narrower than the
            // page panel; for a panel 846 wide the group needs 806 or more. A missing group gives
            // false.
            return group && group->width() >= main().pagePanel(name)->width() - 40;
        };
        main().dxPCMain->setActiveIndex(main().dxPCMain->indexOf(page::Operate));
        QCoreApplication::processEvents();
        QVERIFY(fills(operatePage->pnOperate->findChild<QWidget *>(u"gbItems"_s), page::Operate));
        main().dxPCMain->setActiveIndex(main().dxPCMain->indexOf(page::Cust));
        QCoreApplication::processEvents();
        auto *custGroup = custPage()->pnCust->findChild<QWidget *>(u"gbCust"_s);
        // On failure the message gives the group's width against the panel's.
        QVERIFY2(fills(custGroup, page::Cust),
                 qPrintable(u"%1 of %2"_s.arg(custGroup->width()).arg(main().pagePanel(page::Cust)->width())));
    }

    // For a look at the main window after "新建客户" (CRM_GRAB_DIR=<folder>).
    void screenshotOfANewCustomer()
    {
        // Only runs when a folder for the picture is set.
        if (qEnvironmentVariableIsEmpty("CRM_GRAB_DIR"))
            QSKIP("set CRM_GRAB_DIR to save screenshots");
        main().resize(1100, 720);
        main().runCommand(command::NewCustomer);
        QVERIFY(main().grab().save(qEnvironmentVariable("CRM_GRAB_DIR") + u"/orvane-new-customer.png"_s));
    }
};

QTEST_MAIN(TestOrvaneWiring)
#include "tst_orvanewiring.moc"
