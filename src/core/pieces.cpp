// Piece geometry and DrawMan: the shape tables (built at compile time from
// orientation 1 of each base piece) and the orientation sequences. Owns no
// shared state; DrawMan writes only cells of `find` and its guard space.
#include "core/pieces.h"

#include "core/state.h"

namespace vexlor {

namespace {

struct Offset {
    signed char row, col;
};

// Orientation 1 of every base piece, natural order, anchor included.
constexpr Offset kPentOrientation1[12][5] = {
    {{-1, 1}, {0, 0}, {0, 1}, {0, 2}, {1, 1}},  // A
    {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}},   // B
    {{0, 0}, {0, 1}, {1, 1}, {1, 2}, {2, 2}},   // C
    {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}},   // D
    {{0, 0}, {0, 1}, {0, 2}, {1, 1}, {2, 1}},   // E
    {{-1, 2}, {0, 0}, {0, 1}, {0, 2}, {1, 0}},  // F
    {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 2}},   // G
    {{-1, 0}, {0, 0}, {0, 1}, {0, 2}, {1, 1}},  // H
    {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}},   // I
    {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 3}},   // J
    {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 2}},   // K
    {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {1, 3}},   // L
};

constexpr Offset kHexOrientation1[35][6] = {
    {{0, -1}, {0, 0}, {0, 1}, {1, -1}, {1, 0}, {1, 1}},   // 0x41
    {{0, -1}, {0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}},    // 0x42 straight
    {{0, -1}, {0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}},    // 0x43 (no bar)
    {{0, -1}, {0, 0}, {0, 1}, {1, 0}, {1, 1}, {1, 2}},    // 0x44
    {{0, -1}, {0, 0}, {0, 1}, {1, 1}, {1, 2}, {1, 3}},    // 0x45
    {{-1, 2}, {0, -1}, {0, 0}, {0, 1}, {0, 2}, {1, -1}},  // 0x46
    {{-1, 1}, {0, -1}, {0, 0}, {0, 1}, {0, 2}, {1, 0}},   // 0x47
    {{0, -1}, {0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 1}},    // 0x48
    {{0, -1}, {0, 0}, {0, 1}, {0, 2}, {1, -1}, {1, 2}},   // 0x49
    {{0, -1}, {0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}},    // 0x4A
    {{-1, -1}, {0, -1}, {0, 0}, {0, 1}, {0, 2}, {1, -1}}, // 0x4B
    {{-1, 0}, {0, -1}, {0, 0}, {0, 1}, {0, 2}, {1, 0}},   // 0x4C
    {{0, -1}, {0, 0}, {0, 1}, {1, -1}, {1, 0}, {2, -1}},  // 0x4D
    {{-1, 0}, {0, -1}, {0, 0}, {0, 1}, {1, -1}, {1, 1}},  // 0x4E
    {{-1, 0}, {0, -1}, {0, 0}, {0, 1}, {1, -1}, {1, 0}},  // 0x4F
    {{-1, -1}, {0, -1}, {0, 0}, {0, 1}, {1, -1}, {1, 0}}, // 0x50
    {{-1, 1}, {0, -1}, {0, 0}, {0, 1}, {1, -1}, {1, 0}},  // 0x51
    {{-1, -1}, {0, -1}, {0, 0}, {0, 1}, {1, -1}, {1, 1}}, // 0x52
    {{0, -1}, {0, 0}, {0, 1}, {0, 2}, {1, -1}, {1, 1}},   // 0x53
    {{0, -1}, {0, 0}, {0, 1}, {1, -1}, {1, 1}, {1, 2}},   // 0x54
    {{0, -1}, {0, 0}, {0, 1}, {0, 2}, {1, -1}, {1, 0}},   // 0x55
    {{-1, 0}, {0, -1}, {0, 0}, {0, 1}, {0, 2}, {1, -1}},  // 0x56
    {{-1, 1}, {0, -1}, {0, 0}, {0, 1}, {0, 2}, {1, -1}},  // 0x57
    {{0, -1}, {0, 0}, {0, 1}, {1, 1}, {2, 0}, {2, 1}},    // 0x58
    {{0, -1}, {0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, -1}},   // 0x59
    {{0, -1}, {0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}},    // 0x5A
    {{0, -1}, {0, 0}, {0, 1}, {0, 2}, {1, 2}, {1, 3}},    // 0x5B
    {{0, -1}, {0, 0}, {0, 1}, {0, 2}, {1, -1}, {2, -1}},  // 0x5C
    {{0, -1}, {0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}},    // 0x5D
    {{0, -1}, {0, 0}, {0, 1}, {1, 1}, {2, 1}, {2, 2}},    // 0x5E
    {{0, -1}, {0, 0}, {0, 1}, {1, 1}, {1, 2}, {2, 1}},    // 0x5F
    {{0, -1}, {0, 0}, {0, 1}, {1, 1}, {1, 2}, {2, 2}},    // 0x60
    {{-1, -1}, {0, -1}, {0, 0}, {0, 1}, {1, 1}, {1, 2}},  // 0x61
    {{-1, 0}, {0, -1}, {0, 0}, {0, 1}, {1, 1}, {1, 2}},   // 0x62
    {{-1, 1}, {0, -1}, {0, 0}, {0, 1}, {1, 1}, {1, 2}},   // 0x63
};

