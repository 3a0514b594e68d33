// Definitions and load-time values of the shared game state.
#include "core/state.h"

#include <cstring>

namespace vexlor {

// The references give the design's names to the members of `cells`, so code that writes through
// `find` still keeps every flat write inside that one object, between the guards.
CellSpace cells;
unsigned char (&find)[kGridRows][kGridCols] = cells.find;
unsigned char (&LnG)[kGridRows][kGridCols] = cells.LnG;
signed char (&dummy1)[kGuardBefore] = cells.dummy1;
signed char (&dummy2)[kGuardAfter] = cells.dummy2;

signed char fF;
signed char hF;
char nxManA[37];

unsigned char Man;
unsigned char prevMan;
int16_t Rf, Cf;
int16_t Rot;
signed char repick;
signed char slideF;
int16_t moves;

unsigned char progA[108];
int16_t progCt;
// prog_P starts on the first entry; recordActivePiece writes through it only while the whole entry
// lies inside progA[0..progCt).
unsigned char* prog_P = progA;

int16_t rm, cm;
int16_t sSize;
int16_t brdMax;
int16_t rDsp;
int16_t dotTot;

int16_t zF;
signed char gF;
int16_t inAuto;
signed char showF;
signed char ssave;
int16_t pastlast;

signed char bdColor = 'B';
signed char overd = 1;
signed char glow = -1;
signed char music = 1;
int16_t palUsed;

PaletteType palBor, palJt;

// Row 0 holds palBor's start values of colours 0-12 and row 1 holds palJt's; resetGameState copies
// them into the writable pal12 so that every reset starts from these.
static const int16_t kPal12[2][13] = {
    {0, 4, 1, 2, 5, 3, 20, 60, 57, 58, 61, 62, 7},
    {40, 12, 9, 10, 38, 52, 43, 50, 54, 37, 27, 55, 14},
};
int16_t pal12[2][13];

// Row i is pattern i, matching the kPattern* indexes in state.h; resetGameState copies the table
// into the writable ufilpat.
static const unsigned char kFillPatterns[15][8] = {
    {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}, // 0 solid
    {0x08, 0x22, 0x08, 0x55, 0x08, 0x22, 0x08, 0x80}, // 1 sparse dots
    {0xff, 0xbb, 0xff, 0xee, 0xff, 0xbb, 0xff, 0xee}, // 2 solid with holes
    {0x33, 0xff, 0xcc, 0x22, 0xcc, 0xff, 0x33, 0x44}, // 3 woven
    {0xaa, 0x11, 0xaa, 0x44, 0xaa, 0x11, 0xaa, 0x44}, // 4 light checks
    {0x42, 0x99, 0x00, 0x52, 0x4a, 0x00, 0x99, 0x42}, // 5 scattered
    {0x24, 0x66, 0xc3, 0x08, 0x10, 0xc3, 0x66, 0x24}, // 6 diamonds
    {0x99, 0x00, 0x3c, 0xaa, 0xaa, 0x3c, 0x00, 0x99}, // 7 frame
    {0x99, 0x00, 0x24, 0x99, 0x99, 0x24, 0x00, 0x99}, // 8 open squares
    {0x00, 0x24, 0x5a, 0x66, 0x24, 0x5a, 0x66, 0x00}, // 9 knots
    {0x66, 0x99, 0x81, 0x82, 0x82, 0x81, 0x99, 0x66}, // 10 rings
    {0xff, 0xdf, 0xbf, 0x7f, 0xff, 0xfd, 0xfb, 0xf7}, // 11 thin diagonal
    {0xfe, 0xdf, 0xbf, 0x7f, 0xef, 0xfd, 0xfb, 0xf7}, // 12 pattern 11 with holes
    {0xff, 0xfb, 0xfd, 0xfe, 0xff, 0xbf, 0xdf, 0xef}, // 13 other diagonal
    {0x7f, 0xfb, 0xfd, 0xfe, 0xf7, 0xbf, 0xdf, 0xef}, // 14 pattern 13 with holes
};
signed char ufilpat[15][8];

int32_t solNum, solScr, solMax;

char name[2][10];
int16_t pyMax, pn, round, yarvCt;
float gmTot[2];

int32_t got[4];
unsigned char* isSrch[kIslandStackSize];
unsigned char** is_PP;
unsigned char* is_P;
int16_t islCt, uF, dF;

int16_t quit = 1;
int16_t palTog = -1;
int16_t brdStep = 8;
int16_t t1;

char lastMessage[96];

namespace {
// Its constructor runs resetGameState at load time, so the load-time values live in one place. It
// is defined after every variable it sets, so in this file its initialization comes after theirs.
struct LoadTimeValues {
    LoadTimeValues() { resetGameState(); }
} loadTimeValues;
} // namespace

void resetGameState() {
    // This zeroes both guards, the grid and the LnG snapshot: cells hold 0 bytes, not kEmpty.
    std::memset(&cells, 0, sizeof cells);
    fF = 0; hF = 0;
    std::memset(nxManA, 0, sizeof nxManA);
    Man = 0; prevMan = 0; Rf = 0; Cf = 0; Rot = 0; repick = 0; slideF = 0; moves = 0;
    std::memset(progA, 0, sizeof progA);
    // prog_P returns to progA together with progCt = 0, so it cannot point past the emptied list.
    progCt = 0; prog_P = progA;
    rm = 0; cm = 0; sSize = 0; brdMax = 0; rDsp = 0; dotTot = 0;
    // gF goes back to kSignalNone so that no stale one-shot signal reaches the next callee.
    zF = 0; gF = kSignalNone; inAuto = 0; showF = 0; ssave = 0; pastlast = 0;
    bdColor = 'B'; overd = 1; glow = -1; music = 1; palUsed = 0;
    palBor = PaletteType{}; palJt = PaletteType{};
    std::memcpy(pal12, kPal12, sizeof pal12);
    std::memcpy(ufilpat, kFillPatterns, sizeof ufilpat);
    solNum = 0; solScr = 0; solMax = 0;
    std::memset(name, 0, sizeof name);
    pyMax = 0; pn = 0; round = 0; yarvCt = 0;
    gmTot[0] = gmTot[1] = 0.0f;
    std::memset(got, 0, sizeof got);
    std::memset(isSrch, 0, sizeof isSrch);
    is_PP = nullptr; is_P = nullptr; islCt = 0; uF = 0; dF = 0;
    // quit is 1 because the main loop runs while it is not 0.
    quit = 1; palTog = -1; brdStep = 8; t1 = 0;
    std::memset(lastMessage, 0, sizeof lastMessage);
}

} // namespace vexlor
