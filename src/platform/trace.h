// Event trace and state dump hooks of the headless runner. In the window
// these calls cost nothing and record nothing.
#pragma once

#include <cstdio>

namespace vexlor {

void traceMessage(const char* text);  // a text written on the message line
void traceSound(int effect);          // a sound effect number played

// The game registers the writer of its state dump; the headless runner calls
// it for --dump and DUMP: tokens.
using DumpWriter = void (*)(std::FILE* out);
void setDumpWriter(DumpWriter writer);

} // namespace vexlor