// The two bar cells besides the anchor, orientation 1, by set.
constexpr Offset kPentBar[2] = {{0, 1}, {0, 2}};
constexpr Offset kHexBar[2] = {{0, -1}, {0, 1}};

constexpr int kPentCodes = 24;  // 'A'..'X': base and mirror letters
constexpr int kHexCodes = 70;   // 0x41..0x86

struct ShapeTables {
    PieceShape pent[kPentCodes][4];
    PieceShape hex[kHexCodes][4];
    PieceShape invalidPent[4];   // anchor and bar only
    PieceShape invalidHex[4];
};

// A quarter turn clockwise on the screen, applied `turns` times.
constexpr Offset turn(Offset o, int turns) {
    for (int i = 0; i < turns; ++i) o = Offset{o.col, static_cast<signed char>(-o.row)};
    return o;
}

constexpr bool sameOffset(Offset a, Offset b) { return a.row == b.row && a.col == b.col; }

constexpr void addCell(PieceShape& shape, Offset o) {
    shape.row[shape.count] = o.row;
    shape.col[shape.count] = o.col;
    shape.flat[shape.count] = static_cast<int16_t>(o.row * kGridCols + o.col);
    ++shape.count;
}

// Orientation `rot` (1..4) of an orientation-1 cell list, the anchor first,
// then the two bar cells when the shape has its bar, then the rest.
constexpr PieceShape buildShape(const Offset* cells, int size, const Offset* bar, int rot, bool mirrored) {
    PieceShape shape{};
    Offset oriented[6]{};
    for (int i = 0; i < size; ++i) {
        Offset o = cells[i];
        if (mirrored) o.row = static_cast<signed char>(-o.row);
        oriented[i] = turn(o, rot - 1);
    }
    const Offset barA = turn(bar[0], rot - 1);
    const Offset barB = turn(bar[1], rot - 1);
    bool hasA = false, hasB = false;
    for (int i = 0; i < size; ++i) {
        hasA = hasA || sameOffset(oriented[i], barA);
        hasB = hasB || sameOffset(oriented[i], barB);
    }
    shape.hasBar = hasA && hasB;
    addCell(shape, Offset{0, 0});
    if (shape.hasBar) {
        addCell(shape, barA);
        addCell(shape, barB);
    }
    for (int i = 0; i < size; ++i) {
        const Offset o = oriented[i];
        if (sameOffset(o, Offset{0, 0})) continue;
        if (shape.hasBar && (sameOffset(o, barA) || sameOffset(o, barB))) continue;
        addCell(shape, o);
    }
    return shape;
}

constexpr PieceShape barOnly(const Offset* bar, int rot) {
    const Offset anchor[1] = {{0, 0}};
    PieceShape shape = buildShape(anchor, 1, bar, rot, false);
    shape.hasBar = true;
    addCell(shape, turn(bar[0], rot - 1));
    addCell(shape, turn(bar[1], rot - 1));
    return shape;
}

// The shapes of every letter of one set in orientation rot: the base letters,
// then the mirror letters, where a piece with one form only (its fresh-board
// state 'a') gets the bar shape of an invalid letter.
template <int kBases, int kCells>
constexpr void buildSet(PieceShape (*shapes)[4], const Offset (&orientation1)[kBases][kCells], const char* chirality,
                        const Offset* bar, int rot, const PieceShape& invalid) {
    for (int code = 0; code < 2 * kBases; ++code) {
        const int base = code < kBases ? code : code - kBases;
        const bool mirror = code >= kBases;
        shapes[code][rot - 1] =
            (mirror && chirality[base] != 'b') ? invalid : buildShape(orientation1[base], kCells, bar, rot, mirror);
    }
}

constexpr ShapeTables buildTables() {
    ShapeTables t{};
    static_assert(kPentCodes == 2 * 12 && kHexCodes == 2 * 35, "a base and a mirror letter per piece");
    for (int rot = 1; rot <= 4; ++rot) {
        t.invalidPent[rot - 1] = barOnly(kPentBar, rot);
        t.invalidHex[rot - 1] = barOnly(kHexBar, rot);
        buildSet(t.pent, kPentOrientation1, kChiralityPent, kPentBar, rot, t.invalidPent[rot - 1]);
        buildSet(t.hex, kHexOrientation1, kChiralityHex, kHexBar, rot, t.invalidHex[rot - 1]);
    }
    // No caller asks for the straight pieces in Rot 3 or 4. Drawn as derived,
    // Rot 4 would reach four rows above the anchor, past the guard bytes in
    // front of the grid, so these two orientations repeat Rot 1 and Rot 2.
    t.pent[1][2] = t.pent[1][0];
    t.pent[1][3] = t.pent[1][1];
    t.hex[1][2] = t.hex[1][0];
    t.hex[1][3] = t.hex[1][1];
    return t;
}

