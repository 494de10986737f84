#include "apps/orvane/wiring/SubsystemWiring.h"
#include "apps/orvane/wiring/WiringSupport.h"

#include "envelopes/EnvelopeFiles.h"
#include "envelopes/TdmMailer.h"
#include "envelopes/TfrmDataDisplay.h"
#include "envelopes/TfrmMailerPreview.h"
#include "envelopes/TfrmMailerSet.h"
#include "envelopes/TfrmMain.h"
#include "shell/PageKeys.h"

using namespace Qt::StringLiterals;

namespace wiring {

namespace {

// The envelope frames belong to the main window, so they go with it at the end of the run.
envelopes::TfrmMain *newFrame(shell::TMainOrvane *main)
{
    return new envelopes::TfrmMain(envelopes::Program::Orvane, main);
}

} // namespace

void wireEnvelopes(shell::StartSequence &start)
{
    start.registry().provide(u"TfrmMain"_s, [&start]() -> QObject * {
        envelopes::setAppPath(start.programFolder());
        envelopes::installShippedFiles(start.dataFolder());
        shell::TMainOrvane &main = *start.mainWindow();
        main.setCommand(shell::command::EnvelopePrint, [&main] { newFrame(&main)->show(); });
        main.setCommand(shell::command::EnvelopeMail, [&main] { newFrame(&main)->showMaximized(); });
        return newFrame(&main); // created at start and never shown
    });
    // Its own connection: the recipient list and its marks work beside the main window's data.
    start.registry().provide(u"TdmMailer"_s, [&start]() -> QObject * {
        auto *dm = envelopes::TdmMailer::withOwnConnection(envelopes::Program::Orvane, start.dataFolder(), u"Mailer"_s);
        envelopes::dmMailer = dm;
        return dm;
    });
    start.registry().provide(u"TfrmMailerSet"_s, []() -> QObject * {
        auto *page = new envelopes::TfrmMailerSet(*envelopes::dmMailer);
        envelopes::frmMailerSet = page;
        return page;
    });
    start.registry().provide(u"TfrmMailerPreview"_s, []() -> QObject * {
        auto *page = new envelopes::TfrmMailerPreview;
        envelopes::frmMailerPreview = page;
        return page;
    });
    start.registry().provide(u"TfrmDataDisplay"_s, []() -> QObject * {
        auto *page = new envelopes::TfrmDataDisplay(*envelopes::dmMailer);
        envelopes::frmDataDisplay = page;
        return page;
    });
}

} // namespace wiring
