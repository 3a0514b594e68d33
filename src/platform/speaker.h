// Speaker service: one square-wave tone at a time.
#pragma once

namespace vexlor {

void sound(unsigned hertz);   // starts a tone, replacing any tone that sounds
void nosound();               // stops the tone

} // namespace vexlor
