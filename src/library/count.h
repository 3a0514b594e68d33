// The --count command: every solution of a pentomino layout, counted by the
// exact-cover engine, with its classes as the libraries keep them.
#pragma once

namespace vexlor {

// argv holds the arguments after "--count". Returns the exit status.
int countCommand(int argc, char** argv);

} // namespace vexlor
