#pragma once

namespace db { class Connection; }

// The find window's searches and the duplicate check: each statement as the window runs it
// (open, then the rows a grid shows) beside the same statement run raw to its last row.
void findBench(db::Connection &conn, int runs);
