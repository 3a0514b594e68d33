// The fit test: Validfy with its overlap count (OLapChk), island test
// (Islands, R1), grid snapshot (TransferA, core/grid.h) and placement-list append
// (Progress), and the board soundness test. Owns the island search state
// (isSrch, is_PP, is_P, islCt, uF, dF), the fit-test counter and the fit
// test's cache (FitCache, small_board.h).
//
// A map of the fast path. The plain rules: Validfy scans the board squares
// after (R, C) in reading order (from scanStartRow, giving up at scanStopRow,
// each row ending at column cm), draws the piece at each empty one with
// DrawMan, recounts the board (OLapChk), floods every region (Islands) and
// undoes a rejected trial from the snapshot LnG. Every way below gives the
// same trials (fitTestCount), verdicts, Rf, Cf, dotTot, pastlast and bytes
// of the whole cell space; FitTest.SameTrialsVerdictsAndGridAsThePlainAlgorithm
// (tests/solver/fit_test.cpp) checks them against a plain reading on random
// boards, and SearchTest.UninterruptedInterruptedAndRedrawnSearchesAgree
// (tests/solver/search_test.cpp) the search's own route against Validfy's.
//
//   Manual's first fit, Jostrel's landing ---------------> Validfy
//   Auto -> fitFrom: its first call of an Auto call ------> Validfy
//                    later calls, while smallRoute -------> searchSmallFit (small_board.h, inline)
//                    later calls, otherwise --------------> searchKeptGrid, Validfy
//   Auto -> takeOff -> smallTakeOff, else searchTakeOff (the piece erased, noted)
//   Validfy -> smallBoardScan (pentominoes, <= 64 squares, ordinary grid)
//                -> readSmallBoard, or the search's word -> smallBoardTrials: the word scan
//           -> byteScan (anything else): quickTrial per anchor, plainTrial for the rest
//
// Invariants:
// - While pastlast is 1 the board area of find is the snapshot's: rejected
//   trials restore it and callers change only Man and Rot between calls.
//   fitCache.snapshot.empty, once known, is its empty squares.
// - fitCache.snapshotBehind: LnG still lags behind the snapshot; it is the
//   board area of find with fitCache.searchGrid's changes undone, which
//   settleSnapshot writes. Everything that reads LnG settles it first:
//   byteScan, finishFit's Crawl redraw, the search's redraw and its return,
//   searchTakeOff's general case.
// - fitCache.searchGrid.valid: its word is the board as the search left it,
//   on a grid with its frame whole (the search starts on a re-stamped board
//   and nothing but its own steps touches the grid while it runs).
// - fitCache.searchVouches holds only from searchKeptGrid to the next call.
// - fitCache.tables describe the board (rm, cm) they were built for.
// resetFitCache forgets all of it (resetWholeGame calls it).
#include "solver/fit.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/grid.h"
#include "core/pieces.h"
#include "core/state.h"
#include "platform/timer.h"
#include "screen/render.h"
#include "solver/search.h"
#include "solver/small_board.h"

