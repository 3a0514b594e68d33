// The eighteen sound effects, by number (the trace writes "sound N").
#pragma once

namespace vexlor {

// Plays effect `beep` when music is 1 (a number outside 1-18 gives a long
// 600 Hz tone). kSoundWarble warbles until a key waits, leaving the key unread.
void Sounds(int beep);

// The effects by where the game plays them.
constexpr int kSoundSearchStarts = 1;   // Alt+A
constexpr int kSoundSlower = 2;         // Alt+W: the search shows more
constexpr int kSoundClick = 3;          // a piece removed; the palette editor's channel moves
constexpr int kSoundFaster = 4;         // W: the search shows less; the editor's wrap mode
constexpr int kSoundWarble = 5;         // sound back on; the editor's random palette
constexpr int kSoundNewRound = 6;       // a new board or round
constexpr int kSoundFinished = 7;       // the screen saver's solution; leaving the editor
constexpr int kSoundRestart = 8;        // the search starts over
constexpr int kSoundPick = 9;           // a piece selected; the editor's value steps
constexpr int kSoundReselect = 10;      // a placed piece selected again
constexpr int kSoundStop = 11;          // the search stopped; quitting
constexpr int kSoundBump = 12;          // a move off the board
constexpr int kSoundKnownSolution = 13; // the search found a stored solution
constexpr int kSoundNewSolution = 14;   // the search found a new one
constexpr int kSoundNoPoints = 15;      // a Yarvlings turn scores nothing
constexpr int kSoundBreakOver = 16;     // the idle line
constexpr int kSoundComputerBoast = 17; // the computer placed its piece
constexpr int kSoundPaletteStep = 18;   // the editor changed a colour

} // namespace vexlor
