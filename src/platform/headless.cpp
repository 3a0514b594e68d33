// The headless backend: a virtual clock, keys from a script, and the run's
// outputs (screenshot, dump, trace). Also the session entry points shared by
// both backends. Owns the active backend and the headless run's state.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>

#include "platform/backend.h"
#include "platform/keys.h"
#include "platform/pointer.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/session.h"
#include "platform/speaker.h"

namespace vexlor {
namespace platform {

namespace {

class HeadlessBackend : public Backend {
public:
    HeadlessBackend(std::vector<ScriptToken> tokens, const HeadlessOptions& options)
        : tokens_(std::move(tokens)), options_(options), wallStart_(std::chrono::steady_clock::now()) {}

    int openScreen(char*, int) override { return 0; }

    void keyboardTest(bool waitingForPlayer) override {
        ++polls_;
        if ((polls_ & 1023) == 0) checkWallTime();
        // Keys, or pointer input still to become keys, come first.
        if (!keyBufferEmpty() || pointerInputWaiting()) return;
        deliver(waitingForPlayer, false);
    }

    void waitForKey() override {
        checkWallTime();
        deliver(true, true);
    }

    void delay(unsigned milliseconds) override {
        clock_ += milliseconds;
        checkVirtualTime();
        checkWallTime();
    }

    uint64_t now() override { return clock_; }
    void tone(unsigned) override {}

    void finish() override {
        std::string error;
        if (!options_.screenshotFile.empty() && !writeScreenshot(options_.screenshotFile, &error))
            std::fprintf(stderr, "vexlor: %s\n", error.c_str());
        if (!options_.dumpFile.empty() && !writeDump(options_.dumpFile, &error))
            std::fprintf(stderr, "vexlor: %s\n", error.c_str());
    }

    int pending() const { return static_cast<int>(tokens_.size() - next_); }

private:
    // Delivers script tokens whose hold is over. Plain tokens go only to a
    // program waiting for the player; a token held by WAIT or POLLS goes at
    // any keyboard test once its hold is over (so a search can be
    // interrupted). At a blocking getch (`mustDeliver`) the clock jumps to the
    // end of a WAIT, and a POLLS hold ends at once: nothing else would ever
    // poll. Stops after one key.
    void deliver(bool waitingForPlayer, bool mustDeliver) {
        while (next_ < tokens_.size()) {
            const ScriptToken& token = tokens_[next_];
            uint64_t releaseAt = lastDeliveryClock_ + token.waitMs;
            bool timeOver = clock_ >= releaseAt;
            bool pollsOver = polls_ - lastDeliveryPolls_ >= token.polls;
            if (mustDeliver) {
                if (!timeOver) {
                    clock_ = releaseAt;
                    checkVirtualTime();
                }
            } else {
                if (!timeOver || !pollsOver) return;
                if (!waitingForPlayer && !token.held) return;
            }
            if (token.kind == ScriptToken::End) {
                // The script is used up and the program waits for a key.
                if (!waitingForPlayer) return;
                endRun(0, nullptr);
            }
            ++next_;
            lastDeliveryClock_ = clock_;
            lastDeliveryPolls_ = polls_;
            std::string error;
            switch (token.kind) {
            case ScriptToken::Key:
                for (int i = 0; i < token.byteCount; ++i) pushKey(token.bytes[i]);
                return;
            case ScriptToken::Pointer:
                for (const PointerEvent& event : token.pointer) postPointerEvent(event);
                return;
            case ScriptToken::Shot:
                if (!writeScreenshot(token.file, &error)) endRun(2, error.c_str());
                break;
            case ScriptToken::Dump:
                if (!writeDump(token.file, &error)) endRun(2, error.c_str());
                break;
            case ScriptToken::Break:
                raiseBreak();
                if (mustDeliver) return;  // getch runs the handler, then waits on
                break;
            case ScriptToken::End:
                break;
            }
        }
    }

    void checkVirtualTime() {
        if (static_cast<double>(clock_) > options_.maxVirtualSeconds * 1000.0) {
            std::string message = "headless run stopped: more than " + std::to_string(static_cast<long long>(options_.maxVirtualSeconds)) +
                                  " s of virtual time (--max-virtual-seconds)";
            endRun(3, message.c_str());
        }
    }

    void checkWallTime() {
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
        if (seconds > options_.maxWallSeconds) {
            std::string message = "headless run stopped: more than " + std::to_string(static_cast<long long>(options_.maxWallSeconds)) +
                                  " s of real time (--max-wall-seconds)";
            endRun(3, message.c_str());
        }
    }

    [[noreturn]] void endRun(int status, const char* message) {
        if (message != nullptr) std::fprintf(stderr, "vexlor: %s\n", message);
        finishSession();
        throw RunEnded{status};
    }

    std::vector<ScriptToken> tokens_;
    size_t next_ = 0;
    HeadlessOptions options_;
    uint64_t clock_ = 0;
    uint64_t polls_ = 0;
    uint64_t lastDeliveryClock_ = 0;
    uint64_t lastDeliveryPolls_ = 0;
    std::chrono::steady_clock::time_point wallStart_;
};

std::unique_ptr<Backend> activeBackend;
bool sessionFinished = false;

Backend* makeDefaultBackend() {
    std::vector<ScriptToken> tokens;
    parseKeyScript("", &tokens, nullptr);
    return new HeadlessBackend(std::move(tokens), HeadlessOptions{});
}

} // namespace

Backend& backend() {
    if (!activeBackend) activeBackend.reset(makeDefaultBackend());
    return *activeBackend;
}

void setBackend(Backend* newBackend) {
    activeBackend.reset(newBackend != nullptr ? newBackend : makeDefaultBackend());
    sessionFinished = false;
}

void resetServices() {
    resetScreen();
    clearKeyBuffer();
    clearPointerInput();
    resetRandom();
    closeTrace();
    clearTrace();
}

} // namespace platform

bool startHeadlessSession(const HeadlessOptions& options, std::string* error) {
    std::string script = options.scriptText;
    if (options.keysFile == "-") {
        script.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else if (!options.keysFile.empty()) {
        std::ifstream in(options.keysFile, std::ios::binary);
        if (!in) {
            if (error) *error = "cannot read key script " + options.keysFile;
            return false;
        }
        std::ostringstream text;
        text << in.rdbuf();
        script = text.str();
    }
    std::vector<platform::ScriptToken> tokens;
    if (!platform::parseKeyScript(script, &tokens, error)) return false;
    platform::resetServices();
    if (!platform::openTrace(options.traceFile, error)) return false;
    platform::setBackend(new platform::HeadlessBackend(std::move(tokens), options));
    return true;
}

void finishSession() {
    if (platform::sessionFinished) return;
    platform::sessionFinished = true;
    nosound();
    platform::backend().finish();
    platform::closeTrace();
}

void resetPlatform() {
    platform::setBackend(nullptr);
    platform::resetServices();
}

int pendingScriptTokens() {
    auto* headless = dynamic_cast<platform::HeadlessBackend*>(&platform::backend());
    return headless != nullptr ? headless->pending() : 0;
}

} // namespace vexlor
