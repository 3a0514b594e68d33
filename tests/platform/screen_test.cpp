// Framebuffer, font, fills, viewport and colours as the player sees them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "platform/screen.h"
#include "platform/session.h"

namespace vexlor {
namespace {

// Every test starts from resetPlatform(), and the colour, palette and style tests below rely on it
// putting palette, viewport and styles back to their starting values.
class Screen : public ::testing::Test {
protected:
    void SetUp() override { resetPlatform(); }

    // Gives 3 bytes per pixel, row by row, so pixel (x, y) starts at (y * kScreenWidth + x) * 3.
    std::vector<uint8_t> rgb() {
        std::vector<uint8_t> out(kScreenWidth * kScreenHeight * 3);
        screenToRgb(out.data());
        return out;
    }
    // The glyph of `code` as drawn at size `size`, as a set of offsets.
    std::set<std::pair<int, int>> drawnGlyph(unsigned char code, int size) {
        // Any nonzero pixel counts as drawn, so the screen is cleared first and the glyph is drawn
        // in colour 15.
        resetScreen();
        settextstyle(0, 0, size);
        setcolor(15);
        char text[2] = {static_cast<char>(code), 0};
        outtextxy(100, 100, text);
        std::set<std::pair<int, int>> pixels;
        // The 50 by 50 window from (90, 90) holds a size-2 glyph of 16 pixels and also catches any
        // pixel drawn left of or above the origin.
        for (int y = 90; y < 140; ++y)
            for (int x = 90; x < 140; ++x)
                if (getpixel(x, y) != 0) pixels.insert({x - 100, y - 100});
        return pixels;
    }
};

TEST_F(Screen, PowerOnColoursAreTheEgaDefaults) {
    struct Case {
        int colour;
        uint8_t r, g, b;
    } cases[] = {
        {0, 0, 0, 0},       {1, 0, 0, 170},      {2, 0, 170, 0},       {4, 170, 0, 0},
        {6, 170, 85, 0},    // register 20: red primary, green secondary (brown)
        {7, 170, 170, 170}, {8, 85, 85, 85},     {9, 85, 85, 255},     {14, 255, 255, 85},
        {15, 255, 255, 255},
    };
    // Each case paints pixel (0, 0) with solid fill 1 and reads its three bytes from the start of
    // the image.
    for (const Case& c : cases) {
        setfillstyle(1, c.colour);
        bar(0, 0, 0, 0);
        std::vector<uint8_t> image = rgb();
        EXPECT_EQ(image[0], c.r) << "colour " << c.colour;
        EXPECT_EQ(image[1], c.g) << "colour " << c.colour;
        EXPECT_EQ(image[2], c.b) << "colour " << c.colour;
    }
}

TEST_F(Screen, PaletteRegisterAndDacChangeWhatIsSeen) {
    setfillstyle(1, 3);
    bar(5, 5, 5, 5);
    setpalette(3, 44);
    setDacEntry(44, 1, 32, 63);  // 6-bit to 8-bit, rounded: 4, 130, 255
    std::vector<uint8_t> image = rgb();
    size_t at = (5 * kScreenWidth + 5) * 3;
    EXPECT_EQ(image[at], 4);
    EXPECT_EQ(image[at + 1], 130);
    EXPECT_EQ(image[at + 2], 255);

    int r, g, b;
    getDacEntry(44, &r, &g, &b);
    // Packs the three values into one number, so 1, 32, 63 gives 13263: the entry reads back the
    // 6-bit values written, not the 8-bit ones shown.
    EXPECT_EQ(r * 10000 + g * 100 + b, 13263);
    getDacEntry(100, &r, &g, &b);  // above the 64 EGA colours the table starts at zero
    EXPECT_EQ(r + g + b, 0);

    PaletteType palette;
    getpalette(&palette);
    EXPECT_EQ(palette.size, 16);
    EXPECT_EQ(palette.colors[3], 44);
    // Register 6 still holds its power-on 20, since setpalette changed only register 3.
    EXPECT_EQ(palette.colors[6], 20);
    palette.colors[3] = -1;  // -1 leaves the register alone
    palette.colors[4] = 9;
    setallpalette(&palette);
    PaletteType after;
    getpalette(&after);
    EXPECT_EQ(after.colors[3], 44);
    EXPECT_EQ(after.colors[4], 9);
}

// The viewport moves the text origin, so (10, 20) lands at (210, 120), and the 8 by 8 cell spans x
// 210 to 217 and y 120 to 127; every other pixel must keep the red fill, so text paints no
// background.
TEST_F(Screen, TextDrawsOnlySetGlyphPixelsRelativeToTheViewport) {
    setfillstyle(1, 4);
    bar(0, 0, 639, 479);
    setviewport(200, 100, 400, 200, 0);
    setcolor(14);
    outtextxy(10, 20, "H");
    int set = 0;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            int pixel = getpixel(x, y);
            if (pixel == 14) {
                ++set;
                EXPECT_TRUE(x >= 210 && x < 218 && y >= 120 && y < 128) << x << "," << y;
            } else {
                EXPECT_EQ(pixel, 4);
            }
        }
    EXPECT_GT(set, 10);
}

TEST_F(Screen, CharactersAdvanceEightPixelsAndSizeTwoDoublesEveryPixel) {
    std::set<std::pair<int, int>> small = drawnGlyph('A', 1);
    std::set<std::pair<int, int>> large = drawnGlyph('A', 2);
    ASSERT_FALSE(small.empty());
    std::set<std::pair<int, int>> doubled;
    // Each size-1 pixel becomes a 2 by 2 block at twice its offset, so (3, 1) becomes (6, 2), (7,
    // 2), (6, 3) and (7, 3).
    for (auto [x, y] : small)
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx) doubled.insert({2 * x + dx, 2 * y + dy});
    EXPECT_EQ(large, doubled);

