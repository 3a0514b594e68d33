// The window's icon at every size on X11, where SDL sets only one. Seen only
// by the SDL backend.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/session.h"

namespace vexlor {
namespace platform {

// True when `icon` holds its size x size RGBA pixels.
inline bool iconIsWhole(const WindowOptions::Icon& icon) {
    return icon.size > 0 && icon.rgba.size() == static_cast<size_t>(icon.size) * icon.size * 4;
}

// On X11, gives `window` every whole icon of `icons` (its _NET_WM_ICON), so
// the window manager picks the size it shows instead of scaling one. On
// other window systems, or in a build without Xlib, does nothing.
void setX11WindowIcons(SDL_Window* window, const std::vector<WindowOptions::Icon>& icons);

} // namespace platform
} // namespace vexlor
