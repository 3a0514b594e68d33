// Checks Jostrel's Ty Tanic (level 3) against exact proofs and times its
// prover, in processor time of this process.
//
//   bench_jostrel_check blunders BOARD ROUNDS SEED [BOOK]
//       plays ROUNDS rounds of level 3 against level 2 (level 3 starting in
//       every other round, seeds SEED, SEED+1, ...) and checks each move level 3
//       makes with 10 or 11 free pieces: when the check (a search of this
//       file's own, 60 million positions a question) proves the position
//       won, the position after the move must be proven lost for the
//       opponent. Prints the blunder count.
//   bench_jostrel_check keeps BOARD ROUNDS SEED BOOK LEVEL
//       the same check of every move level 3 makes, in rounds it starts
//       every time, against LEVEL (1 or 2): where the book wins from the
//       empty board, level 3 should keep that win to the end.
//   bench_jostrel_check verify BOARD BOOK
//       checks every entry of a book with the check: a won position's
//       winning move must leave a lost one, a lost position must be lost.
//   bench_jostrel_check prove BOARD FREE COUNT NODES SEED
//       the prover on COUNT positions with FREE free pieces reached by
//       level 2's moves: outcome, nodes and time, against the check.
//   bench_jostrel_check solve BOARD FREE COUNT NODES SEED
//       the game's win/loss search on such positions: outcome, positions, time.
//   bench_jostrel_check times BOARD ROUNDS SEED [BOOK]
//       level 3's longest and mean think by free pieces, against level 2.
//   bench_jostrel_check firsts BOARD COUNT SEED
//       the first moves level 2 makes over COUNT seeds, by their rank among
//       the first moves leaving fewest replies.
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

constexpr long kCheckNodes = 60000000;   // the check's budget per question

// The check: a win/loss search of its own, apart from the game's, so that
// a fault there cannot hide itself. Depth-first over every legal move, the
// moves leaving fewest replies first in the first two plies, with a table
// keyed on the exact position (no symmetries, no dead squares dropped).
class Check {
public:
    explicit Check(const engine::Layout& layout) : layout_(layout), table_(size_t{1} << kBits) {}

    // 1 when the contestant to move wins, -1 when it loses, 0 when the
    // budget ran out first.
    int wins(const engine::Position& position, long budget) {
        nodes_ = 0;
        limit_ = budget;
        std::vector<int> moves;
        engine::legalMoves(layout_, position, &moves);
        const bool won = search(position, moves, 0);
        return nodes_ > limit_ ? 0 : won ? 1 : -1;
    }

private:
    static constexpr int kBits = 24;
    struct Slot {
        uint64_t empty = 0;
        uint16_t freePieces = 0;
        int8_t value = 0;   // 1 won, -1 lost, 0 empty slot
    };

    bool search(const engine::Position& position, std::vector<int>& moves, int depth) {
        if (++nodes_ > limit_ || moves.empty()) return false;
        const uint64_t hash = (position.empty * 0x9E3779B97F4A7C15ull) ^ (position.freePieces * 0xC2B2AE3D27D4EB4Full);
        Slot& slot = table_[hash >> (64 - kBits)];
        if (slot.value != 0 && slot.empty == position.empty && slot.freePieces == position.freePieces)
            return slot.value > 0;
        if (depth < 2) {
            std::vector<std::pair<int, int>> scored;
            for (int move : moves) scored.emplace_back(engine::countMovesAfter(layout_, moves, move), move);
            std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            for (size_t i = 0; i < moves.size(); ++i) moves[i] = scored[i].second;
        }
        bool won = false;
        std::vector<int> replies;
        for (int move : moves) {
            engine::movesAfter(layout_, moves, move, &replies);
            const bool opponentWins = search(engine::play(layout_, position, move), replies, depth + 1);
            if (nodes_ > limit_) return false;
            if (!opponentWins) {
                won = true;
                break;
            }
        }
        slot = Slot{position.empty, position.freePieces, static_cast<int8_t>(won ? 1 : -1)};
        return won;
    }

    const engine::Layout& layout_;
    std::vector<Slot> table_;
    long nodes_ = 0, limit_ = 0;
};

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

// Which moves of level 3 the blunder check looks at.
struct Checked {
    int opponent = 2;            // the opponent's level
    bool levelThreeStarts = false;   // in every round, not every other one
    bool everyMove = false;      // not only those with 10 or 11 free pieces
};

