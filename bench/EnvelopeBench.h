#pragma once
#include <QString>

// The envelope steps (--only envelopes): the recipient list of every contact person, one
// selection toggle, and a batch of 1,000 envelopes written to PDF. Runs on the open CRM alias.
void envelopeSteps(const QString &folder, int runs);
