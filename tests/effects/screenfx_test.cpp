// The intro pattern, the fade and the screen saver.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/boards.h"
#include "effects/screenfx.h"
#include "effects_fixture.h"
#include "platform/keys.h"
#include "platform/timer.h"
#include "screen/designer.h"
#include "solver/fit.h"
#include "support/session.h"
#include "support/scratch.h"

namespace vexlor::testing {
namespace {

using IntroTest = EffectsTest;
using FadeTest = EffectsTest;

// Grid square (column, row) of the intro pattern, relative to its viewport at x 5.
bool squareIsLettered(int column, int row) {
    // Squares are 30 pixels apart. Only the 8 by 8 corner at the top left is sampled, and a square
    // counts as lettered when that corner holds both white (15) and black (0); column 2, row 1 is
    // sampled at x 65 to 72, y 30 to 37.
    const int x = 5 + 30 * column, y = 30 * row;
    bool white = false, black = false;
    for (int dy = 0; dy < 8; ++dy)
        for (int dx = 0; dx < 8; ++dx) {
            int colour = getpixel(x + dx, y + dy);
            white |= colour == 15;
            black |= colour == 0;
        }
    return white && black;
}

// HiBi reads the waiting x after drawing the first pattern and returns with no time passed and the
// registers unchanged, which leaves y in the queue.
TEST_F(IntroTest, AKeyAlreadyWaitingEndsItAfterTheFirstPattern) {
    startRun("x y");
    PaletteType before{};
    getpalette(&before);
    ASSERT_TRUE(returns(HiBi));
    EXPECT_EQ(elapsedMilliseconds(), 0u) << "no flicker step ran";
    PaletteType after{};
    getpalette(&after);
    EXPECT_EQ(std::memcmp(before.colors, after.colors, sizeof before.colors), 0);
    EXPECT_EQ(getpixel(10, 10), 1) << "the first square of the first pass";
    EXPECT_EQ(getpixel(2, 10), 0) << "the strip left of the viewport stays clear";
    EXPECT_EQ(getch(), 'y') << "only the one key was read";
}

// The three copies of the name start at rows 0, 5 and 10. Each copy is 5 rows by 21 columns, with
// row 0 and columns 0 and 20 left empty, and each of rows 1 to 4 has at least one lettered square.
TEST_F(IntroTest, TheNameStandsThreeTimesInsideItsGrid) {
    startRun("x");
    ASSERT_TRUE(returns(HiBi));
    for (int offsetRows : {0, 5, 10}) {
        for (int row = 0; row < 5; ++row) {
            bool any = false;
            for (int column = 0; column < 21; ++column) {
                bool lettered = squareIsLettered(column, offsetRows + row);
                if (row == 0 || column == 0 || column == 20) {
                    EXPECT_FALSE(lettered) << "outside rows 1-4, columns 1-19: " << column << ", " << offsetRows + row;
                }
                any |= lettered;
            }
            if (row > 0) {
                EXPECT_TRUE(any) << "row " << offsetRows + row;
            }
        }
        // The capital V: four squares high, the point in the bottom row.
        for (int row = 1; row <= 3; ++row) EXPECT_TRUE(squareIsLettered(1, offsetRows + row));
        EXPECT_TRUE(squareIsLettered(2, offsetRows + 4));
        EXPECT_FALSE(squareIsLettered(1, offsetRows + 4));
    }
}

// The run waits 4000 ms of script time before F1 arrives, so HiBi must spend between 4000 and 4100
// ms flickering. F1 arrives as two codes, and both must be read so that y is the next key.
TEST_F(IntroTest, FlickersAtTenMillisecondsAStepUntilAKeyThenReadsBothCodes) {
    startRun("WAIT:4000 F1 y");
    PaletteType before{};
    getpalette(&before);
    ASSERT_TRUE(returns(HiBi));
    EXPECT_GE(elapsedMilliseconds(), 4000u);
    EXPECT_LT(elapsedMilliseconds(), 4100u);
    PaletteType after{};
    getpalette(&after);
    EXPECT_NE(std::memcmp(before.colors, after.colors, sizeof before.colors), 0) << "registers 1-15 flickered";
    EXPECT_EQ(after.colors[0], before.colors[0]) << "register 0 never flickers";
    EXPECT_EQ(getpixel(10, 10), 1) << "the second pass began again from colour 1";
    EXPECT_EQ(getch(), 'y') << "both codes of F1 were read";
}

TEST_F(FadeTest, DimsEveryEntryBy55ThenRestoresItExactly) {
    // The test reads P itself. Tinter then takes UP UP ESC with wrapping reset, which edits colour
    // 0's first channel. F8 is read below as its two codes, 0 and 66, and x is the key Fade waits
    // for.
    startRun("P UP UP ESC F8 x");
    // An editor edit, a full-bright entry, and entries past 127.
    ASSERT_EQ(getch(), 'P');
    resetTinterState();
    ASSERT_TRUE(returns(Tinter));
    setDac(63, {63, 63, 63});
    setDac(200, {63, 2, 0});
    setDac(255, {55, 56, 1});
    std::vector<Rgb> before;
    for (int i = 0; i < 256; ++i) before.push_back(dac(i));
    ASSERT_EQ(getch(), 0);
    ASSERT_EQ(getch(), 66);

    const uint64_t start = elapsedMilliseconds();
    ASSERT_TRUE(returns(Fade));
    // With 55 steps, a floor of 550 ms shows that each step waited at least 10 ms of script time.
    EXPECT_GE(elapsedMilliseconds() - start, 55u * 10) << "the 55 steps are paced, not spun";
    for (int i = 0; i < 256; ++i) EXPECT_EQ(dac(i), before[i]) << "entry " << i;
}

TEST_F(FadeTest, TheScreenIsDarkButNotBlackWhileItWaits) {
    startRun("");
    setDac(63, {63, 63, 63});
    setDac(200, {63, 2, 0});
    setDac(255, {55, 56, 1});
    EXPECT_FALSE(returns(Fade)) << "waits for a key";
    // Each channel drops by 55 and stops at 0. So 63 becomes 8, 56 becomes 1, and 55, 2, 1 and 0
    // all become 0.
    EXPECT_EQ(dac(63), (Rgb{8, 8, 8}));
    EXPECT_EQ(dac(200), (Rgb{8, 0, 0}));
    EXPECT_EQ(dac(255), (Rgb{0, 1, 0}));
}

class ScreenSaverTest : public EffectsTest {
protected:
    // Each case runs in a scratch folder, so that a solution file written by
    // mistake would be seen and nothing of the tree is touched.
    void SetUp() override {
        EffectsTest::SetUp();
        folder_.enter();
    }
    // A run on the empty 6 x 10 board; the virtual-time guard can end it
    // while the saver pauses, to look at the screen it shows then.
    static void startOnEmptyBoard(const std::string& script, double maxVirtualSeconds = 86400) {
        HeadlessOptions options;
        options.maxWallSeconds = 120;
        options.maxVirtualSeconds = maxVirtualSeconds;
        ASSERT_TRUE(startScript(script, options));
        loadStartPalettes();
        // The hole tables are cleared before board '6' is laid down, and Holes(1) runs before the
        // soundness check.
        resetHoleTables();
        applyBoard(*boardByKey('6'));
        Holes(1);
        ASSERT_TRUE(boardIsSound()) << "F6 tests the board (and counts its squares) first";
    }
    // Only "message " trace lines that contain "Solutions Found!" are kept, with their first 8
    // characters ("message ") removed.
    static std::vector<std::string> resultLines() {
        std::vector<std::string> lines;
        std::istringstream in(sessionTrace());
        for (std::string line; std::getline(in, line);)
            if (line.rfind("message ", 0) == 0 && line.find("Solutions Found!") != std::string::npos)
                lines.push_back(line.substr(8));
        return lines;
    }
    ScratchFolder folder_{"vexlor-ssave"};
};

TEST_F(ScreenSaverTest, RefusedInADerivedGame) {
    startOnEmptyBoard("");
    // Setting zF to 4 makes the game a derived one. After the refusal, got[3] still holds the 7
    // written here, and ssave stays 0.
    zF = 4;
    got[3] = 7;
    ASSERT_TRUE(returns(SSave));
    EXPECT_EQ(std::string(lastMessage).rfind("Screen Saver launches from VEXLOR mode ", 0), 0u) << lastMessage;
    EXPECT_EQ(got[3], 7);
    EXPECT_EQ(ssave, 0);
}

TEST_F(ScreenSaverTest, BlackBackgroundAndTheResultLineWhileItPauses) {
    // A 3-second virtual limit ends the run inside the saver's 4-second pause, so the screen can
    // be checked while the pause lasts.
    startOnEmptyBoard("", 3);
    setDac(entryOf(0), {12, 34, 56});
    EXPECT_FALSE(returns(SSave)) << "the guard ends the run inside the 4-second pause";
    EXPECT_EQ(ssave, 1);
    EXPECT_EQ(dac(entryOf(0)), (Rgb{0, 0, 0}));
    EXPECT_EQ(bdColor, 64);
    // Rows 415 to 422 are scanned for colour 14 pixels, the colour in which the result line is
    // drawn.
    int textPixels = 0;
    for (int y = 415; y < 423; ++y)
        for (int x = 0; x < 640; ++x) textPixels += getpixel(x, y) == 14;
    EXPECT_GT(textPixels, 0) << "the result line is on the screen";
}

TEST_F(ScreenSaverTest, EndsOnAWaitingKeyAndPutsEverythingBackInEitherPalette) {
    for (int palette : {0, 1}) {
        // Calling the base SetUp resets the game but does not enter the scratch folder again,
        // because the folder is already current from this test's own SetUp.
        EffectsTest::SetUp();
        startOnEmptyBoard("WAIT:1000 E");
        if (palette == 0) togglePalette();
        setDac(entryOf(0), {12, 34, 56});
        // bdColor is set to 'D' here and must read 'D' again after SSave, even though the saver
        // sets it to 64 while it pauses.
        bdColor = 'D';
        ASSERT_TRUE(returns(SSave)) << "palette " << palette;
        EXPECT_EQ(dac(entryOf(0)), (Rgb{12, 34, 56})) << "palette " << palette;
        EXPECT_EQ(bdColor, 'D');
        EXPECT_EQ(ssave, 0);
        EXPECT_EQ(inAuto, 1) << "the search stays active for the main loop";
        EXPECT_EQ(resultLines().size(), 1u) << "one result line before the key";
        EXPECT_TRUE(kbhit()) << "the key is left for the main loop";
        EXPECT_EQ(getch(), 'E');
    }
}

TEST_F(ScreenSaverTest, ShowsRunningTotalsAfterEverySolutionAndStoresNothing) {
    // WAIT:5000 keeps the saver running long enough to produce two result lines. The first line
    // counts a single solution.
    startOnEmptyBoard("WAIT:5000 E");
    ASSERT_TRUE(returns(SSave));
    const std::vector<std::string> lines = resultLines();
    ASSERT_EQ(lines.size(), 2u) << sessionTrace();
    EXPECT_EQ(lines[0], "6 All but Two    0 All but One    1 Solutions Found!");
    EXPECT_NE(lines[1], lines[0]) << "the totals run on";
    EXPECT_EQ(progCt, 36) << "the board is full";
    EXPECT_EQ(Man, progA[progCt - 3]) << "the last entry becomes the active piece";
    // stat returns nonzero when the file does not exist, and the scratch folder makes sure no
    // earlier file is found.
    struct stat info;
    EXPECT_NE(stat("6X10.SOL", &info), 0) << "no solution file was written";
}

TEST_F(ScreenSaverTest, ABoardTheSearchCannotStartOnLeavesNoActivePiece) {
    startOnEmptyBoard("WAIT:1000 E");
    // 55 free squares, but the corner square is cut off: nothing fits.
    for (auto [r, c] : {std::pair{0, 1}, {1, 0}, {5, 9}, {5, 8}, {5, 7}}) find[r][c] = kHole;
    ASSERT_TRUE(boardIsSound());
    ASSERT_TRUE(returns(SSave));
    EXPECT_NE(sessionTrace().find("message Board is way weird"), std::string::npos);
    // When the search cannot start, progCt stays 0 and Man stays '.'.
    EXPECT_EQ(progCt, 0);
    EXPECT_EQ(Man, '.');
}

} // namespace
} // namespace vexlor::testing
