// The fit test: where does the current piece next fit, with the overlap
// count, the island pruning, the grid snapshot and the placement list append.
#pragma once

#include <cstdint>

namespace vexlor {

int Validfy(int R, int C);
int OLapChk();
int Islands();
void R1(unsigned char* Pt);
void Progress(unsigned char manP);

// What the search does to the grid between Validfy calls, so that the next
// snapshot need not read the whole board: searchTakeOff erases a piece (as
// DrawMan with '.') and notes it, and searchKeptGrid, just before a Validfy
// call, says nothing else has touched the grid since the previous one. The
// search then calls settleSnapshot before anything else may look at LnG (a
// redraw, its return), since a vouched snapshot is not copied at once.
void searchKeptGrid();
void searchTakeOff(unsigned char letter, int rot, int row, int col);
void settleSnapshot();

// Forgets everything the fit test keeps between calls (the board's word
// tables, the snapshot as a word, the grid as the search left it), as at
// power-on. For a fresh game: LnG is not brought up to date first.
void resetFitCache();

// The two-step soundness test of the board (overlap count, then listed
// pieces against covered squares). True when the board is sound.
bool boardIsSound();

// Trial placements made by Validfy so far (each anchor at which the piece
// was tried, refused by the bar pre-test or not). Only ever counts up.
extern uint64_t fitTestCount;

} // namespace vexlor
