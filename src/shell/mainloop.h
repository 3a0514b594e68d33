// Start-up, the main loop and shutdown.
#pragma once

namespace vexlor {

// The whole program: start-up, the main loop, shutdown. Returns the exit status.
int runGame();
// Everything back to its load-time value, for a fresh run in the same
// process (tests, the soak, the fuzzers): the platform services, the shared
// state of core/state.h and each room's own state (hole tables, designer,
// drawing, palette editor, help page, solutions mode, search flags, the fit
// test's cache, the record date, the test hook), with the game's search hooks
// and the pointer map installed. A room that adds state of its own adds its
// reset here.
void resetWholeGame();
// Hands the search the game's work at its ends: store a solution
// (SolWrite), score a Yarvlings turn (Yarv). runGame installs them too.
void installGameHooks();
// The break-signal handler.
void CcJt(int sig);

// Test hook: called after every main-loop command, once the search it
// resumed has returned. Null (nothing called) in the game.
extern void (*afterMainLoopCommand)();

} // namespace vexlor
