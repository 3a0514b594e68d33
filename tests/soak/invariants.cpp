// Checks of the game-state invariants: placement list, piece states, pieces
// drawn where the list says, the board frame and the guard bytes no drawing
// reaches. Owns nothing but the markers it writes into those guard bytes.
#include "screen/designer.h"
#include "shell/mainloop.h"
#include "soak/invariants.h"

#include <algorithm>
#include <iterator>
#include <cstdio>
#include <string>
#include <vector>

#include "core/boards.h"
#include "core/dump.h"
#include "core/pieces.h"
#include "core/state.h"
#include "platform/session.h"
#include "screen/render.h"
#include "solver/fit.h"

namespace vexlor::soak {

namespace {

constexpr unsigned char kGuardMarker = 0xA5;
constexpr int kFirstFlat = -kGuardBefore;
constexpr int kLastFlat = kGridRows * kGridCols + kGuardAfter - 1;   // the last byte of dummy2
constexpr int kLastBoardAnchor = 11 * kGridCols + 19;                // row 11, column 19

struct Reach {
    int lowest = 0, highest = 0;   // flat offsets from the anchor
};

// How far any shape of either set (invalid letters included) reaches from its anchor.
const Reach& drawingReach() {
    static const Reach reach = [] {
        Reach r;
        const signed char savedSet = fF;
        for (signed char set : {static_cast<signed char>(12), static_cast<signed char>(35)}) {
            fF = set;
            for (int code = 0; code <= 2 * set; ++code) {
                for (int rot = 1; rot <= 4; ++rot) {
                    const PieceShape& shape = pieceShape(static_cast<unsigned char>('A' + code), rot);
                    for (int i = 0; i < shape.count; ++i) {
                        r.lowest = std::min<int>(r.lowest, shape.flat[i]);
                        r.highest = std::max<int>(r.highest, shape.flat[i]);
                    }
                }
            }
        }
        fF = savedSet;
        return r;
    }();
    return reach;
}

template <typename Visit>
void forEachUnreachableGuardByte(Visit visit) {
    const Reach& reach = drawingReach();
    for (int flat = kFirstFlat; flat < reach.lowest; ++flat) visit(flat);
    for (int flat = kLastBoardAnchor + reach.highest + 1; flat <= kLastFlat; ++flat) visit(flat);
}

std::string cellName(int flat) {
    const int row = flat >= 0 ? flat / kGridCols : -((-flat + kGridCols - 1) / kGridCols);
    const int col = flat - row * kGridCols;
    return "(" + std::to_string(row) + "," + std::to_string(col) + ")";
}

std::string letterName(unsigned char letter) {
    char text[16];
    if (letter >= 0x21 && letter <= 0x7E) std::snprintf(text, sizeof text, "'%c'", letter);
    else std::snprintf(text, sizeof text, "0x%02X", letter);
    return text;
}

// A piece as drawn: letter, orientation, anchor.
struct Drawn {
    unsigned char letter;
    int rot, row, col;
};

bool covers(const Drawn& piece, int flat) {
    const PieceShape& shape = pieceShape(piece.letter, piece.rot);
    const int anchor = piece.row * kGridCols + piece.col;
    for (int i = 0; i < shape.count; ++i)
        if (anchor + shape.flat[i] == flat) return true;
    return false;
}

// True when one of `pieces` is drawn with `value` over cell `flat`.
bool coveredWith(const std::vector<Drawn>& pieces, int flat, unsigned char value) {
    for (const Drawn& piece : pieces)
        if (piece.letter == value && covers(piece, flat)) return true;
    return false;
}

// The soundness test as the game makes it, leaving gF and dotTot as they were.
bool soundWithoutSideEffects() {
    const signed char savedSignal = gF;
    const int16_t savedDots = dotTot;
    const bool sound = boardIsSound();
    gF = savedSignal;
    dotTot = savedDots;
    return sound;
}

} // namespace

void startOnEmptySixByTen() {
    resetWholeGame();
    applyBoard(*boardByName("6X10"));
    Holes(1);
}

void markUnreachableGuardBytes() {
    forEachUnreachableGuardByte([](int flat) { *findAt(flat) = kGuardMarker; });
}

std::string describeGameState() {
    std::string text;
    if (std::FILE* memory = std::tmpfile()) {
        writeStateDump(memory);
        std::rewind(memory);
        char buffer[512];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, memory)) > 0) text.append(buffer, got);
        std::fclose(memory);
    }
    text += "progCt: " + std::to_string(progCt) + "  prevMan: " + letterName(prevMan) + "\n";
    return text;
}

