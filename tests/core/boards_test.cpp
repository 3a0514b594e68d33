// Boards: the frame Holes stamps, capture of a hole layout, the hole
// designer's keys and the board menu, driven through scripted key sessions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/boards.h"
#include "core/pieces.h"
#include "core/state.h"
#include "platform/session.h"
#include "screen/designer.h"
#include "shell/commands.h"
#include "shell/mainloop.h"
#include "support/session.h"

namespace vexlor {
namespace {

// Only for keys the table holds: the result of boardByKey is dereferenced unchecked, and it is
// null for an unknown key such as '2'.
const BoardSpec& boardOfKey(char key) { return *boardByKey(key); }

// The hole-table entries of each holed board, in table order.
struct HoleRangeOfBoard {
    const BoardSpec* board;
    // first is the index of the board's first hole-table entry, counted across all boards in
    // kBoards order; count is the number of '+' squares in its layout.
    int first, count;
};
// Walks kBoards in table order and keeps a running entry index, so each holed board's range starts
// where the previous holed board's range ended; a plain board counts zero and is not returned.
std::vector<HoleRangeOfBoard> holedBoards() {
    std::vector<HoleRangeOfBoard> out;
    int first = 0;
    for (const BoardSpec& board : kBoards) {
        int count = 0;
        for (int row = 0; row < board.rm; ++row) {
            const std::string line = board.holeLayout[row];   // a whole row, or none for a plain board
            // A layout row must be empty or exactly cm wide; a bad row is reported, but counting
            // goes on so the other ranges still come out.
            EXPECT_TRUE(line.empty() || static_cast<int>(line.size()) == board.cm) << board.label << " row " << row;
            count += static_cast<int>(std::count(line.begin(), line.end(), '+'));
        }
        if (count > 0) out.push_back({&board, first, count});
        first += count;
    }
    return out;
}

// The bytes of `cells` that the frame test compares one by one, from the guard before the grid to
// the guard after it; the snapshot LnG has its own loop.
constexpr int kSpaceCells = kGuardBefore + kGridRows * kGridCols + kGuardAfter;  // LnG checked apart

class BoardsTest : public ::testing::Test {
protected:
    // Each test starts from the whole game's reset state, so boards, hole tables and the fit cache
    // left by an earlier test do not leak in.
    void SetUp() override {
        resetWholeGame();
    }
    void TearDown() override { resetPlatform(); }

    static unsigned char& at(int flat) { return *findAt(flat); }

