// The intro pattern, the fade to dark and back, and the screen saver that lets the solver run. Owns no shared state; the saver borrows got, glow, showF, ssave, bdColor, dotTot, inAuto and Man while it runs.
#include "effects/screenfx.h"

#include <cstdio>
#include <cstring>

#include "core/boards.h"
#include "core/placement.h"
#include "core/scene.h"
#include "core/state.h"
#include "screen/designer.h"
#include "screen/layout.h"
#include "screen/palette.h"
#include "platform/keys.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/timer.h"
#include "screen/messages.h"
#include "screen/render.h"
#include "screen/sounds.h"
#include "screen/viewport.h"
#include "solver/search.h"

namespace vexlor {

namespace {

constexpr int kSquare = 30;

// The product name in block letters, one character a grid square, drawn
// from grid column 1 and grid row 1 of each copy: a capital V four squares
// high, then e x l o r with a body three squares high.
const char* const kNameRows[4] = {
    "X.X........X.......",
    "X.X.XX.X.X.X.XXX.XX",
    "X.X.XXX.X..X.X.X.X.",
    ".X..XX.X.X.X.XXX.X.",
};

void drawName(int offset) {
    setfillpattern(ufilpat[kPatternChecks], 15);
    for (int row = 0; row < 4; ++row) {
        const char* cells = kNameRows[row];
        for (int i = 0; cells[i] != '\0'; ++i) {
            if (cells[i] != 'X') continue;
            const int x = kSquare * (1 + i);
            const int y = kSquare * (1 + row) + offset;
            bar(x, y, x + kSquare - 1, y + kSquare - 1);
        }
    }
}

void drawSquares(int pass) {
    const int q = pass < 2 ? pass : pass + 1;
    int n = 1;
    for (int j = 0; j < 16; ++j) {
        for (int i = 0; i < 21; ++i) {
            setfillstyle(1, n);
            bar(kSquare * i, kSquare * j, kSquare * i + kSquare - 1, kSquare * j + kSquare - 1);
            n = n % (q + 10) + 1;
        }
    }
}

// Reads one key, both codes of an extended key; a pointer press is a key here.
void readAnyKey() {
    SceneScope scope(Scene::AnyKey);
    if (getch() == 0) getch();
}

void clearScreen() {
    wholeScreen();
    clearviewport();
}

void clearResultStrip() { clearArea(0, kMessageLineTop, kScreenRight, kStatusLineBottom); }

} // namespace

void HiBi() {
    setcolor(0);
    clearScreen();
    setviewport(kIntroLeft, 0, kScreenRight, kScreenBottom, 0);
    SceneScope scope(Scene::AnyKey);
    for (int pass = 0;; pass = (pass + 1) % 4) {
        drawSquares(pass);
        for (int offset = 0; offset <= 300; offset += 150) drawName(offset);
        for (int flicker = 0; flicker < 300; ++flicker) {
            if (keyWaiting()) {
                readAnyKey();
                return;
            }
            delay(10);
            const int reg = 1 + rnd() % 15;
            setpalette(reg, 1 + rnd() % 63);
        }
    }
}

void Fade() {
    constexpr int kEntries = 256;
    constexpr int kSteps = 55;
    // Stands in for the repeated port reads that paced each step.
    constexpr unsigned kStepDelayMs = 15;
    signed char pal[kEntries][3];
    for (int i = 0; i < kEntries; ++i)
        Getpal(static_cast<signed char>(i), &pal[i][0], &pal[i][1], &pal[i][2]);
    for (int step = 0; step < kSteps; ++step) {
        for (int i = 0; i < kEntries; ++i) {
            signed char rgb[3];
            Getpal(static_cast<signed char>(i), &rgb[0], &rgb[1], &rgb[2]);
            for (signed char& v : rgb)
                if (v > 0) --v;
            Setpal(static_cast<signed char>(i), rgb[0], rgb[1], rgb[2]);
        }
        delay(kStepDelayMs);
    }
    readAnyKey();
    for (int i = 0; i < kEntries; ++i)
        Setpal(static_cast<signed char>(i), pal[i][0], pal[i][1], pal[i][2]);
}

void SSave() {
    if (zF != 0) {
        Goof("Screen Saver launches from VEXLOR mode", 1);
        return;
    }
    got[0] = got[1] = got[2] = 0;
    got[3] = 1;   // the solver counts a board only when it moves on from it

    const signed char background = static_cast<signed char>(pal12[palUsed][0]);
    signed char savedRgb[3];
    Getpal(background, &savedRgb[0], &savedRgb[1], &savedRgb[2]);
    Setpal(background, 0, 0, 0);

    glow = 1;
    showF = 0;
    ssave = 1;
    clearScreen();
    const signed char savedBdColor = bdColor;
    bdColor = 64;
    recordActivePiece();
    // The entry is current now, as when ALT+A starts a search: a repick or
    // slide flag left standing would make a later recordActivePiece write the active
    // piece over whichever entry the search has put in its place.
    slideF = 0;
    repick = 0;
    Holes(0);

    do {
        inAuto = 1;
        Auto();
        clearResultStrip();
        char line[96];
        std::snprintf(line, sizeof line, "%ld All but Two    %ld All but One    %ld Solutions Found!",
                      static_cast<long>(got[1]), static_cast<long>(got[2]), static_cast<long>(got[3]));
        setcolor(14);
        outtextxy((kScreenWidth - 8 * static_cast<int>(std::strlen(line))) / 2, kCaptionY, line);
        noteMessageLine(line);
        Sounds(kSoundFinished);
        delay(4000);
        clearResultStrip();
        dotTot = 1;   // go on past the solution just shown
    } while (!kbhit());

    // inAuto stays 1 on purpose: the main loop runs the waiting key and then
    // resumes the search in the ordinary way.
    Setpal(background, savedRgb[0], savedRgb[1], savedRgb[2]);
    ssave = 0;
    // An empty list (a board the search could not start on) has no last entry.
    Man = progCt >= 3 ? progA[progCt - 3] : '.';
    bdColor = savedBdColor;
    Messages();
    ShowMen();
}

} // namespace vexlor