namespace vexlor {

uint64_t fitTestCount = 0;

using namespace small_board;

namespace {

// Every flat index the fit test touches lies in the cell space; tables over
// it are indexed by flat + kGuardBefore.
constexpr int kSpan = static_cast<int>(sizeof(CellSpace));
constexpr unsigned char kBoardSquare = 1;   // rows 0..rm-1, columns 0..cm-1
constexpr unsigned char kSnapshotArea = 2;  // rows 0..rm-1, columns 0..cm (TransferA's area)

// Classes of every cell of the current board, rebuilt when the board changes.
struct BoardCells {
    int rows = -1, cols = -1;
    unsigned char cls[kSpan];
};
BoardCells boardCells;

const unsigned char* cellClasses() {
    if (boardCells.rows != rm || boardCells.cols != cm) {
        std::memset(boardCells.cls, 0, sizeof boardCells.cls);
        if (boardShapeUsable()) {
            for (int r = 0; r < rm; ++r)
                for (int c = 0; c <= cm; ++c)
                    boardCells.cls[kGuardBefore + r * kGridCols + c] =
                        static_cast<unsigned char>(kSnapshotArea | (c < cm ? kBoardSquare : 0));
        }
        boardCells.rows = rm;
        boardCells.cols = cm;
    }
    return boardCells.cls + kGuardBefore;
}

int boardDots() {
    int dots = 0;
    for (int r = 0; r < rm; ++r) {
        const unsigned char* row = find[r];
        for (int c = 0; c < cm; ++c) dots += row[c] == kEmpty;
    }
    return dots;
}

// ---------------------------------------------------------------------------
// Region floods for the quick island test. A cell is open when it is an empty
// board square. Each flood labels its cells with the generation of the test
// and its own number, so no mark is ever written into the grid.
uint32_t floodMark[kSpan];
uint32_t floodGeneration = 0;
int16_t floodQueue[kSpan];
constexpr int kDirections[4] = {1, -1, kGridCols, -kGridCols};
constexpr int kMaxFloods = 32;   // labels keep 5 bits for the flood number
static_assert(4 * 6 <= kMaxFloods, "one flood per neighbour of a hexomino at most");

void newFloodGeneration() {
    if (++floodGeneration >= (1u << 26)) {
        std::memset(floodMark, 0, sizeof floodMark);
        floodGeneration = 1;
    }
}
inline uint32_t floodLabel(int flood) { return (floodGeneration << 5) | static_cast<uint32_t>(flood); }
inline bool labelledNow(uint32_t mark) { return (mark >> 5) == floodGeneration; }

inline bool openCell(const unsigned char* g, const unsigned char* cls, int flat) {
    return g[flat] == kEmpty && (cls[flat] & kBoardSquare);
}

// Every empty region of the board holds a multiple of `size` squares.
bool allRegionsMultiples(int size) {
    const unsigned char* g = grid();
    const unsigned char* cls = cellClasses();
    uint32_t* mark = floodMark + kGuardBefore;
    newFloodGeneration();
    const uint32_t label = floodLabel(0);
    for (int r = 0; r < rm; ++r) {
        for (int c = 0; c < cm; ++c) {
            const int start = r * kGridCols + c;
            if (!openCell(g, cls, start) || mark[start] == label) continue;
            int head = 0, tail = 0;
            floodQueue[tail++] = static_cast<int16_t>(start);
            mark[start] = label;
            while (head < tail) {
                const int cell = floodQueue[head++];
                for (int d : kDirections) {
                    const int next = cell + d;
                    if (!openCell(g, cls, next) || mark[next] == label) continue;
                    mark[next] = label;
                    floodQueue[tail++] = static_cast<int16_t>(next);
                }
            }
            if (tail % size != 0) return false;
        }
    }
    return true;
}

// The island verdict for a piece just drawn at `anchor` whose cells were all
// empty board squares, on a board whose regions all were multiples of `size`
// before. Only the region the piece stood in has changed; its parts are the
// regions next to the piece, and their sizes add up to a multiple of `size`.
// So every part but one must be checked, and one part may stay unmeasured:
// each flood gives up past `cap` squares and becomes that part, and any later
// flood that runs into it belongs to it as well. A second flood that outgrows
// the cap without meeting it is followed to its end.
bool regionsNextToPieceOk(int anchor, const PieceShape& shape, int size) {
    constexpr int cap = 12;
    const unsigned char* g = grid();
    const unsigned char* cls = cellClasses();
    uint32_t* mark = floodMark + kGuardBefore;
    newFloodGeneration();
    bool haveBig = false;
    int floods = 0;
    for (int i = 0; i < shape.count; ++i) {
        const int pieceCell = anchor + shape.flat[i];
        for (int d : kDirections) {
            const int seed = pieceCell + d;
            if (!openCell(g, cls, seed) || labelledNow(mark[seed])) continue;
            const int flood = floods++;
            const uint32_t label = floodLabel(flood);
            int head = 0, tail = 0;
            floodQueue[tail++] = static_cast<int16_t>(seed);
            mark[seed] = label;
            bool capped = !haveBig;
            bool joinedBig = false;
            while (head < tail && !joinedBig) {
                const int cell = floodQueue[head++];
                for (int dir : kDirections) {
                    const int next = cell + dir;
                    if (!openCell(g, cls, next)) continue;
                    const uint32_t m = mark[next];
                    if (labelledNow(m)) {
                        // A finished region never borders open unlabelled
                        // squares, so another label here is the unmeasured part.
                        if (m != label) joinedBig = true;
                        continue;
                    }
                    mark[next] = label;
                    floodQueue[tail++] = static_cast<int16_t>(next);
                }
                if (capped && tail > cap) break;
            }
            if (joinedBig || head < tail) {
                haveBig = true;
                continue;
            }
            if (tail % size != 0) return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// The plain island fill, cell by cell as R1 describes. Only board squares are
// filled, so a frame left with an empty cell can never lead the fill out of
// the grid. Seeds that find the stack full are recovered by a rescan, which
// keeps the count exact.
bool seedStackOverflowed = false;

bool plainOpen(const unsigned char* cell) {
    const long flat = cell - findAt(0);
    return flat >= -kGuardBefore && flat < kSpan - kGuardBefore && *cell == kEmpty &&
           (cellClasses()[flat] & kBoardSquare);
}

void pushSeed(unsigned char* cell) {
    if (is_PP >= isSrch + kIslandStackSize - 1) {
        seedStackOverflowed = true;
        return;
    }
    *++is_PP = cell;
}

// After the stack ran over: an empty square next to a filled one still
// belongs to the region being counted.
unsigned char* unfilledNeighbourOfRegion() {
    for (int r = 0; r < rm; ++r)
        for (int c = 0; c < cm; ++c) {
            unsigned char* cell = findAt(r, c);
            if (!plainOpen(cell)) continue;
            for (int d : kDirections)
                if (cell[d] == kFillMark) return cell;
        }
    return nullptr;
}

void fillRegionFrom(unsigned char* start) {
    islCt = 0;
    isSrch[0] = nullptr;
    is_PP = isSrch;
    seedStackOverflowed = false;
    is_P = start + 1;
    for (;;) {
        unsigned char* runStart = is_P;
        dF = 0;
        uF = 0;
        while (plainOpen(is_P)) {
            R1(is_P);
            ++is_P;
        }
        is_P = runStart - 1;
        dF = 0;
        uF = 0;
        while (plainOpen(is_P)) {
            R1(is_P);
            --is_P;
        }
        is_P = *is_PP;
        if (is_PP > isSrch) --is_PP;
        if (is_P != nullptr) continue;
        if (!seedStackOverflowed) break;
        seedStackOverflowed = false;
        unsigned char* missed = unfilledNeighbourOfRegion();
        if (missed == nullptr) break;
        is_P = missed;
    }
}

// ---------------------------------------------------------------------------
// Validfy's trials.

enum class Trial { Refused, Rejected, Fits };

// The plain trial: DrawMan, the overlap count, the island test.
Trial plainTrial() {
    ++fitTestCount;
    if (DrawMan(Man, Rf, Cf, Rot, Man) != 0) return Trial::Refused;
    if (OLapChk() != 0) return Trial::Rejected;
    if (Islands() != 0) return Trial::Rejected;
    return Trial::Fits;
}

// What one Validfy call learns about the grid before its trials, found at
// the first trial that needs it (the grid's board area is the same for every
// trial of the call: rejected trials leave it as it was).
struct TrialBase {
    int size = 5;
    int dots = -1;          // empty board squares before the trial; -1 not yet counted
    int regionsClean = -1;  // 1 every region a multiple of size, 0 not, -1 not yet known
};

// The quick trial, with the plain trial's verdict and grid. The overlap
// count after drawing is the empty squares before it less the piece cells
// that were empty board squares, so it is computed from the piece's cells
// alone; a rejected trial then leaves what the plain undo would leave: the
// board area as it was, and the letter in the piece's cells outside it. When
// every cell was an empty board square, the island test needs only the
// regions next to the piece (regionsNextToPieceOk) or, if some region was
// already no multiple of the piece size, rejects every such trial. Anything
// else (a piece covering other cells whose count still came out even) is
// left to the plain trial.
Trial quickTrial(const PieceShape& shape, TrialBase& base) {
    ++fitTestCount;
    unsigned char* g = grid();
    const int anchor = Rf * kGridCols + Cf;
    unsigned char* at = g + anchor;
    if (inAuto == 1 && shape.hasBar && (at[shape.flat[1]] != kEmpty || at[shape.flat[2]] != kEmpty))
        return Trial::Refused;

    const unsigned char* cls = cellClasses();
    if (base.dots < 0) base.dots = boardDots();
    int emptyCovered = 0;
    for (int i = 0; i < shape.count; ++i) {
        const int cell = anchor + shape.flat[i];
        emptyCovered += g[cell] == kEmpty && (cls[cell] & kBoardSquare);
    }
    gF = kSignalNone;
    dotTot = static_cast<int16_t>(base.dots - emptyCovered);
    if (dotTot % base.size != 0) {
        for (int i = 0; i < shape.count; ++i) {
            const int cell = anchor + shape.flat[i];
            if (!(cls[cell] & kSnapshotArea)) g[cell] = Man;
        }
        return Trial::Rejected;
    }

    if (inAuto == 0 || emptyCovered != shape.count || emptyCovered != base.size) {
        for (int i = 0; i < shape.count; ++i) at[shape.flat[i]] = Man;
        if (inAuto == 0) return Trial::Fits;
        return Islands() != 0 ? Trial::Rejected : Trial::Fits;
    }

    if (base.regionsClean < 0) base.regionsClean = allRegionsMultiples(base.size) ? 1 : 0;
    if (base.regionsClean == 0) return Trial::Rejected;
    for (int i = 0; i < shape.count; ++i) at[shape.flat[i]] = Man;
    if (regionsNextToPieceOk(anchor, shape, base.size)) return Trial::Fits;
    for (int i = 0; i < shape.count; ++i) at[shape.flat[i]] = kEmpty;
    return Trial::Rejected;
}

} // namespace

namespace small_board {

FitCache fitCache;

void buildSmallBoard() {
    SmallBoard& tables = fitCache.tables;
    tables = SmallBoard{};
    fitCache.snapshot.known = false;
    fitCache.searchGrid.valid = false;
    tables.rows = rm;
    tables.cols = cm;
    tables.applies = fF == 12 && boardShapeUsable() && rm * cm <= 64;
    if (!tables.applies) return;
    const unsigned char* cls = cellClasses();
    const int squares = rm * cm;
    for (int i = 0; i <= 64; ++i) tables.below[i] = bitsBelow(i);
    for (int i = 0; i < squares; ++i) {
        tables.anchorFlat[i] = static_cast<int16_t>((i / cm) * kGridCols + i % cm);
        if (i % cm != 0) tables.notFirstCol |= 1ull << i;
        if (i % cm != cm - 1) tables.notLastCol |= 1ull << i;
    }
    for (int code = 0; code < kPentominoCodes; ++code) {
        const unsigned char letter = static_cast<unsigned char>('A' + code);
        const bool mirror = isMirrorLetter(letter);
        for (int rot = 1; rot <= 4; ++rot) {
            const PieceShape& piece = pieceShape(letter, rot);
            SmallShape& shape = tables.shapes[code][rot - 1];
            SmallShapeAnchors& cellsOf = tables.anchors[code][rot - 1];
            if (piece.count != 5) continue;
            shape.anchors = &cellsOf;
            shape.rot = static_cast<int8_t>(rot);
            shape.mirror = mirror;
            shape.usable = true;
            shape.hasBar = piece.hasBar;
            shape.stopRow = scanStopRow(rm, letter, rot, mirror);
            for (int i = 0; i < 5; ++i) {
                const int bit = piece.row[i] * cm + piece.col[i];
                shape.turn[i] = static_cast<uint8_t>(bit & 63);
                shape.flat[i] = piece.flat[i];
                shape.lowestBit = bit < shape.lowestBit ? bit : shape.lowestBit;
            }
            // A shape spread over more than 64 bits never lies on the board.
            for (int i = 0; i < 5; ++i) {
                const int spread = piece.row[i] * cm + piece.col[i] - shape.lowestBit;
                if (spread < 64) shape.pieceBits |= 1ull << spread;
            }
            for (int a = 0; a < squares; ++a) {
                const int r = a / cm, c = a % cm;
                bool all = true, bars = true, out = false;
                int outside = 0;
                for (int i = 0; i < 5; ++i) {
                    const int rr = r + piece.row[i], cc = c + piece.col[i];
                    const bool square = rr >= 0 && rr < rm && cc >= 0 && cc < cm;
                    all = all && square;
                    if (i >= 1 && i <= 2 && piece.hasBar) bars = bars && square;
                    // Counted as the overlap count sees it: by flat index, so a
                    // cell left of column 0 is a cell of the row above.
                    const int flat = r * kGridCols + c + piece.flat[i];
                    if (cls[flat] & kBoardSquare)
                        cellsOf.squaresCovered[a] |= 1ull << ((flat / kGridCols) * cm + flat % kGridCols);
                    if (!(cls[flat] & kSnapshotArea)) {
                        cellsOf.outside[a][outside++] = static_cast<int16_t>(flat);
                        out = true;
                    }
                }
                for (int k = outside; k > 0 && k < 4; ++k) cellsOf.outside[a][k] = cellsOf.outside[a][0];
                if (all) {
                    shape.onBoard |= 1ull << a;
                    const uint64_t bits = shape.pieceBits << (a + shape.lowestBit);
                    const uint64_t next = ((bits << 1) & tables.notFirstCol) | ((bits >> 1) & tables.notLastCol) |
                                          (bits << cm) | (bits >> cm);
                    cellsOf.piece[a] = bits;
                    cellsOf.around[a] = next & ~bits & tables.below[squares];
                }
                if (bars) shape.barsOnBoard |= 1ull << a;
                if (out) shape.reachesOut |= 1ull << a;
            }
        }
    }
}

} // namespace small_board

namespace {

// The board as a word of empty squares, or false when the grid is not the
// ordinary kind the word stands for: an end-of-row marker in column cm of
// every board row and nowhere else on it, and no empty cell in the frame
// around the board (the row above, the row below, the column left of it).
// Then every trial whose bar reaches off the board is refused by DrawMan's
// pre-test, since one of its two bar cells lies in that frame.
SMALL_SCAN_PART bool readSmallBoard(uint64_t* empty, bool takeSnapshot) {
    const unsigned char* g = grid();
    uint64_t bits = 0;
    auto masks = [](const unsigned char* p, uint32_t* dots, uint32_t* dashes) {
#if defined(__SSE2__)
        const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
        *dots = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(lo, _mm_set1_epi8(kEmpty)))) |
                static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(hi, _mm_set1_epi8(kEmpty)))) << 16;
        *dashes = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(lo, _mm_set1_epi8(kRowEnd)))) |
                  static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(hi, _mm_set1_epi8(kRowEnd)))) << 16;
