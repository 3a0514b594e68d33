// The break signal (Ctrl+C, Ctrl+Break, SIGINT, a script's BREAK): raised
// anywhere, answered on the game thread. Not for game code.
#pragma once

namespace vexlor {
namespace platform {

// Marks a break as pending. Safe to call from a signal handler.
void raiseBreak();
// Runs the game's break handler once if a break is pending; called at every
// keyboard test, delay and getch.
void runPendingBreak();

} // namespace platform
} // namespace vexlor
