// Jostrel's search: its placements against an independent geometry of the
// twelve pentominoes, and its endgame play against a plain exhaustive search.
#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "fixture.h"
#include "games/jostrel_engine.h"

namespace vexlor::testing {
namespace {

namespace engine = jostrel_engine;

// The twelve pentominoes as cells (row, column), independent of the game's tables.
const int kPentominoCells[12][5][2] = {
    {{0, 1}, {0, 2}, {1, 0}, {1, 1}, {2, 1}}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}},
    {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}}, {{0, 1}, {1, 1}, {2, 0}, {2, 1}, {3, 0}},
    {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}}, {{0, 0}, {0, 1}, {0, 2}, {1, 1}, {2, 1}},
    {{0, 0}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}, {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}},
    {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}}, {{0, 1}, {1, 0}, {1, 1}, {1, 2}, {2, 1}},
    {{0, 1}, {1, 0}, {1, 1}, {2, 1}, {3, 1}}, {{0, 0}, {0, 1}, {1, 1}, {2, 1}, {2, 2}},
};

// Every placement of every pentomino on the current board as square masks
// (squares numbered in reading order, holes skipped), one list per piece.
struct PlainBoard {
    std::vector<std::vector<uint64_t>> pieces;
    std::vector<bool> isSquare;
};

PlainBoard plainBoard() {
    PlainBoard board;
    int bit[kGridRows][kGridCols];
    int count = 0;
    for (int r = 0; r < rm; ++r)
        for (int c = 0; c < cm; ++c) {
            const bool square = find[r][c] != kHole;
            board.isSquare.push_back(square);
            bit[r][c] = square ? count++ : -1;
        }
    for (const auto& cells : kPentominoCells) {
        std::set<std::vector<std::pair<int, int>>> orientations;
        for (int t = 0; t < 8; ++t) {
            std::vector<std::pair<int, int>> shape;
            for (const auto& cell : cells) {
                int r = cell[0], c = cell[1];
                if (t & 4) c = -c;
                for (int q = 0; q < (t & 3); ++q) std::tie(r, c) = std::make_pair(c, -r);
                shape.emplace_back(r, c);
            }
            const auto low = *std::min_element(shape.begin(), shape.end());
            int minCol = shape[0].second;
            for (const auto& cell : shape) minCol = std::min(minCol, cell.second);
            for (auto& cell : shape) cell = {cell.first - low.first, cell.second - minCol};
            std::sort(shape.begin(), shape.end());
            orientations.insert(shape);
        }
        std::vector<uint64_t> masks;
        for (const auto& shape : orientations)
            for (int r = 0; r < rm; ++r)
                for (int c = 0; c < cm; ++c) {
                    uint64_t mask = 0;
                    bool fits = true;
                    for (const auto& cell : shape) {
                        const int rr = r + cell.first, cc = c + cell.second;
                        fits = fits && rr < rm && cc < cm && bit[rr][cc] >= 0;
                        if (fits) mask |= uint64_t{1} << bit[rr][cc];
                    }
                    if (fits) masks.push_back(mask);
                }
        std::sort(masks.begin(), masks.end());
        board.pieces.push_back(masks);
    }
    return board;
}

// The exact value of a position by plain minimax over every move (the
// engine's convention: the mover's points + 1, negative for a loss).
int plainValue(const PlainBoard& board, uint64_t empty, unsigned freePieces, long* nodes) {
    ++*nodes;
    int best = -100;
    for (int p = 0; p < 12; ++p) {
        if (!(freePieces >> p & 1)) continue;
        for (uint64_t mask : board.pieces[p])
            if ((mask & ~empty) == 0)
                best = std::max(best, -plainValue(board, empty & ~mask, freePieces & ~(1u << p), nodes));
    }
    return best == -100 ? -(__builtin_popcount(freePieces) + 1) : best;
}

engine::Layout layoutOf(const PlainBoard& board) {
    engine::Layout layout;
    EXPECT_TRUE(engine::buildLayout(rm, cm, board.isSquare, &layout));
    return layout;
}

// The placements of each piece as the engine numbers the pieces, and its
// layout: the plain lists are matched to the engine's pieces by their
// squares (the first test checks that they match one to one).
PlainBoard plainBoardInEngineOrder(const engine::Layout& layout) {
    PlainBoard board = plainBoard(), ordered = board;
    for (int p = 0; p < 12; ++p) {
        std::vector<uint64_t> masks;
        for (int i = layout.pieceStart[p]; i < layout.pieceStart[p + 1]; ++i) masks.push_back(layout.placements[i].squares);
        std::sort(masks.begin(), masks.end());
        const auto match = std::find(board.pieces.begin(), board.pieces.end(), masks);
        EXPECT_NE(match, board.pieces.end());
        if (match != board.pieces.end()) ordered.pieces[p] = *match;
    }
    return ordered;
}

