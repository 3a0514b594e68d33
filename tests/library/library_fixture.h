// Shared fixture of the library tests: a scratch working folder (solution
// files live in the working directory), a fresh game state on a chosen
// board, key scripts through the in-process headless session, and records.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/boards.h"
#include "core/state.h"
#include "platform/session.h"
#include "screen/designer.h"
#include "screen/render.h"
#include "shell/mainloop.h"
#include "support/session.h"
#include "support/scratch.h"

namespace vexlor::testing {

using Bytes = std::vector<unsigned char>;

struct Placement {
    unsigned char letter;
    int rot, row, col;
};

// The first solution the search finds on the empty 6 x 10 board, in piece order.
inline const std::vector<Placement>& firstSolution6x10() {
    static const std::vector<Placement> pieces = {
        {'A', 1, 1, 1}, {'B', 1, 0, 3}, {'C', 1, 1, 4}, {'D', 2, 2, 7}, {'E', 3, 5, 9}, {'R', 2, 3, 2},
        {'G', 4, 2, 0}, {'T', 2, 2, 4}, {'U', 2, 3, 0}, {'J', 3, 5, 6}, {'W', 4, 4, 9}, {'X', 1, 1, 6},
    };
    return pieces;
}

// An 8 x 8 solution around a 2 x 2 hole in the centre (not the default holes).
inline const std::vector<Placement>& centreHoleSolution8x8() {
    static const std::vector<Placement> pieces = {
        {'A', 1, 1, 4}, {'B', 1, 0, 0}, {'C', 4, 7, 3}, {'D', 4, 3, 0}, {'E', 3, 4, 2}, {'R', 2, 5, 2},
        {'G', 2, 0, 7}, {'T', 1, 2, 2}, {'U', 2, 5, 0}, {'V', 4, 6, 7}, {'K', 3, 7, 7}, {'X', 4, 6, 6},
    };
    return pieces;
}

// Entry bytes (no CR LF) of placements on a board of `columns` columns.
inline Bytes entryBytes(const std::vector<Placement>& pieces, int columns) {
    Bytes bytes;
    for (const Placement& p : pieces) {
        bytes.push_back(p.letter);
        bytes.push_back(static_cast<unsigned char>(p.rot));
        bytes.push_back(static_cast<unsigned char>((columns + 1) * p.row + p.col + 1));
    }
    return bytes;
}

inline Bytes asRecord(Bytes entries) {
    entries.push_back(0x0D);
    entries.push_back(0x0A);
    return entries;
}

inline Bytes repeated(const Bytes& record, int times) {
    Bytes all;
    for (int i = 0; i < times; ++i) all.insert(all.end(), record.begin(), record.end());
    return all;
}

inline void writeFile(const std::string& name, const Bytes& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline Bytes readFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class LibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        scratch_.enter();
        resetWholeGame();
    }

    void TearDown() override {
        resetPlatform();
    }

    // Sets up board `rows` (3, 4, 5, 6, 8, 10 or 12) as a new, empty board.
    void useBoard(int rows) {
        for (const BoardSpec& board : kBoards) {
            if (board.rm == rows) applyBoard(board);
        }
        ASSERT_EQ(rm, rows);
        Holes(1);
    }

    // Starts a headless session whose keys are `script`.
    void keys(const std::string& script) {
        resetPlatform();
        ASSERT_TRUE(startScript(script));
    }

    // Runs `call` on the keys of the session; true when it returned without
    // waiting for a key the script does not have.
    template <typename Call>
    bool runs(Call call) {
        try {
            call();
            return true;
        } catch (const RunEnded&) {
            return false;
        }
    }

    bool traced(const std::string& line) const {
        return ("\n" + sessionTrace()).find("\n" + line + "\n") != std::string::npos;
    }

    ScratchFolder scratch_{"vexlor-library"};
};

} // namespace vexlor::testing
