// Self-play of Jostrel's computer contestants (--jostrel-match): rounds on
// the game's own board, every move checked with the game's soundness tests.
#pragma once

#include <string>

#include "games/jostrel_engine.h"

namespace vexlor {

// A contestant of a self-play round: Cy Berto (level 0, the game's Land) or
// a searching contestant with its budget.
struct MatchContestant {
    int level = 0;
    jostrel_engine::Budget budget{};
};
// The contestant of a level (0 to 3), with that level's budget.
MatchContestant matchContestant(int level);

struct RoundResult {
    int winner = 0;        // 0 or 1: the one who placed last
    int points = 0;        // pieces left unplaced
    int placed = 0;
    double thinkMsTotal = 0, thinkMsMax = 0;   // processor time of the computer moves
    int computerMoves = 0;
};

// Plays one round on an empty board of the current shape and holes, with
// contestants[first] moving first. After every move the board must be sound
// (OLapChk, pieces against covered squares), the move a free piece on empty
// squares only, and a searching contestant must not give up while a move
// exists; otherwise false with the fault in *fault.
bool playMatchRound(const MatchContestant contestants[2], int first, RoundResult* result, std::string* fault);

// argv holds the arguments after "--jostrel-match". Prints one line per
// round, a summary, and how many of the rounds each contestant started it
// won. Level 3 uses the board's book in the working folder, as in the game.
// Returns the exit status.
int jostrelMatchCommand(int argc, char** argv);

} // namespace vexlor
