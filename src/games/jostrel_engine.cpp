// The Jostrel search for the stronger computer contestants (bit-board move
// generation, exact endgame search, playout search). Owns no game state.
#include "games/jostrel_engine.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/pieces.h"
#include "games/jostrel_book.h"
#include "games/jostrel_prover.h"
#include "games/jostrel_winloss.h"
#include "core/state.h"

namespace vexlor::jostrel_engine {

namespace {

constexpr int kGridRowLimit = 13, kGridColLimit = 21;
constexpr int kPentominoCells = 5;

// A small generator of the engine's own, so that playouts cost no draws of
// the game's generator; seeded per move by the caller.
struct SplitMix {
    uint64_t state;
    uint64_t next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }
};

int freeCount(const Position& position) { return __builtin_popcount(position.freePieces); }

// ---------------------------------------------------------------------------
// Exact search.

struct TableEntry {
    uint64_t empty;
    uint16_t freePieces;
    int8_t lower, upper;   // bounds on the value for the contestant to move
    int16_t move;          // best move found, -1 none
    bool used;
};

constexpr int kMaxTableBits = 20;   // 16 MiB at most
constexpr int kMaxProverTableBits = 22;   // the prover's, about two entries per position it may expand
constexpr int kMaxWinLossTableBits = 21;   // level 3's win/loss search's, about one entry per position
constexpr int kNoValue = 100;
constexpr int kOrderedPlies = 2;   // plies from the root whose moves are ordered

class ExactSearch {
public:
    ExactSearch(const Layout& layout, long nodeLimit, int tableBits)
        : layout_(layout), limit_(nodeLimit), tableBits_(tableBits) {
        table_.assign(size_t{1} << tableBits_, TableEntry{0, 0, 0, 0, -1, false});
        moveStack_.resize(kPieceCount + 2);   // one list per ply: never resized during the search
    }

    // Fail-soft alpha-beta over the legal moves in moveStack_[depth] (the
    // caller fills them); the root's best move goes to rootMove_.
    int search(const Position& position, int alpha, int beta, int depth) {
        if (++nodes_ > limit_) {
            aborted_ = true;
            return 0;
        }
        TableEntry& entry = table_[slot(position)];
        const bool hit = entry.used && entry.empty == position.empty && entry.freePieces == position.freePieces;
        int tableMove = -1;
        if (hit) {
            if (entry.lower >= beta || entry.lower == entry.upper) {
                if (depth == 0) rootMove_ = entry.move;
                return entry.lower;
            }
            if (entry.upper <= alpha) {
                if (depth == 0) rootMove_ = entry.move;
                return entry.upper;
            }
            tableMove = entry.move;
        }

        std::vector<int>& moves = moveStack_[depth];
        if (moves.empty()) return roundEndValue(position);

        // Winning at once leaves the most pieces unplaced: nothing scores higher.
        const int ceiling = freeCount(position);
        if (alpha >= ceiling) return ceiling;
        if (depth < kOrderedPlies) orderByReplies(moves);
        if (tableMove >= 0) {
            auto found = std::find(moves.begin(), moves.end(), tableMove);
            if (found != moves.end()) std::rotate(moves.begin(), found, found + 1);
        }

        const int alphaBefore = alpha;
        int best = -kNoValue, bestMove = moves[0];
        for (size_t i = 0; i < moves.size(); ++i) {
            const int move = moves[i];
            movesAfter(layout_, moves, move, &moveStack_[depth + 1]);
            const int value = -search(play(layout_, position, move), -beta, -alpha, depth + 1);
            if (aborted_) return 0;
            if (value > best) {
                best = value;
                bestMove = move;
            }
            if (value > alpha) alpha = value;
            if (alpha >= beta || best >= ceiling) break;
        }

        entry.used = true;
        entry.empty = position.empty;
        entry.freePieces = position.freePieces;
        entry.lower = static_cast<int8_t>(best > alphaBefore ? best : -kNoValue);
        entry.upper = static_cast<int8_t>(best < beta ? best : kNoValue);
        entry.move = static_cast<int16_t>(bestMove);
        if (depth == 0) rootMove_ = bestMove;
        return best;
    }

