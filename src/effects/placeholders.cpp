// Temporary placeholders so the program links while this room is being built.
// Delete each definition as the real one lands; delete the file when empty.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "effects/palette.h"
#include "effects/screenfx.h"

namespace vexlor {

void Setpal(signed char pal, signed char red, signed char green, signed char blue) {}
void Getpal(signed char pal, signed char* red, signed char* green, signed char* blue) {}
void loadStartPalettes() {}
void togglePalette() {}
void Tinter() {}
void resetTinterState() {}
void HiBi() {}
void Fade() {}
void SSave() {}

} // namespace vexlor
