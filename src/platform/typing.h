// Typing service: tells the platform when the game reads a line of typed
// text (a name at sign-in, a solution number), so that a device without a
// keyboard can bring up its on-screen one. The window and the headless
// runner need nothing and do nothing.
#pragma once

namespace vexlor {

// The game starts reading typed text; `digitsOnly` when it takes only the
// digits 0-9. Keys still arrive through getch as always.
void textEntryStarted(bool digitsOnly);
// The game has stopped reading typed text (Enter ended it).
void textEntryEnded();

} // namespace vexlor
