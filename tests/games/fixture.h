// Shared set-up of the games tests: a fresh platform and game state, an
// empty 6 x 10 board, a headless key script and a scratch working folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/boards.h"
#include "core/pieces.h"
#include "core/state.h"
#include "platform/random.h"
#include "platform/session.h"
#include "screen/designer.h"
#include "screen/render.h"
#include "shell/mainloop.h"
#include "support/session.h"
#include "support/scratch.h"

namespace vexlor::testing {

class GamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        workDir_.enter();
        resetWholeGame();
        startKeys("");
        applyBoard(*boardByName("6X10"));
        Holes(1);
    }

    void TearDown() override {
        resetPlatform();
    }

    // Replaces the key script; keys are delivered at getch and keyWaiting.
    void startKeys(const std::string& script) {
        HeadlessOptions options;
        options.maxWallSeconds = 120;
        ASSERT_TRUE(startScript(script, options));
    }

    static bool traced(const std::string& line) {
        return sessionTrace().find(line + "\n") != std::string::npos;
    }
    static bool tracedPrefix(const std::string& start) {
        const std::string& trace = sessionTrace();
        return trace.rfind(start, 0) == 0 || trace.find("\n" + start) != std::string::npos;
    }

    // Draws a piece as play would leave it: in the grid, in the list, and
    // with its state on the board.
    static void place(unsigned char letter, int rot, int row, int col) {
        Rot = static_cast<int16_t>(rot);
        Rf = static_cast<int16_t>(row);
        Cf = static_cast<int16_t>(col);
        DrawMan(letter, row, col, rot, letter);
        progA[progCt] = letter;
        progA[progCt + 1] = static_cast<unsigned char>(rot);
        progA[progCt + 2] = positionCode(row, col);
        progCt += 3;
        const int piece = baseLetter(letter) - 'A';
        nxManA[piece] = isMirrorLetter(letter) ? 'w' : (nxManA[piece] == 'a' ? 'u' : 'v');
    }

    ScratchFolder workDir_{"vexlor-games"};
};

// The first solution of the empty 6 x 10 board, in placement order.
struct Placement {
    unsigned char letter;
    int rot, row, col;
};
inline const Placement kSolution6x10[12] = {
    {'A', 1, 1, 1}, {'B', 1, 0, 3}, {'C', 1, 1, 4}, {'D', 2, 2, 7}, {'E', 3, 5, 9}, {'R', 2, 3, 2},
    {'G', 4, 2, 0}, {'T', 2, 2, 4}, {'U', 2, 3, 0}, {'J', 3, 5, 6}, {'W', 4, 4, 9}, {'X', 1, 1, 6},
};

} // namespace vexlor::testing