    // Near the root, moves leaving the opponent fewest replies first: they
    // win or refute soonest, and there the ordering costs little beside the tree.
    void orderByReplies(std::vector<int>& moves) {
        scored_.clear();
        for (int move : moves) scored_.emplace_back(countMovesAfter(layout_, moves, move), move);
        std::stable_sort(scored_.begin(), scored_.end(),
                         [](const std::pair<int, int>& a, const std::pair<int, int>& b) { return a.first < b.first; });
        for (size_t i = 0; i < moves.size(); ++i) moves[i] = scored_[i].second;
    }

    // The root's moves, before each search from the root.
    void setRootMoves(const Position& position) {
        moveStack_[0].clear();
        legalMoves(layout_, position, &moveStack_[0]);
    }

    bool aborted() const { return aborted_; }
    long nodes() const { return nodes_; }
    int rootMove() const { return rootMove_; }

private:
    size_t slot(const Position& position) const {
        const uint64_t hash = position.empty * 0x9E3779B97F4A7C15ull ^ (uint64_t{position.freePieces} + 1) * 0xC2B2AE3D27D4EB4Full;
        return static_cast<size_t>(hash >> (64 - tableBits_));
    }

    const Layout& layout_;
    long limit_;
    int tableBits_;
    long nodes_ = 0;
    bool aborted_ = false;
    int rootMove_ = -1;
    std::vector<TableEntry> table_;
    std::vector<std::vector<int>> moveStack_;
    std::vector<std::pair<int, int>> scored_;
};

// ---------------------------------------------------------------------------
// Playout search.

// A random round on from a position whose legal moves are `moves` (used up);
// true when the contestant to move there placed last. `left` gets the
// pieces left unplaced.
bool playOut(const Layout& layout, std::vector<int>& moves, int freePieces, SplitMix& random, int* left) {
    bool moverPlacedLast = false;
    bool moverOnTurn = true;
    while (!moves.empty()) {
        const Placement& placed = layout.placements[moves[random.below(static_cast<int>(moves.size()))]];
        size_t kept = 0;
        for (int move : moves) {
            const Placement& placement = layout.placements[move];
            if (staysLegalAfter(placement.piece, placement.squares, placed.piece, placed.squares)) moves[kept++] = move;
        }
        moves.resize(kept);
        --freePieces;
        moverPlacedLast = moverOnTurn;
        moverOnTurn = !moverOnTurn;
    }
    *left = freePieces;
    return moverPlacedLast;
}

// The worth of a finished playout for the contestant who chose the move:
// winning counts most, then winning with more pieces left, or losing with fewer.
double playoutReward(bool won, int left) {
    const double share = 0.1 * left / kPieceCount;
    return won ? 0.9 + share : 0.1 - share;
}

struct Candidate {
    int move;
    int replies;   // the opponent's legal moves after it
    double total = 0;
    int visits = 0;
};

// Finds the turns and mirrorings of the grid that map the board's squares
// onto squares, and tabulates their images of squares and placements.
void buildSymmetries(Layout* layout) {
    const int rows = layout->rows, cols = layout->cols;
    const size_t placementCount = layout->placements.size();
    layout->symmetryCount = 0;
    layout->symmetryBytes.clear();
    layout->placementImage.clear();
    std::vector<size_t> byPiece(placementCount);   // placements sorted by piece, then squares
    for (size_t i = 0; i < placementCount; ++i) byPiece[i] = i;
    std::sort(byPiece.begin(), byPiece.end(), [layout](size_t a, size_t b) {
        const Placement &pa = layout->placements[a], &pb = layout->placements[b];
        return pa.piece != pb.piece ? pa.piece < pb.piece : pa.squares < pb.squares;
    });
    // (row, col) -> image for the eight ways to turn and mirror a grid; the
    // four that swap rows and columns only on a square grid.
    for (int t = 0; t < 8; ++t) {
        if (t >= 4 && rows != cols) break;
        int image[kMaxSquares];
        bool maps = true;
        for (int i = 0; i < layout->squareCount && maps; ++i) {
            int r = layout->squareRow[i], c = layout->squareCol[i];
            if (t & 1) r = rows - 1 - r;
            if (t & 2) c = cols - 1 - c;
            if (t & 4) std::swap(r, c);
            image[i] = layout->squareAt(r, c);
            maps = image[i] >= 0;
        }
        if (!maps) continue;
        const int s = layout->symmetryCount++;
        layout->symmetryBytes.resize(static_cast<size_t>(s + 1) * 8 * 256, 0);
        for (int byte = 0; byte < 8; ++byte)
            for (int value = 0; value < 256; ++value) {
                uint64_t mapped = 0;
                for (int bit = 0; bit < 8; ++bit) {
                    const int square = byte * 8 + bit;
                    if (value >> bit & 1 && square < layout->squareCount) mapped |= uint64_t{1} << image[square];
                }
                layout->symmetryBytes[(static_cast<size_t>(s) * 8 + byte) * 256 + value] = mapped;
            }
        // A turned or mirrored placement is a placement of the same piece;
        // should one be missing, the symmetry is not used.
        std::vector<int> images(placementCount);
        for (size_t i = 0; i < placementCount && maps; ++i) {
            const Placement& placement = layout->placements[i];
            const uint64_t squares = mapSquares(*layout, s, placement.squares);
            const auto before = [layout](size_t a, const std::pair<int, uint64_t>& key) {
                const Placement& pa = layout->placements[a];
                return pa.piece != key.first ? pa.piece < key.first : pa.squares < key.second;
            };
            const auto found = std::lower_bound(byPiece.begin(), byPiece.end(),
                                                std::make_pair(static_cast<int>(placement.piece), squares), before);
            maps = found != byPiece.end() && layout->placements[*found].piece == placement.piece &&
                   layout->placements[*found].squares == squares;
            if (maps) images[i] = static_cast<int>(*found);
        }
        if (!maps) {
            --layout->symmetryCount;
            layout->symmetryBytes.resize(static_cast<size_t>(s) * 8 * 256);
            continue;
        }
        layout->placementImage.insert(layout->placementImage.end(), images.begin(), images.end());
    }
}

} // namespace

