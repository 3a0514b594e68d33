// The command table of the main loop.
#pragma once

namespace vexlor {

void plainCommand(int key);       // the upper-cased byte of a plain key
void extendedCommand(int code);   // the scan code of an extended key
// Palette entries 1-12 get random colours (grave accent, ALT+L, F7).
void randomColours();
// The B key: the board menu (refused in a derived game); a board of
// another shape, or a holed one, is set up anew (and the designer opened).
void BoardMenu();
// F1: Help, then the screen it covered drawn again; a search that was
// running carries on.
void helpCommand();

} // namespace vexlor
