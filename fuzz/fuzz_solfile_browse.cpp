// Fuzz target: the solutions browser (F2) on a fuzzed solution file, with a
// fuzzed run of its paging keys. Browsing never changes the board; a take
// at the end either adopts a whole solution or changes nothing.
//
// Input: board (byte 0), solNum (bytes 1-4), display flags (byte 5), key
// count k (byte 6, up to 15), k key bytes, then the file.
#include <cstddef>
#include <cstring>
#include <string>

#include "core/state.h"
#include "fuzz_support.h"
#include "library/solfile.h"
#include "library/solmode.h"
#include "shell/commands.h"
#include "soak/invariants.h"

using namespace vexlor;

namespace {

const char* const kBrowsingKeys[] = {"HOME", "END", "UP", "DOWN", "PGUP", "PGDN", "LEFT", "RIGHT",
                                     "H", "L", "F1", "ALT+A", "V", "G", "T", "x"};

// The script for the keys: V and G are followed by a typed number.
std::string browsingScript(const uint8_t* keys, int count, const uint8_t* digits, size_t digitCount) {
    std::string script;
    size_t digit = 0;
    for (int i = 0; i < count; ++i) {
        const std::string key = kBrowsingKeys[keys[i] % 16];
        script += key + " ";
        if (key == "V" || key == "G") {
            for (int n = keys[i] / 16 % 7; n > 0; --n)
                script += std::string(1, static_cast<char>('0' + (digit < digitCount ? digits[digit++] % 10 : 9))) + " ";
            script += "ENTER ";
        }
        if (key == "T" || key == "G") return script;   // a take ends the mode
    }
    return script + "ESC";
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::enterScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 7) return 0;
    const int keyCount = data[6] % 16;
    if (size < static_cast<size_t>(7 + keyCount)) return 0;
    const uint8_t* keys = data + 7;
    const uint8_t* file = keys + keyCount;
    const size_t fileSize = size - 7 - keyCount;

    fuzz::freshGame(data[0], browsingScript(keys, keyCount, file, fileSize));
    soak::markUnreachableGuardBytes();
    if (data[5] & 4) {
        plainCommand('1');
        plainCommand('5');
    }
    fuzz::writeFileBytes(solutionFileName(), file, fileSize);
    overd = (data[5] & 1) ? -1 : 1;
    inAuto = (data[5] & 2) ? 1 : 0;
    int32_t number;
    std::memcpy(&number, data + 1, sizeof number);
    solNum = number;

    // The grid and its guard bytes; the snapshot grid LnG is the readers' to overwrite.
    const CellSpace cellsBefore = cells;
    unsigned char listBefore[108];
    std::memcpy(listBefore, progA, sizeof listBefore);
    const int16_t countBefore = progCt;

    fuzz::runUntilKeysRunOut([] { solutionsMode(); });

    if (lastTakeResult() == TakeResult::taken) {
        const std::string problem = soak::checkGameState();
        if (!problem.empty()) fuzz::fail("after a take: " + problem);
    } else {
        if (std::memcmp(&cells, &cellsBefore, offsetof(CellSpace, LnG)) != 0) fuzz::fail("browsing changed the grid");
        if (progCt != countBefore || std::memcmp(progA, listBefore, sizeof listBefore) != 0)
            fuzz::fail("browsing changed the list");
    }
    return 0;
}
