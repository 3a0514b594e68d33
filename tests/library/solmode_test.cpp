// The solutions mode: picture grid, paging keys, taking a solution, and
// damaged files.
#include <cstring>
#include <random>

#include "core/boards.h"
#include "library/solfile.h"
#include "library/solmode.h"
#include "library_fixture.h"
#include "platform/screen.h"

namespace vexlor::testing {
namespace {

// The 6 x 10 solution as a whole 38-byte record; the tests copy it or change single bytes of it.
const Bytes kFirstRecord = asRecord(entryBytes(firstSolution6x10(), 10));
// The letters that kFirstRecord puts on each row of the 6 x 10 board once it is taken.
const char* const kFirstBoard[6] = {"GGABBBBBXX", "GAAACCXXXW", "GGATTCCDWW",
                                    "UURRTTCDEW", "UURJTDDDEW", "URRJJJJEEE"};

// A copy of the first solution with one entry byte changed.
Bytes changed(int byte, unsigned char value) {
    Bytes record = kFirstRecord;
    record[static_cast<size_t>(byte)] = value;
    return record;
}

// Pixel inside cell (r, c) of picture (column k, row j) of the current board.
int pictureCell(int k, int j, int r, int c) {
    const PictureGrid* grid = pictureGrid();
    const int left = (11 * cm + grid->colSpacing) * k;
    const int top = (11 * rm + grid->rowSpacing) * j;
    return getpixel(left + 11 * c + 5, top + 11 * r + 5);
}

// Everything of the game a refused take or a browse must leave alone.
struct Untouched {
    Untouched()
        : progCt(vexlor::progCt), repick(vexlor::repick), slideF(vexlor::slideF), Man(vexlor::Man), Rot(vexlor::Rot) {
        std::memcpy(grid, &cells, sizeof grid);
        std::memcpy(list, progA, sizeof list);
        std::memcpy(states, nxManA, sizeof states);
        // Each hole becomes one int, row * 100 + col, so hole (3, 4) is stored as 304.
        for (int i = 0; i < kHoleEntries; ++i) holes[i] = holeRow(i) * 100 + holeCol(i);
    }
    void expectSame() const {
        // The grid with its guard bytes (the snapshot grid after it may change).
        EXPECT_EQ(std::memcmp(grid, &cells, sizeof grid), 0) << "grid changed";
        EXPECT_EQ(std::memcmp(list, progA, sizeof list), 0) << "list changed";
        EXPECT_EQ(std::memcmp(states, nxManA, sizeof states), 0) << "piece states changed";
        EXPECT_EQ(vexlor::progCt, progCt);
        EXPECT_EQ(vexlor::repick, repick);
        EXPECT_EQ(vexlor::slideF, slideF);
        EXPECT_EQ(vexlor::Man, Man);
        EXPECT_EQ(vexlor::Rot, Rot);
        for (int i = 0; i < kHoleEntries; ++i) EXPECT_EQ(holeRow(i) * 100 + holeCol(i), holes[i]) << "hole " << i;
    }
    unsigned char grid[kGuardBefore + kGridRows * kGridCols + kGuardAfter];
    unsigned char list[sizeof progA];
    char states[sizeof nxManA];
    int holes[kHoleEntries];
    int16_t progCt;
    signed char repick, slideF;
    unsigned char Man;
    int16_t Rot;
};

// A board in play: two pieces placed, the second one re-selected.
void somethingOnTheBoard() {
    const Bytes entries = {'A', 1, positionCode(1, 1), 'B', 1, positionCode(4, 2)};
    std::memcpy(progA, entries.data(), entries.size());
    progCt = 6;
    nxManA[0] = 'u';
    nxManA[1] = 'u';
    find[1][1] = 'A';
    for (int c = 2; c < 7; ++c) find[4][c] = 'B';
    Man = 'B';
    Rot = 1;
    repick = 1;
}

// For each board the grid must fit within x 639 and above y 470, which leaves the bottom line for
// messages; for example, five 10-column pictures of 110 pixels fit only if the column spacing is
// at most 22.
TEST_F(LibraryTest, PictureGridOfEveryBoardFitsAboveTheBottomLine) {
    const struct {
        int rows, perScreen;
    } boards[] = {{3, 16}, {4, 24}, {5, 28}, {6, 30}, {8, 24}, {10, 12}, {12, 6}};
    for (const auto& board : boards) {
        SCOPED_TRACE(board.rows);
        useBoard(board.rows);
        const PictureGrid* grid = pictureGrid();
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->rows, rDsp);
        EXPECT_LE((11 * cm + grid->colSpacing) * (grid->cols - 1) + 11 * cm, 639);
        EXPECT_LE((11 * rm + grid->rowSpacing) * (grid->rows - 1) + 11 * rm, 469);
        keys("ESC");
        ASSERT_TRUE(runs(solutionsMode));
        EXPECT_EQ(solScr, board.perScreen);
        EXPECT_EQ(grid->rows * grid->cols, board.perScreen);
    }
}

// 2339 copies of one record fill every picture of a screen with the same solution.
TEST_F(LibraryTest, PicturesRunDownEachColumnAndStopAtTheEndOfTheFile) {
    useBoard(6);
    writeFile("6X10.SOL", repeated(kFirstRecord, 2339));
    SolRead();
    EXPECT_EQ(solMax, 2339);
    // Cell (0, 0) is piece G (colour 7, solid) in every picture of the 5 x 6 grid.
    for (int k = 0; k < 5; ++k)
        for (int j = 0; j < 6; ++j) EXPECT_EQ(pictureCell(k, j, 0, 0), 7) << k << "," << j;
    // x 115, y 5 lies just right of the first 110-pixel-wide picture, in the gap before the second
    // column.
    EXPECT_EQ(getpixel(11 * 10 + 5, 5), 0);   // the gap between the first two columns

    // Starting at the last record, only picture (0, 0) has a record; (0, 1) and (4, 5) lie past
    // the end and stay blank.
    solNum = 2338;
    SolRead();
    EXPECT_EQ(pictureCell(0, 0, 0, 0), 7);
    EXPECT_EQ(pictureCell(0, 1, 0, 0), 0);
    EXPECT_EQ(pictureCell(4, 5, 0, 0), 0);
}

// With inAuto set, drawing must still work and must not touch the board, the list or inAuto
// itself.
TEST_F(LibraryTest, PicturesAreDrawnWhileASearchWaits) {
    useBoard(6);
    writeFile("6X10.SOL", kFirstRecord);
    inAuto = 1;
    const Untouched board;
    SolRead();
    EXPECT_EQ(pictureCell(0, 0, 0, 0), 7);
    EXPECT_EQ(inAuto, 1);
    board.expectSame();
}

// Worked cases: LEFT and RIGHT step by the 6 pictures in a column, moves clamp to 0 through 2338,
// so "V 5 0 0 0" goes to 2338, and the last chain goes 0, 1, 2, 32, 31, 37.
TEST_F(LibraryTest, PagingKeysStayWithinTheFile) {
    useBoard(6);
    writeFile("6X10.SOL", repeated(kFirstRecord, 2339));
    const struct {
        int32_t start;
        const char* keys;
        int32_t expected;
    } cases[] = {
        {0, "PGUP", 30},         {2320, "PGUP", 2338},    {20, "PGDN", 0},        {40, "PGDN", 10},
        {100, "HOME", 2338},     {100, "END", 0},         {0, "UP", 1},           {2338, "UP", 2338},
        {5, "DOWN", 4},          {0, "DOWN", 0},          {0, "LEFT", 6},         {2335, "LEFT", 2338},
        {9, "RIGHT", 3},         {3, "RIGHT", 0},         {0, "V 5 0 0 0 ENTER", 2338}, {0, "V 2 3 3 9 ENTER", 2338},
        {0, "V 1 7 ENTER", 17},   {40, "V ENTER", 0},      {7, "F9 Q 5", 7},       {0, "UP UP PGUP DOWN LEFT", 37},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        solNum = c.start;
        // ESC is appended so that the mode returns once the keys of the case are used up.
        keys(std::string(c.keys) + " ESC");
        ASSERT_TRUE(runs(solutionsMode));
        EXPECT_EQ(solNum, c.expected);
        EXPECT_EQ(solMax, 2339);
    }
}

// Within this test the first H h turns overd from its starting value to 1, and the next H turns it
// back to -1.
TEST_F(LibraryTest, HTogglesHatching) {
    useBoard(6);
    keys("H h ESC");
    ASSERT_TRUE(runs(solutionsMode));
    EXPECT_EQ(overd, 1);
    keys("H ESC");
    ASSERT_TRUE(runs(solutionsMode));
    EXPECT_EQ(overd, -1);
}

// Record 17 is the good solution, every other one has the overlapping byte 0x30, so only a take of
// exactly 17 can succeed.
TEST_F(LibraryTest, GTakesTheTypedSolutionAndBrowsingResumesWhereItStood) {
    useBoard(6);
    somethingOnTheBoard();
    Bytes file;
    for (int n = 0; n < 20; ++n) {
        const Bytes record = n == 17 ? kFirstRecord : changed(2, 0x30);   // the others have A over T
        file.insert(file.end(), record.begin(), record.end());
    }
    writeFile("6X10.SOL", file);
    solNum = 6;
    keys("G 1 7 ENTER");
    ASSERT_TRUE(runs(solutionsMode));

    // A good take replaces the list with the record's entries, makes the last entry (X) the active
    // piece, clears repick and slideF and fills `find` with the solution.
    EXPECT_EQ(lastTakeResult(), TakeResult::taken);
    EXPECT_EQ(progCt, 36);
    EXPECT_EQ(Bytes(progA, progA + 36), Bytes(kFirstRecord.begin(), kFirstRecord.begin() + 36));
    EXPECT_STREQ(nxManA, "uuuuuwuwwvww");
    EXPECT_EQ(Man, 'X');
    EXPECT_EQ(Rot, 1);
    EXPECT_EQ(Rf, 1);
    EXPECT_EQ(Cf, 6);
    EXPECT_EQ(repick, 0);
    EXPECT_EQ(slideF, 0);
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(find[r]), 10), kFirstBoard[r]);
        // The column past the 10 board columns keeps its kRowEnd marker after the take.
        EXPECT_EQ(find[r][10], kRowEnd);
    }
    EXPECT_STREQ(lastMessage, "Now using Solution #17");
    EXPECT_TRUE(traced("message Now using Solution #17"));
    // Browsing position is kept: solNum stays at 6, where it stood before G.
    EXPECT_EQ(solNum, 6);
    EXPECT_EQ(gF, kSignalNone);
}

