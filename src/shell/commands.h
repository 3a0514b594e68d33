// The command table of the main loop.
#pragma once

namespace vexlor {

void plainCommand(int key);       // the upper-cased byte of a plain key
void extendedCommand(int code);   // the scan code of an extended key
// Palette entries 1-12 get random colours (grave accent, ALT+L, F7).
void randomColours();

} // namespace vexlor
