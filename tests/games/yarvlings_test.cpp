// Yarvlings: dealing, handing over to the search, scoring and score lines.
#include <cstring>
#include <string>

#include "fixture.h"
#include "games/rugged.h"
#include "games/yarvlings.h"
#include "platform/keys.h"
#include "shell/commands.h"
#include "shell/manual.h"
#include "solver/fit.h"
#include "solver/search.h"

namespace vexlor::testing {
namespace {

using YarvlingsTest = GamesTest;

// The contestant hands over with pieces on the board, and the scoring search
// runs as ALT+A starts it: frame restored, board counted, solver on.
void handOverAndSearch() {
    YarvGo();
    Holes(0);
    showF = 1;
    gF = kSignalQuiet;
    OLapChk();
    inAuto = 1;
    Auto();
}

TEST_F(YarvlingsTest, EveryDealWithholdsExactlySixPieces) {
    for (int deal = 0; deal < 200; ++deal) {
        std::strcpy(nxManA, kChiralityPent);
        sSize = 4;
        YarvIn();
        int withheld = 0;
        for (int piece = 0; piece < 12; ++piece) {
            if (nxManA[piece] == 'z') ++withheld;
            else EXPECT_EQ(nxManA[piece], kChiralityPent[piece]) << "deal " << deal;
        }
        ASSERT_EQ(withheld, 6) << "deal " << deal;
        EXPECT_EQ(zF, 1);
        EXPECT_EQ(showF, 0);
        EXPECT_EQ(sSize, brdMax);
    }
}

TEST_F(YarvlingsTest, HandingOverReturnsWithheldPiecesAndKeepsPlacedOnes) {
    YarvIn();
    int first = 0;
    while (nxManA[first] == 'z') ++first;
    nxManA[first] = first == 5 ? 'w' : 'u';   // one of the contestant's pieces on the board
    const char placedState = nxManA[first];
    YarvGo();
    EXPECT_EQ(zF, 3);
    EXPECT_EQ(yarvCt, 18);
    for (int piece = 0; piece < 12; ++piece) {
        EXPECT_EQ(nxManA[piece], piece == first ? placedState : kChiralityPent[piece]) << piece;
    }
}

// How the turn ended, as the search (or an interrupting key) leaves it.
struct TurnEnd {
    const char* label;
    int modeAtCall;   // 3: a key interrupted the scoring; 2: the search ended it
    int listBytes;
    int standing;     // yarvCt
    float points;
    const char* message;
    bool noPointsSound;
};

class YarvTurnEnd : public YarvlingsTest, public ::testing::WithParamInterface<TurnEnd> {};

TEST_P(YarvTurnEnd, ScoresAndPassesTheTurn) {
    const TurnEnd& c = GetParam();
    startKeys("N");   // the key the "Count it" pause waits for
    pyMax = 2;
    pn = 1;
    round = 3;
    gmTot[0] = 5;
    gmTot[1] = 7;
    zF = static_cast<int16_t>(c.modeAtCall);
    progCt = static_cast<int16_t>(c.listBytes);
    yarvCt = static_cast<int16_t>(c.standing);
    inAuto = 1;
    Yarv();
    EXPECT_FLOAT_EQ(gmTot[1], 7 + c.points);
    EXPECT_FLOAT_EQ(gmTot[0], 5);
    EXPECT_EQ(pn, 0);
    EXPECT_EQ(round, 4);
    EXPECT_EQ(zF, 2);
    EXPECT_EQ(inAuto, 0);
    EXPECT_TRUE(traced(std::string("message ") + c.message)) << sessionTrace();
    EXPECT_EQ(traced("sound 15"), c.noPointsSound);
    if (!c.noPointsSound) {
        // The pause only waits: the key stays for the main loop.
        ASSERT_TRUE(kbhit());
        EXPECT_EQ(getch(), 'N');
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, YarvTurnEnd,
    ::testing::Values(
        TurnEnd{"solvedUntouched", 2, 36, 18, 6, "Count it!!! Press \"N\"ew to start next turn.", false},
        TurnEnd{"solvedAfterFourthMoved", 2, 36, 9, 3, "Count it!!! Press \"N\"ew to start next turn.", false},
        TurnEnd{"twoPieceRule", 2, 9, 9, 0, "Two piece rule! No points! Press \"N\"ew for next turn.", true},
        TurnEnd{"interrupted", 3, 21, 18, 0,
                "Cant interrupt Auto! No points! Next player press \"N\"ew to continue.", true}),
    [](const ::testing::TestParamInfo<TurnEnd>& info) { return std::string(info.param.label); });

TEST_F(YarvlingsTest, SingleContestantStartsTheNextRoundAfterEachTurn) {
    pyMax = 1;
    pn = 0;
    round = 6;
    zF = 3;   // interrupted: no key wait
    Yarv();
    EXPECT_EQ(pn, 0);
    EXPECT_EQ(round, 7);
}

struct ScoreLineCase {
    const char* label;
    int round, pn;
    signed char signal;
    const char* first;
    const char* second;
};

class YarvScoreLines : public YarvlingsTest, public ::testing::WithParamInterface<ScoreLineCase> {};

TEST_P(YarvScoreLines, AverageOverTheTurnsEachContestantFinished) {
    const ScoreLineCase& c = GetParam();
    std::strcpy(name[0], "Ann");
    std::strcpy(name[1], "Bob");
    gmTot[0] = 12;
    gmTot[1] = 6;
    round = static_cast<int16_t>(c.round);
    pn = static_cast<int16_t>(c.pn);
    gF = c.signal;
    char lines[2][64];
    composeYarvScoreLines(lines);
    EXPECT_STREQ(lines[0], c.first);
    EXPECT_STREQ(lines[1], c.second);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, YarvScoreLines,
    ::testing::Values(
        // Right after contestant 1's first turn contestant 2 has none: divisor 1, not 0.
        ScoreLineCase{"afterFirstTurn", 1, 0, kSignalNone, "Ann  Total 12  PYA 12.00", "Bob  Total 6  PYA 6.00"},
        ScoreLineCase{"afterContestant1Round3", 3, 0, kSignalNone, "Ann  Total 12  PYA 4.00", "Bob  Total 6  PYA 3.00"},
        ScoreLineCase{"afterContestant2Round3", 3, 1, kSignalNone, "Ann  Total 12  PYA 4.00", "Bob  Total 6  PYA 2.00"},
        ScoreLineCase{"redrawContestant1Next", 4, 0, kSignalQuiet, "Ann  Total 12  PYA 4.00", "Bob  Total 6  PYA 2.00"},
        ScoreLineCase{"redrawContestant2Next", 4, 1, kSignalQuiet, "Ann  Total 12  PYA 3.00", "Bob  Total 6  PYA 2.00"}),
    [](const ::testing::TestParamInfo<ScoreLineCase>& info) { return std::string(info.param.label); });

// The real search scores an arrangement that is part of a solution as placed.
TEST_F(YarvlingsTest, SixPiecesOfASolutionScoreSix) {
    startKeys("N N");   // N: do not store the solution; N: the key after "Count it"
    pyMax = 1;
    pn = 0;
    round = 1;
    std::strcpy(nxManA, kChiralityPent);
    for (int i = 6; i < 12; ++i) nxManA[baseLetter(kSolution6x10[i].letter) - 'A'] = 'z';
    for (int i = 0; i < 6; ++i) {
        const Placement& p = kSolution6x10[i];
        place(p.letter, p.rot, p.row, p.col);
    }
    handOverAndSearch();
    EXPECT_EQ(zF, 2);
    EXPECT_FLOAT_EQ(gmTot[0], 6);
    EXPECT_EQ(round, 2);
    EXPECT_TRUE(traced("message Count it!!! Press \"N\"ew to start next turn."));
}

// Six pieces that leave a square no piece can fill: the search moves the
// contestant's pieces off until the fourth runs out, and the turn scores 0.
TEST_F(YarvlingsTest, HopelessArrangementFallsToTheTwoPieceRule) {
    pyMax = 1;
    pn = 0;
    round = 1;
    std::strcpy(nxManA, kChiralityPent);
    // The plus shape pushed one column left shuts the corner square in:
    // no solution keeps it, so the search stops when the fourth piece runs out.
    const Placement six[6] = {{'A', 1, 1, 0}, kSolution6x10[1], kSolution6x10[2],
                              kSolution6x10[3], kSolution6x10[4], kSolution6x10[5]};
    for (int piece = 0; piece < 12; ++piece) nxManA[piece] = 'z';
    for (const Placement& p : six) {
        const int piece = baseLetter(p.letter) - 'A';
        nxManA[piece] = kChiralityPent[piece];
        place(p.letter, p.rot, p.row, p.col);
    }
    gF = kSignalQuiet;
    ASSERT_EQ(OLapChk(), 0) << "the arrangement must not overlap";
    handOverAndSearch();
    EXPECT_EQ(zF, 2);
    EXPECT_EQ(progCt, 9);
    EXPECT_FLOAT_EQ(gmTot[0], 0);
    EXPECT_TRUE(traced("message Two piece rule! No points! Press \"N\"ew for next turn."));
}

// An arrow key during the scoring ends the turn with no points.
TEST_F(YarvlingsTest, ArrowDuringScoringPassesTheTurnWithoutPoints) {
    pyMax = 2;
    pn = 0;
    round = 1;
    gmTot[0] = 4;
    std::strcpy(nxManA, kChiralityPent);
    for (int i = 0; i < 6; ++i) {
        const Placement& p = kSolution6x10[i];
        place(p.letter, p.rot, p.row, p.col);
    }
    Man = prevMan = 'R';
    YarvGo();
    slidePiece(0, 1);
    EXPECT_EQ(zF, 2);
    EXPECT_FLOAT_EQ(gmTot[0], 4);
    EXPECT_EQ(pn, 1);
    EXPECT_TRUE(traced("sound 15"));
}

// Leaving with ESC ESC: the record keeper runs only once six rounds are complete.
TEST_F(YarvlingsTest, LeavingQualifiesOnlyAfterTheSixthRound) {
    setRecordDate(1, 1, 2024);
    for (int lastRound : {6, 7}) {
        startKeys("ESC");
        zF = 2;
        pyMax = 1;
        pn = 0;
        round = static_cast<int16_t>(lastRound);
        gmTot[0] = 18;
        std::strcpy(name[0], "Ann");
        plainCommand(27);
        EXPECT_EQ(zF, 0);
        EXPECT_EQ(std::filesystem::exists("RUGGED.YAR"), lastRound == 7) << "round " << lastRound;
        EXPECT_EQ(traced("message Did not complete 6 rounds! Score not qualified for Rugged Yarvlings"),
                  lastRound == 6);
    }
    setRecordDate(0, 0, 0);
}

} // namespace
} // namespace vexlor::testing
