#pragma once

namespace sys {

// Shows that the program is waiting while another program holds the database: a wait cursor and
// a note at the active window until the statement finishes (successfully or with the engine's
// "busy" error, which the error box then explains). Installed once at start by each program.
void showBusyWaits();

} // namespace sys