#else
        uint32_t d = 0, m = 0;
        for (int i = 0; i < 32; ++i) {
            d |= static_cast<uint32_t>(p[i] == kEmpty) << i;
            m |= static_cast<uint32_t>(p[i] == kRowEnd) << i;
        }
        *dots = d;
        *dashes = m;
#endif
    };
    const uint32_t rowSquares = (1u << cm) - 1;
    const uint32_t marker = 1u << cm;
    const uint32_t leftOfNextRow = 1u << (kGridCols - 1);
    uint32_t dots, dashes;
    masks(g - 22, &dots, &dashes);  // the row above, columns -1 to 20 (and 10 bytes of row 0)
    const bool frameAboveOk = (dots & ((1u << 22) - 1)) == 0;
    if (!frameAboveOk) {
        if (takeSnapshot) TransferA(find, LnG);
        return false;
    }
    const size_t width = static_cast<size_t>(cm) + 1;
    for (int r = 0; r < rm; ++r) {
        // TransferA(find, LnG) on the way, when a snapshot is due.
        if (takeSnapshot) copyRow(LnG[r], find[r], width);
        masks(g + r * kGridCols, &dots, &dashes);
        if ((dashes & (rowSquares | marker)) != marker || (dots & leftOfNextRow)) {
            for (int rest = r + 1; takeSnapshot && rest < rm; ++rest) copyRow(LnG[rest], find[rest], width);
            return false;
        }
        bits |= static_cast<uint64_t>(dots & rowSquares) << (r * cm);
    }
    masks(g + rm * kGridCols, &dots, &dashes);
    if (dots & rowSquares) return false;
    *empty = bits;
    return true;
}

