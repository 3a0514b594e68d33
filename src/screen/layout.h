// Where everything sits on the 640 x 480 screen. Every drawing routine takes
// its positions from here; a strip is given by its edges, both included, as
// setviewport takes them.
#pragma once

#include "platform/screen.h"

namespace vexlor {

// The whole screen.
constexpr int kScreenRight = kScreenWidth - 1;    // 639
constexpr int kScreenBottom = kScreenHeight - 1;  // 479

// The board area: the board is centred in the top 640 x 390 pixels.
constexpr int kBoardAreaRight = 639;
constexpr int kBoardAreaBottom = 389;
// Board origin for square size `square` and `count` squares across (or down):
// (kBoardAreaRight - square * count) / 2, as the original design computes it.
constexpr int boardLeft(int square, int columns) { return (kBoardAreaRight - square * columns) / 2; }
constexpr int boardTop(int square, int rows) { return (kBoardAreaBottom - square * rows) / 2; }
constexpr int boardRightEdge(int square, int columns) { return (kBoardAreaRight + square * columns) / 2; }
constexpr int boardBottomEdge(int square, int rows) { return (kBoardAreaBottom + square * rows) / 2; }

// The title line: mode title, the contestants' names and turn marks.
constexpr int kTitleLineTop = 390;
constexpr int kTitleLineBottom = 399;
constexpr int kTitleLeft = 280, kTitleRight = 355;   // the mode title's strip
constexpr int kPlayerColumn = 390;                   // player p's strip starts at p * 390
constexpr int kPlayerNameX[2] = {12, 402};           // where the two names are typed
constexpr int kTurnMarkWidth = 11;                   // the Yarvlings turn mark / piece count
constexpr int kSmileyWidth = 13;                     // the Jostrel placer's smiley

// The message line (Goof) and the status line below it.
constexpr int kMessageLineTop = 403;
constexpr int kMessageLineBottom = 412;
constexpr int kMessageLineWidth = 640;               // messages are centred in it
constexpr int kStatusLineTop = 415;
constexpr int kStatusLineBottom = 424;
constexpr int kStatusBoardLabelX = 304;              // board label; wide labels start at 300
constexpr int kStatusRoundX = 300;
constexpr int kStatusHelpX = 500;                    // "Press    for HELP"
constexpr int kStatusF1X = 550;                      // "F1" in the gap of that text

// The bar between the status line and the rack: the manual move counter.
constexpr int kCounterLeft = 500, kCounterTop = 425, kCounterRight = 540, kCounterBottom = 435;

// The rack: twelve pictures of 8-pixel squares, one every 54 pixels.
constexpr int kRackTop = 437;
constexpr int kRackLeft = 2;
constexpr int kRackPitch = 54;
constexpr int kRackSquare = 8;

// The bottom line: the rack's key legend, the search counters, the
// solutions mode's legend.
constexpr int kBottomLineTop = 470;
constexpr int kBottomLineBottom = 479;
constexpr int kCountersLeft = 434, kCountersRight = 615;   // the search's got[] counters
constexpr int kSolutionsLineLeft = 200, kSolutionsLineRight = 440;

// The solutions mode's pictures: 11-pixel squares in a grid from (left, top)
// given per board in the board table; the pictures end above the bottom line.
constexpr int kPictureSquare = 11;
constexpr int kPictureAreaBottom = kBottomLineTop - 1;

// The palette editor's strip over the message and status lines, and the
// screen saver's caption line.
constexpr int kTinterTop = 403, kTinterBottom = 434;
constexpr int kCaptionY = 415;

// Help pages fill the screen; their footer sits on the bottom line.
constexpr int kHelpFooterY = kBottomLineTop;

} // namespace vexlor
