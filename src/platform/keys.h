// Keyboard service: a key buffer with the DOS codes the game expects.
// Extended keys (function keys, arrows, keypad with Ctrl, Alt+letter) read as
// 0 followed by the scan code.
#pragma once

namespace vexlor {

int getch();          // waits for a key and returns one byte of it
int kbhit();          // non-zero while a key waits; a search's test of the keyboard
int ungetch(int ch);  // makes ch the next byte read

// The same test as kbhit, made by a loop that does nothing but wait for the
// player (the main loop's poll, the cursor blink, the colour flicker, the
// intro pattern). The headless runner delivers its next scripted key here
// and at getch, never at a plain kbhit.
int keyWaiting();

// The break signal (Ctrl+C, Ctrl+Break, SIGINT). The handler runs on the game
// thread at the next keyboard test, delay or getch after the signal.
using BreakHandler = void (*)(int);
void setBreakHandler(BreakHandler handler);

} // namespace vexlor
