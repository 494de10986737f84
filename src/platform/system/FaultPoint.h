#pragma once

namespace sys {

// A named step between two writes that must not be split (an item and its reminder, a new
// database and the first-run mark). Tests make a kill or a pause there deterministic:
//   CRM_KILL_AT=<step>          the process is killed at that step, as kill -9 would;
//   CRM_STALL_AT=<step>:<ms>    it sleeps there (another process can act meanwhile).
// Without these variables it does nothing.
void faultPoint(const char *step);

} // namespace sys
