// Self-play of Jostrel's computer contestants for the --jostrel-match
// command and its tests. Drives the game state as the game does (zF, the
// grid, the placement list, nxManA) and owns nothing beyond one match.
#include "games/jostrel_match.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "core/boards.h"
#include "core/numbers.h"
#include "core/state.h"
#include "games/jostrel.h"
#include "games/jostrel_contestants.h"
#include "platform/random.h"
#include "screen/designer.h"
#include "solver/enumerate.h"
#include "solver/fit.h"

namespace vexlor {

namespace {

// The usage text printed after every argument error; the board names come from boardNamesForUsage.
const std::string kMatchUsage =
    std::string("usage: vexlor --jostrel-match A B [--board BOARD] [--holes FILE] [--rounds N] [--seed S]\n")
    + "  A, B   computer contestants: 0 Cy Berto, 1 Di Gital, 2 Al Gebra, 3 Ty Tanic\n"
    + "  BOARD  " + boardNamesForUsage(true) + " (default 6x10; default holes)\n"
    + "  FILE   the holes as a picture, as --enumerate takes it\n"
    + "  N      rounds (default 100), starting in turn; S seeds the game's random generator\n";

// Reports a value outside low..high and returns 2, the exit status this command gives for every
// bad argument; failures after parsing return 1 instead.
int badValue(const char* option, const char* value, long low, long high) {
    std::fprintf(stderr, "vexlor: %s\n%s", badWholeNumber(option, value, low, high).c_str(), kMatchUsage.c_str());
    return 2;
}

// What a move must have done: one more piece listed and kept, its five
// squares taken from the empty ones, nothing else changed, and the board sound.
bool moveWasLegal(const jostrel_engine::Layout& layout, const jostrel_engine::Position& before,
                  const jostrel_engine::Position& after, int listedBefore, std::string* fault) {
    // Squares empty before but covered after, and pieces free before but used after. A legal move
    // makes these equal one placement's squares and exactly that placement's piece bit: placing
    // piece 3 gives kept = 8.
    const uint64_t taken = before.empty & ~after.empty;
    const uint16_t kept = static_cast<uint16_t>(before.freePieces & ~after.freePieces);
    bool known = false;
    for (const jostrel_engine::Placement& placement : layout.placements)
        known = known || (placement.squares == taken && kept == (1u << placement.piece));
    // Squares becoming empty again or pieces becoming free again are also rejected, even when a
    // matching placement exists.
    if ((after.empty & ~before.empty) != 0 || (after.freePieces & ~before.freePieces) != 0 || !known) {
        *fault = "a move that is no placement of a free piece on empty squares";
        return false;
    }
    // The list grows by three per placed piece, as the count of placed pieces, progCt / 3, also
    // assumes.
    if (progCt != listedBefore + 3) {
        *fault = "the placement list did not grow by one entry";
        return false;
    }
    if (!boardIsSound()) {
        *fault = "the board is not sound after a move";
        return false;
    }
    return true;
}

} // namespace

// A level-0 contestant keeps the default budget, which is never read, since it moves through
// Land(1) instead of the search.
MatchContestant matchContestant(int level) {
    MatchContestant contestant;
    contestant.level = level;
    if (level > 0) contestant.budget = jostrel_engine::budgetForLevel(level);
    return contestant;
}

// Each turn reads the position, lets the mover move while timing it, and checks the move against
// the position before it. The loop ends on the first turn where nothing was placed, so the
// contestant not on turn placed last and wins.
bool playMatchRound(const MatchContestant contestants[2], int first, RoundResult* result, std::string* fault) {
    *result = RoundResult{};
    Holes(1);
    zF = 5;
    int turn = first;
    for (;;) {
        const jostrel_engine::Layout* layout = nullptr;
        jostrel_engine::Position before, after;
        if (!readJostrelPosition(&layout, &before)) {
            *fault = "the board has more than 64 squares";
            return false;
        }
        // Taken before the move, so that moveWasLegal can check that the list grew by one entry.
        const int listedBefore = progCt;
        const MatchContestant& mover = contestants[turn];
        Holes(0);
        const std::clock_t start = std::clock();
        bool placed;
        if (mover.level == 0) {
            // The game's own contestant; zF being 6 afterwards is taken to mean it placed nothing.
            Land(1);
            placed = zF != 6;
        } else {
            placed = placeSearchedMove(mover.budget);
        }
        // std::clock measures processor time, not wall time.
        const double thinkMs = 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
        result->thinkMsTotal += thinkMs;
        result->thinkMsMax = std::max(result->thinkMsMax, thinkMs);
        ++result->computerMoves;
        // Only a level-0 contestant may stop with moves left; a searching one giving up while
        // legal moves remain fails the round.
        if (!placed) {
            std::vector<int> moves;
            jostrel_engine::legalMoves(*layout, before, &moves);
            if (mover.level > 0 && !moves.empty()) {
                *fault = "a searching contestant gave up with a move open";
                return false;
            }
            break;
        }
        readJostrelPosition(&layout, &after);
        if (!moveWasLegal(*layout, before, after, listedBefore, fault)) return false;
        turn = 1 - turn;
    }
    zF = 0;
    result->winner = 1 - turn;   // the one not on turn placed last
    result->placed = progCt / 3;
    // With fF checked to be 12 in the command, points are the unplaced pieces: 9 placed gives 3
    // points.
    result->points = fF - result->placed;
    return true;
}

int jostrelMatchCommand(int argc, char** argv) {
    long levels[2] = {-1, -1};
    long rounds = 100, seed = 1;
    const char* boardName = "6x10";
    const char* holesFile = nullptr;
    int levelsSeen = 0;
    // Options taking a value need one after them; every other argument must be a whole level from
    // 0 to kComputerContestants - 1, the first two filling A and B, and a third is an unexpected
    // argument.
    for (int i = 0; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--board") == 0 && hasValue) {
            boardName = argv[++i];
        } else if (std::strcmp(argv[i], "--holes") == 0 && hasValue) {
            holesFile = argv[++i];
        } else if (std::strcmp(argv[i], "--rounds") == 0 && hasValue) {
            if (!parseWholeNumber(argv[i + 1], 1, 1000000, &rounds)) return badValue(argv[i], argv[i + 1], 1, 1000000);
            ++i;
        } else if (std::strcmp(argv[i], "--seed") == 0 && hasValue) {
            if (!parseWholeNumber(argv[i + 1], 0, 0x7FFFFFFF, &seed)) return badValue(argv[i], argv[i + 1], 0, 0x7FFFFFFF);
            ++i;
        } else if (levelsSeen < 2 && parseWholeNumber(argv[i], 0, kComputerContestants - 1, &levels[levelsSeen])) {
            ++levelsSeen;
        } else {
            std::fprintf(stderr, "vexlor: unexpected argument %s\n%s", argv[i], kMatchUsage.c_str());
            return 2;
        }
    }
    if (levelsSeen != 2 || levels[0] < 0 || levels[1] < 0) {
        std::fprintf(stderr, "vexlor: two contestant levels wanted (0 to 3)\n%s", kMatchUsage.c_str());
        return 2;
    }
    const BoardSpec* board = boardByName(boardName);
    // Only boards with twelve pieces are accepted, matching the engine's twelve pentominoes.
    if (board == nullptr || board->fF != 12) {
        std::fprintf(stderr, "vexlor: not a pentomino board: %s\n%s", boardName, kMatchUsage.c_str());
        return 2;
    }
    std::string error;
    if (!applyBoardWithHoles(*board, holesFile, &error)) {
        std::fprintf(stderr, "vexlor: %s\n", error.c_str());
        return 1;
    }
    // Seeded once before the first round; the rounds then draw from the generator in sequence.
    seedRandom(static_cast<unsigned>(seed));

