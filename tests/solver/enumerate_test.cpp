// The --enumerate command: the whole search space of the small boards, the
// records it prints, the holes picture and the command line.
#include <cstdio>
#include <cstring>
#include <set>
#include <utility>

#include "solver/enumerate.h"
#include "solver_fixture.h"
#include "support/program.h"

namespace vexlor {
namespace {

// Builds each case on a freshly started board, so tests here do not rely on state left by an
// earlier search.
class EnumerateTest : public SolverTest {
protected:
    // Starts `boardKey`'s board, then copies each record the search reports into a string of
    // exactly `length` bytes, so NUL bytes inside a record are kept. The summary is written
    // through `result`, which must not be null.
    static std::vector<std::string> enumerate(char boardKey, EnumerationResult* result) {
        newBoard(boardKey);
        std::vector<std::string> records;
        *result = enumerateBoard([&](const unsigned char* record, int length) {
            records.emplace_back(reinterpret_cast<const char*>(record), static_cast<size_t>(length));
        });
        return records;
    }
};

// Each record is 38 bytes: twelve 3-byte entries (letter, rotation, position byte) and then
// "\r\n". Slot i must hold piece i, either as 'A'+i or as 'A'+i+12, so the same placement can be
// written only one way.
TEST_F(EnumerateTest, ThreeByTwentyHasEightSolutionsInCanonicalForm) {
    EnumerationResult result;
    const std::vector<std::string> records = enumerate('3', &result);
    EXPECT_TRUE(result.exhausted);
    EXPECT_EQ(result.solutions, 8);
    ASSERT_EQ(records.size(), 8u);
    // Putting the records in a set shows that none of the eight is repeated.
    EXPECT_EQ(std::set<std::string>(records.begin(), records.end()).size(), 8u);
    EXPECT_GT(result.fitTests, 0u);
    for (const std::string& record : records) {
        ASSERT_EQ(record.size(), 38u);
        EXPECT_EQ(record.substr(36), "\r\n");
        for (int i = 0; i < 12; ++i) {
            const unsigned char letter = static_cast<unsigned char>(record[3 * i]);
            EXPECT_TRUE(letter == 'A' + i || letter == 'A' + i + 12) << i;
        }
    }
    // The first record, drawn again, is the first solution of the search.
    newBoard('3');
    for (int i = 0; i < 12; ++i) {
        const unsigned char p = static_cast<unsigned char>(records[0][3 * i + 2]);
        // The position byte is split by positionRow/positionCol, the same way the soak's list
        // helper reads progA.
        DrawMan(static_cast<unsigned char>(records[0][3 * i]), positionRow(p), positionCol(p), records[0][3 * i + 1],
                static_cast<unsigned char>(records[0][3 * i]));
    }
    EXPECT_EQ(grid(), (std::vector<std::string>{"GGABBBBBFCCEEETJJJJD", "GAAAIIFFFWCCETTTXXJD",
                                                "GGAIIIFWWWWCETXXXDDD"}));
    // The search state is left as after a restart: nothing placed, nothing running.
    EXPECT_EQ(progCt, 0);
    EXPECT_EQ(inAuto, 0);
    EXPECT_FALSE(unattendedSearch);
}

TEST_F(EnumerateTest, FourByFifteenHas1472Solutions) {
    EnumerationResult result;
    const std::vector<std::string> records = enumerate('4', &result);
    EXPECT_EQ(result.solutions, 1472);
    EXPECT_EQ(std::set<std::string>(records.begin(), records.end()).size(), 1472u);
}

// The search keeps the snapshot up to date from its own moves instead of
// reading the board again. At each solution the last Validfy drew the last
// piece after its snapshot, so the snapshot is the board without that piece.
TEST_F(EnumerateTest, SnapshotAtEverySolutionIsTheBoardBeforeTheLastPiece) {
    // For every solution, the board is copied, the last entry is erased by drawing it as kEmpty,
    // and the swap leaves the live board unchanged for the search while `board` holds the board
    // without that piece. Each row is then compared with LnG over cm+1 bytes, so the row-end
    // column counts too.
    for (char boardKey : {'3', '4'}) {
        SCOPED_TRACE(boardKey);
        newBoard(boardKey);
        long checked = 0;
        enumerateBoard([&](const unsigned char*, int) {
            ++checked;
            CellSpace board = cells;
            // The last entry sits at progCt-3 (letter), progCt-2 (rotation) and progCt-1
            // (position).
            const unsigned char p = progA[progCt - 1];
            DrawMan(progA[progCt - 3], positionRow(p), positionCol(p), progA[progCt - 2], kEmpty);
            std::swap(board, cells);
            for (int r = 0; r < rm; ++r)
                ASSERT_EQ(std::memcmp(LnG[r], board.find[r], static_cast<size_t>(cm) + 1), 0)
                    << "solution " << checked << " row " << r;
        });
        EXPECT_GT(checked, 0);
    }
}

// The holes at (0,1) and (1,0) shut the corner cell (0,0) off from every other square, so no
// placement can cover it. The test expects zero solutions and `exhausted` false.
TEST_F(EnumerateTest, BoardWithNoFitReportsNoSolutions) {
    applyBoard(*boardByKey('7'));
    std::string error;
    ASSERT_TRUE(loadHolesPicture(".+......\n+.......\n........\n........\n........\n........\n.......+\n......+.\n",
                                 &error));
    Holes(1);
    // A null callback is accepted here, because only the counts are wanted.
    const EnumerationResult result = enumerateBoard(nullptr);
    EXPECT_FALSE(result.exhausted);
    EXPECT_EQ(result.solutions, 0);
}

// A '#' comment line and a trailing "\r\n" are both accepted. Holes(1) puts the picture on the
// board, and hole entries come in row order: (0,0), (0,7), (7,0), (7,7).
TEST_F(EnumerateTest, HolesPictureSetsTheHoles) {
    applyBoard(*boardByKey('7'));
    std::string error;
    ASSERT_TRUE(loadHolesPicture("# corners\n+......+\n........\n........\n........\n"
                                 "........\n........\n........\n+......+\r\n",
                                 &error))
        << error;
    Holes(1);
    EXPECT_EQ(gridRow(0), "+......+");
    EXPECT_EQ(gridRow(2), "........");
    EXPECT_EQ(gridRow(7), "+......+");
    for (int entry = 0; entry < 4; ++entry) EXPECT_EQ(holeCol(entry), entry % 2 == 0 ? 0 : 7);
}

// Every refused picture must leave an error message and keep the board's default holes, which are
// checked against the table below. The same good picture is refused on board '6'.
TEST_F(EnumerateTest, HolesPictureRefusesWhatDoesNotFitTheBoard) {
    const std::string good = "+......+\n........\n........\n........\n........\n........\n........\n+......+\n";
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"three holes", "+......+\n........\n........\n........\n........\n........\n........\n+.......\n"},
        {"short row", "+......+\n.......\n........\n........\n........\n........\n........\n+......+\n"},
        {"odd cell", "+......+\n...x....\n........\n........\n........\n........\n........\n+......+\n"},
        {"too many rows", good + "........\n"},
        {"too few rows", "+......+\n........\n"},
        {"empty", ""},
    };
    applyBoard(*boardByKey('7'));
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(loadHolesPicture(c.text, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
    for (int entry = 0; entry < 4; ++entry) {
        const int defaults[4][2] = {{2, 1}, {2, 6}, {5, 3}, {5, 4}};
        EXPECT_EQ(holeRow(entry), defaults[entry][0]);
        EXPECT_EQ(holeCol(entry), defaults[entry][1]);
    }
    applyBoard(*boardByKey('6'));
    std::string error;
    EXPECT_FALSE(loadHolesPicture(good, &error));
}

// The command itself, run as the program.
TEST(EnumerateCommand, PrintsOneHexLinePerSolutionAndASummary) {
    // Eight record lines plus one summary line: each record is 38 bytes written as 76 lowercase
    // hex digits, so its "\r\n" ends the line as "0d0a".
    const ProgramRun run = runProgram("--enumerate 3x20");
    EXPECT_EQ(run.status, 0);
    const std::string& output = run.output;
    std::vector<std::string> lines;
    size_t start = 0;
    // Splits on '\n'. Text after the last newline is dropped, so the count of 9 also shows the
    // summary ends with a newline.
    for (size_t end; (end = output.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(output.substr(start, end - start));
    ASSERT_EQ(lines.size(), 9u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(lines[i].size(), 76u);
        EXPECT_EQ(lines[i].substr(72), "0d0a");
        EXPECT_EQ(lines[i].find_first_not_of("0123456789abcdef"), std::string::npos);
    }
    EXPECT_EQ(lines[8].rfind("8 solutions, ", 0), 0u) << lines[8];
    EXPECT_NE(lines[8].find(" fit tests, "), std::string::npos);
    EXPECT_NE(lines[8].find(" seconds"), std::string::npos);
}

// A non-zero status is expected for a board name the program does not know, a missing board
// argument, and a holes file that cannot be read.
TEST(EnumerateCommand, RefusesUnknownBoardsAndMissingFiles) {
    EXPECT_NE(runProgram("--enumerate 7x7").status, 0);
    EXPECT_NE(runProgram("--enumerate").status, 0);
    EXPECT_NE(runProgram("--enumerate 8x8 --holes /nonexistent/holes.txt").status, 0);
}

} // namespace
} // namespace vexlor