constexpr ShapeTables kShapes = buildTables();

// Every anchor DrawMan accepts keeps every cell inside `cells`.
constexpr bool reachFitsCellSpace() {
    int lowest = 0, highest = 0;
    for (int rot = 0; rot < 4; ++rot) {
        for (const auto& letter : kShapes.pent)
            for (int i = 0; i < letter[rot].count; ++i) {
                lowest = letter[rot].flat[i] < lowest ? letter[rot].flat[i] : lowest;
                highest = letter[rot].flat[i] > highest ? letter[rot].flat[i] : highest;
            }
        for (const auto& letter : kShapes.hex)
            for (int i = 0; i < letter[rot].count; ++i) {
                lowest = letter[rot].flat[i] < lowest ? letter[rot].flat[i] : lowest;
                highest = letter[rot].flat[i] > highest ? letter[rot].flat[i] : highest;
            }
    }
    const int lastAnchor = (kGridRows - 1) * kGridCols + (kGridCols - 1);
    const int cellSpaceEnd = static_cast<int>(sizeof(CellSpace)) - kGuardBefore;
    return lowest >= -kGuardBefore && lastAnchor + highest < cellSpaceEnd;
}
static_assert(reachFitsCellSpace(), "a shape reaches outside the cell space");

bool isHexSet() { return fF == 35; }

} // namespace

const PieceShape& pieceShape(unsigned char letter, int rot) {
    const int code = letter - 'A';
    const int turnIndex = (rot - 1) & 3;
    if (isHexSet())
        return (code >= 0 && code < kHexCodes) ? kShapes.hex[code][turnIndex] : kShapes.invalidHex[turnIndex];
    return (code >= 0 && code < kPentCodes) ? kShapes.pent[code][turnIndex] : kShapes.invalidPent[turnIndex];
}

int DrawMan(unsigned char Man, int Rf, int Cf, int Rotn, unsigned char d) {
    if (fF != 12 && fF != 35) return 0;
    // Callers always anchor on a board square. An anchor off the grid or an
    // orientation outside 1..4 can only come from a damaged file or a bug;
    // it is refused, so no write ever leaves the cell space.
    if (static_cast<unsigned>(Rf) >= static_cast<unsigned>(kGridRows) ||
        static_cast<unsigned>(Cf) >= static_cast<unsigned>(kGridCols) ||
        static_cast<unsigned>(Rotn - 1) > 3u)
        return 1;
    const PieceShape& shape = pieceShape(Man, Rotn);
    unsigned char* anchor = findAt(Rf * kGridCols + Cf);
    if (inAuto == 1 && d != kEmpty && shape.hasBar &&
        (anchor[shape.flat[1]] != kEmpty || anchor[shape.flat[2]] != kEmpty))
        return 1;
    for (int i = 0; i < shape.count; ++i) anchor[shape.flat[i]] = d;
    return 0;
}

bool isValidLetter(unsigned char letter) {
    if (fF != 12 && fF != 35) return false;
    const int code = letter - 'A';
    const int base = code < fF ? code : code - fF;
    if (code < 0 || base >= fF) return false;
    return code < fF || chiralityString()[base] == 'b';
}

int rotationCount(unsigned char letter) {
    if (isHexSet()) return (letter >= 0x41 && letter <= 0x47) || (letter >= 0x66 && letter <= 0x6A) ? 2 : 4;
    if (letter == 'A') return 1;
    return letter == 'B' || letter == 'F' || letter == 'R' ? 2 : 4;
}

namespace {
// A base letter whose piece has a mirror form: its sequence turns over.
bool turnsOverAtEnd(unsigned char letter) {
    return isValidLetter(letter) && !isMirrorLetter(letter) && chiralityString()[letter - 'A'] == 'b';
}
} // namespace

bool isLastBaseRotation(unsigned char letter, int rot) {
    return turnsOverAtEnd(letter) && rot == rotationCount(letter);
}

bool isLastOfSequence(unsigned char letter, int rot) {
    if (rot == 4) return true;
    return !turnsOverAtEnd(letter) && rot == rotationCount(letter);
}

bool nextInSequence(unsigned char& letter, int& rot, bool turnsOver) {
    if (turnsOver && !isMirrorLetter(letter) && isLastBaseRotation(letter, rot)) {
        letter = static_cast<unsigned char>(letter + fF);
        rot = 1;
        return true;
    }
    if (isLastOfSequence(letter, rot)) return false;
    ++rot;
    return true;
}

} // namespace vexlor
