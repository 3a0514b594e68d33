// Piece shapes and DrawMan, checked against the shape pictures of the game's
// piece tables and the rules that derive the other orientations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/pieces.h"
#include "core/state.h"
#include "shell/mainloop.h"

namespace vexlor {
namespace {

using Cell = std::pair<int, int>;  // (row, column) offset from the anchor
using CellSet = std::set<Cell>;

// Rows separated by " / "; 'o' is the anchor, '#' another cell.
CellSet parsePicture(const std::string& picture) {
    // Spaces are dropped and each '/' ends a row, so ".#. / o## / .#." gives the rows ".#.", "o##"
    // and ".#.".
    std::vector<std::string> rows;
    std::string row;
    for (char ch : picture) {
        if (ch == ' ') continue;
        if (ch == '/') { rows.push_back(row); row.clear(); continue; }
        row += ch;
    }
    rows.push_back(row);
    // Every cell is stored relative to the 'o'. In ".#. / o## / .#." the anchor is at row 1,
    // column 0, so the top '#' becomes (-1, 1) and the bottom one (1, 1).
    int anchorRow = -1, anchorCol = -1;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < static_cast<int>(rows[r].size()); ++c)
            if (rows[r][c] == 'o') { anchorRow = r; anchorCol = c; }
    CellSet cells;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < static_cast<int>(rows[r].size()); ++c)
            if (rows[r][c] == 'o' || rows[r][c] == '#') cells.insert({r - anchorRow, c - anchorCol});
    return cells;
}

// Each turn maps (row, column) to (column, -row). A cell one to the right, (0, 1), goes one below,
// (1, 0), and then one to the left, (0, -1). With rows growing downward a turn is therefore
// clockwise, and four turns give the cells back. cells is taken by value, so the caller's set is
// unchanged.
CellSet quarterTurns(CellSet cells, int turns) {
    for (int i = 0; i < turns; ++i) {
        CellSet turned;
        for (auto [r, c] : cells) turned.insert({c, -r});
        cells = turned;
    }
    return cells;
}
CellSet flipRows(const CellSet& cells) {   // about the horizontal line through the anchor
    CellSet out;
    for (auto [r, c] : cells) out.insert({-r, c});
    return out;
}
CellSet flipCols(const CellSet& cells) {   // about the vertical line through the anchor
    CellSet out;
    for (auto [r, c] : cells) out.insert({r, -c});
    return out;
}

// sequence is compared word for word with orientationSequence. In it, a letter other than the base
// one is the piece's mirror, which is the base letter plus the set's size.
struct BaseShape {
    unsigned char letter;
    const char* picture;   // orientation 1
    const char* sequence;  // orientations tried, in order: letter code and Rot
};

// Twelve pictures in base-letter order, so entry i lines up with chiralityString()[i]. A chiral
// piece's sequence passes through its mirror letter: for F that is 'F' + 12 = 'R'. 'A' lists one
// orientation and 'B' two.
const BaseShape kPentominoes[] = {
    {'A', ".#. / o## / .#.", "A1"},
    {'B', "o####", "B1 B2"},
    {'C', "o#. / .## / ..#", "C1 C2 C3 C4"},
    {'D', "o## / ..# / ..#", "D1 D2 D3 D4"},
    {'E', "o## / .#. / .#.", "E1 E2 E3 E4"},
    {'F', "..# / o## / #..", "F1 F2 R1 R2"},
    {'G', "o## / #.#", "G1 G2 G3 G4"},
    {'H', "#.. / o## / .#.", "H1 H2 H3 H4 T1 T2 T3 T4"},
    {'I', "o## / ##.", "I1 I2 I3 I4 U1 U2 U3 U4"},
    {'J', "o### / ...#", "J1 J2 J3 J4 V1 V2 V3 V4"},
    {'K', "o### / ..#.", "K1 K2 K3 K4 W1 W2 W3 W4"},
    {'L', "o##. / ..##", "L1 L2 L3 L4 X1 X2 X3 X4"},
};

