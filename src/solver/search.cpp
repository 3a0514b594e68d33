// Auto, the resumable exhaustive search: the forward phase, backtracking,
// falling off, the near-miss counters and the end of a search. Owns the
// unattended-run flags; everything it searches with lives in the shared game
// state (it counts the near misses in `got`), so a call resumes from the
// placement list and the piece states alone.
#include "solver/search.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/pieces.h"
#include "core/state.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "platform/timer.h"
#include "screen/layout.h"
#include "screen/messages.h"
#include "screen/render.h"
#include "screen/sounds.h"
#include "screen/viewport.h"
#include "solver/fit.h"
#include "solver/small_board.h"

namespace vexlor {

bool unattendedSearch = false;
bool searchExhausted = false;
bool searchScansInline = true;
void (*searchProgress)() = nullptr;
void (*searchSolved)() = nullptr;
void (*searchScoringEnded)() = nullptr;

namespace {

// The orientation sequence facts of every letter of the set, read once per
// set from the piece geometry: the search asks them at every dead end.
constexpr unsigned char kLastBaseRotation = 1;  // the piece turns over after it
constexpr unsigned char kLastOfSequence = 2;
struct SequenceFacts {
    signed char set = 0;
    unsigned char of[70][4];
};
SequenceFacts facts;

void readSequenceFacts() {
    facts.set = fF;
    for (int code = 0; code < 70; ++code)
        for (int rot = 1; rot <= 4; ++rot) {
            const unsigned char letter = static_cast<unsigned char>('A' + code);
            facts.of[code][rot - 1] = static_cast<unsigned char>((isLastBaseRotation(letter, rot) ? kLastBaseRotation : 0) |
                                                                 (isLastOfSequence(letter, rot) ? kLastOfSequence : 0));
        }
}

// Auto reads the facts of the current set before it asks.
inline unsigned char sequenceFacts(unsigned char letter, int rot) {
    const unsigned code = static_cast<unsigned>(letter - 'A');
    if (code >= 70 || static_cast<unsigned>(rot - 1) > 3)
        return static_cast<unsigned char>((isLastBaseRotation(letter, rot) ? kLastBaseRotation : 0) |
                                          (isLastOfSequence(letter, rot) ? kLastOfSequence : 0));
    return facts.of[code][rot - 1];
}

unsigned deadEnds = 0;   // paces searchProgress only

// Set at each Auto call's first Validfy: from then on the grid changes only
// through the search's own steps, which it reports to the fit test.
bool validfyRanThisCall = false;
// Set with it when the word scan serves the board: the search then runs
// that scan inline for its later calls.
bool smallRoute = false;

template <bool kUnattended>
SMALL_SCAN_PART int fitFrom(int row, int col) {
    if (validfyRanThisCall) {
        if (smallRoute) {
            const int result = small_board::searchSmallFit(row, col, !kUnattended);
            if (result >= 0) return result;
        }
        searchKeptGrid();
        return Validfy(row, col);
    }
    validfyRanThisCall = true;
    const int result = Validfy(row, col);
    smallRoute = searchScansInline && small_board::smallRouteServes();
    return result;
}

SMALL_SCAN_PART void takeOff(unsigned char letter, int rot, int row, int col) {
    if (!smallRoute || !small_board::smallTakeOff(letter, rot, row, col)) searchTakeOff(letter, rot, row, col);
}

// The state-string index of a piece letter (base or mirror).
int pieceIndex(unsigned char letter) { return baseLetter(letter) - 'A'; }

// The first piece still to place: the first state not above 'b'. The
// terminator counts, giving the letter after the set, which never fits.
int firstFreePiece() {
#if defined(__SSE2__)
    // The pentomino states fit one 16-byte load (the string holds 37 bytes).
    if (fF >= 0 && fF <= 16) {
        static_assert(sizeof nxManA >= 16, "one load reads 16 states");
        const __m128i states = _mm_loadu_si128(reinterpret_cast<const __m128i*>(nxManA));
        const unsigned taken = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpgt_epi8(states, _mm_set1_epi8('b'))));
        const unsigned freeStates = ~taken & ((1u << fF) - 1);
        return freeStates != 0 ? __builtin_ctz(freeStates) : fF;
    }
#endif
    int index = 0;
    while (index < fF && nxManA[index] > 'b') ++index;
    return index;
}

void clearBoardArea() { clearArea(0, 0, kScreenRight, kBoardAreaBottom); }

void redraw() {
    if (unattendedSearch) return;
    settleSnapshot();
    Show();
}

enum class Phase { Forward, Stuck, Backtrack, End };

// Forward phase: place the next free piece at its first fit, piece after
// piece, while squares are left. Ends Stuck when a piece has no fit at all.
template <bool kUnattended>
SMALL_SCAN_PART Phase placeFreePieces(unsigned char& selections) {
    while (dotTot > 0) {
        const int index = firstFreePiece();
        Man = static_cast<unsigned char>('A' + index);
        Rot = 1;
        int startRow = 0, startCol = -1;
        // The byte counter wraps every 256 selections.
        if (selections++ == 125 && showF == 1) redraw();
        for (;;) {
            if (fitFrom<kUnattended>(startRow, startCol) == 0) {
                Progress(Man);
                if (nxManA[index] == 'a') nxManA[index] = 'u';
                else if (nxManA[index] == 'b') nxManA[index] = 'v';
                break;
            }
            const char state = index < fF ? nxManA[index] : '\0';
            const unsigned char step = sequenceFacts(Man, Rot);
            if (state == 'b' && (step & kLastBaseRotation)) {
                Man = static_cast<unsigned char>(Man + fF);
                nxManA[index] = 'w';
                Rot = 1;
            } else if (step & kLastOfSequence) {
                if (state == 'w') nxManA[index] = 'b';
                return Phase::Stuck;
            } else {
                ++Rot;
            }
            startRow = 0;
            startCol = -1;
        }
    }
    return Phase::End;
}

