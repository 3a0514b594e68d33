// The key bars: each key's codes are the keyboard's, clicks on the window's
// strip hit the key drawn under them and nothing else, and the page's touch
// bar offers every key the game takes, from the one table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/key_bar.h"
#include "platform/screen.h"
#include "platform/script.h"

namespace vexlor {
namespace platform {
namespace {

// One expected entry per key bar key, listed in the bar's index order.
struct Expected {
    const char* scriptName;
    std::vector<int> bytes;  // what the keyboard sends: lower case letters, 0 and the scan code for extended keys
};

const Expected kExpected[] = {
    {"ESC", {27}},        {"ENTER", {13}},   {"Y", {'y'}},        {"N", {'n'}},         {"F1", {0, 59}},
    {"F2", {0, 60}},      {"F3", {0, 61}},   {"F4", {0, 62}},     {"ALT+A", {0, 30}},   {"X", {'x'}},
    {"B", {'b'}},         {"K", {'k'}},      {"1", {'1'}},        {"2", {'2'}},         {"3", {'3'}},
    {"4", {'4'}},         {"5", {'5'}},      {"6", {'6'}},        {"7", {'7'}},         {"8", {'8'}},
    {"9", {'9'}},         {"0", {'0'}},      {"S", {'s'}},        {"D", {'d'}},         {"F", {'f'}},
    {"G", {'g'}},         {"LEFT", {0, 75}}, {"UP", {0, 72}},     {"DOWN", {0, 80}},    {"RIGHT", {0, 77}},
};

// The table's size must match the bar's key count, so no key goes unchecked. Clicking each key's
// centre must return that key's own index.
TEST(KeyBar, EachKeysCentreGivesTheKeyboardsCodes) {
    ASSERT_EQ(keyBarKeyCount(), static_cast<int>(sizeof kExpected / sizeof kExpected[0]));
    for (int i = 0; i < keyBarKeyCount(); ++i) {
        const Expected& want = kExpected[i];
        const KeyBarRect rect = keyBarKeyRect(i);
        EXPECT_EQ(keyBarKeyAt(rect.x + rect.width / 2, rect.y + rect.height / 2), i) << want.scriptName;
        const KeyBarKey& key = keyBarKey(i);
        EXPECT_STREQ(key.scriptName, want.scriptName);
        std::vector<int> bytes(key.bytes, key.bytes + key.byteCount);
        EXPECT_EQ(bytes, want.bytes) << want.scriptName;
    }
}

// Each key must lie inside the screen width and the strip height, and be at least 16 pixels each
// way.
TEST(KeyBar, KeysLieInsideTheStripApartAndGapsHitNothing) {
    // Every strip pixel hits the key whose rectangle holds it, or nothing.
    int hitPixels = 0, keyArea = 0;
    for (int i = 0; i < keyBarKeyCount(); ++i) {
        const KeyBarRect rect = keyBarKeyRect(i);
        EXPECT_GE(rect.x, 0);
        EXPECT_GE(rect.y, 0);
        EXPECT_LE(rect.x + rect.width, kScreenWidth);
        EXPECT_LE(rect.y + rect.height, kKeyBarHeight);
        EXPECT_GE(rect.width, 16) << "key " << i << " too narrow to click";
        EXPECT_GE(rect.height, 16) << "key " << i << " too low to click";
        keyArea += rect.width * rect.height;
    }
    for (int y = 0; y < kKeyBarHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            const int key = keyBarKeyAt(x, y);
            if (key < 0) continue;
            ++hitPixels;
            const KeyBarRect rect = keyBarKeyRect(key);
            ASSERT_TRUE(x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height)
                << x << "," << y << " hits key " << key << " drawn elsewhere";
        }
    // Overlapping rectangles count their shared pixels once in hits but twice in area, so equality
    // rules out overlap. It also shows every rectangle pixel hits its own key.
    EXPECT_EQ(hitPixels, keyArea) << "keys overlap";

    // The gaps: the strip's edges, between neighbours, between the rows, off the strip.
    const KeyBarRect first = keyBarKeyRect(0), second = keyBarKeyRect(1);
    const KeyBarRect lowerRow = keyBarKeyRect(keyBarKeyCount() - 1);
    const int middleY = first.y + first.height / 2;
    struct Point {
        int x, y;
    };
    // The points cover the strip's two far corners, the spaces around the first key and before the
    // second, the space between the rows, and one pixel beyond each edge of the strip.
    const Point kGaps[] = {
        {0, 0},
        {first.x - 1, middleY},
        {first.x + first.width, middleY},
        {second.x - 1, middleY},
        {first.x + first.width / 2, first.y + first.height},
        {first.x + first.width / 2, lowerRow.y - 1},
        {kScreenWidth - 1, kKeyBarHeight - 1},
        {first.x + 1, -1},
        {first.x + 1, kKeyBarHeight},
        {-1, middleY},
        {kScreenWidth, lowerRow.y + 1},
    };
    for (const Point& gap : kGaps) EXPECT_EQ(keyBarKeyAt(gap.x, gap.y), -1) << gap.x << "," << gap.y;
}

TEST(KeyBar, DrawsEveryLabelAndLightsOnlyThePressedKey) {
    // Three bytes per pixel. Both buffers are prefilled with 0xAB, so any byte the drawing skips
    // can be found afterwards.
    const size_t size = static_cast<size_t>(kScreenWidth) * kKeyBarHeight * 3;
    std::vector<uint8_t> idle(size, 0xAB), lit(size, 0xAB);
    drawKeyBar(-1, idle.data());
    const int litKey = 4;
    drawKeyBar(litKey, lit.data());
    auto pixel = [](const std::vector<uint8_t>& rgb, int x, int y) {
        const uint8_t* p = &rgb[(static_cast<size_t>(y) * kScreenWidth + x) * 3];
        // Packs a pixel into 0xRRGGBB, so colours compare as single ints.
        return (p[0] << 16) | (p[1] << 8) | p[2];
    };
    const int background = pixel(idle, 0, 0);
    for (int i = 0; i < keyBarKeyCount(); ++i) {
        const KeyBarRect rect = keyBarKeyRect(i);
        // (2, 2) inside a key is taken as its face, and (0, 0) as the strip's background.
        const int face = pixel(idle, rect.x + 2, rect.y + 2);
        std::set<int> colours;
        bool litChanged = false;
        for (int y = rect.y; y < rect.y + rect.height; ++y)
            for (int x = rect.x; x < rect.x + rect.width; ++x) {
                colours.insert(pixel(idle, x, y));
                if (pixel(lit, x, y) != pixel(idle, x, y)) litChanged = true;
            }
        EXPECT_NE(face, background) << "key " << i << " not drawn";
        // Fewer than three colours in a key's rectangle is treated as a face with no label drawn
        // on it.
        EXPECT_GE(colours.size(), 3u) << "key " << i << " (" << keyBarKey(i).label << ") has no label";
        // Lighting key 4 must change pixels inside key 4 and inside no other key.
        EXPECT_EQ(litChanged, i == litKey) << "key " << i;
    }
    // Any byte still 0xAB means drawKeyBar left that part of the strip unwritten.
    EXPECT_EQ(std::count(idle.begin(), idle.end(), 0xAB), 0) << "part of the strip left undrawn";
}

// The touch bar: every key the game takes, once, with the codes the key
// script's name for it gives; SHIFT turns the digit row into the removals.
TEST(KeyBar, TouchBarHoldsEveryKeyOnceWithItsCodes) {
    const char* const kWanted[] = {
        "ESC", "ENTER", "Y", "N", "SHIFT", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "-", "=",
        "LEFT", "UP", "DOWN", "RIGHT", "S", "D", "F", "G", "K", "X", "B", "R", "ALT+A", "W", "ALT+W", "V",
        "H", "M", "C", "ALT+C", "P", "L", "F1", "F2", "PGUP", "PGDN", "HOME", "END", "T", "F3", "F4", "F5",
        "TAB", "<", ">", "Q", "F6", "F8", "?"};
    // A multiset counts repeats, so a key listed twice fails its count of 1. Matching the total
    // size rules out keys outside the wanted list.
    std::multiset<std::string> names;
    for (int i = 0; i < touchKeyCount(); ++i) names.insert(touchKey(i).scriptName);
    for (const char* name : kWanted) EXPECT_EQ(names.count(name), 1u) << name;
    EXPECT_EQ(names.size(), sizeof kWanted / sizeof kWanted[0]);

    std::string shiftedRow;
    std::set<KeyGroup> pages;
    for (int i = 0; i < touchKeyCount(); ++i) {
        const KeyBarKey& key = touchKey(i);
        const std::string name = key.scriptName;
        pages.insert(key.group);
        // The shifted characters are collected in table order. They must read as the digit row 1
        // to 0, then '-' and '=', with Shift held.
        if (key.shifted != 0) shiftedRow += static_cast<char>(key.shifted);
        if (name == "SHIFT") {
            EXPECT_EQ(key.byteCount, 0);
            continue;
        }
        unsigned char want[2] = {0, 0};
        int wantCount;
        // A one-character name types its lower-case character; longer names get their bytes, at
        // most two, from the script's own name table.
        if (name.size() == 1) {
            want[0] = static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(name[0])));
            wantCount = 1;
        } else {
            wantCount = namedKeyBytes(name, want);
        }
        ASSERT_GT(wantCount, 0) << name;
        EXPECT_EQ(std::vector<int>(key.bytes, key.bytes + key.byteCount), std::vector<int>(want, want + wantCount))
            << name;
    }
    EXPECT_EQ(shiftedRow, "!@#$%^&*()_+");
    // Every key group must hold at least one key, so no page of the bar is left empty.
    EXPECT_EQ(pages.size(), static_cast<size_t>(kKeyGroupCount)) << "a page without keys";
}

// The page holds no key list of its own: it reads the program's table.
TEST(KeyBar, PageReadsTheTableFromTheProgram) {
    // The page script must read the program's table through _vexlor_touch_keys and carry none of
    // the key names or browser key codes itself.
    std::ifstream in(std::string(VEXLOR_SOURCE_DIR) + "/web/vexlor-page.js");
    std::stringstream text;
    text << in.rdbuf();
    const std::string page = text.str();
    EXPECT_NE(page.find("_vexlor_touch_keys"), std::string::npos);
    for (const char* name : {"ALT+A", "PGDN", "'KeyY'", "ArrowLeft', 'ArrowLeft"})
        EXPECT_EQ(page.find(name), std::string::npos) << name;

    const std::string json = touchKeysJson();
    // rfind with position 0 is a starts-with check. The groups list opens with an empty name, then
    // "Play".
    EXPECT_EQ(json.rfind("{\"groups\":[\"\",\"Play\",", 0), 0u) << json.substr(0, 40);
    EXPECT_NE(json.find("{\"label\":\"ALT+W\",\"name\":\"ALT+W\",\"group\":3,\"bytes\":[0,17],\"shifted\":0}"),
              std::string::npos);
    // 43 is '+', the shifted form of '='.
    EXPECT_NE(json.find("{\"label\":\"=\",\"name\":\"=\",\"group\":1,\"bytes\":[61],\"shifted\":43}"),
              std::string::npos);
    EXPECT_EQ(json.substr(json.size() - 2), "]}");
}

} // namespace
} // namespace platform
} // namespace vexlor
