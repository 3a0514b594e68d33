// Clearing a strip of the screen and going back to whole-screen drawing, the
// two viewport steps every drawing routine repeats.
#pragma once

#include "screen/layout.h"

namespace vexlor {

// Clears the strip (edges included) and leaves the viewport on it, so that
// text drawn next is placed relative to its corner.
inline void clearStrip(int left, int top, int right, int bottom) {
    setviewport(left, top, right, bottom, 0);
    clearviewport();
}

// The viewport back on the whole screen.
inline void wholeScreen() { setviewport(0, 0, kScreenRight, kScreenBottom, 0); }

// Clears the strip and goes back to the whole screen.
inline void clearArea(int left, int top, int right, int bottom) {
    clearStrip(left, top, right, bottom);
    wholeScreen();
}

} // namespace vexlor
