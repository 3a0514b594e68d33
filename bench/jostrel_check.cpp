// Checks Jostrel's Ty Tanic (level 3) against exact proofs and times its
// prover, in processor time of this process.
//
//   bench_jostrel_check blunders BOARD ROUNDS SEED [BOOK]
//       plays ROUNDS rounds of level 3 against level 2 (level 3 starting in
//       every other round, seeds SEED, SEED+1, ...) and checks each move level 3
//       makes with 10 or 11 free pieces: when an alpha-beta search with a large
//       budget proves the position won, the position after the move must be
//       proven lost for the opponent. Prints the blunder count.
//   bench_jostrel_check verify BOARD BOOK
//       checks every entry of a book with the alpha-beta search: a won
//       position's winning move must leave a lost one, a lost position must
//       be lost.
//   bench_jostrel_check prove BOARD FREE COUNT NODES SEED
//       the prover on COUNT positions with FREE free pieces reached by
//       level 2's moves: outcome, nodes and time, against alpha-beta.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/boards.h"
#include "core/state.h"
#include "games/jostrel_book.h"
#include "games/jostrel_engine.h"
#include "games/jostrel_prover.h"
#include "games/jostrel_winloss.h"
#include "screen/designer.h"
#include "shell/mainloop.h"

namespace {

namespace engine = vexlor::jostrel_engine;

constexpr long kCheckNodes = 60000000;   // the alpha-beta check's budget per question

double processSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

bool layoutOfBoard(const char* name, engine::Layout* layout) {
    const vexlor::BoardSpec* board = vexlor::boardByName(name);
    if (board == nullptr || board->fF != 12) return false;
    vexlor::resetWholeGame();
    vexlor::applyBoard(*board);
    vexlor::Holes(1);
    std::vector<bool> squares;
    for (int r = 0; r < vexlor::rm; ++r)
        for (int c = 0; c < vexlor::cm; ++c) squares.push_back(vexlor::find[r][c] != vexlor::kHole);
    return engine::buildLayout(vexlor::rm, vexlor::cm, squares, layout);
}

uint64_t mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    return x ^ (x >> 27);
}

int blunders(const engine::Layout& layout, long rounds, uint64_t seed, const engine::Book* book) {
    const engine::Budget level2 = engine::budgetForLevel(2), level3 = engine::budgetForLevel(3);
    long checked = 0, won = 0, blundered = 0, unproven = 0;
    double worst = 0;
    for (long n = 0; n < rounds; ++n) {
        engine::Position position = engine::emptyPosition(layout);
        int turn = static_cast<int>(n % 2);   // 0: level 3 moves
        for (int ply = 0;; ++ply) {
            const uint64_t moveSeed = mix(seed + static_cast<uint64_t>(n) * 1000 + ply);
            const double start = processSeconds();
            const int move = engine::chooseMove(layout, position, turn == 0 ? level3 : level2, moveSeed,
                                                turn == 0 ? book : nullptr);
            if (turn == 0) worst = std::max(worst, processSeconds() - start);
            if (move < 0) break;
            const int freePieces = __builtin_popcount(position.freePieces);
            if (turn == 0 && (freePieces == 10 || freePieces == 11)) {
                ++checked;
                const engine::ExactResult before = engine::solveWinLoss(layout, position, kCheckNodes);
                if (!before.solved) {
                    ++unproven;
                } else if (before.value > 0) {
                    ++won;
                    const engine::ExactResult after =
                        engine::solveWinLoss(layout, engine::play(layout, position, move), kCheckNodes);
                    if (!after.solved) ++unproven;
                    else if (after.value > 0) {
                        ++blundered;
                        std::printf("blunder: round %ld, %d free pieces\n", n + 1, freePieces);
                    }
                }
                std::fflush(stdout);
            }
            position = engine::play(layout, position, move);
            turn = 1 - turn;
        }
    }
    std::printf("positions %ld (10 or 11 free pieces, level 3 to move), proven won %ld, blunders %ld, "
                "not settled by the check %ld; level 3's longest move %.3f s\n",
                checked, won, blundered, unproven, worst);
    return 0;
}

