// Manual piece handling: taking, sliding, spinning, turning over, removing.
#pragma once

namespace vexlor {

// Selects piece Man (a rack key's letter; the bank added on hexominoes): a
// placed piece is picked up again, a free one goes to its first place (in
// the puzzle its first fit in the search's orientation order, in a derived
// game the middle of the board) and is listed. Refusals (wrong mode, a dealt-away piece, Jostrel's placed
// pieces) keep the piece that was active.
void Manual();
// Removes placed piece Man from the board and the list (Shift or Ctrl with
// its key); refused in Jostrel and between Yarvlings turns.
void Zap();
// Lifts the active piece off the board ('.' over its cells) before a move;
// stops a running search first. Does nothing between derived-game turns.
void Erase();
// Draws the active piece again after a move: the move counter, the piece
// kept on the board (with a bump sound at an edge), the other placed
// pieces redrawn under it, the holes re-stamped. Between derived-game turns
// it only answers (and in a Yarvlings scoring it ends the turn: Yarv).
void DrawProg();

void slidePiece(int dRow, int dCol);   // arrow keys
void spinPiece(int step);              // +1 D, -1 S
void turnPiece(bool timber);           // F (twist) or G (timber)
void removeLastPiece();                // X and Backspace, after their guards
void searchHandedBack();               // after every return of Auto to the keys

} // namespace vexlor
