// Board and rack drawing: where the board lands, which fill each cell gets,
// the glow counters, the solver and game indicators, and the rack.
#include <functional>

#include "screen_fixture.h"

namespace vexlor::testing {
namespace {

// Each test starts from a fresh game state.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override { freshRun(); }
};

// Board size, piece set and square size in pixels, with the board's expected top-left corner on
// screen.
struct Placement {
    int rows, cols, pieceSet, square, left, top;
};

TEST_F(RenderTest, BoardIsCentredInTheBoardAreaWithSharedEdges) {
    // For example, 10 columns of 57 pixels make 570, so with left 34 the board spans 34..604. 6
    // rows of 57 make 342, so with top 23 it spans 23..365.
    for (Placement p : {Placement{6, 10, 12, 57, 34, 23}, Placement{12, 20, 35, 28, 39, 26},
                        Placement{3, 20, 12, 31, 9, 148}}) {
        SCOPED_TRACE(p.rows);
        freshRun();
        emptyBoard(p.rows, p.cols, p.pieceSet, p.square);
        for (int r = 0; r < p.rows; ++r)
            for (int c = 0; c < p.cols; ++c) find[r][c] = 'B';   // solid, colour 2
        setviewport(0, 0, 639, 479, 0);
        setfillstyle(1, 9);
        // A pixel at (3, 3), outside every board rectangle tested, checks that Show draws only the
        // board.
        bar(3, 3, 4, 4);   // something the caller drew in the board area

        Show();

        // right and bottom lie one full square past the last cell's start yet are still coloured.
        // Cells share their edges, so the board spans left..left + cols * square inclusive.
        const int right = p.left + p.cols * p.square, bottom = p.top + p.rows * p.square;
        EXPECT_EQ(getpixel(p.left, p.top), 2);
        EXPECT_EQ(getpixel(right, bottom), 2);
        EXPECT_EQ(getpixel(p.left - 1, p.top), 0);
        EXPECT_EQ(getpixel(p.left, p.top - 1), 0);
        EXPECT_EQ(getpixel(right + 1, bottom), 0);
        EXPECT_EQ(getpixel(right, bottom + 1), 0);
        EXPECT_EQ(getpixel(3, 3), 9) << "Show must not clear the board area";
    }
}

// One cellLook expectation: the state set by setup, a grid byte, and the fill pattern and colour
// it should get.
struct LookCase {
    const char* what;
    std::function<void()> setup;
    unsigned char cell;
    int pattern, colour;
};

// cellLook maps a grid byte to a pattern and colour under the current globals. Most flag cases
// pair with a plain case for the same byte, so each differs only by its own setting.
TEST_F(RenderTest, CellFillFollowsTheDisplayRules) {
    auto pent = [] { fF = 12; };
    auto hex = [] { fF = 35; };
    // With overd -1, turned-over pieces lose their hatching, as the hatched and unhatched pairs
    // below show.
    auto hexPlain = [] { fF = 35; overd = -1; };
    // With progCt 6, entries 0 and 3 of progA are E and G, and these glow with different patterns:
    // 4 and 7.
    auto glowingSearch = [] {
        fF = 12; glow = 1; inAuto = 1; progCt = 6; progA[0] = 'E'; progA[3] = 'G';
    };
    const LookCase cases[] = {
        {"empty in board colour", pent, '.', 1, 2},
        {"empty, colour O", [] { fF = 12; bdColor = 'O'; }, '.', 1, 15},
        {"hole", pent, '+', 0, 0},
        {"pentomino", pent, 'C', 0, 3},
        {"turned-over pentomino hatched", pent, 'R', 2, 6},
        {"turned-over pentomino unhatched", [] { fF = 12; overd = -1; }, 'R', 0, 6},
        {"hexomino first rack", hex, 'D', 0, 4},
        {"hexomino M", hex, 'M', 11, 1},
        {"hexomino X", hex, 'X', 11, 12},
        {"hexomino Y", hex, 'Y', 13, 1},
        {"hexomino c", hex, 'c', 13, 11},
        {"hexomino mirror of C hatched", hex, 0x66, 2, 3},
        {"hexomino mirror of C unhatched", hexPlain, 0x66, 0, 3},
        {"hexomino mirror of P hatched", hex, 0x73, 12, 4},
        {"hexomino mirror of P unhatched", hexPlain, 0x73, 11, 4},
        {"hexomino mirror of Y hatched", hex, 0x7C, 14, 1},
        {"hexomino mirror of c unhatched", hexPlain, 0x86, 13, 11},
        {"first placed piece glows", glowingSearch, 'E', 4, 5},
        {"second placed piece glows", glowingSearch, 'G', 7, 7},
        {"no glow outside the solver", [] { fF = 12; glow = 1; progCt = 6; progA[0] = 'E'; }, 'E', 0, 5},
        {"no glow from 34 list bytes on", [] { fF = 12; glow = 1; inAuto = 1; progCt = 34; progA[0] = 'E'; }, 'E', 0, 5},
        {"glow beats re-selection", [] { fF = 12; glow = 1; inAuto = 1; progCt = 3; progA[0] = 'E'; Man = 'E'; repick = 1; }, 'E', 4, 5},
        {"re-selected piece", [] { fF = 12; Man = 'F'; repick = 1; }, 'F', 3, 6},
        {"re-selected piece already slid", [] { fF = 12; Man = 'F'; repick = 1; slideF = 1; }, 'F', 0, 6},
        {"piece named by gF", [] { fF = 12; gF = pieceSignal('K'); }, 'K', 8, 11},
        {"mirror of the piece named by gF", [] { fF = 12; gF = pieceSignal('K'); }, 'W', 8, 11},
        {"Jostrel piece of player 1", [] { fF = 12; zF = 5; jtp1['D' - 'A'] = 1; }, 'D', 6, 4},
        {"owner table ignored outside Jostrel", [] { fF = 12; jtp1['D' - 'A'] = 1; }, 'D', 0, 4},
    };
    // freshRun before each setup keeps the flags of one case from leaking into the next.
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.what);
        freshRun();
        c.setup();
        CellLook look = cellLook(c.cell);
        EXPECT_EQ(look.pattern, c.pattern);
        EXPECT_EQ(look.colour, c.colour);
    }
}

