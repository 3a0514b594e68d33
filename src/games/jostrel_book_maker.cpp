// The --jostrel-book command: the win/loss search over every first move of
// a round (one per symmetry class), each with the same budget of positions
// and one table for all, and the book file written from what it proved. Uses the game state only to lay
// out the board.
#include "games/jostrel_book_maker.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "core/boards.h"
#include "core/numbers.h"
#include "core/state.h"
#include "games/jostrel_book.h"
#include "games/jostrel_contestants.h"
#include "games/jostrel_engine.h"
#include "games/jostrel_match.h"
#include "games/jostrel_prover.h"
#include "games/jostrel_winloss.h"
#include "platform/files.h"
#include "screen/designer.h"
#include "solver/enumerate.h"

namespace vexlor {

namespace {

namespace engine = jostrel_engine;

const std::string kBookUsage =
    std::string("usage: vexlor --jostrel-book BOARD [--holes FILE] [--nodes N] [--moves M] [--replies R]\n"
                "                           [--openings K] [--out FILE]\n")
    + "  BOARD  " + boardNamesForUsage(true) + " (default holes)\n"
    + "  FILE   the holes as a picture, as --enumerate takes it\n"
    + "  N      positions the search may visit for each first move (default 20000000)\n"
    + "  M      first moves to prove, fewest replies first (default all)\n"
    + "  R      replies to prove after the opening, fewest replies first (default 0: no opening)\n"
    + "  K      open first moves tried as the opening, fewest replies first (default 4)\n"
    + "  --out  the book file (default BOARD.JOS, as 6X10.JOS, in the working folder)\n";

// The counts the command takes, with their defaults.
struct BookCounts {
    long nodes = 20000000;     // positions searched for each position settled
    long moves = 1000000;      // first moves settled: all
    long replies = 0;          // replies settled after the opening: no opening
    long openings = 4;         // open first moves tried as the opening
};

// The options setting a count, and the least each takes.
struct NumberOption {
    const char* name;
    long BookCounts::*count;
    long least;
};
constexpr NumberOption kNumberOptions[] = {{"--nodes", &BookCounts::nodes, 1},
                                           {"--moves", &BookCounts::moves, 1},
                                           {"--replies", &BookCounts::replies, 0},
                                           {"--openings", &BookCounts::openings, 1}};
constexpr long kMostNumber = 1000000000;

const NumberOption* numberOption(const char* argument) {
    for (const NumberOption& option : kNumberOptions)
        if (std::strcmp(argument, option.name) == 0) return &option;
    return nullptr;
}

// The search's table: 2^24 entries (384 MiB) at most, kept for every position settled.
constexpr int kBookTableBits = 24;

double processorSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// The legal moves of a position, one of each class under the symmetries
// keeping it, those leaving the fewest replies first: the quickest to
// settle, and the ones the playout contestants favour.
std::vector<int> movesByFewestReplies(const engine::Layout& layout, const engine::Position& position) {
    std::vector<int> moves;
    engine::legalMoves(layout, position, &moves);
    std::vector<int> distinct = moves;
    engine::distinctMoves(layout, position, &distinct);
    std::vector<std::pair<int, int>> ranked;
    for (int move : distinct) ranked.emplace_back(engine::countMovesAfter(layout, moves, move), move);
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const std::pair<int, int>& a, const std::pair<int, int>& b) { return a.first < b.first; });
    std::vector<int> ordered;
    for (const auto& entry : ranked) ordered.push_back(entry.second);
    return ordered;
}

} // namespace

