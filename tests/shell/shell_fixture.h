// Shared set-up for the shell room's tests: a fresh run on an empty board
// and short ways to press keys and read the placement list.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/boards.h"
#include "core/state.h"
#include "platform/session.h"
#include "screen/designer.h"
#include "screen/render.h"
#include "shell/commands.h"
#include "shell/mainloop.h"

namespace vexlor::testing {

// The board table row for a board's key in the board menu ('3' to '9').
inline const BoardSpec& boardFor(char key) {
    const BoardSpec* board = boardByKey(key);
    return board != nullptr ? *board : *boardByName("6X10");
}

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override { startOn('6'); }

    void startOn(char boardKey) {
        resetWholeGame();
        applyBoard(boardFor(boardKey));
        Holes(1);
    }

    // Plain keys as the main loop hands them over (upper-cased), and extended codes.
    static void press(const char* keys) {
        for (const char* k = keys; *k; ++k) plainCommand(std::toupper(static_cast<unsigned char>(*k)));
    }
    static void pressExtended(int code) { extendedCommand(code); }

    // "A:1:0:0 B:2:3:4" in list order.
    static std::string list() {
        std::string out;
        for (int i = 0; i < progCt; i += 3) {
            if (!out.empty()) out += ' ';
            out += static_cast<char>(progA[i]);
            out += ':' + std::to_string(progA[i + 1]) + ':' + std::to_string(positionRow(progA[i + 2])) +
                   ':' + std::to_string(positionCol(progA[i + 2]));
        }
        return out;
    }
    static std::string message() { return lastMessage; }
    static bool startsWith(const std::string& text, const std::string& prefix) {
        return text.compare(0, prefix.size(), prefix) == 0;
    }
    static int cellsHolding(unsigned char letter) {
        int n = 0;
        for (int r = 0; r < rm; ++r)
            for (int c = 0; c < cm; ++c) n += find[r][c] == letter;
        return n;
    }
    // Blocks every board square except the listed ones ("r,c r,c ...").
    static void leaveOnlyFree(const char* squares) {
        for (int r = 0; r < rm; ++r)
            for (int c = 0; c < cm; ++c) find[r][c] = kHole;
        int r = 0, c = 0, used = 0;
        while (std::sscanf(squares, " %d,%d%n", &r, &c, &used) == 2) {
            find[r][c] = kEmpty;
            squares += used;
        }
    }
    static std::string traceText() { return sessionTrace(); }
};

} // namespace vexlor::testing
