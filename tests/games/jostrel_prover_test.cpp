// Jostrel's prover and opening books: proofs against a plain exhaustive
// search on small boards and late positions, the board's symmetries, level
// 3 never moving from a proven win into a loss, and damaged books ignored.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "fixture.h"
#include "games/jostrel_book.h"
#include "games/jostrel_contestants.h"
#include "games/jostrel_engine.h"
#include "games/jostrel_prover.h"
#include "games/jostrel_winloss.h"

namespace vexlor::testing {
namespace {

namespace engine = jostrel_engine;

// Plain minimax over every legal move, win or loss only: true when the
// contestant to move places last.
bool plainWins(const engine::Layout& layout, const engine::Position& position, long* nodes) {
    ++*nodes;
    std::vector<int> moves;
    engine::legalMoves(layout, position, &moves);
    for (int move : moves)
        if (!plainWins(layout, engine::play(layout, position, move), nodes)) return true;
    return false;
}

engine::Layout rectangle(int rows, int cols) {
    engine::Layout layout;
    EXPECT_TRUE(engine::buildLayout(rows, cols, std::vector<bool>(static_cast<size_t>(rows * cols), true), &layout));
    return layout;
}

engine::Layout boardLayout(int index) {
    applyBoard(kBoards[index]);
    Holes(1);
    std::vector<bool> squares;
    for (int r = 0; r < rm; ++r)
        for (int c = 0; c < cm; ++c) squares.push_back(find[r][c] != kHole);
    engine::Layout layout;
    EXPECT_TRUE(engine::buildLayout(rm, cm, squares, &layout));
    return layout;
}

// A position reached by random moves (a small generator of the test's own
// in *random), once `moveCount` or fewer legal moves remain.
engine::Position randomLatePosition(const engine::Layout& layout, size_t moveCount, uint32_t* random) {
    engine::Position position = engine::emptyPosition(layout);
    std::vector<int> moves;
    for (;;) {
        moves.clear();
        engine::legalMoves(layout, position, &moves);
        if (moves.size() <= moveCount) return position;
        *random = *random * 1103515245u + 12345u;
        position = engine::play(layout, position, moves[(*random >> 8) % static_cast<uint32_t>(moves.size())]);
    }
}

// Level 3 as it plays, with budgets small enough for the sanitizers.
engine::Budget smallLevelThree() {
    engine::Budget budget = engine::budgetForLevel(3);
    budget.exactNodes = 20000;
    budget.playouts = 200;
    budget.proofNodes = 20000;
    budget.winLossNodes = 20000;
    return budget;
}

class JostrelProverTest : public GamesTest {};

// The symmetries of the pentomino boards: a placement's image is a
// placement of the same piece on the image squares; positions of one class
// have one representative; a symmetric position keeps one move per class.
TEST_F(JostrelProverTest, SymmetriesMapPlacementsAndPositionsOntoTheirClass) {
    struct Case {
        std::string name;
        engine::Layout layout;
        int symmetries;
    };
    // The holes of 8 x 8 and 10 x 15 are mirrored left to right only; a plain square has eight.
    const Case cases[] = {{"3x20", boardLayout(0), 4}, {"6x10", boardLayout(3), 4}, {"8x8", boardLayout(4), 2},
                          {"10x15", boardLayout(5), 2}, {"plain 8x8", rectangle(8, 8), 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::Layout& layout = c.layout;
        ASSERT_EQ(layout.symmetryCount, c.symmetries);
        const size_t count = layout.placements.size();
        for (int s = 0; s < layout.symmetryCount; ++s)
            for (size_t i = 0; i < count; ++i) {
                const engine::Placement& image = layout.placements[layout.placementImage[s * count + i]];
                ASSERT_EQ(image.piece, layout.placements[i].piece);
                ASSERT_EQ(image.squares, engine::mapSquares(layout, s, layout.placements[i].squares));
            }
        // The first moves: every one is the image of exactly one kept move.
        const engine::Position start = engine::emptyPosition(layout);
        std::vector<int> moves, kept;
        engine::legalMoves(layout, start, &moves);
        kept = moves;
        engine::distinctMoves(layout, start, &kept);
        std::set<engine::Position, bool (*)(const engine::Position&, const engine::Position&)> classes(
            [](const engine::Position& a, const engine::Position& b) {
                return a.empty != b.empty ? a.empty < b.empty : a.freePieces < b.freePieces;
            });
        for (int move : kept) classes.insert(engine::canonicalPosition(layout, engine::play(layout, start, move)));
        EXPECT_EQ(classes.size(), kept.size()) << "two kept moves of one class";
        for (int move : moves) {
            const engine::Position after = engine::play(layout, start, move);
            EXPECT_EQ(classes.count(engine::canonicalPosition(layout, after)), 1u);
            for (int s = 0; s < layout.symmetryCount; ++s) {
                const engine::Position image{engine::mapSquares(layout, s, after.empty), after.freePieces};
                EXPECT_EQ(engine::canonicalPosition(layout, image).empty, engine::canonicalPosition(layout, after).empty);
            }
        }
        EXPECT_LT(kept.size() * c.symmetries, moves.size() + moves.size() / 8);
    }
    // Holes that break the board's symmetry leave the identity only.
    applyBoard(kBoards[4]);
    setHole(holeRangeStart(), 0, 0);
    std::vector<bool> squares;
    for (int r = 0; r < rm; ++r)
        for (int c = 0; c < cm; ++c) squares.push_back(find[r][c] != kHole);
    engine::Layout holed;
    ASSERT_TRUE(engine::buildLayout(rm, cm, squares, &holed));
    EXPECT_EQ(holed.symmetryCount, 1);
}

// Openings of small boards, settled by the plain search from the empty
// board: the prover agrees, its winning move wins, and level 3 takes a
// winning move wherever one exists, after one move or two.
TEST_F(JostrelProverTest, OpeningsOfSmallBoardsAreProvenAndWon) {
    struct Size {
        int rows, cols;
    } sizes[] = {{5, 5}, {4, 6}, {5, 6}, {4, 7}};
    int winsChecked = 0, lossesChecked = 0;
    for (const Size& size : sizes) {
        SCOPED_TRACE(std::to_string(size.rows) + "x" + std::to_string(size.cols));
        const engine::Layout layout = rectangle(size.rows, size.cols);
        const engine::Position start = engine::emptyPosition(layout);
        long nodes = 0;
        engine::Prover prover(layout, 16);
        const engine::ProofResult proof = prover.prove(start, 200000);
        ASSERT_NE(proof.outcome, engine::Proof::unknown);
        EXPECT_EQ(proof.outcome == engine::Proof::win, plainWins(layout, start, &nodes));
        if (proof.outcome == engine::Proof::win) {
            EXPECT_FALSE(plainWins(layout, engine::play(layout, start, proof.move), &nodes));
        }

        // Some positions after one and two moves, each side to move.
        std::vector<int> firsts;
        engine::legalMoves(layout, start, &firsts);
        engine::distinctMoves(layout, start, &firsts);
        for (size_t i = 0; i < firsts.size(); i += std::max<size_t>(1, firsts.size() / 5)) {
            engine::Position position = engine::play(layout, start, firsts[i]);
            for (int ply = 0; ply < 2; ++ply) {
                const bool wins = plainWins(layout, position, &nodes);
                const int move = engine::chooseMove(layout, position, smallLevelThree(), 11u + i);
                if (move < 0) break;
                const bool childWins = plainWins(layout, engine::play(layout, position, move), &nodes);
                if (wins) {
                    EXPECT_FALSE(childWins) << "level 3 moved from a won position into a lost one";
                    ++winsChecked;
                } else {
                    ++lossesChecked;
                }
                engine::Prover fresh(layout, 16);
                const engine::ProofResult settled = fresh.prove(position, 200000);
                ASSERT_NE(settled.outcome, engine::Proof::unknown);
                EXPECT_EQ(settled.outcome == engine::Proof::win, wins);
                position = engine::play(layout, position, move);
            }
        }
    }
    EXPECT_GE(winsChecked, 10);
    EXPECT_GE(lossesChecked, 5);
}

// Late positions of the real boards, reached by random moves: the prover
// (which hands these to the plain win/loss search) agrees with the plain
// search, and with a budget too small it says it does not know.
TEST_F(JostrelProverTest, LatePositionsAgreeWithThePlainSearch) {
    uint32_t random = 4321;
    int checked = 0, unknownWithTinyBudget = 0;
    for (int index : {0, 3, 4}) {
        const engine::Layout layout = boardLayout(index);
        for (int n = 0; n < 8; ++n) {
            const engine::Position position = randomLatePosition(layout, 30, &random);
            long nodes = 0;
            const bool wins = plainWins(layout, position, &nodes);
            engine::Prover prover(layout, 14);
            const engine::ProofResult proof = prover.prove(position, 100000);
            ASSERT_NE(proof.outcome, engine::Proof::unknown);
            EXPECT_EQ(proof.outcome == engine::Proof::win, wins);
            if (wins) {
                EXPECT_FALSE(plainWins(layout, engine::play(layout, position, proof.move), &nodes));
            }
            ++checked;
        }
        // Early on, one expanded position proves nothing.
        engine::Position early = engine::play(layout, engine::emptyPosition(layout), 0);
        engine::Prover prover(layout, 10);
        unknownWithTinyBudget += prover.prove(early, 1).outcome == engine::Proof::unknown;
    }
    EXPECT_EQ(checked, 24);
    EXPECT_EQ(unknownWithTinyBudget, 3);
}

// The win/loss search on late positions of the real boards agrees with the
// plain search, with a fresh table and with one kept between questions; an
// image of a solved position is answered from the table with a winning move
// turned to fit it.
TEST_F(JostrelProverTest, WinLossSearchAgreesWithThePlainSearchOnEveryImage) {
    uint32_t random = 977;
    int wins = 0, losses = 0;
    for (int index : {1, 3, 4}) {
        const engine::Layout layout = boardLayout(index);
        ASSERT_GT(layout.symmetryCount, 1);
        engine::WinLossSearch kept(layout, 12);
        for (int n = 0; n < 8; ++n) {
            const engine::Position position = randomLatePosition(layout, 40, &random);
            long nodes = 0;
            const bool expected = plainWins(layout, position, &nodes);
            (expected ? wins : losses) += 1;
            for (int s = 0; s < layout.symmetryCount; ++s) {
                engine::Position image = position;
                image.empty = engine::mapSquares(layout, s, position.empty);
                for (bool fresh : {true, false}) {
                    engine::WinLossSearch own(layout, 12);
                    engine::WinLossSearch& search = fresh ? own : kept;
                    const engine::ExactResult result = search.solve(image, 1000000);
                    ASSERT_TRUE(result.solved);
                    EXPECT_EQ(result.value > 0, expected);
                    if (!expected) continue;
                    std::vector<int> legal;
                    engine::legalMoves(layout, image, &legal);
                    ASSERT_NE(std::find(legal.begin(), legal.end(), result.move), legal.end());
                    EXPECT_FALSE(plainWins(layout, engine::play(layout, image, result.move), &nodes));
                }
            }
        }
    }
    EXPECT_GE(wins, 4);
    EXPECT_GE(losses, 4);
    // Early on, a budget of one position settles nothing.
    const engine::Layout layout = boardLayout(3);
    engine::WinLossSearch search(layout, 10);
    EXPECT_FALSE(search.solve(engine::play(layout, engine::emptyPosition(layout), 0), 1).solved);
}

// A book written and read back answers for every image of its positions,
// with the image of its winning move.
TEST_F(JostrelProverTest, BookAnswersForEveryImageOfItsPositions) {
    const engine::Layout layout = boardLayout(4);   // 8 x 8: eight symmetries
    const engine::Position start = engine::emptyPosition(layout);
    std::vector<int> firsts;
    engine::legalMoves(layout, start, &firsts);
    std::vector<engine::BookEntry> entries;
    for (size_t i = 0; i < 6; ++i) {
        engine::BookEntry entry;
        entry.position = engine::play(layout, start, firsts[i * 37]);
        entry.won = i % 2 == 0;
        std::vector<int> replies;
        engine::legalMoves(layout, entry.position, &replies);
        if (entry.won) entry.move = layout.placements[replies[i * 11]].squares;
        entries.push_back(entry);
    }
    engine::Book written;
    written.setEntries(layout, entries);
    engine::Book book;
    std::string problem;
    ASSERT_TRUE(engine::readBookText(layout, engine::bookText(layout, "8X8", written), &book, &problem)) << problem;
    ASSERT_EQ(book.size(), entries.size());
    const size_t count = layout.placements.size();
    for (const engine::BookEntry& entry : entries) {
        std::vector<int> replies;
        engine::legalMoves(layout, entry.position, &replies);
        int original = -1;
        for (int move : replies)
            if (layout.placements[move].squares == entry.move) original = move;
        for (int s = 0; s < layout.symmetryCount; ++s) {
            const engine::Position image{engine::mapSquares(layout, s, entry.position.empty), entry.position.freePieces};
            bool won = false;
            int move = -1;
            ASSERT_TRUE(book.lookUp(layout, image, &won, &move));
            EXPECT_EQ(won, entry.won);
            if (!won) continue;
            // The move covers the image squares (the image of the original
            // move, or of an equivalent one when the position is symmetric).
            const engine::Position after = engine::play(layout, image, move);
            const engine::Position expected = engine::play(layout, image, layout.placementImage[s * count + original]);
            EXPECT_EQ(engine::canonicalPosition(layout, after).empty, engine::canonicalPosition(layout, expected).empty);
        }
    }
    bool won = false;
    int move = -1;
    EXPECT_FALSE(book.lookUp(layout, start, &won, &move));

    // The empty board itself, as the maker writes it when the first moves settle it.
    engine::BookEntry emptyBoard;
    emptyBoard.position = start;
    emptyBoard.won = false;
    engine::Book settled;
    settled.setEntries(layout, {emptyBoard});
    engine::Book reread;
    ASSERT_TRUE(engine::readBookText(layout, engine::bookText(layout, "8X8", settled), &reread, &problem)) << problem;
    EXPECT_TRUE(reread.lookUp(layout, start, &won, &move));
    EXPECT_FALSE(won);
}

// FNV-1a, the books' checksum, so that a test can write a book of the
// first version as the maker once did.
std::string withChecksum(const std::string& body) {
    uint64_t hash = 0xCBF29CE484222325ull;
    for (unsigned char c : body) hash = (hash ^ c) * 0x100000001B3ull;
    char end[40];
    std::snprintf(end, sizeof end, "end %016llx\n", static_cast<unsigned long long>(hash));
    return body + end;
}

// A book's opening is what level 3 plays where the book has proven
// nothing; it is no proof. A first-version book is still read, but one
// naming an opening is not.
TEST_F(JostrelProverTest, BookOpeningIsPlayedWhereNothingIsProven) {
    const engine::Layout layout = boardLayout(4);   // 8 x 8
    const engine::Position start = engine::emptyPosition(layout);
    std::vector<int> firsts;
    engine::legalMoves(layout, start, &firsts);
    const int opening = firsts[firsts.size() / 3];
    engine::BookEntry entry;
    entry.position = start;
    entry.opening = true;
    entry.move = layout.placements[opening].squares;
    engine::Book written;
    written.setEntries(layout, {entry});
    const std::string text = engine::bookText(layout, "8X8", written);
    engine::Book book;
    std::string problem;
    ASSERT_TRUE(engine::readBookText(layout, text, &book, &problem)) << problem;
    bool won = false;
    int move = -1;
    EXPECT_FALSE(book.lookUp(layout, start, &won, &move));
    EXPECT_EQ(book.openingMove(layout, start), opening);
    EXPECT_EQ(engine::chooseMove(layout, start, smallLevelThree(), 5, &book), opening);
    EXPECT_EQ(book.openingMove(layout, engine::play(layout, start, opening)), -1);

    const std::string body = text.substr(0, text.rfind("end "));
    const std::string firstVersion = "vexlor jostrel book 1" + body.substr(body.find('\n'));
    engine::Book old;
    EXPECT_FALSE(engine::readBookText(layout, withChecksum(firstVersion), &old, &problem));
    EXPECT_TRUE(old.empty());
    std::string provenOnly = firstVersion;
    const size_t verdict = provenOnly.find(" O ");
    ASSERT_NE(verdict, std::string::npos);
    provenOnly = provenOnly.substr(0, verdict) + " L\n";
    ASSERT_TRUE(engine::readBookText(layout, withChecksum(provenOnly), &old, &problem)) << problem;
    EXPECT_TRUE(old.lookUp(layout, start, &won, &move));
    EXPECT_FALSE(won);
}

// Every shipped book is read for its board with its default holes (a
// change to the placements or the format would leave them unread, and Ty
// Tanic weaker, without a word), and settles level 3's first move.
TEST_F(JostrelProverTest, ShippedBooksAreReadForTheirBoards) {
    int books = 0;
    for (int index = 0; index < kBoardCount; ++index) {
        if (!kBoards[index].pentominoSet()) continue;
        const engine::Layout layout = boardLayout(index);
        const std::string name = engine::bookFileName(kBoards[index].label);
        std::ifstream file(std::string(VEXLOR_SOURCE_DIR) + "/books/" + name, std::ios::binary);
        ASSERT_TRUE(file.good()) << name;
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        engine::Book book;
        std::string problem;
        ASSERT_TRUE(engine::readBookText(layout, text, &book, &problem)) << name << ": " << problem;
        const engine::Position start = engine::emptyPosition(layout);
        bool won = false;
        int move = book.openingMove(layout, start);
        if (move < 0) {
            ASSERT_TRUE(book.lookUp(layout, start, &won, &move)) << name << " names no first move";
            ASSERT_TRUE(won) << name;
        }
        EXPECT_EQ(engine::chooseMove(layout, start, smallLevelThree(), 11, &book), move) << name;
        ++books;
    }
    EXPECT_EQ(books, 6);
}

// Damaged books, and books of another board or other holes, are not read;
// in the game such a book changes nothing: level 3 makes the move it makes
// without one. A sound book of the board is used.
TEST_F(JostrelProverTest, DamagedBooksAreIgnoredAndSoundOnesUsed) {
    const engine::Layout layout = boardLayout(3);   // 6 x 10
    const engine::Position start = engine::emptyPosition(layout);
    std::vector<int> firsts;
    engine::legalMoves(layout, start, &firsts);
    // A book that says: after the first placement, the one to move wins with this reply.
    const engine::Position afterFirst = engine::play(layout, start, firsts[0]);
    std::vector<int> replies;
    engine::legalMoves(layout, afterFirst, &replies);
    const int bookReply = replies[replies.size() / 2];
    engine::Book sound;
    sound.setEntries(layout, {engine::BookEntry{afterFirst, true, false, layout.placements[bookReply].squares}});
    const std::string text = engine::bookText(layout, "6X10", sound);

    static const char kGarbage[] = "\x7f\x45\x4c\x46\x02\x01\x01\0garbage\nend 0123456789abcdef\n";
    std::vector<std::pair<std::string, std::string>> damaged = {
        {"empty", ""},
        {"truncated in the header", text.substr(0, 30)},
        {"truncated in an entry", text.substr(0, text.size() - 40)},
        {"without its end line", text.substr(0, text.rfind("end "))},
        {"garbage", std::string(kGarbage, sizeof kGarbage - 1)},
        {"a digit changed", [&text] {
             std::string changed = text;
             const size_t entry = changed.find("entries 1\n") + 10;
             changed[entry] = changed[entry] == '0' ? '1' : '0';
             return changed;
         }()},
    };
    // A sound book of another board and of the same board with other holes.
    const engine::Layout other = boardLayout(4);
    engine::Book otherBook;
    otherBook.setEntries(other, {engine::BookEntry{engine::play(other, engine::emptyPosition(other), 0), false, 0}});
    damaged.emplace_back("of another board", engine::bookText(other, "6X10", otherBook));
    applyBoard(kBoards[3]);
    std::vector<bool> squares(60, true);
    squares[0] = squares[1] = squares[2] = squares[3] = squares[4] = false;
    engine::Layout holed;
    ASSERT_TRUE(engine::buildLayout(6, 10, squares, &holed));
    damaged.emplace_back("of other holes", engine::bookText(holed, "6X10", engine::Book{}));
    for (const auto& [what, bad] : damaged) {
        SCOPED_TRACE(what);
        engine::Book book;
        std::string problem;
        EXPECT_FALSE(engine::readBookText(layout, bad, &book, &problem));
        EXPECT_FALSE(problem.empty());
        EXPECT_TRUE(book.empty());
    }

    // The game: Ann's first move is the book's position; Ty Tanic answers.
    const engine::Placement& first = layout.placements[firsts[0]];
    auto answer = [&](const std::string& bookFile) {
        {
            std::ofstream file("6X10.JOS", std::ios::binary | std::ios::trunc);
            file << bookFile;
        }
        resetWholeGame();
        applyBoard(kBoards[3]);
        Holes(1);
        place(first.letter, first.rot, first.row, first.col);
        seedRandom(99);
        engine::Budget budget = smallLevelThree();
        EXPECT_TRUE(placeSearchedMove(budget));
        return std::string(reinterpret_cast<const char*>(progA) + 3, 3);
    };
    const std::string withoutBook = answer("");
    for (const auto& [what, bad] : damaged) {
        SCOPED_TRACE(what);
        EXPECT_EQ(answer(bad), withoutBook);
    }
    const engine::Placement& reply = layout.placements[bookReply];
    const std::string booked = answer(text);
    EXPECT_EQ(static_cast<unsigned char>(booked[0]), reply.letter);
    EXPECT_EQ(booked[1], reply.rot);
    EXPECT_EQ(static_cast<unsigned char>(booked[2]), positionCode(reply.row, reply.col));
}

} // namespace
} // namespace vexlor::testing
