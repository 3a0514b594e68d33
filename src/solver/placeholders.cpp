// Temporary placeholders so the program links while this room is being built.
// Delete each definition as the real one lands; delete the file when empty.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "solver/fit.h"
#include "solver/search.h"
#include "solver/enumerate.h"

namespace vexlor {

int Validfy(int R, int C) { return 0; }
int OLapChk() { return 0; }
int Islands() { return 0; }
void R1(unsigned char* Pt) {}
void TransferA(unsigned char (*readAry)[21], unsigned char (*writeAry)[21]) {}
void Progress(unsigned char manP) {}
bool boardIsSound() { return false; }
void Auto() {}
int enumerateCommand(int argc, char** argv) { return 0; }

} // namespace vexlor
