// The runtime's random generator: 0 to 32767, never seeded, the same
// sequence on every platform.
#pragma once

namespace vexlor {

int rnd();
void resetRandom();   // back to the start of the sequence (tests, new runs)
// Starts the sequence from another seed (1 is the start resetRandom gives);
// only self-play (the command and its tests) uses it, the game never does.
void seedRandom(unsigned seed);

} // namespace vexlor
