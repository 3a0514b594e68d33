// Shared set-up of the fuzz targets: a scratch working folder, a fresh game
// on a chosen board with a key script, and the bytes of a fuzzed file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vexlor::fuzz {

// Moves into a fresh scratch folder (once per process): the game reads and
// writes its files in the working directory.
void enterScratchFolder();

// Power-on state, a headless session on `script`, then the board at
// `boardIndex` modulo kBoardCount in the board table, set up as a new board.
void freshGame(int boardIndex, const std::string& script);

void writeFileBytes(const char* name, const uint8_t* data, size_t size);

// Reports a broken promise and aborts, so that libFuzzer keeps the input.
[[noreturn]] void fail(const std::string& what);

// Runs `call`; a RunEnded (the script ran out while the game waited) ends
// it early like a player who stops pressing keys.
template <typename Call>
void runUntilKeysRunOut(Call call);

} // namespace vexlor::fuzz

#include "platform/session.h"

template <typename Call>
void vexlor::fuzz::runUntilKeysRunOut(Call call) {
    try {
        call();
    } catch (const RunEnded&) {
    }
}