// Validfy's scan on a small board, with the plain scan's trials, verdicts,
// grid, dotTot, Rf and Cf. Starts after (Rf, Cf) once the start-row
// shortcuts are applied. Returns -1 when this way does not apply (the byte
// scan runs instead), else Validfy's result.
//
// The plain scan tries the empty squares in reading order and checks the
// end-of-board returns each time it moves on, which depend on the row
// alone: so it tries every empty square from the start up to the first
// such row, then returns at column 0 of it (or at once, at the square after
// the start, when that square's row is one).
SMALL_SCAN_PART int smallBoardScan(int startRow, int startCol, bool takeSnapshot, bool vouched,
                                   bool* snapshotTaken) {
    if (fitCache.tables.rows != rm || fitCache.tables.cols != cm) buildSmallBoard();
    int row;
    const SmallShape* call = smallCallShape(startRow, startCol, &row);
    if (call == nullptr) return -1;
    const SmallShape& shape = *call;
    if (!fitCache.snapshot.known) {
        fitCache.snapshot.known = true;
        if (takeSnapshot && vouched && fitCache.searchGrid.valid) {
            fitCache.snapshotBehind = true;  // LnG should now be the board area as it is
            fitCache.searchGrid.changeCount = 0;
            fitCache.snapshot.empty = fitCache.searchGrid.empty;
            fitCache.snapshot.ordinary = true;
        } else {
            fitCache.snapshot.ordinary = readSmallBoard(&fitCache.snapshot.empty, takeSnapshot);
            if (takeSnapshot) fitCache.snapshotBehind = false;
        }
        *snapshotTaken = takeSnapshot;
        fitCache.snapshot.dots = popcount(fitCache.snapshot.empty);
        fitCache.snapshot.ordinary = fitCache.snapshot.ordinary && fitCache.snapshot.dots % 5 == 0;
    }
    if (!fitCache.snapshot.ordinary) return -1;
    const uint64_t empty = fitCache.snapshot.empty;
    // The board area is the snapshot's until a fit is drawn.
    fitCache.searchGrid.valid = true;
    fitCache.searchGrid.empty = empty;
    fitCache.searchGrid.changeCount = 0;
    const int dots = fitCache.snapshot.dots;
    const int col = startCol + 1;
    return smallBoardTrials(shape, empty, dots, row, col);
}

} // namespace

