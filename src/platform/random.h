// The runtime's random generator: 0 to 32767, never seeded, the same
// sequence on every platform.
#pragma once

namespace vexlor {

int rnd();
void resetRandom();   // back to the start of the sequence (tests, new runs)

} // namespace vexlor
