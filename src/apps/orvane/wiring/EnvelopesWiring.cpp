#include "apps/orvane/wiring/SubsystemWiring.h"
#include "apps/orvane/wiring/WiringSupport.h"

#include "envelopes/EnvelopeFiles.h"
#include "envelopes/EnvelopeFrame.h"
#include "envelopes/TdmMailer.h"
#include "envelopes/TfrmDataDisplay.h"
#include "envelopes/TfrmMailerPreview.h"
#include "envelopes/TfrmMailerSet.h"
#include "envelopes/TfrmMain.h"
#include "shell/PageKeys.h"

using namespace Qt::StringLiterals;

namespace wiring {

namespace {

template <typename Page> Page *created(shell::StartSequence &start, const QString &className)
{
    return qobject_cast<Page *>(start.registry().instance(className));
}

// The envelope frames belong to the main window, so they go with it at the end of the run. A
// frame made before the pages (the one at start, never shown) has none.
envelopes::TfrmMain *newFrame(shell::StartSequence &start, shell::TMainOrvane *main)
{
    auto *frame = new envelopes::TfrmMain(envelopes::Program::Orvane, main);
    envelopes::assembleFrame(*frame, {created<envelopes::TfrmDataDisplay>(start, u"TfrmDataDisplay"_s),
                                      created<envelopes::TfrmMailerSet>(start, u"TfrmMailerSet"_s),
                                      created<envelopes::TfrmMailerPreview>(start, u"TfrmMailerPreview"_s)});
    return frame;
}

} // namespace

void wireEnvelopes(shell::StartSequence &start)
{
    start.registry().provide(u"TfrmMain"_s, [&start]() -> QObject * {
        envelopes::setAppPath(start.programFolder());
        envelopes::installShippedFiles(start.dataFolder());
        shell::TMainOrvane &main = *start.mainWindow();
        main.setCommand(shell::command::EnvelopePrint, [&start, &main] { newFrame(start, &main)->show(); });
        main.setCommand(shell::command::EnvelopeMail, [&start, &main] { newFrame(start, &main)->showMaximized(); });
        return newFrame(start, &main); // created at start and never shown
    });
    // Its own connection: the recipient list and its marks work beside the main window's data.
    start.registry().provide(u"TdmMailer"_s, [&start]() -> QObject * {
        auto *dm = envelopes::TdmMailer::withOwnConnection(envelopes::Program::Orvane, start.dataFolder(), u"Mailer"_s);
        envelopes::dmMailer = dm;
        return dm;
    });
    start.registry().provide(u"TfrmMailerSet"_s, []() -> QObject * {
        return new envelopes::TfrmMailerSet(*envelopes::dmMailer);
    });
    start.registry().provide(u"TfrmMailerPreview"_s, []() -> QObject * {
        return new envelopes::TfrmMailerPreview;
    });
    start.registry().provide(u"TfrmDataDisplay"_s, []() -> QObject * {
        return new envelopes::TfrmDataDisplay(*envelopes::dmMailer);
    });
}

} // namespace wiring