namespace small_board {
void finishFit() {
    if (showF == -1 && !unattendedSearch) {
        settleSnapshot();
        Show();
        delay(300);
    }
    pastlast = 0;
}
} // namespace small_board

void Progress(unsigned char manP) {
    // The list holds 36 entries; a caller that would overrun it is refused.
    if (progCt < 0 || progCt > static_cast<int>(sizeof progA) - 3) return;
    progA[progCt] = manP;
    progA[progCt + 1] = static_cast<unsigned char>(Rot & 0xFF);
    progA[progCt + 2] = positionCode(Rf, Cf);
    progCt = static_cast<int16_t>(progCt + 3);
}

int OLapChk() {
    dotTot = static_cast<int16_t>(boardDots());
    const int remainder = dotTot % pieceSize();
    if (remainder != 0 && gF != kSignalQuiet) TransferA(LnG, find);
    gF = kSignalNone;
    return remainder;
}

void R1(unsigned char* Pt) {
    ++islCt;
    *Pt = kFillMark;
    unsigned char* below = Pt + kGridCols;
    if (!plainOpen(below)) {
        dF = 0;
    } else if (dF == 0) {
        pushSeed(below);
        dF = 1;
    }
    unsigned char* above = Pt - kGridCols;
    if (!plainOpen(above)) {
        uF = 0;
    } else if (uF == 0) {
        pushSeed(above);
        uF = 1;
    }
}

