// Start-up, the main loop with its idle wait, the break handler and shutdown; owns the main loop's locals (quit, t1, brdStep) and the starting board parameters.
#include "shell/mainloop.h"

#include <cctype>
#include <cstdio>

#include "core/boards.h"
#include "core/scene.h"
#include "core/state.h"
#include "effects/palette.h"
#include "effects/screenfx.h"
#include "platform/keys.h"
#include "platform/session.h"
#include "platform/screen.h"
#include "platform/timer.h"
#include "pointer/pointer_map.h"
#include "screen/help.h"
#include "screen/messages.h"
#include "screen/render.h"
#include "screen/sounds.h"
#include "shell/commands.h"
#include "shell/manual.h"
#include "solver/search.h"

namespace vexlor {

namespace {

constexpr int kIdleLinePass = 1200;   // about two minutes of 100 ms polls
constexpr int kIdleCounterWrap = 6000;

void wholeScreen() { setviewport(0, 0, kScreenWidth - 1, kScreenHeight - 1, 0); }

void showIdleLine() {
    Sounds(16);
    setcolor(15);
    Goof("", 0);
    // Drawn one at a time so the nicknames come in a fixed order.
    const char* first = RIG();
    const char* second = RIG();
    const char* third = RIG();
    char mess[60];
    std::snprintf(mess, sizeof mess, "OK! Break is over for%s &%s. You too%s!", first, second, third);
    setviewport(0, 403, kScreenWidth - 1, 412, 0);
    setcolor(15);
    outtextxy(130, 1, mess);
    wholeScreen();
    noteMessageLine(mess);
}

// Waits for the player, counting idle passes of 100 ms.
void waitForKey() {
    t1 = 0;
    while (!keyWaiting()) {
        setBreakHandler(CcJt);
        delay(100);
        ++t1;
        if (t1 == kIdleLinePass) showIdleLine();
        if (t1 > kIdleCounterWrap) t1 = 0;
    }
}

void setStartingBoard() {
    rm = 6;
    cm = 10;
    rDsp = 6;
    sSize = 57;
    brdMax = 64;
    brdStep = 8;
    fF = 12;
    music = 1;
}

} // namespace

void (*afterMainLoopCommand)() = nullptr;

void resetWholeGame() {
    resetPlatform();
    resetGameState();
    resetHoleTables();
    resetRenderState();
    resetTinterState();
    resetHelpPage();
}

void CcJt(int) {
    Goof("DOS desperately tries to interrupt!", 0);
}

int runGame() {
    char reason[128] = "";
    if (initgraph(reason, sizeof reason) != 0) {
        std::printf("Graphics error: \n %s\n", reason);
        std::fflush(stdout);
        return 1;
    }
    setBreakHandler(CcJt);
    installPointerMap();
    setStartingBoard();
    HiBi();
    wholeScreen();
    clearviewport();
    loadStartPalettes();
    Holes(1);

    quit = 1;
    while (quit != 0) {
        Show();
        signed char kb = 0;
        {
            SceneScope scope(Scene::Play);
            waitForKey();
            kb = static_cast<signed char>(getch());
        }
        if (kb == 0) extendedCommand(getch());
        else plainCommand(std::toupper(static_cast<unsigned char>(kb)));
        if (inAuto == 1) {
            SceneScope scope(Scene::Play);
            Auto();
            searchHandedBack();
        }
        if (afterMainLoopCommand != nullptr) afterMainLoopCommand();
    }

    HiBi();
    Sounds(11);
    setallpalette(&palBor);
    wholeScreen();
    clearviewport();
    closegraph();
    return 0;
}

} // namespace vexlor
