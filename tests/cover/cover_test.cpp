// The exact-cover engines: the counter's figures against published counts
// and against the game's own search, the quick obstacles, the randomised
// search and the hexomino library made from it, and the --count command.
#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "cover/counter.h"
#include "cover/layout.h"
#include "cover/random_cover.h"
#include "libmaker/libmaker_fixture.h"
#include "library/random_library.h"
#include "library/solfile.h"
#include "library/solmode.h"
#include "solver/enumerate.h"

namespace vexlor::testing {
namespace {

// '+' marks a hole. Here the holes are the centre 2 x 2 block, leaving 60 squares for the twelve
// five-square pieces.
const char kCentreHole8x8[] = "........\n........\n........\n...++...\n...++...\n........\n........\n........\n";
// Holes at (0, 1) and (1, 0) cut off the corner square. With the two centre holes that makes four
// in all, so the square count still fits but the corner cannot be covered.
const char kWalledCorner8x8[] = ".+......\n+.......\n........\n........\n...++...\n........\n........\n........\n";

class CoverTest : public LibraryTest {
protected:
    // Board `name` with its default holes, or those of the picture `holes`.
    void useLayout(const char* name, const char* holes = nullptr) {
        // The holes picture reaches setUpLibraryBoard through a file named holes.txt in the
        // working directory. nullptr keeps the board's default holes.
        std::string error;
        if (holes != nullptr) {
            std::ofstream("holes.txt") << holes;
            ASSERT_TRUE(setUpLibraryBoard(name, "holes.txt", 0, &error)) << error;
        } else {
            ASSERT_TRUE(setUpLibraryBoard(name, nullptr, 0, &error)) << error;
        }
    }

