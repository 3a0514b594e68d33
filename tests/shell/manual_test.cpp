// Manual play through the command table: taking, picking up, sliding,
// spinning, turning over and removing pieces.
#include <vector>

#include "core/placement.h"
#include "shell/manual.h"
#include "shell_fixture.h"
#include "solver/fit.h"

namespace vexlor::testing {
namespace {

// Arrow scan codes (72, 75, 77, 80) are negated to fit the keys() convention.
constexpr int kUp = -72, kLeft = -75, kRight = -77, kDown = -80;

// Plain keys as characters, extended keys as negative scan codes.
void keys(const std::vector<int>& sequence) {
    // Plain keys are upper-cased as press() does, so 'd' and 'D' reach the same command. Extended
    // codes go on with their sign removed.
    for (int k : sequence) {
        if (k < 0) extendedCommand(-k);
        else plainCommand(std::toupper(k));
    }
}

using ManualTest = ShellTest;

// On the empty default board, key 2 takes B at rotation 1, anchored at row 0, column 0. Its five
// cells fill row 0, columns 0 to 4, and its rack slot (index 1) becomes 'u'.
TEST_F(ManualTest, KeyTwoOnEmptyBoardPlacesStraightPieceAtFirstSquare) {
    press("2");
    EXPECT_EQ(Man, 'B');
    EXPECT_EQ(list(), "B:1:0:0");
    EXPECT_EQ(nxManA[1], 'u');
    for (int c = 0; c < 5; ++c) EXPECT_EQ(find[0][c], 'B') << c;
    EXPECT_EQ(repick, 0);
    EXPECT_EQ(slideF, 0);
    EXPECT_NE(traceText().find("sound 9\n"), std::string::npos);
}

// Only five cells in a row are free, which neither piece can cover. Each therefore lands at row 2,
// column 3 with rotation 1, overlapping blocked cells, and the board is left unsound.
TEST_F(ManualTest, PieceThatFitsNowhereLandsAtStartPositionOverlapping) {
    // The plus (symmetric) and L (chiral: tries its mirror form too, then
    // comes back to its base form).
    const struct {
        const char* key;
        unsigned char letter;
        int index;
        char state;
    } cases[] = {{"1", 'A', 0, 'u'}, {"=", 'L', 11, 'v'}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        startOn('6');
        leaveOnlyFree("2,3 2,4 2,5 2,6 2,7");   // a straight row only
        press(c.key);
        EXPECT_EQ(Man, c.letter);
        EXPECT_EQ(Rot, 1);
        EXPECT_EQ(list(), std::string(1, static_cast<char>(c.letter)) + ":1:2:3");
        EXPECT_EQ(nxManA[c.index], c.state);
        EXPECT_TRUE(startsWith(message(), "What's wrong with this picture "));
        EXPECT_EQ(message().back(), '?');
        EXPECT_FALSE(boardIsSound());
    }
}

// Key 6 normally takes F. Here only the mirror shape fits, so the piece becomes R and slot 5 is
// set to 'w'.
TEST_F(ManualTest, ChiralPieceThatFitsOnlyTurnedOverTakesMirrorLetter) {
    leaveOnlyFree("1,3 2,3 2,4 2,5 3,5");
    press("6");
    EXPECT_EQ(Man, 'R');
    EXPECT_EQ(nxManA[5], 'w');
    EXPECT_EQ(list(), "R:1:2:3");
    EXPECT_EQ(cellsHolding('R'), 5);

    // Removing it empties the list and leaves no piece active. Slot 5 goes to 'b'.
    press("x");
    EXPECT_EQ(nxManA[5], 'b');
    EXPECT_EQ(progCt, 0);
    EXPECT_EQ(Man, '.');
    EXPECT_EQ(cellsHolding('R'), 0);
}

TEST_F(ManualTest, TurningOverSymmetricPieceIsRefusedWithoutAMove) {
    press("1");
    unsigned char before[kGridRows][kGridCols];
    std::memcpy(before, find, sizeof before);
    press("f");
    EXPECT_TRUE(startsWith(message(), "What you see is what you get "));
    EXPECT_EQ(moves, 0);
    EXPECT_EQ(gF, kSignalNone);
    EXPECT_EQ(Man, 'A');
    EXPECT_EQ(std::memcmp(before, find, sizeof before), 0);
}

// Each list entry is 7 characters when every field is a single digit, so characters 0 to 14 are
// the first two entries. After A is picked up again, x still removes the last entry, C. B becomes
// active, at the position in progA[5], the third word of the second triple.
TEST_F(ManualTest, RemoveLastTakesThirdPieceWhateverIsActive) {
    press("123");
    std::string firstTwo = list().substr(0, 15);
    press("1");   // pick up the first piece again
    EXPECT_EQ(message(), "You got it");
    EXPECT_EQ(repick, 1);
    press("x");
    EXPECT_EQ(list(), firstTwo);
    EXPECT_EQ(Man, 'B');
    EXPECT_EQ(Rf, positionRow(progA[5]));
    EXPECT_EQ(Cf, positionCol(progA[5]));
    EXPECT_EQ(nxManA[2], 'a');
    EXPECT_EQ(cellsHolding('C'), 0);
    EXPECT_EQ(cellsHolding('A'), 5);
    EXPECT_EQ(cellsHolding('B'), 5);
    EXPECT_NE(traceText().find("sound 3\n"), std::string::npos);
}

// '@' removes B from the middle. Characters 0 to 6 (the A entry) and characters from 15 on ("
// C:...") keep their order.
TEST_F(ManualTest, ShiftedKeyRemovesPieceFromMiddleKeepingOrder) {
    press("123");
    std::string entries = list();
    std::string withoutB = entries.substr(0, 7) + entries.substr(15);
    press("@");
    EXPECT_EQ(list(), withoutB);
    EXPECT_EQ(Man, 'C');
    EXPECT_EQ(prevMan, 'C');
    EXPECT_EQ(nxManA[1], 'a');
    EXPECT_EQ(cellsHolding('B'), 0);
    EXPECT_EQ(cellsHolding('C'), 5);
    EXPECT_NE(traceText().find("sound 10\n"), std::string::npos);

    // Ctrl with keypad 1 removes A the same way; the last one leaves no piece active.
    pressExtended(117);
    // '#' now removes C, the last piece left, which empties the list.
    press("#");
    EXPECT_EQ(progCt, 0);
    EXPECT_EQ(Man, '.');

    // With the list empty, the same key is refused.
    press("#");
    EXPECT_TRUE(startsWith(message(), "That's what us computers refer to as operator error "));
}

// Down, down, right moves B to row 2, column 1 over three moves. Its list entry is only rewritten
// when another piece is taken.
TEST_F(ManualTest, MovedPieceEntryIsWrittenWhenAnotherPieceIsTaken) {
    press("2");
    keys({kDown, kDown, kRight});
    EXPECT_EQ(list(), "B:1:0:0");   // stale while B is active
    EXPECT_EQ(slideF, 1);
    EXPECT_EQ(moves, 3);
    press("4");
    EXPECT_EQ(list().substr(0, 7), "B:1:2:1");
    EXPECT_EQ(slideF, 0);
}

// Each move off the board is pulled back but still counts toward moves. After twelve right presses
// the last reply is "BOING!" and Cf rests at 9.
TEST_F(ManualTest, SlidingOffTheBoardIsPulledBackAndStillCounts) {
    press("2");
    keys({kUp});
    EXPECT_TRUE(startsWith(message(), "Try to stay inbounds "));
    EXPECT_EQ(Rf, 0);
    EXPECT_EQ(moves, 1);
    EXPECT_NE(traceText().find("sound 12\n"), std::string::npos);
    keys({kLeft});
    EXPECT_TRUE(startsWith(message(), "Back off "));
    EXPECT_EQ(Cf, 0);
    for (int i = 0; i < 12; ++i) keys({kRight});
    EXPECT_EQ(message(), "BOING!");
    EXPECT_EQ(Cf, 9);
}

// Two forward spins take F from rotation 1 to 2, then to 1. g swaps in the mirror R at rotation 3,
// and f brings F back, keeping rotation 3.
TEST_F(ManualTest, SpinningFForwardFromRotTwoGivesRotOneAndTimberGivesR) {
    press("6");
    ASSERT_EQ(Man, 'F');
    press("d");
    EXPECT_EQ(Rot, 2);
    press("d");
    EXPECT_EQ(Rot, 1);
    press("g");
    EXPECT_EQ(Man, 'R');
    EXPECT_EQ(Rot, 3);
    EXPECT_EQ(nxManA[5], 'w');
    EXPECT_EQ(cellsHolding('R'), 5);
    EXPECT_EQ(cellsHolding('F'), 0);
    press("f");   // twist back: same anchor and orientation, base letter
    EXPECT_EQ(Man, 'F');
    EXPECT_EQ(Rot, 3);
    EXPECT_EQ(nxManA[5], 'v');
}

struct SpinCase {
    const char* what;
    std::vector<int> keys;
    int rf, cf, rot;
};

// Each case restarts on the '6' board. Spins near an edge shift the anchor so the piece stays on
// the board: a long J at column 0 turned to rotation 2 ends at column 2.
TEST_F(ManualTest, SpinClampsKeepThePieceOnTheBoard) {
    const SpinCase cases[] = {
        {"D back to Rot 4 needs two rows above", {'4', 's'}, 2, 0, 4},
        {"long J to Rot 2 needs two columns left", {'0', 'd'}, 0, 2, 2},
        {"long J to Rot 3 needs three columns left", {'0', 'd', 'd'}, 2, 3, 3},
        {"mirror X to Rot 2 at the right edge", {'=', 'f', kRight, kRight, kRight, kRight, kRight, kRight, kRight, kRight, kRight, 'd'}, 0, 7, 2},
        {"mirror W back to Rot 1 needs two rows above", {'-', 'f', 'd', 's'}, 2, 0, 1},
        {"straight B turning upright at the bottom", {'2', kDown, kDown, kDown, kDown, kDown, 'd'}, 1, 0, 2},
        {"straight B lying down at the right", {'2', 'd', kRight, kRight, kRight, kRight, kRight, kRight, kRight, 's'}, 0, 5, 1},
    };
    for (const SpinCase& c : cases) {
        SCOPED_TRACE(c.what);
        startOn('6');
        keys(c.keys);
        EXPECT_EQ(Rf, c.rf);
        EXPECT_EQ(Cf, c.cf);
        EXPECT_EQ(Rot, c.rot);
    }
}

// The plus piece cannot spin, so rotation stays 1. On the '4' board, B's spin is refused and its
// rotation is kept.
TEST_F(ManualTest, SpinRefusals) {
    press("1");
    press("d");
    EXPECT_TRUE(startsWith(message(), "Like quit buggin' me "));
    EXPECT_EQ(Rot, 1);

    startOn('4');
    press("2");
    int16_t rot = Rot;
    press("s");
    EXPECT_TRUE(startsWith(message(), "That's not a good idea "));
    EXPECT_EQ(Rot, rot);
}

// The picked-up B is not written back after a new board. Writing the active piece then adds
// nothing, and the next piece starts the list as its only triple (progCt 3).
TEST_F(ManualTest, NewBoardLeavesEmptyListEmptyAfterPickUp) {
    press("22");   // take B, then pick it up
    ASSERT_EQ(repick, 1);
    press("n");
    EXPECT_EQ(progCt, 0);
    recordActivePiece();
    EXPECT_EQ(progCt, 0);
    press("3");
    EXPECT_EQ(list().substr(0, 2), "C:");
    EXPECT_EQ(progCt, 3);
}

TEST_F(ManualTest, OnlyAPieceOnTheBoardTurnsOver) {
    press("8");          // H, chiral
    press("n");          // new board: nothing active
    press("!");          // refused removal leaves nothing active
    EXPECT_TRUE(startsWith(message(), "That's what us computers refer to as operator error "));
    EXPECT_EQ(Man, '.');
    press("f");
    EXPECT_TRUE(startsWith(message(), "What you see is what you get "));

    // A letter left active for a piece in the rack (a search stopped while
    // trying it) must not turn into a letter of no piece.
    Man = prevMan = 'H';
    press("f");
    EXPECT_TRUE(startsWith(message(), "What you see is what you get "));
    EXPECT_EQ(Man, 'H');
    EXPECT_EQ(nxManA[7], 'b');
}

TEST_F(ManualTest, DerivedGameRefusalsKeepThePreviousPiece) {
    // In a derived game, only rack slots not set to 'z' can be taken. Key 1 names slot 0, so it is
    // refused and B stays active.
    zF = 1;
    nxManA[0] = 'z';
    press("2");
    EXPECT_EQ(list(), "B:1:2:3");   // derived games start pieces at the start position
    press("1");
    EXPECT_TRUE(startsWith(message(), "Use only your solid color pieces "));
    EXPECT_EQ(Man, 'B');
    press("!");
    EXPECT_TRUE(startsWith(message(), "Check yourself "));
    EXPECT_EQ(Man, 'B');
}

TEST_F(ManualTest, TwelfthKeyOfHexominoBankTwoNamesNoPiece) {
    // In hexomino bank 2, '1' gives Y, while '/' and '+' name no piece. Both are refused and Y
    // stays active.
    startOn('9');
    hF = 2;
    press("1");
    EXPECT_EQ(Man, 'Y');
    press("/");
    EXPECT_TRUE(startsWith(message(), "No can do "));
    EXPECT_EQ(Man, 'Y');
    press("+");
    EXPECT_TRUE(startsWith(message(), "No can do "));
    EXPECT_EQ(Man, 'Y');
}

} // namespace
} // namespace vexlor::testing