void movesAfter(const Layout& layout, const std::vector<int>& moves, int played, std::vector<int>* after) {
    const Placement& placed = layout.placements[played];
    after->clear();
    for (int move : moves) {
        const Placement& placement = layout.placements[move];
        if (staysLegalAfter(placement.piece, placement.squares, placed.piece, placed.squares)) after->push_back(move);
    }
}

int countMovesAfter(const Layout& layout, const std::vector<int>& moves, int played) {
    const Placement& placed = layout.placements[played];
    int count = 0;
    for (int move : moves) {
        const Placement& placement = layout.placements[move];
        count += staysLegalAfter(placement.piece, placement.squares, placed.piece, placed.squares);
    }
    return count;
}

int tableBitsFor(long entries, int maxBits) {
    int bits = 10;
    while (bits < maxBits && (long{1} << bits) < entries) ++bits;
    return bits;
}

uint64_t mapSquares(const Layout& layout, int symmetry, uint64_t squares) {
    const uint64_t* table = &layout.symmetryBytes[static_cast<size_t>(symmetry) * 8 * 256];
    uint64_t mapped = 0;
    for (int byte = 0; byte < 8 && squares != 0; ++byte, squares >>= 8) mapped |= table[byte * 256 + (squares & 0xFF)];
    return mapped;
}

Position canonicalPosition(const Layout& layout, const Position& position) {
    Position best = position;
    for (int s = 1; s < layout.symmetryCount; ++s) best.empty = std::min(best.empty, mapSquares(layout, s, position.empty));
    return best;
}

