// Jostrel's win/loss search (depth-first over a table of playable parts in
// their symmetry class's form). Owns no game state.
#include "games/jostrel_winloss.h"

#include <algorithm>

namespace vexlor::jostrel_engine {

namespace {

constexpr int kBucketSize = 4;
// With this many moves or fewer, moves are ordered by the replies each
// leaves, counted exactly; with more, by an estimate: the moves each one
// takes away (those on its squares, and its piece's other placements).
constexpr size_t kCountedMoves = 40;

// The first moves of a position are picked one by one, the rest sorted.
constexpr size_t kPickedMoves = 3;

struct Entry {
    uint64_t squares = 0;
    uint16_t pieces = 0;
    bool used = false;
    bool won = false;
    int move = -1;       // when won: a winning move in this key's form
    uint32_t work = 0;   // positions searched below it, for choosing what to overwrite
};

struct Scored {
    int score;
    int move;
};

} // namespace

Position playablePart(const Layout& layout, const std::vector<int>& moves) {
    Position part;
    part.empty = 0;
    part.freePieces = 0;
    for (int move : moves) {
        const Placement& placement = layout.placements[move];
        part.empty |= placement.squares;
        part.freePieces |= static_cast<uint16_t>(1u << placement.piece);
    }
    return part;
}

int winLossTableBits(long nodeLimit, int maxBits) {
    int bits = 10;
    while (bits < maxBits && (long{1} << bits) < nodeLimit) ++bits;
    return bits;
}

struct WinLossSearch::Impl {
    const Layout& layout;
    int tableBits;
    std::vector<Entry> table;
    long nodes = 0, limit = 0;
    bool aborted = false;
    int rootMove = -1;
    int inverse[8] = {};
    std::vector<std::vector<int>> moveStack;      // legal moves, one list per ply
    std::vector<std::vector<Scored>> scoredStack;  // their order, one list per ply
    int coverCount[kMaxSquares] = {};

    Impl(const Layout& l, int bits) : layout(l), tableBits(std::clamp(bits, 10, 24)) {
        table.resize(size_t{1} << tableBits);
        moveStack.resize(kPieceCount + 2);
        scoredStack.resize(kPieceCount + 2);
        // The symmetry undoing each one: it maps every square back.
        for (int s = 0; s < layout.symmetryCount; ++s)
            for (int t = 0; t < layout.symmetryCount; ++t) {
                bool undoes = true;
                for (int square = 0; square < layout.squareCount && undoes; ++square) {
                    const uint64_t bit = uint64_t{1} << square;
                    undoes = mapSquares(layout, t, mapSquares(layout, s, bit)) == bit;
                }
                if (undoes) {
                    inverse[s] = t;
                    break;
                }
            }
    }

    size_t bucketOf(const Position& key) const {
        const uint64_t hash = key.empty * 0x9E3779B97F4A7C15ull ^ (uint64_t{key.freePieces} + 1) * 0xC2B2AE3D27D4EB4Full;
        return static_cast<size_t>(hash >> (64 - tableBits)) & ~size_t{kBucketSize - 1};
    }

    // The playable part of the moves at `depth` in its class's form, and
    // the symmetry taking the position there.
    Position keyOf(int depth, int* symmetry) const { return classOf(playablePart(layout, moveStack[depth]), symmetry); }

    Position classOf(const Position& part, int* symmetry) const {
        Position key = part;
        *symmetry = 0;
        for (int s = 1; s < layout.symmetryCount; ++s) {
            const uint64_t image = mapSquares(layout, s, part.empty);
            if (image < key.empty) {
                key.empty = image;
                *symmetry = s;
            }
        }
        return key;
    }

    int imageOf(int symmetry, int move) const {
        return symmetry == 0 ? move : layout.placementImage[static_cast<size_t>(symmetry) * layout.placements.size() + move];
    }

    const Entry* find(const Position& key) const {
        const size_t first = bucketOf(key);
        for (int i = 0; i < kBucketSize; ++i) {
            const Entry& entry = table[first + i];
            if (entry.used && entry.squares == key.empty && entry.pieces == key.freePieces) return &entry;
        }
        return nullptr;
    }

    // A free entry of the bucket, else the one that cost least.
    void store(const Position& key, bool won, int move, long work) {
        const size_t first = bucketOf(key);
        Entry* victim = &table[first];
        for (int i = 0; i < kBucketSize; ++i) {
            Entry& entry = table[first + i];
            if (!entry.used) {
                victim = &entry;
                break;
            }
            if (entry.work < victim->work) victim = &entry;
        }
        victim->used = true;
        victim->squares = key.empty;
        victim->pieces = key.freePieces;
        victim->won = won;
        victim->move = move;
        victim->work = static_cast<uint32_t>(std::min<long>(work, 0xFFFFFFFF));
    }