// Thirty-five pictures with letters 0x41 to 0x63 in order. Mirrors are the letter plus 35, for
// example 0x43 + 35 = 0x66 in "C1 C2 f1 f2". Literals such as "\x7f" "1" are split in two because
// a hex escape would otherwise take the following digit into its own value.
const BaseShape kHexominoes[] = {
    {0x41, "#o# / ###", "A1 A2"},
    {0x42, "#o####", "B1 B2"},
    {0x43, "#o.. / .##. / ..##", "C1 C2 f1 f2"},
    {0x44, "#o#. / .###", "D1 D2 g1 g2"},
    {0x45, "#o#.. / ..###", "E1 E2 h1 h2"},
    {0x46, "...# / #o## / #...", "F1 F2 i1 i2"},
    {0x47, "..#. / #o## / .#..", "G1 G2 j1 j2"},
    {0x48, "#o### / ..#..", "H1 H2 H3 H4"},
    {0x49, "#o## / #..#", "I1 I2 I3 I4"},
    {0x4A, "#o## / .##.", "J1 J2 J3 J4"},
    {0x4B, "#... / #o## / #...", "K1 K2 K3 K4"},
    {0x4C, ".#.. / #o## / .#..", "L1 L2 L3 L4"},
    {0x4D, "#o# / ##. / #..", "M1 M2 M3 M4"},
    {0x4E, ".#. / #o# / #.#", "N1 N2 N3 N4"},
    {0x4F, ".#. / #o# / ##.", "O1 O2 O3 O4"},
    {0x50, "#.. / #o# / ##.", "P1 P2 P3 P4 s1 s2 s3 s4"},
    {0x51, "..# / #o# / ##.", "Q1 Q2 Q3 Q4 t1 t2 t3 t4"},
    {0x52, "#.. / #o# / #.#", "R1 R2 R3 R4 u1 u2 u3 u4"},
    {0x53, "#o## / #.#.", "S1 S2 S3 S4 v1 v2 v3 v4"},
    {0x54, "#o#. / #.##", "T1 T2 T3 T4 w1 w2 w3 w4"},
    {0x55, "#o## / ##..", "U1 U2 U3 U4 x1 x2 x3 x4"},
    {0x56, ".#.. / #o## / #...", "V1 V2 V3 V4 y1 y2 y3 y4"},
    {0x57, "..#. / #o## / #...", "W1 W2 W3 W4 z1 z2 z3 z4"},
    {0x58, "#o# / ..# / .##", "X1 X2 X3 X4 {1 {2 {3 {4"},
    {0x59, "#o### / #....", "Y1 Y2 Y3 Y4 |1 |2 |3 |4"},
    {0x5A, "#o### / .#...", "Z1 Z2 Z3 Z4 }1 }2 }3 }4"},
    {0x5B, "#o##. / ...##", "[1 [2 [3 [4 ~1 ~2 ~3 ~4"},
    {0x5C, "#o## / #... / #...", "\\1 \\2 \\3 \\4 \x7f" "1 \x7f" "2 \x7f" "3 \x7f" "4"},
    {0x5D, "#o## / .#.. / .#..", "]1 ]2 ]3 ]4 \x80" "1 \x80" "2 \x80" "3 \x80" "4"},
    {0x5E, "#o#. / ..#. / ..##", "^1 ^2 ^3 ^4 \x81" "1 \x81" "2 \x81" "3 \x81" "4"},
    {0x5F, "#o#. / ..## / ..#.", "_1 _2 _3 _4 \x82" "1 \x82" "2 \x82" "3 \x82" "4"},
    {0x60, "#o#. / ..## / ...#", "`1 `2 `3 `4 \x83" "1 \x83" "2 \x83" "3 \x83" "4"},
    {0x61, "#... / #o#. / ..##", "a1 a2 a3 a4 \x84" "1 \x84" "2 \x84" "3 \x84" "4"},
    {0x62, ".#.. / #o#. / ..##", "b1 b2 b3 b4 \x85" "1 \x85" "2 \x85" "3 \x85" "4"},
    {0x63, "..#. / #o#. / ..##", "c1 c2 c3 c4 \x86" "1 \x86" "2 \x86" "3 \x86" "4"},
};

// With the anchor at row 6, column 10, every cell within the four-row, four-column reach that
// drawnCells checks stays inside the grid. That lets a flat index divide back into true row and
// column offsets.
constexpr int kMidRow = 6, kMidCol = 10;   // an anchor well inside the grid