// The two Shows with glow off still advance the counters, so the first glowing Show gives 7 and
// 10. Each piece then repeats a three-step cycle (7, 5, 6 and 10, 8, 9), with B always three above
// A.
TEST_F(RenderTest, GlowCountersStepOnEveryShow) {
    emptyBoard(6, 10, 12, 57);
    Show();
    Show();   // glow off: the counters step all the same
    glow = 1; inAuto = 1; progCt = 6; progA[0] = 'A'; progA[3] = 'B';
    const int first[] = {7, 5, 6, 7, 5};
    const int second[] = {10, 8, 9, 10, 8};
    for (int i = 0; i < 5; ++i) {
        Show();
        EXPECT_EQ(cellLook('A').pattern, first[i]) << i;
        EXPECT_EQ(cellLook('B').pattern, second[i]) << i;
    }
}

// With zF 4, Show writes pn into jtp1 at Man's letter: 1 on the first call, then 0.
TEST_F(RenderTest, JostrelRecordsTheActivePiecesOwnerWithinTheTable) {
    emptyBoard(6, 10, 12, 57);
    zF = 4; pn = 1; Man = 'W';
    Show();
    EXPECT_EQ(jtp1['W' - 'A'], 1);
    pn = 0;
    Show();
    EXPECT_EQ(jtp1['W' - 'A'], 0);

    // A letter beyond the table (a hexomino) owns nothing and writes nowhere.
    fF = 35; Man = 0x80; pn = 1;
    Show();
    // All 24 table entries stay 0, so the out-of-table letter wrote nothing.
    for (int i = 0; i < 24; ++i) EXPECT_EQ(jtp1[i], 0) << i;
    // An empty Man also leaves all 24 entries at 0.
    Man = kEmpty;
    Show();
    for (int i = 0; i < 24; ++i) EXPECT_EQ(jtp1[i], 0) << i;
}

// With inAuto set, Show prints the three got counters from x 434 at y 471. With ssave also set,
// the 191 x 12 counter area stays black.
TEST_F(RenderTest, NearMissCountersShowDuringTheSearchOnly) {
    emptyBoard(6, 10, 12, 57);
    inAuto = 1;
    got[0] = 12345; got[1] = 678; got[2] = 9;
    Show();
    EXPECT_TRUE(looksLike(430, 468, 620, 479, [] { textAt(434, 471, 14, "12345  678    9  "); }));

    freshRun();
    emptyBoard(6, 10, 12, 57);
    inAuto = 1; ssave = 1; got[0] = 5;
    Show();
    EXPECT_EQ(countColour(pixels(430, 468, 620, 479), 0), 191 * 12) << "screen saver shows no counters";
}

// With zF 1 and pn 1, a smiley glyph is drawn at x 391. With zF 3 and inAuto, a count is printed
// at the left edge instead; here it reads "4".
TEST_F(RenderTest, PlayerMarkerIsASmileyBetweenTurnsAndACountWhileScoring) {
    emptyBoard(6, 10, 12, 57);
    zF = 1; pn = 1;
    Show();
    EXPECT_TRUE(looksLike(380, 388, 420, 400, [] { textAt(391, 391, 14, "\x02"); }));

    freshRun();
    emptyBoard(6, 10, 12, 57);
    zF = 3; inAuto = 1; yarvCt = 12; pn = 0;
    Show();
    EXPECT_TRUE(looksLike(0, 388, 30, 400, [] { textAt(1, 391, 14, "4"); }));
}

