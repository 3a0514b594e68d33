// The resumable exhaustive search.
#pragma once

namespace vexlor {

// The search, resumed from the placement list and piece states: places the
// free pieces at their next fits, backtracking through the orientation
// order, until the board is full (then searchSolved is called and the search
// marked stopped), a key waits after a placement, or (unattended) the whole
// space is searched. Draws and pauses by showF while a player watches.
void Auto();

// The search run without a player (the --enumerate command): no drawing,
// pauses, keyboard tests or messages, and when the whole search space is
// exhausted Auto sets searchExhausted and returns with the list empty
// instead of starting over.
extern bool unattendedSearch;
extern bool searchExhausted;
// On a board of the word scan, the search runs the scan inline for the fit
// tests it vouches for. Tests turn this off to compare with plain Validfy
// calls.
extern bool searchScansInline;
// Called now and then (every 65536 dead ends) during an unattended search.
extern void (*searchProgress)();
// What the search hands on, set by whoever runs it (the shell installs the
// game's: storing the solution, scoring the Yarvlings turn); null does nothing.
// searchSolved: a full board found outside the screen saver, before the
// search is marked stopped. searchScoringEnded: a Yarvlings scoring search
// (zF 3) ended with a full board or at the two-piece rule; zF is 2 by then.
extern void (*searchSolved)();
extern void (*searchScoringEnded)();

// Every flag and hook above back to its load-time value, and the search's
// own caches (sequence facts, progress pacing) dropped.
void resetSearchState();

} // namespace vexlor
