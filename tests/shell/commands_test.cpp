// The command table: quips and refusals, zoom limits, toggles, and which
// unassigned keys stop a running search.
#include "shell_fixture.h"
#include "solver/fit.h"

namespace vexlor::testing {
namespace {

using CommandTest = ShellTest;

// The reply expected after pressing one unassigned key. type chooses how the tail after the text
// is checked.
struct Reply {
    int key;          // plain key, or a negative scan code for an extended key
    const char* text; // the text before any nickname
    int type;         // Goof type: 0 text alone, 1 nickname, 2 "!", 3 "?"
};

// Negative keys are passed on as positive scan codes, so -44 reaches extendedCommand(44).
void hit(int key) {
    if (key < 0) extendedCommand(-key);
    else plainCommand(key);
}

TEST_F(CommandTest, KeysWithoutACommandAnswerWithTheirQuips) {
    // Several keys share one reply: 'X' and 8, then 'E', '|', 9 and 200, then extended 71 and 133.
    // Each of these still needs its own row, because each key is dispatched on its own.
    const Reply replies[] = {
        {' ', "You know you dont know nothin' about computers", 1},
        {'"', "Sayin' it ain't doin' it", 1},
        {'\'', "Dyin' ain't much of a livin'", 1},
        {':', "Can you explain plain plane plane plainly", 3},
        {';', "Could a bee be before four foreheads at once?", 0},
        {'~', "Of course that's only an approximation", 2},
        {13, "Thank you for sharing that", 1},
        {27, "There's no escape from here unless you \"Q\"uit", 1},
        {'A', "Press ALT+A for auto solve", 1},
        {'K', "Keep on keepin' on", 2},
        {'R', "Switch to 12X20 \"B\"oard for Hexominoes", 1},
        {'X', "You can not be serious", 1},
        {8, "You can not be serious", 1},
        {'E', "Check your sources", 1},
        {'|', "Check your sources", 1},
        {9, "Check your sources", 1},
        {200, "Check your sources", 1},
        {-44, "Self-destruct nominal deactivation mode set.", 0},
        {-68, "You know you don't know nothin' about computers", 1},
        {-82, "Put input in!", 0},
        {-83, "Keep output out", 3},
        {-71, "You sit corrected", 1},
        {-133, "You sit corrected", 1},
    };
    // All keys run in one fixture, one after another. message() gives only the latest text, so
    // each check sees just its own key's reply.
    for (const Reply& r : replies) {
        SCOPED_TRACE(r.key);
        hit(r.key);
        std::string shown = message();
        if (r.type == 0) {
            EXPECT_EQ(shown, r.text);
            continue;
        }
        // The text is followed by a blank, and the whole rest of the message is taken as the
        // nickname.
        std::string head = std::string(r.text) + ' ';
        ASSERT_TRUE(startsWith(shown, head)) << shown;
        std::string nickname = shown.substr(head.size());
        // For type 1 the ending is 0, so the nickname must hold no '!', '?' or blank at all.
        char ending = r.type == 2 ? '!' : r.type == 3 ? '?' : 0;
        if (ending) {
            EXPECT_EQ(nickname.back(), ending);
        } else {
            EXPECT_EQ(nickname.find_first_of("!? "), std::string::npos) << nickname;
        }
    }
}

// Extended End and plain 'A' both leave the search running, and 'A' has its own quip. 'J' has no
// command of its own, so it stops the search and plays sound 11.
TEST_F(CommandTest, PlainDefaultStopsASearchExtendedDefaultDoesNot) {
    inAuto = 1;
    hit(-79);   // End
    EXPECT_EQ(inAuto, 1);
    hit('A');
    EXPECT_EQ(inAuto, 1);
    // Sound 11 is absent here and present after 'J', which ties the sound to that key alone.
    EXPECT_EQ(traceText().find("sound 11\n"), std::string::npos);
    hit('J');
    EXPECT_EQ(inAuto, 0);
    EXPECT_NE(traceText().find("sound 11\n"), std::string::npos);
}

// '.' moves from 57 up to brdMax (64) and refuses to go past it. ',' steps down to 4 in eight
// presses with no message, then refuses. '<' still reaches 2, and ',' from 2 goes back up to 4.
// '>' jumps straight to brdMax.
TEST_F(CommandTest, ZoomStopsAtItsLimits) {
    ASSERT_EQ(sSize, 57);
    ASSERT_EQ(brdMax, 64);
    hit('.');
    EXPECT_EQ(sSize, 64);
    hit('.');
    EXPECT_TRUE(startsWith(message(), "Not on this monitor "));
    EXPECT_EQ(sSize, 64);
    for (int i = 0; i < 8; ++i) hit(',');
    EXPECT_EQ(sSize, 4);
    EXPECT_EQ(message(), "");
    hit(',');
    EXPECT_TRUE(startsWith(message(), "Are you trying to escape "));
    EXPECT_EQ(message().back(), '?');
    EXPECT_EQ(sSize, 4);
    hit('<');
    EXPECT_EQ(sSize, 2);
    hit(',');
    EXPECT_EQ(sSize, 4);
    hit('>');
    EXPECT_EQ(sSize, 64);
}

// From 'O', C gives 0x40, and extended 46 from 0x40 wraps back to 'O'. A second extended 46 then
// steps down to 'N'.
TEST_F(CommandTest, ToggleKeysWrapAndStopAtTheirEnds) {
    bdColor = 'O';
    hit('C');
    EXPECT_EQ(bdColor, 0x40);
    hit(-46);
    EXPECT_EQ(bdColor, 'O');
    hit(-46);
    EXPECT_EQ(bdColor, 'N');

    hit('M');
    EXPECT_EQ(music, -1);
    EXPECT_EQ(message(), "Stealth Mode");
    // M back on plays effect 5, which watches the keyboard: see the e2e scripts.

    showF = 0;
    // From 0, two W presses leave showF at 1, and three extended 17 presses from there leave it at
    // -1.
    hit('W');
    hit('W');
    EXPECT_EQ(showF, 1);
    for (int i = 0; i < 3; ++i) hit(-17);
    EXPECT_EQ(showF, -1);

    // With zF at 5 a second H leaves overd at -1. zF is set back to 0 so the rest runs in the
    // plain game.
    hit('H');
    EXPECT_EQ(overd, -1);
    zF = 5;
    hit('H');
    EXPECT_EQ(overd, -1);
    zF = 0;

    hit('V');
    EXPECT_EQ(glow, 1);
    EXPECT_EQ(message(), "I'll be back");
}

// A single PgDn on the default board sets hF to 1. After startOn('9') resets the game, two R
// presses give 2, and PgDn then wraps to 0.
TEST_F(CommandTest, BanksCycleWithPgDnOnAnySetAndWithROnHexominoes) {
    hit(-81);
    EXPECT_EQ(hF, 1);
    startOn('9');
    hit('R');
    hit('R');
    EXPECT_EQ(hF, 2);
    hit(-81);
    EXPECT_EQ(hF, 0);
}

// zF is set before each key and checked after it, so every refusal here leaves the game mode as it
// was.
TEST_F(CommandTest, DerivedGameStartsAndSolverRefusals) {
    const struct {
        int zF;
        int key;
        const char* text;
    } cases[] = {
        {2, -30, "You forgot to press \"N\"ew "},
        {4, -30, "My vast expertise is currently unavailable "},
        {1, -61, "\"ESC\"ape Yarvlings first "},
        {5, -61, "Press \"ESC\"ape to quit Jostrel"},
        {6, -62, "\"ESC\"ape Jostrel first "},
        {3, -62, "Press \"ESC\"ape to quit Yarvlings"},
        {1, 'B', "Your mind ain't right"},
        {4, -60, "Your mind ain't right"},
        {6, 'X', "You can not be serious "},
        {0, 'K', "Keep on keepin' on"},
        {5, 'K', "Select any solid color unused piece "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        zF = static_cast<int16_t>(c.zF);
        hit(c.key);
        EXPECT_TRUE(startsWith(message(), c.text)) << message();
        EXPECT_EQ(zF, c.zF);
    }
    zF = 0;
    // On the '9' board, F3 and F4 are refused with board-specific text, and zF stays 0.
    startOn('9');
    hit(-61);
    EXPECT_TRUE(startsWith(message(), "You need more practice with Pentominoes "));
    hit(-62);
    EXPECT_EQ(message(), "Hexomino Yarvlings?! Check back when there's a Hexium 180 MHz chip.");
    EXPECT_EQ(zF, 0);
}

TEST_F(CommandTest, SolverAndScreenSaverRefuseAnUnsoundBoard) {
    // The five extended 75 presses slide D onto B's squares, so the board is no longer sound.
    // After that, F1 is refused with inAuto still 0, and extended 64 is refused the same way.
    press("24");           // B at (0,0), D beside it
    for (int i = 0; i < 5; ++i) extendedCommand(75);   // push D onto B
    ASSERT_FALSE(boardIsSound());
    hit(-30);
    EXPECT_TRUE(startsWith(message(), "Something is wrong with the picture "));
    EXPECT_EQ(inAuto, 0);
    hit(-64);
    EXPECT_TRUE(startsWith(message(), "Something is wrong with the picture "));
}

// Only palette registers 1 to 12 may change, each within 1..63. Registers 0 and 13 and the palBor
// record must stay unchanged. Requiring more than 6 of the 12 to change allows some random values
// to repeat the old ones.
TEST_F(CommandTest, RandomColoursChangeRegistersNotRecords) {
    PaletteType recordBefore = palBor;
    PaletteType before{}, after{};
    getpalette(&before);
    hit('`');
    EXPECT_TRUE(startsWith(message(), "What's that key for anyway "));
    getpalette(&after);
    int changed = 0;
    for (int i = 1; i <= 12; ++i) {
        EXPECT_GE(after.colors[i], 1);
        EXPECT_LE(after.colors[i], 63);
        changed += after.colors[i] != before.colors[i];
    }
    EXPECT_GT(changed, 6);
    EXPECT_EQ(after.colors[0], before.colors[0]);
    EXPECT_EQ(after.colors[13], before.colors[13]);
    EXPECT_EQ(std::memcmp(&recordBefore, &palBor, sizeof palBor), 0);
}

} // namespace
} // namespace vexlor::testing
