// The seven boards, the hole tables `r`/`c` with the active hole `ho`,
// Holes() (new board, frame stamping, capture), the hole designer and the
// board menu. Owns the hole tables and the designer's state; sets the board
// parameters and brdStep of the shared state.
#include "core/boards.h"

#include <cctype>
#include <cstddef>
#include <string>

#include "core/designer.h"
#include "core/scene.h"
#include "core/state.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "screen/messages.h"
#include "screen/render.h"
#include "screen/sounds.h"

namespace vexlor {

namespace {

// Default layouts, '+' a hole, row 0 first.
const char* const kDefault8x8[8] = {
    "........", "........", ".+....+.", "........",
    "........", "...++...", "........", "........",
};
const char* const kDefault10x15[10] = {
    "++++++...++++++", "+++++.....+++++", "+++++.+.+.+++++", "++++.......++++",
    "+++....+....+++", "+++.........+++", "+++.........+++", "+++.+.....+.+++",
    "+++++.....+++++", "+++++..+..+++++",
};
const char* const kDefault12x20[12] = {
    "++++++++++++++++++++", "....................", "....................",
    "....................", "........+++.........", "..........+.........",
    "..........+.........", ".........+..........", ".........+..........",
    ".........+++........", "....................", "....................",
};

} // namespace

constexpr BoardSpec kBoards[kBoardCount] = {
    // key label   menu     file         rm  cm  fF sSize brdMax brdStep labelX holes         picture grid
    {'3', "3X20", "3x20", "3X20.SOL", 3, 20, 12, 28, 32, 5, 304, 0, 0, nullptr, {8, 2, 20, 10}},
    {'4', "4X15", "4x15", "4X15.SOL", 4, 15, 12, 37, 42, 6, 304, 0, 0, nullptr, {8, 3, 15, 64}},
    {'5', "5X12", "5x12", "5X12.SOL", 5, 12, 12, 47, 53, 7, 304, 0, 0, nullptr, {7, 4, 13, 33}},
    {'6', "6X10", "6x10", "6X10.SOL", 6, 10, 12, 57, 64, 8, 304, 0, 0, nullptr, {6, 5, 13, 21}},
    {'7', "8X8", "8x8", "8X8.SOL", 8, 8, 12, 43, 48, 6, 308, 0, 4, kDefault8x8, {4, 6, 30, 21}},
    {'8', "10X15", "10X15", "10X15.SOL", 10, 15, 12, 35, 38, 6, 300, 4, 90, kDefault10x15, {4, 3, 7, 64}},
    {'9', "12X20", "12X20", "12X20.SOL", 12, 20, 35, 28, 32, 5, 300, 94, 30, kDefault12x20, {3, 2, 28, 100}},
};

const char* const sf[kBoardCount] = {kBoards[0].fileName, kBoards[1].fileName, kBoards[2].fileName,
                                     kBoards[3].fileName, kBoards[4].fileName, kBoards[5].fileName,
                                     kBoards[6].fileName};

// Hole positions of the three holed boards, entries in reading order.
static int r[kHoleEntries];
static int c[kHoleEntries];
static int ho;   // the designer's active hole (an entry of the current range)

namespace {

struct HoleRange {
    int first, count;
};

HoleRange rangeOfRows(int rows) {
    for (const BoardSpec& board : kBoards)
        if (board.rm == rows) return {board.holeFirst, board.holeCount};
    return {0, 0};
}

void loadLayout(const char* const* picture, int rows, int firstEntry) {
    int entry = firstEntry;
    for (int row = 0; row < rows && picture != nullptr; ++row)
        for (int col = 0; picture[row][col] != '\0'; ++col)
            if (picture[row][col] == '+') {
                r[entry] = row;
                c[entry] = col;
                ++entry;
            }
}

struct LoadTimeHoles {
    LoadTimeHoles() { resetHoleTables(); }
} loadTimeHoles;

bool boardFitsGrid() { return rm >= 0 && rm < kGridRows && cm >= 0 && cm < kGridCols; }

void stampHole(int entry, unsigned char code) { *findAt(r[entry], c[entry]) = code; }

// The frame every Holes call but capture leaves in the grid.
void stampFrame() {
    for (int row = 0; row < rm; ++row) {
        *findAt(row, 20) = kHole;
        *findAt(row, cm) = kRowEnd;
    }
    for (int flat = -(kGridCols + 1); flat < 0; ++flat) *findAt(flat) = kHole;
    for (int i = 0; i < cm + 2; ++i) *findAt(kGridRows * kGridCols + i) = kHole;
    for (int col = 0; col < cm; ++col) {
        *findAt(rm, col) = kHole;
        *LnGAt(rm, col) = kHole;
    }
    const HoleRange range = rangeOfRows(rm);
    for (int entry = range.first; entry < range.first + range.count; ++entry) stampHole(entry, kHole);
}

void captureHoles() {
    const HoleRange range = rangeOfRows(rm);
    int entry = range.first;
    const int end = range.first + range.count;
    // A damaged solution can hold more '+' squares than the board has holes;
    // the extra ones are not stored.
    for (int row = 0; row < rm && entry < end; ++row)
        for (int col = 0; col < cm && entry < end; ++col)
            if (*findAt(row, col) == kHole) {
                r[entry] = row;
                c[entry] = col;
                ++entry;
            }
}

void newBoard() {
    const int lastFlat = (rm - 1) * kGridCols + cm;
    for (int flat = 0; flat <= lastFlat; ++flat) *findAt(flat) = kEmpty;
    const char* states = chiralityString();
    int i = 0;
    for (; states[i] != '\0'; ++i) nxManA[i] = states[i];
    nxManA[i] = '\0';
    Man = kEmpty;
    // A refused selection restores prevMan; on a fresh board that must not
    // bring back a piece of the old one.
    prevMan = kEmpty;
    progCt = 0;
    moves = 0;
    inAuto = 0;

    setviewport((639 - sSize * cm) / 2, (389 - sSize * rm) / 2,
                (639 + sSize * cm) / 2, (389 + sSize * rm) / 2, 1);
    clearviewport();
    setviewport(0, 0, kScreenWidth - 1, kScreenHeight - 1, 1);
    Messages();
    ShowMen();
}

const char kDesignerHelp[] =
    "Move the hole with arrows. \"J\" & \"K\" select active hole. Press ESC when done.";

// Shows the refusal once for every other hole on the active hole's cell;
// true when there was any.
bool refuseSharedCell(const char* text) {
    const HoleRange range = rangeOfRows(rm);
    bool shared = false;
    for (int entry = range.first; entry < range.first + range.count; ++entry)
        if (entry != ho && r[entry] == r[ho] && c[entry] == c[ho]) {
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
    const bool atEdge = (up && r[ho] <= 0) || (left && c[ho] <= 0) ||
                        (right && c[ho] >= cm - 1) || (down && r[ho] >= rm - 1);
    if (atEdge) {
        Goof(up || left ? "Try to stay inbounds" : "BOING!", up || left ? 1 : 0);
        Sounds(12);
        return;
    }
    stampHole(ho, kEmpty);
    if (up) --r[ho];
    if (down) ++r[ho];
    if (left) --c[ho];
    if (right) ++c[ho];
}

void runDesigner() {
    gF = 2;
    Messages();
    gF = 0;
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

const BoardSpec* boardByName(const char* name) {
    for (const BoardSpec& board : kBoards) {
        const char* label = board.label;
        size_t i = 0;
        while (label[i] != '\0' && name[i] != '\0' &&
               std::toupper(static_cast<unsigned char>(name[i])) == static_cast<unsigned char>(label[i]))
            ++i;
        if (label[i] == '\0' && name[i] == '\0') return &board;
    }
    return nullptr;
}

const char* boardMenuText() {
    static std::string text;
    if (text.empty()) {
        text = "Boards  PENT\x10";
        for (const BoardSpec& board : kBoards) {
            if (&board != kBoards && board.fF != (&board - 1)->fF) text += "  HEX\x10";   // the hexomino boards
            text += ' ';
            text += board.key;
            text += '=';
            text += board.menuName;
        }
        text += "  ESC=same";
    }
    return text.c_str();
}

const BoardSpec* currentBoard() {
    for (const BoardSpec& board : kBoards)
        if (board.rm == rm) return &board;
    return nullptr;
}

void applyBoard(const BoardSpec& board) {
    rm = static_cast<int16_t>(board.rm);
    cm = static_cast<int16_t>(board.cm);
    fF = static_cast<signed char>(board.fF);
    sSize = static_cast<int16_t>(board.sSize);
    brdMax = static_cast<int16_t>(board.brdMax);
    brdStep = static_cast<int16_t>(board.brdStep);
    rDsp = static_cast<int16_t>(board.picture.rows);
}

int holeRow(int entry) { return entry >= 0 && entry < kHoleEntries ? r[entry] : 0; }
int holeCol(int entry) { return entry >= 0 && entry < kHoleEntries ? c[entry] : 0; }

void setHole(int entry, int row, int col) {
    // Frame stamping writes every entry into the grid without a test, so an
    // entry only ever holds a cell of the largest board.
    if (entry < 0 || entry >= kHoleEntries || row < 0 || row >= 12 || col < 0 || col >= 20) return;
    r[entry] = row;
    c[entry] = col;
}

int holeRangeStart() { return rangeOfRows(rm).first; }
int holeRangeCount() { return rangeOfRows(rm).count; }

void resetHoleTables() {
    for (const BoardSpec& board : kBoards) loadLayout(board.holeLayout, board.rm, board.holeFirst);
    ho = 0;
}

int activeHole() { return ho; }

bool designerKey(int key, int scan) {
    const HoleRange range = rangeOfRows(rm);
    if (range.count == 0) return true;
    bool finished = false;
    if (key == 0) {
        Goof(kDesignerHelp, 0);
        moveActiveHole(scan);
    } else if (key == 'K' || key == 'k' || key == '\r') {
        if (!refuseSharedCell("That would create a disturbance in the Force"))
            ho = ho + 1 < range.first + range.count ? ho + 1 : range.first;
    } else if (key == 'J' || key == 'j') {
        if (!refuseSharedCell("That would create a disturbance in the Force"))
            ho = ho > range.first ? ho - 1 : range.first + range.count - 1;
    } else if (key == dosKey::kEscape) {
        finished = !refuseSharedCell("Can't leave the hole on a hole");
    }
    for (int entry = range.first; entry < range.first + range.count; ++entry) stampHole(entry, kHole);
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
    stampFrame();
    ho = rangeOfRows(rm).first;
    if (flag <= 1 || rm * cm == 60) return;
    runDesigner();
}

void BoardMenu() {
    if (zF > 0) {
        Goof("Your mind ain't right", 2);
        return;
    }
    Goof(boardMenuText(), 0);
    const int oldIdentity = rm * cm - cm;
    const int key = getchIn(Scene::BoardMenu);
    if (key == 0)
        getch();   // an extended key is read in full and chooses nothing
    else if (key >= '3' && key <= '9')
        applyBoard(kBoards[key - '3']);
    if (rm * cm - cm != oldIdentity || rm * cm > 60) {
        setviewport(0, 0, 639, 389, 1);
        clearviewport();
        setviewport(0, 0, kScreenWidth - 1, kScreenHeight - 1, 1);
        if (rm < 11) fF = 12;
        solNum = 0;
        Holes(rm * cm == 60 ? 1 : 2);
    } else {
        Goof("", 0);
    }
}

} // namespace vexlor
