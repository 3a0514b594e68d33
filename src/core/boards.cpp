// The board table's look-ups, the hole tables `r`/`c`, and the grid work of a
// new board (clearing it, stamping the frame and holes, capturing holes).
// Owns the hole tables; sets the board parameters and brdStep of the shared
// state.
#include "core/boards.h"

#include <cctype>
#include <cstddef>
#include <string>

#include "core/state.h"

namespace vexlor {

static_assert([] {
    for (const BoardSpec& board : kBoards)
        if (board.rm > static_cast<int>(sizeof kNoHoles / sizeof kNoHoles[0]) || board.rm >= kGridRows) return false;
    return true;
}(), "every board fits the grid and kNoHoles");

// Hole positions of the holed boards, entries in reading order.
static int r[kHoleEntries];
static int c[kHoleEntries];

namespace {

struct HoleRange {
    int first, count;
};

HoleRange rangeOf(const BoardSpec* board) {
    if (board == nullptr) return {0, 0};
    return {holeTableStart(static_cast<int>(board - kBoards)), board->holeCount()};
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

} // namespace

bool boardFitsGrid() { return rm >= 0 && rm < kGridRows && cm >= 0 && cm < kGridCols; }

void stampHole(int entry, unsigned char code) {
    if (entry >= 0 && entry < kHoleEntries) *findAt(r[entry], c[entry]) = code;
}

void stampBoardFrame() {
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
    const HoleRange range = rangeOf(currentBoard());
    for (int entry = range.first; entry < range.first + range.count; ++entry) stampHole(entry, kHole);
}

void captureHoles() {
    const HoleRange range = rangeOf(currentBoard());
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

void startNewBoard() {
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
}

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

std::string boardNamesForUsage(bool pentominoesOnly) {
    std::string names;
    for (const BoardSpec& board : kBoards) {
        if (pentominoesOnly && !board.pentominoSet()) continue;
        if (!names.empty()) names += ' ';
        for (const char* c = board.label; *c != '\0'; ++c)
            names += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    }
    return names;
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
        if (board.rm == rm && board.cm == cm) return &board;
    return nullptr;
}

bool boardHasHoles() {
    const BoardSpec* board = currentBoard();
    return board != nullptr && board->hasHoles();
}

const BoardSpec* boardByKey(int key) {
    for (const BoardSpec& board : kBoards)
        if (board.key == key) return &board;
    return nullptr;
}

const BoardSpec& startingBoard() {
    for (const BoardSpec& board : kBoards)
        if (board.startsTheGame) return board;
    return kBoards[0];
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

int holeRangeStart() { return rangeOf(currentBoard()).first; }
int holeRangeCount() { return rangeOf(currentBoard()).count; }

void resetHoleTables() {
    for (int i = 0; i < kBoardCount; ++i) loadLayout(kBoards[i].holeLayout, kBoards[i].rm, holeTableStart(i));
}

} // namespace vexlor
