// The randomised first-empty-square search on a 256-bit board. Owns no
// shared state.
#include "cover/random_cover.h"

#include <algorithm>
#include <numeric>

namespace vexlor {

namespace {

// Four 64-bit words give 256 bits, enough for the largest 12 x 20 board of 240 squares.
constexpr int kWords = 4;

// Shifts a 256-bit board by 1 to 63 bits towards higher (shiftUp) or lower bits.
template <bool shiftUp, typename Squares>
Squares shifted(const Squares& board, int by) {
    // Each word takes in the bits carried over from its lower neighbour word (shifting up) or its
    // higher neighbour word (shifting down); bits pushed past either end of the board are dropped.
    Squares result{};
    for (int i = 0; i < kWords; ++i) {
        const size_t at = static_cast<size_t>(i);
        if (shiftUp) result[at] = (board[at] << by) | (i > 0 ? board[at - 1] >> (64 - by) : 0);
        else result[at] = (board[at] >> by) | (i + 1 < kWords ? board[at + 1] << (64 - by) : 0);
    }
    return result;
}

// Word bit / 64, bit bit % 64: bit 70 sets bit 6 of word 1.
template <typename Squares>
void setBit(Squares* board, int bit) {
    (*board)[static_cast<size_t>(bit / 64)] |= uint64_t{1} << (bit % 64);
}

} // namespace

// Each call advances *state and returns a mixed value, so the same starting state always gives the
// same sequence.
uint64_t nextCoverRandom(uint64_t* state) {
    uint64_t z = (*state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// pieceCount is clamped to 64 so that the used-piece set fits in one uint64_t.
RandomCoverSearch::RandomCoverSearch(const CoverLayout& layout)
    : placements_(coverPlacements(layout)), pieceCount_(std::clamp(layout.pieceCount, 0, 64)) {
    // Every square of the rectangle has a bit, down each column of a wide
    // board; the holes are set in every board.
    const bool downColumns = layout.rows <= layout.cols;
    // Lines run along the shorter side, so inner_ is at most 12 and the neighbour in the next line
    // is inner_ bits away. On a 3 x 5 board, inner_ is 3 and (r 1, c 2) gets bit 2 * 3 + 1 = 7.
    const int outer = downColumns ? layout.cols : layout.rows;
    inner_ = downColumns ? layout.rows : layout.cols;
    bitCount_ = outer * inner_;   // at most 12 x 20
    int bitOf[kCoverMaxRows][kCoverMaxCols] = {};
    for (int o = 0; o < outer; ++o)
        for (int i = 0; i < inner_; ++i) {
            const int r = downColumns ? i : o, c = downColumns ? o : i, bit = o * inner_ + i;
            bitOf[r][c] = bit;
            setBit(&full_, bit);
            if (!layout.free[r][c]) setBit(&holes_, bit);
            // These masks stop a one-bit shift from making the last square of a line a neighbour
            // of the first square of the next line.
            if (i != 0) setBit(&notFirstInLine_, bit);
            if (i != inner_ - 1) setBit(&notLastInLine_, bit);
        }
    // Candidates are grouped by their lowest bit and by piece. The search always fills the lowest
    // empty bit, and every lower bit is already covered, so any placement that can cover it has it
    // as its lowest bit.
    candidates_.resize(static_cast<size_t>(bitCount_) * static_cast<size_t>(pieceCount_));
    for (size_t p = 0; p < placements_.size(); ++p) {
        const CoverPlacement& placement = placements_[p];
        if (placement.piece >= pieceCount_) continue;
        Candidate candidate{Squares{}, static_cast<int>(p)};
        int first = bitCount_;
        for (int i = 0; i < placement.count; ++i) {
            const int bit = bitOf[placement.row[i]][placement.col[i]];
            setBit(&candidate.mask, bit);
            first = std::min(first, bit);
        }
        candidates_[static_cast<size_t>(first * pieceCount_ + placement.piece)].push_back(candidate);
    }
    pieceOrder_.resize(static_cast<size_t>(pieceCount_));
}

// An empty square with no empty side neighbour can never be covered, since every placement covers
// pieceSize connected squares, so the branch is pruned.
bool RandomCoverSearch::hasLoneSquare(const Squares& board) const {
    Squares empty;
    for (size_t i = 0; i < kWords; ++i) empty[i] = ~board[i] & full_[i];
    const Squares before = shifted<true>(empty, 1), after = shifted<false>(empty, 1);
    const Squares across = shifted<true>(empty, inner_), back = shifted<false>(empty, inner_);
    for (size_t i = 0; i < kWords; ++i) {
        // Bit b of before marks bit b-1 as empty. Masking with notFirstInLine_ drops the last
        // square of the previous line, and the same masking on the other side drops the first
        // square of the next line. Because empty is masked with full_, bits past the rectangle
        // contribute nothing.
        const uint64_t neighbour =
            (before[i] & notFirstInLine_[i]) | (after[i] & notLastInLine_[i]) | across[i] | back[i];
        if (empty[i] & ~neighbour) return true;
    }
    return false;
}

bool RandomCoverSearch::search(const Squares& board, uint64_t usedPieces, int depth) {
    // Holes are set in the starting board, so the lowest clear bit within full_ is the first free
    // square still uncovered.
    int cell = -1;
    for (int i = 0; i < kWords && cell < 0; ++i) {
        const uint64_t empty = ~board[static_cast<size_t>(i)] & full_[static_cast<size_t>(i)];
        if (empty) cell = 64 * i + __builtin_ctzll(empty);
    }
    if (cell < 0) return true;
    // pieceOrder_ is reshuffled on every attempt, so different attempts try the pieces in a
    // different order.
    for (int piece : pieceOrder_) {
        if (usedPieces >> piece & 1) continue;
        for (const Candidate& candidate : candidates_[static_cast<size_t>(cell * pieceCount_ + piece)]) {
            Squares next;
            bool overlaps = false;
            for (size_t i = 0; i < kWords; ++i) {
                overlaps = overlaps || (candidate.mask[i] & board[i]);
                next[i] = candidate.mask[i] | board[i];
            }
            if (overlaps || hasLoneSquare(next)) continue;
            // nodes_ keeps counting across attempts, while budgetEnd_ marks the end of this
            // attempt. gaveUp_ makes every outer level return at once instead of trying further
            // branches.
            if (++nodes_ > budgetEnd_) {
                gaveUp_ = true;
                return false;
            }
            // The entry at each depth is overwritten on backtracking, so after a success chosen_
            // holds one placement index per depth.
            chosen_[static_cast<size_t>(depth)] = candidate.placement;
            if (search(next, usedPieces | uint64_t{1} << piece, depth + 1)) return true;
            if (gaveUp_) return false;
        }
    }
    return false;
}

bool RandomCoverSearch::findOne(uint64_t* randomState, long long nodeBudget, int attempts, CoverSolution* solution) {
    // Boards needing more than 256 bits, or a layout with no pieces, are refused before any
    // attempt.
    if (bitCount_ > kWords * 64 || pieceCount_ == 0) return false;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        ++attempts_;
        // Fisher–Yates shuffle: position i - 1 swaps with a random index below i.
        std::iota(pieceOrder_.begin(), pieceOrder_.end(), 0);
        for (size_t i = pieceOrder_.size(); i > 1; --i)
            std::swap(pieceOrder_[i - 1], pieceOrder_[static_cast<size_t>(nextCoverRandom(randomState) % i)]);
        // Each shuffle starts from the placements' own order, so a start
        // depends on the generator's state alone.
        for (std::vector<Candidate>& list : candidates_) {
            std::sort(list.begin(), list.end(),
                      [](const Candidate& a, const Candidate& b) { return a.placement < b.placement; });
            for (size_t i = list.size(); i > 1; --i)
                std::swap(list[i - 1], list[static_cast<size_t>(nextCoverRandom(randomState) % i)]);
        }
        // Reset to -1 so that any depth the search left unfilled can be detected afterwards.
        chosen_.assign(static_cast<size_t>(pieceCount_), -1);
        gaveUp_ = false;
        // The budget is measured from the node count so far, giving each attempt the same
        // allowance.
        budgetEnd_ = nodes_ + nodeBudget;
        if (!search(holes_, 0, 0)) {
            // A false return without running out of budget means the search explored every branch,
            // so further shuffles cannot find anything.
            if (!gaveUp_) return false;   // the whole space holds no solution
            continue;
        }
        // The solution is indexed by piece number, not by depth, matching CoverSolution's piece
        // order.
        solution->assign(static_cast<size_t>(pieceCount_), CoverPlacement{});
        for (int placement : chosen_) {
            if (placement < 0) return false;   // fewer placements than pieces: never on a checked layout
            const CoverPlacement& chosen = placements_[static_cast<size_t>(placement)];
            (*solution)[static_cast<size_t>(chosen.piece)] = chosen;
        }
        return true;
    }
    return false;
}

} // namespace vexlor
