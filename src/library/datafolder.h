// The player's data folder (--data-dir): the working directory the game keeps
// its files in, seeded with the shipped solution libraries and Jostrel books.
#pragma once

#include <string>
#include <vector>

namespace vexlor {

// The folder of the shipped libraries: "libraries" beside the executable (a
// build folder), else "../share/vexlor/libraries" from the executable's
// folder (an installed program, wherever its prefix is). When neither is a
// folder, the first. `argv0` is used only where /proc/self/exe cannot be read.
std::string shippedLibraryFolder(const char* argv0);

// The player's own data folder: $XDG_DATA_HOME/vexlor when that variable
// holds an absolute path, else $HOME/.local/share/vexlor; empty when
// neither variable helps.
std::string playerDataFolder();

// Creates `folder` (and its parents) when missing, copies into it every
// shipped library and Jostrel opening book (BOARD.JOS beside BOARD.SOL) of
// `shippedFolder` whose name is not there yet (a file the
// player has is never touched), and makes it the working directory. Names of
// the files copied go to `copied`; a file that cannot be copied is reported
// in `warnings` and skipped. False with a reason when the folder cannot be
// made or entered.
bool openDataFolder(const std::string& folder, const std::string& shippedFolder, std::vector<std::string>* copied,
                    std::vector<std::string>* warnings, std::string* error);

} // namespace vexlor
