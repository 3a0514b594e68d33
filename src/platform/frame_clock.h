// The pace of busy work on a real display: a search or an animation shows
// the screen (and the page yields to the browser) at most once a frame.
// The window and the page share it.
#pragma once

namespace vexlor {
namespace platform {

constexpr double kFrameMilliseconds = 16;

class FrameClock {
public:
    // True when `force` is set or a frame has passed since the clock last
    // ticked; the clock then ticks at `now` (milliseconds).
    bool tick(double now, bool force = false) {
        if (!force && !framePassed(now)) return false;
        last_ = now;
        return true;
    }
    // True when a frame has passed since the last tick.
    bool framePassed(double now) const { return now - last_ >= kFrameMilliseconds; }
    // Ticks at `now` unconditionally.
    void restart(double now) { last_ = now; }

private:
    double last_ = 0;
};

} // namespace platform
} // namespace vexlor