    // Runs `body` with a key script; false when the script ran dry while the
    // code still waited for a key.
    static bool withKeys(const std::string& keys, const std::function<void()>& body) {
        EXPECT_TRUE(startScript(keys));
        try {
            body();
            // The body returned on its own, so the code stopped waiting for keys before the script
            // ran out.
            return true;
        } catch (const RunEnded&) {
            // RunEnded is what a key wait throws once the script is exhausted, as when ESC leaves
            // the designer still open.
            return false;
        }
    }
    // Keeps the session trace lines that start with `prefix` (rfind at position 0 is a starts-with
    // test) and strips the prefix: "message BOING!" read with "message " gives "BOING!".
    static std::vector<std::string> traceLines(const char* prefix) {
        std::vector<std::string> out;
        std::istringstream in(sessionTrace());
        for (std::string line; std::getline(in, line);)
            if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(std::strlen(prefix)));
        return out;
    }
    // Reads only the cm board columns of a row, so the '-' stamped at column cm never shows.
    static std::string gridRow(int row) {
        std::string out;
        for (int col = 0; col < cm; ++col) out += static_cast<char>(*findAt(row, col));
        return out;
    }
};

// What the grid must hold after Holes(flag 0 or 1) on `board`, starting from
// a cell space filled with `before`, as flat index + guard offset -> byte.
std::vector<unsigned char> expectedSpace(const BoardSpec& board, bool newBoard, unsigned char before) {
    std::vector<unsigned char> space(kSpaceCells, before);
    // Maps a flat grid index (row * kGridCols + col, negative inside the guard before) to its byte
    // in `space`.
    auto cell = [&](int flat) -> unsigned char& { return space[kGuardBefore + flat]; };
    if (newBoard)
        for (int flat = 0; flat <= (board.rm - 1) * kGridCols + board.cm; ++flat) cell(flat) = '.';
    for (int row = 0; row < board.rm; ++row) {
        cell(row * kGridCols + 20) = '+';
        // Written after column 20, so on a 20-column board the '-' replaces the '+' in that
        // column.
        cell(row * kGridCols + board.cm) = '-';
    }
    // The 22 guard bytes just before flat 0 become '+'.
    for (int flat = -22; flat < 0; ++flat) cell(flat) = '+';
    // The first cm + 2 bytes after the grid.
    for (int i = 0; i < board.cm + 2; ++i) cell(kGridRows * kGridCols + i) = '+';
    // Row rm, the border row under the board, across its cm columns.
    for (int col = 0; col < board.cm; ++col) cell(board.rm * kGridCols + col) = '+';
    if (board.hasHoles())
        for (int row = 0; row < board.rm; ++row)
            for (int col = 0; col < board.cm; ++col)
                if (board.holeLayout[row][col] == '+') cell(row * kGridCols + col) = '+';
    return space;
}

TEST_F(BoardsTest, HolesStampsTheFrameOfEveryBoard) {
    for (const BoardSpec& board : kBoards) {
        for (bool newBoard : {true, false}) {
            SCOPED_TRACE(testing::Message() << board.label << (newBoard ? " Holes(1)" : " Holes(0)"));
            resetGameState();
            applyBoard(board);
            // Everything, LnG included, starts as 'Q', so any byte Holes does not write is still
            // 'Q' and can be told apart from the bytes it stamped.
            std::memset(&cells, 'Q', sizeof cells);
            // Values unlike the defaults, so the test can see that Holes(1) resets them and
            // Holes(0) keeps them.
            progCt = 6;
            moves = 4;
            inAuto = 1;
            Man = 'E';
            Holes(newBoard ? 1 : 0);
            const auto expected = expectedSpace(board, newBoard, 'Q');
            for (int i = 0; i < kSpaceCells; ++i)
                ASSERT_EQ(reinterpret_cast<unsigned char*>(&cells)[i], expected[i]) << "flat " << i - kGuardBefore;
            // The snapshot gets the bottom border; a new board's rack drawing
            // may use the rest of it.
            for (int row = 0; row < kGridRows; ++row)
                for (int col = 0; col < kGridCols; ++col) {
                    // Both flags copy the bottom border into the snapshot; with Holes(0) the rest
                    // of LnG must stay 'Q', and with Holes(1) it is left unchecked.
                    if (row == board.rm && col < board.cm) {
                        EXPECT_EQ(cells.LnG[row][col], '+');
                    } else if (!newBoard) {
                        EXPECT_EQ(cells.LnG[row][col], 'Q');
                    }
                }
            if (newBoard) {
                // One character per piece of the set: 35 for the hexomino board, 12 for the
                // pentominoes.
                EXPECT_STREQ(nxManA, board.fF == 35 ? "aabbbbbaaaaaaaabbbbbbbbbbbbbbbbbbbb" : "aaaaababbbbb");
                EXPECT_EQ(progCt, 0);
                EXPECT_EQ(moves, 0);
                EXPECT_EQ(inAuto, 0);
                EXPECT_EQ(Man, '.');
            } else {
                EXPECT_EQ(progCt, 6);
                EXPECT_EQ(Man, 'E');
            }
        }
    }
}

TEST_F(BoardsTest, RestampRestoresHolesAndBordersAndKeepsPieces) {
    applyBoard(boardOfKey('7'));
    Holes(1);
    // A piece drawn over the holes at (5,3) and (5,4), one hanging under the board.
    DrawMan('B', 5, 1, 1, 'B');
    DrawMan('D', 6, 0, 2, 'D');
    ASSERT_EQ(*findAt(5, 3), 'B');
    ASSERT_EQ(*findAt(8, 0), 'D');
    // The restamp puts '+' back on the two holes and on the border row, overwriting the hanging
    // cell, but keeps the piece cells on ordinary squares.
    Holes(0);
    EXPECT_EQ(gridRow(5), ".BB++B..");
    EXPECT_EQ(gridRow(6), "D.......");
    EXPECT_EQ(gridRow(7), "D.......");
    EXPECT_EQ(gridRow(8), "++++++++");
}

TEST_F(BoardsTest, BoardTableAndCurrentBoard) {
    int startingBoards = 0;
    for (const BoardSpec& board : kBoards) {
        SCOPED_TRACE(board.label);
        applyBoard(board);
        EXPECT_EQ(currentBoard(), &board);
        EXPECT_EQ(boardByKey(board.key), &board);
        EXPECT_EQ(boardByName(board.menuName), &board);
        EXPECT_EQ(brdStep, board.brdStep);
        EXPECT_EQ(rDsp, board.picture.rows);
        EXPECT_EQ(std::string(board.fileName), std::string(board.label) + ".SOL");
        EXPECT_EQ(boardHasHoles(), board.hasHoles());
        EXPECT_EQ(board.hasHoles(), holeRangeCount() > 0);
        EXPECT_EQ(board.pentominoSet(), board.fF == 12);
        // The board's squares, holes excluded, must equal the cells of the whole set, e.g. 6 x 10
        // = 60 = 12 pentominoes of 5.
        const int squares = rm * cm - holeRangeCount();
        EXPECT_EQ(squares, fF * pieceSize());
        // currentBoard looks a board up by rows and columns together, so no two boards may share
        // both.
        for (const BoardSpec& other : kBoards) {
            if (&other == &board) continue;
            EXPECT_FALSE(other.rm == board.rm && other.cm == board.cm) << other.label;
        }
        startingBoards += board.startsTheGame;
    }
    EXPECT_EQ(startingBoards, 1);
    EXPECT_EQ(&startingBoard(), boardByName("6x10"));
    EXPECT_EQ(boardByKey('2'), nullptr);
    // A board is found by its rows and columns together.
    applyBoard(boardOfKey('6'));
    // With rows 6 and columns 8, no board matches, so there is no current board and therefore no
    // holes.
    cm = 8;
    EXPECT_EQ(currentBoard(), nullptr);
    EXPECT_FALSE(boardHasHoles());
}

// The tool commands' usage texts name the boards from the table: every name
// is one the commands take, each board once, the pentomino list without 12x20.
TEST_F(BoardsTest, UsageNamesEveryBoardTheCommandsTake) {
    for (const bool pentominoesOnly : {false, true}) {
        SCOPED_TRACE(pentominoesOnly);
        std::istringstream names(boardNamesForUsage(pentominoesOnly));
        std::vector<const BoardSpec*> named;
        for (std::string name; names >> name;) {
            const BoardSpec* board = boardByName(name.c_str());
            ASSERT_NE(board, nullptr) << name;
            EXPECT_TRUE(board->pentominoSet() || !pentominoesOnly) << name;
            named.push_back(board);
        }
        std::vector<const BoardSpec*> expected;
        for (const BoardSpec& board : kBoards)
            if (board.pentominoSet() || !pentominoesOnly) expected.push_back(&board);
        // Beyond naming each board, the usage text must follow table order.
        EXPECT_EQ(named, expected);
    }
}

TEST_F(BoardsTest, CaptureStoresHolesInReadingOrder) {
    applyBoard(boardOfKey('8'));
    Holes(1);
    // Move the holes around in the grid as a copied solution would.
    const auto start = holeRangeStart();
    *findAt(0, 0) = '.';
    *findAt(9, 9) = '+';
    *findAt(5, 5) = '+';
    *findAt(0, 14) = '.';
    // Two holes cleared and two added keep the total at 90, so the capture fills exactly the
    // board's range.
    Holes(4);
    std::vector<std::pair<int, int>> expected;
    for (int row = 0; row < 10; ++row)
        for (int col = 0; col < 15; ++col)
            if (*findAt(row, col) == '+') expected.push_back({row, col});
    ASSERT_EQ(expected.size(), 90u);
    for (int i = 0; i < 90; ++i) {
        EXPECT_EQ(holeRow(start + i), expected[i].first) << i;
        EXPECT_EQ(holeCol(start + i), expected[i].second) << i;
    }
}

TEST_F(BoardsTest, CaptureNeverStoresPastTheBoardsRange) {
    const auto ranges = holedBoards();
    // The last holed board's range must end exactly at the table's end.
    ASSERT_EQ(ranges.back().first + ranges.back().count, kHoleEntries);
    for (const HoleRangeOfBoard& c : ranges) {
        // Each board starts from default tables, so one board's capture cannot show in the next
        // board's out-of-range check.
        resetHoleTables();
        applyBoard(*c.board);
        std::memset(cells.find, '+', sizeof cells.find);   // a damaged solution: holes everywhere
        Holes(4);
        for (int entry = 0; entry < kHoleEntries; ++entry) {
            const bool inRange = entry >= c.first && entry < c.first + c.count;
            int row = 0, col = 0;
            if (inRange) {
                // With every square holed, the range receives the first count squares in reading
                // order: entry first + cm is row 1, column 0.
                row = (entry - c.first) / cm;   // the first squares in reading order
                col = (entry - c.first) % cm;
            } else {
                // the untouched default of the board that owns the entry
                for (const HoleRangeOfBoard& owner : ranges) {
                    if (entry < owner.first || entry >= owner.first + owner.count) continue;
                    int seen = owner.first;
                    for (int rr = 0; rr < owner.board->rm; ++rr)
                        for (int cc = 0; cc < owner.board->cm; ++cc)
                            if (owner.board->holeLayout[rr][cc] == '+' && seen++ == entry) { row = rr; col = cc; }
                }
            }
            EXPECT_EQ(holeRow(entry), row) << c.board->label << " entry " << entry;
            EXPECT_EQ(holeCol(entry), col) << c.board->label << " entry " << entry;
        }
    }
}

TEST_F(BoardsTest, CaptureOnAPlainBoardStoresNothing) {
    applyBoard(boardOfKey('6'));
    std::memset(cells.find, '+', sizeof cells.find);
    Holes(4);
    // Entry 0 still holds the (2,1) the reset left.
    EXPECT_EQ(holeRow(0), 2);
    EXPECT_EQ(holeCol(0), 1);
}

TEST_F(BoardsTest, SetHoleIgnoresCellsOutsideTheLargestBoard) {
    // Each of these is ignored: row 12, column 20 and column -1 lie outside the 12 x 20 bounds,
    // and index kHoleEntries is past the table.
    setHole(5, 12, 0);
    setHole(5, 0, 20);
    setHole(5, -1, 3);
    setHole(kHoleEntries, 1, 1);
    EXPECT_EQ(holeRow(5), 0);
    EXPECT_EQ(holeCol(5), 1);
    // (11,19) is the last cell of those bounds and is accepted.
    setHole(5, 11, 19);
    EXPECT_EQ(holeRow(5), 11);
    EXPECT_EQ(holeCol(5), 19);
}

// ---------------------------------------------------------------------------
// The designer's keys, one at a time.
constexpr int kUp = 72, kDown = 80, kLeft = 75, kRight = 77;

TEST_F(BoardsTest, DesignerMovesTheActiveHoleAndStopsAtTheEdges) {
    applyBoard(boardOfKey('7'));
    Holes(1);
    // Entry 0 begins at (2,1), the cell the first UP steps away from.
    ASSERT_EQ(activeHole(), 0);
    struct Step { int key, scan, row, col; };
    const Step steps[] = {
        {0, kUp, 1, 1}, {0, kUp, 0, 1}, {0, kUp, 0, 1},          // stops in row 0
        {0, kLeft, 0, 0}, {0, kLeft, 0, 0},                        // stops in column 0
        {0, kDown, 1, 0}, {0, 71, 1, 0}, {'x', 0, 1, 0},           // HOME and a plain key do nothing
    };
    for (const Step& s : steps) {
        // Only ESC ends the designer; arrows, HOME and plain keys return false.
        EXPECT_FALSE(designerKey(s.key, s.scan));
        EXPECT_EQ(holeRow(0), s.row);
        EXPECT_EQ(holeCol(0), s.col);
    }
    EXPECT_EQ(gridRow(0), "........");
    // The active hole is drawn as 'C', not '+'.
    EXPECT_EQ(gridRow(1), "C.......");
    // The other '+' in row 2 belongs to another entry.
    EXPECT_EQ(gridRow(2), "......+.");   // the old cell was emptied
    // Last column and last row: the hole stays.
    for (int i = 0; i < 10; ++i) designerKey(0, kRight);
    EXPECT_EQ(holeCol(0), 7);
    for (int i = 0; i < 10; ++i) designerKey(0, kDown);
    EXPECT_EQ(holeRow(0), 7);
    EXPECT_EQ(gridRow(7), ".......C");
    // ESC returns true and ends the designer.
    EXPECT_TRUE(designerKey(27, 0));
}

TEST_F(BoardsTest, DesignerStepsThroughTheRangeAndWraps) {
    for (const HoleRangeOfBoard& range : holedBoards()) {
        struct { const char* board; int first, last; } c{range.board->label, range.first, range.first + range.count - 1};
        applyBoard(*range.board);
        Holes(1);
        EXPECT_EQ(activeHole(), c.first);
        // J steps back and wraps from the first entry to the last; k steps forward and wraps from
        // the last to the first; Enter steps forward; j steps back.
        designerKey('J', 0);
        EXPECT_EQ(activeHole(), c.last) << c.board;
        // Only the active entry is drawn as 'C'; the entry just left gets its '+' back.
        EXPECT_EQ(*findAt(holeRow(c.last), holeCol(c.last)), 'C');
        EXPECT_EQ(*findAt(holeRow(c.first), holeCol(c.first)), '+');
        designerKey('k', 0);
        EXPECT_EQ(activeHole(), c.first) << c.board;
        designerKey('\r', 0);
        EXPECT_EQ(activeHole(), c.first + 1);
        designerKey('j', 0);
        EXPECT_EQ(activeHole(), c.first);
    }
}

TEST_F(BoardsTest, DesignerRefusesToLeaveTwoHolesOnOneCell) {
    applyBoard(boardOfKey('7'));
    Holes(1);
    designerKey('K', 0);
    designerKey('K', 0);
    // Two K presses go forward from entry 0 to entry 2.
    ASSERT_EQ(activeHole(), 2);                 // (5,3), next to entry 3 at (5,4)
    designerKey(0, kRight);
    EXPECT_EQ(holeCol(2), 4);
    // Entry 3's '+' at (5,4) is hidden under the active 'C' while both entries share the cell.
    EXPECT_EQ(gridRow(5), "....C...");     // the left cell was emptied
    for (int key : {'K', 'J', '\r'}) {
        // While two entries share a cell, neither a change of active hole nor ESC is accepted.
        EXPECT_FALSE(designerKey(key, 0));
        EXPECT_EQ(activeHole(), 2);
    }
    EXPECT_FALSE(designerKey(27, 0));
    designerKey(0, kRight);                     // moves on; entry 3 keeps its '+'
    // Moving on uncovers entry 3's '+', and ESC is accepted again.
    EXPECT_EQ(gridRow(5), "....+C..");
    EXPECT_TRUE(designerKey(27, 0));
}

// The designer run from Holes(2) with its messages and sounds.
TEST_F(BoardsTest, DesignerSessionShowsItsMessagesAndLeavesTheNewLayout) {
    applyBoard(boardOfKey('7'));
    bdColor = 'D';
    const bool returned = withKeys("UP UP UP RIGHT RIGHT RIGHT RIGHT RIGHT RIGHT RIGHT "
                                   "K K RIGHT K ESC DOWN DOWN DOWN ESC",
                                   [] { Holes(2); });
    ASSERT_TRUE(returned);
    const auto messages = traceLines("message ");
    const std::string help =
        "Move the hole with arrows. \"J\" & \"K\" select active hole. Press ESC when done.";
    int stayInbounds = 0, boing = 0, disturbance = 0, cantLeave = 0;
    for (const auto& m : messages) {
        stayInbounds += m.rfind("Try to stay inbounds ", 0) == 0;
        boing += m == "BOING!";
        disturbance += m.rfind("That would create a disturbance in the Force ", 0) == 0;
        cantLeave += m.rfind("Can't leave the hole on a hole ", 0) == 0;
    }
    EXPECT_EQ(stayInbounds, 1);
    // The third UP hits the top edge; the seventh RIGHT and the third DOWN hit an edge and bounce.
    EXPECT_EQ(boing, 2);   // right edge, bottom edge
    EXPECT_EQ(disturbance, 1);
    EXPECT_EQ(cantLeave, 1);
    // The script holds 14 arrow keys: 3 UP, 8 RIGHT and 3 DOWN.
    EXPECT_EQ(std::count(messages.begin(), messages.end(), help), 1 + 14);  // once, then per arrow
    EXPECT_EQ(traceLines("sound 12").size(), 3u);
    // Entry 0 went to (0,7); entry 2 onto entry 3 at (5,4), then on to (7,4).
    EXPECT_EQ(gridRow(0), ".......+");
    EXPECT_EQ(gridRow(2), "......+.");
    EXPECT_EQ(gridRow(5), "....+...");
    EXPECT_EQ(gridRow(7), "....+...");
    EXPECT_EQ(holeRow(2), 7);
    EXPECT_EQ(holeCol(2), 4);
    // The designer leaves bdColor as it found it.
    EXPECT_EQ(bdColor, 'D');
    EXPECT_EQ(gF, kSignalNone);
}

// ---------------------------------------------------------------------------
// The board menu.

TEST_F(BoardsTest, BoardMenuIsRefusedDuringADerivedGame) {
    applyBoard(boardOfKey('6'));
    Holes(1);
    // zF set marks a derived game, so BoardMenu refuses before it reads a key, and the board stays
    // 6 rows.
    zF = 1;
    ASSERT_TRUE(withKeys("3", [] { BoardMenu(); }));
    EXPECT_EQ(rm, 6);
    EXPECT_TRUE(traceLines("key ").empty());   // no key was read
    const auto messages = traceLines("message ");
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().rfind("Your mind ain't right ", 0), 0u);
    EXPECT_EQ(messages.back().back(), '!');
}

