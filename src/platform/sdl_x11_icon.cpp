// _NET_WM_ICON through Xlib, apart from the SDL backend because the X11
// headers' macros (None, Always, ...) clash with its names.
#include "platform/sdl_x11_icon.h"

#if defined(VEXLOR_WITH_X11)
#include <SDL_syswm.h>
#endif

namespace vexlor {
namespace platform {

#if defined(VEXLOR_WITH_X11) && defined(SDL_VIDEO_DRIVER_X11)
void setX11WindowIcons(SDL_Window* window, const std::vector<WindowOptions::Icon>& icons) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    // Each icon: width, height, then its pixels as ARGB, one `long` per
    // value as Xlib passes 32-bit properties.
    std::vector<unsigned long> property;
    for (const WindowOptions::Icon& icon : icons) {
        if (!iconIsWhole(icon)) continue;
        property.push_back(static_cast<unsigned long>(icon.size));
        property.push_back(static_cast<unsigned long>(icon.size));
        for (size_t at = 0; at < icon.rgba.size(); at += 4)
            property.push_back(static_cast<unsigned long>(icon.rgba[at + 3]) << 24 |
                               static_cast<unsigned long>(icon.rgba[at]) << 16 |
                               static_cast<unsigned long>(icon.rgba[at + 1]) << 8 | icon.rgba[at + 2]);
    }
    if (property.empty()) return;
    Display* display = info.info.x11.display;
    XChangeProperty(display, info.info.x11.window, XInternAtom(display, "_NET_WM_ICON", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(property.data()),
                    static_cast<int>(property.size()));
    XFlush(display);
}
#else
void setX11WindowIcons(SDL_Window*, const std::vector<WindowOptions::Icon>&) {}
#endif

} // namespace platform
} // namespace vexlor