    resetScreen();
    outtextxy(0, 0, "AA");
    // The second character's cell must repeat the first one 8 pixels to the right.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(getpixel(x, y), getpixel(x + 8, y));
}

TEST_F(Screen, FontHasEveryGlyphTheGameShowsAndNoTwoAlike) {
    std::vector<unsigned char> codes = {2, 16, 24, 25, 26, 27, 221};
    for (int c = 33; c < 127; ++c) codes.push_back(static_cast<unsigned char>(c));
    std::set<std::set<std::pair<int, int>>> seen;
    for (unsigned char code : codes) {
        std::set<std::pair<int, int>> pixels = drawnGlyph(code, 1);
        EXPECT_FALSE(pixels.empty()) << "code " << int(code);
        for (auto [x, y] : pixels) EXPECT_TRUE(x >= 0 && x < 8 && y >= 0 && y < 8) << "code " << int(code);
        // insert fails on a pixel set already seen, which flags two codes that draw alike.
        EXPECT_TRUE(seen.insert(pixels).second) << "code " << int(code) << " looks like another";
    }
    EXPECT_TRUE(drawnGlyph(' ', 1).empty());
    EXPECT_EQ(drawnGlyph(221, 1).size(), 32u);  // left half block: 4 x 8
}

// The PC text look: letters and digits fill six or seven columns of the cell and
// rows 0 to 6, descenders reach row 7, and vertical strokes are two pixels
// wide with clear pixels beside them.
TEST_F(Screen, GlyphsFillTheCellWithTwoPixelStrokes) {
    // Returns left, right, top and bottom of the set pixels; an empty set gives 8, -1, 8, -1.
    auto extent = [](const std::set<std::pair<int, int>>& pixels) {
        int left = 8, right = -1, top = 8, bottom = -1;
        for (auto [x, y] : pixels) {
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
        return std::array<int, 4>{left, right, top, bottom};
    };
    std::string full = "ABCDEGHKMNOQRUVWXYZ0234689@";
    for (char code : full) {
        const auto [left, right, top, bottom] = extent(drawnGlyph(static_cast<unsigned char>(code), 1));
        EXPECT_GE(right - left, 5) << code;  // six or seven columns wide
        EXPECT_EQ(top, 0) << code;
        EXPECT_EQ(bottom, 6) << code;
    }
    // Column 7 stays clear for every other printable character, which keeps neighbouring
    // characters apart.
    for (int code = 33; code < 127; ++code) {
        if (code == '_' || code == '*') continue;  // these two reach across the cell
        EXPECT_LE(extent(drawnGlyph(static_cast<unsigned char>(code), 1))[1], 6) << char(code);
    }
    for (char code : std::string("gjpqy,;")) EXPECT_EQ(extent(drawnGlyph(static_cast<unsigned char>(code), 1))[3], 7) << code;

    struct Stem {
        char code;
        int column, top, bottom;  // the stem covers column and column + 1 in rows top to bottom
    } stems[] = {{'H', 0, 0, 2}, {'H', 4, 0, 2}, {'I', 2, 1, 5}, {'T', 2, 2, 5}, {'l', 2, 1, 5},
                 {'|', 3, 4, 6}, {'1', 2, 2, 5}, {'U', 0, 0, 5}, {'U', 4, 0, 5}, {'n', 4, 3, 6}};
    // In each row the stem needs both of its columns set and both neighbouring columns clear; for
    // 'H' at column 0, columns 0 and 1 are set and column 2 is clear in rows 0 to 2.
    for (const Stem& stem : stems) {
        const std::set<std::pair<int, int>> pixels = drawnGlyph(static_cast<unsigned char>(stem.code), 1);
        for (int y = stem.top; y <= stem.bottom; ++y) {
            EXPECT_TRUE(pixels.count({stem.column, y}) && pixels.count({stem.column + 1, y})) << stem.code << " row " << y;
            EXPECT_FALSE(pixels.count({stem.column - 1, y}) || pixels.count({stem.column + 2, y})) << stem.code << " row " << y;
        }
    }
}

TEST_F(Screen, PatternBarsAreAlignedToTheScreenWithEdgesIncluded) {
    // Rows alternate 0xAA and 0x55, which makes a checkerboard.
    const signed char checks[8] = {static_cast<signed char>(0xAA), 0x55, static_cast<signed char>(0xAA), 0x55,
                                   static_cast<signed char>(0xAA), 0x55, static_cast<signed char>(0xAA), 0x55};
    setfillstyle(1, 9);
    bar(0, 0, 639, 479);
    setviewport(3, 5, 639, 479, 0);
    setfillpattern(checks, 12);
    bar(10, 10, 20, 15);  // screen (13,15)-(23,20)
    // The loop reaches past the bar on every side, so a pixel drawn outside its inclusive edges is
    // caught.
    for (int y = 13; y < 23; ++y)
        for (int x = 10; x < 27; ++x) {
            bool inside = x >= 13 && x <= 23 && y >= 15 && y <= 20;
            // The pattern follows screen coordinates, not the viewport: (13, 15) has an even sum
            // and gets 12, while (14, 15) gets 0 instead of keeping 9, so clear pattern bits are
            // written in colour 0.
            int expected = !inside ? 9 : ((x + y) % 2 == 0 ? 12 : 0);  // 0xAA on even rows: even x set
            EXPECT_EQ(getpixel(x, y), expected) << x << "," << y;
        }
}

TEST_F(Screen, ClearViewportAndDrawsOffTheScreenStayInside) {
    setfillstyle(1, 5);
    bar(0, 0, 639, 479);
    setviewport(10, 10, 19, 14, 0);
    // Fills the inclusive rectangle (10, 10) to (19, 14) with 0, and the four checks around it
    // show nothing beyond that is touched.
    clearviewport();
    EXPECT_EQ(getpixel(10, 10), 0);
    EXPECT_EQ(getpixel(19, 14), 0);
    EXPECT_EQ(getpixel(20, 14), 5);
    EXPECT_EQ(getpixel(19, 15), 5);
    EXPECT_EQ(getpixel(9, 10), 5);

    // Nothing clips to the viewport, but nothing leaves the framebuffer.
    setfillstyle(1, 7);
    // The bar runs past three edges of the screen; only its part inside the framebuffer is
    // written.
    bar(-100, -100, 2000, 3);
    settextstyle(0, 0, 2);
    outtextxy(630, 470, "WWWW");
    outtextxy(-30, -12, "\xDD\xDD\xDD");
    // This viewport runs past the right and bottom edges; clearing it wipes the "WWWW" drawn near
    // the corner without writing outside the framebuffer.
    setviewport(600, 470, 700, 500, 0);
    clearviewport();
    EXPECT_EQ(getpixel(0, 0), 15);  // the left half of the second block reaches the screen
    EXPECT_EQ(getpixel(5, 0), 7);   // its right half is not drawn
    EXPECT_EQ(getpixel(639, 479), 0);
    EXPECT_EQ(getpixel(700, 10), 0);  // outside reads 0
}

} // namespace
} // namespace vexlor
