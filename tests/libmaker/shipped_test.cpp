// The shipped libraries as the build made them: their counts, every record a
// real solution in standard form, every class of the board's solutions there
// exactly once; and the solutions mode browsing the shipped 6 x 10 library.
#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>

#include "libmaker_fixture.h"
#include "library/solmode.h"
#include "platform/screen.h"
#include "screen/messages.h"
#include "solver/enumerate.h"

namespace vexlor::testing {
namespace {

// One board of the shipped set: `board` names the library file and the test, `rows` picks the
// board through useBoard, `records` is the record count the file must hold, and `longSearch` marks
// boards whose full enumeration is skipped when kSanitized is set.
struct ShippedBoard {
    const char* board;
    int rows;
    size_t records;
    bool longSearch;   // left to the normal build's run
};

// Each pentomino record is 38 bytes, so these counts fix the file sizes checked below; for
// example, 4X15 must be 368 * 38 = 13984 bytes.
const ShippedBoard kShipped[] = {
    {"3X20", 3, 2, false},    {"4X15", 4, 368, false}, {"5X12", 5, 1010, true},
    {"6X10", 6, 2339, true},  {"8X8", 8, 252, false},  {"10X15", 10, 2, false},
};

// Lets GoogleTest print a parameter by its board name instead of dumping the struct's bytes in
// failure messages.
void PrintTo(const ShippedBoard& shipped, std::ostream* out) { *out << shipped.board; }

class ShippedLibraryTest : public LibraryTest, public ::testing::WithParamInterface<ShippedBoard> {};

// The checks run from cheap to costly: file size, strict order, each record on its own, the
// classes taken together, and last a full enumeration compared with the union of the classes.
TEST_P(ShippedLibraryTest, HoldsEveryClassOnceAsRealSolutionsInStandardForm) {
    const ShippedBoard& shipped = GetParam();
    useBoard(shipped.rows);
    const Bytes bytes = readFile(shippedLibrary(shipped.board));
    ASSERT_FALSE(bytes.empty()) << shippedLibrary(shipped.board) << " is missing (the normal build makes it)";
    // A record is 3 bytes per piece entry plus CR LF, as asRecord builds it, so any size other
    // than records * 38 means a cut-off or extra record.
    ASSERT_EQ(bytes.size(), shipped.records * 38);
    const std::vector<SolutionRecord> records = recordsOf(bytes, 38);
    // adjacent_find with greater_equal stops at the first pair where a record is not smaller than
    // the next one, so reaching end() proves the order is strictly ascending and holds no
    // duplicates.
    EXPECT_EQ(std::adjacent_find(records.begin(), records.end(), std::greater_equal<SolutionRecord>()), records.end())
        << "records not in ascending order";

    const std::vector<std::string> holes = holesOfBoard();
    std::set<SolutionRecord> images;
    size_t imageCount = 0;
    for (size_t n = 0; n < records.size(); ++n) {
        const SolutionRecord& record = records[n];
        // recordIsSolution works on the shared `cells`, so the board is saved here and put back
        // after the call; each record then starts from the same empty board.
        const CellSpace board = cells;
        const bool solution = recordIsSolution(record.data(), fF);
        cells = board;
        ASSERT_TRUE(solution) << "record " << n;
        // coverOf shows each square as its piece letter or '+' where no piece lies; turning every
        // letter into '.' leaves only the hole pattern, which must match the board's own holes
        // exactly.
        std::vector<std::string> uncovered = coverOf(record);
        for (std::string& row : uncovered)
            for (char& square : row) square = square == '+' ? '+' : '.';
        ASSERT_EQ(uncovered, holes) << "record " << n << " leaves other squares free than the holes";
        // A record must already be its own standard form, so each class has one stored
        // representative.
        EXPECT_EQ(standardForm(record), record) << "record " << n;
        // Every image of the record joins one set while the running count adds the class sizes;
        // the two totals can match only if no image turns up twice, that is, if no two records
        // share a class.
        const std::vector<SolutionRecord> members = solutionClass(record);
        images.insert(members.begin(), members.end());
        imageCount += members.size();
    }
    EXPECT_EQ(images.size(), imageCount) << "two records are images of each other";

    // The skip comes after the record checks, so those still run on every board.
    if (kSanitized && shipped.longSearch) GTEST_SKIP() << "the whole search of this board runs in the normal build";
    std::set<SolutionRecord> found;
    // The callback receives each solution the search finds as raw bytes of the given length and
    // keeps them in a set.
    const EnumerationResult search = enumerateBoard([&](const unsigned char* record, int length) {
        found.insert(SolutionRecord(record, record + length));
    });
    EXPECT_TRUE(search.exhausted);
    // The reported count must equal the number of distinct records, so the search reported no
    // solution twice.
    EXPECT_EQ(static_cast<size_t>(search.solutions), found.size());
    // The sets are equal only when every solution found is an image of some shipped record and
    // every image is a solution the search finds.
    EXPECT_TRUE(found == images) << "the images of the records are not the board's solutions: " << found.size()
                                 << " found, " << images.size() << " images";
}

// The name generator turns "6X10" into the test name Board6X10.
INSTANTIATE_TEST_SUITE_P(Boards, ShippedLibraryTest, ::testing::ValuesIn(kShipped),
                         [](const ::testing::TestParamInfo<ShippedBoard>& info) {
                             return std::string("Board") + info.param.board;
                         });

// The hexomino library: at least 100 whole solutions of the default layout,
// all different, each piece once and every free square covered once.
TEST_F(LibraryTest, ShippedHexominoLibraryHoldsWholeDifferentSolutions) {
    // Hexomino records are 35 entries of 3 bytes plus CR LF, 107 bytes, so the size must be a
    // whole multiple of 107.
    useBoard(12);
    const Bytes bytes = readFile(shippedLibrary("12X20"));
    ASSERT_EQ(bytes.size() % 107, 0u) << shippedLibrary("12X20");
    const std::vector<SolutionRecord> records = recordsOf(bytes, 107);
    ASSERT_GE(records.size(), 100u);
    const std::vector<std::string> holes = holesOfBoard();
    for (size_t n = 0; n < records.size(); ++n) {
        SCOPED_TRACE("record " + std::to_string(n));
        const SolutionRecord& record = records[n];
        const CellSpace board = cells;
        const bool solution = recordIsSolution(record.data(), fF);
        cells = board;
        ASSERT_TRUE(solution);
        std::vector<std::string> cover = coverOf(record);
        // Distinct non-'+' characters in the cover; 35 of them means every piece appears in the
        // record.
        std::set<char> pieces;
        for (std::string& row : cover)
            for (char& square : row) {
                if (square != '+') pieces.insert(square);
                square = square == '+' ? '+' : '.';
            }
        EXPECT_EQ(pieces.size(), 35u);
        EXPECT_EQ(cover, holes);
    }
    // Putting the records into a set drops duplicates, so equal sizes mean every record is
    // different.
    EXPECT_EQ(std::set<SolutionRecord>(records.begin(), records.end()).size(), records.size());
    // For each pair of records this counts the entries, at the same index, whose 3 bytes are
    // equal; `pairs` counts the pairs, for example 4950 for 100 records.
    long long shared = 0, pairs = 0;
    for (size_t a = 0; a < records.size(); ++a)
        for (size_t b = a + 1; b < records.size(); ++b, ++pairs)
            for (size_t at = 0; at < 105; at += 3)
                shared += std::equal(records[a].begin() + static_cast<long>(at), records[a].begin() + static_cast<long>(at) + 3,
                                     records[b].begin() + static_cast<long>(at));
    // On average a pair may share at most half of the 35 placements, 17.5, so the library cannot
    // be a handful of solutions with small changes.
    EXPECT_LE(static_cast<double>(shared) / static_cast<double>(pairs), 35 / 2.0) << "placements two records share";
}

// The solutions mode's first screen on 12 x 20 shows the first six records:
// each square of a piece holds its piece's colour, each hole is blank.
TEST_F(LibraryTest, ShippedHexominoLibraryShowsInTheSolutionsMode) {
    // The library is copied under the board's file name into the scratch folder, since solution
    // files are read from the working directory.
    const Bytes library = readFile(shippedLibrary("12X20"));
    ASSERT_GE(library.size(), 100u * 107);
    writeFile("12X20.SOL", library);
    const std::vector<SolutionRecord> records = recordsOf(library, 107);
    useBoard(12);
    // ESC ends the mode after its first screen, so solutionsMode returns instead of waiting for a
    // key the script does not have.
    keys("ESC");
    ASSERT_TRUE(runs(solutionsMode));
    EXPECT_EQ(solMax, static_cast<long>(records.size()));
    solNum = 0;
    SolRead();
    const PictureGrid* grid = pictureGrid();
    // The 12-row board fits 6 pictures on a screen, the number the loop below walks through.
    ASSERT_EQ(grid->rows * grid->cols, 6);
    for (int k = 0; k < grid->cols; ++k)
        for (int j = 0; j < grid->rows; ++j) {
            // Pictures run down each column first: picture (k, j) is record k * rows + j.
            const size_t n = static_cast<size_t>(k * grid->rows + j);
            // Every square is 11 pixels across, so a picture is 11 * cm wide plus the spacing
            // between columns, and likewise in height.
            const int left = (11 * cm + grid->colSpacing) * k, top = (11 * rm + grid->rowSpacing) * j;
            const std::vector<std::string> cover = coverOf(records[n]);
            for (int r = 0; r < rm; ++r)
                for (int c = 0; c < cm; ++c) {
                    // A '+' is a hole and must draw in colour 0; any other character must show its
                    // piece's colour.
                    const int colour = cover[r][c] == '+' ? 0 : pieceColour(static_cast<unsigned char>(cover[r][c]));
                    int matching = 0, blank = 0;
                    for (int y = 0; y < 11; ++y)
                        for (int x = 0; x < 11; ++x) {
                            const int shown = getpixel(left + 11 * c + x, top + 11 * r + y);
                            matching += shown == colour;
                            blank += shown == 0;
                        }
                    // A hole must be blank in all 121 pixels of its 11 x 11 square, while a piece
                    // square passes with more than 40 pixels in its colour, so the square need not
                    // be solid.
                    if (colour == 0) ASSERT_EQ(blank, 121) << "picture " << n << " hole " << r << "," << c;
                    else ASSERT_GT(matching, 40) << "picture " << n << " square " << r << "," << c;
                }
        }
}

// Taking record k to the board in the solutions mode and asking the solver
// gives "Known Solution #k", with the record's pieces and holes on the board.
TEST_F(LibraryTest, ShippedHexominoSolutionsTakeToTheBoardAndAreKnown) {
    const Bytes library = readFile(shippedLibrary("12X20"));
    ASSERT_GE(library.size(), 100u * 107);
    writeFile("12X20.SOL", library);
    // Index of the last record, from the file size; the loop tries the first, a middle and this
    // last one.
    const long last = static_cast<long>(library.size() / 107) - 1;
    for (long k : {0L, 57L, last}) {
        SCOPED_TRACE(k);
        const std::string script = "SPACE b 9 ESC F2 G \"" + std::to_string(k) + "\" ENTER ALT+A SPACE";
        writeFile("take.keys", Bytes(script.begin(), script.end()));
        // Runs the program as a separate headless process that reads the keys from take.keys and
        // writes a trace of its messages and a dump of its state; a nonzero exit prints its
        // stderr.
        ASSERT_EQ(runVexlor("--headless --keys take.keys --trace take.trace --dump take.dump"), 0) << stderrText();
        const Bytes trace = readFile("take.trace");
        const std::string text(trace.begin(), trace.end());
        EXPECT_NE(text.find("message Now using Solution #" + std::to_string(k) + "\n"), std::string::npos);
        const std::string known = "message Known Solution #" + std::to_string(k);
        // The number and its padding take 6 characters before "Press any key.": for k = 57 there
        // are 4 spaces, for k = 0 there are 5.
        EXPECT_NE(text.find(known + std::string(6 - std::to_string(k).size(), ' ') + "Press any key.\n"),
                  std::string::npos)
            << text;
        const Bytes dump = readFile("take.dump");
        const std::string state(dump.begin(), dump.end());
        EXPECT_NE(state.find("board: 12X20\n"), std::string::npos);
        // The dump's piece states start 8 characters after "nxManA: "; each of the 35 must be 'u',
        // 'v' or 'w', the states of a placed piece.
        const size_t states = state.find("nxManA: ") + 8;
        EXPECT_EQ(state.substr(states, 35).find_first_not_of("uvw"), std::string::npos) << "every piece placed";
        // The grid's holes are the record's: a '+' exactly where no piece lies.
        std::istringstream grid(state.substr(state.find("grid:\n") + 6));
        std::string line;
        // Only the board's 12 rows are read; each square becomes '+' or '.' and is compared with
        // the holes of kBoards[6].
        for (int r = 0; r < 12 && std::getline(grid, line); ++r) {
            std::string holes;
            for (size_t at = 0; at < line.size(); ++at) {
                holes += line[at] == '+' ? '+' : '.';
                // {HH}: a byte past 0x7E in hex, whose first digit (7 or 8
                // for a mirror hexomino) is never a piece of its own.
                if (line[at] == '{' && at + 1 < line.size() && std::isdigit(static_cast<unsigned char>(line[at + 1]))) at += 3;
            }
            EXPECT_EQ(holes, std::string(kBoards[6].holeLayout[r])) << "row " << r;
        }
    }
}

// What the bottom line shows at x 200 to 439, as MessSol leaves it.
std::vector<int> bottomLineText() {
    // Covers 10 rows of 240 pixels, 2400 values, read row by row.
    std::vector<int> shown;
    for (int y = 470; y <= 479; ++y)
        for (int x = 200; x <= 439; ++x) shown.push_back(getpixel(x, y));
    return shown;
}

// Clears the screen and draws `text` in colour 13 at x 200 in a viewport limited to the bottom
// line, then restores the full viewport and reads the same pixels as bottomLineText, so the result
// can be compared pixel for pixel with what MessSol drew.
std::vector<int> drawnText(const char* text) {
    resetScreen();
    setviewport(0, 470, 639, 479, 0);
    setcolor(13);
    outtextxy(200, 0, text);
    setviewport(0, 0, 639, 479, 0);
    return bottomLineText();
}

// Each picture's squares in its piece's colour (turned-over pieces unhatched).
void expectPictures(const std::vector<SolutionRecord>& records, long first) {
    // Samples only the centre pixel of each square, 5 pixels in from its corner, so hatching or
    // borders at the edges do not matter.
    const PictureGrid* grid = pictureGrid();
    for (int k = 0; k < grid->cols; ++k)
        for (int j = 0; j < grid->rows; ++j) {
            const long n = first + k * grid->rows + j;
            const int left = (11 * cm + grid->colSpacing) * k, top = (11 * rm + grid->rowSpacing) * j;
            // Pictures past the last record get an empty cover and must be blank (colour 0)
            // everywhere.
            const std::vector<std::string> cover =
                n < static_cast<long>(records.size()) ? coverOf(records[static_cast<size_t>(n)]) : std::vector<std::string>();
            for (int r = 0; r < rm; ++r)
                for (int c = 0; c < cm; ++c) {
                    const int expected = cover.empty() ? 0 : pieceColour(static_cast<unsigned char>(cover[r][c]));
                    ASSERT_EQ(getpixel(left + 11 * c + 5, top + 11 * r + 5), expected)
                        << "picture " << k << "," << j << " (solution " << n << ") square " << r << "," << c;
                }
        }
}

TEST_F(LibraryTest, ShippedSixByTenLibraryBrowsesFromZeroAndFromTheLast) {
    const Bytes library = readFile(shippedLibrary("6X10"));
    ASSERT_EQ(library.size(), 2339u * 38) << shippedLibrary("6X10");
    writeFile("6X10.SOL", library);
    const std::vector<SolutionRecord> records = recordsOf(library, 38);
    useBoard(6);
    // overd is set to -1 so the pictures are drawn in the form expectPictures samples, with
    // turned-over pieces unhatched.
    overd = -1;

    // PGUP from record 0 moves one screen of 30 forward, so solNum ends at 30.
    keys("PGUP ESC");
    ASSERT_TRUE(runs(solutionsMode));
    EXPECT_EQ(solScr, 30);
    EXPECT_EQ(solMax, 2339);
    EXPECT_EQ(solNum, 30);

    // solNum is set back to 0 so that SolRead and MessSol draw the first screen.
    solNum = 0;
    SolRead();
    MessSol();
    expectPictures(records, 0);
    const std::vector<int> firstLine = bottomLineText();
    EXPECT_EQ(firstLine, drawnText("Viewing 0 thru 29 of 2339"));

    // HOME jumps to the last record, 2339 - 1 = 2338, and the picture grid then shows it followed
    // by blanks.
    keys("HOME ESC");
    ASSERT_TRUE(runs(solutionsMode));
    EXPECT_EQ(solNum, 2338);
    SolRead();
    MessSol();
    expectPictures(records, 2338);
    const std::vector<int> lastLine = bottomLineText();
    // The message counts a whole screen from the last record, 2338 + 30 - 1 = 2367, even though
    // the file ends at 2338.
    EXPECT_EQ(lastLine, drawnText("Viewing 2338 thru 2367 of 2339"));
}

} // namespace
} // namespace vexlor::testing
