// The solutions mode (F2): browsing the board's solution file.
#pragma once

#include "core/boards.h"

namespace vexlor {

// Draws the current board's stored solutions from solNum as a grid of
// pictures; with gF kSignalQuiet instead takes solution solNum to the board (see
// lastTakeResult). Reads solMax from the file; leaves the grid as it was.
void SolRead();
void solutionsMode();   // the F2 command after its derived-game check

// The current board's picture grid (from the board table), nullptr for none.
const PictureGrid* pictureGrid();

// What the last SolRead with gF kSignalQuiet did with solution solNum.
enum class TakeResult {
    none,       // no take attempted yet
    taken,      // the board, list, piece states (and holes) now hold it
    noFile,     // the file could not be opened; nothing changed
    noRecord,   // no complete record at solNum; nothing changed
    damaged,    // the record is not a solution of this board; nothing changed
};
TakeResult lastTakeResult();
void resetSolutionsModeState();   // no take attempted yet

// Whether a stored record of `entries` complete entries (3 bytes each, piece
// order) is a whole solution of the current board: every piece once, in its
// slot, in an orientation it can have, anchored on the board, and together
// covering fF x size squares with no overlap. Draws into `find` to find out:
// the caller saves and restores the grid.
bool recordIsSolution(const unsigned char* record, int entries);

} // namespace vexlor
