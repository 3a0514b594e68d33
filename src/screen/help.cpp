// The four help pages and their paging keys. Owns the remembered page `help`.
#include "screen/help.h"

#include "core/scene.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "screen/viewport.h"

namespace vexlor {

namespace {

// Only Help() steps this value and resetHelpPage() puts it back to 1. drawPage() reads kPages[help
// - 1], so the value has to stay between 1 and 4. It is not reset when help closes, so a second
// call to Help() opens on the same page.
int help = 1;   // the page shown, 1 to 4; help reopens on it

using namespace dosKey;

// Glyphs 24 to 27 are the up, down, right and left arrows.
const HelpLine kPage1[] = {
    {170, 0, 14, 2, "QUICK VEXLOR HELP"},
    {152, 24, 14, 1, "MOVEMENT"},
    {120, 34, 13, 1, "    Select active piece with 1 thru ="},
    {120, 44, 13, 1, "R - Select active Rack of Hexominoes (or PageDown)"},
    {120, 54, 13, 1, "    Slide piece around board with \x1B \x18 \x19 \x1A"},
    {120, 64, 13, 1, "D - Spin piece clockwise"},
    {120, 74, 13, 1, "S - Spin piece counter-clockwise"},
    {120, 84, 13, 1, "F - Flip piece over (twist)"},
    {120, 94, 13, 1, "G - Flip piece over (timber)"},
    {152, 109, 14, 1, "EDITING"},
    {120, 119, 13, 1, "    Reselect piece on board with 1 thru ="},
    {120, 129, 13, 1, "    Remove selective pieces with SHIFT+ 1 thru ="},
    {120, 139, 13, 1, "    Remove with CTRL+ 1 thru = (using Num Lock pad)"},
    {120, 149, 13, 1, "X - Remove pieces in reverse order (or Backspace)"},
    {120, 159, 13, 1, "N - New board (destroys work in progress)"},
    {152, 174, 14, 1, "MODES"},
    {120, 184, 13, 1, "aA- Automatically solve puzzle (ALT+A)"},
    {120, 194, 13, 1, "    Any Manual Mode key (like S D \x1B\x1A) exits Auto"},
    {120, 204, 13, 1, "B - Board selection (3X20 6X10 8X8 12X20 etc.)"},
    {120, 214, 13, 1, "B - also Board Designer & select Pentomino/Hexomino"},
    {120, 224, 13, 1, "P - Adjust and customize color Palette"},
    {120, 234, 13, 1, "F2- Solutions Mode library"},
    {120, 244, 13, 1, "F3- Play Jostrel (ESCape exits)"},
    {120, 254, 13, 1, "F4- Play Yarvlings (ESCape exits)"},
    {120, 264, 13, 1, "F5- Display the most Rugged Yarvlings"},
    {120, 274, 13, 1, "F6- Screen Saver"},
    {152, 289, 14, 1, "SOLUTIONS MODE"},
    {120, 299, 13, 1, "    Scroll thru solutions with HOME \x1B \x18PG\x19 \x1A END"},
    {120, 309, 13, 1, "V - View solution (then type # and ENTER)"},
    {120, 319, 13, 1, "G - Grab typed in solution # to manual board"},
    {120, 329, 13, 1, "T - Take top left solution to manual board"},
    {152, 344, 14, 1, "NOT to MENTION"},
    {120, 354, 13, 1, ",<- Shrink  puzzle board (faster Auto)"},
    {120, 364, 13, 1, ".>- Enlarge puzzle board (slower Auto)"},
    {120, 374, 13, 1, "C - Change board Color (ALT+C reverses)"},
    {120, 384, 13, 1, "H - Toggle Hatching for flipped-over pieces"},
    {120, 394, 13, 1, "L - Toggle alternate paLette"},
    {120, 404, 13, 1, "M - Toggle sound (Music)"},
    {120, 414, 13, 1, "V - Toggle Vacillating the 2 slowest pieces"},
    {120, 424, 13, 1, "W - Increase search speed (ALT+W reduces speed)"},
    {120, 434, 13, 1, "Q - QUIT Vexlor and exit to DOS"},
    {155, 455, 14, 1, "PAGE DOWN for more or ESC to exit Help"},
};
// Each entry is drawn exactly as written by drawPage(), in array order, at its own pixel position,
// size and colour. The body lines of size 1 are set 10 pixels apart, and larger gaps in y leave
// blank space between paragraphs.
const HelpLine kPage2[] = {
    {210, 0, 14, 2, "VEXLOR DETAILS"},
    {0, 40, 13, 1, "The object of Vexlor is to fit all of the pieces onto the board, just like a"},
    {0, 50, 13, 1, "jigsaw puzzle. Sounds easy? It is tough to do by hand, even though there are"},
    {0, 60, 13, 1, "thousands of solutions. Give it a good try before you let Auto show off."},
    {0, 82, 13, 1, "Polyominoes are pieces made of squares joined along their edges. A set holds"},
    {0, 92, 13, 1, "every possible arrangement of its squares, and pieces that are the same after"},
    {0, 102, 13, 1, "a turn or a flip count as one piece. Six of the pentominoes are symmetric:"},
    {0, 112, 13, 1, "flip one over and it looks the same. The other six are not, so each of those"},
    {0, 122, 13, 1, "has a flipped-over twin. Most pieces have four rotations, two have only two,"},
    {0, 132, 13, 1, "and piece #1 looks the same in every position. Try the S, D, F and G keys on"},
    {0, 142, 13, 1, "each piece to see these properties for yourself."},
    {0, 184, 13, 1, "Twelve pentominoes of five squares each fill exactly sixty squares, and that"},
    {0, 194, 13, 1, "is why the 6X10, 5X12, 4X15 and 3X20 boards all have sixty squares. The 35"},
    {0, 204, 13, 1, "hexominoes of six squares each fill 210 squares, but nobody knows a way to"},
    {0, 214, 13, 1, "fit them onto a plain rectangle, so their board comes with holes in it."},
    {0, 224, 13, 1, "There is more about this in Vexlor.doc."},
    {0, 256, 13, 1, "A solved board can be turned over three ways (end for end, top to bottom, or"},
    {0, 266, 13, 1, "both), so four solutions that look different really count as one. The 6X10"},
    {0, 276, 13, 1, "board has 2339 solutions, which makes 9356 ways to solve a new board. The"},
    {0, 286, 13, 1, "solution files that come with Vexlor are sorted in standard form, with piece"},
    {0, 296, 13, 1, "#1 in the upper left quadrant."},
    {0, 328, 13, 1, "Auto mode lets you watch the exhaustive search at work. Press W for warp speed,"},
    {0, 338, 13, 1, "and < or > to change the speed through the board size (smaller is faster). At"},
    {0, 348, 13, 1, "warp speed the A key takes a snapshot of the progress. Start Auto after placing"},
    {0, 358, 13, 1, "some pieces by hand if you like, and interrupt it, change the board and restart"},
    {0, 368, 13, 1, "it at any time. The search works in the reverse order of your placements: once"},
    {0, 378, 13, 1, "a piece has tried all of its fits it falls off the bottom right of the board"},
    {0, 388, 13, 1, "and goes back to its natural order, the one shown on screen."},
    {0, 398, 13, 1, "Press F2 to see the solutions library. Any solution in it can be taken to the"},
    {0, 408, 13, 1, "board as a starting point, and the library grows with each new solution you"},
    {0, 418, 13, 1, "save."},
    {130, 470, 14, 1, "PAGE DOWN or UP for more or ESC to exit Help"},
};
// The footer of pages 2 to 4 offers PAGE UP as well, because Help() can step back from them. Page
// 1's footer offers only PAGE DOWN, since Help() never goes below page 1.
const HelpLine kPage3[] = {
    {150, 0, 14, 2, "ALMOST EVERYTHING ELSE"},
    {0, 30, 13, 1, "B switches among the pentomino boards 3X20, 4X15, 5X12 and 6X10, which have 2,"},
    {0, 40, 13, 1, "368, 1010 and 2339 known solutions. Custom boards are made from the 8X8, 10X15"},
    {0, 50, 13, 1, "and 12X20 boards, with 4, 90 and 30 holes you can move about. In Designer Mode"},
    {0, 60, 13, 1, "pick a hole with J and K and move it with the arrow keys. A hole cannot go on"},
    {0, 70, 13, 1, "top of another hole, since every board has exactly 60 or 210 squares. The"},
    {0, 80, 13, 1, "hexominoes come with the 12X20 board."},
    {0, 127, 13, 1, "Solve a custom board and you can save it, then grab it again any time from"},
    {0, 137, 13, 1, "Solutions Mode. Press B twice to modify a board. If Auto says \"Search was"},
    {0, 147, 13, 1, "restarted\" on a new board, it has been through every possibility: that board"},
    {0, 157, 13, 1, "has no solution."},
    {0, 194, 13, 1, "Keep your left hand on S D F G and your right hand on the arrows and the number"},
    {0, 204, 13, 1, "pad. The white and grey \"-\" keys select piece 11, \"=\" and the grey \"/\" select"},
    {0, 214, 13, 1, "piece 12. R or PageDown steps through the three racks of hexominoes."},
    {0, 241, 13, 1, "SHIFT with 1 thru \"=\" or CTRL with the number pad removes single pieces. SHIFT"},
    {0, 251, 13, 1, "with the number pad arrows slides pieces. S or D rotates a piece that was slid"},
    {0, 261, 13, 1, "out of bounds back into view."},
    {0, 278, 13, 1, "X or BACKSPACE removes pieces in reverse order. Shifted \"<\" and \">\" zoom the"},
    {0, 288, 13, 1, "board to its smallest or largest size, while \",\" and \".\" step it."},
    {0, 305, 13, 1, "Near misses show in the bottom right corner: running totals of all but 3, all"},
    {0, 315, 13, 1, "but 2 and all but 1 piece fitting. A board you solve by hand is saved when you"},
    {0, 325, 13, 1, "press ALT+A, and you can view it with F2."},
    {0, 342, 13, 1, "Solutions are stored in one .SOL file per board (6X10.SOL, 5X12.SOL and so on)."},
    {0, 352, 13, 1, "Back one up by renaming it (6X10.BAK, say). New solutions are added at the end"},
    {0, 362, 13, 1, "of the file. They live in Vexlor's data folder, ~/.local/share/vexlor in the"},
    {0, 372, 13, 1, "window ($XDG_DATA_HOME/vexlor when that is set) or the folder --data-dir names;"},
    {0, 382, 13, 1, "a library missing there is copied in again from the shipped ones at start."},
    {0, 399, 13, 1, "Vexlor plays in a window; F11 switches to full screen and back. It rests while"},
    {0, 409, 13, 1, "it waits for a key, so it never keeps the processor busy for nothing."},
    {0, 436, 13, 1, "Go ahead and experiment with the keyboard: it only affects Vexlor itself."},
    {130, 470, 14, 1, "PAGE DOWN or UP for more or ESC to exit Help"},
};
// This is the last page: Help() never raises `help` above 4, so a PageDown or Down here only draws
// this page again.
const HelpLine kPage4[] = {
    {240, 0, 14, 2, "YARVLINGS"},
    {0, 25, 13, 1, "Six pieces are dealt at random. Place them on the board any way you like, then"},
    {0, 35, 13, 1, "press ALT+A to start the search from your base. No overlaps, nothing out of"},
    {0, 45, 13, 1, "bounds, and no trapped spaces whose size cannot be divided by 5. The search"},
    {0, 55, 13, 1, "tests your pieces six at a time, then five, and so on down to two. You score"},
    {0, 65, 13, 1, "one point for each of your pieces left in place, but none if no solution turns"},
    {0, 75, 13, 1, "up before your third piece has to move. During the search only A, C, V, W, <"},
    {0, 85, 13, 1, "and > may be pressed; any other key loses you points. After at least six"},
    {0, 95, 13, 1, "rounds your Piece Yarving Average (PYA) may enter the table of the most Rugged"},
    {0, 105, 13, 1, "Yarvlings (F5)."},
    {0, 160, 13, 1, "Tips: the search runs from top left to bottom right, and pieces fall off in"},
    {0, 170, 13, 1, "the reverse order of placement. A reselected piece keeps its place in that"},
    {0, 180, 13, 1, "order, while X changes it. A piece resumes from its own orientation, so piece"},
    {0, 190, 13, 1, "#9 placed in its sixth of eight orientations skips the first five. The rack"},
    {0, 200, 13, 1, "shows each piece's first orientation; the orientations go clockwise, then"},
    {0, 210, 13, 1, "flipped over, then clockwise again."},
    {250, 315, 14, 2, "JOSTREL"},
    {0, 340, 13, 1, "Place the pieces you select so that your opponent cannot place the final piece."},
    {0, 350, 13, 1, "\"K\"eep ends your turn, and \"N\"ew ends the round when no piece will fit. The"},
    {0, 360, 13, 1, "winner of a round scores one point for every piece left unplaced. The starting"},
    {0, 370, 13, 1, "player is drawn at random, and a smiley face marks the placer. There is no set"},
    {0, 380, 13, 1, "total to reach. Selections and kept pieces cannot be changed. To play against"},
    {0, 390, 13, 1, "the computer, just press ENTER for player #2's name (Cy Berto plays at random)."},
    {0, 400, 13, 1, "TAB in that empty name shows the stronger computer contestants in turn; ENTER"},
    {0, 410, 13, 1, "picks the one shown: Di Gital (level 1) keeps your replies few, Al Gebra (2)"},
    {0, 420, 13, 1, "plays rounds out in its head, Ty Tanic (3) thinks hardest and never lets a"},
    {0, 430, 13, 1, "won ending slip. BACKSPACE empties the name again."},
    {130, 470, 14, 1, "PAGE DOWN or UP for more or ESC to exit Help"},
};

// Pairs a page's lines with their count, so that drawPage() and helpPageLines() can loop over a
// page without needing an end marker in the array.
struct Page {
    const HelpLine* lines;
    int count;
};
// N is taken from the array's own type, so a page's count always matches its array when lines are
// added or removed.
template <int N>
constexpr Page page(const HelpLine (&lines)[N]) { return {lines, N}; }
// Page n sits at index n - 1, which is why every lookup subtracts 1 from `help` or from the
// requested number.
const Page kPages[4] = {page(kPage1), page(kPage2), page(kPage3), page(kPage4)};

// Draws the page numbered by `help` over a cleared screen. The text style is set again for every
// line, because titles use size 2 and body lines use size 1.
void drawPage() {
    // The viewport is set before it is cleared, so clearviewport() wipes the area wholeScreen()
    // chooses and not a smaller viewport left over from earlier drawing.
    wholeScreen();
    clearviewport();
    // Relies on `help` being between 1 and 4; any other value would index outside the four-entry
    // table.
    const Page& shown = kPages[help - 1];
    for (int i = 0; i < shown.count; ++i) {
        const HelpLine& line = shown.lines[i];
        settextstyle(0, 0, line.size);
        setcolor(line.colour);
        outtextxy(line.x, line.y, line.text);
    }
    // Sets the text size back to 1 whatever the last line used, so text drawn after the help page
    // does not come out at title size.
    settextstyle(0, 0, 1);
}

} // namespace

// Gives read access to a page's lines without drawing them. For example, number 2 sets *lines to
// kPage2 and returns its count. A number outside 1 to 4 returns 0 and leaves *lines untouched, so
// the caller must check the count before reading *lines.
int helpPageLines(int number, const HelpLine** lines) {
    // Rejects numbers outside 1 to 4 before the subtraction, so the table is never indexed at -1
    // or at 4.
    if (number < 1 || number > 4) return 0;
    *lines = kPages[number - 1].lines;
    return kPages[number - 1].count;
}

// Reports the page that is showing or that help will reopen on, without changing it.
int helpPage() { return help; }

void resetHelpPage() { help = 1; }

// Draws the remembered page, then handles one key per pass until ESC. ESC arrives as a first byte.
// Every other plain key is ignored. An extended key comes as a 0 byte followed by its scan code,
// which getch() reads. Up or PageUp moves back one page and Down or PageDown moves on one, held
// within 1 to 4. Any other extended key is read and dropped without redrawing. For example,
// starting on page 1, PageDown, PageDown, Up leaves `help` at 2 with page 2 drawn.
void Help() {
    drawPage();
    for (;;) {
        int key = getchIn(Scene::Help);
        // ESC is compared as a first byte, not as an extended scan code, and it is the only plain
        // key that does anything here.
        if (key == kEscape) break;
        // Plain keys other than ESC are skipped here, before the second getch(), so only extended
        // keys go on to read a scan code.
        if (key != 0) continue;
        // The scan code is read only after a 0 byte. Reading it for a plain key would wait for a
        // key press that the player never meant for this.
        key = getch();
        // An arrow and its page key do the same thing. At page 1 the value stays 1, but the page
        // is still drawn again.
        if (key == kUp || key == kPageUp) {
            if (help != 1) --help;
        } else if (key == kDown || key == kPageDown) {
            // At page 4 the value stays 4. The code then falls through to drawPage(), so page 4 is
            // drawn again rather than a page 5.
            if (help != 4) ++help;
        } else {
            // An unknown extended key skips the redraw altogether, unlike a paging key pressed at
            // either end.
            continue;
        }
        // Runs after every paging key, whether or not the page changed.
        drawPage();
    }

    // Leaves the whole screen cleared. `help` still holds the last page shown, so whoever called
    // Help() must redraw its own scene, and the next Help() call reopens on that page.
    wholeScreen();
    clearviewport();
}

} // namespace vexlor