// The whole cell space: guard bytes and grid, everything but the snapshot.
std::vector<unsigned char> cellSpace() {
    // Copies the bytes of cells from its start up to LnG. Comparing two copies shows whether
    // ShowMen put back every byte it borrowed.
    const unsigned char* start = reinterpret_cast<const unsigned char*>(&cells);
    return std::vector<unsigned char>(start, start + offsetof(CellSpace, LnG));
}

TEST_F(RenderTest, ShowMenLeavesTheGridAsItWas) {
    struct Board { int rows, cols, pieceSet, bank; };
    for (Board b : {Board{3, 20, 12, 0}, Board{6, 10, 12, 0}, Board{8, 8, 12, 0},
                    Board{12, 20, 35, 1}, Board{12, 20, 35, 2}}) {
        for (int solver : {0, 1}) {
            // The trace value packs columns, bank and solver flag; for example, 20 columns, bank 2
            // and solver 1 give 2021.
            SCOPED_TRACE(b.cols * 100 + b.bank * 10 + solver);
            freshRun();
            emptyBoard(b.rows, b.cols, b.pieceSet, 20);
            hF = static_cast<signed char>(b.bank);
            inAuto = static_cast<int16_t>(solver);
            // Pieces and holes in the corner the rack borrows.
            find[0][0] = find[0][1] = find[1][0] = 'H';
            find[1][1] = find[2][3] = kHole;
            find[2][0] = 'T';
            find[0][b.cols - 1] = 'L';
            const std::vector<unsigned char> before = cellSpace();

            ShowMen();

            // The byte vectors are compared in full, guard bytes included.
            EXPECT_TRUE(before == cellSpace());
            // c runs up to cols inclusive, so the row-end byte is compared too. After ShowMen, LnG
            // must match find across each row and its end.
            for (int r = 0; r < b.rows; ++r)
                for (int c = 0; c <= b.cols; ++c) EXPECT_EQ(LnG[r][c], find[r][c]) << r << "," << c;
        }
    }
}

// Counts pixels of one colour in an 8x8 block of a rack slot. Slots are 54 pixels apart starting
// at x 2, with the rack top at y 437. For example, slot 1, row 1, col 0 covers x 56..63 and y
// 445..452.
int inner8x8(int slot, int row, int col, int colour) {
    const int x = 54 * slot + 2 + 8 * col, y = 437 + 8 * row;
    return countColour(pixels(x, y, x + 7, y + 7), colour);
}

TEST_F(RenderTest, RackShowsEachPiecesState) {
    emptyBoard(6, 10, 12, 57);
    nxManA[1] = 'u';   // B on the board
    nxManA[2] = 'z';   // C out of play
    ShowMen();
    // 64 is every pixel of the block. The woven and checked fills cover only 36 and 24 of them.
    EXPECT_EQ(inner8x8(0, 1, 1, 1), 64) << "available piece: solid";
    EXPECT_EQ(inner8x8(1, 1, 0, 2), 36) << "piece on the board: woven";
    EXPECT_EQ(inner8x8(2, 0, 0, 3), 24) << "piece out of play: light checks";
    EXPECT_EQ(inner8x8(0, 0, 0, 0), 64) << "blank rack cell";
    EXPECT_GT(countColour(pixels(0, 470, 639, 479), 14), 0) << "key labels";
}

// With hF 2, slots 0..10 each show drawn pixels, while slot 11 (x 596..636) keeps all 41 * 25
// pixels black.
TEST_F(RenderTest, ThirdHexominoRackHasElevenPiecesAndABlankSlot) {
    emptyBoard(12, 20, 35, 28);
    hF = 2;
    ShowMen();
    for (int slot = 0; slot < 11; ++slot) {
        std::vector<int> area = pixels(54 * slot + 2, 437, 54 * slot + 42, 461);
        EXPECT_GT(static_cast<int>(area.size()) - countColour(area, 0), 0) << slot;
    }
    EXPECT_EQ(countColour(pixels(54 * 11 + 2, 437, 54 * 11 + 42, 461), 0), 41 * 25);
}

// Text drawn in the key-label row before the call is gone afterwards, leaving all 640 * 10 pixels
// black while inAuto is set.
TEST_F(RenderTest, RackHidesTheKeyLabelsDuringTheSearch) {
    emptyBoard(6, 10, 12, 57);
    setviewport(0, 470, 639, 479, 0);
    setcolor(14);
    outtextxy(0, 1, "old text");
    inAuto = 1;
    ShowMen();
    EXPECT_EQ(countColour(pixels(0, 470, 639, 479), 0), 640 * 10);
}

} // namespace
} // namespace vexlor::testing
