// The boards: one table row holds everything about a board, and every other
// place (the board menu and its pointer targets, the message-line label, the
// solution file names, the hole tables, the solutions mode's pictures, the
// command line, the rules that depend on the board) reads it from there.
// Also the hole tables `r`/`c` and the grid work of a new board; Holes() and
// the designer that draw it are in screen/designer.h.
#pragma once

#include <string>

namespace vexlor {

// How the solutions mode lays out one board's pictures: `rows` pictures down
// (the design's rDsp) and `cols` across, with the given gaps in pixels.
struct PictureGrid {
    int rows, cols, rowSpacing, colSpacing;
};

struct BoardSpec {
    char key;                 // its key in the board menu
    const char* label;        // "6X10" etc.: command line, message line, library maker
    const char* menuName;     // as the board menu writes it ("6x10", "10X15")
    const char* fileName;     // the solution library, "6X10.SOL" (the design's `sf`)
    int rm, cm, fF;           // rows, columns, pieces in the set
    int sSize, brdMax, brdStep;
    int labelX;               // x of the label on the status line
    const char* const* holeLayout; // default holes, one string a row, '+' a hole (kNoHoles: none)
    PictureGrid picture;
    bool startsTheGame;       // the board the game starts on

    // The board has holes, so choosing it opens the hole designer (the
    // design's test is "rm times cm is not 60").
    constexpr bool hasHoles() const { return holeCount() > 0; }
    // The twelve pentominoes are played on it (the design: "rm below 11").
    constexpr bool pentominoSet() const { return fF == 12; }
    // The long pentomino B stands upright on it, so turning it is allowed
    // (the design refuses it when "rm is below 5").
    constexpr bool longPieceTurns() const { return rm >= 5; }
    // Rows times columns, holes included.
    constexpr int cells() const { return rm * cm; }
    // The number of its default holes.
    constexpr int holeCount() const {
        int holes = 0;
        for (int row = 0; row < rm; ++row)
            for (const char* square = holeLayout[row]; *square != '\0'; ++square) holes += *square == '+';
        return holes;
    }
};

// Default layouts, '+' a hole, row 0 first. A plain board's layout is
// kNoHoles, rows of no squares (it serves boards of up to 12 rows, all the
// grid holds).
inline constexpr const char* kNoHoles[12] = {"", "", "", "", "", "", "", "", "", "", "", ""};
inline constexpr const char* kDefault8x8[8] = {
    "........", "........", ".+....+.", "........",
    "........", "...++...", "........", "........",
};
inline constexpr const char* kDefault10x15[10] = {
    "++++++...++++++", "+++++.....+++++", "+++++.+.+.+++++", "++++.......++++",
    "+++....+....+++", "+++.........+++", "+++.........+++", "+++.+.....+.+++",
    "+++++.....+++++", "+++++..+..+++++",
};
inline constexpr const char* kDefault12x20[12] = {
    "++++++++++++++++++++", "....................", "....................",
    "....................", "........+++.........", "..........+.........",
    "..........+.........", ".........+..........", ".........+..........",
    ".........+++........", "....................", "....................",
};

// The boards in menu order. The board menu, the message-line label, the
// solution file names, the hole tables and the tests all follow this table.
inline constexpr BoardSpec kBoards[] = {
    // key label   menu     file         rm  cm  fF sSize brdMax brdStep labelX holes   picture grid   start
    {'3', "3X20", "3x20", "3X20.SOL", 3, 20, 12, 28, 32, 5, 304, kNoHoles, {8, 2, 20, 10}, false},
    {'4', "4X15", "4x15", "4X15.SOL", 4, 15, 12, 37, 42, 6, 304, kNoHoles, {8, 3, 15, 64}, false},
    {'5', "5X12", "5x12", "5X12.SOL", 5, 12, 12, 47, 53, 7, 304, kNoHoles, {7, 4, 13, 33}, false},
    {'6', "6X10", "6x10", "6X10.SOL", 6, 10, 12, 57, 64, 8, 304, kNoHoles, {6, 5, 13, 21}, true},
    {'7', "8X8", "8x8", "8X8.SOL", 8, 8, 12, 43, 48, 6, 308, kDefault8x8, {4, 6, 30, 21}, false},
    {'8', "10X15", "10X15", "10X15.SOL", 10, 15, 12, 35, 38, 6, 300, kDefault10x15, {4, 3, 7, 64}, false},
    {'9', "12X20", "12X20", "12X20.SOL", 12, 20, 35, 28, 32, 5, 300, kDefault12x20, {3, 2, 28, 100}, false},
};
inline constexpr int kBoardCount = static_cast<int>(sizeof kBoards / sizeof kBoards[0]);

// The hole tables hold the holed boards' holes one after another, in table order.
constexpr int holeTableStart(int boardIndex) {
    int first = 0;
    for (int i = 0; i < boardIndex; ++i) first += kBoards[i].holeCount();
    return first;
}
inline constexpr int kHoleEntries = holeTableStart(kBoardCount);

// The file names of the table, in its order (the design's `sf`).
struct BoardFileNames {
    const char* names[kBoardCount];
    constexpr const char* operator[](int board) const { return names[board]; }
    constexpr const char* const* begin() const { return names; }
    constexpr const char* const* end() const { return names + kBoardCount; }
};
constexpr BoardFileNames boardFileNames() {
    BoardFileNames table{};
    for (int i = 0; i < kBoardCount; ++i) table.names[i] = kBoards[i].fileName;
    return table;
}
inline constexpr BoardFileNames sf = boardFileNames();

// The table row of the current board (by rm and cm), or nullptr.
const BoardSpec* currentBoard();
// True when the current board has holes (false when no row is current).
bool boardHasHoles();
// The row chosen by `key` in the board menu, or nullptr.
const BoardSpec* boardByKey(int key);
// The row of the board the game starts on.
const BoardSpec& startingBoard();
// The row whose label is `name` in any case ("6x10", "12X20"), or nullptr.
const BoardSpec* boardByName(const char* name);
// Sets rm, cm, fF, sSize, brdMax, brdStep, rDsp from a table row.
void applyBoard(const BoardSpec& board);
// The board menu's prompt, made from the table.
const char* boardMenuText();
// The boards' names as the tool commands take them, in table order and
// lower case ("3x20 4x15 ... 12x20"); with `pentominoesOnly` the boards of
// the pentomino set alone.
std::string boardNamesForUsage(bool pentominoesOnly);

// True when rm and cm lie inside the grid (they only ever come from the table).
bool boardFitsGrid();
// A fresh board's state: every square '.', the fresh piece states, no
// active piece, an empty list, no moves, the search stopped.
void startNewBoard();
// The frame every Holes call but capture leaves: row ends '-', the guard
// rows and column '+', and the current board's holes.
void stampBoardFrame();
// Reads the current holed board's holes from the grid, in reading order,
// into its range of the hole tables (extra '+' squares are not stored).
void captureHoles();
// Writes `code` into the grid at hole-table entry `entry` (0 to kHoleEntries - 1).
void stampHole(int entry, unsigned char code);

// The hole tables: kHoleEntries entries, each holed board's range in table order.
int holeRow(int entry);
int holeCol(int entry);
void setHole(int entry, int row, int col);
// First entry and entry count of the current board's range (count 0 on a plain board).
int holeRangeStart();
int holeRangeCount();
void resetHoleTables();   // back to the default layouts

} // namespace vexlor
