// Piece geometry: the cells of every pentomino and hexomino in every
// orientation, the orientation sequences, and DrawMan, the one operation that
// writes a piece into the grid.
#pragma once

#include <cstdint>

namespace vexlor {

// Writes byte d into every cell of letter `Man` in orientation `Rotn` with
// its anchor at (Rf, Cf). Returns 1 when refused by the bar pre-test (only
// while inAuto is 1 and d is not '.'), else 0. An invalid letter writes the
// anchor and the two bar cells only. An anchor outside grid rows 0-12 or
// columns 0-20, or an orientation outside 1-4, is refused (1, nothing
// written): only a damaged file or a bug can ask for one.
int DrawMan(unsigned char Man, int Rf, int Cf, int Rotn, unsigned char d);

// The keys of the twelve rack places, in order: place i takes piece 'A' + i
// (of the rack shown, with the hexominoes). The keypad's '/' is a second key
// for the last place.
constexpr char kPieceKeys[] = "1234567890-=";
constexpr char kLastPieceSecondKey = '/';

// True when `letter` names a piece of the current set (base or mirror letter).
bool isValidLetter(unsigned char letter);

// Orientation sequence steps (the order in which placement and search try
// the positions of a piece):
// - turn-over point: a chiral piece in base form at its last base rotation
//   (Rot 4; Rot 2 for pentomino F and hexominoes 0x43 to 0x47) goes on as
//   its mirror letter in Rot 1;
// - last entry: the sequence is exhausted after this letter and orientation.
bool isLastBaseRotation(unsigned char letter, int rot);
bool isLastOfSequence(unsigned char letter, int rot);
// Moves (letter, rot) on to the next step of that order: the next rotation,
// or at the turn-over point, when `turnsOver` (a chiral piece the search may
// turn over), Rot 1 of the mirror letter. False when the sequence ends here.
bool nextInSequence(unsigned char& letter, int& rot, bool turnsOver);

// The cells DrawMan writes for one letter and orientation, read-only. The
// anchor comes first; when hasBar, cells 1 and 2 are the pre-test cells.
// flat[i] is the cell's flat offset from the anchor (row * 21 + column).
struct PieceShape {
    int16_t flat[6];
    signed char row[6], col[6];
    int8_t count;        // 5 or 6; 3 for an invalid letter
    bool hasBar;
};
// Shape of `letter` in the current set (fF) and orientation rot (1..4; other
// values wrap). Letters naming no piece give the three-cell bar shape.
const PieceShape& pieceShape(unsigned char letter, int rot);

} // namespace vexlor
