// The pointer map: pointer events become the keys a player would press for
// them, by what the current scene draws where (rack, board, solution
// pictures, menu line, designer holes, help). Work that takes several keys,
// each depending on what the last one did (a drag, a selection, wheel
// notches), goes one key at a time. Owns that work and the drag in progress.
#include "pointer/pointer_map.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/boards.h"
#include "screen/designer.h"
#include "core/pieces.h"
#include "core/scene.h"
#include "core/state.h"
#include "platform/keys.h"
#include "screen/layout.h"

namespace vexlor {

namespace {

// Where things are drawn, beyond screen/layout.h: the rack's pictures are
// 5 squares wide, and a rack place takes its picture and the key label
// under it, down to the bottom of the screen.
constexpr int kRackPictureWidth = 5 * kRackSquare;
constexpr int kRackPlaces = 12;
constexpr int kGlyphWidth = 8;             // the screen font's characters
constexpr int kMessageLineChars = kMessageLineWidth / kGlyphWidth;

constexpr int kMaxSolutionDigits = 4;      // the number entry takes four digits
constexpr int kMaxRepeats = 64;            // wheel notches handled from one event
constexpr int kMaxRackSteps = 2;           // steps of R that bring any hexomino rack up

struct Cell {
    int row, col;
};
bool operator==(Cell a, Cell b) { return a.row == b.row && a.col == b.col; }

int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The board square under (x, y), counted from the board's top-left square;
// may lie off the board. The shared far edges belong to the square that is
// drawn last, as on the screen.
Cell cellAt(int x, int y) {
    const int s = sSize > 0 ? sSize : 1;
    const int left = boardLeft(s, cm), top = boardTop(s, rm);
    Cell cell{floorDiv(y - top, s), floorDiv(x - left, s)};
    if (x - left == s * cm) cell.col = cm - 1;
    if (y - top == s * rm) cell.row = rm - 1;
    return cell;
}

bool onBoard(Cell cell) { return cell.row >= 0 && cell.row < rm && cell.col >= 0 && cell.col < cm; }
bool inBoardArea(int x, int y) { return x >= 0 && x <= kBoardAreaRight && y >= 0 && y <= kBoardAreaBottom; }
bool inRack(int x, int y) { return x >= 0 && x <= kScreenRight && y >= kRackTop && y <= kScreenBottom; }

// The piece letter at a board square, or 0 when no piece covers it.
unsigned char pieceAt(Cell cell) {
    if (!onBoard(cell)) return 0;
    const unsigned char letter = find[cell.row][cell.col];
    if (letter < 'A') return 0;
    const unsigned char base = baseLetter(letter);
    return base >= 'A' && base < 'A' + fF ? base : 0;
}

enum class Work { None, Repeat, SelectPiece, SelectHole, DragStep };
enum class DragKind { None, Piece, Hole };

struct MapState {
    Work work = Work::None;
    // Repeat: the same key `repeatsLeft` more times.
    unsigned char repeat[2] = {0, 0};
    int repeatLength = 0;
    int repeatsLeft = 0;
    // SelectPiece: rack steps, then the piece's key.
    int pieceBank = 0;
    unsigned char pieceKey = 0;
    int rackSteps = 0;
    bool pieceKeySent = false;
    // SelectHole: J or K until `targetHole` is active.
    int targetHole = 0;
    int expectedHole = -1;
    // The drag: the grabbed square follows the pointer.
    DragKind drag = DragKind::None;
    bool dragStopped = false;
    Scene dragScene = Scene::None;
    unsigned char dragPiece = 0;
    Cell grab{0, 0}, pointer{0, 0}, start{0, 0}, expected{0, 0};
    bool anchored = false;
    // The scene the last press was made in (a double click belongs to it).
    Scene pressScene = Scene::None;
};

MapState state;

void addExtended(PointerKeys* keys, int scan) {
    keys->add(0);
    keys->add(static_cast<unsigned char>(scan));
}

bool repeatKey(PointerKeys* keys, const unsigned char* bytes, int length, int times) {
    if (times <= 0) return false;
    if (times > kMaxRepeats) times = kMaxRepeats;
    state.repeat[0] = bytes[0];
    state.repeat[1] = length > 1 ? bytes[1] : 0;
    state.repeatLength = length;
    state.repeatsLeft = times;
    state.work = Work::Repeat;
    for (int i = 0; i < length; ++i) keys->add(bytes[i]);
    --state.repeatsLeft;
    if (state.repeatsLeft > 0) return true;
    state.work = Work::None;
    return false;
}

bool goOnRepeating(PointerKeys* keys) {
    for (int i = 0; i < state.repeatLength; ++i) keys->add(state.repeat[i]);
    if (--state.repeatsLeft > 0) return true;
    state.work = Work::None;
    return false;
}

// --- Dragging -------------------------------------------------------------

void stopDrag() {
    state.dragStopped = true;
    state.work = Work::None;
}

// Where the dragged thing stands now; false when it is no longer the active
// piece or hole (its selection was refused, or something else took over).
bool dragPosition(Cell* at) {
    if (currentScene() != state.dragScene) return false;
    if (state.drag == DragKind::Piece) {
        if (baseLetter(Man) != state.dragPiece) return false;
        *at = Cell{Rf, Cf};
        return true;
    }
    if (activeHole() != state.targetHole) return false;
    *at = Cell{holeRow(state.targetHole), holeCol(state.targetHole)};
    return true;
}

// One arrow towards the square that puts the grabbed square under the
// pointer: along the longer way first, across on a tie.
bool dragStep(PointerKeys* keys) {
    state.work = Work::None;
    if (state.drag == DragKind::None || state.dragStopped) return false;
    Cell at{0, 0};
    if (!dragPosition(&at)) {
        stopDrag();
        return false;
    }
    if (!state.anchored) {
        state.start = at;
        state.anchored = true;
    }
    const Cell wanted{state.start.row + state.pointer.row - state.grab.row,
                      state.start.col + state.pointer.col - state.grab.col};
    const int down = wanted.row - at.row, across = wanted.col - at.col;
    if (down == 0 && across == 0) return false;
    state.expected = at;
    if (std::abs(across) >= std::abs(down)) {
        addExtended(keys, across > 0 ? dosKey::kRight : dosKey::kLeft);
        state.expected.col += across > 0 ? 1 : -1;
    } else {
        addExtended(keys, down > 0 ? dosKey::kDown : dosKey::kUp);
        state.expected.row += down > 0 ? 1 : -1;
    }
    state.work = Work::DragStep;
    return true;
}

// After an arrow: a step the game refused ends the drag where it stands.
bool checkDragStep(PointerKeys* keys) {
    Cell at{0, 0};
    if (!dragPosition(&at) || !(at == state.expected)) {
        stopDrag();
        return false;
    }
    return dragStep(keys);
}

void beginDrag(DragKind kind, Cell grabbed) {
    state.drag = kind;
    state.dragStopped = false;
    state.dragScene = currentScene();
    state.grab = grabbed;
    state.pointer = grabbed;
    state.anchored = false;
}

// --- Selecting ------------------------------------------------------------

// Steps the hexomino rack to the piece's bank, then presses its key unless
// it is already the active piece; then the drag takes the piece from there.
bool goOnSelectingPiece(PointerKeys* keys) {
    const bool active = baseLetter(Man) == state.dragPiece;
    if (!active && fF == 35 && hF != state.pieceBank) {
        if (state.rackSteps++ >= kMaxRackSteps) {
            stopDrag();
            return false;
        }
        keys->add('R');
        return true;
    }
    if (!active) {
        if (state.pieceKeySent) {  // the game refused the selection
            stopDrag();
            return false;
        }
        state.pieceKeySent = true;
        keys->add(state.pieceKey);
        return true;
    }
    state.work = Work::None;
    return dragStep(keys);
}

bool pressPiece(unsigned char piece, Cell cell, PointerKeys* keys) {
    beginDrag(DragKind::Piece, cell);
    state.dragPiece = piece;
    const int index = piece - 'A';
    state.pieceBank = index / kRackPlaces;
    state.pieceKey = static_cast<unsigned char>(kPieceKeys[index % kRackPlaces]);
    state.rackSteps = 0;
    state.pieceKeySent = false;
    state.work = Work::SelectPiece;
    return goOnSelectingPiece(keys);
}

// J or K, whichever is the shorter way round the range, until the target
// hole is active; a refusal (two holes on one square) ends it.
bool goOnSelectingHole(PointerKeys* keys) {
    const int active = activeHole();
    if (active == state.targetHole) {
        state.work = Work::None;
        return dragStep(keys);
    }
    if (state.expectedHole >= 0 && active != state.expectedHole) {
        stopDrag();
        return false;
    }
    const int first = holeRangeStart(), count = holeRangeCount();
    if (count == 0 || active < first || active >= first + count) {
        stopDrag();
        return false;
    }
    const int forward = (state.targetHole - active + count) % count;
    if (forward <= count - forward) {
        keys->add('K');
        state.expectedHole = active + 1 < first + count ? active + 1 : first;
    } else {
        keys->add('J');
        state.expectedHole = active > first ? active - 1 : first + count - 1;
    }
    return true;
}

bool pressHole(Cell cell, PointerKeys* keys) {
    if (!onBoard(cell)) return false;
    const int first = holeRangeStart(), count = holeRangeCount();
    int target = -1;
    for (int entry = first; entry < first + count; ++entry) {
        if (holeRow(entry) != cell.row || holeCol(entry) != cell.col) continue;
        if (entry == activeHole()) {
            target = entry;
            break;
        }
        if (target < 0) target = entry;
    }
    if (target < 0) return false;
    beginDrag(DragKind::Hole, cell);
    state.targetHole = target;
    state.expectedHole = -1;
    state.work = Work::SelectHole;
    return goOnSelectingHole(keys);
}

// --- The scenes -----------------------------------------------------------

bool rackStep(PointerKeys* keys, int times) {
    if (fF != 35) return false;
    const unsigned char r = 'R';
    return repeatKey(keys, &r, 1, times);
}

bool clickRack(int x, PointerKeys* keys) {
    const int offset = x - kRackLeft;
    const int slot = offset >= 0 ? offset / kRackPitch : -1;
    const bool onSlot = slot >= 0 && slot < kRackPlaces && offset % kRackPitch <= kRackPictureWidth;
    const bool emptySlot = fF == 35 && hF == 2 && slot == kRackPlaces - 1;  // the third rack holds eleven
    if (onSlot && !emptySlot) {
        keys->add(static_cast<unsigned char>(kPieceKeys[slot]));
        return false;
    }
    return rackStep(keys, 1);
}

bool play(const PointerEvent& event, PointerKeys* keys) {
    const bool overBoard = inBoardArea(event.x, event.y);
    switch (event.kind) {
    case PointerEvent::Press:
        if (event.button == PointerButton::Left) {
            if (inRack(event.x, event.y)) return clickRack(event.x, keys);
            const Cell cell = cellAt(event.x, event.y);
            if (overBoard) {
                if (const unsigned char piece = pieceAt(cell)) return pressPiece(piece, cell, keys);
            }
        } else if (overBoard) {
            keys->add(event.button == PointerButton::Right ? 'D' : 'F');
        }
        return false;
    case PointerEvent::Wheel:
        if (overBoard) {
            const unsigned char spin = event.notches > 0 ? 'D' : 'S';
            return repeatKey(keys, &spin, 1, std::abs(event.notches));
        }
        if (inRack(event.x, event.y)) return rackStep(keys, std::abs(event.notches));
        return false;
    default:
        return false;
    }
}

// The solution pictures run down each column first: picture (column k,
// row j) shows solution solNum + k rDsp + j.
bool solutions(const PointerEvent& event, PointerKeys* keys) {
    if (event.kind == PointerEvent::Wheel) {
        const unsigned char page[2] = {0, static_cast<unsigned char>(event.notches > 0 ? dosKey::kPageDown : dosKey::kPageUp)};
        return repeatKey(keys, page, 2, std::abs(event.notches));
    }
    if (event.kind != PointerEvent::Press) return false;
    if (event.button == PointerButton::Right) {
        keys->add(dosKey::kEscape);
        return false;
    }
    const BoardSpec* board = currentBoard();
    if (event.button != PointerButton::Left || board == nullptr || event.x < 0 || event.y < 0) return false;
    const PictureGrid* grid = &board->picture;
    const int width = kPictureSquare * cm, height = kPictureSquare * rm;
    const int pitchX = width + grid->colSpacing, pitchY = height + grid->rowSpacing;
    const int column = event.x / pitchX, row = event.y / pitchY;
    if (column >= grid->cols || row >= grid->rows) return false;
    if (event.x % pitchX > width || event.y % pitchY > height) return false;
    const long number = static_cast<long>(solNum) + static_cast<long>(column) * grid->rows + row;
    if (number < 0 || number >= solMax) return false;
    char digits[16];
    const int length = std::snprintf(digits, sizeof digits, "%ld", number);
    if (length > kMaxSolutionDigits) return false;
    keys->add('G');
    for (int i = 0; i < length; ++i) keys->add(static_cast<unsigned char>(digits[i]));
    keys->add(dosKey::kEnter);
    return false;
}

// A label of the menu line: a board's "<digit>=..." or "ESC=same".
bool boardMenu(const PointerEvent& event, PointerKeys* keys) {
    if (event.kind != PointerEvent::Press || event.button != PointerButton::Left) return false;
    if (event.y < kMessageLineTop || event.y > kMessageLineBottom) return false;
    const char* prompt = boardMenuText();
    int length = static_cast<int>(std::strlen(prompt));
    if (length > kMessageLineChars) length = kMessageLineChars;   // the message line shows no more
    const int left = (kMessageLineWidth - kGlyphWidth * length) / 2;
    if (event.x < left) return false;
    const int at = (event.x - left) / kGlyphWidth;
    if (at >= length || prompt[at] == ' ') return false;
    int begin = at;
    while (begin > 0 && prompt[begin - 1] != ' ') --begin;
    const char* label = prompt + begin;
    if (boardByKey(label[0]) != nullptr && label[1] == '=') {
        keys->add(static_cast<unsigned char>(label[0]));
    } else if (std::strncmp(label, "ESC=", 4) == 0) {
        keys->add(dosKey::kEscape);
    }
    return false;
}

bool designer(const PointerEvent& event, PointerKeys* keys) {
    if (event.kind != PointerEvent::Press || event.button != PointerButton::Left) return false;
    if (!inBoardArea(event.x, event.y)) return false;
    return pressHole(cellAt(event.x, event.y), keys);
}

bool help(const PointerEvent& event, PointerKeys* keys) {
    if (event.kind != PointerEvent::Press) return false;
    if (event.button == PointerButton::Left) addExtended(keys, dosKey::kPageDown);
    else if (event.button == PointerButton::Right) keys->add(dosKey::kEscape);
    return false;
}

// A swipe pages: to the left the next help page or the later solutions
// (PGUP there), to the right back.
bool swipe(const PointerEvent& event, PointerKeys* keys) {
    if (!pagesBySwipe()) return false;
    const bool onward = event.notches > 0;
    if (currentScene() == Scene::Help) addExtended(keys, onward ? dosKey::kPageDown : dosKey::kPageUp);
    else if (currentScene() == Scene::Solutions) addExtended(keys, onward ? dosKey::kPageUp : dosKey::kPageDown);
    return false;
}

// The hint beside the second name, "(TAB: computers)", is TAB.
bool computerChoice(const PointerEvent& event, PointerKeys* keys) {
    if (event.kind != PointerEvent::Press || event.button != PointerButton::Left) return false;
    const int hintRight = kChoiceHintX + kGlyphWidth * static_cast<int>(std::strlen(kChoiceHint));
    if (event.x >= kChoiceHintX && event.x < hintRight && event.y >= kTitleLineTop && event.y <= kTitleLineBottom)
        keys->add(dosKey::kTab);
    return false;
}

// Any button ends the intro or the fade, as a key would; SPACE has no
// other meaning there.
bool anyKey(const PointerEvent& event, PointerKeys* keys) {
    if (event.kind == PointerEvent::Press) keys->add(' ');
    return false;
}

bool continueWork(PointerKeys* keys) {
    switch (state.work) {
    case Work::Repeat: return goOnRepeating(keys);
    case Work::SelectPiece: return goOnSelectingPiece(keys);
    case Work::SelectHole: return goOnSelectingHole(keys);
    case Work::DragStep: return checkDragStep(keys);
    case Work::None: break;
    }
    return false;
}

} // namespace

bool pagesBySwipe() { return currentScene() == Scene::Help || currentScene() == Scene::Solutions; }

bool translatePointer(const PointerEvent* event, PointerKeys* keys) {
    if (event == nullptr) return continueWork(keys);
    state.work = Work::None;

    PointerEvent press = *event;
    switch (event->kind) {
    case PointerEvent::Move:
        if (state.drag == DragKind::None) return false;
        state.pointer = cellAt(event->x, event->y);
        return dragStep(keys);
    case PointerEvent::Release:
        state.drag = DragKind::None;
        return false;
    case PointerEvent::Press:
        state.drag = DragKind::None;
        state.pressScene = currentScene();
        break;
    case PointerEvent::DoubleClick:
        // Over the board it turns the piece over; elsewhere it is one more
        // press, but only in the scene its first press was made in.
        state.drag = DragKind::None;
        if (currentScene() != state.pressScene) return false;
        if (currentScene() == Scene::Play && inBoardArea(event->x, event->y)) {
            keys->add('F');
            return false;
        }
        press.kind = PointerEvent::Press;
        break;
    case PointerEvent::Wheel:
        break;
    case PointerEvent::Swipe:
        return swipe(*event, keys);
    }

    switch (currentScene()) {
    case Scene::Play: return play(press, keys);
    case Scene::Solutions: return solutions(press, keys);
    case Scene::BoardMenu: return boardMenu(press, keys);
    case Scene::Designer: return designer(press, keys);
    case Scene::Help: return help(press, keys);
    case Scene::AnyKey: return anyKey(press, keys);
    case Scene::ComputerChoice: return computerChoice(press, keys);
    case Scene::None: break;
    }
    return false;
}

void installPointerMap() {
    state = MapState{};
    setPointerTranslator(translatePointer);
}

} // namespace vexlor
