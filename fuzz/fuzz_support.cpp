// Scratch folder, fresh game state and file writing for the fuzz targets;
// owns nothing beyond the process's working directory.
#include "fuzz_support.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "core/boards.h"
#include "core/state.h"
#include "platform/session.h"
#include "screen/designer.h"
#include "shell/mainloop.h"

namespace vexlor::fuzz {

void enterScratchFolder() {
    static bool entered = false;
    if (entered) return;
    char folder[] = "/tmp/vexlor-fuzz-XXXXXX";
    if (mkdtemp(folder) == nullptr || chdir(folder) != 0) fail("cannot make a scratch folder");
    entered = true;
}

void freshGame(int boardIndex, const std::string& script) {
    resetWholeGame();
    HeadlessOptions options;
    options.scriptText = script;
    options.maxWallSeconds = 20;
    std::string error;
    if (!startHeadlessSession(options, &error)) fail("key script refused: " + error);
    // The start-up values of the main loop, then the chosen board.
    music = 1;
    palUsed = 1;
    applyBoard(kBoards[boardIndex % kBoardCount]);
    Holes(1);
}

void writeFileBytes(const char* name, const uint8_t* data, size_t size) {
    std::FILE* file = std::fopen(name, "wb");
    if (file == nullptr) fail(std::string("cannot write ") + name);
    if (size > 0 && std::fwrite(data, 1, size, file) != size) fail(std::string("cannot write ") + name);
    std::fclose(file);
}

void fail(const std::string& what) {
    std::fprintf(stderr, "vexlor fuzz: %s\n", what.c_str());
    std::abort();
}

} // namespace vexlor::fuzz
