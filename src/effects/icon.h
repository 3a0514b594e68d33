// The game's icon: a small solved board drawn by the board renderer.
#pragma once

#include <cstdint>
#include <vector>

namespace vexlor {

constexpr int kIconMinSize = 16;
constexpr int kIconMaxSize = 512;
// The sizes the window offers its window manager (title bar, task switcher).
constexpr int kWindowIconSizes[] = {16, 32, 48, 64, 128};

// The icon at `size` x `size` pixels (kIconMinSize..kIconMaxSize; other
// sizes give an empty vector) as RGBA rows, transparent around the board.
// Draws on the screen and leaves it in its power-on state: call it before a
// session starts, never during a game.
std::vector<uint8_t> drawIcon(int size);

} // namespace vexlor
