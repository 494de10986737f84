// Connects Orvane's subsystems to the start sequence, one wiring file per subsystem.
#include "apps/orvane/wiring/OrvaneWiring.h"
#include "apps/orvane/wiring/SubsystemWiring.h"

namespace wiring {

void wireOrvane(shell::StartSequence &start)
{
    wireShell(start);
    wirePrinting(start);
    wireAttachments(start);
    wireBusiness(start);
    wireCustomers(start);
    wireEnvelopes(start);
    wireFind(start);
    wireAnalysis(start);
    wireBusinessList(start);
    wireFinance(start);
}

} // namespace wiring
