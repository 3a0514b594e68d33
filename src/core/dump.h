// The state dump of the headless runner (--dump, DUMP:) and of tests.
//
// One "name: value" line per variable, in this order:
//   board: 6X10            the board's name (rows X columns)
//   grid:                  then rm lines: columns 0 to cm-1 of each board row
//   list: A:1:0:0 ...      placement list, letter:Rot:row:col in list order
//   nxManA: ...  Man: ...  Rot, Rf, Cf, repick, slideF, zF, inAuto, showF,
//   got: a b c d           dotTot, moves, sSize, bdColor, overd, glow, music,
//   palUsed, hF, round, pn,
//   gmTot: x y             the two totals (%g)
//   name: "Ann" "Bob"      both names, quoted
//   message: TEXT          the text last shown on the message line
// Letters (list, Man) are characters with the pentominoes and two hex digits
// with the hexominoes; Man '.' (no piece) stays '.'. bdColor is its character.
// A byte outside printable ASCII in any text is written as {HH}.
#pragma once

#include <cstdio>

namespace vexlor {

void writeStateDump(std::FILE* out);

} // namespace vexlor