    const MatchContestant contestants[2] = {matchContestant(static_cast<int>(levels[0])),
                                            matchContestant(static_cast<int>(levels[1]))};
    long wins[2] = {0, 0}, points[2] = {0, 0};
    long started[2] = {0, 0}, keptStarts[2] = {0, 0};   // rounds each one started, and won
    double thinkTotal = 0, thinkMax = 0;
    long thinkCount = 0;
    for (long n = 0; n < rounds; ++n) {
        // Starts alternate: A starts round 1 (n = 0), B round 2, and so on.
        const int first = static_cast<int>(n % 2);
        RoundResult result;
        std::string fault;
        if (!playMatchRound(contestants, first, &result, &fault)) {
            std::fprintf(stderr, "vexlor: round %ld: %s\n", n + 1, fault.c_str());
            return 1;
        }
        wins[result.winner] += 1;
        points[result.winner] += result.points;
        started[first] += 1;
        // Counts rounds won by the contestant who started them.
        keptStarts[first] += result.winner == first;
        thinkTotal += result.thinkMsTotal;
        thinkMax = std::max(thinkMax, result.thinkMsMax);
        thinkCount += result.computerMoves;
        std::printf("round %ld: %c (%ld) starts, %c (%ld) wins with %d points, %d pieces placed\n", n + 1,
                    "AB"[first], levels[first], "AB"[result.winner], levels[result.winner], result.points,
                    result.placed);
        std::fflush(stdout);
    }
    // The mean think time is over every computer move of the match; with no moves it prints 0
    // rather than dividing by zero.
    std::printf("%ld: %ld rounds, %ld points; %ld: %ld rounds, %ld points; think ms: mean %.1f, max %.1f\n",
                levels[0], wins[0], points[0], levels[1], wins[1], points[1],
                thinkCount > 0 ? thinkTotal / static_cast<double>(thinkCount) : 0.0, thinkMax);
    std::printf("starting: %ld won %ld of %ld; %ld won %ld of %ld\n", levels[0], keptStarts[0], started[0], levels[1],
                keptStarts[1], started[1]);
    return 0;
}

} // namespace vexlor
