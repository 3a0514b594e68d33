// The presentation step: where the parts of the 640 x 480 screen are shown
// on a display, and where a key bar goes beside them, and the way back from
// a point of the display to a screen pixel. The page and the window both lay
// out by it; the screen itself, and everything the game draws, is unchanged.
// Display units are the display's own (CSS pixels on the page, pixels in the
// window). The layout depends only on the display's size and on touch.
#pragma once

namespace vexlor {
namespace platform {

struct DisplayRect {
    double x, y, width, height;
};

// A part of the screen, in screen pixels.
struct ScreenPart {
    int x, y, width, height;
};

enum class Layout {
    Whole,      // the screen at the largest scale that fits, centred (no touch)
    Portrait,   // touch, upright: the board area across the width, the bottom strip's bands halved below, keys under
    Landscape,  // touch, on its side: the screen at full height, keys in columns either side
    Stacked,    // touch, with room for neither: the screen at the top, keys below
};

// The rows the portrait layout splits: the board area above, the bottom
// strip below it. The strip is cut into bands, one line of text each (the
// title line, the message line, the status line with the move counter) and
// the rack, and each band's left half is shown above its right half, so a
// line cut in the middle reads on directly below, as wrapped text does.
constexpr int kBoardAreaRows = 390;
constexpr int kStripBandTops[] = {390, 402, 414, 436};
constexpr int kStripBands = sizeof kStripBandTops / sizeof kStripBandTops[0];
constexpr int kMaxShownParts = 1 + 2 * kStripBands;
constexpr int kMaxKeyAreas = 2;
// What a key needs on a touch screen, each way, and the gap between keys.
constexpr double kMinTouchKey = 44;
constexpr double kTouchKeyGap = 4;

struct Presentation {
    Layout layout = Layout::Whole;
    int partCount = 0;
    ScreenPart parts[kMaxShownParts] = {};
    DisplayRect shown[kMaxShownParts] = {};  // where part i is shown
    int keyAreaCount = 0;
    DisplayRect keyAreas[kMaxKeyAreas] = {};  // where the key bar goes, in its order
};

// The layout for a display of `width` x `height` units (each at least 1;
// less is taken as 1). With `touch` the key bar is shown beside the screen
// (every key area at least kMinTouchKey plus gaps across, when the display
// has that room). Without touch, `stripRows` screen rows of a strip below
// the screen (the window's key bar, 0 for none) are shown at the screen's
// scale, as keyAreas[0]. Every shown part keeps its pixels square.
Presentation presentationFor(double width, double height, bool touch, int stripRows = 0);

// The part shown at display point (x, y), or -1 off every part.
int partAt(const Presentation& presentation, double x, double y);

// The screen pixel that display point (x, y) shows through part `part`
// (0 to partCount - 1); beyond the part's edges the same mapping goes on,
// so a drag that leaves the part keeps moving (the pixel may then lie
// outside the part, or the screen).
void displayToScreen(const Presentation& presentation, int part, double x, double y, int* screenX, int* screenY);

// The display point that shows screen point (x, y) (pixel (i, j) spans
// i to i + 1, j to j + 1). Returns false for a point no part shows.
bool screenToDisplay(const Presentation& presentation, double x, double y, double* displayX, double* displayY);

// The scale at which part `part` is shown (display units a screen pixel).
double partScale(const Presentation& presentation, int part);

} // namespace platform
} // namespace vexlor
