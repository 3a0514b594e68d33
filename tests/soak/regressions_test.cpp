// Faults the soak found, each replayed on a 6 x 10 board with the commands
// that broke the placement list or the piece states, and checked with the
// soak's invariants afterwards.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/boards.h"
#include "core/state.h"
#include "effects/screenfx.h"
#include "platform/session.h"
#include "screen/designer.h"
#include "screen/render.h"
#include "shell/commands.h"
#include "soak/invariants.h"
#include "support/session.h"

namespace vexlor::soak {
namespace {

class SoakRegression : public ::testing::Test {
protected:
    void SetUp() override {
        startOnEmptySixByTen();
        markUnreachableGuardBytes();
    }
    void TearDown() override { resetPlatform(); }

    static void keys(const std::string& script) {
        ASSERT_TRUE(startScript(script));
    }
    // The placement list as "letter:Rot:row:col" entries.
    static std::string list() {
        std::string out;
        for (int e = 0; e + 2 < progCt; e += 3)
            out += std::string(out.empty() ? "" : " ") + static_cast<char>(progA[e]) + ":" + std::to_string(progA[e + 1]) +
                   ":" + std::to_string(positionRow(progA[e + 2])) + ":" + std::to_string(positionCol(progA[e + 2]));
        return out;
    }
    static int cellsHolding(unsigned char letter) {
        int n = 0;
        for (int r = 0; r < rm; ++r)
            for (int c = 0; c < cm; ++c) n += find[r][c] == letter;
        return n;
    }
};

// Refused removals in Jostrel and between Yarvlings turns used to leave the
// key's letter active; the next slide drew it and K wrote it into the list.
TEST_F(SoakRegression, RefusedRemovalKeepsTheActivePiece) {
    for (int mode : {4, 5, 2}) {
        SCOPED_TRACE(mode);
        SetUp();
        plainCommand('1');
        zF = static_cast<int16_t>(mode);
        plainCommand('@');           // the shifted key of piece B
        extendedCommand(117);        // Ctrl+keypad 1
        EXPECT_EQ(Man, 'A');
        if (mode == 2) {
            plainCommand('5');       // Manual refuses between turns too
            EXPECT_EQ(Man, 'A');
        }
        zF = 0;
        EXPECT_EQ(checkGameState(), "");
    }
}

// X left prevMan naming the removed piece: a refused selection then made it
// active again without a list entry, and a later recordActivePiece wrote it over
// another piece's entry.
TEST_F(SoakRegression, RemovingTheLastPieceMakesTheNewLastOneThePreviousToo) {
    plainCommand('1');
    plainCommand('2');
    plainCommand('X');
    EXPECT_EQ(Man, 'A');
    EXPECT_EQ(prevMan, 'A');
    zF = 1;
    nxManA[7] = 'z';                 // piece H dealt away
    plainCommand('8');               // "Use only your solid color pieces"
    EXPECT_EQ(Man, 'A');
    extendedCommand(80);             // slide, then take another piece
    plainCommand('3');
    EXPECT_EQ(checkGameState(), "");
    plainCommand('X');
    plainCommand('X');
    EXPECT_EQ(progCt, 0);
    EXPECT_EQ(prevMan, '.');
}

// Between Yarvlings turns the removed piece used to be erased at the active
// piece's anchor, leaving its squares on the board with no entry.
TEST_F(SoakRegression, RemovingBetweenYarvlingsTurnsErasesThePieceWhereItLies) {
    plainCommand('1');
    plainCommand('2');
    zF = 2;
    Rf = 4;
    Cf = 6;
    Rot = 3;
    plainCommand('X');
    EXPECT_EQ(progCt, 3);
    EXPECT_EQ(cellsHolding('B'), 0);
    EXPECT_EQ(cellsHolding('A'), 5);
    zF = 0;
    EXPECT_EQ(checkGameState(), "");
}

// X erased the last piece where its entry said, or with the letter the entry
// held, although the piece had since been slid (new or picked up again) or
// turned back to its base form: between Yarvlings turns, where Manual writes
// no entry, the squares where it lay stayed on the board with no entry.
TEST_F(SoakRegression, RemovingTheLastPieceErasesItWhereAndAsItLies) {
    struct Case {
        const char* keys;
        int mode;
    };
    for (const Case& test : {Case{"12", 2}, Case{"122", 2}, Case{"18F8F", 2}, Case{"18F8F", 0}}) {
        SCOPED_TRACE(std::string(test.keys) + " in mode " + std::to_string(test.mode));
        SetUp();
        for (const char* key = test.keys; *key; ++key) plainCommand(*key);
        extendedCommand(80);         // slid: the last entry lags
        extendedCommand(77);
        ASSERT_EQ(slideF, 1);
        const unsigned char last = Man;
        zF = static_cast<int16_t>(test.mode);
        plainCommand('X');
        EXPECT_EQ(progCt, 3);
        EXPECT_EQ(cellsHolding(last), 0);
        EXPECT_EQ(cellsHolding('A'), 5);
        zF = 0;
        EXPECT_EQ(checkGameState(), "");
    }
}

// Between Yarvlings turns and in Jostrel's choosing phase nothing is lifted
// or redrawn, yet F turned the kept piece's state over and the arrows, S, D
// and G moved its anchor and orientation; the next recordActivePiece then wrote them
// into an entry that no longer matched its squares.
TEST_F(SoakRegression, PieceKeysWhereNothingIsLiftedChangeNothing) {
    for (int mode : {5, 2}) {
        SCOPED_TRACE(mode);
        SetUp();
        plainCommand('6');           // piece F, chiral
        extendedCommand(80);         // slid: its entry lags until written
        const char state = nxManA[5];
        const unsigned char letter = Man;
        const int16_t row = Rf, col = Cf, rot = Rot;
        zF = static_cast<int16_t>(mode);
        for (int key : {'F', 'G', 'D', 'S'}) plainCommand(key);
        for (int code : {72, 75, 77, 80}) extendedCommand(code);
        EXPECT_EQ(nxManA[5], state);
        EXPECT_EQ(Man, letter);
        EXPECT_EQ(Rf, row);
        EXPECT_EQ(Cf, col);
        EXPECT_EQ(Rot, rot);
        zF = 0;
        plainCommand('1');           // writes F's entry
        EXPECT_EQ(checkGameState(), "");
    }
}

// A search stopped by a key left prevMan naming the piece active before it,
// which the search may have moved or taken off; a refused removal then made
// that letter active at the search's anchor, and the next slide erased its
// shape over the pieces there and drew it with no entry.
TEST_F(SoakRegression, ARefusalAfterASearchKeepsThePieceTheSearchLeftActive) {
    plainCommand('1');
    plainCommand('2');
    plainCommand('9');
    keys("POLLS:1 Z");               // the search stops at its first look at the keys
    extendedCommand(30);             // ALT+A
    ASSERT_EQ(inAuto, 1) << lastMessage;
    ASSERT_NE(Man, 'I');
    inAuto = 0;                      // stopped, as by a key that ends the search
    const unsigned char searched = Man;
    int offBoard = 0;
    while (nxManA[offBoard] > 'b') ++offBoard;
    plainCommand("!@#$%^&*()_+"[offBoard]);   // "operator error"
    EXPECT_EQ(Man, searched);
    extendedCommand(80);
    EXPECT_EQ(checkGameState(), "");
}

// The two-piece rule ended the scoring search with the piece that had just
// fallen off still active: after leaving the game a slide drew it with no
// entry, and the next selection wrote it over the last entry, leaving that
// piece on the board unlisted.
TEST_F(SoakRegression, TheTwoPieceRuleLeavesAListedPieceActive) {
    for (int key : {'1', '2', '3', '4', '5', '6'}) plainCommand(key);   // (0,0) is walled in
    zF = 1;
    for (int i = 6; i < 12; ++i) nxManA[i] = 'z';
    extendedCommand(30);
    ASSERT_EQ(progCt, 9) << lastMessage;
    EXPECT_EQ(Man, progA[6]);
    EXPECT_EQ(prevMan, Man);
    keys("ESC");
    plainCommand(27);                // ESC ESC: back to the puzzle
    ASSERT_EQ(zF, 0);
    extendedCommand(80);
    EXPECT_EQ(checkGameState(), "");
    plainCommand('8');
    EXPECT_EQ(progCt, 12);
    EXPECT_EQ(checkGameState(), "");
}

// X took off the last piece where it hung over the frame, and with the list
// left empty nothing re-stamped the frame: the hole and the row-end marker
// it had covered stayed '.', 211 squares counted as empty, and the next
// piece's first fit was anchored on that marker, off the board.
TEST_F(SoakRegression, RemovingAPieceThatHungOverTheFrameLeavesTheFrameWhole) {
    applyBoard(*boardByName("12X20")); // 12 x 20, two holes moved out of row 0
    setHole(holeRangeStart() + 1, 2, 1);
    setHole(holeRangeStart() + 2, 0, 1);
    Holes(1);
    hF = 2;
    plainCommand('8');               // hexomino 0x60
    ASSERT_EQ(list(), "`:1:1:1");
    extendedCommand(75);             // slid left: over the marker at (0, 20) and the hole at (2, 1)
    EXPECT_EQ(checkGameState(), "");
    plainCommand('X');
    EXPECT_EQ(progCt, 0);
    EXPECT_EQ(*findAt(0, 20), kRowEnd);
    EXPECT_EQ(*findAt(2, 1), kHole);
    EXPECT_EQ(checkGameState(), "");
    plainCommand('2');               // hexomino 0x5A
    EXPECT_EQ(list(), "Z:1:1:2");
    EXPECT_EQ(checkGameState(), "");
}

// The screen saver searched with a picked-up piece's repick flag still set;
// the next recordActivePiece then wrote over whichever entry the search had put there.
TEST_F(SoakRegression, TheScreenSaverLeavesTheListCurrent) {
    plainCommand('1');
    plainCommand('2');
    plainCommand('1');               // picks A up again: repick 1
    ASSERT_EQ(repick, 1);
    keys("POLLS:200 Z");
    SSave();
    EXPECT_EQ(repick, 0);
    EXPECT_EQ(slideF, 0);
    EXPECT_EQ(checkGameState(), "");
    plainCommand('3');               // recordActivePiece must not touch the search's list
    EXPECT_EQ(checkGameState(), "");
}

} // namespace
} // namespace vexlor::soak
