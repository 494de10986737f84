/*
 * Wires a frame to the shared page windows: it hands the frame each page's panel, or null for an
 * absent page, and connects the designer's and the frame's signals both ways. Each call adds new
 * connections, so assembling the same frame twice delivers each signal twice.
 */
#include "envelopes/EnvelopeFrame.h"

#include "envelopes/TfrmDataDisplay.h"
#include "envelopes/TfrmMailerPreview.h"
#include "envelopes/TfrmMailerSet.h"
#include "envelopes/TfrmMain.h"

namespace envelopes {

void assembleFrame(TfrmMain &frame, const EnvelopePages &pages)
{
    frame.setPages(pages.recipients ? pages.recipients->pnLinkman : nullptr,
                   pages.designer ? pages.designer->pnMailerset : nullptr,
                   pages.preview ? pages.preview->pnMailerPreview : nullptr);
    if (pages.designer) {
        QObject::connect(pages.designer, &TfrmMailerSet::positionChanged, &frame, &TfrmMain::setPositionText);
        QObject::connect(&frame, &TfrmMain::senderChanged, pages.designer, &TfrmMailerSet::setSender);
    }
}

} // namespace envelopes
