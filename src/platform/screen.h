// Screen service: a 640 x 480 framebuffer of colour numbers 0-15 drawn in
// the manner the game was designed for (viewports without clipping,
// filled bars with 8 x 8 patterns, an 8 x 8 font at sizes 1 and 2), the 16
// palette registers and the 256-entry colour table (DAC). What the player
// sees of pixel colour c is DAC entry (palette register c).
#pragma once

#include <cstdint>

namespace vexlor {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// A full set of palette registers: a count byte (16) and 16 colour values 0-63.
struct PaletteType {
    unsigned char size;
    signed char colors[16];
};

// Opens the screen through the active backend. Returns 0 on success, else
// non-zero with a reason in `error`.
int initgraph(char* error, int errorSize);
void closegraph();

// Drawing. Coordinates after setviewport are relative to its top-left corner;
// nothing is clipped to the viewport, but no draw ever leaves the framebuffer.
void setviewport(int left, int top, int right, int bottom, int clip);
void clearviewport();                 // fills the viewport, edges included, with colour 0
void setcolor(int color);             // text colour
void settextstyle(int font, int direction, int size); // size 1 (8 x 8) or 2 (16 x 16)
void outtextxy(int x, int y, const char* text);       // only set glyph pixels are drawn
void setfillpattern(const signed char* pattern, int color); // 8 rows, MSB leftmost; clear bits colour 0
void setfillstyle(int style, int color);              // style 1: solid
void bar(int left, int top, int right, int bottom);   // edges included, no outline

// Palette registers 0-15, values 0-63.
void setpalette(int index, int value);
void setallpalette(const PaletteType* palette);
void getpalette(PaletteType* palette);

// Colour table (DAC): 256 entries of 6-bit red, green, blue.
void setDacEntry(int index, int red, int green, int blue);
void getDacEntry(int index, int* red, int* green, int* blue);

// Read-back, for screenshots, tests and the backends.
int getpixel(int x, int y);           // colour number 0-15
// Fills rgb (640 * 480 * 3 bytes) with the screen as the player sees it, 8 bits a channel.
void screenToRgb(uint8_t* rgb);
// Restores the framebuffer, registers and colour table to their power-on state.
void resetScreen();

} // namespace vexlor
