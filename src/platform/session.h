// Starting, ending and resetting a run of the game on one of the backends:
// the SDL window, the browser page or the headless runner (virtual clock,
// key script, screenshot, dump and trace files).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vexlor {

// Thrown from a waiting call (getch, keyWaiting, delay, ...) when the run is
// over: the key script is used up while the program waits for input, the
// window was closed, or a headless time guard tripped. The outputs (dump,
// trace, screenshot) are already written. main() catches it and returns
// `status`; nothing of the game runs after it.
struct RunEnded {
    int status;
};

struct HeadlessOptions {
    std::string keysFile;        // key script file; "-" reads standard input; empty: use scriptText
    std::string scriptText;      // key script given in place (in-process tests)
    std::string screenshotFile;  // PNG written when the run ends; empty: none
    std::string dumpFile;        // state dump written when the run ends; empty: none
    std::string traceFile;       // trace lines written as they happen; empty: none
    double maxVirtualSeconds = 86400;  // guard on virtual time
    double maxWallSeconds = 300;       // guard on real time
};

// Makes the headless backend the active one, with a fresh platform (screen,
// keys, clock, random sequence, trace). Returns false with a message in
// `error` when the script cannot be read or parsed, or an output file cannot
// be opened.
bool startHeadlessSession(const HeadlessOptions& options, std::string* error);

struct WindowOptions {
    std::string traceFile;  // optional trace, as headless (used by the real-window check)
    std::string dumpFile;   // optional state dump written when the run ends
    // The window's icon at the sizes the window manager may choose from, each
    // size x size RGBA rows; none: no icon.
    struct Icon {
        int size;
        std::vector<uint8_t> rgba;
    };
    std::vector<Icon> icons;
    // When the key bar below the screen shows: from the first mouse button
    // press in the window (the default), from the start, or never.
    enum class KeyBar { FromFirstPress, Always, Never } keyBar = KeyBar::FromFirstPress;
};

// Makes the SDL window backend the active one (only in the vexlor program,
// not in the test binaries). The window itself opens at initgraph.
bool startWindowSession(const WindowOptions& options, std::string* error);

// Writes the run's outputs (screenshot, dump, closes the trace). Runs once
// per session; later calls do nothing. main() calls it when the game returns.
void finishSession();

// True when an output this session was asked for (screenshot, dump, trace)
// could not be written in full; the reason is already on standard error.
// main() turns it into a failing exit status.
bool outputFailed();

// Back to power-on state with the default backend: headless, an empty
// script, no output files. For tests between in-process runs.
void resetPlatform();

// Every trace line of the current session so far, each ending in '\n'
// (also kept when no trace file was asked for).
const std::string& sessionTrace();

// Scripted keys not yet delivered (headless; 0 in the window).
int pendingScriptTokens();

} // namespace vexlor
