// Shared helpers of the library maker's tests: the shipped libraries, records
// as files, a record drawn with DrawMan, and running the vexlor program.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/pieces.h"
#include "core/state.h"
#include "library/libmaker.h"
#include "library/library_fixture.h"
#include "support/program.h"

namespace vexlor::testing {

// The sanitizer build does not make the libraries (its tests read the normal
// build's) and runs whole searches only on the small boards.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

inline std::string shippedLibrary(const std::string& board) { return std::string(VEXLOR_LIBRARY_DIR) + "/" + board + ".SOL"; }

// The whole records of a file, in file order.
inline std::vector<SolutionRecord> recordsOf(const Bytes& bytes, int recordBytes) {
    std::vector<SolutionRecord> records;
    for (size_t at = 0; at + static_cast<size_t>(recordBytes) <= bytes.size(); at += static_cast<size_t>(recordBytes))
        records.emplace_back(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at) + recordBytes);
    return records;
}

// The board rows as the record covers them, drawn with DrawMan: each square
// holds its piece's base letter, '+' where no piece lies. The grid is put back.
inline std::vector<std::string> coverOf(const SolutionRecord& record) {
    const CellSpace saved = cells;
    for (int r = 0; r < rm; ++r)
        for (int c = 0; c < cm; ++c) find[r][c] = kHole;
    for (int i = 0; i < fF; ++i) {
        const unsigned char letter = record[static_cast<size_t>(3 * i)];
        const int position = record[static_cast<size_t>(3 * i + 2)];
        DrawMan(letter, (position - 1) / (cm + 1), (position - 1) % (cm + 1), record[static_cast<size_t>(3 * i + 1)],
                baseLetter(letter));
    }
    std::vector<std::string> rows;
    for (int r = 0; r < rm; ++r) rows.emplace_back(reinterpret_cast<const char*>(find[r]), static_cast<size_t>(cm));
    cells = saved;
    return rows;
}

// The board's holes as rows of '+' and '.'.
inline std::vector<std::string> holesOfBoard() {
    std::vector<std::string> rows;
    for (int r = 0; r < rm; ++r) {
        std::string row;
        for (int c = 0; c < cm; ++c) row += find[r][c] == kHole ? '+' : '.';
        rows.push_back(row);
    }
    return rows;
}

// The last runVexlor's run.
inline ProgramRun lastProgramRun;

// Runs the vexlor program with `arguments` (shell words) in the current
// folder. Returns the exit status; stderrText() is its standard error.
inline int runVexlor(const std::string& arguments) {
    lastProgramRun = runProgram(arguments);
    return lastProgramRun.status;
}

inline std::string stderrText() { return lastProgramRun.errors; }

} // namespace vexlor::testing
