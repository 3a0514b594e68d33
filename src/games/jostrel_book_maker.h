// The --jostrel-book command: proves the positions after the first move of
// a Jostrel round on one board and writes them as that board's opening book.
#pragma once

namespace vexlor {

// argv holds the arguments after "--jostrel-book". Prints its progress and
// what it proved; returns the exit status.
int jostrelBookCommand(int argc, char** argv);

} // namespace vexlor
