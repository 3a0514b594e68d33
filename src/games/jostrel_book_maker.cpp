// The --jostrel-book command: the prover over every first move of a round
// (one per symmetry class), each with the same budget of positions, and the
// book file written from what it proved. Uses the game state only to lay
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
#include "platform/files.h"
#include "screen/designer.h"
#include "solver/enumerate.h"

namespace vexlor {

namespace {

namespace engine = jostrel_engine;

const std::string kBookUsage =
    std::string("usage: vexlor --jostrel-book BOARD [--holes FILE] [--nodes N] [--moves M] [--out FILE]\n")
    + "  BOARD  " + boardNamesForUsage(true) + " (default holes)\n"
    + "  FILE   the holes as a picture, as --enumerate takes it\n"
    + "  N      positions the prover may expand for each first move (default 1000000)\n"
    + "  M      first moves to prove, fewest replies first (default all)\n"
    + "  --out  the book file (default BOARD.JOS, as 6X10.JOS, in the working folder)\n";

double processorSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

} // namespace

int jostrelBookCommand(int argc, char** argv) {
    const char* boardName = nullptr;
    const char* holesFile = nullptr;
    std::string out;
    long nodes = 1000000, moveLimit = 1000000;
    for (int i = 0; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--holes") == 0 && hasValue) {
            holesFile = argv[++i];
        } else if (std::strcmp(argv[i], "--out") == 0 && hasValue) {
            out = argv[++i];
        } else if ((std::strcmp(argv[i], "--nodes") == 0 || std::strcmp(argv[i], "--moves") == 0) && hasValue) {
            long* value = argv[i][2] == 'n' ? &nodes : &moveLimit;
            if (!parseWholeNumber(argv[i + 1], 1, 1000000000, value)) {
                std::fprintf(stderr, "vexlor: %s\n%s", badWholeNumber(argv[i], argv[i + 1], 1, 1000000000).c_str(),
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

    // One first move of each symmetry class, fewest replies first: those
    // are the quickest to settle.
    std::vector<int> moves;
    engine::legalMoves(*layout, start, &moves);
    std::vector<int> firsts = moves;
    engine::distinctMoves(*layout, start, &firsts);
    std::vector<std::pair<int, int>> ranked;
    for (int move : firsts) {
        std::vector<int> replies;
        engine::legalMoves(*layout, engine::play(*layout, start, move), &replies);
        ranked.emplace_back(static_cast<int>(replies.size()), move);
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const std::pair<int, int>& a, const std::pair<int, int>& b) { return a.first < b.first; });
    if (static_cast<long>(ranked.size()) > moveLimit) ranked.resize(static_cast<size_t>(moveLimit));

    const double started = processorSeconds();
    engine::Prover prover(*layout, engine::proverTableBits(nodes));
    std::vector<engine::BookEntry> entries;
    int won = 0, lost = 0;
    long spent = 0;
    int winningFirst = -1;
    for (size_t i = 0; i < ranked.size(); ++i) {
        const engine::Position after = engine::play(*layout, start, ranked[i].second);
        const engine::ProofResult proof = prover.prove(after, nodes);
        spent += proof.nodes;
        if (proof.outcome != engine::Proof::unknown) {
            engine::BookEntry entry;
            entry.position = after;
            entry.won = proof.outcome == engine::Proof::win;
            if (entry.won) entry.winningMove = layout->placements[proof.move].squares;
            entries.push_back(entry);
            (entry.won ? won : lost) += 1;
            if (!entry.won && winningFirst < 0) winningFirst = ranked[i].second;
        }
        std::printf("first move %zu of %zu: %s, %ld positions\n", i + 1, ranked.size(),
                    proof.outcome == engine::Proof::win ? "second wins" : proof.outcome == engine::Proof::loss ? "first wins" : "open",
                    proof.nodes);
        std::fflush(stdout);
    }
    // The empty board is settled when a first move wins, or when every first move was proven to lose.
    const bool allProven = won == static_cast<int>(firsts.size());
    if (winningFirst >= 0 || allProven) {
        engine::BookEntry entry;
        entry.position = start;
        entry.won = winningFirst >= 0;
        if (entry.won) entry.winningMove = layout->placements[winningFirst].squares;
        entries.push_back(entry);
    }
    engine::Book book;
    book.setEntries(*layout, std::move(entries));
    const std::string text = engine::bookText(*layout, board->label, book);
    if (!rewriteFile(out, "", text.data(), text.size(), &error)) {
        std::fprintf(stderr, "vexlor: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s: %zu first moves of %zu proven (%d won by the second, %d by the first contestant), "
                "empty board %s; %ld positions, %.1f s of processor time; %zu bytes\n",
                out.c_str(), static_cast<size_t>(won + lost), firsts.size(), won, lost,
                winningFirst >= 0 ? "won by the first contestant" : allProven ? "won by the second contestant" : "open",
                spent, processorSeconds() - started, text.size());
    return 0;
}

} // namespace vexlor
