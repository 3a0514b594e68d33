// The two palettes: colour-table access, the start-up load, the L toggle and the colour flicker. Owns palBor, palJt and palUsed.
#include "screen/palette.h"

#include "core/state.h"
#include "platform/keys.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/timer.h"

namespace vexlor {

namespace {
// Colours 13-15 (the texts) are the same in both palettes.
constexpr int kTextColourValues[3] = {46, 22, 44};
}

// The index is a byte on the colour table's port: a negative signed char
// names an entry from 128 up, never a write outside the table.
void Setpal(signed char pal, signed char red, signed char green, signed char blue) {
    setDacEntry(static_cast<unsigned char>(pal), red & 63, green & 63, blue & 63);
}

void Getpal(signed char pal, signed char* red, signed char* green, signed char* blue) {
    int r = 0, g = 0, b = 0;
    getDacEntry(static_cast<unsigned char>(pal), &r, &g, &b);
    *red = static_cast<signed char>(r);
    *green = static_cast<signed char>(g);
    *blue = static_cast<signed char>(b);
}

void loadStartPalettes() {
    for (int i = 0; i < 3; ++i) setpalette(13 + i, kTextColourValues[i]);
    for (int p = 0; p < 2; ++p) {
        for (int c = 0; c < 13; ++c) setpalette(c, pal12[p][c]);
        getpalette(p == 0 ? &palBor : &palJt);
    }
    palUsed = 1;
}

void togglePalette() {
    palTog = static_cast<int16_t>(-palTog);
    if (palTog == 1) {
        setallpalette(&palBor);
        palUsed = 0;
    } else {
        setallpalette(&palJt);
        palUsed = 1;
    }
}

void flickerUntilKey() {
    // One colour change per display frame, so waiting here costs no CPU.
    while (!keyWaiting()) {
        int value = rnd() % 63 + 1;
        int entry = rnd() % 12 + 1;
        setpalette(entry, value);
        delay(16);
    }
    setallpalette(palUsed != 0 ? &palJt : &palBor);
}

} // namespace vexlor
