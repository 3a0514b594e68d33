// Jostrel: two contestants (or one and the computer) take turns placing pieces.
#pragma once

namespace vexlor {

void JT();
void Land(int howMany);

} // namespace vexlor
