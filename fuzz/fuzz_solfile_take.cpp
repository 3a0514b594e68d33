// Fuzz target: taking a solution-file record onto the board (SolRead with
// gF 1) on each board, from a fuzzed file. A record is either taken whole,
// leaving a full, consistent board, or refused with nothing changed.
//
// Input: board (byte 0), solNum (byte 1, signed), flags (byte 2: 1 a search
// waits in the background, 2 two pieces placed first), then the file.
#include <cstddef>
#include <cstring>

#include "core/state.h"
#include "fuzz_support.h"
#include "library/solfile.h"
#include "library/solmode.h"
#include "shell/commands.h"
#include "soak/invariants.h"

using namespace vexlor;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::enterScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    fuzz::freshGame(data[0], "");
    soak::markUnreachableGuardBytes();
    if (data[2] & 2) {
        plainCommand('1');
        plainCommand('5');
    }
    const char* fileName = solutionFileName();
    fuzz::writeFileBytes(fileName, data + 3, size - 3);
    inAuto = data[2] & 1;

    // The grid and its guard bytes; the snapshot grid LnG is the readers' to overwrite.
    const CellSpace cellsBefore = cells;
    unsigned char listBefore[108];
    std::memcpy(listBefore, progA, sizeof listBefore);
    const int16_t countBefore = progCt;
    char statesBefore[37];
    std::memcpy(statesBefore, nxManA, sizeof statesBefore);
    const unsigned char manBefore = Man;

    solNum = static_cast<signed char>(data[1]);
    gF = 1;
    fuzz::runUntilKeysRunOut([] { SolRead(); });
    gF = 0;

    if (lastTakeResult() == TakeResult::taken) {
        if (progCt != 3 * fF) fuzz::fail("a taken record left " + std::to_string(progCt) + " list bytes");
        for (int r = 0; r < rm; ++r)
            for (int c = 0; c < cm; ++c)
                if (find[r][c] == kEmpty) fuzz::fail("a taken record left an empty square");
        const std::string problem = soak::checkGameState();
        if (!problem.empty()) fuzz::fail("after a take: " + problem);
    } else {
        if (std::memcmp(&cells, &cellsBefore, offsetof(CellSpace, LnG)) != 0) fuzz::fail("a refused take changed the grid");
        if (progCt != countBefore || std::memcmp(progA, listBefore, sizeof listBefore) != 0)
            fuzz::fail("a refused take changed the list");
        if (std::memcmp(nxManA, statesBefore, sizeof statesBefore) != 0 || Man != manBefore)
            fuzz::fail("a refused take changed the pieces");
    }
    return 0;
}
