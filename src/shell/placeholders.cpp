// Temporary placeholders so the program links while this room is being built.
// Delete each definition as the real one lands; delete the file when empty.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "shell/mainloop.h"
#include "shell/commands.h"
#include "shell/manual.h"

namespace vexlor {

int runGame() { return 0; }
void CcJt(int sig) {}
void plainCommand(int key) {}
void extendedCommand(int code) {}
void randomColours() {}
void Manual() {}
void Zap() {}
void Erase() {}
void DrawProg() {}
void Redun(int mode) {}
void slidePiece(int dRow, int dCol) {}
void spinPiece(int step) {}
void turnPiece(bool timber) {}
void removeLastPiece() {}

} // namespace vexlor
