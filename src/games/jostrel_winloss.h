// Jostrel's win/loss search: who places last from a position, by a
// depth-first search whose table is keyed on what is still playable (the
// squares some legal move covers, the pieces with a legal move) in its
// symmetry class's form, with the moves leaving fewest replies tried first.
// Budgeted by a count of positions, so the same input gives the same answer.
// Pure functions; nothing here draws or reads the game.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "games/jostrel_engine.h"

namespace vexlor::jostrel_engine {

class WinLossSearch {
public:
    // tableBits: the table holds 2^tableBits entries (clamped to 10..24).
    WinLossSearch(const Layout& layout, int tableBits);
    ~WinLossSearch();
    WinLossSearch(const WinLossSearch&) = delete;
    WinLossSearch& operator=(const WinLossSearch&) = delete;

    // Who wins `position` (contestant to move), searching at most
    // `nodeLimit` more positions; the table is kept between questions, so a
    // related question reuses earlier work. solved is false when the budget
    // ran out; a won position comes with a winning move.
    ExactResult solve(const Position& position, long nodeLimit);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace vexlor::jostrel_engine
