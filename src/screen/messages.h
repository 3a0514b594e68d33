// The message line, mode title, status line and the solutions-mode bottom line.
#pragma once

namespace vexlor {

void Goof(const char* text, int type);
const char* RIG();
void Messages();
void MessSol();

} // namespace vexlor
