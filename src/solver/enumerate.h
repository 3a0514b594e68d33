// Command-line enumeration of a board's whole search space (--enumerate).
#pragma once

namespace vexlor {

// argv holds the arguments after "--enumerate". Returns the exit status.
int enumerateCommand(int argc, char** argv);

} // namespace vexlor
