// Time and speaker services, both handed to the active backend.
#include "platform/timer.h"

#include "platform/backend.h"
#include "platform/break_signal.h"
#include "platform/speaker.h"

namespace vexlor {

void delay(unsigned milliseconds) {
    platform::runPendingBreak();
    platform::backend().delay(milliseconds);
    platform::runPendingBreak();
}

uint64_t elapsedMilliseconds() { return platform::backend().now(); }

void sound(unsigned hertz) { platform::backend().tone(hertz); }
void nosound() { platform::backend().tone(0); }

} // namespace vexlor
