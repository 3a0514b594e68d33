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

// Sixteen bytes, so that a bucket is one 64-byte line of the cache.
struct Entry {
    uint64_t squares = 0;
    uint16_t pieces = 0;
    int16_t move = -1;      // when won: a winning move in this key's form (a board of 64 squares has under 6,200 placements)
    uint8_t used = 0;
    uint8_t won = 0;
    uint8_t workLog = 0;    // bits of the count of positions searched below it, for choosing what to overwrite
    uint8_t unused = 0;
};
static_assert(sizeof(Entry) * kBucketSize == 64, "a bucket fills one cache line");

// A legal move as the search keeps it: its squares and piece beside its
// index, so that narrowing a list after a move reads one array.
struct Move {
    uint64_t squares;
    int index;   // into layout.placements
    int piece;
};

struct Scored {
    int score;
    int slot;   // into the ply's move list
};

// What decides the rest of a round: the legal moves are exactly the
// placements of `freePieces` on `empty` here. Positions with the same
// playable part, or one of its images under the board's symmetries, have
// the same winner.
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

} // namespace


struct WinLossSearch::Impl {
    const Layout& layout;
    int tableBits;
    std::vector<Entry> storage;
    Entry* table = nullptr;   // in storage, its buckets on cache-line boundaries
    long nodes = 0, limit = 0;
    bool aborted = false;
    int rootMove = -1;
    int inverse[8] = {};
    std::vector<std::vector<Move>> moveStack;      // legal moves, one list per ply
    std::vector<Position> partStack;               // their playable part, one per ply
    std::vector<std::vector<Scored>> scoredStack;  // their order, one list per ply
    int coverCount[kMaxSquares] = {};

    Impl(const Layout& l, int bits) : layout(l), tableBits(std::clamp(bits, 10, 24)) {
        storage.resize((size_t{1} << tableBits) + kBucketSize);
        const uintptr_t address = reinterpret_cast<uintptr_t>(storage.data());
        table = storage.data() + (64 - address % 64) % 64 / sizeof(Entry);
        moveStack.resize(kPieceCount + 2);
        for (std::vector<Move>& moves : moveStack) moves.reserve(layout.placements.size());
        partStack.resize(kPieceCount + 2);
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

    void setRoot(const std::vector<int>& legal) {
        std::vector<Move>& moves = moveStack[0];
        moves.clear();
        for (int index : legal) {
            const Placement& placement = layout.placements[index];
            moves.push_back(Move{placement.squares, index, placement.piece});
        }
        partStack[0] = playablePart(layout, legal);
    }

    // The moves at depth + 1 after `played` at `depth`, and their playable part.
    void narrow(int depth, const Move& played) {
        std::vector<Move>& after = moveStack[depth + 1];
        after.clear();
        uint64_t squares = 0;
        unsigned pieces = 0;
        for (const Move& move : moveStack[depth])
            if (staysLegalAfter(move.piece, move.squares, played.piece, played.squares)) {
                after.push_back(move);
                squares |= move.squares;
                pieces |= 1u << move.piece;
            }
        partStack[depth + 1].empty = squares;
        partStack[depth + 1].freePieces = static_cast<uint16_t>(pieces);
    }

    size_t bucketOf(const Position& key) const {
        const uint64_t hash = key.empty * 0x9E3779B97F4A7C15ull ^ (uint64_t{key.freePieces} + 1) * 0xC2B2AE3D27D4EB4Full;
        return static_cast<size_t>(hash >> (64 - tableBits)) & ~size_t{kBucketSize - 1};
    }

    // A playable part in its class's form (the image whose squares, as a
    // number, are smallest), and the symmetry taking it there.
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
            if (entry.workLog < victim->workLog) victim = &entry;
        }
        victim->used = 1;
        victim->squares = key.empty;
        victim->pieces = key.freePieces;
        victim->won = won;
        victim->move = static_cast<int16_t>(move);
        victim->workLog = static_cast<uint8_t>(64 - __builtin_clzll(static_cast<unsigned long long>(work) | 1));
    }

    // Scores the moves at `depth`, the likely winners lowest: those leaving
    // the opponent fewest replies (a move leaving none wins at once).
    void score(int depth) {
        const std::vector<Move>& moves = moveStack[depth];
        std::vector<Scored>& scored = scoredStack[depth];
        scored.clear();
        const int count = static_cast<int>(moves.size());
        if (moves.size() <= kCountedMoves) {
            for (int i = 0; i < count; ++i) {
                int replies = 0;
                for (const Move& other : moves)
                    replies += staysLegalAfter(other.piece, other.squares, moves[i].piece, moves[i].squares);
                scored.push_back(Scored{replies, i});
            }
            return;
        }
        int pieceMoves[kPieceCount] = {};
        std::fill(coverCount, coverCount + layout.squareCount, 0);
        for (const Move& move : moves) {
            ++pieceMoves[move.piece];
            for (uint64_t squares = move.squares; squares != 0; squares &= squares - 1)
                ++coverCount[__builtin_ctzll(squares)];
        }
        for (int i = 0; i < count; ++i) {
            int taken = pieceMoves[moves[i].piece];
            for (uint64_t squares = moves[i].squares; squares != 0; squares &= squares - 1)
                taken += coverCount[__builtin_ctzll(squares)];
            scored.push_back(Scored{-taken, i});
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
        const Position key = classOf(partStack[depth], &symmetry);
        if (const Entry* entry = find(key)) {
            if (depth == 0 && entry->won) rootMove = imageOf(inverse[symmetry], entry->move);
            return entry->won;
        }
        score(depth);
        std::vector<Scored>& ordered = scoredStack[depth];
        for (size_t next = 0; next < ordered.size(); ++next) {
            bringNext(ordered, next);
            const Move& move = moveStack[depth][static_cast<size_t>(ordered[next].slot)];
            narrow(depth, move);
            const bool opponentWins = !moveStack[depth + 1].empty() && wins(depth + 1);
            if (aborted) return false;
            if (!opponentWins) {
                if (depth == 0) rootMove = move.index;
                store(key, true, imageOf(symmetry, move.index), nodes - nodesBefore);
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
    std::vector<int> legal;
    legalMoves(impl.layout, position, &legal);
    impl.setRoot(legal);
    ExactResult result;
    if (legal.empty()) {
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

} // namespace vexlor::jostrel_engine
