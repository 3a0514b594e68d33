// Manual play: taking, sliding, spinning, turning over and removing pieces; owns the active piece (Man, prevMan, Rf, Cf, Rot, repick, slideF, moves) and the placement list edits.
#include "shell/manual.h"

#include <cstdio>
#include <cstring>

#include "core/boards.h"
#include "core/pieces.h"
#include "core/placement.h"
#include "core/state.h"
#include "games/jostrel.h"
#include "games/yarvlings.h"
#include "platform/keys.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/timer.h"
#include "screen/designer.h"
#include "screen/layout.h"
#include "screen/messages.h"
#include "screen/render.h"
#include "screen/sounds.h"
#include "screen/viewport.h"
#include "solver/fit.h"

namespace vexlor {

namespace {

// The state code of a letter's base piece. A letter outside the current set
// (no active piece, a stale letter) gets a scratch cell, so nothing is ever
// read or written outside nxManA.
char& pieceState(unsigned char letter) {
    static char outside;
    int index = baseLetter(letter) - 'A';
    if (index < 0 || index >= fF || index >= static_cast<int>(sizeof nxManA) - 1) {
        outside = 0;
        return outside;
    }
    return nxManA[index];
}

void stopSearch() {
    inAuto = 0;
    Sounds(kSoundStop);
    Messages();
}

void placeAtStart() {
    Rf = static_cast<int16_t>(rm / 2 - 1);
    Cf = static_cast<int16_t>(cm / 2 - 2);
}

// Puts a freshly taken piece at its first fit, trying the orientations in
// the solver's order; a piece that fits nowhere lands at the start position.
void placeByFirstFit() {
    char& state = pieceState(Man);
    pastlast = 0;
    int missed = Validfy(0, -1);
    while (missed) {
        if (state == 'b' && isLastBaseRotation(Man, Rot)) {
            Rot = 0;
            Man = static_cast<unsigned char>(Man + fF);
            state = 'w';
        }
        if (isLastOfSequence(Man, Rot)) {
            if (state == 'w') {
                state = 'v';
                Man = static_cast<unsigned char>(Man - fF);
            }
            placeAtStart();
            Rot = 1;
            DrawMan(Man, Rf, Cf, Rot, Man);
            Goof("What's wrong with this picture", 3);
            break;
        }
        ++Rot;
        missed = Validfy(0, -1);
    }
}

// Index in progA of the entry whose letter is `letter`, or -1.
int entryOf(unsigned char letter) {
    for (int i = 0; i + 2 < progCt; i += 3)
        if (progA[i] == letter) return i;
    return -1;
}

bool isLongPiece(unsigned char letter) {
    return (letter >= 'J' && letter <= 'L') || (letter >= 'V' && letter <= 'X');
}

bool hasTwoOrientations(unsigned char letter) { return rotationCount(letter) == 2; }

void atMost(int16_t& value, int limit) { if (value > limit) value = static_cast<int16_t>(limit); }
void atLeast(int16_t& value, int limit) { if (value < limit) value = static_cast<int16_t>(limit); }

// Keeps a spinning piece on the board for the orientation it is about to reach.
void clampForSpin(int target) {
    bool mirror = pieceState(Man) == 'w';
    bool isLong = isLongPiece(Man);
    switch (target) {
    case 1:
        if (mirror) atLeast(Rf, 2); else atMost(Rf, rm - 3);
        atMost(Cf, cm - 3);
        if (isLong) atMost(Cf, cm - 4);
        break;
    case 2:
        atMost(Rf, rm - 3);
        if (isLong) atMost(Rf, rm - 4);
        if (mirror) atMost(Cf, cm - 3); else atLeast(Cf, 2);
        break;
    case 3:
        if (mirror) atMost(Rf, rm - 3); else atLeast(Rf, 2);
        atLeast(Cf, 2);
        if (isLong) atLeast(Cf, 3);
        break;
    case 4:
        atLeast(Rf, 2);
        if (isLong) atLeast(Rf, 3);
        if (mirror) atLeast(Cf, 2); else atMost(Cf, cm - 3);
        break;
    }
}

// Removes the entry at `index`; later entries move down and keep their order.
void dropEntry(int index) {
    std::memmove(progA + index, progA + index + 3, static_cast<size_t>(progCt - index - 3));
    progCt = static_cast<int16_t>(progCt - 3);
}

// A refused selection or removal: says why and keeps the piece that was
// active, since a key's letter left in Man would be drawn, turned over or
// written into the list by the next command although it names no piece.
void refuseSelection(const char* text, int type) {
    Goof(text, type);
    Man = prevMan;
}

} // namespace

void Manual() {
    if (zF == 2) return refuseSelection("Not clear on the \"N\"ew concept", 3);
    if (zF == 4) return refuseSelection("Place active piece then press \"K\"eep ", 4);
    Goof("", 0);
    if (inAuto == 1) stopSearch();
    if (fF == 35 && gF != kSignalQuiet) {
        Man = static_cast<unsigned char>(Man + 12 * hF);
        if (Man == 'd') return refuseSelection("No can do", 1);
    }
    recordActivePiece();
    char& state = pieceState(Man);
    if (state == 'z') return refuseSelection("Use only your solid color pieces", 1);
    if (state > 'b') {
        if (inJostrel()) return refuseSelection("That piece likes where it's at", 1);
        if (state == 'w' && !isMirrorLetter(Man)) Man = static_cast<unsigned char>(Man + fF);
        int entry = entryOf(Man);
        if (entry >= 0) {
            prog_P = progA + entry;
            repick = 1;
            Rot = progA[entry + 1];
            Rf = static_cast<int16_t>(positionRow(progA[entry + 2]));
            Cf = static_cast<int16_t>(positionCol(progA[entry + 2]));
        }
        if (gF != kSignalQuiet) Goof("You got it", 0);
    } else {
        if (zF == 5) zF = 4;
        repick = 0;
        Rot = 1;
        Sounds(kSoundPick);
        if (zF != 0) {
            placeAtStart();
            DrawMan(Man, Rf, Cf, Rot, Man);
        } else {
            placeByFirstFit();
        }
        Progress(Man);
        if (state == 'a') state = 'u';
        else if (state == 'b') state = 'v';
    }
    ShowMen();
    slideF = 0;
    prevMan = Man;
    if (zF == 1 && progCt == 18) Goof("Brilliant! Press ALT+ \"A\"uto to start point search.", 0);
}

void Zap() {
    if (inJostrel()) return refuseSelection("No preemptive strike zone!", 0);
    if (zF == 2) return refuseSelection("Definitely not clear on the \"N\"ew concept", 2);
    recordActivePiece();
    if (fF == 35) {
        Man = static_cast<unsigned char>(Man + 12 * hF);
        if (Man == 'd') return refuseSelection("No can do", 1);
    }
    char& state = pieceState(Man);
    if (state == 'z') return refuseSelection("Check yourself", 1);
    if (state <= 'b') {
        Goof("That's what us computers refer to as operator error", 1);
        Man = prevMan;
    } else {
        Sounds(kSoundReselect);
        if (state == 'w' && !isMirrorLetter(Man)) Man = static_cast<unsigned char>(Man + fF);
        int entry = entryOf(Man);
        if (entry >= 0) {
            unsigned char code = progA[entry + 2];
            DrawMan(progA[entry], positionRow(code), positionCol(code), progA[entry + 1], '.');
            dropEntry(entry);
        }
        state = state == 'u' ? 'a' : 'b';
        if (progCt > 0) recallLastPlaced();
        else Man = '.';
        prevMan = Man;
        DrawProg();
        repick = 0;
    }
    ShowMen();
    slideF = 0;
}

void Erase() {
    if (zF == 2 || zF == 5) return;
    if (inAuto == 1) {
        stopSearch();
        ShowMen();
    }
    DrawMan(Man, Rf, Cf, Rot, '.');
    prevMan = Man;
    slideF = 1;
}

void DrawProg() {
    if (zF == 2) { Goof("Knew \"N\"ew news", 1); return; }
    if (zF == 5) { Goof("Select any solid color unused piece ", 4); return; }
    if (zF == 3) { Yarv(); return; }
    Goof("", 0);

    char counter[12];
    std::snprintf(counter, sizeof counter, "%-d", moves);
    clearStrip(kCounterLeft, kCounterTop, kCounterRight, kCounterBottom);
    setcolor(14);
    outtextxy(1, 3, counter);
    wholeScreen();
    ++moves;

    if (Rf < 0) { Goof("Try to stay inbounds", 1); Sounds(kSoundBump); Rf = 0; }
    if (Rf >= rm) { Goof("BOING!", 0); Sounds(kSoundBump); Rf = static_cast<int16_t>(rm - 1); }
    if (Cf < 0) { Goof("Back off", 1); Sounds(kSoundBump); Cf = 0; }
    if (Cf >= cm) { Goof("BOING!", 0); Sounds(kSoundBump); Cf = static_cast<int16_t>(cm - 1); }

    // Last placed first, so where pieces overlap the earlier one wins.
    for (int i = progCt - 3; i >= 0; i -= 3) {
        int letter = progA[i];
        if (letter == Man || letter == Man + fF || letter == Man - fF) continue;
        DrawMan(progA[i], positionRow(progA[i + 2]), positionCol(progA[i + 2]), progA[i + 1], progA[i]);
    }
    DrawMan(Man, Rf, Cf, Rot, Man);
    Holes(0);
    if (Man == '.') Goof("Select a piece first", 1);
    if (zF == 1 && progCt == 18) Goof("Brilliant! Press ALT+ \"A\"uto to go.", 0);
}

namespace {

// Turns the active piece over (base letter to mirror letter and back) when
// it is on the board in one of its two chiral forms; false, after saying
// so, for any other piece.
bool turnOverActivePiece() {
    char& state = pieceState(Man);
    // Only a piece on the board in one of its two chiral forms turns over.
    if (Man == '.' || (state != 'v' && state != 'w')) {
        Goof("What you see is what you get", 1);
        return false;
    }
    Erase();
    if (state == 'v') {
        state = 'w';
        Man = static_cast<unsigned char>(Man + fF);
    } else {
        state = 'v';
        Man = static_cast<unsigned char>(Man - fF);
    }
    prevMan = Man;
    return true;
}

} // namespace


namespace {

// Between Yarvlings turns and while Jostrel's next piece is chosen Erase
// lifts nothing and DrawProg only answers, so the piece on the board must
// keep its anchor, orientation and state: changed here, they would disagree
// with its squares, and the next recordActivePiece would write them into its entry.
bool pieceStaysPut() {
    if (zF != 2 && zF != 5) return false;
    DrawProg();
    return true;
}

// False on a board too low for the long piece to stand upright.
bool longPieceTurnsHere() {
    const BoardSpec* board = currentBoard();
    return board == nullptr || board->longPieceTurns();
}

} // namespace

void slidePiece(int dRow, int dCol) {
    if (pieceStaysPut()) return;
    Erase();
    Rf = static_cast<int16_t>(Rf + dRow);
    Cf = static_cast<int16_t>(Cf + dCol);
    DrawProg();
}

void spinPiece(int step) {
    if (fF == 12 && Man == 'A') { Goof("Like quit buggin' me", 1); return; }
    if (fF == 12 && Man == 'B' && !longPieceTurnsHere()) { Goof("That's not a good idea", 1); return; }
    if (pieceStaysPut()) return;
    Erase();
    if (fF == 12 && Man == 'B') {
        if (Rot == 1) atMost(Rf, rm - 5);
        else if (Rot == 2) atMost(Cf, cm - 5);
    } else {
        int target = Rot + step;
        if (target == 5) target = 1;
        if (target == 0) target = 4;
        clampForSpin(target);
    }
    Rot = static_cast<int16_t>(Rot + step);
    if (hasTwoOrientations(Man)) {
        if (step > 0 && Rot == 3) Rot = 1;
        if (step < 0 && Rot == 0) Rot = 2;
    }
    if (step > 0 && Rot == 5) Rot = 1;
    if (step < 0 && Rot == 0) Rot = 4;
    DrawProg();
}

void turnPiece(bool timber) {
    if (pieceStaysPut()) return;
    if (!turnOverActivePiece()) {
        gF = kSignalNone;
        return;
    }
    if (timber) Rot = static_cast<int16_t>(Rot < 3 ? Rot + 2 : Rot - 2);
    DrawProg();
}

// The search leaves the piece it moved last active. A refused selection
// restores prevMan, which still named the piece active before the search,
// perhaps one the search has since taken off: the next slide or spin would
// then erase that letter's shape over another piece and draw it unlisted.
// The two-piece rule ends a Yarvlings search just after a piece fell off;
// left active, that piece would be drawn without an entry by the next slide
// and written over the last entry by the next selection, so the last entry
// becomes the active piece, as after a removal.
void searchHandedBack() {
    if (pieceState(Man) <= 'b') {
        if (progCt >= 3) recallLastPlaced();
        else Man = '.';
    }
    prevMan = Man;
}

void removeLastPiece() {
    Sounds(kSoundClick);
    // The active piece's entry is written before the last letter is read:
    // slid or turned over since, the piece lies where and as it was last
    // drawn, and Manual refuses between Yarvlings rounds before writing it.
    recordActivePiece();
    Man = progA[progCt - 3];
    gF = kSignalQuiet;
    Manual();
    gF = kSignalNone;
    // Between Yarvlings rounds Manual loads nothing; the piece is still
    // erased where its entry says, or its squares would stay on the board
    // with no entry (and a later search could store them as a record).
    recallLastPlaced();
    DrawMan(Man, Rf, Cf, Rot, '.');
    // The erase empties every cell the piece covered, frame and holes too
    // when it hung over them. DrawProg re-stamps them below, but not when
    // the list is left empty or between Yarvlings turns: a hole left '.'
    // became a square, and an emptied row-end marker an anchor off the board.
    Holes(0);
    char& state = pieceState(Man);
    state = state == 'u' ? 'a' : 'b';
    progCt = static_cast<int16_t>(progCt - 3);
    repick = 0;
    ShowMen();
    // As Zap does: a later refusal restores prevMan, which must not name the
    // piece just taken off the board.
    if (progCt == 0) {
        Man = '.';
        prevMan = Man;
    } else {
        recallLastPlaced();
        prevMan = Man;
        DrawProg();
    }
}

} // namespace vexlor
