// Times the unattended search (the --enumerate command's engine) over whole
// search spaces, in processor time of this process, best of several runs.
//
//   bench_enumerate [--runs N] [BOARD...]    BOARD as for --enumerate; default 6x10
#include <time.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/boards.h"
#include "core/state.h"
#include "platform/session.h"
#include "solver/enumerate.h"

namespace {

// Processor time used by the whole process, in seconds; only the difference between two readings
// is used, so the clock's starting point does not matter.
double processSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

} // namespace

int main(int argc, char** argv) {
    int runs = 3;
    std::vector<std::string> boards;
    for (int i = 1; i < argc; ++i) {
        // "--runs" takes the next argument as the count only when one follows it, so a trailing
        // "--runs" is read as a board name; a count that atoi cannot read gives 0, which is raised
        // to 1 below.
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) runs = std::atoi(argv[++i]);
        else boards.emplace_back(argv[i]);
    }
    if (boards.empty()) boards.emplace_back("6x10");
    if (runs < 1) runs = 1;

    for (const std::string& name : boards) {
        const vexlor::BoardSpec* board = vexlor::boardByName(name.c_str());
        // An unknown name exits with 2 at once, after the lines of any boards before it have been
        // printed.
        if (board == nullptr) {
            std::fprintf(stderr, "unknown board %s\n", name.c_str());
            return 2;
        }
        double best = 0;
        vexlor::EnumerationResult result;
        for (int run = 0; run < runs; ++run) {
            // Every run resets the platform, the game state and the hole tables and applies the
            // board again, so each timed run starts from the same state; none of this is inside
            // the timed interval.
            vexlor::resetPlatform();
            vexlor::resetGameState();
            vexlor::resetHoleTables();
            vexlor::applyBoard(*board);
            vexlor::Holes(1);
            const double start = processSeconds();
            result = vexlor::enumerateBoard(nullptr);
            const double seconds = processSeconds() - start;
            // The first run always sets best, so the starting 0 is never reported.
            if (run == 0 || seconds < best) best = seconds;
        }
        // The rate is fitTests / best / 1e6, taken from the last run's result: 300 million fit
        // tests in a best time of 2.0 s print 150.0 M fit tests/s.
        std::printf("%-6s %6ld solutions  %11llu fit tests  %7.3f s  %6.1f M fit tests/s  (best of %d)\n",
                    name.c_str(), result.solutions, static_cast<unsigned long long>(result.fitTests), best,
                    static_cast<double>(result.fitTests) / best / 1e6, runs);
    }
    return 0;
}
