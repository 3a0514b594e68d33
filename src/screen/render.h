// Board and rack drawing.
#pragma once

namespace vexlor {

void Show();
void ShowMen();

// Owner of each piece letter in Jostrel (pn while it was being placed),
// indexed by letter - 'A'. Never cleared.
extern int jtp1[24];
void resetRenderState();   // glow counters back to 4 and 7, jtp1 cleared

} // namespace vexlor