// The stored 8 x 8 solution leaves a 2 x 2 hole in the centre instead of the default holes, so a
// take must move the holes to it.
TEST_F(LibraryTest, TOnTheEightByEightBoardAdoptsTheSolutionsHoles) {
    useBoard(8);
    writeFile("8X8.SOL", asRecord(entryBytes(centreHoleSolution8x8(), 8)));
    keys("T");
    ASSERT_TRUE(runs(solutionsMode));
    ASSERT_EQ(lastTakeResult(), TakeResult::taken);
    const int holes[4][2] = {{3, 3}, {3, 4}, {4, 3}, {4, 4}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(holeRow(i), holes[i][0]);
        EXPECT_EQ(holeCol(i), holes[i][1]);
        EXPECT_EQ(find[holes[i][0]][holes[i][1]], kHole);
    }
    // (2, 1) is one of the default holes that the solution's E now covers.
    EXPECT_EQ(find[2][1], 'E');   // a default hole square is covered now
    EXPECT_STREQ(lastMessage, "Now using Solution #0");
}

// Each failed take must leave the board, list, states and holes exactly as they were and report
// why.
TEST_F(LibraryTest, TakesThatFindNoSolutionChangeNothing) {
    const struct {
        const char* name;
        bool emptyFile;
        const char* keys;
        TakeResult result;
        const char* message;
        int32_t solNumAfter;   // where browsing stood before the take
    } cases[] = {
        {"missing file", false, "T", TakeResult::noFile, "Cannot open [6X10].SOL file", 0},
        {"empty file", true, "T", TakeResult::noRecord, "No solution stored for this board yet", 0},
        {"empty file after HOME", true, "HOME T", TakeResult::noRecord, "No solution stored for this board yet", -1},
        {"empty file, G", true, "G 3 ENTER", TakeResult::noRecord, "No solution stored for this board yet", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        useBoard(6);
        std::filesystem::remove("6X10.SOL");
        if (c.emptyFile) writeFile("6X10.SOL", {});
        somethingOnTheBoard();
        solNum = 0;
        const Untouched board;
        keys(c.keys);
        ASSERT_TRUE(runs(solutionsMode));
        EXPECT_EQ(lastTakeResult(), c.result);
        board.expectSame();
        EXPECT_STREQ(lastMessage, c.message);
        EXPECT_FALSE(traced("message Now using Solution #0"));
        EXPECT_EQ(solNum, c.solNumAfter);
    }
}

// Each damaged record sits between two good copies; drawing must skip it without touching the
// game, and taking it must be refused.
TEST_F(LibraryTest, DamagedRecordsAreShownSafelyAndNeverTaken) {
    const struct {
        const char* name;
        Bytes record;
    } cases[] = {
        {"wrong piece byte", changed(0, 'Z')},
        {"a piece twice", changed(3, 'A')},
        {"mirror letter of a symmetric piece", changed(0, 'A' + 12)},
        {"orientation 0", changed(4, 0)},
        {"orientation 5", changed(4, 5)},
        {"orientation 255", changed(7, 0xFF)},
        {"pentomino A spun", changed(1, 2)},
        {"straight piece upward from the top row", changed(4, 4)},   // B Rot 4 at (0, 3)
        {"position 0", changed(2, 0)},
        {"position in the row-end column", changed(2, 11)},
        {"position below the board", changed(2, 67)},
        {"position 255", changed(5, 0xFF)},
        {"overlapping pieces", changed(2, 0x30)},
        {"piece hanging off the board", changed(14, 1)},   // E Rot 3 at (0, 0)
        {"zero bytes", Bytes(38, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        useBoard(6);
        somethingOnTheBoard();
        Bytes file = kFirstRecord;
        file.insert(file.end(), c.record.begin(), c.record.end());
        file.insert(file.end(), kFirstRecord.begin(), kFirstRecord.end());
        writeFile("6X10.SOL", file);
        const Untouched board;

        // The pictures are drawn first, then T tries to take record 1, the damaged one.
        solNum = 0;
        SolRead();
        board.expectSame();
        EXPECT_EQ(pictureCell(0, 0, 0, 0), 7);   // the good records around it still show
        EXPECT_EQ(pictureCell(0, 2, 0, 0), 7);

        solNum = 1;
        keys("T");
        ASSERT_TRUE(runs(solutionsMode));
        EXPECT_EQ(lastTakeResult(), TakeResult::damaged);
        board.expectSame();
        EXPECT_STREQ(lastMessage, "Solution #1 is damaged and was not used");
        EXPECT_EQ(solNum, 1);
    }
}

TEST_F(LibraryTest, RandomBytesOnEveryBoardAreNeverTaken) {
    // A fixed seed makes the random bytes the same on every run.
    std::mt19937 random(5);
    for (int rows : {3, 4, 5, 6, 8, 10, 12}) {
        SCOPED_TRACE(rows);
        useBoard(rows);
        // Record length for this board: 3 bytes per piece plus CR LF, 38 for pentominoes and 107
        // for hexominoes.
        const int length = 3 * fF + 2;
        // Pure noise, then records with the right letters but random
        // orientations and positions, which get drawn.
        Bytes file(static_cast<size_t>(length * 30));
        for (unsigned char& byte : file) byte = static_cast<unsigned char>(random());
        // Records 15 to 29 get each piece letter once in order and an orientation from 1 to 4, so
        // they pass the letter checks and are drawn, while their positions stay random.
        for (int n = 15; n < 30; ++n) {
            for (int i = 0; i < fF; ++i) {
                unsigned char* entry = &file[static_cast<size_t>(n * length + 3 * i)];
                entry[0] = static_cast<unsigned char>('A' + i);
                entry[1] = static_cast<unsigned char>(1 + random() % 4);
            }
        }
        writeFile(solutionFileName(), file);
        const Untouched board;
        // Draws each screen that starts below record 30, whatever the board's number of pictures
        // per screen.
        for (solNum = 0; solNum < 30; solNum += pictureGrid()->rows * pictureGrid()->cols) SolRead();
        board.expectSame();
        // With gF set to kSignalQuiet around SolRead, record solNum is tried as a take, and every
        // one of the 30 must come back damaged.
        for (solNum = 0; solNum < 30; ++solNum) {
            gF = kSignalQuiet;
            SolRead();
            gF = kSignalNone;
            EXPECT_EQ(lastTakeResult(), TakeResult::damaged) << solNum;
        }
        board.expectSame();
    }
}

} // namespace
} // namespace vexlor::testing
