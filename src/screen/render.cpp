// Board and rack drawing (Show, ShowMen); owns the glow counters h1/h2 and the Jostrel owner table jtp1.
#include "screen/render.h"

#include <cstdio>
#include <cstring>

#include "core/pieces.h"
#include "core/state.h"
#include "platform/screen.h"
#include "core/grid.h"
#include "screen/layout.h"
#include "screen/viewport.h"

namespace vexlor {

int jtp1[24];

namespace {

// The glow patterns of the first and second placed pieces, stepped before
// each painting through their cycles (so first 5 and 8).
int h1 = kPatternFirstGlow - 1;
int h2 = kPatternSecondGlow - 1;

// Jostrel's owner of a letter; letters outside the table belong to nobody.
bool ownedByPlayerTwo(int letter) {
    int index = letter - 'A';
    return index >= 0 && index < 24 && jtp1[index] == 1;
}

// Hexomino letters: A to L, M to X and Y to c, a rack bank each; a
// turned-over hexomino is drawn with its letter + 35.
constexpr int kHexominoMirror = 35;
constexpr int kLastHexomino = 'c';

void fillWith(int pattern, int colour) { setfillpattern(ufilpat[pattern], colour); }

} // namespace

void resetRenderState() {
    h1 = kPatternFirstGlow - 1;
    h2 = kPatternSecondGlow - 1;
    std::memset(jtp1, 0, sizeof jtp1);
}

CellLook pieceLook(unsigned char b) {
    const bool hatched = overd == 1 && isMirrorLetter(b);
    int d = b;
    if (overd != 1 && d > kLastHexomino) d -= kHexominoMirror;
    const int colour = pieceColour(static_cast<unsigned char>(d));
    if (hatched) {
        if (d >= 'P' + kHexominoMirror && d <= 'X' + kHexominoMirror) return {kPatternMiddleBankHatched, colour};
        if (d >= 'Y' + kHexominoMirror) return {kPatternLastBankHatched, colour};
        return {kPatternHatched, colour};
    }
    if (fF == 35 && d >= 'M' && d <= 'X') return {kPatternMiddleBank, colour};
    if (d >= 'Y' && d <= kLastHexomino) return {kPatternLastBank, colour};
    return {kPatternSolid, colour};
}

CellLook cellLook(unsigned char b) {
    if (b == kEmpty) return {kPatternDots, bdColor - 0x40};
    if (b == kHole) return {kPatternSolid, 0};

    int d = b;
    if (overd != 1 && d > kLastHexomino) d -= kHexominoMirror;
    const int colour = pieceColour(static_cast<unsigned char>(d));

    if (glow == 1 && inAuto == 1 && progCt < 34) {
        if (d == progA[0]) return {h1, colour};
        if (d == progA[3]) return {h2, colour};
    }
    if (d == Man && repick == 1 && slideF == 0) return {kPatternWoven, colour};
    if (d == gF || d - fF == gF) return {kPatternNamedPiece, colour};   // the piece the signal names
    if (inJostrel() && ownedByPlayerTwo(d)) return {kPatternDiamonds, colour};
    return pieceLook(b);
}

void Show() {
    char text[40];

    if (inAuto == 1 && ssave == 0) {
        setcolor(14);
        clearStrip(kCountersLeft, kBottomLineTop, kCountersRight, kBottomLineBottom);
        std::snprintf(text, sizeof text, "%-5ld  %-4ld   %-3ld", static_cast<long>(got[0]),
                      static_cast<long>(got[1]), static_cast<long>(got[2]));
        outtextxy(0, 1, text);
    }

    if (zF == 1 || zF == 3 || gF == kSignalStandingCount) {
        setcolor(14);
        const int left = kPlayerColumn * pn;
        clearStrip(left, kTitleLineTop, left + kTurnMarkWidth, kTitleLineBottom);
        if (inAuto == 1 || gF == kSignalStandingCount) {
            std::snprintf(text, sizeof text, "%d", yarvCt / 3);
        } else {
            text[0] = 2;   // smiley: whose turn it is
            text[1] = '\0';
        }
        outtextxy(1, 1, text);
    }

    if (zF == 4 && Man >= 'A') {
        int index = Man - 'A';
        if (index < 24) jtp1[index] = pn;
    }

    if (++h1 == kPatternFirstGlow + kGlowPatterns) h1 = kPatternFirstGlow;
    if (++h2 == kPatternSecondGlow + kGlowPatterns) h2 = kPatternSecondGlow;

    const int s = sSize;
    setviewport(boardLeft(s, cm), boardTop(s, rm), kBoardAreaRight, kBoardAreaBottom, 0);
    for (int r = 0; r < rm; ++r) {
        for (int c = 0; c < cm; ++c) {
            CellLook look = cellLook(find[r][c]);
            fillWith(look.pattern, look.colour);
            bar(c * s, r * s, c * s + s, r * s + s);
        }
    }
}

// Rows of the rack picture's anchor: pieces that reach two rows below their
// anchor start in row 0, the rest in row 1.
static int rackAnchorRow(unsigned char letter) {
    if (fF == 35) {
        return (letter == 'C' || letter == 'M' || letter == 'X' || (letter >= 0x5C && letter <= 0x60)) ? 0 : 1;
    }
    return (letter == 'C' || letter == 'D' || letter == 'E') ? 0 : 1;
}

void clearBoardDrawing() {
    clearArea(boardLeft(sSize, cm), boardTop(sSize, rm), boardRightEdge(sSize, cm), boardBottomEdge(sSize, rm));
}

void ShowMen() {
    // The rack is drawn by stamping each piece into the top-left corner of
    // the grid. Keep the whole corner, frame cells beyond the row ends
    // included: find[0][20] and find[1][20] are the left neighbours of rows
    // 1 and 2, and a resumed search's island fill must find them as they were.
    constexpr int kScratch = 2 * kGridCols + 7;
    unsigned char saved[kScratch];
    std::memcpy(saved, findAt(0), kScratch);

    TransferA(find, LnG);

    setcolor(14);
    clearStrip(0, kBottomLineTop, kScreenRight, kBottomLineBottom);
    if (inAuto != 1) {
        outtextxy(0, 1, " 1      2      3      4      5      6     7      8      9      0      -     =/");
    }

    std::memset(findAt(0), kEmpty, kScratch);

    const bool hexominoes = fF == 35;
    const int bank = (hF >= 0 && hF <= 2) ? hF : 0;
    const unsigned char first = hexominoes ? static_cast<unsigned char>('A' + 12 * bank) : 'A';
    const int column = hexominoes ? 1 : 0;

    for (int i = 0; i < 12; ++i) {
        unsigned char letter = static_cast<unsigned char>(first + i);
        if (hexominoes && bank == 2 && i == 11) letter = kEmpty;   // the third rack holds eleven
        const int row = rackAnchorRow(letter);
        const int stateIndex = hexominoes ? 12 * bank + i : i;
        const char state = nxManA[stateIndex];

        setviewport(kRackPitch * i + kRackLeft, kRackTop, kScreenRight, kScreenBottom, 0);
        DrawMan(letter, row, column, 1, letter);
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 5; ++c) {
                if (find[r][c] == kEmpty) {
                    fillWith(kPatternSolid, 0);
                } else {
                    int pattern = state == kPieceDealtAway ? kPatternChecks : state > kPieceFreeChiral ? kPatternWoven : kPatternSolid;
                    fillWith(pattern, pieceColour(letter));
                }
                bar(kRackSquare * c, kRackSquare * r, kRackSquare * c + kRackSquare, kRackSquare * r + kRackSquare);
            }
        }
        DrawMan(letter, row, column, 1, kEmpty);
    }

    TransferA(LnG, find);
    std::memcpy(findAt(0), saved, kScratch);
}

} // namespace vexlor
