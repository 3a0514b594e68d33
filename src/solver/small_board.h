// The fit test on boards of at most 64 squares with the pentominoes (all but
// 10 x 15): the empty squares as one 64-bit word, bit r * cm + c, so that
// every trial of a Validfy call is judged at once and only the anchors that
// fit on empty squares get an island test of their own. Shared by Validfy
// and by the search, which runs these scans inline for the calls it vouches
// for (searchSmallFit), saving a call and the generic checks per fit test.
#pragma once

#include <cstdint>

#include "core/state.h"
#include "solver/fit.h"

namespace vexlor {
namespace small_board {

struct SmallShapeAnchors;

struct SmallShape {
    bool usable = false;      // a pentomino shape (five cells)
    bool hasBar = false;
    // Bit a of `empty` turned right by turn[i] tells whether cell i of the
    // piece anchored at a is empty (for anchors where that cell is a board
    // square); cells 1 and 2 are the bar.
    uint8_t turn[5] = {};
    int16_t flat[5] = {};     // the cells as grid offsets
    int stopRow = 0;          // scanStopRow of the shape (see smallBoardScan)
    int8_t rot = 0;           // its orientation and whether it is a mirror letter,
    bool mirror = false;      // for scanStartRow
    uint64_t onBoard = 0;     // anchors whose every cell is a board square
    uint64_t barsOnBoard = 0; // anchors whose bar cells are board squares
    uint64_t reachesOut = 0;  // anchors with a cell outside the snapshot area
    uint64_t pieceBits = 0;   // the cells at anchor a: pieceBits << (a + lowestBit)
    int lowestBit = 0;
    const SmallShapeAnchors* anchors = nullptr;  // its per-anchor tables
};

// The per-anchor tables of a shape, read only for rejected trials.
struct SmallShapeAnchors {
    // The grid indexes of the cells outside the snapshot area (one to four:
    // the anchor is a board square), padded by repeating the first.
    int16_t outside[64][4] = {};
    uint64_t squaresCovered[64] = {};     // the board squares among the cells
    // For anchors where the piece lies on the board: its squares, and the
    // squares next to it.
    uint64_t piece[64] = {};
    uint64_t around[64] = {};
};

struct SmallBoard {
    int rows = -1, cols = -1;
    bool applies = false;     // pentominoes on at most 64 squares
    uint64_t notFirstCol = 0, notLastCol = 0;
    int16_t anchorFlat[64] = {};  // grid index of each bit
    uint64_t below[65] = {};      // the bits below bit i
    SmallShape shapes[24][4];
    SmallShapeAnchors anchors[24][4];
    // One board known to have only regions of multiples of five, per number
    // of pieces still to place: the search path holds one board per level.
    uint64_t cleanBoard[13] = {};
    bool cleanKnown[13] = {};
};

// The snapshot's board as a word, read once per snapshot: while pastlast is
// 1 the board area of the grid is the snapshot's (rejected trials restore
// it, and callers change only the piece and orientation between calls).
struct SmallSnapshot {
    bool known = false;
    bool ordinary = false;  // see readSmallBoard
    uint64_t empty = 0;
    int dots = 0;
};

// The grid as the search left it: what the last small-board Validfy knew of
// the board, and the cells where the grid's board area has since moved away
// from the snapshot (the piece a call drew, the piece the search took off;
// each is followed by a new snapshot before a third can come). While the
// search vouches that nothing else touched the grid, a snapshot is not
// copied at all: LnG is left behind (FitCache::snapshotBehind) and brought
// up to date by settleSnapshot before anything can look at it, as the board
// area with these changes undone.
struct SearchGrid {
    bool valid = false;
    uint64_t empty = 0;
    struct Change {
        int16_t anchor;          // grid index
        const int16_t* cells;    // the five offsets of a SmallShape
        unsigned char before;    // what the five cells held before the change
    };
    Change changes[2];
    int changeCount = 0;
};

// Everything the fit test keeps between Validfy calls besides the shared
// game state (see the map at the head of fit.cpp). resetFitCache forgets it
// all; resetWholeGame calls it with the rest of the game's state.
struct FitCache {
    SmallBoard tables;             // the current board's word tables, rebuilt when rm or cm change
    SmallSnapshot snapshot;        // the board as a word since the last snapshot
    SearchGrid searchGrid;         // the grid as the search left it
    bool snapshotBehind = false;   // LnG not yet brought up to the snapshot (settleSnapshot)
    bool searchVouches = false;    // set by searchKeptGrid for the next Validfy call only
};
extern FitCache fitCache;

constexpr int kPentominoCodes = 24;  // 'A'..'X'

// The small-board scan counts bits and shifts by the board width all the
// time. The baseline x86-64 instruction set has no population count and
// shifts by a register only through CL, so on x86-64 Linux Validfy is built
// three times (x86-64-v3 for its BMI2 shifts, v2 for popcount, the baseline)
// and the loader picks the best one the processor can run.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__) && !defined(__POPCNT__)
#define SMALL_SCAN_VERSIONS __attribute__((target_clones("arch=x86-64-v3", "arch=x86-64-v2", "default")))
#else
#define SMALL_SCAN_VERSIONS
#endif
#define SMALL_SCAN_PART __attribute__((always_inline)) inline

// Validfy's two row rules, written once for both ways of its scan.
//
// The start-row shortcuts: in these orientations a piece reaches above its
// anchor, so no fit lies in the rows skipped. A pentomino in Rot 4 starts a
// row later from rows 0 and 1; a base letter in Rot 3 and a mirror letter
// in Rot 1 start at row 1 instead of row 0.
SMALL_SCAN_PART int scanStartRow(int row, int rot, bool pentominoes, bool mirror) {
    if (pentominoes && row < 2 && rot == 4) ++row;
    if (row == 0 && rot == 3 && !mirror) row = 1;
    if (row == 0 && rot == 1 && mirror) row = 1;
    return row;
}

// The end-of-board return of a pentomino's scan: the row at which it gives
// up, since these orientations reach two rows (Rot 2), respectively one row,
// below the anchor; `rows` when there is none before the board's end.
inline int scanStopRow(int rows, unsigned char letter, int rot, bool mirror) {
    if (rot == 2) return rows - 2;
    if (rot != 4 && letter != 'B' && ((!mirror && rot == 1) || (mirror && rot == 3))) return rows - 1;
    return rows;
}

SMALL_SCAN_PART int popcount(uint64_t bits) { return __builtin_popcountll(bits); }
inline int lowestBitIndex(uint64_t bits) { return __builtin_ctzll(bits); }
inline int highestBitIndex(uint64_t bits) { return 63 - __builtin_clzll(bits); }
inline uint64_t bitsBelow(int index) { return index >= 64 ? ~0ull : (index <= 0 ? 0 : (1ull << index) - 1); }
// Written so that the compiler makes it one rotate instruction.
inline uint64_t turnRight(uint64_t bits, unsigned by) { return (bits >> (by & 63)) | (bits << (-by & 63)); }


// Sets up the tables for the current board (rm, cm, fF).
void buildSmallBoard();
// A fit found: shown and held at Crawl speed; the next call snapshots.
void finishFit();

inline unsigned char* grid() { return findAt(0); }


// The board width the word arithmetic shifts by, and its column masks.
struct Geometry {
    int cols;
    uint64_t notFirstCol, notLastCol;
};

SMALL_SCAN_PART Geometry geometry() { return {fitCache.tables.cols, fitCache.tables.notFirstCol, fitCache.tables.notLastCol}; }

// The squares next to `bits` (and maybe bits past the last square).
SMALL_SCAN_PART uint64_t neighbours(uint64_t bits, const Geometry& geo) {
    return ((bits << 1) & geo.notFirstCol) | ((bits >> 1) & geo.notLastCol) | (bits << geo.cols) |
           (bits >> geo.cols);
}

// A step of a flood through `within` (part lies inside it): each square of
// `part` reaches to the right end of its run of `within` in one addition (a
// carry runs up through set bits; the last column is kept out of it so that
// it never runs on into the next row), then one square left, up and down.
// `withinNotLast` is `within` without the last column.
SMALL_SCAN_PART uint64_t grow(uint64_t part, uint64_t within, uint64_t withinNotLast, const Geometry& geo) {
    const uint64_t rightward = ((withinNotLast + (part & geo.notLastCol)) ^ withinNotLast) & within;
    const uint64_t runs = part | rightward;
    return (runs | ((runs >> 1) & geo.notLastCol) | (runs << geo.cols) | (runs >> geo.cols)) & within;
}

SMALL_SCAN_PART bool smallRegionsAllFives(uint64_t empty, const Geometry& geo) {
    while (empty != 0) {
        uint64_t region = empty & (0 - empty);
        const uint64_t emptyNotLast = empty & geo.notLastCol;
        for (;;) {
            const uint64_t next = grow(region, empty, emptyNotLast, geo);
            if (next == region) break;
            region = next;
        }
        if (popcount(region) % 5 != 0) return false;
        empty &= ~region;
    }
    return true;
}

SMALL_SCAN_PART bool smallBaseClean(uint64_t empty, int dots, const Geometry& geo) {
    const int level = dots / 5;
    if (fitCache.tables.cleanKnown[level] && fitCache.tables.cleanBoard[level] == empty) return true;
    if (!smallRegionsAllFives(empty, geo)) return false;
    fitCache.tables.cleanKnown[level] = true;
    fitCache.tables.cleanBoard[level] = empty;
    return true;
}

// The island verdict for a piece on a board whose regions all were
// multiples of five (see regionsNextToPieceOk); `seeds` are the squares of
// `rest` next to the piece. A region of one or two squares can only be a new
// part, so such a part is found for the whole board at once. Otherwise the
// parts next to the piece are filled one by one, and as soon as one part
// holds every seed not yet counted it is the last, and its size follows from
// the others.
SMALL_SCAN_PART bool smallRegionsNextToPieceOk(uint64_t rest, uint64_t seeds, const Geometry& geo) {
    const uint64_t left = (rest << 1) & geo.notFirstCol, right = (rest >> 1) & geo.notLastCol;
    const uint64_t above = rest << geo.cols, below = rest >> geo.cols;
    const uint64_t sideways = left | right, upDown = above | below;
    const uint64_t twoOrMore = (left & right) | (above & below) | (sideways & upDown);
    const uint64_t oneOrNone = rest & ~twoOrMore;
    // No neighbour at all, or one neighbour that has only this one.
    if ((oneOrNone & ~(sideways | upDown)) != 0 || (oneOrNone & neighbours(oneOrNone, geo)) != 0) return false;

    const uint64_t restNotLast = rest & geo.notLastCol;
    while (seeds != 0) {
        uint64_t part = seeds & (0 - seeds);
        for (;;) {
            const uint64_t next = grow(part, rest, restNotLast, geo);
            if ((seeds & ~next) == 0) return true;
            if (next == part) break;
            part = next;
        }
        if (popcount(part) % 5 != 0) return false;
        seeds &= ~part;
    }
    return true;
}

// The trials of one small-board Validfy call, from (row, col) on: see
// smallBoardScan.
SMALL_SCAN_PART int smallBoardTrials(const SmallShape& shape, uint64_t empty, int dots, int row, int col,
                                     bool outsideLetters = true) {
    const Geometry geo = geometry();
    const int cols = geo.cols, rows = fitCache.tables.rows;
    if (col == cols) {
        ++row;
        col = 0;
    }
    if (row >= rows || row == shape.stopRow) {
        Rf = static_cast<int16_t>(row);
        Cf = static_cast<int16_t>(col);
        return 1;
    }
    const int endRow = row < shape.stopRow ? shape.stopRow : rows;
    const uint64_t range = ~fitCache.tables.below[row * cols + col] & fitCache.tables.below[endRow * cols];

    // The trials DrawMan draws (the rest it refuses), and those among them
    // that cover five empty squares.
    const uint64_t bar = turnRight(empty, shape.turn[1]) & turnRight(empty, shape.turn[2]);
    const uint64_t rest = turnRight(empty, shape.turn[3]) & turnRight(empty, shape.turn[4]);
    uint64_t drawn = empty & range;
    if (inAuto == 1 && shape.hasBar) drawn &= shape.barsOnBoard & bar;
    const uint64_t fitting = drawn & shape.onBoard & bar & rest;
    const SmallShapeAnchors& cellsOf = *shape.anchors;

    int fit = -1;
    if (fitting != 0) {
        if (inAuto == 0) {
            fit = lowestBitIndex(fitting);
        } else if (smallBaseClean(empty, dots, geo)) {
            for (uint64_t candidates = fitting; candidates != 0; candidates &= candidates - 1) {
                const int anchor = lowestBitIndex(candidates);
                const uint64_t after = empty & ~cellsOf.piece[anchor];
                if (smallRegionsNextToPieceOk(after, cellsOf.around[anchor] & after, geo)) {
                    fit = anchor;
                    const int level = (dots - 5) / 5;
                    fitCache.tables.cleanKnown[level] = true;
                    fitCache.tables.cleanBoard[level] = after;
                    break;
                }
            }
        }
    }

    // Everything before the fit (or up to the end) was tried and rejected.
    const uint64_t tried = fit >= 0 ? range & fitCache.tables.below[fit + 1] : range;
    const uint64_t rejected = fit >= 0 ? drawn & fitCache.tables.below[fit] : drawn;
    fitTestCount += static_cast<uint64_t>(popcount(empty & tried));
    unsigned char* g = grid();
    const unsigned char letter = Man;
    // A rejected trial leaves its letter in the cells it drew outside the
    // snapshot area (a kept quirk of the original design). Nothing but a
    // look at the grid reads those cells, so a search without a player skips
    // them: about a tenth of its time.
    const uint64_t out = outsideLetters ? rejected & shape.reachesOut : 0;
    for (uint64_t more = out; more != 0; more &= more - 1) {
        const int16_t* cells = cellsOf.outside[lowestBitIndex(more)];
        g[cells[0]] = letter;
        g[cells[1]] = letter;
        g[cells[2]] = letter;
        g[cells[3]] = letter;
    }

    if (fit >= 0) {
        Rf = static_cast<int16_t>(fit / cols);
        Cf = static_cast<int16_t>(fit % cols);
        const int16_t anchorFlat = fitCache.tables.anchorFlat[fit];
        unsigned char* at = g + anchorFlat;
        const int16_t* flat = shape.flat;
        const int c0 = flat[0], c1 = flat[1], c2 = flat[2], c3 = flat[3], c4 = flat[4];
        at[c0] = at[c1] = at[c2] = at[c3] = at[c4] = letter;
        dotTot = static_cast<int16_t>(dots - 5);
        fitCache.searchGrid.valid = true;
        fitCache.searchGrid.empty = empty & ~cellsOf.piece[fit];
        fitCache.searchGrid.changes[0] = {anchorFlat, shape.flat, kEmpty};
        fitCache.searchGrid.changeCount = 1;
        return 0;
    }
    if (rejected != 0) {
        // dotTot is the overlap count of the last trial drawn.
        const int last = highestBitIndex(rejected);
        dotTot = static_cast<int16_t>(dots - popcount(cellsOf.squaresCovered[last] & empty));
    }
    Rf = static_cast<int16_t>(endRow);
    Cf = 0;
    return 1;
}

// The shape of the call for the current piece (Man, Rot) and the row its
// scan starts in (scanStartRow). Null when the word scan does not serve the
// call: not a pentomino orientation, or a start off the board.
SMALL_SCAN_PART const SmallShape* smallCallShape(int startRow, int startCol, int* row) {
    const unsigned code = static_cast<unsigned>(Man - 'A');
    const unsigned rotIndex = static_cast<unsigned>(Rot - 1);
    if (code >= static_cast<unsigned>(kPentominoCodes) || rotIndex > 3) return nullptr;
    const SmallShape& shape = fitCache.tables.shapes[code][rotIndex];
    if (!shape.usable) return nullptr;  // also when the board is not a small one
    const int r = scanStartRow(startRow, shape.rot, true, shape.mirror);
    if (static_cast<unsigned>(r) > static_cast<unsigned>(fitCache.tables.rows) ||
        static_cast<unsigned>(startCol + 1) > static_cast<unsigned>(fitCache.tables.cols))
        return nullptr;
    *row = r;
    return &shape;
}

// True when the tables serve the current board and set, so that the search
// may use searchSmallFit and smallTakeOff for the rest of an Auto call (the
// board and the set do not change during one).
inline bool smallRouteServes() { return fitCache.tables.applies && fitCache.tables.rows == rm && fitCache.tables.cols == cm && fF == 12; }

// Validfy for a call the search vouches for (see searchKeptGrid), done here
// inline when the word scan serves it, with the same results and effects
// (but the letters outside the snapshot area only with outsideLetters).
// Returns -1, having changed nothing, when Validfy must run instead.
SMALL_SCAN_PART int searchSmallFit(int startRow, int startCol, bool outsideLetters) {
    if (gF != kSignalNone) return -1;
    int row;
    const SmallShape* shape = smallCallShape(startRow, startCol, &row);
    if (shape == nullptr) return -1;
    if (pastlast == 0) {
        // A snapshot is due: the search's own word of the grid stands for it.
        if (!fitCache.searchGrid.valid) return -1;
        const int dots = popcount(fitCache.searchGrid.empty);
        if (dots % 5 != 0) return -1;
        fitCache.snapshot.known = true;
        fitCache.snapshot.ordinary = true;
        fitCache.snapshot.empty = fitCache.searchGrid.empty;
        fitCache.snapshot.dots = dots;
        fitCache.snapshotBehind = true;  // LnG should now be the board area as it is
    } else if (!fitCache.snapshot.known || !fitCache.snapshot.ordinary) {
        return -1;
    }
    pastlast = 1;
    // The board area is the snapshot's until a fit is drawn.
    fitCache.searchGrid.valid = true;
    fitCache.searchGrid.empty = fitCache.snapshot.empty;
    fitCache.searchGrid.changeCount = 0;
    const int result = smallBoardTrials(*shape, fitCache.snapshot.empty, fitCache.snapshot.dots, row, startCol + 1, outsideLetters);
    if (result == 0) finishFit();
    return result;
}

// searchTakeOff's usual case, a piece the last snapshot knows, on a board
// the tables serve: erase its five cells as DrawMan(letter, row, col, rot,
// '.') does, and note the change. False, having changed nothing, otherwise.
SMALL_SCAN_PART bool smallTakeOff(unsigned char letter, int rot, int row, int col) {
    const unsigned code = static_cast<unsigned>(letter - 'A');
    if (!fitCache.searchGrid.valid || fitCache.searchGrid.changeCount >= 2 || code >= static_cast<unsigned>(kPentominoCodes) ||
        static_cast<unsigned>(rot - 1) > 3 || static_cast<unsigned>(row) >= static_cast<unsigned>(fitCache.tables.rows) ||
        static_cast<unsigned>(col) >= static_cast<unsigned>(fitCache.tables.cols))
        return false;
    const SmallShape& shape = fitCache.tables.shapes[code][rot - 1];
    const int anchor = row * fitCache.tables.cols + col;
    if (!shape.usable || ((shape.onBoard >> anchor) & 1) == 0 || (fitCache.searchGrid.empty & shape.anchors->piece[anchor]) != 0)
        return false;
    const int16_t anchorFlat = fitCache.tables.anchorFlat[anchor];
    unsigned char* at = grid() + anchorFlat;
    const int16_t* flat = shape.flat;
    const int c0 = flat[0], c1 = flat[1], c2 = flat[2], c3 = flat[3], c4 = flat[4];
    at[c0] = at[c1] = at[c2] = at[c3] = at[c4] = kEmpty;
    fitCache.searchGrid.empty |= shape.anchors->piece[anchor];
    fitCache.searchGrid.changes[fitCache.searchGrid.changeCount++] = {anchorFlat, shape.flat, letter};
    return true;
}

} // namespace small_board
} // namespace vexlor
