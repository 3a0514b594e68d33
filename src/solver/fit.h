// The fit test: where does the current piece next fit, with the overlap
// count, the island pruning, the grid snapshot and the placement list append.
#pragma once

#include <cstdint>

namespace vexlor {

int Validfy(int R, int C);
int OLapChk();
int Islands();
void R1(unsigned char* Pt);
void TransferA(unsigned char (*readAry)[21], unsigned char (*writeAry)[21]);
void Progress(unsigned char manP);

// What the search did to the grid since Validfy last returned, so that the
// next snapshot need not read the whole board: searchTookOff after each
// piece it erases with DrawMan, and searchKeptGrid just before a Validfy
// call when nothing else has touched the grid since the previous one.
void searchKeptGrid();
void searchTookOff(unsigned char letter, int rot, int row, int col);

// The two-step soundness test of the board (overlap count, then listed
// pieces against covered squares). True when the board is sound.
bool boardIsSound();

// Trial placements made by Validfy so far (each anchor at which the piece
// was tried, refused by the bar pre-test or not). Only ever counts up.
extern uint64_t fitTestCount;

} // namespace vexlor
