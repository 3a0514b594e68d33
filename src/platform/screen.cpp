// Screen service: the 640 x 480 framebuffer of colour numbers, viewport,
// text, fills, the 16 palette registers and the 256-entry colour table.
// Owns all of that screen state.
#include "platform/screen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/backend.h"
#include "platform/font.h"

namespace vexlor {

namespace {

// The palette register values resetScreen loads. Each value indexes the DAC, whose first 64
// entries resetScreen fills with egaColour.
constexpr signed char kPowerOnRegisters[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

// Indexed [y][x]. Every writer masks with 15, so each byte stays a colour number 0-15, and
// screenToRgb relies on that to index its 16-entry table.
uint8_t framebuffer[kScreenHeight][kScreenWidth];
// Values 0-63 once stored, because setpalette and setallpalette mask with 63.
signed char paletteRegisters[16];
// Red, green and blue, each a 6-bit value 0-63.
uint8_t dac[256][3];

// Absolute screen coordinates, edges included. It only offsets drawing and never clips it.
struct Viewport {
    int left, top, right, bottom;
} viewport = {0, 0, kScreenWidth - 1, kScreenHeight - 1};

int textColor = 15;
int textSize = 1;
int fillColor = 15;
bool fillSolid = true;
// One byte for each pattern row, most significant bit leftmost.
uint8_t fillPattern[8];

// The standard EGA colour of value v: each channel 2/3 for its primary bit
// (0 blue, 1 green, 2 red) plus 1/3 for its secondary bit (3, 4, 5).
void egaColour(int value, uint8_t rgb[3]) {
    // Value 12 (binary 001100) gives red 42 (bit 2 set, bit 5 clear), green 0 (bits 1 and 4 clear)
    // and blue 21 (bit 0 clear, bit 3 set). No channel exceeds 42 + 21 = 63.
    for (int channel = 0; channel < 3; ++channel) {
        int primaryBit = 2 - channel;  // rgb order: red is bit 2, blue bit 0
        int primary = (value >> primaryBit) & 1;
        int secondary = (value >> (primaryBit + 3)) & 1;
        rgb[channel] = static_cast<uint8_t>(42 * primary + 21 * secondary);
    }
}

// Off-screen points are dropped one by one, which keeps text inside the framebuffer whatever
// viewport offset or position it is given.
inline void plot(int x, int y, int colour) {
    if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return;
    framebuffer[y][x] = static_cast<uint8_t>(colour & 15);
}

void fillRect(int left, int top, int right, int bottom, bool solid, int colour, const uint8_t* pattern) {
    // Corners may come in either order. After clamping, a rectangle wholly off the screen draws
    // nothing and returns before marking the screen changed.
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, kScreenWidth - 1);
    bottom = std::min(bottom, kScreenHeight - 1);
    if (left > right || top > bottom) return;
    for (int y = top; y <= bottom; ++y) {
        uint8_t* row = framebuffer[y];
        if (solid) {
            std::memset(row + left, colour & 15, static_cast<size_t>(right - left + 1));
            continue;
        }
        // Patterns are aligned to the screen, so neighbouring bars join seamlessly.
        uint8_t bits = pattern[y & 7];
        for (int x = left; x <= right; ++x)
            row[x] = ((bits >> (7 - (x & 7))) & 1) ? static_cast<uint8_t>(colour & 15) : 0;
    }
    platform::markScreenChanged();
}

} // namespace

namespace platform {
namespace {
// Starts true, so the first present shows the screen even before anything is drawn.
bool changedSincePresent = true;
}
void markScreenChanged() { changedSincePresent = true; }
bool screenChanged() { return changedSincePresent; }
void markScreenPresented() { changedSincePresent = false; }
} // namespace platform

int initgraph(char* error, int errorSize) {
    // The message is emptied first, so a backend that succeeds without writing to it leaves it
    // empty.
    if (error != nullptr && errorSize > 0) error[0] = '\0';
    return platform::backend().openScreen(error, errorSize);
}

void closegraph() { platform::backend().closeScreen(); }

// Only stored. clearviewport uses it as absolute corners, and bar and outtextxy add its left and
// top to their coordinates.
void setviewport(int left, int top, int right, int bottom, int /*clip: never clips*/) {
    viewport = {left, top, right, bottom};
}

void clearviewport() {
    fillRect(viewport.left, viewport.top, viewport.right, viewport.bottom, true, 0, nullptr);
}

void setcolor(int color) { textColor = color & 15; }
int getcolor() { return textColor; }

// Any size of 2 or more draws at 2; anything smaller, including 0 and negatives, draws at 1.
void settextstyle(int /*font*/, int /*direction*/, int size) { textSize = size >= 2 ? 2 : 1; }

void outtextxy(int x, int y, const char* text) {
    if (text == nullptr) return;
    int left = viewport.left + x;
    int top = viewport.top + y;
    // Each character advances 8 pixels at size 1 and 16 at size 2, even when glyph returns null
    // and nothing is drawn for it.
    for (const char* p = text; *p != '\0'; ++p, left += 8 * textSize) {
        const uint8_t* rows = platform::glyph(static_cast<unsigned char>(*p));
        if (rows == nullptr) continue;
        // Glyph rows are 8 bits with the most significant bit leftmost. Each set bit becomes a
        // textSize x textSize block, and clear bits leave the framebuffer untouched.
        for (int gy = 0; gy < 8; ++gy)
            for (int gx = 0; gx < 8; ++gx)
                if ((rows[gy] >> (7 - gx)) & 1)
                    for (int sy = 0; sy < textSize; ++sy)
                        for (int sx = 0; sx < textSize; ++sx)
                            plot(left + gx * textSize + sx, top + gy * textSize + sy, textColor);
    }
    platform::markScreenChanged();
}

// Reads exactly 8 bytes. Every bar after this is a pattern fill until setfillstyle switches back
// to solid.
void setfillpattern(const signed char* pattern, int color) {
    if (pattern == nullptr) return;
    for (int i = 0; i < 8; ++i) fillPattern[i] = static_cast<uint8_t>(pattern[i]);
    fillColor = color & 15;
    fillSolid = false;
}

void setfillstyle(int style, int color) {
    // Style 0 fills with the background colour; every other style is drawn solid.
    fillColor = style == 0 ? 0 : (color & 15);
    fillSolid = true;
}

void bar(int left, int top, int right, int bottom) {
    // Bar corners are relative to the viewport. The pattern and colour come from the most recent
    // setfillpattern or setfillstyle call.
    fillRect(viewport.left + left, viewport.top + top, viewport.left + right, viewport.top + bottom,
             fillSolid, fillColor, fillPattern);
}

void setpalette(int index, int value) {
    if (index < 0 || index > 15) return;
    // Masking with 63 keeps every register inside the 64 DAC entries that resetScreen fills.
    paletteRegisters[index] = static_cast<signed char>(value & 63);
    platform::markScreenChanged();
}

void setallpalette(const PaletteType* palette) {
    if (palette == nullptr) return;
    // An entry of -1 leaves its register alone, as the game expects.
    for (int i = 0; i < 16; ++i)
        if (palette->colors[i] != -1) paletteRegisters[i] = static_cast<signed char>(palette->colors[i] & 63);
    platform::markScreenChanged();
}

void getpalette(PaletteType* palette) {
    if (palette == nullptr) return;
    palette->size = 16;
    for (int i = 0; i < 16; ++i) palette->colors[i] = paletteRegisters[i];
}

void setDacEntry(int index, int red, int green, int blue) {
    if (index < 0 || index > 255) return;
    dac[index][0] = static_cast<uint8_t>(red & 63);
    dac[index][1] = static_cast<uint8_t>(green & 63);
    dac[index][2] = static_cast<uint8_t>(blue & 63);
    platform::markScreenChanged();
}

void getDacEntry(int index, int* red, int* green, int* blue) {
    // The index wraps to 0-255 instead of being rejected, and a null pointer skips its channel.
    int i = index & 255;
    if (red) *red = dac[i][0];
    if (green) *green = dac[i][1];
    if (blue) *blue = dac[i][2];
}

int getpixel(int x, int y) {
    if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return 0;
    return framebuffer[y][x];
}

void screenToRgb(uint8_t* rgb) {
    uint8_t colours[16][3];
    for (int c = 0; c < 16; ++c)
        for (int k = 0; k < 3; ++k)
            colours[c][k] = static_cast<uint8_t>((dac[paletteRegisters[c] & 63][k] * 255 + 31) / 63);
    // Output is row by row from the top, three bytes a pixel in red, green, blue order.
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            const uint8_t* c = colours[framebuffer[y][x]];
            *rgb++ = c[0];
            *rgb++ = c[1];
            *rgb++ = c[2];
        }
}

void resetScreen() {
    std::memset(framebuffer, 0, sizeof framebuffer);
    std::memcpy(paletteRegisters, kPowerOnRegisters, sizeof paletteRegisters);
    // All 256 entries are cleared before the first 64 are refilled, so entries 64-255 start black.
    std::memset(dac, 0, sizeof dac);
    for (int v = 0; v < 64; ++v) egaColour(v, dac[v]);
    viewport = {0, 0, kScreenWidth - 1, kScreenHeight - 1};
    textColor = 15;
    textSize = 1;
    fillColor = 15;
    fillSolid = true;
    // Every bit set, so a pattern fill made before any setfillpattern call is solid.
    std::memset(fillPattern, 0xFF, sizeof fillPattern);
    platform::markScreenChanged();
}

namespace {
// The screen starts in its power-on state without anyone calling resetScreen.
struct PowerOn {
    // A static object, so the screen is in its power-on state before main runs.
    PowerOn() { resetScreen(); }
} powerOn;
} // namespace

} // namespace vexlor