int blunders(const engine::Layout& layout, long rounds, uint64_t seed, const engine::Book* book, const Checked& which) {
    const engine::Budget level2 = engine::budgetForLevel(which.opponent), level3 = engine::budgetForLevel(3);
    long checked = 0, won = 0, blundered = 0, unproven = 0;
    double worst = 0;
    Check check(layout);
    for (long n = 0; n < rounds; ++n) {
        engine::Position position = engine::emptyPosition(layout);
        int turn = which.levelThreeStarts ? 0 : static_cast<int>(n % 2);   // 0: level 3 moves
        for (int ply = 0;; ++ply) {
            const uint64_t moveSeed = mix(seed + static_cast<uint64_t>(n) * 1000 + ply);
            const double start = processSeconds();
            const int move = engine::chooseMove(layout, position, turn == 0 ? level3 : level2, moveSeed,
                                                turn == 0 ? book : nullptr);
            if (turn == 0) worst = std::max(worst, processSeconds() - start);
            if (move < 0) break;
            const int freePieces = __builtin_popcount(position.freePieces);
            if (turn == 0 && (which.everyMove || freePieces == 10 || freePieces == 11)) {
                ++checked;
                const int before = check.wins(position, kCheckNodes);
                if (before == 0) {
                    ++unproven;
                } else if (before > 0) {
                    ++won;
                    const int after = check.wins(engine::play(layout, position, move), kCheckNodes);
                    if (after == 0) ++unproven;
                    else if (after > 0) {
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
    std::printf("positions %ld (%s, level 3 to move), proven won %ld, blunders %ld, "
                "not settled by the check %ld; level 3's longest move %.3f s\n",
                checked, which.everyMove ? "every move" : "10 or 11 free pieces", won, blundered, unproven, worst);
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

// The prover on positions reached by level 2, against the check.
int prove(const engine::Layout& layout, int freePieces, int count, long nodes, uint64_t seed) {
    Check check(layout);
    for (const engine::Position& position : levelTwoPositions(layout, freePieces, count, seed)) {
        double start = processSeconds();
        engine::Prover prover(layout, engine::tableBitsFor(2 * nodes, 22));
        const engine::ProofResult proof = prover.prove(position, nodes);
        const double proverSeconds = processSeconds() - start;
        start = processSeconds();
        const int checked = check.wins(position, kCheckNodes);
        const double checkSeconds = processSeconds() - start;
        const char* outcome = proof.outcome == engine::Proof::win ? "win" : proof.outcome == engine::Proof::loss ? "loss" : "?";
        std::printf("prover %s in %ld nodes, %.3f s; check %s, %.3f s%s\n", outcome, proof.nodes, proverSeconds,
                    checked == 0 ? "?" : checked > 0 ? "win" : "loss", checkSeconds,
                    proof.outcome != engine::Proof::unknown && checked != 0 && (proof.outcome == engine::Proof::win) != (checked > 0)
                        ? "  DISAGREE"
                        : "");
        std::fflush(stdout);
    }
    return 0;
}

// The win/loss search on positions reached by level 2, a fresh table each.
int timeWinLoss(const engine::Layout& layout, int freePieces, int count, long nodes, uint64_t seed) {
    double total = 0;
    long visited = 0;
    for (const engine::Position& position : levelTwoPositions(layout, freePieces, count, seed)) {
        const double start = processSeconds();
        engine::WinLossSearch search(layout, engine::tableBitsFor(nodes, 22));
        const engine::ExactResult result = search.solve(position, nodes);
        const double seconds = processSeconds() - start;
        total += seconds;
        visited += result.nodes;
        std::printf("%s in %ld positions, %.3f s\n", result.solved ? (result.value > 0 ? "win" : "loss") : "open",
                    result.nodes, seconds);
        std::fflush(stdout);
    }
    std::printf("total: %ld positions, %.2f s\n", visited, total);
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
    Check check(layout);
    for (const engine::BookEntry& entry : book.entries()) {
        bool won = false;
        int move = -1;
        book.lookUp(layout, entry.position, &won, &move);
        const int value = check.wins(won ? engine::play(layout, entry.position, move) : entry.position, kCheckNodes);
        if (value == 0) ++unsettled;
        else if (value < 0) ++confirmed;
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
        return blunders(layout, std::atol(argv[3]), std::strtoull(argv[4], nullptr, 10), argc >= 6 ? &book : nullptr,
                        Checked{});
    }
    if (argc == 7 && std::strcmp(argv[1], "keeps") == 0 && (std::atoi(argv[6]) == 1 || std::atoi(argv[6]) == 2)) {
        engine::Book book;
        if (!readBook(layout, argv[5], &book)) return 1;
        return blunders(layout, std::atol(argv[3]), std::strtoull(argv[4], nullptr, 10), &book,
                        Checked{std::atoi(argv[6]), true, true});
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
    if (argc == 7 && std::strcmp(argv[1], "solve") == 0)
        return timeWinLoss(layout, std::atoi(argv[3]), std::atoi(argv[4]), std::atol(argv[5]),
                           std::strtoull(argv[6], nullptr, 10));
    std::fprintf(stderr, "usage: bench_jostrel_check blunders BOARD ROUNDS SEED [BOOK]\n"
                         "       bench_jostrel_check keeps BOARD ROUNDS SEED BOOK LEVEL\n"
                         "       bench_jostrel_check verify BOARD BOOK\n"
                         "       bench_jostrel_check prove BOARD FREE COUNT NODES SEED\n"
                         "       bench_jostrel_check solve BOARD FREE COUNT NODES SEED\n"
                         "       bench_jostrel_check times BOARD ROUNDS SEED [BOOK]\n"
                         "       bench_jostrel_check firsts BOARD COUNT SEED\n");
    return 2;
}