    // A record is a whole solution of the board as set up: the soundness
    // test passes and the squares it leaves free are the holes.
    void expectSolutionOfBoard(const SolutionRecord& record) {
        ASSERT_EQ(record.size(), static_cast<size_t>(recordLength()));
        // The cell space is copied before the soundness check and put back after it, so anything
        // the check writes cannot change the board compared below.
        const CellSpace saved = cells;
        const bool sound = recordIsSolution(record.data(), fF);
        cells = saved;
        EXPECT_TRUE(sound);
        std::vector<std::string> uncovered = coverOf(record);
        // Every covered square becomes '.' and each '+' stays, so matching holesOfBoard means no
        // hole is covered and no free square is left.
        for (std::string& row : uncovered)
            for (char& square : row) square = square == '+' ? '+' : '.';
        EXPECT_EQ(uncovered, holesOfBoard());
    }
};

// Each layout is counted with the argument 1. Then 6X10 is counted again with 2, which must give
// the same totals.
TEST_F(CoverTest, CountsAreThePublishedOnes) {
    const struct {
        const char* board;
        const char* holes;
        long long solutions, classes;
    } cases[] = {
        {"6X10", nullptr, 9356, 2339}, {"5X12", nullptr, 4040, 1010}, {"4X15", nullptr, 1472, 368},
        {"3X20", nullptr, 8, 2},       {"8X8", nullptr, 504, 252},    {"8X8", kCentreHole8x8, 520, 65},
        {"10X15", nullptr, 4, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.board) + (c.holes ? " centre hole" : ""));
        useLayout(c.board, c.holes);
        const CoverCount count = countCoverSolutions(currentCoverLayout(), 1);
        EXPECT_TRUE(count.counted);
        EXPECT_EQ(count.solutions, c.solutions);
        EXPECT_EQ(count.classes, c.classes);
    }
    useLayout("6X10");
    const CoverCount shared = countCoverSolutions(currentCoverLayout(), 2);
    EXPECT_EQ(shared.solutions, 9356);
    EXPECT_EQ(shared.classes, 2339);
}

// Every solution the counter accounts for (the found ones carried through
// the board's maps) is one the game's search finds, and the other way round;
// and the library made from the counter's solutions is byte for byte the
// one the search's solutions give.
TEST_F(CoverTest, CountedSolutionsAreTheSearchsSolutions) {
    for (const char* board : {"3X20", "4X15", "8X8", "10X15", "5X12", "6X10"}) {
        SCOPED_TRACE(board);
        // 5X12 and 6X10 are skipped when kSanitized is set.
        if (kSanitized && (std::string(board) == "5X12" || std::string(board) == "6X10")) continue;
        useLayout(board);
        std::set<SolutionRecord> counted;
        // Each solution the counter reports is expanded to its whole class with solutionClass. The
        // union must then equal the search's records exactly, with the count matching its size.
        const CoverCount count = countCoverSolutions(currentCoverLayout(), 1, [&](const CoverSolution& solution) {
            const std::vector<SolutionRecord> members = solutionClass(recordOfCover(solution));
            ASSERT_FALSE(members.empty());
            counted.insert(members.begin(), members.end());
        });
        std::set<SolutionRecord> searched, searchedClasses;
        const EnumerationResult search = enumerateBoard([&](const unsigned char* record, int length) {
            searched.insert(SolutionRecord(record, record + length));
            searchedClasses.insert(standardForm(SolutionRecord(record, record + length)));
        });
        EXPECT_EQ(count.solutions, search.solutions);
        EXPECT_EQ(static_cast<long long>(counted.size()), count.solutions);
        EXPECT_TRUE(counted == searched);
        const LibraryResult made = makeLibrary(nullptr);
        EXPECT_EQ(made.solutions, search.solutions);
        // The library must hold the standard forms of the searched records in std::set order,
        // which means one record per class.
        EXPECT_TRUE(made.records == std::vector<SolutionRecord>(searchedClasses.begin(), searchedClasses.end()));
    }
}

TEST_F(CoverTest, ObstaclesAreFoundWithoutSearching) {
    // The default 12 x 20 layout with one middle hole moved a square left:
    // the free squares' colours then differ by a multiple of 4.
    std::vector<std::string> moved(kBoards[6].holeLayout, kBoards[6].holeLayout + 12);
    moved[4][8] = '.';
    moved[4][7] = '+';
    std::string parity;
    for (const std::string& row : moved) parity += row + "\n";
    const struct {
        const char* board;
        const char* holes;
        const char* says;   // nullptr: no obstacle
    } cases[] = {
        {"12X20", nullptr, nullptr},
        {"12X20", parity.c_str(), "the checkerboard colours cannot balance: the free squares differ by"},
        {"6X10", nullptr, nullptr},
        {"8X8", kCentreHole8x8, nullptr},
        {"8X8", kWalledCorner8x8, "around row 0, column 0 form a region of 1, no whole number of pieces"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.board) + (c.holes ? " moved holes" : ""));
        useLayout(c.board, c.holes);
        const std::string obstacle = coverObstacle(currentCoverLayout());
        // An empty string means no obstacle. Otherwise only a fragment of the message is matched.
        if (c.says == nullptr) EXPECT_EQ(obstacle, "");
        else EXPECT_NE(obstacle.find(c.says), std::string::npos) << obstacle;
    }
    useLayout("12X20", parity.c_str());
    // The parity message must also say how many pieces are unbalanced and what their difference
    // comes to.
    EXPECT_NE(coverObstacle(currentCoverLayout()).find("11 of the 35 pieces cover more of one colour than the other "
                                                       "and together make a difference of 2 modulo 4, at most 22"),
              std::string::npos);
}

