#pragma once
#include <QString>
#include <memory>

namespace envelopes {

class TAbortForm;
class TdmMailer;
class TfrmDataDisplay;
class TfrmMailerPreview;
class TfrmMailerSet;
class TfrmMain;

// Tessivo's start: the envelope frame as the main window over the shared database, with the
// envelope windows and nothing of Orvane's.
class TessivoProgram
{
public:
    // programFolder: the folder of the program file (the application's folder when empty).
    explicit TessivoProgram(const QString &programFolder = {});
    ~TessivoProgram();
    TessivoProgram(const TessivoProgram &) = delete;
    TessivoProgram &operator=(const TessivoProgram &) = delete;

    TfrmMain *frame() const { return m_frame.get(); }
    TdmMailer *dataModule() const { return m_dm.get(); }
    TfrmMailerSet *designer() const { return m_mailerSet.get(); }
    TfrmDataDisplay *recipients() const { return m_dataDisplay.get(); }
    // Shows the frame and runs until it closes.
    int run();

private:
    bool m_databaseOpen = false;
    std::unique_ptr<TfrmMain> m_frame;
    std::unique_ptr<TdmMailer> m_dm;
    std::unique_ptr<TfrmDataDisplay> m_dataDisplay;
    std::unique_ptr<TfrmMailerSet> m_mailerSet;
    std::unique_ptr<TfrmMailerPreview> m_preview;
};

} // namespace envelopes
