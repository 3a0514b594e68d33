// An exact-cover layout: the free squares of a board, the placements of the
// current piece set on them, the rectangle maps that keep them, and the
// quick reasons a layout cannot be filled. Read from the game state once;
// the engines work on the copy and never touch the game's grid or screen.
#pragma once

#include <string>
#include <vector>

namespace vexlor {

constexpr int kCoverMaxRows = 12;
constexpr int kCoverMaxCols = 20;

struct CoverLayout {
    int rows = 0, cols = 0;
    int pieceCount = 0;   // 12 pentominoes or 35 hexominoes
    int pieceSize = 0;    // 5 or 6
    bool free[kCoverMaxRows][kCoverMaxCols] = {};
};

// The current board (rm, cm, fF) with every square of `find` that is not a
// hole free.
CoverLayout currentCoverLayout();

// One piece lying on the layout: piece number (0 = 'A') and its squares.
struct CoverPlacement {
    int piece = 0;
    int count = 0;
    int row[6] = {}, col[6] = {};
};

// Every distinct orientation of every piece of the current set (fF must be
// the layout's pieceCount) at every place where all its squares are free,
// in piece order.
std::vector<CoverPlacement> coverPlacements(const CoverLayout& layout);

// The eight maps of a rectangle's cells; the last four exist only on a
// square board.
enum class BoardSymmetry {
    identity,
    mirrorLeftRight,
    mirrorUpDown,
    halfTurn,
    transpose,          // (r, c) -> (c, r)
    antiTranspose,      // (r, c) -> (cm-1-c, rm-1-r)
    quarterTurnRight,   // clockwise
    quarterTurnLeft,
};
bool isSquareOnly(BoardSymmetry symmetry);
// Where `symmetry` carries cell (r, c) of a rows x cols board.
void carryCell(BoardSymmetry symmetry, int rows, int cols, int r, int c, int* toRow, int* toCol);
// The maps of the layout's rectangle that carry its free squares onto
// themselves, identity first.
std::vector<BoardSymmetry> layoutSymmetries(const CoverLayout& layout);

// Why no solution can exist, found without searching: the free squares are
// not pieceCount x pieceSize, a connected region is no whole number of
// pieces, or (hexominoes) the checkerboard colours cannot be balanced.
// Empty when none of these applies.
std::string coverObstacle(const CoverLayout& layout);

} // namespace vexlor
