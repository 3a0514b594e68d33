// Yarvlings: six dealt pieces, scored by how many survive the search.
#pragma once

namespace vexlor {

// A turn begins (zF 1): six random pieces are dealt away (state 'z'), the
// board at its largest zoom, the rack redrawn.
void YarvIn();
// The scoring search is about to start (zF 3): the dealt-away pieces come
// back with their free states, and yarvCt counts the six placed pieces.
void YarvGo();
// The turn's end: scores the pieces that survived the search (none when
// the search was interrupted or the two-piece rule ended it), says so,
// moves the turn on (pn, round) and leaves zF at 2.
void Yarv();
// Draws the two contestants' score lines on the title line.
void YarvInfo();

// The two score lines as YarvInfo draws them now ("name  Total t  PYA a"),
// each averaged over the turns that contestant has finished.
void composeYarvScoreLines(char (&lines)[2][64]);

} // namespace vexlor
