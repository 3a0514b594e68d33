// Auto: the known course of the search on the design's boards, resuming
// from the shared state alone, falling off, the near-miss counters, the
// restart, the refusals and the Yarvlings stop.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "platform/keys.h"
#include "shell/mainloop.h"
#include "solver/enumerate.h"
#include "solver_fixture.h"
#include "support/scratch.h"

namespace vexlor {
namespace {

class SearchTest : public SolverTest {
protected:
    // Starts a search the way the main loop does, on the current board.
    static void startSearch() {
        showF = 1;
        countEmpty();
        for (int32_t& count : got) count = 0;
        inAuto = 1;
    }

    // Runs Auto with a key waiting, so that it returns after every placement
    // of the backtracking phase, until the board is full. Returns the number
    // of backtracking placements; `gotBefore` receives the counters as they
    // stood when the board filled. The screen saver's flag keeps the
    // solution from being offered.
    static int runToSolution(int32_t (&gotBefore)[4]) {
        ssave = 1;
        ungetch('a');
        int placements = 0;
        for (;;) {
            Auto();
            if (dotTot == 0) break;
            ++placements;
            if (placements > 100000) break;
        }
        // Every call but the last returned right after a placement of the
        // backtracking phase; the last went on with the forward phase.
        for (int k = 0; k < 4; ++k) gotBefore[k] = got[k];
        getch();
        return placements;
    }

    // The first solution of the empty 3 x 20 board, found by the search
    // without a player (which neither offers nor shows it).
    static void firstThreeByTwentySolution() {
        newBoard('3');
        startSearch();
        ssave = 1;
        unattendedSearch = true;
        Auto();
        unattendedSearch = false;
    }

