// Time service: delays in milliseconds (real in the window, virtual headless).
#pragma once

#include <cstdint>

namespace vexlor {

void delay(unsigned milliseconds);
// Milliseconds since the program started (virtual time when headless).
uint64_t elapsedMilliseconds();

} // namespace vexlor
