// The message line, mode title, status line and the solutions-mode bottom line.
#pragma once

namespace vexlor {

// Clears the message line and writes `text` centred on it, with the ending
// of `type` (0 none; 1 a nickname; 2 a nickname and "!"; 3 a nickname and
// "?"; 4 a contestant's name, in Jostrel the one not on turn), cut to 80
// characters. The line becomes lastMessage and goes to the trace.
void Goof(const char* text, int type);
// One of the 43 nicknames (" Babe", " Ace", ...), drawn with rnd().
const char* RIG();
// Clears the message line (Goof "") and redraws the title strip (by fF, zF
// and gF), the status line (board label or round, speed, "Press F1 for
// HELP") and, while the search runs, blanks the help text and bottom line.
void Messages();
// The solutions mode's bottom line: "Viewing a thru b of n" with the key
// legend, or during a search the self-destruction line.
void MessSol();
// Records a text drawn on the message line (or the screen saver's result
// line) outside Goof: it becomes the last message and goes to the trace.
void noteMessageLine(const char* text);

} // namespace vexlor
