// The two palettes, the colour-table access and the colour flicker.
#pragma once

namespace vexlor {

void Setpal(signed char pal, signed char red, signed char green, signed char blue);
void Getpal(signed char pal, signed char* red, signed char* green, signed char* blue);
void loadStartPalettes();   // start-up: registers 13-15, both palettes, palUsed 1
void togglePalette();       // the L key (main loop and solutions mode)
// Changes a random colour 1-12 to a random value once a display frame until
// a key waits, then puts the palette in use back.
void flickerUntilKey();

} // namespace vexlor
