// The eighteen sound effects.
#pragma once

namespace vexlor {

void Sounds(int beep);

} // namespace vexlor
