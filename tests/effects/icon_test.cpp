// The game's icon: its size range, the board it shows and the screen it
// leaves behind.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/state.h"
#include "effects/icon.h"
#include "effects/palette.h"
#include "platform/screen.h"

namespace {

using Rgba = std::array<int, 4>;

Rgba pixel(const std::vector<uint8_t>& icon, int size, int x, int y) {
    const uint8_t* p = &icon[(static_cast<size_t>(y) * size + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// A piece letter's colour as the player sees it in the start palette.
Rgba startColourOf(unsigned char letter) {
    int r, g, b;
    vexlor::getDacEntry(vexlor::pal12[1][vexlor::pieceColour(letter)], &r, &g, &b);
    auto eight = [](int v) { return (v * 255 + 31) / 63; };
    return {eight(r), eight(g), eight(b), 255};
}

TEST(Icon, EverySizeShowsThePlusInTheMiddleOfAnOpaqueBoard) {
    vexlor::resetGameState();
    vexlor::resetScreen();
    const Rgba plus = startColourOf('A');
    for (int size : {16, 17, 32, 48, 64, 128, 256, 479, 481, 512}) {
        const std::vector<uint8_t> icon = vexlor::drawIcon(size);
        ASSERT_EQ(icon.size(), static_cast<size_t>(size) * size * 4) << size;
        EXPECT_EQ(pixel(icon, size, size / 2, size / 2), plus) << size;
        // The plus's arms reach the middle of each side's second cell.
        EXPECT_EQ(pixel(icon, size, size / 2, size * 3 / 10), plus) << size;
        EXPECT_NE(pixel(icon, size, size / 2, size / 10), plus) << size;
        // Corners belong to the P pieces, opaque, each its own colour.
        const int in = size / 10, far = size - 1 - size / 10;
        EXPECT_EQ(pixel(icon, size, in, in)[3], 255) << size;
        EXPECT_NE(pixel(icon, size, in, in), pixel(icon, size, far, far)) << size;
        EXPECT_NE(pixel(icon, size, far, in), pixel(icon, size, in, far)) << size;
    }
    // 16 is not a multiple of five cells: the leftover column is transparent.
    EXPECT_EQ(pixel(vexlor::drawIcon(16), 16, 15, 8)[3], 0);
    EXPECT_TRUE(vexlor::drawIcon(15).empty());
    EXPECT_TRUE(vexlor::drawIcon(513).empty());
}

TEST(Icon, LeavesTheScreenAndPalettesAsTheyWere) {
    vexlor::resetGameState();
    vexlor::resetScreen();
    vexlor::drawIcon(64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) ASSERT_EQ(vexlor::getpixel(x, y), 0) << x << "," << y;
    EXPECT_EQ(vexlor::palUsed, 0);
    EXPECT_EQ(vexlor::palBor.size, 0);
}

} // namespace
