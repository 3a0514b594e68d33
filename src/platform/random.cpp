// The runtime's random generator: a 32-bit linear congruential sequence
// yielding 0..32767, never seeded, identical on every platform. Owns its seed.
#include "platform/random.h"

#include <cstdint>

namespace vexlor {

namespace {
uint32_t randomState = 1;
}

int rnd() {
    randomState = randomState * 1103515245u + 12345u;
    return static_cast<int>((randomState >> 16) & 0x7FFF);
}

void resetRandom() { randomState = 1; }

void seedRandom(unsigned seed) { randomState = seed; }

} // namespace vexlor
