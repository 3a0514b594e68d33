// The presentation step: which layout each display gets, that the shown
// parts and key areas tile the display sanely, and that every display point
// on a part maps back to the screen pixel shown there.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/presentation.h"
#include "platform/screen.h"

namespace vexlor {
namespace platform {
namespace {

bool overlap(const DisplayRect& a, const DisplayRect& b) {
    const double eps = 1e-6;
    return a.x + eps < b.x + b.width && b.x + eps < a.x + a.width && a.y + eps < b.y + b.height &&
           b.y + eps < a.y + a.height;
}

bool inside(const DisplayRect& r, double width, double height) {
    const double eps = 1e-6;
    return r.x >= -eps && r.y >= -eps && r.x + r.width <= width + eps && r.y + r.height <= height + eps;
}

struct Display {
    double width, height;
    bool touch;
    Layout layout;
};

const Display kDisplays[] = {
    {390, 844, true, Layout::Portrait},     // a phone upright
    {360, 640, true, Layout::Portrait},
    {820, 1180, true, Layout::Portrait},    // a tablet upright
    {844, 390, true, Layout::Landscape},    // a phone on its side
    {1180, 820, true, Layout::Landscape},
    {320, 480, true, Layout::Stacked},      // the smallest window
    {500, 500, true, Layout::Stacked},
    {1280, 800, false, Layout::Whole},      // a laptop's browser
    {390, 844, false, Layout::Whole},
    {7680, 4320, false, Layout::Whole},     // past 4K
    {4320, 7680, true, Layout::Portrait},
};

TEST(Presentation, EachDisplayGetsItsLayoutTiledWithoutOverlap) {
    for (const Display& d : kDisplays) {
        const std::string what = std::to_string(int(d.width)) + "x" + std::to_string(int(d.height)) +
                                 (d.touch ? " touch" : "");
        const Presentation p = presentationFor(d.width, d.height, d.touch);
        EXPECT_EQ(p.layout, d.layout) << what;
        int covered = 0;
        for (int i = 0; i < p.partCount; ++i) {
            covered += p.parts[i].width * p.parts[i].height;
            EXPECT_TRUE(inside(p.shown[i], d.width, d.height)) << what << " part " << i;
            // Square pixels.
            EXPECT_NEAR(p.shown[i].width / p.parts[i].width, p.shown[i].height / p.parts[i].height, 1e-9) << what;
            for (int j = 0; j < i; ++j) EXPECT_FALSE(overlap(p.shown[i], p.shown[j])) << what;
            for (int k = 0; k < p.keyAreaCount; ++k) EXPECT_FALSE(overlap(p.shown[i], p.keyAreas[k])) << what;
        }
        EXPECT_EQ(covered, kScreenWidth * kScreenHeight) << what << ": the parts show the screen once";
        EXPECT_EQ(p.keyAreaCount > 0, d.touch) << what;
        for (int k = 0; k < p.keyAreaCount; ++k) {
            EXPECT_TRUE(inside(p.keyAreas[k], d.width, d.height)) << what;
            EXPECT_GE(std::min(p.keyAreas[k].width, p.keyAreas[k].height), kMinTouchKey + 2 * kTouchKeyGap) << what;
        }
    }
}

TEST(Presentation, LayoutsUseTheDisplayAsDesigned) {
    // Upright: the board area fills the width, the bottom strip's halves at twice its scale below.
    const Presentation upright = presentationFor(390, 844, true);
    ASSERT_EQ(upright.partCount, 1 + 2 * kStripBands);
    EXPECT_DOUBLE_EQ(upright.shown[0].width, 390);
    EXPECT_DOUBLE_EQ(partScale(upright, 1), 2 * partScale(upright, 0));
    // A message cut in the middle reads on directly below: the message line's
    // right half is shown right under its left half.
    double leftX, leftY, rightX, rightY;
    ASSERT_TRUE(screenToDisplay(upright, 319, 405, &leftX, &leftY));
    ASSERT_TRUE(screenToDisplay(upright, 320, 405, &rightX, &rightY));
    EXPECT_NEAR(rightY - leftY, 12 * partScale(upright, 1), 1e-9);
    EXPECT_NEAR(rightX, 0, 1e-9);
    EXPECT_DOUBLE_EQ(upright.keyAreas[0].y + upright.keyAreas[0].height, 844);  // the keys take the rest
    EXPECT_GE(8 * partScale(upright, 1), 9) << "the message line's text";
    EXPECT_GE(8 * partScale(presentationFor(360, 640, true), 1), 9);

    // On its side: the full height, keys either side.
    const Presentation side = presentationFor(844, 390, true);
    ASSERT_EQ(side.keyAreaCount, 2);
    EXPECT_DOUBLE_EQ(side.shown[0].height, 390);
    EXPECT_LT(side.keyAreas[0].x + side.keyAreas[0].width, side.keyAreas[1].x);

    // A laptop: the largest scale that fits, whole number or not, centred.
    const Presentation laptop = presentationFor(1280, 800, false);
    EXPECT_DOUBLE_EQ(partScale(laptop, 0), 800.0 / 480);
    EXPECT_DOUBLE_EQ(laptop.shown[0].x * 2 + laptop.shown[0].width, 1280);

    // The window's strip below the screen, at its scale.
    const Presentation window = presentationFor(1187, 980, false, 48);
    ASSERT_EQ(window.keyAreaCount, 1);
    const double scale = partScale(window, 0);
    EXPECT_DOUBLE_EQ(scale, std::min(1187.0 / 640, 980.0 / 528));
    EXPECT_DOUBLE_EQ(window.keyAreas[0].y, window.shown[0].y + 480 * scale);
    EXPECT_DOUBLE_EQ(window.keyAreas[0].height, 48 * scale);
}

TEST(Presentation, EveryShownPixelMapsBackToItself) {
    for (const Display& d : kDisplays) {
        const Presentation p = presentationFor(d.width, d.height, d.touch);
        for (int y = 0; y < kScreenHeight; y += 7)
            for (int x = 0; x < kScreenWidth; x += 5) {
                double dx, dy;
                ASSERT_TRUE(screenToDisplay(p, x + 0.5, y + 0.5, &dx, &dy));
                const int part = partAt(p, dx, dy);
                ASSERT_GE(part, 0) << x << "," << y;
                int sx, sy;
                displayToScreen(p, part, dx, dy, &sx, &sy);
                ASSERT_EQ(sx, x) << d.width << "x" << d.height;
                ASSERT_EQ(sy, y) << d.width << "x" << d.height;
            }
    }
}

TEST(Presentation, PointsOffThePartsAndBadSizesAreSane) {
    const Presentation upright = presentationFor(390, 844, true);
    EXPECT_EQ(partAt(upright, 200, 800), -1);  // the key bar
    double dx, dy;
    EXPECT_FALSE(screenToDisplay(upright, 640, 10, &dx, &dy));
    EXPECT_FALSE(screenToDisplay(upright, 10, -0.5, &dx, &dy));
    EXPECT_EQ(partAt(upright, -1, 10), -1);
    EXPECT_EQ(partAt(upright, 390, 10), -1);
    const Presentation laptop = presentationFor(1280, 800, false);
    EXPECT_EQ(partAt(laptop, 10, 400), -1);    // the margin
    // A drag that leaves its part goes on past the screen's edge, bounded.
    int x, y;
    displayToScreen(laptop, 0, -1e12, 1e12, &x, &y);
    EXPECT_LT(x, 0);
    EXPECT_GT(y, kScreenHeight);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Presentation& p : {presentationFor(0, 0, true), presentationFor(nan, -5, true),
                                  presentationFor(std::numeric_limits<double>::infinity(), 1, false)}) {
        ASSERT_GT(p.partCount, 0);
        for (int i = 0; i < p.partCount; ++i) {
            EXPECT_TRUE(std::isfinite(p.shown[i].width) && p.shown[i].width > 0);
            EXPECT_TRUE(std::isfinite(p.shown[i].x) && std::isfinite(p.shown[i].y));
        }
    }
}

} // namespace
} // namespace platform
} // namespace vexlor
