// Start-up, the main loop with its idle wait, the break handler and shutdown; owns the main loop's locals (quit, t1, brdStep) and the starting board parameters.
#include "shell/mainloop.h"

#include <cctype>
#include <cstdio>

#include "core/boards.h"
#include "core/scene.h"
#include "core/state.h"
#include "effects/screenfx.h"
#include "effects/tinter.h"
#include "games/rugged.h"
#include "games/yarvlings.h"
#include "library/solfile.h"
#include "library/solmode.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "platform/session.h"
#include "platform/timer.h"
#include "pointer/pointer_map.h"
#include "screen/designer.h"
#include "screen/help.h"
#include "screen/layout.h"
#include "screen/messages.h"
#include "screen/palette.h"
#include "screen/render.h"
#include "screen/sounds.h"
#include "screen/viewport.h"
#include "shell/commands.h"
#include "shell/manual.h"
#include "solver/fit.h"
#include "solver/search.h"

namespace vexlor {

namespace {

// 1200 passes of 100 ms is 120 seconds.
constexpr int kIdleLinePass = 1200;   // about two minutes of 100 ms polls
// After pass 6000 the counter restarts from 0, so the idle line shows at pass 1200 and again every
// 6001 passes after that.
constexpr int kIdleCounterWrap = 6000;

void showIdleLine() {
    Sounds(kSoundBreakOver);
    setcolor(15);
    Goof("", 0);
    // Drawn one at a time so the nicknames come in a fixed order.
    const char* first = RIG();
    const char* second = RIG();
    const char* third = RIG();
    // std::snprintf cuts the line to 59 characters if the nicknames are long, and always ends it
    // with a zero.
    char mess[60];
    std::snprintf(mess, sizeof mess, "OK! Break is over for%s &%s. You too%s!", first, second, third);
    // The text is placed relative to the message line's corner, and the viewport goes back to the
    // whole screen straight after.
    setviewport(0, kMessageLineTop, kScreenRight, kMessageLineBottom, 0);
    setcolor(15);
    outtextxy(kIdleLineX, 1, mess);
    wholeScreen();
    noteMessageLine(mess);
}

// Waits for the player, counting idle passes of 100 ms.
void waitForKey() {
    // The idle count starts again for every key the loop waits for.
    t1 = 0;
    while (!keyWaiting()) {
        // The break handler is installed again on every pass, not only at start-up.
        setBreakHandler(CcJt);
        delay(100);
        ++t1;
        if (t1 == kIdleLinePass) showIdleLine();
        if (t1 > kIdleCounterWrap) t1 = 0;
    }
}

void setStartingBoard() {
    applyBoard(startingBoard());
    // Sound starts on.
    music = 1;
}

} // namespace

// Null in the game, so runGame calls nothing after a command.
void (*afterMainLoopCommand)() = nullptr;

namespace {
void storeFoundSolution() { SolWrite(); }
} // namespace

void installGameHooks() {
    // The search calls these hooks at its two ends.
    searchSolved = storeFoundSolution;
    searchScoringEnded = Yarv;
}

void resetWholeGame() {
    resetPlatform();
    resetGameState();
    resetHoleTables();
    resetDesignerState();
    resetRenderState();
    resetTinterState();
    resetHelpPage();
    resetSolutionsModeState();
    resetSearchState();
    resetFitCache();
    setRecordDate(0, 0, 0);
    // The test hook is cleared and the game's hooks are installed again, so a fresh run behaves as
    // runGame sets it up.
    afterMainLoopCommand = nullptr;
    installGameHooks();
    installPointerMap();   // and forgets any drag in progress
}

void CcJt(int) {
    // The break only shows a message; the program carries on.
    Goof("DOS desperately tries to interrupt!", 0);
}

int runGame() {
    char reason[128] = "";
    // If graphics fail, the reason is printed and the exit status is 1, before any other start-up
    // step.
    if (initgraph(reason, sizeof reason) != 0) {
        std::printf("Graphics error: \n %s\n", reason);
        std::fflush(stdout);
        return 1;
    }
    setBreakHandler(CcJt);
    installGameHooks();
    installPointerMap();
    setStartingBoard();
    HiBi();
    wholeScreen();
    clearviewport();
    loadStartPalettes();
    Holes(1);

    // Quit clears quit, which ends this loop after that command.
    quit = 1;
    while (quit != 0) {
        Show();
        signed char kb = 0;
        {
            SceneScope scope(Scene::Play);
            waitForKey();
            // The key is read inside the Play scene, like the wait for it.
            kb = static_cast<signed char>(getch());
        }
        // A zero byte means an extended key, whose scan code is the next getch.
        if (kb == 0) extendedCommand(getch());
        else plainCommand(std::toupper(static_cast<unsigned char>(kb)));
        // A command that left a search running (ALT+A, or F1 during a search) has it resumed here
        // before the next key is read.
        if (inAuto == 1) {
            SceneScope scope(Scene::Play);
            Auto();
            searchHandedBack();
        }
        if (afterMainLoopCommand != nullptr) afterMainLoopCommand();
    }

    HiBi();
    Sounds(kSoundStop);
    // The palBor palette is restored before the screen is cleared and graphics close.
    setallpalette(&palBor);
    wholeScreen();
    clearviewport();
    closegraph();
    return 0;
}

} // namespace vexlor
