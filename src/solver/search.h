// The resumable exhaustive search.
#pragma once

namespace vexlor {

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

} // namespace vexlor
