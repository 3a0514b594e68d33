// The two palettes, the colour table access and the palette editor.
#pragma once

namespace vexlor {

void Setpal(signed char pal, signed char red, signed char green, signed char blue);
void Getpal(signed char pal, signed char* red, signed char* green, signed char* blue);
void loadStartPalettes();   // start-up: registers 13-15, both palettes, palUsed 1
void togglePalette();       // the L key (main loop and solutions mode)
void Tinter();
void resetTinterState();    // fw back to 1

} // namespace vexlor
