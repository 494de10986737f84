/*
 * Starts the Tessivo envelope program. It sets the application name and program folder, installs
 * the shipped files, and opens or creates the database. It then builds the data module and the
 * three pages and assembles them in the frame. A failing database step does not stop start-up;
 * m_databaseOpen records whether the alias must be closed at the end.
 */
#include "envelopes/TessivoProgram.h"

#include "envelopes/EnvelopeFiles.h"
#include "envelopes/EnvelopeFrame.h"
#include "envelopes/TdmMailer.h"
#include "envelopes/TfrmDataDisplay.h"
#include "envelopes/TfrmMailerPreview.h"
#include "envelopes/TfrmMailerSet.h"
#include "envelopes/TfrmMain.h"
#include "platform/db/Connection.h"
#include "platform/services/BusyWait.h"
#include "platform/services/Guard.h"
#include "platform/services/Services.h"
#include "store/DatabaseFileCheck.h"
#include "store/Schema.h"

#include <QApplication>
#include <QDir>

using namespace Qt::StringLiterals;

namespace envelopes {

TessivoProgram::TessivoProgram(const QString &programFolder)
{
    QApplication::setApplicationName(u"信封套打"_s);
    QApplication::setApplicationDisplayName(u"信封套打"_s);
    // An empty programFolder falls back to the executable's folder.
    const QString folder = programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder;
    m_frame = std::make_unique<TfrmMain>(Program::Tessivo);
    // The frame's creation fixes AppPath, before the designer reads its files.
    setAppPath(QDir(folder).absolutePath());
    const QString dataFolder = appPath() + u"data"_s;
    installShippedFiles(dataFolder);
    // A new installation gets the same database whichever program starts first. Without the
    // database the pages still come up, with empty lists.
    if (const QString problem = store::databaseFileProblem(dataFolder); !problem.isEmpty()) {
        sys::error(problem);
    } else {
        sys::StartWait waiting(u"打开数据库 %1 并启动信封套打程序"_s.arg(
            QDir::toNativeSeparators(QDir(dataFolder).filePath(u"CRM.sqlite"_s))));
        // The result of guarded decides whether the destructor closes the alias.
        m_databaseOpen = sys::guarded(m_frame.get(), [&dataFolder] {
            store::openDatabase(dataFolder, u"CRM"_s, store::NewDatabase::WithStarterLists);
        });
    }
    // The data module and pages are built whether or not the database opened. dmMailer is a
    // QPointer, so it clears itself when m_dm is destroyed.
    m_dm = std::make_unique<TdmMailer>(Program::Tessivo);
    dmMailer = m_dm.get();
    m_dataDisplay = std::make_unique<TfrmDataDisplay>(*m_dm);
    m_mailerSet = std::make_unique<TfrmMailerSet>(*m_dm);
    m_preview = std::make_unique<TfrmMailerPreview>();
    assembleFrame(*m_frame, {m_dataDisplay.get(), m_mailerSet.get(), m_preview.get()});
}

TessivoProgram::~TessivoProgram()
{
    // Teardown runs the frame first, then the pages, then the data module with its queries, and
    // closes the connection last.
    m_frame.reset();
    m_preview.reset();
    m_mailerSet.reset();
    m_dataDisplay.reset();
    m_dm.reset();
    if (m_databaseOpen)
        db::Connection::closeAlias();
}

int TessivoProgram::run()
{
    m_frame->show();
    return QApplication::exec();
}

} // namespace envelopes
