// Holes() and the hole designer: a new board drawn, and the holes of a holed
// board moved by the player.
#pragma once

namespace vexlor {

// 0 re-stamp frame and holes; 1 new board (cleared, drawn with its
// messages and rack); 2 new board and, on a holed board, the designer;
// 4 capture the holes of the current holed board from the grid.
void Holes(int flag);

// The active hole: an entry of the current board's range of the hole tables.
int activeHole();
void resetDesignerState();   // active hole back to entry 0

// Handles one designer key (key: the first byte, 0 for an extended key whose
// scan code is `scan`), then stamps the range's holes with 'C' on the active
// one. Returns true when ESC finished the designer.
bool designerKey(int key, int scan);

} // namespace vexlor
