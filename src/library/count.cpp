// The --count command: sets up a board and its holes as the library maker
// does and counts the layout's solutions with the exact-cover engine. Owns
// no shared state.
#include "library/count.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/boards.h"
#include "core/numbers.h"
#include "core/state.h"
#include "cover/counter.h"
#include "cover/layout.h"
#include "library/libmaker.h"

namespace vexlor {

namespace {

// The usage text is built once, with the board names the boards table lists for pentomino boards,
// and is printed after every argument mistake.
const std::string kCountUsage =
    std::string("usage: vexlor --count BOARD [--holes FILE [--record N]] [--threads N]\n")
    + "  BOARD   " + boardNamesForUsage(true) + " (the pentomino boards)\n"
    + "  --holes FILE  another layout of a holed board, as --make-library takes it\n"
    + "  --threads N   share the search among N threads (1 to 64, default 1)\n";

// Prints the problem and its argument run together, then the usage text, and gives exit status 2,
// the status every argument mistake returns; callers pass "" as the argument when the problem says
// it all.
int usage(const char* problem, const char* argument) {
    std::fprintf(stderr, "vexlor: %s%s\n%s", problem, argument, kCountUsage.c_str());
    return 2;
}

} // namespace

int countCommand(int argc, char** argv) {
    const char* boardName = nullptr;
    const char* holesFile = nullptr;
    long recordNumber = 0;
    long threads = 1;
    // An option that takes a value but stands last has none, so it falls through to the later
    // branches and, starting with '-', is reported as unexpected. Only the first word without a
    // leading '-' names the board; a second one is unexpected too.
    for (int i = 0; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--holes") == 0 && hasValue) {
            holesFile = argv[++i];
        } else if (std::strcmp(argv[i], "--record") == 0 && hasValue) {
            if (!parseWholeNumber(argv[++i], 0, 1L << 30, &recordNumber))
                return usage(badWholeNumber("--record", argv[i], 0, 1L << 30).c_str(), "");
        } else if (std::strcmp(argv[i], "--threads") == 0 && hasValue) {
            if (!parseWholeNumber(argv[++i], 1, 64, &threads))
                return usage(badWholeNumber("--threads", argv[i], 1, 64).c_str(), "");
        } else if (boardName == nullptr && argv[i][0] != '-') {
            boardName = argv[i];
        } else {
            return usage("unexpected argument ", argv[i]);
        }
    }
    if (boardName == nullptr) return usage("no board named", "");
    const BoardSpec* board = boardByName(boardName);
    if (board == nullptr) return usage("unknown board ", boardName);
    // A hexomino board ends here with status 1, not the usage status 2.
    if (!board->pentominoSet()) {
        std::fprintf(stderr, "vexlor: --count counts pentomino boards only; %s is a hexomino board\n", board->label);
        return 1;
    }

    std::string error;
    if (!setUpLibraryBoard(boardName, holesFile, recordNumber, &error)) {
        std::fprintf(stderr, "vexlor: %s\n", error.c_str());
        return 1;
    }
    const CoverLayout layout = currentCoverLayout();
    // A non-empty answer is reported as the reason there is no solution, and the search is never
    // started.
    const std::string obstacle = coverObstacle(layout);
    if (!obstacle.empty()) {
        std::fprintf(stderr, "vexlor: no solution: %s\n", obstacle.c_str());
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    const CoverCount count = countCoverSolutions(layout, static_cast<int>(threads));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Processor seconds per thread are printed, joined by commas, only when the count reports more
    // than one thread.
    if (count.threadSeconds.size() > 1) {
        std::string each;
        for (double threadSeconds : count.threadSeconds) each += (each.empty() ? "" : ", ") + std::to_string(threadSeconds);
        std::fprintf(stderr, "processor seconds of each thread: %s\n", each.c_str());
    }
    std::printf("%lld solutions, %lld classes, %.3f seconds\n", count.solutions, count.classes, seconds);
    // Stdout is flushed so the count line comes out before the stderr message of a zero count; a
    // zero count still prints its line and then exits 1.
    std::fflush(stdout);
    if (count.solutions == 0) {
        std::fprintf(stderr, "vexlor: no solution: the pieces cannot fill this layout\n");
        return 1;
    }
    return 0;
}

} // namespace vexlor
