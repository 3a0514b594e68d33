// The solutions mode (F2): browsing the board's solution file.
#pragma once

namespace vexlor {

void SolRead();
void solutionsMode();   // the F2 command after its derived-game check

} // namespace vexlor
