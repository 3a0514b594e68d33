// Jostrel: round ends and their scoring, the computer opponent's turn and landing.
#include <cstring>
#include <string>

#include "fixture.h"
#include "games/jostrel.h"
#include "platform/keys.h"
#include "solver/fit.h"

namespace vexlor::testing {
namespace {

class JostrelTest : public GamesTest {
protected:
    void SetUp() override {
        GamesTest::SetUp();
        overd = -1;
        zF = 5;
        round = 1;
        std::strcpy(name[0], "Ann");
        std::strcpy(name[1], "Bob");
    }
    static void playAgainstComputer() { std::strcpy(name[1], "Cy Berto"); }

    // Every empty region of the board holds a multiple of five squares.
    static bool noIslands() {
        bool seen[12][20] = {};
        for (int r = 0; r < rm; ++r) {
            for (int c = 0; c < cm; ++c) {
                if (seen[r][c] || find[r][c] != '.') continue;
                int size = 0, stack[240][2], top = 0;
                stack[top][0] = r;
                stack[top++][1] = c;
                seen[r][c] = true;
                while (top > 0) {
                    --top;
                    const int y = stack[top][0], x = stack[top][1];
                    ++size;
                    const int next[4][2] = {{y - 1, x}, {y + 1, x}, {y, x - 1}, {y, x + 1}};
                    for (const auto& n : next) {
                        if (n[0] < 0 || n[0] >= rm || n[1] < 0 || n[1] >= cm) continue;
                        if (seen[n[0]][n[1]] || find[n[0]][n[1]] != '.') continue;
                        seen[n[0]][n[1]] = true;
                        stack[top][0] = n[0];
                        stack[top++][1] = n[1];
                    }
                }
                if (size % 5 != 0) return false;
            }
        }
        return true;
    }
};

struct RoundEndCase {
    const char* label;
    int kept;            // pieces of the first solution kept on the board
    int lastPlacer;      // pn when N is pressed
    const char* message;
};

class JostrelRoundEnd : public JostrelTest, public ::testing::WithParamInterface<RoundEndCase> {};

// N ends the round: whoever placed last scores one point per unplaced piece.
TEST_P(JostrelRoundEnd, LastPlacerScoresTheUnplacedPieces) {
    const RoundEndCase& c = GetParam();
    for (int i = 0; i < c.kept; ++i) {
        const Placement& p = kSolution6x10[i];
        place(p.letter, p.rot, p.row, p.col);
    }
    pn = static_cast<int16_t>(c.lastPlacer);
    zF = 6;
    JT();
    EXPECT_FLOAT_EQ(gmTot[c.lastPlacer], 12 - c.kept);
    EXPECT_FLOAT_EQ(gmTot[1 - c.lastPlacer], 0);
    EXPECT_TRUE(traced(std::string("message ") + c.message)) << sessionTrace();
    EXPECT_TRUE(traced("sound 6"));
    EXPECT_EQ(round, 2);
    EXPECT_EQ(zF, 5);
    EXPECT_EQ(progCt, 0);
    EXPECT_EQ(std::string(nxManA), kChiralityPent);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JostrelRoundEnd,
    ::testing::Values(RoundEndCase{"noneKept", 0, 0, "Could have put Him There"},
                      RoundEndCase{"threeKept", 3, 1, "Could have put Him There"},
                      RoundEndCase{"tenKept", 10, 0, "Could have put Him There"},
                      RoundEndCase{"fullBoard", 12, 1, "Tough break"}),
    [](const ::testing::TestParamInfo<RoundEndCase>& info) { return std::string(info.param.label); });

TEST_F(JostrelTest, OverlappingSelectedPieceDoesNotCount) {
    for (int i = 0; i < 4; ++i) {
        const Placement& p = kSolution6x10[i];
        place(p.letter, p.rot, p.row, p.col);
    }
    // The selected piece sits where the manual start position puts it, over others.
    Man = 'E';
    place('E', 1, 2, 3);
    ShowMen();   // as on selection: the snapshot holds the overlap
    pn = 0;
    zF = 6;
    JT();
    EXPECT_FLOAT_EQ(gmTot[0], 12 - 4);
    EXPECT_TRUE(traced("message Pretty messy"));
}

TEST_F(JostrelTest, TurnChangeMovesTheMarkerToTheOtherContestant) {
    pn = 0;
    JT();
    EXPECT_EQ(pn, 1);
    EXPECT_EQ(zF, 5);
    JT();
    EXPECT_EQ(pn, 0);
    EXPECT_EQ(progCt, 0);   // two humans: nothing moves on its own
}

TEST_F(JostrelTest, ComputerMovesBoastsAndHandsTheTurnBack) {
    playAgainstComputer();
    startKeys("7");
    const int pending = pendingScriptTokens();
    ungetch('5');   // pressed while the computer thinks
    pn = 1;         // contestant 1 placed last: the computer is on turn
    JT();
    ASSERT_EQ(progCt, 3);
    const unsigned char letter = progA[0];
    EXPECT_EQ(jtp1[letter - 'A'], 0) << "the computer's pieces are drawn solid";
    EXPECT_GT(nxManA[baseLetter(letter) - 'A'], 'b');
    EXPECT_EQ(Man, '.');
    EXPECT_EQ(zF, 5);
    EXPECT_EQ(pn, 1);
    EXPECT_EQ(inAuto, 0);
    EXPECT_TRUE(traced("sound 17"));
    const std::string& trace = sessionTrace();
    const size_t boast = trace.find("sound 17\nmessage ");
    ASSERT_NE(boast, std::string::npos);
    EXPECT_GT(trace.find('\n', boast + 17), boast + 17) << "the boast is not empty";
    // The key pressed during the pauses is gone; the player's next key is not.
    EXPECT_FALSE(kbhit());
    EXPECT_EQ(pendingScriptTokens(), pending);
    EXPECT_TRUE(boardIsSound());
}

TEST_F(JostrelTest, ComputerWithNoRoomGivesUpAndContestant1Wins) {
    playAgainstComputer();
    for (int r = 0; r < rm; ++r)
        for (int c = 0; c < cm; ++c) find[r][c] = '+';
    ungetch('5');
    pn = 1;
    JT();
    EXPECT_TRUE(traced("message No Zone!"));
    EXPECT_FLOAT_EQ(gmTot[0], 12);
    EXPECT_FLOAT_EQ(gmTot[1], 0);
    EXPECT_EQ(round, 2);
    EXPECT_EQ(zF, 5);
    EXPECT_EQ(inAuto, 0);
    EXPECT_FALSE(kbhit());
}

TEST_F(JostrelTest, LandingPlacesLegalPiecesLeavingNoIslands) {
    for (int move = 1; move <= 12; ++move) {
        const int before = progCt;
        Land(1);
        ASSERT_EQ(inAuto, 0);
        if (zF == 6) break;   // gave up: no room it could find
        ASSERT_EQ(progCt, before + 3) << "move " << move;
        const unsigned char letter = progA[before];
        const int row = positionRow(progA[before + 2]), col = positionCol(progA[before + 2]);
        EXPECT_EQ(find[row][col], letter) << "the piece lies at its recorded anchor";
        const char state = nxManA[baseLetter(letter) - 'A'];
        EXPECT_EQ(state, isMirrorLetter(letter) ? 'w' : (kChiralityPent[baseLetter(letter) - 'A'] == 'a' ? 'u' : 'v'));
        ASSERT_TRUE(boardIsSound()) << "move " << move;
        ASSERT_TRUE(noIslands()) << "move " << move;
        EXPECT_EQ(dotTot, 60 - 5 * (before / 3 + 1));
    }
    EXPECT_GE(progCt, 3 * 4);
}

} // namespace
} // namespace vexlor::testing
