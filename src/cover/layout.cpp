// The exact-cover layout: free squares read from the game state, the
// placements of the current piece set, the rectangle maps and the quick
// obstacles. Owns no shared state.
#include "cover/layout.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <numeric>
#include <set>

#include "core/pieces.h"
#include "core/state.h"

namespace vexlor {

namespace {

// A piece's squares moved to the top-left corner of their bounding box, as
// sorted row * 32 + col keys: equal keys are the same orientation.
std::array<int, 6> normalisedShape(const PieceShape& shape) {
    // Taking the smallest row and column over all squares makes the key independent of where the
    // shape table puts the piece; e.g. squares (3,4), (3,5), (4,4) give top 3, left 4 and keys 0,
    // 1, 32.
    int top = shape.row[0], left = shape.col[0];
    for (int i = 1; i < shape.count; ++i) {
        top = std::min<int>(top, shape.row[i]);
        left = std::min<int>(left, shape.col[i]);
    }
    // Clamping keeps every write inside the six-entry key; slots past the count stay -1 and are
    // left out of the sort.
    const int count = std::clamp<int>(shape.count, 0, 6);
    std::array<int, 6> key;
    key.fill(-1);
    // A column offset below 32 never reaches the next row's keys, so different cells get different
    // keys: (1,0) gives 32 and (0,1) gives 1.
    for (int i = 0; i < count; ++i) key[static_cast<size_t>(i)] = (shape.row[i] - top) * 32 + (shape.col[i] - left);
    // Sorting makes the key independent of the order in which the shape lists its squares.
    std::sort(key.begin(), key.begin() + count);
    return key;
}

// Squares outside the rectangle count as not free, so a placement reaching off the board is
// rejected before `free` is indexed out of range.
bool isFree(const CoverLayout& layout, int r, int c) {
    return r >= 0 && r < layout.rows && c >= 0 && c < layout.cols && layout.free[r][c];
}

// Dark squares are those with an even row + column.
int colourDifferenceOf(const CoverLayout& layout) {
    // Each free dark square adds 1 and each free light square subtracts 1; a fully free 2 x 3
    // board gives 3 - 3 = 0.
    int difference = 0;
    for (int r = 0; r < layout.rows; ++r)
        for (int c = 0; c < layout.cols; ++c)
            if (layout.free[r][c]) difference += (r + c) % 2 == 0 ? 1 : -1;
    return difference;
}

// Returns an empty string when the board's colour difference is one the pieces can make, otherwise
// a sentence giving the numbers.
std::string colourObstacle(const CoverLayout& layout) {
    // Each piece covers d more squares of one colour than the other, either
    // way round; the differences the set can make are the sums of +-d.
    std::vector<int> pieceDifferences;
    int total = 0;
    for (int piece = 0; piece < layout.pieceCount; ++piece) {
        const PieceShape& shape = pieceShape(static_cast<unsigned char>('A' + piece), 1);
        int d = 0;
        for (int i = 0; i < shape.count; ++i) d += (shape.row[i] + shape.col[i]) % 2 == 0 ? 1 : -1;
        pieceDifferences.push_back(std::abs(d));
        total += std::abs(d);
    }
    // Index x stands for the sum x - total, so negative sums fit; before any piece only the sum 0
    // (index total) is reachable.
    std::vector<char> reachable(static_cast<size_t>(2 * total + 1), 0);
    reachable[static_cast<size_t>(total)] = 1;
    // Each piece moves every reachable sum by +d or -d, never leaving it unchanged. With d values
    // 2 and 0, the first step gives {-2, +2} and the second keeps {-2, +2}.
    for (int d : pieceDifferences) {
        std::vector<char> next(reachable.size(), 0);
        for (int x = 0; x <= 2 * total; ++x) {
            if (!reachable[static_cast<size_t>(x)]) continue;
            if (x + d <= 2 * total) next[static_cast<size_t>(x + d)] = 1;
            if (x - d >= 0) next[static_cast<size_t>(x - d)] = 1;
        }
        reachable.swap(next);
    }
    const int difference = colourDifferenceOf(layout);
    // A difference beyond total can never be reached, and the bound check comes before the index
    // so the lookup stays in range.
    if (std::abs(difference) <= total && reachable[static_cast<size_t>(difference + total)]) return {};
    int step = 0;
    // Flipping one piece's sign changes the sum by 2d, so every reachable sum is congruent to
    // total modulo this gcd. With d values 1 and 3, total is 4 and step is 2, so only even sums
    // occur.
    for (int d : pieceDifferences) step = std::gcd(step, 2 * d);
    int unbalanced = 0;
    for (int d : pieceDifferences) unbalanced += d != 0;
    std::string reason = "the checkerboard colours cannot balance: the free squares differ by " +
                         std::to_string(std::abs(difference)) + " between the colours, but " +
                         std::to_string(unbalanced) + " of the " + std::to_string(layout.pieceCount) +
                         " pieces cover more of one colour than the other and together make a difference";
    // step stays 0 only when every d is 0, and then the only sum the set can make is 0.
    if (step > 0)
        reason += " of " + std::to_string(total % step) + " modulo " + std::to_string(step) + ", at most " +
                  std::to_string(total);
    else
        reason += " of 0";
    return reason;
}

} // namespace

// Reads the globals rm, cm, fF and find. Rows and columns are clamped to the array bounds, and
// squares outside them keep their default false.
CoverLayout currentCoverLayout() {
    CoverLayout layout;
    layout.rows = std::clamp<int>(rm, 0, kCoverMaxRows);
    layout.cols = std::clamp<int>(cm, 0, kCoverMaxCols);
    layout.pieceCount = fF;
    layout.pieceSize = pieceSize();
    for (int r = 0; r < layout.rows; ++r)
        for (int c = 0; c < layout.cols; ++c) layout.free[r][c] = find[r][c] != kHole;
    return layout;
}

std::vector<CoverPlacement> coverPlacements(const CoverLayout& layout) {
    std::vector<CoverPlacement> placements;
    const char* chirality = chiralityString();
    for (int piece = 0; piece < layout.pieceCount; ++piece) {
        // A fresh set per piece drops orientations that land on the same shape, as a symmetric
        // piece does, so each placement is listed once.
        std::set<std::array<int, 6>> shapesSeen;
        unsigned char letter = static_cast<unsigned char>('A' + piece);
        // Starting from rotation 1, at most eight orientations are visited; the walk ends early
        // when nextInSequence returns false. Its third argument depends on whether this piece's
        // chirality entry is kPieceFreeChiral.
        int rot = 1;
        for (int step = 0; step < 8; ++step) {
            const PieceShape& shape = pieceShape(letter, rot);
            // A shape whose square count differs from the layout's pieceSize yields no placements.
            if (shape.count == layout.pieceSize && shapesSeen.insert(normalisedShape(shape)).second) {
                // Anchors run six squares past every edge; isFree rejects any resulting square
                // that lies off the board.
                for (int anchorRow = -6; anchorRow < layout.rows + 6; ++anchorRow) {
                    for (int anchorCol = -6; anchorCol < layout.cols + 6; ++anchorCol) {
                        CoverPlacement placement;
                        placement.piece = piece;
                        placement.count = shape.count;
                        bool fits = true;
                        for (int i = 0; i < shape.count && fits; ++i) {
                            placement.row[i] = anchorRow + shape.row[i];
                            placement.col[i] = anchorCol + shape.col[i];
                            fits = isFree(layout, placement.row[i], placement.col[i]);
                        }
                        if (fits) placements.push_back(placement);
                    }
                }
            }
            if (!nextInSequence(letter, rot, chirality[piece] == kPieceFreeChiral)) break;
        }
    }
    return placements;
}

// These four maps swap the roles of rows and columns, so they carry a rectangle onto itself only
// when rows equal columns.
bool isSquareOnly(BoardSymmetry symmetry) {
    return symmetry == BoardSymmetry::transpose || symmetry == BoardSymmetry::antiTranspose ||
           symmetry == BoardSymmetry::quarterTurnRight || symmetry == BoardSymmetry::quarterTurnLeft;
}

// On a 3 x 5 board, mirrorLeftRight sends (1,0) to (1,4). On a 3 x 3 board, quarterTurnRight sends
// (0,0) to (0,2).
void carryCell(BoardSymmetry symmetry, int rows, int cols, int r, int c, int* toRow, int* toCol) {
    const int lastRow = rows - 1, lastCol = cols - 1;
    switch (symmetry) {
    case BoardSymmetry::identity: *toRow = r; *toCol = c; return;
    case BoardSymmetry::mirrorLeftRight: *toRow = r; *toCol = lastCol - c; return;
    case BoardSymmetry::mirrorUpDown: *toRow = lastRow - r; *toCol = c; return;
    case BoardSymmetry::halfTurn: *toRow = lastRow - r; *toCol = lastCol - c; return;
    case BoardSymmetry::transpose: *toRow = c; *toCol = r; return;
    case BoardSymmetry::antiTranspose: *toRow = lastCol - c; *toCol = lastRow - r; return;
    case BoardSymmetry::quarterTurnRight: *toRow = c; *toCol = lastRow - r; return;
    case BoardSymmetry::quarterTurnLeft: *toRow = lastCol - c; *toCol = r; return;
    }
}

// Maps are tried in declaration order. Identity carries every cell to itself, so it is always kept
// and always comes first.
std::vector<BoardSymmetry> layoutSymmetries(const CoverLayout& layout) {
    std::vector<BoardSymmetry> kept;
    for (int s = 0; s <= static_cast<int>(BoardSymmetry::quarterTurnLeft); ++s) {
        const BoardSymmetry symmetry = static_cast<BoardSymmetry>(s);
        // Skipping the square-only maps on a non-square board also keeps carryCell from producing
        // rows or columns outside the rectangle.
        if (isSquareOnly(symmetry) && layout.rows != layout.cols) continue;
        bool keepsFree = true;
        for (int r = 0; r < layout.rows && keepsFree; ++r) {
            for (int c = 0; c < layout.cols; ++c) {
                int toRow, toCol;
                carryCell(symmetry, layout.rows, layout.cols, r, c, &toRow, &toCol);
                // A map is kept only if every free square lands on a free square and every hole
                // lands on a hole.
                if (layout.free[r][c] != layout.free[toRow][toCol]) {
                    keepsFree = false;
                    break;
                }
            }
        }
        if (keepsFree) kept.push_back(symmetry);
    }
    return kept;
}

// The checks run in order (square count, regions, colours), and the first failing one gives the
// reason.
std::string coverObstacle(const CoverLayout& layout) {
    int freeSquares = 0;
    for (int r = 0; r < layout.rows; ++r)
        for (int c = 0; c < layout.cols; ++c) freeSquares += layout.free[r][c];
    // For example, 12 pentominoes need exactly 60 free squares.
    const int needed = layout.pieceCount * layout.pieceSize;
    if (freeSquares != needed)
        return "the layout has " + std::to_string(freeSquares) + " free squares, the pieces cover " +
               std::to_string(needed);

    // A flood fill with an explicit stack over the four side neighbours measures each connected
    // region of free squares.
    bool seen[kCoverMaxRows][kCoverMaxCols] = {};
    for (int r = 0; r < layout.rows; ++r) {
        for (int c = 0; c < layout.cols; ++c) {
            if (!layout.free[r][c] || seen[r][c]) continue;
            std::vector<std::pair<int, int>> stack{{r, c}};
            // Marking a square when it is pushed, not when it is popped, puts each square on the
            // stack once, so size counts each square once.
            seen[r][c] = true;
            int size = 0;
            while (!stack.empty()) {
                const auto [row, col] = stack.back();
                stack.pop_back();
                ++size;
                const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
                for (const auto& step : steps) {
                    const int nr = row + step[0], nc = col + step[1];
                    if (isFree(layout, nr, nc) && !seen[nr][nc]) {
                        seen[nr][nc] = true;
                        stack.push_back({nr, nc});
                    }
                }
            }
            // The region is reported by its first square in row-major scan order.
            if (size % layout.pieceSize != 0)
                return "the free squares around row " + std::to_string(r) + ", column " + std::to_string(c) +
                       " form a region of " + std::to_string(size) + ", no whole number of pieces";
        }
    }
    // The colour test runs only after the square count and every region size have passed.
    return colourObstacle(layout);
}

} // namespace vexlor
