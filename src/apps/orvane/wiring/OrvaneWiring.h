#pragma once

namespace shell { class StartSequence; }

namespace wiring {

// Provides the long-lived windows of every subsystem to the start sequence and connects their
// commands; main() and the tests start Orvane through it.
void wireOrvane(shell::StartSequence &start);

} // namespace wiring
