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
#include "screen/render.h"
#include "shell/commands.h"
#include "soak/invariants.h"

namespace vexlor::soak {
namespace {

class SoakRegression : public ::testing::Test {
protected:
    void SetUp() override {
        resetPlatform();
        resetGameState();
        resetHoleTables();
        resetRenderState();
        applyBoard(kBoards[3]);
        Holes(1);
        markUnreachableGuardBytes();
    }
    void TearDown() override { resetPlatform(); }

    static void keys(const std::string& script) {
        HeadlessOptions options;
        options.scriptText = script;
        std::string error;
        ASSERT_TRUE(startHeadlessSession(options, &error)) << error;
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
// active again without a list entry, and a later Redun(1) wrote it over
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

// Between Yarvlings turns and in Jostrel's choosing phase nothing is lifted
// or redrawn, yet F turned the kept piece's state over and the arrows, S, D
// and G moved its anchor and orientation; the next Redun(1) then wrote them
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

// The screen saver searched with a picked-up piece's repick flag still set;
// the next Redun(1) then wrote over whichever entry the search had put there.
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
    plainCommand('3');               // Redun(1) must not touch the search's list
    EXPECT_EQ(checkGameState(), "");
}

} // namespace
} // namespace vexlor::soak
