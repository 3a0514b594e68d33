// Keyboard service: a key buffer with the DOS codes the game expects.
// Extended keys (function keys, arrows, keypad with Ctrl, Alt+letter) read as
// 0 followed by the scan code.
#pragma once

namespace vexlor {

// The DOS key codes, named once for the key script, the window and browser
// backends and the game's key handling. One-byte keys first, then the scan
// codes that follow a 0 byte.
namespace dosKey {
constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kCtrlEnter = 10;
constexpr int kEnter = 13;
constexpr int kEscape = 27;
constexpr int kSpace = 32;
constexpr int kCtrlBackspace = 127;
constexpr int kCtrlA = 1;            // Ctrl+A to Ctrl+Z are 1 to 26

constexpr int kShiftTab = 15;
constexpr int kF1 = 59;              // F1-F10 are 59-68
constexpr int kShiftF1 = 84;         // 84-93
constexpr int kCtrlF1 = 94;          // 94-103
constexpr int kAltF1 = 104;          // 104-113
constexpr int kHome = 71, kUp = 72, kPageUp = 73, kLeft = 75, kRight = 77;
constexpr int kEnd = 79, kDown = 80, kPageDown = 81, kInsert = 82, kDelete = 83;
constexpr int kCtrlLeft = 115, kCtrlRight = 116, kCtrlEnd = 117, kCtrlPageDown = 118, kCtrlHome = 119;
constexpr int kAlt1 = 120;           // Alt+1 to Alt+9 are 120-128
constexpr int kAlt0 = 129, kAltMinus = 130, kAltEquals = 131, kCtrlPageUp = 132;
constexpr int kF11 = 133, kF12 = 134, kShiftF11 = 135, kShiftF12 = 136;
constexpr int kCtrlF11 = 137, kCtrlF12 = 138, kAltF11 = 139, kAltF12 = 140;
constexpr int kCtrlUp = 141, kCtrlPadMinus = 142, kCtrlPad5 = 143, kCtrlPadPlus = 144;
constexpr int kCtrlDown = 145, kCtrlInsert = 146, kCtrlDelete = 147;
constexpr int kCtrlPadSlash = 149, kCtrlPadStar = 150;

// Scan codes of the letter keys A to Z (Alt+letter gives 0 and this code).
constexpr int kLetterScanCodes[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                      49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
constexpr int altLetter(char upper) { return kLetterScanCodes[upper - 'A']; }
constexpr int functionKey(int n) { return kF1 + n - 1; }   // F1 to F10
} // namespace dosKey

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
