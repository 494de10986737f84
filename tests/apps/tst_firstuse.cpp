// A new installation used as a new user would: Orvane starts on an empty program folder, and a
// customer with a level, a district and a type is created and saved with nothing set up by hand.
#include "CustomerFixture.h"

#include "apps/orvane/wiring/OrvaneWiring.h"
#include "customers/TfrmNewCust.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBLookupCombo.h"
#include "shell/PageKeys.h"
#include "shell/StartSequence.h"
#include "shell/TMainOrvane.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using namespace customers_test;

class TestFirstUse : public QObject {
    Q_OBJECT
private slots:
    void newCustomerOnAFreshInstallation()
    {
        fake::Services services;
        testing::TempProgramFolder folder(false); // no database: the start makes one
        shell::StartSequence start(folder.appPath());
        start.splashMs = 0;
        wiring::wireOrvane(start);
        QVERIFY(start.start());
        QVERIFY2(services.messages.shown.isEmpty(), qPrintable(services.messages.shown.value(0).text));

        QVERIFY(start.mainWindow()->runCommand(shell::command::NewCustomer));
        auto *page = qobject_cast<customers::TfrmNewCust *>(start.registry().instance(u"TfrmNewCust"_s));
        QVERIFY(page);
        page->pnCust->window()->show();
        typeInto(page->dxDBEditCustN_S, u"华信广告"_s);
        // The starter lists are there to choose from.
        choose(page->dxDBLookupEdit1, u"A"_s);
        choose(page->dxDBLookupEdit2, u"华东"_s);
        choose(page->dxDBLookupEdit3, u"企业"_s);
        click(page->FbtnSaveCust);
        QVERIFY2(services.messages.shown.isEmpty(), qPrintable(services.messages.shown.value(0).text));

        QCOMPARE(folder.scalar(u"SELECT CustLevel || '/' || CustDistdb || '/' || CustTypeName FROM Customers "
                               "WHERE CustName_S = '华信广告'"_s)
                     .toString(),
                 u"A/华东/企业"_s);
        QCOMPARE(start.mainWindow()->pageCaption(shell::page::Cust), u"华信广告"_s);
        // Not a check: the main window on a 1366 × 768 screen less a task bar, to look at.
        if (const QString dir = qEnvironmentVariable("CRM_GRAB_DIR"); !dir.isEmpty()) {
            start.mainWindow()->resize(1366, 728);
            QCoreApplication::processEvents();
            start.mainWindow()->grab().save(dir + u"/first-use-customer.png"_s);
        }
        start.finish();
    }
};

QTEST_MAIN(TestFirstUse)
#include "tst_firstuse.moc"
