// Copying the board rows between the grid `find` and its snapshot `LnG`:
// TransferA and the row copy the fit test also uses. Inline, since the fit
// test calls them on its hottest paths.
#pragma once

#include <cstddef>
#include <cstring>

#include "core/state.h"

namespace vexlor {

// True when rm and cm describe a board inside the grid with room for the
// row ends (1..12 rows, 1..20 columns).
inline bool boardShapeUsable() { return rm >= 1 && rm <= kGridRows - 1 && cm >= 1 && cm <= kGridCols - 1; }

// Copies n bytes (2 to 32) as two overlapping fixed-size moves.
inline void copyRow(unsigned char* to, const unsigned char* from, size_t n) {
    if (n >= 16) {
        std::memcpy(to, from, 16);
        std::memcpy(to + n - 16, from + n - 16, 16);
    } else if (n >= 8) {
        std::memcpy(to, from, 8);
        std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4) {
        std::memcpy(to, from, 4);
        std::memcpy(to + n - 4, from + n - 4, 4);
    } else {
        std::memcpy(to, from, n);
    }
}

// Copies the board rows 0..rm-1, columns 0..cm (the row-end column
// included), from readAry to writeAry. Does nothing when rm and cm do not
// describe a usable board.
inline void TransferA(unsigned char (*readAry)[21], unsigned char (*writeAry)[21]) {
    if (!boardShapeUsable()) return;
    const size_t width = static_cast<size_t>(cm) + 1;  // 2 to 21 bytes
    for (int r = 0; r < rm; ++r) copyRow(writeAry[r], readAry[r], width);
}

} // namespace vexlor
