// The palette editor (the P key).
#pragma once

namespace vexlor {

// Runs the editor until ESC: the arrows and keys change the red, green and
// blue behind colours 0-12 of the palette on screen; ESC keeps them.
void Tinter();
void resetTinterState();    // fw back to 1

} // namespace vexlor