    static std::string traceText() { return sessionTrace(); }
};

TEST_F(SearchTest, SixByTenForwardPhaseThenFirstBacktrackingPlacement) {
    newBoard('6');
    startSearch();
    ungetch('a');  // noticed only at a placement of the backtracking phase
    Auto();
    EXPECT_EQ(list(), (std::vector<std::string>{"A:1:1:1", "B:1:0:3", "C:1:1:4", "D:1:1:6", "E:2:2:3"}));
    EXPECT_EQ(kbhit(), 1);
    EXPECT_EQ(inAuto, 1);
    EXPECT_EQ(std::string(nxManA), "uuuuubabbbbb");
    EXPECT_EQ(gridRow(2), "..AE.CC.D.");
}

TEST_F(SearchTest, ResumesFromTheSharedStateAlone) {
    // Two searches on the same board: one run straight to its first
    // solution, one interrupted at every placement of the backtracking phase.
    firstThreeByTwentySolution();
    ASSERT_EQ(dotTot, 0);
    const std::vector<std::string> straight = grid();

    newBoard('3');
    startSearch();
    int32_t counters[4];
    EXPECT_EQ(runToSolution(counters), 10);
    EXPECT_EQ(grid(), straight);
}

// A search run without interruption takes its snapshots from its own moves
// and brings LnG up to date only when it returns; one interrupted at every
// placement of the backtracking phase reads the board afresh at each resume;
// one at Full speed redraws (borrowing the grid and LnG) at every dead end;
// one makes every fit test a plain Validfy call instead of the search's
// inline scan; one runs without a player. Each starts from the same cleared cell space, and all must reach every
// solution with the same bytes everywhere (board, snapshot, and the frame
// cells that rejected trials drew over), counters and trials counted.
TEST_F(SearchTest, UninterruptedInterruptedAndRedrawnSearchesAgree) {
    enum Run { kStraight, kInterrupted, kRedrawn, kCallByCall, kUnattended, kRuns };
    for (char boardKey : {'5', '6', '7'}) {
        SCOPED_TRACE(boardKey);
        struct Reached {
            CellSpace space;
            int16_t rf, cf, dots;
            int32_t counters[4];
            uint64_t trials;
        };
        std::vector<Reached> runs[kRuns];
        for (int run = kStraight; run < kRuns; ++run) {
            resetWholeGame();
            newBoard(boardKey);
            startSearch();
            if (run == kRedrawn) showF = 0;
            searchScansInline = run != kCallByCall;
            unattendedSearch = run == kUnattended;
            ssave = 1;
            const bool interrupted = run == kInterrupted;
            const uint64_t trialsBefore = fitTestCount;
            for (int solution = 0; solution < 3; ++solution) {
                for (int calls = 0; calls < 100000; ++calls) {
                    if (interrupted) ungetch('a');
                    Auto();
                    if (interrupted) getch();
                    if (dotTot == 0) break;
                }
                ASSERT_EQ(dotTot, 0);
                Reached reached{cells, Rf, Cf, dotTot, {got[0], got[1], got[2], got[3]}, fitTestCount - trialsBefore};
                runs[run].push_back(reached);
                dotTot = 1;  // on past the solution, as the screen saver does
            }
        }
        for (int run = kInterrupted; run < kRuns; ++run) {
            SCOPED_TRACE(run);
            ASSERT_EQ(runs[run].size(), runs[kStraight].size());
            for (size_t k = 0; k < runs[kStraight].size(); ++k) {
                SCOPED_TRACE(k);
                const Reached &straight = runs[kStraight][k], &other = runs[run][k];
                const auto* a = reinterpret_cast<const unsigned char*>(&straight.space);
                const auto* b = reinterpret_cast<const unsigned char*>(&other.space);
                // Without a player the cells outside the snapshot area are left alone.
                const auto inSnapshotArea = [](size_t i) {
                    for (size_t grid : {offsetof(CellSpace, find), offsetof(CellSpace, LnG)}) {
                        const long flat = static_cast<long>(i) - static_cast<long>(grid);
                        if (flat >= 0 && flat / kGridCols < rm && flat % kGridCols <= cm) return true;
                    }
                    return false;
                };
                for (size_t i = 0; i < sizeof(CellSpace); ++i) {
                    if (run == kUnattended && !inSnapshotArea(i)) continue;
                    EXPECT_EQ(a[i], b[i]) << "flat " << static_cast<long>(i) - kGuardBefore;
                }
                EXPECT_EQ(straight.rf, other.rf);
                EXPECT_EQ(straight.cf, other.cf);
                EXPECT_EQ(std::vector<int32_t>(straight.counters, straight.counters + 4),
                          std::vector<int32_t>(other.counters, other.counters + 4));
                EXPECT_EQ(straight.trials, other.trials);
            }
        }
    }
}

TEST_F(SearchTest, SixByTenFirstSolution) {
    newBoard('6');
    startSearch();
    int32_t counters[4];
    EXPECT_EQ(runToSolution(counters), 63);
    EXPECT_EQ(counters[0], 5);
    EXPECT_EQ(counters[1], 6);
    EXPECT_EQ(counters[2], 0);
    EXPECT_EQ(counters[3], 0);
    EXPECT_EQ(list(), (std::vector<std::string>{"A:1:1:1", "B:1:0:3", "C:1:1:4", "D:2:2:7", "E:3:5:9", "R:2:3:2",
                                                "G:4:2:0", "T:2:2:4", "U:2:3:0", "J:3:5:6", "W:4:4:9", "X:1:1:6"}));
    EXPECT_EQ(grid(), (std::vector<std::string>{"GGABBBBBXX", "GAAACCXXXW", "GGATTCCDWW", "UURRTTCDEW",
                                                "UURJTDDDEW", "URRJJJJEEE"}));
}

TEST_F(SearchTest, ThreeByTwentyFirstSolution) {
    newBoard('3');
    startSearch();
    int32_t counters[4];
    EXPECT_EQ(runToSolution(counters), 10);
    EXPECT_EQ(std::vector<int32_t>(counters, counters + 4), (std::vector<int32_t>{1, 0, 0, 0}));
    EXPECT_EQ(grid(), (std::vector<std::string>{"GGABBBBBFCCEEETJJJJD", "GAAAIIFFFWCCETTTXXJD",
                                                "GGAIIIFWWWWCETXXXDDD"}));
}

TEST_F(SearchTest, TenByFifteenFirstSolution) {
    newBoard('8');
    startSearch();
    int32_t counters[4];
    EXPECT_EQ(runToSolution(counters), 111);
    EXPECT_EQ(std::vector<int32_t>(counters, counters + 4), (std::vector<int32_t>{2, 2, 0, 0}));
    EXPECT_EQ(grid(), (std::vector<std::string>{"++++++LLL++++++", "+++++DDDLL+++++", "+++++A+D+C+++++",
                                                "++++AAADHCC++++", "+++JJAF+HHCC+++", "+++JFFFHHBII+++",
                                                "+++JFKKKKBII+++", "+++J+GGKEB+I+++", "+++++GEEEB+++++",
                                                "+++++GG+EB+++++"}));
}

TEST_F(SearchTest, TwelveByTwentyForwardPhaseThenFirstBacktrackingPlacement) {
    newBoard('9');
    startSearch();
    ungetch('a');
    Auto();
    std::vector<std::string> expected;
    const int forward[17][2] = {{1, 1}, {1, 4},  {1, 10}, {1, 12}, {1, 15}, {3, 1}, {3, 14}, {2, 5}, {4, 2},
                                {4, 16}, {5, 7}, {5, 13}, {6, 8},  {7, 2},  {7, 14}, {7, 18}, {9, 4}};
    for (int i = 0; i < 17; ++i)
        expected.push_back(std::string(1, static_cast<char>(0x41 + i)) + ":1:" + std::to_string(forward[i][0]) + ":" +
                           std::to_string(forward[i][1]));
    expected.push_back("R:2:10:17");
    expected.push_back("S:3:11:13");
    expected.push_back("w:2:5:11");  // 0x77, the mirror of 0x54, after 0x54 ran out in Rot 4 and 0x78 fell off
    EXPECT_EQ(list(), expected);
    EXPECT_EQ(nxManA[0x54 - 'A'], 'w');
    EXPECT_EQ(nxManA[0x55 - 'A'], 'b');
}

TEST_F(SearchTest, FullHandPlacedBoardIsOfferedAtOnce) {
    ScratchFolder folder("vexlor-solver");  // the offer creates the board's solution file
    folder.enter();
    // The first 3x20 solution, put down by hand in another order.
    firstThreeByTwentySolution();
    ASSERT_EQ(dotTot, 0);
    std::vector<unsigned char> entries(progA, progA + progCt);
    const std::string states(nxManA);

    newBoard('3');
    for (int i = static_cast<int>(entries.size()) - 3; i >= 0; i -= 3)
        placeByHand(entries[i], entries[i + 1], positionRow(entries[i + 2]), positionCol(entries[i + 2]));
    ASSERT_EQ(std::string(nxManA), states);
    startSearch();
    got[0] = 7;
    ssave = 0;
    ungetch('n');  // the answer to "Store this new solution?"
    const std::vector<std::string> before = grid();
    Auto();
    EXPECT_EQ(grid(), before);
    EXPECT_EQ(inAuto, 0);
    EXPECT_EQ(got[0], 0);
    EXPECT_EQ(progCt, 36);
    EXPECT_NE(traceText().find("message Store this new solution? \"Y\"es or \"N\"o"), std::string::npos);
}

TEST_F(SearchTest, HandPlacedMirrorPieceStaysMirroredUntilItFallsOff) {
    newBoard('3');
    placeByHand('X', 2, 1, 10);  // L turned over, first in the list
    startSearch();
    ssave = 1;
    unattendedSearch = true;
    int solutions = 0;
    for (;;) {
        Auto();
        if (searchExhausted) break;
        ASSERT_EQ(dotTot, 0);
        ++solutions;
        EXPECT_EQ(progA[0], 'X');
        dotTot = 1;
    }
    EXPECT_EQ(progCt, 0);
    EXPECT_EQ(nxManA[11], 'b');
    EXPECT_GT(solutions, 0);
}

TEST_F(SearchTest, ExhaustedSearchRestartsWithTheMessageAndSound) {
    newBoard('3');
    startSearch();
    ssave = 1;
    const std::string restarted = "message Search was restarted!";
    int calls = 0;
    while (traceText().find(restarted) == std::string::npos) {
        ASSERT_LT(calls, 9);
        Auto();
        ++calls;
        ASSERT_EQ(dotTot, 0);
        dotTot = 1;  // on past the solution, as the screen saver goes
    }
    // The eight solutions, then the restart inside the ninth run, which
    // found the first solution again.
    EXPECT_EQ(calls, 9);
    EXPECT_NE(traceText().find("sound 8"), std::string::npos);
    EXPECT_EQ(grid(), (std::vector<std::string>{"GGABBBBBFCCEEETJJJJD", "GAAAIIFFFWCCETTTXXJD",
                                                "GGAIIIFWWWWCETXXXDDD"}));
}

TEST_F(SearchTest, BoardWithoutAnyFitIsWayWeird) {
    // Designer holes that cut off two corner squares: regions of one square.
    applyBoard(*boardByKey('7'));
    std::string error;
    ASSERT_TRUE(loadHolesPicture(".+......\n+.......\n........\n........\n........\n........\n.......+\n......+.\n",
                                 &error));
    Holes(1);
    startSearch();
    Auto();
    EXPECT_EQ(Man, '.');
    EXPECT_EQ(progCt, 0);
    EXPECT_EQ(inAuto, 1);
    EXPECT_EQ(std::string(lastMessage).rfind("Board is way weird", 0), 0u) << lastMessage;
}

TEST_F(SearchTest, NearMissCounterGrowsWhenTheLastPieceOfAFullBoardFallsOff) {
    firstThreeByTwentySolution();
    ASSERT_EQ(dotTot, 0);
    const int32_t solvedBefore = got[3];
    dotTot = 1;
    unattendedSearch = true;
    Auto();
    EXPECT_EQ(got[3], solvedBefore + 1);
}

TEST_F(SearchTest, YarvlingsSearchStopsWhenTheFourthPieceRunsOut) {
    newBoard('6');
    // Three pieces that leave a straight five-square pocket in the top left,
    // which only B could fill: no solution keeps them.
    placeByHand('B', 1, 1, 0);
    placeByHand('D', 1, 0, 5);
    placeByHand('A', 1, 3, 1);
    placeByHand('E', 1, 3, 5);
    placeByHand('G', 2, 3, 9);
    placeByHand('I', 1, 4, 3);
    ASSERT_TRUE(boardIsSound());
    startSearch();
    zF = 3;
    yarvCt = 18;
    sSize = 57;
    unattendedSearch = true;
    Auto();
    EXPECT_EQ(zF, 2);
    EXPECT_EQ(progCt, 9);
    EXPECT_EQ(list(), (std::vector<std::string>{"B:1:1:0", "D:1:0:5", "A:1:3:1"}));
    // Three of the contestant's pieces had to move first: 5 pixels each.
    EXPECT_EQ(sSize, 42);
}

} // namespace
} // namespace vexlor
