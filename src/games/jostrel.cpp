// Jostrel: turn changes, round ends, the score lines and turn marker, and
// the computer opponent's moves. Owns the game's use of pn, round and gmTot
// while zF is 4 to 6.
#include "games/jostrel.h"

#include <cstdio>

#include "core/boards.h"
#include "core/pieces.h"
#include "core/state.h"
#include "games/jostrel_contestants.h"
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

constexpr int kPieces = 12;
constexpr int kMaxLandingTries = 400;   // piece draws and fit tests together
constexpr int kSmileyGlyph = 2;

// The computer opponent's words after each of its moves.
const char* const kBoasts[] = {
    "Top that, carbon unit",
    "Read 'em and weep",
    "I could do this in my sleep mode",
    "Silicon 1, meatware 0",
    "Smooth as a fresh floppy",
    "Your move, slowpoke",
    "My circuits are tingling",
    "Did I mention I never blink?",
};

// The computer plays contestant 2 exactly when that name has a blank as its
// third character: typed names cannot hold blanks, "Cy Berto" does.
bool computerIsContestant2() { return name[1][2] == ' '; }

void discardWaitingKeys() {
    while (kbhit()) getch();
}

// The soundness test of the round end: an overlap remainder (which also puts
// the board back to its last snapshot), or more listed pieces than the
// covered squares can hold.
bool boardInconsistent(bool restoreOnOverlap) {
    gF = restoreOnOverlap ? kSignalNone : kSignalQuiet;
    if (OLapChk() != 0) return true;
    return progCt / 3 > kPieces - dotTot / pieceSize();
}

// Looks for a free piece that would still have fitted, leaving the first one
// found drawn on the board. Returns its letter, or 0 when none fits.
unsigned char findMissedMove() {
    inAuto = 0;   // overlap test only
    for (int piece = 0; piece < kPieces; ++piece) {
        const char state = nxManA[piece];
        if (state != 'a' && state != 'b') continue;
        unsigned char letter = static_cast<unsigned char>('A' + piece);
        int rot = 1;
        do {
            Man = letter;
            Rot = static_cast<int16_t>(rot);
            pastlast = 0;
            gF = kSignalNone;
            if (Validfy(0, -1) == 0) return letter;
        } while (nextInSequence(letter, rot, state == 'b'));
    }
    return 0;
}

void endRound() {
    // A selected piece that overlaps does not count as placed.
    if (boardInconsistent(true) && progCt >= 3) progCt -= 3;
    gmTot[pn] += static_cast<float>(kPieces - progCt / 3);
    Holes(0);
    if (boardInconsistent(false)) {
        Goof("Pretty messy", 0);
    } else if (unsigned char missed = findMissedMove()) {
        gF = pieceSignal(missed);
        Show();
        gF = kSignalNone;
        Goof("Could have put Him There", 0);
    } else {
        Goof("Tough break", 0);
    }
    delay(4000);
    Sounds(kSoundNewRound);
    Holes(1);
    Show();
    ShowMen();
    pn = static_cast<int16_t>(rnd() % 2);
    zF = 5;
    round += 1;
    discardWaitingKeys();
}

void drawScoreLinesAndMarker() {
    for (int t = 0; t < 2; ++t) {
        char line[64];
        std::snprintf(line, sizeof line, "  %.9s    Score %.0f", name[t], static_cast<double>(gmTot[t]));
        clearStrip(kPlayerColumn * t, kTitleLineTop, playerLineRight(t), kTitleLineBottom);
        setcolor(15);
        outtextxy(0, 1, line);
    }
    // The smiley sits in the two leading blanks of the line of the one on turn.
    const char smiley[2] = {static_cast<char>(kSmileyGlyph), '\0'};
    setviewport(kPlayerColumn * pn, kTitleLineTop, kPlayerColumn * pn + kSmileyWidth, kTitleLineBottom, 1);
    setcolor(14);
    outtextxy(3, 1, smiley);
    wholeScreen();
}

void computerMoves() {
    Holes(0);
    const unsigned pause = computerTakesTurn();   // Cy Berto: Land(1) and the whole pause
    if (zF == 6) {
        delay(pause);
        Goof("No Zone!", 0);
        delay(2000);
        return;
    }
    delay(pause);
    Sounds(kSoundComputerBoast);
    delay(200);
    Goof(kBoasts[rnd() % (sizeof kBoasts / sizeof kBoasts[0])], 0);
    slideF = 0;
    repick = 0;
    zF = 4;
    Show();   // records the computer's piece as contestant 2's
    Man = '.';
    ShowMen();
    zF = 5;
}

} // namespace

void JT() {
    // After the computer's move the turn changes again (or, after it gave
    // up, the round ends); a loop stands for calling JT once more.
    for (;;) {
        if (zF == 6) endRound();
        drawScoreLinesAndMarker();
        pn = pn >= 1 ? 0 : pn + 1;
        if (pn != 0 || !computerIsContestant2()) return;
        computerMoves();
        discardWaitingKeys();
    }
}

void Land(int howMany) {
    int tries = 0;
    inAuto = 1;   // the fit test then uses the bar pre-test and the island test
    for (int placed = 0; placed < howMany; ++placed) {
        for (;;) {
            unsigned char letter;
            do {
                letter = static_cast<unsigned char>('A' + rnd() % kPieces);
                ++tries;
            } while (nxManA[letter - 'A'] > 'b' && tries <= kMaxLandingTries);
            const char state = nxManA[letter - 'A'];
            if (state == 'b') letter = static_cast<unsigned char>(letter + 12 * (rnd() % 2));
            Rot = static_cast<int16_t>(1 + rnd() % 4);
            Rf = static_cast<int16_t>(rm - 1 - rnd() % rm);
            Cf = static_cast<int16_t>(cm - 1 - rnd() % cm);
            if (tries >= kMaxLandingTries) {
                zF = 6;
                inAuto = 0;   // giving up must not leave the search marked active
                return;
            }
            Man = letter;
            pastlast = 0;
            gF = kSignalNone;
            ++tries;
            if (Validfy(Rf, Cf) == 0) {
                Progress(Man);
                if (state == 'a') {
                    nxManA[letter - 'A'] = 'u';
                } else {
                    nxManA[baseLetter(letter) - 'A'] = isMirrorLetter(letter) ? 'w' : 'v';
                }
                break;
            }
        }
    }
    inAuto = 0;
}

} // namespace vexlor