int Layout::squareAt(int row, int col) const {
    if (row < 0 || row >= rows || col < 0 || col >= cols) return -1;
    for (int i = 0; i < squareCount; ++i)
        if (squareRow[i] == row && squareCol[i] == col) return i;
    return -1;
}

bool buildLayout(int rows, int cols, const std::vector<bool>& isSquare, Layout* layout) {
    *layout = Layout{};
    if (rows <= 0 || cols <= 0 || rows > kGridRowLimit || cols >= kGridColLimit ||
        static_cast<int>(isSquare.size()) != rows * cols)
        return false;
    Layout built;
    built.rows = rows;
    built.cols = cols;
    int bitOf[kGridRowLimit][kGridColLimit];
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            bitOf[r][c] = -1;
            if (!isSquare[r * cols + c]) continue;
            if (built.squareCount == kMaxSquares) return false;
            bitOf[r][c] = built.squareCount;
            built.squareRow[built.squareCount] = static_cast<int8_t>(r);
            built.squareCol[built.squareCount] = static_cast<int8_t>(c);
            ++built.squareCount;
        }
    for (int piece = 0; piece < kPieceCount; ++piece) {
        built.pieceStart[piece] = static_cast<int>(built.placements.size());
        const size_t first = built.placements.size();
        const bool chiral = kChiralityPent[piece] == 'b';
        for (int side = 0; side < (chiral ? 2 : 1); ++side) {
            const unsigned char letter = static_cast<unsigned char>('A' + piece + side * kPieceCount);
            for (int rot = 1; rot <= 4; ++rot) {
                const PieceShape& shape = pieceShape(letter, rot);
                for (int r = 0; r < rows; ++r)
                    for (int c = 0; c < cols; ++c) {
                        uint64_t squares = 0;
                        bool fits = shape.count == kPentominoCells;
                        for (int i = 0; fits && i < shape.count; ++i) {
                            const int rr = r + shape.row[i], cc = c + shape.col[i];
                            fits = rr >= 0 && rr < rows && cc >= 0 && cc < cols && bitOf[rr][cc] >= 0;
                            if (fits) squares |= uint64_t{1} << bitOf[rr][cc];
                        }
                        if (!fits) continue;
                        bool seen = false;
                        for (size_t k = first; k < built.placements.size() && !seen; ++k)
                            seen = built.placements[k].squares == squares;
                        if (seen) continue;
                        Placement placement;
                        placement.squares = squares;
                        placement.piece = static_cast<uint8_t>(piece);
                        placement.letter = letter;
                        placement.rot = static_cast<int8_t>(rot);
                        placement.row = static_cast<int8_t>(r);
                        placement.col = static_cast<int8_t>(c);
                        built.placements.push_back(placement);
                    }
            }
        }
    }
    built.pieceStart[kPieceCount] = static_cast<int>(built.placements.size());
    buildSymmetries(&built);
    *layout = std::move(built);
    return true;
}

Position emptyPosition(const Layout& layout) {
    Position position;
    position.empty = layout.squareCount == 64 ? ~uint64_t{0} : (uint64_t{1} << layout.squareCount) - 1;
    position.freePieces = (1u << kPieceCount) - 1;
    return position;
}

void legalMoves(const Layout& layout, const Position& position, std::vector<int>* moves) {
    for (int p = 0; p < kPieceCount; ++p) {
        if (!(position.freePieces >> p & 1)) continue;
        for (int i = layout.pieceStart[p]; i < layout.pieceStart[p + 1]; ++i)
            if ((layout.placements[i].squares & ~position.empty) == 0) moves->push_back(i);
    }
}

Position play(const Layout& layout, const Position& position, int move) {
    const Placement& placement = layout.placements[move];
    Position next;
    next.empty = position.empty & ~placement.squares;
    next.freePieces = static_cast<uint16_t>(position.freePieces & ~(1u << placement.piece));
    return next;
}

