// The intro pattern, the fade and the screen saver.
#pragma once

namespace vexlor {

void HiBi();
void Fade();
void SSave();

} // namespace vexlor
