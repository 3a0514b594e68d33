// The palette editor: changes the red, green and blue of the colour-table entries behind colours 0-12. Owns the wrap flag fw.
#include <cstdio>
#include <cstdlib>

#include "core/state.h"
#include "effects/palette.h"
#include "platform/keys.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "screen/messages.h"
#include "screen/sounds.h"

namespace vexlor {

// 1: values stop at their limits; -1: they wrap. Kept between calls.
static int fw = 1;

namespace {

// Extended keys are kept as 0x100 + scan code, so that plain 'H' (72) is
// not the Up arrow.
constexpr int kExtended = 0x100;
constexpr int kKeyUp = kExtended + dosKey::kUp;
constexpr int kKeyDown = kExtended + dosKey::kDown;
constexpr int kKeyLeft = kExtended + dosKey::kLeft;
constexpr int kKeyRight = kExtended + dosKey::kRight;
constexpr int kKeyCtrlUp = kExtended + dosKey::kCtrlUp;
constexpr int kKeyCtrlDown = kExtended + dosKey::kCtrlDown;
constexpr int kKeyF1 = kExtended + dosKey::kF1;
constexpr int kKeyCtrlR = dosKey::kCtrlA + ('R' - 'A');
constexpr int kKeyEsc = dosKey::kEscape;

// Every redraw of one random-palette channel value past this many is
// given up: the value last drawn is kept. 1000 draws miss the last free
// value with a chance of about 1 in 7 million, so the bound only acts when
// the 13 colours really cover 0-63 in that channel.
constexpr int kMaxRandomRedraws = 1000;

const int kChannelLabelX[3] = {256, 344, 448};
const char* const kChannelLabel[3] = {"Red", "Green", "Blue"};

const char kTitleLine[] =
    "\x02Tinter  <> Select Color  \x1b\x1a Select red/green/blue  \x18\x19 Adjust Colors   Quillmoor";
const char kHelpLine1[] =
    "\x02Tinter Help     <> Select Color    \x1b\x1a Select Red/Green/Blue    \x18\x19 Adjust Hues  ";
const char kHelpLine2[] =
    "[r]andom single color  [cl-r] or [R]andom all 12  [S]ounds Toggle  [W]rap Toggle";
const char kHelpLine3[] = "ctrl-\x18\x19 adjust all 3 at once   d-f work like <>   see Vexlor.doc";

struct Editor {
    int colour = 0;       // c: 0-12
    int entry = 0;        // e: its colour-table entry in the palette in use
    int channel = 0;      // k: 0 red, 1 green, 2 blue
    int value[3] = {};    // v
    int before[3] = {};   // the values when the colour was selected
    int help = 1;         // h: 1 title pending, 2 normal, 3 help due, 4 help shown
};

int readKey() {
    int key = getch();
    if (key == 0) key = kExtended + getch();
    return key;
}

int randomChannelValue() { return static_cast<int>(64L * rnd() / 32768L); }

void readEntry(int entry, int rgb[3]) {
    signed char r, g, b;
    Getpal(static_cast<signed char>(entry), &r, &g, &b);
    rgb[0] = r; rgb[1] = g; rgb[2] = b;
}

void writeEntry(int entry, const int rgb[3]) {
    Setpal(static_cast<signed char>(entry), static_cast<signed char>(rgb[0]),
           static_cast<signed char>(rgb[1]), static_cast<signed char>(rgb[2]));
}

void clearStrip() {
    setviewport(0, 403, 639, 434, 0);
    clearviewport();
}

void selectColour(Editor& ed, bool withSound) {
    ed.entry = pal12[palUsed][ed.colour];
    if (withSound) Sounds(12);
    readEntry(ed.entry, ed.value);
    for (int ch = 0; ch < 3; ++ch) ed.before[ch] = ed.value[ch];
    writeEntry(ed.entry, ed.value);
}

// One channel one step up or down; true when the value changed.
bool stepChannel(int& value, int direction, int limit) {
    if (fw == 1) {
        if (direction > 0 && value < limit) { ++value; return true; }
        if (direction < 0 && value > 0) { --value; return true; }
        return false;
    }
    value += direction;
    if (value > limit) value = 0;
    if (value < 0) value = limit;
    return true;
}

// Quirk kept: the background's limit of 32 binds only the arrow keys, so
// this may make colour 0 brighter.
void randomSingleColour(Editor& ed) {
    for (int ch = 0; ch < 3; ++ch) {
        ed.value[ch] = randomChannelValue();
        writeEntry(ed.entry, ed.value);
    }
    readEntry(ed.entry, ed.before);
}

// A value is refused when it lies within 2 of the same channel of any of
// the 13 colours of the palette in use, as they stand in the table now.
bool tooCloseToPalette(int channel, int value) {
    for (int c = 0; c < 13; ++c) {
        int rgb[3];
        readEntry(pal12[palUsed][c], rgb);
        if (std::abs(value - rgb[channel]) <= 2) return true;
    }
    return false;
}

void randomPalette(Editor& ed) {
    for (int c = 1; c <= 12; ++c) {
        int rgb[3];
        for (int ch = 0; ch < 3; ++ch) {
            int value = randomChannelValue();
            for (int redraws = 0; redraws < kMaxRandomRedraws && tooCloseToPalette(ch, value); ++redraws)
                value = randomChannelValue();
            rgb[ch] = value;
        }
        writeEntry(pal12[palUsed][c], rgb);
    }
    ed.colour = 0;
    selectColour(ed, false);
}

void drawEditorLine(const Editor& ed) {
    char line[128];
    std::snprintf(line, sizeof line,
                  "        <>Color%2d   \x1b\x1aRGB   \x18\x19%2dRed %-2d   %2dGreen %-2d   %2dBlue %-2d\x18\x19     F1  Esc",
                  ed.colour, ed.before[0], ed.value[0], ed.before[1], ed.value[1], ed.before[2], ed.value[2]);
    setcolor(15);
    outtextxy(0, 0, line);
    setcolor(14);
    outtextxy(kChannelLabelX[ed.channel], 0, kChannelLabel[ed.channel]);
    if (fw != 1) outtextxy(38, 0, "W");
    if (music == 1) {
        setcolor(13);
        outtextxy(48, 0, "S");
    }
    // Points at colour c's rack picture. Quirk kept: for colour 0 it lands
    // left of the screen and shows nothing.
    setcolor(14);
    outtextxy(55 * ed.colour - 44, 17, "\x19");
}

// Handles one key; false when the editor is to end.
bool handleKey(Editor& ed, int key) {
    const int limit = ed.colour == 0 ? 32 : 63;
    switch (key) {
    case kKeyUp:
    case kKeyDown:
        if (fw != 1 || (key == kKeyUp ? ed.value[ed.channel] < limit : ed.value[ed.channel] > 0)) {
            Sounds(9);
            stepChannel(ed.value[ed.channel], key == kKeyUp ? 1 : -1, limit);
        }
        break;
    case kKeyLeft:
        if (ed.channel > 0) { Sounds(3); --ed.channel; }
        break;
    case kKeyRight:
        if (ed.channel < 2) { Sounds(3); ++ed.channel; }
        break;
    case kKeyCtrlUp:
    case kKeyCtrlDown: {
        bool changed = false;
        for (int ch = 0; ch < 3; ++ch)
            changed = stepChannel(ed.value[ch], key == kKeyCtrlUp ? 1 : -1, limit) || changed;
        if (changed) Sounds(18);
        break;
    }
    case kKeyF1:
        ed.help = 3;
        break;
    case '>': case '.': case 'F': case 'f':
        ed.colour = ed.colour == 12 ? 0 : ed.colour + 1;
        selectColour(ed, true);
        break;
    case '<': case ',': case 'D': case 'd':
        ed.colour = ed.colour == 0 ? 12 : ed.colour - 1;
        selectColour(ed, true);
        break;
    case 'r':
        randomSingleColour(ed);
        break;
    case 'R':
    case kKeyCtrlR: {
        const int channel = ed.channel;
        randomPalette(ed);
        ed.channel = channel;
        break;
    }
    case 'W': case 'w':
        fw = -fw;
        if (fw == -1) Sounds(4);
        break;
    case 'S': case 's':
        music = static_cast<signed char>(-music);
        // The warble lasts until a key is waiting; the next pass reads that key.
        if (music == 1) Sounds(5);
        break;
    case kKeyEsc: case 'q':
        if (ed.help == 4) {
            ed.help = 2;
        } else {
            Sounds(7);
            return false;
        }
        break;
    default:
        break;
    }
    return true;
}

} // namespace

void resetTinterState() { fw = 1; }

void Tinter() {
    Editor ed;
    setallpalette(palUsed == 1 ? &palJt : &palBor);
    ed.entry = pal12[palUsed][0];
    readEntry(ed.entry, ed.before);
    for (int ch = 0; ch < 3; ++ch) ed.value[ch] = ed.before[ch];

    bool running = true;
    while (running) {
        clearStrip();
        if (ed.help == 1) {
            setcolor(15);
            outtextxy(0, 0, kTitleLine);
            ed.help = 2;
            readKey();
        }
        clearStrip();
        drawEditorLine(ed);

        // The help lines stay until a key; that key is then handled as usual.
        int key = -1;
        if (ed.help == 3) {
            clearStrip();
            setcolor(15);
            outtextxy(0, 0, kHelpLine1);
            outtextxy(0, 10, kHelpLine2);
            outtextxy(0, 20, kHelpLine3);
            ed.help = 4;
            key = readKey();
        }
        if (key < 0) key = readKey();
        running = handleKey(ed, key);
        writeEntry(ed.entry, ed.value);
    }
    clearStrip();
    setviewport(0, 0, kScreenWidth - 1, kScreenHeight - 1, 0);
    Messages();
}

} // namespace vexlor
