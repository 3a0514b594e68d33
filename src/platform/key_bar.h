// The window's key bar: a strip below the 640 x 480 screen with the keys a
// mouse player would otherwise reach for (ESC, ENTER, the answers, the
// function keys, the digits, the spins, the arrows). A click on a key sends
// the codes the keyboard sends for it. Layout, hit-testing and drawing are
// in strip pixels (x 0 to 639 as on the screen, y from the strip's top) and
// need no window; the SDL backend places the strip and feeds it clicks.
#pragma once

#include <cstdint>

namespace vexlor {
namespace platform {

constexpr int kKeyBarHeight = 48;  // strip height in screen pixels; its width is the screen's

struct KeyBarKey {
    const char* label;       // as drawn, in the screen's font (code-page-437 arrows)
    const char* scriptName;  // the key script's name for the key
    unsigned char bytes[2];  // the DOS codes the keyboard sends for it
    int byteCount;
};

struct KeyBarRect {
    int x, y, width, height;
};

// The keys, in the order the browser page's bar lists them.
int keyBarKeyCount();
// Key `index` (0 to keyBarKeyCount() - 1).
const KeyBarKey& keyBarKey(int index);
// Where key `index` is drawn in the strip; every point inside it hits it.
KeyBarRect keyBarKeyRect(int index);
// The key under strip point (x, y), or -1 on a gap or outside the strip.
int keyBarKeyAt(int x, int y);

// Draws the strip as 24-bit RGB rows (kScreenWidth x kKeyBarHeight pixels,
// 3 bytes each) into `rgb`, key `litKey` lit as pressed (-1: none).
void drawKeyBar(int litKey, uint8_t* rgb);

} // namespace platform
} // namespace vexlor
