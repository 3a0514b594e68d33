// Board and rack drawing.
#pragma once

namespace vexlor {

// Draws the board from `find` (each cell as cellLook says), and first the
// search counters while the search runs (not in the screen saver) and the
// Yarvlings turn mark; in Jostrel notes the active piece's owner in jtp1.
// Steps the glow counters.
void Show();
// Draws the rack (the current bank of twelve pieces, hatched by state) and
// its key legend, borrowing the top-left corner of the grid, which it puts
// back byte for byte.
void ShowMen();
// Blanks the board's square at its current size (sSize, rm, cm), before a
// new board or a change of size is drawn.
void clearBoardDrawing();

// Owner of each piece letter in Jostrel (pn while it was being placed),
// indexed by letter - 'A'. Never cleared.
extern int jtp1[24];
void resetRenderState();   // glow counters back to 4 and 7, jtp1 cleared

// How Show paints one board cell holding byte b: fill pattern (index into
// ufilpat) and colour. Reads the same state Show does; changes nothing.
struct CellLook {
    int pattern;
    int colour;
};
CellLook cellLook(unsigned char b);
// How a cell holding piece letter b is painted without the game's
// highlights (glow, active piece, hint, Jostrel owner): the piece's colour,
// hatched when turned over (overd 1), the hexomino banks' patterns. The
// solutions mode paints its pictures with it.
CellLook pieceLook(unsigned char b);

} // namespace vexlor
