// The placement list `progA` and the active piece: writing the active piece
// back into its entry, taking the last entry up again, and the canonical
// order in which a solution is stored.
#pragma once

namespace vexlor {

// Writes prevMan, Rot and the anchor into the active piece's list entry:
// the re-selected entry (prog_P) while repick is 1, else the last entry
// when slideF is 1. Does nothing when neither applies or the entry lies
// outside the list in use.
void recordActivePiece();

// Makes the last list entry the active piece (Man, Rot, Rf, Cf); does
// nothing on an empty list.
void recallLastPlaced();

// Puts a full list into canonical order: entries sorted by base letter, a
// turned-over piece (state 'w') keeping its mirror letter, and makes the
// last entry the active piece. Only for a full set (fF 12 or 35).
void Abc();

} // namespace vexlor
