// The window's key bar: its keys, their layout in two rows, hit-testing and
// drawing with the screen's font. Owns the key table.
#include "platform/key_bar.h"

#include <cstring>

#include "platform/font.h"
#include "platform/keys.h"
#include "platform/screen.h"

namespace vexlor {
namespace platform {

namespace {

using namespace dosKey;

constexpr unsigned char extendedCode(int code) { return static_cast<unsigned char>(code); }

// Letters and digits as typed without Shift; the rest as their keys.
const KeyBarKey kKeys[] = {
    {"ESC", "ESC", {kEscape, 0}, 1},
    {"ENTER", "ENTER", {kEnter, 0}, 1},
    {"Y", "Y", {'y', 0}, 1},
    {"N", "N", {'n', 0}, 1},
    {"F1", "F1", {0, extendedCode(functionKey(1))}, 2},
    {"F2", "F2", {0, extendedCode(functionKey(2))}, 2},
    {"F3", "F3", {0, extendedCode(functionKey(3))}, 2},
    {"F4", "F4", {0, extendedCode(functionKey(4))}, 2},
    {"ALT+A", "ALT+A", {0, extendedCode(altLetter('A'))}, 2},
    {"X", "X", {'x', 0}, 1},
    {"B", "B", {'b', 0}, 1},
    {"K", "K", {'k', 0}, 1},
    {"1", "1", {'1', 0}, 1},
    {"2", "2", {'2', 0}, 1},
    {"3", "3", {'3', 0}, 1},
    {"4", "4", {'4', 0}, 1},
    {"5", "5", {'5', 0}, 1},
    {"6", "6", {'6', 0}, 1},
    {"7", "7", {'7', 0}, 1},
    {"8", "8", {'8', 0}, 1},
    {"9", "9", {'9', 0}, 1},
    {"0", "0", {'0', 0}, 1},
    {"S", "S", {'s', 0}, 1},
    {"D", "D", {'d', 0}, 1},
    {"F", "F", {'f', 0}, 1},
    {"G", "G", {'g', 0}, 1},
    {"\x1b", "LEFT", {0, extendedCode(kLeft)}, 2},
    {"\x18", "UP", {0, extendedCode(kUp)}, 2},
    {"\x19", "DOWN", {0, extendedCode(kDown)}, 2},
    {"\x1a", "RIGHT", {0, extendedCode(kRight)}, 2},
};
constexpr int kKeyCount = static_cast<int>(sizeof kKeys / sizeof kKeys[0]);

// Two rows: the commands and answers, then the digits, spins and arrows.
constexpr int kFirstRowKeys = 12;
constexpr int kMargin = 4;  // around the rows, between the rows and between keys
constexpr int kRowHeight = (kKeyBarHeight - 3 * kMargin) / 2;
static_assert(2 * kRowHeight + 3 * kMargin == kKeyBarHeight, "the rows fill the strip");

struct Colour {
    uint8_t r, g, b;
};
constexpr Colour kStripColour{0, 0, 0};
constexpr Colour kBorderColour{85, 85, 85};
constexpr Colour kFaceColour{34, 34, 34};
constexpr Colour kLitFaceColour{85, 85, 85};
constexpr Colour kLabelColour{221, 221, 221};

void fill(uint8_t* rgb, int x, int y, int width, int height, Colour colour) {
    for (int row = y; row < y + height; ++row)
        for (int column = x; column < x + width; ++column) {
            if (row < 0 || row >= kKeyBarHeight || column < 0 || column >= kScreenWidth) continue;
            uint8_t* pixel = rgb + (static_cast<size_t>(row) * kScreenWidth + column) * 3;
            pixel[0] = colour.r;
            pixel[1] = colour.g;
            pixel[2] = colour.b;
        }
}

void drawLabel(uint8_t* rgb, const KeyBarRect& key, const char* label) {
    // The font draws each glyph in the middle columns of its 8-pixel cell.
    const int width = static_cast<int>(std::strlen(label)) * 8;
    const int left = key.x + (key.width - width) / 2;
    const int top = key.y + (key.height - 8) / 2;
    for (int i = 0; label[i] != '\0'; ++i) {
        const uint8_t* rows = glyph(static_cast<unsigned char>(label[i]));
        if (rows == nullptr) continue;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                if (rows[y] & (0x80 >> x)) fill(rgb, left + i * 8 + x, top + y, 1, 1, kLabelColour);
    }
}

} // namespace

int keyBarKeyCount() { return kKeyCount; }

const KeyBarKey& keyBarKey(int index) { return kKeys[index]; }

KeyBarRect keyBarKeyRect(int index) {
    const bool firstRow = index < kFirstRowKeys;
    const int keysInRow = firstRow ? kFirstRowKeys : kKeyCount - kFirstRowKeys;
    const int column = firstRow ? index : index - kFirstRowKeys;
    // Keys of one width across the row, the row centred.
    const int width = (kScreenWidth - 2 * kMargin - (keysInRow - 1) * kMargin) / keysInRow;
    const int rowWidth = keysInRow * width + (keysInRow - 1) * kMargin;
    const int left = (kScreenWidth - rowWidth) / 2;
    return KeyBarRect{left + column * (width + kMargin), firstRow ? kMargin : 2 * kMargin + kRowHeight, width,
                      kRowHeight};
}

int keyBarKeyAt(int x, int y) {
    for (int i = 0; i < kKeyCount; ++i) {
        const KeyBarRect key = keyBarKeyRect(i);
        if (x >= key.x && x < key.x + key.width && y >= key.y && y < key.y + key.height) return i;
    }
    return -1;
}

void drawKeyBar(int litKey, uint8_t* rgb) {
    fill(rgb, 0, 0, kScreenWidth, kKeyBarHeight, kStripColour);
    for (int i = 0; i < kKeyCount; ++i) {
        const KeyBarRect key = keyBarKeyRect(i);
        fill(rgb, key.x, key.y, key.width, key.height, kBorderColour);
        fill(rgb, key.x + 1, key.y + 1, key.width - 2, key.height - 2, i == litKey ? kLitFaceColour : kFaceColour);
        drawLabel(rgb, key, kKeys[i].label);
    }
}

} // namespace platform
} // namespace vexlor