class JostrelEngineTest : public GamesTest {
protected:
    static void useBoard(int index) {
        applyBoard(kBoards[index]);
        Holes(1);
    }
};

// The placements are every placement of every piece, each once: the same as
// an independent geometry finds, on plain boards and around holes.
TEST_F(JostrelEngineTest, PlacementsAreEveryPlacementOfEveryPieceOnce) {
    for (int index : {0, 3, 4, 5}) {
        SCOPED_TRACE(kBoards[index].label);
        useBoard(index);
        const PlainBoard board = plainBoard();
        const engine::Layout layout = layoutOf(board);
        EXPECT_EQ(layout.squareCount, 60);
        std::vector<std::vector<uint64_t>> expected = board.pieces, found;
        for (int p = 0; p < 12; ++p) {
            std::vector<uint64_t> masks;
            for (int i = layout.pieceStart[p]; i < layout.pieceStart[p + 1]; ++i) {
                const engine::Placement& placement = layout.placements[i];
                EXPECT_EQ(placement.piece, p);
                // The way the game writes it covers the same squares.
                uint64_t drawn = 0;
                const PieceShape& shape = pieceShape(placement.letter, placement.rot);
                for (int k = 0; k < shape.count; ++k)
                    drawn |= uint64_t{1} << layout.squareAt(placement.row + shape.row[k], placement.col + shape.col[k]);
                EXPECT_EQ(drawn, placement.squares);
                masks.push_back(placement.squares);
            }
            std::sort(masks.begin(), masks.end());
            found.push_back(masks);
        }
        std::sort(expected.begin(), expected.end());
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, expected);
    }
}

// Endgame positions reached by random play until a plain search can settle
// them, where some moves win and some lose (or all lose, some later). The
// exact search must find the plain search's value, and level 3 must take a
// winning move when one exists, with the most points the position allows,
// and otherwise the move that loses fewest points.
TEST_F(JostrelEngineTest, LevelThreeTakesTheWinWhenOneExists) {
    struct EndgameBoard {
        int index;
        int cases;
    };
    const EndgameBoard boards[] = {{3, 8}, {4, 8}, {2, 6}, {0, 6}, {5, 6}};
    uint32_t random = 12345;
    auto draw = [&random](int n) {
        random = random * 1103515245u + 12345u;
        return static_cast<int>((random >> 8) % static_cast<uint32_t>(n));
    };
    int checked = 0;
    for (const EndgameBoard& b : boards) {
        useBoard(b.index);
        const engine::Layout layout = layoutOf(plainBoard());
        const PlainBoard board = plainBoardInEngineOrder(layout);
        for (int found = 0, attempt = 0; found < b.cases && attempt < 400; ++attempt) {
            engine::Position position = engine::emptyPosition(layout);
            std::vector<int> moves;
            // Random moves until the rest of the round is small enough.
            for (;;) {
                moves.clear();
                engine::legalMoves(layout, position, &moves);
                if (moves.empty() || moves.size() <= 40) break;
                position = engine::play(layout, position, moves[draw(static_cast<int>(moves.size()))]);
            }
            if (moves.size() < 2) continue;
            // Cases where the choice matters: some moves win and some lose,
            // or all lose but some later than others.
            long nodes = 0;
            int value = -100, winning = 0;
            std::map<int, int> childValues;   // by move
            for (int move : moves) {
                const engine::Position next = engine::play(layout, position, move);
                const int childValue = plainValue(board, next.empty, next.freePieces, &nodes);
                winning += childValue < 0;
                value = std::max(value, -childValue);
                childValues[move] = childValue;
                if (nodes > 300000) break;
            }
            std::set<int> distinct;
            for (const auto& child : childValues) distinct.insert(child.second);
            if (nodes > 300000 || winning == static_cast<int>(moves.size()) || distinct.size() < 2) continue;
            ++found;
            ++checked;
            std::printf("  case %s: %d pieces placed, %d free squares, %d legal moves, %d winning, value %d\n",
                        kBoards[b.index].label, 12 - __builtin_popcount(position.freePieces),
                        __builtin_popcountll(position.empty), static_cast<int>(moves.size()), winning, value);

            const engine::ExactResult exact = engine::solveExactly(layout, position, 10000000);
            ASSERT_TRUE(exact.solved);
            EXPECT_EQ(exact.value, value);

            const int chosen = engine::chooseMove(layout, position, engine::budgetForLevel(3), 7u + found);
            ASSERT_GE(chosen, 0);
            EXPECT_EQ(-childValues[chosen], value) << "level 3 did not take the best move";
        }
    }
    EXPECT_GE(checked, 30);
}

} // namespace
} // namespace vexlor::testing
