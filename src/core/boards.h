// The seven boards: one table row holds everything about a board, and every
// other place (the board menu, the message-line label, the solution file
// name, the hole tables, the solutions mode's pictures, the command line)
// reads it from there. Also the hole tables `r`/`c` and Holes().
#pragma once

namespace vexlor {

// How the solutions mode lays out one board's pictures: `rows` pictures down
// (the design's rDsp) and `cols` across, with the given gaps in pixels.
struct PictureGrid {
    int rows, cols, rowSpacing, colSpacing;
};

struct BoardSpec {
    char key;                 // '3' to '9' in the board menu
    const char* label;        // "6X10" etc.: command line, message line, library maker
    const char* menuName;     // as the board menu writes it ("6x10", "10X15")
    const char* fileName;     // the solution library, "6X10.SOL" (the design's `sf`)
    int rm, cm, fF;           // rows, columns, pieces in the set
    int sSize, brdMax, brdStep;
    int labelX;               // x of the label on the status line
    int holeFirst, holeCount; // this board's entries in the hole tables (count 0: no holes)
    const char* const* holeLayout; // default holes, one string a row, '+' a hole
    PictureGrid picture;
};
constexpr int kBoardCount = 7;
extern const BoardSpec kBoards[kBoardCount];
extern const char* const sf[kBoardCount];   // the file names of the table, in its order

// The table row of the current board (by rm), or nullptr.
const BoardSpec* currentBoard();
// The row whose label is `name` in any case ("6x10", "12X20"), or nullptr.
const BoardSpec* boardByName(const char* name);
// Sets rm, cm, fF, sSize, brdMax, brdStep, rDsp from a table row.
void applyBoard(const BoardSpec& board);
// The board menu's prompt, made from the table.
const char* boardMenuText();

// 0 re-stamp frame and holes; 1 new board; 2 new board and the designer;
// 4 capture the holes of the current holed board from the grid.
void Holes(int flag);

// The B key: the board menu (and the designer on holed boards).
void BoardMenu();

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