std::string checkGameState() {
    std::string broken;
    forEachUnreachableGuardByte([&](int flat) {
        if (broken.empty() && *findAt(flat) != kGuardMarker)
            broken = "guard byte at " + cellName(flat) + " was written (" + letterName(*findAt(flat)) + ")";
    });
    if (!broken.empty()) return broken;

    // Settings that every command keeps in range.
    if (fF != 12 && fF != 35) return "fF is " + std::to_string(fF);
    const BoardSpec* board = currentBoard();
    if (board == nullptr || board->cm != cm || board->fF != fF)
        return "board " + std::to_string(rm) + "x" + std::to_string(cm) + " with fF " + std::to_string(fF) + " is no board of the table";
    if (zF < 0 || zF > 6) return "zF is " + std::to_string(zF);
    if (hF < 0 || hF > 2) return "hF is " + std::to_string(hF);
    if (showF < -1 || showF > 1) return "showF is " + std::to_string(showF);
    if (inAuto != 0 && inAuto != 1) return "inAuto is " + std::to_string(inAuto);
    if (bdColor < 0x40 || bdColor > 'O') return "bdColor is " + std::to_string(bdColor);
    if (sSize < 2 || sSize > brdMax) return "sSize " + std::to_string(sSize) + " outside 2.." + std::to_string(brdMax);

    // The placement list: whole entries, valid letters, each piece once, anchored on the board.
    if (progCt < 0 || progCt % 3 != 0 || progCt > 3 * fF) return "progCt is " + std::to_string(progCt);
    int entryOfPiece[35];
    std::fill(std::begin(entryOfPiece), std::end(entryOfPiece), -1);
    for (int e = 0; e < progCt; e += 3) {
        const unsigned char letter = progA[e];
        const std::string where = "entry " + std::to_string(e / 3) + " (" + letterName(letter) + ")";
        if (!isValidLetter(letter)) return where + ": not a piece letter";
        const int piece = baseLetter(letter) - 'A';
        if (entryOfPiece[piece] >= 0) return where + ": the piece is listed twice";
        entryOfPiece[piece] = e;
        if (progA[e + 1] < 1 || progA[e + 1] > 4) return where + ": Rot " + std::to_string(progA[e + 1]);
        const unsigned char position = progA[e + 2];
        if (position < 1 || positionRow(position) >= rm || positionCol(position) >= cm)
            return where + ": anchor " + std::to_string(position) + " is off the board";
    }

    // The entry that may lag behind the active piece until recordActivePiece writes it.
    int lagging = -1;
    if (repick == 1) {
        const long at = prog_P - progA;
        if (at >= 0 && at + 3 <= progCt && at % 3 == 0) lagging = static_cast<int>(at);
    } else if (slideF == 1 && progCt >= 3) {
        lagging = progCt - 3;
    }

    // Piece states against the list.
    for (int i = 0; i < fF; ++i)
        if (nxManA[i] == '\0') return "nxManA ends after " + std::to_string(i) + " codes";
    if (nxManA[static_cast<int>(fF)] != '\0') return "nxManA has more than fF codes";
    const char* chirality = chiralityString();
    for (int i = 0; i < fF; ++i) {
        const char state = nxManA[i];
        const std::string where = "piece " + letterName(static_cast<unsigned char>('A' + i)) + " state '" + state + "'";
        const int e = entryOfPiece[i];
        if (e >= 0) {
            const bool rightState = chirality[i] == 'a' ? state == 'u' : (state == 'v' || state == 'w');
            if (!rightState) return where + " but listed";
            if (e != lagging && isMirrorLetter(progA[e]) != (state == 'w'))
                return where + " but listed as " + letterName(progA[e]);
        } else {
            if (state == 'z' && zF != 1) return where + " outside a dealt Yarvlings turn";
            if (state != chirality[i] && state != 'z') return where + " but not listed";
        }
    }

    // The pieces as they should stand: every entry but a lagging one, and
    // the active piece wherever it was last drawn.
    std::vector<Drawn> pieces;
    for (int e = 0; e < progCt; e += 3) {
        if (e == lagging) continue;
        pieces.push_back({progA[e], progA[e + 1], positionRow(progA[e + 2]), positionCol(progA[e + 2])});
    }
    const bool activeDrawn = lagging >= 0 && isValidLetter(Man);
    if (activeDrawn) pieces.push_back({Man, Rot, Rf, Cf});

    // Board squares hold '.', a hole, or a letter of a piece that covers them.
    const int holesFrom = holeRangeStart(), holesTo = holeRangeStart() + holeRangeCount();
    auto isHole = [&](int row, int col) {
        for (int entry = holesFrom; entry < holesTo; ++entry)
            if (holeRow(entry) == row && holeCol(entry) == col) return true;
        return false;
    };
    int dots = 0;
    for (int row = 0; row < rm; ++row) {
        for (int col = 0; col < cm; ++col) {
            const unsigned char value = find[row][col];
            const int flat = row * kGridCols + col;
            if (value == kEmpty) {
                ++dots;
                continue;
            }
            if (value == kHole) {
                if (!isHole(row, col)) return "'+' on board square " + cellName(flat) + ", which is no hole";
                continue;
            }
            if (!isValidLetter(value)) return "board square " + cellName(flat) + " holds " + letterName(value);
            const int piece = baseLetter(value) - 'A';
            const bool active = activeDrawn && baseLetter(Man) == baseLetter(value);
            if (entryOfPiece[piece] < 0 && !active)
                return "board square " + cellName(flat) + " holds " + letterName(value) + ", which is not on the list";
        }
    }

    // Once the board is sound, every piece stands whole where it should, and nothing else does.
    const bool sound = soundWithoutSideEffects();
    if (sound) {
        if (dots % pieceSize() != 0) return "the board is sound with " + std::to_string(dots) + " empty squares";
        for (const Drawn& piece : pieces) {
            const PieceShape& shape = pieceShape(piece.letter, piece.rot);
            const int anchor = piece.row * kGridCols + piece.col;
            for (int i = 0; i < shape.count; ++i) {
                const unsigned char value = *findAt(anchor + shape.flat[i]);
                if (value != piece.letter)
                    return "piece " + letterName(piece.letter) + " at " + cellName(anchor) + " Rot " +
                           std::to_string(piece.rot) + " is not drawn at " + cellName(anchor + shape.flat[i]) +
                           " (holds " + letterName(value) + ") on a sound board";
            }
        }
        for (int row = 0; row < rm; ++row) {
            for (int col = 0; col < cm; ++col) {
                const unsigned char value = find[row][col];
                if (value != kEmpty && value != kHole && !coveredWith(pieces, row * kGridCols + col, value))
                    return "stale " + letterName(value) + " at " + cellName(row * kGridCols + col) + " on a sound board";
            }
        }
    }

    // The frame: between re-stamps a frame cell may hold any piece letter
    // (a rejected trial or a piece hanging over it), but never a '.': every
    // command that erases a piece re-stamps the frame.
    std::vector<std::pair<int, unsigned char>> frame;
    for (int row = 0; row < rm; ++row) {
        if (cm != 20) frame.push_back({row * kGridCols + 20, kHole});
        frame.push_back({row * kGridCols + cm, kRowEnd});
    }
    for (int flat = -(kGridCols + 1); flat < 0; ++flat) frame.push_back({flat, kHole});
    for (int i = 0; i < cm + 2; ++i) frame.push_back({kGridRows * kGridCols + i, kHole});
    for (int col = 0; col < cm; ++col) frame.push_back({rm * kGridCols + col, kHole});
    for (int entry = holesFrom; entry < holesTo; ++entry)
        frame.push_back({holeRow(entry) * kGridCols + holeCol(entry), kHole});
    for (const auto& [flat, expected] : frame) {
        const unsigned char value = *findAt(flat);
        if (value == expected) continue;
        if (isValidLetter(value)) continue;
        return "frame cell " + cellName(flat) + " holds " + letterName(value) + ", not " + letterName(expected);
    }

    // A re-stamp puts the whole frame back and changes no other board square.
    const CellSpace before = cells;
    Holes(0);
    std::string restamp;
    for (const auto& [flat, expected] : frame)
        if (restamp.empty() && *findAt(flat) != expected)
            restamp = "the re-stamp left " + letterName(*findAt(flat)) + " in frame cell " + cellName(flat);
    for (int row = 0; row < rm && restamp.empty(); ++row)
        for (int col = 0; col < cm; ++col)
            if (find[row][col] != before.find[row][col] && !isHole(row, col))
                restamp = "the re-stamp changed board square " + cellName(row * kGridCols + col);
    cells = before;
    if (!restamp.empty()) return restamp;

    for (int col = 0; col < cm; ++col)
        if (LnG[rm][col] != kHole) return "LnG bottom border at column " + std::to_string(col) + " holds " + letterName(LnG[rm][col]);
    return {};
}

} // namespace vexlor::soak
