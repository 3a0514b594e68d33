// Finding single solutions of any layout from randomised starts: the free
// squares are bits of a 256-bit board, the search always fills the first
// empty square (down each column of a wide board) with the pieces and their
// placements in an order shuffled for each start, and cuts a branch that
// walls in a lone empty square. A start that runs past its node budget
// gives up and the next one begins from a new shuffle, so a hard corner of
// the search never holds it for long.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "cover/counter.h"
#include "cover/layout.h"

namespace vexlor {

// A small deterministic generator (splitmix64), apart from the game's own.
uint64_t nextCoverRandom(uint64_t* state);

class RandomCoverSearch {
public:
    // The placements of `layout` for the current piece set, read once.
    explicit RandomCoverSearch(const CoverLayout& layout);

    // One solution from a start shuffled with `randomState` (advanced), in
    // piece order. Tries up to `attempts` shuffles of at most `nodeBudget`
    // nodes each; false when none of them found a solution, or at once when
    // one attempt went through the whole space without one.
    bool findOne(uint64_t* randomState, long long nodeBudget, int attempts, CoverSolution* solution);

    long long nodes() const { return nodes_; }         // placements tried, all calls
    long long attempts() const { return attempts_; }   // shuffles started, all calls

private:
    using Squares = std::array<uint64_t, 4>;
    struct Candidate {
        Squares mask;
        int placement;
    };

    bool hasLoneSquare(const Squares& board) const;
    bool search(const Squares& board, uint64_t usedPieces, int depth);

    std::vector<CoverPlacement> placements_;
    int pieceCount_ = 0;
    int bitCount_ = 0;
    int inner_ = 0;   // squares in one line of the numbering
    Squares holes_{}, full_{}, notFirstInLine_{}, notLastInLine_{};
    // The placements of each piece whose first square is each bit:
    // candidates_[bit * pieceCount_ + piece].
    std::vector<std::vector<Candidate>> candidates_;
    std::vector<int> pieceOrder_;
    std::vector<int> chosen_;
    long long nodes_ = 0, attempts_ = 0, budgetEnd_ = 0;
    bool gaveUp_ = false;
};

} // namespace vexlor