class DrawManTest : public ::testing::Test {
protected:
    // Every test starts from a reset game with fF at 12, the same value that useSet(12) gives.
    void SetUp() override {
        resetWholeGame();
        fF = 12;
    }
    // The tests pass 12 or 35, the two set sizes they loop over, or 0 for no set.
    void useSet(int set) { fF = static_cast<signed char>(set); }
    // The whole cell space: guard bytes, grid, guard bytes and snapshot.
    static unsigned char* space() { return reinterpret_cast<unsigned char*>(&cells); }
    static void fillSpace(unsigned char byte) { std::memset(&cells, byte, sizeof cells); }
    // Draws `letter` with a marker byte on a space of '.' and reads back the
    // cells that changed, relative to the anchor.
    static CellSet drawnCells(unsigned char letter, int rot) {
        fillSpace('.');
        // The '@' marker is a byte that no drawn piece letter equals, so only the piece's own
        // writes are read back.
        EXPECT_EQ(DrawMan(letter, kMidRow, kMidCol, rot, '@'), 0);
        CellSet out;
        const int anchorFlat = kMidRow * kGridCols + kMidCol;
        for (int i = 0; i < static_cast<int>(sizeof cells); ++i)
            if (space()[i] == '@') {
                // The space begins with kGuardBefore guard bytes, so subtracting that count turns
                // a byte index into a grid index. A marker in the front guard or in the snapshot
                // would land far from the anchor and fail the distance check below.
                const int flat = i - kGuardBefore;
                out.insert({flat / kGridCols - kMidRow, flat % kGridCols - kMidCol});
                // The bound 4 * kGridCols + 4 allows about four rows and four columns of reach
                // from the anchor, enough for every shape in both sets.
                EXPECT_LE(std::abs(flat - anchorFlat), 4 * kGridCols + 4);
            }
        return out;
    }
    // The straight pieces are skipped in Rot 3 and 4 elsewhere, because DrawMan only repeats their
    // first two orientations there.
    static bool isStraight(unsigned char letter) { return letter == 'B' || (fF == 35 && letter == 0x42); }
};

// Each tabled picture, turned Rot - 1 quarter turns, must be exactly the set of cells DrawMan
// changes. For a chiral piece, the mirror letter must draw the picture flipped over its rows and
// then turned.
TEST_F(DrawManTest, EveryLetterAndOrientationCoversTheTabledCells) {
    for (int set : {12, 35}) {
        useSet(set);
        const BaseShape* shapes = set == 12 ? kPentominoes : kHexominoes;
        for (int i = 0; i < set; ++i) {
            const BaseShape& shape = shapes[i];
            const CellSet base = parsePicture(shape.picture);
            // This also guards the tables: a picture with a missing or extra '#' fails here,
            // before any drawing.
            ASSERT_EQ(static_cast<int>(base.size()), pieceSize()) << shape.picture;
            for (int rot = 1; rot <= 4; ++rot) {
                if (isStraight(shape.letter) && rot > 2) continue;  // never requested; see below
                SCOPED_TRACE(testing::Message() << "set " << set << " letter 0x" << std::hex
                                                << int(shape.letter) << std::dec << " Rot " << rot);
                EXPECT_EQ(drawnCells(shape.letter, rot), quarterTurns(base, rot - 1));
                // chiralityString is indexed by piece number. A 'b' there marks a piece whose
                // mirror letter, letter + set, is drawn and checked as well.
                if (chiralityString()[i] == 'b') {
                    const unsigned char mirror = static_cast<unsigned char>(shape.letter + set);
                    EXPECT_EQ(drawnCells(mirror, rot), quarterTurns(flipRows(base), rot - 1));
                }
            }
        }
    }
}

TEST_F(DrawManTest, StraightPiecesRepeatTheirFirstTwoOrientationsInRot3And4) {
    for (auto [set, letter] : {std::pair<int, unsigned char>{12, 'B'}, {35, 0x42}}) {
        useSet(set);
        // Rot 3 and 4 draw the same cells as Rot 1 and 2, which is why the other tests skip them
        // for straights.
        EXPECT_EQ(drawnCells(letter, 3), drawnCells(letter, 1));
        EXPECT_EQ(drawnCells(letter, 4), drawnCells(letter, 2));
    }
}

