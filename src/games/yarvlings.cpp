// Yarvlings: deals a turn, hands the arrangement to the search, scores the
// turn and draws the score lines. Owns the game's use of yarvCt, gmTot,
// round, pn and pyMax between sign-in and leaving.
#include "games/yarvlings.h"

#include <cstdio>

#include "core/state.h"
#include "platform/keys.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/timer.h"
#include "screen/layout.h"
#include "screen/messages.h"
#include "screen/render.h"
#include "screen/sounds.h"
#include "screen/viewport.h"

namespace vexlor {

namespace {

constexpr int kDealtAway = 6;          // pieces withheld from the contestant each turn
constexpr int kFullCount = 18;         // yarvCt at the start of the scoring: six pieces, 3 bytes each
constexpr int kTwoPieceStop = 9;       // list bytes left when the fourth piece fell off

// Polls gently while the player has not pressed anything yet.
void waitUntilKeyWaiting() {
    while (!keyWaiting()) delay(20);
}

} // namespace

void YarvIn() {
    zF = 1;
    showF = 0;
    sSize = brdMax;
    int marked = 0;
    while (marked < kDealtAway) {
        int piece = rnd() % 12;
        if (nxManA[piece] == 'z') continue;   // drawn twice: does not count
        nxManA[piece] = 'z';
        ++marked;
    }
    Messages();
    ShowMen();
}

void YarvGo() {
    zF = 3;
    yarvCt = kFullCount;
    for (int piece = 0; piece < 12; ++piece) {
        if (nxManA[piece] == 'z') nxManA[piece] = kChiralityPent[piece];
    }
}

void Yarv() {
    const bool interrupted = zF == 3;
    const bool twoPieceRule = !interrupted && progCt == kTwoPieceStop;
    if (interrupted || twoPieceRule) {
        yarvCt = 0;
        gF = kSignalStandingCount;   // the marker box shows the points instead of the smiley
        Show();
        gF = kSignalNone;
    }
    inAuto = 0;
    gmTot[pn] += static_cast<float>(yarvCt / 3);
    YarvInfo();
    pn += 1;
    if (pn > pyMax - 1) {
        pn = 0;
        round += 1;
    }
    if (interrupted) {
        Goof("Cant interrupt Auto! No points! Next player press \"N\"ew to continue.", 0);
        Sounds(kSoundNoPoints);
    } else if (twoPieceRule) {
        Goof("Two piece rule! No points! Press \"N\"ew for next turn.", 0);
        Sounds(kSoundNoPoints);
    } else {
        Goof("Count it!!! Press \"N\"ew to start next turn.", 0);
        // The key is left for the main loop, which runs it as a command.
        waitUntilKeyWaiting();
    }
    zF = 2;
}

void composeYarvScoreLines(char (&lines)[2][64]) {
    // The divisor is the number of turns contestant t has finished; it is
    // lowered at most once per call and carried from t = 0 to t = 1.
    int divisor = round;
    for (int t = 0; t < 2; ++t) {
        const bool redraw = gF == kSignalQuiet;
        if (divisor > 1 && ((pn == 0 && t == 1 && !redraw) ||
                            (pn == 0 && t == 0 && redraw) ||
                            (pn == 1 && t == 1 && redraw))) {
            divisor -= 1;
        }
        const int turns = divisor < 1 ? 1 : divisor;   // only before sign-in can round be 0
        std::snprintf(lines[t], sizeof lines[t], "%.9s  Total %.0f  PYA %.2f", name[t],
                      static_cast<double>(gmTot[t]), static_cast<double>(gmTot[t] / turns));
    }
}

void YarvInfo() {
    char lines[2][64];
    composeYarvScoreLines(lines);
    for (int t = 0; t < 2; ++t) {
        clearStrip(kPlayerColumn * t + kYarvScoreIndent, kTitleLineTop, playerLineRight(t), kTitleLineBottom);
        setcolor(15);
        outtextxy(0, 1, lines[t]);
    }
    wholeScreen();
}

} // namespace vexlor
