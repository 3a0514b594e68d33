// The headless backend: a virtual clock, keys from a script, and the run's
// outputs (screenshot, dump, trace). Owns the headless run's state.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "platform/backend.h"
#include "platform/break_signal.h"
#include "platform/key_buffer.h"
#include "platform/keys.h"
#include "platform/pointer.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/script.h"
#include "platform/session.h"
#include "platform/speaker.h"
#include "platform/trace_file.h"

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
            reportOutputFailure(error);
        if (!options_.dumpFile.empty() && !writeDump(options_.dumpFile, &error)) reportOutputFailure(error);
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

} // namespace

Backend* newHeadlessBackend(std::vector<ScriptToken> tokens, const HeadlessOptions& options) {
    return new HeadlessBackend(std::move(tokens), options);
}

} // namespace platform

namespace {

// A script longer than this is a mistake (an endless stream such as
// /dev/zero, a wrong file): a soak seed's ten thousand keys take well under
// 1 MB. Parsed, each byte can cost some thirty, so this also bounds memory.
constexpr size_t kMaxScriptBytes = 4 * 1024 * 1024;

// Reads at most kMaxScriptBytes from `in`; false when there is more.
bool readLimited(std::istream& in, std::string* text) {
    text->resize(kMaxScriptBytes + 1);
    in.read(&(*text)[0], static_cast<std::streamsize>(text->size()));
    text->resize(static_cast<size_t>(in.gcount()));
    return text->size() <= kMaxScriptBytes;
}

// The key script named by --keys: a file, a pipe, or "-" for standard
// input. Folders and devices are refused, and so is anything too long.
bool readKeyScript(const std::string& path, std::string* script, std::string* error) {
    const std::string tooLong = " is longer than " + std::to_string(kMaxScriptBytes / (1024 * 1024)) + " MB";
    if (path == "-") {
        if (readLimited(std::cin, script)) return true;
        *error = "key script on standard input" + tooLong;
        return false;
    }
    std::error_code ignored;
    const std::filesystem::file_status status = std::filesystem::status(path, ignored);
    if (std::filesystem::is_directory(status)) {
        *error = "key script " + path + " is a folder, not a file";
        return false;
    }
    if (std::filesystem::is_character_file(status) || std::filesystem::is_block_file(status) ||
        std::filesystem::is_socket(status)) {
        *error = "key script " + path + " is a device, not a file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot read key script " + path;
        return false;
    }
    if (readLimited(in, script)) return true;
    *error = "key script " + path + tooLong;
    return false;
}

} // namespace

bool startHeadlessSession(const HeadlessOptions& options, std::string* error) {
    std::string script = options.scriptText;
    std::string readError;
    if (!options.keysFile.empty() && !readKeyScript(options.keysFile, &script, &readError)) {
        if (error) *error = readError;
        return false;
    }
    std::vector<platform::ScriptToken> tokens;
    if (!platform::parseKeyScript(script, &tokens, error)) return false;
    platform::resetServices();
    if (!platform::openTrace(options.traceFile, error)) return false;
    platform::setBackend(new platform::HeadlessBackend(std::move(tokens), options));
    return true;
}

int pendingScriptTokens() {
    auto* headless = dynamic_cast<platform::HeadlessBackend*>(&platform::backend());
    return headless != nullptr ? headless->pending() : 0;
}

} // namespace vexlor