int roundEndValue(const Position& position) { return -(freeCount(position) + 1); }

ExactResult solveExactly(const Layout& layout, const Position& position, long nodeLimit) {
    ExactResult result;
    // A table about twice the node budget, so small budgets stay cheap.
    ExactSearch search(layout, nodeLimit, tableBitsFor(2 * nodeLimit, kMaxTableBits));
    // First only who wins (every value is at least 1 away from 0), then, with
    // what is left of the budget, by how much.
    search.setRootMoves(position);
    const int sign = search.search(position, -1, 1, 0);
    if (search.aborted()) {
        result.nodes = search.nodes();
        return result;
    }
    const int winLossMove = search.rootMove();
    search.setRootMoves(position);
    const int value = search.search(position, -kNoValue, kNoValue, 0);
    result.nodes = search.nodes();
    if (search.aborted()) {
        // Who wins is known; how well is not. A won position keeps its winning move.
        if (sign > 0) {
            result.solved = true;
            result.value = sign;
            result.move = winLossMove;
        }
        return result;
    }
    result.solved = true;
    result.value = value;
    result.move = search.rootMove();
    return result;
}

Budget budgetForLevel(int level) {
    static const Budget kBudgets[3] = {
        {2000, 0, 0},
        {20000, 8, 1500},
        {2000000, 40, 30000, 150000, 800000},
    };
    return kBudgets[std::clamp(level, 1, 3) - 1];
}

namespace {

// The move of the playout search among the candidates leaving fewest
// replies. Moves marked in `avoid` (by placement index; empty: none) are
// played out as the others, so that the draws stay the same, but not
// chosen while another move is open.
int playoutMove(const Layout& layout, const Position& position, const std::vector<int>& moves, const Budget& budget,
                SplitMix& random, const std::vector<bool>& avoid) {
    // A move that leaves the opponent no reply wins at once with the most
    // pieces left; otherwise the fewer replies the better.
    std::vector<Candidate> candidates;
    candidates.reserve(moves.size());
    for (int move : moves) {
        candidates.push_back(Candidate{move, countMovesAfter(layout, moves, move)});
        if (candidates.back().replies == 0) return move;
    }
    // Ties in a random order, so that equal moves are not always the first.
    for (size_t i = candidates.size() - 1; i > 0; --i)
        std::swap(candidates[i], candidates[random.below(static_cast<int>(i + 1))]);
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.replies < b.replies; });
    // The first open move outside the candidates, should every candidate be avoided.
    int firstOpen = -1;
    for (const Candidate& c : candidates)
        if (avoid.empty() || !avoid[c.move]) {
            firstOpen = c.move;
            break;
        }
    if (budget.candidates <= 0 || budget.playouts <= 0) return candidates[0].move;
    if (static_cast<int>(candidates.size()) > budget.candidates) candidates.resize(budget.candidates);

    // Playouts shared out by the upper confidence bound of each candidate.
    std::vector<int> scratch;
    for (int n = 0; n < budget.playouts; ++n) {
        Candidate* pick = nullptr;
        double bestBound = -1;
        for (Candidate& c : candidates) {
            const double bound = c.visits == 0 ? 2.0 + random.below(1000) * 1e-6
                                               : c.total / c.visits + 0.5 * std::sqrt(std::log(n + 1.0) / c.visits);
            if (bound > bestBound) {
                bestBound = bound;
                pick = &c;
            }
        }
        int left = 0;
        // The opponent moves first in the playout: a win for it is a loss for us.
        movesAfter(layout, moves, pick->move, &scratch);
        const bool opponentLast = playOut(layout, scratch, freeCount(position) - 1, random, &left);
        pick->total += playoutReward(!opponentLast, left);
        ++pick->visits;
    }
    const Candidate* best = nullptr;
    for (const Candidate& c : candidates) {
        if (!avoid.empty() && avoid[c.move]) continue;
        if (best == nullptr || c.visits > best->visits || (c.visits == best->visits && c.total > best->total)) best = &c;
    }
    if (best != nullptr) return best->move;
    return firstOpen >= 0 ? firstOpen : candidates[0].move;
}

