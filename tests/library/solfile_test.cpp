// Storing finished solutions: the canonical order and the known/new dialogue.
#include <signal.h>
#include <sys/resource.h>

#include <cstring>

#include "core/placement.h"
#include "library/solfile.h"
#include "library_fixture.h"
#include "platform/keys.h"

namespace vexlor::testing {
namespace {

// Puts the pieces into the placement list in `order` and sets their states
// as manual play would: turned-over pieces 'w'.
void listInOrder(const std::vector<Placement>& pieces, const std::vector<int>& order) {
    std::memcpy(nxManA, chiralityString(), static_cast<size_t>(fF));
    progCt = 0;
    for (int i : order) {
        const Placement& p = pieces[static_cast<size_t>(i)];
        progA[progCt++] = p.letter;
        progA[progCt++] = static_cast<unsigned char>(p.rot);
        progA[progCt++] = positionCode(p.row, p.col);
        const unsigned char base = isMirrorLetter(p.letter) ? static_cast<unsigned char>(p.letter - fF) : p.letter;
        char& state = nxManA[base - 'A'];
        state = isMirrorLetter(p.letter) ? 'w' : state == 'a' ? 'u' : 'v';
    }
}

std::vector<int> placementOrder() { return {5, 2, 9, 0, 7, 11, 1, 4, 10, 3, 8, 6}; }

TEST_F(LibraryTest, AbcGivesTheSameRecordWhateverThePlacementOrder) {
    useBoard(6);
    // A in Rot 1 at (1, 0) is stored as 41 01 0C in entry 0; H turned over
    // (T) in Rot 2 at (3, 5) as 54 02 27 in entry 7.
    std::vector<Placement> pieces = firstSolution6x10();
    pieces[0] = {'A', 1, 1, 0};
    pieces[7] = {'T', 2, 3, 5};
    Bytes expected = entryBytes(pieces, 10);
    ASSERT_EQ(Bytes(expected.begin(), expected.begin() + 3), (Bytes{0x41, 0x01, 0x0C}));
    ASSERT_EQ(Bytes(expected.begin() + 21, expected.begin() + 24), (Bytes{0x54, 0x02, 0x27}));

    const std::vector<std::vector<int>> orders = {
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, placementOrder()};
    for (const std::vector<int>& order : orders) {
        listInOrder(pieces, order);
        Man = '.';
        Abc();
        EXPECT_EQ(Bytes(progA, progA + 36), expected);
        // The last entry becomes the active piece: X in Rot 1 at (1, 6).
        EXPECT_EQ(Man, 'X');
        EXPECT_EQ(Rot, 1);
        EXPECT_EQ(Rf, 1);
        EXPECT_EQ(Cf, 6);
    }
}

class SolWriteTest : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        useBoard(6);
        listInOrder(firstSolution6x10(), placementOrder());
    }
    const Bytes solution = asRecord(entryBytes(firstSolution6x10(), 10));
    // Another record of the same board: the first solution with A elsewhere.
    const Bytes other = [] {
        Bytes bytes = asRecord(entryBytes(firstSolution6x10(), 10));
        bytes[2] = 0x30;
        return bytes;
    }();
};