TEST_F(CoverTest, RandomStartsFindSolutionsOfTheLayoutTheSameForTheSameSeed) {
    useLayout("12X20");
    RandomCoverSearch search(currentCoverLayout());
    // seed is captured by value, so each call hands findOne the given number afresh even though
    // findOne takes its address.
    auto solve = [&](uint64_t seed) {
        CoverSolution solution;
        EXPECT_TRUE(search.findOne(&seed, 50000, 1000, &solution));
        return recordOfCover(solution);
    };
    const SolutionRecord first = solve(7);
    expectSolutionOfBoard(first);
    EXPECT_EQ(solve(7), first);
    // The same search object is reused. A different seed must give a different solution, and
    // nodes() must be above 0 afterwards.
    EXPECT_NE(solve(8), first);
    EXPECT_GT(search.nodes(), 0);
}

TEST_F(CoverTest, HexominoLibraryRecordsAreSoundAndDifferent) {
    useLayout("12X20");
    // Two records are made under kSanitized, otherwise five, all from seed 3.
    const int wanted = kSanitized ? 2 : 5;
    const uint64_t seed = 3;
    const RandomLibraryResult made = makeRandomLibrary(wanted, seed, nullptr);
    ASSERT_EQ(made.error, "");
    ASSERT_EQ(made.records.size(), static_cast<size_t>(wanted));
    for (const SolutionRecord& record : made.records) {
        expectSolutionOfBoard(record);
        // Each record must already be in standard form, and the set below must show no duplicates.
        EXPECT_EQ(standardForm(record), record);
    }
    EXPECT_EQ(std::set<SolutionRecord>(made.records.begin(), made.records.end()).size(), made.records.size());
    // meanSharedPlacements must stay at or below 35 / 2, half the piece count.
    EXPECT_LE(made.meanSharedPlacements, 35 / 2.0);
    // The same count and seed must rebuild the same records.
    EXPECT_EQ(makeRandomLibrary(wanted, seed, nullptr).records, made.records);
}

// The last line of standard output of a --count run.
std::string lastLineOf(const std::string& file) {
    // Returns an empty string when the file is missing or empty.
    std::ifstream in(file);
    std::string line, last;
    while (std::getline(in, line)) last = line;
    return last;
}

// Exit status is 0 for a counted layout, 1 for a hexomino board, an unsolvable layout or an
// unreadable holes file, and 2 for bad or missing arguments. Board names are accepted in either
// case.
TEST_F(CoverTest, CountCommandAnswersForAnyPentominoLayoutAndRefusesTheRest) {
    std::ofstream("centre.txt") << kCentreHole8x8;
    std::ofstream("corner.txt") << kWalledCorner8x8;
    const struct {
        const char* arguments;
        int status;
        const char* lastLine;   // its start
        const char* says;       // on standard error
    } cases[] = {
        {"6x10", 0, "9356 solutions, 2339 classes, ", ""},
        {"6X10 --threads 2", 0, "9356 solutions, 2339 classes, ", ""},
        {"8x8", 0, "504 solutions, 252 classes, ", ""},
        {"8x8 --holes centre.txt", 0, "520 solutions, 65 classes, ", ""},
        {"12x20", 1, "", "--count counts pentomino boards only; 12X20 is a hexomino board"},
        {"8x8 --holes corner.txt", 1, "", "no solution: the free squares around row 0, column 0 form a region of 1"},
        {"8x8 --holes missing.txt", 1, "", "cannot open missing.txt"},
        {"6x10 --threads two", 2, "", "not a thread count from 1 to 64: two"},
        {"", 2, "", "no board named"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        EXPECT_EQ(runVexlor(std::string("--count ") + c.arguments + " >out.txt"), c.status);
        const std::string last = lastLineOf("out.txt");
        // rfind at position 0 tests for a prefix, and an empty expected prefix always matches.
        EXPECT_EQ(last.rfind(c.lastLine, 0), 0u) << last;
        if (c.status == 0) {
            // A counted run's last line must end with its time in seconds.
            EXPECT_EQ(last.substr(last.size() - 8), " seconds") << last;
        }
        // An empty says string is found in any standard error text.
        EXPECT_NE(stderrText().find(c.says), std::string::npos) << stderrText();
    }
}

} // namespace
} // namespace vexlor::testing
