// Counting every solution of a layout of at most 64 free squares: 64-bit
// boards, the first empty square always filled from tables of the
// placements that start there, and the first piece (the plus) kept to one
// part of the board per class of its positions under the layout's maps.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "cover/layout.h"

namespace vexlor {

struct CoverCount {
    long long solutions = 0;   // every solution
    long long classes = 0;     // solutions up to the layout's maps (layoutSymmetries)
    long long nodes = 0;       // placements tried and kept
    bool counted = false;      // false: the layout has more than 64 free squares or no pieces
    std::vector<double> threadSeconds;   // processor time of each thread
};

// A found solution: one placement per piece, in piece order.
using CoverSolution = std::vector<CoverPlacement>;

// Counts every solution of `layout` (its pieces must be the current set).
// Found solutions are those whose piece 0 lies in its kept part; each is
// handed to `onFound` (if given; only with one thread), and the rest of its
// class is counted by carrying it through the maps. `threads` (1 to 64)
// share the positions of piece 0 among them.
CoverCount countCoverSolutions(const CoverLayout& layout, int threads,
                               const std::function<void(const CoverSolution&)>& onFound = nullptr);

} // namespace vexlor
