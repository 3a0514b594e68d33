// The hexomino library: solutions of the current layout made one by one by
// the exact-cover engine from randomised starts, for a board whose whole
// space is far too large to search.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "library/libmaker.h"

namespace vexlor {

struct RandomLibraryResult {
    std::vector<SolutionRecord> records;   // standard form, in the order made, no two of one class
    long long nodes = 0;                   // placements tried
    long long starts = 0;                  // randomised starts
    double secondsToFirst = 0;
    double meanSharedPlacements = 0;       // pieces two records place alike, over every pair
    std::string error;                     // set when fewer than wanted were made
};

// Makes `wanted` solutions of the current board and layout, the same ones
// for the same `seed`. Each record passes the solutions mode's soundness
// test (recordIsSolution) before it is kept. A layout with an obstacle
// (coverObstacle) is refused at once; a layout where every start gives up
// ends after a bounded number of starts. `progress`, if given, is called
// with the records made so far.
RandomLibraryResult makeRandomLibrary(int wanted, uint64_t seed, void (*progress)(long made, long classes));

} // namespace vexlor
