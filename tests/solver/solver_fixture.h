// Shared set-up for the solver tests: a fresh game on a chosen board, and
// readers for the grid and the placement list.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/boards.h"
#include "core/pieces.h"
#include "core/state.h"
#include "platform/session.h"
#include "core/grid.h"
#include "screen/designer.h"
#include "shell/mainloop.h"
#include "solver/fit.h"
#include "solver/search.h"

namespace vexlor {

class SolverTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetWholeGame();
    }
    void TearDown() override {
        unattendedSearch = false;
        searchScansInline = true;
        resetPlatform();
    }

    // A new, empty board by its menu key ('3' 3x20 ... '9' 12x20) with its default holes.
    static void newBoard(char key) {
        applyBoard(*boardByKey(key));
        Holes(1);
    }

    static std::string gridRow(int row) {
        std::string out;
        for (int col = 0; col < cm; ++col) out += static_cast<char>(*findAt(row, col));
        return out;
    }
    static std::vector<std::string> grid() {
        std::vector<std::string> rows;
        for (int r = 0; r < rm; ++r) rows.push_back(gridRow(r));
        return rows;
    }

    // The placement list as "letter:Rot:row:col" entries (letters as bytes).
    static std::vector<std::string> list() {
        std::vector<std::string> out;
        for (int i = 0; i + 2 < progCt; i += 3) {
            const int p = progA[i + 2];
            out.push_back(std::string(1, static_cast<char>(progA[i])) + ":" + std::to_string(progA[i + 1]) + ":" +
                          std::to_string(positionRow(static_cast<unsigned char>(p))) + ":" +
                          std::to_string(positionCol(static_cast<unsigned char>(p))));
        }
        return out;
    }

    // Puts a piece on the board by hand: drawn, listed, its state set.
    static void placeByHand(unsigned char letter, int rot, int row, int col) {
        ASSERT_EQ(DrawMan(letter, row, col, rot, letter), 0);
        Rot = static_cast<int16_t>(rot);
        Rf = static_cast<int16_t>(row);
        Cf = static_cast<int16_t>(col);
        Progress(letter);
        const int index = baseLetter(letter) - 'A';
        nxManA[index] = isMirrorLetter(letter) ? 'w' : (nxManA[index] == 'a' ? 'u' : 'v');
    }

    // The empty squares counted as the search's caller does before Auto.
    static void countEmpty() {
        gF = kSignalQuiet;
        OLapChk();
    }
};

} // namespace vexlor
