// The message line, mode title, status line and the solutions-mode bottom line.
#pragma once

namespace vexlor {

void Goof(const char* text, int type);
const char* RIG();
void Messages();
void MessSol();
// Records a text drawn on the message line (or the screen saver's result
// line) outside Goof: it becomes the last message and goes to the trace.
void noteMessageLine(const char* text);

} // namespace vexlor
