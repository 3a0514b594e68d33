// The key bars. One table of keys serves both: the page's touch bar shows
// every key the game takes, grouped in pages (tabs) beside the keys always
// shown; the window's strip below the 640 x 480 screen shows the keys a
// mouse player would otherwise reach for (ESC, ENTER, the answers, the
// function keys, the digits, the spins, the arrows). A key sends the codes
// the keyboard sends for it. The strip's layout, hit-testing and drawing
// are in strip pixels (x 0 to 639 as on the screen, y from the strip's top)
// and need no window; the SDL backend places the strip and feeds it clicks.
#pragma once

#include <cstdint>

namespace vexlor {
namespace platform {

constexpr int kKeyBarHeight = 48;  // strip height in screen pixels; its width is the screen's

// The touch bar's pages; Always: shown on every page.
enum class KeyGroup { Always, Play, Move, Solve, Browse, Games, More };
constexpr int kKeyGroupCount = 7;
// A page's name as its tab shows it ("" for Always).
const char* keyGroupName(KeyGroup group);

struct KeyBarKey {
    const char* label;       // as the window draws it, in the screen's font (code-page-437 arrows)
    const char* touchLabel;  // as the page shows it (UTF-8)
    const char* scriptName;  // the key script's name for the key; SHIFT for the shift key
    unsigned char bytes[2];  // the DOS codes the keyboard sends for it (none for SHIFT)
    int byteCount;
    unsigned char shifted;   // with SHIFT held before it: the shifted character (0: as without)
    KeyGroup group;
    int stripPlace;          // its place on the window's strip, -1 when not there
};

// Every key of the touch bar, in its order (by page).
int touchKeyCount();
const KeyBarKey& touchKey(int index);
// The touch bar's table as JSON, for the page: {"groups":[names],
// "keys":[{"label","name","bytes":[..],"shifted":n,"group":n}, ...]}.
const char* touchKeysJson();

struct KeyBarRect {
    int x, y, width, height;
};

// The window strip's keys, in the strip's order.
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
