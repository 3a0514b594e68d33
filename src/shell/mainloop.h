// Start-up, the main loop and shutdown.
#pragma once

namespace vexlor {

// The whole program: start-up, the main loop, shutdown. Returns the exit status.
int runGame();
// Everything back to its load-time value: the platform services, the game
// state, the hole tables, the drawing, palette-editor and help state, the
// fit test's cache. For a fresh run in the same process (tests, the soak,
// the fuzzers).
void resetWholeGame();
// The break-signal handler.
void CcJt(int sig);

// Test hook: called after every main-loop command, once the search it
// resumed has returned. Null (nothing called) in the game.
extern void (*afterMainLoopCommand)();

} // namespace vexlor
