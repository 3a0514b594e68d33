// vexlor in the browser: the game on the page, or (?enumerate=BOARD) the
// solver's enumeration with its summary on the page. Also the few entry
// points the page and its tests call (trace, dump, the scene's paging).
// Owns no shared state.
#include <emscripten.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/dump.h"
#include "core/scene.h"
#include "platform/backend.h"
#include "platform/session.h"
#include "platform/trace.h"
#include "platform/web_backend.h"
#include "pointer/pointer_map.h"
#include "shell/mainloop.h"
#include "solver/enumerate.h"

namespace vexlor {

extern "C" {

// Every trace line of the run so far (keys read, messages, sounds), for the
// page's tests.
EMSCRIPTEN_KEEPALIVE const char* vexlor_trace_text() { return vexlor::sessionTrace().c_str(); }

// The state dump of the game as it stands (empty when it cannot be made),
// for the page's tests. Goes through a scratch file like the headless dump.
EMSCRIPTEN_KEEPALIVE const char* vexlor_dump_text() {
    static std::string text;
    static const char kScratch[] = "/tmp/vexlor-state.dump";
    text.clear();
    std::string error;
    if (!vexlor::platform::writeDump(kScratch, &error)) {
        std::fprintf(stderr, "vexlor: %s\n", error.c_str());
        return text.c_str();
    }
    if (std::FILE* in = std::fopen(kScratch, "rb")) {
        char buffer[4096];
        size_t count;
        while ((count = std::fread(buffer, 1, sizeof buffer, in)) > 0) text.append(buffer, count);
        std::fclose(in);
    }
    std::remove(kScratch);
    return text.c_str();
}

// Whether a swipe pages where the game waits now (the help pages, the
// solutions mode): the page then takes a finger's sideways sweep as a swipe
// rather than a drag.
EMSCRIPTEN_KEEPALIVE int vexlor_pages_by_swipe() {
    return pagesBySwipe() ? 1 : 0;
}

} // extern "C"

} // namespace vexlor

int main(int argc, char** argv) {
    vexlor::setDumpWriter(vexlor::writeStateDump);
    std::string error;
    int status;
    if (argc >= 2 && std::strcmp(argv[1], "--enumerate") == 0) {
        if (!vexlor::startHeadlessSession(vexlor::HeadlessOptions{}, &error)) {
            std::fprintf(stderr, "vexlor: %s\n", error.c_str());
            status = 2;
        } else {
            status = vexlor::enumerateCommand(argc - 2, argv + 2);
        }
    } else if (!vexlor::startBrowserSession(&error)) {
        std::fprintf(stderr, "vexlor: %s\n", error.c_str());
        status = 1;
    } else {
        // The browser backend never ends a run early: closing the page
        // stops everything, like switching the machine off.
        status = vexlor::runGame();
        vexlor::finishSession();
    }
    std::fflush(stdout);
    vexlor::announceGameEnded(status);
    return status;
}
