// Board and rack drawing.
#pragma once

namespace vexlor {

void Show();
void ShowMen();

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

} // namespace vexlor
