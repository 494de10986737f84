#pragma once

namespace envelopes {

class TfrmDataDisplay;
class TfrmMailerPreview;
class TfrmMailerSet;
class TfrmMain;

// The pages of a program: one of each, shown by whichever frame shows them last.
struct EnvelopePages
{
    TfrmDataDisplay *recipients = nullptr;
    TfrmMailerSet *designer = nullptr;
    TfrmMailerPreview *preview = nullptr;
};

// Puts a frame together with the program's pages (a missing one is left out): the frame shows
// them, the designer's drops reach the frame's status bar and the sender window's new values
// reach the designer. The windows know nothing of each other.
void assembleFrame(TfrmMain &frame, const EnvelopePages &pages);

} // namespace envelopes
