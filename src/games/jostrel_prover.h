// Jostrel's win/loss prover: a depth-first proof-number search over the
// positions of a round, its table keyed on the board's symmetry classes and
// the moves of a symmetric position reduced to one per class. Budgeted by a
// count of expanded positions, so the same input gives the same answer.
// Pure functions; nothing here draws or reads the game.
#pragma once

#include <memory>
#include <vector>

#include "games/jostrel_engine.h"
#include "games/jostrel_winloss.h"

namespace vexlor::jostrel_engine {

// Keeps, of `moves` (legal in `position`), one move of each class of moves
// that the symmetries keeping `position` map onto each other: the one with
// the smallest index. With no such symmetry the list is left as it is.
void distinctMoves(const Layout& layout, const Position& position, std::vector<int>* moves);

enum class Proof { unknown, win, loss };   // for the contestant to move

struct ProofResult {
    Proof outcome = Proof::unknown;
    int move = -1;        // when won: a winning move (legal in the position given)
    long nodes = 0;       // positions expanded
};

// A prover that keeps its table between questions on one layout, so that a
// second question about a related position reuses the first one's work.
class Prover {
public:
    // tableBits: the table holds 2^tableBits entries (clamped to 10..24).
    // Late positions go to `lateSearch` when given (which must outlive the
    // prover), so that what it already settled is reused; else to a
    // win/loss search of the prover's own.
    Prover(const Layout& layout, int tableBits, WinLossSearch* lateSearch = nullptr);
    ~Prover();
    Prover(const Prover&) = delete;
    Prover& operator=(const Prover&) = delete;

    // Proves who wins `position` (contestant to move), expanding at most
    // `nodeLimit` more positions. A won position comes with a winning move.
    ProofResult prove(const Position& position, long nodeLimit);

    // What the table already knows of a position, without searching.
    Proof known(const Position& position) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace vexlor::jostrel_engine