// The Yarvlings bookkeeping when a piece has fallen off. Returns true when
// the search must end: the contestant's fourth piece has run out.
bool yarvlingsPieceFellOff() {
    if (progCt == 9) return true;
    if (progCt <= yarvCt) {
        yarvCt = static_cast<int16_t>(yarvCt - 3);
        if (!unattendedSearch) clearBoardArea();
        sSize = static_cast<int16_t>(sSize - 5 < 2 ? 2 : sSize - 5);
        redraw();
    }
    return false;
}

// Backtracking phase: move the most recently placed piece to its next fit;
// a piece with none falls off and the one before it moves. Ends Forward
// after a placement (or after a restart), End when a key waits, the board is
// full, or nothing is left to move.
template <bool kUnattended>
SMALL_SCAN_PART Phase moveLastPiece(unsigned char& selections) {
    for (;;) {
        if (progCt < 3) {
            if (!kUnattended) Goof("Board is way weird", 2);
            Man = '.';
            return Phase::End;
        }
        Man = progA[progCt - 3];
        Rot = progA[progCt - 2];
        const unsigned char position = progA[progCt - 1];
        int startRow = positionRow(position), startCol = positionCol(position);
        takeOff(Man, Rot, startRow, startCol);
        progCt = static_cast<int16_t>(progCt - 3);
        pastlast = 0;
        const int index = pieceIndex(Man);
        const bool knownPiece = index >= 0 && index < fF;

        bool placed = false;
        for (;;) {
            if (fitFrom<kUnattended>(startRow, startCol) == 0) {
                placed = true;
                break;
            }
            const char state = knownPiece ? nxManA[index] : '\0';
            const unsigned char step = sequenceFacts(Man, Rot);
            if (state == 'v' && (step & kLastBaseRotation)) {
                Man = static_cast<unsigned char>(Man + fF);
                if (knownPiece) nxManA[index] = 'w';
                Rot = 1;
            } else if (step & kLastOfSequence) {
                break;
            } else {
                ++Rot;
            }
            startRow = 0;
            startCol = -1;
        }

        if (placed) {
            Progress(Man);
            if (!kUnattended && kbhit()) return Phase::End;
            return dotTot > 0 ? Phase::Forward : Phase::End;
        }

        // The piece falls off: free again, back in its natural place in the order.
        if (knownPiece) nxManA[index] = nxManA[index] == 'u' ? 'a' : 'b';
        if (zF == 3 && yarvlingsPieceFellOff()) return Phase::End;
        if (progCt == 0) {
            if (kUnattended) {
                searchExhausted = true;
                return Phase::End;
            }
            Goof("Search was restarted!", 0);
            Sounds(kSoundRestart);
            selections = 0;
            pastlast = 0;
            return Phase::Forward;
        }
        if (progCt > 3 * fF - 13) ++got[progCt / 3 - (fF - 4)];
    }
}

} // namespace

void resetSearchState() {
    unattendedSearch = false;
    searchExhausted = false;
    searchScansInline = true;
    searchProgress = nullptr;
    searchSolved = nullptr;
    searchScoringEnded = nullptr;
    facts.set = 0;
    deadEnds = 0;
    validfyRanThisCall = false;
    smallRoute = false;
}

// Built like Validfy, once per instruction-set level, since the word scan runs inline here.
SMALL_SCAN_VERSIONS void Auto() {
    if (facts.set != fF) readSequenceFacts();
    unsigned char selections = 0;
    pastlast = 0;
    validfyRanThisCall = false;
    smallRoute = false;
    searchExhausted = false;
    Phase phase = dotTot == 0 ? Phase::End : Phase::Forward;
    while (phase != Phase::End) {
        // The search without a player is built apart, so that its steps test no flag.
        if (phase == Phase::Forward)
            phase = unattendedSearch ? placeFreePieces<true>(selections) : placeFreePieces<false>(selections);
        if (phase == Phase::Stuck) {
            if (dotTot == 0) break;
            if (!unattendedSearch) {
                if (showF == 0) redraw();
                else if (showF == 1) delay(3);
            } else if (searchProgress != nullptr && (++deadEnds & 0xFFFF) == 0) {
                searchProgress();
            }
            phase = Phase::Backtrack;
        }
        if (phase == Phase::Backtrack)
            phase = unattendedSearch ? moveLastPiece<true>(selections) : moveLastPiece<false>(selections);
    }

    settleSnapshot();  // LnG as it stands when the search returns, drawn or not
    redraw();
    if (dotTot == 0 && ssave == 0) {
        if (searchSolved != nullptr) searchSolved();
        for (int32_t& count : got) count = 0;
        inAuto = 0;
        if (!unattendedSearch) Messages();
    }
    if (zF == 3 && (dotTot == 0 || progCt == 9)) {
        zF = 2;
        if (searchScoringEnded != nullptr) searchScoringEnded();
    }
}

} // namespace vexlor