int jostrelBookCommand(int argc, char** argv) {
    const char* boardName = nullptr;
    const char* holesFile = nullptr;
    std::string out;
    BookCounts counts;
    for (int i = 0; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--holes") == 0 && hasValue) {
            holesFile = argv[++i];
        } else if (std::strcmp(argv[i], "--out") == 0 && hasValue) {
            out = argv[++i];
        } else if (const NumberOption* option = numberOption(argv[i]); option != nullptr && hasValue) {
            if (!parseWholeNumber(argv[i + 1], option->least, kMostNumber, &(counts.*option->count))) {
                std::fprintf(stderr, "vexlor: %s\n%s", badWholeNumber(argv[i], argv[i + 1], option->least, kMostNumber).c_str(),
                             kBookUsage.c_str());
                return 2;
            }
            ++i;
        } else if (boardName == nullptr && argv[i][0] != '-') {
            boardName = argv[i];
        } else {
            std::fprintf(stderr, "vexlor: unexpected argument %s\n%s", argv[i], kBookUsage.c_str());
            return 2;
        }
    }
    const BoardSpec* board = boardName != nullptr ? boardByName(boardName) : nullptr;
    if (board == nullptr || !board->pentominoSet()) {
        std::fprintf(stderr, "vexlor: not a pentomino board: %s\n%s", boardName ? boardName : "(none)", kBookUsage.c_str());
        return 2;
    }
    std::string error;
    if (!applyBoardWithHoles(*board, holesFile, &error)) {
        std::fprintf(stderr, "vexlor: %s\n", error.c_str());
        return 1;
    }
    Holes(1);   // the board as a round starts on it, holes stamped
    const engine::Layout* layout = nullptr;
    engine::Position start;
    if (!readJostrelPosition(&layout, &start)) {
        std::fprintf(stderr, "vexlor: the board has more than 64 squares\n");
        return 1;
    }
    start = engine::emptyPosition(*layout);
    if (out.empty()) out = engine::bookFileName(board->label);

    const double started = processorSeconds();
    const long nodes = counts.nodes;
    engine::WinLossSearch search(*layout, engine::tableBitsFor(nodes, kBookTableBits));
    std::vector<engine::BookEntry> entries;
    long spent = 0;
    // Settles a position and keeps what was proven as a book entry;
    // 1 when the contestant to move wins, -1 when it loses, 0 when open.
    auto settle = [&](const engine::Position& position) {
        const engine::ExactResult proof = search.solve(position, nodes);
        spent += proof.nodes;
        if (!proof.solved) return 0;
        engine::BookEntry entry;
        entry.position = position;
        entry.won = proof.value > 0;
        if (entry.won) entry.move = layout->placements[proof.move].squares;
        entries.push_back(entry);
        return proof.value;
    };

    const std::vector<int> firsts = movesByFewestReplies(*layout, start);
    const size_t tried = std::min(firsts.size(), static_cast<size_t>(counts.moves));
    int won = 0, lost = 0;
    int winningFirst = -1;
    std::vector<int> openFirsts, losingFirsts;
    for (size_t i = 0; i < tried; ++i) {
        const int value = settle(engine::play(*layout, start, firsts[i]));
        if (value > 0) ++won;
        if (value < 0) ++lost;
        if (value < 0 && winningFirst < 0) winningFirst = firsts[i];
        if (value == 0) openFirsts.push_back(firsts[i]);
        if (value > 0) losingFirsts.push_back(firsts[i]);
        std::printf("first move %zu of %zu: %s\n", i + 1, tried,
                    value == 0 ? "open" : value > 0 ? "second wins" : "first wins");
        std::fflush(stdout);
    }
    // The empty board is settled when a first move wins, or when every first move was proven to lose.
    const bool allProven = won == static_cast<int>(firsts.size());
    if (winningFirst >= 0 || allProven) {
        engine::BookEntry entry;
        entry.position = start;
        entry.won = winningFirst >= 0;
        if (entry.won) entry.move = layout->placements[winningFirst].squares;
        entries.push_back(entry);
    }

    // The opening: the winning first move, else of the first open ones (and
    // should there be too few, the first ones proven to lose against a
    // perfect reply) the one whose likeliest replies (fewest replies of
    // their own first) are most often proven to lose. Those replies are
    // kept, so that Ty Tanic answers them from the book.
    std::string openingReport = "no opening";
    if (counts.replies > 0) {
        std::vector<int> candidates;
        if (winningFirst >= 0) {
            candidates.push_back(winningFirst);
        } else {
            candidates = openFirsts;
            candidates.insert(candidates.end(), losingFirsts.begin(), losingFirsts.end());
            if (static_cast<long>(candidates.size()) > counts.openings) candidates.resize(static_cast<size_t>(counts.openings));
        }
        const size_t kept = entries.size();
        int bestScore = 0, bestWon = 0, bestLost = 0, bestCount = 0;
        int opening = -1;
        std::vector<engine::BookEntry> bestReplies;
        for (int candidate : candidates) {
            const engine::Position after = engine::play(*layout, start, candidate);
            std::vector<int> replies = movesByFewestReplies(*layout, after);
            if (static_cast<long>(replies.size()) > counts.replies) replies.resize(static_cast<size_t>(counts.replies));
            int answered = 0, refuted = 0;
            for (int reply : replies) {
                const int value = settle(engine::play(*layout, after, reply));
                if (value > 0) ++answered;
                if (value < 0) ++refuted;
            }
            std::printf("opening %d: of its %zu likeliest replies %d lose, %d win, %zu open\n", candidate,
                        replies.size(), answered, refuted, replies.size() - answered - refuted);
            std::fflush(stdout);
            const int score = answered - refuted;
            if (opening < 0 || score > bestScore) {
                opening = candidate;
                bestScore = score;
                bestWon = answered;
                bestLost = refuted;
                bestCount = static_cast<int>(replies.size());
                bestReplies.assign(entries.begin() + static_cast<long>(kept), entries.end());
            }
            entries.resize(kept);
        }
        if (opening >= 0) {
            entries.insert(entries.end(), bestReplies.begin(), bestReplies.end());
            if (winningFirst < 0 && !allProven) {   // a settled empty board has its entry already
                engine::BookEntry entry;
                entry.position = start;
                entry.opening = true;
                entry.move = layout->placements[opening].squares;
                entries.push_back(entry);
            }
            openingReport = "opening " + std::to_string(opening) + " (of its " + std::to_string(bestCount) +
                            " likeliest replies " + std::to_string(bestWon) + " lose, " + std::to_string(bestLost) +
                            " win)";
        }
    }

    engine::Book book;
    book.setEntries(*layout, std::move(entries));
    const std::string text = engine::bookText(*layout, board->label, book);
    if (!rewriteFile(out, "", text.data(), text.size(), &error)) {
        std::fprintf(stderr, "vexlor: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s: %d first moves of %zu proven (%d won by the second, %d by the first contestant), "
                "empty board %s; %s; %ld positions, %.1f s of processor time; %zu bytes\n",
                out.c_str(), won + lost, firsts.size(), won, lost,
                winningFirst >= 0 ? "won by the first contestant" : allProven ? "won by the second contestant" : "open",
                openingReport.c_str(), spent, processorSeconds() - started, text.size());
    return 0;
}

} // namespace vexlor