TEST_F(BoardsTest, ChoosingThePlainBoardAgainKeepsTheWork) {
    // Each of these keys keeps the current plain board: its own key, ESC, an arrow, and a key the
    // menu does not offer.
    for (const char* keys : {"6", "ESC", "UP", "Z"}) {
        applyBoard(boardOfKey('6'));
        Holes(1);
        DrawMan('B', 0, 0, 1, 'B');
        progCt = 3;
        ASSERT_TRUE(withKeys(keys, [] { BoardMenu(); })) << keys;
        EXPECT_EQ(progCt, 3) << keys;
        EXPECT_EQ(gridRow(0), "BBBBB.....") << keys;
        // An extended key is read in full.
        EXPECT_EQ(traceLines("key ").size(), std::string(keys) == "UP" ? 2u : 1u) << keys;
        const auto messages = traceLines("message ");
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages[0], "Boards  PENT\x10 3=3x20 4=4x15 5=5x12 6=6x10 7=8x8 8=10X15  HEX\x10 9=12X20  ESC=same");
        // The menu line is followed by an empty message.
        EXPECT_EQ(messages[1], "");
    }
}

TEST_F(BoardsTest, ChoosingAnotherPlainBoardStartsItEmpty) {
    applyBoard(boardOfKey('6'));
    Holes(1);
    DrawMan('B', 0, 0, 1, 'B');
    progCt = 3;
    solNum = 12;
    ASSERT_TRUE(withKeys("3", [] { BoardMenu(); }));
    EXPECT_EQ(currentBoard(), &boardOfKey('3'));
    // Choosing 3 x 20 loads its sizes and clears the work, solution count included.
    EXPECT_EQ(sSize, 28);
    EXPECT_EQ(brdMax, 32);
    EXPECT_EQ(brdStep, 5);
    EXPECT_EQ(rDsp, 8);
    EXPECT_EQ(progCt, 0);
    EXPECT_EQ(solNum, 0);
    EXPECT_EQ(gridRow(0), "....................");
    // Column 20 is this board's cm, so the '-' stamp takes the column.
    EXPECT_EQ(*findAt(0, 20), '-');
}

