// The trace file the headless runner and --trace write: keys, sounds and
// messages as they happen (the game's side is trace.h). Not for game code.
#pragma once

#include <string>

namespace vexlor {
namespace platform {

// Starts writing the trace to `path`. Returns false with a reason when the
// file cannot be opened.
bool openTrace(const std::string& path, std::string* error);
// Writes out what is held and closes the file; nothing when none is open.
void closeTrace();
// Records a key byte the game read.
void traceKey(int byte);
// Forgets the lines recorded so far.
void clearTrace();

} // namespace platform
} // namespace vexlor
