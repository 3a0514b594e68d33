// The shared game state: every process-wide variable of the game, the board
// grid with its guard space, and the small facts about piece letters that
// every room needs. All game code lives in namespace vexlor so that names
// such as `round` and `find` never meet the C library's.
//
// The variables keep the design's names (see the glossary of codes below);
// what this program adds is named in camelCase.
//
// Widths follow the original 16-bit design: "int" variables are int16_t,
// "long" ones int32_t, byte variables signed or unsigned char. Text buffers
// are plain char (8 bits, signed on our targets).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/screen.h"

namespace vexlor {

// ---------------------------------------------------------------------------
// The board grid and its guard space.
//
// `find` is 13 rows of 21 cells used as one flat array (cell (r, c) at flat
// index r * 21 + c). Piece drawing and the island fill address cells by flat
// index without bounds tests, so the grid sits inside one object with 67
// guard bytes before it and 64 after it, followed by the snapshot grid `LnG`.
// Every flat write the game allows lands inside this object.
constexpr int kGridRows = 13;
constexpr int kGridCols = 21;
constexpr int kGuardBefore = 67;
constexpr int kGuardAfter = 64;

struct CellSpace {
    signed char dummy1[kGuardBefore];
    unsigned char find[kGridRows][kGridCols];
    signed char dummy2[kGuardAfter];
    unsigned char LnG[kGridRows][kGridCols];
};
static_assert(offsetof(CellSpace, find) == kGuardBefore, "guard before the grid");
static_assert(offsetof(CellSpace, dummy2) == kGuardBefore + kGridRows * kGridCols, "guard after the grid");
static_assert(offsetof(CellSpace, LnG) == kGuardBefore + kGridRows * kGridCols + kGuardAfter, "snapshot after the guard");

extern CellSpace cells;
extern unsigned char (&find)[kGridRows][kGridCols];
extern unsigned char (&LnG)[kGridRows][kGridCols];
extern signed char (&dummy1)[kGuardBefore];
extern signed char (&dummy2)[kGuardAfter];

// Flat cell address relative to find[0][0]; negative indexes reach into the
// guard bytes before the grid. Pointer arithmetic stays inside `cells`.
inline unsigned char* findAt(int flat) {
    return reinterpret_cast<unsigned char*>(&cells) + kGuardBefore + flat;
}
inline unsigned char* findAt(int row, int col) { return findAt(row * kGridCols + col); }
inline unsigned char* LnGAt(int row, int col) { return &cells.LnG[0][0] + row * kGridCols + col; }

// Cell codes.
constexpr unsigned char kEmpty = '.';
constexpr unsigned char kHole = '+';
constexpr unsigned char kRowEnd = '-';
constexpr unsigned char kFillMark = '*';

// ---------------------------------------------------------------------------
// Glossary of the codes the shared variables hold.
//
// Piece states, one per base piece in nxManA:
constexpr char kPieceFree = 'a';          // in the rack; one form only (turning over changes nothing)
constexpr char kPieceFreeChiral = 'b';    // in the rack; has a mirror form
constexpr char kPiecePlaced = 'u';        // on the board (a one-form piece)
constexpr char kPiecePlacedBase = 'v';    // on the board in its base form
constexpr char kPiecePlacedMirror = 'w';  // on the board turned over: drawn with its mirror letter (base + fF)
constexpr char kPieceDealtAway = 'z';     // Yarvlings: withheld from the contestant this turn
// So a state above 'b' is a piece that is not free. The chirality strings
// below give each piece's free state.
//
// zF, the game mode (0 the puzzle):
//   1 Yarvlings: the contestant places the six pieces dealt
//   2 Yarvlings: between turns, waiting for "N"ew
//   3 Yarvlings: the scoring search runs
//   4 Jostrel: a contestant is placing a piece
//   5 Jostrel: waiting for the next piece to be chosen
//   6 Jostrel: the computer found no place; the round ends
// gF, a one-shot signal the caller sets and the callee (or the caller just
// after) clears; each callee reads only the values meant for it:
constexpr signed char kSignalNone = 0;
// SolRead takes solution solNum instead of showing it; OLapChk keeps the grid
// on an odd count; Manual takes a listed piece as it is and without its
// reply; YarvInfo counts the turns for a redraw of the turn in play.
constexpr signed char kSignalQuiet = 1;
constexpr signed char kSignalDesignerTitle = 2;   // Messages titles "DESIGNER"
constexpr signed char kSignalTinterTitle = 3;     // Messages titles " TINTER"
constexpr signed char kSignalStandingCount = 4;   // Show writes the Yarvlings points in the turn mark
// Any other value is a piece letter: Show draws that piece in the highlight
// pattern (Jostrel's hint), pieceSignal below.
// Goof(text, type) message types: 0 the text; 1 text + nickname; 2 text +
// nickname + "!"; 3 text + nickname + "?"; 4 text + a contestant's name.
// Sound numbers: kSound* in screen/sounds.h.

// ---------------------------------------------------------------------------
// Piece sets and the active piece.
extern signed char fF;       // 12 pentominoes, 35 hexominoes
extern signed char hF;       // hexomino rack bank 0..2 for the twelve piece keys
extern char nxManA[37];      // one state code per base piece (see kPiece*), NUL-terminated

extern unsigned char Man;    // active piece letter; '.' = none
extern unsigned char prevMan;
extern int16_t Rf, Cf;       // anchor row and column
extern int16_t Rot;          // orientation 1..4
extern signed char repick;   // 1 while a piece picked up from the board is active
extern signed char slideF;   // 1 once the active piece was lifted since its entry was written
extern int16_t moves;

// Placement list: up to 36 entries of (letter, Rot, position code).
extern unsigned char progA[108];
extern int16_t progCt;       // bytes in use, 3 per entry
extern unsigned char* prog_P; // entry of the re-selected piece while repick is 1

// ---------------------------------------------------------------------------
// Board parameters.
extern int16_t rm, cm;       // board rows and columns
extern int16_t sSize;        // square size in pixels (zoom)
extern int16_t brdMax;       // largest sSize for this board
extern int16_t rDsp;         // pictures per column in the solutions mode
extern int16_t dotTot;       // empty squares, recounted by OLapChk

// ---------------------------------------------------------------------------
// Modes and flags.
extern int16_t zF;           // the game mode (glossary above); inYarvlings/inJostrel below
extern signed char gF;       // one-shot signal to the next callee (glossary above)
// The signal that asks Show to highlight piece `letter`.
inline signed char pieceSignal(unsigned char letter) { return static_cast<signed char>(letter); }
extern int16_t inAuto;       // 1 while the solver is active
extern signed char showF;    // 1 Warp, 0 Full, -1 Crawl
extern signed char ssave;    // 1 while the screen saver runs
extern int16_t pastlast;     // 0: the next fit test snapshots the board first

// ---------------------------------------------------------------------------
// Display and sound settings.
extern signed char bdColor;  // '@'..'O': empty-cell colour = bdColor - 0x40
extern signed char overd;    // 1 hatch turned-over pieces, -1 draw them plain
extern signed char glow;     // 1 shimmer the two earliest pieces during a search
extern signed char music;    // 1 sound on, -1 off
extern int16_t palUsed;      // 0 palBor on screen, 1 palJt

extern PaletteType palBor, palJt; // the two palettes' full register sets
extern int16_t pal12[2][13];       // the two palettes' start values of colours 0-12
extern signed char ufilpat[15][8]; // the fill patterns of cells (plain, hatched, glow, ...)
// The patterns of ufilpat by what they paint.
constexpr int kPatternSolid = 0;         // pentominoes, hexominoes A to L; holes and border in colour 0
constexpr int kPatternDots = 1;          // empty squares, in the board colour
constexpr int kPatternHatched = 2;       // turned-over pieces, hatching on
constexpr int kPatternWoven = 3;         // the piece moved again after re-selection; rack: pieces placed
constexpr int kPatternChecks = 4;        // rack: pieces out of play; the intro lettering
constexpr int kPatternFirstGlow = 5;     // 5 to 7: the first placed piece's glow cycle
constexpr int kPatternDiamonds = 6;      // Jostrel: the pieces of contestant two
constexpr int kPatternSecondGlow = 8;    // 8 to 10: the second placed piece's glow cycle
constexpr int kPatternNamedPiece = 8;    // the piece gF names (open squares)
constexpr int kGlowPatterns = 3;         // patterns in each glow cycle
constexpr int kPatternMiddleBank = 11;   // hexominoes M to X
constexpr int kPatternMiddleBankHatched = 12;  // turned-over hexominoes P to X, hatching on
constexpr int kPatternLastBank = 13;     // hexominoes Y to c
constexpr int kPatternLastBankHatched = 14;    // turned-over hexominoes Y to c, hatching on

// ---------------------------------------------------------------------------
// Solutions library.
extern int32_t solNum;       // solutions mode: the first picture's record number
extern int32_t solScr;       // pictures on one screen of the current board
extern int32_t solMax;       // records in the current board's solution file
// (the file names `sf` are in the board table, core/boards.h)

// ---------------------------------------------------------------------------
// Derived games.
extern char name[2][10];     // the contestants' names ("Q" for a nameless first one)
extern int16_t pyMax;        // contestants: 1 or 2 (Yarvlings); the computer may be the second (Jostrel)
extern int16_t pn;           // the contestant on turn, 0 or 1
extern int16_t round;        // the round, from 1
extern int16_t yarvCt;       // Yarvlings: list bytes of the turn's pieces still standing (3 a piece)
extern float gmTot[2];       // the contestants' scores

// ---------------------------------------------------------------------------
// Solver counters and island search state.
// The search's near-miss counters, by how far the board was filled when the
// search backed off (the nearest last); the screen saver counts solutions in
// got[3]. Show and the screen saver print them.
extern int32_t got[4];
// The island test's flood: the stack of seeds (isSrch, is_PP its top, a null
// bottom marker), the cell being filled (is_P), the island's squares (islCt)
// and whether the row above / below is already seeded (uF / dF).
constexpr int kIslandStackSize = kGridRows * kGridCols + 1; // one seed per cell at most, plus the bottom marker
extern unsigned char* isSrch[kIslandStackSize];
extern unsigned char** is_PP;
extern unsigned char* is_P;
extern int16_t islCt, uF, dF;

// ---------------------------------------------------------------------------
// Locals of the main loop that the commands share (they outlive one command).
extern int16_t quit;         // the loop runs while it is not 0
extern int16_t palTog;       // L-key palette toggle, -1 or 1
extern int16_t brdStep;      // zoom step of the current board
extern int16_t t1;           // idle counter of the key wait

// The text last shown on the message line (for the state dump and trace).
extern char lastMessage[96];

// ---------------------------------------------------------------------------
// Facts about piece letters, by the current set.
inline int pieceSize() { return fF == 35 ? 6 : 5; }
inline unsigned char lastBaseLetter() { return fF == 35 ? 0x63 : 'L'; }
inline bool isMirrorLetter(unsigned char letter) { return letter > lastBaseLetter(); }
inline unsigned char baseLetter(unsigned char letter) {
    return isMirrorLetter(letter) ? static_cast<unsigned char>(letter - fF) : letter;
}
// Piece colour: palette entry 1..12 by base letter. Bytes below 'A' only come
// from a damaged grid; they stay on a real piece colour.
inline int pieceColour(unsigned char letter) { return ((baseLetter(letter) - 'A') % 12 + 12) % 12 + 1; }

// Position code of a placement-list entry and its decoding, with the current cm.
inline unsigned char positionCode(int row, int col) {
    return static_cast<unsigned char>(((cm + 1) * row + col + 1) & 0xFF);
}
inline int positionRow(unsigned char p) { return (p - 1) / (cm + 1); }
inline int positionCol(unsigned char p) { return (p - 1) % (cm + 1); }

// The free state of every piece of a set ('a' one form, 'b' chiral), in
// letter order: the rack's state string of a fresh board. Written once here,
// for the piece geometry and the rack alike.
inline constexpr char kChiralityPent[13] = "aaaaababbbbb";
inline constexpr char kChiralityHex[36] = "aabbbbbaaaaaaaabbbbbbbbbbbbbbbbbbbb";
inline const char* chiralityString() { return fF == 35 ? kChiralityHex : kChiralityPent; }

inline bool inYarvlings() { return zF >= 1 && zF <= 3; }
inline bool inJostrel() { return zF >= 4 && zF <= 6; }

// Restores every variable to its load-time value (used by tests and the
// headless runner between in-process runs).
void resetGameState();

} // namespace vexlor