// From this many free pieces on, level 3 leaves the exact search to the prover.
constexpr int kPlainSearchBelow = 10;

// Level 3: the book (a proven move, else its opening), then the exact
// search, then the win/loss search and the prover; the playout
// search decides among the moves not proven to lose, and a proven win is
// never given up for its choice.
int provenMove(const Layout& layout, const Position& position, const std::vector<int>& moves, const Budget& budget,
               SplitMix& random, const Book* book) {
    std::vector<bool> lost(layout.placements.size(), false);   // moves proven to lose
    bool anyLost = false;
    if (book != nullptr && !book->empty()) {
        bool won = false;
        int winningMove = -1;
        if (book->lookUp(layout, position, &won, &winningMove) && won) return winningMove;
        for (int move : moves) {
            int unused = -1;
            if (book->lookUp(layout, play(layout, position, move), &won, &unused)) {
                if (!won) return move;   // the opponent is left a lost position
                lost[move] = anyLost = true;
            }
        }
        // Not proven either way: the book's opening keeps Ty Tanic on the
        // replies it has settled.
        const int opening = book->openingMove(layout, position);
        if (opening >= 0) return opening;
    }
    // The exact search settles the late rounds, best margin included, but
    // earlier it only spends its budget.
    const int freePieces = freeCount(position);
    if (freePieces < kPlainSearchBelow) {
        const ExactResult exact = solveExactly(layout, position, budget.exactNodes);
        if (exact.solved && exact.move >= 0) return exact.move;
    }
    // Who wins: the win/loss search first, then the prover for what it left
    // open; each settles positions the other does not within its budget.
    // The empty board of a small board may be proven; a large one's only costs time.
    const long share = freePieces < kPieceCount ? 1 : 4;
    WinLossSearch quick(layout, tableBitsFor(budget.winLossNodes, kMaxWinLossTableBits));
    const ExactResult settled = quick.solve(position, budget.winLossNodes / share);
    std::optional<Prover> prover;
    ProofResult proof;
    if (settled.solved) {
        proof.outcome = settled.value > 0 ? Proof::win : Proof::loss;
        proof.move = settled.move;
    } else {
        prover.emplace(layout, tableBitsFor(2 * budget.proofNodes, kMaxProverTableBits), &quick);
        proof = prover->prove(position, budget.proofNodes / share);
        for (int move : moves)
            if (prover->known(play(layout, position, move)) == Proof::win) lost[move] = anyLost = true;
    }
    const int chosen = playoutMove(layout, position, moves, budget, random, anyLost ? lost : std::vector<bool>{});
    if (proof.outcome != Proof::win || chosen == proof.move) return chosen;
    // The playouts' choice stands only when it is proven to win as well.
    const Position after = play(layout, position, chosen);
    if (!prover) {
        const ExactResult reply = quick.solve(after, budget.winLossNodes / 8);
        return reply.solved && reply.value < 0 ? chosen : proof.move;
    }
    if (prover->known(after) == Proof::unknown) prover->prove(after, budget.proofNodes / 8);
    return prover->known(after) == Proof::loss ? chosen : proof.move;
}

} // namespace

int chooseMove(const Layout& layout, const Position& position, const Budget& budget, uint64_t seed, const Book* book) {
    std::vector<int> moves;
    legalMoves(layout, position, &moves);
    if (moves.size() <= 1) return moves.empty() ? -1 : moves[0];
    SplitMix random{seed};
    if (budget.proofNodes > 0) return provenMove(layout, position, moves, budget, random, book);

    const ExactResult exact = solveExactly(layout, position, budget.exactNodes);
    if (exact.solved && exact.move >= 0) return exact.move;
    return playoutMove(layout, position, moves, budget, random, {});
}

} // namespace vexlor::jostrel_engine
