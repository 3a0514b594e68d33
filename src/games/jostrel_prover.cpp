// Jostrel's win/loss prover (depth-first proof-number search with a table
// keyed on symmetry classes). Owns no game state.
#include "games/jostrel_prover.h"

#include <algorithm>
#include <optional>

namespace vexlor::jostrel_engine {

namespace {

using Number = uint32_t;
constexpr Number kInfinite = 1u << 30;   // proven (or disproven) for good
constexpr int kBucketSize = 4;
// Positions with this many free pieces or fewer go to the plain win/loss
// search, with this budget; its positions count as a tenth of an expanded
// one (about their share of the time).
constexpr int kPlainSearchPieces = 8;
constexpr long kPlainSearchNodes = 20000;
constexpr long kPlainNodesPerNode = 10;
constexpr int kPlainTableBits = 18;   // kept between questions: late positions recur
// An unknown child's disproof number: one for every this many replies.
constexpr Number kRepliesPerDisproof = 8;

Number sumOf(Number a, Number b) {
    if (a >= kInfinite || b >= kInfinite) return kInfinite;
    return std::min<Number>(a + b, kInfinite - 1);
}

// A proof number and a disproof number for "the contestant to move wins".
struct Numbers {
    Number proof = 1, disproof = 1;
};

struct Entry {
    uint64_t empty = 0;
    uint16_t freePieces = 0;
    bool used = false;
    Numbers numbers;
    uint32_t work = 0;   // positions expanded below it, for choosing what to overwrite
};

struct Child {
    int move;
    Position key;       // its symmetry class
    Numbers initial;    // before it is expanded
};

} // namespace

void distinctMoves(const Layout& layout, const Position& position, std::vector<int>* moves) {
    int keeping[8];
    int keepingCount = 0;
    for (int s = 1; s < layout.symmetryCount; ++s)
        if (mapSquares(layout, s, position.empty) == position.empty) keeping[keepingCount++] = s;
    if (keepingCount == 0) return;
    const size_t placementCount = layout.placements.size();
    size_t kept = 0;
    for (int move : *moves) {
        bool smallest = true;
        for (int k = 0; k < keepingCount && smallest; ++k)
            smallest = layout.placementImage[static_cast<size_t>(keeping[k]) * placementCount + move] >= move;
        if (smallest) (*moves)[kept++] = move;
    }
    moves->resize(kept);
}

struct Prover::Impl {
    const Layout& layout;
    int tableBits;
    std::vector<Entry> table;
    long nodes = 0, limit = 0;
    bool aborted = false;
    int rootMove = -1;   // a winning move of the root, once it is proven won
    std::vector<std::vector<int>> moveStack;     // legal moves, one list per ply
    std::vector<std::vector<Child>> childStack;  // the children searched, one list per ply
    std::optional<WinLossSearch> ownPlain;
    WinLossSearch* plain;

    Impl(const Layout& l, int bits, WinLossSearch* lateSearch)
        : layout(l), tableBits(std::clamp(bits, 10, 24)), plain(lateSearch) {
        if (plain == nullptr) plain = &ownPlain.emplace(l, kPlainTableBits);
        table.resize(size_t{1} << tableBits);
        moveStack.resize(kPieceCount + 2);
        childStack.resize(kPieceCount + 2);
    }

    size_t bucketOf(const Position& key) const {
        const uint64_t hash = key.empty * 0x9E3779B97F4A7C15ull ^ (uint64_t{key.freePieces} + 1) * 0xC2B2AE3D27D4EB4Full;
        return static_cast<size_t>(hash >> (64 - tableBits)) & ~size_t{kBucketSize - 1};
    }

    const Entry* lookUp(const Position& key) const {
        const size_t first = bucketOf(key);
        for (int i = 0; i < kBucketSize; ++i) {
            const Entry& entry = table[first + i];
            if (entry.used && entry.empty == key.empty && entry.freePieces == key.freePieces) return &entry;
        }
        return nullptr;
    }

    // Overwrites the same position, else a free entry, else the one that cost least.
    void store(const Position& key, const Numbers& numbers, long work) {
        const size_t first = bucketOf(key);
        Entry* victim = &table[first];
        for (int i = 0; i < kBucketSize; ++i) {
            Entry& entry = table[first + i];
            if (entry.used && entry.empty == key.empty && entry.freePieces == key.freePieces) {
                victim = &entry;
                break;
            }
            if (!entry.used) {
                if (victim->used) victim = &entry;
            } else if (victim->used && entry.work < victim->work) {
                victim = &entry;
            }
        }
        victim->used = true;
        victim->empty = key.empty;
        victim->freePieces = key.freePieces;
        victim->numbers = numbers;
        victim->work = static_cast<uint32_t>(std::min<long>(work, 0xFFFFFFFF));
    }

    Numbers numbersOf(const Child& child) const {
        const Entry* entry = lookUp(child.key);
        return entry != nullptr ? entry->numbers : child.initial;
    }

