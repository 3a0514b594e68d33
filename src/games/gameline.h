// The derived game's line under the board (names, scores, whose turn),
// drawn again after a screen that covered it.
#pragma once

namespace vexlor {

// In Yarvlings redraws the score lines (YarvInfo with gF kSignalQuiet); in
// Jostrel hands the turn over (pn) and lets JT draw it; else does nothing.
void redrawGameLine();

} // namespace vexlor
