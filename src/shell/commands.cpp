// The command table of the main loop: one command per plain or extended key; owns the zoom, board colour, display toggles, hexomino bank and the derived games' start and leave sequences.
#include "shell/commands.h"

#include <cctype>
#include <cstring>

#include "core/boards.h"
#include "core/pieces.h"
#include "core/placement.h"
#include "core/scene.h"
#include "core/state.h"
#include "effects/screenfx.h"
#include "effects/tinter.h"
#include "games/gameline.h"
#include "games/jostrel.h"
#include "games/jostrel_contestants.h"
#include "games/rugged.h"
#include "games/yarvlings.h"
#include "library/solmode.h"
#include "platform/keys.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/timer.h"
#include "screen/designer.h"
#include "screen/help.h"
#include "screen/layout.h"
#include "screen/messages.h"
#include "screen/palette.h"
#include "screen/render.h"
#include "screen/sounds.h"
#include "screen/textentry.h"
#include "screen/viewport.h"
#include "shell/manual.h"
#include "solver/fit.h"
#include "solver/search.h"

namespace vexlor {

namespace {

// The twelve piece keys.
int pieceKeyLetter(int key) {
    // Both keys select the last piece: the second one is mapped onto the twelfth piece key before
    // the lookup.
    if (key == kLastPieceSecondKey) key = kPieceKeys[11];
    // A zero key is refused before std::strchr, which would find the string's terminating zero and
    // give a letter past the twelve. A key's position in kPieceKeys gives its letter: the fourth
    // key gives 'D'.
    const char* hit = key ? std::strchr(kPieceKeys, key) : nullptr;
    return hit ? 'A' + static_cast<int>(hit - kPieceKeys) : 0;
}

// The shifted digit row removes a chosen piece.
int shiftedKeyLetter(int key) {
    // The twelve shifted digit-row characters, in the order of the piece keys: '@' at index 1
    // gives 'B'.
    static const char kShifted[] = "!@#$%^&*()_+";
    // The zero guard is needed here too, or std::strchr would match the terminator and give 'M'.
    const char* hit = key ? std::strchr(kShifted, key) : nullptr;
    return hit ? 'A' + static_cast<int>(hit - kShifted) : 0;
}

// Ctrl with a keypad key removes a chosen piece.
int ctrlKeypadLetter(int code) {
    using namespace dosKey;
    // Ctrl with keypad 1-9, 0, minus and slash, in the rack's key order.
    static const int kCodes[12] = {kCtrlEnd,  kCtrlDown,   kCtrlPageDown, kCtrlLeft,     kCtrlPad5,    kCtrlRight,
                                   kCtrlHome, kCtrlUp,     kCtrlPageUp,   kCtrlInsert,   kCtrlPadMinus, kCtrlPadSlash};
    // The first match gives 'A' plus its position: kCtrlLeft at index 3 gives 'D'. No match
    // returns 0, which the caller reads as "no piece key", since every letter is nonzero.
    for (int i = 0; i < 12; ++i)
        if (kCodes[i] == code) return 'A' + i;
    return 0;
}

void takePiece(int letter) {
    // Manual reads the letter to take from Man, so Man must be set first.
    Man = static_cast<unsigned char>(letter);
    Manual();
}

void zapPiece(int letter) {
    // Zap reads the letter to remove from Man, so Man must be set first.
    Man = static_cast<unsigned char>(letter);
    Zap();
}

void removeLastCommand() {
    // progCt counts bytes of the placement list, three per piece, so zero or less means nothing is
    // placed. Jostrel never allows taking a piece back.
    if (progCt <= 0) Goof("You can not be serious", 1);
    else if (inJostrel()) Goof("No flibbertigibbet zone!", 0);
    else removeLastPiece();
}

void zoom(int key) {
    // The board is cleared at its old size before sSize changes; Show then draws it at the new
    // size.
    clearBoardDrawing();
    switch (key) {
    case ',':
        Goof("", 0);
        // The warning uses the size before the step; the size still changes below.
        if (sSize < 5) Goof("Are you trying to escape", 3);
        // With brdStep 2 and sSize 4: 4 - 2 = 2, and the next line turns 2 back into 4, so ','
        // alone never leaves the size at 2.
        if (sSize > 2) sSize = static_cast<int16_t>(sSize - brdStep);
        if (sSize <= 2) sSize = 4;
        break;
    case '.':
        Goof("", 0);
        // The warning fires only at the exact maximum. The next two lines step up and then cap, so
        // a step that would pass brdMax stops on it.
        if (sSize == brdMax) Goof("Not on this monitor", 1);
        if (sSize < brdMax) sSize = static_cast<int16_t>(sSize + brdStep);
        if (sSize > brdMax) sSize = brdMax;
        break;
    // '<' and '>' jump straight to the smallest and largest sizes, with no message.
    case '<':
        sSize = 2;
        break;
    case '>':
        sSize = brdMax;
        break;
    }
    Show();
}

void quitCommand() {
    Goof("Press \"Q\"uit again if you're serious about some total major Vexlor quitage.", 0);
    int key = getch();
    // Masking keeps the value in the range std::toupper accepts. Clearing quit ends runGame's main
    // loop once this command returns.
    if (std::toupper(key & 0xFF) == 'Q') {
        quit = 0;
    } else {
        Goof("", 0);
        // Any other key is pushed back, so the main loop reads it as the next command instead of
        // losing it.
        ungetch(key);
    }
}

void keepCommand() {
    if (zF == 0) { Goof("Keep on keepin' on", 2); return; }
    if (zF == 5) { Goof("Select any solid color unused piece", 1); return; }
    gF = kSignalQuiet;
    // A nonzero result from OLapChk counts as an overlap, and the turn is not ended.
    bool bad = OLapChk() != 0;
    // In the placing phase the second step of the soundness test counts too:
    // a piece drawn exactly over another one.
    if (!bad && zF == 4) bad = fF - dotTot / pieceSize() < progCt / 3;
    if (bad) {
        Goof("Fix overlap or press \"N\"ew to admit defeat", 0);
        return;
    }
    // Only the placing phase hands over. The piece's entry is written with recordActivePiece
    // before zF 5 moves play on to choosing the next piece.
    if (zF == 4) {
        zF = 5;
        recordActivePiece();
        slideF = 0;
        JT();
    }
}

void newCommand() {
    // zF 1 refuses, so a Yarvlings deal cannot be reshuffled mid-round.
    if (zF == 1) { Goof("The fickle finger of fate has spoken ", 4); return; }
    if (zF == 4 || zF == 5) {
        // During Jostrel, New does not reshuffle. It sets zF 6 and leaves the rest to JT.
        zF = 6;
        JT();
        return;
    }
    Sounds(kSoundNewRound);
    Holes(1);
    // The board is set up anew first. Only with Yarvlings waiting for its deal (zF 2) does YarvIn
    // start the round.
    if (zF == 2) YarvIn();
}

void escapeCommand() {
    if (zF == 0) {
        // Outside a derived game ESC only answers. The message depends on whether a search is
        // running.
        if (inAuto == 1) Goof("Are you trying to escape", 3);
        else Goof("There's no escape from here unless you \"Q\"uit", 1);
        return;
    }
    bool yarvlings = inYarvlings();
    Goof(yarvlings ? "Press \"ESC\"ape again to quit Yarvlings" : "Press \"ESC\"ape again to quit Jostrel", 0);
    int key = getch();
    // An extended key's scan code is read so it is not left waiting. Unlike Quit, a key other than
    // ESC is thrown away, not pushed back.
    if (key == 0) getch();
    if (key != dosKey::kEscape) return;
    if (yarvlings) {
        YarvGo();
        // SignIn sets round to 1, so round 7 or more means six rounds were completed.
        if (round > 6) {
            YarRcrd();
        } else {
            Goof("Did not complete 6 rounds! Score not qualified for Rugged Yarvlings", 0);
            delay(4000);
        }
    } else {
        Holes(1);
        overd = 1;
    }
    // Both games end the same way: back to zF 0, then the title-to-status strip is cleared and
    // redrawn.
    zF = 0;
    clearArea(0, kTitleLineTop, kScreenRight, kStatusLineBottom);
    Messages();
    ShowMen();
}

void startSolver() {
    // The checks run in order, and the first one that fails is the only message shown.
    if (zF == 2) { Goof("You forgot to press \"N\"ew", 1); return; }
    if (inJostrel()) { Goof("My vast expertise is currently unavailable", 2); return; }
    if (!boardIsSound()) { Goof("Something is wrong with the picture", 2); return; }
    // Yarvlings needs six pieces, 6 × 3 = 18 list bytes, before a search. When inAuto is already 1
    // the search is resumed and the turn is not closed again.
    if (zF == 1 && inAuto != 1) {
        if (progCt < 18) { Goof("Place all six pieces first", 1); return; }
        YarvGo();
    }
    // The active piece's entry is written before the search starts from the placement list.
    recordActivePiece();
    Holes(0);
    slideF = 0;
    repick = 0;
    moves = 0;
    clearArea(500, 425, 540, 435);
    if (inAuto != 1) Sounds(kSoundSearchStarts);
    // Every counter in got starts each search at zero.
    for (int32_t& count : got) count = 0;
    inAuto = 1;
    Messages();
    {
        SceneScope scope(Scene::Play);
        Auto();
    }
    // Once Auto returns, the active piece is made one the list still holds.
    searchHandedBack();
}

void startJostrel() {
    if (fF == 35) { Goof("You need more practice with Pentominoes", 1); return; }
    if (inYarvlings()) { Goof("\"ESC\"ape Yarvlings first", 1); return; }
    if (inJostrel()) { Goof("Press \"ESC\"ape to quit Jostrel", 0); return; }
    // zF must be 5 before SignIn, which picks its computer-opponent prompt from zF.
    overd = -1;
    zF = 5;
    SignIn(computerContestantNames(), kComputerContestants);
    // An empty second name means playing the computer. The first computer contestant's name is
    // filled in.
    if (name[1][0] == 0) std::strcpy(name[1], computerContestantName(0));
    // pn becomes 0 or 1 at random, which picks the player who selects the first piece.
    pn = static_cast<int16_t>(rnd() % 2);
    Holes(1);
    Goof("The player with the have-a-nice-day face selects the first piece", 0);
    JT();
}

void startYarvlings() {
    if (fF == 35) { Goof("Hexomino Yarvlings?! Check back when there's a Hexium 180 MHz chip.", 0); return; }
    if (inJostrel()) { Goof("\"ESC\"ape Jostrel first", 1); return; }
    if (inYarvlings()) { Goof("Press \"ESC\"ape to quit Yarvlings", 0); return; }
    // zF 2 makes SignIn offer the one-player game, and keeps the deal waiting for New.
    zF = 2;
    SignIn();
    // One player unless a second name was typed.
    pyMax = name[1][0] != 0 ? 2 : 1;
    pn = 0;
    Goof("Press \"N\"ew to shuffle and start or \"ESC\"ape back to VEXLOR.", 0);
    YarvInfo();
}

void introAgain() {
    HiBi();
    Messages();
    clearArea(0, kRackAreaTop, kScreenRight, kScreenBottom);
    ShowMen();
    Goof("Does that answer your ?", 3);
}

void nextBank() {
    // hF cycles 0, 1, 2, 0. Manual and Zap add 12 × hF to the letter, so with hF 2 the twelfth key
    // gives 'L' + 24 = 'd', which both refuse.
    hF = static_cast<signed char>(hF >= 2 ? 0 : hF + 1);
    ShowMen();
}

} // namespace

// The B key: the board menu (and the designer on a holed board).
void BoardMenu() {
    // Any derived game (zF above 0) keeps its board.
    if (zF > 0) {
        Goof("Your mind ain't right", 2);
        return;
    }
    Goof(boardMenuText(), 0);
    const BoardSpec* oldBoard = currentBoard();
    const int key = getchIn(Scene::BoardMenu);
    // An extended key is read in full and chooses nothing.
    if (key == 0) {
        getch();   // an extended key is read in full and chooses nothing
    } else if (const BoardSpec* chosen = boardByKey(key)) {
        applyBoard(*chosen);
    }
    const BoardSpec* board = currentBoard();
    // The board is set up again only when its pointer changed or it has holes. Choosing the same
    // plain board just clears the message.
    if (board != oldBoard || boardHasHoles()) {
        clearArea(0, 0, kBoardAreaRight, kBoardAreaBottom);
        // A pentomino board brings back the twelve-piece set. The solution number restarts and
        // Holes is called with 2 on a holed board, otherwise with 1.
        if (board != nullptr && board->pentominoSet()) fF = 12;
        solNum = 0;
        Holes(boardHasHoles() ? 2 : 1);
    } else {
        Goof("", 0);
    }
}

// F1: the help pages, then the game line, messages and rack drawn again
// over them; a search that was running carries on.
void helpCommand() {
    // Whether a search was running is noted before Help.
    const bool searchWasRunning = inAuto == 1;
    Help();
    if (zF != 0) redrawGameLine();
    Messages();
    ShowMen();
    // Kept from the original design: the search is resumed here, and when a
    // key stops it the main loop resumes it once more before reading the key.
    if (searchWasRunning) {
        SceneScope scope(Scene::Play);
        Auto();
    }
}

void randomColours() {
    // The random value modulo 63, plus 1, lies in 1-63, so no entry is set to colour 0.
    for (int entry = 1; entry <= 12; ++entry) setpalette(entry, rnd() % 63 + 1);
}

void plainCommand(int key) {
    // The piece keys and shifted keys are tried before the switch, so a case label for one of
    // their characters would never be reached.
    if (int letter = pieceKeyLetter(key)) { takePiece(letter); return; }
    if (int letter = shiftedKeyLetter(key)) { zapPiece(letter); return; }
    switch (key) {
    case dosKey::kBackspace: case 'X': removeLastCommand(); break;
    case dosKey::kEnter:
        if (inJostrel()) Goof("Press \"K\"eep to end your turn", 1);
        else Goof("Thank you for sharing that", 1);
        break;
    case dosKey::kEscape: escapeCommand(); break;
    case ' ': Goof("You know you dont know nothin' about computers", 1); break;
    case '"': Goof("Sayin' it ain't doin' it", 1); break;
    case '\'': Goof("Dyin' ain't much of a livin'", 1); break;
    case ',': case '.': case '<': case '>': zoom(key); break;
    case ':': Goof("Can you explain plain plane plane plainly", 3); break;
    case ';': Goof("Could a bee be before four foreheads at once?", 0); break;
    case '?': introAgain(); break;
    case 'A':
        if (inAuto != 1) Goof("Press ALT+A for auto solve", 1);
        break;
    case 'B': BoardMenu(); break;
    case 'C':
        // bdColor cycles forward through 0x40 to 'O' (0x4F) and wraps: 'N', 'O', 0x40. ALT+C steps
        // backward on the same cycle.
        bdColor = static_cast<signed char>(bdColor >= 'O' ? 0x40 : bdColor + 1);
        break;
    case 'D': spinPiece(1); break;
    case 'F': turnPiece(false); break;
    case 'G': turnPiece(true); break;
    case 'H':
        // overd only flips its sign here. Jostrel sets it itself and it stays fixed while that
        // game runs.
        if (!inJostrel()) overd = static_cast<signed char>(-overd);
        break;
    case 'K': keepCommand(); break;
    case 'L': togglePalette(); break;
    case 'M':
        // Sounds plays only when music is 1, so negating it toggles between sound and silence.
        music = static_cast<signed char>(-music);
        if (music == 1) {
            Goof("Silly sounds surface!", 0);
            Sounds(kSoundWarble);
        } else {
            Goof("Stealth Mode", 0);
        }
        break;
    case 'N': newCommand(); break;
    case 'P':
        // The tinter title signal is set just for this one Messages call and cleared before Tinter
        // runs.
        gF = kSignalTinterTitle;
        Messages();
        gF = kSignalNone;
        Tinter();
        Messages();
        break;
    case 'Q': quitCommand(); break;
    case 'R':
        // A bank change is refused on the twelve-piece set.
        if (fF == 12) Goof("Switch to 12X20 \"B\"oard for Hexominoes", 1);
        else nextBank();
        break;
    case 'S': spinPiece(-1); break;
    case 'V':
        glow = static_cast<signed char>(-glow);
        if (inAuto != 1) Goof("I'll be back", 0);
        break;
    case 'W':
        // showF is kept between -1 and 1: W raises it to at most 1, and ALT+W lowers it to at
        // least -1.
        if (showF < 1) {
            ++showF;
            Messages();
            Sounds(kSoundFaster);
        }
        break;
    case 'Z':
        Goof("Quillmoor software diversions!", 0);
        flickerUntilKey();
        break;
    case '`':
        Goof("What's that key for anyway", 3);
        randomColours();
        break;
    case '~': Goof("Of course that's only an approximation", 2); break;
    default:
        Goof("Check your sources", 1);
        // An unknown key also stops a running search, with the stop sound.
        if (inAuto == 1) {
            inAuto = 0;
            Sounds(kSoundStop);
            Messages();
        }
        break;
    }
}

void extendedCommand(int code) {
    // The Ctrl keypad keys are tried before the switch, like the piece keys in plainCommand.
    if (int letter = ctrlKeypadLetter(code)) { zapPiece(letter); return; }
    switch (code) {
    case dosKey::altLetter('W'):
        if (showF > -1) {
            --showF;
            Messages();
            Sounds(kSoundSlower);
        }
        break;
    case dosKey::altLetter('A'): startSolver(); break;
    case dosKey::altLetter('L'):
        Goof("Shuffled status reset mode negative upgrade", 0);
        randomColours();
        break;
    case dosKey::altLetter('Z'): Goof("Self-destruct nominal deactivation mode set.", 0); break;
    case dosKey::altLetter('C'):
        bdColor = static_cast<signed char>(bdColor <= 0x40 ? 'O' : bdColor - 1);
        break;
    case dosKey::functionKey(1): helpCommand(); break;
    case dosKey::functionKey(2):
        // F2 is refused while a derived game runs.
        if (zF != 0) Goof("Your mind ain't right", 2);
        else solutionsMode();
        break;
    case dosKey::functionKey(3): startJostrel(); break;
    case dosKey::functionKey(4): startYarvlings(); break;
    case dosKey::functionKey(5): ShowRugged(); break;
    case dosKey::functionKey(6):
        // F6 saves only when the board passes the same soundness test as ALT+A.
        if (!boardIsSound()) Goof("Something is wrong with the picture", 2);
        else SSave();
        break;
    case dosKey::functionKey(7):
        Goof("Self-destruction sequence initiated!", 0);
        randomColours();
        break;
    case dosKey::functionKey(8):
        Goof("Obviously a major malFunction!", 0);
        Fade();
        break;
    case dosKey::functionKey(10): Goof("You know you don't know nothin' about computers", 1); break;
    // The arrows call slidePiece with a row change then a column change; up is -1 rows.
    case dosKey::kUp: slidePiece(-1, 0); break;
    case dosKey::kLeft: slidePiece(0, -1); break;
    case dosKey::kRight: slidePiece(0, 1); break;
    case dosKey::kDown: slidePiece(1, 0); break;
    case dosKey::kPageDown: nextBank(); break;
    case dosKey::kInsert: Goof("Put input in!", 0); break;
    case dosKey::kDelete: Goof("Keep output out", 3); break;
    default: Goof("You sit corrected", 1); break;
    }
}

} // namespace vexlor
