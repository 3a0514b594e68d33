// Typed text on the graphics screen.
#pragma once

namespace vexlor {

// Lets the player type up to `len` characters from `min` to `max` into buf
// (which holds len + 2 bytes), echoed at (atX, atY) with a blinking cursor;
// Backspace deletes, Enter ends. buf ends with a terminating zero.
void GraphicEcho(char* buf, int atX, int atY, int len, int min, int max);
// The contestants' sign-in of a derived game (zF 2 Yarvlings, 5 Jostrel):
// two names typed on the title line, an empty first name becomes "Q"; the
// scores start at 0.
void SignIn();

} // namespace vexlor
