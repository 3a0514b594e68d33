// The presentation step: layouts of the screen and the key bar on a display.
#include "platform/presentation.h"

#include <algorithm>
#include <cmath>

#include "platform/screen.h"

namespace vexlor {
namespace platform {

namespace {

constexpr int kStripRows = kScreenHeight - kBoardAreaRows;  // 90
static_assert(kStripBandTops[0] == kBoardAreaRows, "the strip's bands start where the board area ends");
constexpr int kHalfWidth = kScreenWidth / 2;
// A key column or row with its gaps either side.
constexpr double kKeyLane = kMinTouchKey + 2 * kTouchKeyGap;
// The key bar needs room for three rows of keys below a stacked screen
// (the keys always shown, the page tabs, one row of a page) for the
// upright layout to be chosen.
constexpr double kMinKeyRows = 3;

void addPart(Presentation* out, int x, int y, int width, int height, DisplayRect shown) {
    out->parts[out->partCount] = ScreenPart{x, y, width, height};
    out->shown[out->partCount] = shown;
    ++out->partCount;
}

void addKeyArea(Presentation* out, DisplayRect area) {
    if (area.width <= 0 || area.height <= 0) return;
    out->keyAreas[out->keyAreaCount++] = area;
}

// The whole screen at `scale`, its top left at (left, top).
void addWholeScreen(Presentation* out, double left, double top, double scale) {
    addPart(out, 0, 0, kScreenWidth, kScreenHeight, DisplayRect{left, top, kScreenWidth * scale, kScreenHeight * scale});
}

Presentation whole(double width, double height, int stripRows) {
    Presentation out;
    out.layout = Layout::Whole;
    const int rows = kScreenHeight + std::max(0, stripRows);
    const double scale = std::min(width / kScreenWidth, height / rows);
    const double left = (width - kScreenWidth * scale) / 2, top = (height - rows * scale) / 2;
    addWholeScreen(&out, left, top, scale);
    if (stripRows > 0)
        addKeyArea(&out, DisplayRect{left, top + kScreenHeight * scale, kScreenWidth * scale, stripRows * scale});
    return out;
}

// The board area at the display's width; below it each band of the bottom
// strip in two halves, each at the display's width too (twice the board's
// scale), the left half above the right.
double portraitHeight(double width) { return width * (kBoardAreaRows + 2.0 * kStripRows * 2) / kScreenWidth; }

Presentation portrait(double width, double height) {
    Presentation out;
    out.layout = Layout::Portrait;
    const double boardScale = width / kScreenWidth, stripScale = width / kHalfWidth;
    double used = kBoardAreaRows * boardScale;
    addPart(&out, 0, 0, kScreenWidth, kBoardAreaRows, DisplayRect{0, 0, width, used});
    for (int band = 0; band < kStripBands; ++band) {
        const int top = kStripBandTops[band];
        const int rows = (band + 1 < kStripBands ? kStripBandTops[band + 1] : kScreenHeight) - top;
        for (int half = 0; half < 2; ++half) {
            addPart(&out, half * kHalfWidth, top, kHalfWidth, rows, DisplayRect{0, used, width, rows * stripScale});
            used += rows * stripScale;
        }
    }
    addKeyArea(&out, DisplayRect{0, used, width, height - used});
    return out;
}

Presentation landscape(double width, double height) {
    Presentation out;
    out.layout = Layout::Landscape;
    const double scale = std::min(height / kScreenHeight, (width - 2 * kKeyLane) / kScreenWidth);
    const double shownWidth = kScreenWidth * scale;
    const double left = (width - shownWidth) / 2, top = (height - kScreenHeight * scale) / 2;
    addKeyArea(&out, DisplayRect{0, 0, left, height});
    addWholeScreen(&out, left, top, scale);
    addKeyArea(&out, DisplayRect{left + shownWidth, 0, width - left - shownWidth, height});
    return out;
}

Presentation stacked(double width, double height) {
    Presentation out;
    out.layout = Layout::Stacked;
    const double keys = std::min(height / 2, kMinKeyRows * kKeyLane);
    const double scale = std::min(width / kScreenWidth, (height - keys) / kScreenHeight);
    const double shownHeight = kScreenHeight * scale;
    addWholeScreen(&out, (width - kScreenWidth * scale) / 2, 0, scale);
    addKeyArea(&out, DisplayRect{0, shownHeight, width, height - shownHeight});
    return out;
}

} // namespace

Presentation presentationFor(double width, double height, bool touch, int stripRows) {
    // NaN and the rest of nonsense count as the smallest display.
    width = std::isfinite(width) ? std::max(width, 1.0) : 1.0;
    height = std::isfinite(height) ? std::max(height, 1.0) : 1.0;
    if (!touch) return whole(width, height, stripRows);
    if (height - portraitHeight(width) >= kMinKeyRows * kKeyLane) return portrait(width, height);
    // Keys either side or below: whichever shows the screen larger.
    const Presentation side = landscape(width, height), below = stacked(width, height);
    return partScale(side, 0) > partScale(below, 0) ? side : below;
}

int partAt(const Presentation& presentation, double x, double y) {
    for (int i = 0; i < presentation.partCount; ++i) {
        const DisplayRect& shown = presentation.shown[i];
        if (x >= shown.x && x < shown.x + shown.width && y >= shown.y && y < shown.y + shown.height) return i;
    }
    return -1;
}

void displayToScreen(const Presentation& presentation, int part, double x, double y, int* screenX, int* screenY) {
    const ScreenPart& from = presentation.parts[part];
    const DisplayRect& shown = presentation.shown[part];
    // Clamped far outside the screen, so that no integer overflows.
    const double limit = 4.0 * kScreenWidth;
    double u = (x - shown.x) * from.width / shown.width, v = (y - shown.y) * from.height / shown.height;
    u = std::isnan(u) ? 0 : std::clamp(u, -limit, limit);
    v = std::isnan(v) ? 0 : std::clamp(v, -limit, limit);
    *screenX = from.x + static_cast<int>(std::floor(u));
    *screenY = from.y + static_cast<int>(std::floor(v));
}

bool screenToDisplay(const Presentation& presentation, double x, double y, double* displayX, double* displayY) {
    for (int i = 0; i < presentation.partCount; ++i) {
        const ScreenPart& part = presentation.parts[i];
        if (x < part.x || x >= part.x + part.width || y < part.y || y >= part.y + part.height) continue;
        *displayX = presentation.shown[i].x + (x - part.x) * partScale(presentation, i);
        *displayY = presentation.shown[i].y + (y - part.y) * partScale(presentation, i);
        return true;
    }
    return false;
}

double partScale(const Presentation& presentation, int part) {
    return presentation.shown[part].width / presentation.parts[part].width;
}

} // namespace platform
} // namespace vexlor
