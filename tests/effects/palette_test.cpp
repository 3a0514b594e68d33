// The two palettes, the L toggle and the palette editor's keys.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "effects_fixture.h"

namespace vexlor::testing {
namespace {

using PaletteTest = EffectsTest;

// After start-up palBor holds pal12[0] and palJt holds pal12[1] for colours 0 to 12, and palUsed
// is 1, so the second palette is the one shown.
TEST_F(PaletteTest, StartUpLoadsBothPalettesAndLTogglesBetweenThem) {
    startRun("");
    EXPECT_EQ(palUsed, 1);
    for (int c = 0; c < 13; ++c) {
        EXPECT_EQ(palBor.colors[c], pal12[0][c]) << c;
        EXPECT_EQ(palJt.colors[c], pal12[1][c]) << c;
    }
    // Registers 13 to 15 hold the same three values in both palettes, unlike the thirteen colours
    // above them.
    const int textValues[3] = {46, 22, 44};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(palBor.colors[13 + i], textValues[i]);
        EXPECT_EQ(palJt.colors[13 + i], textValues[i]);
    }
    PaletteType shown{};
    getpalette(&shown);
    EXPECT_EQ(shown.colors[5], pal12[1][5]) << "the alternate palette is on screen after start-up";

    // Starting from palUsed 1, the first toggle sets palTog to 1 and palUsed to 0, and the second
    // toggle brings back palUsed 1 and its register values.
    togglePalette();
    getpalette(&shown);
    EXPECT_EQ(palTog, 1);
    EXPECT_EQ(palUsed, 0);
    EXPECT_EQ(shown.colors[5], pal12[0][5]);
    togglePalette();
    getpalette(&shown);
    EXPECT_EQ(palUsed, 1);
    EXPECT_EQ(shown.colors[5], pal12[1][5]);
}

TEST_F(PaletteTest, SetpalAndGetpalReachEveryEntryOfTheTable) {
    startRun("");
    Setpal(static_cast<signed char>(200), 63, 1, 32);   // entries past 127 come in as negative bytes
    // dac(200) reads the table itself, so this shows that the negative byte reached entry 200.
    EXPECT_EQ(dac(200), (Rgb{63, 1, 32}));
    signed char r, g, b;
    Getpal(static_cast<signed char>(200), &r, &g, &b);
    EXPECT_EQ((Rgb{r, g, b}), (Rgb{63, 1, 32}));
}

// Keys that select colour c (each '.' moves one colour on) and channel k.
std::string select(int colour, int channel) {
    // For colour 3, channel 2 this gives ". . . RIGHT RIGHT ". Every token ends in a space, so the
    // caller can append further keys directly.
    std::string keys;
    for (int i = 0; i < colour; ++i) keys += ". ";
    for (int i = 0; i < channel; ++i) keys += "RIGHT ";
    return keys;
}

// Each case starts the colour at {20, 20, 20} with one channel set to start, presses the keys,
// then checks that channel and the number of "sound 9" lines. In the first case, 30 goes up to 31
// and then 32 with a blip for each step, and the last two UPs change nothing and stay silent, so
// blips is 2.
TEST_F(PaletteTest, ArrowsStopAtTheLimitsOrWrap) {
    const struct {
        const char* what;
        int colour, channel, start;
        const char* keys;
        int want, blips;
    } cases[] = {
        {"background stops at 32", 0, 0, 30, "UP UP UP UP", 32, 2},
        {"other colours stop at 63", 5, 0, 61, "UP UP UP UP", 63, 2},
        {"down stops at 0, silent there", 5, 1, 1, "DOWN DOWN DOWN", 0, 1},
        {"background above 32 cannot go up", 0, 2, 50, "UP", 50, 0},
        {"... but goes down", 0, 2, 50, "DOWN", 49, 1},
        {"wrap: background up from 32", 0, 2, 32, "W UP", 0, 1},
        {"wrap: background down from 0", 0, 0, 0, "W DOWN", 32, 1},
        {"wrap: colour down from 0", 12, 0, 0, "W DOWN", 63, 1},
        {"wrap: colour up from 63", 12, 1, 63, "W UP", 0, 1},
    };
    for (const auto& c : cases) {
        // TEST_F runs SetUp only once per test, so each case calls it again to begin from a
        // freshly reset game.
        SetUp();
        // The closing ESC lets Tinter return by itself. Without it the script would run out while
        // Tinter waits, and the ASSERT below would fail.
        startRun("x " + select(c.colour, c.channel) + c.keys + " ESC");
        Rgb start = {20, 20, 20};
        start[c.channel] = c.start;
        // The colour is written after startRun because that call resets the colour table and loads
        // the start palettes, which would overwrite an earlier value.
        setDac(entryOf(c.colour), start);
        ASSERT_TRUE(returns(Tinter)) << c.what;
        Rgb want = start;
        want[c.channel] = c.want;
        EXPECT_EQ(dac(entryOf(c.colour)), want) << c.what;
        EXPECT_EQ(traceCount("sound 9"), c.blips) << c.what;
    }
}

// Each CTRL press moves all three channels of colour 0 by one, each within its own limit, and
// makes one "sound 18" only when some channel changed. For example, {32, 31, 0} becomes {32, 32,
// 1} and then {32, 32, 2}, giving two chirps. With wrapping on, {0, 5, 0} goes down to {32, 4,
// 32}.
TEST_F(PaletteTest, CtrlArrowsStepAllThreeChannelsWithOneSound) {
    const struct {
        const char* what;
        const char* keys;
        Rgb start, want;
        int chirps;
    } cases[] = {
        {"up, each channel to its limit", "CTRL+UP CTRL+UP", {32, 31, 0}, {32, 32, 2}, 2},
        {"up with nothing left to change", "CTRL+UP", {32, 32, 32}, {32, 32, 32}, 0},
        {"down at zero", "CTRL+DOWN", {0, 0, 0}, {0, 0, 0}, 0},
        {"down at zero with wrapping", "W CTRL+DOWN", {0, 5, 0}, {32, 4, 32}, 1},
    };
    for (const auto& c : cases) {
        SetUp();
        // No select() keys are pressed, so colour 0 and its first channel stay selected.
        startRun(std::string("x ") + c.keys + " ESC");
        setDac(entryOf(0), c.start);
        ASSERT_TRUE(returns(Tinter)) << c.what;
        EXPECT_EQ(dac(entryOf(0)), c.want) << c.what;
        EXPECT_EQ(traceCount("sound 18"), c.chirps) << c.what;
        EXPECT_EQ(traceCount("sound 9"), 0) << c.what;
    }
}

TEST_F(PaletteTest, WrapSettingOutlivesTheEditorUntilReset) {
    startRun("x W ESC");
    ASSERT_TRUE(returns(Tinter));
    EXPECT_EQ(traceCount("sound 4"), 1) << "wrapping switched on";

    // SetUp is not called between these runs. The W pressed in the first run is therefore still
    // active here, and 32 wraps round to 0.
    startRun("x UP ESC");
    setDac(entryOf(0), {32, 0, 0});
    ASSERT_TRUE(returns(Tinter));
    EXPECT_EQ(dac(entryOf(0))[0], 0) << "the second call still wraps";

    // After resetTinterState the wrap setting is gone again, so UP at 32 leaves the value where it
    // was.
    resetTinterState();
    startRun("x UP ESC");
    setDac(entryOf(0), {32, 0, 0});
    ASSERT_TRUE(returns(Tinter));
    EXPECT_EQ(dac(entryOf(0))[0], 32);
}

// Colour 0 is reset to its start value by each new run. For 1 to 8 presses of r, every channel
// must stay within 0 to 63, and at least one value over all the runs must go past the 32 at which
// the arrows stop.
TEST_F(PaletteTest, RandomColourMayMakeTheBackgroundBrighterThan32) {
    int brightest = 0;
    for (int presses = 1; presses <= 8; ++presses) {
        std::string keys = "x ";
        for (int i = 0; i < presses; ++i) keys += "r ";
        startRun(keys + "ESC");
        ASSERT_TRUE(returns(Tinter));
        for (int v : dac(entryOf(0))) {
            EXPECT_GE(v, 0);
            EXPECT_LE(v, 63);
            brightest = std::max(brightest, v);
        }
    }
    EXPECT_GT(brightest, 32);
}

// The background and the thirteen colours of the palette that is not shown are captured before R.
// Afterwards that palette must be untouched, and every shown colour from 1 to 12 must differ from
// the background by more than 2 in every channel.
TEST_F(PaletteTest, RandomPaletteKeepsDistanceAndSelectsColourZeroInEitherPalette) {
    for (int palette : {0, 1}) {
        SetUp();
        // Colour 3, green selected; after R the Up must land on colour 0's green.
        startRun("x . . . RIGHT R UP ESC");
        if (palette == 0) togglePalette();
        ASSERT_EQ(palUsed, palette);
        const Rgb background = dac(entryOf(0));
        Rgb other[13];
        for (int c = 0; c < 13; ++c) other[c] = dac(pal12[1 - palette][c]);

        ASSERT_TRUE(returns(Tinter));
        Rgb wantBackground = background;
        // R leaves colour 0 itself unchanged. The UP pressed after R raises only its green, so R
        // selects colour 0 but keeps the green channel chosen by RIGHT.
        wantBackground[1] += 1;
        EXPECT_EQ(dac(entryOf(0)), wantBackground) << "palette " << palette;
        for (int c = 1; c <= 12; ++c)
            for (int ch = 0; ch < 3; ++ch)
                EXPECT_GT(std::abs(dac(entryOf(c))[ch] - background[ch]), 2)
                    << "palette " << palette << " colour " << c << " channel " << ch;
        for (int c = 0; c < 13; ++c) EXPECT_EQ(dac(pal12[1 - palette][c]), other[c]) << "other palette, colour " << c;
        EXPECT_EQ(traceCount("sound 12"), 3) << "the R key's own selection of colour 0 is silent";
    }
}

// The values come to 2, 7, ..., 62 for colours 0 to 12, and their windows [0,4], [5,9], ...
// [60,64] together cover every value from 0 to 63.
TEST_F(PaletteTest, RandomPaletteEndsWhenTheColoursLeaveNoValueFree) {
    startRun("x R ESC");
    // Windows of +-2 around 2, 7, ..., 62 cover 0-63 in every channel.
    for (int c = 0; c < 13; ++c) setDac(entryOf(c), {2 + 5 * c, 2 + 5 * c, 2 + 5 * c});
    ASSERT_TRUE(returns(Tinter)) << "the redraws are bounded";
    // The background at {2, 2, 2} is unchanged, so R gave up without redrawing it.
    EXPECT_EQ(dac(entryOf(0)), (Rgb{2, 2, 2}));
}

TEST_F(PaletteTest, EditsOfOnePaletteStayOutOfTheOther) {
    startRun("x . . UP ESC");
    // pal12[1][2] is the entry shown for colour 2, because palUsed is 1 after start-up.
    setDac(pal12[1][2], {10, 10, 10});
    const Rgb otherBefore = dac(pal12[0][2]);
    ASSERT_TRUE(returns(Tinter));
    EXPECT_EQ(visible(2), (Rgb{11, 10, 10}));

    togglePalette();
    EXPECT_EQ(visible(2), otherBefore);
    togglePalette();
    EXPECT_EQ(visible(2), (Rgb{11, 10, 10})) << "the edit comes back with its palette";
}

// Each run starts fresh from startRun. returns() gives false when the script runs out while the
// editor is still waiting for a key.
TEST_F(PaletteTest, AfterHelpTheFirstEscapeOnlyClosesTheHelp) {
    startRun("x F1");
    EXPECT_FALSE(returns(Tinter));
    int helpPixels = 0;
    // Rows 423 to 430 are one 8-pixel text row across the full 640-pixel width, and colour 15
    // pixels there count as help text.
    for (int y = 423; y < 431; ++y)
        for (int x = 0; x < 640; ++x) helpPixels += getpixel(x, y) == 15;
    EXPECT_GT(helpPixels, 0) << "the third help line is on the screen while the editor waits";

    startRun("x F1 y ESC");
    EXPECT_FALSE(returns(Tinter)) << "one ESC after the help leaves the editor open";

    // Compared with the run above, only the second ESC closes the editor, and the trace holds one
    // "sound 7".
    startRun("x F1 y ESC ESC");
    EXPECT_TRUE(returns(Tinter));
    EXPECT_EQ(traceCount("sound 7"), 1);

    startRun("x F1 ESC q");
    EXPECT_TRUE(returns(Tinter)) << "the key read with the help shown is handled too";
}

TEST_F(PaletteTest, SoundToggleWarblesUntilTheNextKeyWhichIsHandled) {
    // Colour 0's red is 5 before UP, so the expected 6 shows that UP is still applied after the
    // sound toggle.
    startRun("x S S UP ESC");
    setDac(entryOf(0), {5, 5, 5});
    ASSERT_TRUE(returns(Tinter));
    EXPECT_EQ(music, 1);
    EXPECT_EQ(traceCount("sound 5"), 1);
    EXPECT_EQ(dac(entryOf(0)), (Rgb{6, 5, 5}));
}

TEST_F(PaletteTest, LettersThatLookLikeScanCodesAreNotArrows) {
    startRun("x H P K M ; ESC");   // 72, 80, 75, 77, 59: Up, Down, Left, Right, F1 as plain bytes
    setDac(entryOf(0), {5, 5, 5});
    ASSERT_TRUE(returns(Tinter));
    // The colour is unchanged, so none of these letters moved a channel, changed the selection or
    // opened the help.
    EXPECT_EQ(dac(entryOf(0)), (Rgb{5, 5, 5}));
}

} // namespace
} // namespace vexlor::testing
