// The Jostrel search for the stronger computer contestants: positions as
// 64-bit words over a board's coverable squares, every placement of every
// pentomino precomputed as a mask, an exact endgame search and a playout
// search, both budgeted by counts so that a seed decides every move.
// Pure functions over the types below; nothing here draws or reads the game.
#pragma once

#include <cstdint>
#include <vector>

namespace vexlor::jostrel_engine {

constexpr int kPieceCount = 12;
constexpr int kMaxSquares = 64;

// One placement of a piece: the squares it covers, and how the game writes
// it (letter, orientation 1..4 and anchor as DrawMan takes them).
struct Placement {
    uint64_t squares = 0;
    uint8_t piece = 0;          // 0..11, the base letter - 'A'
    unsigned char letter = 0;   // base or mirror letter
    int8_t rot = 0, row = 0, col = 0;
};

// A board's coverable squares (bit i is square i, in reading order) and every
// placement on them, grouped by piece; orientations giving the same squares
// are kept once (the first in letter and orientation order).
struct Layout {
    int rows = 0, cols = 0;
    int squareCount = 0;
    int8_t squareRow[kMaxSquares] = {}, squareCol[kMaxSquares] = {};
    std::vector<Placement> placements;
    int pieceStart[kPieceCount + 1] = {};   // placements of piece p: [pieceStart[p], pieceStart[p + 1])
    // The board's symmetries (turns and mirrorings of the grid that map
    // squares onto squares), the identity first. A symmetry maps every
    // placement of a piece onto a placement of the same piece, since a
    // piece may be turned over.
    int symmetryCount = 0;
    std::vector<uint64_t> symmetryBytes;   // [(s * 8 + byte) * 256 + value]: the image of those squares
    std::vector<int> placementImage;       // [s * placements.size() + i]: the image of placement i
    // The bit of the square at (row, col), or -1 for a hole or a cell off the board.
    int squareAt(int row, int col) const;
};

// Builds the layout of a rows x cols board whose coverable cells are those
// with isSquare[row * cols + col] set, using the pentomino shapes the game
// draws with (the pentomino set must be current). False, with the layout
// left empty, when the board has more than 64 squares or is larger than the grid.
bool buildLayout(int rows, int cols, const std::vector<bool>& isSquare, Layout* layout);

// The size of a search's table as a power of two: the least holding
// `entries` entries, within 2^10..2^maxBits.
int tableBitsFor(long entries, int maxBits);

// The image of a set of squares under symmetry s of the layout.
uint64_t mapSquares(const Layout& layout, int symmetry, uint64_t squares);

// Who has placed what: the empty squares and the pieces still free (bit p).
struct Position {
    uint64_t empty = 0;
    uint16_t freePieces = 0;
};

// The representative of a position's class under the board's symmetries:
// the one whose empty squares, as a number, are smallest. Positions of one
// class have the same value.
Position canonicalPosition(const Layout& layout, const Position& position);

// The start of a round: every square empty, every piece free.
Position emptyPosition(const Layout& layout);

// Appends the indexes into layout.placements of every legal move: a free
// piece on empty squares only.
void legalMoves(const Layout& layout, const Position& position, std::vector<int>* moves);

// The rule every search narrows its move lists by: a move stays legal
// after another exactly when it is another piece on none of its squares.
inline bool staysLegalAfter(int piece, uint64_t squares, int playedPiece, uint64_t playedSquares) {
    return piece != playedPiece && (squares & playedSquares) == 0;
}

// The moves of `moves` (legal in some position) still legal after `played`,
// one of them, is placed: the other pieces' placements on none of its
// squares. movesAfter fills `after` with them, countMovesAfter counts them.
void movesAfter(const Layout& layout, const std::vector<int>& moves, int played, std::vector<int>* after);
int countMovesAfter(const Layout& layout, const std::vector<int>& moves, int played);

// The position after placement `move` (a legal move).
Position play(const Layout& layout, const Position& position, int move);

// The result of a finished round for the contestant to move, who has no
// move left and so lost: -(free pieces + 1). Exact values in general are
// (points + 1) for a win and -(points + 1) for a loss, points being the
// pieces left unplaced at the round end, so the sign tells win from loss
// and a larger value is always better for the contestant to move.
int roundEndValue(const Position& position);

// Exact search of the rest of the round (alpha-beta over a transposition
// table), giving up after `nodeLimit` positions. When solved, value is the
// exact value of the position for the contestant to move (see roundEndValue)
// and move the best placement (-1 when none exists).
struct ExactResult {
    bool solved = false;
    int value = 0;
    int move = -1;
    long nodes = 0;
};
ExactResult solveExactly(const Layout& layout, const Position& position, long nodeLimit);

// Only who wins is asked of the win/loss search (jostrel_winloss.h).

class Book;

// The strength of a computer contestant, as counts only.
struct Budget {
    long exactNodes;      // the exact search is tried first with this many positions
    int candidates;       // moves kept for the playout search (0: no playouts,
                          // the move leaving the opponent fewest replies is taken)
    int playouts;         // random games played out from the candidates in all
    long proofNodes = 0;  // positions the win/loss prover may expand (0: no prover)
    long winLossNodes = 0;   // positions the win/loss search may visit before the prover
};
// Levels 1 to 3; other values are clamped to that range.
Budget budgetForLevel(int level);

// The move a contestant of the given budget makes; -1 when no legal move
// exists. The same layout, position, budget, seed and book give the same
// move. With a prover budget, a move proven to win (by the book, which may
// be null, the exact search, the win/loss search or the prover) is always
// taken when the position is proven won, and moves proven to lose are
// avoided while others are open.
int chooseMove(const Layout& layout, const Position& position, const Budget& budget, uint64_t seed,
               const Book* book = nullptr);

} // namespace vexlor::jostrel_engine