TEST_F(SolWriteTest, AnswersToTheStoreQuestion) {
    struct Case {
        const char* answer;
        bool stored;
    };
    const Case cases[] = {{"Y", true}, {"y", true}, {"N", false}, {"Q", false}, {"ESC", false}, {"F1", false}, {"ALT+Y", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        std::filesystem::remove("6X10.SOL");
        listInOrder(firstSolution6x10(), placementOrder());
        keys(std::string(c.answer) + " Z");
        int result = -1;
        ASSERT_TRUE(runs([&] { result = SolWrite(); }));
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(traced("sound 14"));
        EXPECT_TRUE(traced("message Store this new solution? \"Y\"es or \"N\"o"));
        // The missing file was created, and the answer was read whole.
        ASSERT_TRUE(std::filesystem::exists("6X10.SOL"));
        EXPECT_EQ(getch(), 'Z');
        if (c.stored) {
            EXPECT_EQ(readFile("6X10.SOL"), solution);
            EXPECT_STREQ(lastMessage, "New solution stored");
        } else {
            EXPECT_EQ(readFile("6X10.SOL").size(), 0u);
            EXPECT_STREQ(lastMessage, "");
        }
    }
}

TEST_F(SolWriteTest, AStoredSolutionIsKnownByItsRecordNumber) {
    Bytes file = repeated(other, 2);
    file.insert(file.end(), solution.begin(), solution.end());
    writeFile("6X10.SOL", file);
    const Bytes before = readFile("6X10.SOL");
    keys("SPACE Z");
    int result = -1;
    ASSERT_TRUE(runs([&] { result = SolWrite(); }));
    EXPECT_EQ(result, 0);
    EXPECT_STREQ(lastMessage, "Known Solution #2     Press any key.");
    EXPECT_TRUE(traced("sound 13"));
    EXPECT_FALSE(traced("sound 14"));
    EXPECT_EQ(getch(), 'Z');
    EXPECT_EQ(readFile("6X10.SOL"), before);
    // The list is left in piece order for the solver.
    EXPECT_EQ(Bytes(progA, progA + 36), Bytes(solution.begin(), solution.begin() + 36));
}

TEST_F(SolWriteTest, APartialTailIsReplacedSoRecordsStayAligned) {
    Bytes file = other;
    file.insert(file.end(), solution.begin(), solution.begin() + 20);   // a cut-off copy is no record
    writeFile("6X10.SOL", file);
    keys("Y");
    ASSERT_TRUE(runs([] { SolWrite(); }));
    Bytes expected = other;
    expected.insert(expected.end(), solution.begin(), solution.end());
    EXPECT_EQ(readFile("6X10.SOL"), expected);
}

TEST_F(SolWriteTest, AFailedAppendKeepsEarlierRecordsAndIsNotReportedAsStored) {
    writeFile("6X10.SOL", repeated(other, 2));
    // Let the file grow by 10 bytes only: the append fails part way.
    struct sigaction ignore = {}, previousAction = {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previousAction);
    rlimit previousLimit = {};
    getrlimit(RLIMIT_FSIZE, &previousLimit);
    rlimit small = previousLimit;
    small.rlim_cur = 86;
    setrlimit(RLIMIT_FSIZE, &small);
    keys("Y");
    int result = -1;
    const bool ran = runs([&] { result = SolWrite(); });
    setrlimit(RLIMIT_FSIZE, &previousLimit);
    sigaction(SIGXFSZ, &previousAction, nullptr);

    ASSERT_TRUE(ran);
    EXPECT_EQ(result, 1);
    EXPECT_STREQ(lastMessage, "Solution NOT stored: cannot write 6X10.SOL");
    EXPECT_FALSE(traced("message New solution stored"));
    Bytes file = readFile("6X10.SOL");
    ASSERT_GE(file.size(), 76u);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 76), repeated(other, 2));

    // Nothing was stored: the next offer finds the solution new and puts it
    // over the broken tail, at the record boundary.
    listInOrder(firstSolution6x10(), placementOrder());
    keys("Y");
    ASSERT_TRUE(runs([] { SolWrite(); }));
    Bytes expected = repeated(other, 2);
    expected.insert(expected.end(), solution.begin(), solution.end());
    EXPECT_EQ(readFile("6X10.SOL"), expected);
}

TEST_F(SolWriteTest, AFileThatCannotBeOpenedForUpdateIsReported) {
    std::filesystem::create_directory("6X10.SOL");
    const Bytes list(progA, progA + 36);
    keys("Z");
    int result = -1;
    ASSERT_TRUE(runs([&] { result = SolWrite(); }));
    EXPECT_EQ(result, 1);
    EXPECT_STREQ(lastMessage, "Cannot open [6X10].SOL file");
    EXPECT_EQ(getch(), 'Z');   // no question was asked
    EXPECT_EQ(Bytes(progA, progA + 36), list);
}

TEST_F(LibraryTest, HexominoRecordsAre107Bytes) {
    useBoard(12);
    std::memcpy(nxManA, chiralityString(), 35);
    progCt = 105;
    for (int i = 0; i < 35; ++i) {
        progA[3 * i] = static_cast<unsigned char>('A' + i);
        progA[3 * i + 1] = 1;
        progA[3 * i + 2] = static_cast<unsigned char>(i + 1);
    }
    const Bytes list(progA, progA + 105);
    keys("Y");
    ASSERT_TRUE(runs([] { SolWrite(); }));
    Bytes expected = list;
    expected.push_back(0x0D);
    expected.push_back(0x0A);
    EXPECT_EQ(readFile("12X20.SOL"), expected);
}

} // namespace
} // namespace vexlor::testing
