// Typed text on the graphics screen.
#pragma once

namespace vexlor {

void GraphicEcho(char* buf, int atX, int atY, int len, int min, int max);
void SignIn();

} // namespace vexlor
