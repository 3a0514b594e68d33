// The promises the shared game state keeps between commands, checked by the
// key-stream soak after every main-loop command and by the fuzz targets
// after every file they read.
#pragma once

#include <string>

namespace vexlor::soak {

// Writes a marker into the guard bytes that no piece anchored on a board
// square can reach; checkGameState then finds them unchanged. Call after the
// state has been reset.
void markUnreachableGuardBytes();

// A fresh run on the empty 6 x 10 board: platform, game state, hole tables
// and drawing counters reset, the board set up as a new board is.
void startOnEmptySixByTen();

// Empty when every invariant holds, else a description of the first one broken.
std::string checkGameState();

// One line per variable the checks read, for a failure report.
std::string describeGameState();

} // namespace vexlor::soak