int Islands() {
    if (inAuto == 0) return 0;
    const int size = pieceSize();
    for (int r = 0; r < rm; ++r) {
        for (int c = 0; c < cm; ++c) {
            unsigned char* square = findAt(r, c);
            if (*square != kEmpty) continue;
            fillRegionFrom(square);
            if (islCt % size != 0) {
                TransferA(LnG, find);
                return 1;
            }
        }
    }
    TransferA(LnG, find);
    DrawMan(Man, Rf, Cf, Rot, Man);
    return 0;
}

namespace {
int byteScan(int R, int C, bool snapshotDue, bool snapshotTaken);
} // namespace

SMALL_SCAN_VERSIONS int Validfy(int R, int C) {
    const bool snapshotDue = pastlast == 0;
    if (snapshotDue) fitCache.snapshot.known = false;
    pastlast = 1;
    const bool vouched = fitCache.searchVouches;
    fitCache.searchVouches = false;

    bool snapshotTaken = false;
    if (fF == 12 && gF == kSignalNone && Rot >= 1 && Rot <= 4) {
        const int result = smallBoardScan(R, C, snapshotDue, vouched, &snapshotTaken);
        if (result == 1) return 1;
        if (result == 0) {
            finishFit();
            return 0;
        }
    }
    return byteScan(R, C, snapshotDue, snapshotTaken);
}