int prove(const engine::Layout& layout, int freePieces, int count, long nodes, uint64_t seed) {
    const engine::Budget level2 = engine::budgetForLevel(2);
    for (int n = 0; n < count; ++n) {
        engine::Position position = engine::emptyPosition(layout);
        int ply = 0;
        while (__builtin_popcount(position.freePieces) > freePieces) {
            const int move = engine::chooseMove(layout, position, level2, mix(seed + n * 100 + ply++));
            if (move < 0) break;
            position = engine::play(layout, position, move);
        }
        if (__builtin_popcount(position.freePieces) != freePieces) continue;
        double start = processSeconds();
        engine::Prover prover(layout, engine::proverTableBits(nodes));
        const engine::ProofResult proof = prover.prove(position, nodes);
        const double proverSeconds = processSeconds() - start;
        start = processSeconds();
        const engine::ExactResult exact = engine::solveWinLoss(layout, position, kCheckNodes);
        const double exactSeconds = processSeconds() - start;
        const char* outcome = proof.outcome == engine::Proof::win ? "win" : proof.outcome == engine::Proof::loss ? "loss" : "?";
        std::printf("position %d: prover %s in %ld nodes, %.3f s; alpha-beta %s in %ld nodes, %.3f s%s\n", n, outcome,
                    proof.nodes, proverSeconds, exact.solved ? (exact.value > 0 ? "win" : "loss") : "?", exact.nodes,
                    exactSeconds,
                    proof.outcome != engine::Proof::unknown && exact.solved &&
                            (proof.outcome == engine::Proof::win) != (exact.value > 0)
                        ? "  DISAGREE"
                        : "");
        std::fflush(stdout);
    }
    return 0;
}

// Positions with `freePieces` free pieces reached by level 2's moves from the empty board.
std::vector<engine::Position> levelTwoPositions(const engine::Layout& layout, int freePieces, int count, uint64_t seed) {
    const engine::Budget level2 = engine::budgetForLevel(2);
    std::vector<engine::Position> positions;
    for (int n = 0; n < count; ++n) {
        engine::Position position = engine::emptyPosition(layout);
        int ply = 0;
        while (__builtin_popcount(position.freePieces) > freePieces) {
            const int move = engine::chooseMove(layout, position, level2, mix(seed + n * 100 + ply++));
            if (move < 0) break;
            position = engine::play(layout, position, move);
        }
        if (__builtin_popcount(position.freePieces) == freePieces) positions.push_back(position);
    }
    return positions;
}

int compareSearches(const engine::Layout& layout, int freePieces, int count, long nodes, uint64_t seed, bool both) {
    double oldTotal = 0, newTotal = 0;
    for (const engine::Position& position : levelTwoPositions(layout, freePieces, count, seed)) {
        double start = processSeconds();
        const engine::ExactResult before = both ? engine::solveWinLoss(layout, position, nodes) : engine::ExactResult{};
        const double oldSeconds = processSeconds() - start;
        start = processSeconds();
        engine::WinLossSearch search(layout, engine::winLossTableBits(nodes, 22));
        const engine::ExactResult after = search.solve(position, nodes);
        const double newSeconds = processSeconds() - start;
        oldTotal += oldSeconds;
        newTotal += newSeconds;
        const auto verdict = [](const engine::ExactResult& r) { return r.solved ? (r.value > 0 ? "win" : "loss") : "?"; };
        bool moveSound = true;
        if (both && after.solved && after.value > 0) {
            const engine::ExactResult check =
                engine::solveWinLoss(layout, engine::play(layout, position, after.move), nodes);
            moveSound = !check.solved || check.value < 0;
        }
        std::printf("alpha-beta %s %ld nodes %.3f s; win/loss %s %ld nodes %.3f s%s%s\n", verdict(before), before.nodes,
                    oldSeconds, verdict(after), after.nodes, newSeconds,
                    before.solved && after.solved && before.value != after.value ? "  DISAGREE" : "",
                    moveSound ? "" : "  BAD MOVE");
        std::fflush(stdout);
    }
    std::printf("total: alpha-beta %.2f s, win/loss %.2f s\n", oldTotal, newTotal);
    return 0;
}

// Level 3's longest think by free pieces, in rounds against level 2.
int thinkTimes(const engine::Layout& layout, long rounds, uint64_t seed, const engine::Book* book) {
    const engine::Budget level2 = engine::budgetForLevel(2), level3 = engine::budgetForLevel(3);
    double worst[engine::kPieceCount + 1] = {}, total[engine::kPieceCount + 1] = {};
    long moves[engine::kPieceCount + 1] = {};
    for (long n = 0; n < rounds; ++n) {
        engine::Position position = engine::emptyPosition(layout);
        for (int ply = 0, turn = static_cast<int>(n % 2);; ++ply, turn = 1 - turn) {
            const int freePieces = __builtin_popcount(position.freePieces);
            const double start = processSeconds();
            const int move = engine::chooseMove(layout, position, turn == 0 ? level3 : level2,
                                                mix(seed + static_cast<uint64_t>(n) * 1000 + ply), turn == 0 ? book : nullptr);
            const double spent = processSeconds() - start;
            if (turn == 0) {
                worst[freePieces] = std::max(worst[freePieces], spent);
                total[freePieces] += spent;
                ++moves[freePieces];
            }
            if (move < 0) break;
            position = engine::play(layout, position, move);
        }
    }
    for (int f = engine::kPieceCount; f >= 0; --f)
        if (moves[f] > 0)
            std::printf("%2d free pieces: %ld moves, mean %.3f s, longest %.3f s\n", f, moves[f], total[f] / moves[f], worst[f]);
    return 0;
}

