// Jostrel's computer contestants: Cy Berto (level 0, the random opponent)
// and three stronger ones (levels 1 to 3) that search the round.
#pragma once

#include "games/jostrel_engine.h"

namespace vexlor {

constexpr int kComputerContestants = 4;   // levels 0 to 3

// The display name of a level (eight characters, the third a blank, so that
// the game tells a computer contestant by it); nullptr outside 0..3.
const char* computerContestantName(int level);
// All of them, level 0 first, for the choice at sign-in.
const char* const* computerContestantNames();
// The level a contestant name stands for; 0 for any other computer name
// (a blank third character), -1 for a typed name.
int computerLevelOf(const char* name);

// The computer's turn as contestant 2: the move of the level name[1] stands
// for, written into the grid, the placement list and nxManA as a kept
// piece, or zF = 6 when the contestant gives up (Cy Berto by its own rule,
// the others only when no legal move exists). Returns how much of the
// pause after a computer move is still to wait: thinking is part of it.
unsigned computerTakesTurn();

// The round on the game's board as the search sees it; false when the
// board has more than 64 coverable squares (no pentomino board has).
// The layout is kept until the board's shape or holes change; the board's
// opening book (BOARD.JOS in the working folder) until its file changes.
bool readJostrelPosition(const jostrel_engine::Layout** layout, jostrel_engine::Position* position);

// Places the move of a searching contestant with this budget on the game's
// board (as computerTakesTurn does for levels 1 to 3, without the pause);
// false with zF = 6 when no legal move exists. Draws a seed for the search
// from the game's random generator. Level 3's budget uses the board's book.
bool placeSearchedMove(const jostrel_engine::Budget& budget);

} // namespace vexlor
