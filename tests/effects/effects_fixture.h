// Shared set-up for the effects tests: a fresh game state, a headless run
// with a key script, and the colours as the player sees them.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <sstream>
#include <string>

#include "core/state.h"
#include "effects/tinter.h"
#include "platform/screen.h"
#include "platform/session.h"
#include "screen/palette.h"
#include "shell/mainloop.h"
#include "support/session.h"

namespace vexlor::testing {

using Rgb = std::array<int, 3>;

inline Rgb dac(int entry) {
    Rgb rgb{};
    getDacEntry(entry, &rgb[0], &rgb[1], &rgb[2]);
    return rgb;
}

inline void setDac(int entry, Rgb rgb) { setDacEntry(entry, rgb[0], rgb[1], rgb[2]); }

// What the player sees of colour number c: the table entry its register names.
inline Rgb visible(int colour) {
    PaletteType registers{};
    getpalette(&registers);
    return dac(registers.colors[colour]);
}

// The table entry of colour c in the palette on screen.
inline int entryOf(int colour) { return pal12[palUsed][colour]; }

inline int traceCount(const std::string& line) {
    std::istringstream in(sessionTrace());
    int n = 0;
    for (std::string l; std::getline(in, l);) n += l == line;
    return n;
}

class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetWholeGame();
    }

    // Starts a headless run with `script` (which resets the screen and colour
    // table), then the start-up palettes.
    static void startRun(const std::string& script) {
        HeadlessOptions options;
        options.maxWallSeconds = 60;
        ASSERT_TRUE(startScript(script, options));
        loadStartPalettes();
    }

    // Runs `step`; true when it returned by itself, false when the run ended
    // because the script was used up while it waited for a key.
    static bool returns(const std::function<void()>& step) {
        try {
            step();
            return true;
        } catch (const RunEnded&) {
            return false;
        }
    }
};

} // namespace vexlor::testing
