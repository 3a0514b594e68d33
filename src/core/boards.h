// The seven boards, their hole layouts, Holes() and the hole designer.
#pragma once

namespace vexlor {

struct BoardSpec {
    char key;            // '3' to '9' in the board menu
    const char* label;   // "6X10" etc.
    int rm, cm, fF;
    int sSize, brdMax, brdStep, rDsp;
};
extern const BoardSpec kBoards[7];
// The table row of the current board (by rm), or nullptr.
const BoardSpec* currentBoard();
// Sets rm, cm, fF, sSize, brdMax, brdStep, rDsp from a table row.
void applyBoard(const BoardSpec& board);

// 0 re-stamp frame and holes; 1 new board; 2 new board and the designer;
// 4 capture the holes of the current holed board from the grid.
void Holes(int flag);

// The B key: the board menu (and the designer on holed boards).
void BoardMenu();
// The board menu's line, type 0 on the message line (0x10 draws as a triangle).
extern const char kBoardMenuPrompt[];

// The hole tables (entries 0-3 8x8, 4-93 10x15, 94-123 12x20).
constexpr int kHoleEntries = 124;
int holeRow(int entry);
int holeCol(int entry);
void setHole(int entry, int row, int col);
// First entry and entry count of the current board's range (count 0 on a plain board).
int holeRangeStart();
int holeRangeCount();
void resetHoleTables();   // back to the default layouts

} // namespace vexlor
