// Where everything sits on the 640 x 480 screen. Every drawing routine takes
// its positions from here; a strip is given by its edges, both included, as
// setviewport takes them.
#pragma once

#include "platform/presentation.h"
#include "platform/screen.h"

namespace vexlor {

// The whole screen.
constexpr int kScreenRight = kScreenWidth - 1;    // 639
constexpr int kScreenBottom = kScreenHeight - 1;  // 479

// The board area: the board is centred in the top 640 x 390 pixels.
constexpr int kBoardAreaRight = 639, kBoardAreaBottom = 389;
// Board origin for square size `square` and `count` squares across (or down):
// (kBoardAreaRight - square * count) / 2, as the original design computes it.
constexpr int boardLeft(int square, int columns) { return (kBoardAreaRight - square * columns) / 2; }
constexpr int boardTop(int square, int rows) { return (kBoardAreaBottom - square * rows) / 2; }
constexpr int boardRightEdge(int square, int columns) { return (kBoardAreaRight + square * columns) / 2; }
constexpr int boardBottomEdge(int square, int rows) { return (kBoardAreaBottom + square * rows) / 2; }

// The title line: mode title, the contestants' names and turn marks.
constexpr int kTitleLineTop = 390, kTitleLineBottom = 399;
constexpr int kTitleLeft = 280, kTitleRight = 355;   // the mode title's strip
constexpr int kPlayerColumn = 390;                   // player p's strip starts at p * 390
constexpr int kPlayerNameX[2] = {12, 402};           // where the two names are typed
constexpr int kYarvScoreIndent = 12;                 // the Yarvlings score line starts after the turn mark
constexpr int kTurnMarkWidth = 11;                   // the Yarvlings turn mark / piece count
constexpr int kSmileyWidth = 13;                     // the Jostrel placer's smiley
// Right edge of player p's score line. Kept from the original design: the
// second line's right edge is 389 pixels on, not 390.
constexpr int playerLineRight(int player) { return 389 * player + 250; }

// The hint beside the second name at a game's sign-in, when TAB offers the
// computer contestants.
constexpr int kChoiceHintX = 490;                    // right of the second name's field
constexpr const char* kChoiceHint = "(TAB: computers)";

// The message line (Goof) and the status line below it (the board's label
// sits at the labelX of its table row).
constexpr int kMessageLineTop = 403, kMessageLineBottom = 412;
constexpr int kMessageLineWidth = 640;               // messages are centred in it
constexpr int kStatusLineTop = 415, kStatusLineBottom = 424;
constexpr int kStatusRoundX = 300;
constexpr int kStatusHelpX = 500;                    // "Press    for HELP"
constexpr int kStatusF1X = 550;                      // "F1" in the gap of that text

// The bar between the status line and the rack: the manual move counter.
constexpr int kCounterLeft = 500, kCounterTop = 425, kCounterRight = 540, kCounterBottom = 435;

// The rack: twelve pictures of 8-pixel squares, one every 54 pixels.
constexpr int kRackAreaTop = 436;                    // cleared from here down to redraw it
constexpr int kRackTop = 437, kRackLeft = 2, kRackPitch = 54, kRackSquare = 8;

// The bottom line: the rack's key legend, the search counters, the
// solutions mode's legend.
constexpr int kBottomLineTop = 470, kBottomLineBottom = 479;
constexpr int kCountersLeft = 434, kCountersRight = 615;   // the search's got[] counters
constexpr int kSolutionsLineLeft = 200, kSolutionsLineRight = 440;

// The solutions mode's pictures: 11-pixel squares in a grid from (left, top)
// given per board in the board table; the pictures end above the bottom line.
constexpr int kPictureSquare = 11;
constexpr int kPictureAreaBottom = kBottomLineTop - 1;
constexpr int kSolutionNumberX = 90, kSolutionNumberY = 469;   // the typed solution number

// The palette editor's strip over the message and status lines; the screen
// saver's caption on the status line; the intro pattern's left margin.
constexpr int kTinterTop = 403, kTinterBottom = 434;
constexpr int kCaptionY = 415;
constexpr int kIntroLeft = 5;
// The upright touch layout cuts the bottom strip into bands by these lines.
static_assert(platform::kBoardAreaRows == kBoardAreaBottom + 1 && platform::kStripBandTops[0] == kTitleLineTop &&
                  platform::kStripBandTops[1] == kMessageLineTop - 1 &&
                  platform::kStripBandTops[2] == kStatusLineTop - 1 && platform::kStripBandTops[3] == kRackAreaTop,
              "the presentation step's bands follow the screen's lines");
// The idle line's text on the message line.
constexpr int kIdleLineX = 130;

} // namespace vexlor
