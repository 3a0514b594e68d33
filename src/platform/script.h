// Key scripts: the text the headless runner plays (named keys, text,
// pointer actions, holds, SHOT: and DUMP: outputs), parsed into tokens.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/pointer.h"

namespace vexlor {
namespace platform {

struct ScriptToken {
    enum Kind { Key, Pointer, Shot, Dump, Break, End } kind;
    unsigned char bytes[2];
    int byteCount;
    std::string file;        // Shot, Dump
    std::vector<PointerEvent> pointer;  // Pointer: the events of one click, drag or wheel turn
    uint64_t waitMs;         // hold: virtual time since the previous delivery
    uint64_t polls;          // hold: keyboard tests since the previous delivery
    bool held;               // a WAIT or POLLS hold applies
    int line;
};

// Parses a key script into `tokens`. On failure returns false with
// "line N: ..." in `error` (when not null).
bool parseKeyScript(const std::string& text, std::vector<ScriptToken>* tokens, std::string* error);
// Bytes of a named key (ESC, F2, ALT+A, CTRL+KP1, ...) into `bytes`; returns
// how many (1 or 2), 0 when the name is unknown.
int namedKeyBytes(const std::string& name, unsigned char bytes[2]);

} // namespace platform
} // namespace vexlor
