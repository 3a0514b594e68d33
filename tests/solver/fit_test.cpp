// The fit test: the design's cases for Validfy, OLapChk, Islands and
// Progress, the soundness test, and Validfy against a plain reading of its
// algorithm on random boards (its quick ways must give the same trials,
// verdicts and grid).
#include <cstring>
#include <random>

#include "solver_fixture.h"

namespace vexlor {
namespace {

class FitTest : public SolverTest {
protected:
    // A fresh board `board` and piece `man` at `rot`, ready for a first Validfy.
    static void aim(char board, int automatic, unsigned char man, int rot) {
        newBoard(board);
        inAuto = static_cast<int16_t>(automatic);
        Man = man;
        Rot = static_cast<int16_t>(rot);
        pastlast = 0;
    }
};

TEST_F(FitTest, PlusShapeFirstFitDependsOnTheIslandTest) {
    for (int automatic : {0, 1}) {
        SCOPED_TRACE(automatic);
        aim('6', automatic, 'A', 1);
        ASSERT_EQ(Validfy(0, -1), 0);
        // At (1, 0) the corner (0, 0) would be enclosed alone.
        EXPECT_EQ(Rf, 1);
        EXPECT_EQ(Cf, automatic ? 1 : 0);
        EXPECT_EQ(dotTot, 55);
        EXPECT_EQ(pastlast, 0);
    }
}

TEST_F(FitTest, NextFitAfterAnAcceptedOneMovesOnInReadingOrder) {
    aim('6', 1, 'B', 2);
    ASSERT_EQ(Validfy(0, -1), 0);
    EXPECT_EQ(Rf * 100 + Cf, 0);
    for (int expectedCol : {1, 2}) {
        const int row = Rf, col = Cf;
        DrawMan(Man, row, col, Rot, kEmpty);
        pastlast = 0;
        ASSERT_EQ(Validfy(row, col), 0);
        EXPECT_EQ(Rf, 0);
        EXPECT_EQ(Cf, expectedCol);
    }
}

TEST_F(FitTest, RejectedTrialsRestoreTheBoardAreaButNotTheBorderRowBelow) {
    aim('3', 1, 'B', 2);
    const std::vector<std::string> before = grid();
    EXPECT_EQ(Validfy(0, -1), 1);
    EXPECT_EQ(grid(), before);
    for (int c = 0; c < cm; ++c) EXPECT_EQ(*findAt(3, c), 'B') << c;
    EXPECT_EQ(*findAt(0, 20), kRowEnd);
    EXPECT_EQ(pastlast, 1);
}

TEST_F(FitTest, HexominoFirstFitOnTheHoledBoard) {
    aim('9', 1, 0x41, 1);
    ASSERT_EQ(Validfy(0, -1), 0);
    EXPECT_EQ(Rf, 1);
    EXPECT_EQ(Cf, 1);
    EXPECT_EQ(dotTot, 204);
}

TEST_F(FitTest, EndOfBoardShortcutReturnsAtOnce) {
    aim('6', 1, 'D', 2);
    const uint64_t trialsBefore = fitTestCount;
    EXPECT_EQ(Validfy(rm - 2, -1), 1);
    EXPECT_EQ(fitTestCount, trialsBefore);
    EXPECT_EQ(Rf, rm - 2);
    EXPECT_EQ(Cf, 0);
}

// A row-end marker lost to an erased piece ('.') or covered by one (a
// letter) let the scan run on past column cm: on the holed boards, whose
// first rows are mostly holes, most first fits were then anchored there,
// off the board.
TEST_F(FitTest, TheScanEndsEachRowAtColumnCmWhateverItHolds) {
    for (char board : {'8', '9'}) {
        for (unsigned char marker : {kEmpty, static_cast<unsigned char>('C')}) {
            for (int automatic : {0, 1}) {
                newBoard(board);
                int fits = 0;
                for (int code = 0; code < 2 * fF; ++code) {
                    for (int rot = 1; rot <= 4; ++rot) {
                        SCOPED_TRACE(::testing::Message() << "board " << board << " marker " << marker << " inAuto "
                                                          << automatic << " letter " << code << " Rot " << rot);
                        Holes(1);
                        for (int r = 0; r < rm; ++r) find[r][cm] = marker;
                        inAuto = static_cast<int16_t>(automatic);
                        Man = static_cast<unsigned char>('A' + code);
                        Rot = static_cast<int16_t>(rot);
                        pastlast = 0;
                        gF = kSignalNone;
                        if (Validfy(0, -1) != 0) continue;
                        ++fits;
                        EXPECT_GE(Rf, 0);
                        EXPECT_LT(Rf, rm);
                        EXPECT_GE(Cf, 0);
                        EXPECT_LT(Cf, cm);
                    }
                }
                EXPECT_GT(fits, 0);
            }
        }
    }
}

TEST_F(FitTest, QuietOverlapCountLeavesOverlappingPiecesDrawn) {
    newBoard('6');
    DrawMan('B', 0, 0, 1, 'B');
    DrawMan('D', 0, 2, 1, 'D');
    gF = kSignalQuiet;
    EXPECT_EQ(OLapChk(), 3);
    EXPECT_EQ(dotTot, 53);
    EXPECT_EQ(gF, kSignalNone);
    EXPECT_EQ(gridRow(0), "BBDDD.....");
    EXPECT_EQ(gridRow(1), "....D.....");
}

TEST_F(FitTest, OverlapCountRestoresTheSnapshotUnlessQuiet) {
    newBoard('6');
    TransferA(find, LnG);
    DrawMan('B', 0, 0, 1, 'B');
    DrawMan('D', 0, 2, 1, 'D');
    gF = kSignalNone;
    EXPECT_EQ(OLapChk(), 3);
    EXPECT_EQ(gridRow(0), "..........");
}

TEST_F(FitTest, ProgressStoresThePositionCode) {
    newBoard('9');
    Rot = 3;
    Rf = 11;
    Cf = 19;
    Progress(0x50);
    ASSERT_EQ(progCt, 3);
    EXPECT_EQ(progA[0], 0x50);
    EXPECT_EQ(progA[1], 3);
    EXPECT_EQ(progA[2], 251);
    EXPECT_EQ(positionRow(progA[2]), 11);
    EXPECT_EQ(positionCol(progA[2]), 19);
}

TEST_F(FitTest, ProgressNeverWritesPastTheList) {
    newBoard('6');
    progCt = 108;
    const unsigned char after = progA[107];
    Progress('A');
    EXPECT_EQ(progCt, 108);
    EXPECT_EQ(progA[107], after);
}

TEST_F(FitTest, SoundnessTestCatchesOverlapsAndStackedPieces) {
    newBoard('6');
    placeByHand('B', 1, 0, 0);
    EXPECT_TRUE(boardIsSound());
    // Drawn over another piece: the count is off.
    placeByHand('D', 1, 0, 2);
    EXPECT_FALSE(boardIsSound());
    newBoard('6');
    placeByHand('B', 1, 0, 0);
    // A second piece exactly on top: the count is fine, the list is not.
    Rot = 1;
    Rf = 0;
    Cf = 0;
    Progress('B');
    EXPECT_FALSE(boardIsSound());
    EXPECT_EQ(gF, kSignalNone);
}

// Regions that need many pending seeds at once: a comb of one-square columns
// hanging from a full row, each tooth a region of its own height. The fill
// must count each exactly whatever the stack holds.
TEST_F(FitTest, IslandFillCountsFragmentedBoardsExactly) {
    newBoard('9');
    fF = 35;
    for (int r = 1; r < rm; ++r)
        for (int c = 0; c < cm; ++c) *findAt(r, c) = (c % 2 == 1 && r > 1) ? 'Z' : kEmpty;
    // Row 1 joins every tooth: one region of 20 + 10 * 10 = 120 squares.
    TransferA(find, LnG);
    inAuto = 1;
    Man = 0x41;
    Rot = 1;
    Rf = 0;
    Cf = 0;
    EXPECT_EQ(Islands(), 0);  // 120 is a multiple of 6
    EXPECT_EQ(islCt, 120);
    // Cut off the first tooth: the region met first is row 1 from column 1
    // with nine teeth, 19 + 90 squares.
    *findAt(1, 0) = 'Z';
    TransferA(find, LnG);
    EXPECT_EQ(Islands(), 1);
    EXPECT_EQ(islCt, 109);
    EXPECT_EQ(gridRow(5), ".Z.Z.Z.Z.Z.Z.Z.Z.Z.Z");
}

// ---------------------------------------------------------------------------
// The algorithm read plainly: draw, count the whole board, undo from the
// snapshot, fill every region. Only board squares are filled, as in the game.
namespace plain {

uint64_t trials = 0;

void copyArea(unsigned char (*from)[21], unsigned char (*to)[21]) {
    for (int r = 0; r < rm; ++r) std::memcpy(to[r], from[r], static_cast<size_t>(cm) + 1);
}

int overlapCount() {
    int dots = 0;
    for (int r = 0; r < rm; ++r)
        for (int c = 0; c < cm; ++c) dots += find[r][c] == kEmpty;
    dotTot = static_cast<int16_t>(dots);
    const int remainder = dots % pieceSize();
    if (remainder != 0 && gF != kSignalQuiet) copyArea(LnG, find);
    gF = kSignalNone;
    return remainder;
}

int fill(int r, int c) {
    if (r < 0 || r >= rm || c < 0 || c >= cm || find[r][c] != kEmpty) return 0;
    find[r][c] = kFillMark;
    return 1 + fill(r + 1, c) + fill(r - 1, c) + fill(r, c + 1) + fill(r, c - 1);
}

int islands() {
    if (inAuto == 0) return 0;
    for (int r = 0; r < rm; ++r)
        for (int c = 0; c < cm; ++c)
            if (find[r][c] == kEmpty && fill(r, c) % pieceSize() != 0) {
                copyArea(LnG, find);
                return 1;
            }
    copyArea(LnG, find);
    DrawMan(Man, Rf, Cf, Rot, Man);
    return 0;
}

int validfy(int R, int C) {
    Rf = static_cast<int16_t>(R);
    Cf = static_cast<int16_t>(C);
    if (pastlast == 0) copyArea(find, LnG);
    pastlast = 1;
    const bool pent = fF != 35;
    const bool mirror = isMirrorLetter(Man);
    if (pent && Rf < 2 && Rot == 4) ++Rf;
    if (Rf == 0 && Rot == 3 && !mirror) Rf = 1;
    if (Rf == 0 && Rot == 1 && mirror) Rf = 1;
    for (;;) {
        if (++Cf == cm) {
            ++Rf;
            Cf = 0;
        }
        if (pent && Rot == 2 && Rf == rm - 2) return 1;
        if (pent && Rf == rm - 1 && Rot != 4 && Man != 'B' && ((!mirror && Rot == 1) || (mirror && Rot == 3)))
            return 1;
        if (Rf >= rm) return 1;
        // The next '.' or '-' of the row; its end is column cm whatever that holds.
        while (Cf < cm && find[Rf][Cf] != kEmpty && find[Rf][Cf] != kRowEnd) ++Cf;
        if (Cf >= cm || find[Rf][Cf] == kRowEnd) {
            ++Rf;
            Cf = -1;
            continue;
        }
        ++trials;
        if (DrawMan(Man, Rf, Cf, Rot, Man) != 0) continue;
        if (overlapCount() != 0) continue;
        if (islands() != 0) continue;
        break;
    }
    pastlast = 0;
    return 0;
}

} // namespace plain

struct Outcome {
    int result;
    CellSpace space;
    int16_t rf, cf, dots, lastFlag;
    signed char signal;
    uint64_t trials;
};

Outcome capture(int result, uint64_t trials) {
    return Outcome{result, cells, Rf, Cf, dotTot, pastlast, gF, trials};
}

void restore(const Outcome& state) {
    cells = state.space;
    Rf = state.rf;
    Cf = state.cf;
    dotTot = state.dots;
    pastlast = state.lastFlag;
    gF = state.signal;
}

// A random position: pieces put down where they lie on empty squares, and
// now and then a frame or board the quick ways must recognise as unusual.
void randomPosition(std::mt19937& random) {
    applyBoard(kBoards[random() % kBoardCount]);
    Holes(1);
    const int size = pieceSize();
    const int pieces = static_cast<int>(random() % (fF / 2 + 1));
    for (int attempt = 0, placed = 0; attempt < 400 && placed < pieces; ++attempt) {
        const unsigned char letter = static_cast<unsigned char>('A' + random() % (2 * fF));
        if (!isValidLetter(letter) || nxManA[baseLetter(letter) - 'A'] > 'b') continue;
        const int rot = 1 + static_cast<int>(random() % 4), row = static_cast<int>(random() % rm),
                  col = static_cast<int>(random() % cm);
        const PieceShape& shape = pieceShape(letter, rot);
        bool free = true;
        for (int i = 0; i < shape.count; ++i) {
            const int r = row + shape.row[i], c = col + shape.col[i];
            free = free && r >= 0 && r < rm && c >= 0 && c < cm && *findAt(r, c) == kEmpty;
        }
        if (!free || shape.count != size) continue;
        DrawMan(letter, row, col, rot, letter);
        nxManA[baseLetter(letter) - 'A'] = 'z';
        ++placed;
    }
    switch (random() % 12) {
    case 0: *findAt(-21 + static_cast<int>(random() % 21)) = kEmpty; break;           // the row above
    case 1: *findAt(static_cast<int>(random() % (rm - 1)), 20) = kEmpty; break;         // left of a row
    case 2: *findAt(rm, static_cast<int>(random() % cm)) = kEmpty; break;               // the row below
    case 3: *findAt(static_cast<int>(random() % rm), static_cast<int>(random() % cm)) = kHole; break;
    case 4: *findAt(static_cast<int>(random() % rm), static_cast<int>(random() % cm)) = kRowEnd; break;
    case 5: *findAt(static_cast<int>(random() % rm), cm) = kEmpty; break;               // a lost marker
    case 6: *findAt(static_cast<int>(random() % rm), cm) = 'C'; break;                  // a covered one
    default: break;
    }
}

TEST_F(FitTest, SameTrialsVerdictsAndGridAsThePlainAlgorithm) {
    std::mt19937 random(20240611);
    int fits = 0, misses = 0;
    for (int round = 0; round < 1500; ++round) {
        randomPosition(random);
        inAuto = static_cast<int16_t>(random() % 4 == 0 ? 0 : 1);
        Man = static_cast<unsigned char>('A' + random() % (2 * fF + 1));
        Rot = static_cast<int16_t>(1 + random() % 4);
        int startRow = 0, startCol = -1;
        if (random() % 2) {
            startRow = static_cast<int>(random() % rm);
            startCol = static_cast<int>(random() % (cm + 1)) - 1;
        }
        pastlast = 0;
        gF = kSignalNone;
        for (int step = 0; step < 4; ++step) {
            SCOPED_TRACE(::testing::Message() << "round " << round << " step " << step << " board " << rm << "x" << cm
                                              << " letter " << static_cast<int>(Man) << " Rot " << Rot << " from ("
                                              << startRow << ", " << startCol << ") inAuto " << inAuto);
            const Outcome before = capture(0, 0);
            const uint64_t trialsBefore = fitTestCount;
            const int quickResult = Validfy(startRow, startCol);
            const Outcome quick = capture(quickResult, fitTestCount - trialsBefore);
            restore(before);
            plain::trials = 0;
            const int plainResult = plain::validfy(startRow, startCol);
            const Outcome expected = capture(plainResult, plain::trials);
            ASSERT_EQ(quick.result, expected.result);
            ASSERT_EQ(quick.rf, expected.rf);
            ASSERT_EQ(quick.cf, expected.cf);
            ASSERT_EQ(quick.dots, expected.dots);
            ASSERT_EQ(quick.lastFlag, expected.lastFlag);
            ASSERT_EQ(quick.signal, expected.signal);
            ASSERT_EQ(quick.trials, expected.trials);
            ASSERT_EQ(std::memcmp(&quick.space, &expected.space, sizeof(CellSpace)), 0);
            restore(quick);
            if (quickResult == 0) {
                ++fits;
                // Take it off and look for the next fit, as the search does.
                startRow = Rf;
                startCol = Cf;
                DrawMan(Man, Rf, Cf, Rot, kEmpty);
                pastlast = 0;
            } else {
                ++misses;
                Rot = static_cast<int16_t>(Rot % 4 + 1);  // the snapshot stays
                startRow = 0;
                startCol = -1;
            }
        }
    }
    EXPECT_GT(fits, 500);
    EXPECT_GT(misses, 500);
}

} // namespace
} // namespace vexlor
