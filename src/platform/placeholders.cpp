// Temporary placeholders so the program links while this room is being built.
// Delete each definition as the real one lands; delete the file when empty.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "platform/screen.h"
#include "platform/keys.h"
#include "platform/timer.h"
#include "platform/speaker.h"
#include "platform/random.h"
#include "platform/trace.h"

namespace vexlor {

// Each function below ignores its arguments and does nothing else; those that return a value
// return 0, and initgraph leaves the error buffer unwritten.
int initgraph(char* error, int errorSize) { return 0; }
void closegraph() {}
void setviewport(int left, int top, int right, int bottom, int clip) {}
void clearviewport() {}
void setcolor(int color) {}
int getcolor() { return 0; }
void settextstyle(int font, int direction, int size) {}
void outtextxy(int x, int y, const char* text) {}
void setfillpattern(const signed char* pattern, int color) {}
void setfillstyle(int style, int color) {}
void bar(int left, int top, int right, int bottom) {}
void setpalette(int index, int value) {}
void setallpalette(const PaletteType* palette) {}
void getpalette(PaletteType* palette) {}
void setDacEntry(int index, int red, int green, int blue) {}
void getDacEntry(int index, int* red, int* green, int* blue) {}
// getpixel gives colour 0 for every point, and screenToRgb leaves `rgb` as it was.
int getpixel(int x, int y) { return 0; }
void screenToRgb(uint8_t* rgb) {}
void resetScreen() {}
// Returns 0 at once without waiting. In the DOS code scheme, 0 is the lead byte of an extended
// key, so a caller that then reads the scan code gets 0 again.
int getch() { return 0; }
// kbhit and keyWaiting never report a key, so a loop waiting on them never sees one.
int kbhit() { return 0; }
// `ch` is dropped, so the next getch does not return it.
int ungetch(int ch) { return 0; }
int keyWaiting() { return 0; }
void setBreakHandler(BreakHandler handler) {}
void delay(unsigned milliseconds) {}
// Elapsed time stays 0 whatever delay was asked for.
uint64_t elapsedMilliseconds() { return 0; }
void sound(unsigned hertz) {}
void nosound() {}
// Every call returns 0.
int rnd() { return 0; }
void resetRandom() {}
void traceMessage(const char* text) {}
void traceSound(int effect) {}
void setDumpWriter(DumpWriter writer) {}

} // namespace vexlor
