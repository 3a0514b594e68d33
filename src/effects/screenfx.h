// The intro pattern, the fade and the screen saver.
#pragma once

namespace vexlor {

// The intro: the moving square pattern with the game's name until a key,
// which is read and dropped.
void HiBi();
// Fades every colour-table entry to black, waits for a key, puts them back.
void Fade();
// The screen saver: the search runs on from the current board, showing the
// counters at every solution, until a key; refused in a derived game. The
// background and board colours are put back, and the search stays marked
// running so that the main loop resumes it after the key.
void SSave();

} // namespace vexlor