TEST_F(DrawManTest, TurnOverIdentitiesOfEveryChiralPiece) {
    for (int set : {12, 35}) {
        useSet(set);
        for (int i = 0; i < set; ++i) {
            if (chiralityString()[i] != 'b') continue;
            // 'A' + i equals the table letter of piece i in both sets, since the hexomino letters
            // also start at 0x41.
            const auto letter = static_cast<unsigned char>('A' + i);
            const auto mirror = static_cast<unsigned char>(letter + set);
            for (int k = 1; k <= 4; ++k) {
                SCOPED_TRACE(testing::Message() << "set " << set << " piece " << i + 1 << " Rot " << k);
                const CellSet drawn = drawnCells(letter, k);
                // A quarter turn maps (r, c) to (c, -r), so turning after a row flip equals a
                // column flip after turning. The mirror drawn in Rot k is therefore the piece
                // flipped over rows when k is odd and over columns when k is even. Two turns
                // negate both coordinates, so the mirror in Rot k ± 2 takes the other flip.
                const bool horizontalFirst = k == 1 || k == 3;
                EXPECT_EQ(drawnCells(mirror, k), horizontalFirst ? flipRows(drawn) : flipCols(drawn));
                const int opposite = k <= 2 ? k + 2 : k - 2;
                EXPECT_EQ(drawnCells(mirror, opposite), horizontalFirst ? flipCols(drawn) : flipRows(drawn));
            }
        }
    }
}

// Drawing with the letter must change exactly pieceSize() bytes anywhere in the space, guard and
// snapshot bytes included. Drawing the same shape with '.' must then give back the space byte for
// byte.
TEST_F(DrawManTest, DrawThenEraseRestoresTheGridAndChangesOnlyThePiecesCells) {
    for (int set : {12, 35}) {
        useSet(set);
        // Codes run over the base and mirror slots, from 'A' up to 'A' + 2 * set - 1.
        // isValidLetter drops the mirror slots of pieces that have no mirror.
        for (int code = 0; code < 2 * set; ++code) {
            const auto letter = static_cast<unsigned char>('A' + code);
            if (!isValidLetter(letter)) continue;
            for (int rot = 1; rot <= 4; ++rot) {
                fillSpace('.');
                std::vector<unsigned char> before(space(), space() + sizeof cells);
                ASSERT_EQ(DrawMan(letter, kMidRow, kMidCol, rot, letter), 0);
                const int changed = static_cast<int>(sizeof cells) -
                                    static_cast<int>(std::count(space(), space() + sizeof cells, '.'));
                EXPECT_EQ(changed, pieceSize()) << "letter " << int(letter) << " Rot " << rot;
                ASSERT_EQ(DrawMan(letter, kMidRow, kMidCol, rot, '.'), 0);
                EXPECT_TRUE(std::equal(before.begin(), before.end(), space()));
            }
        }
    }
}

// For the 12 set, the mirrors R, T, U, V, W and X are F, H, I, J, K and L plus 12. For the 35 set,
// the mirror ranges 0x66–0x6A and 0x73–0x86 are the bases 0x43–0x47 and 0x50–0x63 plus 35. All 256
// byte values are checked against these lists.
TEST_F(DrawManTest, ValidLettersAreTheBaseLettersAndTheMirrorsOfChiralPieces) {
    struct Case { int set; std::string valid; };
    std::string hex;
    for (int b = 0x41; b <= 0x63; ++b) hex += static_cast<char>(b);
    for (int b = 0x66; b <= 0x6A; ++b) hex += static_cast<char>(b);
    for (int b = 0x73; b <= 0x86; ++b) hex += static_cast<char>(b);
    for (const Case& c : {Case{12, "ABCDEFGHIJKLRTUVWX"}, Case{35, hex}}) {
        useSet(c.set);
        for (int byte = 0; byte < 256; ++byte)
            EXPECT_EQ(isValidLetter(static_cast<unsigned char>(byte)),
                      c.valid.find(static_cast<char>(byte)) != std::string::npos)
                << "set " << c.set << " byte " << byte;
    }
}

// The two pre-test cells of each set and orientation.
const Cell kPreTest[2][4][2] = {
    {{{0, 1}, {0, 2}}, {{1, 0}, {2, 0}}, {{0, -1}, {0, -2}}, {{-1, 0}, {-2, 0}}},
    {{{0, -1}, {0, 1}}, {{-1, 0}, {1, 0}}, {{0, -1}, {0, 1}}, {{-1, 0}, {1, 0}}},
};

