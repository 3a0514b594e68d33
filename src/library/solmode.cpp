// The solutions mode (F2): stored solutions as pictures, the browsing keys, taking one to the board; owns the picture grid table and the last take's outcome.
#include "library/solmode.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

#include "core/boards.h"
#include "core/pieces.h"
#include "core/scene.h"
#include "core/state.h"
#include "screen/designer.h"
#include "screen/palette.h"
#include "library/solfile.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "screen/messages.h"
#include "screen/layout.h"
#include "screen/render.h"
#include "screen/textentry.h"
#include "core/grid.h"
#include "screen/viewport.h"

namespace vexlor {

namespace {


using namespace dosKey;

TakeResult lastTake = TakeResult::none;


// Orientations a stored piece can have: pentomino A never spins, the two
// straight pieces and the hexomino block only alternate between 1 and 2.
// Keeping to them also keeps every drawn cell within reach of the grid.
int orientationsOf(int piece) {
    if (fF == 12) return piece == 0 ? 1 : piece == 1 ? 2 : 4;
    return piece <= 1 ? 2 : 4;
}

// Entry `piece` of a record can be drawn: the letter of that piece (base, or
// mirror for a chiral piece), a possible orientation, the anchor on the board.
bool entryIsDrawable(int piece, const unsigned char* entry) {
    const unsigned char base = static_cast<unsigned char>('A' + piece);
    const unsigned char letter = entry[0];
    const bool mirror = chiralityString()[piece] == 'b' && letter == base + fF;
    if (letter != base && !mirror) return false;
    if (entry[1] < 1 || entry[1] > orientationsOf(piece)) return false;
    const unsigned char position = entry[2];
    if (position < 1) return false;
    return positionRow(position) < rm && positionCol(position) < cm;
}

// Covers the board rows with '+' (whole rows 0 to rm - 2, the last up to
// column cm) and draws every drawable entry over them.
void drawRecord(const unsigned char* record, int entries) {
    std::memset(findAt(0), kHole, static_cast<size_t>((rm - 1) * kGridCols + cm + 1));
    // The bar pre-test belongs to the search; a picture drawn while a search
    // waits in the background must not be refused by it.
    const int16_t searching = inAuto;
    inAuto = 0;
    for (int i = 0; i < entries && i < fF; ++i) {
        const unsigned char* entry = record + 3 * i;
        if (!entryIsDrawable(i, entry)) continue;
        DrawMan(entry[0], positionRow(entry[2]), positionCol(entry[2]), entry[1], entry[0]);
    }
    inAuto = searching;
}

// Reads the entry bytes of record n; returns the number of whole entries read.
int readRecord(std::FILE* file, int64_t n, unsigned char* record) {
    if (n < 0) return 0;
    if (std::fseek(file, static_cast<long>(n * recordLength()), SEEK_SET) != 0) return 0;
    return static_cast<int>(std::fread(record, 1, static_cast<size_t>(3 * fF), file) / 3);
}

void paintPicture(int left, int top) {
    setviewport(left, top, kScreenRight, kScreenBottom, 0);
    for (int r = 0; r < rm; ++r) {
        for (int c = 0; c < cm; ++c) {
            // Only '+' and piece letters are drawn into a picture.
            const unsigned char b = find[r][c];
            const CellLook look = b == kHole ? CellLook{kPatternSolid, 0} : pieceLook(b);
            setfillpattern(ufilpat[look.pattern], look.colour);
            bar(kPictureSquare * c, kPictureSquare * r, kPictureSquare * c + kPictureSquare,
                kPictureSquare * r + kPictureSquare);
        }
    }
    wholeScreen();
}

// Makes the record (already drawn in `find`) the manual board.
void takeSolution(const unsigned char* record) {
    progCt = static_cast<int16_t>(3 * fF);
    std::memcpy(progA, record, static_cast<size_t>(3 * fF));
    progA[3 * fF] = 0;
    const char* chirality = chiralityString();
    for (int i = 0; i < fF; ++i) {
        nxManA[i] = isMirrorLetter(progA[3 * i]) ? 'w' : chirality[i] == 'b' ? 'v' : 'u';
    }
    nxManA[static_cast<int>(fF)] = '\0';
    const unsigned char* last = progA + 3 * (fF - 1);
    Man = last[0];
    Rot = last[1];
    Rf = static_cast<int16_t>(positionRow(last[2]));
    Cf = static_cast<int16_t>(positionCol(last[2]));
    if (boardHasHoles()) Holes(4);
    for (int r = 0; r < rm; ++r) find[r][cm] = kRowEnd;
    repick = 0;
    slideF = 0;
}

bool openSolutionFile(std::FILE** file, int64_t* fileLength) {
    const char* fileName = solutionFileName();
    if (fileName == nullptr) return false;
    std::error_code error;
    if (!std::filesystem::is_regular_file(fileName, error)) return false;
    *file = std::fopen(fileName, "rb");
    if (*file == nullptr) return false;
    long length = -1;
    if (std::fseek(*file, 0, SEEK_END) == 0) length = std::ftell(*file);
    if (length < 0) {
        std::fclose(*file);
        return false;
    }
    *fileLength = length;
    return true;
}

int32_t limitToFile(int64_t number) {
    if (number >= solMax) number = static_cast<int64_t>(solMax) - 1;
    if (number < 0) number = 0;
    return static_cast<int32_t>(number);
}

int32_t typedSolutionNumber() {
    char useSol[6] = {};
    GraphicEcho(useSol, kSolutionNumberX, kSolutionNumberY, 4, '0', '9');
    useSol[sizeof useSol - 1] = '\0';
    int64_t number = 0;
    for (const char* p = useSol; std::isdigit(static_cast<unsigned char>(*p)); ++p) number = number * 10 + (*p - '0');
    return limitToFile(number);
}

void reportTake() {
    char message[84];
    switch (lastTake) {
    case TakeResult::taken:
        Goof("Now using Solution #", 0);
        numberIntoMessageLine("Now using Solution #", 20, solNum, 400, 444);
        return;
    case TakeResult::noFile:
        Goof("Cannot open [6X10].SOL file", 0);
        return;
    case TakeResult::noRecord:
        if (solMax <= 0) std::snprintf(message, sizeof message, "No solution stored for this board yet");
        else std::snprintf(message, sizeof message, "There is no Solution #%ld to use", static_cast<long>(solNum));
        Goof(message, 0);
        return;
    case TakeResult::damaged:
        std::snprintf(message, sizeof message, "Solution #%ld is damaged and was not used", static_cast<long>(solNum));
        Goof(message, 0);
        return;
    case TakeResult::none:
        return;
    }
}

} // namespace

const PictureGrid* pictureGrid() {
    const BoardSpec* board = currentBoard();
    return board != nullptr ? &board->picture : nullptr;
}

TakeResult lastTakeResult() { return lastTake; }

void resetSolutionsModeState() { lastTake = TakeResult::none; }

bool recordIsSolution(const unsigned char* record, int entries) {
    if ((fF != 12 && fF != 35) || entries < fF) return false;
    for (int i = 0; i < fF; ++i) {
        if (!entryIsDrawable(i, record + 3 * i)) return false;
    }
    drawRecord(record, fF);
    // Every piece must show all its squares: one hidden under another or
    // hanging off the board leaves fewer of its letter on the board.
    int squares[256] = {};
    for (int r = 0; r < rm; ++r) {
        for (int c = 0; c < cm; ++c) ++squares[find[r][c]];
    }
    for (int i = 0; i < fF; ++i) {
        if (squares[record[3 * i]] != pieceSize()) return false;
    }
    return true;
}

void SolRead() {
    const PictureGrid* grid = pictureGrid();
    const bool taking = gF == kSignalQuiet;
    if (taking) lastTake = TakeResult::noFile;
    if ((fF != 12 && fF != 35) || grid == nullptr) return;
    const int entryBytes = 3 * fF;
    unsigned char record[3 * 35 + 1];
    record[entryBytes] = 0;
    progA[entryBytes] = 0;

    clearArea(0, 0, kScreenRight, kPictureAreaBottom);

    std::FILE* file = nullptr;
    int64_t fileLength = 0;
    if (!openSolutionFile(&file, &fileLength)) {
        // Kept from the original design: the same bracketed name whatever the board.
        Goof("Cannot open [6X10].SOL file! Press ESC to continue.", 0);
        return;
    }
    TransferA(find, LnG);
    // The whole cell space, guard bytes included, is put back afterwards:
    // pictures borrow the board rows, and a damaged record may draw a piece
    // hanging over the frame.
    const CellSpace board = cells;
    solMax = static_cast<int32_t>(std::min<int64_t>(fileLength / recordLength(), std::numeric_limits<int32_t>::max()));

    for (int column = 0; column < grid->cols; ++column) {
        for (int row = 0; row < grid->rows; ++row) {
            const int64_t n = static_cast<int64_t>(solNum) + column * grid->rows + row;
            const int entries = readRecord(file, n, record);
            drawRecord(record, entries);
            if (taking) {
                if (n < 0 || n >= solMax) {
                    lastTake = TakeResult::noRecord;
                } else if (!recordIsSolution(record, entries)) {
                    lastTake = TakeResult::damaged;
                } else {
                    takeSolution(record);
                    lastTake = TakeResult::taken;
                }
                if (lastTake != TakeResult::taken) cells = board;
                std::fclose(file);
                return;
            }
            paintPicture((kPictureSquare * cm + grid->colSpacing) * column,
                         (kPictureSquare * rm + grid->rowSpacing) * row);
        }
    }
    cells = board;
    std::fclose(file);
}

void solutionsMode() {
    clearArea(0, 0, kScreenRight, kScreenBottom);
    const PictureGrid* grid = pictureGrid();
    solScr = grid != nullptr ? grid->cols * rDsp : 0;   // pictures on one screen
    SolRead();
    MessSol();

    bool took = false;
    int32_t browsingAt = solNum;
    for (;;) {
        const int key = getchIn(Scene::Solutions);
        bool redraw = true;
        if (key == 0) {
            const int64_t at = solNum;
            switch (getch()) {
            case kHome: solNum = solMax - 1; break;
            case kEnd: solNum = 0; break;
            case kUp: if (at < static_cast<int64_t>(solMax) - 1) solNum = static_cast<int32_t>(at + 1); break;
            case kDown: if (at > 0) solNum = static_cast<int32_t>(at - 1); break;
            case kPageUp: if (at + solScr >= solMax) solNum = solMax - 1; else solNum = static_cast<int32_t>(at + solScr); break;
            case kPageDown: solNum = at - solScr < 0 ? 0 : static_cast<int32_t>(at - solScr); break;
            case kLeft: if (at + rDsp >= solMax) solNum = solMax - 1; else solNum = static_cast<int32_t>(at + rDsp); break;
            case kRight: solNum = at - rDsp < 0 ? 0 : static_cast<int32_t>(at - rDsp); break;
            default: redraw = false; break;
            }
        } else {
            const int letter = std::toupper(key);
            if (letter == kEscape) break;
            if (letter == 'T' || letter == 'G') {
                browsingAt = solNum;
                if (letter == 'G') solNum = typedSolutionNumber();
                gF = kSignalQuiet;
                SolRead();
                MessSol();
                took = true;
                break;
            }
            if (letter == 'V') solNum = typedSolutionNumber();
            else if (letter == 'H') overd = static_cast<signed char>(-overd);
            else if (letter == 'L') togglePalette();
            else redraw = false;
        }
        if (redraw) SolRead();
        MessSol();
    }

    clearArea(0, 0, kScreenRight, kScreenBottom);
    Messages();
    ShowMen();
    if (took) {
        reportTake();
        solNum = browsingAt;
    }
    gF = kSignalNone;
}

} // namespace vexlor
