// The hexomino library maker: randomised starts of the exact-cover engine,
// each solution checked and kept once per class. Owns no shared state; it
// reads the board from the game state and puts the grid back after each
// soundness test.
#include "library/random_library.h"

#include <chrono>
#include <set>

#include "core/state.h"
#include "cover/layout.h"
#include "cover/random_cover.h"
#include "library/solmode.h"

namespace vexlor {

namespace {

// A start that has not finished after this many placements gives up. On the
// default 12 x 20 layout (100 solutions, processor time) 50,000 took 4.4 s,
// 20,000 5.1 s, 5,000 6.9 s, 300,000 7.0 s and 1,000,000 9.9 s.
constexpr long long kNodesPerStart = 50000;
// Starts tried for one solution before the layout is given up (about 15 s).
constexpr int kStartsPerSolution = 1000;
// Solutions found again (of a class already kept) before giving up.
constexpr int kRepeatsAllowed = 1000;

bool passesSoundnessTest(const SolutionRecord& record) {
    const CellSpace saved = cells;
    const bool sound = recordIsSolution(record.data(), fF);
    cells = saved;
    return sound;
}

double meanShared(const std::vector<SolutionRecord>& records) {
    long long shared = 0, pairs = 0;
    for (size_t a = 0; a < records.size(); ++a)
        for (size_t b = a + 1; b < records.size(); ++b, ++pairs)
            for (size_t at = 0; at + 3 <= static_cast<size_t>(3 * fF); at += 3)
                shared += records[a][at] == records[b][at] && records[a][at + 1] == records[b][at + 1] &&
                          records[a][at + 2] == records[b][at + 2];
    return pairs == 0 ? 0.0 : static_cast<double>(shared) / static_cast<double>(pairs);
}

} // namespace

RandomLibraryResult makeRandomLibrary(int wanted, uint64_t seed, void (*progress)(long made, long classes)) {
    RandomLibraryResult result;
    const auto start = std::chrono::steady_clock::now();
    const CoverLayout layout = currentCoverLayout();
    const std::string obstacle = coverObstacle(layout);
    if (!obstacle.empty()) {
        result.error = "no solution: " + obstacle;
        return result;
    }
    RandomCoverSearch search(layout);
    uint64_t randomState = seed;
    std::set<SolutionRecord> kept;
    int repeats = 0;
    while (static_cast<int>(result.records.size()) < wanted) {
        CoverSolution solution;
        const long long startsBefore = search.attempts();
        const bool found = search.findOne(&randomState, kNodesPerStart, kStartsPerSolution, &solution);
        result.nodes = search.nodes();
        result.starts = search.attempts();
        if (!found) {
            result.error = search.attempts() - startsBefore < kStartsPerSolution
                               ? "no solution: the pieces cannot fill this layout"
                               : "gave up: " + std::to_string(kStartsPerSolution) + " starts of " +
                                     std::to_string(kNodesPerStart) + " placements each found no solution";
            break;
        }
        const SolutionRecord record = standardForm(recordOfCover(solution));
        if (record.empty() || !passesSoundnessTest(record)) {
            result.error = "a solution failed the soundness test; nothing written";
            result.records.clear();
            break;
        }
        if (!kept.insert(record).second) {
            if (++repeats > kRepeatsAllowed) {
                result.error = "gave up: only " + std::to_string(kept.size()) + " different solutions turned up";
                break;
            }
            continue;
        }
        if (result.records.empty())
            result.secondsToFirst = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        result.records.push_back(record);
        if (progress) progress(static_cast<long>(result.records.size()), static_cast<long>(result.records.size()));
    }
    result.meanSharedPlacements = meanShared(result.records);
    return result;
}

} // namespace vexlor
