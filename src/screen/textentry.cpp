// Typed text on the graphics screen (GraphicEcho, SignIn); writes name, gmTot and round.
#include "screen/textentry.h"

#include <cstring>

#include "core/scene.h"
#include "core/state.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "platform/timer.h"
#include "platform/typing.h"
#include "screen/layout.h"
#include "screen/messages.h"
#include "screen/viewport.h"

namespace vexlor {

namespace {

using dosKey::kBackspace;
using dosKey::kEnter;
using dosKey::kTab;
constexpr char kCursorGlyph = static_cast<char>(221);

void echo(const char* text, int atX, int atY, int len) {
    clearStrip(atX, atY, atX + 9 * len, atY + 9);
    setcolor(14);
    outtextxy(0, 1, text);
}

} // namespace

// buf must hold len + 2 bytes: the text, the cursor glyph while it shows,
// and the terminating zero.
void GraphicEcho(char* buf, int atX, int atY, int len, int min, int max, const char* const* choices,
                 int choiceCount) {
    int length = 0;
    int shownChoice = -1;   // the choice in the field, -1 while it holds typed text
    buf[0] = '\0';
    textEntryStarted(min >= '0' && max <= '9');
    for (;;) {
        while (!keyWaiting()) {
            buf[length] = kCursorGlyph;
            buf[length + 1] = '\0';
            echo(buf, atX, atY, len);
            delay(75);
            buf[length] = ' ';
            echo(buf, atX, atY, len);
            delay(100);
        }
        buf[length] = '\0';

        int key = getch();
        if (key == 0) {
            getch();      // the scan code of an extended key goes unused
            key = -1;     // refused like any character out of range
        }
        if (key == kEnter) {
            textEntryEnded();
            return;
        }

        // TAB steps through the choices while the field is empty or shows
        // one, and back to empty after the last; BACKSPACE or a typed
        // character drops the choice shown as a whole.
        const bool choosing = choices != nullptr && choiceCount > 0 && (length == 0 || shownChoice >= 0);
        if (choosing && key == kTab) {
            shownChoice = shownChoice + 1 < choiceCount ? shownChoice + 1 : -1;
            buf[0] = '\0';
            if (shownChoice >= 0) std::strncat(buf, choices[shownChoice], static_cast<size_t>(len));
            length = static_cast<int>(std::strlen(buf));
            echo(buf, atX, atY, len);
            continue;
        }
        if (shownChoice >= 0 && (key == kBackspace || (key > 0 && static_cast<signed char>(key) >= min &&
                                                       static_cast<signed char>(key) <= max))) {
            shownChoice = -1;
            length = 0;
            buf[0] = '\0';
            if (key == kBackspace) {
                echo(buf, atX, atY, len);
                continue;
            }
        }

        // Codes 128 and above are negative as a signed character, so always
        // below the range.
        const int code = static_cast<signed char>(key);
        if (key == kBackspace) {
            if (length == 0) {
                Goof("I hope you're having fun", 1);
            } else {
                buf[--length] = '\0';
            }
        } else if (key < 0 || code < min || code > max) {
            Goof("None of that wierd stuff", 1);
        } else {
            buf[length++] = static_cast<char>(code);
            buf[length] = '\0';
            if (length == len + 1) {
                Goof("This aint your thesis", 1);
                buf[--length] = '\0';
            }
        }
        echo(buf, atX, atY, len);
    }
}

void SignIn(const char* const* secondNameChoices, int choiceCount) {
    clearStrip(0, kTitleLineTop, kScreenRight, kTitleLineBottom);
    Messages();

    Goof("Type in Stage Name for Contestant #1 then press ENTER", 0);
    setcolor(14);
    GraphicEcho(name[0], kPlayerNameX[0], kTitleLineTop, 8, 'A', 'z');
    gmTot[0] = 0;

    if (zF == 5) {
        Goof("Type in Contestant #2 or press ENTER again to play against the computer", 0);
    } else if (zF == 2) {
        Goof("Type in Contestant #2 or press ENTER again for a 1 player game", 0);
    }
    setcolor(14);
    const bool offersChoices = secondNameChoices != nullptr && choiceCount > 0;
    if (offersChoices) {
        // A hint beside the field: TAB shows the choices.
        wholeScreen();
        setcolor(7);
        outtextxy(kChoiceHintX, kTitleLineTop + 1, kChoiceHint);
        setcolor(14);
    }
    {
        // A tap on the hint is its TAB.
        SceneScope scope(offersChoices ? Scene::ComputerChoice : currentScene());
        GraphicEcho(name[1], kPlayerNameX[1], kTitleLineTop, 8, 'A', 'z', secondNameChoices, choiceCount);
    }
    gmTot[1] = 0;

    if (name[0][0] == '\0') std::strcpy(name[0], "Q");
    round = 1;
}

} // namespace vexlor