    // The children of the position at `depth` (its legal moves in
    // moveStack[depth]), one per symmetry class. A child whose mover has no
    // reply is lost for that mover at once; otherwise it starts with a
    // disproof number that grows with the replies it has (many replies are
    // hard to refute), as the table does not know it yet.
    void expand(const Position& position, int depth) {
        std::vector<int>& moves = moveStack[depth];
        std::vector<int> distinct = moves;
        distinctMoves(layout, position, &distinct);
        std::vector<Child>& children = childStack[depth];
        children.clear();
        for (int move : distinct) {
            Child child;
            child.move = move;
            child.key = canonicalPosition(layout, play(layout, position, move));
            const int replies = countMovesAfter(layout, moves, move);
            child.initial = replies == 0 ? Numbers{kInfinite, 0} : Numbers{1, 1 + static_cast<Number>(replies) / kRepliesPerDisproof};
            children.push_back(child);
        }
    }

    // Searches the position at `depth` until its numbers reach a threshold.
    Numbers search(const Position& position, int depth, Number proofLimit, Number disproofLimit) {
        const long nodesBefore = nodes;
        if (++nodes > limit) {
            aborted = true;
            return Numbers{};
        }
        const Position key = canonicalPosition(layout, position);
        if (moveStack[depth].empty()) {
            const Numbers lost{kInfinite, 0};
            store(key, lost, 1);
            return lost;
        }
        // Near the end of a round a plain search settles a position faster
        // than proof numbers; its positions count against the budget too.
        if (__builtin_popcount(position.freePieces) <= kPlainSearchPieces) {
            const ExactResult settledBy = plain->solve(position, kPlainSearchNodes);
            nodes += settledBy.nodes / kPlainNodesPerNode;
            if (settledBy.solved) {
                if (depth == 0 && settledBy.value > 0) rootMove = settledBy.move;
                const Numbers settled = settledBy.value > 0 ? Numbers{0, kInfinite} : Numbers{kInfinite, 0};
                store(key, settled, nodes - nodesBefore);
                return settled;
            }
        }
        expand(position, depth);
        std::vector<Child>& children = childStack[depth];
        Numbers numbers;
        for (;;) {
            numbers = Numbers{kInfinite, 0};
            size_t best = 0;
            Number bestDisproof = kInfinite + 1, secondDisproof = kInfinite;
            for (size_t i = 0; i < children.size(); ++i) {
                const Numbers child = numbersOf(children[i]);
                numbers.proof = std::min(numbers.proof, child.disproof);
                numbers.disproof = sumOf(numbers.disproof, child.proof);
                if (child.disproof < bestDisproof) {
                    secondDisproof = std::min(secondDisproof, bestDisproof);
                    bestDisproof = child.disproof;
                    best = i;
                } else {
                    secondDisproof = std::min(secondDisproof, child.disproof);
                }
            }
            if (depth == 0 && numbers.proof == 0) rootMove = children[best].move;
            if (numbers.proof >= proofLimit || numbers.disproof >= disproofLimit || aborted) break;
            const Numbers chosen = numbersOf(children[best]);
            // The chosen child may grow until another child looks easier
            // (a quarter more than the second best, to keep from swapping
            // back and forth) or the parent would reach its limit.
            const uint64_t childProofLimit =
                std::min<uint64_t>(uint64_t{disproofLimit} - numbers.disproof + chosen.proof, kInfinite);
            const uint64_t nextBest = std::max<uint64_t>(uint64_t{secondDisproof} + 1, uint64_t{secondDisproof} * 5 / 4);
            const Number childDisproofLimit = static_cast<Number>(std::min<uint64_t>(proofLimit, nextBest));
            const int move = children[best].move;
            movesAfter(layout, moveStack[depth], move, &moveStack[depth + 1]);
            search(play(layout, position, move), depth + 1, childDisproofLimit, static_cast<Number>(childProofLimit));
            // The child's search used the lists of deeper plies only.
        }
        if (!aborted) store(key, numbers, nodes - nodesBefore);
        return numbers;
    }
};

Prover::Prover(const Layout& layout, int tableBits, WinLossSearch* lateSearch)
    : impl_(std::make_unique<Impl>(layout, tableBits, lateSearch)) {}

Prover::~Prover() = default;

Proof Prover::known(const Position& position) const {
    const Entry* entry = impl_->lookUp(canonicalPosition(impl_->layout, position));
    if (entry == nullptr) return Proof::unknown;
    if (entry->numbers.proof == 0) return Proof::win;
    if (entry->numbers.disproof == 0) return Proof::loss;
    return Proof::unknown;
}

ProofResult Prover::prove(const Position& position, long nodeLimit) {
    Impl& impl = *impl_;
    impl.nodes = 0;
    impl.limit = nodeLimit;
    impl.aborted = false;
    impl.rootMove = -1;
    impl.moveStack[0].clear();
    legalMoves(impl.layout, position, &impl.moveStack[0]);
    impl.search(position, 0, kInfinite, kInfinite);
    ProofResult result;
    result.nodes = std::min(impl.nodes, nodeLimit);
    result.outcome = known(position);
    if (impl.aborted && result.outcome == Proof::unknown) return result;
    if (result.outcome == Proof::win) {
        result.move = impl.rootMove;
        // Proven before this question: a winning move leads to a position lost for its mover.
        std::vector<int> moves = impl.moveStack[0];
        for (size_t i = 0; i < moves.size() && result.move < 0; ++i) {
            const Position after = play(impl.layout, position, moves[i]);
            std::vector<int> replies;
            legalMoves(impl.layout, after, &replies);
            if (replies.empty() || known(after) == Proof::loss) result.move = moves[i];
        }
        if (result.move < 0) result.outcome = Proof::unknown;   // its child was overwritten: not proven after all
    }
    return result;
}

} // namespace vexlor::jostrel_engine