    // Scores the moves at `depth`, the likely winners lowest: those leaving
    // the opponent fewest replies (a move leaving none wins at once).
    void score(int depth) {
        const std::vector<int>& moves = moveStack[depth];
        std::vector<Scored>& scored = scoredStack[depth];
        scored.clear();
        if (moves.size() <= kCountedMoves) {
            for (int move : moves) scored.push_back(Scored{countMovesAfter(layout, moves, move), move});
            return;
        }
        int pieceMoves[kPieceCount] = {};
        std::fill(coverCount, coverCount + layout.squareCount, 0);
        for (int move : moves) {
            const Placement& placement = layout.placements[move];
            ++pieceMoves[placement.piece];
            for (uint64_t squares = placement.squares; squares != 0; squares &= squares - 1)
                ++coverCount[__builtin_ctzll(squares)];
        }
        for (int move : moves) {
            const Placement& placement = layout.placements[move];
            int taken = pieceMoves[placement.piece];
            for (uint64_t squares = placement.squares; squares != 0; squares &= squares - 1)
                taken += coverCount[__builtin_ctzll(squares)];
            scored.push_back(Scored{-taken, move});
        }
    }

    // Brings the lowest score of scored[next..] to scored[next]: most
    // positions are settled by one of their first moves, so the first few
    // are picked one by one and the rest sorted only when reached.
    static void bringNext(std::vector<Scored>& scored, size_t next) {
        if (next < kPickedMoves) {
            size_t best = next;
            for (size_t i = next + 1; i < scored.size(); ++i)
                if (scored[i].score < scored[best].score) best = i;
            std::rotate(scored.begin() + static_cast<long>(next), scored.begin() + static_cast<long>(best),
                        scored.begin() + static_cast<long>(best) + 1);
        } else if (next == kPickedMoves) {
            std::stable_sort(scored.begin() + static_cast<long>(next), scored.end(),
                             [](const Scored& a, const Scored& b) { return a.score < b.score; });
        }
    }

    // True when the contestant to move at `depth` (legal moves in
    // moveStack[depth], not none) places last.
    bool wins(int depth) {
        const long nodesBefore = nodes;
        if (++nodes > limit) {
            aborted = true;
            return false;
        }
        int symmetry = 0;
        const Position key = keyOf(depth, &symmetry);
        if (const Entry* entry = find(key)) {
            if (depth == 0 && entry->won) rootMove = imageOf(inverse[symmetry], entry->move);
            return entry->won;
        }
        score(depth);
        const std::vector<int>& moves = moveStack[depth];
        std::vector<int>& replies = moveStack[depth + 1];
        std::vector<Scored>& ordered = scoredStack[depth];
        for (size_t next = 0; next < ordered.size(); ++next) {
            bringNext(ordered, next);
            const Scored& scored = ordered[next];
            movesAfter(layout, moves, scored.move, &replies);
            const bool opponentWins = !replies.empty() && wins(depth + 1);
            if (aborted) return false;
            if (!opponentWins) {
                if (depth == 0) rootMove = scored.move;
                store(key, true, imageOf(symmetry, scored.move), nodes - nodesBefore);
                return true;
            }
        }
        store(key, false, -1, nodes - nodesBefore);
        return false;
    }
};

WinLossSearch::WinLossSearch(const Layout& layout, int tableBits) : impl_(std::make_unique<Impl>(layout, tableBits)) {}

WinLossSearch::~WinLossSearch() = default;

ExactResult WinLossSearch::solve(const Position& position, long nodeLimit) {
    Impl& impl = *impl_;
    impl.nodes = 0;
    impl.limit = nodeLimit;
    impl.aborted = false;
    impl.rootMove = -1;
    impl.moveStack[0].clear();
    legalMoves(impl.layout, position, &impl.moveStack[0]);
    ExactResult result;
    if (impl.moveStack[0].empty()) {
        result.solved = true;
        result.value = -1;
        result.nodes = 1;
        return result;
    }
    const bool won = impl.wins(0);
    result.nodes = std::min(impl.nodes, nodeLimit);
    if (impl.aborted) return result;
    result.solved = true;
    result.value = won ? 1 : -1;
    result.move = won ? impl.rootMove : -1;
    return result;
}

Proof WinLossSearch::known(const Position& position) const {
    std::vector<int> moves;
    legalMoves(impl_->layout, position, &moves);
    if (moves.empty()) return Proof::loss;
    int symmetry = 0;
    const Entry* entry = impl_->find(impl_->classOf(playablePart(impl_->layout, moves), &symmetry));
    if (entry == nullptr) return Proof::unknown;
    return entry->won ? Proof::win : Proof::loss;
}

} // namespace vexlor::jostrel_engine