TEST_F(DrawManTest, InvalidLetterWritesTheAnchorAndTheTwoBarCells) {
    struct Case { int set; unsigned char letter; };
    // 0x4D is the first byte past L, and 'S' is G + 12, a piece without a mirror. 0x64, 0x65, 0x6B
    // and 0x72 are the mirror slots of 0x41, 0x42, 0x48 and 0x4F. 0 and 0xFF lie outside every
    // range.
    const Case cases[] = {{12, 0x4D}, {12, 'S'}, {12, 'Y'}, {12, 0}, {12, 0xFF},
                          {35, 0x64}, {35, 0x65}, {35, 0x6B}, {35, 0x72}, {35, 0x87}, {35, 'd' + 35}};
    for (const Case& c : cases) {
        useSet(c.set);
        ASSERT_FALSE(isValidLetter(c.letter));
        for (int rot = 1; rot <= 4; ++rot) {
            // set == 35 picks row 1 of kPreTest, the hexomino bar with one cell on each side of
            // the anchor. Row 0, the pentomino bar, holds two cells on one side that turn with
            // Rot.
            const auto& bar = kPreTest[c.set == 35][rot - 1];
            const CellSet expected = {{0, 0}, bar[0], bar[1]};
            EXPECT_EQ(drawnCells(c.letter, rot), expected) << "set " << c.set << " letter " << int(c.letter);
        }
    }
}

// One non-anchor cell of the shape is occupied at a time. While inAuto is 1, DrawMan must refuse
// only when that cell is one of the two bar cells.
TEST_F(DrawManTest, PreTestRefusesOnlyForAnOccupiedBarCellWhileTheSearchRuns) {
    for (int set : {12, 35}) {
        useSet(set);
        for (int code = 0; code < 2 * set; ++code) {
            const auto letter = static_cast<unsigned char>('A' + code);
            if (!isValidLetter(letter)) continue;
            // 'C' is the same byte as 0x43, so in the hexomino set both 0x43 and its mirror 0x66
            // count as having no bar.
            const bool noBar = letter == 'C' || (set == 35 && letter == 0x66);
            for (int rot = 1; rot <= 4; ++rot) {
                if (isStraight(letter) && rot > 2) continue;
                SCOPED_TRACE(testing::Message() << "set " << set << " letter " << int(letter) << " Rot " << rot);
                const CellSet shape = drawnCells(letter, rot);
                const auto& bar = kPreTest[set == 35][rot - 1];
                for (const Cell& cell : shape) {
                    if (cell == Cell{0, 0}) continue;
                    const bool preTest = !noBar && (cell == bar[0] || cell == bar[1]);
                    fillSpace('.');
                    unsigned char* occupied = findAt(kMidRow + cell.first, kMidCol + cell.second);
                    *occupied = 'Z';
                    inAuto = 1;
                    std::vector<unsigned char> before(space(), space() + sizeof cells);
                    // A refusal returns 1 and leaves every byte as it was. Otherwise the piece is
                    // drawn over the occupied cell.
                    EXPECT_EQ(DrawMan(letter, kMidRow, kMidCol, rot, letter), preTest ? 1 : 0);
                    if (preTest)
                        EXPECT_TRUE(std::equal(before.begin(), before.end(), space()));
                    else
                        EXPECT_EQ(*occupied, letter);
                    // Erasing and the manual game are never refused.
                    EXPECT_EQ(DrawMan(letter, kMidRow, kMidCol, rot, '.'), 0);
                    *occupied = 'Z';
                    inAuto = 0;
                    EXPECT_EQ(DrawMan(letter, kMidRow, kMidCol, rot, letter), 0);
                }
            }
        }
    }
}

TEST_F(DrawManTest, PiecesWithoutABarAreNeverRefused) {
    for (auto [set, letter] : {std::pair<int, unsigned char>{12, 'C'}, {35, 0x43}, {35, 0x66}}) {
        useSet(set);
        for (int rot = 1; rot <= 4; ++rot) {
            // Every byte is occupied, so these pieces can draw during the search only because they
            // have no bar to pre-test.
            fillSpace('Z');
            inAuto = 1;
            EXPECT_EQ(DrawMan(letter, kMidRow, kMidCol, rot, letter), 0);
            EXPECT_EQ(*findAt(kMidRow, kMidCol), letter);
        }
    }
}

