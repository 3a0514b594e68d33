// Temporary placeholders so the program links while this room is being built.
// Delete each definition as the real one lands; delete the file when empty.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "library/solfile.h"
#include "library/solmode.h"

namespace vexlor {

int SolWrite() { return 0; }
void Abc() {}
void SolRead() {}
void solutionsMode() {}

} // namespace vexlor