namespace {
// Validfy on any board, a trial at a time (kept apart so that the small-board
// way above stays a small function).
__attribute__((noinline)) int byteScan(int R, int C, bool snapshotDue, bool snapshotTaken) {
    settleSnapshot();  // the trials here undo from LnG
    fitCache.searchGrid.valid = false;

    const bool pentominoes = fF != 35;
    const bool mirror = isMirrorLetter(Man);
    Rf = static_cast<int16_t>(scanStartRow(R, Rot, pentominoes, mirror));
    Cf = static_cast<int16_t>(C);
    const int stopRow = pentominoes ? scanStopRow(rm, Man, Rot, mirror) : rm;

    if (snapshotDue && !snapshotTaken) TransferA(find, LnG);

    // The quick trial needs the ordinary kind of grid and call; anything
    // else (no piece set, an orientation DrawMan refuses, gF set on entry)
    // goes the plain way.
    const bool quick = (fF == 12 || fF == 35) && Rot >= 1 && Rot <= 4 && gF == kSignalNone && boardShapeUsable();
    const PieceShape* shape = quick ? &pieceShape(Man, Rot) : nullptr;
    TrialBase base;
    base.size = pieceSize();

    const unsigned char* g = grid();
    for (;;) {
        if (++Cf == cm) {
            ++Rf;
            Cf = 0;
        }
        if (Rf == stopRow || Rf >= rm) return 1;
        if (Rf < 0 || Cf < 0) {
            Rf = Rf < 0 ? 0 : Rf;
            Cf = 0;
        }
        // The row ends at its '-' marker, and at column cm whatever that
        // cell holds: a marker lost to an erased or overlapping piece must
        // not let the scan anchor a piece off the board.
        const unsigned char* row = g + Rf * kGridCols;
        int col = Cf;
        while (col < cm && row[col] != kEmpty && row[col] != kRowEnd) ++col;
        if (col >= cm || row[col] == kRowEnd) {
            ++Rf;
            Cf = -1;
            continue;
        }
        Cf = static_cast<int16_t>(col);
        const Trial trial = quick ? quickTrial(*shape, base) : plainTrial();
        if (trial == Trial::Fits) break;
    }
    finishFit();
    return 0;
}
} // namespace

void searchKeptGrid() { fitCache.searchVouches = true; }

void resetFitCache() {
    fitCache.tables.rows = fitCache.tables.cols = -1;   // rebuilt at the next small-board call
    fitCache.tables.applies = false;
    fitCache.snapshot = SmallSnapshot{};
    fitCache.searchGrid = SearchGrid{};
    fitCache.snapshotBehind = false;
    fitCache.searchVouches = false;
}

void searchTakeOff(unsigned char letter, int rot, int row, int col) {
    if (fitCache.tables.rows == rm && fitCache.tables.cols == cm && fF == 12 && smallTakeOff(letter, rot, row, col)) return;
    // Anything else: the next snapshot reads the whole board.
    settleSnapshot();
    fitCache.searchGrid.valid = false;
    DrawMan(letter, row, col, rot, kEmpty);
}

void settleSnapshot() {
    if (!fitCache.snapshotBehind) return;
    fitCache.snapshotBehind = false;
    TransferA(find, LnG);
    unsigned char* lng = LnGAt(0, 0);
    for (int k = fitCache.searchGrid.changeCount - 1; k >= 0; --k) {
        const SearchGrid::Change& change = fitCache.searchGrid.changes[k];
        unsigned char* at = lng + change.anchor;
        for (int i = 0; i < 5; ++i) at[change.cells[i]] = change.before;
    }
}

bool boardIsSound() {
    gF = kSignalQuiet;
    if (OLapChk() != 0) return false;
    return fF - dotTot / pieceSize() >= progCt / 3;
}

} // namespace vexlor
