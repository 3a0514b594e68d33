// Temporary placeholders so the program links while this room is being built.
// Delete each definition as the real one lands; delete the file when empty.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "screen/render.h"
#include "screen/messages.h"
#include "screen/sounds.h"
#include "screen/textentry.h"
#include "screen/help.h"

namespace vexlor {

void Show() {}
void ShowMen() {}
void resetRenderState() {}
void Goof(const char* text, int type) {}
const char* RIG() { return nullptr; }
void Messages() {}
void MessSol() {}
void noteMessageLine(const char* text) {}
void Sounds(int beep) {}
void GraphicEcho(char* buf, int atX, int atY, int len, int min, int max) {}
void SignIn() {}
void Help() {}
void resetHelpPage() {}

} // namespace vexlor
