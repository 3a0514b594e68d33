// Fuzz target: showing and updating the record table from a fuzzed
// RUGGED.YAR (ShowRugged, YarRcrd, ShowRugged again). The table written back
// is always twelve printable 23-byte slots, and each one is a slot of the
// old file, a blank slot, or one of the records just entered.
//
// Input: players and turn (byte 0), round (byte 1, signed), the two totals
// (bytes 2, 3), the two names (bytes 4-19, as typed: 'A' to 'z'), the file.
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "core/state.h"
#include "fuzz_support.h"
#include "games/rugged.h"

using namespace vexlor;

namespace {

constexpr int kSlot = 23;
constexpr int kSlots = 12;

std::string readAll(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void typedName(char* to, const uint8_t* bytes) {
    int length = 0;
    while (length < 8 && bytes[length] != 0) {
        to[length] = static_cast<char>('A' + bytes[length] % ('z' - 'A' + 1));
        ++length;
    }
    to[length] = '\0';
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::enterScratchFolder();
    setRecordDate(9, 6, 2031);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 20) return 0;
    fuzz::freshGame(3, "Z Z");
    fuzz::writeFileBytes("RUGGED.YAR", data + 20, size - 20);
    const std::string before(reinterpret_cast<const char*>(data + 20), size - 20);

    pyMax = (data[0] & 1) ? 2 : 1;
    pn = (data[0] & 2) ? 1 : 0;
    round = static_cast<signed char>(data[1]);
    gmTot[0] = data[2];
    gmTot[1] = data[3];
    typedName(name[0], data + 4);
    typedName(name[1], data + 12);

    fuzz::runUntilKeysRunOut([] { ShowRugged(); });
    YarRcrd();
    const std::string after = readAll("RUGGED.YAR");
    if (after.size() != kSlot * kSlots) fuzz::fail("the table has " + std::to_string(after.size()) + " bytes");
    int entered = 0;
    for (int i = 0; i < kSlots; ++i) {
        const std::string slot = after.substr(i * kSlot, kSlot);
        for (char c : slot)
            if (c < 0x20 || c > 0x7E) fuzz::fail("slot " + std::to_string(i) + " holds an unprintable byte");
        if (slot == std::string(kSlot, ' ')) continue;
        bool old = false;
        for (size_t at = 0; !old && at + kSlot <= before.size(); at += kSlot) old = before.compare(at, kSlot, slot) == 0;
        if (!old) ++entered;
    }
    if (entered > pyMax) fuzz::fail(std::to_string(entered) + " new slots from " + std::to_string(pyMax) + " contestants");
    fuzz::runUntilKeysRunOut([] { ShowRugged(); });
    return 0;
}
