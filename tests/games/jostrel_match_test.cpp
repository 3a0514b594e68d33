// Jostrel self-play: only legal moves on every pentomino board (designer
// layouts too), and the searching contestants deterministic for a seed.
#include <string>
#include <vector>

#include "fixture.h"
#include "games/jostrel_match.h"
#include "platform/random.h"

namespace vexlor::testing {
namespace {

// Contestants for many quick rounds: Cy Berto, level 1 as it plays, and
// small budgets that still take every way to a move (the exact search
// solving or giving up, the reply count, the playouts).
std::vector<MatchContestant> quickContestants() {
    std::vector<MatchContestant> contestants = {matchContestant(0), matchContestant(1)};
    MatchContestant playouts = matchContestant(2);
    playouts.budget = jostrel_engine::Budget{3000, 6, 60};
    contestants.push_back(playouts);
    return contestants;
}

// Random distinct hole cells for the current holed board, as the designer
// might leave them.
void designHoles(uint32_t seed) {
    const int start = holeRangeStart(), count = holeRangeCount();
    std::vector<bool> taken(static_cast<size_t>(rm * cm), false);
    for (int i = 0; i < count; ++i) {
        int cell;
        do {
            seed = seed * 1103515245u + 12345u;
            cell = static_cast<int>((seed >> 8) % static_cast<uint32_t>(rm * cm));
        } while (taken[cell]);
        taken[cell] = true;
        setHole(start + i, cell / cm, cell % cm);
    }
}

class JostrelMatchTest : public GamesTest {};

// Every move of every round is checked by playMatchRound: a free piece on
// empty squares, the board sound, no giving up while a move exists.
TEST_F(JostrelMatchTest, EveryMoveIsLegalOnEveryBoard) {
    struct Layout {
        int board;
        uint32_t designSeed;   // 0: the default holes
    };
    const Layout layouts[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {4, 11}, {4, 12}, {5, 21}, {5, 22}};
    const std::vector<MatchContestant> contestants = quickContestants();
    int rounds = 0;
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(std::string(kBoards[layout.board].label) + " design " + std::to_string(layout.designSeed));
        resetHoleTables();
        applyBoard(kBoards[layout.board]);
        if (layout.designSeed != 0) designHoles(layout.designSeed);
        seedRandom(layout.board * 100 + layout.designSeed + 1);
        for (size_t a = 0; a < contestants.size(); ++a)
            for (size_t b = 0; b < contestants.size(); ++b)
                for (int n = 0; n < 6; ++n) {
                    const MatchContestant pair[2] = {contestants[a], contestants[b]};
                    RoundResult result;
                    std::string fault;
                    ASSERT_TRUE(playMatchRound(pair, n % 2, &result, &fault)) << fault;
                    EXPECT_EQ(result.points, 12 - result.placed);
                    ++rounds;
                }
    }
    EXPECT_EQ(rounds, 10 * 9 * 6);
}

// The same seed gives the same rounds move for move; another seed other rounds.
TEST_F(JostrelMatchTest, SearchingContestantsAreDeterministicForASeed) {
    const MatchContestant pair[2] = {matchContestant(1), quickContestants()[2]};
    auto playRounds = [&pair](unsigned seed) {
        seedRandom(seed);
        std::string moves;
        for (int n = 0; n < 6; ++n) {
            RoundResult result;
            std::string fault;
            EXPECT_TRUE(playMatchRound(pair, n % 2, &result, &fault)) << fault;
            moves.append(reinterpret_cast<const char*>(progA), static_cast<size_t>(progCt));
            moves += '|';
        }
        return moves;
    };
    const std::string first = playRounds(5);
    EXPECT_EQ(playRounds(5), first);
    EXPECT_NE(playRounds(6), first);
}

} // namespace
} // namespace vexlor::testing
