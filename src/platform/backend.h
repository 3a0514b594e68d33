// Internal interface between the shared platform services (screen, keys,
// timer, speaker, trace) and the backend that stands behind them: the
// headless runner, the SDL window or the browser page. Not for game code.
// A new backend implements Backend, and its session start (session.h)
// installs it with setBackend; backend.cpp keeps the one active backend.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/script.h"
#include "platform/session.h"

namespace vexlor {
namespace platform {

class Backend {
public:
    virtual ~Backend() = default;
    // initgraph/closegraph. Return 0 or non-zero with a reason.
    virtual int openScreen(char* error, int errorSize) = 0;
    virtual void closeScreen() {}
    // A keyboard test: `waitingForPlayer` is true for keyWaiting, false for
    // a plain kbhit. May add bytes to the key buffer.
    virtual void keyboardTest(bool waitingForPlayer) = 0;
    // getch found the buffer empty: add at least one byte, raise the break
    // signal, or throw RunEnded.
    virtual void waitForKey() = 0;
    virtual void delay(unsigned milliseconds) = 0;
    virtual uint64_t now() = 0;
    // Square-wave tone at `hertz`; 0 stops it.
    virtual void tone(unsigned hertz) = 0;
    // Writes the backend's own outputs at the end of the run.
    virtual void finish() {}
    // The game starts (active) or stops reading typed text; see typing.h.
    // Only the browser acts on it, with the device's on-screen keyboard.
    virtual void textEntry(bool /*active*/, bool /*digitsOnly*/) {}
};

Backend& backend();
void setBackend(Backend* backend);   // takes ownership; nullptr installs the default

// Pointer input (pointer.cpp): turns queued pointer events, and the
// translator's unfinished work when `waitingForPlayer`, into keys while the
// key buffer is empty. Called by getch, kbhit and keyWaiting.
void translatePointerInput(bool waitingForPlayer);
void clearPointerInput();

// A requested output (screenshot, dump, trace) could not be written: prints
// `message` on standard error and marks the session's outputs failed
// (outputFailed in session.h) until the next session starts.
void reportOutputFailure(const std::string& message);

// Screenshot of the screen as the player sees it. Returns false on failure.
bool writeScreenshot(const std::string& path, std::string* error);
// The state dump through the registered writer. Returns false on failure.
bool writeDump(const std::string& path, std::string* error);

// The screen's contents or colours changed since a backend last showed
// them: the screen service marks each change, and the window and the page
// present only when there is one.
void markScreenChanged();
bool screenChanged();
void markScreenPresented();

// Resets screen, keys, break, random, trace, without touching the backend.
void resetServices();

// The default backend: headless with the given script and outputs (headless.cpp).
Backend* newHeadlessBackend(std::vector<ScriptToken> tokens, const HeadlessOptions& options);

} // namespace platform
} // namespace vexlor
