// The key bars: the one key table, the touch bar's pages, and the window's
// strip: its layout in two rows, hit-testing and drawing with the screen's
// font. Owns the key table.
#include "platform/key_bar.h"

#include <cstring>
#include <string>

#include "platform/font.h"
#include "platform/keys.h"
#include "platform/screen.h"

namespace vexlor {
namespace platform {

namespace {

using namespace dosKey;

// Every extended code in dosKey is below 256 (the highest is 150), so this cast keeps it whole in
// the byte-wide `bytes` array.
constexpr unsigned char extendedCode(int code) { return static_cast<unsigned char>(code); }

constexpr KeyGroup kAlways = KeyGroup::Always, kPlay = KeyGroup::Play, kMove = KeyGroup::Move, kSolve = KeyGroup::Solve,
                   kBrowse = KeyGroup::Browse, kGames = KeyGroup::Games, kMore = KeyGroup::More;

// Letters as typed without Shift; the digit row's shifted characters take a
// piece away. By page, each page in the order its keys are shown.
constexpr KeyBarKey kKeys[] = {
    {"ESC", "ESC", "ESC", {kEscape, 0}, 1, 0, kAlways, 0},
    {"ENTER", "ENTER", "ENTER", {kEnter, 0}, 1, 0, kAlways, 1},
    {"Y", "Y", "Y", {'y', 0}, 1, 0, kAlways, 2},
    {"N", "N", "N", {'n', 0}, 1, 0, kAlways, 3},
    {"1", "1", "1", {'1', 0}, 1, '!', kPlay, 12},
    {"2", "2", "2", {'2', 0}, 1, '@', kPlay, 13},
    {"3", "3", "3", {'3', 0}, 1, '#', kPlay, 14},
    {"4", "4", "4", {'4', 0}, 1, '$', kPlay, 15},
    {"5", "5", "5", {'5', 0}, 1, '%', kPlay, 16},
    {"6", "6", "6", {'6', 0}, 1, '^', kPlay, 17},
    {"7", "7", "7", {'7', 0}, 1, '&', kPlay, 18},
    {"8", "8", "8", {'8', 0}, 1, '*', kPlay, 19},
    {"9", "9", "9", {'9', 0}, 1, '(', kPlay, 20},
    {"0", "0", "0", {'0', 0}, 1, ')', kPlay, 21},
    {"-", "-", "-", {'-', 0}, 1, '_', kPlay, -1},
    {"=", "=", "=", {'=', 0}, 1, '+', kPlay, -1},
    {"SHIFT", "SHIFT", "SHIFT", {0, 0}, 0, 0, kPlay, -1},
    {"K", "K", "K", {'k', 0}, 1, 0, kPlay, 11},
    {"X", "X", "X", {'x', 0}, 1, 0, kPlay, 9},
    {"\x1b", "\u2190", "LEFT", {0, extendedCode(kLeft)}, 2, 0, kMove, 26},
    {"\x18", "\u2191", "UP", {0, extendedCode(kUp)}, 2, 0, kMove, 27},
    {"\x19", "\u2193", "DOWN", {0, extendedCode(kDown)}, 2, 0, kMove, 28},
    {"\x1a", "\u2192", "RIGHT", {0, extendedCode(kRight)}, 2, 0, kMove, 29},
    {"S", "S", "S", {'s', 0}, 1, 0, kMove, 22},
    {"D", "D", "D", {'d', 0}, 1, 0, kMove, 23},
    {"F", "F", "F", {'f', 0}, 1, 0, kMove, 24},
    {"G", "G", "G", {'g', 0}, 1, 0, kMove, 25},
    {"B", "B", "B", {'b', 0}, 1, 0, kMove, 10},
    {"R", "R", "R", {'r', 0}, 1, 0, kMove, -1},
    {"ALT+A", "ALT+A", "ALT+A", {0, extendedCode(altLetter('A'))}, 2, 0, kSolve, 8},
    {"W", "W", "W", {'w', 0}, 1, 0, kSolve, -1},
    {"ALT+W", "ALT+W", "ALT+W", {0, extendedCode(altLetter('W'))}, 2, 0, kSolve, -1},
    {"V", "V", "V", {'v', 0}, 1, 0, kSolve, -1},
    {"H", "H", "H", {'h', 0}, 1, 0, kSolve, -1},
    {"M", "M", "M", {'m', 0}, 1, 0, kSolve, -1},
    {"C", "C", "C", {'c', 0}, 1, 0, kSolve, -1},
    {"ALT+C", "ALT+C", "ALT+C", {0, extendedCode(altLetter('C'))}, 2, 0, kSolve, -1},
    {"P", "P", "P", {'p', 0}, 1, 0, kSolve, -1},
    {"L", "L", "L", {'l', 0}, 1, 0, kSolve, -1},
    {"F1", "F1", "F1", {0, extendedCode(functionKey(1))}, 2, 0, kBrowse, 4},
    {"F2", "F2", "F2", {0, extendedCode(functionKey(2))}, 2, 0, kBrowse, 5},
    {"PGUP", "PgUp", "PGUP", {0, extendedCode(kPageUp)}, 2, 0, kBrowse, -1},
    {"PGDN", "PgDn", "PGDN", {0, extendedCode(kPageDown)}, 2, 0, kBrowse, -1},
    {"HOME", "Home", "HOME", {0, extendedCode(kHome)}, 2, 0, kBrowse, -1},
    {"END", "End", "END", {0, extendedCode(kEnd)}, 2, 0, kBrowse, -1},
    {"T", "T", "T", {'t', 0}, 1, 0, kBrowse, -1},
    {"F3", "F3", "F3", {0, extendedCode(functionKey(3))}, 2, 0, kGames, 6},
    {"F4", "F4", "F4", {0, extendedCode(functionKey(4))}, 2, 0, kGames, 7},
    {"F5", "F5", "F5", {0, extendedCode(functionKey(5))}, 2, 0, kGames, -1},
    {"TAB", "TAB", "TAB", {kTab, 0}, 1, 0, kGames, -1},
    {"<", "<", "<", {'<', 0}, 1, 0, kMore, -1},
    {">", ">", ">", {'>', 0}, 1, 0, kMore, -1},
    {"Q", "Q", "Q", {'q', 0}, 1, 0, kMore, -1},
    {"F6", "F6", "F6", {0, extendedCode(functionKey(6))}, 2, 0, kMore, -1},
    {"F8", "F8", "F8", {0, extendedCode(functionKey(8))}, 2, 0, kMore, -1},
    {"?", "?", "?", {'?', 0}, 1, 0, kMore, -1},
};
// Indexed by KeyGroup's value, so these seven names must stay in the enum's order; keyGroupName
// and touchKeysJson index the array directly.
const char* const kGroupNames[kKeyGroupCount] = {"", "Play", "Move", "Solve", "Browse", "Games", "More"};
constexpr int kTouchKeyCount = static_cast<int>(sizeof kKeys / sizeof kKeys[0]);
// The strip shows exactly the table rows whose stripPlace is 0 to 29; the static_assert below
// checks that each place is used once.
constexpr int kKeyCount = 30;  // on the window's strip

// Each place on the strip holds exactly one key of the table.
constexpr bool eachStripPlaceOnce() {
    // Counts the table rows that claim each place; zero or two rows for one place fails the check.
    for (int place = 0; place < kKeyCount; ++place) {
        int keys = 0;
        for (const KeyBarKey& key : kKeys) keys += key.stripPlace == place;
        if (keys != 1) return false;
    }
    // A place past the strip is rejected, while -1 (not on the strip) passes.
    for (const KeyBarKey& key : kKeys)
        if (key.stripPlace >= kKeyCount) return false;
    return true;
}
static_assert(eachStripPlaceOnce(), "every place of the window's strip holds one key");

// The strip's keys, by place.
const KeyBarKey& stripKey(int place) {
    // Filled on the first call; a null byPlace[0] means the table is not filled yet. Because the
    // static_assert guarantees a key for every place, one pass fills all slots.
    static const KeyBarKey* byPlace[kKeyCount] = {};
    if (byPlace[0] == nullptr)
        for (const KeyBarKey& key : kKeys)
            if (key.stripPlace >= 0 && key.stripPlace < kKeyCount) byPlace[key.stripPlace] = &key;
    // `place` is not range-checked and must lie in 0 to kKeyCount - 1.
    return *byPlace[place];
}

// Two rows: the commands and answers, then the digits, spins and arrows.
constexpr int kFirstRowKeys = 12;
constexpr int kMargin = 4;  // around the rows, between the rows and between keys
// (48 - 3 * 4) / 2 = 18 pixels a row, and 2 * 18 + 3 * 4 = 48, which fills the strip exactly.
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

// Each pixel is clipped to the strip buffer, so a rectangle partly outside is drawn only in part.
// A pixel is 3 bytes, at offset (row * kScreenWidth + column) * 3.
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

// The label is centred as a whole, 8 pixels a character. In a first-row key 49 wide and 18 high,
// "ESC" (24 pixels) starts at x + 12, y + 5.
void drawLabel(uint8_t* rgb, const KeyBarRect& key, const char* label) {
    // The font draws each glyph in the middle columns of its 8-pixel cell.
    const int width = static_cast<int>(std::strlen(label)) * 8;
    const int left = key.x + (key.width - width) / 2;
    const int top = key.y + (key.height - 8) / 2;
    for (int i = 0; label[i] != '\0'; ++i) {
        // A code the font does not draw still takes its 8-pixel cell, leaving a gap in the label.
        const uint8_t* rows = glyph(static_cast<unsigned char>(label[i]));
        if (rows == nullptr) continue;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                if (rows[y] & (0x80 >> x)) fill(rgb, left + i * 8 + x, top + y, 1, 1, kLabelColour);
    }
}

} // namespace

// `group` is not range-checked; its value indexes kGroupNames directly.
const char* keyGroupName(KeyGroup group) { return kGroupNames[static_cast<int>(group)]; }

int touchKeyCount() { return kTouchKeyCount; }

// `index` is not checked and must lie in 0 to touchKeyCount() - 1.
const KeyBarKey& touchKey(int index) { return kKeys[index]; }

// The JSON is built once into a static string and reused; an empty string means it is not built
// yet. The returned pointer stays valid because the string is not changed afterwards.
const char* touchKeysJson() {
    static std::string json;
    if (!json.empty()) return json.c_str();
    // Labels and names are plain ASCII or UTF-8 without quotes or backslashes.
    json = "{\"groups\":[";
    for (int group = 0; group < kKeyGroupCount; ++group)
        json += std::string(group ? "," : "") + "\"" + kGroupNames[group] + "\"";
    json += "],\"keys\":[";
    for (int i = 0; i < kTouchKeyCount; ++i) {
        const KeyBarKey& key = kKeys[i];
        json += std::string(i ? "," : "") + "{\"label\":\"" + key.touchLabel + "\",\"name\":\"" + key.scriptName +
                "\",\"group\":" + std::to_string(static_cast<int>(key.group)) + ",\"bytes\":[";
        // SHIFT has a byteCount of 0 and gives "bytes":[]. LEFT gives [0,75], and the "1" key
        // gives [49] with "shifted":33.
        for (int b = 0; b < key.byteCount; ++b) json += (b ? "," : "") + std::to_string(key.bytes[b]);
        json += "],\"shifted\":" + std::to_string(key.shifted) + "}";
    }
    json += "]}";
    return json.c_str();
}

int keyBarKeyCount() { return kKeyCount; }

// Index is the strip order (stripPlace), not the table order.
const KeyBarKey& keyBarKey(int index) { return stripKey(index); }

KeyBarRect keyBarKeyRect(int index) {
    // Places 0 to 11 form the first row and 12 to 29 the second. With a 640-pixel screen, the
    // first row's keys are (640 - 8 - 44) / 12 = 49 wide starting at x = 4. The second row's are
    // (640 - 8 - 68) / 18 = 31 wide; its row spans 626 pixels and starts at x = 7.
    const bool firstRow = index < kFirstRowKeys;
    const int keysInRow = firstRow ? kFirstRowKeys : kKeyCount - kFirstRowKeys;
    const int column = firstRow ? index : index - kFirstRowKeys;
    // Keys of one width across the row, the row centred.
    const int width = (kScreenWidth - 2 * kMargin - (keysInRow - 1) * kMargin) / keysInRow;
    const int rowWidth = keysInRow * width + (keysInRow - 1) * kMargin;
    const int left = (kScreenWidth - rowWidth) / 2;
    // The second row's top is 2 * 4 + 18 = 26.
    return KeyBarRect{left + column * (width + kMargin), firstRow ? kMargin : 2 * kMargin + kRowHeight, width,
                      kRowHeight};
}

// A linear scan over all 30 rectangles; a point in a margin or gap matches none, and the result is
// -1.
int keyBarKeyAt(int x, int y) {
    for (int i = 0; i < kKeyCount; ++i) {
        const KeyBarRect key = keyBarKeyRect(i);
        if (x >= key.x && x < key.x + key.width && y >= key.y && y < key.y + key.height) return i;
    }
    return -1;
}

// Each key's whole rectangle is filled with the border colour, then an inset 1 pixel smaller on
// each side is filled with the face. A litKey of -1 matches no key.
void drawKeyBar(int litKey, uint8_t* rgb) {
    fill(rgb, 0, 0, kScreenWidth, kKeyBarHeight, kStripColour);
    for (int i = 0; i < kKeyCount; ++i) {
        const KeyBarRect key = keyBarKeyRect(i);
        fill(rgb, key.x, key.y, key.width, key.height, kBorderColour);
        fill(rgb, key.x + 1, key.y + 1, key.width - 2, key.height - 2, i == litKey ? kLitFaceColour : kFaceColour);
        // `label` is used rather than `touchLabel` because this font draws code-page-437 codes,
        // not UTF-8.
        drawLabel(rgb, key, stripKey(i).label);
    }
}

} // namespace platform
} // namespace vexlor