TEST_F(BoardsTest, ChoosingAHoledBoardOpensTheDesigner) {
    // From the hexominoes to 10 x 15: back to the pentominoes.
    applyBoard(boardOfKey('9'));
    Holes(1);
    // Choosing 8 moves back from the hexominoes to the pentomino set; ESC then closes the designer
    // it opened.
    ASSERT_TRUE(withKeys("8 ESC", [] { BoardMenu(); }));
    EXPECT_EQ(rm, 10);
    EXPECT_EQ(fF, 12);
    EXPECT_STREQ(nxManA, "aaaaababbbbb");
    EXPECT_EQ(gridRow(0), "++++++...++++++");

    // The same holed board again: emptied, the designer opens with the holes as last left.
    ASSERT_TRUE(withKeys("8 K K K K K K DOWN ESC", [] { BoardMenu(); }));
    EXPECT_EQ(gridRow(0), "++++++....+++++");
    EXPECT_EQ(gridRow(1), "+++++....++++++");
    DrawMan('A', 4, 5, 1, 'A');
    progCt = 3;
    // Choosing the same holed board again (ESC) empties it and opens the designer, which is still
    // waiting when the script runs dry.
    EXPECT_FALSE(withKeys("ESC", [] { BoardMenu(); }));   // still in the designer when the keys ran out
    EXPECT_EQ(progCt, 0);
    EXPECT_EQ(bdColor, 'N');
    EXPECT_EQ(gridRow(0), "++++++....+++++");
    // The piece drawn at (4,5) is gone and the holes are as last left.
    EXPECT_EQ(gridRow(4), "+++....+....+++");

    // Key 9: the hexominoes.
    applyBoard(boardOfKey('6'));
    ASSERT_TRUE(withKeys("9 ESC", [] { BoardMenu(); }));
    EXPECT_EQ(fF, 35);
    EXPECT_EQ(cm, 20);
    EXPECT_STREQ(nxManA, "aabbbbbaaaaaaaabbbbbbbbbbbbbbbbbbbb");
}

} // namespace
} // namespace vexlor
