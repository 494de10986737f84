// The find window, the address book and the list editors as Orvane's commands open them, and
// the pages a search result opens.
#include "FakeServices.h"
#include "TempProgramFolder.h"

#include "apps/orvane/wiring/OrvaneWiring.h"
#include "customers/TfrmAddress.h"
#include "customers/TfrmFind.h"
#include "customers/TfrmNewCust.h"
#include "datamodule/DMOrvane.h"
#include "shell/PageKeys.h"
#include "shell/StartSequence.h"
#include "shell/TMainOrvane.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace Qt::StringLiterals;
namespace page = shell::page;
namespace command = shell::command;

// Starts the wired program with a customer, one business, its type and origin, and an accessory
// folder, then opens windows by command.
class TestFindWiring : public QObject {
    Q_OBJECT
    std::unique_ptr<fake::Services> m_services;
    std::unique_ptr<testing::TempProgramFolder> m_folder;
    std::unique_ptr<shell::StartSequence> m_start;

    shell::TMainOrvane &main() { return *m_start->mainWindow(); }

    // Runs action on the modal window the next command opens, then closes it.
    static void onModal(const std::function<void(QWidget *)> &action)
    {
        // The command blocks in the modal window's event loop, so the action has to run from a
        // timer polling every 10 ms.
        auto *timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, timer, [timer, action] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w)
                return;
            // Stopped and scheduled for deletion before the action, so it runs the action only
            // once.
            timer->stop();
            timer->deleteLater();
            action(w);
            // Closes the window if the action left it open, so the blocking command can return.
            if (w->isVisible())
                w->close();
        });
        timer->start(10);
    }

private slots:
    void init()
    {
        m_services = std::make_unique<fake::Services>();
        m_folder = std::make_unique<testing::TempProgramFolder>();
        m_folder->exec(u"INSERT INTO Customers (CustNo, CustName_S, CreateTime, CustLevel, CustDistdb, AccessoryPath) "
                       "VALUES (7, '华信广告', '2023-03-08', 'VIP客户', '北京', '华信广告')"_s);
        m_folder->exec(u"INSERT INTO OperateType (TypeID, OperateTypeName) VALUES (1, '画册-设计')"_s);
        m_folder->exec(u"INSERT INTO OperateOrigin (OriginID, OperateOriginName) VALUES (1, '网站')"_s);
        m_folder->exec(u"INSERT INTO Operates (OperateNO, CustNo, OperateTitle, TypeID, OriginID, CreateTime, AccessoryPath) "
                       "VALUES (3, 7, '年度画册', 1, 1, '2024-01-05', '华信广告\\年度画册')"_s);
        // Creates the business's accessory folder, so the path stored in Operates exists on disk.
        QDir().mkpath(m_folder->path(u"Accessory/华信广告/年度画册"_s));
        m_start = std::make_unique<shell::StartSequence>(m_folder->appPath());
        m_start->splashMs = 0;
        wiring::wireOrvane(*m_start);
        QVERIFY(m_start->start());
    }
    void cleanup()
    {
        m_start.reset();
        m_folder.reset();
        m_services.reset();
    }

    void commandsOpenTheirWindows_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("windowClass");
        // Each row pairs a command key with the class name metaObject reports, namespace included.
        QTest::newRow("find") << command::Find << u"customers::TfrmFind"_s;
        QTest::newRow("conflicts") << command::FindConflicts << u"customers::TfrmFindRepeat"_s;
        QTest::newRow("address book") << command::AddressBook << u"customers::TfrmAddress"_s;
        QTest::newRow("levels") << command::CustLevel << u"customers::TFrmCustLevel"_s;
        QTest::newRow("districts") << command::CustDistrict << u"customers::Tfrmcustdist"_s;
        QTest::newRow("types") << command::CustType << u"customers::TfrmCustTypeSet"_s;
        QTest::newRow("trades") << command::Vocation << u"customers::TfrmVocationSet"_s;
        QTest::newRow("custom captions") << command::CustomSet << u"customers::TfrmCustomSet"_s;
    }
    void commandsOpenTheirWindows()
    {
        QFETCH(QString, key);
        QFETCH(QString, windowClass);
        QString opened;
        // Set up before the command, since runCommand returns only after the modal window closes.
        onModal([&](QWidget *w) { opened = QString::fromLatin1(w->metaObject()->className()); });
        QVERIFY(main().runCommand(key));
        // opened stays empty if the command opened no modal window.
        QCOMPARE(opened, windowClass);
    }

    void aBusinessFoundOpensOnTheBusinessPage()
    {
        onModal([](QWidget *w) {
            auto *find = qobject_cast<customers::TfrmFind *>(w);
            QVERIFY(find);
            // Picks the second search kind, applies the change, searches, then BitBtn1 opens the
            // chosen result.
            find->FlatComboBoxFind->setCurrentIndex(1);
            find->FlatComboBoxFindChange();
            find->FlatButtonClick();
            find->BitBtn1->click();
        });
        QVERIFY(main().runCommand(command::Find));
        QVERIFY(main().isTabVisible(page::Cust));
        // The customer tab shows, but the business page is the active one.
        QCOMPARE(main().activePageName(), page::Operate);
        QCOMPARE(main().pageCaption(page::Cust), u"华信广告"_s);
        QCOMPARE(main().pageCaption(page::Operate), u"业务信息"_s);
        auto *custPage = qobject_cast<customers::TfrmNewCust *>(m_start->registry().instance(u"TfrmNewCust"_s));
        QCOMPARE(custPage->lblCreateTime->text(), u"2023/3/8"_s);
        // The data module's current business is the one found, number 3.
        QCOMPARE(m_start->dataModule()->tlbOperates->field(u"OperateNO"_s).asInteger(), 3);
        QVERIFY(main().windowTitle().endsWith(u"年度画册"_s));
    }

    void theCustomerPagesMailBoxesOpenTheAddressBookBeside()
    {
        auto *custPage = qobject_cast<customers::TfrmNewCust *>(m_start->registry().instance(u"TfrmNewCust"_s));
        // showAddressBook is set by the wiring, so an empty one would fail here rather than at the
        // call.
        QVERIFY(custPage->showAddressBook);
        custPage->showAddressBook();
        customers::TfrmAddress *book = main().findChild<customers::TfrmAddress *>();
        QVERIFY(book && book->isVisible() && !book->isModal());
        QPointer<customers::TfrmAddress> watched(book);
        book->close();
        // Runs pending deferred deletes, so the QPointer sees that the book was freed when it
        // closed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!watched); // freed when closed
    }
};

QTEST_MAIN(TestFindWiring)
#include "tst_findwiring.moc"
