// Keyboard service: the shared key buffer (DOS byte codes), ungetch, and the
// break signal, which is always run on the game thread. Owns the key buffer
// and the break handler.
#include "platform/keys.h"

#include <csignal>
#include <deque>

#include "platform/backend.h"
#include "platform/break_signal.h"
#include "platform/key_buffer.h"
#include "platform/trace_file.h"

namespace vexlor {

namespace {
std::deque<unsigned char> keyBuffer;
BreakHandler breakHandler = nullptr;
volatile std::sig_atomic_t breakPending = 0;
bool inBreakHandler = false;
} // namespace

namespace platform {

void pushKey(unsigned char byte) { keyBuffer.push_back(byte); }
bool keyBufferEmpty() { return keyBuffer.empty(); }
void clearKeyBuffer() {
    keyBuffer.clear();
    breakPending = 0;
    breakHandler = nullptr;
}

void raiseBreak() { breakPending = 1; }

void runPendingBreak() {
    // The handler may itself draw or test the keyboard; a break that comes
    // meanwhile waits for the next test rather than nesting.
    if (!breakPending || inBreakHandler) return;
    breakPending = 0;
    if (breakHandler == nullptr) return;
    inBreakHandler = true;
    try {
        breakHandler(SIGINT);
    } catch (...) {
        inBreakHandler = false;
        throw;
    }
    inBreakHandler = false;
}

} // namespace platform

int getch() {
    platform::runPendingBreak();
    platform::translatePointerInput(true);
    while (keyBuffer.empty()) {
        platform::backend().waitForKey();
        platform::runPendingBreak();
        platform::translatePointerInput(true);
    }
    int byte = keyBuffer.front();
    keyBuffer.pop_front();
    platform::traceKey(byte);
    return byte;
}

int kbhit() {
    platform::backend().keyboardTest(false);
    platform::runPendingBreak();
    platform::translatePointerInput(false);
    return keyBuffer.empty() ? 0 : 1;
}

int keyWaiting() {
    platform::translatePointerInput(true);
    platform::backend().keyboardTest(true);
    platform::runPendingBreak();
    platform::translatePointerInput(true);
    return keyBuffer.empty() ? 0 : 1;
}

int ungetch(int ch) {
    keyBuffer.push_front(static_cast<unsigned char>(ch));
    return ch & 0xFF;
}

void setBreakHandler(BreakHandler handler) { breakHandler = handler; }

} // namespace vexlor
