// Shared set-up for the screen room's tests: a fresh game state and headless
// platform, a board frame built the way new boards are, and pixel helpers.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/state.h"
#include "platform/screen.h"
#include "platform/session.h"
#include "screen/help.h"
#include "screen/render.h"
#include "shell/mainloop.h"
#include "support/session.h"

namespace vexlor::testing {

inline void freshRun() {
    resetWholeGame();
}

// A fresh run whose keys come from a headless script.
class ScriptedScreenTest : public ::testing::Test {
protected:
    void SetUp() override { freshRun(); }
    void TearDown() override { resetPlatform(); }

    void keys(const std::string& script) {
        ASSERT_TRUE(startScript(script));
    }
};

// An empty board of rows x cols with its frame: '.' cells, '-' row ends,
// '+' in column 20 of every row, the row above and the row under the board.
inline void emptyBoard(int rows, int cols, int pieceSet, int square) {
    rm = static_cast<int16_t>(rows);
    cm = static_cast<int16_t>(cols);
    fF = static_cast<signed char>(pieceSet);
    sSize = static_cast<int16_t>(square);
    std::memset(findAt(0), kEmpty, static_cast<size_t>((rows - 1) * kGridCols + cols + 1));
    for (int r = 0; r < rows; ++r) {
        find[r][20] = kHole;
        find[r][cols] = kRowEnd;
    }
    std::memset(findAt(-22), kHole, 22);
    std::memset(dummy2, kHole, static_cast<size_t>(cols + 2));
    for (int c = 0; c < cols; ++c) find[rows][c] = LnG[rows][c] = kHole;
    std::strcpy(nxManA, chiralityString());
    Man = kEmpty;
    progCt = 0;
}

// Colour numbers of a screen rectangle (inclusive), row by row.
inline std::vector<int> pixels(int left, int top, int right, int bottom) {
    std::vector<int> out;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) out.push_back(getpixel(x, y));
    return out;
}

// True when the rectangle looks exactly as `drawExpected` draws it on a
// blank screen. Wipes the screen.
inline bool looksLike(int left, int top, int right, int bottom, const std::function<void()>& drawExpected) {
    std::vector<int> shown = pixels(left, top, right, bottom);
    resetScreen();
    drawExpected();
    return shown == pixels(left, top, right, bottom);
}

inline void textAt(int x, int y, int colour, const char* text) {
    setviewport(0, 0, 639, 479, 0);
    setcolor(colour);
    outtextxy(x, y, text);
}

inline int countColour(const std::vector<int>& area, int colour) {
    int n = 0;
    for (int p : area) n += p == colour;
    return n;
}

} // namespace vexlor::testing
