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

#include "envelopes/TessivoProgram.h"
#include "platform/db/Connection.h"
#include "platform/system/Settings.h"

#include <QtTest>
#include <sys/wait.h>
#include <unistd.h>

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

    // Tessivo started first on a new installation makes the same database as Orvane would, and
    // Orvane's first start then offers the company-type wizard.
    void tessivoFirstThenOrvane()
    {
        fake::Services services;
        testing::TempProgramFolder folder(false);
        {
            envelopes::TessivoProgram tessivo(folder.appPath());
            QVERIFY(db::Connection::isOpen());
            QCOMPARE(folder.scalar(u"SELECT COUNT(*) FROM CustLevel"_s).toInt(), 3);
        }
        QVERIFY(services.messages.shown.isEmpty());
        QVERIFY(orvaneOffersTheWizard(folder));
    }

    // Both programs start at once on a new installation, Orvane a little ahead: one creates the
    // database, the other waits for it and opens it. Orvane is held between building its database
    // and putting it in place, which is where Tessivo used to remove the half-built one.
    void orvaneAndTessivoStartAtOnce()
    {
        fake::Services services;
        testing::TempProgramFolder folder(false);
        const QDir data(folder.dataPath());
        const pid_t orvane = fork();
        QVERIFY(orvane >= 0);
        if (orvane == 0) {
            qputenv("CRM_STALL_AT", "new-database-built:1500");
            shell::StartSequence start(folder.appPath());
            _exit(start.openDatabase() ? 0 : 1);
        }
        QElapsedTimer waited;
        waited.start();
        while (data.entryList({u".CRM-new-*"_s}, QDir::Dirs | QDir::Hidden).isEmpty() && waited.elapsed() < 10000)
            QThread::msleep(5);
        const pid_t tessivo = fork();
        QVERIFY(tessivo >= 0);
        if (tessivo == 0) {
            envelopes::TessivoProgram program(folder.appPath());
            const bool ok = db::Connection::isOpen() && folder.scalar(u"SELECT COUNT(*) FROM CustLevel"_s).toInt() == 3;
            _exit(ok ? 0 : 1);
        }
        for (const pid_t child : {orvane, tessivo}) {
            int status = 0;
            waitpid(child, &status, 0);
            QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0, child == orvane ? "Orvane" : "Tessivo");
        }
        QVERIFY(data.entryList({u".CRM-new-*"_s}, QDir::Dirs | QDir::Hidden).isEmpty());
        QVERIFY(orvaneOffersTheWizard(folder));
    }

private:
    static bool orvaneOffersTheWizard(testing::TempProgramFolder &folder)
    {
        shell::StartSequence start(folder.appPath());
        start.splashMs = 0;
        bool wizard = false;
        start.dataModuleHooks = [&wizard](datamodule::TDMOrvane &dm) { dm.hooks.showTypeSelect = [&wizard] { wizard = true; }; };
        const bool started = start.start();
        start.finish();
        return started && wizard && sys::Settings::read(u"IsFirstRunTime"_s) == u"0"_s;
    }
};

QTEST_MAIN(TestFirstUse)
#include "tst_firstuse.moc"