// Level 2's first moves over COUNT seeds: each class's rank among the first
// moves ordered by fewest replies (as the book maker takes them), and how often.
int levelTwoFirsts(const engine::Layout& layout, int count, uint64_t seed) {
    const engine::Position start = engine::emptyPosition(layout);
    std::vector<int> firsts;
    engine::legalMoves(layout, start, &firsts);
    engine::distinctMoves(layout, start, &firsts);
    std::vector<std::pair<int, uint64_t>> ranked;   // replies, class
    for (int move : firsts) {
        const engine::Position after = engine::play(layout, start, move);
        std::vector<int> replies;
        engine::legalMoves(layout, after, &replies);
        ranked.emplace_back(static_cast<int>(replies.size()), engine::canonicalPosition(layout, after).empty);
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> times(ranked.size(), 0);
    for (int n = 0; n < count; ++n) {
        const int move = engine::chooseMove(layout, start, engine::budgetForLevel(2), mix(seed + n * 1000));
        const uint64_t key = engine::canonicalPosition(layout, engine::play(layout, start, move)).empty;
        for (size_t i = 0; i < ranked.size(); ++i)
            if (ranked[i].second == key) ++times[i];
    }
    for (size_t i = 0; i < ranked.size(); ++i)
        if (times[i] > 0) std::printf("rank %zu (%d replies): %d times\n", i + 1, ranked[i].first, times[i]);
    return 0;
}

bool readBook(const engine::Layout& layout, const char* file, engine::Book* book) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string problem;
    if (engine::readBookText(layout, text.str(), book, &problem)) return true;
    std::fprintf(stderr, "book not used: %s\n", problem.c_str());
    return false;
}

int verify(const engine::Layout& layout, const engine::Book& book) {
    long confirmed = 0, refuted = 0, unsettled = 0;
    for (const engine::BookEntry& entry : book.entries()) {
        bool won = false;
        int move = -1;
        book.lookUp(layout, entry.position, &won, &move);
        const engine::ExactResult check =
            engine::solveWinLoss(layout, won ? engine::play(layout, entry.position, move) : entry.position, kCheckNodes);
        if (!check.solved) ++unsettled;
        else if (check.value < 0) ++confirmed;
        else ++refuted;
    }
    std::printf("book entries %zu: confirmed %ld, refuted %ld, not settled by the check %ld\n", book.size(), confirmed,
                refuted, unsettled);
    return refuted == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    engine::Layout layout;
    if (argc >= 3 && !layoutOfBoard(argv[2], &layout)) {
        std::fprintf(stderr, "not a pentomino board: %s\n", argv[2]);
        return 2;
    }
    if (argc >= 5 && std::strcmp(argv[1], "blunders") == 0) {
        engine::Book book;
        if (argc >= 6 && !readBook(layout, argv[5], &book)) return 1;
        return blunders(layout, std::atol(argv[3]), std::strtoull(argv[4], nullptr, 10), argc >= 6 ? &book : nullptr);
    }
    if (argc >= 5 && std::strcmp(argv[1], "times") == 0) {
        engine::Book book;
        if (argc >= 6 && !readBook(layout, argv[5], &book)) return 1;
        return thinkTimes(layout, std::atol(argv[3]), std::strtoull(argv[4], nullptr, 10), argc >= 6 ? &book : nullptr);
    }
    if (argc == 5 && std::strcmp(argv[1], "firsts") == 0)
        return levelTwoFirsts(layout, std::atoi(argv[3]), std::strtoull(argv[4], nullptr, 10));
    if (argc == 4 && std::strcmp(argv[1], "verify") == 0) {
        engine::Book book;
        return readBook(layout, argv[3], &book) ? verify(layout, book) : 1;
    }
    if (argc == 7 && std::strcmp(argv[1], "prove") == 0)
        return prove(layout, std::atoi(argv[3]), std::atoi(argv[4]), std::atol(argv[5]),
                     std::strtoull(argv[6], nullptr, 10));
    if (argc == 7 && (std::strcmp(argv[1], "compare") == 0 || std::strcmp(argv[1], "solve") == 0))
        return compareSearches(layout, std::atoi(argv[3]), std::atoi(argv[4]), std::atol(argv[5]),
                               std::strtoull(argv[6], nullptr, 10), argv[1][0] == 'c');
    std::fprintf(stderr, "usage: bench_jostrel_check blunders BOARD ROUNDS SEED [BOOK]\n"
                         "       bench_jostrel_check verify BOARD BOOK\n"
                         "       bench_jostrel_check prove BOARD FREE COUNT NODES SEED\n");
    return 2;
}
