// The shared key buffer between the backends (which fill it) and getch,
// kbhit and keyWaiting (which empty it). Not for game code.
#pragma once

namespace vexlor {
namespace platform {

// Appends one byte (a plain key, or either byte of an extended key).
void pushKey(unsigned char byte);
// True when no byte is waiting.
bool keyBufferEmpty();
// Drops every waiting byte.
void clearKeyBuffer();

} // namespace platform
} // namespace vexlor
