// Temporary placeholders so the program links while this room is being built.
// Delete each definition as the real one lands; delete the file when empty.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "games/yarvlings.h"
#include "games/rugged.h"
#include "games/jostrel.h"

namespace vexlor {

void YarvIn() {}
void YarvGo() {}
void Yarv() {}
void YarvInfo() {}
void YarRcrd() {}
void ShowRugged() {}
void JT() {}
void Land(int howMany) {}

} // namespace vexlor
