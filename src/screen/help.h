// The four help pages.
#pragma once

namespace vexlor {

void Help();
void resetHelpPage();   // back to page 1

} // namespace vexlor
