// The backend registry: the one active backend (headless until a session
// start installs another), and the session steps every backend shares.
// Owns the active backend, the session's finished flag and its failed-output flag.
#include "platform/backend.h"

#include <cstdio>
#include <memory>

#include "platform/key_buffer.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/script.h"
#include "platform/session.h"
#include "platform/speaker.h"
#include "platform/trace_file.h"

namespace vexlor {
namespace platform {

namespace {

std::unique_ptr<Backend> activeBackend;
bool sessionFinished = false;
bool sessionOutputFailed = false;

Backend* makeDefaultBackend() {
    std::vector<ScriptToken> tokens;
    parseKeyScript("", &tokens, nullptr);
    return newHeadlessBackend(std::move(tokens), HeadlessOptions{});
}

} // namespace

Backend& backend() {
    if (!activeBackend) activeBackend.reset(makeDefaultBackend());
    return *activeBackend;
}

void setBackend(Backend* newBackend) {
    activeBackend.reset(newBackend != nullptr ? newBackend : makeDefaultBackend());
    sessionFinished = false;
    sessionOutputFailed = false;
}

void reportOutputFailure(const std::string& message) {
    std::fprintf(stderr, "vexlor: %s\n", message.c_str());
    sessionOutputFailed = true;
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

void finishSession() {
    if (platform::sessionFinished) return;
    platform::sessionFinished = true;
    nosound();
    platform::backend().finish();
    platform::closeTrace();
}

bool outputFailed() { return platform::sessionOutputFailed; }

void resetPlatform() {
    platform::setBackend(nullptr);
    platform::resetServices();
}

} // namespace vexlor
