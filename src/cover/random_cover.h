// Finding single solutions of any layout from randomised starts: Knuth's
// exact cover with dancing links, always branching on the square or piece
// with the fewest placements left, over the placements in a shuffled order.
// An attempt that runs past its node budget gives up and the next one starts
// from a new shuffle, so a hard corner of the search never holds it for long.
#pragma once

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
    void build(uint64_t* randomState);
    void cover(int column);
    void uncover(int column);
    bool search(int depth);

    std::vector<CoverPlacement> placements_;
    int pieceCount_ = 0;
    int columnOfSquare_[kCoverMaxRows][kCoverMaxCols] = {};
    int columns_ = 0;
    // The links: entry 0 is the root, 1..columns_ the column headers, then
    // one entry per square and piece of each placement.
    std::vector<int> left_, right_, up_, down_, columnOf_, rowOf_, size_;
    std::vector<int> chosen_;
    long long nodes_ = 0, attempts_ = 0, budgetEnd_ = 0;
    bool gaveUp_ = false;
};

} // namespace vexlor