// The base "#o####" after one quarter turn reaches from row -1 to row +4 of its anchor, so from
// row 11 it covers rows 10 to 15. Rows 13 to 15 fall past the grid into dummy2 at (row - 13) *
// kGridCols + 19, while the 'L'-filled snapshot LnG must stay whole.
TEST_F(DrawManTest, HexStraightBelowTheLastRowLandsInGuardSpaceNotInTheSnapshot) {
    useSet(35);
    fillSpace('.');
    std::memset(cells.LnG, 'L', sizeof cells.LnG);
    ASSERT_EQ(DrawMan(0x42, 11, 19, 2, 0x42), 0);
    for (int row = 12; row <= 15; ++row) EXPECT_EQ(*findAt(row, 19), 0x42) << "row " << row;
    for (int row = 13; row <= 15; ++row)
        EXPECT_EQ(static_cast<unsigned char>(cells.dummy2[(row - 13) * kGridCols + 19]), 0x42);
    for (int i = 0; i < kGridRows * kGridCols; ++i) ASSERT_EQ((&cells.LnG[0][0])[i], 'L');
}

// Every valid letter in every orientation, anchored on every square of the
// largest board, stays inside the grid and its
// guard bytes; the snapshot grid is never touched.
TEST_F(DrawManTest, NoAnchorOnTheBoardWritesIntoTheSnapshotGrid) {
    for (int set : {12, 35}) {
        useSet(set);
        fillSpace('.');
        std::memset(cells.LnG, 'L', sizeof cells.LnG);
        // Return values are ignored. The codes include invalid letters, which still write their
        // bar cells, so those writes are checked against the snapshot too.
        for (int code = 0; code < 2 * set; ++code)
            for (int rot = 1; rot <= 4; ++rot)
                for (int row = 0; row < 12; ++row)
                    for (int col = 0; col < 20; ++col)
                        DrawMan(static_cast<unsigned char>('A' + code), row, col, rot, 'x');
        for (int i = 0; i < kGridRows * kGridCols; ++i) ASSERT_EQ((&cells.LnG[0][0])[i], 'L') << i;
    }
}

// Row 13 and column 21 are refused while (12, 20) is accepted, and Rot must lie from 1 to 4. Both
// the draw and the '.' erase return 1 and write nothing.
TEST_F(DrawManTest, RefusesAnchorsOffTheGridAndOrientationsOutOfRange) {
    struct Case { int row, col, rot; };
    const Case cases[] = {{-1, 0, 1}, {0, -1, 1}, {13, 0, 1}, {0, 21, 1}, {-30000, 5, 2},
                          {5, 5, 0}, {5, 5, 5}, {5, 5, -3}};
    fillSpace('.');
    std::vector<unsigned char> before(space(), space() + sizeof cells);
    for (const Case& c : cases) {
        EXPECT_EQ(DrawMan('L', c.row, c.col, c.rot, 'L'), 1) << c.row << "," << c.col << " Rot " << c.rot;
        EXPECT_EQ(DrawMan('L', c.row, c.col, c.rot, '.'), 1);
    }
    EXPECT_TRUE(std::equal(before.begin(), before.end(), space()));
    // The last grid cell is still a legal anchor.
    EXPECT_EQ(DrawMan('A', 12, 20, 1, 'A'), 0);
}

TEST_F(DrawManTest, WritesNothingWithoutAPieceSet) {
    fillSpace('.');
    useSet(0);
    // With set value 0, DrawMan returns 0 and every byte stays '.'.
    EXPECT_EQ(DrawMan('A', 5, 5, 1, 'A'), 0);
    EXPECT_EQ(std::count(space(), space() + sizeof cells, '.'), static_cast<long>(sizeof cells));
}

// Follows the orientation steps from a base letter in Rot 1, turning over
// where the piece can.
std::string orientationSequence(unsigned char letter) {
    std::string out;
    int rot = 1;
    // The longest tabled sequence has 8 entries, so a cycle that never ends gets a trailing " ..."
    // after 12 steps. It then fails the comparison instead of hanging.
    for (int step = 0; step < 12; ++step) {
        if (!out.empty()) out += ' ';
        out += static_cast<char>(letter);
        out += static_cast<char>('0' + rot);
        // The recorded letter and Rot change only through nextInSequence, and a false from it ends
        // the sequence.
        if (!nextInSequence(letter, rot, true)) return out;
    }
    return out + " ...";
}

TEST_F(DrawManTest, OrientationSequencesFollowTheTable) {
    for (int set : {12, 35}) {
        useSet(set);
        const BaseShape* shapes = set == 12 ? kPentominoes : kHexominoes;
        for (int i = 0; i < set; ++i)
            EXPECT_EQ(orientationSequence(shapes[i].letter), shapes[i].sequence) << "set " << set << " piece " << i + 1;
    }
}

} // namespace
} // namespace vexlor
