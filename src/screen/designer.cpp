// Holes() and the hole designer: a new board cleared and drawn, and the
// holes of a holed board moved with the arrows. Owns the designer's active
// hole `ho`; the hole tables are the board table's (core/boards.h).
#include "screen/designer.h"

#include "core/boards.h"
#include "core/scene.h"
#include "core/state.h"
#include "platform/keys.h"
#include "screen/messages.h"
#include "screen/render.h"
#include "screen/sounds.h"

namespace vexlor {

static int ho;   // the designer's active hole (an entry of the current range)

namespace {

// A new board: the grid and list cleared, the board area blanked, the
// message lines and rack drawn again.
void newBoard() {
    startNewBoard();
    clearBoardDrawing();
    Messages();
    ShowMen();
}

const char kDesignerHelp[] =
    "Move the hole with arrows. \"J\" & \"K\" select active hole. Press ESC when done.";

// Shows the refusal once for every other hole on the active hole's cell;
// true when there was any.
bool refuseSharedCell(const char* text) {
    const int first = holeRangeStart(), count = holeRangeCount();
    bool shared = false;
    for (int entry = first; entry < first + count; ++entry)
        if (entry != ho && holeRow(entry) == holeRow(ho) && holeCol(entry) == holeCol(ho)) {
            Goof(text, 1);
            shared = true;
        }
    return shared;
}

void moveActiveHole(int scan) {
    const bool up = scan == dosKey::kUp, left = scan == dosKey::kLeft, right = scan == dosKey::kRight,
               down = scan == dosKey::kDown;
    if (!(up || left || right || down)) return;
    // Inequalities, so that a hole left off this board by another caller of
    // setHole is pulled no further out.
    const int row = holeRow(ho), col = holeCol(ho);
    const bool atEdge = (up && row <= 0) || (left && col <= 0) || (right && col >= cm - 1) || (down && row >= rm - 1);
    if (atEdge) {
        Goof(up || left ? "Try to stay inbounds" : "BOING!", up || left ? 1 : 0);
        Sounds(kSoundBump);
        return;
    }
    stampHole(ho, kEmpty);
    setHole(ho, row + (down ? 1 : 0) - (up ? 1 : 0), col + (right ? 1 : 0) - (left ? 1 : 0));
}

void runDesigner() {
    gF = kSignalDesignerTitle;
    Messages();
    gF = kSignalNone;
    const signed char savedColour = bdColor;
    bdColor = 'N';
    Goof(kDesignerHelp, 0);
    bool finished = false;
    // Kept from the original design: the first picture shows no active-hole mark;
    // the 'C' appears once the first key has been handled.
    while (!finished) {
        Show();
        const int key = getchIn(Scene::Designer);
        finished = designerKey(key, key == 0 ? getch() : 0);
    }
    stampHole(ho, kHole);
    bdColor = savedColour;
    Messages();
}

} // namespace

int activeHole() { return ho; }

void resetDesignerState() { ho = 0; }

bool designerKey(int key, int scan) {
    const int first = holeRangeStart(), count = holeRangeCount();
    if (count == 0) return true;
    bool finished = false;
    if (key == 0) {
        Goof(kDesignerHelp, 0);
        moveActiveHole(scan);
    } else if (key == 'K' || key == 'k' || key == '\r') {
        if (!refuseSharedCell("That would create a disturbance in the Force"))
            ho = ho + 1 < first + count ? ho + 1 : first;
    } else if (key == 'J' || key == 'j') {
        if (!refuseSharedCell("That would create a disturbance in the Force"))
            ho = ho > first ? ho - 1 : first + count - 1;
    } else if (key == dosKey::kEscape) {
        finished = !refuseSharedCell("Can't leave the hole on a hole");
    }
    for (int entry = first; entry < first + count; ++entry) stampHole(entry, kHole);
    stampHole(ho, 'C');
    return finished;
}

void Holes(int flag) {
    if (!boardFitsGrid()) return;   // rm/cm only ever come from the board table
    if (flag == 4) {
        captureHoles();
        return;
    }
    if (flag > 0) newBoard();
    stampBoardFrame();
    ho = holeRangeStart();
    if (flag <= 1 || !boardHasHoles()) return;
    runDesigner();
}

} // namespace vexlor
