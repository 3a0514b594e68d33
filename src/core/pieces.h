// Piece geometry: the cells of every pentomino and hexomino in every
// orientation, the orientation sequences, and DrawMan, the one operation that
// writes a piece into the grid.
#pragma once

namespace vexlor {

// Writes byte d into every cell of letter `Man` in orientation `Rotn` with
// its anchor at (Rf, Cf). Returns 1 when refused by the bar pre-test (only
// while inAuto is 1 and d is not '.'), else 0. An invalid letter writes the
// anchor and the two bar cells only.
int DrawMan(unsigned char Man, int Rf, int Cf, int Rotn, unsigned char d);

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

} // namespace vexlor
